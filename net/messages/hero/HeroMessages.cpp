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

// net/messages/hero/Martix.h
KV_DEFINE_ANCHOR(PlayerChangeMatrixRequest)
KV_DEFINE_ANCHOR(PlayerChangeMatrixAnswer)
KV_DEFINE_ANCHOR(PlayerMatrixCheckNotify)
KV_DEFINE_ANCHOR(SetDefaultMatrixRequest)
KV_DEFINE_ANCHOR(SetDefaultMatrixAnswer)

// game.net.Martix, in declaration order.
const std::vector<CommandClass>& MartixMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerChangeMatrixRequest>(),
        CommandClass::of<PlayerChangeMatrixAnswer>(),
        CommandClass::of<PlayerMatrixCheckNotify>(),
        CommandClass::of<SetDefaultMatrixRequest>(),
        CommandClass::of<SetDefaultMatrixAnswer>(),
    };
    return classes;
}

void registerMartixMessages(CommandSet& commands)
{
    commands.addCommandClasses(MartixMessageClasses());
}

// net/messages/hero/battle.h
KV_DEFINE_ANCHOR(PlayBattleNotify)
KV_DEFINE_ANCHOR(BattleAttackPlayerRequest)
KV_DEFINE_ANCHOR(ListBattlePlayerReq)
KV_DEFINE_ANCHOR(ListBattlePlayerNotify)
KV_DEFINE_ANCHOR(PlayerWarViewRequest)
KV_DEFINE_ANCHOR(PlayerWarViewAnswer)

// game.net.battle, in declaration order.
const std::vector<CommandClass>& battleMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayBattleNotify>(),
        CommandClass::of<BattleAttackPlayerRequest>(),
        CommandClass::of<ListBattlePlayerReq>(),
        CommandClass::of<ListBattlePlayerNotify>(),
        CommandClass::of<PlayerWarViewRequest>(),
        CommandClass::of<PlayerWarViewAnswer>(),
    };
    return classes;
}

void registerBattleMessages(CommandSet& commands)
{
    commands.addCommandClasses(battleMessageClasses());
}

// net/messages/hero/battleBattleBonus.h
KV_DEFINE_ANCHOR(BattleBonusTimesCheckNotify)
KV_DEFINE_ANCHOR(ViewBattleBonusReq)
KV_DEFINE_ANCHOR(ViewBattleBonusAnw)
KV_DEFINE_ANCHOR(GetBattleBonusReq)
KV_DEFINE_ANCHOR(GetBattleBonusAnw)

// game.net.battle.battleBonus, in declaration order.
const std::vector<CommandClass>& battleBattleBonusMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<BattleBonusTimesCheckNotify>(),
        CommandClass::of<ViewBattleBonusReq>(),
        CommandClass::of<ViewBattleBonusAnw>(),
        CommandClass::of<GetBattleBonusReq>(),
        CommandClass::of<GetBattleBonusAnw>(),
    };
    return classes;
}

void registerBattleBattleBonusMessages(CommandSet& commands)
{
    commands.addCommandClasses(battleBattleBonusMessageClasses());
}

// net/messages/hero/mercenary.h
KV_DEFINE_ANCHOR(MercenaryCheckNotify)
KV_DEFINE_ANCHOR(FightMercenaryNotify)
KV_DEFINE_ANCHOR(MercenaryUpgradeReq)
KV_DEFINE_ANCHOR(MercenaryUpgradeRankReq)
KV_DEFINE_ANCHOR(MercenaryUpgradeStarReq)
KV_DEFINE_ANCHOR(MercenaryUpgradeStarAnswer)
KV_DEFINE_ANCHOR(MercenaryFitRequest)
KV_DEFINE_ANCHOR(MercenaryFitAnswer)
KV_DEFINE_ANCHOR(MercenaryAttrIntChangeNotify)
KV_DEFINE_ANCHOR(PlayerLearnMercenarySkillRequest)
KV_DEFINE_ANCHOR(MercenaryFitScoreRequest)
KV_DEFINE_ANCHOR(MercenaryFitScoreAnswer)
KV_DEFINE_ANCHOR(ResolveMercenaryRequest)
KV_DEFINE_ANCHOR(MercCopyChallengeRequest)
KV_DEFINE_ANCHOR(MerCopyBuyTimesRequest)
KV_DEFINE_ANCHOR(MercCopyCheckNotify)
KV_DEFINE_ANCHOR(MercenaryViewRequest)
KV_DEFINE_ANCHOR(MercenaryViewAnswer)

// game.net.mercenary, in declaration order.
const std::vector<CommandClass>& mercenaryMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<MercenaryCheckNotify>(),
        CommandClass::of<FightMercenaryNotify>(),
        CommandClass::of<MercenaryUpgradeReq>(),
        CommandClass::of<MercenaryUpgradeRankReq>(),
        CommandClass::of<MercenaryUpgradeStarReq>(),
        CommandClass::of<MercenaryUpgradeStarAnswer>(),
        CommandClass::of<MercenaryFitRequest>(),
        CommandClass::of<MercenaryFitAnswer>(),
        CommandClass::of<MercenaryAttrIntChangeNotify>(),
        CommandClass::of<PlayerLearnMercenarySkillRequest>(),
        CommandClass::of<MercenaryFitScoreRequest>(),
        CommandClass::of<MercenaryFitScoreAnswer>(),
        CommandClass::of<ResolveMercenaryRequest>(),
        CommandClass::of<MercCopyChallengeRequest>(),
        CommandClass::of<MerCopyBuyTimesRequest>(),
        CommandClass::of<MercCopyCheckNotify>(),
        CommandClass::of<MercenaryViewRequest>(),
        CommandClass::of<MercenaryViewAnswer>(),
    };
    return classes;
}

void registerMercenaryMessages(CommandSet& commands)
{
    commands.addCommandClasses(mercenaryMessageClasses());
}

} // namespace kv::net::messages
