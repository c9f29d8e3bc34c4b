// Written by tools/catalogue_lists.py from the declarations in net/messages/; do not edit.
// clang-format off
#include "net/CommandSet.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"

// The packages of this folder compile together: one file per folder keeps the code their field tables
// share from being compiled once per package.
namespace kv::net::messages {

// net/messages/login/login.h: game.net.login, in declaration order
KV_DEFINE_ANCHOR(WelcomeNotify) KV_DEFINE_ANCHOR(LoginRequest) KV_DEFINE_ANCHOR(LoginAnswer) KV_DEFINE_ANCHOR(ReLoginRequest) KV_DEFINE_ANCHOR(ReLoginAnswer) KV_DEFINE_ANCHOR(CreateAccountAnswer) KV_DEFINE_ANCHOR(CreateRoleRequest) KV_DEFINE_ANCHOR(CreateRoleAnswer)
const std::vector<CommandClass>& loginMessageClasses() { return commandClassesOf<WelcomeNotify, LoginRequest, LoginAnswer, ReLoginRequest, ReLoginAnswer, CreateAccountAnswer, CreateRoleRequest, CreateRoleAnswer>(); } void registerLoginMessages(CommandSet& commands) { commands.addCommandClasses(loginMessageClasses()); }

// net/messages/login/player.h: game.net.player, in declaration order
KV_DEFINE_ANCHOR(WorldClientSaveConfigRequest) KV_DEFINE_ANCHOR(EnterWorldRequest) KV_DEFINE_ANCHOR(EnterWorldAnswer) KV_DEFINE_ANCHOR(PlayerLevelUpNotify) KV_DEFINE_ANCHOR(PlayerGoldCheckNotify) KV_DEFINE_ANCHOR(PlayerExpCheckNotify) KV_DEFINE_ANCHOR(PlayerSpCheckNotify) KV_DEFINE_ANCHOR(PlayerScoreChangeNotify) KV_DEFINE_ANCHOR(PlayerLeaderChangeNotify) KV_DEFINE_ANCHOR(PlayerAttributeCheckNotify) KV_DEFINE_ANCHOR(PlayerAttributePointCheckNotify) KV_DEFINE_ANCHOR(PlayerAttributePointSetReq) KV_DEFINE_ANCHOR(PlayerAttributePointResetReq) KV_DEFINE_ANCHOR(PlayerEquipCheckNotify) KV_DEFINE_ANCHOR(PlayerDoClientMacroNotify) KV_DEFINE_ANCHOR(PlayerLearnedSkillNotify) KV_DEFINE_ANCHOR(PlayerLearnedSkillsCheckNotify) KV_DEFINE_ANCHOR(PlayerMoneyChangeNotify) KV_DEFINE_ANCHOR(ChangeHeadIconRequest) KV_DEFINE_ANCHOR(ChangeHeadIconNotify) KV_DEFINE_ANCHOR(PlayerViewRemoteRequest) KV_DEFINE_ANCHOR(PlayerViewRemoteAnswer) KV_DEFINE_ANCHOR(PlayerVipCheckNotify) KV_DEFINE_ANCHOR(EquipmentUpRankAnswer) KV_DEFINE_ANCHOR(PlayerCounterCheckNotify) KV_DEFINE_ANCHOR(PlayerBuySpRequest) KV_DEFINE_ANCHOR(PlayerRecycleSpRequest) KV_DEFINE_ANCHOR(PlayerFetchSpRequest) KV_DEFINE_ANCHOR(PlayerFetchSpAnswer) KV_DEFINE_ANCHOR(PlayerBuyMatchSpRequest) KV_DEFINE_ANCHOR(ServerTimeNotify)
const std::vector<CommandClass>& playerMessageClasses() { return commandClassesOf<WorldClientSaveConfigRequest, EnterWorldRequest, EnterWorldAnswer, PlayerLevelUpNotify, PlayerGoldCheckNotify, PlayerExpCheckNotify, PlayerSpCheckNotify, PlayerScoreChangeNotify, PlayerLeaderChangeNotify, PlayerAttributeCheckNotify, PlayerAttributePointCheckNotify, PlayerAttributePointSetReq, PlayerAttributePointResetReq, PlayerEquipCheckNotify, PlayerDoClientMacroNotify, PlayerLearnedSkillNotify, PlayerLearnedSkillsCheckNotify, PlayerMoneyChangeNotify, ChangeHeadIconRequest, ChangeHeadIconNotify, PlayerViewRemoteRequest, PlayerViewRemoteAnswer, PlayerVipCheckNotify, EquipmentUpRankAnswer, PlayerCounterCheckNotify, PlayerBuySpRequest, PlayerRecycleSpRequest, PlayerFetchSpRequest, PlayerFetchSpAnswer, PlayerBuyMatchSpRequest, ServerTimeNotify>(); } void registerPlayerMessages(CommandSet& commands) { commands.addCommandClasses(playerMessageClasses()); }

} // namespace kv::net::messages
