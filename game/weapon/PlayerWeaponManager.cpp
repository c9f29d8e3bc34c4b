/*
 * Mirrors the player's weapon state from network messages and answers queries about it, including
 * those of the condition system. init() hooks the handlers and registers the condition names; the
 * handlers then fill the maps of collected weapons, equipped ids, slot levels and bag contents
 * that the queries read. Requests go out through the surroundings object and leave these maps
 * untouched, so a change shows once a later message brings it. Fragment totals are adjusted entry
 * by entry, while the fashion lookup by item code is rebuilt after a batch. Settings, player level
 * and gold are read from the surroundings on demand.
 */
#include "game/weapon/PlayerWeaponManager.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "game/weapon/WeaponRobRules.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/bag/playerBag.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

using base::JSONUtil;
using namespace net::messages;

namespace {

// onBagCheck handles these two bag numbers and ignores messages about other bags.
constexpr std::int32_t FRAGMENT_BAG = 2;
constexpr std::int32_t FASHION_BAG = 3;

double numberOf(const base::JsonValue& v) { return JSONUtil::toNumber(v); }

// The condition's own name serves as the text key, so renaming a condition also means renaming its
// text.
std::string languageText(std::string_view key, const std::vector<std::string>& args = {})
{
    return ui::DiversityManager::getString("Condition", key, args);
}

// Drops the fraction toward zero before printing: 7.9 gives "7" and -7.9 gives "-7".
std::string intText(double v) { return std::to_string(base::toInt32(std::trunc(v))); }

} // namespace

// These names are registered by init() and must match the strings compared in
// playerWeaponConditionFun; a name without a branch there ends as a plain failure with no text.
// The LE or GE ending is significant, because it selects the direction of the comparison.
const std::array<std::string_view, 18> PlayerWeaponManager::CONDITIONS = {"hasCollectedWeapons",
                                                                          "hasCollectedAnyWeapons",
                                                                          "hasEquipedWeapons",
                                                                          "hasEquipedAnyWeapons",
                                                                          "hasNotEquipedWeapons",
                                                                          "hasNotEquipedAnyWeapons",
                                                                          "equipedWeaponNumLE",
                                                                          "equipedWeaponNumGE",
                                                                          "weaponLevelLE",
                                                                          "weaponLevelGE",
                                                                          "anyWeaponLevelLE",
                                                                          "anyWeaponLevelGE",
                                                                          "weaponSlotLvLE",
                                                                          "weaponSlotLvGE",
                                                                          "anyWeaponSlotLvLE",
                                                                          "anyWeaponSlotLvGE",
                                                                          "hasRankCollWeaponFashions",
                                                                          "hasAnyRankCollWeaponFashions"};

PlayerWeaponManager::PlayerWeaponManager(const WeaponManager& table, WeaponSurroundings& surroundings)
    : m_table(table)
    , m_env(surroundings)
{
}

// The registered condition functions capture this, so they are replaced by empty ones before the
// object goes away. The flag keeps a manager that never ran init() from wiping functions it did
// not register.
PlayerWeaponManager::~PlayerWeaponManager()
{
    m_listeners.clear();
    if (m_conditionsRegistered)
        for (std::string_view name : CONDITIONS)
            ConditionManager::regConditionFunction(name, {});
}

void PlayerWeaponManager::init(net::GameClient& client)
{
    client.regNetCommand<UseWeaponNotify, WeaponCheckNotify, UpgradeWeaponAnswer, UpgradeWeaponSlotAnswer,
                         UseWeaponEquipAnswer, AssembleWeaponEquipAnswer, RobFragmentInfoCheckNotify,
                         RobFragmentListCheckNotify, RobTimesCheckNotify>();
    // Dropping the old handles first keeps a repeated init() from piling up a second set in the
    // list.
    m_listeners.clear();
    m_listeners.push_back(client.on(this, &PlayerWeaponManager::onUseWeaponCheck, 0));
    m_listeners.push_back(client.on(this, &PlayerWeaponManager::onWeaponCheck, 0));
    m_listeners.push_back(client.on(this, &PlayerWeaponManager::onBagCheck, 1));
    m_listeners.push_back(client.on(this, &PlayerWeaponManager::onWeaponSlot, 0));
    m_listeners.push_back(client.on(this, &PlayerWeaponManager::onWeaponCheckOne, 0));
    m_listeners.push_back(client.on(this, &PlayerWeaponManager::onRobTimesCheck, 0));
    m_listeners.push_back(client.on(this, &PlayerWeaponManager::onRobFragmentInfo, 0));
    for (std::string_view name : CONDITIONS)
        ConditionManager::regConditionFunction(
            name, [this](const std::string& n, const base::JsonValue& v) { return playerWeaponConditionFun(n, v); });
    m_conditionsRegistered = true;
}

