#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/records/items.h"
#include "server/WorldBag.h"
#include "server/WorldFeature.h"

namespace kv::world {

// The player's main bag: a new character's first items, the whole bag and its open cells on world entry,
// moving, sorting, unlocking cells for gold, using items and the shop's buy-back. Each cell is a row of the
// store's bag table; the open count is the feature's row. Every answer is the cells that changed (769), the
// open count when it changed (770), the records of changed items (785) and the gold when it moved (261).
class BagFeature : public WorldFeature {
public:
    // The main bag (PlayerBagIndex 1) and its cells; the first open ones come from the content's bagSetting.
    static constexpr std::uint32_t MAIN_BAG = 1;
    static constexpr std::uint32_t BAG_SIZE = 96;
    static constexpr std::uint32_t DEFAULT_OPEN = 40;
    static constexpr std::uint32_t STACK_SIZE = 255;
    // Where gains came from, for the gain notification: a gift box used from the bag is an item used up.
    static constexpr std::int32_t FROM_EXPENDABLE = 21;
    // A chest opened: the client shows its items one by one in the chest pick-up tip.
    static constexpr std::int32_t FROM_CHEST = 23;
    static constexpr std::int32_t FROM_GIFT = 24;

    std::string_view name() const override { return "bag"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void roleCreated(WorldPlayer& player) override;
    void enterWorld(WorldPlayer& player) override;

    // The player's bag as the store holds it.
    static Bag bagOf(WorldPlayer& player);
    // The open cells of the player's bag.
    static std::uint32_t openCount(WorldPlayer& player);
    // Takes `count` of each item code out of the bag, from the first cells on, and sends the cells that
    // changed; false, with nothing taken, when the bag holds fewer of any of them.
    static bool take(WorldPlayer& player, const std::map<std::string, std::uint32_t>& items);
    // Puts the items into the open cells, onto stacks of the same code first, then into free cells, each new
    // stack with an id of its own; stores and sends the changed cells and their records, and the gain
    // notification when `fromType` is given. False, with nothing changed, when they do not all fit.
    static bool give(WorldPlayer& player, const std::vector<std::pair<std::string, std::uint32_t>>& items,
                     std::optional<std::int32_t> fromType = std::nullopt);
    // The items of a table's {code: count} object, in its order: counts from 1 up, held to 255; an entry without
    // a code or a finite count of at least 1 is passed over. None for a missing value or one of another kind.
    static std::vector<std::pair<std::string, std::uint32_t>> itemsOf(const rapidjson::Value* map);

    // Stores the cells (an empty one cleared) and sends them (769).
    static void setCells(WorldPlayer& player, const std::map<std::uint32_t, std::optional<BagItem>>& cells);
    // The first open cell that holds nothing.
    static std::optional<std::uint32_t> freeCell(WorldPlayer& player);

    // Takes one item out of that cell and sends the cell; false, with nothing taken, when it is empty.
    static bool takeOne(WorldPlayer& player, std::uint32_t index);
    // Empties the cells and sends them (769).
    static void clearCells(WorldPlayer& player, const std::vector<std::uint32_t>& cells);

    // The cost of opening cells from..to (both included): each cell's entry of bagSetting.openBagCost counted
    // from bagInitOpen, the last entry past its end.
    static std::int64_t openCost(const ContentFolder& content, std::uint32_t from, std::uint32_t to);

private:
    void sell(WorldPlayer& player, std::uint32_t index, std::uint32_t count);
    void move(WorldPlayer& player, std::uint32_t from, std::uint32_t to);
    void sort(WorldPlayer& player);
    void open(WorldPlayer& player, std::uint32_t toIndex);
    void use(WorldPlayer& player, std::uint32_t index);

    struct Placed {
        std::map<std::uint32_t, std::optional<BagItem>> changed;
        std::vector<std::shared_ptr<net::messages::GameItemInfo>> gained;
    };
    // Places the items in `bag` (the open cells only); false when they do not all fit.
    static bool place(WorldPlayer& player, Bag& bag, const std::vector<std::pair<std::string, std::uint32_t>>& items,
                      Placed& placed);
    static void sendPlaced(WorldPlayer& player, const Placed& placed, std::optional<std::int32_t> fromType);
    static std::optional<BagItem> cell(WorldPlayer& player, std::uint32_t index);
    static void store(WorldPlayer& player, std::uint32_t index, const BagItem* item);
    static void sendCells(WorldPlayer& player, const std::map<std::uint32_t, std::optional<BagItem>>& cells);
    static void sendCell(WorldPlayer& player, std::uint32_t index, const BagItem* item);
    static void setOpenCount(WorldPlayer& player, std::uint32_t count);
};

} // namespace kv::world
