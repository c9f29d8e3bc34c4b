/*
 * Maps item codes to what the player sees: language pack names, tier colours and common atlas
 * textures. Types and subtypes are first turned into a constant's name, which is the key into the
 * language pack. Ranks are reduced by getColorRank to the first rank of their tier, which then
 * selects the colour and the background. Codes without a name give an empty string rather than an
 * error.
 */
#include "ui/icon/GameItemEnums.h"

#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace kv::ui {

namespace {

struct Tier {
    std::int32_t first;
    const char* color;
};
// Has to hold the same first ranks as GameItemRank::ranks, in ascending order: getColorRankString
// finds a row by its first rank, getColorMaxRank by its position.
constexpr std::array<Tier, 6> kTiers = {Tier{0, "#ffffff"}, Tier{1, "#75ff21"}, Tier{2, "#06c1ff"},
                                        Tier{4, "#c674ff"}, Tier{7, "#ff3131"}, Tier{10, "#ffb515"}};

// The subtypes with a display name, by the code's lower-case hexadecimal text.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kSubTypeNames = {{
    {"101", "EXPENDABLE_SKILLBOOK"},
    {"102", "EXPENDABLE_TALENTBOOK"},
    {"110", "EXPENDABLE_MISC"},
    {"201", "COLLECTION_MATERIA"},
    {"400", "EQUIPMENT_WEAPON"},
    {"401", "EQUIPMENT_RING"},
    {"402", "EQUIPMENT_EARRING"},
    {"403", "EQUIPMENT_AMULET"},
    {"404", "EQUIPMENT_HAT"},
    {"405", "EQUIPMENT_SHOES"},
    {"406", "EQUIPMENT_CLOTH"},
    {"420", "EQUIPMENT_WING"},
    {"500", "EQUIPMENT_FASHION_CLOTHES"},
    {"2001", "MERCENARY"},
}};

} // namespace

std::string GameItemType::getItemTypeName(std::int32_t type)
{
    const char* key = nullptr;
    switch (type) {
    case ALL:
        key = "ALL";
        break;
    case EXPENDABLE:
        key = "EXPENDABLE";
        break;
    case COLLECTION:
        key = "COLLECTION";
        break;
    case EQUIPMENT:
        key = "EQUIPMENT";
        break;
    case MERCENARY:
        key = "MERCENARY";
        break;
    default:
        // Leaves before the null key could reach the language pack.
        return {};
    }
    return DiversityManager::getString("ItemTypeName", key);
}

std::string GameItemSubType::nameKeyOf(std::int32_t subtype)
{
    char hex[16];
    // Prints no prefix and no leading zeros, as the table has it: 0x101 becomes "101". A negative
    // code prints as eight digits and matches no row.
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(subtype));
    for (const auto& [code, name] : kSubTypeNames)
        if (code == hex)
            return std::string(name);
    return {};
}

std::string GameItemSubType::getItemSubTypeName(std::int32_t subtype)
{
    const std::string key = nameKeyOf(subtype);
    return key.empty() ? std::string() : DiversityManager::getString("ItemSubTypeName", key);
}

std::int32_t GameItemRank::getColorRank(std::int32_t rank)
{
    // Goes from the highest tier down, so the first hit is the nearest: rank 5 passes 10 and 7 and
    // stops at 4. A negative rank hits none.
    for (auto it = ranks.rbegin(); it != ranks.rend(); ++it)
        if (*it <= rank)
            return *it;
    return 0;
}

std::string GameItemRank::getColorRankString(std::int32_t rank)
{
    const std::int32_t tier = getColorRank(rank);
    for (const Tier& t : kTiers)
        if (t.first == tier)
            return t.color;
    return FALLBACK_COLOR;
}

std::string GameItemRank::getColorMaxRank(std::int32_t tierIndex)
{
    if (tierIndex < 0 || tierIndex >= static_cast<std::int32_t>(kTiers.size()))
        return FALLBACK_COLOR;
    return kTiers[static_cast<std::size_t>(tierIndex)].color;
}

std::array<std::shared_ptr<scene::Texture>, 2> GameItemRank::getRankBGTexture(std::int32_t rank)
{
    // Rank 8 gives "itemRankBg7" and "itemRank8": the background is shared by the tier, the frame
    // belongs to the single rank.
    return {CommonAtlas::getCommonTexture("itemRankBg" + std::to_string(getColorRank(rank))),
            CommonAtlas::getCommonTexture("itemRank" + std::to_string(rank))};
}

std::shared_ptr<scene::Texture> ItemSubIconType::getSubIconTextureByType(std::int32_t subIconType)
{
    if (subIconType == MATERIAL)
        return CommonAtlas::getCommonTexture("materialSubIcon");
    return nullptr;
}

} // namespace kv::ui
