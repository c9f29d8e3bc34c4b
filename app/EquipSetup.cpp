/*
 * Ties the worn-equipment model to its windows and to the rest of the client. Construction puts
 * the model in the session's slot and queues two steps, the model's start on the connection and
 * then the making of the windows, which read that model. The nested classes are the windows' and
 * the model's way out: they forward requests to the client, the weapons, the HUD and the
 * achievements, and do nothing or return an empty answer when the target is absent. Leaving the
 * world empties the data but keeps the windows; the destructor takes the windows down.
 */
#include "app/EquipSetup.h"

#include "app/GameSession.h"
#include "app/SetupKit.h"
#include "app/WeaponsSetup.h"
#include "engine/sound/GameSoundManager.h"
#include "events/task/SuccessManager.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "heroes/FullAttrUI.h"
#include "hud/HudServices.h"
#include "hud/func/FuncationBarUI.h"
#include "hud/top/CommonTopSprite.h"
#include "items/assemble/AssembleManager.h"
#include "items/equip/AttrDetailUI.h"
#include "items/equip/DetailAttrButtonUI.h"
#include "items/equip/EarnedTitles.h"
#include "items/equip/EquipBagUI.h"
#include "items/equip/EquipMerIconBar.h"
#include "items/equip/EquipUI.h"
#include "items/equip/EquipUpInfoUI.h"
#include "items/equip/EquipmentAttribute.h"
#include "items/equip/SucessUI.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "net/messages/records/playerBag.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/MessageManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconRouteWindows.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

// The weapons and the rules may be null, as Screens tests both before use. Members are built in
// their declared order, so m_surroundings is ready before m_model takes it, while m_bagScreen
// keeps only a reference to this setup and must not touch the model while being built.
EquipSetup::EquipSetup(WeaponsSetup* weapons, items::AssembleManager* rules, game::BagModel& bag,
                       items::EarnedTitles& titles)
    : m_bag(bag)
    , m_titles(titles)
    , m_screens(weapons, rules)
    , m_model(m_surroundings)
{
    if (GameSession* session = GameSession::current())
        session->equipment.fill(&m_model);
    // The step looks the client up when it runs, not now. Both steps capture this, so they may run
    // only while the setup exists.
    game::GameContext::addInitStep("PlayerEquipmentManager.init", [this] {
        if (net::GameClient* client = game::GameContext::gameClient())
            m_model.init(*client);
    });
    game::GameContext::addInitStep("EquipSetup.windows", [this] { registerWindows(); });
}

// The windows hold references to m_model, m_screens and m_bagScreen, so they have to be closed and
// unregistered in this body, before the members are destroyed.
EquipSetup::~EquipSetup()
{
    // Names without a registered instance are skipped, so ending before the window step has run is
    // fine. The local pointer keeps each window alive until it is both closed and unregistered.
    for (const std::string_view name :
         {items::EquipUI::REG_UI_NAME, items::EquipUpInfoUI::REG_UI_NAME, items::EquipBagUI::REG_UI_NAME,
          items::AttrDetailUI::REG_UI_NAME, items::SucessUI::REG_UI_NAME})
        if (auto window = ui::KvUIManager::getRegedUIInstance(name); window && ui::KvUIManager::isRegUI(name)) {
            ui::KvUIManager::closeUI(window, true);
            ui::KvUIManager::unregUI(name);
        }
    if (GameSession* session = GameSession::current())
        session->equipment.empty(&m_model);
}

// Beside the layouts of the five windows it names those of EquipMerIconBar and DetailAttrButtonUI,
// for which no window is registered here.
std::vector<std::string> EquipSetup::preloadList()
{
    return PreloadList()
        .layouts({items::EquipUI::LAYOUT, items::EquipMerIconBar::LAYOUT, items::EquipUpInfoUI::LAYOUT})
        .atlases({items::EquipUI::UI_RES})
        .layouts({items::EquipBagUI::LAYOUT, items::AttrDetailUI::LAYOUT, items::DetailAttrButtonUI::LAYOUT,
                  items::SucessUI::LAYOUT})
        .atlases({items::EquipBagUI::UI_RES});
}

