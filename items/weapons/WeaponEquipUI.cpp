/*
 * Draws the screen where a player picks a weapon equip by rank, sees which fragments it needs, and
 * sends the request to assemble it. Choosing a rank tab rebuilds the list, choosing a bar fills
 * the assemble area, and the assemble button checks the model before it sends. Answers and bag
 * notices come back through message handlers that redraw from the weapon model instead of patching
 * the display. The chosen rank and the chosen equip code are the state that ties these steps
 * together: -1 means that no list has been built, and an empty code means that nothing is picked.
 */
#include "items/weapons/WeaponEquipUI.h"

#include <algorithm>
#include <cmath>

#include "base/JSONUtil.h"
#include "game/item/GameItemManager.h"
#include "game/misc/CheckLevelManager.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "game/weapon/WeaponRobRules.h"
#include "items/AddNewItemUI.h"
#include "items/weapons/WeaponEquipBar.h"
#include "items/weapons/WeaponEquipRobListUI.h"
#include "kit/Button.h"
#include "kit/ProgressBar.h"
#include "kit/TabBar.h"
#include "net/GameClient.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/bag/playerBag.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvListChangeEvent.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

using namespace net::messages;

namespace {

// The order must match the Hp, Damage, Defense names in the constructor, because setMasterData
// uses one index for the attribute, its text field and both of its bars.
constexpr std::array<std::int32_t, 3> kMasterAttrs = {game::PlayerWeaponManager::HP_MAX_ADD_BASE_VALUE,
                                                      game::PlayerWeaponManager::PHYSICAL_ATTACK_ADD_BASE_VALUE,
                                                      game::PlayerWeaponManager::PHYSICAL_DEFENSE_ADD_BASE_VALUE};
constexpr std::uint32_t kFragmentBag = 2;
// Colours of a fragment's count: green when the held amount covers the need, red when it falls
// short.
constexpr std::uint32_t kEnough = 0x00FF00;
constexpr std::uint32_t kShort = 0xFF0000;

std::string text(std::string_view key) { return ui::DiversityManager::getString("WeaponEquipUI", key); }

// Share of max on a scale of 0 to 100, capped at the top: 30 of 120 gives 25, and 150 of 120 gives
// 100. When max is zero, negative or not a number, there is no division, and a positive value
// counts as full.
double percent(double value, double max)
{
    if (!(max > 0))
        return value > 0 ? 100 : 0;
    return std::min(value / max * 100, 100.0);
}

} // namespace

// Ties child names of the layout to fields. Fragment anchorages are numbered from 0 but the bars
// from 1, so m_upBars[0] belongs to progressBarUp_1. The rest of the code tests most of these
// fields for null before use, so a layout may leave them out.
WeaponEquipUI::WeaponEquipUI(WeaponScreenContext context)
    : IconItemUIBase(LAYOUT)
    , m_context(context)
    , m_bgCon(std::make_shared<scene::Sprite>())
    , m_progressSprite(std::make_shared<scene::Sprite>())
{
    member("buttonClose", m_buttonClose);
    member("buttonDo", m_buttonDo);
    member("buttonEquip", m_buttonEquip);
    member("buttonProtect", m_buttonProtect);
    member("tabBarWeaponRank", m_tabBarWeaponRank);
    member("iconAssembleEquip", m_iconAssembleEquip);
    member("pointBGEffect", m_pointBGEffect);
    member("pointWeaponList", m_pointWeaponList);
    member("txtPrompt", m_txtPrompt);
    for (std::size_t i = 0; i < FRAGMENT_SLOTS; ++i)
        member("iconAncFragment" + std::to_string(i), m_fragments[i]);
    static constexpr std::array<std::string_view, 3> names = {"Hp", "Damage", "Defense"};
    for (std::size_t i = 0; i < 3; ++i) {
        member("txtWeapon" + std::string(names[i]), m_values[i]);
        member("txtWeapon" + std::string(names[i]) + "Add", m_gainTexts[i]);
        member("progressBarUp_" + std::to_string(i + 1), m_upBars[i]);
        member("progressBar_" + std::to_string(i + 1), m_previewBars[i]);
    }
}

