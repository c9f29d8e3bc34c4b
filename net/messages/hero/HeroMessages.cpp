// Written by tools/catalogue_lists.py from the declarations in net/messages/; do not edit.
// clang-format off
#include "net/CommandSet.h"
#include "net/messages/hero/Martix.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "net/messages/hero/mercenary.h"

// The packages of this folder compile together: one file per folder keeps the code their field tables
// share from being compiled once per package.
namespace kv::net::messages {

// net/messages/hero/Martix.h: game.net.Martix, in declaration order
KV_DEFINE_ANCHOR(PlayerChangeMatrixRequest) KV_DEFINE_ANCHOR(PlayerChangeMatrixAnswer) KV_DEFINE_ANCHOR(PlayerMatrixCheckNotify) KV_DEFINE_ANCHOR(SetDefaultMatrixRequest) KV_DEFINE_ANCHOR(SetDefaultMatrixAnswer)
const std::vector<CommandClass>& MartixMessageClasses() { return commandClassesOf<PlayerChangeMatrixRequest, PlayerChangeMatrixAnswer, PlayerMatrixCheckNotify, SetDefaultMatrixRequest, SetDefaultMatrixAnswer>(); } void registerMartixMessages(CommandSet& commands) { commands.addCommandClasses(MartixMessageClasses()); }

// net/messages/hero/battle.h: game.net.battle, in declaration order
KV_DEFINE_ANCHOR(PlayBattleNotify) KV_DEFINE_ANCHOR(BattleAttackPlayerRequest) KV_DEFINE_ANCHOR(ListBattlePlayerReq) KV_DEFINE_ANCHOR(ListBattlePlayerNotify) KV_DEFINE_ANCHOR(PlayerWarViewRequest) KV_DEFINE_ANCHOR(PlayerWarViewAnswer)
const std::vector<CommandClass>& battleMessageClasses() { return commandClassesOf<PlayBattleNotify, BattleAttackPlayerRequest, ListBattlePlayerReq, ListBattlePlayerNotify, PlayerWarViewRequest, PlayerWarViewAnswer>(); } void registerBattleMessages(CommandSet& commands) { commands.addCommandClasses(battleMessageClasses()); }

// net/messages/hero/battleBattleBonus.h: game.net.battle.battleBonus, in declaration order
KV_DEFINE_ANCHOR(BattleBonusTimesCheckNotify) KV_DEFINE_ANCHOR(ViewBattleBonusReq) KV_DEFINE_ANCHOR(ViewBattleBonusAnw) KV_DEFINE_ANCHOR(GetBattleBonusReq) KV_DEFINE_ANCHOR(GetBattleBonusAnw)
const std::vector<CommandClass>& battleBattleBonusMessageClasses() { return commandClassesOf<BattleBonusTimesCheckNotify, ViewBattleBonusReq, ViewBattleBonusAnw, GetBattleBonusReq, GetBattleBonusAnw>(); } void registerBattleBattleBonusMessages(CommandSet& commands) { commands.addCommandClasses(battleBattleBonusMessageClasses()); }

// net/messages/hero/mercenary.h: game.net.mercenary, in declaration order
KV_DEFINE_ANCHOR(MercenaryCheckNotify) KV_DEFINE_ANCHOR(FightMercenaryNotify) KV_DEFINE_ANCHOR(MercenaryUpgradeReq) KV_DEFINE_ANCHOR(MercenaryUpgradeRankReq) KV_DEFINE_ANCHOR(MercenaryUpgradeStarReq) KV_DEFINE_ANCHOR(MercenaryUpgradeStarAnswer) KV_DEFINE_ANCHOR(MercenaryFitRequest) KV_DEFINE_ANCHOR(MercenaryFitAnswer) KV_DEFINE_ANCHOR(MercenaryAttrIntChangeNotify) KV_DEFINE_ANCHOR(PlayerLearnMercenarySkillRequest) KV_DEFINE_ANCHOR(MercenaryFitScoreRequest) KV_DEFINE_ANCHOR(MercenaryFitScoreAnswer) KV_DEFINE_ANCHOR(ResolveMercenaryRequest) KV_DEFINE_ANCHOR(MercCopyChallengeRequest) KV_DEFINE_ANCHOR(MerCopyBuyTimesRequest) KV_DEFINE_ANCHOR(MercCopyCheckNotify) KV_DEFINE_ANCHOR(MercenaryViewRequest) KV_DEFINE_ANCHOR(MercenaryViewAnswer)
const std::vector<CommandClass>& mercenaryMessageClasses() { return commandClassesOf<MercenaryCheckNotify, FightMercenaryNotify, MercenaryUpgradeReq, MercenaryUpgradeRankReq, MercenaryUpgradeStarReq, MercenaryUpgradeStarAnswer, MercenaryFitRequest, MercenaryFitAnswer, MercenaryAttrIntChangeNotify, PlayerLearnMercenarySkillRequest, MercenaryFitScoreRequest, MercenaryFitScoreAnswer, ResolveMercenaryRequest, MercCopyChallengeRequest, MerCopyBuyTimesRequest, MercCopyCheckNotify, MercenaryViewRequest, MercenaryViewAnswer>(); } void registerMercenaryMessages(CommandSet& commands) { commands.addCommandClasses(mercenaryMessageClasses()); }

} // namespace kv::net::messages
