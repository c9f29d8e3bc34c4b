/*
 * Keeps the item worn in each equipment kind, fed by change lists from the server, and answers
 * lookups, counts and named conditions from it. init connects it: it subscribes onPlayerEquipCheck
 * and registers the conditions. Each usable entry of a notify updates two maps keyed by the kind
 * as decimal text. Lookups go from the kind to the item id in m_equipKindMap, from the id to the
 * record in GameItemManager, and from the record's itemCode to its configuration. The conditions
 * all run through playerEquipmentConditionFun, which builds on these lookups.
 */
#include "items/equip/PlayerEquipmentManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Numbers.h"
#include "game/item/GameItemManager.h"
#include "items/equip/EquipmentKind.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/login/player.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

using base::JSONUtil;
using namespace net::messages;

namespace {

std::string conditionText(std::string_view key, const std::vector<std::string>& args = {})
{
    return ui::DiversityManager::getString("Condition", key, args);
}

// Drops the fraction towards zero, so a limit of 20.9 reads "20" in a failure text.
std::string intText(double v) { return std::to_string(base::toInt32(std::trunc(v))); }

} // namespace

const std::array<std::string_view, 13> PlayerEquipmentManager::CONDITIONS = {
    "hasEquipments",      "hasAnyEquipments",     "notHaveEquips",        "notHaveAnyEquips", "hasEquipedLevelGE",
    "hasEquipedLevelLE",  "hasEquipedAnyLevelGE", "hasEquipedAnyLevelLE", "anyEquipRankLE",   "anyEquipRankGE",
    "equipedRankCountLE", "equipedRankCountGE",   "totalEquipLvGE"};

PlayerEquipmentManager::PlayerEquipmentManager(EquipmentSurroundings& surroundings)
    : m_env(surroundings)
{
}

// The registered conditions capture this, so each name is overwritten with an empty function
// before the object goes. An instance that never registered leaves the registry alone.
PlayerEquipmentManager::~PlayerEquipmentManager()
{
    m_check = {};
    if (m_conditionsRegistered)
        for (std::string_view name : CONDITIONS)
            game::ConditionManager::regConditionFunction(name, {});
}

void PlayerEquipmentManager::init(net::GameClient& client)
{
    client.regNetCommand<PlayerEquipCheckNotify, EquipmentUpRankAnswer>();
    m_check = client.on(this, &PlayerEquipmentManager::onPlayerEquipCheck, 0);
    regCondition();
}

void PlayerEquipmentManager::clearAll()
{
    m_equipKindMap.clear();
    m_equipArray.clear();
}

void PlayerEquipmentManager::onPlayerEquipCheck(const PlayerEquipCheckNotify& notify)
{
    // A list of changes: kinds it does not name keep what they hold.
    for (const auto& entry : notify.equips) {
        if (!entry)
            continue;
        const std::string key = std::to_string(entry->equipKind);
        if (entry->itemInfo && !entry->itemInfo->itemId.empty()) {
            // The record goes into the registry along with the id, because getEquipKindItemInfo
            // finds a worn item by looking its id up there, not in m_equipArray.
            game::GameItemManager::addItemInfo(entry->itemInfo);
            m_equipKindMap[key] = entry->itemInfo->itemId;
            m_equipArray[key] = entry->itemInfo;
        } else {
            // A missing record or an empty item id means the kind is now bare, so both maps lose
            // the key and stay in step.
            m_equipKindMap.erase(key);
            m_equipArray.erase(key);
        }
    }
}

std::string PlayerEquipmentManager::getEquipKindItemId(std::int32_t kind) const
{
    const auto it = m_equipKindMap.find(std::to_string(kind));
    return it == m_equipKindMap.end() ? std::string() : it->second;
}

PlayerEquipmentManager::ItemInfoPtr PlayerEquipmentManager::getEquipKindItemInfo(std::int32_t kind) const
{
    const std::string id = getEquipKindItemId(kind);
    return id.empty() ? nullptr : game::GameItemManager::getItemInfo(id);
}

const base::JsonValue* PlayerEquipmentManager::getEquipItemInfo(std::int32_t kind) const
{
    // Null covers a bare kind, a record the registry does not give and a record without a code;
    // callers have to test for it.
    const ItemInfoPtr item = getEquipKindItemInfo(kind);
    if (!item || item->itemCode.empty())
        return nullptr;
    return game::GameItemManager::getItemConfig(item->itemCode);
}

