/*
 * Compares two records of a hero field by field and asks for a floating tip for each field that
 * grew. A table pairs every compared field with its icon name and one loop walks it, so another
 * attribute needs a row and a larger array size, but no new code. Nothing is kept between calls.
 */
#include "heroes/detail/AttributeRises.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/records/mercenary.h"
#include "scene/animation/Transitions.h"
#include "ui/KvUIBase.h"
#include "ui/font/GameFontManager.h"
#include "ui/widgets/GameNumberTips.h"

namespace kv::heroes {

namespace {

using net::messages::MercenaryInfo;

struct AttributeTip {
    std::int32_t MercenaryInfo::*value;
    std::string_view icon;
};

constexpr std::array<AttributeTip, 15> kAttributeTips{{
    {&MercenaryInfo::strength, "Attribute_100"},
    {&MercenaryInfo::vitality, "Attribute_130"},
    {&MercenaryInfo::wisdom, "Attribute_110"},
    {&MercenaryInfo::agility, "Attribute_120"},
    {&MercenaryInfo::hp, "Attribute_170"},
    {&MercenaryInfo::physicalAttack, "Attribute_140"},
    {&MercenaryInfo::magicAttack, "Attribute_143"},
    {&MercenaryInfo::physicalDefense, "Attribute_150"},
    {&MercenaryInfo::magicDefense, "Attribute_153"},
    {&MercenaryInfo::treatmentValue, "Attribute_300"},
    {&MercenaryInfo::hit, "Attribute_180"},
    {&MercenaryInfo::dodge, "Attribute_190"},
    {&MercenaryInfo::crit, "Attribute_200"},
    {&MercenaryInfo::tough, "Attribute_210"},
    {&MercenaryInfo::firstSpeed, "Attribute_220"},
}};

constexpr std::uint32_t kRiseColour = 0x00FF00;
constexpr std::uint32_t kRiseSize = 30;
constexpr double kRiseTime = 1.0;

} // namespace

void floatAttributeRises(const std::shared_ptr<ui::KvUIBase>& window, double x, double y, const MercenaryInfo& before,
                         const MercenaryInfo& after)
{
    for (const AttributeTip& tip : kAttributeTips) {
        // Widened to 64 bits before subtracting, since two 32-bit values can lie further apart
        // than 32 bits hold: 2000000000 after -2000000000 is a rise of 4000000000.
        const std::int64_t rise = std::int64_t{after.*tip.value} - before.*tip.value;
        if (rise <= 0)
            continue;
        const std::vector<std::string> icons{std::string(tip.icon)};
        // Each tip starts 60 right of and 5 below the given point and ends 60 further right and 70
        // higher: for (100, 200) it runs from (160, 205) to (220, 135).
        ui::GameNumberTips::showNumberTips(window, "+" + std::to_string(rise), kRiseColour, x + 60, y + 5, x + 120,
                                           y - 65, kRiseTime, kRiseSize, scene::Transitions::EASE_OUT_BACK, &icons,
                                           ui::GameFontManager::NORMAL_FONT_NAME, 0, window);
    }
}

} // namespace kv::heroes
