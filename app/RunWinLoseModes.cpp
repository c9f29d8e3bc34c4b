/*
 * Answers the battle result screen from the features that own the data, each looked up through the
 * current session at the moment of the call. The constructor places the object in the battle
 * services' slot and the destructor takes it out again. When a setup is absent, its numbers are
 * zero, its optional results are empty and its requests are not sent. Since zero can also be a
 * real answer, hasMode() is the way to learn whether a setup is there.
 */
#include "app/RunWinLoseModes.h"

#include <rapidjson/document.h>

#include "app/ActivitySetup.h"
#include "app/ArenaSetup.h"
#include "app/GameSession.h"
#include "app/HeroChallengeSetup.h"
#include "base/JSONUtil.h"
#include "battle/BattleServices.h"
#include "game/GameContext.h"
#include "game/friend/FriendModel.h"
#include "net/GameClient.h"
#include "net/messages/social/friend.h"

namespace kv::app {

namespace {

// Takes a pointer to a session member, so one helper serves every setup type: &GameSession::arena
// gives an ArenaSetup pointer. No session and an empty slot both give null, so each caller has a
// single case to check.
template <class T>
T* sessionSetup(base::RunSlot<T> GameSession::*slot)
{
    GameSession* session = GameSession::current();
    return session ? (session->*slot).get() : nullptr;
}

} // namespace

RunWinLoseModes::RunWinLoseModes()
{
    // The slot is typed on the interface, so the base pointer is stored; the destructor hands over
    // the same one.
    battle::fillBattleSlot(&battle::BattleServices::winLoseModes, static_cast<battle::CommonWinLoseModes*>(this));
}

RunWinLoseModes::~RunWinLoseModes()
{
    battle::emptyBattleSlot(&battle::BattleServices::winLoseModes,
                            static_cast<const battle::CommonWinLoseModes*>(this));
}

bool RunWinLoseModes::hasMode(Mode mode)
{
    switch (mode) {
    // Friends are answered by static calls on the friend model and need no setup, so this mode is
    // offered even without a session.
    case Mode::friends:
        return true;
    case Mode::arena:
        return sessionSetup(&GameSession::arena) != nullptr;
    case Mode::activity:
        return sessionSetup(&GameSession::activity) != nullptr;
    case Mode::floors:
        return sessionSetup(&GameSession::heroChallenge) != nullptr;
    case Mode::fragments:
        return false;
    }
    return false;
}

bool RunWinLoseModes::haveFriendByName(const std::string& name)
{
    return game::FriendNewManager::haveFriendByName(name);
}

std::int32_t RunWinLoseModes::friendsConst() { return game::FriendNewManager::friendsConst(); }

std::int32_t RunWinLoseModes::maxFriendsNum() { return game::FriendNewManager::maxFriendsNum(); }

void RunWinLoseModes::sendAddFriend(const std::string& name)
{
    auto request = std::make_shared<net::messages::PlayerAddFriendRequest>();
    request->targetPlayerName = name;
    // Without a client the filled request is simply discarded, and the screen is not told.
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(request);
}

std::int32_t RunWinLoseModes::robFriendSp() { return game::FriendNewManager::RobFriendSp(); }

std::pair<std::int32_t, std::int32_t> RunWinLoseModes::arenaRanks()
{
    ArenaSetup* arena = sessionSetup(&GameSession::arena);
    // The order is the earlier rank, then the present one. A pair of zeros stands in when there is
    // no arena.
    return arena ? std::pair{arena->model().lastRank, arena->model().nowRank} : std::pair{0, 0};
}

std::optional<std::pair<std::int32_t, std::int32_t>> RunWinLoseModes::arenaWarRanks(const std::string& warId)
{
    // Null entries are skipped and the first match wins. If the list held the same war twice,
    // first from 9 to 5 and then from 5 to 3, the answer would be 9 and 5.
    if (ArenaSetup* arena = sessionSetup(&GameSession::arena))
        for (const auto& msg : arena->model().msgList())
            if (msg && msg->warId == warId)
                return std::pair{msg->rankFrom, msg->rankTo};
    return std::nullopt;
}

std::int32_t RunWinLoseModes::activityMaxTimes()
{
    ActivitySetup* activity = sessionSetup(&GameSession::activity);
    // The limit is that of the activity the model currently has selected, because its own code is
    // passed back to it.
    return activity ? activity->model().getActivityMaxTimes(activity->model().activityCode()) : 0;
}

std::int32_t RunWinLoseModes::currentChallengeFloor()
{
    HeroChallengeSetup* challenge = sessionSetup(&GameSession::heroChallenge);
    return challenge ? challenge->model().currentChallengeFloor : 0;
}

std::int32_t RunWinLoseModes::maxChallengeFloor()
{
    HeroChallengeSetup* challenge = sessionSetup(&GameSession::heroChallenge);
    return challenge ? challenge->model().maxChallengeFloor() : 0;
}

std::int32_t RunWinLoseModes::totalLeftChallengeTimes()
{
    HeroChallengeSetup* challenge = sessionSetup(&GameSession::heroChallenge);
    return challenge ? challenge->model().totalLeftChallengeTimes() : 0;
}

battle::CommonWinLoseModes::Floor RunWinLoseModes::floorInfo(std::int32_t floor)
{
    Floor info;
    HeroChallengeSetup* challenge = sessionSetup(&GameSession::heroChallenge);
    // Without the setup the floor goes back as it was default-built.
    if (!challenge)
        return info;
    const auto& model = challenge->model();
    info.stars = model.getStarNumInFloor(floor);
    info.specialStar = model.hasSpecialStarInFloor(floor);
    // Read from the model's overall configuration, not the floor's own, so the text is the same
    // whichever floor is asked for; a missing value gives an empty text. The remark below does
    // come from the floor's row.
    const rapidjson::Value* percent = base::JSONUtil::getObject(&model.config(), {"clearHpPercent", 1});
    info.hpPercent = percent ? base::JSONUtil::toText(*percent) : std::string();
    info.clearRemark = base::JSONUtil::getStr(model.getFloorConfig(floor), {"clearRemark"});
    return info;
}

void RunWinLoseModes::sendChallenge(std::int32_t floor)
{
    if (HeroChallengeSetup* challenge = sessionSetup(&GameSession::heroChallenge))
        challenge->model().sendChallenge(floor);
}

} // namespace kv::app