// The message handlers capture this, so their subscriptions go before any other member is
// destroyed.
WeaponEquipUI::~WeaponEquipUI() { m_listeners.clear(); }

// Location points become empty sprites that only carry a position, for the list and the effects to
// hang on. Icon anchorages come from the base class and are then placed and shrunk to 80 percent
// here.
ui::KvUIBase::DisplayObjectPtr WeaponEquipUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.kind == "UILocationPoint") {
        auto point = std::make_shared<scene::Sprite>();
        point->setX(child.x);
        point->setY(child.y);
        return point;
    }
    if (child.base == ui::LayoutBase::Image && child.kind == "UIImage")
        return ui::WindowKit::childImage(UI_RES, child);
    if (child.base == ui::LayoutBase::IconAnchorage) {
        auto slot = IconItemUIBase::getOtherComponent(child);
        if (slot) {
            slot->setX(child.x);
            slot->setY(child.y);
            slot->setScaleX(0.8);
            slot->setScaleY(0.8);
        }
        return slot;
    }
    return IconItemUIBase::getOtherComponent(child);
}

void WeaponEquipUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    IconItemUIBase::onParseUIComponent(child, object);
    // Adding the object to m_bgCon gathers the static background parts in one container, which
    // onConstructed flattens and closes to touch.
    if (child.name.starts_with("bgF_") && object)
        m_bgCon->addChild(object);
}

// The order matters here: the titles get their text before m_bgCon is flattened, and the list
// exists before addListener, which subscribes to it without a null test.
void WeaponEquipUI::onConstructed()
{
    if (m_buttonDo)
        m_buttonDo->setLabel(text("buttonAss"));
    if (m_buttonEquip) {
        m_buttonEquip->setLabel(text("buttonEquip"));
        m_buttonEquip->setVisible(false);
    }
    if (m_buttonProtect) {
        m_buttonProtect->setLabel(text("buttonProtect"));
        m_buttonProtect->setVisible(false);
    }
    // These titles have no field of their own, so they are found by name among the children
    // already moved to m_bgCon.
    for (const auto& [name, key] :
         {std::pair{"bgF_txtWeaponTitle", "fragmentCompose"}, std::pair{"bgF_txtWeaponTitle2", "weaponMaster"},
          std::pair{"bgF_playerAddQuality", "playerAddQuality"},
          std::pair{"bgF_composeAddQuality", "composeAddQuality"}})
        for (std::int32_t i = 0; i < m_bgCon->numChildren(); ++i)
            if (auto* field = dynamic_cast<scene::TextField*>(m_bgCon->getChildAt(i)); field && field->name() == name)
                field->setText(text(key));
    if (m_txtPrompt)
        m_txtPrompt->setText(text("txtPrompt"));
    m_weaponList = std::make_shared<ui::KvCommonList>(nullptr, 300, 570);
    m_weaponList->setName("weaponEquipList");
    // Without its layout point the list would have no parent, so a plain sprite at the origin
    // takes that place.
    if (!m_pointWeaponList) {
        m_pointWeaponList = std::make_shared<scene::Sprite>();
        addChild(m_pointWeaponList);
    }
    m_pointWeaponList->addChild(m_weaponList);
    m_allIconAnc.clear();
    if (m_iconAssembleEquip)
        m_allIconAnc.push_back(m_iconAssembleEquip);
    for (const auto& slot : m_fragments)
        if (slot)
            m_allIconAnc.push_back(slot);
    // The preview bars move to a sprite of their own so that they can be drawn behind the
    // m_upBars, which stay where the layout put them.
    for (const auto& bar : m_previewBars)
        if (bar)
            m_progressSprite->addChild(bar);
    // Both containers are inserted at index 0, and the later one pushes the earlier one up. The
    // final order from the back is m_bgCon, then m_progressSprite, then everything else, so
    // swapping the two calls would put the background over the preview bars.
    addChildAt(m_progressSprite, 0);
    addListener();
    m_bgCon->setTouchable(false);
    addChildAt(m_bgCon, 0);
    m_bgCon->flatten();
}