// Empties the mirrored player state but leaves the listeners and condition functions in place, so
// the same object can be filled again by later messages without another init(). The equipped count
// is zeroed by hand because recount() is not run here.
void PlayerWeaponManager::clearAll()
{
    m_collectedWeapons.clear();
    m_equipedWeapons.clear();
    m_equipedWeaponNum = 0;
    m_slotLevels.clear();
    m_weaponFragmentBagMap.clear();
    m_weaponFragmentCountMap.clear();
    m_weaponEquipBagMap.clear();
    m_weaponEquipMap.clear();
    m_robLeftTimes = 0;
    m_robItemCode.clear();
    m_robplayerId.clear();
    m_robInfoArray.clear();
}

// Empty strings in the equipped list stand for empty slots, so the count can be lower than the
// list's size: {"a", "", "b"} gives 2. It must run after each replacement of the list, or the
// equipedWeaponNum conditions would compare a stale number.
void PlayerWeaponManager::recount()
{
    m_equipedWeaponNum = static_cast<std::int32_t>(
        std::count_if(m_equipedWeapons.begin(), m_equipedWeapons.end(), [](const auto& id) { return !id.empty(); }));
}

// Collected weapons are merged by id: an entry replaces the one with the same id, and weapons the
// message does not mention stay. The equipped list, in contrast, is replaced as a whole.
void PlayerWeaponManager::onWeaponCheck(const WeaponCheckNotify& notify)
{
    // Null entries are skipped, so a stored id has a real info behind it and getHasWeapon can use
    // null to mean "not collected".
    for (const auto& info : notify.hasWeaponList)
        if (info)
            m_collectedWeapons[info->weaponId] = info;
    m_equipedWeapons = notify.useWeapon;
    recount();
}

void PlayerWeaponManager::onUseWeaponCheck(const UseWeaponNotify& notify)
{
    m_equipedWeapons = notify.equipedWeaponIds;
    recount();
}

// Each entry describes the new content of one bag position; a null itemInfo means the position is
// now empty. Positions that are not mentioned keep their content.
void PlayerWeaponManager::onBagCheck(const PlayerBagItemCheckNotify& notify)
{
    const auto bag = static_cast<std::int32_t>(notify.bagIndex);
    if (bag != FRAGMENT_BAG && bag != FASHION_BAG)
        return;
    for (const auto& entry : notify.items) {
        if (!entry)
            continue;
        if (bag == FRAGMENT_BAG) {
            // The position's previous stack is taken out of the totals before the new one is
            // added. If position 4 held 5 of a code and now holds 8, the total changes by -5 and
            // +8, a net 3. This must happen before the position is overwritten, since the old code
            // and count are read from it, and the two codes may differ.
            if (const auto old = m_weaponFragmentBagMap.find(entry->bagIndex);
                old != m_weaponFragmentBagMap.end() && old->second)
                m_weaponFragmentCountMap[old->second->itemCode] -= old->second->itemCount;
            // A null is stored too, so the next message for this position finds nothing left to
            // subtract.
            m_weaponFragmentBagMap[entry->bagIndex] = entry->itemInfo;
            if (entry->itemInfo)
                m_weaponFragmentCountMap[entry->itemInfo->itemCode] += entry->itemInfo->itemCount;
        } else {
            m_weaponEquipBagMap[entry->bagIndex] = entry->itemInfo;
        }
    }
    // Rebuilt once after the whole batch, so an item that moved between positions is found at its
    // new place whatever the order of the entries.
    if (bag == FASHION_BAG)
        refreshWeaponEquipMap();
}

