/*
 * Keeps a player's items as rows of bag_items and sends the client the cells that a sale, take()
 * or give() touches. No copy is held in memory: each operation reads the rows it needs, writes its
 * changes with SQL and then reports them through sendCell(). take() and give() settle whether the
 * whole request can be met before the first write, so a refusal leaves the rows as they were. A
 * sale comes in through handle(), which also credits the gold on the player's record.
 * roleCreated() writes rows without sending them; enterWorld() sends the full bag.
 */
#include "tools/world/features/BagFeature.h"

#include <algorithm>
#include <limits>

#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/playerBag.h"

namespace kv::world {

using namespace net::messages;

namespace {

// A cell for the bag notify; an emptied cell carries no item.
std::shared_ptr<BagItemInfo> bagItemInfo(std::uint32_t index, const BagItem* item)
{
    auto info = std::make_shared<BagItemInfo>();
    info->bagIndex = index;
    if (item) {
        info->itemInfo = std::make_shared<GameItemInfo>();
        info->itemInfo->itemId = item->itemId;
        info->itemInfo->itemCode = item->itemCode;
        info->itemInfo->itemCount = item->count;
        info->itemInfo->level = item->level;
    }
    return info;
}

// Columns are read by position, so a query passed here must select item_id, item_code, count and
// level first, in that order. Further columns may follow, as the cell does in bagOf().
BagItem itemOf(const WorldStore::Row& row)
{
    return BagItem{row.text(0), row.text(1), static_cast<std::uint32_t>(row.integer(2)),
                   static_cast<std::uint32_t>(row.integer(3))};
}

} // namespace

std::vector<net::CommandClass> BagFeature::requests() const { return {net::CommandClass::of<PlayerSellItemRequest>()}; }

Bag BagFeature::bagOf(WorldPlayer& player)
{
    Bag bag;
    player.store().each(
        "SELECT item_id, item_code, count, level, cell FROM bag_items WHERE player_id = ?", {player.playerId()},
        [&bag](const WorldStore::Row& row) { bag[static_cast<std::uint32_t>(row.integer(4))] = itemOf(row); });
    return bag;
}

bool BagFeature::take(WorldPlayer& player, const std::map<std::string, std::uint32_t>& items)
{
    const Bag bag = bagOf(player);
    for (const auto& [code, count] : items) {
        // The sum is 64-bit so that adding the 32-bit counts of many cells cannot wrap and make a
        // full bag look short.
        std::uint64_t held = 0;
        for (const auto& [index, item] : bag)
            held += item.itemCode == code ? item.count : 0;
        if (held < count)
            return false;
    }
    // Works from the bag read at the top; that stays right because map keys are unique, so no cell
    // is drawn on for two codes. With 5 wanted and cells holding 2 and 4, the first row is
    // deleted, left drops to 3 and the second row is updated to 1.
    for (const auto& [code, count] : items) {
        std::uint32_t left = count;
        for (const auto& [index, item] : bag) {
            if (left == 0)
                break;
            if (item.itemCode != code || item.count == 0)
                continue;
            BagItem after = item;
            const std::uint32_t taken = std::min(left, item.count);
            after.count -= taken;
            left -= taken;
            if (after.count == 0)
                player.store().run("DELETE FROM bag_items WHERE player_id = ? AND cell = ?",
                                   {player.playerId(), std::int64_t{index}});
            else
                player.store().run("UPDATE bag_items SET count = ? WHERE player_id = ? AND cell = ?",
                                   {std::int64_t{after.count}, player.playerId(), std::int64_t{index}});
            sendCell(player, index, after.count ? &after : nullptr);
        }
    }
    return true;
}

bool BagFeature::give(WorldPlayer& player, const std::vector<std::pair<std::string, std::uint32_t>>& items)
{
    const Bag bag = bagOf(player);
    std::vector<std::uint32_t> free;
    // Stops once there is one free cell per entry. Entries are not merged with stacks already in
    // the bag, even of the same code; an empty list needs no cell and succeeds.
    for (std::uint32_t index = 0; index < BAG_CELLS && free.size() < items.size(); ++index)
        if (!bag.contains(index))
            free.push_back(index);
    if (free.size() < items.size())
        return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The cell number at the end of the id keeps the entries of one call apart even within the
        // same second. A count of 0 is raised to 1.
        const BagItem item{player.playerId() + "-" + std::to_string(player.nowSeconds()) + "-" +
                               std::to_string(free[i]),
                           items[i].first, std::clamp<std::uint32_t>(items[i].second, 1, WorldBag::kMaxCount), 0};
        // No columns are named, so the values must follow the table's own order, with the cell
        // second. That differs from the order itemOf() reads.
        player.store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                           {player.playerId(), std::int64_t{free[i]}, item.itemId, item.itemCode,
                            std::int64_t{item.count}, std::int64_t{item.level}});
        sendCell(player, free[i], &item);
    }
    return true;
}

