#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/map/KvCreature.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {
class DisplayObject;
class Image;
class Sprite;
} // namespace kv::scene

namespace kv::ui {
class KvTextField;
class UIIconItemBase;
} // namespace kv::ui

namespace kv::game {

class RoleTables;

// The one facing rule of roles and battle sides: directions up to 3 look right and belong to the left side.
constexpr bool isLeftSide(std::int32_t dir) { return dir <= 3; }

// Role kinds of a battle member and of the roles other screens show.
struct RoleType {
    static constexpr std::int32_t PLAYER = 0;
    static constexpr std::int32_t MERCENARY = 1;
    static constexpr std::int32_t MONSTER = 2;
    static constexpr std::int32_t NPC = 3;
};

// Action names of role models.
struct RoleAction {
    static constexpr std::string_view APPEAR = "appear";
    static constexpr std::string_view CHANGE_WEAPON = "changeWeapon";
    static constexpr std::string_view DODGE = "dodge";
    static constexpr std::string_view STAND = "stand";
    static constexpr std::string_view WALK = "walk";
    static constexpr std::string_view STRICKEN = "stricken";
    static constexpr std::string_view BLOCK = "block";
    static constexpr std::string_view ATTACK = "attack";
    static constexpr std::string_view SKILL1 = "skill1";
    static constexpr std::string_view SKILL2 = "skill2";
    static constexpr std::string_view SKILL3 = "skill3";
    static constexpr std::string_view FLOAT_UP = "floatUp";
    static constexpr std::string_view FLOAT_DOWN = "floatDown";
    static constexpr std::string_view FALL = "fall";
    static constexpr std::string_view WIN = "win";
    static constexpr std::string_view FAIL = "fail";
    static constexpr std::string_view DIE = "die";
    static constexpr std::string_view LEISURE = "leisure";
    // The demo skills' flinch.
    static constexpr std::string_view HURT = "hurt";
    // The actions every battle role may be asked for, loaded with its model.
    static const std::vector<std::string>& COMMON_ACTION_LIST();
};

// Movement states of a role.
struct GameRoleFettle {
    static constexpr std::string_view STAND_BY = "standBy";
    static constexpr std::string_view MOVE_TO_TARGET = "moveToTarget";
    static constexpr std::string_view MOVE_BACK = "moveBack";
    static constexpr std::string_view PARABOLA_MOVE = "parabolaMove";
    static constexpr std::string_view FLOAT_UP = "floatUp";
    static constexpr std::string_view FLOAT_DOWN = "floatDown";
    static constexpr std::string_view FALL = "fall";
    static constexpr std::string_view DEAD = "dead";
};

// Bits of a buff's "resultStatus"; only CLOAKING changes what the client draws.
struct RoleStatusFlag {
    static constexpr std::int32_t DISABLE_NORMAL_SKILL = 1;
    static constexpr std::int32_t DISABLE_SKILL = 2;
    static constexpr std::int32_t DISABLE_JUNCTION = 4;
    static constexpr std::int32_t DISABLE_DODGE = 8;
    static constexpr std::int32_t DISABLE_BLOCK = 16;
    static constexpr std::int32_t DISABLE_REVENGE = 32;
    static constexpr std::int32_t DISABLE_DAMAGE = 64;
    static constexpr std::int32_t CLOAKING = 128;
    static constexpr std::int32_t IMM_DEBUFF = 256;
    static constexpr std::int32_t IMM_BUFF = 512;
    static constexpr std::int32_t LAUGH_BUFF = 1024;
};

// An animated role on a map (battle, town, hero screens): a creature with a seat and its facing, hit points and
// a small bar over its head, buffs with their icons, effects and status, a name label, a VIP badge, an icon
// above the head, an equipment part, death and rebirth, and the motions skills ask of it (runs to a target and
// back, parabolas, knocks with bounces and a fall, flinches, dodges and blocks). It reads no battle state: the
// battle drives it from outside. Create with create() (or call init() after std::make_shared).
class GameRole : public engine::KvCreature {
public:
    // Kept for the callers that name the states through the role.
    static constexpr std::string_view FETTLE_STAND_BY = GameRoleFettle::STAND_BY;
    static constexpr std::string_view FETTLE_DEAD = GameRoleFettle::DEAD;
    static constexpr std::int32_t NOT_GIVEN = 2147483647;
    static constexpr std::int32_t BUFF_SIZE = 24;

