#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/world/WorldFeature.h"

namespace kv::world {

// The player's heroes until the heroes have a world of their own: a new player starts with the heroes of the
// configured default formation and of the first hero types of the hero table, and each world entry lists them
// (MercenaryCheckNotify). The formation rules ask it who the player owns.
class HeroRosterFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "heroes";
    // How many hero types of the table a new player owns besides those of the default formation.
    static constexpr std::size_t STARTING_TYPES = 4;

    struct Hero {
        std::string id;
        std::int32_t type = 0;
        std::int32_t level = 1;
        std::int32_t equipRank = 1;
        // Experience inside the current level.
        std::int32_t exp = 0;
    };

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override { return {}; }
    void handle(WorldPlayer&, const net::NetCommand&) override { }
    void enterWorld(WorldPlayer& player) override;

    // The player's heroes, the starting ones saved first when the player has none yet.
    static std::vector<Hero> heroesOf(WorldPlayer& player);
    static void save(WorldPlayer& player, const std::vector<Hero>& heroes);
    // Lists the heroes to the player (MercenaryCheckNotify), as at world entry.
    static void sendRoster(WorldPlayer& player, const std::vector<Hero>& heroes);
    // The hero table's rows (id, type) in table order, and the default formation (site to type).
    static std::vector<Hero> heroTable(const std::filesystem::path& content);
    static std::map<std::int32_t, std::int32_t> defaultMatrix(const std::filesystem::path& content);
    // The player level that opens each site; a site without one is open.
    static std::map<std::int32_t, std::int32_t> siteLevels(const std::filesystem::path& content);
};

} // namespace kv::world