void WeaponEquipUI::addListener()
{
    if (m_tabBarWeaponRank)
        m_subscriptions.push_back(
            m_tabBarWeaponRank->subscribe(scene::Event::CHANGE, [this](scene::Event&) { onSelectRank(); }));
    if (m_buttonClose)
        m_subscriptions.push_back(m_buttonClose->subscribe(
            scene::Event::TRIGGERED, [](scene::Event&) { ui::KvUIManager::closeUI(REG_UI_NAME); }));
    if (m_buttonDo)
        m_subscriptions.push_back(
            m_buttonDo->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onAssembleWeaponEquip(); }));
    m_subscriptions.push_back(
        m_weaponList->subscribe(ui::KvListChangeEvent::CHANGE, [this](scene::Event&) { onSelectWeaponEquipBar(); }));
    net::GameClient* client = m_context.client;
    // With no client the screen still lists and previews equips; it just hears no answers.
    if (!client)
        return;
    // Behind the weapon model's listeners: the handlers read the updated fragments and equips.
    m_listeners.push_back(client->on<AssembleWeaponEquipAnswer>(
        [this](const AssembleWeaponEquipAnswer& answer) { onAssembled(answer.assembleItemCode); }));
    // Other bags are ignored, since only the fragment bag changes what is listed or which counts
    // are drawn.
    m_listeners.push_back(client->on<PlayerBagItemCheckNotify>([this](const PlayerBagItemCheckNotify& notify) {
        if (notify.bagIndex == kFragmentBag)
            onFragmentBag();
    }));
}

void WeaponEquipUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    // Each rank tab answers to its own name, for a player script; the bar makes its tabs when it lays out.
    if (m_tabBarWeaponRank)
        m_tabBarWeaponRank->validate();
    if (m_tabBarWeaponRank)
        for (std::int32_t i = 0; i < m_tabBarWeaponRank->numTabs(); ++i)
            if (kit::Button* tab = m_tabBarWeaponRank->getTabAt(i))
                tab->setName("rankTab" + std::to_string(i));
    // Builds the list on the first show, or the first one after recoveryToInit. Later shows keep
    // the rank and the picked equip, while the master values below are refreshed every time.
    if (m_showWeaponRank == -1)
        showWeaponListByRank(ui::GameItemRank::NORMAL);
    if (m_context.links)
        m_context.links->raiseTopBar(REG_UI_NAME);
    setMasterData();
}

void WeaponEquipUI::onCloseUI() { IconItemUIBase::onCloseUI(); }

// Brings the screen back to its state before the first show. The rank of -1 makes onShowUI build a
// new list and keeps onFragmentBag from building one earlier.
void WeaponEquipUI::recoveryToInit()
{
    clearWeaponEquipAss();
    m_weaponList->clearAll(true);
    m_showedWeaponEquipMap.clear();
    m_showWeaponRank = -1;
    m_newEquipString.clear();
    m_hasWeaponEquipList = false;
    m_lockAssembleTimeInv.reset();
    // Gains are reset by hand, because setMasterData leaves them alone while no equip is picked.
    m_gains = {};
    for (const auto& field : m_gainTexts)
        if (field)
            field->setText("");
}

// Item codes as they are laid out, one inner vector per row. They are read from the list itself,
// as m_showedWeaponEquipMap knows nothing of rows.
std::vector<std::vector<std::string>> WeaponEquipUI::listedRows() const
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : *m_weaponList->list()) {
        auto* multi = dynamic_cast<ui::KvMultiListBar*>(row.get());
        if (!multi)
            continue;
        std::vector<std::string> codes;
        for (const auto& bar : *multi->list())
            if (auto* equip = dynamic_cast<WeaponEquipBar*>(bar.get()))
                codes.push_back(equip->equipItemCode());
        rows.push_back(std::move(codes));
    }
    return rows;
}

