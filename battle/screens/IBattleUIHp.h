#pragma once

#include <cstdint>

namespace kv::net::messages {
class PlayBattleNotify;
}
namespace kv::scene {
class DisplayObject;
class Sprite;
} // namespace kv::scene

namespace kv::battle {

class BattleHitNumberTip;

// The HP panel the HUD shows for the current battle: the team panel (both sides) or the boss panel (the
// enemy's long bar with its prize icons). `team` is true for the left side.
class IBattleUIHp {
public:
    virtual ~IBattleUIHp() = default;
    // Null where the panel has no such counter or container.
    virtual BattleHitNumberTip* getHitTipLeft() const = 0;
    virtual BattleHitNumberTip* getHitTipRight() const = 0;
    virtual scene::Sprite* leftEnergyCon() const = 0;
    virtual scene::Sprite* rightEnergyCon() const = 0;
    // A negative round clears the counter; a new value zooms in from double size.
    virtual void setRoundCount(std::int32_t v) = 0;
    virtual void showTeamInfo(const net::messages::PlayBattleNotify& cmd) = 0;
    virtual void setTeamMaxHP(bool team, std::int32_t hp) = 0;
    // A signed change of a side's current HP; the trailing bar follows.
    virtual void setTeamHP(bool team, std::int32_t hp) = 0;
    // A member joins (or leaves, with negative amounts); the trailing bar stays.
    virtual void addTeamHP(bool team, std::int32_t hp, std::int32_t hpMax) = 0;
    virtual void clearItemInfo() = 0;
    // The panel as the HUD puts it on screen.
    virtual scene::DisplayObject& display() = 0;
};

} // namespace kv::battle
