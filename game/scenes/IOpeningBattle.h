#pragma once

#include <functional>
#include <string_view>

namespace kv::game {

// What the opening plot needs of the battle system, which comes later and installs one
// (CreateRolePlotScene::setBattle). Without one there is no battle to play and the plot goes straight on to
// character creation.
class IOpeningBattle {
public:
    virtual ~IOpeningBattle() = default;
    // Starts the configured battle `name`; `onComplete` runs once when it ends. False when the battle cannot
    // be played (then `onComplete` is never called).
    virtual bool playBattleInfoConfig(std::string_view name, std::function<void()> onComplete) = 0;
    // After the battle: drops its map, closes its windows and frees its textures.
    virtual void clearBattleMap() = 0;
    virtual void disposeBattleTexture() = 0;
};

} // namespace kv::game
