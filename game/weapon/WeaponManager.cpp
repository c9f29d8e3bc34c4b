/*
 * Copies the weapon table into one owned document and builds lookup maps over it, so the getters
 * find a weapon, skill or equip by its code without scanning the rows. Every row pointer kept or
 * handed out points into that document and holds only until initConfig runs again. Lookups by
 * weapon id go through weapon(), while lookups by equip code first ask the item configuration
 * function which weapon the item belongs to. Getters that return an optional keep an unknown
 * weapon or item apart from one whose value is merely blank.
 */
#include "game/weapon/WeaponManager.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

using base::JSONUtil;

namespace {

// Accepts null and non-object values, so lookups can be nested without a check at each step: a
// missing parent simply gives a missing child.
const base::JsonValue* member(const base::JsonValue* obj, const char* key)
{
    if (!obj || !obj->IsObject())
        return nullptr;
    const auto it = obj->FindMember(key);
    return it == obj->MemberEnd() ? nullptr : &it->value;
}

std::int32_t intOf(const base::JsonValue& v) { return base::toInt32(JSONUtil::toNumber(v)); }

} // namespace

std::string WeaponTypeEnum::getWeaponTypeName(std::string_view weaponId)
{
    return ui::DiversityManager::getString("WeaponTypeName", weaponId);
}

WeaponManager::WeaponManager(ItemConfig itemConfig)
    : m_itemConfig(std::move(itemConfig))
{
    // The document must be an array from the start, because getWeaponEquipsByRank calls GetArray
    // on it even when initConfig has never run.
    m_doc.SetArray();
}

void WeaponManager::initConfig(const JsonValue* config)
{
    // Both containers hold pointers into the document, so they are emptied before its content is
    // replaced; otherwise an early return below would leave them pointing at dropped rows.
    m_weapons.clear();
    m_weaponArray.clear();
    m_doc.SetArray();
    if (!config || !config->IsArray())
        return;
    // All pointers taken below refer to this copy, so it must not change after this line; the
    // caller's config may go away once the call returns.
    m_doc.CopyFrom(*config, m_doc.GetAllocator());
    for (const auto& row : m_doc.GetArray())
        if (row.IsObject())
            m_weaponArray.push_back(&row);
    // Sorted once here: readers share the rows and see one order.
    std::stable_sort(m_weaponArray.begin(), m_weaponArray.end(), [](const JsonValue* a, const JsonValue* b) {
        return JSONUtil::getNumber(a, {"weaponNumber"}) < JSONUtil::getNumber(b, {"weaponNumber"});
    });
    // Indexes each object row. If two rows share a weaponId the later one replaces the earlier in
    // the map, though both stay in the sorted row list.
    for (const auto& row : m_doc.GetArray()) {
        if (!row.IsObject())
            continue;
        Weapon w;
        w.row = &row;
        if (const auto* items = member(&row, "weaponLevelItem"); items && items->IsObject())
            for (const auto& m : items->GetObject())
                w.levelKeys.push_back(JSONUtil::parseIntValue(m.name.GetString()));
        // Descending order lets getWeaponLevelItemCode stop at the first key that does not exceed
        // the weapon's level.
        std::sort(w.levelKeys.begin(), w.levelKeys.end(), std::greater<>());
        if (const auto* skills = member(&row, "skills"); skills && skills->IsArray())
            for (const auto& s : skills->GetArray()) {
                const std::string code = JSONUtil::getStr(&s, {"skillCode"});
                w.skills[code] = &s;
                // The list keeps the order of the table, which the map, sorted by code, loses.
                w.skillList.push_back(code);
            }
        if (const auto* equips = member(&row, "weaponEquip"); equips && equips->IsArray())
            for (const auto& e : equips->GetArray()) {
                w.equipByCode[JSONUtil::getStr(&e, {"itemCode"})] = &e;
                w.equips.push_back(&e);
            }
        m_weapons[JSONUtil::getStr(&row, {"weaponId"})] = std::move(w);
    }
}

