/*
 * Builds the town map when the player enters the world and shows or hides it together with four
 * main windows. MainUIManager's static calls look up the run's MainTown through the HUD services
 * and forward to it, while MainTown owns the map and the enter-world subscription. The game
 * connection must exist before init(), because listen() subscribes only then. The answer leads
 * through createMainMap() and showMainUI() to the map's reset. The stamina balls and the two
 * window conditions are handled here as well.
 */
#include "app/MainUIManager.h"

#include "app/SetupKit.h"
#include "battle/formation/ContinualSkillManager.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "game/login/ServerListUI.h"
#include "game/map/GameRole.h"
#include "hud/func/FuncationBarUI.h"
#include "hud/head/HeadUI.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapDisplayObject.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "platform/Log.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::app {

MainTown* MainTown::current()
{
    hud::HudServices* run = hud::HudServices::current();
    // Only the town fills the slot.
    return run ? dynamic_cast<MainTown*>(run->town()) : nullptr;
}

MainTown::MainTown(std::function<void(scene::Event&)> onCampaignPrompt)
    : m_onCampaignPrompt(std::move(onCampaignPrompt))
{
    if (hud::HudServices* run = hud::HudServices::current())
        run->fillTown(this);
}

MainTown::~MainTown()
{
    clear();
    if (hud::HudServices* run = hud::HudServices::current())
        run->emptyTown(this);
}

void MainTown::listen()
{
    if (net::GameClient* client = game::GameContext::gameClient()) {
        // Appended: the player state stores the record before the town reads it.
        m_enterWorld = client->on<net::messages::EnterWorldAnswer>(this, &MainTown::onEnterWorld);
    } else {
        platform::logWarning("main ui: no game connection; the town will not show");
    }
}

void MainTown::clear()
{
    // The heroes go first: removeMercenaries() works through the map and returns at once when
    // there is none.
    removeMercenaries();
    if (m_mainMap) {
        m_mainMap->removeFromParent();
        m_mainMap->destroy(true);
    }
    m_mainMap.reset();
    m_enterWorld.reset();
}

void MainUIManager::init()
{
    ui::KvUIManager::regUI(hud::HeadUI::REG_UI_NAME, ui::KvUIBase::create<hud::HeadUI>());
    // The function bar stands in the prompt strip's place: it holds the strip's buttons where the strip had them.
    ui::KvUIManager::regUI(hud::FuncationBarUI::REG_UI_NAME, ui::KvUIBase::create<hud::FuncationBarUI>());
    if (MainTown* town = MainTown::current())
        town->listen();
    else
        platform::logWarning("main ui: no town in this run; the town will not show");
    regCondition();
}

hud::MainMap* MainUIManager::mainMap()
{
    const MainTown* town = MainTown::current();
    return town ? town->mainMap() : nullptr;
}

void MainUIManager::createMainMap()
{
    if (MainTown* town = MainTown::current())
        town->createMainMap();
}

void MainUIManager::setMainMapMercenary(const std::vector<std::string>& /*mercenaryIds*/)
{
    if (MainTown* town = MainTown::current())
        town->setMainMapMercenary();
}

void MainUIManager::onEnterWorld(const net::messages::EnterWorldAnswer& answer)
{
    if (MainTown* town = MainTown::current())
        town->onEnterWorld(answer);
}

std::vector<std::string> MainUIManager::uiResList()
{
    return PreloadList().atlases({hud::HeadUI::UI_RES, hud::FuncationBarUI::UI_RES});
}

void MainTown::createMainMap()
{
    // A second enter-world answer keeps the map that stands.
    if (m_mainMap)
        return;
    m_mainMap = hud::MainMap::create(std::string(MainUIManager::MAIN_MAP_CODE));
    // The listener captures this town, so the map must not outlive it; the destructor's clear()
    // destroys the map in time.
    m_mainMap->addEventListener(hud::MainMapDisplayObject::CAMPAIGN_PROMPT, [this](scene::Event& event) {
        if (m_onCampaignPrompt)
            m_onCampaignPrompt(event);
    });
    // The formations may have come before the town was built.
    setMainMapMercenary();
}

void MainTown::removeMercenaries()
{
    if (!m_mainMap)
        return;
    auto& heroes = m_mainMap->mainMercenaryList();
    while (!heroes.empty()) {
        // Moved into a local owner before the pop, so the hero stays alive while the map takes it
        // off.
        std::shared_ptr<game::GameRole> hero = std::move(heroes.back());
        heroes.pop_back();
        m_mainMap->removeGamePlayer(*hero, true);
    }
}

void MainTown::setMainMapMercenary()
{
    if (!m_mainMap)
        return;
    // The old heroes leave before the formation is looked up, so without a formation the town ends
    // up with none.
    removeMercenaries();
    const battle::Formation* formation =
        battle::ContinualSkillManager::getOneMatrix(battle::ContinualSkillManager::defutMatrixIndex());
    if (!formation)
        return;
    constexpr std::int32_t kLastShownSite = 4;
    std::int32_t seat = 0;
    // Seats are counted apart from sites. With heroes on sites 0, 3 and 5 and an empty site 2,
    // site 0 takes seat 0, site 3 takes seat 1, and site 5 is past the last shown one.
    for (const auto& [site, heroId] : *formation) {
        if (site > kLastShownSite || heroId.empty())
            continue;
        // A role the map already holds under this id is seated as it is and not pushed onto the
        // mercenary list here.
        auto* found = dynamic_cast<game::GameRole*>(m_mainMap->getObjectById(heroId));
        std::shared_ptr<game::GameMercenary> made;
        if (!found) {
            made = game::GameMercenary::create(heroId);
            // A hero that cannot be made uses up no seat: the next one takes the number.
            if (!made) {
                platform::logWarning("main ui: no hero configuration for " + heroId + "; it stays off the town");
                continue;
            }
            made->setId(heroId);
            made->addToJuggler(engine::JugglerManager::roleJuggler());
            m_mainMap->mainMercenaryList().push_back(made);
            found = made.get();
        }
        const std::string idle = std::string(game::RoleAction::LEISURE) + "1";
        found->setDefaultAction(idle, found->getActionDefaultTime(idle));
        found->doDefaultAction();
        m_mainMap->addRoleToSeat(*found, seat++);
    }
}

