#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "net/messages/records/remotePlayer.h"

namespace kv::game {

// What a robot is made near: the local player and the campaign as they stand when the robot is made.
struct RobotSurroundings {
    std::int32_t level = 1;
    std::int32_t fightingNum = 0;
    std::int32_t vipLevel = 0;
    std::uint32_t openAreaIndex = 0;
    std::uint32_t openLevelMapIndex = 0;
    // Index of the last act of the level map where the player stands.
    std::int32_t nowMaxActMapIndex = 0;
    std::vector<std::string> leaders;
    // The soul equipment codes in table order; the first is every robot's ordinary soul.
    std::vector<std::string> soulEquipCodes;
    std::string weaponEquipCode;
    // Draws the weapon a robot wears from the player's own (`below(n)` is a draw under n); none, or "", leaves
    // weaponEquipCode.
    using Below = std::function<std::uint64_t(std::uint64_t)>;
    std::function<std::string(const Below& below)> drawWeapon;
};

// Makes the robot players that fill the campaign map when the server sends fewer players than it shows. Its
// draws come from its own engine, so a seeded maker makes the same robots again.
class RobotManager {
public:
    using Robot = std::shared_ptr<net::messages::RemotePlayerInfo>;
    // A role name for a sex; the language pack's by default.
    using NameSource = std::function<std::string(std::int32_t sex)>;

    explicit RobotManager(std::uint32_t seed = std::random_device{}(), NameSource names = {});

    // A new batch: the VIP and high-soul counts start again.
    std::vector<Robot> createRobots(std::int32_t count, const RobotSurroundings& around);
    // One robot, counted with the last batch.
    Robot createRobot(const RobotSurroundings& around);
    // The same draw into a record already made: a walker that walks in again keeps its record's room.
    void drawRobot(net::messages::RemotePlayerInfo& robot, const RobotSurroundings& around);

    std::int32_t vipNum() const { return m_vipNum; }
    bool hasHeighSoul() const { return m_hasHeighSoul; }

private:
    double random();
    std::string packName();
    std::int32_t randomInt(std::int32_t min, std::int32_t max);
    std::int32_t SetVipLevel(const RobotSurroundings& around);
    std::string SetSoulCode(const RobotSurroundings& around);

    std::mt19937 m_engine;
    NameSource m_names;
    std::int32_t m_vipNum = 0;
    bool m_hasHeighSoul = false;
    // The pack's three lists of name parts, read once the pack has them, and the parts of the last name.
    std::array<std::vector<std::string>, 3> m_nameLists;
    bool m_nameListsRead = false;
    std::vector<std::string> m_nameParts;
};

} // namespace kv::game
