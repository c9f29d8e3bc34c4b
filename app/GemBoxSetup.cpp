/*
 * Connects the gem box to the client: its table, start step, preload list, windows and the reset
 * when a player leaves. The config dispatch feeds the table to m_gems, and the init step ties
 * m_gems to the connection and makes the two windows. The windows work on m_gems and reach the
 * bag, the player's money and the connection through m_surroundings.
 */
#include "app/GemBoxSetup.h"

#include "app/ConfigDispatch.h"
#include "app/SetupKit.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "game/player/LocalPlayerManager.h"
#include "hud/HudServices.h"
#include "hud/top/CommonTopSprite.h"
#include "items/BagCells.h"
#include "items/ItemAddNewUI.h"
#include "items/gembox/GemBoxUI.h"
#include "items/gembox/GemGetGoodsUI.h"
#include "items/gembox/GemUI.h"
#include "items/gembox/GoldUI.h"
#include "net/GameClient.h"
#include "shell/services/ConsumeEnum.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

GemBoxSetup::GemBoxSetup(ConfigDispatch& dispatch)
{
    // This callback and the init step below capture this, so the setup has to stay alive and in
    // place for as long as either can be called.
    dispatch.registerTable("config/gemConfig.inf", [this](const rapidjson::Value* table) { m_gems.initConfig(table); });
    game::GameContext::addInitStep("GemManager.init", [this] {
        if (net::GameClient* client = game::GameContext::gameClient())
            m_gems.init(*client);
        registerWindows();
    });
}

GemBoxSetup::~GemBoxSetup()
{
    // The windows work on m_gems and m_surroundings, so they are destroyed and unregistered before
    // those members go.
    for (const std::string_view name : {items::GemGetGoodsUI::REG_UI_NAME, items::GemBoxUI::REG_UI_NAME})
        if (auto window = ui::KvUIManager::getRegedUIInstance(name); window && ui::KvUIManager::isRegUI(name)) {
            ui::KvUIManager::closeUI(window, true);
            ui::KvUIManager::unregUI(name);
        }
}

std::vector<std::string> GemBoxSetup::preloadList()
{
    return PreloadList()
        .layouts({items::GemBoxUI::LAYOUT, items::GoldUI::LAYOUT, items::GemUI::LAYOUT, items::GemGetGoodsUI::LAYOUT})
        .atlases({items::GemBoxUI::UI_RES});
}

void GemBoxSetup::leaveWorld()
{
    // The model is cleared first, so a window that reads it while resetting finds nothing of the
    // last player. The windows stay registered and serve the next one.
    m_gems.clearAll();
    for (const std::string_view name : {items::GemGetGoodsUI::REG_UI_NAME, items::GemBoxUI::REG_UI_NAME})
        if (auto window = ui::KvUIManager::getRegedUIInstance(name))
            window->recoveryToInit();
}

// Made once the game connection exists: the panels and the results listen to the draw answers from then on.
void GemBoxSetup::registerWindows()
{
    // The box window stands for both: once it is registered, a repeated init step makes neither
    // again.
    if (ui::KvUIManager::getRegedUIInstance(items::GemBoxUI::REG_UI_NAME))
        return;
    items::GemBoxContext context{m_gems, m_surroundings, game::GameContext::gameClient()};
    ui::KvUIManager::regUI(items::GemBoxUI::REG_UI_NAME, ui::KvUIBase::create<items::GemBoxUI>(context));
    ui::KvUIManager::regUI(items::GemGetGoodsUI::REG_UI_NAME, ui::KvUIBase::create<items::GemGetGoodsUI>(context));
}

bool GemBoxSetup::Surroundings::checkEmptyBagCount(std::int32_t count)
{
    // A missing bag gives the same answer as a full one: false.
    const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag);
    return bag && items::checkEmptyBagCount(*bag, count, true);
}

bool GemBoxSetup::Surroundings::checkPlayerGold(std::int32_t gold)
{
    return game::LocalPlayerManager::checkPlayerGold(gold, true);
}

bool GemBoxSetup::Surroundings::checkPlayerMoney(std::int32_t money)
{
    return game::LocalPlayerManager::checkPlayerMoney(money, true);
}

void GemBoxSetup::Surroundings::send(const net::NetCommandPtr& command)
{
    // Without a client the command is dropped, and the caller gets no sign of it.
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(command);
}

void GemBoxSetup::Surroundings::recordGoldPurchase()
{
    game::LocalPlayerManager::recordPurchaseTemp(std::string(shell::ConsumeEnum::GEM_BUY));
}

void GemBoxSetup::Surroundings::boxWindowShown()
{
    // The cast gives null both for a missing window and for one of another type, so one test
    // covers the two cases.
    if (auto* gains = dynamic_cast<items::ItemAddNewUI*>(
            ui::KvUIManager::getRegedUIInstance(items::ItemAddNewUI::REG_UI_NAME).get()))
        gains->closeOn = false;
    if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar())
        bar->addCommonTopSprite(items::GemBoxUI::REG_UI_NAME);
}

} // namespace kv::app