// Rebuilds the list for one rank from the table and the model. An equip is listed when it has an
// item config, its weapon id is among the open weapons, and the player holds at least one fragment
// of any kind it needs. The robNotNeedFragment property waives the last condition.
void WeaponEquipUI::showWeaponListByRank(std::int32_t rank)
{
    // Stored before the tab is selected at the end, so that a CHANGE event raised by that
    // selection finds the same rank in onSelectRank and stops there instead of building the list
    // again.
    m_showWeaponRank = rank;
    m_weaponList->clearAll(true);
    // The map shares ownership of the bars, so it is emptied together with the list; otherwise
    // onAssembled could update a bar that is no longer shown.
    m_showedWeaponEquipMap.clear();
    const game::WeaponManager& table = m_context.model.table();
    // If this setting is missing or is not an array, no weapon counts as open and the list stays
    // empty.
    const base::JsonValue* open =
        base::JSONUtil::getObject(m_context.model.surroundings().numberSettings(), {"weaponSetting", "openWeapons"});
    std::shared_ptr<ui::KvMultiListBar> row;
    std::size_t kept = 0;
    for (const base::JsonValue* equip :
         table.getWeaponEquipsByRank(rank).value_or(std::vector<const base::JsonValue*>{})) {
        const std::string code = base::JSONUtil::getStr(equip, {"itemCode"});
        const base::JsonValue* config = m_context.model.surroundings().itemConfig(code);
        if (!config)
            continue;
        const std::string weaponId = table.getWeaponEquipToWeaponId(code).value_or("");
        bool isOpen = false;
        if (open && open->IsArray())
            for (const auto& id : open->GetArray())
                isOpen = isOpen || (id.IsString() && weaponId == id.GetString());
        if (!isOpen)
            continue;
        if (!base::JSONUtil::getBoolean(config, {"properties", "robNotNeedFragment"})) {
            bool anyHeld = false;
            const base::JsonValue* need = base::JSONUtil::getObject(equip, {"fragmentItemCode"});
            if (need && need->IsObject())
                for (const auto& [key, value] : need->GetObject())
                    anyHeld = anyHeld || m_context.model.getWeaponFragmentCount(key.GetString()) >= 1;
            if (!anyHeld)
                continue;
        }
        // Only equips that passed the filters are counted, so skipped ones leave no gaps. Counts 0
        // and 1 share the first row, and count 2 starts the second.
        if (kept % 2 == 0) {
            row = std::make_shared<ui::KvMultiListBar>(nullptr, 10, true);
            m_weaponList->addItem(row);
        }
        ++kept;
        auto bar =
            std::make_shared<WeaponEquipBar>(m_context.model, code, m_context.model.getWeaponEquipItemInfo(code));
        row->addItem(bar);
        m_showedWeaponEquipMap[bar->equipItemCode()] = bar;
    }
    if (m_tabBarWeaponRank) {
        const auto& ranks = ui::GameItemRank::ranks;
        const auto at = std::find(ranks.begin(), ranks.end(), rank);
        // A rank that is not among the known ones selects no tab.
        m_tabBarWeaponRank->setSelectedIndex(at == ranks.end() ? -1 : static_cast<std::int32_t>(at - ranks.begin()));
    }
}

void WeaponEquipUI::onSelectRank()
{
    if (!m_tabBarWeaponRank)
        return;
    const std::int32_t i = m_tabBarWeaponRank->selectedIndex();
    const auto& ranks = ui::GameItemRank::ranks;
    // Stops when no tab is selected, when the index has no rank, or when the rank is already
    // shown. The last case keeps the picked equip, which the clear below would drop.
    if (i < 0 || static_cast<std::size_t>(i) >= ranks.size() || ranks[static_cast<std::size_t>(i)] == m_showWeaponRank)
        return;
    showWeaponListByRank(ranks[static_cast<std::size_t>(i)]);
    clearWeaponEquipAss();
}

