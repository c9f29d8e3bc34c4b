/*
 * Makes records of computer players that resemble the surroundings they are given: level, score,
 * weapon, soul, badge and map progress are drawn near the supplied values. The manager's own draws
 * come from one seeded engine, so adding, dropping or reordering a draw changes everything drawn
 * after it for the same seed. A batch starts by resetting the counters that limit VIP badges and
 * high souls, and each record drawn then uses them up.
 */
#include "game/map/RobotManager.h"

#include <algorithm>

#include "ui/text/DiversityManager.h"

namespace kv::game {

namespace {

// Inclusive, so sixteen heads can be drawn.
constexpr std::int32_t MAX_HEAD_INDEX = 15;
constexpr std::int32_t MAX_ROBOT_VIP = 3;
// Souls begin when the surrounding level is 20; the robot's own drawn level is not asked.
constexpr std::int32_t LAST_LEVEL_WITHOUT_SOUL = 19;
constexpr std::int32_t HIGH_SOUL_SPAN = 15;
constexpr std::string_view ID_CHARS = "abcdefghijklmnopqrstuvwxyz1234567890";

} // namespace

RobotManager::RobotManager(std::uint32_t seed, NameSource names)
    : m_engine(seed)
    , m_names(std::move(names))
{
    // The fallback holds `this`, so it is bound to this object's address and must not outlive it.
    if (!m_names)
        m_names = [this](std::int32_t) { return packName(); };
}

// A role name of the language pack's three lists, drawn from the robots' own engine: making robots never moves
// the run's shared random stream that other screens draw from.
std::string RobotManager::packName()
{
    static constexpr std::array<std::string_view, 3> SUFFIXES{"_1", "_2", "_3"};
    // The lists are split once the pack has them: a robot drawn again then allocates little more than its name.
    if (!m_nameListsRead) {
        // Stays true only if all three texts were found. Otherwise the next call reads them again.
        m_nameListsRead = true;
        for (std::size_t i = 0; i < SUFFIXES.size(); ++i) {
            const std::string listText =
                ui::DiversityManager::getString("CreateRolePage", "randomNameSex" + std::string(SUFFIXES[i]));
            m_nameListsRead = m_nameListsRead && !listText.empty();
            auto& list = m_nameLists[i];
            list.clear();
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = listText.find(',', start);
                // Even an empty text yields one empty entry, so no list is empty and `size() - 1`
                // below cannot wrap.
                list.push_back(listText.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
        }
    }
    m_nameParts.resize(m_nameLists.size());
    for (std::size_t i = 0; i < m_nameLists.size(); ++i) {
        const auto& list = m_nameLists[i];
        const double at = std::clamp(random(), 0.0, 1.0);
        // A draw of 0.6 from four names gives 2.4 and so index 2. The minimum keeps a draw of
        // exactly 1 on the last name.
        m_nameParts[i] = list[static_cast<std::size_t>(
            std::min(at * static_cast<double>(list.size()), static_cast<double>(list.size() - 1)))];
    }
    return ui::DiversityManager::getString("CreateRolePage", "randomName", m_nameParts);
}

double RobotManager::random() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

// Both ends are included. They are swapped when reversed because the distribution requires min <=
// max.
std::int32_t RobotManager::randomInt(std::int32_t min, std::int32_t max)
{
    if (max < min)
        std::swap(min, max);
    return std::uniform_int_distribution<std::int32_t>(min, max)(m_engine);
}

// The limits on VIPs and high souls hold per batch. A count of zero or less gives an empty list.
std::vector<RobotManager::Robot> RobotManager::createRobots(std::int32_t count, const RobotSurroundings& around)
{
    m_vipNum = 0;
    m_hasHeighSoul = false;
    std::vector<Robot> robots;
    robots.reserve(static_cast<std::size_t>(std::max(0, count)));
    for (std::int32_t i = 0; i < count; ++i)
        robots.push_back(createRobot(around));
    return robots;
}

RobotManager::Robot RobotManager::createRobot(const RobotSurroundings& around)
{
    auto robot = std::make_shared<net::messages::RemotePlayerInfo>();
    drawRobot(*robot, around);
    return robot;
}

// Fills every drawn field of a record that may have been used before, so values that are only
// sometimes set need a reset first.
void RobotManager::drawRobot(net::messages::RemotePlayerInfo& robot, const RobotSurroundings& around)
{
    robot.isRobot = true;
    const std::int32_t sex = randomInt(0, 1);
    robot.sex = static_cast<std::uint32_t>(sex);
    // Assigning rather than appending drops the id of an earlier draw; ten random characters
    // follow the prefix.
    robot.playerId.assign("rbt|");
    for (int i = 0; i < 10; ++i)
        robot.playerId +=
            ID_CHARS[static_cast<std::size_t>(randomInt(0, static_cast<std::int32_t>(ID_CHARS.size()) - 1))];
    robot.name = m_names(sex);
    // Level 10 gives 9 to 15. The floor at 0 keeps a drawn -1 from wrapping in the unsigned field.
    robot.level = static_cast<std::uint32_t>(std::max(0, around.level + randomInt(-1, 5)));
    robot.weaponEquipCode = around.weaponEquipCode;
    if (around.drawWeapon) {
        // The callback lends the robots' engine to the weapon draw: for n it returns 0 to n - 1,
        // and 0 for n = 0. An empty result keeps the surrounding weapon set above.
        std::string drawn = around.drawWeapon([this](std::uint64_t n) -> std::uint64_t {
            const auto most = static_cast<std::int32_t>(std::min<std::uint64_t>(n, INT32_MAX));
            return most <= 0 ? 0 : static_cast<std::uint64_t>(randomInt(0, most - 1));
        });
        if (!drawn.empty())
            robot.weaponEquipCode = std::move(drawn);
    }
    robot.currHeadIndex = randomInt(0, MAX_HEAD_INDEX);
    robot.soulEquipCode = SetSoulCode(around);
    robot.openAreaIndex = around.openAreaIndex;
    robot.openLevelMapIndex = around.openLevelMapIndex;
    robot.vipLevel = static_cast<std::uint32_t>(SetVipLevel(around));
    // A level map of one or two acts has no stage before the last two: the robot stands on the first.
    robot.openActMapIndex = static_cast<std::uint32_t>(randomInt(0, std::max(0, around.nowMaxActMapIndex - 2)));
    robot.totalScore = around.fightingNum + randomInt(-200, 200);
    // A record drawn again forgets the hero of its last draw.
    robot.leaderMerId.clear();
    if (!around.leaders.empty())
        robot.leaderMerId =
            around
                .leaders[static_cast<std::size_t>(randomInt(0, static_cast<std::int32_t>(around.leaders.size()) - 1))];
}

std::int32_t RobotManager::SetVipLevel(const RobotSurroundings& around)
{
    // The draw gives 0 to 9, and 0 to 4 mean no badge. It is taken before the limit is tested, so
    // it uses up a number either way.
    const auto d = static_cast<std::int32_t>(random() * 10);
    if (d < 5 || m_vipNum >= MAX_ROBOT_VIP)
        return 0;
    ++m_vipNum;
    // Below this the range grows with the surrounding level: 0 gives 1 to 3 and 2 gives 1 to 5. At
    // 7 it reaches 1 to 10, where it stays.
    if (around.vipLevel > 7)
        return 1 + static_cast<std::int32_t>(random() * 10);
    return 1 + static_cast<std::int32_t>(random() * (std::max(0, around.vipLevel) + 3));
}

std::string RobotManager::SetSoulCode(const RobotSurroundings& around)
{
    if (around.level <= LAST_LEVEL_WITHOUT_SOUL || around.soulEquipCodes.empty())
        return {};
    const auto& souls = around.soulEquipCodes;
    const auto d = static_cast<std::int32_t>(random() * 10);
    // About half the robots try for a high soul, but only the first in a batch gets one; the rest
    // take the first entry.
    if (d >= 5 && !m_hasHeighSoul && souls.size() > 1) {
        m_hasHeighSoul = true;
        // Within the list: a short list gives its last entry rather than none.
        const auto span = std::min<std::size_t>(HIGH_SOUL_SPAN, souls.size() - 1);
        // Entry 0 is left out. Forty souls give a span of 15 and so indexes 1 to 15.
        return souls[1 + static_cast<std::size_t>(random() * static_cast<double>(span))];
    }
    return souls.front();
}

} // namespace kv::game
