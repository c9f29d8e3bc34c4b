#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "net/messages/hero/battle.h"

namespace kv::world {

// The world's own small battle rules: turns taken in seat order, each fighter striking the first standing enemy
// for its attack give or take a fifth, every fifth strike a critical one, the player healing itself when low,
// the shield's buff on the leader (from the second round, or cast at the start) and a burn on the boss,
// monsters coming in waves. Deterministic: the same teams and seed give the same battle. It builds the battle
// notification itself; a stored war is its configuration form (net/messages/hero/BattleConfigForm.h), which the
// client reads back into the same record.
struct BattleFighter {
    std::string id;
    std::string name;
    std::int32_t roleType = 0; // 0 player, 1 hero, 2 monster
    std::string roleId; // hero type or monster code
    std::int32_t level = 1;
    std::int32_t sex = 0;
    std::int32_t maxHp = 100;
    // The HP it starts with; 0 (or above maxHp) starts it full.
    std::int32_t hp = 0;
    std::int32_t attack = 10;
    std::int32_t seat = 0;
    std::int32_t row = 0;
    double scale = 0;
    // A player's worn weapons (item codes, slot order): with two, the player switches to the second once.
    std::string weaponEquipCode;
    std::vector<std::string> useWeapon;
};

struct BattleSetup {
    std::string battleID;
    std::int32_t battleType = 0;
    std::string leftName;
    std::int32_t leftLevel = 1;
    std::vector<BattleFighter> left;
    std::string rightName;
    // The opposing player's level; monsters stand at 1.
    std::int32_t rightLevel = 1;
    // The two sides' portraits (the players' head indices); -1 for none.
    std::int32_t leftHead = -1;
    std::int32_t rightHead = -1;
    // The monsters of each wave, the first wave on the field at the start.
    std::vector<std::vector<BattleFighter>> waves;
    std::uint32_t seed = 1;
    // The leader opens by casting the shield on itself instead of taking the buff in the second round.
    bool leaderShield = false;
    std::int32_t maxRounds = 20;
    // Item code and count of what a won battle awards (the boxes enemies drop on the way).
    std::vector<std::pair<std::string, std::int32_t>> awardItems;
    // A boss battle's prizes on the enemy's bar: HP percentage (decimal text) and item code.
    std::vector<std::pair<std::string, std::string>> awardHpItems;
};

// The battle record: teams, steps, outcome, experience, gold and the awards of a win.
std::shared_ptr<net::messages::PlayBattleNotify> resolveBattle(const BattleSetup& setup);

// HP and maximum HP by fighter id.
using HpById = std::map<std::string, std::pair<std::int64_t, std::int64_t>>;
// Plays the battle's steps (strikes, heals, deaths) on the fighters' HP as the caller took them from the teams:
// each ends between 0 and its maximum; a fighter not in `hp` is left out.
void playSteps(const net::messages::PlayBattleNotify& battle, HpById& hp);

// Monsters of the demo table (config/monsterConfig.inf rows: monsterCode, name, level, hp, attack,
// monsterScale), in table order; rows without a code or hit points are left out.
std::vector<BattleFighter> monstersOf(const rapidjson::Value& table);

} // namespace kv::world