// A current item that is not an equip bar, or none at all, leaves the assemble area as it was.
void WeaponEquipUI::onSelectWeaponEquipBar()
{
    // The list answers the chosen bar inside its row of two.
    if (const auto bar = std::dynamic_pointer_cast<WeaponEquipBar>(m_weaponList->currentItem()))
        showWeaponEquipAss(bar->equipItemCode());
}

// Hides every fragment slot, since showWeaponEquipAss turns visible only the ones it fills.
// Emptying the code also makes the assemble button do nothing.
void WeaponEquipUI::clearWeaponEquipAss()
{
    for (const auto& slot : m_fragments)
        if (slot) {
            slot->clearIcon(true);
            slot->clearLabel();
            slot->setVisible(false);
        }
    if (m_iconAssembleEquip)
        m_iconAssembleEquip->clearIcon(true);
    m_currentAssembleWeaponEquipCode.clear();
    m_fList.clear();
    m_composeIconArray.clear();
}

// Fills the assemble area for one equip. The code must not be a reference to
// m_currentAssembleWeaponEquipCode, because the clear on entry empties that string before it is
// read.
void WeaponEquipUI::showWeaponEquipAss(const std::string& code)
{
    clearWeaponEquipAss();
    m_currentAssembleWeaponEquipCode = code;
    if (m_iconAssembleEquip)
        if (auto icon = ui::getGameItemIcon(code, nullptr))
            m_iconAssembleEquip->addIcon(icon);
    const base::JsonValue* row = m_context.model.table().getWeaponEquipConfig(code);
    const base::JsonValue* need = base::JSONUtil::getObject(row, {"fragmentItemCode"});
    if (need && need->IsObject()) {
        std::vector<double> counts;
        for (const auto& [key, value] : need->GetObject()) {
            m_fList.push_back(key.GetString());
            counts.push_back(base::JSONUtil::toNumber(value));
        }
        // The number of fragment kinds decides which slots are used, so slots[i] and not i picks
        // the anchorage. With eight kinds, six are drawn and the last slot is labelled +2.
        const std::vector<std::size_t>& slots = game::WeaponRobRules::fragmentSlots(m_fList.size());
        for (std::size_t i = 0; i < m_fList.size() && i < slots.size(); ++i) {
            const auto& slot = m_fragments[slots[i]];
            auto icon = ui::getGameItemIcon(m_fList[i], nullptr);
            if (!slot || !icon)
                continue;
            const std::int32_t held = m_context.model.getWeaponFragmentCount(m_fList[i]);
            icon->setItemCount(held);
            icon->setAlwaysShowItemCount(true);
            // The count shown is what the player holds, and the colour tells whether it is enough:
            // 3 held of 5 needed is red, 5 of 5 is green.
            icon->setCountTxtColor(held >= counts[i] ? kEnough : kShort);
            slot->addIcon(icon);
            slot->setVisible(true);
            m_composeIconArray.push_back(icon);
        }
        // Six slots: the last one tells how many kinds it cannot show.
        if (m_fList.size() > FRAGMENT_SLOTS && m_fragments[slots.back()])
            m_fragments[slots.back()]->showLabel("+" + std::to_string(m_fList.size() - FRAGMENT_SLOTS));
    }
    // Runs after the code is stored, as the gains are worked out for the picked equip.
    setMasterData();
}

