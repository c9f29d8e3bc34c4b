#include "app/AssembleSetup.h"

#include "app/ConfigDispatch.h"
#include "game/GameContext.h"
#include "items/BagUI.h"
#include "items/assemble/AssembleUI.h"
#include "net/GameClient.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

AssembleSetup::AssembleSetup(ConfigDispatch& dispatch)
    : m_rules([](std::string_view code) {
        const items::BagUI* bag = items::BagUI::inc();
        return bag ? bag->getBagItemCount(code) : 0;
    })
{
    dispatch.registerTable("config/assembleRule.inf",
                           [this](const rapidjson::Value* value) { m_rules.initConfig(value); });
    game::GameContext::addInitStep("AssembleManager.init", [this] {
        if (net::GameClient* client = game::GameContext::gameClient())
            items::AssembleManager::init(*client);
        registerWindows();
    });
}

AssembleSetup::~AssembleSetup()
{
    const std::string_view name = items::AssembleUI::REG_UI_NAME;
    if (auto window = ui::KvUIManager::getRegedUIInstance(name); window && ui::KvUIManager::isRegUI(name)) {
        ui::KvUIManager::closeUI(window, true);
        ui::KvUIManager::unregUI(name);
    }
}

std::vector<std::string> AssembleSetup::preloadList()
{
    return {ui::LayoutLibrary::resourceId(items::AssembleUI::LAYOUT), std::string(items::AssembleUI::UI_RES),
            std::string(items::AssembleUI::UI_RES) + ".xml"};
}

// The window holds nothing of a player between shows: every entry call starts from a cleared window.
void AssembleSetup::leaveWorld()
{
    if (auto window = ui::KvUIManager::getRegedUIInstance(items::AssembleUI::REG_UI_NAME))
        if (auto* assemble = dynamic_cast<items::AssembleUI*>(window.get()))
            assemble->clearContent();
}

void AssembleSetup::registerWindows()
{
    if (ui::KvUIManager::getRegedUIInstance(items::AssembleUI::REG_UI_NAME))
        return;
    ui::KvUIManager::regUI(items::AssembleUI::REG_UI_NAME,
                           ui::KvUIBase::create<items::AssembleUI>(m_rules, game::GameContext::gameClient()));
}

} // namespace kv::app