const WeaponManager::Weapon* WeaponManager::weapon(std::string_view weaponId) const
{
    const auto it = m_weapons.find(weaponId);
    return it == m_weapons.end() ? nullptr : &it->second;
}

const base::JsonValue* WeaponManager::getConfig(std::string_view weaponId) const
{
    const Weapon* w = weapon(weaponId);
    return w ? w->row : nullptr;
}

const base::JsonValue* WeaponManager::getWeaponSkills(std::string_view weaponId) const
{
    return member(getConfig(weaponId), "skills");
}

std::optional<std::vector<std::string>> WeaponManager::getWeaponSkillList(std::string_view weaponId) const
{
    const Weapon* w = weapon(weaponId);
    if (!w)
        return std::nullopt;
    return w->skillList;
}

const base::JsonValue* WeaponManager::skill(std::string_view weaponId, std::string_view skillCode) const
{
    const Weapon* w = weapon(weaponId);
    if (!w)
        return nullptr;
    const auto it = w->skills.find(skillCode);
    return it == w->skills.end() ? nullptr : it->second;
}

// A skill row without levels unlocks nowhere: -1, as for a skill the weapon lacks.
std::int32_t WeaponManager::getWeaponLv(std::string_view weaponId, std::string_view skillCode) const
{
    const auto* levels = member(skill(weaponId, skillCode), "upgradeAtLevel");
    if (!levels || !levels->IsArray() || levels->Empty())
        return -1;
    // The first entry is the weapon level at which the skill reaches level 1, that is, where it
    // unlocks.
    return intOf((*levels)[0]);
}

std::int32_t WeaponManager::getWeaponSkillLevel(std::string_view weaponId, std::string_view skillCode,
                                                std::int32_t weaponLevel) const
{
    const auto* levels = member(skill(weaponId, skillCode), "upgradeAtLevel");
    if (!levels || !levels->IsArray())
        return 0;
    // Scans from the highest skill level down and relies on ascending thresholds. With [1, 10, 20]
    // and weapon level 12, 20 fails and 10 at index 1 passes, so the skill level is 2; 0 means not
    // yet unlocked.
    for (rapidjson::SizeType k = levels->Size(); k-- > 0;)
        if (weaponLevel >= intOf((*levels)[k]))
            return static_cast<std::int32_t>(k) + 1;
    return 0;
}

std::optional<std::string> WeaponManager::getWeaponRoleModelId(std::string_view weaponId, std::int32_t sex) const
{
    const JsonValue* row = getConfig(weaponId);
    if (!row)
        return std::nullopt;
    return JSONUtil::getStr(row, {"roleModel"}) + std::to_string(sex);
}

std::int32_t WeaponManager::getWeaponUpgradeGold(std::string_view weaponId, std::int32_t weaponLevel) const
{
    const auto* golds = member(getConfig(weaponId), "upgradeGold");
    if (!golds || !golds->IsArray() || golds->Empty() || weaponLevel < 1)
        return 0;
    // Entry 0 is the price at level 1. Levels past the end of the list reuse the last price: with
    // three entries, level 7 reads index 2.
    const auto index = std::min<std::int64_t>(weaponLevel - 1, golds->Size() - 1);
    return intOf((*golds)[static_cast<rapidjson::SizeType>(index)]);
}

std::int32_t WeaponManager::getWeaponAttrValue(std::string_view weaponId, std::int32_t weaponLevel,
                                               std::string_view attr) const
{
    const JsonValue* row = getConfig(weaponId);
    if (!row)
        return 0;
    // The attribute name is a prefix of two row keys, one for the starting value and one for the
    // growth rate. Without a numeric rate the result is 0, even if a starting value exists.
    const std::string name(attr);
    const auto* init = member(row, (name + "InitValue").c_str());
    const auto* rate = member(row, (name + "UpRate").c_str());
    if (!rate || !rate->IsNumber())
        return 0;
    const double base = init ? JSONUtil::parseNumber(JSONUtil::toText(*init), 0) : 0;
    const double value = base + levelCurve(weaponLevel) * rate->GetDouble();
    // The fraction is dropped, not rounded. At level 10 the curve gives 0.04 + 0.006 = 0.046, so a
    // start of 100 and a rate of 550 make 125.3, returned as 125.
    return base::toInt32(std::trunc(value));
}