    GameRole(std::string modelId, std::int32_t roleType, engine::KvTextureManager* textureManager = nullptr);
    ~GameRole() override;
    static std::shared_ptr<GameRole> create(std::string modelId, std::int32_t roleType,
                                            engine::KvTextureManager* textureManager = nullptr);
    void init() override;

    // The current run's lookups (RunContext::roleTables), null without a run or before app/ lends them.
    static RoleTables* tables();

    std::int32_t roleType() const { return m_roleType; }

    // --- state
    const std::string& roleFettle() const { return m_currentFettle; }
    void setRoleFettle(std::string_view value) { m_currentFettle = std::string(value); }
    bool isDead() const { return m_currentFettle == GameRoleFettle::DEAD; }
    std::int32_t battleDir() const { return m_battleDir; }
    bool isDying() const { return m_isDying; }
    void setDying(bool v) { m_isDying = v; }

    // --- seat
    void setBattleSeat(std::int32_t seatX, std::int32_t seatY, std::int32_t seatDir);
    void resetSeat();
    void resetRole();
    std::int32_t seatX() const { return m_seatX; }
    std::int32_t seatY() const { return m_seatY; }
    std::int32_t seatDir() const { return m_battleDir; }
    // 6 and above face left (7), everything else right (3).
    void setDir(std::int32_t dir) override;

    // --- hit points
    std::int32_t maxHp() const { return m_maxHp; }
    void setMaxHp(std::int32_t value);
    std::int32_t hp() const { return m_hp; }
    void setHp(std::int32_t value);
    // Returns the change applied; hp stays within [0, maxHp]; with useDying a role left at 0 is dying.
    std::int32_t addHp(std::int32_t v, bool useDying = true);
    void enableHpBar();
    bool hpBarEnabled() const { return m_hpBar != nullptr; }
    // The bar's fill scale: hp / maxHp, and an empty bar for a role without maximum.
    double hpBarRatio() const;
    const std::shared_ptr<scene::DisplayObject>& hpBarFill() const { return m_hpBar; }
    scene::Sprite& titleCon() const { return *m_titleCon; }

    // --- buffs
    const std::vector<std::int32_t>& buffs() const { return m_buffList; }
    // `currDir` is accepted for the callers' sake; effects face the seat.
    virtual void addBuff(std::int32_t buffId, std::int32_t currDir = 3);
    virtual void removeBuff(std::int32_t buffId);
    void refreshBuffRoleResultStatus();
    std::int32_t buffRoleResultStatus() const { return m_buffRoleResultStatus; }
    // The icon row (null before the first icon).
    scene::Sprite* titleBuffCon() const { return m_titleBuffCon.get(); }
    // Makes the icon of a buff the role will be given, not shown, so that giving it makes none.
    void prepareBuffIcon(std::int32_t buffId);

    // --- label, badge and icon
    void setAndShowLabel(std::string_view s, bool isFriend = false);
    bool showLabel() const;
    void setShowLabel(bool v);
    void setTextFilter(std::uint32_t color = 0x482400);
    void updateLabelSize();
    std::int32_t getTopmostY() const { return -170; }
    ui::KvTextField& label() const { return *m_labelTextField; }
    void setAndShowVipIcon(std::int32_t vip);
    bool showVipIcon() const;
    void setShowVipIcon(bool v);
    void setIconDisplay(std::string_view effectCode, std::string_view imgUrl = {});
    void updateIconPosition();
    std::int32_t getIconTopmostY() const { return -180; }

    void useEquipModelByItemCode(std::string_view itemCode, bool fastChange = false);

