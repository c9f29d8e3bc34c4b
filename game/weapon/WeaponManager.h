#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"

namespace kv::game {

// The ten weapon ids of the table, and their names from the language pack ("WeaponTypeName").
struct WeaponTypeEnum {
    static constexpr std::string_view DA_JIAN = "DaJian";
    static constexpr std::string_view JU_FU = "JuFu";
    static constexpr std::string_view FA_ZHANG = "FaZhang";
    static constexpr std::string_view CI_JIAN = "CiJian";
    static constexpr std::string_view GONG_JIAN = "GongJian";
    static constexpr std::string_view QUAN_TAO = "QuanTao";
    static constexpr std::string_view QIANG_XIE = "QiangXie";
    static constexpr std::string_view LIAN_DAO = "LianDao";
    static constexpr std::string_view YUE_QI = "YueQi";
    static constexpr std::string_view CHANG_MAO = "ChangMao";
    static std::string getWeaponTypeName(std::string_view weaponId);
};

// The weapon table (config/weaponConfig.inf): every weapon's level items, skills, level-up gold, body model,
// attribute curve and equips. Filled once from the table; afterwards it only answers. The rows are kept in
// weaponNumber order from initConfig on, so every reader sees one order and nothing sorts the shared rows later.
// It reads the item configuration through the function it is made with (rank and weapon of an equip item).
class WeaponManager {
public:
    using JsonValue = base::JsonValue;
    using ItemConfig = std::function<const JsonValue*(std::string_view itemCode)>;

    explicit WeaponManager(ItemConfig itemConfig = {});
    WeaponManager(const WeaponManager&) = delete;
    WeaponManager& operator=(const WeaponManager&) = delete;

    // Keeps a copy of the table; a value that is not an array leaves the table empty.
    void initConfig(const JsonValue* config);

    // The rows, in weaponNumber order.
    const std::vector<const JsonValue*>& weaponArray() const { return m_weaponArray; }
    const JsonValue* getConfig(std::string_view weaponId) const;
    const JsonValue* getWeaponSkills(std::string_view weaponId) const;
    std::optional<std::vector<std::string>> getWeaponSkillList(std::string_view weaponId) const;
    std::int32_t getWeaponLv(std::string_view weaponId, std::string_view skillCode) const;
    std::int32_t getWeaponSkillLevel(std::string_view weaponId, std::string_view skillCode,
                                     std::int32_t weaponLevel) const;
    std::optional<std::string> getWeaponRoleModelId(std::string_view weaponId, std::int32_t sex) const;
    std::int32_t getWeaponUpgradeGold(std::string_view weaponId, std::int32_t weaponLevel) const;
    std::int32_t getWeaponAttrValue(std::string_view weaponId, std::int32_t weaponLevel, std::string_view attr) const;
    std::optional<std::string> getWeaponFirthItemCode(std::string_view weaponId) const;
    std::optional<std::string> getWeaponLevelItemCode(std::string_view weaponId, std::int32_t weaponLevel) const;
    std::optional<std::string> getWeaponEquipToWeaponId(std::string_view weaponEquipItemCode) const;
    // Fresh lists: callers may reorder them.
    std::optional<std::vector<const JsonValue*>> getWeaponEquipsByRank(std::int32_t rank) const;
    std::optional<std::vector<const JsonValue*>> getWeaponEquipsByWeaponId(std::string_view weaponId) const;
    const JsonValue* getWeaponEquipConfig(std::string_view equipCode) const;

    // The level curve the attributes and the master-attribute caps grow along.
    static double levelCurve(std::int32_t level)
    {
        return level * 0.004 + static_cast<double>(level) * level * 0.00006;
    }

private:
    struct Weapon {
        const JsonValue* row = nullptr;
        std::vector<std::int32_t> levelKeys; // largest first
        std::map<std::string, const JsonValue*, std::less<>> skills;
        std::vector<std::string> skillList;
        std::map<std::string, const JsonValue*, std::less<>> equipByCode;
        std::vector<const JsonValue*> equips;
    };
    const Weapon* weapon(std::string_view weaponId) const;
    const JsonValue* skill(std::string_view weaponId, std::string_view skillCode) const;

    ItemConfig m_itemConfig;
    base::TableDocument m_doc;
    std::vector<const JsonValue*> m_weaponArray;
    std::map<std::string, Weapon, std::less<>> m_weapons;
};

} // namespace kv::game
