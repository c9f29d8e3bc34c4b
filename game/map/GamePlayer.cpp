/*
 * Gives the player role a body model that follows the weapon in hand. A weapon can be named by
 * item code or by id and level; the second is resolved to an item code and joins the first. From
 * there the item's row supplies the weapon id for the body and the model code for the equipment
 * part. Codes the tables do not know leave the role unchanged.
 */
#include "game/map/GameRole.h"

#include "base/LooseJson.h"
#include "engine/core/KvModelDisplay.h"
#include "game/map/GameRoleInternal.h"
#include "game/map/RoleTables.h"

namespace kv::game {

namespace loose = base::loose;
using role_detail::member;

GamePlayer::GamePlayer(std::string bodyModelId, std::int32_t sex, engine::KvTextureManager* textureManager)
    : GameRole(bodyModelId, RoleType::PLAYER, textureManager)
    , m_bodyModelId(std::move(bodyModelId))
    , m_textures(textureManager)
{
    setSex(sex);
}

std::shared_ptr<GamePlayer> GamePlayer::create(std::string_view defWeaponId, std::int32_t sex,
                                               engine::KvTextureManager* textureManager)
{
    // Without tables, the role is still created, with an empty model id.
    const std::string model = tables() ? tables()->weaponRoleModelId(defWeaponId, sex) : std::string();
    return createWithModel(model, sex, textureManager);
}

std::shared_ptr<GamePlayer> GamePlayer::createWithModel(std::string bodyModelId, std::int32_t sex,
                                                        engine::KvTextureManager* textureManager)
{
    // Construction sets the sex before init() runs. Code that makes a player without these
    // factories must call init() itself, since the title, label and badge are made there.
    auto role = std::make_shared<GamePlayer>(std::move(bodyModelId), sex, textureManager);
    role->init();
    return role;
}

void GamePlayer::setBodyModelByWeaponId(std::string_view weaponId)
{
    RoleTables* lookups = tables();
    if (!lookups)
        return;
    std::string model = lookups->weaponRoleModelId(weaponId, sex());
    // A weapon the table does not know leaves the body as it is rather than showing none.
    if (model.empty() || model == m_bodyModelId)
        return;
    // Updated together with the display, because the comparison above relies on it to skip
    // rebuilding a body that is already shown.
    m_bodyModelId = std::move(model);
    setBodyModel(std::make_shared<engine::KvModelDisplay>(m_bodyModelId, m_textures));
}

void GamePlayer::useWeapon(std::string_view weaponItemCode, bool fastChange)
{
    const base::JsonValue* row = tables() ? tables()->itemConfig(weaponItemCode) : nullptr;
    if (!row || !row->IsObject())
        return;
    // Recorded once the item row is found, even if the weapon id below leads to no body model.
    m_usingWeaponCode = std::string(weaponItemCode);
    setBodyModelByWeaponId(loose::toText(member(member(row, "properties"), "weaponId")));
    // Looks the same item up again for its "modelCode" part, and plays the weapon change action
    // unless fastChange is set.
    useEquipModelByItemCode(weaponItemCode, fastChange);
}

void GamePlayer::useWeaponByIdAndLevel(std::string_view weaponId, std::int32_t weaponLevel, bool fastChange)
{
    RoleTables* lookups = tables();
    // An empty code, from missing tables or an unknown id and level, leaves the current weapon in
    // hand.
    const std::string code = lookups ? lookups->weaponLevelItemCode(weaponId, weaponLevel) : std::string();
    if (!code.empty())
        useWeapon(code, fastChange);
}

void GamePlayer::setSoulEquip(std::string_view soulEquipCode)
{
    // The row is tested before the code is stored, so m_currentSoulEquipCode never names equipment
    // missing from the table.
    const base::JsonValue* row = tables() ? tables()->soulEquipConfig(soulEquipCode) : nullptr;
    if (!row || !row->IsObject())
        return;
    m_currentSoulEquipCode = std::string(soulEquipCode);
    addPart(loose::textAt(*row, "modelId"));
}

} // namespace kv::game
