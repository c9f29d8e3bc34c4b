/*
 * Adds to the common role a config row found by monster code, which can bring an extra model part
 * and can pin the monster to its place. init() fetches the row after the base role is set up, and
 * the movement overrides consult it through cannotMove() before passing a call on to GameRole. A
 * pinned monster drops such calls silently.
 */
#include "game/map/GameRole.h"

#include "base/LooseJson.h"
#include "game/map/RoleTables.h"

namespace kv::game {

namespace loose = base::loose;

GameMonster::GameMonster(std::string monsterCode, std::string bodyModelId, engine::KvTextureManager* textureManager)
    : GameRole(std::move(bodyModelId), RoleType::MONSTER, textureManager)
    , m_monsterCode(std::move(monsterCode))
{
}

std::shared_ptr<GameMonster> GameMonster::create(std::string monsterCode, std::string bodyModelId,
                                                 engine::KvTextureManager* textureManager)
{
    auto role = std::make_shared<GameMonster>(std::move(monsterCode), std::move(bodyModelId), textureManager);
    role->init();
    return role;
}

void GameMonster::init()
{
    // The base goes first, so that the role is fully set up when addPart() is called below.
    GameRole::init();
    // The pointer is kept for the role's life and read on each movement call, so the row must stay
    // in place that long.
    m_monsterConfig = tables() ? tables()->monsterConfig(m_monsterCode) : nullptr;
    if (m_monsterConfig && m_monsterConfig->IsObject()) {
        const std::string part = loose::textAt(*m_monsterConfig, "addModelCode");
        if (!part.empty())
            addPart(part);
    }
}

// False without a row, so a monster missing from the tables, or one not yet initialised, moves
// like any other role.
bool GameMonster::cannotMove() const
{
    return m_monsterConfig && m_monsterConfig->IsObject() &&
           loose::truthy(loose::member(*m_monsterConfig, "cannotMove"));
}

void GameMonster::moveToTarget(GameRole* targetObj, std::int32_t offsetX, std::int32_t offsetY, std::string_view type,
                               std::int32_t moveInTime, std::string_view axisBind, const base::JsonValue* parObj)
{
    // The caller gets no sign that the move was dropped, so it must not count on the monster
    // arriving. Seating is apart from this: GameRole::resetSeat() sets the position without asking
    // cannotMove().
    if (!cannotMove())
        GameRole::moveToTarget(targetObj, offsetX, offsetY, type, moveInTime, axisBind, parObj);
}

void GameMonster::parabolaMove(std::int32_t speed, std::int32_t setSpeed, double gravity, double xSpeed)
{
    if (!cannotMove())
        GameRole::parabolaMove(speed, setSpeed, gravity, xSpeed);
}

void GameMonster::floatToTarget(GameRole* targetObj, std::int32_t offset)
{
    if (!cannotMove())
        GameRole::floatToTarget(targetObj, offset);
}

} // namespace kv::game
