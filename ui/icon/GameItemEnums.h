#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kv::scene {
class Texture;
}

namespace kv::ui {

// Item types: single bits, ALL every bit. An item row's "type" holds one (MERCENARY items are hero cards).
struct GameItemType {
    static constexpr std::int32_t ALL = -1;
    static constexpr std::int32_t EXPENDABLE = 1;
    static constexpr std::int32_t COLLECTION = 2;
    static constexpr std::int32_t EQUIPMENT = 4;
    static constexpr std::int32_t MERCENARY = 32;
    static constexpr std::int32_t FRAGMENT = 64;
    static constexpr std::int32_t FASHION = 128;

    // The language pack's name of the type: section "ItemTypeName", key the constant's name; empty for the
    // types without one (FRAGMENT, FASHION, anything unknown).
    static std::string getItemTypeName(std::int32_t type);
};

// Item subtypes; the byte above the lowest repeats the type bit (except EQUIPMENT_FASHION_CLOTHES).
struct GameItemSubType {
    static constexpr std::int32_t EXPENDABLE_SKILLBOOK = 0x101;
    static constexpr std::int32_t EXPENDABLE_TALENTBOOK = 0x102;
    static constexpr std::int32_t EXPENDABLE_GOLD = 0x106;
    static constexpr std::int32_t EXPENDABLE_MISC = 0x110;
    static constexpr std::int32_t COLLECTION_MATERIA = 0x201;
    static constexpr std::int32_t COLLECTION_MAIN_MATERIA = 0x202;
    static constexpr std::int32_t EQUIPMENT_WEAPON = 0x400;
    static constexpr std::int32_t EQUIPMENT_RING = 0x401;
    static constexpr std::int32_t EQUIPMENT_EARRING = 0x402;
    static constexpr std::int32_t EQUIPMENT_AMULET = 0x403;
    static constexpr std::int32_t EQUIPMENT_HAT = 0x404;
    static constexpr std::int32_t EQUIPMENT_SHOES = 0x405;
    static constexpr std::int32_t EQUIPMENT_CLOTH = 0x406;
    static constexpr std::int32_t EQUIPMENT_WING = 0x420;
    static constexpr std::int32_t EQUIPMENT_FASHION_CLOTHES = 0x500;
    static constexpr std::int32_t MERCENARY = 0x2001;
    static constexpr std::int32_t FRAGMENT = 0x4001;
    static constexpr std::int32_t FASHION = 0x8001;

    // The constant's name of a subtype that has a display name (looked up by the code's lower-case
    // hexadecimal text), empty for the others.
    static std::string nameKeyOf(std::int32_t subtype);
    // The language pack's name: section "ItemSubTypeName", key nameKeyOf; empty without a key.
    static std::string getItemSubTypeName(std::int32_t subtype);
};

// Quality ranks 0..13 in six colour tiers, each named by its first rank.
struct GameItemRank {
    static constexpr std::int32_t NORMAL = 0;
    static constexpr std::int32_t DELICATE = 1;
    static constexpr std::int32_t MAGIC = 2;
    static constexpr std::int32_t MAGIC_1 = 3;
    static constexpr std::int32_t MIRACLE = 4;
    static constexpr std::int32_t MIRACLE_1 = 5;
    static constexpr std::int32_t MIRACLE_2 = 6;
    static constexpr std::int32_t EPIC = 7;
    static constexpr std::int32_t EPIC_1 = 8;
    static constexpr std::int32_t EPIC_2 = 9;
    static constexpr std::int32_t GOD = 10;
    static constexpr std::int32_t GOD_1 = 11;
    static constexpr std::int32_t GOD_2 = 12;
    static constexpr std::int32_t GOD_3 = 13;
    static constexpr std::array<std::int32_t, 6> ranks = {0, 1, 2, 4, 7, 10};
    // The colour of a tier value or index that matches no tier.
    static constexpr const char* FALLBACK_COLOR = "0xffffff";

    // The first rank of the tier a rank belongs to; 0 below every tier.
    static std::int32_t getColorRank(std::int32_t rank);
    static std::int32_t tierOf(std::int32_t rank) { return getColorRank(rank); }
    // The tier colour of a rank ("#rrggbb").
    static std::string getColorRankString(std::int32_t rank);
    // The colour of tier index 0..5; FALLBACK_COLOR otherwise.
    static std::string getColorMaxRank(std::int32_t tierIndex);
    // [0] the background of the rank's colour tier ("itemRankBg" and the tier's first rank), [1] the rank's frame
    // ("itemRank" and the rank); either null when the common atlas lacks it.
    static std::array<std::shared_ptr<scene::Texture>, 2> getRankBGTexture(std::int32_t rank);
};

// Where a gained item came from, as the server's gain notification reports it.
struct GameItemFromType {
    static constexpr std::int32_t UNKONWN = 0;
    static constexpr std::int32_t FROM_OTHERS = -1;
    static constexpr std::int32_t FROM_DRAW = 1;
    static constexpr std::int32_t FROM_MATCH_WAR = 2;
    static constexpr std::int32_t FROM_SHOP = 3;
    static constexpr std::int32_t FROM_CHALLENGE = 4;
    static constexpr std::int32_t FROM_ASSEMBLE_FASHION = 5;
    static constexpr std::int32_t FROM_LOTTERY = 6;
    static constexpr std::int32_t FROM_CLEAR_ELITE_ACT = 7;
    static constexpr std::int32_t FROM_CLEAR_SOUL_TEMPLE = 8;
    static constexpr std::int32_t FROM_EXPENDABLE = 21;
    static constexpr std::int32_t FROM_ASSEMBLE = 22;
    static constexpr std::int32_t FROM_CHEST = 23;
    static constexpr std::int32_t FROM_GIFT = 24;

    // True for the sources whose gains get no pop-up: -1 and 1..20.
    static bool isUnShowType(std::int32_t fromType) { return fromType == -1 || (fromType >= 1 && fromType <= 20); }
};

// The corner marks of item icons.
struct ItemSubIconType {
    static constexpr std::int32_t NORMAL = 0;
    static constexpr std::int32_t MATERIAL = 1;

    // The common texture "materialSubIcon" for MATERIAL, null for every other type.
    static std::shared_ptr<scene::Texture> getSubIconTextureByType(std::int32_t subIconType);
};

} // namespace kv::ui
