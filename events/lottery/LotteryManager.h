#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"
#include "base/RunSlot.h"

namespace kv::events {

class EventServices;

// The lottery model: config/lotteryConfig.inf, the prices and points of a lottery level for a player level,
// and the level from which the lottery opens. One per run; the world keeps every spin's state.
class LotteryManager {
public:
    static constexpr std::string_view COUNTER = "lotteryTime";

    LotteryManager();
    ~LotteryManager();
    LotteryManager(const LotteryManager&) = delete;
    LotteryManager& operator=(const LotteryManager&) = delete;

    static LotteryManager* current();

    void initConfig(const base::JsonValue* table);
    std::int32_t openLevel() const;
    // The bracket serving a player level: the first of the positive "level"s, ascending, at or above it, the
    // highest for players above them all; null without brackets.
    const base::JsonValue* getLotteryLevelConfig(std::int32_t playerLevel) const;
    std::int32_t getGoldCost(std::int32_t levelIndex, std::int32_t playerLevel) const;
    // The coin price of the next spin by the spins made today (the last element for every later one).
    std::int32_t getCoinCost(std::int32_t levelIndex, std::int32_t playerLevel) const;
    std::int32_t getGainIntegral(std::int32_t levelIndex, std::int32_t playerLevel) const;

private:
    base::TableDocument m_config;
    // Each positive level with its own bracket, sorted by level: a table out of order still pairs them right.
    std::vector<std::pair<std::int32_t, const base::JsonValue*>> m_levels;
    base::RunSlotFill<EventServices, LotteryManager> m_slot;
};

} // namespace kv::events
