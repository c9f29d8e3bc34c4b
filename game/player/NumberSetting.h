#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <rapidjson/document.h>

namespace kv::game {

// The run's copy of the number settings table, filled once from content; the run's RunContext holds it.
class NumberSettings {
public:
    // Keeps a copy of the table; null changes nothing.
    void init(const rapidjson::Value* config);
    const rapidjson::Value* configObj() const { return m_config.get(); }
    std::int32_t maxRoleLevel() const { return m_maxRoleLevel; }
    void clear();

private:
    std::shared_ptr<const rapidjson::Document> m_config;
    std::int32_t m_maxRoleLevel = 0;
};

// The global number settings (config/numberSetting.inf): typed reads of the table, a few following the local
// player's level and VIP level. Missing keys (and no run) give the neutral answers; nothing is written back. Each
// call reads the current run's NumberSettings and holds nothing.
class NumberSetting {
public:
    using JsonValue = rapidjson::Value;

    // Keeps a copy of the table; null changes nothing.
    static void init(const JsonValue* config);
    static const JsonValue* configObj();
    static std::int32_t maxRoleLevel();
    static std::int32_t getExpByLevel(std::int32_t level);
    static const JsonValue* spConfig();
    static std::int32_t friendPresentSp();
    static std::int32_t recycleSp();
    static std::int32_t buyGainSp();
    static std::int32_t getRecycleCostGold(std::int32_t times);
    static std::int32_t getBuyCostGold(std::int32_t times);
    static std::int32_t getBuyMatchSpCostGold(std::int32_t times);
    static std::int32_t maxMatchSpBuyTimes();
    static std::int32_t maxSpBuyTimes();
    static std::int32_t getClearItemCount();
    // The local player's VIP row; null at VIP level 0 or before the player's record exists.
    static const JsonValue* curVipLevelObj();
    static std::int32_t bagInitOpen();
    static std::int32_t getOpenBagCost(std::int32_t fromIndex, std::int32_t toIndex);
    static std::int32_t getSlotUpgradeGold(std::int32_t slotLevel);
    static const JsonValue* getAppellation(std::int32_t rank);
    static const JsonValue* mercenarySettingConfig();
    static bool isMercenaryUp();
    // 2147483647 (no further level) outside the table.
    static std::int32_t getMercenaryLevelUpExp(std::int32_t level);
    static const JsonValue* rankSettingConfig();
    static const JsonValue* forenoticeSettingConfig();
    static const JsonValue* runningTextSettingConfig();
    static double getEquipAbsorbExpRate();
    static std::int32_t getExpFromExpLib(std::string_view libCode, std::int32_t level);
    static std::int32_t getTotalExpFromExpLib(std::string_view libCode, std::int32_t currentLevel);
    static std::int32_t getGoldFromExpLib(std::string_view libCode, std::int32_t level);
    static std::int32_t getSkillBaseDamageByLv(std::int32_t level);
    static std::int32_t getSkillUpGoldCostByLv(std::int32_t level);
    static std::int32_t getPlayerMaxAttrValue(std::int32_t level);
    static std::int32_t getWeaponMaxAttrValue(std::int32_t lv);

    static void clearAll();
};

} // namespace kv::game
