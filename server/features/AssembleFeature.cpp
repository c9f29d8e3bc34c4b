/*
 * Raises, promotes and crafts items on the server from the content tables. A request enters at
 * handle and goes to one of three handlers, which find the item or owner, check the request
 * against the tables, then spend, change and store, and answer in every refusal as well. The
 * experience an item has gathered within its level is not part of the bag item: it lives in this
 * feature's saved state under the item id, so code that consumes or replaces an item must also
 * update that entry. Checks come before spending, because nothing here rolls a change back.
 */
#include "server/features/AssembleFeature.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/bag/assemble.h"
#include "net/messages/bag/items.h"
#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "server/features/BagFeature.h"
#include "server/features/EquipFeature.h"
#include "server/features/HeroRosterFeature.h"

namespace kv::world {

using namespace net::messages;
using base::JSONUtil;

namespace {

// The owner type that means the player itself; ownerOf looks up any other type among the player's
// heroes.
constexpr std::uint32_t kOwnerPlayer = 1;
// Bounds the levels one call of grow can add; experience beyond that stays on the item as its
// remainder.
constexpr std::int32_t kMaxClimb = 30;

// The served item tables a code may stand in.
constexpr std::array<std::string_view, 4> kItemTables = {"itemEquipment.inf", "itemCollection.inf",
                                                         "itemExpendable.inf", "itemMercenary.inf"};

// The content one request works with. The pointers that row and rule return lead into these
// documents, so the Tables object must outlive every use of them.
struct Tables {
    std::map<std::string, rapidjson::Document> items;
    rapidjson::Document settings;
    rapidjson::Document rules;

