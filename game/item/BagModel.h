#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scene_events/EventDispatcher.h"
#include "scene_events/Subscription.h"

namespace kv::net::messages {
class GameItemInfo;
class PlayerBagItemCheckNotify;
} // namespace kv::net::messages

namespace kv::game {

// The client's copy of the player's main bag as the server reports it: what lies in each of the 96 cells,
// the total of every item code, the cells that received each code, the open cells and the free ones. It
// changes only through the server's notifications (apply, setEnabledBagCount) and the player's leaving
// (clear). One per run: the run's session owns it and hands it to the game context (RunContext::bag), every
// feature asks it for counts and free cells, and the bag screen and the equipment-and-bag screen draw it,
// told of each change through subscribe.
//
// Invariants after every apply: a code's total is the sum of the counts of the cells holding it; every cell in
// a code's list holds that code (a cell that received the code twice is listed twice); the free count is the
// number of open cells holding nothing.
class BagModel {
public:
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;

    static constexpr std::int32_t PAGE_SIZE = 16;
    static constexpr std::int32_t PAGE_COUNT = 6;
    static constexpr std::int32_t BAG_SIZE = PAGE_SIZE * PAGE_COUNT;
    static constexpr std::uint32_t PLAYER_MAIN_BAG = 1;

    // What one change touched, told after it is applied.
    struct Change {
        // The cells an apply changed, in its order (empty for the other changes).
        std::span<const std::int32_t> cells{};
        // The open count changed.
        bool capacity = false;
        // Every cell was emptied and closed.
        bool cleared = false;
    };

    // Made while a game context is current, it fills the context's bag slot until it goes.
    BagModel();
    ~BagModel();
    BagModel(const BagModel&) = delete;
    BagModel& operator=(const BagModel&) = delete;

    // The listener hears every change until the subscription goes.
    [[nodiscard]] scene::Subscription subscribe(std::function<void(const Change&)> listener) const;

    // Applies a content notification of the main bag (others are ignored) and returns the cells it changed,
    // in its order. An entry naming a cell at or past BAG_SIZE is logged and skipped; the others apply.
    std::vector<std::int32_t> apply(const net::messages::PlayerBagItemCheckNotify& notify);
    // Opens the first `count` cells (at most BAG_SIZE) and recounts the free cells against what they hold.
    void setEnabledBagCount(std::int32_t count);

    // The item in a cell; null for an empty cell or one outside the bag.
    const ItemInfoPtr& itemAt(std::int32_t bagIndex) const;
    std::int32_t enabledBagCount() const { return m_enabledBagCount; }
    std::int32_t emptyBagCount() const { return m_emptyBagCount; }
    // The code's total, never below 0; 0 for a code never seen.
    std::int32_t getBagItemCount(std::string_view itemCode) const;
    std::int32_t countByCode(std::string_view itemCode) const { return getBagItemCount(itemCode); }
    // Whether the code has an entry in the totals at all (present, even when 0).
    bool hasEntry(std::string_view itemCode) const;
    const std::map<std::string, std::int32_t, std::less<>>& bagItemMap() const { return m_bagItemMap; }
    // The cells that received each code, in the order they received it.
    const std::map<std::string, std::vector<std::int32_t>, std::less<>>& bagItemAnchorageMap() const
    {
        return m_bagItemAnchorageMap;
    }
    // The lowest cell holding the code or the item id; -1 when none does.
    std::int32_t firstIndexOfCode(std::string_view itemCode) const;
    std::int32_t firstIndexOfId(std::string_view itemId) const;
    // The cells whose item satisfies the test, in bag order (for the features that read the bag by type).
    template <class Pred>
    std::vector<std::int32_t> indicesWhere(Pred pred) const
    {
        std::vector<std::int32_t> found;
        for (std::int32_t i = 0; i < BAG_SIZE; ++i)
            if (const Cell& cell = m_cells[static_cast<std::size_t>(i)]; cell.info && pred(*cell.info))
                found.push_back(i);
        return found;
    }

    // Empty: every cell empty and closed (the player left).
    void clear();
    // The invariants above; an empty text when they hold, else what broke.
    std::string checkInvariants() const;

private:
    // What the cell was given, as it was given: the record itself may be the registry's stored one, which the
    // registry updates in place before the bag hears of the change, so the bookkeeping keeps its own copy.
    struct Cell {
        ItemInfoPtr info;
        std::string itemId;
        std::string itemCode;
        std::int32_t itemCount = 0;
    };

    void recountEmpty();
    void tell(const Change& change);

    // Listening is no change of the bag: the screens that only read it listen too.
    mutable scene::EventDispatcher m_changes;
    std::vector<Cell> m_cells = std::vector<Cell>(BAG_SIZE);
    std::map<std::string, std::int32_t, std::less<>> m_bagItemMap;
    std::map<std::string, std::vector<std::int32_t>, std::less<>> m_bagItemAnchorageMap;
    std::int32_t m_enabledBagCount = 0;
    std::int32_t m_emptyBagCount = 0;
};

} // namespace kv::game
