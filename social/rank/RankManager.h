#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/RunSlot.h"
#include "game/player/ConditionManager.h"
#include "net/CommandSubscription.h"
#include "platform/SpareNodes.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class SelfRankInfoNotify;
}

namespace kv::social {

class SocialServices;

// The ranking kinds and their display names.
struct RankingListType {
    static constexpr std::int32_t ROLE_LEVEL = 0;
    static constexpr std::int32_t GOLD = 1;
    static constexpr std::int32_t ARENA = 2;
    static constexpr std::int32_t TOTAL_SCORE = 3;
    static constexpr std::int32_t MERCENARY_SCORE = 4;
    static constexpr std::int32_t MAX_HIT_COMBO = 5;
    static constexpr std::int32_t MAX_HIT_COMBO_DAMAGE = 6;
    static constexpr std::int32_t FRIEND_RRAISED_NUM = 7;
    static constexpr std::int32_t SOCIETY_CONTRIBUTION = 8;
    static constexpr std::int32_t MIN_TYPE = 0;
    static constexpr std::int32_t MAX_TYPE = 8;

    // The list's title: its name and the "list" suffix.
    static std::string getRankName(std::int32_t index);
    // The short name (buttons, score labels), the name when the pack has no short one.
    static std::string getRankRightButName(std::int32_t index);
};

// The player's own rank in every list as the server pushes it, the ranking settings and the two rank
// conditions. One instance per run; the ranks go at the exit to the login scene.
class RankManager {
public:
    static constexpr std::string_view RANK_GE = "mercScoreRankGE";
    static constexpr std::string_view RANK_LE = "mercScoreRankLE";

    RankManager();
    ~RankManager();
    RankManager(const RankManager&) = delete;
    RankManager& operator=(const RankManager&) = delete;

    // The run's instance (in the social services), null outside one.
    static RankManager* current();

    void init(net::GameClient& client);
    void regCondition();
    void clear() { m_selfRankObj.reset(); }

    void selfRankInfoNotify(const net::messages::SelfRankInfoNotify& cmd);
    // Kind to rank; none before the first notification.
    const std::optional<std::map<std::int32_t, std::int32_t>>& selfRankObj() const { return m_selfRankObj; }

    static bool rankIsOpen();
    static std::int32_t rankOpenLv();
    static std::int32_t arenaRankOpenLv();
    static std::int32_t rankMaxNum();

    // The at-least test under RANK_GE, the at-most test under RANK_LE; any other name fails.
    game::ConditionResult LocalPlayerConditionFun(const std::string& conditionName,
                                                  const base::JsonValue& checkValue) const;

private:
    std::optional<std::map<std::int32_t, std::int32_t>> m_selfRankObj;
    // Records the ranks are filed in, taken from the last notice and given to the next.
    platform::SpareNodes<std::map<std::int32_t, std::int32_t>> m_spareRanks;
    net::CommandSubscription m_subscription;
    bool m_conditionsRegistered = false;
    base::RunSlotFill<SocialServices, RankManager> m_slot;
};

} // namespace kv::social