void PlayerEquipmentManager::unloadEquipByKind(std::int32_t kind)
{
    // The range check comes before the cast to unsigned, where a negative kind would wrap to a
    // huge number.
    if (getEquipKindItemId(kind).empty() || kind < 0 || kind > 255)
        return;
    auto request = std::make_shared<TakeOffEquipRequest>();
    request->equipKind = static_cast<std::uint32_t>(kind);
    m_env.send(request);
}

std::vector<std::pair<std::int32_t, const base::JsonValue*>> PlayerEquipmentManager::wornConfigs() const
{
    std::vector<std::pair<std::int32_t, const base::JsonValue*>> out;
    // The map is sorted by text, so kind 100 comes before kind 11. A worn item without a
    // configuration keeps its entry with a null pointer, which the callers skip.
    for (const auto& [key, id] : m_equipKindMap) {
        const std::int32_t kind = JSONUtil::parseIntValue(key);
        out.emplace_back(kind, getEquipItemInfo(kind));
    }
    return out;
}

// Counts worn items of at least this rank, where getkindLvEquipCont2 counts those of at most this
// rank. With worn ranks 2, 3 and 5 and a rank of 3, both return 2, since the item of equal rank is
// in both counts.
std::int32_t PlayerEquipmentManager::getkindLvEquipCont(std::int32_t rank) const
{
    std::int32_t count = 0;
    for (const auto& [kind, config] : wornConfigs())
        count += config && JSONUtil::getNumber(config, {"rank"}) >= rank ? 1 : 0;
    return count;
}

std::int32_t PlayerEquipmentManager::getkindLvEquipCont2(std::int32_t rank) const
{
    std::int32_t count = 0;
    for (const auto& [kind, config] : wornConfigs())
        count += config && JSONUtil::getNumber(config, {"rank"}) <= rank ? 1 : 0;
    return count;
}

std::int32_t PlayerEquipmentManager::getAllEquipLv() const
{
    // Summed in 64 bits and capped before the narrowing, so a very large total stops at INT32_MAX
    // instead of wrapping.
    std::int64_t sum = 0;
    for (const auto& [key, id] : m_equipKindMap)
        if (const ItemInfoPtr item = getEquipKindItemInfo(JSONUtil::parseIntValue(key)))
            sum += item->level;
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
}

void PlayerEquipmentManager::upgradeEquipment(std::int32_t kind)
{
    const ItemInfoPtr item = getEquipKindItemInfo(kind);
    if (!item) {
        m_env.showLiteMessage(ui::DiversityManager::getString("Common", "notHaveEquip"));
        return;
    }
    m_env.showEquipUpgrade(item);
}

// Compares the id of one particular item, while hasEquipment compares the itemCode that items of
// the same sort share.
bool PlayerEquipmentManager::hasEquipedById(std::string_view itemId) const
{
    if (itemId.empty())
        return false;
    for (const auto& [key, id] : m_equipKindMap)
        if (id == itemId)
            return true;
    return false;
}

bool PlayerEquipmentManager::hasEquipment(std::string_view itemCode) const
{
    if (itemCode.empty())
        return false;
    // The configuration of the code names the one kind it belongs to, and only that slot is
    // examined. A code without a configured kind yields -1 and counts as not worn.
    const std::int32_t kind =
        JSONUtil::getInt(game::GameItemManager::getItemConfig(itemCode), {"properties", "kind"}, -1);
    if (kind == -1)
        return false;
    const ItemInfoPtr item = getEquipKindItemInfo(kind);
    return item && item->itemCode == itemCode;
}

bool PlayerEquipmentManager::hasEquipments(const base::JsonValue* codes) const
{
    if (!codes || codes->IsNull())
        return false;
    if (!codes->IsArray())
        return hasEquipment(JSONUtil::toText(*codes));
    // The first code not worn settles it. An empty list therefore gives true here but false in
    // hasAnyEquipments.
    for (const auto& code : codes->GetArray())
        if (!hasEquipment(JSONUtil::toText(code)))
            return false;
    return true;
}

bool PlayerEquipmentManager::hasAnyEquipments(const base::JsonValue* codes) const
{
    if (!codes || codes->IsNull())
        return false;
    if (!codes->IsArray())
        return hasEquipment(JSONUtil::toText(*codes));
    for (const auto& code : codes->GetArray())
        if (hasEquipment(JSONUtil::toText(code)))
            return true;
    return false;
}

