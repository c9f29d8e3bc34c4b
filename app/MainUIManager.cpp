#include "app/MainUIManager.h"

#include "app/WindowRegistries.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "game/GameContext.h"
#include "game/login/ServerListUI.h"
#include "hud/head/HeadUI.h"
#include "hud/prompt/FuncationPromptUI.h"
#include "hud/town/MainMap.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "platform/Log.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/text/DiversityManager.h"

namespace kv::app {

std::shared_ptr<hud::MainMap> MainUIManager::s_mainMap;
net::CommandSubscription MainUIManager::s_enterWorld;

void MainUIManager::init()
{
    ui::KvUIManager::regUI(hud::HeadUI::REG_UI_NAME, ui::KvUIBase::create<hud::HeadUI>());
    ui::KvUIManager::regUI(hud::FuncationPromptUI::REG_UI_NAME, ui::KvUIBase::create<hud::FuncationPromptUI>());
    if (net::GameClient* client = game::GameContext::gameClient()) {
        // Appended: the player state stores the record before the town reads it.
        s_enterWorld = client->on<net::messages::EnterWorldAnswer>(&MainUIManager::onEnterWorld);
    } else {
        platform::logWarning("main ui: no game connection; the town will not show");
    }
    regCondition();
}

std::vector<std::string> MainUIManager::uiResList()
{
    return {std::string(hud::HeadUI::UI_RES), std::string(hud::HeadUI::UI_RES) + ".xml",
            std::string(hud::FuncationPromptUI::UI_RES), std::string(hud::FuncationPromptUI::UI_RES) + ".xml"};
}

void MainUIManager::createMainMap()
{
    if (!s_mainMap)
        s_mainMap = hud::MainMap::create(std::string(MAIN_MAP_CODE));
}

void MainUIManager::showMainUI()
{
    if (s_mainMap) {
        if (auto* root = engine::KvEng::instance().rootScene())
            root->addChildAt(s_mainMap, 0);
    }
    for (const std::string_view name :
         {ui::WindowName::ChatBtn, hud::FuncationPromptUI::REG_UI_NAME, hud::HeadUI::REG_UI_NAME})
        ui::KvUIManager::showUI(name);
}

void MainUIManager::closeMainUI()
{
    for (const std::string_view name :
         {ui::WindowName::ChatBtn, hud::HeadUI::REG_UI_NAME, hud::FuncationPromptUI::REG_UI_NAME})
        ui::KvUIManager::closeUI(name);
    if (s_mainMap)
        s_mainMap->removeFromParent();
}

void MainUIManager::onEnterWorld(const net::messages::EnterWorldAnswer& answer)
{
    if (!answer.playerInfo)
        return;
    createMainMap();
    showMainUI();
    if (ui::KvUIManager::getRegedUIInstance(game::ServerListUI::REG_UI_NAME)) {
        ui::KvUIManager::closeUI(game::ServerListUI::REG_UI_NAME, true);
        ui::KvUIManager::unregUI(game::ServerListUI::REG_UI_NAME);
    }
    if (s_mainMap)
        s_mainMap->recoveryToInit();
}

void MainUIManager::regCondition()
{
    game::ConditionManager::regConditionFunction("openedUI", &uiConditionFun);
    game::ConditionManager::regConditionFunction("uiNotOpen", &uiConditionFun);
}

game::ConditionResult MainUIManager::uiConditionFun(const std::string& conditionName, const base::JsonValue& checkValue)
{
    const bool opened = conditionName == "openedUI";
    if (!opened && conditionName != "uiNotOpen")
        return game::ConditionResult(false);
    if (!checkValue.IsArray())
        return game::ConditionResult(true);
    for (const auto& item : checkValue.GetArray()) {
        if (!item.IsString())
            continue;
        auto window = ui::KvUIManager::getRegedUIInstance(item.GetString());
        const bool onStage = window && window->stage();
        if (opened && !(onStage && window->visible()))
            return game::ConditionResult(false, ui::DiversityManager::getString("Condition", "openedUI"));
        if (!opened && onStage)
            return game::ConditionResult(false, ui::DiversityManager::getString("Condition", "uiNotOpen"));
    }
    return game::ConditionResult(true);
}

void MainUIManager::clearAll()
{
    if (s_mainMap) {
        s_mainMap->removeFromParent();
        s_mainMap->destroy(true);
    }
    s_mainMap.reset();
    s_enterWorld.reset();
}

} // namespace kv::app