void EquipSetup::leaveWorld()
{
    // The windows stay registered with their references to this same model, so it is emptied in
    // place and not replaced.
    m_model.clearAll();
    // The screens that draw the titles hear it and start again for the next account.
    m_titles.clear();
}

// Made with the connection: the screen follows the equipment messages from its making on, shown or not.
void EquipSetup::registerWindows()
{
    // The five windows are registered in one go, so the equipment screen stands for them all. If
    // the step runs again, the existing instances are kept, with their state and listeners.
    if (ui::KvUIManager::getRegedUIInstance(items::EquipUI::REG_UI_NAME))
        return;
    ui::KvUIManager::regUI(items::EquipUpInfoUI::REG_UI_NAME, ui::KvUIBase::create<items::EquipUpInfoUI>(m_screens));
    ui::KvUIManager::regUI(items::EquipUI::REG_UI_NAME,
                           ui::KvUIBase::create<items::EquipUI>(m_model, m_screens, game::GameContext::gameClient()));
    registerBagScreen();
}

// The equipment-and-bag screen draws the run's bag and titles and follows the worn items from its making on,
// shown or not; what was worn before it is taken from the equipment model.
void EquipSetup::registerBagScreen()
{
    ui::KvUIManager::regUI(items::AttrDetailUI::REG_UI_NAME, ui::KvUIBase::create<items::AttrDetailUI>());
    ui::KvUIManager::regUI(items::SucessUI::REG_UI_NAME, ui::KvUIBase::create<items::SucessUI>(m_bagScreen, m_titles));
    auto screen =
        ui::KvUIBase::create<items::EquipBagUI>(m_bagScreen, game::GameContext::gameClient(), m_bag, m_titles);
    ui::KvUIManager::regUI(items::EquipBagUI::REG_UI_NAME, screen);
    items::EquipBagUI::EquipList worn;
    // The model keys the worn items by kind as text, while the message entry wants a number: key
    // "3" gives equipKind 3.
    for (const auto& [kind, item] : m_model.equipArray()) {
        auto entry = std::make_shared<net::messages::EquipmentItemInfo>();
        entry->equipKind = static_cast<std::uint32_t>(base::JSONUtil::parseIntValue(kind));
        entry->itemInfo = item;
        worn.push_back(entry);
    }
    // The call is made with an empty list too when nothing is worn yet.
    screen->onEquipCheck(worn);
}

void EquipSetup::BagScreen::send(const net::NetCommandPtr& command)
{
    // Without a client the request is dropped, not queued, and the caller is not told. The send()
    // of Surroundings and that of Screens behave the same way.
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(command);
}

bool EquipSetup::BagScreen::checkPlayerGold(std::int32_t gold)
{
    return game::LocalPlayerManager::checkPlayerGold(gold);
}

std::int32_t EquipSetup::BagScreen::getOpenBagCost(std::int32_t fromIndex, std::int32_t toIndex)
{
    return game::NumberSetting::getOpenBagCost(fromIndex, toIndex);
}

// The model is reached through the setup at call time because it is built after this object.
void EquipSetup::BagScreen::unloadEquipByKind(std::int32_t kind) { m_setup.m_model.unloadEquipByKind(kind); }

void EquipSetup::BagScreen::attachTopBar(std::string_view windowName)
{
    if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar())
        bar->addCommonTopSprite(windowName);
}

void EquipSetup::BagScreen::refreshRole(bool rankUp, bool levelUp)
{
    // The bar is looked up on each call, so nothing here keeps it alive. The cast gives null for
    // an unregistered window as well as for one of another type, and the refresh is then skipped.
    if (auto bar = std::dynamic_pointer_cast<hud::FuncationBarUI>(
            ui::KvUIManager::getRegedUIInstance(ui::WindowName::functionBarUI)))
        bar->refreshRole(rankUp, levelUp);
}

// Ids without a configuration are left out, so the result can be shorter than ids(): three ids
// with one unknown give two rows. Positions in the two lists therefore need not match. The
// pointers are the manager's own, not copies.
std::vector<const base::JsonValue*> EquipSetup::BagScreen::rows()
{
    std::vector<const base::JsonValue*> found;
    if (events::SuccessManager* success = events::SuccessManager::current())
        for (const std::string& id : success->getSucessIdAsArr())
            if (const base::JsonValue* config = success->getSuccessConfig(base::JSONUtil::parseIntValue(id)))
                found.push_back(config);
    return found;
}