void MainUIManager::setSpBallShow(std::int32_t sp, const std::vector<std::shared_ptr<scene::Image>>& spBallImages)
{
    // With sp 47, full is 2 and rest is 7: balls 0 and 1 show "sp100", ball 2 shows "sp25" and the
    // later ones are hidden. With sp 43 the rest of 3 is too little for a quarter, so ball 2 is
    // hidden too.
    const std::int32_t full = sp / 20;
    const std::int32_t rest = sp % 20;
    for (std::size_t i = 0; i < spBallImages.size(); ++i) {
        const std::shared_ptr<scene::Image>& ball = spBallImages[i];
        if (!ball)
            continue;
        // Shown again first, since an earlier call with less stamina may have hidden it.
        ball->setVisible(true);
        const auto index = static_cast<std::int32_t>(i);
        std::string_view frame;
        if (full >= index + 1)
            frame = "sp100";
        else if (index == full)
            frame = rest > 14 ? "sp75" : rest > 9 ? "sp50" : rest > 4 ? "sp25" : "";
        if (frame.empty()) {
            ball->setVisible(false);
            continue;
        }
        // Without the texture the ball stays visible with the picture it had.
        if (auto texture = ui::CommonAtlas::getCommonTexture(frame))
            ball->setTexture(texture);
        ball->readjustSize();
    }
}

void MainTown::showMap()
{
    if (m_mainMap) {
        // Index 0 puts the map beneath the root's other children.
        if (auto* root = engine::KvEng::instance().rootScene())
            root->addChildAt(m_mainMap, 0);
    }
}

void MainTown::hideMap()
{
    // The map is only taken off the stage and still owned here, so showMap() can put the same town
    // back.
    if (m_mainMap)
        m_mainMap->removeFromParent();
}

void MainUIManager::showMainUI()
{
    if (MainTown* town = MainTown::current())
        town->showMap();
    // The left column first: the bar's prompt buttons at the left edge lie over it and take their taps.
    for (const std::string_view name : {ui::WindowName::topleftUI, ui::WindowName::ChatBtn,
                                        hud::FuncationBarUI::REG_UI_NAME, hud::HeadUI::REG_UI_NAME})
        ui::KvUIManager::showUI(name);
}

void MainUIManager::closeMainUI()
{
    for (const std::string_view name : {ui::WindowName::ChatBtn, hud::HeadUI::REG_UI_NAME,
                                        hud::FuncationBarUI::REG_UI_NAME, ui::WindowName::topleftUI})
        ui::KvUIManager::closeUI(name);
    if (MainTown* town = MainTown::current())
        town->hideMap();
}

void MainTown::onEnterWorld(const net::messages::EnterWorldAnswer& answer)
{
    // An answer without player data builds and shows nothing.
    if (!answer.playerInfo)
        return;
    // The map has to exist before showMainUI(), whose showMap() skips a missing one.
    createMainMap();
    MainUIManager::showMainUI();
    // The server list is closed and then unregistered, so a later answer finds no instance and
    // skips this.
    if (ui::KvUIManager::getRegedUIInstance(game::ServerListUI::REG_UI_NAME)) {
        ui::KvUIManager::closeUI(game::ServerListUI::REG_UI_NAME, true);
        ui::KvUIManager::unregUI(game::ServerListUI::REG_UI_NAME);
    }
    if (m_mainMap)
        m_mainMap->recoveryToInit();
}

void MainUIManager::regCondition()
{
    // Both names share one function, which tells them apart by the name it is given.
    game::ConditionManager::regConditionFunction("openedUI", &uiConditionFun);
    game::ConditionManager::regConditionFunction("uiNotOpen", &uiConditionFun);
}

game::ConditionResult MainUIManager::uiConditionFun(const std::string& conditionName, const base::JsonValue& checkValue)
{
    // "openedUI" wants every listed window on the stage and visible; "uiNotOpen" wants none of
    // them on the stage. A window on the stage but hidden therefore fails both. An unknown
    // condition name fails, while a value that is no array passes.
    const bool opened = conditionName == "openedUI";
    if (!opened && conditionName != "uiNotOpen")
        return game::ConditionResult(false);
    if (!checkValue.IsArray())
        return game::ConditionResult(true);
    for (const auto& item : checkValue.GetArray()) {
        // Entries that are not strings are skipped, so an empty list passes either condition.
        if (!item.IsString())
            continue;
        auto window = ui::KvUIManager::getRegedUIInstance(item.GetString());
        // A name without a registered instance counts as not open.
        const bool onStage = window && window->stage();
        if (opened && !(onStage && window->visible()))
            return game::ConditionResult(false, ui::DiversityManager::getString("Condition", "openedUI"));
        if (!opened && onStage)
            return game::ConditionResult(false, ui::DiversityManager::getString("Condition", "uiNotOpen"));
    }
    return game::ConditionResult(true);
}

} // namespace kv::app
