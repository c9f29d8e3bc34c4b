/*
 * Stands in for the game behind the result screen: the getters hand back plain public fields and
 * the send calls write a line into a list. Construction puts the object into the winLoseModes slot
 * of the battle services and destruction takes it out, so a test declares one while services are
 * current, changes the fields it cares about, runs the screen and reads what was sent. The answers
 * do not depend on one another or on what was sent, so a test that needs them to agree sets each
 * one.
 */
#pragma once
// The result screen's modes for one test: every mode on by default (`modes` says which), answering the values
// set here as a player with some history would, and recording what the screen sends; lent to the current
// battle services while it lives.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleServices.h"
#include "battle/results/CommonWinLoseUI.h"

namespace kv::test {

class TestWinLoseModes final : public battle::CommonWinLoseModes {
public:
    TestWinLoseModes()
    {
        battle::fillBattleSlot(&battle::BattleServices::winLoseModes, static_cast<battle::CommonWinLoseModes*>(this));
    }
    ~TestWinLoseModes() override
    {
        // Passes its own address, cast to the same base as in the constructor, to name the
        // occupant that is leaving.
        battle::emptyBattleSlot(&battle::BattleServices::winLoseModes,
                                static_cast<const battle::CommonWinLoseModes*>(this));
    }
    // The slot is given the address of this very object, so a copy would end with an address that
    // was never put in.
    TestWinLoseModes(const TestWinLoseModes&) = delete;
    TestWinLoseModes& operator=(const TestWinLoseModes&) = delete;

    static std::set<Mode> every()
    {
        return {Mode::friends, Mode::arena, Mode::activity, Mode::fragments, Mode::floors};
    }
    // Read at each hasMode() call, so erasing an entry turns that mode off from the next question
    // on.
    std::set<Mode> modes = every();
    std::set<std::string> friendNames{"Friend"};
    std::int32_t friends = 3;
    std::int32_t mostFriends = 50;
    std::int32_t friendSp = 4;
    std::pair<std::int32_t, std::int32_t> ranks{120, 95};
    // Empty unless a test sets it, so arenaWarRanks() then answers without a pair, whatever string
    // it is given.
    std::optional<std::pair<std::int32_t, std::int32_t>> warRanks;
    std::int32_t activityTimes = 5;
    std::string fragmentCode = "frag1";
    bool robbed = false;
    std::int32_t robTimes = 2;
    std::string robbedPlayer = "p9";
    std::int32_t floor = 3;
    std::int32_t topFloor = 10;
    std::int32_t challengeTimes = 1;
    // Answered for whichever floor is asked; changing the field floor leaves the 3 in here as it
    // is.
    Floor floorShown{3, true, "50%", "Clear it fast"};
    // What the screen sent: "friend NAME", "rob PLAYER ITEM", "challenge FLOOR".
    std::vector<std::string> sent;

    bool hasMode(Mode mode) override { return modes.contains(mode); }
    bool haveFriendByName(const std::string& name) override { return friendNames.contains(name); }
    std::int32_t friendsConst() override { return friends; }
    std::int32_t maxFriendsNum() override { return mostFriends; }
    // Recorded and nothing more: after sendAddFriend("Bob") the list ends with "friend Bob", while
    // haveFriendByName("Bob") is still false.
    void sendAddFriend(const std::string& name) override { sent.push_back("friend " + name); }
    std::int32_t robFriendSp() override { return friendSp; }
    std::pair<std::int32_t, std::int32_t> arenaRanks() override { return ranks; }
    std::optional<std::pair<std::int32_t, std::int32_t>> arenaWarRanks(const std::string&) override { return warRanks; }
    std::int32_t activityMaxTimes() override { return activityTimes; }
    std::string robItemCode() override { return fragmentCode; }
    bool robSucceeded(const std::string&) override { return robbed; }
    std::int32_t robLeftTimes() override { return robTimes; }
    std::string robPlayerId() override { return robbedPlayer; }
    void sendRobFragment(const std::string& playerId, const std::string& itemCode) override
    {
        sent.push_back("rob " + playerId + " " + itemCode);
    }
    std::int32_t currentChallengeFloor() override { return floor; }
    std::int32_t maxChallengeFloor() override { return topFloor; }
    std::int32_t totalLeftChallengeTimes() override { return challengeTimes; }
    Floor floorInfo(std::int32_t) override { return floorShown; }
    void sendChallenge(std::int32_t to) override { sent.push_back("challenge " + std::to_string(to)); }
};

} // namespace kv::test