// Indexes the fashion bag by item code. When several positions hold the same code, the one visited
// last is kept, so this map tells whether a code is held, not how many there are;
// getWeaponFashionRankNUm counts positions instead.
void PlayerWeaponManager::refreshWeaponEquipMap()
{
    m_weaponEquipMap.clear();
    for (const auto& [position, item] : m_weaponEquipBagMap)
        if (item)
            m_weaponEquipMap[item->itemCode] = item;
}

// The message names slots by text keys, and levels are merged, so slots it leaves out keep their
// level.
void PlayerWeaponManager::onWeaponSlot(const UpgradeWeaponSlotAnswer& answer)
{
    for (const auto& [slot, level] : answer.slotLevels) {
        // The fallback of -1 lets the check below drop a key that yields no index, instead of
        // writing its level to slot 0.
        const std::int32_t index = JSONUtil::parseIntValue(slot, -1);
        if (index >= 0)
            m_slotLevels[static_cast<std::uint32_t>(index)] = static_cast<std::int32_t>(level);
    }
}

// Replaces the whole info of one weapon, which also updates the worn equip id that
// getWeaponEquipItemInfoById reads.
void PlayerWeaponManager::onWeaponCheckOne(const UseWeaponEquipAnswer& answer)
{
    if (answer.weaponInfo)
        m_collectedWeapons[answer.weaponInfo->weaponId] = answer.weaponInfo;
}

// The merge takes the current list and the news and returns a new list; its rules live in
// WeaponRobRules.
void PlayerWeaponManager::onRobFragmentInfo(const RobFragmentInfoCheckNotify& notify)
{
    m_robInfoArray = WeaponRobRules::merge(m_robInfoArray, notify.robInfo);
}

void PlayerWeaponManager::onRobTimesCheck(const RobTimesCheckNotify& notify)
{
    m_robLeftTimes = static_cast<std::int32_t>(notify.robTimes);
}

PlayerWeaponManager::WeaponInfoPtr PlayerWeaponManager::getHasWeapon(std::string_view weaponId) const
{
    const auto it = m_collectedWeapons.find(weaponId);
    return it == m_collectedWeapons.end() ? nullptr : it->second;
}

// A weapon that is not collected has level 0, so a weaponLevelLE condition passes for it and a
// weaponLevelGE condition with a positive limit fails.
std::int32_t PlayerWeaponManager::getWeaponLevel(std::string_view weaponId) const
{
    const auto w = getHasWeapon(weaponId);
    return w ? w->weaponLevel : 0;
}

std::vector<std::string> PlayerWeaponManager::getCollectedWeaponsIDArr() const
{
    std::vector<std::string> ids;
    for (const auto& [id, info] : m_collectedWeapons)
        ids.push_back(id);
    return ids;
}

// Goes from weapon to the item it wears: the info's equip item id is looked up through the
// surroundings. Null covers both a weapon not collected and one wearing nothing.
PlayerWeaponManager::ItemInfoPtr PlayerWeaponManager::getWeaponEquipItemInfoById(std::string_view weaponId) const
{
    const auto w = getHasWeapon(weaponId);
    if (!w || w->weaponEquipItemId.empty())
        return nullptr;
    return m_env.itemInfo(w->weaponEquipItemId);
}

// Searches by item code among the fashion items held in the bag, worn or not, unlike the lookup by
// weapon id above.
PlayerWeaponManager::ItemInfoPtr PlayerWeaponManager::getWeaponEquipItemInfo(std::string_view equipItemCode) const
{
    const auto it = m_weaponEquipMap.find(equipItemCode);
    return it == m_weaponEquipMap.end() ? nullptr : it->second;
}

// Totals are summed as they arrive and cut to a whole number here; an unknown code counts as 0.
std::int32_t PlayerWeaponManager::getWeaponFragmentCount(std::string_view fragmentItemCode) const
{
    const auto it = m_weaponFragmentCountMap.find(fragmentItemCode);
    return it == m_weaponFragmentCountMap.end() ? 0 : base::toInt32(std::trunc(it->second));
}

