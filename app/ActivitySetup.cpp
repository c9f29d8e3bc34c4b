/*
 * Ties the activity model to the run: the table fills it, an init step gives it the game
 * connection and makes its windows, and a repeating timer keeps the town building's mark in line
 * with it. The windows receive both the model and this object as their environment. Leaving the
 * world clears the player's part of the model, while the end of the run stops the timer and
 * removes the windows.
 */
#include "app/ActivitySetup.h"

#include "app/ConfigDispatch.h"
#include "app/GameSession.h"
#include "app/MainUIManager.h"
#include "app/SetupKit.h"
#include "base/JSONUtil.h"
#include "base/RunScope.h"
#include "battle/config/MonsterManager.h"
#include "battle/formation/ContinualSkill.h"
#include "events/activity/ActivityParticularUI.h"
#include "events/activity/ActivityTollgateUI.h"
#include "events/activity/ActivityUI.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapDisplayObject.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/map/activity.h"
#include "net/messages/records/player.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "world/ActMapUI.h"

namespace kv::app {

ActivitySetup::ActivitySetup()
    : m_slot(&GameSession::activity, this)
{
}

ActivitySetup::~ActivitySetup() = default;

void ActivitySetup::registerTables(ConfigDispatch& dispatch)
{
    dispatch.registerTable("config/activityConfig.inf", [this](const rapidjson::Value* value) {
        // A null table is skipped, so the model keeps what it already holds.
        if (value)
            m_model.initConfig(*value);
    });
}

std::vector<std::string> ActivitySetup::preloadList()
{
    // "activityItemUIMC" ships with the content but is not loaded: nothing in the game opens the difficulty
    // picker it lays out (the detail window shows the difficulties itself), so no window of it is made.
    return PreloadList()
        .layouts({events::ActivityUI::LAYOUT, events::ActivityTollgateUI::LAYOUT, events::ActivityParticularUI::LAYOUT})
        .atlases({events::ActivityUI::UI_RES});
}

void ActivitySetup::install()
{
    base::RunScope::atEnd("ActivitySetup", [this] { clearRun(); });
    game::GameContext::addInitStep("ActivityManager.init", [this] {
        // Without a connection the model is not initialised, but the windows and the timer are
        // still set up.
        if (net::GameClient* client = game::GameContext::gameClient())
            m_model.init(*client);
        registerWindows();
        // The town is made after the world entry: its mark is checked each second.
        if (platform::EventLoop* loop = game::GameContext::loop()) {
            m_markTimer = std::make_unique<platform::Timer>(*loop);
            m_markTimer->startRepeating(1000, [this] { lightBuilding(); });
        }
    });
}

void ActivitySetup::registerWindows()
{
    registerOnce<events::ActivityParticularUI>(m_model, *this);
    registerOnce<events::ActivityUI>(m_model, *this);
}

std::string ActivitySetup::monsterModelId(const std::string& monsterCode)
{
    return battle::MonsterManager::getMonsterModelId(monsterCode);
}

void ActivitySetup::startChallenge(const std::shared_ptr<net::messages::ActivityChallengeRequest>& request)
{
    showFormation(request, "activity: no formation screen to start the challenge from");
}

void ActivitySetup::showActivityMark(bool show)
{
    hud::MainMap* town = MainUIManager::mainMap();
    hud::MainMapDisplayObject* building =
        town ? town->getFuncationObject(hud::MainMapFuncationTypeList::ACTIVITY) : nullptr;
    // With no town, building or red point this part is skipped; the map prompt below is set in
    // either case.
    if (building && building->getRedPoint())
        building->getRedPoint()->setVisible(show);
    world::ActMapUI::showPrompt(std::string(hud::MainMapFuncationTypeList::ACTIVITY), show);
}

void ActivitySetup::lightBuilding()
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    // Without player info the mark stays as it was.
    if (!info)
        return;
    // With cooldown 0, 2 challenges left, level 30 and an open level of 25 the mark shows; a
    // cooldown of 1 or no challenge left hides it. Level 25 itself is enough.
    const bool show = m_model.ActivityCountDwon() < 1 && m_model.remainTimes() >= 1 &&
                      static_cast<std::int64_t>(info->level) >=
                          base::JSONUtil::getInt(game::NumberSetting::configObj(), {"activityOpenLevel"}, 0);
    hud::MainMap* town = MainUIManager::mainMap();
    hud::MainMapDisplayObject* building =
        town ? town->getFuncationObject(hud::MainMapFuncationTypeList::ACTIVITY) : nullptr;
    // The map prompt is not touched here, and a building mark set by showActivityMark lasts only
    // until the next tick that finds player info.
    if (building && building->getRedPoint())
        building->getRedPoint()->setVisible(show);
}

void ActivitySetup::leaveWorld()
{
    GameSession* session = GameSession::current();
    // The model is reached through the session's slot, so nothing is cleared when there is no
    // session or the slot is empty.
    if (ActivitySetup* setup = session ? session->activity.get() : nullptr)
        setup->m_model.clearPlayer();
}

void ActivitySetup::clearRun()
{
    // The timer's callback uses this object, so it is stopped before the windows are taken down.
    m_markTimer.reset();
    for (const std::string_view name : {events::ActivityUI::REG_UI_NAME, events::ActivityParticularUI::REG_UI_NAME}) {
        if (auto window = ui::KvUIManager::getRegedUIInstance(name)) {
            ui::KvUIManager::closeUI(window, true);
            ui::KvUIManager::unregUI(name);
        }
    }
}

} // namespace kv::app
