/*
 * Supplies the icon layer with what it reads and triggers, by forwarding calls to the game's
 * managers and to the models in the current session. Three classes split the work into tables,
 * player state and screen routes; each puts itself into a slot of the current window system when
 * constructed and takes itself out when destroyed. Equipment and weapon models are looked up
 * through GameSession on each call and not kept, so an answer follows the session's present state.
 * Where such a model, the login data, the client or the equipment screen is absent, the call gives
 * a neutral answer or does nothing.
 */
#include "app/IconSources.h"

#include "app/GameSession.h"
#include "battle/config/BuffManager.h"
#include "battle/roles/SkillManager.h"
#include "engine/skill/SkillConfig.h"
#include "game/GameContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "items/equip/EquipUI.h"
#include "items/equip/EquipmentAttribute.h"
#include "items/equip/PlayerEquipmentManager.h"
#include "net/GameClient.h"
#include "net/messages/records/player.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"

namespace kv::app {

namespace {

// T is deduced from the slot and from the part, and both must agree. The constructors therefore
// cast `this` to the interface type; a plain derived pointer would deduce a second, different T
// and not compile.
template <class T>
void lendIconPart(base::RunSlot<T> ui::WindowSystem::*slot, T* part)
{
    // With no window system current, the part is simply not lent, and nothing here tries again
    // later.
    if (ui::WindowSystem* windows = ui::WindowSystem::current())
        (windows->*slot).fill(part);
}

// The counterpart of lendIconPart, called from the destructors. The part's own address goes along,
// so the slot is told which part is leaving.
template <class T>
void takeBackIconPart(base::RunSlot<T> ui::WindowSystem::*slot, const T* part)
{
    // The window system is looked up afresh, because it may have ended before the part does; then
    // there is no slot left to empty.
    if (ui::WindowSystem* windows = ui::WindowSystem::current())
        (windows->*slot).empty(part);
}

// Null without a session, and also while the session's equipment slot is empty, so callers test
// one pointer for both cases. Don't store the result beyond the call.
items::PlayerEquipmentManager* iconEquipment()
{
    GameSession* session = GameSession::current();
    return session ? session->equipment.get() : nullptr;
}

// Follows the same rule as iconEquipment: null means either no session or no weapon model in it.
game::PlayerWeaponManager* iconWeapons()
{
    GameSession* session = GameSession::current();
    return session ? session->weapons.get() : nullptr;
}

} // namespace

// --- The tables. ---

RunIconTables::RunIconTables() { lendIconPart(&ui::WindowSystem::iconTables, static_cast<ui::IconTables*>(this)); }

// Must name the same slot as the constructor, with the same interface cast, or the window system
// would keep a pointer to a destroyed object.
RunIconTables::~RunIconTables()
{
    takeBackIconPart(&ui::WindowSystem::iconTables, static_cast<const ui::IconTables*>(this));
}

const base::JsonValue* RunIconTables::itemConfig(std::string_view itemCode)
{
    return game::GameItemManager::getItemConfig(itemCode);
}

// Null for a code without a record. Otherwise the pointer leads into the record's own JSON object
// and carries no ownership.
const base::JsonValue* RunIconTables::skillConfig(std::string_view skillCode)
{
    const auto record = engine::SkillConfig::getSkillConfig(skillCode);
    return record ? &record->object() : nullptr;
}

const base::JsonValue* RunIconTables::buffConfig(std::int32_t buffId)
{
    return battle::BuffManager::getBuffConfig(buffId);
}

const base::JsonValue* RunIconTables::mercenaryConfig(std::string_view mercenaryId)
{
    return game::MercenaryManager::getMercenaryConfig(mercenaryId);
}

const base::JsonValue* RunIconTables::numberSettingConfig() { return game::NumberSetting::configObj(); }

double RunIconTables::equipAbsorbExpRate() { return game::NumberSetting::getEquipAbsorbExpRate(); }

std::int32_t RunIconTables::skillBaseDamageByLv(std::int32_t level)
{
    return game::NumberSetting::getSkillBaseDamageByLv(level);
}

std::int32_t RunIconTables::totalExpFromExpLib(std::string_view libCode, std::int32_t level)
{
    return game::NumberSetting::getTotalExpFromExpLib(libCode, level);
}

double RunIconTables::itemUpgradeAttrValue(std::string_view itemCode, std::int32_t attr, std::int32_t level)
{
    return game::GameItemManager::getItemUpgradeAttrValue(itemCode, attr, level);
}

std::string RunIconTables::equipmentAttrShow(std::int32_t attr, double value, bool showAttrName)
{
    return items::EquipmentAttribute::getEquipmentAttrShow(attr, value, showAttrName);
}

// --- The player. ---

RunIconPlayer::RunIconPlayer() { lendIconPart(&ui::WindowSystem::iconPlayer, static_cast<ui::IconPlayer*>(this)); }

RunIconPlayer::~RunIconPlayer()
{
    takeBackIconPart(&ui::WindowSystem::iconPlayer, static_cast<const ui::IconPlayer*>(this));
}

// Level 0 stands for "no player information", for instance when an icon asks while the local
// player's info is still null.
std::int32_t RunIconPlayer::localPlayerLevel()
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    return info ? static_cast<std::int32_t>(info->level) : 0;
}

