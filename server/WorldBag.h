#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kv::world {

// One bag cell's content as the world keeps it.
struct BagItem {
    std::string itemId;
    std::string itemCode;
    std::uint32_t count = 0;
    std::uint32_t level = 0;
    bool operator==(const BagItem&) const = default;
};
using Bag = std::map<std::uint32_t, BagItem>;

// The world's item rules for the demo content: what a new character carries and what the shop pays back.
class WorldBag {
public:
    // The largest bag cell and stack: the protocol carries both as bytes.
    static constexpr std::uint32_t kMaxCell = 255;
    static constexpr std::uint32_t kMaxCount = 255;

    // The bag of a new character; item ids are made from the player id and the cell.
    static Bag starting(std::string_view playerId);
    // The gold one unit sells for, or nothing when the item cannot be sold.
    static std::optional<std::int32_t> salePrice(std::string_view itemCode);
};

} // namespace kv::world
