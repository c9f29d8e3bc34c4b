#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "game/player/ConditionManager.h"

namespace kv::net::messages {
class GameItemInfo;
class PlayerBagItemCheckNotify;
} // namespace kv::net::messages

namespace kv::items {

// What the equipment-and-bag screen knows of the main bag, apart from its widgets: the item in each of its
// sixty cells, the total per item code (a code keeps its entry, possibly 0, once seen), the cells holding each
// code in the order they were filled, the open and the empty open cells, and the ten item conditions over
// them. It changes only with the server's records.
class EquipBagContents {
public:
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;

    static constexpr std::int32_t PAGE_SIZE = 12;
    static constexpr std::int32_t PAGE_COUNT = 5;
    static constexpr std::int32_t BAG_SIZE = PAGE_SIZE * PAGE_COUNT;
    static constexpr std::uint32_t PLAYER_MAIN_BAG = 1;

    // The main bag's notification (others change nothing); returns the cells it changed, in its order. A cell
    // number of 60 or more is outside this screen's grid: logged and skipped.
    std::vector<std::int32_t> apply(const net::messages::PlayerBagItemCheckNotify& notify);
    // Opens the first `count` cells (at most 60) and takes `count` as the open count, a smaller one too; a
    // smaller count locks nothing again. Returns the cells that opened now.
    std::vector<std::int32_t> setEnabledBagCount(std::int32_t count);

    // The item of a cell; null for an empty cell or one outside the grid.
    ItemInfoPtr itemAt(std::int32_t bagIndex) const;
    const std::string& codeAt(std::int32_t bagIndex) const;
    std::int32_t enabledBagCount() const { return m_enabledBagCount; }
    // Whether a cell was ever opened: it keeps no purchase listener even under a smaller count.
    bool cellOpened(std::int32_t bagIndex) const { return bagIndex < m_openedCells; }
    std::int32_t emptyBagCount() const { return m_emptyBagCount; }
    // The code's total, never below 0.
    std::int32_t getBagItemCount(std::string_view itemCode) const;
    bool hasEntry(std::string_view itemCode) const { return m_bagItemMap.find(itemCode) != m_bagItemMap.end(); }
    const std::map<std::string, std::int32_t, std::less<>>& bagItemMap() const { return m_bagItemMap; }
    const std::map<std::string, std::vector<std::int32_t>, std::less<>>& bagItemAnchorageMap() const
    {
        return m_bagItemAnchorageMap;
    }
    // The first cell in bag order whose item has that code or id; -1 when none.
    std::int32_t firstIndexOfCode(std::string_view itemCode) const;
    std::int32_t firstIndexOfId(std::string_view itemId) const;
    // The bag counts of `codes` summed in order reach `enough` (materials of a level-up).
    bool materialsReach(const base::JsonValue* codes, std::int32_t enough) const;

    // One of the ten item conditions; any other name is never true.
    game::ConditionResult conditionFun(const std::string& conditionName, const base::JsonValue& checkValue) const;

    // Empty and closed (the player left).
    void clear();

private:
    struct Cell {
        ItemInfoPtr info;
        std::string itemId;
        std::string itemCode;
        std::int32_t itemCount = 0;
    };
    void recountEmpty();

    std::vector<Cell> m_cells = std::vector<Cell>(BAG_SIZE);
    std::map<std::string, std::int32_t, std::less<>> m_bagItemMap;
    std::map<std::string, std::vector<std::int32_t>, std::less<>> m_bagItemAnchorageMap;
    std::int32_t m_enabledBagCount = 0;
    std::int32_t m_openedCells = 0;
    std::int32_t m_emptyBagCount = 0;
};

} // namespace kv::items