// Shows the current master values and, for a picked equip, what it would add. The preview bar lies
// behind the current one: with 30 of 120 and a gain of 12 the front bar stands at 25 and the rear
// one at 35, so the difference sticks out past the end.
void WeaponEquipUI::setMasterData()
{
    // A visible background on the front bar would cover the preview bar behind it.
    for (const auto& bars : {m_upBars, m_previewBars})
        for (const auto& bar : bars)
            if (bar && bar->backgroundSkin())
                bar->backgroundSkin()->setVisible(false);
    const std::map<std::int32_t, double> attrs = m_context.model.allWeaponAttr();
    for (std::size_t i = 0; i < kMasterAttrs.size(); ++i) {
        const std::int32_t a = kMasterAttrs[i];
        const double max = m_context.model.getMaxWeaponMasterAttr(a);
        const auto found = attrs.find(a);
        // A missing or non-finite attribute counts as 0 and fractions are cut off, which also
        // keeps the integer cast below well defined.
        const double cur = found == attrs.end() || !std::isfinite(found->second) ? 0 : std::trunc(found->second);
        if (m_values[i])
            m_values[i]->setText(std::to_string(static_cast<std::int64_t>(cur)));
        if (m_upBars[i])
            m_upBars[i]->setValue(percent(cur, max));
        if (m_currentAssembleWeaponEquipCode.empty())
            continue;
        const double up = m_context.model.surroundings().itemUpgradeAttrValue(m_currentAssembleWeaponEquipCode, a, 1);
        m_gains[i] = static_cast<std::int32_t>(std::isfinite(up) ? std::trunc(up) : 0);
        if (m_gainTexts[i])
            m_gainTexts[i]->setText("+" + std::to_string(m_gains[i]));
        if (m_previewBars[i])
            m_previewBars[i]->setValue(percent(cur + m_gains[i], max));
    }
}

// A click on a fragment the player lacks leads to the rob list for it. The assembled equip's own
// icon is ignored, and a fragment with a count of at least 1 only brings a message.
void WeaponEquipUI::onClickIcon(const IconPtr& icon, std::int32_t)
{
    auto* item = dynamic_cast<ui::IconItem*>(icon.get());
    if (!item || (m_iconAssembleEquip && icon == m_iconAssembleEquip->uiIcon()))
        return;
    if (item->itemCount() >= 1) {
        ui::MessageManager::showLiteMessage(text("hasFragmentConntRob"));
        return;
    }
    // Here -1 means that the feature is open; any other value is the level named in the message.
    const std::int32_t lv = game::CheckLevelManager::checkCanOpen(game::OpenLevelEem::GEM);
    if (lv != -1) {
        const std::vector<std::string> args = {std::to_string(lv)};
        ui::MessageManager::showMessageBox(ui::DiversityManager::getString("Condition", "playerLevelGE", args), "", {},
                                           {}, true, false);
        return;
    }
    // The code is taken before this screen closes, so the steps after that no longer depend on the
    // icon.
    const std::string code = item->itemCode();
    ui::KvUIManager::closeUI(REG_UI_NAME);
    if (auto list = std::dynamic_pointer_cast<WeaponEquipRobListUI>(ui::KvUIManager::showUI(ROB_LIST_UI, true, true)))
        list->setRobFragmentCode(code);
}

