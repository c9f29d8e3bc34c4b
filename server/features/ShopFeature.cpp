/*
 * Keeps a personal stock per shop type for each player, sells from it, redraws it for a fee or
 * when a configured hour passes, and exchanges money for gold. The lasting data is one JSON state
 * per player: handle, enterWorld and tick load it, roll the day's counters over and redraw
 * whatever is due, then save it if either step changed something. Requests are therefore judged
 * against current stock. Drawing is deterministic, seeded by player id, shop type and a generation
 * number. A purchase or exchange checks everything first, then changes the player record and the
 * state, then tells the client.
 */
#include "server/features/ShopFeature.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/coinToDiamond.h"
#include "net/messages/shop/shop.h"
#include "server/features/BagFeature.h"
#include "server/features/TaskFeature.h"

namespace kv::world {

using namespace net::messages;
using base::JSONUtil;

namespace {

// Attribute ids under which sendCurrency reports the three currencies that have no change message
// of their own here.
constexpr std::int32_t kLotteryIntegral = 46;
constexpr std::int32_t kBeer = 51;
constexpr std::int32_t kExpeGold = 55;
// The record keeps currencies as 32-bit signed numbers; prices and gains are summed in 64 bits and
// capped here before they are narrowed.
constexpr std::int64_t kMaxCurrency = std::numeric_limits<std::int32_t>::max();

// One shop's stock for one player. It stays meaningful only together with its slot and generation,
// so code that replaces items must move generation too.
struct Shop {
    // Part of the draw's seed. It rises by one with each redraw, timed or paid, and is not reset
    // by a new day, so a later draw does not start again from an earlier seed.
    std::int64_t generation = 0;
    // The slotOf value at the last timed check that drew this shop; a different value now means a
    // refresh hour has passed.
    std::int64_t slot = -1;
    std::vector<ShopFeature::Goods> items;
    // False until the first draw. It separates a shop that was never drawn from one whose pool
    // gave no goods, and save leaves undrawn shops out.
    bool drawn = false;
};

// Everything the feature stores for a player. The counters belong to the day in `day` and go back
// to zero together in rollDay, while the shops carry over from day to day.
struct State {
    Shop shops[ShopFeature::SHOP_TYPES];
    std::int64_t day = -1;
    std::int32_t refreshes[ShopFeature::SHOP_TYPES] = {};
    std::int32_t exchanges = 0;
};

// Reads the stored state leniently: with no state the defaults stand, so the day differs from
// today and every shop counts as undrawn. Negative counters become 0, because refreshes is later
// used as an index into the fee list.
State load(const WorldPlayer& player)
{
    State state;
    rapidjson::Document doc;
    if (!player.readState(ShopFeature::NAME, doc))
        return state;
    state.day = static_cast<std::int64_t>(JSONUtil::getNumber(&doc, {"day"}, -1));
    state.exchanges = std::max(0, JSONUtil::getInt(&doc, {"exchanges"}));
    for (std::uint32_t type = 0; type < ShopFeature::SHOP_TYPES; ++type) {
        const std::string key = std::to_string(type);
        state.refreshes[type] = std::max(0, JSONUtil::getInt(&doc, {"refreshes", key}));
        const rapidjson::Value* shop = JSONUtil::getObject(&doc, {"shops", key});
        if (!shop || !shop->IsObject())
            continue;
        Shop& out = state.shops[type];
        // The presence of the object is itself the mark that the shop was drawn; no separate flag
        // is stored.
        out.drawn = true;
        out.generation = static_cast<std::int64_t>(JSONUtil::getNumber(shop, {"generation"}));
        out.slot = static_cast<std::int64_t>(JSONUtil::getNumber(shop, {"slot"}, -1));
        const rapidjson::Value* items = JSONUtil::getObject(shop, {"items"});
        if (items && items->IsArray())
            for (const auto& row : items->GetArray()) {
                // A stored row is [code, total, left, mode], in the order save writes it. A row of
                // another shape is dropped and the rest of the stock is kept.
                if (!row.IsArray() || row.Size() != 4 || !row[0].IsString())
                    continue;
                ShopFeature::Goods goods;
                goods.code = row[0].GetString();
                goods.total = static_cast<std::uint32_t>(std::clamp(JSONUtil::getInt(&row, {1}), 0, 65535));
                goods.left = static_cast<std::uint32_t>(std::clamp(JSONUtil::getInt(&row, {2}), 0, 65535));
                goods.mode = static_cast<std::uint32_t>(std::clamp(JSONUtil::getInt(&row, {3}), 0, 65535));
                out.items.push_back(std::move(goods));
            }
    }
    return state;
}

// The counterpart of load: key names and the order within an item row must match there. Callers
// have to save after changing a State, since it is a plain copy with no link to the store.
void save(WorldPlayer& player, const State& state)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("shops");
    w.StartObject();
    for (std::uint32_t type = 0; type < ShopFeature::SHOP_TYPES; ++type) {
        const Shop& shop = state.shops[type];
        if (!shop.drawn)
            continue;
        // The temporary string may end with this statement, because the writer puts the text in
        // its buffer during the call.
        w.Key(std::to_string(type).c_str());
        w.StartObject();
        w.Key("generation");
        w.Int64(shop.generation);
        w.Key("slot");
        w.Int64(shop.slot);
        w.Key("items");
        w.StartArray();
        for (const auto& goods : shop.items) {
            w.StartArray();
            w.String(goods.code.c_str());
            w.Uint(goods.total);
            w.Uint(goods.left);
            w.Uint(goods.mode);
            w.EndArray();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndObject();
    w.Key("day");
    w.Int64(state.day);
    w.Key("refreshes");
    w.StartObject();
    for (std::uint32_t type = 0; type < ShopFeature::SHOP_TYPES; ++type) {
        w.Key(std::to_string(type).c_str());
        w.Int(state.refreshes[type]);
    }
    w.EndObject();
    w.Key("exchanges");
    w.Int(state.exchanges);
    w.EndObject();
    player.setState(ShopFeature::NAME, buffer.GetString());
}

// A small generator of our own, so a player's stock is the same on every machine and after every restart.
struct SplitMix {
    // Advances with each call to next. The generator has no other state, so equal seeds give equal
    // sequences.
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

// Turns the seed text into a number. std::hash would not do, as its result may differ between
// library implementations and the stock would differ with it.
std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended, which would make the hash
        // depend on whether char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// The shop's refresh hours, cleaned for slotOf and nextRefreshTime: values outside 0 to 23 are
// dropped, the rest sorted with repeats removed. For example [21, 9, 9, 24] becomes [9, 21]. The
// order matters to nextRefreshTime, which takes the first later hour it meets.
std::vector<std::int32_t> hoursOf(const rapidjson::Value* config, std::uint32_t shopType)
{
    std::vector<std::int32_t> hours;
    const rapidjson::Value* list = JSONUtil::getObject(config, {ShopFeature::poolKey(shopType), "refreshHours"});
    if (list && list->IsArray())
        for (const auto& h : list->GetArray())
            if (h.IsInt() && h.GetInt() >= 0 && h.GetInt() < 24)
                hours.push_back(h.GetInt());
    std::sort(hours.begin(), hours.end());
    hours.erase(std::unique(hours.begin(), hours.end()), hours.end());
    return hours;
}

// The item rows of the content's six tables by code; the later table wins, as in the client.
struct ItemRows {
    // byCode points into these documents, so they must stay unchanged for as long as the rows are
    // used.
    rapidjson::Document tables[6];
    std::map<std::string, const rapidjson::Value*, std::less<>> byCode;
    explicit ItemRows(const ContentFolder& content)
    {
        const char* names[] = {"itemEquipment.inf", "itemExpendable.inf",  "itemCollection.inf",
                               "itemMercenary.inf", "itemWeaponEquip.inf", "itemFragment.inf"};
        for (int i = 0; i < 6; ++i) {
            // A table that cannot be read adds no codes; the other tables are still indexed.
            if (!readContentTable(content, names[i], tables[i]) || !tables[i].IsArray())
                continue;
            for (const auto& row : tables[i].GetArray())
                if (std::string code = JSONUtil::getStr(&row, {"code"}); !code.empty())
                    byCode[code] = &row;
        }
    }
    const rapidjson::Value* row(std::string_view code) const
    {
        const auto found = byCode.find(code);
        return found == byCode.end() ? nullptr : found->second;
    }
};

// The unit price of a buy mode; nothing for a mode the world does not sell in (the mark mode included).
std::optional<std::int64_t> unitPrice(const rapidjson::Value* row, std::uint32_t mode)
{
    // A negative price counts as 0, so a purchase can never add currency.
    const auto price = [row](base::JsonPath path) { return std::int64_t{std::max(0, JSONUtil::getInt(row, path))}; };
    switch (mode) {
    case 0:
        return price({"integralPrice"});
    case 1:
        return price({"goldPrice"});
    case 2:
        return price({"moneyPrice"});
    case 5:
        return price({"properties", "recruitBeerNum"});
    case 6:
        return price({"expeGoldPrice"});
    default:
        return std::nullopt;
    }
}

// The field of the record a buy mode is paid from. It must cover the same modes as unitPrice, and
// sendCurrency must be able to report each of them; a new mode has to be added in all three.
std::int32_t* currencyOf(LocalPlayerInfo& info, std::uint32_t mode)
{
    switch (mode) {
    case 0:
        return &info.lotteryIntegral;
    case 1:
        return &info.gold;
    case 2:
        return &info.money;
    case 5:
        return &info.beer;
    case 6:
        return &info.expeGold;
    default:
        return nullptr;
    }
}

// Gold and money are announced as a signed change, the other currencies as the new total read from
// the record. It must therefore be called after updateRecord, or those totals would be the old
// ones; for them `change` is not used.
void sendCurrency(WorldPlayer& player, std::uint32_t mode, std::int32_t change)
{
    const LocalPlayerInfo& info = player.player().info;
    if (mode == 1) {
        sendGoldChange(player, change);
    } else if (mode == 2) {
        sendMoneyChange(player, change);
    } else {
        PlayerAttributeCheckNotify attributes;
        const std::int32_t id = mode == 0 ? kLotteryIntegral : mode == 5 ? kBeer : kExpeGold;
        attributes.attrMap.set(std::to_string(id), mode == 0   ? info.lotteryIntegral
                                                   : mode == 5 ? info.beer
                                                               : info.expeGold);
        player.send(attributes);
    }
}

void sendCounter(WorldPlayer& player, const std::string& flag, std::int32_t value)
{
    sendPeriodCounts(player, {{flag, value}});
}

// Sends goods of one shop with its next refresh time. With `all` true, items is the whole stock; a
// purchase passes false with just the lines whose remaining count changed.
void sendStock(WorldPlayer& player, const rapidjson::Value* config, std::uint32_t type,
               const std::vector<ShopFeature::Goods>& items, bool all)
{
    ShopItemsCheckNotify notify;
    notify.shopType = type;
    notify.nextRefreshTime = ShopFeature::nextRefreshTime(config, type, player.nowSeconds());
    notify.isCheckAll = all;
    for (const auto& goods : items) {
        auto info = std::make_shared<ShopItemInfo>();
        info->itemCode = goods.code;
        info->totalCount = goods.total;
        info->leftCount = goods.left;
        info->buyMode = goods.mode;
        notify.items.push_back(std::move(info));
    }
    player.send(notify);
}

// The shops' table; the number settings only when an exchange needs them.
struct Tables {
    // Both members are references, so the content they come from must outlive this object; the
    // functions here keep it as a local for one call.
    const rapidjson::Value& shopConfig;
    const rapidjson::Value& numbers;
    explicit Tables(const ContentFolder& content)
        : shopConfig(contentObject(content, "shopConfig.inf"))
        , numbers(contentObject(content, "numberSetting.inf"))
    {
    }
};

// A new day starts the day's counters again; true when it did.
bool rollDay(WorldPlayer& player, State& state)
{
    if (!turnToToday(player, state.day))
        return false;
    std::fill(std::begin(state.refreshes), std::end(state.refreshes), 0);
    state.exchanges = 0;
    return true;
}

// Draws the types whose refresh time passed (or that were never drawn); the types drawn.
std::vector<std::uint32_t> refreshDue(WorldPlayer& player, State& state, const rapidjson::Value* config)
{
    std::vector<std::uint32_t> drawn;
    for (std::uint32_t type = 0; type < ShopFeature::SHOP_TYPES; ++type) {
        Shop& shop = state.shops[type];
        // A player who was away through several refresh hours gets one redraw, since slots are
        // compared for equality and not counted.
        const std::int64_t slot = ShopFeature::slotOf(config, type, player.nowSeconds());
        if (shop.drawn && shop.slot == slot)
            continue;
        // The very first draw uses generation 0; later ones move on first, so that the new stock
        // comes from a new seed.
        if (shop.drawn)
            ++shop.generation;
        shop.drawn = true;
        shop.slot = slot;
        shop.items = ShopFeature::draw(config, type, player.playerId(), shop.generation);
        drawn.push_back(type);
    }
    return drawn;
}

// Carries out a purchase or says why not; an empty string means it was done. The state is touched
// in the last loop alone, so after a refusal it is as it was and needs no saving. The caller saves
// it after success.
std::string refusePurchase(WorldPlayer& player, State& state, const StoreBuyItemRequest& buy)
{
    if (buy.buyItemList.empty())
        return "no line";
    if (!buy.giveToPlayerId.empty())
        return "gifts are not sold";
    const std::int32_t mode = buy.buyItemList.front() ? buy.buyItemList.front()->buyMode : -1;
    const ItemRows rows(player.content());
    // Sums the request by code while `lines` keeps the lines as sent. Two lines of 3 of one item
    // must find 6 left in stock, yet each stays within its stack when given to the bag.
    std::map<std::string, std::uint32_t> wanted;
    std::vector<std::pair<std::string, std::uint32_t>> lines;
    for (const auto& line : buy.buyItemList) {
        if (!line || line->buyMode != mode)
            return "mixed buy modes";
        const rapidjson::Value* row = rows.row(line->itemCode);
        if (!row)
            return "no such item " + line->itemCode;
        // A stack size of 0 or less allows one unit per line, and one above 255 allows 255.
        const std::int32_t stack = std::clamp(JSONUtil::getInt(row, {"stackSize"}), 1, 255);
        if (line->itemCount < 1 || line->itemCount > static_cast<std::uint32_t>(stack))
            return "a line beyond its stack";
        wanted[line->itemCode] += line->itemCount;
        lines.emplace_back(line->itemCode, line->itemCount);
    }
    // The price is thrown away here; the call only asks whether the mode is sold in. That makes
    // the later dereference of unitPrice for the same mode valid.
    if (mode < 0 || !unitPrice(nullptr, static_cast<std::uint32_t>(mode)))
        return "not a buy mode the world sells in";
    const auto umode = static_cast<std::uint32_t>(mode);
    // Every code from one shop line of that buy mode with enough left.
    std::vector<std::pair<ShopFeature::Goods*, std::uint32_t>> takes;
    std::uint32_t shopOf = ShopFeature::SHOP_TYPES;
    std::int64_t total = 0;
    for (const auto& [code, count] : wanted) {
        ShopFeature::Goods* found = nullptr;
        std::uint32_t foundIn = ShopFeature::SHOP_TYPES;
        // Shops are searched from type 0 up and the first line that can cover the whole count
        // wins. Counts are not put together from several stock lines: with 2 left in one and 3 in
        // another, a wish for 4 is refused.
        for (std::uint32_t type = 0; type < ShopFeature::SHOP_TYPES && !found; ++type)
            for (auto& goods : state.shops[type].items)
                if (goods.code == code && goods.mode == umode && goods.left >= count) {
                    found = &goods;
                    foundIn = type;
                    shopOf = std::min(shopOf, type);
                    break;
                }
        if (!found)
            return "not in stock: " + code;
        // The ordinary shop opens at its level, as the town's shop building does.
        if (foundIn == ShopFeature::ORDINARY && !levelOpens(player, {"normalShopOpenLevel"}))
            return "the ordinary shop is not open at this level";
        // Pointers into the state's item vectors, which must not grow or be replaced before the
        // last loop. Each code appears once in `wanted`, so no stock line is taken twice and left
        // cannot fall below zero.
        takes.emplace_back(found, count);
        // The product is formed in 64 bits, and the cap lets the total be narrowed to 32 bits
        // below.
        total = std::min(kMaxCurrency, total + *unitPrice(rows.row(code), umode) * count);
    }
    // A copy for the check alone; the charge itself goes through updateRecord.
    LocalPlayerInfo record = player.player().info;
    std::int32_t* have = currencyOf(record, umode);
    if (!have || *have < total)
        return "cannot pay " + std::to_string(total);
    // The goods are given before the charge, so a full bag ends the purchase with currency and
    // stock untouched. It has to stay behind all other checks, as nothing after it may refuse.
    if (!BagFeature::give(player, lines))
        return "bag full";
    const auto cost = static_cast<std::int32_t>(total);
    player.updateRecord([umode, cost](LocalPlayerInfo& info) { *currencyOf(info, umode) -= cost; });
    sendCurrency(player, umode, -cost);
    for (auto& [goods, count] : takes)
        goods->left -= count;
    return {};
}

} // namespace

std::string_view ShopFeature::poolKey(std::uint32_t shopType)
{
    static constexpr std::string_view keys[] = {"integralShop", "normalShop", "recruitMercShop", "expeditionShop"};
    return shopType < SHOP_TYPES ? keys[shopType] : std::string_view{};
}

// Picks goodsCount goods at random from the configured pool without repeating a pool row. The same
// arguments and the same configuration give the same goods in the same order. Rows without a code
// are left out, and a drawn line starts with left equal to total.
std::vector<ShopFeature::Goods> ShopFeature::draw(const rapidjson::Value* config, std::uint32_t shopType,
                                                  const std::string& playerId, std::int64_t generation)
{
    std::vector<Goods> pool;
    const rapidjson::Value* list = JSONUtil::getObject(config, {poolKey(shopType), "pool"});
    if (list && list->IsArray())
        for (const auto& row : list->GetArray()) {
            Goods goods;
            goods.code = JSONUtil::getStr(&row, {"code"});
            goods.total = static_cast<std::uint32_t>(std::clamp(JSONUtil::getInt(&row, {"count"}, 1), 1, 65535));
            goods.left = goods.total;
            goods.mode = static_cast<std::uint32_t>(std::clamp(JSONUtil::getInt(&row, {"buyMode"}), 0, 65535));
            if (!goods.code.empty())
                pool.push_back(std::move(goods));
        }
    // Never more than the pool holds: with the default of 9 and a pool of 6, all 6 are taken. An
    // empty pool gives 0, so the loop below never divides by zero.
    const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(
        JSONUtil::getInt(config, {poolKey(shopType), "goodsCount"}, 9), 0, static_cast<std::int64_t>(pool.size())));
    // The separators keep different parts from running together: type 1 with generation 23 hashes
    // other text than type 12 with generation 3.
    SplitMix random{fnv1a(playerId + "/" + std::to_string(shopType) + "/" + std::to_string(generation))};
    // The first steps of a shuffle: place i is swapped with a random place from i to the end.
    // After count steps the front holds the picks and the remainder is cut off.
    for (std::size_t i = 0; i < count; ++i)
        std::swap(pool[i], pool[i + random.next() % (pool.size() - i)]);
    pool.resize(count);
    return pool;
}

// Numbers the stretches between refresh hours, so that two times share a slot exactly when no
// refresh hour lies between them. With hours 9 and 21, day 100 gives 200 before 9:00, 201 from
// 9:00 and 202 from 21:00. Day 101 starts at 202 again, so midnight alone causes no redraw.
// Without hours the slot is always 0 and a drawn shop changes only by paid refresh.
std::int64_t ShopFeature::slotOf(const rapidjson::Value* config, std::uint32_t shopType, std::int64_t nowSeconds)
{
    const std::vector<std::int32_t> hours = hoursOf(config, shopType);
    if (hours.empty())
        return 0;
    const std::int64_t day = nowSeconds / SECONDS_PER_DAY;
    const std::int64_t second = nowSeconds % SECONDS_PER_DAY;
    const auto passed =
        std::count_if(hours.begin(), hours.end(), [second](std::int32_t h) { return h * 3600 <= second; });
    return day * static_cast<std::int64_t>(hours.size()) + passed;
}

// The next refresh as "HH:00", or empty without hours. The comparison is strict where slotOf uses
// "at or before": at exactly 9:00 that refresh has happened and the next one is named. After the
// day's last hour it wraps to the first, so with 9 and 21 a call at 22:00 gives "09:00".
std::string ShopFeature::nextRefreshTime(const rapidjson::Value* config, std::uint32_t shopType,
                                         std::int64_t nowSeconds)
{
    const std::vector<std::int32_t> hours = hoursOf(config, shopType);
    if (hours.empty())
        return {};
    const std::int64_t second = nowSeconds % SECONDS_PER_DAY;
    const auto next = std::find_if(hours.begin(), hours.end(), [second](std::int32_t h) { return h * 3600 > second; });
    char text[8];
    std::snprintf(text, sizeof text, "%02d:00", next == hours.end() ? hours.front() : *next);
    return text;
}

std::vector<net::CommandClass> ShopFeature::requests() const
{
    return {net::CommandClass::of<StoreBuyItemRequest>(), net::CommandClass::of<ShopRefreshRequest>(),
            net::CommandClass::of<CoinToDiamondRequest>()};
}

void ShopFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    // The common preparation comes before the request is looked at and is saved separately, so a
    // new day or a redraw is kept even if the request is then refused.
    const Tables tables(player.content());
    State state = load(player);
    const bool newDay = rollDay(player, state);
    const std::vector<std::uint32_t> due = refreshDue(player, state, &tables.shopConfig);
    if (newDay || !due.empty())
        save(player, state);
    for (const std::uint32_t type : due)
        sendStock(player, &tables.shopConfig, type, state.shops[type].items, true);

