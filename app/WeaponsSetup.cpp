/*
 * Owns the weapon table and the player's weapon model and connects them to the run. The
 * constructor registers the table handler, puts both into the session's slots and adds two init
 * steps, one making the windows and one starting the model on the game connection. The model
 * reaches the player, the items and the network through Surroundings; the windows reach other
 * screens through Links. Both adapters mostly forward to the run's managers, with a default where
 * the player, a window or the connection may be missing. The destructor takes the windows and the
 * slots back before the members they refer to are destroyed.
 */
#include "app/WeaponsSetup.h"

#include "app/ConfigDispatch.h"
#include "app/GameSession.h"
#include "app/SetupKit.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "hud/HudServices.h"
#include "hud/top/CommonTopSprite.h"
#include "items/weapons/WeaponBoxUI.h"
#include "items/weapons/WeaponCateUI.h"
#include "items/weapons/WeaponEquipBar.h"
#include "items/weapons/WeaponEquipRobInfo.h"
#include "items/weapons/WeaponEquipRobListUI.h"
#include "items/weapons/WeaponEquipUI.h"
#include "items/weapons/WeaponFashionUI.h"
#include "items/weapons/WeaponParticularUI.h"
#include "items/weapons/WeaponSlotUI.h"
#include "net/GameClient.h"
#include "net/messages/records/player.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/MessageManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

// The table gets a lookup function instead of the item data, so items are searched only when a
// weapon needs one. The model is built on m_table and m_surroundings, so both must stay declared
// before it in the class.
WeaponsSetup::WeaponsSetup(ConfigDispatch& dispatch)
    : m_table([](std::string_view code) { return game::GameItemManager::getItemConfig(code); })
    , m_model(m_table, m_surroundings)
{
    dispatch.registerTable("config/weaponConfig.inf",
                           [this](const rapidjson::Value* value) { m_table.initConfig(value); });
    // Without a current session the setup still works, but others cannot find the table and the
    // model through the slots.
    if (GameSession* session = GameSession::current()) {
        session->weaponTable.fill(&m_table);
        session->weapons.fill(&m_model);
    }
    // Both steps wait for the game entry, since the connection does not have to exist when this
    // object is made.
    game::GameContext::addInitStep("WeaponsSetup.windows", [this] { registerWindows(); });
    game::GameContext::addInitStep("PlayerWeaponManager.init", [this] {
        if (net::GameClient* client = game::GameContext::gameClient())
            m_model.init(*client);
    });
}

WeaponsSetup::~WeaponsSetup()
{
    // The windows were made with the model and the address of m_links, so they must go while those
    // still live. Leaving WeaponBoxUI registered would also make the next setup's
    // registerWindows() return early and keep windows tied to this object.
    for (const std::string_view name :
         {items::WeaponBoxUI::REG_UI_NAME, items::WeaponParticularUI::REG_UI_NAME, items::WeaponEquipUI::REG_UI_NAME,
          items::WeaponEquipRobListUI::REG_UI_NAME, items::WeaponEquipRobInfo::REG_UI_NAME})
        if (auto window = ui::KvUIManager::getRegedUIInstance(name); window && ui::KvUIManager::isRegUI(name)) {
            // Closed before it is unregistered; the local pointer keeps the window alive through
            // both calls.
            ui::KvUIManager::closeUI(window, true);
            ui::KvUIManager::unregUI(name);
        }
    if (GameSession* session = GameSession::current()) {
        session->weaponTable.empty(&m_table);
        session->weapons.empty(&m_model);
    }
}

std::vector<std::string> WeaponsSetup::preloadList()
{
    return PreloadList()
        .layouts({items::WeaponBoxUI::LAYOUT, items::WeaponSlotUI::LAYOUT, items::WeaponCateUI::LAYOUT,
                  items::WeaponParticularUI::LAYOUT, items::WeaponFashionUI::LAYOUT})
        .atlases({items::WeaponBoxUI::UI_RES})
        .layouts({items::WeaponEquipUI::LAYOUT, items::WeaponEquipBar::LAYOUT, items::WeaponEquipRobListUI::LAYOUT,
                  items::WeaponEquipRobInfo::LAYOUT, items::WeaponEquipRobBar::LAYOUT})
        .atlases({items::WeaponEquipUI::UI_RES});
}

std::string WeaponsSetup::bodyModelId(const std::string& weaponEquipCode, std::int32_t sex) const
{
    // Only 1 selects body 1; every other value falls to body 0. With sex 2 and an equip the table
    // does not know, the result is "player_0"; with sex 1 it is "player_1".
    const std::int32_t body = sex == 1 ? 1 : 0;
    // Two lookups, equip to weapon and then weapon and body to model. A miss in either one falls
    // through to the plain body.
    if (const auto weaponId = m_table.getWeaponEquipToWeaponId(weaponEquipCode))
        if (auto model = m_table.getWeaponRoleModelId(*weaponId, body))
            return *model;
    return "player_" + std::to_string(body);
}