// Checks everything that can be told from the model before sending, and each refusal returns
// before the lock is set. A refused click therefore costs no waiting time.
void WeaponEquipUI::onAssembleWeaponEquip()
{
    const std::string code = m_currentAssembleWeaponEquipCode;
    if (code.empty())
        return;
    if (m_lockAssembleTimeInv && !m_lockAssembleTimeInv->checkTimeout())
        return;
    const game::WeaponManager& table = m_context.model.table();
    if (!m_context.model.hasCollectedWeapon(table.getWeaponEquipToWeaponId(code).value_or(""))) {
        ui::MessageManager::showLiteMessage(text("notOpenWeaponType"));
        return;
    }
    const base::JsonValue* row = table.getWeaponEquipConfig(code);
    if (!row)
        return;
    const base::JsonValue* need = base::JSONUtil::getObject(row, {"fragmentItemCode"});
    // The first fragment kind that falls short is named in the message and ends the attempt;
    // further shortages are not listed.
    if (need && need->IsObject())
        for (const auto& [key, value] : need->GetObject())
            if (m_context.model.getWeaponFragmentCount(key.GetString()) < base::JSONUtil::toNumber(value)) {
                const std::vector<std::string> args = {game::GameItemManager::getItemName(key.GetString())};
                ui::MessageManager::showMessageBox(
                    ui::DiversityManager::getString("WeaponEquipUI", "lackFragment", args), "", {}, {}, false, true);
                return;
            }
    if (m_pointBGEffect)
        ui::KvUIManager::showUIEffect(WEAPON_EQUIP_ASSEMBLE_EFF_CODE, 0, 0, nullptr, 1, {}, m_pointBGEffect.get());
    if (m_iconAssembleEquip)
        ui::KvUIManager::showUIEffect(WEAPON_EQUIP_ASSEMBLE_EFF_CODE2,
                                      static_cast<std::int32_t>(m_iconAssembleEquip->x() + 40),
                                      static_cast<std::int32_t>(m_iconAssembleEquip->y() + 40), nullptr, 1, {}, this);
    // Blocks repeated clicks until the time runs out or onAssembled lifts the lock.
    m_lockAssembleTimeInv.emplace(ASSEMBLE_LOCK_MS);
    sendAssCmd(code);
}

void WeaponEquipUI::sendAssCmd(const std::string& code)
{
    // True when the equip is not yet owned. It has to be noted before the request goes out,
    // because by the time onAssembled runs the model already holds the new equip and the two cases
    // look alike.
    m_hasWeaponEquipList = m_context.model.getWeaponEquipItemInfo(code) == nullptr;
    auto request = std::make_shared<AssembleWeaponEquipRequest>();
    request->assembleItemCode = code;
    if (m_context.client)
        m_context.client->sendNetComamnd(request);
}

void WeaponEquipUI::onAssembled(const std::string& code)
{
    // The bar may be gone if the player changed rank while waiting for the answer, so a missing
    // entry is normal.
    if (const auto bar = m_showedWeaponEquipMap.find(code); bar != m_showedWeaponEquipMap.end())
        bar->second->setItemInfo(m_context.model.getWeaponEquipItemInfo(code));
    // Only a first copy is presented as new. Its weapon id is kept for takeNewEquipString, whether
    // or not the showcase window is registered.
    if (m_hasWeaponEquipList) {
        m_newEquipString = m_context.model.table().getWeaponEquipToWeaponId(code).value_or("");
        if (auto showcase = std::dynamic_pointer_cast<AddNewItemUI>(
                ui::KvUIManager::getRegedUIInstance(AddNewItemUI::REG_UI_NAME))) {
            showcase->prepareWeaponEquip(code, game::GameItemManager::getItemName(code));
            showcase->showNewWeaponEquip();
        }
    }
    m_hasWeaponEquipList = false;
    // The answer ends the lock: the next assemble need not wait out the five seconds.
    m_lockAssembleTimeInv.reset();
    // Redraws list and counts from the model. A fragment bag notice may trigger the same redraw,
    // and doing it twice gives the same result.
    onFragmentBag();
}

void WeaponEquipUI::onFragmentBag()
{
    if (m_showWeaponRank == -1)
        return;
    // Must be a copy, since showWeaponEquipAss clears the member before reading its argument. The
    // pick is restored even if the equip has just left the list, for instance when its last
    // fragments were used up.
    const std::string selected = m_currentAssembleWeaponEquipCode;
    showWeaponListByRank(m_showWeaponRank);
    if (!selected.empty())
        showWeaponEquipAss(selected);
}

// Hands over the weapon id of the last newly gained equip and empties it, so a second call returns
// an empty string until another new equip arrives.
std::string WeaponEquipUI::takeNewEquipString() { return std::exchange(m_newEquipString, {}); }

} // namespace kv::items
