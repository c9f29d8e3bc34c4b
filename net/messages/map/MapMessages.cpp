#include "net/CommandSet.h"
#include "net/messages/map/actMap.h"
#include "net/messages/map/activity.h"
#include "net/messages/map/arena.h"
#include "net/messages/map/expedition.h"
#include "net/messages/map/heroChallenge.h"

// The packages of this folder compile together: one file per folder keeps the code their field tables
// share from being compiled once per package.
namespace kv::net::messages {

// game.net.actMap: every class declared in net/messages/map/actMap.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(ActMapInfoCheckNotify)                                                                                           \
    X(PassActMapRequest)                                                                                               \
    X(PassActMapAnswer)                                                                                                \
    X(ActMapPassCheckNotify)                                                                                           \
    X(ActLevelMapSelectRequest)                                                                                        \
    X(ActLevelMapPassNotify)                                                                                           \
    X(FetchLevelMapAwardRequest)                                                                                       \
    X(FetchLevleMapAwardNotify)                                                                                        \
    X(EliteActSelectRequest)                                                                                           \
    X(EliteActInfoCheckNotify)                                                                                         \
    X(ActMapFriendsNotify)                                                                                             \
    X(EliteActClearCdTimeRequest)                                                                                      \
    X(EveryDayPassActNumNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& actMapMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerActMapMessages(CommandSet& commands) { commands.addCommandClasses(actMapMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.expedition: every class declared in net/messages/map/expedition.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(ExpeditionChallengeRequest)                                                                                      \
    X(ExpeditionChallengeAnswer)                                                                                       \
    X(ExpeditionCheckNotify)                                                                                           \
    X(ExpeditionGetAwardRequest)                                                                                       \
    X(ExpeditionGetAwardAnswer)                                                                                        \
    X(ExpeditionResetRequest)                                                                                          \
    X(ExpeditionResetAnswer)                                                                                           \
    X(TargetPlayerInfoCheckNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& expeditionMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerExpeditionMessages(CommandSet& commands) { commands.addCommandClasses(expeditionMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.heroChallenge: every class declared in net/messages/map/heroChallenge.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(HeroChallengeRequest)                                                                                            \
    X(HeroChallengeNotify)                                                                                             \
    X(HeroBuyFailTimesRequest)                                                                                         \
    X(HeroGetAwardRequest)                                                                                             \
    X(HeroGetAwardNotify)                                                                                              \
    X(HeroClearPeopleNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& heroChallengeMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerHeroChallengeMessages(CommandSet& commands) { commands.addCommandClasses(heroChallengeMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.arena: every class declared in net/messages/map/arena.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerArenaMsgNotify)                                                                                            \
    X(PlayerArenaListNotify)                                                                                           \
    X(PlayerArenaRankNotify)                                                                                           \
    X(PlayerArenaGetAwardRequest)                                                                                      \
    X(PlayerArenaBuyTimesRequest)                                                                                      \
    X(PlayerArenaAttackRequest)                                                                                        \
    X(PlayerArenaRefreshListRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& arenaMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerArenaMessages(CommandSet& commands) { commands.addCommandClasses(arenaMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.activity: every class declared in net/messages/map/activity.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(ActivityCheckAllNotify)                                                                                          \
    X(ActivityCheckOneNotify)                                                                                          \
    X(ActivityChallengeRequest)                                                                                        \
    X(ActivityChallengeAnswer)                                                                                         \
    X(ActivityBuyTimesRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& activityMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerActivityMessages(CommandSet& commands) { commands.addCommandClasses(activityMessageClasses()); }

#undef KV_PACKAGE_CLASSES

} // namespace kv::net::messages