std::optional<BagItem> BagFeature::cell(WorldPlayer& player, std::uint32_t index)
{
    // The callback runs only for a matching row, so an empty cell comes back as nullopt.
    std::optional<BagItem> item;
    player.store().each("SELECT item_id, item_code, count, level FROM bag_items WHERE player_id = ? AND cell = ?",
                        {player.playerId(), std::int64_t{index}},
                        [&item](const WorldStore::Row& row) { item = itemOf(row); });
    return item;
}

void BagFeature::roleCreated(WorldPlayer& player)
{
    for (const auto& [index, item] : WorldBag::starting(player.playerId()))
        player.store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                           {player.playerId(), std::int64_t{index}, item.itemId, item.itemCode,
                            std::int64_t{item.count}, std::int64_t{item.level}});
}

void BagFeature::enterWorld(WorldPlayer& player)
{
    PlayerBagCapacityCheckNotify capacity;
    capacity.enabledCount = BAG_CELLS;
    player.send(capacity);
    // Sent for an empty bag too, then with no items in it.
    PlayerBagItemCheckNotify bag;
    bag.bagIndex = MAIN_BAG;
    for (const auto& [index, item] : bagOf(player))
        bag.items.push_back(bagItemInfo(index, &item));
    player.send(bag);
}

void BagFeature::handle(WorldPlayer& player, const net::NetCommand& command)
{
    // The unchecked cast relies on requests() listing just this one class; a second class there
    // would need a type test here first.
    const auto& request = static_cast<const PlayerSellItemRequest&>(command);
    const std::optional<BagItem> item = cell(player, request.itemIndex);
    const std::optional<std::int32_t> price = item ? WorldBag::salePrice(item->itemCode) : std::nullopt;
    // The presence test comes first because the later ones read the item. The count test also
    // keeps the unsigned subtraction below from wrapping.
    if (!item || !price || request.itemNum == 0 || item->count < request.itemNum) {
        // Refused: the cell as it stands, so a client that thought otherwise is put right.
        sendCell(player, request.itemIndex, item ? &*item : nullptr);
        return;
    }
    BagItem left = *item;
    left.count -= request.itemNum;
    // An emptied cell loses its row instead of keeping a count of 0: give() takes any existing row
    // as an occupied cell. Selling 2 of 5 updates the row to 3, selling all 5 deletes it.
    if (left.count == 0)
        player.store().run("DELETE FROM bag_items WHERE player_id = ? AND cell = ?",
                           {player.playerId(), std::int64_t{request.itemIndex}});
    else
        player.store().run("UPDATE bag_items SET count = ? WHERE player_id = ? AND cell = ?",
                           {std::int64_t{left.count}, player.playerId(), std::int64_t{request.itemIndex}});
    const std::int32_t goldChange = *price * static_cast<std::int32_t>(request.itemNum);
    player.updateRecord([goldChange](LocalPlayerInfo& info) {
        // Gold travels as an int: a purse at its top stays there.
        info.gold = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{info.gold} + goldChange, std::numeric_limits<std::int32_t>::max()));
    });
    sendCell(player, request.itemIndex, left.count ? &left : nullptr);
    // Filled in after updateRecord(), so the total sent is the one stored, with the upper limit
    // applied.
    PlayerGoldCheckNotify gold;
    gold.gold = player.player().info.gold;
    gold.goldChange = goldChange;
    player.send(gold);
}

void BagFeature::sendCell(WorldPlayer& player, std::uint32_t index, const BagItem* item)
{
    PlayerBagItemCheckNotify notify;
    notify.bagIndex = MAIN_BAG;
    notify.items.push_back(bagItemInfo(index, item));
    player.send(notify);
}

} // namespace kv::world
