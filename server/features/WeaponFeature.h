#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The player's weapons in the world: the weapons collected with their levels, the weapon of each of the three
// slots and the slot levels, kept per player across restarts. A new character holds two weapons and wears the
// first. Slots open by the number of weapons collected (the number settings' weaponSetting), weapon and slot
// level-ups stay below the player's level and are paid in gold by the weapon table and the slot golds.
//
// Weapon equips and fragments (the fragment bag 2 and the equip bag 3, sent as 769):
// | request | rule |
// |---|---|
// | 1064 wear | a held equip of a collected weapon becomes the weapon's worn equip (1065) |
// | 1056 assemble | every fragment of the equip's row suffices: they are taken, a new equip is held (1057) |
// | 1058 candidates | up to five: accounts holding a fragment, nearest in level first, then robots (1059) |
// | 1060 buy | while purchases of the day are left (robSetting.buyCosts) and the attempts stand below the free ones |
// |  | (freeTimes + the VIP row's addRobRefreshTime), one attempt for the day's price in money (1072, 1280) |
// | 1061 rob | an attempt is spent, a battle fought; a win succeeds by the graded chance of the fragment's |
// |  | snatchChance drawn from the account's "rob" stream and takes one fragment unless the robbed account is |
// |  | protected (an hour after losing one); both sides get the record (1063), the robber 1072 and 1280 |
// | 519 | a rob war is replayed by its war id |
// A new character holds the fragments of one equip. Fragment counts, records and wars are the store's tables,
// so candidates and the robbed side are found across accounts.
class WeaponFeature : public WorldFeature {
public:
    static constexpr std::size_t SLOTS = 3;
    static constexpr std::uint32_t FRAGMENT_BAG = 2;
    static constexpr std::uint32_t EQUIP_BAG = 3;
    static constexpr std::int32_t FRAGMENT_ROB_BATTLE = 4;
    // The robbing level when the number settings name none (the client's default too).
    static constexpr std::int32_t ROB_OPEN_LEVEL = 15;
    static constexpr std::int64_t PROTECT_SECONDS = 3600;
    static constexpr std::size_t RECORDS_KEPT = 5;
    struct Weapon {
        std::string id;
        std::int32_t level = 1;
        // The item id of the worn equip, "" for the default one.
        std::string equipId;
    };
    struct Equip {
        std::string id;
        std::string code;
    };
    struct Weapons {
        std::vector<Weapon> collected;
        std::array<std::string, SLOTS> slots;
        std::array<std::int32_t, SLOTS> slotLevels{1, 1, 1};
        std::vector<Equip> equips;
        std::int32_t made = 0;
        // The rob attempts of the day `robDay`: spent and bought.
        std::int64_t robDay = -1;
        std::int32_t robsUsed = 0;
        std::int32_t robsBought = 0;
        std::int32_t robs = 0;
    };
    // The chance a rob succeeds, as the client grades it: the fragment's snatchChance, 15% less for each level
    // the robbed one stands below the robber, a robot's chance divided by 1.5.
    static double robChance(double snatchChance, std::int32_t robberLevel, std::int32_t robbedLevel, bool robot);
    // What a battle record carries of the player: the item code of the first worn weapon and of every worn
    // weapon in slot order.
    struct BattleWeapons {
        std::string weaponEquipCode;
        std::vector<std::string> useWeapon;
    };

    std::string_view name() const override { return "weapons"; }
    std::string_view schema() const override;
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void roleCreated(WorldPlayer& player) override;
    void enterWorld(WorldPlayer& player) override;

    static Weapons load(const WorldPlayer& player);
    static BattleWeapons battleWeapons(const WorldPlayer& player);
    // The stored rob war of that id in the war view's form, if the player fought or suffered it.
    static std::optional<std::string> robWar(WorldPlayer& player, std::string_view warId);
    static std::map<std::string, std::int32_t> fragmentsOf(WorldPlayer& player, std::string_view playerId);

private:
    static void save(WorldPlayer& player, const Weapons& weapons);
    static void sendWeapons(WorldPlayer& player, const Weapons& weapons);
    static void sendFragments(WorldPlayer& player);
    static void sendEquips(WorldPlayer& player, const Weapons& weapons);
    static void sendRobCounts(WorldPlayer& player, Weapons& weapons);
    static void sendRecords(WorldPlayer& player);
    static void setFragment(WorldPlayer& player, std::string_view playerId, std::string_view code, std::int32_t count);
    void wear(WorldPlayer& player, Weapons& weapons, const std::string& equipId);
    void assemble(WorldPlayer& player, Weapons& weapons, const std::string& code);
    void candidates(WorldPlayer& player);
    void buyAttempt(WorldPlayer& player, Weapons& weapons);
    void rob(WorldPlayer& player, Weapons& weapons, const std::string& robbedId, const std::string& code);
};

} // namespace kv::world
