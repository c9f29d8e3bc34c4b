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

// net/messages/map/actMap.h: game.net.actMap, in declaration order
KV_DEFINE_ANCHOR(ActMapInfoCheckNotify) KV_DEFINE_ANCHOR(PassActMapRequest) KV_DEFINE_ANCHOR(PassActMapAnswer) KV_DEFINE_ANCHOR(ActMapPassCheckNotify) KV_DEFINE_ANCHOR(ActLevelMapSelectRequest) KV_DEFINE_ANCHOR(ActLevelMapPassNotify) KV_DEFINE_ANCHOR(FetchLevelMapAwardRequest) KV_DEFINE_ANCHOR(FetchLevleMapAwardNotify) KV_DEFINE_ANCHOR(EliteActSelectRequest) KV_DEFINE_ANCHOR(EliteActInfoCheckNotify) KV_DEFINE_ANCHOR(ActMapFriendsNotify) KV_DEFINE_ANCHOR(EliteActClearCdTimeRequest) KV_DEFINE_ANCHOR(EveryDayPassActNumNotify)
const std::vector<CommandClass>& actMapMessageClasses() { return commandClassesOf<ActMapInfoCheckNotify, PassActMapRequest, PassActMapAnswer, ActMapPassCheckNotify, ActLevelMapSelectRequest, ActLevelMapPassNotify, FetchLevelMapAwardRequest, FetchLevleMapAwardNotify, EliteActSelectRequest, EliteActInfoCheckNotify, ActMapFriendsNotify, EliteActClearCdTimeRequest, EveryDayPassActNumNotify>(); } void registerActMapMessages(CommandSet& commands) { commands.addCommandClasses(actMapMessageClasses()); }

// net/messages/map/activity.h: game.net.activity, in declaration order
KV_DEFINE_ANCHOR(ActivityCheckAllNotify) KV_DEFINE_ANCHOR(ActivityCheckOneNotify) KV_DEFINE_ANCHOR(ActivityChallengeRequest) KV_DEFINE_ANCHOR(ActivityChallengeAnswer) KV_DEFINE_ANCHOR(ActivityBuyTimesRequest)
const std::vector<CommandClass>& activityMessageClasses() { return commandClassesOf<ActivityCheckAllNotify, ActivityCheckOneNotify, ActivityChallengeRequest, ActivityChallengeAnswer, ActivityBuyTimesRequest>(); } void registerActivityMessages(CommandSet& commands) { commands.addCommandClasses(activityMessageClasses()); }

// net/messages/map/arena.h: game.net.arena, in declaration order
KV_DEFINE_ANCHOR(PlayerArenaMsgNotify) KV_DEFINE_ANCHOR(PlayerArenaListNotify) KV_DEFINE_ANCHOR(PlayerArenaRankNotify) KV_DEFINE_ANCHOR(PlayerArenaGetAwardRequest) KV_DEFINE_ANCHOR(PlayerArenaBuyTimesRequest) KV_DEFINE_ANCHOR(PlayerArenaAttackRequest) KV_DEFINE_ANCHOR(PlayerArenaRefreshListRequest)
const std::vector<CommandClass>& arenaMessageClasses() { return commandClassesOf<PlayerArenaMsgNotify, PlayerArenaListNotify, PlayerArenaRankNotify, PlayerArenaGetAwardRequest, PlayerArenaBuyTimesRequest, PlayerArenaAttackRequest, PlayerArenaRefreshListRequest>(); } void registerArenaMessages(CommandSet& commands) { commands.addCommandClasses(arenaMessageClasses()); }

// net/messages/map/expedition.h: game.net.expedition, in declaration order
KV_DEFINE_ANCHOR(ExpeditionChallengeRequest) KV_DEFINE_ANCHOR(ExpeditionChallengeAnswer) KV_DEFINE_ANCHOR(ExpeditionCheckNotify) KV_DEFINE_ANCHOR(ExpeditionGetAwardRequest) KV_DEFINE_ANCHOR(ExpeditionGetAwardAnswer) KV_DEFINE_ANCHOR(ExpeditionBuyTimesRequest) KV_DEFINE_ANCHOR(ExpeditionResetRequest) KV_DEFINE_ANCHOR(ExpeditionResetAnswer) KV_DEFINE_ANCHOR(TargetPlayerInfoCheckNotify)
const std::vector<CommandClass>& expeditionMessageClasses() { return commandClassesOf<ExpeditionChallengeRequest, ExpeditionChallengeAnswer, ExpeditionCheckNotify, ExpeditionGetAwardRequest, ExpeditionGetAwardAnswer, ExpeditionBuyTimesRequest, ExpeditionResetRequest, ExpeditionResetAnswer, TargetPlayerInfoCheckNotify>(); } void registerExpeditionMessages(CommandSet& commands) { commands.addCommandClasses(expeditionMessageClasses()); }

// net/messages/map/heroChallenge.h: game.net.heroChallenge, in declaration order
KV_DEFINE_ANCHOR(HeroChallengeRequest) KV_DEFINE_ANCHOR(HeroChallengeNotify) KV_DEFINE_ANCHOR(HeroBuyFailTimesRequest) KV_DEFINE_ANCHOR(HeroGetAwardRequest) KV_DEFINE_ANCHOR(HeroGetAwardNotify) KV_DEFINE_ANCHOR(HeroClearPeopleNotify)
const std::vector<CommandClass>& heroChallengeMessageClasses() { return commandClassesOf<HeroChallengeRequest, HeroChallengeNotify, HeroBuyFailTimesRequest, HeroGetAwardRequest, HeroGetAwardNotify, HeroClearPeopleNotify>(); } void registerHeroChallengeMessages(CommandSet& commands) { commands.addCommandClasses(heroChallengeMessageClasses()); }

} // namespace kv::net::messages
