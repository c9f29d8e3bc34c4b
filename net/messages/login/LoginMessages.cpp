#include "net/CommandSet.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"

// The packages of this folder compile together: one file per folder keeps the code their field tables
// share from being compiled once per package.
namespace kv::net::messages {

// game.net.login: every class declared in net/messages/login/login.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(WelcomeNotify)                                                                                                   \
    X(LoginRequest)                                                                                                    \
    X(LoginAnswer)                                                                                                     \
    X(ReLoginRequest)                                                                                                  \
    X(ReLoginAnswer)                                                                                                   \
    X(CreateAccountAnswer)                                                                                             \
    X(CreateRoleRequest)                                                                                               \
    X(CreateRoleAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& loginMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerLoginMessages(CommandSet& commands) { commands.addCommandClasses(loginMessageClasses()); }

GameClientLoginClasses gameClientLoginClasses()
{
    return {CommandClass::of<LoginAnswer>(), CommandClass::of<WelcomeNotify>(), CommandClass::of<ReLoginAnswer>(),
            CommandClass::of<CreateAccountAnswer>()};
}

#undef KV_PACKAGE_CLASSES

// game.net.player: every class declared in net/messages/login/player.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(WorldClientSaveConfigRequest)                                                                                    \
    X(EnterWorldRequest)                                                                                               \
    X(EnterWorldAnswer)                                                                                                \
    X(PlayerLevelUpNotify)                                                                                             \
    X(PlayerGoldCheckNotify)                                                                                           \
    X(PlayerExpCheckNotify)                                                                                            \
    X(PlayerSpCheckNotify)                                                                                             \
    X(PlayerScoreChangeNotify)                                                                                         \
    X(PlayerLeaderChangeNotify)                                                                                        \
    X(PlayerAttributeCheckNotify)                                                                                      \
    X(PlayerAttributePointCheckNotify)                                                                                 \
    X(PlayerAttributePointSetReq)                                                                                      \
    X(PlayerAttributePointResetReq)                                                                                    \
    X(PlayerEquipCheckNotify)                                                                                          \
    X(PlayerDoClientMacroNotify)                                                                                       \
    X(PlayerLearnedSkillNotify)                                                                                        \
    X(PlayerLearnedSkillsCheckNotify)                                                                                  \
    X(PlayerMoneyChangeNotify)                                                                                         \
    X(ChangeHeadIconRequest)                                                                                           \
    X(ChangeHeadIconNotify)                                                                                            \
    X(PlayerViewRemoteRequest)                                                                                         \
    X(PlayerViewRemoteAnswer)                                                                                          \
    X(PlayerVipCheckNotify)                                                                                            \
    X(EquipmentUpRankAnswer)                                                                                           \
    X(PlayerCounterCheckNotify)                                                                                        \
    X(PlayerBuySpRequest)                                                                                              \
    X(PlayerRecycleSpRequest)                                                                                          \
    X(PlayerFetchSpRequest)                                                                                            \
    X(PlayerFetchSpAnswer)                                                                                             \
    X(PlayerBuyMatchSpRequest)                                                                                         \
    X(ServerTimeNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& playerMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerPlayerMessages(CommandSet& commands) { commands.addCommandClasses(playerMessageClasses()); }

#undef KV_PACKAGE_CLASSES

} // namespace kv::net::messages
