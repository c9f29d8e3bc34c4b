#include "server/WorldBag.h"

#include <array>

namespace kv::world {

namespace {

struct Row {
    std::string_view code;
    std::uint32_t cell;
    std::uint32_t count;
    std::uint32_t level;
    std::int32_t price; // 0: cannot be sold
};

// Kept in step with the item tables of the demo content (tools/content/item_art.py); the skill upgrade's
// scrolls and tome on the second page come from tools/content/upgrade_content.py.
constexpr std::array kRows = {
    Row{"potionRed", 0, 5, 0, 10},    Row{"potionBlue", 1, 3, 0, 12},  Row{"bookFire", 2, 1, 0, 0},
    Row{"oreIron", 3, 20, 0, 4},      Row{"gemRuby", 4, 12, 0, 30},    Row{"swordBronze", 5, 1, 3, 60},
    Row{"helmSteel", 6, 1, 0, 45},    Row{"cardKnight", 7, 1, 1, 0},   Row{"oreGold", 12, 8, 0, 25},
    Row{"giftBag", 8, 2, 0, 0},       Row{"potionGreat", 9, 1, 0, 40}, Row{"scrollInsight", 16, 6, 0, 0},
    Row{"scrollWisdom", 17, 2, 0, 0}, Row{"tomeCharge", 18, 1, 0, 0},
};

} // namespace

Bag WorldBag::starting(std::string_view playerId)
{
    Bag bag;
    for (const Row& row : kRows)
        bag[row.cell] = BagItem{std::string(playerId) + "-" + std::to_string(row.cell), std::string(row.code),
                                row.count, row.level};
    return bag;
}

std::optional<std::int32_t> WorldBag::salePrice(std::string_view itemCode)
{
    for (const Row& row : kRows)
        if (row.code == itemCode)
            return row.price > 0 ? std::optional<std::int32_t>(row.price) : std::nullopt;
    return std::nullopt;
}

} // namespace kv::world
