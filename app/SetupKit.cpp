/*
 * Small helpers over the game client and the window registry, both consulted anew at each call. A
 * missing client, formation screen or top bar is an ordinary case here: the call does nothing or
 * returns null. The by-name versions of registerOnce and registeredWindow do the registry work,
 * and the header's templates add the window class on top.
 */
#include "app/SetupKit.h"

#include <string>

#include "battle/config/MonsterManager.h"
#include "battle/formation/ContinualSkill.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvActDirDisplay.h"
#include "game/GameContext.h"
#include "game/map/GameRole.h"
#include "hud/top/CommonTopSprite.h"
#include "net/GameClient.h"
#include "platform/Log.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"

namespace kv::app {

void sendToGame(net::NetCommandPtr request)
{
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(std::move(request));
}

battle::ContinualSkill* showFormation(net::NetCommandPtr request, std::string_view missing,
                                      const std::function<void(battle::ContinualSkill&)>& prepare)
{
    const std::string name(battle::ContinualSkill::REG_UI_NAME);
    // A window of another class under this name counts as missing too.
    auto window = std::dynamic_pointer_cast<battle::ContinualSkill>(ui::KvUIManager::getRegedUIInstance(name));
    if (!window) {
        if (!missing.empty())
            platform::logWarning(missing);
        return nullptr;
    }
    // The request is in place before the callback runs, and showing comes last, so the screen
    // opens with both applied.
    window->setBettle(std::move(request));
    if (prepare)
        prepare(*window);
    ui::KvUIManager::showUI(name, true, false);
    return window.get();
}

void registerOnce(std::string_view name, const std::function<std::shared_ptr<ui::KvUIBase>()>& make)
{
    // The factory runs only when the name is free. A later call with other arguments therefore
    // builds nothing and leaves the first window as it is.
    if (!ui::KvUIManager::getRegedUIInstance(name))
        ui::KvUIManager::regUI(name, make());
}

ui::KvUIBase* registeredWindow(std::string_view name) { return ui::KvUIManager::getRegedUIInstance(name).get(); }

void addToTopBar(std::string_view windowName)
{
    if (auto* top = registeredWindow<hud::CommonTopSprite>(hud::CommonTopSprite::REG_UI_NAME))
        top->addCommonTopSprite(windowName);
}

std::shared_ptr<scene::DisplayObject> makeUiMonster(const std::string& code)
{
    const std::string model = battle::MonsterManager::getMonsterModelId(code);
    // Checked before anything is created, so a code without a model leaves no half-made monster on
    // the juggler.
    if (model.empty())
        return nullptr;
    auto monster = game::GameMonster::create(code, model);
    monster->setDir(engine::KvActDirDisplay::DIR_LEFT);
    monster->addToJuggler(engine::JugglerManager::uiJuggler());
    return monster;
}

} // namespace kv::app