    explicit Tables(const ContentFolder& content)
    {
        for (std::string_view name : kItemTables)
            readContentTable(content, name, items[std::string(name)]);
        readContentTable(content, "numberSetting.inf", settings);
        readContentTable(content, "assembleRule.inf", rules);
    }
    // Searches the tables in the map's key order, not in the order of kItemTables, and returns the
    // first row with the code, or null when none has it. Callers test for null to tell an unknown
    // code.
    const rapidjson::Value* row(const std::string& code) const
    {
        for (const auto& [name, table] : items)
            if (table.IsArray())
                for (const auto& r : table.GetArray())
                    if (JSONUtil::getStr(&r, {"code"}) == code)
                        return &r;
        return nullptr;
    }
    std::int32_t lib(const char* libs, const std::string& code, std::int32_t level) const
    {
        return libraryEntry(settings, libs, code, level);
    }
    // What an equipment item gives when it is fed or carried: all its experience, at the absorb rate.
    std::int32_t swallowExp(const BagItem& item, std::int32_t exp) const
    {
        // The needs of the levels already climbed are added back to the base and the remainder.
        // With baseExp 50, a remainder of 30, level 2 and needs of 100 and 200 for levels 0 and 1,
        // the total is 380; a rate of 0.5 makes that 190.
        const rapidjson::Value* r = row(item.itemCode);
        const std::string expLib = JSONUtil::getStr(r, {"properties", "expLibId"});
        std::int64_t total = JSONUtil::getInt(r, {"baseExp"}) + std::int64_t{exp};
        for (std::int32_t level = 0; level < static_cast<std::int32_t>(item.level); ++level)
            total += lib("expLibs", expLib, level);
        // A missing rate counts as 1, so the full total passes on. The product is cut to a whole
        // number and held between 0 and 1e9 before the cast, which keeps it within 32 bits.
        const double rate = JSONUtil::getNumber(&settings, {"equipAbsorbExpRate"}, 1.0);
        return static_cast<std::int32_t>(std::clamp<double>(std::trunc(static_cast<double>(total) * rate), 0, 1e9));
    }
    const rapidjson::Value* rule(std::int32_t id) const
    {
        // Runs through all the rules without stopping at a match, since a later rule replaces an
        // earlier one with the same id.
        const rapidjson::Value* found = nullptr;
        if (rules.IsArray())
            for (const auto& r : rules.GetArray()) {
                // FindMember may be called on an object only, so a row of another kind gets an
                // empty iterator and is skipped by the next test.
                const auto index = r.IsObject() ? r.FindMember("ruleIndex") : rapidjson::Value::ConstMemberIterator();
                if (!r.IsObject() || index == r.MemberEnd())
                    continue;
                const rapidjson::Value& v = index->value;
                // The index may be written as a number or as text. For id 7, both 7 and "7" match,
                // but "07" does not, because text is compared with the plain decimal form.
                const bool same = v.IsNumber() ? v.GetDouble() == id
                                               : v.IsString() && std::string(v.GetString()) == std::to_string(id);
                if (same)
                    found = &r; // the later of two rules with one id
            }
        return found;
    }
};

// Loads the saved state and makes sure "exp" is an object, replacing a value of another type, so
// that callers can index it and add members without checking.
rapidjson::Document stateOf(WorldPlayer& player)
{
    rapidjson::Document state;
    player.readState(AssembleFeature::NAME, state);
    if (!state.HasMember("exp") || !state["exp"].IsObject()) {
        state.RemoveMember("exp");
        state.AddMember("exp", rapidjson::Value(rapidjson::kObjectType), state.GetAllocator());
    }
    return state;
}

// Rewrites the whole state for one item. Zero or less removes the entry, so a missing entry and no
// experience are the same thing and consumed items leave nothing behind.
void setExp(WorldPlayer& player, const std::string& itemId, std::int32_t exp)
{
    rapidjson::Document state = stateOf(player);
    rapidjson::Value& exps = state["exp"];
    // AddMember does not look for an existing name, so the old entry has to go first or the id
    // would appear twice.
    exps.RemoveMember(itemId.c_str());
    if (exp > 0)
        exps.AddMember(rapidjson::Value(itemId.c_str(), state.GetAllocator()), rapidjson::Value(exp),
                       state.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    state.Accept(writer);
    player.setState(AssembleFeature::NAME, buffer.GetString());
}

// Builds the client's view of an item from two sources: the bag item and the experience kept apart
// from it. A count of 0 is sent as 1 and negative experience as 0.
std::shared_ptr<GameItemInfo> recordOf(const BagItem& item, std::int32_t exp)
{
    auto info = std::make_shared<GameItemInfo>();
    info->itemId = item.itemId;
    info->itemCode = item.itemCode;
    info->itemCount = std::max<std::uint32_t>(1, item.count);
    info->level = item.level;
    info->exp = static_cast<std::uint32_t>(std::max(0, exp));
    return info;
}

// The owner a request names: "" for the role; nothing when it is not the player's.
std::optional<std::string> ownerOf(WorldPlayer& player, const std::string& ownerId, std::uint32_t ownerType,
                                   std::int32_t* level = nullptr)
{
    // The role must be named by the player's own id. The level is written only when an owner is
    // found, so on failure the caller's variable keeps its value.
    if (ownerType == kOwnerPlayer) {
        if (ownerId != player.playerId())
            return std::nullopt;
        if (level)
            *level = static_cast<std::int32_t>(player.player().info.level);
        return std::string();
    }
    for (const auto& hero : HeroRosterFeature::heroesOf(player))
        if (hero.id == ownerId) {
            if (level)
                *level = hero.level;
            return ownerId;
        }
    return std::nullopt;
}

// Looks among the worn items of the given owner, or of the role when none is given, and then in
// the bag. The result records the place: an owner with a kind for a worn item, no owner with a
// cell for a bag item. store relies on that difference to write back.
std::optional<AssembleFeature::Located> locate(WorldPlayer& player, const std::string& itemId,
                                               const std::optional<std::string>& owner)
{
    std::vector<std::string> owners;
    if (owner)
        owners.push_back(*owner);
    else
        owners.push_back("");
    for (const std::string& o : owners)
        for (const auto& [kind, item] : EquipFeature::wornOf(player, o))
            if (item.itemId == itemId)
                return AssembleFeature::Located{item, o, kind, 0};
    for (const auto& [cell, item] : BagFeature::bagOf(player))
        if (item.itemId == itemId)
            return AssembleFeature::Located{item, std::nullopt, 0, cell};
    return std::nullopt;
}

// Stores the item where it is: the owner's kind, or its bag cell.
void store(WorldPlayer& player, const AssembleFeature::Located& at, const BagItem& item)
{
    if (at.owner)
        EquipFeature::replaceWorn(player, *at.owner, at.kind, item);
    else
        BagFeature::setCells(player, {{at.cell, item}});
}

// Ignores zero and negative amounts, so a negative price cannot add gold. The balance is not
// checked here; callers compare it first.
void chargeGold(WorldPlayer& player, std::int32_t gold)
{
    if (gold <= 0)
        return;
    addGold(player, -gold);
}

// Follows the same rule as chargeGold: the caller has already compared the price with the money
// held.
void chargeMoney(WorldPlayer& player, std::int32_t money)
{
    if (money <= 0)
        return;
    addMoney(player, -money);
}

// Adds experience to an item of the table's libraries: levels while the level's need is met, none past the
// maximum (where what is left goes); a library without an entry raises nothing.
void grow(const Tables& tables, const rapidjson::Value* row, BagItem& item, std::int64_t& exp)
{
    // The exp argument is both the amount to spend and the remainder handed back. An item at level
    // 3 with 250, and needs of 100, 120 and 150 from level 3 on, reaches level 5 with 30 left; if
    // 5 is the maximum, the 30 is dropped.
    const std::string lib = JSONUtil::getStr(row, {"properties", "expLibId"});
    const std::int32_t maxLevel = std::clamp(JSONUtil::getInt(row, {"properties", "maxLevel"}), 0, 255);
    for (std::int32_t climbed = 0; climbed < kMaxClimb && static_cast<std::int32_t>(item.level) < maxLevel; ++climbed) {
        const std::int32_t need = tables.lib("expLibs", lib, static_cast<std::int32_t>(item.level));
        if (need <= 0 || exp < need)
            break;
        exp -= need;
        item.level += 1;
    }
    if (static_cast<std::int32_t>(item.level) >= maxLevel)
        exp = 0;
    // The bound lets callers cast the remainder to 32 bits without overflow.
    exp = std::clamp<std::int64_t>(exp, 0, 1'000'000'000);
}

// A rule without a condition object passes. An unknown condition, or a playerLevelGE whose value
// is not a number, fails with a reason, so a rule is not granted on terms that were never checked.
// The reason is filled in only on failure.
bool conditionHolds(WorldPlayer& player, const rapidjson::Value* condition, std::string& why)
{
    if (!condition || !condition->IsObject())
        return true;
    for (const auto& entry : condition->GetObject()) {
        const std::string name = entry.name.GetString();
        if (name == "playerLevelGE" && entry.value.IsNumber()) {
            if (static_cast<double>(player.player().info.level) < entry.value.GetDouble()) {
                why = "player level";
                return false;
            }
        } else {
            why = "condition " + name + " is not one the world checks";
            return false;
        }
    }
    return true;
}

// Turns a JSON object of code and count into a map, dropping counts of zero or less. An empty
// result therefore means nothing usable was listed, and iteration follows the order of the codes.
std::map<std::string, std::uint32_t> countsOf(const rapidjson::Value* set)
{
    std::map<std::string, std::uint32_t> out;
    if (set && set->IsObject())
        for (const auto& m : set->GetObject()) {
            const std::int32_t n = JSONUtil::getInt(&m.value, {});
            if (n > 0)
                out[m.name.GetString()] = static_cast<std::uint32_t>(n);
        }
    return out;
}

} // namespace

std::vector<net::CommandClass> AssembleFeature::requests() const
{
    return {net::CommandClass::of<PlayerEquipUpgradeRequest>(), net::CommandClass::of<ItemUpgradeRankRequest>(),
            net::CommandClass::of<AssembleItemRequest>()};
}

void AssembleFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    // The upgrade and assemble handlers static_cast the request back to its type, which is valid
    // only because the type was tested here.
    if (dynamic_cast<const PlayerEquipUpgradeRequest*>(&request))
        upgrade(player, request);
    else if (const auto* rank = dynamic_cast<const ItemUpgradeRankRequest*>(&request))
        promote(player, rank->itemId);
    else if (dynamic_cast<const AssembleItemRequest*>(&request))
        assemble(player, request);
}

std::int32_t AssembleFeature::expOf(WorldPlayer& player, const std::string& itemId)
{
    const rapidjson::Document state = stateOf(player);
    return std::max(0, JSONUtil::getInt(&state, {"exp", itemId}));
}

// Bag items do not carry their experience, so the client is sent a record for each item found here
// that has some. Items at zero are left out, and no message goes out when none remain.
void AssembleFeature::enterWorld(WorldPlayer& player)
{
    ItemInfoCheckNotify records;
    for (const auto& [kind, item] : EquipFeature::wornOf(player, ""))
        if (const std::int32_t exp = expOf(player, item.itemId); exp > 0)
            records.items.push_back(recordOf(item, exp));
    for (const auto& [cell, item] : BagFeature::bagOf(player))
        if (const std::int32_t exp = expOf(player, item.itemId); exp > 0)
            records.items.push_back(recordOf(item, exp));
    if (!records.items.empty())
        player.send(records);
}

// Feeds materials to one piece of equipment. Materials arrive in two forms: counts by code, each
// unit worth its baseExp, and single items by id, worth what swallowExp returns. Both are priced
// per unit, and everything is checked before the first change.
void AssembleFeature::upgrade(WorldPlayer& player, const net::NetCommand& request)
{
    const auto& up = static_cast<const PlayerEquipUpgradeRequest&>(request);
    ItemUpgradeAnswer answer;
    answer.itemId = up.itemId;
    answer.itemType = EQUIPMENT_TYPE;
    // A refusal logs the reason on the server and sends the answer with its done flag as
    // constructed; the reason itself is not sent.
    const auto refuse = [&](const std::string& why) {
        player.log("assemble: upgrade of " + up.itemId + " refused: " + why);
        player.send(answer);
    };
    std::optional<std::string> owner;
    if (!up.ownerId.empty()) {
        owner = ownerOf(player, up.ownerId, up.ownerType);
        if (!owner)
            return refuse("the owner is not the player's");
    }
    const auto at = locate(player, up.itemId, owner);
    if (!at)
        return refuse("no such item");
    const Tables tables(player.content());
    const rapidjson::Value* row = tables.row(at->item.itemCode);
    if (!row || JSONUtil::getInt(row, {"type"}) != EQUIPMENT_TYPE)
        return refuse("not equipment");
    const std::int32_t maxLevel = JSONUtil::getInt(row, {"properties", "maxLevel"});
    if (static_cast<std::int32_t>(at->item.level) >= maxLevel)
        return refuse("at the maximum level");
    // The target's row lists the codes it can be fed. When the list is absent or not an array,
    // every material is refused.
    const rapidjson::Value* accepted = JSONUtil::getObject(row, {"properties", "upgradeItems"});
    const auto accepts = [accepted](const std::string& code) {
        if (!accepted || !accepted->IsArray())
            return false;
        return std::any_of(accepted->Begin(), accepted->End(),
                           [&code](const rapidjson::Value& v) { return JSONUtil::toText(v) == code; });
    };
    std::int64_t gained = 0;
    std::int64_t units = 0;
    std::map<std::string, std::uint32_t> plain;
    for (const auto& [code, count] : up.itemCodes) {
        if (count == 0)
            continue;
        if (!accepts(code))
            return refuse("material " + code + " is not accepted");
        // The totals are 64-bit because the counts come from the request and are multiplied by
        // table values.
        plain[code] = count;
        gained += std::int64_t{JSONUtil::getInt(tables.row(code), {"baseExp"})} * count;
        units += count;
    }
    const Bag bag = BagFeature::bagOf(player);
    std::vector<std::uint32_t> fedCells;
    for (const std::string& id : up.items) {
        // The target would otherwise be cleared as a material and then written back by store.
        if (id == up.itemId)
            return refuse("an item fed to itself");
        const auto cell = std::find_if(bag.begin(), bag.end(), [&id](const auto& c) { return c.second.itemId == id; });
        if (cell == bag.end() || !accepts(cell->second.itemCode))
            return refuse("material " + id + " is not the player's or not accepted");
        // Without this test an id repeated in the request would add its experience twice while
        // only one cell is emptied.
        if (std::find(fedCells.begin(), fedCells.end(), cell->first) != fedCells.end())
            return refuse("material " + id + " named twice");
        fedCells.push_back(cell->first);
        gained += tables.swallowExp(cell->second, expOf(player, id));
        units += 1;
    }
    if (units == 0)
        return refuse("nothing fed");
    // The price depends on the level before the feeding, not on levels gained by it. At 20 gold
    // for the current level, three units by code and one item by id cost 80.
    const std::int64_t gold = std::int64_t{tables.lib("goldLibs", JSONUtil::getStr(row, {"properties", "goldLibId"}),
                                                      static_cast<std::int32_t>(at->item.level))} *
                              units;
    if (gold > player.player().info.gold)
        return refuse("gold");
    // The last point at which the request can be refused; gold, fed cells and saved experience are
    // still untouched here.
    if (!plain.empty() && !BagFeature::take(player, plain))
        return refuse("the bag holds fewer materials");
    if (!fedCells.empty())
        BagFeature::clearCells(player, fedCells);
    // Their experience was already counted into the gain, so the entries are dropped along with
    // the items.
    for (const std::string& id : up.items)
        setExp(player, id, 0);
    chargeGold(player, static_cast<std::int32_t>(gold));
    BagItem item = at->item;
    // The item's own remainder joins the gain before levels are worked out, so earlier partial
    // progress counts towards the next level.
    std::int64_t exp = expOf(player, item.itemId) + gained;
    grow(tables, row, item, exp);
    store(player, *at, item);
    setExp(player, item.itemId, static_cast<std::int32_t>(exp));
    ItemInfoCheckNotify records;
    records.items.push_back(recordOf(item, static_cast<std::int32_t>(exp)));
    player.send(records);
    answer.isDone = true;
    player.send(answer);
}

// Turns equipment at its maximum level into the next item its row names. The item id and place
// stay the same while the code changes, so the level and stored experience must start again from
// zero. No material or gold is taken.
void AssembleFeature::promote(WorldPlayer& player, const std::string& itemId)
{
    ItemUpgradeRankAnswer answer;
    answer.itemId = itemId;
    answer.itemType = EQUIPMENT_TYPE;
    const auto refuse = [&](const std::string& why) {
        player.log("assemble: promotion of " + itemId + " refused: " + why);
        player.send(answer);
    };
    // The request names no owner, so the search covers the role's worn items and the bag.
    const auto at = locate(player, itemId, std::nullopt);
    if (!at)
        return refuse("no such item");
    const Tables tables(player.content());
    const rapidjson::Value* row = tables.row(at->item.itemCode);
    if (!row || JSONUtil::getInt(row, {"type"}) != EQUIPMENT_TYPE)
        return refuse("not equipment");
    if (static_cast<std::int32_t>(at->item.level) < JSONUtil::getInt(row, {"properties", "maxLevel"}))
        return refuse("below the maximum level");
    const std::string next = JSONUtil::getStr(row, {"properties", "nextItem"});
    // The next code must have a row of its own, or the stored item would have a code that later
    // lookups cannot resolve.
    if (next.empty() || !tables.row(next))
        return refuse("no next item");
    // A gate below 1 means the promotion asks for no player level.
    const std::int32_t gate = JSONUtil::getInt(row, {"properties", "promotionLevel"});
    if (gate >= 1 && static_cast<std::int32_t>(player.player().info.level) < gate)
        return refuse("player level");
    BagItem item = at->item;
    item.itemCode = next;
    item.level = 0;
    store(player, *at, item);
    setExp(player, item.itemId, 0);
    ItemInfoCheckNotify records;
    records.items.push_back(recordOf(item, 0));
    player.send(records);
    answer.isDone = true;
    player.send(answer);
}

// Makes a rule's products from base items, materials, gold and money, with a chance of failure.
// Base items are first only noted, then the price and materials are spent, then the chance is
// drawn, and only a success consumes the base items and hands out products.
void AssembleFeature::assemble(WorldPlayer& player, const net::NetCommand& request)
{
    const auto& ask = static_cast<const AssembleItemRequest&>(request);
    AssembleItemAnswer answer;
    answer.assembleRuleIndex = ask.assembleRuleIndex;
    const auto refuse = [&](const std::string& why) {
        player.log("assemble: rule " + std::to_string(ask.assembleRuleIndex) + " refused: " + why);
        player.send(answer);
    };
    std::int32_t ownerLevel = 0;
    const std::optional<std::string> owner = ownerOf(player, ask.ownerId, ask.ownerType, &ownerLevel);
    if (!owner)
        return refuse("the owner is not the player's");
    const Tables tables(player.content());
    const rapidjson::Value* rule = tables.rule(ask.assembleRuleIndex);
    if (!rule)
        return refuse("no such rule");
    const auto targets = countsOf(JSONUtil::getObject(rule, {"targetItems"}));
    if (targets.empty())
        return refuse("no product");
    // Product codes are checked before anything is spent, so a rule naming an unknown item costs
    // the player nothing.
    for (const auto& [code, count] : targets)
        if (!tables.row(code))
            return refuse("product " + code + " is not in the tables");
    // This is the level of the named owner, a hero or the role, while playerLevelGE in the
    // condition looks at the player's level.
    if (ownerLevel < JSONUtil::getInt(rule, {"mercLevel"}))
        return refuse("owner level");
    std::string why;
    if (!conditionHolds(player, JSONUtil::getObject(rule, {"condition"}), why))
        return refuse(why);
    const std::int32_t gold = std::max(0, JSONUtil::getInt(rule, {"costGold"}));
    const std::int32_t money = std::max(0, JSONUtil::getInt(rule, {"costCoin"}));
    if (gold > player.player().info.gold)
        return refuse("gold");
    if (money > player.player().info.money)
        return refuse("money");
    const auto materials = countsOf(JSONUtil::getObject(rule, {"materials"}));
    const Bag bag = BagFeature::bagOf(player);
    // One material may be spread over several cells, so the counts are summed, in 64 bits, before
    // the comparison: stacks of 6 and 5 meet a need of 10.
    for (const auto& [code, count] : materials) {
        std::uint64_t have = 0;
        for (const auto& [cell, item] : bag)
            if (item.itemCode == code)
                have += item.count;
        if (have < count)
            return refuse("material " + code + " short");
    }
    // Base units: the owner's worn items first, then the bag's, at the maximum level when the rule asks.
    const bool needMax = JSONUtil::getBoolean(rule, {"baseItemNeedMaxLevel"});
    std::vector<Located> bases;
    // Shared by all base codes of the rule, so the whole request uses at most one worn item, not
    // one for each code.
    bool wornTaken = false;
    for (const auto& [baseCode, count] : countsOf(JSONUtil::getObject(rule, {"baseItems"}))) {
        // Named: clang 14 does not let a lambda capture a structured binding.
        const std::string& code = baseCode;
        const std::int32_t maxLevel = JSONUtil::getInt(tables.row(code), {"properties", "maxLevel"});
        const auto fits = [&code, needMax, maxLevel](const BagItem& item) {
            return item.itemCode == code && (!needMax || static_cast<std::int32_t>(item.level) == maxLevel);
        };
        std::uint32_t found = 0;
        // One worn item at most: the product takes its place.
        for (const auto& [kind, item] : EquipFeature::wornOf(player, *owner))
            if (!wornTaken && found < count && fits(item)) {
                bases.push_back(Located{item, *owner, kind, 0});
                wornTaken = true;
                ++found;
            }
        // Cells of a code that is also a material are passed over: materials are taken by code
        // before the base cells are cleared, and the same units must not serve as both. A worn
        // item of such a code can still be a base.
        for (const auto& [cell, item] : bag)
            if (found < count && fits(item) && materials.find(code) == materials.end()) {
                bases.push_back(Located{item, std::nullopt, 0, cell});
                ++found;
            }
        if (found < count)
            return refuse("base item " + code + " short");
    }
    // Spending comes before the draw, so a failed attempt costs gold, money and materials but
    // leaves the base items and their experience as they were.
    chargeGold(player, gold);
    chargeMoney(player, money);
    // The bag was counted above, so a failure here contradicts that count and is raised as an
    // exception instead of an ordinary refusal.
    if (!materials.empty() && !BagFeature::take(player, materials))
        throw std::runtime_error("assemble: the materials counted could not be taken");
    const double chance = JSONUtil::getNumber(rule, {"baseChance"});
    // The chance becomes a bound on the draw. If the scale were 10000, a chance of 0.25 would give
    // 2500: a draw of 2499 succeeds and 2500 fails. Values outside 0 to 1 are clamped first.
    const auto needed = static_cast<std::uint64_t>(std::clamp(chance, 0.0, 1.0) * CHANCE_SCALE);
    if (player.draw(NAME, CHANCE_SCALE) >= needed) {
        player.log("assemble: rule " + std::to_string(ask.assembleRuleIndex) + " failed its roll");
        player.send(answer);
        return;
    }
    // The product takes the place of the first worn base item, with the experience every base unit carries.
    std::int64_t carried = 0;
    std::vector<std::uint32_t> cells;
    // Points into bases, which must not grow or be reordered while this is in use.
    const Located* inPlace = nullptr;
    for (const Located& base : bases) {
        // The experience must be read before the next line erases its entry.
        carried += tables.swallowExp(base.item, expOf(player, base.item.itemId));
        setExp(player, base.item.itemId, 0);
        if (base.owner)
            inPlace = &base;
        else
            cells.push_back(base.cell);
    }
    if (!cells.empty())
        BagFeature::clearCells(player, cells);
    const std::string main = JSONUtil::getStr(rule, {"mainTargetItem"});
    // With a single product, or a main target that is not among the products, the first code in
    // map order is chosen; otherwise the main target is.
    const std::string placed = targets.size() == 1 || !targets.contains(main) ? targets.begin()->first : main;
    std::vector<std::pair<std::string, std::uint32_t>> given;
    for (const auto& [code, count] : targets) {
        // One unit of the chosen product goes to the worn place and is left out of the bag's
        // share. For two A and one B with A chosen, one A is worn and one A and one B go to the
        // bag; with no worn base, the full counts do.
        const std::uint32_t rest = code == placed && inPlace ? count - 1 : count;
        if (rest > 0)
            given.emplace_back(code, rest);
    }
    if (inPlace) {
        // The product keeps the worn item's id, so its experience is saved under that id again,
        // after the loop above cleared the old entry.
        BagItem product{inPlace->item.itemId, placed, 1, 0};
        grow(tables, tables.row(placed), product, carried);
        store(player, *inPlace, product);
        setExp(player, product.itemId, static_cast<std::int32_t>(carried));
        ItemInfoCheckNotify records;
        records.items.push_back(recordOf(product, static_cast<std::int32_t>(carried)));
        player.send(records);
    }
    // Products are given after the base cells are emptied, so the bag is asked for room only once
    // the consumed items are out of it.
    if (!given.empty() && !BagFeature::give(player, given))
        throw std::runtime_error("assemble: the bag has no room for the product");
    answer.isSucceeded = true;
    player.send(answer);
}

} // namespace kv::world
