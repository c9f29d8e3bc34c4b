/*
 * Turns attribute ids and values into names, icon names and signed display texts, and looks up the
 * names of equipment kinds as well. The id, written as decimal text, is the key into the language
 * pack. In getEquipmentAttrShow, isRate decides between the percentage and the plain form.
 */
#include "items/equip/EquipmentAttribute.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "items/equip/EquipmentKind.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

bool EquipmentAttribute::isRate(std::int32_t attr)
{
    return std::find(rateAttributeList.begin(), rateAttributeList.end(), attr) != rateAttributeList.end();
}

std::string EquipmentAttribute::getEquipmentAttrName(std::int32_t attr)
{
    return ui::DiversityManager::getString("EquipmentAttribute", std::to_string(attr));
}

std::string EquipmentAttribute::getEquipmentAttrIconName(std::int32_t attr)
{
    return "Attribute_" + std::to_string(attr);
}

std::string EquipmentAttribute::getEquipmentAttrShow(std::int32_t attr, double value, bool showAttrName)
{
    std::string text = showAttrName ? getEquipmentAttrName(attr) : std::string();
    // Not a number shows as 0: data never reaches the formatting as NaN.
    if (!std::isfinite(value))
        value = 0;
    text += value >= 0 ? "+" : "-";
    const double magnitude = std::fabs(value);
    char digits[64];
    if (isRate(attr)) {
        // Rates arrive as fractions and are scaled only here: id 101 with -0.125 gives "-12.5%",
        // while id 100 with the same value gives "-0.125".
        std::snprintf(digits, sizeof digits, "%.1f", magnitude * 100);
        return text + digits + "%";
    }
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
    return text + (ec == std::errc() ? std::string(digits, end) : std::string("0"));
}

std::string EquipmentKind::getEquipKindName(std::int32_t kind)
{
    return ui::DiversityManager::getString("EquipKindName", std::to_string(kind));
}

} // namespace kv::items
