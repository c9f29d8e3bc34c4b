/*
 * Keeps each player's bag as one store row per filled cell and tells the client about every cell
 * it touches. handle passes a request to its handler, which reads the rows afresh, checks the
 * request, writes the store and then sends the cells; most refusals send back the state as it
 * stands. Added items go through place, which works on a copy of the bag and writes only once
 * everything fits, and then sendPlaced. The number of open cells and the counter for new item ids
 * share the "bag" state document, so whoever writes one must keep the other.
 */
#include "server/features/BagFeature.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/bag/items.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/playerBag.h"
#include "server/features/EquipFeature.h"
#include "server/features/HeroFitFeature.h"
#include "server/features/SoulFeature.h"

namespace kv::world {

using namespace net::messages;
using base::JSONUtil;

namespace {

// use() compares these with a content row: kExpendable and kMercenary with its "type", kSkillBook
// with its "subtype".
constexpr std::int32_t kExpendable = 1;
constexpr std::int32_t kSkillBook = 0x101;
constexpr std::int32_t kMercenary = 32;

std::shared_ptr<GameItemInfo> itemInfo(const BagItem& item)
{
    auto info = std::make_shared<GameItemInfo>();
    info->itemId = item.itemId;
    info->itemCode = item.itemCode;
    info->itemCount = item.count;
    info->level = item.level;
    // A bag item holds no growth, so zero is sent for each one.
    info->growth = 0;
    return info;
}

// A cell for the bag notify; an emptied cell carries no item.
std::shared_ptr<BagItemInfo> bagItemInfo(std::uint32_t index, const BagItem* item)
{
    auto info = std::make_shared<BagItemInfo>();
    info->bagIndex = index;
    if (item)
        info->itemInfo = itemInfo(*item);
    return info;
}

// Reads by position: a query must select item_id, item_code, count and level first, in that order.
// Further columns may follow, as the cell does in bagOf.
BagItem itemOf(const WorldStore::Row& row)
{
    return BagItem{row.text(0), row.text(1), static_cast<std::uint32_t>(row.integer(2)),
                   static_cast<std::uint32_t>(row.integer(3))};
}

// The item row of a code from the content's six tables; the later table wins, as in the client.
struct ItemRows {
    rapidjson::Document tables[6];
    // Points into the tables above, so a row found here is valid only as long as this object
    // lives.
    std::map<std::string, const rapidjson::Value*> byCode;
    explicit ItemRows(const ContentFolder& content)
    {
        const char* names[] = {"itemEquipment.inf", "itemExpendable.inf",  "itemCollection.inf",
                               "itemMercenary.inf", "itemWeaponEquip.inf", "itemFragment.inf"};
        for (int i = 0; i < 6; ++i) {
            // A table that cannot be read or is not an array is passed over; its codes are then
            // unknown while the other tables still serve.
            if (!readContentTable(content, names[i], tables[i]) || !tables[i].IsArray())
                continue;
            for (const auto& row : tables[i].GetArray())
                if (std::string code = JSONUtil::getStr(&row, {"code"}); !code.empty())
                    byCode[code] = &row;
        }
    }
    const rapidjson::Value* row(const std::string& code) const
    {
        const auto found = byCode.find(code);
        return found == byCode.end() ? nullptr : found->second;
    }
};

rapidjson::Document stateOf(WorldPlayer& player, std::string_view feature)
{
    rapidjson::Document state;
    player.readState(feature, state);
    return state;
}

std::string textOf(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// StringRef keeps the pointer and copies nothing, so the key must outlive the document; callers
// pass literals. The document must already be an object.
void setMember(rapidjson::Document& doc, const char* key, std::int64_t value)
{
    if (doc.HasMember(key))
        doc[key].SetInt64(value);
    else
        doc.AddMember(rapidjson::StringRef(key), rapidjson::Value(value), doc.GetAllocator());
}

// The world's side of an item's use condition: the player's level; a name it does not know fails.
bool conditionHolds(WorldPlayer& player, const rapidjson::Value* condition)
{
    // An item without a condition object has nothing to check and may be used.
    if (!condition || !condition->IsObject())
        return true;
    // All entries must hold. With playerLevelGE at 10, level 9 is refused and level 10 passes.
    for (const auto& entry : condition->GetObject()) {
        const std::string name = entry.name.GetString();
        // A known name whose value is not a number also falls through to the refusal below.
        if (name == "playerLevelGE" && entry.value.IsNumber()) {
            if (static_cast<double>(player.player().info.level) < entry.value.GetDouble())
                return false;
        } else {
            player.log("bag: condition " + name + " is not one the world checks; use refused");
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<net::CommandClass> BagFeature::requests() const
{
    return {net::CommandClass::of<PlayerSellItemRequest>(), net::CommandClass::of<PlayerBagItemMoveRequest>(),
            net::CommandClass::of<PlayerBagSortRequest>(), net::CommandClass::of<PlayerOpenBagRequest>(),
            net::CommandClass::of<PlayerBagItemUseRequest>()};
}

// Cells without a row are absent from the result, so contains() tells a filled cell from an empty
// one.
Bag BagFeature::bagOf(WorldPlayer& player)
{
    Bag bag;
    player.store().each("SELECT item_id, item_code, count, level, cell FROM bag_items WHERE player_id = ?",
                        {player.playerId()}, [&bag](const WorldStore::Row& row) {
                            const auto index = static_cast<std::uint32_t>(row.integer(4));
                            // A stored cell number outside the bag is skipped; a negative one such
                            // as -1 turns into a huge unsigned number and is skipped too.
                            if (index < BAG_SIZE)
                                bag[index] = itemOf(row);
                        });
    return bag;
}

// The saved count wins. Without a positive one the content's bagInitOpen applies, and DEFAULT_OPEN
// when that is missing as well.
std::uint32_t BagFeature::openCount(WorldPlayer& player)
{
    const rapidjson::Document state = stateOf(player, "bag");
    std::int64_t open = JSONUtil::getInt(&state, {"open"}, 0);
    if (open <= 0) {
        rapidjson::Document numbers;
        open = readContentTable(player.content(), "numberSetting.inf", numbers)
                   ? JSONUtil::getInt(&numbers, {"bagSetting", "bagInitOpen"}, DEFAULT_OPEN)
                   : DEFAULT_OPEN;
    }
    // The upper bound lets callers test an index against the open count alone: whatever is below
    // it is also below BAG_SIZE.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(open, 1, BAG_SIZE));
}

void BagFeature::setOpenCount(WorldPlayer& player, std::uint32_t count)
{
    // The whole document is read and written back because place keeps its "next" counter in it; a
    // fresh document would restart the item ids.
    rapidjson::Document state = stateOf(player, "bag");
    setMember(state, "open", count);
    player.setState("bag", textOf(state));
}

// Sums the prices of cells from to to, both included. With bagInitOpen 20 and prices 10, 20, 30,
// opening cells 20 to 23 costs 10 + 20 + 30 + 30 = 90.
std::int64_t BagFeature::openCost(const ContentFolder& content, std::uint32_t from, std::uint32_t to)
{
    const rapidjson::Document* numbers = contentTable(content, "numberSetting.inf");
    if (!numbers)
        return 0;
    const rapidjson::Value* costs = JSONUtil::getObject(numbers, {"bagSetting", "openBagCost"});
    const std::int64_t initOpen = JSONUtil::getInt(numbers, {"bagSetting", "bagInitOpen"}, DEFAULT_OPEN);
    if (!costs || !costs->IsArray() || costs->Empty())
        return 0;
    const std::int64_t last = static_cast<std::int64_t>(costs->Size()) - 1;
    std::int64_t total = 0;
    for (std::int64_t s = from; s <= to; ++s) {
        // The price list starts at the first cell beyond the initial ones; cells past its end cost
        // the last price, and cells before its start the first.
        const std::int64_t at = std::clamp<std::int64_t>(s - initOpen, 0, last);
        const rapidjson::Value& cost = (*costs)[static_cast<rapidjson::SizeType>(at)];
        // A negative price counts as zero, so the total never falls below zero and open() cannot
        // pay gold out.
        total += cost.IsNumber() ? std::max<std::int64_t>(0, cost.GetInt64()) : 0;
    }
    return total;
}

// Takes all the items or none: the first loop checks every code against the whole bag before the
// second changes a cell. Codes are map keys and so distinct, which means taking one cannot spoil
// the check of another.
bool BagFeature::take(WorldPlayer& player, const std::map<std::string, std::uint32_t>& items)
{
    const Bag bag = bagOf(player);
    for (const auto& [code, count] : items) {
        // Summed in 64 bits so that many large stacks cannot wrap the total.
        std::uint64_t held = 0;
        for (const auto& [index, item] : bag)
            held += item.itemCode == code ? item.count : 0;
        if (held < count)
            return false;
    }
    for (const auto& [code, count] : items) {
        // One code may drain several cells: 5 wanted from stacks of 3 and 4 empties the first and
        // leaves 2 in the second.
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
            store(player, index, after.count ? &after : nullptr);
            sendCell(player, index, after.count ? &after : nullptr);
        }
    }
    return true;
}

// An empty cell gives false, with nothing written or sent.
bool BagFeature::takeOne(WorldPlayer& player, std::uint32_t index)
{
    std::optional<BagItem> item = cell(player, index);
    if (!item || item->count == 0)
        return false;
    --item->count;
    store(player, index, item->count ? &*item : nullptr);
    sendCell(player, index, item->count ? &*item : nullptr);
    return true;
}

void BagFeature::clearCells(WorldPlayer& player, const std::vector<std::uint32_t>& cells)
{
    // The map folds repeated indices together, so a cell named twice is sent once.
    std::map<std::uint32_t, std::optional<BagItem>> changed;
    for (const std::uint32_t index : cells) {
        store(player, index, nullptr);
        changed[index] = std::nullopt;
    }
    sendCells(player, changed);
}

// The index is not checked here; the handlers that get one from a request check it first.
std::optional<BagItem> BagFeature::cell(WorldPlayer& player, std::uint32_t index)
{
    std::optional<BagItem> item;
    player.store().each("SELECT item_id, item_code, count, level FROM bag_items WHERE player_id = ? AND cell = ?",
                        {player.playerId(), std::int64_t{index}},
                        [&item](const WorldStore::Row& row) { item = itemOf(row); });
    return item;
}

// Writes the store only; the caller has to send the cell. An empty cell is a missing row, so a
// stack that falls to zero must be passed as null and not as an item with count 0.
void BagFeature::store(WorldPlayer& player, std::uint32_t index, const BagItem* item)
{
    if (!item) {
        player.store().run("DELETE FROM bag_items WHERE player_id = ? AND cell = ?",
                           {player.playerId(), std::int64_t{index}});
        return;
    }
    // Values are bound by position and must follow the table's column order: player, cell, item
    // id, code, count, level.
    player.store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                       {player.playerId(), std::int64_t{index}, item->itemId, item->itemCode, std::int64_t{item->count},
                        std::int64_t{item->level}});
}

// Nothing is sent here; the client gets these items from enterWorld.
void BagFeature::roleCreated(WorldPlayer& player)
{
    for (const auto& [index, item] : WorldBag::starting(player.playerId()))
        if (index < BAG_SIZE)
            store(player, index, &item);
}

void BagFeature::enterWorld(WorldPlayer& player)
{
    PlayerBagCapacityCheckNotify capacity;
    capacity.enabledCount = openCount(player);
    player.send(capacity);
    PlayerBagItemCheckNotify bag;
    bag.bagIndex = MAIN_BAG;
    // Only filled cells are listed. Later notifies differ: there an emptied cell is named without
    // an item.
    for (const auto& [index, item] : bagOf(player))
        bag.items.push_back(bagItemInfo(index, &item));
    player.send(bag);
}

// A command of another type is ignored. A new request needs both its class in requests() and a
// branch here.
void BagFeature::handle(WorldPlayer& player, const net::NetCommand& command)
{
    if (const auto* sale = dynamic_cast<const PlayerSellItemRequest*>(&command))
        sell(player, sale->itemIndex, sale->itemNum);
    else if (const auto* moved = dynamic_cast<const PlayerBagItemMoveRequest*>(&command))
        move(player, moved->formIndex, moved->toIndex);
    else if (dynamic_cast<const PlayerBagSortRequest*>(&command))
        sort(player);
    else if (const auto* opened = dynamic_cast<const PlayerOpenBagRequest*>(&command))
        open(player, opened->toIndex);
    else if (const auto* used = dynamic_cast<const PlayerBagItemUseRequest*>(&command))
        use(player, used->bagIndex);
}

void BagFeature::sell(WorldPlayer& player, std::uint32_t index, std::uint32_t count)
{
    const std::optional<BagItem> item = index < BAG_SIZE ? cell(player, index) : std::nullopt;
    const std::optional<std::int32_t> price = item ? WorldBag::salePrice(item->itemCode) : std::nullopt;
    // The cell must hold an item that has a sale price, and at least the count asked for; zero is
    // refused too. Selling 3 of 10 at a price of 5 leaves 7 and adds 15 gold.
    if (!item || !price || count == 0 || item->count < count) {
        // Refused: the cell as it stands, so a client that thought otherwise is put right.
        if (index < BAG_SIZE)
            sendCell(player, index, item ? &*item : nullptr);
        return;
    }
    BagItem left = *item;
    left.count -= count;
    store(player, index, left.count ? &left : nullptr);
    const std::int32_t goldChange = *price * static_cast<std::int32_t>(count);
    player.updateRecord([goldChange](LocalPlayerInfo& info) {
        // Gold travels as an int: a purse at its top stays there.
        info.gold = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{info.gold} + goldChange, std::numeric_limits<std::int32_t>::max()));
    });
    sendCell(player, index, left.count ? &left : nullptr);
    sendGoldChange(player, goldChange);
}

void BagFeature::move(WorldPlayer& player, std::uint32_t from, std::uint32_t to)
{
    const std::uint32_t open = openCount(player);
    // Both cells must be open and differ. Moving a cell onto itself has to stop here, or the merge
    // below would double its stack.
    if (from >= open || to >= open || from == to) {
        player.log("bag: move " + std::to_string(from) + " -> " + std::to_string(to) + " refused");
        if (from < BAG_SIZE) {
            const std::optional<BagItem> source = cell(player, from);
            sendCell(player, from, source ? &*source : nullptr);
        }
        return;
    }
    std::optional<BagItem> source = cell(player, from);
    std::optional<BagItem> target = cell(player, to);
    // Nothing to move: both cells are sent as they stand and the store is left alone.
    if (!source) {
        sendCells(player, {{from, source}, {to, target}});
        return;
    }
    // Stacks merge only when code and level match and the sum fits in one stack; otherwise the
    // cells swap, with no partial fill. The merged stack keeps the target's item id.
    if (target && target->itemCode == source->itemCode && target->level == source->level &&
        target->count + source->count <= STACK_SIZE) {
        // Same item: one stack.
        target->count += source->count;
        source.reset();
    } else {
        // With an empty target the swap is a plain move, and the source cell ends up empty.
        std::swap(source, target);
    }
    store(player, from, source ? &*source : nullptr);
    store(player, to, target ? &*target : nullptr);
    sendCells(player, {{from, source}, {to, target}});
}

// Packs the items into cells from 0 upward without merging stacks. Only cells whose content
// differs are written and sent.
void BagFeature::sort(WorldPlayer& player)
{
    const Bag bag = bagOf(player);
    std::vector<BagItem> items;
    for (const auto& [index, item] : bag)
        items.push_back(item);
    std::stable_sort(items.begin(), items.end(), [](const BagItem& a, const BagItem& b) {
        // Level and count are taken from the opposite side to reverse their order: codes ascend,
        // while higher levels and larger stacks come first within a code.
        return std::tie(a.itemCode, b.level, b.count) < std::tie(b.itemCode, a.level, a.count);
    });
    std::map<std::uint32_t, std::optional<BagItem>> changed;
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const auto old = bag.find(i);
        if (old == bag.end() || !(old->second == items[i]))
            changed[i] = items[i];
    }
    // Cells past the packed items must be emptied, or their old rows would remain as duplicates.
    // Items from cells 0, 3 and 7 end in 0, 1 and 2, and cells 3 and 7 are cleared.
    for (const auto& [index, item] : bag)
        if (index >= items.size())
            changed[index] = std::nullopt;
    for (const auto& [index, item] : changed)
        store(player, index, item ? &*item : nullptr);
    sendCells(player, changed);
}

// toIndex is the last cell to open, not a count. With 20 cells open, a toIndex of 24 charges for
// cells 20 to 24 and makes the count 25.
void BagFeature::open(WorldPlayer& player, std::uint32_t toIndex)
{
    const std::uint32_t open = openCount(player);
    if (toIndex < open || toIndex >= BAG_SIZE) {
        player.log("bag: opening to cell " + std::to_string(toIndex) + " refused");
        PlayerBagCapacityCheckNotify capacity;
        capacity.enabledCount = open;
        player.send(capacity);
        return;
    }
    const std::int64_t cost = openCost(player.content(), open, toIndex);
    if (cost > player.player().info.gold) {
        player.log("bag: opening to cell " + std::to_string(toIndex) + " refused: " + std::to_string(cost) +
                   " gold asked");
        sendGoldChange(player, 0);
        return;
    }
    // The check above keeps the cost within the purse, so gold stays at zero or more and the cost
    // fits the int sent below.
    player.updateRecord([cost](LocalPlayerInfo& info) { info.gold = static_cast<std::int32_t>(info.gold - cost); });
    setOpenCount(player, toIndex + 1);
    PlayerBagCapacityCheckNotify capacity;
    capacity.enabledCount = toIndex + 1;
    player.send(capacity);
    sendGoldChange(player, static_cast<std::int32_t>(-cost));
}

void BagFeature::use(WorldPlayer& player, std::uint32_t index)
{
    PlayerBagItemUseAnswer answer;
    std::optional<BagItem> item = index < BAG_SIZE ? cell(player, index) : std::nullopt;
    // Must stay alive to the end of the method, since row points into it.
    const ItemRows rows(player.content());
    const rapidjson::Value* row = item ? rows.row(item->itemCode) : nullptr;
    answer.itemCode = item ? item->itemCode : std::string();
    // Puts the client's cell right and then sends the answer with useDone untouched. An index
    // outside the bag gets the answer alone.
    const auto refuse = [&](const std::string& why) {
        player.log("bag: use of cell " + std::to_string(index) + " refused: " + why);
        if (index < BAG_SIZE)
            sendCell(player, index, item ? &*item : nullptr);
        player.send(answer);
    };
    // Covers an index outside the bag, an empty cell and a code that no content table lists.
    if (!row)
        return refuse("no known item there");
    if (const rapidjson::Value* gate = JSONUtil::getObject(row, {"playerLevel"});
        gate && gate->IsNumber() && static_cast<double>(player.player().info.level) < gate->GetDouble())
        return refuse("level");
    if (!conditionHolds(player, JSONUtil::getObject(row, {"properties", "result", "9", "condition"})))
        return refuse("condition");
    // Worn items and cards leave before the using up below; wear and useCard are given the cell's
    // index, and nothing is taken from it here.
    if (JSONUtil::getInt(row, {"type"}) == EquipFeature::EQUIPMENT_TYPE) {
        if (!EquipFeature::wear(player, index, *item, *row))
            return refuse("not an item the role wears");
        answer.useDone = true;
        player.send(answer);
        return;
    }
    if (JSONUtil::getInt(row, {"type"}) == kMercenary) {
        if (!HeroFitFeature::useCard(player, index, item->itemCode))
            return refuse("the card feeds no hero");
        answer.useDone = true;
        player.send(answer);
        return;
    }
    if (JSONUtil::getInt(row, {"type"}) != kExpendable)
        return refuse("not an item the bag uses up");

    // The contents of a gift box go where the box was and beyond: refused whole when they do not fit.
    Bag bag = bagOf(player);
    // One box leaves the working copy before its contents are placed, so the last box of a stack
    // frees its own cell for them even in a full bag.
    BagItem left = *item;
    left.count -= 1;
    if (left.count == 0)
        bag.erase(index);
    else
        bag[index] = left;
    std::vector<std::pair<std::string, std::uint32_t>> contents;
    if (const rapidjson::Value* gifts = JSONUtil::getObject(row, {"properties", "giftItems"});
        gifts && gifts->IsArray()) {
        for (const auto& gift : gifts->GetArray()) {
            const std::string code = JSONUtil::getStr(&gift, {"code"});
            const std::int64_t count = JSONUtil::getInt(&gift, {"count"}, 1);
            // Gifts without a content row are left out, and the count is capped at 1048576 before
            // it is narrowed.
            if (!code.empty() && rows.row(code) && count > 0)
                contents.emplace_back(code, static_cast<std::uint32_t>(std::min<std::int64_t>(count, 1 << 20)));
        }
    }
    Placed placed;
    // Entered beforehand so that place stores the used box together with its contents. If a gift
    // lands in the freed cell, place overwrites this entry. An item without gifts is simply used
    // up this way.
    placed.changed[index] = left.count ? std::optional<BagItem>(left) : std::nullopt;
    if (!place(player, bag, contents, placed))
        return refuse("no room for the box's contents");
    if (JSONUtil::getInt(row, {"subtype"}) == kSkillBook)
        player.log("bag: skill book " + item->itemCode + " read");
    sendPlaced(player, placed, FROM_EXPENDABLE);
    answer.useDone = true;
    player.send(answer);
}

void BagFeature::setCells(WorldPlayer& player, const std::map<std::uint32_t, std::optional<BagItem>>& cells)
{
    for (const auto& [index, item] : cells)
        store(player, index, item ? &*item : nullptr);
    sendCells(player, cells);
}

// Returns the lowest open cell without an item, or nothing when the open part is full.
std::optional<std::uint32_t> BagFeature::freeCell(WorldPlayer& player)
{
    const Bag bag = bagOf(player);
    const std::uint32_t open = openCount(player);
    for (std::uint32_t at = 0; at < open; ++at)
        if (!bag.contains(at))
            return at;
    return std::nullopt;
}

bool BagFeature::give(WorldPlayer& player, const std::vector<std::pair<std::string, std::uint32_t>>& items,
                      std::optional<std::int32_t> fromType)
{
    // Soul equip fragments are kept by the soul, not in a bag cell.
    std::vector<std::pair<std::string, std::uint32_t>> cells;
    std::vector<std::pair<std::string, std::uint32_t>> fragments;
    for (const auto& item : items)
        (SoulFeature::equipOfFragmentItem(player, item.first).empty() ? cells : fragments).push_back(item);
    Bag bag = bagOf(player);
    Placed placed;
    // Cells come before fragments: when the items do not fit, give returns false before any
    // fragment is added, so nothing has changed.
    if (!place(player, bag, cells, placed))
        return false;
    for (const auto& [code, count] : fragments) {
        // At most 32767 of a fragment are added in one go; a larger count is cut.
        const auto kept = static_cast<std::int32_t>(std::min<std::uint32_t>(count, 32767));
        if (!SoulFeature::addFragments(player, SoulFeature::equipOfFragmentItem(player, code), kept))
            continue;
        // Built only for the notice of gained items; it has no id and is never stored in a cell.
        BagItem told{"", code, static_cast<std::uint32_t>(kept), 0};
        placed.gained.push_back(itemInfo(told));
    }
    sendPlaced(player, placed, fromType);
    return true;
}

// Reads an object of code to count. Counts below 1 or not finite are dropped, the rest are capped
// at 255 and lose their fraction: 2.7 gives 2 and 300 gives 255.
std::vector<std::pair<std::string, std::uint32_t>> BagFeature::itemsOf(const rapidjson::Value* map)
{
    std::vector<std::pair<std::string, std::uint32_t>> items;
    if (!map || !map->IsObject())
        return items;
    for (const auto& entry : map->GetObject()) {
        const std::string code(entry.name.GetString(), entry.name.GetStringLength());
        const double count = JSONUtil::toNumber(entry.value);
        if (code.empty() || !std::isfinite(count) || count < 1)
            continue;
        items.emplace_back(code, static_cast<std::uint32_t>(std::min(count, 255.0)));
    }
    return items;
}

// Tops up stacks of the same code first, then fills empty open cells. If a stack held 99 at most,
// 150 items on a stack of 90 would add 9, then 99 and 42 in two new cells. On false the bag and
// placed are already partly changed and must be thrown away; the store is untouched.
bool BagFeature::place(WorldPlayer& player, Bag& bag, const std::vector<std::pair<std::string, std::uint32_t>>& items,
                       Placed& placed)
{
    rapidjson::Document state = stateOf(player, "bag");
    const std::int64_t first = JSONUtil::getInt(&state, {"next"}, 0);
    std::int64_t next = first;
    const std::uint32_t open = openCount(player);
    for (const auto& [code, wanted] : items) {
        std::int64_t count = wanted;
        for (auto& [at, held] : bag) {
            if (count == 0)
                break;
            if (at >= open || held.itemCode != code || held.count >= STACK_SIZE)
                continue;
            const auto add = static_cast<std::uint32_t>(std::min<std::int64_t>(count, STACK_SIZE - held.count));
            held.count += add;
            count -= add;
            placed.changed[at] = held;
            // The notice of gained items shows the part added, not the whole stack.
            BagItem part = held;
            part.count = add;
            placed.gained.push_back(itemInfo(part));
        }
        for (std::uint32_t at = 0; at < open && count > 0; ++at) {
            if (bag.contains(at))
                continue;
            const auto add = static_cast<std::uint32_t>(std::min<std::int64_t>(count, STACK_SIZE));
            // The counter is saved in the player's state, so a later call goes on from it and does
            // not repeat an id.
            BagItem fresh{player.playerId() + "-g" + std::to_string(next++), code, add, 0};
            bag[at] = fresh;
            placed.changed[at] = fresh;
            count -= add;
            placed.gained.push_back(itemInfo(fresh));
        }
        if (count > 0)
            return false;
    }
    // Runs only when every item found room, and also writes cells the caller had entered in
    // changed.
    for (const auto& [at, held] : placed.changed)
        store(player, at, held ? &*held : nullptr);
    // Topping up stacks takes no new id, so the state is then left unwritten.
    if (next != first) {
        setMember(state, "next", next);
        player.setState("bag", textOf(state));
    }
    return true;
}

void BagFeature::sendPlaced(WorldPlayer& player, const Placed& placed, std::optional<std::int32_t> fromType)
{
    sendCells(player, placed.changed);
    if (placed.gained.empty())
        return;
    // Without a source type the added notice is left out; cells and item records are still sent.
    if (fromType) {
        PlayerItemAddedNotify added;
        added.fromType = *fromType;
        added.itemsAdded = placed.gained;
        player.send(added);
    }
    // Unlike the gained parts, these records carry each changed stack in full.
    ItemInfoCheckNotify records;
    for (const auto& [at, held] : placed.changed)
        if (held)
            records.items.push_back(itemInfo(*held));
    // Empty when only fragments were gained, as they change no cell.
    if (!records.items.empty())
        player.send(records);
}

// One notify carries all the cells; indices outside the bag are left out.
void BagFeature::sendCells(WorldPlayer& player, const std::map<std::uint32_t, std::optional<BagItem>>& cells)
{
    PlayerBagItemCheckNotify notify;
    notify.bagIndex = MAIN_BAG;
    for (const auto& [index, item] : cells)
        if (index < BAG_SIZE)
            notify.items.push_back(bagItemInfo(index, item ? &*item : nullptr));
    player.send(notify);
}

// Does not check the index, unlike sendCells; handlers test a requested index before calling.
void BagFeature::sendCell(WorldPlayer& player, std::uint32_t index, const BagItem* item)
{
    PlayerBagItemCheckNotify notify;
    notify.bagIndex = MAIN_BAG;
    notify.items.push_back(bagItemInfo(index, item));
    player.send(notify);
}

} // namespace kv::world
