#include "app/SetupKit.h"

#include <string>

#include "battle/formation/ContinualSkill.h"
#include "game/GameContext.h"
#include "net/GameClient.h"
#include "platform/Log.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

PreloadList& PreloadList::layouts(std::initializer_list<std::string_view> layouts)
{
    for (const std::string_view layout : layouts)
        m_list.push_back(ui::LayoutLibrary::resourceId(layout));
    return *this;
}

PreloadList& PreloadList::atlases(std::initializer_list<std::string_view> atlases)
{
    for (const std::string_view atlas : atlases) {
        m_list.emplace_back(atlas);
        m_list.push_back(std::string(atlas) + ".xml");
    }
    return *this;
}

PreloadList& PreloadList::add(std::string_view resource)
{
    m_list.emplace_back(resource);
    return *this;
}

void sendToGame(net::NetCommandPtr request)
{
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(std::move(request));
}

battle::ContinualSkill* showFormation(net::NetCommandPtr request, std::string_view missing,
                                      const std::function<void(battle::ContinualSkill&)>& prepare)
{
    const std::string name(battle::ContinualSkill::REG_UI_NAME);
    auto window = std::dynamic_pointer_cast<battle::ContinualSkill>(ui::KvUIManager::getRegedUIInstance(name));
    if (!window) {
        if (!missing.empty())
            platform::logWarning(missing);
        return nullptr;
    }
    window->setBettle(std::move(request));
    if (prepare)
        prepare(*window);
    ui::KvUIManager::showUI(name, true, false);
    return window.get();
}

void registerOnce(std::string_view name, const std::function<std::shared_ptr<ui::KvUIBase>()>& make)
{
    if (!ui::KvUIManager::getRegedUIInstance(name))
        ui::KvUIManager::regUI(name, make());
}

} // namespace kv::app
