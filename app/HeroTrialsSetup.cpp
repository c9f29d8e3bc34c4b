/*
 * Runs the hero trials: the config table fills the model, and the game entry step subscribes the
 * model, registers the trial and sweep windows and sets up the town building's red point. That
 * point is recomputed by lightTownBuilding() on two server messages, on a repeating timer and when
 * the player leaves the world. The model's listeners are added before those of the windows and the
 * red point, which depend on its records.
 */
#include "app/HeroTrialsSetup.h"

#include "app/ConfigDispatch.h"
#include "app/MainUIManager.h"
#include "app/SetupKit.h"
#include "base/Debugger.h"
#include "base/Environment.h"
#include "battle/config/MonsterManager.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvActDirDisplay.h"
#include "engine/map/KvMapDisplay.h"
#include "game/GameContext.h"
#include "game/map/GameRole.h"
#include "heroes/trials/MercenaryCopyAskUI.h"
#include "heroes/trials/MercenaryCopyDetailUI.h"
#include "heroes/trials/MercenaryCopyUI.h"
#include "heroes/trials/TrialSurroundings.h"
#include "hud/HudGates.h"
#include "hud/top/CommonTopSprite.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapDisplayObject.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "items/sweep/ChestItemTipUI.h"
#include "items/sweep/ClearItemAddUI.h"
#include "net/GameClient.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "platform/EventLoop.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

// Gives the trial windows their way to other parts of the game, so that they need not know the
// sweep window, the top bar or the monster and map display classes themselves.
class HeroTrialsSetup::Surroundings : public heroes::TrialSurroundings {
public:
    void sweepMode(bool on) override { items::ClearItemAddUI::sweepMode(on, items::ClearItemAddUI::Kind::Trial); }
    void openVipIntroduction() override { ui::KvUIManager::centerShowUI(ui::WindowName::VipChargeUI, true); }
    void announceLevelUp(std::int32_t copyCode) override
    {
        base::Debugger::log("hero trial " + std::to_string(copyCode) + " reached a higher difficulty");
        ui::KvUIManager::centerShowUI(ui::WindowName::levelForenoticeUI, true, "forenotice");
    }
    void attachTopBar(std::string_view windowName) override { addToTopBar(windowName); }
    std::shared_ptr<scene::DisplayObject> makeMonster(const std::string& code) override { return makeUiMonster(code); }
    std::shared_ptr<scene::DisplayObject> makeMapPicture() override
    {
        return std::make_shared<engine::KvMapDisplay>(heroes::MercenaryCopyDetailUI::MAP_RES);
    }
};

HeroTrialsSetup::HeroTrialsSetup()
    : m_surroundings(std::make_unique<Surroundings>())
{
}

// Defined here because the header only forward-declares Surroundings and the timer, and unique_ptr
// needs the complete types to delete them.
HeroTrialsSetup::~HeroTrialsSetup() = default;

void HeroTrialsSetup::registerTables(ConfigDispatch& dispatch)
{
    dispatch.registerTable("config/soulTempleConfig.inf",
                           [this](const rapidjson::Value* value) { m_model.init(value); });
}

void HeroTrialsSetup::install()
{
    game::GameContext::addInitStep("MercenaryCopyManager.initListener", [this] {
        net::GameClient* client = game::GameContext::gameClient();
        // Without a connection the model gets no listeners, yet the windows below are still
        // registered and receive a null client.
        if (client)
            m_model.initListener(*client);
        registerOnce<items::ChestItemTipUI>(client);
        registerOnce<items::ClearItemAddUI>(client, items::ClearItemAddUI::Random(&base::Environment::random));
        registerOnce<heroes::MercenaryCopyAskUI>();
        // The surroundings are passed by reference and remain owned by this setup.
        registerOnce<heroes::MercenaryCopyDetailUI>(client, *m_surroundings);
        registerOnce<heroes::MercenaryCopyUI>(client, *m_surroundings);
        // After the hero manager and the counters: the rows read what those two just took in. The town may be
        // made after the world entry's counters, so the point is checked each second too.
        m_marks.clear();
        if (client) {
            // The callback captures nothing and calls a static method, so the handlers and the
            // timer hold no pointer to this setup.
            const auto light = [] { lightTownBuilding(); };
            m_marks.push_back(client->on<net::messages::PlayerCounterCheckNotify>(
                [light](const net::messages::PlayerCounterCheckNotify&) { light(); }));
            m_marks.push_back(client->on<net::messages::MercenaryCheckNotify>(
                [light](const net::messages::MercenaryCheckNotify&) { light(); }));
        }
        if (platform::EventLoop* loop = game::GameContext::loop()) {
            // Assigning a new timer destroys the one from an earlier entry, so repeated entries do
            // not pile up timers. Without an event loop, the red point follows the messages alone.
            m_markTimer = std::make_unique<platform::Timer>(*loop);
            m_markTimer->startRepeating(1000, [] { lightTownBuilding(); });
        }
    });
}

// Looks up the town, the list window and the gate afresh on every call, so it can run at any
// moment, including before the town is made.
void HeroTrialsSetup::lightTownBuilding()
{
    hud::MainMap* town = MainUIManager::mainMap();
    hud::MainMapDisplayObject* building =
        town ? town->getFuncationObject(hud::MainMapFuncationTypeList::MERCENARYCOPY) : nullptr;
    // Nothing can be lit until the building and its red point exist; a later tick of the timer
    // tries again.
    if (!building || !building->getRedPoint())
        return;
    auto* list = registeredWindow<heroes::MercenaryCopyUI>(heroes::MercenaryCopyUI::REG_UI_NAME);
    const auto gate = hud::HudGates::ofBuilding(hud::MainMapFuncationTypeList::MERCENARYCOPY);
    // Off is the default: the point is lit only when the list window is registered, the building
    // has a gate, that gate answers Open and a row reports a red mark.
    bool lit = false;
    if (list && gate && gate->answer() == game::FeatureGate::Answer::Open) {
        // The rows have to be refreshed before they are asked, otherwise haveRedImg() would answer
        // from their previous state.
        list->refreshTimes();
        lit = list->haveRedImg();
    }
    // Set in both directions, so a point lit earlier goes out once the last reason for it is gone.
    building->getRedPoint()->setVisible(lit);
}

void HeroTrialsSetup::leaveWorld()
{
    // The model is cleared first, so the recomputation that follows works from the emptied records
    // and not from those of the player who left.
    m_model.clearAll();
    lightTownBuilding();
}

std::vector<std::string> HeroTrialsSetup::preloadList()
{
    // The two bar layouts are named by literal strings here, so renaming either layout means
    // changing this list too.
    return PreloadList()
        .atlases({heroes::MercenaryCopyUI::UI_RES, items::ChestItemTipUI::UI_RES})
        .layouts({heroes::MercenaryCopyUI::LAYOUT, std::string_view("MercenaryCopyBarUIMC"),
                  heroes::MercenaryCopyDetailUI::LAYOUT, heroes::MercenaryCopyAskUI::LAYOUT,
                  items::ChestItemTipUI::LAYOUT, items::ClearItemAddUI::LAYOUT,
                  std::string_view("ClearItemAddBarUIMC")})
        .add(heroes::MercenaryCopyDetailUI::MAP_RES);
}

} // namespace kv::app
