#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "server/WorldFeature.h"

namespace kv::world {

// The player's soul in the world: level, star and experience within the level, the worn soul equip and each
// soul equip's fragments and activation, kept per player across restarts; 5377 and 5382 at entry. The rules
// are the served config/soulConfig.inf's:
// | request | rule |
// |---|---|
// | 5378 feed | below the player's level and maxSoulLevel; with an item code of soulExpItems, 1 to 5 of it, at |
// |  | most what the bag holds, taken (each gives its row's baseExp); without one, soulLevelUpCoin of the |
// |  | level in money (soulCoinExp); the gain is plain (1), critical (3, twice) or high critical (4, three |
// |  | times), drawn from the account's "soul" stream; levels (5380) and stars rise, never past the caps |
// | 5383 activate | a listed, not activated equip whose fragments suffice and whose conditions hold: the |
// |  | fragments are consumed (5384, 5382) |
// | 5385 wear | an activated equip is worn (5377) |
// A new character holds the fragments of the first equip; addFragments gives more (5393, 5382). A refused
// request changes nothing and is answered with the state as it stands.
class SoulFeature : public WorldFeature {
public:
    static constexpr std::uint32_t MAX_FEED_ITEMS = 5;
    static constexpr std::uint32_t PLAIN = 1;
    static constexpr std::uint32_t CRITICAL = 3;
    static constexpr std::uint32_t HIGH_CRITICAL = 4;
    struct Equip {
        std::int32_t fragments = 0;
        bool has = false;
    };
    struct Soul {
        std::int32_t level = 1;
        std::int32_t star = 0;
        std::int32_t exp = 0;
        std::string used;
        std::map<std::string, Equip> equips;
    };
    // The star a level shows for its experience: one more for each (maxStars + 1)th of the need, at most maxStars.
    static std::int32_t starFor(std::int32_t exp, std::int32_t need, std::int32_t maxStars);

    std::string_view name() const override { return "soul"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void roleCreated(WorldPlayer& player) override;
    void enterWorld(WorldPlayer& player) override;

    static Soul load(const WorldPlayer& player);
    // What a new character holds.
    static Soul starting(const WorldPlayer& player);
    // Fragments gained elsewhere (a chest): stored and told (5393, 5382); false for a code the table lacks.
    static bool addFragments(WorldPlayer& player, const std::string& code, std::int32_t count);
    // The fragments that activate the equip; 0 for a code the table lacks.
    static std::int32_t activationFragments(const WorldPlayer& player, const std::string& code);
    // The soul equip whose fragment item the code is; empty when it is none.
    static std::string equipOfFragmentItem(const WorldPlayer& player, std::string_view itemCode);

private:
    static void save(WorldPlayer& player, const Soul& soul);
    static void sendSoul(WorldPlayer& player, const Soul& soul);
    static void sendEquips(WorldPlayer& player, const Soul& soul, const std::string& only = {});
    void feed(WorldPlayer& player, Soul& soul, const std::string& itemCode, std::uint32_t count);
    void activate(WorldPlayer& player, Soul& soul, const std::string& code);
    void wear(WorldPlayer& player, Soul& soul, const std::string& code);
};

} // namespace kv::world