// Clears only what the player held. The table, the windows and the session slots stay for the next
// entry.
void WeaponsSetup::leaveWorld() { m_model.clearAll(); }

// Made once the game connection exists: the screen listens to the weapon messages from its making on.
void WeaponsSetup::registerWindows()
{
    // WeaponBoxUI stands for all five windows: if it is registered, none is made again, so a
    // repeated init step does no harm. A window added below must also be added to the destructor's
    // list.
    if (ui::KvUIManager::getRegedUIInstance(items::WeaponBoxUI::REG_UI_NAME))
        return;
    // One context for all five windows. It carries the address of m_links, so a soul equip source
    // set later through setUsedSoulEquipCode() is still seen.
    items::WeaponScreenContext context{m_model, game::GameContext::gameClient(), &m_links};
    ui::KvUIManager::regUI(items::WeaponBoxUI::REG_UI_NAME, ui::KvUIBase::create<items::WeaponBoxUI>(context));
    ui::KvUIManager::regUI(items::WeaponParticularUI::REG_UI_NAME,
                           ui::KvUIBase::create<items::WeaponParticularUI>(context));
    // Made with the connection too: their handlers keep the counts and the list in step while hidden.
    ui::KvUIManager::regUI(items::WeaponEquipUI::REG_UI_NAME, ui::KvUIBase::create<items::WeaponEquipUI>(context));
    ui::KvUIManager::regUI(items::WeaponEquipRobListUI::REG_UI_NAME,
                           ui::KvUIBase::create<items::WeaponEquipRobListUI>(context));
    ui::KvUIManager::regUI(items::WeaponEquipRobInfo::REG_UI_NAME,
                           ui::KvUIBase::create<items::WeaponEquipRobInfo>(context));
}

std::string WeaponsSetup::Links::takeNewEquipString()
{
    auto screen = std::dynamic_pointer_cast<items::WeaponEquipUI>(
        ui::KvUIManager::getRegedUIInstance(items::WeaponEquipUI::REG_UI_NAME));
    // Empty when the equip window is not registered.
    return screen ? screen->takeNewEquipString() : std::string();
}

void WeaponsSetup::Links::raiseTopBar(std::string_view windowName)
{
    if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar())
        bar->addCommonTopSprite(windowName);
}

// Calling an empty std::function throws, so an unset source is answered with an empty code.
std::string WeaponsSetup::Links::usedSoulEquipCode() const { return usedSoul ? usedSoul() : std::string(); }

bool WeaponsSetup::Links::showWeaponDetail(const std::string& weaponId, const std::string& itemCode)
{
    // The weapon box is hidden only after the detail window has opened. On failure it stays as it
    // was, so the player is not left without a screen.
    if (!items::WeaponParticularUI::showFor(weaponId, itemCode))
        return false;
    if (auto screen = ui::KvUIManager::getRegedUIInstance(items::WeaponBoxUI::REG_UI_NAME))
        screen->setVisible(false);
    return true;
}

std::int32_t WeaponsSetup::Surroundings::playerLevel() const
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    // The player info may be missing; level and gold then read as 0.
    return info ? static_cast<std::int32_t>(info->level) : 0;
}

std::int32_t WeaponsSetup::Surroundings::playerGold() const
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    return info ? info->gold : 0;
}

bool WeaponsSetup::Surroundings::checkPlayerGold(std::int32_t gold)
{
    return game::LocalPlayerManager::checkPlayerGold(gold, true);
}

void WeaponsSetup::Surroundings::showLiteMessage(const std::string& text) { ui::MessageManager::showLiteMessage(text); }

void WeaponsSetup::Surroundings::send(const net::NetCommandPtr& command)
{
    // Without a connection the command is dropped, not queued, and the caller is not told.
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(command);
}

WeaponsSetup::Surroundings::ItemInfoPtr WeaponsSetup::Surroundings::itemInfo(std::string_view itemId) const
{
    return game::GameItemManager::getItemInfo(itemId);
}

const base::JsonValue* WeaponsSetup::Surroundings::itemConfig(std::string_view itemCode) const
{
    return game::GameItemManager::getItemConfig(itemCode);
}

double WeaponsSetup::Surroundings::itemUpgradeAttrValue(std::string_view itemCode, std::int32_t attr,
                                                        std::int32_t level) const
{
    return game::GameItemManager::getItemUpgradeAttrValue(itemCode, attr, level);
}

const base::JsonValue* WeaponsSetup::Surroundings::numberSettings() const { return game::NumberSetting::configObj(); }

std::int32_t WeaponsSetup::Surroundings::counterNumOfTiming(std::string_view flag) const
{
    return game::PeriodCounterManager::getCounterNumOfTiming(flag);
}

} // namespace kv::app
