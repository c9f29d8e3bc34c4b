/*
 * Ties the bag window and the quantity picker to the run: two init steps create the windows and
 * start the item registry, and the destructor closes and unregisters them. The nested Surroundings
 * forwards the bag window's requests to the client, player, world map, top bar and number rules.
 * On leaving the world the player's item state and bag are cleared, while the windows stay
 * registered.
 */
#include "app/ItemsSetup.h"

#include "app/SetupKit.h"
#include "app/WorldMapSetup.h"
#include "base/RunScope.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "hud/HudServices.h"
#include "hud/top/CommonTopSprite.h"
#include "items/BatchUI.h"
#include "net/GameClient.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::app {

ItemsSetup::ItemsSetup(game::BagModel& bag)
    : m_bag(bag)
{
    // The windows first, then the registry, whose listeners go in front of theirs.
    game::GameContext::addInitStep("ItemsSetup.windows", [this] { registerWindows(); });
    // Captures nothing, unlike the step before it. If there is no client when the step runs, the
    // registry is not initialised by it.
    game::GameContext::addInitStep("GameItemManager.init", [] {
        if (net::GameClient* client = game::GameContext::gameClient())
            game::GameItemManager::init(*client);
    });
}

// The bag window was created with m_surroundings and m_bag, so it has to be closed and
// unregistered before this setup's members go.
ItemsSetup::~ItemsSetup()
{
    for (const std::string_view name : {items::BagUI::REG_UI_NAME, items::BatchUI::REG_UI_NAME})
        if (auto window = ui::KvUIManager::getRegedUIInstance(name); window && ui::KvUIManager::isRegUI(name)) {
            // Closing comes before unregistering, while the name still leads to the window. A name
            // without an instance is skipped.
            ui::KvUIManager::closeUI(window, true);
            ui::KvUIManager::unregUI(name);
        }
}

std::vector<std::string> ItemsSetup::preloadList()
{
    // The tips the bag opens on a tap are built with the bag, frame and all, so a first tap finds them whole.
    return PreloadList()
        .layouts({items::BagUI::LAYOUT, items::BatchUI::LAYOUT, ui::GameTipsUI::LAYOUT})
        .atlases({ui::GameTipsUI::UI_RES});
}

void ItemsSetup::leaveWorld()
{
    game::GameItemManager::clearPlayerState();
    if (game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag))
        bag->clear();
}

// Creates the bag window if its name is unknown or known without an instance. A repeated run
// therefore keeps an existing window and does not build a second one.
void ItemsSetup::registerWindows()
{
    if (!ui::KvUIManager::isRegUI(items::BagUI::REG_UI_NAME) ||
        !ui::KvUIManager::getRegedUIInstance(items::BagUI::REG_UI_NAME))
        ui::KvUIManager::regUI(items::BagUI::REG_UI_NAME, ui::KvUIBase::create<items::BagUI>(m_surroundings, m_bag));
    registerOnce<items::BatchUI>();
}

void ItemsSetup::Surroundings::send(const net::NetCommandPtr& command)
{
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(command);
}

bool ItemsSetup::Surroundings::checkPlayerGold(std::int32_t gold)
{
    return game::LocalPlayerManager::checkPlayerGold(gold, true);
}

bool ItemsSetup::Surroundings::isTenTimesClear() { return WorldMapSetup::isTenTimesClear(); }

// The top bar is optional: if none is current, the window opens without it.
void ItemsSetup::Surroundings::attachTopBar(std::string_view windowName)
{
    if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar())
        bar->addCommonTopSprite(windowName);
}

std::int32_t ItemsSetup::Surroundings::getOpenBagCost(std::int32_t fromIndex, std::int32_t toIndex)
{
    return game::NumberSetting::getOpenBagCost(fromIndex, toIndex);
}

} // namespace kv::app