// The worn equip item decides the code; without one the table's code for the weapon is used. An
// empty string means an empty slot, a slot past the list's end, or a weapon for which the table
// has no code.
std::string PlayerWeaponManager::slotItemCode(std::size_t slot) const
{
    if (slot >= m_equipedWeapons.size() || m_equipedWeapons[slot].empty())
        return {};
    const std::string& id = m_equipedWeapons[slot];
    if (const auto worn = getWeaponEquipItemInfoById(id))
        return worn->itemCode;
    return m_table.getWeaponFirthItemCode(id).value_or("");
}

// Takes the first filled slot, so with {"", "b", "c"} the answer comes from slot 1. The result is
// null when no slot is filled, whereas a filled slot without a code gives an empty string.
std::optional<std::string> PlayerWeaponManager::getUsingWeaponItemCode() const
{
    for (std::size_t i = 0; i < m_equipedWeapons.size(); ++i)
        if (!m_equipedWeapons[i].empty())
            return slotItemCode(i);
    return std::nullopt;
}

// The caller supplies the random source: draw receives the number of candidates and returns an
// index.
std::string PlayerWeaponManager::getRandomWeaponItemCode(const std::function<std::uint64_t(std::uint64_t)>& draw) const
{
    std::vector<std::string> ids;
    for (const auto& [id, info] : m_collectedWeapons)
        if (!id.empty())
            ids.push_back(id);
    // The empty check must come before the clamp, because size() - 1 on an empty list would wrap
    // around to a huge unsigned number.
    if (ids.empty() || !draw)
        return {};
    // A draw outside the range is pulled to the last id: with 4 weapons, 4 or 9 becomes 3.
    const std::uint64_t index = std::min<std::uint64_t>(draw(ids.size()), ids.size() - 1);
    return m_table.getWeaponFirthItemCode(ids[index]).value_or("");
}

void PlayerWeaponManager::sendUseWeaponRequest(std::int32_t weaponSlotIndex, const std::string& useWeaponId)
{
    auto request = std::make_shared<UseWeaponRequest>();
    // A negative index becomes 0 before the cast, since -1 as an unsigned number would be
    // 4294967295.
    request->weaponSlotIndex = static_cast<std::uint32_t>(std::max(0, weaponSlotIndex));
    request->useWeaponId = useWeaponId;
    m_env.send(request);
}

std::int32_t PlayerWeaponManager::weaponUpgradeLevel() const
{
    return JSONUtil::getInt(m_env.numberSettings(), {"weaponUpgradeLevel"});
}

// The price list starts with the price for level 1, so the index is the level minus one, held
// within the list. With three prices, level 0 or 1 reads the first, level 3 the last, and level 5
// still the last. A missing or empty list costs 0.
std::int32_t PlayerWeaponManager::getSlotUpgradeGold(std::int32_t slotLevel) const
{
    const base::JsonValue* golds = JSONUtil::getObject(m_env.numberSettings(), {"weaponSetting", "slotUpGolds"});
    if (!golds || !golds->IsArray() || golds->Empty())
        return 0;
    const auto index = std::clamp<std::int64_t>(static_cast<std::int64_t>(slotLevel) - 1, 0, golds->Size() - 1);
    return base::toInt32(numberOf((*golds)[static_cast<rapidjson::SizeType>(index)]));
}

// Checks run from the cheapest refusal to the gold check, and the request is sent when they all
// pass. A weapon that is unknown to the table or not collected is refused silently; a player level
// that is too low or already matched by the weapon shows a message.
void PlayerWeaponManager::upgradeWeapon(std::string_view weaponId)
{
    const auto weapon = getHasWeapon(weaponId);
    if (!m_table.getConfig(weaponId) || !weapon)
        return;
    const std::int32_t level = m_env.playerLevel();
    const std::int32_t open = weaponUpgradeLevel();
    if (level < open) {
        m_env.showLiteMessage(
            ui::DiversityManager::getString("weaponUI", "upgradeOpenLevel", {{std::to_string(open)}}));
        return;
    }
    // The weapon may not pass the player: at player level 20 a level 19 weapon goes on to the gold
    // check, and a level 20 weapon stops here.
    if (weapon->weaponLevel >= level) {
        m_env.showLiteMessage(ui::DiversityManager::getString("weaponUI", "weaponLevelPlayerLevel"));
        return;
    }
    if (!m_env.checkPlayerGold(m_table.getWeaponUpgradeGold(weaponId, weapon->weaponLevel)))
        return;
    auto request = std::make_shared<UpgradeWeaponRequest>();
    request->weaponId = std::string(weaponId);
    m_env.send(request);
}

