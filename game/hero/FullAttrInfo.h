#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace kv::net::messages {
class MercenaryInfo;
}

namespace kv::game {

// One side of the before/after attribute comparison: a caller fills one before it sends a growth request and
// one after the answer, and hands both to the comparison pop-up.
struct FullAttrInfo {
    std::string itemCode;
    std::string itemId;
    // Not a number where the caller has no rank: no badge and no link-skill heads then.
    double equipRank = std::numeric_limits<double>::quiet_NaN();
    std::int32_t hp = 0;
    std::int32_t physicalAttack = 0;
    std::int32_t magicAttack = 0;
    std::int32_t physicalDefense = 0;
    std::int32_t magicDefense = 0;
    std::int32_t treatmentValue = 0;
    std::int32_t battle = 0;
    std::string skillCode;
    std::int32_t rank = 0;
    std::int32_t skillCodelLen = 0;
    bool isPlayer = true;

    // Stores a value by base attribute id (hit points 170, physical attack 140, physical defence 150, magic
    // attack 143, magic defence 153, healing 300); other ids are ignored.
    void setValueByAttr(std::int32_t attrEnum, std::int32_t value);
    // The value of a base attribute id; 0 for other ids.
    std::int32_t valueByAttr(std::int32_t attrEnum) const;
    // The six attributes and the combat power of a hero record; the rest is each growth step's own.
    void setHeroFigures(const net::messages::MercenaryInfo& record);
};

} // namespace kv::game