void PlayerEquipmentManager::regCondition()
{
    // One function serves all the names; the registry passes the name back, and that picks the
    // branch. A name added to CONDITIONS also needs a branch there, or its condition is false.
    for (std::string_view name : CONDITIONS)
        game::ConditionManager::regConditionFunction(
            name, [this](const std::string& n, const base::JsonValue& v) { return playerEquipmentConditionFun(n, v); });
    m_conditionsRegistered = true;
}

game::ConditionResult PlayerEquipmentManager::playerEquipmentConditionFun(const std::string& name,
                                                                          const base::JsonValue& value) const
{
    game::ConditionResult out(false, "");
    // An empty optional keeps a bare slot apart from an item of level 0, which would otherwise
    // pass the "LE" checks.
    const auto levelOf = [this](std::int32_t kind) -> std::optional<double> {
        const ItemInfoPtr item = getEquipKindItemInfo(kind);
        return item ? std::optional<double>(item->level) : std::nullopt;
    };
    if (name == "hasEquipments" || name == "notHaveAnyEquips" || name == "hasAnyEquipments" ||
        name == "notHaveEquips") {
        // The names mislead, so go by the pairing: "notHaveAnyEquips" negates hasEquipments and
        // holds as soon as one listed code is not worn, while "notHaveEquips" negates
        // hasAnyEquipments and holds only when none is worn.
        const bool all = name == "hasEquipments" || name == "notHaveAnyEquips";
        const bool held = all ? hasEquipments(&value) : hasAnyEquipments(&value);
        out.result = name.starts_with("has") ? held : !held;
        if (!out.result)
            out.failDetail = conditionText(name);
        return out;
    }
    const bool le = name.ends_with("LE");
    // The suffix of the name sets the direction for the branches below, and both directions
    // include the limit itself.
    const auto within = [le](double have, double limit) { return le ? have <= limit : have >= limit; };
    if (name == "hasEquipedLevelGE" || name == "hasEquipedLevelLE") {
        // Starts true and looks for a failure, so an empty object or a value that is no object
        // passes. Keys are kinds and values are levels: for "GE" with {"11": 30, "14": 20}, a ring
        // of level 35 and a hat of level 18 fail at kind 14, and the text gets that kind's name
        // and "20". A bare slot fails in both directions.
        out.result = true;
        if (value.IsObject())
            for (const auto& m : value.GetObject()) {
                const std::int32_t kind = JSONUtil::parseIntValue(m.name.GetString());
                const double limit = JSONUtil::toNumber(m.value);
                const auto level = levelOf(kind);
                if (!level || !within(*level, limit)) {
                    out.result = false;
                    out.failDetail = conditionText(name, {EquipmentKind::getEquipKindName(kind), intText(limit)});
                    break;
                }
            }
        return out;
    }
    if (name == "hasEquipedAnyLevelGE" || name == "hasEquipedAnyLevelLE") {
        // Here one fitting entry is enough. The result starts false, so bare slots are passed over
        // and an empty object fails.
        if (value.IsObject())
            for (const auto& m : value.GetObject()) {
                const auto level = levelOf(JSONUtil::parseIntValue(m.name.GetString()));
                if (level && within(*level, JSONUtil::toNumber(m.value))) {
                    out.result = true;
                    break;
                }
            }
        if (!out.result)
            out.failDetail = conditionText(name);
        return out;
    }
    if (name == "anyEquipRankLE" || name == "anyEquipRankGE") {
        const double limit = JSONUtil::toNumber(value);
        // One worn item within the limit is enough; with nothing worn, both directions fail.
        for (const auto& [kind, config] : wornConfigs())
            if (config && within(JSONUtil::getNumber(config, {"rank"}), limit)) {
                out.result = true;
                break;
            }
        return out;
    }
    if (name == "equipedRankCountLE" || name == "equipedRankCountGE") {
        out.result = true;
        if (value.IsObject())
            for (const auto& m : value.GetObject()) {
                const std::int32_t rank = JSONUtil::parseIntValue(m.name.GetString());
                // The suffix turns both comparisons. For {"3": 2}, "GE" asks for at least two
                // items of rank 3 or higher, and "LE" for at most two items of rank 3 or lower.
                // Every entry has to hold.
                const double count = le ? getkindLvEquipCont2(rank) : getkindLvEquipCont(rank);
                if (!within(count, JSONUtil::toNumber(m.value))) {
                    out.result = false;
                    break;
                }
            }
        return out;
    }
    if (name == "totalEquipLvGE") {
        // With nothing worn the sum is 0, which still meets a limit of 0 or less.
        out.result = getAllEquipLv() >= JSONUtil::toNumber(value);
        return out;
    }
    return out;
}

} // namespace kv::items
