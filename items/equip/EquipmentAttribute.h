#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kv::items {

// Attribute ids of equipment with their names, icons and display texts. Ids of rateAttributeList carry
// fractions shown as percentages; every other id is a plain amount.
class EquipmentAttribute {
public:
    EquipmentAttribute() = delete;

    static constexpr std::int32_t ALL_ATTR_ADD_VALUE = 90;
    static constexpr std::int32_t STRENGTH_ADD_VALUE = 100;
    static constexpr std::int32_t STRENGTH_ADD_RATE = 101;
    static constexpr std::int32_t WISDOM_ADD_VALUE = 110;
    static constexpr std::int32_t WISDOM_ADD_RATE = 111;
    static constexpr std::int32_t AGILITY_ADD_VALUE = 120;
    static constexpr std::int32_t AGILITY_ADD_RATE = 121;
    static constexpr std::int32_t VITALITY_ADD_VALUE = 130;
    static constexpr std::int32_t VITALITY_ADD_RATE = 131;
    static constexpr std::int32_t PHYSICAL_ATTACK_ADD_BASE_VALUE = 140;
    static constexpr std::int32_t PHYSICAL_ATTACK_ADD_RATE = 141;
    static constexpr std::int32_t PHYSICAL_ATTACK_ADD_EXTRA_VALUE = 142;
    static constexpr std::int32_t MAGIC_ATTACK_ADD_BASE_VALUE = 143;
    static constexpr std::int32_t MAGIC_ATTACK_ADD_RATE = 144;
    static constexpr std::int32_t MAGIC_ATTACK_ADD_EXTRA_VALUE = 145;
    static constexpr std::int32_t PHYSICAL_DEFENSE_ADD_BASE_VALUE = 150;
    static constexpr std::int32_t PHYSICAL_DEFENSE_ADD_RATE = 151;
    static constexpr std::int32_t PHYSICAL_DEFENSE_ADD_EXTRA_VALUE = 152;
    static constexpr std::int32_t MAGIC_DEFENSE_ADD_BASE_VALUE = 153;
    static constexpr std::int32_t MAGIC_DEFENSE_ADD_RATE = 154;
    static constexpr std::int32_t MAGIC_DEFENSE_ADD_EXTRA_VALUE = 155;
    static constexpr std::int32_t PHYSICAL_REDUCE_RATE_ADD_VALUE = 160;
    static constexpr std::int32_t PHYSICAL_REDUCE_ADD_VALUE = 161;
    static constexpr std::int32_t MAGIC_REDUCE_RATE_ADD_VALUE = 162;
    static constexpr std::int32_t MAGIC_REDUCE_ADD_VALUE = 163;
    static constexpr std::int32_t HP_MAX_ADD_BASE_VALUE = 170;
    static constexpr std::int32_t HP_MAX_ADD_RATE = 171;
    static constexpr std::int32_t HP_MAX_ADD_EXTRA_VALUE = 172;
    static constexpr std::int32_t HIT_VALUE_ADD_VALUE = 180;
    static constexpr std::int32_t HIT_VALUE_ADD_RATE = 181;
    static constexpr std::int32_t DODGE_VALUE_ADD_VALUE = 190;
    static constexpr std::int32_t DODGE_RATE_ADD_VALUE = 191;
    static constexpr std::int32_t DODGE_VALUE_ADD_RATE = 192;
    static constexpr std::int32_t CRIT_VALUE_ADD_VALUE = 200;
    static constexpr std::int32_t CRIT_RATE_ADD_VALUE = 201;
    static constexpr std::int32_t CRIT_VALUE_ADD_RATE = 202;
    static constexpr std::int32_t TOUGH_VALUE_ADD_VALUE = 210;
    static constexpr std::int32_t TOUGH_VALUE_ADD_RATE = 211;
    static constexpr std::int32_t SPEED_ADD_VALUE = 220;
    static constexpr std::int32_t SPEED_ADD_RATE = 221;
    static constexpr std::int32_t PIERCE_ADD_RATE = 230;
    static constexpr std::int32_t DEFEND_ADD_RATE = 240;
    static constexpr std::int32_t JUNCTION_ADD_RATE = 250;
    static constexpr std::int32_t REDUCEHP_ADD_RATE = 260;
    static constexpr std::int32_t HITBACK_ADD_RATE = 270;
    static constexpr std::int32_t REBOUND_MUL_ADD_VALUE = 280;
    static constexpr std::int32_t REBOUND_RATE_ADD_VALUE = 286;
    static constexpr std::int32_t DAMAGE_RATE_ADD_VALUE = 290;
    static constexpr std::int32_t TREATMENT_ADD_BASE_VALUE = 300;
    static constexpr std::int32_t TREATMENT_ADD_RATE = 301;
    static constexpr std::int32_t TREATMENT_ADD_EXTRA_VALUE = 302;
    static constexpr std::int32_t TREATMENT_RATE_ADD_VALUE = 303;
    static constexpr std::int32_t TREATMENT_ADD_VALUE = 304;
    static constexpr std::int32_t SHIELD_ADD_BASE_VALUE = 310;
    static constexpr std::int32_t SHIELD_RATE_ADD_VALUE = 311;

    // The ids shown as percentages. 147 stands here although no constant carries it, and some ids named RATE
    // (154, 162, 286, 290, 301, 303, 311) are not here: they show as plain numbers.
    static constexpr std::array<std::int32_t, 22> rateAttributeList = {
        101, 111, 121, 131, 141, 144, 147, 151, 160, 171, 181, 191, 192, 201, 202, 211, 221, 230, 240, 250, 260, 270};

    static bool isRate(std::int32_t attr);
    // The language pack's "EquipmentAttribute" text of the id.
    static std::string getEquipmentAttrName(std::int32_t attr);
    // "Attribute_" and the id.
    static std::string getEquipmentAttrIconName(std::int32_t attr);
    // The name (when asked), the sign, then the magnitude: a percentage with one decimal for a rate id, else
    // the shortest decimal form.
    static std::string getEquipmentAttrShow(std::int32_t attr, double value, bool showAttrName = true);
};

} // namespace kv::items
