/*
 * Connects the expedition model to its table, its windows and the formation, shop and town
 * screens. The table feeds the model through the dispatcher, and install() queues the step that
 * makes the windows and then starts the model on the connection. The model and windows call back
 * through the environment methods here. Leaving the world resets the progress but keeps the
 * windows, while the end of the run removes them.
 */
#include "app/ExpeditionSetup.h"

#include "app/ConfigDispatch.h"
#include "app/MainUIManager.h"
#include "app/SetupKit.h"
#include "base/RunScope.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/formation/ContinualSkillManager.h"
#include "battle/formation/MatrixEem.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "heroes/trials/MercenaryCopyAskUI.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapDisplayObject.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/GameClient.h"
#include "net/messages/shop/shop.h"
#include "platform/Log.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "world/expedition/ExpeditionAwardUI.h"
#include "world/expedition/ExpeditionBar.h"
#include "world/expedition/ExpeditionInfoUI.h"
#include "world/expedition/ExpeditionUI.h"
#include "world/expedition/MerHeaderBar.h"

namespace kv::app {

ExpeditionSetup::ExpeditionSetup(Links links)
    : m_links(std::move(links))
{
}

ExpeditionSetup::~ExpeditionSetup() = default;

void ExpeditionSetup::registerTables(ConfigDispatch& dispatch)
{
    dispatch.registerTable("config/expeditionConfig.inf",
                           [this](const rapidjson::Value* table) { m_model.initConfig(table); });
}

std::vector<std::string> ExpeditionSetup::preloadList()
{
    return PreloadList()
        .layouts({world::ExpeditionUI::LAYOUT, world::ExpeditionBar::LAYOUT, world::ExpeditionInfoUI::LAYOUT,
                  world::ExpeditionAwardUI::LAYOUT, world::MerHeaderBar::LAYOUT})
        .atlases({world::ExpeditionUI::UI_RES});
}

void ExpeditionSetup::install()
{
    // The destructor does nothing itself, so this action is what removes the windows, which hold
    // references to the model and to this setup. It has to run while the setup still exists.
    base::RunScope::atEnd("ExpeditionSetup", [this] { clearRun(); });
    game::GameContext::addInitStep("ExpeditionManager.init", [this] {
        registerWindows();
        if (net::GameClient* client = game::GameContext::gameClient())
            m_model.init(*client);
    });
}

void ExpeditionSetup::registerWindows()
{
    // The windows listen from here on; the model's listeners, added next, go ahead of theirs.
    registerOnce<world::ExpeditionUI>(m_model, *this, engine::JugglerManager::uiJuggler());
    registerOnce<world::ExpeditionInfoUI>(m_model, *this);
    registerOnce<world::ExpeditionAwardUI>(m_model);
}

void ExpeditionSetup::send(net::NetCommandPtr request) { sendToGame(std::move(request)); }

bool ExpeditionSetup::startBattle(net::NetCommandPtr request, const std::map<std::int32_t, double>& mercHp)
{
    // Expedition mode is switched on through the callback given to showFormation(), and stays on
    // until endExpeditionMode() is called. Without a formation screen the result is false and the
    // hit points are not used.
    battle::ContinualSkill* window =
        showFormation(std::move(request), "expedition: no formation screen to start the floor from",
                      [](battle::ContinualSkill&) { battle::ContinualSkillManager::setExpedition(true); });
    if (!window)
        return false;
    // After the show: showing outside expedition mode would reset the heads.
    window->setMerBlood(&mercHp);
    return true;
}

void ExpeditionSetup::endExpeditionMode() { battle::ContinualSkillManager::setExpedition(false); }

std::string ExpeditionSetup::leaderMerId()
{
    return battle::ContinualSkillManager::getLeaderMerId(battle::MatrixEem::EXPEDITION);
}

std::string ExpeditionSetup::usedSoulEquipCode()
{
    // Calling an empty std::function throws, so an unset link is tested first and answered with an
    // empty string; openExpeditionShop() tests its link for the same reason.
    return m_links.usedSoulEquipCode ? m_links.usedSoulEquipCode() : std::string();
}

std::string ExpeditionSetup::defaultLeaderMerId() { return battle::ContinualSkillManager::defaultLeaderMerId(); }

void ExpeditionSetup::openExpeditionShop()
{
    if (m_links.openShop)
        m_links.openShop(net::messages::ShopType::EXPEDITION);
}

void ExpeditionSetup::showRules(const std::string& text, const std::string& title)
{
    // The text goes in after the window is shown, and is dropped if showUI() gives nothing or a
    // window of another type.
    if (auto ask = std::dynamic_pointer_cast<heroes::MercenaryCopyAskUI>(
            ui::KvUIManager::showUI(heroes::MercenaryCopyAskUI::REG_UI_NAME, true, true)))
        ask->setinfo(text, title);
}

void ExpeditionSetup::setTownRedPoint(bool visible)
{
    // The town, its building and the red point may each be missing. The wanted state is not stored
    // here, so a call made then has no later effect and must be repeated once the town is there.
    hud::MainMap* town = MainUIManager::mainMap();
    hud::MainMapDisplayObject* building =
        town ? town->getFuncationObject(hud::MainMapFuncationTypeList::EXPEDITION) : nullptr;
    if (building && building->getRedPoint())
        building->getRedPoint()->setVisible(visible);
}

void ExpeditionSetup::leaveWorld()
{
    // The model is emptied before the window is reset, so a reset that reads it finds none of the
    // old progress.
    m_model.clear();
    // The tower of this account goes with it: the next show builds it from the next account's state.
    if (auto window = ui::KvUIManager::getRegedUIInstance(world::ExpeditionUI::REG_UI_NAME))
        window->recoveryToInit();
}

void ExpeditionSetup::clearRun()
{
    for (const std::string_view name : {world::ExpeditionUI::REG_UI_NAME, world::ExpeditionInfoUI::REG_UI_NAME,
                                        world::ExpeditionAwardUI::REG_UI_NAME}) {
        // A run can end before the init step has made the windows, so missing ones are skipped.
        // The local pointer holds the window through closing and unregistering.
        if (auto window = ui::KvUIManager::getRegedUIInstance(name)) {
            ui::KvUIManager::closeUI(window, true);
            ui::KvUIManager::unregUI(name);
        }
    }
}

} // namespace kv::app