    void die() override;
    void rebirth() override;
    void destroy() override;
    void advanceTime(double time) override;

    // --- motion and skill reactions
    void onSkillControl(std::string_view controlName, const base::JsonValue& controlObj) override;
    virtual void moveToTarget(GameRole* targetObj, std::int32_t offsetX, std::int32_t offsetY, std::string_view type,
                              std::int32_t moveInTime, std::string_view axisBind = {},
                              const base::JsonValue* parObj = nullptr);
    void moveBack(std::string_view type, std::int32_t moveInTime);
    virtual void parabolaMove(std::int32_t speed, std::int32_t setSpeed = NOT_GIVEN, double gravity = 9.8,
                              double xSpeed = 0);
    virtual void floatToTarget(GameRole* targetObj, std::int32_t offset = 0);
    void doStricken(std::string_view type, std::int32_t actTime = 0, std::int32_t parabolaSpeed = 0,
                    std::int32_t setSpeed = NOT_GIVEN, double gravity = 9.8, std::int32_t xSpeed = 0,
                    std::int32_t fallBounce = 1, std::int32_t fallTime = 500);
    bool isFloat() const { return m_isFloat; }
    bool isParabola() const { return m_isParabola; }
    double parabolaSpeed() const { return m_parabolaSpeed; }
    double parabolaGravity() const { return m_parabolaGravity; }
    std::int32_t fallTime() const { return m_fallTime; }
    std::int32_t fallBounce() const { return m_fallBounce; }
    bool isMoving() const { return m_moveTotalMS > 0; }

protected:
    void onMoveCompleted();
    void advanceMove(double seconds);
    void advanceParabola(std::int32_t timeMS);
    void clearParabola();
    void doFloat();
    void doFall();
    void advanceFall(std::int32_t timeMS);
    void startMove(const scene::Point& to, std::string_view type, std::int32_t moveInTime, bool walk);
    void refreshHpBar();
    void addBuffIcon(std::int32_t buffId, std::string_view iconFrameUrd);
    void removeBuffIcon(std::int32_t buffId);
    void refreshBuffIcon();
    void clearAllBuffIcon();

private:
    std::int32_t m_roleType;
    std::int32_t m_seatX = 0;
    std::int32_t m_seatY = 0;
    std::int32_t m_battleDir = 0;
    std::string m_currentFettle{GameRoleFettle::STAND_BY};
    std::int32_t m_maxHp = 0;
    std::int32_t m_hp = 0;
    bool m_isDying = false;
    std::shared_ptr<scene::Sprite> m_titleCon;
    std::shared_ptr<scene::Sprite> m_vipIcon;
    // The level of the badge in m_vipIcon, 0 for none.
    std::int32_t m_vipBadgeLevel = 0;
    std::shared_ptr<ui::KvTextField> m_labelTextField;
    std::shared_ptr<scene::Sprite> m_iconSprite;
    std::shared_ptr<scene::DisplayObject> m_hpBarBox;
    std::shared_ptr<scene::DisplayObject> m_hpBar;
    std::shared_ptr<scene::Sprite> m_titleBuffCon;
    std::int32_t m_buffRoleResultStatus = 0;
    std::vector<std::int32_t> m_buffList;
    // Buff icons made for the role, shown or kept for the next buff, each with the frame it shows.
    struct BuffIcon {
        std::shared_ptr<ui::UIIconItemBase> icon;
        std::string frameUrd;
    };
    static constexpr std::size_t kKeptBuffIcons = 8;
    BuffIcon* keptBuffIcon(std::string_view iconFrameUrd);
    void makeBuffRow();
    std::vector<BuffIcon> m_buffIcons;
    // The roles a skill control acts on and moves, kept with their capacity from one control to the next.
    std::vector<std::shared_ptr<GameRole>> m_controlTargets;
    std::vector<std::shared_ptr<GameRole>> m_controlMovers;
    // The current move: from, to, its length and the time run.
    scene::Point m_moveFrom;
    scene::Point m_moveTargetPoint;
    double m_moveTotalMS = 0;
    double m_moveElapsedMS = 0;
    bool m_isParabola = false;
    bool m_isFloat = false;
    double m_parabolaSpeed = 0;
    double m_parabolaXSpeed = 0;
    double m_parabolaGravity = 7.8;
    std::int32_t m_fallTime = 500;
    std::int32_t m_fallBounce = 1;
    std::int32_t m_fallBounceXSpeed = 0;
};

// A hero: its model from the hero configuration row of its id.
class GameMercenary : public GameRole {
public:
    GameMercenary(std::string mercenaryId, std::string modelId, engine::KvTextureManager* textureManager = nullptr);
    // Null for a hero id without a configuration row: there is no model to show.
    static std::shared_ptr<GameMercenary> create(std::string_view mercenaryId,
                                                 engine::KvTextureManager* textureManager = nullptr);
    const std::string& mercenaryId() const { return m_mercenaryId; }
    std::string mercenaryType() const;
    const std::string& currentSoulEquipCode() const { return m_currentSoulEquipCode; }
    void setSoulEquip(std::string_view soulEquipCode);
    void destroy() override;

private:
    std::string m_mercenaryId;
    const base::JsonValue* m_mercenaryConfig = nullptr;
    std::string m_currentSoulEquipCode;
};

// A monster: a monster configuration row may add a part and forbid moves ("cannotMove").
class GameMonster : public GameRole {
public:
    GameMonster(std::string monsterCode, std::string bodyModelId, engine::KvTextureManager* textureManager = nullptr);
    static std::shared_ptr<GameMonster> create(std::string monsterCode, std::string bodyModelId,
                                               engine::KvTextureManager* textureManager = nullptr);
    void init() override;
    const base::JsonValue* monsterConfig() const { return m_monsterConfig; }
    const std::string& monsterCode() const { return m_monsterCode; }
    bool cannotMove() const;
    void moveToTarget(GameRole* targetObj, std::int32_t offsetX, std::int32_t offsetY, std::string_view type,
                      std::int32_t moveInTime, std::string_view axisBind = {},
                      const base::JsonValue* parObj = nullptr) override;
    void parabolaMove(std::int32_t speed, std::int32_t setSpeed = NOT_GIVEN, double gravity = 9.8,
                      double xSpeed = 0) override;
    void floatToTarget(GameRole* targetObj, std::int32_t offset = 0) override;

private:
    std::string m_monsterCode;
    const base::JsonValue* m_monsterConfig = nullptr;
};

// The player's character: its body model follows the weapon in hand and the sex.
class GamePlayer : public GameRole {
public:
    GamePlayer(std::string bodyModelId, std::int32_t sex, engine::KvTextureManager* textureManager = nullptr);
    static std::shared_ptr<GamePlayer> create(std::string_view defWeaponId, std::int32_t sex,
                                              engine::KvTextureManager* textureManager = nullptr);
    // For a player whose model is already known (a stored battle names it).
    static std::shared_ptr<GamePlayer> createWithModel(std::string bodyModelId, std::int32_t sex,
                                                       engine::KvTextureManager* textureManager = nullptr);
    const std::string& bodyModelId() const { return m_bodyModelId; }
    const std::string& usingWeaponCode() const { return m_usingWeaponCode; }
    void useWeapon(std::string_view weaponItemCode, bool fastChange = false);
    void useWeaponByIdAndLevel(std::string_view weaponId, std::int32_t weaponLevel, bool fastChange = false);
    void setBodyModelByWeaponId(std::string_view weaponId);
    const std::string& currentSoulEquipCode() const { return m_currentSoulEquipCode; }
    void setSoulEquip(std::string_view soulEquipCode);

private:
    std::string m_bodyModelId;
    std::string m_usingWeaponCode;
    std::string m_currentSoulEquipCode;
    engine::KvTextureManager* m_textures;
};

} // namespace kv::game
