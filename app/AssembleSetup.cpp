/*
 * Sets up assembling from the constructor, which registers the rule table and an init step for the
 * messages and windows; the destructor takes the windows down again. The rules count bag items
 * through a callback, and the upgrade window reaches the player's skills through functions it is
 * given. A change of player clears what the windows show but leaves the rules and the
 * registrations in place.
 */
#include "app/AssembleSetup.h"

#include "app/ConfigDispatch.h"
#include "app/SetupKit.h"
#include "battle/roles/SkillManager.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "items/assemble/AssembleUI.h"
#include "items/assemble/UpgradeUI.h"
#include "net/GameClient.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

AssembleSetup::AssembleSetup(ConfigDispatch& dispatch)
    : m_rules([](std::string_view code) {
        // The bag is looked up at each count, not once at construction, so the rules follow
        // whichever bag the run holds at that moment. With no bag each count is 0.
        const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag);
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
    // This runs in the destructor body because members are destroyed after it: m_rules, which the
    // assemble window was given, still exists while the windows close.
    for (const std::string_view name : {items::AssembleUI::REG_UI_NAME, items::UpgradeUI::REG_UI_NAME})
        if (auto window = ui::KvUIManager::getRegedUIInstance(name); window && ui::KvUIManager::isRegUI(name)) {
            ui::KvUIManager::closeUI(window, true);
            ui::KvUIManager::unregUI(name);
        }
}

std::vector<std::string> AssembleSetup::preloadList()
{
    return PreloadList()
        .layouts({items::AssembleUI::LAYOUT})
        .atlases({items::AssembleUI::UI_RES})
        .layouts({items::UpgradeUI::LAYOUT})
        .atlases({items::UpgradeUI::UI_RES});
}

// The window holds nothing of a player between shows: every entry call starts from a cleared window.
void AssembleSetup::leaveWorld()
{
    // Each window is cleared only if it is registered and of the expected type, so this also works
    // before the init step has run.
    if (auto window = ui::KvUIManager::getRegedUIInstance(items::AssembleUI::REG_UI_NAME))
        if (auto* assemble = dynamic_cast<items::AssembleUI*>(window.get()))
            assemble->clearContent();
    if (auto window = ui::KvUIManager::getRegedUIInstance(items::UpgradeUI::REG_UI_NAME))
        if (auto* upgrade = dynamic_cast<items::UpgradeUI*>(window.get()))
            upgrade->clearContent();
}

void AssembleSetup::registerWindows()
{
    registerOnce<items::AssembleUI>(m_rules, game::GameContext::gameClient());
    // An upgrade window that is already registered is kept with the sources it has, so a second
    // call changes nothing.
    if (ui::KvUIManager::getRegedUIInstance(items::UpgradeUI::REG_UI_NAME))
        return;
    items::UpgradeUI::Sources sources;
    // These functions ask SkillManager when the window calls them, so they return the levels and
    // experience of that moment, not of registration.
    sources.skillLevel = [](std::string_view code) { return battle::SkillManager::getSkillLevel(code); };
    sources.skillExp = [](std::string_view code) { return battle::SkillManager::getSkillExp(code); };
    sources.learnSkill = [](std::string_view code, const net::KeyedMap<std::uint32_t>& items) {
        battle::SkillManager::sendLearnSkillRequest(code, items);
    };
    ui::KvUIManager::regUI(items::UpgradeUI::REG_UI_NAME,
                           ui::KvUIBase::create<items::UpgradeUI>(game::GameContext::gameClient(), std::move(sources)));
}

} // namespace kv::app