void PlayerWeaponManager::sendUpgradeSlotRequest(std::int32_t slotIndex)
{
    auto request = std::make_shared<UpgradeWeaponSlotRequest>();
    request->slotIndex = static_cast<std::uint32_t>(std::max(0, slotIndex));
    m_env.send(request);
}

// Gives the raw level, 0 for a slot no message has mentioned. The slot level conditions use this
// value, while upgrade prices and limits go through slotLevel().
std::int32_t PlayerWeaponManager::getWeaponSlotLv(std::size_t slot) const
{
    const auto it = m_slotLevels.find(static_cast<std::uint32_t>(slot));
    return it == m_slotLevels.end() ? 0 : it->second;
}

// Slots count from level 1 for upgrades, so a slot without a reported level is treated as level 1.
std::int32_t PlayerWeaponManager::slotLevel(std::size_t slot) const
{
    const std::int32_t level = getWeaponSlotLv(slot);
    return level > 0 ? level : 1;
}

// The number of collected weapons that opens the slot, as isSlotOpen compares it. The first slot
// needs 1 here and is open regardless there; indexes from 2 up share the third slot's setting.
std::int32_t PlayerWeaponManager::slotOpenNumber(std::size_t slot) const
{
    if (slot == 0)
        return 1;
    const char* key = slot == 1 ? "open2thWeapon" : "open3thWeapon";
    return JSONUtil::getInt(m_env.numberSettings(), {"weaponSetting", key});
}

// The first slot is open from the start; the others open once enough weapons are collected. With a
// setting of 5, 4 collected weapons leave the slot closed and 5 open it.
bool PlayerWeaponManager::isSlotOpen(std::size_t slot) const
{
    if (slot == 0)
        return true;
    if (slot >= SLOT_COUNT)
        return false;
    const base::JsonValue* setting = JSONUtil::getObject(m_env.numberSettings(), {"weaponSetting"});
    const char* key = slot == 1 ? "open2thWeapon" : "open3thWeapon";
    const base::JsonValue* need = JSONUtil::getObject(setting, {key});
    // A missing or non-numeric setting keeps the slot closed; reading it as 0 would open it for
    // everyone.
    if (!need || !need->IsNumber())
        return false;
    return static_cast<double>(m_collectedWeapons.size()) >= need->GetDouble();
}

std::optional<std::size_t> PlayerWeaponManager::openEmptySlot() const
{
    // The equipped list may be shorter than the number of slots, so an index past its end also
    // counts as empty. The lowest such open slot wins.
    for (std::size_t i = 0; i < SLOT_COUNT; ++i)
        if (isSlotOpen(i) && (i >= m_equipedWeapons.size() || m_equipedWeapons[i].empty()))
            return i;
    return std::nullopt;
}

// Free attempts plus bought ones minus used ones: 5 free, 2 bought and 4 used leave 3.
std::int32_t PlayerWeaponManager::robWeaponFragmentCount() const
{
    return JSONUtil::getInt(m_env.numberSettings(), {"robSetting", "freeTimes"}) +
           m_env.counterNumOfTiming("$robBuyTimes") - m_env.counterNumOfTiming("$robFragment");
}

bool PlayerWeaponManager::hasCollectedWeapon(std::string_view weaponId) const
{
    return getHasWeapon(weaponId) != nullptr;
}

// Empty strings mark empty slots in the list, so without the first test an empty id would be found
// there and count as equipped.
bool PlayerWeaponManager::hasEquipedWeapon(std::string_view weaponId) const
{
    return !weaponId.empty() &&
           std::find(m_equipedWeapons.begin(), m_equipedWeapons.end(), weaponId) != m_equipedWeapons.end();
}

