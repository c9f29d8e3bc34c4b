/*
 * Turns experience into levels by the content's table. raisePlayerLevel loads the table afresh,
 * walks it level by level, writes the result to the record and only then notifies the client;
 * settleExpGain runs it and sends the remaining experience last. Both expect the gained experience
 * to be in the record already.
 */
#include "server/features/PlayerLevel.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "server/features/FighterFigures.h"

namespace kv::world {

using namespace net::messages;

PlayerLevels::PlayerLevels(const ContentFolder& content)
{
    const rapidjson::Document* numbers = contentTable(content, "numberSetting.inf");
    if (!numbers)
        return;
    const rapidjson::Value* list = base::JSONUtil::getObject(numbers, {"levelExp", "roleLevelUpExp"});
    if (!list || !list->IsArray())
        return;
    // An entry that is negative or not an integer becomes 0 instead of being skipped, so the later
    // entries keep their index.
    for (const auto& entry : list->GetArray())
        m_need.push_back(entry.IsInt() ? std::max(0, entry.GetInt()) : 0);
    // The notification carries the level in one byte.
    m_maxLevel = std::clamp(base::JSONUtil::getInt(numbers, {"levelExp", "maxRoleLevel"}, 0), 0, 255);
}

std::int32_t PlayerLevels::need(std::int32_t level) const
{
    // A maximum of 0, left when the table is missing, makes this hold for every level.
    if (level < 1 || level >= m_maxLevel || static_cast<std::size_t>(level) > m_need.size())
        return 0;
    return m_need[static_cast<std::size_t>(level - 1)];
}

std::int32_t raisePlayerLevel(WorldPlayer& player)
{
    const PlayerLevels levels(player.content());
    auto level = static_cast<std::int32_t>(player.player().info.level);
    std::int32_t exp = player.player().info.exp;
    std::int32_t gained = 0;
    // A level that needs nothing is the last one or a gap in the table, never a free level.
    for (std::int32_t need = levels.need(level); need > 0 && exp >= need; need = levels.need(level)) {
        // With needs of 100 and 150, level 1 holding 170 reaches level 2 with 70 left and stops
        // there.
        exp -= need;
        ++level;
        ++gained;
    }
    if (gained == 0)
        return 0;
    player.updateRecord([level, exp](LocalPlayerInfo& info) {
        info.level = static_cast<std::uint32_t>(level);
        info.exp = exp;
    });
    PlayerLevelUpNotify notify;
    notify.newLevel = static_cast<std::uint32_t>(level);
    player.send(notify);
    FighterFigures::refreshRole(player, true);
    player.log("level " + std::to_string(level));
    return gained;
}

void settleExpGain(WorldPlayer& player, std::int32_t change)
{
    // Must come first: the experience read below is what the new level leaves.
    raisePlayerLevel(player);
    net::messages::PlayerExpCheckNotify notify;
    notify.exp = player.player().info.exp;
    notify.expChange = change;
    player.send(notify);
}

} // namespace kv::world
