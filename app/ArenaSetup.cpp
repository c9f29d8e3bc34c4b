/*
 * Joins the arena model to the run and serves as the environment its two windows call for
 * requests, battles, the shop and the town mark. The table callback fills the model, and an init
 * step then connects it and registers the windows with references to the model and this object.
 * Leaving the world clears the model but keeps the windows, which are closed and unregistered at
 * the end of the run.
 */
#include "app/ArenaSetup.h"

#include "app/ConfigDispatch.h"
#include "app/GameSession.h"
#include "app/MainUIManager.h"
#include "app/SetupKit.h"
#include "base/RunScope.h"
#include "battle/formation/ContinualSkill.h"
#include "game/GameContext.h"
#include "hud/top/CommonTopSprite.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapDisplayObject.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/GameClient.h"
#include "platform/Log.h"
#include "shop/ShopRandomUI.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/widgets/PlayerShowBoothBox.h"
#include "world/arena/ArenaPlayerBar.h"
#include "world/arena/ArenaReportNewUI.h"
#include "world/arena/ArenaReportbarUI.h"
#include "world/arena/ArenaUI.h"

namespace kv::app {

namespace {

// The points shop's kind in the refreshing shop.
constexpr std::int32_t kIntegralShop = 0;

} // namespace

ArenaSetup::ArenaSetup()
    : m_slot(&GameSession::arena, this)
{
}

ArenaSetup::~ArenaSetup() = default;

void ArenaSetup::registerTables(ConfigDispatch& dispatch)
{
    // The table pointer is handed on even when null, so the model's initConfig has to deal with
    // that case.
    dispatch.registerTable("config/arenaConfig.inf",
                           [this](const rapidjson::Value* table) { m_model.initConfig(table); });
}

std::vector<std::string> ArenaSetup::preloadList()
{
    return PreloadList()
        .layouts({world::ArenaUI::LAYOUT, world::ArenaPlayerBar::LAYOUT, world::ArenaReportNewUI::LAYOUT,
                  world::ArenaReportbarUI::LAYOUT, ui::PlayerShowBoothBox::LAYOUT_CLASS})
        .atlases({world::ArenaUI::UI_RES});
}

void ArenaSetup::install()
{
    base::RunScope::atEnd("ArenaSetup", [this] { clearRun(); });
    game::GameContext::addInitStep("ArenaManager.init", [this] {
        // The model is initialised before the windows that refer to it are made; with no
        // connection that step is skipped and the windows are still registered.
        if (net::GameClient* client = game::GameContext::gameClient())
            m_model.init(*client);
        registerWindows();
    });
}

void ArenaSetup::registerWindows()
{
    registerOnce<world::ArenaUI>(m_model, *this);
    registerOnce<world::ArenaReportNewUI>(m_model, *this);
}

void ArenaSetup::send(net::NetCommandPtr request) { sendToGame(std::move(request)); }

void ArenaSetup::startBattle(net::NetCommandPtr request)
{
    showFormation(std::move(request), "arena: no formation screen to start the challenge from");
}

void ArenaSetup::attachTopBar()
{
    // If the top bar is not registered, or the window under that name has another type, the arena
    // screen is simply not added to it.
    if (auto top = std::dynamic_pointer_cast<hud::CommonTopSprite>(
            ui::KvUIManager::getRegedUIInstance(hud::CommonTopSprite::REG_UI_NAME)))
        top->addCommonTopSprite(world::ArenaUI::REG_UI_NAME);
}

void ArenaSetup::openPointsShop()
{
    // The arena screen is named as the window to show after a close, so this is set before the
    // shop opens.
    ui::KvUIManager::setAfterCloseShowUI({std::string(world::ArenaUI::REG_UI_NAME)}, {true, true, std::nullopt});
    // The kind is chosen before the shop is shown. If the lookup or the cast fails, the kind is
    // left alone and showUI is still called.
    if (auto shop = std::dynamic_pointer_cast<shop::ShopRandomUI>(
            ui::KvUIManager::getRegedUIInstance(shop::ShopRandomUI::REG_UI_NAME)))
        shop->setShopType(kIntegralShop);
    ui::KvUIManager::showUI(shop::ShopRandomUI::REG_UI_NAME, true, false);
}

void ArenaSetup::showArenaMarker(bool on)
{
    hud::MainMap* town = MainUIManager::mainMap();
    hud::MainMapDisplayObject* building =
        town ? town->getFuncationObject(hud::MainMapFuncationTypeList::ARENA) : nullptr;
    // The town, the building or its red point may be absent; the value is then dropped and not
    // kept for later.
    if (building && building->getRedPoint())
        building->getRedPoint()->setVisible(on);
}

void ArenaSetup::leaveWorld() { m_model.clear(); }

void ArenaSetup::clearRun()
{
    for (const std::string_view name : {world::ArenaUI::REG_UI_NAME, world::ArenaReportNewUI::REG_UI_NAME}) {
        // The local pointer holds the window through both calls; a name without a window is
        // skipped.
        if (auto window = ui::KvUIManager::getRegedUIInstance(name)) {
            ui::KvUIManager::closeUI(window, true);
            ui::KvUIManager::unregUI(name);
        }
    }
}

} // namespace kv::app
