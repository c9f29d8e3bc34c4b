/*
 * Builds a role from a mercenary's config row, taking the body model from the row's "modelId".
 * create() turns down an id without a row, then constructs and initialises the role. The row is
 * kept by pointer for later reads until destroy() lets go of it.
 */
#include "game/map/GameRole.h"

#include "base/LooseJson.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/RoleTables.h"

namespace kv::game {

namespace loose = base::loose;

GameMercenary::GameMercenary(std::string mercenaryId, std::string modelId, engine::KvTextureManager* textureManager)
    : GameRole(std::move(modelId), RoleType::MERCENARY, textureManager)
    , m_mercenaryId(std::move(mercenaryId))
    , m_mercenaryConfig(MercenaryManager::getMercenaryConfig(m_mercenaryId))
{
}

std::shared_ptr<GameMercenary> GameMercenary::create(std::string_view mercenaryId,
                                                     engine::KvTextureManager* textureManager)
{
    // Checked before anything is built, so an unknown id yields null rather than a role without a
    // body model.
    const base::JsonValue* row = MercenaryManager::getMercenaryConfig(mercenaryId);
    if (!row || !row->IsObject())
        return nullptr;
    auto role =
        std::make_shared<GameMercenary>(std::string(mercenaryId), loose::textAt(*row, "modelId"), textureManager);
    role->init();
    return role;
}

std::string GameMercenary::mercenaryType() const
{
    // Gives an empty string when there is no row, which is also the case after destroy().
    return m_mercenaryConfig && m_mercenaryConfig->IsObject() ? loose::textAt(*m_mercenaryConfig, "type") : "";
}

void GameMercenary::setSoulEquip(std::string_view soulEquipCode)
{
    // An unknown code changes nothing: both the code in use and the parts stay as they were.
    const base::JsonValue* row = tables() ? tables()->soulEquipConfig(soulEquipCode) : nullptr;
    if (!row || !row->IsObject())
        return;
    m_currentSoulEquipCode = std::string(soulEquipCode);
    addPart(loose::textAt(*row, "modelId"));
}

void GameMercenary::destroy()
{
    // The row is not owned, so the pointer is dropped and nothing is deleted.
    m_mercenaryConfig = nullptr;
    GameRole::destroy();
}

} // namespace kv::game