    if (const auto* buy = dynamic_cast<const StoreBuyItemRequest*>(&request)) {
        // Kept to find the changed lines afterwards by comparing place by place; a purchase alters
        // counts but never adds, removes or reorders lines.
        const State before = state;
        const std::string refused = refusePurchase(player, state, *buy);
        if (!refused.empty()) {
            player.log("shop purchase refused: " + refused);
            return;
        }
        save(player, state);
        std::int32_t units = 0;
        for (std::uint32_t type = 0; type < SHOP_TYPES; ++type) {
            std::vector<Goods> changed;
            for (std::size_t i = 0; i < state.shops[type].items.size(); ++i)
                if (state.shops[type].items[i].left != before.shops[type].items[i].left) {
                    changed.push_back(state.shops[type].items[i]);
                    units += static_cast<std::int32_t>(before.shops[type].items[i].left - changed.back().left);
                }
            if (!changed.empty())
                sendStock(player, &tables.shopConfig, type, changed, false);
        }
        TaskFeature::count(player, TaskFeature::PURCHASES);
        player.log("shop purchase of " + std::to_string(units) + " units");
        return;
    }
    if (const auto* refresh = dynamic_cast<const ShopRefreshRequest*>(&request)) {
        const std::uint32_t type = refresh->shopType;
        // Must come before any use of type, which indexes the arrays of the state and comes
        // straight from the request.
        if (type >= SHOP_TYPES) {
            player.log("shop refresh refused: no such shop");
            return;
        }
        if (type == ORDINARY && !levelOpens(player, {"normalShopOpenLevel"})) {
            player.log("shop refresh refused: the ordinary shop is not open at this level");
            return;
        }
        const rapidjson::Value* config = &tables.shopConfig;
        // The fee follows the number of refreshes already made today. With [10, 20, 30] the first
        // costs 10, the third 30 and later ones 30 as well. An entry of 0 also takes the last
        // value, a negative result becomes 0, and a missing or empty list makes the refresh free.
        const std::int32_t fee = [&] {
            const rapidjson::Value* list = JSONUtil::getObject(config, {"refreshCost"});
            if (!list || !list->IsArray() || list->Empty())
                return 0;
            const auto times = static_cast<rapidjson::SizeType>(state.refreshes[type]);
            const std::int32_t at =
                times < list->Size() ? JSONUtil::getInt(list, {static_cast<std::size_t>(times)}) : 0;
            return std::max(0, at != 0 ? at : JSONUtil::getInt(list, {static_cast<std::size_t>(list->Size() - 1)}));
        }();
        if (player.player().info.money < fee) {
            player.log("shop refresh refused: cannot pay " + std::to_string(fee));
            return;
        }
        player.updateRecord([fee](LocalPlayerInfo& info) { info.money -= fee; });
        ++state.refreshes[type];
        Shop& shop = state.shops[type];
        // The slot stays as it is, so a paid refresh does not postpone or replace the next timed
        // one.
        ++shop.generation;
        shop.items = draw(config, type, player.playerId(), shop.generation);
        save(player, state);
        sendCurrency(player, 2, -fee);
        sendStock(player, config, type, shop.items, true);
        sendCounter(player, std::string(REFRESH_COUNTER) + std::to_string(type), state.refreshes[type]);
        player.log("shop " + std::to_string(type) + " refreshed for " + std::to_string(fee));
        return;
    }
    if (const auto* exchange = dynamic_cast<const CoinToDiamondRequest*>(&request)) {
        const std::uint32_t times = exchange->times;
        if (times != 1 && times != 10) {
            player.log("exchange refused: times " + std::to_string(times));
            return;
        }
        const auto& info = player.player().info;
        const rapidjson::Value* rows = JSONUtil::getObject(&tables.numbers, {"vipSetting", "vipLevelArray"});
        // Levels count from 1 and the array from 0: level 3 reads row 2. Level 0, or a level
        // beyond the table, gives null instead of an index out of range.
        const rapidjson::Value* vip = info.vipLevel >= 1 && rows && rows->IsArray() && info.vipLevel <= rows->Size()
                                          ? &(*rows)[static_cast<rapidjson::SizeType>(info.vipLevel - 1)]
                                          : nullptr;
        const auto ints = [&](const char* key) {
            std::vector<std::int64_t> out;
            const rapidjson::Value* list = JSONUtil::getObject(&tables.numbers, {"coinToGoldSetting", key});
            if (list && list->IsArray())
                for (rapidjson::SizeType i = 0; i < list->Size(); ++i)
                    out.push_back(std::max(0, JSONUtil::getInt(list, {static_cast<std::size_t>(i)})));
            return out;
        };
        const std::vector<std::int64_t> costs = ints("coinCostList");
        const std::vector<std::int64_t> gains = ints("gainGoldList");
        // When no positive number of exchanges is configured, the length of the cost list takes
        // its place.
        std::int32_t base = JSONUtil::getInt(&tables.numbers, {"coinToGoldSetting", "coinCostTimes"});
        if (base <= 0)
            base = static_cast<std::int32_t>(costs.size());
        if (times == 10 && static_cast<std::int64_t>(info.vipLevel) <
                               JSONUtil::getInt(&tables.numbers, {"vipSetting", "moneyToGoldTenVipLv"})) {
            player.log("exchange refused: VIP level too low for ten");
            return;
        }
        // The day's limit covers single and tenfold exchanges together, and a ten is not cut down
        // to fit. With a limit of 15 and 6 made, a ten would reach 16 and is refused whole.
        const std::int64_t limit = std::int64_t{base} + std::max(0, JSONUtil::getInt(vip, {"addCToGBuyTime"}));
        if (costs.empty() || state.exchanges + static_cast<std::int64_t>(times) > limit) {
            player.log("exchange refused: limit " + std::to_string(limit));
            return;
        }
        // Past the end of a list its last value repeats. This is needed because the limit may
        // exceed the number of listed steps.
        const auto at = [](const std::vector<std::int64_t>& list, std::int64_t n) {
            return list.empty() ? 0 : list[static_cast<std::size_t>(std::min<std::int64_t>(n, list.size() - 1))];
        };
        // Each exchange of a ten has its own price. With costs [10, 20, 30] and one already made,
        // ten cost 20 plus nine times 30, which is 290.
        std::int64_t price = 0;
        for (std::uint32_t i = 0; i < times; ++i)
            price += at(costs, state.exchanges + i);
        if (info.money < price) {
            player.log("exchange refused: cannot pay " + std::to_string(price));
            return;
        }
        const double rate = std::max(0.0, JSONUtil::getNumber(vip, {"addCToGRate"}));
        CoinToGoldAnswer answer;
        std::int64_t gold = 0;
        for (std::uint32_t i = 0; i < times; ++i) {
            // Drawn after all the refusals, so a refused request uses up no roll. Rolls 0 to 4
            // multiply by 2.5, rolls 5 to 24 by 1.5 and the others by 1.
            const std::uint64_t roll = player.draw("coinToGoldCrit", 100);
            const double multiplier = roll < 5 ? 2.5 : roll < 25 ? 1.5 : 1.0;
            answer.critMul.push_back(multiplier);
            // A gain of 1000 with multiplier 1.5 and a rate of 0.5 pays 1000 * 1.5 * 1.5 = 2250.
            // The cap on the next line keeps the conversion from double to integer within range
            // whatever the configured values are.
            const double paid = static_cast<double>(at(gains, state.exchanges + i)) * multiplier * (1.0 + rate);
            gold += static_cast<std::int64_t>(std::min(paid, 2.0e9));
        }
        // Fits 32 bits, because the price was found to be no more than the player's money.
        const auto cost = static_cast<std::int32_t>(price);
        // The gain is limited to the room left in the gold field, so the addition below cannot
        // overflow it.
        const auto gained = static_cast<std::int32_t>(std::min<std::int64_t>(gold, kMaxCurrency - info.gold));
        player.updateRecord([cost, gained](LocalPlayerInfo& record) {
            record.money -= cost;
            record.gold += gained;
        });
        state.exchanges += static_cast<std::int32_t>(times);
        save(player, state);
        sendCurrency(player, 2, -cost);
        sendCurrency(player, 1, gained);
        // The answer before the counter: the client prices the records by the count before the exchanges.
        player.send(answer);
        sendCounter(player, std::string(EXCHANGE_COUNTER), state.exchanges);
        player.log("exchange of " + std::to_string(times) + " for " + std::to_string(cost) + " paid " +
                   std::to_string(gained) + " gold");
    }
}

// Sends the complete picture, all stocks and counters, whether or not anything changed, whereas
// tick sends what has changed.
void ShopFeature::enterWorld(WorldPlayer& player)
{
    const Tables tables(player.content());
    State state = load(player);
    const bool newDay = rollDay(player, state);
    // refreshDue has to stay on the left of the ||. With newDay first, a new day would skip the
    // call, and due shops would go out undrawn or stale.
    if (!refreshDue(player, state, &tables.shopConfig).empty() || newDay)
        save(player, state);
    for (std::uint32_t type = 0; type < SHOP_TYPES; ++type) {
        sendStock(player, &tables.shopConfig, type, state.shops[type].items, true);
        sendCounter(player, std::string(REFRESH_COUNTER) + std::to_string(type), state.refreshes[type]);
    }
    sendCounter(player, std::string(EXCHANGE_COUNTER), state.exchanges);
}

// Covers refresh hours and day changes that pass while no request arrives. When nothing is due it
// returns without writing or sending.
void ShopFeature::tick(WorldPlayer& player)
{
    const Tables tables(player.content());
    State state = load(player);
    const bool newDay = rollDay(player, state);
    const std::vector<std::uint32_t> due = refreshDue(player, state, &tables.shopConfig);
    if (!newDay && due.empty())
        return;
    save(player, state);
    for (const std::uint32_t type : due)
        sendStock(player, &tables.shopConfig, type, state.shops[type].items, true);
    // rollDay has just cleared these counters, so zeros are sent for all of them.
    if (newDay) {
        for (std::uint32_t type = 0; type < SHOP_TYPES; ++type)
            sendCounter(player, std::string(REFRESH_COUNTER) + std::to_string(type), 0);
        sendCounter(player, std::string(EXCHANGE_COUNTER), 0);
    }
}

} // namespace kv::world