// Null means either that there is no achievement manager or that the id has no configuration, so
// callers must test the result.
const base::JsonValue* EquipSetup::BagScreen::row(std::int32_t successId)
{
    events::SuccessManager* success = events::SuccessManager::current();
    return success ? success->getSuccessConfig(successId) : nullptr;
}

std::vector<std::string> EquipSetup::BagScreen::ids()
{
    events::SuccessManager* success = events::SuccessManager::current();
    return success ? success->getSucessIdAsArr() : std::vector<std::string>{};
}

void EquipSetup::Surroundings::send(const net::NetCommandPtr& command)
{
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(command);
}

void EquipSetup::Surroundings::showLiteMessage(const std::string& text) { ui::MessageManager::showLiteMessage(text); }

// True tells the caller that the item was handed to the assemble window. If the window can't be
// shown or lacks the IAssembleUI interface, the result is false and no sound is played.
bool EquipSetup::Surroundings::showEquipUpgrade(const ItemInfoPtr& item)
{
    auto* assemble = dynamic_cast<ui::IAssembleUI*>(ui::KvUIManager::showUI(ui::WindowName::AssembleUI).get());
    if (!assemble)
        return false;
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
    assemble->showEquipUpgrade(item, "");
    return true;
}

void EquipSetup::Screens::showLiteMessage(const std::string& text) { ui::MessageManager::showLiteMessage(text); }

void EquipSetup::Screens::send(const net::NetCommandPtr& command)
{
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(command);
}

void EquipSetup::Screens::attachTopBar(std::string_view windowName)
{
    if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar())
        bar->addCommonTopSprite(windowName);
}

void EquipSetup::Screens::showFullAttr(const game::FullAttrInfo& left, const game::FullAttrInfo& right,
                                       std::string_view type)
{
    // The window is shown first and filled afterwards, as the instance to fill comes from
    // showUI().
    auto window = std::dynamic_pointer_cast<heroes::FullAttrUI>(
        ui::KvUIManager::showUI(heroes::FullAttrUI::REG_UI_NAME, true, true));
    if (window)
        window->showFullAttr(left, right, type);
}

// An empty string covers both a run without weapons and a model that has no code to give; the two
// lookups below fold their missing results in the same way.
std::string EquipSetup::Screens::usingWeaponItemCode()
{
    return m_weapons ? m_weapons->model().getUsingWeaponItemCode().value_or("") : std::string();
}

std::string EquipSetup::Screens::weaponIdOfEquip(std::string_view itemCode)
{
    return m_weapons ? m_weapons->table().getWeaponEquipToWeaponId(itemCode).value_or("") : std::string();
}

std::string EquipSetup::Screens::firstWeaponEquip(std::string_view weaponId)
{
    return m_weapons ? m_weapons->table().getWeaponFirthItemCode(weaponId).value_or("") : std::string();
}

// The callers pass the item's own code, which counts as present among the materials.
bool EquipSetup::Screens::assembleRuleCanbe(std::int32_t ruleId, std::string_view itemCode)
{
    // The set lives only for this call and is passed by address. Without rules the answer is
    // false, so nothing counts as possible to assemble.
    const items::AssembleManager::Codes has{std::string(itemCode)};
    return m_rules && m_rules->assembleRuleCanbe(ruleId, true, &has);
}

std::int32_t EquipSetup::Screens::bagItemCount(std::string_view itemCode)
{
    // Screens has no reference to the setup's bag and takes the one in the run context's slot;
    // with the slot empty the count is 0.
    const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag);
    return bag ? bag->getBagItemCount(itemCode) : 0;
}

void EquipSetup::Screens::upgradeWeapon(std::string_view weaponId)
{
    // Without weapons the request does nothing, and the caller gets no result to test.
    if (m_weapons)
        m_weapons->model().upgradeWeapon(weaponId);
}

} // namespace kv::app
