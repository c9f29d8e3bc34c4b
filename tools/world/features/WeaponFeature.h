#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/world/WorldFeature.h"

namespace kv::world {

// The player's weapons in the world: the weapons collected with their levels, the weapon of each of the three
// slots and the slot levels, kept per player across restarts. A new character holds two weapons and wears the
// first. Slots open by the number of weapons collected (the number settings' weaponSetting), weapon and slot
// level-ups stay below the player's level and are paid in gold by the weapon table and the slot golds.
class WeaponFeature : public WorldFeature {
public:
    static constexpr std::size_t SLOTS = 3;
    struct Weapon {
        std::string id;
        std::int32_t level = 1;
    };
    struct Weapons {
        std::vector<Weapon> collected;
        std::array<std::string, SLOTS> slots;
        std::array<std::int32_t, SLOTS> slotLevels{1, 1, 1};
    };
    // What a battle record carries of the player: the item code of the first worn weapon and of every worn
    // weapon in slot order.
    struct BattleWeapons {
        std::string weaponEquipCode;
        std::vector<std::string> useWeapon;
    };

    std::string_view name() const override { return "weapons"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void roleCreated(WorldPlayer& player) override;
    void enterWorld(WorldPlayer& player) override;

    static Weapons load(const WorldPlayer& player);
    static BattleWeapons battleWeapons(const WorldPlayer& player);

private:
    static void save(WorldPlayer& player, const Weapons& weapons);
    static void sendWeapons(WorldPlayer& player, const Weapons& weapons);
};

} // namespace kv::world
