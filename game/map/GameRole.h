#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game/KvCreature.h"

namespace kv::scene {
class Quad;
class Sprite;
} // namespace kv::scene

namespace kv::game {

// Role kinds of a battle member and of the roles other screens show.
struct RoleType {
    static constexpr std::int32_t PLAYER = 0;
    static constexpr std::int32_t MERCENARY = 1;
    static constexpr std::int32_t MONSTER = 2;
    static constexpr std::int32_t NPC = 3;
};

// Action names the battle asks of role models.
struct RoleAction {
    static constexpr std::string_view STAND = "stand";
    static constexpr std::string_view WALK = "walk";
    static constexpr std::string_view ATTACK = "attack";
    static constexpr std::string_view HURT = "hurt";
    static constexpr std::string_view DIE = "die";
    static constexpr std::string_view CHANGE_WEAPON = "changeWeapon";
    static const std::vector<std::string>& COMMON_ACTION_LIST();
};

// An animated role on a map (battle, town, hero screens): a creature with hit points and an optional hit-point
// bar over its head, buff ids, a battle seat and facing, and death. The richer behaviour of heroes, monsters and
// players (weapons, soul parts, buff effects, skill reactions) builds on it.
class GameRole : public engine::KvCreature {
public:
    static constexpr std::string_view FETTLE_STAND_BY = "standBy";
    static constexpr std::string_view FETTLE_ACTING = "acting";
    static constexpr std::string_view FETTLE_DEAD = "dead";

    GameRole(std::string modelId, std::int32_t roleType, engine::KvTextureManager* textureManager = nullptr);
    ~GameRole() override;
    static std::shared_ptr<GameRole> create(std::string modelId, std::int32_t roleType,
                                            engine::KvTextureManager* textureManager = nullptr);

    std::int32_t roleType() const { return m_roleType; }
    std::int32_t maxHp() const { return m_maxHp; }
    void setMaxHp(std::int32_t value);
    std::int32_t hp() const { return m_hp; }
    void setHp(std::int32_t value);
    // Adds a signed change kept within [0, maxHp] and returns the change applied; a dead role takes none.
    std::int32_t addHp(std::int32_t change, bool showBar = true);
    void enableHpBar();
    bool hpBarEnabled() const { return m_hpBar != nullptr; }
    // The shown share of the bar, 0..1 (1 without a bar).
    double hpBarRatio() const;

    const std::vector<std::int32_t>& buffs() const { return m_buffs; }
    // `showTimes` is how often the buff's once-effect plays; a buff already held is not added twice.
    virtual void addBuff(std::int32_t buffId, std::int32_t showTimes = 1);
    virtual void removeBuff(std::int32_t buffId);

    // "standBy", "acting" or "dead".
    const std::string& roleFettle() const { return m_roleFettle; }
    void setRoleFettle(std::string_view value) { m_roleFettle = std::string(value); }
    bool isDead() const { return m_roleFettle == FETTLE_DEAD; }

    void setBattleSeat(std::int32_t x, std::int32_t y, std::int32_t dir);
    std::int32_t seatX() const { return m_seatX; }
    std::int32_t seatY() const { return m_seatY; }
    std::int32_t seatDir() const { return m_seatDir; }

    void die() override;
    void rebirth() override;
    void destroy() override;

private:
    void refreshHpBar();

    std::int32_t m_roleType;
    std::int32_t m_maxHp = 0;
    std::int32_t m_hp = 0;
    std::vector<std::int32_t> m_buffs;
    std::string m_roleFettle{FETTLE_STAND_BY};
    std::int32_t m_seatX = 0;
    std::int32_t m_seatY = 0;
    std::int32_t m_seatDir = 3;
    std::shared_ptr<scene::Sprite> m_hpBar;
    std::shared_ptr<scene::Quad> m_hpFill;
};

} // namespace kv::game
