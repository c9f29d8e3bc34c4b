#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The player's levels by the content's number settings ("levelExp": entry i of "roleLevelUpExp" is the
// experience level i + 1 needs for the next, "maxRoleLevel" the last level). Without that table nobody levels.
class PlayerLevels {
public:
    explicit PlayerLevels(const ContentFolder& content);
    // The experience that level needs for the next one; 0 at the last level or past the table.
    std::int32_t need(std::int32_t level) const;
    std::int32_t maxLevel() const { return m_maxLevel; }

private:
    std::vector<std::int32_t> m_need;
    std::int32_t m_maxLevel = 0;
};

// After the player's experience grew: raises the level while the experience covers what it needs (the rest
// carried over) and tells the client the new level. The caller sends the experience after it, so the client
// shows it against the new level's need. Answers the levels gained.
std::int32_t raisePlayerLevel(WorldPlayer& player);
// After the record's experience grew by `change`: raises the level, then tells the client the experience.
void settleExpGain(WorldPlayer& player, std::int32_t change);

} // namespace kv::world
