#pragma once

#include <cstdint>

#include "net/NetCommand.h"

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

} // namespace kv::items
