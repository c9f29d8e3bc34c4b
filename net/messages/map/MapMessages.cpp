// Written by tools/catalogue_lists.py from the declarations in net/messages/; do not edit.
// clang-format off
#include "net/CommandSet.h"
#include "net/messages/map/actMap.h"
#include "net/messages/map/activity.h"
#include "net/messages/map/arena.h"
#include "net/messages/map/expedition.h"
#include "net/messages/map/heroChallenge.h"

// The packages of this folder compile together: one file per folder keeps the code their field tables
// share from being compiled once per package.
namespace kv::net::messages {

// net/messages/map/actMap.h
KV_DEFINE_ANCHOR(ActMapInfoCheckNotify)
KV_DEFINE_ANCHOR(PassActMapRequest)
KV_DEFINE_ANCHOR(PassActMapAnswer)
KV_DEFINE_ANCHOR(ActMapPassCheckNotify)
KV_DEFINE_ANCHOR(ActLevelMapSelectRequest)
KV_DEFINE_ANCHOR(ActLevelMapPassNotify)
KV_DEFINE_ANCHOR(FetchLevelMapAwardRequest)
KV_DEFINE_ANCHOR(FetchLevleMapAwardNotify)
KV_DEFINE_ANCHOR(EliteActSelectRequest)
KV_DEFINE_ANCHOR(EliteActInfoCheckNotify)
KV_DEFINE_ANCHOR(ActMapFriendsNotify)
KV_DEFINE_ANCHOR(EliteActClearCdTimeRequest)
KV_DEFINE_ANCHOR(EveryDayPassActNumNotify)

// game.net.actMap, in declaration order.
const std::vector<CommandClass>& actMapMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<ActMapInfoCheckNotify>(),
        CommandClass::of<PassActMapRequest>(),
        CommandClass::of<PassActMapAnswer>(),
        CommandClass::of<ActMapPassCheckNotify>(),
        CommandClass::of<ActLevelMapSelectRequest>(),
        CommandClass::of<ActLevelMapPassNotify>(),
        CommandClass::of<FetchLevelMapAwardRequest>(),
        CommandClass::of<FetchLevleMapAwardNotify>(),
        CommandClass::of<EliteActSelectRequest>(),
        CommandClass::of<EliteActInfoCheckNotify>(),
        CommandClass::of<ActMapFriendsNotify>(),
        CommandClass::of<EliteActClearCdTimeRequest>(),
        CommandClass::of<EveryDayPassActNumNotify>(),
    };
    return classes;
}

void registerActMapMessages(CommandSet& commands)
{
    commands.addCommandClasses(actMapMessageClasses());
}

// net/messages/map/activity.h
KV_DEFINE_ANCHOR(ActivityCheckAllNotify)
KV_DEFINE_ANCHOR(ActivityCheckOneNotify)
KV_DEFINE_ANCHOR(ActivityChallengeRequest)
KV_DEFINE_ANCHOR(ActivityChallengeAnswer)
KV_DEFINE_ANCHOR(ActivityBuyTimesRequest)

// game.net.activity, in declaration order.
const std::vector<CommandClass>& activityMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<ActivityCheckAllNotify>(),
        CommandClass::of<ActivityCheckOneNotify>(),
        CommandClass::of<ActivityChallengeRequest>(),
        CommandClass::of<ActivityChallengeAnswer>(),
        CommandClass::of<ActivityBuyTimesRequest>(),
    };
    return classes;
}

void registerActivityMessages(CommandSet& commands)
{
    commands.addCommandClasses(activityMessageClasses());
}

// net/messages/map/arena.h
KV_DEFINE_ANCHOR(PlayerArenaMsgNotify)
KV_DEFINE_ANCHOR(PlayerArenaListNotify)
KV_DEFINE_ANCHOR(PlayerArenaRankNotify)
KV_DEFINE_ANCHOR(PlayerArenaGetAwardRequest)
KV_DEFINE_ANCHOR(PlayerArenaBuyTimesRequest)
KV_DEFINE_ANCHOR(PlayerArenaAttackRequest)
KV_DEFINE_ANCHOR(PlayerArenaRefreshListRequest)

// game.net.arena, in declaration order.
const std::vector<CommandClass>& arenaMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerArenaMsgNotify>(),
        CommandClass::of<PlayerArenaListNotify>(),
        CommandClass::of<PlayerArenaRankNotify>(),
        CommandClass::of<PlayerArenaGetAwardRequest>(),
        CommandClass::of<PlayerArenaBuyTimesRequest>(),
        CommandClass::of<PlayerArenaAttackRequest>(),
        CommandClass::of<PlayerArenaRefreshListRequest>(),
    };
    return classes;
}

void registerArenaMessages(CommandSet& commands)
{
    commands.addCommandClasses(arenaMessageClasses());
}

// net/messages/map/expedition.h
KV_DEFINE_ANCHOR(ExpeditionChallengeRequest)
KV_DEFINE_ANCHOR(ExpeditionChallengeAnswer)
KV_DEFINE_ANCHOR(ExpeditionCheckNotify)
KV_DEFINE_ANCHOR(ExpeditionGetAwardRequest)
KV_DEFINE_ANCHOR(ExpeditionGetAwardAnswer)
KV_DEFINE_ANCHOR(ExpeditionBuyTimesRequest)
KV_DEFINE_ANCHOR(ExpeditionResetRequest)
KV_DEFINE_ANCHOR(ExpeditionResetAnswer)
KV_DEFINE_ANCHOR(TargetPlayerInfoCheckNotify)

// game.net.expedition, in declaration order.
const std::vector<CommandClass>& expeditionMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<ExpeditionChallengeRequest>(),
        CommandClass::of<ExpeditionChallengeAnswer>(),
        CommandClass::of<ExpeditionCheckNotify>(),
        CommandClass::of<ExpeditionGetAwardRequest>(),
        CommandClass::of<ExpeditionGetAwardAnswer>(),
        CommandClass::of<ExpeditionBuyTimesRequest>(),
        CommandClass::of<ExpeditionResetRequest>(),
        CommandClass::of<ExpeditionResetAnswer>(),
        CommandClass::of<TargetPlayerInfoCheckNotify>(),
    };
    return classes;
}

void registerExpeditionMessages(CommandSet& commands)
{
    commands.addCommandClasses(expeditionMessageClasses());
}

// net/messages/map/heroChallenge.h
KV_DEFINE_ANCHOR(HeroChallengeRequest)
KV_DEFINE_ANCHOR(HeroChallengeNotify)
KV_DEFINE_ANCHOR(HeroBuyFailTimesRequest)
KV_DEFINE_ANCHOR(HeroGetAwardRequest)
KV_DEFINE_ANCHOR(HeroGetAwardNotify)
KV_DEFINE_ANCHOR(HeroClearPeopleNotify)

// game.net.heroChallenge, in declaration order.
const std::vector<CommandClass>& heroChallengeMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<HeroChallengeRequest>(),
        CommandClass::of<HeroChallengeNotify>(),
        CommandClass::of<HeroBuyFailTimesRequest>(),
        CommandClass::of<HeroGetAwardRequest>(),
        CommandClass::of<HeroGetAwardNotify>(),
        CommandClass::of<HeroClearPeopleNotify>(),
    };
    return classes;
}

void registerHeroChallengeMessages(CommandSet& commands)
{
    commands.addCommandClasses(heroChallengeMessageClasses());
}

} // namespace kv::net::messages
