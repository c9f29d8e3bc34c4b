#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/JSONUtil.h"
#include "net/NetCommand.h"

namespace kv::game {
class BagModel;
}
namespace kv::ui {
class IconItem;
}

namespace kv::items {

// What buying locked bag cells asks of the world: the request, the player's gold check and the price.
class BagCellsWorld {
public:
    virtual ~BagCellsWorld() = default;
    virtual void send(const net::NetCommandPtr& command) = 0;
    // True when the player holds the gold; false (and the shortage shown) when not.
    virtual bool checkPlayerGold(std::int32_t gold) = 0;
    virtual std::int32_t getOpenBagCost(std::int32_t fromIndex, std::int32_t toIndex) = 0;
};

// A tap on a locked cell: asks the player to buy every cell from the first locked one up to it and, once
// confirmed with the gold held, asks the world to open them. An open cell or one past the bag does nothing.
void askToOpenBagCells(BagCellsWorld& world, std::int32_t enabledCount, std::int32_t bagIndex, std::int32_t bagSize);

// Whether the bag has `count` free open cells; when not, the shortage is shown unless told otherwise.
bool checkEmptyBagCount(const game::BagModel& bag, std::int32_t count, bool showPrompt = true);

// The bag's counts of `codes` (a list of item codes) summed in list order reach `enough`: the materials of a
// level-up.
bool materialsReach(const game::BagModel& bag, const base::JsonValue* codes, std::int32_t enough);

// The icon a bag screen draws for a cell (it knows its cell); null for an empty cell or an unknown item.
std::shared_ptr<ui::IconItem> bagCellIcon(const game::BagModel& bag, std::int32_t bagIndex);
// One per cell of the whole bag, in bag order.
std::vector<std::shared_ptr<ui::IconItem>> bagCellIcons(const game::BagModel& bag);

} // namespace kv::items