// Narrows the manager's result to the two fields an icon needs: the verdict and the detail of what
// failed.
ui::IconPlayer::ConditionAnswer RunIconPlayer::checkConditionMap(const base::JsonValue* condition)
{
    const game::ConditionResult checked = game::ConditionManager::checkConditionMap(condition);
    return {checked.result, checked.failDetail};
}

ui::IconPlayer::ItemInfoPtr RunIconPlayer::itemInfo(std::string_view itemId)
{
    return game::GameItemManager::getItemInfo(itemId);
}

// The caller receives the manager's subscription unchanged; nothing is kept here, so its lifetime
// is the caller's concern.
scene::Subscription RunIconPlayer::onItemInfoChange(const ItemInfoPtr& info, std::function<void()> changed)
{
    return game::GameItemManager::onItemInfoChange(info, std::move(changed));
}

bool RunIconPlayer::hasLearnedSkill(std::string_view skillCode)
{
    return battle::SkillManager::hasLearnedSkill(skillCode);
}

// False covers both "not equipped" and "no equipment model".
bool RunIconPlayer::hasEquipedById(std::string_view itemId)
{
    const items::PlayerEquipmentManager* model = iconEquipment();
    return model && model->hasEquipedById(itemId);
}

// An empty string means that there is no equipment model; with one, the model's answer is passed
// on as it is.
std::string RunIconPlayer::equipKindItemId(std::int32_t kind)
{
    const items::PlayerEquipmentManager* model = iconEquipment();
    return model ? model->getEquipKindItemId(kind) : std::string();
}

// The model returns a pointer to the owned weapon, and only its being non-null matters here.
bool RunIconPlayer::hasWeapon(std::string_view weaponId)
{
    const game::PlayerWeaponManager* model = iconWeapons();
    return model && model->getHasWeapon(weaponId) != nullptr;
}

// The cast yields null both when no instance is registered under the name and when the instance is
// of another type, so one test covers the two.
ui::IconItemAnchorage* RunIconPlayer::equipIconAnchor(std::int32_t kind)
{
    auto screen =
        std::dynamic_pointer_cast<items::EquipUI>(ui::KvUIManager::getRegedUIInstance(items::EquipUI::REG_UI_NAME));
    return screen ? screen->getEquipIconAnchor(kind) : nullptr;
}

// Without a game client the command is dropped without notice; it is not queued for a later
// connection.
void RunIconPlayer::sendNetComamnd(const net::NetCommandPtr& command)
{
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(command);
}

// --- The tips buttons' screens. ---

RunIconRoutes::RunIconRoutes() { lendIconPart(&ui::WindowSystem::iconRoutes, static_cast<ui::IconRoutes*>(this)); }

RunIconRoutes::~RunIconRoutes()
{
    takeBackIconPart(&ui::WindowSystem::iconRoutes, static_cast<const ui::IconRoutes*>(this));
}

// Equipment and weapon routes depend on a session model and are offered only while it exists. The
// others go to static manager functions and are offered unconditionally.
bool RunIconRoutes::offers(Route route)
{
    switch (route) {
    case Route::upgradeEquipment:
    case Route::unloadEquipment:
        return iconEquipment() != nullptr;
    case Route::upgradeWeapon:
        return iconWeapons() != nullptr;
    case Route::upgradeItem:
    case Route::upgradeSkill:
    case Route::mercenaryFit:
    case Route::upgradeMercenary:
        return true;
    }
    // Reached only by a value outside the listed routes. With no default label in the switch, a
    // compiler can warn when a new Route is left out.
    return false;
}

void RunIconRoutes::showUpgradeItem(std::string_view itemCode) { game::GameItemManager::showUpgradeItem(itemCode); }

void RunIconRoutes::showUpgradeSkill(std::string_view skillCode) { battle::SkillManager::showUpgradeSkill(skillCode); }

// Tests the model again although offers() did, since the session may have ended between offering
// the button and pressing it. The other model-backed routes do the same.
void RunIconRoutes::upgradeEquipment(std::int32_t kind)
{
    if (items::PlayerEquipmentManager* model = iconEquipment())
        model->upgradeEquipment(kind);
}

void RunIconRoutes::unloadEquipByKind(std::int32_t kind)
{
    if (items::PlayerEquipmentManager* model = iconEquipment())
        model->unloadEquipByKind(kind);
}

void RunIconRoutes::upgradeWeapon(std::string_view weaponId)
{
    if (game::PlayerWeaponManager* model = iconWeapons())
        model->upgradeWeapon(weaponId);
}

void RunIconRoutes::showMercenaryFitByItem(std::string_view itemCode, std::int32_t bagIndex)
{
    game::MercenaryManager::showMercenaryFitByItem(itemCode, bagIndex);
}

void RunIconRoutes::showUpgradeByType(std::int32_t type) { game::MercenaryManager::showUpgradeByType(type); }

} // namespace kv::app
