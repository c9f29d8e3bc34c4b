#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "tools/world/WorldBag.h"
#include "tools/world/WorldFeature.h"

namespace kv::world {

// The player's main bag: a new character's first items, the whole bag on world entry and the shop's buy-back.
// Each cell is a row of the store's bag table.
class BagFeature : public WorldFeature {
public:
    // The main bag (PlayerBagIndex 1) and its usable cells.
    static constexpr std::uint32_t MAIN_BAG = 1;
    static constexpr std::uint32_t BAG_CELLS = 40;

    std::string_view name() const override { return "bag"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void roleCreated(WorldPlayer& player) override;
    void enterWorld(WorldPlayer& player) override;

    // The player's bag as the store holds it.
    static Bag bagOf(WorldPlayer& player);
    // Takes `count` of each item code out of the bag, from the first cells on, and sends the cells that
    // changed; false, with nothing taken, when the bag holds fewer of any of them.
    static bool take(WorldPlayer& player, const std::map<std::string, std::uint32_t>& items);
    // Puts each (item code, count) into a free cell of its own, in order, and sends the cells; false, with
    // nothing given, when the bag has fewer free cells than entries (counts above a stack are cut to one).
    static bool give(WorldPlayer& player, const std::vector<std::pair<std::string, std::uint32_t>>& items);

private:
    static std::optional<BagItem> cell(WorldPlayer& player, std::uint32_t index);
    static void sendCell(WorldPlayer& player, std::uint32_t index, const BagItem* item);
};

} // namespace kv::world