namespace {

// Every (all) or some (!all) id of the array passes; a value that is not an array fails.
template <class Test>
bool overIds(const base::JsonValue* ids, bool all, Test test)
{
    // This comes before the test is applied, so the "not equipped" conditions fail on a malformed
    // value as well.
    if (!ids || !ids->IsArray())
        return false;
    for (const auto& id : ids->GetArray()) {
        const bool pass = test(JSONUtil::toText(id));
        if (all && !pass)
            return false;
        if (!all && pass)
            return true;
    }
    // Reached when no id settled the answer early. An empty array therefore passes the "all"
    // conditions and fails the "any" ones.
    return all;
}

} // namespace

bool PlayerWeaponManager::hasCollectedWeapons(const base::JsonValue* ids) const
{
    return overIds(ids, true, [this](const std::string& id) { return hasCollectedWeapon(id); });
}
bool PlayerWeaponManager::hasCollectedAnyWeapons(const base::JsonValue* ids) const
{
    return overIds(ids, false, [this](const std::string& id) { return hasCollectedWeapon(id); });
}
bool PlayerWeaponManager::hasEquipedWeapons(const base::JsonValue* ids) const
{
    return overIds(ids, true, [this](const std::string& id) { return hasEquipedWeapon(id); });
}
bool PlayerWeaponManager::hasEquipedAnyWeapons(const base::JsonValue* ids) const
{
    return overIds(ids, false, [this](const std::string& id) { return hasEquipedWeapon(id); });
}
bool PlayerWeaponManager::hasNotEquipedWeapons(const base::JsonValue* ids) const
{
    return overIds(ids, true, [this](const std::string& id) { return !hasEquipedWeapon(id); });
}
// True as soon as one listed weapon is not equipped, so it is the opposite of hasEquipedWeapons
// for an array, not of hasEquipedAnyWeapons.
bool PlayerWeaponManager::hasNotEquipedAnyWeapons(const base::JsonValue* ids) const
{
    return overIds(ids, false, [this](const std::string& id) { return !hasEquipedWeapon(id); });
}

