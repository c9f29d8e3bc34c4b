#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "net/messages/records/counter.h"

namespace kv::game {

// The counter flags that several features share.
struct SystemCounterFlag {
    static constexpr std::string_view BUY_SP = "$buySp";
    static constexpr std::string_view RECYCLE_SP = "$recycleSp";
    static constexpr std::string_view BUY_MATCH_SP = "$buyMatchSp";
    static constexpr std::string_view INVITE_BATTLE_SELF = "$inviteSelf";
    static constexpr std::string_view INVITE_BATTLE_TARGET = "$inviteTarget";
    static constexpr std::string_view ARENA_COUNT = "$arenaConut";
    static constexpr std::string_view BUY_ARENA_COUNT = "$buyArenaCount";
    static constexpr std::string_view ARENA_COUNT_INACT = "$ArenaCountInCount";
    static constexpr std::string_view HERO_CHALLENGE_FAIL = "$heroFail";
    static constexpr std::string_view HERO_BUY_TIMES = "$heroBuyTimes";
    static constexpr std::string_view ROB_FRAGMENT = "$robFragment";
    static constexpr std::string_view ROB_BUY_TIMES = "$robBuyTimes";
    static constexpr std::string_view REMOVE_FRIEND_TIMES = "$removeFriendTimes";
    static constexpr std::string_view USED_FREE_GEM_TIMES = "$usedfrgetms";
    static constexpr std::string_view PRAISE_FRIEND_TIMES = "$praiseFriendTimes";
    static constexpr std::string_view EXPEDITION_CHALLENGE_TIMES = "$expeclgtms";
    static constexpr std::string_view EXPEDITION_CHALLENGE_BUY_TIMES = "$expeclgbuytms";
};

// The player's period counters as the server last sent them, held by the run's local player. Nothing until the
// first complete list; partial updates before it are dropped.
class PeriodCounters {
public:
    using Item = net::messages::PeriodCounterItemInfo;
    using ItemPtr = std::shared_ptr<Item>;

    void setCounterMap(const std::vector<ItemPtr>& counterList);
    void setOneCounter(const ItemPtr& info);
    // Null when there is none or no complete list yet.
    ItemPtr getCounter(std::string_view flag) const;
    bool hasCounterMap() const { return m_counterObject.has_value(); }
    void clear() { m_counterObject.reset(); }

private:
    std::optional<std::unordered_map<std::string, ItemPtr>> m_counterObject;
};

// The counters of the run's local player (LocalPlayer::counters()), class-wide; between runs there are none and
// what is set is dropped.
class PeriodCounterManager {
public:
    using Item = PeriodCounters::Item;
    using ItemPtr = PeriodCounters::ItemPtr;

    static void setCounterMap(const std::vector<ItemPtr>& counterList);
    static void setOneCounter(const ItemPtr& info);
    // Null when there is none or no complete list yet.
    static ItemPtr getCounter(std::string_view flag);
    static std::int32_t getCounterNumOfTiming(std::string_view flag);
    static std::int32_t getCounterNumOfDay(std::string_view flag);
    static std::int32_t getCounterNumOfWeek(std::string_view flag);
    static std::int32_t getCounterNumOfMonth(std::string_view flag);
    static bool hasCounterMap();
    // Player-scoped: forgotten when the player leaves for the login scene.
    static void clearAll();
};

} // namespace kv::game
