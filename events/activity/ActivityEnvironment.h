#pragma once

#include <memory>
#include <string>

namespace kv::net::messages {
class ActivityChallengeRequest;
}

namespace kv::events {

// What the activity windows need of the rest of the game: the monster table, the formation screen and the
// marks of the town and the campaign map. The program implements it; tests record it.
class ActivityEnvironment {
public:
    virtual ~ActivityEnvironment() = default;
    // The body model of a monster code; "" when the monster table has none.
    virtual std::string monsterModelId(const std::string& monsterCode) = 0;
    // The formation screen keeps the challenge, is shown and sends it when the player starts the battle.
    virtual void startChallenge(const std::shared_ptr<net::messages::ActivityChallengeRequest>& request) = 0;
    // The town's activity building and the campaign map's prompt show (or stop showing) that a challenge waits.
    virtual void showActivityMark(bool show) = 0;
};

} // namespace kv::events