// Dispatches by name: the id list tests come from a table, the level and count tests follow as
// separate branches. The result starts as a failure without text, which is also what an unknown
// name gets.
ConditionResult PlayerWeaponManager::playerWeaponConditionFun(const std::string& name,
                                                              const base::JsonValue& value) const
{
    ConditionResult out(false, "");
    auto fail = [&](std::vector<std::string> args) { out.failDetail = languageText(name, args); };
    using IdTest = bool (PlayerWeaponManager::*)(const base::JsonValue*) const;
    static constexpr std::pair<std::string_view, IdTest> idTests[] = {
        {"hasCollectedWeapons", &PlayerWeaponManager::hasCollectedWeapons},
        {"hasCollectedAnyWeapons", &PlayerWeaponManager::hasCollectedAnyWeapons},
        {"hasEquipedWeapons", &PlayerWeaponManager::hasEquipedWeapons},
        {"hasEquipedAnyWeapons", &PlayerWeaponManager::hasEquipedAnyWeapons},
        {"hasNotEquipedWeapons", &PlayerWeaponManager::hasNotEquipedWeapons},
        {"hasNotEquipedAnyWeapons", &PlayerWeaponManager::hasNotEquipedAnyWeapons}};
    for (const auto& [testName, test] : idTests)
        if (name == testName) {
            out.result = (this->*test)(&value);
            if (!out.result)
                out.failDetail = languageText(name);
            return out;
        }
    // One comparison serves both directions, and the limit itself passes in both: with limit 3, a
    // value of 3 satisfies LE and GE.
    const bool le = name.ends_with("LE");
    auto within = [le](double have, double limit) { return le ? have <= limit : have >= limit; };
    if (name == "equipedWeaponNumLE" || name == "equipedWeaponNumGE") {
        const double n = numberOf(value);
        out.result = within(m_equipedWeaponNum, n);
        if (!out.result)
            fail({intText(n)});
        return out;
    }
    if (name == "weaponLevelLE" || name == "weaponLevelGE") {
        // The value maps weapon ids to limits, and each must hold. It starts as true, so an empty
        // object, or a value that is not an object, passes.
        out.result = true;
        if (value.IsObject())
            for (const auto& m : value.GetObject()) {
                const std::string id = m.name.GetString();
                if (!within(getWeaponLevel(id), numberOf(m.value))) {
                    out.result = false;
                    // The text names the first weapon that misses its limit; the loop then stops,
                    // so later misses are not reported.
                    fail({WeaponTypeEnum::getWeaponTypeName(id), intText(numberOf(m.value))});
                    break;
                }
            }
        return out;
    }
    if (name == "anyWeaponLevelLE" || name == "anyWeaponLevelGE") {
        // One matching weapon is enough here, so nothing to check means failure. The text shows
        // the last limit tried, or 0 if there was none.
        double last = 0;
        if (value.IsObject())
            for (const auto& m : value.GetObject()) {
                last = numberOf(m.value);
                if (within(getWeaponLevel(m.name.GetString()), last)) {
                    out.result = true;
                    return out;
                }
            }
        fail({intText(last)});
        return out;
    }
    if (name == "weaponSlotLvLE" || name == "weaponSlotLvGE") {
        out.result = true;
        if (value.IsObject())
            for (const auto& m : value.GetObject()) {
                // The keys are slot indexes as text; a negative one is read as slot 0.
                const auto slot = static_cast<std::size_t>(std::max(0, JSONUtil::parseIntValue(m.name.GetString())));
                if (!within(getWeaponSlotLv(slot), numberOf(m.value))) {
                    out.result = false;
                    break;
                }
            }
        return out;
    }
    if (name == "anyWeaponSlotLvLE" || name == "anyWeaponSlotLvGE") {
        const double n = numberOf(value);
        // Looks at the slots whose level has been reported; before any report the condition fails,
        // even for LE.
        out.result = std::any_of(m_slotLevels.begin(), m_slotLevels.end(),
                                 [&](const auto& entry) { return within(entry.second, n); });
        return out;
    }
    if (name == "hasRankCollWeaponFashions" || name == "hasAnyRankCollWeaponFashions") {
        const bool every = name == "hasAnyRankCollWeaponFashions";
        if (!value.IsObject() || value.ObjectEmpty())
            return out;
        out.result = every;
        for (const auto& m : value.GetObject()) {
            const bool pass =
                getWeaponFashionRankNUm(JSONUtil::parseIntValue(m.name.GetString()), true) >= numberOf(m.value);
            if (every && !pass) {
                out.result = false;
                break;
            }
            if (!every && pass) {
                out.result = true;
                break;
            }
        }
        return out;
    }
    return out;
}

// A slot may rise while it is below the player's level and the gold covers the price of its
// current level. A slot without a reported level counts as 1, so it can rise from player level 2
// on.
bool PlayerWeaponManager::slotCanRise(std::size_t slot) const
{
    const std::int32_t level = slotLevel(slot);
    return level < m_env.playerLevel() && m_env.playerGold() >= getSlotUpgradeGold(level);
}

// Read from the model, so the function bar's point is right before the weapon screen was ever built.
bool PlayerWeaponManager::hasCanLevelUp() const
{
    if (m_env.playerLevel() < weaponUpgradeLevel())
        return false;
    // An open slot counts even with no weapon in it, since it is the slot that rises.
    for (std::size_t i = 0; i < SLOT_COUNT; ++i)
        if (isSlotOpen(i) && slotCanRise(i))
            return true;
    return false;
}

// Shares the player level gate with hasCanLevelUp but walks the equipped list: a filled slot
// counts if its weapon is collected and the slot can rise, an empty one as soon as it is open.
bool PlayerWeaponManager::hasCanUpgradeWeapon() const
{
    if (m_env.playerLevel() < weaponUpgradeLevel())
        return false;
    for (std::size_t i = 0; i < m_equipedWeapons.size() && i < SLOT_COUNT; ++i) {
        const std::string& id = m_equipedWeapons[i];
        if (!id.empty()) {
            if (hasCollectedWeapon(id) && slotCanRise(i))
                return true;
        } else if (isSlotOpen(i)) {
            return true;
        }
    }
    return false;
}