std::optional<std::string> WeaponManager::getWeaponFirthItemCode(std::string_view weaponId) const
{
    const JsonValue* row = getConfig(weaponId);
    if (!row)
        return std::nullopt;
    const auto* equips = member(row, "weaponEquip");
    // A known weapon without equips gives an empty string, while an unknown weapon gives no value
    // at all.
    if (!equips || !equips->IsArray() || equips->Empty())
        return std::string();
    return JSONUtil::getStr(&(*equips)[0], {"itemCode"});
}

std::optional<std::string> WeaponManager::getWeaponLevelItemCode(std::string_view weaponId,
                                                                 std::int32_t weaponLevel) const
{
    const Weapon* w = weapon(weaponId);
    if (!w)
        return std::nullopt;
    // Takes the largest key not above the weapon level: with keys 1, 10 and 20, level 15 reads key
    // 10. A level below every key ends the loop and gives no value.
    for (std::int32_t key : w->levelKeys)
        if (key <= weaponLevel) {
            const auto* items = member(w->row, "weaponLevelItem");
            // The number is turned back into text for the lookup, so it finds only keys written as
            // plain decimals without leading zeros.
            const auto* value = member(items, std::to_string(key).c_str());
            return value ? JSONUtil::toText(*value) : std::string();
        }
    return std::nullopt;
}

std::optional<std::string> WeaponManager::getWeaponEquipToWeaponId(std::string_view weaponEquipItemCode) const
{
    const JsonValue* item = m_itemConfig ? m_itemConfig(weaponEquipItemCode) : nullptr;
    if (!item)
        return std::nullopt;
    const auto* id = member(member(item, "properties"), "weaponId");
    return id ? JSONUtil::toText(*id) : std::string();
}

std::optional<std::vector<const base::JsonValue*>> WeaponManager::getWeaponEquipsByRank(std::int32_t rank) const
{
    std::vector<const JsonValue*> out;
    // Walks the document itself, so the equips come out in the table's own order rather than by
    // weaponNumber.
    for (const auto& row : m_doc.GetArray()) {
        const Weapon* w = weapon(JSONUtil::getStr(&row, {"weaponId"}));
        // Skips a row that a later one with the same weaponId has replaced, which keeps the
        // surviving row's equips from being listed twice.
        if (!w || w->row != &row)
            continue;
        for (const JsonValue* e : w->equips) {
            const JsonValue* item = m_itemConfig ? m_itemConfig(JSONUtil::getStr(e, {"itemCode"})) : nullptr;
            if (item && JSONUtil::getInt(item, {"rank"}) == rank)
                out.push_back(e);
        }
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

std::optional<std::vector<const base::JsonValue*>>
WeaponManager::getWeaponEquipsByWeaponId(std::string_view weaponId) const
{
    const Weapon* w = weapon(weaponId);
    if (!w || w->equips.empty())
        return std::nullopt;
    return w->equips;
}

const base::JsonValue* WeaponManager::getWeaponEquipConfig(std::string_view equipCode) const
{
    const auto weaponId = getWeaponEquipToWeaponId(equipCode);
    // Two sources must agree: the item configuration names the weapon, and that weapon's own row
    // must list the equip code. If either fails the result is null.
    const Weapon* w = weaponId ? weapon(*weaponId) : nullptr;
    if (!w)
        return nullptr;
    const auto it = w->equipByCode.find(equipCode);
    return it == w->equipByCode.end() ? nullptr : it->second;
}

} // namespace kv::game
