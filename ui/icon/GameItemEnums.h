#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kv::scene {
class Texture;
}

namespace kv::ui {

// The item model's codes that the icons read from the item configuration.
struct GameItemType {
    static constexpr std::int32_t EXPENDABLE = 1;
    static constexpr std::int32_t COLLECTION = 2;
    static constexpr std::int32_t EQUIPMENT = 4;
    static constexpr std::int32_t MERCENARY = 32;
    static constexpr std::int32_t FRAGMENT = 64;
    static constexpr std::int32_t FASHION = 128;
};

struct GameItemSubType {
    static constexpr std::int32_t EXPENDABLE_SKILLBOOK = 257;
    static constexpr std::int32_t COLLECTION_MAIN_MATERIA = 514;
    static constexpr std::int32_t EQUIPMENT_WEAPON = 1024;

    // The language pack's name of the sub-type: section "ItemSubTypeName", key the value in hexadecimal.
    static std::string getItemSubTypeName(std::int32_t subtype);
};

struct GameItemRank {
    // [0] the background of the rank's colour tier ("itemRankBg" and the tier's first rank), [1] the rank's frame
    // ("itemRank" and the rank); either null when the common atlas lacks it.
    static std::array<std::shared_ptr<scene::Texture>, 2> getRankBGTexture(std::int32_t rank);
    // The first rank of the tier a rank belongs to: the largest of 0, 1, 2, 4, 7, 10 not above it.
    static std::int32_t tierOf(std::int32_t rank);
};

// The corner marks of item icons.
struct ItemSubIconType {
    static constexpr std::int32_t NORMAL = 0;
    static constexpr std::int32_t MATERIAL = 1;

    // The common texture "materialSubIcon" for MATERIAL, null for every other type.
    static std::shared_ptr<scene::Texture> getSubIconTextureByType(std::int32_t subIconType);
};

} // namespace kv::ui
