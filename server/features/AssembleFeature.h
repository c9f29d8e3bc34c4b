#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/WorldBag.h"
#include "server/WorldFeature.h"

namespace kv::world {

// Equipment growth: feeding materials levels an item (290, answered with 789), an item at its maximum level is
// promoted to its next item (790, 791), and an assemble rule turns base items and materials into its product
// for its price (4864, 4865). Every request is checked against the served tables and what the player holds;
// the world charges, consumes and rolls (the account's "assemble" stream). The experience gathered inside an
// item's level is kept here by item id and sent again at world entry.
class AssembleFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "assemble";
    static constexpr std::int32_t EQUIPMENT_TYPE = 4;
    // Chances are drawn in ten-thousandths.
    static constexpr std::uint64_t CHANCE_SCALE = 10000;

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;

    // Where an item is: worn by an owner ("" the role) in a kind, or in a bag cell.
    struct Located {
        BagItem item;
        std::optional<std::string> owner;
        std::uint32_t kind = 0;
        std::uint32_t cell = 0;
    };
    static std::int32_t expOf(WorldPlayer& player, const std::string& itemId);

private:
    void upgrade(WorldPlayer& player, const net::NetCommand& request);
    void promote(WorldPlayer& player, const std::string& itemId);
    void assemble(WorldPlayer& player, const net::NetCommand& request);
};

} // namespace kv::world
