#pragma once

#include <string_view>

namespace kv::items {

// Whether a gained item is presented by another screen: the first weapon equip of a weapon, or a soul equip
// that has just become obtainable. The run answers over the weapon and soul models.
class GainChecks {
public:
    virtual ~GainChecks() = default;
    virtual bool checkIsNewWeapon(std::string_view itemCode) = 0;
    virtual bool checkIsNewSoul(std::string_view itemCode) = 0;
};

} // namespace kv::items
