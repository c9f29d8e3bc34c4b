#pragma once

#include "battle/results/CommonWinLoseUI.h"

namespace kv::app {

// The result screen's later modes in the client, from the features that keep them: friends from the friend
// model, the arena, the activities and the hero challenge from their setups while they live (the session's
// slots). Weapon fragments are not offered: the weapon model does not tell the screen its robberies yet, so a
// fragment battle shows the plain result. Lent to the run's battle services from its making to its end.
class RunWinLoseModes final : public battle::CommonWinLoseModes {
public:
    RunWinLoseModes();
    ~RunWinLoseModes() override;
    RunWinLoseModes(const RunWinLoseModes&) = delete;
    RunWinLoseModes& operator=(const RunWinLoseModes&) = delete;

    bool hasMode(Mode mode) override;
    bool haveFriendByName(const std::string& name) override;
    std::int32_t friendsConst() override;
    std::int32_t maxFriendsNum() override;
    void sendAddFriend(const std::string& name) override;
    std::int32_t robFriendSp() override;
    std::pair<std::int32_t, std::int32_t> arenaRanks() override;
    std::optional<std::pair<std::int32_t, std::int32_t>> arenaWarRanks(const std::string& warId) override;
    std::int32_t activityMaxTimes() override;
    std::string robItemCode() override { return {}; }
    bool robSucceeded(const std::string&) override { return false; }
    std::int32_t robLeftTimes() override { return 0; }
    std::string robPlayerId() override { return {}; }
    void sendRobFragment(const std::string&, const std::string&) override { }
    std::int32_t currentChallengeFloor() override;
    std::int32_t maxChallengeFloor() override;
    std::int32_t totalLeftChallengeTimes() override;
    Floor floorInfo(std::int32_t floor) override;
    void sendChallenge(std::int32_t floor) override;
};

} // namespace kv::app