// Counts bag positions, so two items of the same code count twice. With rank 3, typeBoo true takes
// ranks up to and including 3, and false takes rank 3 alone. Items without a config are left out.
std::int32_t PlayerWeaponManager::getWeaponFashionRankNUm(std::int32_t rank, bool typeBoo) const
{
    std::int32_t count = 0;
    for (const auto& [position, item] : m_weaponEquipBagMap) {
        if (!item)
            continue;
        const base::JsonValue* config = m_env.itemConfig(item->itemCode);
        if (!config)
            continue;
        const std::int32_t itemRank = JSONUtil::getInt(config, {"rank"});
        if (typeBoo ? itemRank <= rank : itemRank == rank)
            ++count;
    }
    return count;
}

// Counts different fragment codes, not pieces: 30 fragments of one code add 1. The given rank is a
// lower bound.
std::int32_t PlayerWeaponManager::getWeaponFragmentRankNum(std::int32_t rank) const
{
    std::int32_t count = 0;
    for (const auto& [code, total] : m_weaponFragmentCountMap) {
        // Codes stay in the totals map after their last piece is gone, so used up ones must be
        // skipped.
        if (total <= 0)
            continue;
        const base::JsonValue* config = m_env.itemConfig(code);
        if (config && JSONUtil::getInt(config, {"rank"}) >= rank)
            ++count;
    }
    return count;
}

// Sums the attributes of the held weapon equips by attribute number, worn or not. The walk goes
// over the table's weapons and their equips, and each equip is looked up by code, so extra copies
// in the bag add nothing.
std::map<std::int32_t, double> PlayerWeaponManager::allWeaponAttr() const
{
    std::map<std::int32_t, double> totals;
    for (const base::JsonValue* row : m_table.weaponArray()) {
        const auto equips = m_table.getWeaponEquipsByWeaponId(JSONUtil::getStr(row, {"weaponId"}));
        if (!equips)
            continue;
        for (const base::JsonValue* equip : *equips) {
            const std::string code = JSONUtil::getStr(equip, {"itemCode"});
            const auto held = getWeaponEquipItemInfo(code);
            if (!held)
                continue;
            const base::JsonValue* attrs = JSONUtil::getObject(m_env.itemConfig(code), {"properties", "baseAttr"});
            if (!attrs || !attrs->IsArray())
                continue;
            for (const auto& a : attrs->GetArray()) {
                const std::int32_t attr = JSONUtil::getInt(&a, {"attr"});
                const base::JsonValue* v = JSONUtil::getObject(&a, {"value"});
                // The base value may be a number or text, so it goes through text before parsing.
                // The bonus for the held item's level is added: a base of "120" with a bonus of 30
                // adds 150.
                const double add = (v ? JSONUtil::parseIntValue(JSONUtil::toText(*v)) : 0) +
                                   m_env.itemUpgradeAttrValue(code, attr, static_cast<std::int32_t>(held->level));
                double& total = totals[attr];
                // A new attribute starts at 0. A total that is no longer a finite number restarts
                // from 0, since anything added to NaN would stay NaN.
                if (!std::isfinite(total))
                    total = 0;
                total += add;
            }
        }
    }
    return totals;
}

// Scales the curve value at the player's level by a factor chosen by type, then drops the
// fraction. At a curve value of 0.5, the physical attack factor 10415 gives 5207.5, returned as
// 5207. Other types keep the factor 0 and give 0.
std::int32_t PlayerWeaponManager::getMaxWeaponMasterAttr(std::int32_t type) const
{
    double k = 0;
    if (type == HP_MAX_ADD_BASE_VALUE)
        k = 62500;
    else if (type == PHYSICAL_ATTACK_ADD_BASE_VALUE)
        k = 10415;
    else if (type == PHYSICAL_DEFENSE_ADD_BASE_VALUE)
        k = 8330;
    return base::toInt32(std::trunc(WeaponManager::levelCurve(m_env.playerLevel()) * k));
}

} // namespace kv::game
