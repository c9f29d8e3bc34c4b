#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The player's heroes: a record per hero type of the table (version, level, experience, growth, stars, score).
// A new player owns, at one star, the heroes of the default formation and of the table's first types; every
// other type is known at 0 stars with some growth, the first of them enough to be summoned. Each world entry
// lists them all (MercenaryCheckNotify), the fighting heroes (FightMercenaryNotify) and what the owned ones wear
// (MercenaryEquipmentCheckNotify). A summon or star-up (MercenaryUpgradeStarReq) needs the growth of the
// star's step and its gold, which the world charges.
class HeroRosterFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "heroes";
    // How many hero types of the table a new player owns besides those of the default formation.
    static constexpr std::size_t STARTING_TYPES = 4;

    struct Hero {
        std::string id;
        std::int32_t type = 0;
        // The version's rank in the table (read from it, not saved).
        std::int32_t rank = 1;
        std::int32_t level = 1;
        std::int32_t equipRank = 1;
        // Experience inside the current level.
        std::int32_t exp = 0;
        // 0: known, not summoned.
        std::int32_t starNum = 1;
        double growth = 0;
        // Learned skill code -> level.
        std::map<std::string, std::int32_t> skills;
    };

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;

    // The heroes the player owns (one star or more), the starting ones saved first when the player has none.
    static std::vector<Hero> heroesOf(WorldPlayer& player);
    // Every hero record of the player, owned or not.
    static std::vector<Hero> recordsOf(WorldPlayer& player);
    // The hero records a saved roster (the feature's state text) holds.
    static std::vector<Hero> kept(const ContentFolder& content, const std::string& saved);
    // Keeps these records (by type); the player's other records stay.
    static void save(WorldPlayer& player, const std::vector<Hero>& heroes);
    // Lists the heroes to the player (MercenaryCheckNotify), as at world entry.
    static void sendRoster(WorldPlayer& player, const std::vector<Hero>& heroes);
    // The hero table's enabled rows (id, type) in table order, and the default formation (site to type).
    static std::vector<Hero> heroTable(const ContentFolder& content);
    static std::map<std::int32_t, std::int32_t> defaultMatrix(const ContentFolder& content);
    // The player level that opens each site; a site without one is open.
    static std::map<std::int32_t, std::int32_t> siteLevels(const ContentFolder& content);
    // The score the world gives a hero record.
    static std::int32_t scoreOf(const Hero& hero)
    {
        return 100 * hero.level + 250 * hero.starNum + 250 * std::max(0, hero.rank - 1) +
               30 * std::max(0, hero.equipRank - 1);
    }

private:
    void summon(WorldPlayer& player, const std::string& mercenaryId);
};

} // namespace kv::world
