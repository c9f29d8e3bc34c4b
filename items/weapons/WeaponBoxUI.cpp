/*
 * Runs the weapon screen: up to three slots for equipped weapons and a sorted list of weapon rows,
 * both drawn from the shared model. Parsing the layout creates the slots, onConstructed creates
 * one row per weapon in the table, and addListener ties server messages to partial refreshes.
 * onShowUI redraws everything through refreshFromModel. Slots have to be refreshed before rows,
 * because the row order depends on which weapon each slot currently shows.
 */
#include "items/weapons/WeaponBoxUI.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "items/weapons/WeaponCateUI.h"
#include "items/weapons/WeaponSlotUI.h"
#include "kit/Scale3Image.h"
#include "kit/Scale9Image.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/login/player.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/list/KvCommonList.h"

namespace kv::items {

using namespace net::messages;

WeaponBoxUI::WeaponBoxUI(WeaponScreenContext context)
    : IconItemUIBase(LAYOUT)
    , m_context(context)
    , m_bg(std::make_shared<scene::Sprite>())
{
    member("cmdClose", m_cmdClose);
    member("pointList", m_pointList);
}

WeaponBoxUI::~WeaponBoxUI() { m_listeners.clear(); }

ui::KvUIBase::DisplayObjectPtr WeaponBoxUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.kind == "UILocationPoint") {
        auto point = std::make_shared<scene::Sprite>();
        point->setX(child.x);
        point->setY(child.y);
        return point;
    }
    // Accepts exactly weapon0, weapon1 and weapon2. The digit becomes the index into m_weaponBoxs,
    // so the range check also guards the array; a name such as weapon3 goes to the base class. A
    // slot the layout lacks stays null, which is why later loops test each entry.
    if (child.kind == "WeaponSlotMC" && child.name.size() == 7 && child.name.starts_with("weapon") &&
        child.name[6] >= '0' && child.name[6] <= '2') {
        const std::size_t index = static_cast<std::size_t>(child.name[6] - '0');
        auto slot = ui::KvUIBase::create<WeaponSlotUI>(m_context, static_cast<std::int32_t>(index));
        slot->setX(child.x);
        slot->setY(child.y);
        m_weaponBoxs[index] = slot;
        return slot;
    }
    return IconItemUIBase::getOtherComponent(child);
}

void WeaponBoxUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    IconItemUIBase::onParseUIComponent(child, object);
    // Stretchable images are gathered under m_bg, so that the whole background can be flattened as
    // one piece.
    if (std::dynamic_pointer_cast<kit::Scale9Image>(object) || std::dynamic_pointer_cast<kit::Scale3Image>(object))
        m_bg->addChild(object);
}

void WeaponBoxUI::onConstructed()
{
    m_bg->setTouchable(false);
    // Index 0 puts the background behind the other children, and it takes no touches. Flattening
    // comes after the images have been gathered.
    addChildAt(m_bg, 0);
    m_bg->flatten();
    m_listWeapon = std::make_shared<ui::KvCommonList>(nullptr, 475, 570);
    m_listWeapon->setName("listWeapon");
    // The list needs a parent even when the layout has no point for it.
    if (!m_pointList) {
        m_pointList = std::make_shared<scene::Sprite>();
        addChild(m_pointList);
    }
    m_pointList->addChild(m_listWeapon);
    // The table keeps its rows in weaponNumber order from its reading on.
    for (const base::JsonValue* row : m_context.model.table().weaponArray()) {
        const std::string id = base::JSONUtil::getStr(row, {"weaponId"});
        // Rows without an id are skipped, and of several with the same id the first one wins. The
        // map finds a row by id while the vector holds the display order; both share the same
        // objects.
        if (id.empty() || m_weaponBarMap.count(id))
            continue;
        auto bar = std::make_shared<WeaponCateUI>(m_context);
        bar->setWeaponId(id);
        m_weaponBarMap[id] = bar;
        m_weaponCateList.push_back(bar);
    }
    addListener();
}

void WeaponBoxUI::addListener()
{
    if (m_cmdClose)
        m_closeListener = m_cmdClose->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickBack(); });
    net::GameClient* client = m_context.client;
    // Without a client the close button still works, but the screen then changes only through
    // direct calls such as the refresh on showing.
    if (!client)
        return;
    // After the model's own listeners, which go first: the handlers read the updated model.
    m_listeners.push_back(client->on<WeaponCheckNotify>([this](const WeaponCheckNotify&) {
        // Slots are opened or closed before their weapons are set, because changing that state can
        // drop the weapon on show.
        refreshWeaponBoxOpen();
        for (std::size_t i = 0; i < m_weaponBoxs.size(); ++i)
            showSlot(i);
        refreshAllWeaponBar();
    }));
    m_listeners.push_back(client->on<UseWeaponNotify>([this](const UseWeaponNotify& notify) {
        const std::size_t i = notify.weaponSlotIndex;
        // An index beyond either list leaves the slots as they are, but the rows are refreshed all
        // the same.
        if (i < m_context.model.equipedWeapons().size() && i < m_weaponBoxs.size())
            showSlot(i);
        refreshAllWeaponBar();
    }));
    m_listeners.push_back(client->on<UseWeaponEquipAnswer>([this](const UseWeaponEquipAnswer& answer) {
        if (!answer.weaponInfo)
            return;
        // Only the row and the slot of the weapon in the answer are redrawn; the list is not
        // sorted again.
        const auto row = m_weaponBarMap.find(answer.weaponInfo->weaponId);
        if (row != m_weaponBarMap.end())
            row->second->refreshShow();
        if (WeaponSlotUI* slot = isWeaponSlot(answer.weaponInfo->weaponId))
            slot->setShowWeapon(answer.weaponInfo->weaponId, false);
    }));
    // The upgrade buttons depend on the player's level, so both messages check it again.
    m_listeners.push_back(client->on<PlayerLevelUpNotify>([this](const auto&) { refreshWeaponUpgradeButton(); }));
    m_listeners.push_back(client->on<EnterWorldAnswer>([this](const auto&) { refreshWeaponUpgradeButton(); }));
}

void WeaponBoxUI::showSlot(std::size_t slot)
{
    const auto& ids = m_context.model.equipedWeapons();
    if (slot < m_weaponBoxs.size() && m_weaponBoxs[slot])
        m_weaponBoxs[slot]->setShowWeapon(slot < ids.size() ? ids[slot] : std::string(), false);
}

void WeaponBoxUI::refreshWeaponBoxOpen()
{
    for (std::size_t i = 0; i < m_weaponBoxs.size(); ++i)
        if (m_weaponBoxs[i]) {
            const bool open = m_context.model.isSlotOpen(i);
            // Opening a slot again would drop the weapon it shows.
            if (open != m_weaponBoxs[i]->checkIsOpen() || !open)
                m_weaponBoxs[i]->setWeaponEnable(open, m_context.model.slotOpenNumber(i));
        }
}

std::int32_t WeaponBoxUI::score(const WeaponCateUI& row) const
{
    // Sort key, highest first. A weapon that is both activated and equipped scores 40 plus 5 for
    // slot 0, 4 for slot 1 or 3 for slot 2; one that is only activated scores 20, and one that is
    // neither scores 0. The slot bonus is too small to outweigh either 20.
    std::int32_t s = (row.isActivation() ? 20 : 0) + (row.isZB() ? 20 : 0);
    if (const WeaponSlotUI* slot = isWeaponSlot(row.weaponId()))
        s += 5 - slot->index();
    return s;
}

void WeaponBoxUI::refreshAllWeaponBar()
{
    const auto& equiped = m_context.model.equipedWeapons();
    for (const auto& [id, row] : m_weaponBarMap) {
        // Both flags feed score(), so they must be set on every row before the sort.
        row->setIsActivation(m_context.model.getHasWeapon(id) != nullptr);
        row->isButtonZB(std::find(equiped.begin(), equiped.end(), id) != equiped.end());
        row->refreshShow();
    }
    // Equal scores keep their present order. As the vector itself is reordered, that is the order
    // of the last sort, not necessarily that of the table.
    std::stable_sort(m_weaponCateList.begin(), m_weaponCateList.end(),
                     [this](const auto& a, const auto& b) { return score(*a) > score(*b); });
    // The row objects are reused: they stay owned by the map and the vector and are added again
    // below.
    m_listWeapon->clearAll(false);
    const base::JsonValue* open =
        base::JSONUtil::getObject(m_context.model.surroundings().numberSettings(), {"weaponSetting", "openWeapons"});
    if (!open || !open->IsArray())
        return; // no weapon is opened to the list
    for (const auto& row : m_weaponCateList) {
        // Ids are compared as text. A row missing from the setting is left off the list but keeps
        // its place in the map and the vector, so it is still refreshed and sorted.
        const bool listed = std::any_of(open->Begin(), open->End(), [&row](const base::JsonValue& id) {
            return base::JSONUtil::toText(id) == row->weaponId();
        });
        if (listed)
            m_listWeapon->addItem(row);
    }
}

std::vector<std::string> WeaponBoxUI::listedWeapons() const
{
    std::vector<std::string> ids;
    if (m_listWeapon && m_listWeapon->list())
        for (const auto& bar : *m_listWeapon->list())
            if (const auto* row = dynamic_cast<const WeaponCateUI*>(bar.get()))
                ids.push_back(row->weaponId());
    return ids;
}

void WeaponBoxUI::refreshWeaponUpgradeButton()
{
    const game::WeaponSurroundings& env = m_context.model.surroundings();
    // A level of 0 disables the buttons even if the required level is also 0. With 30 required,
    // level 29 leaves them disabled and 30 enables them.
    const bool enabled = env.playerLevel() > 0 && env.playerLevel() >= m_context.model.weaponUpgradeLevel();
    for (const auto& slot : m_weaponBoxs)
        if (slot)
            slot->setUpgradeButtonEnable(enabled);
}

void WeaponBoxUI::refreshFromModel()
{
    // The order matters: slot state first, then level and weapon, and the rows last, since score()
    // asks the slots what they show.
    refreshWeaponBoxOpen();
    for (std::size_t i = 0; i < m_weaponBoxs.size(); ++i)
        if (m_weaponBoxs[i]) {
            m_weaponBoxs[i]->showGog(m_context.model.slotLevel(i));
            showSlot(i);
        }
    refreshAllWeaponBar();
    refreshWeaponUpgradeButton();
}

void WeaponBoxUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    setVisible(true);
    refreshFromModel();
    for (const auto& row : m_weaponCateList)
        row->refurbishIcon();
    for (const auto& slot : m_weaponBoxs)
        if (slot)
            slot->refurbishIcon();
    // Comes after the rows have been refreshed, so the new mark is set on their final state.
    checkNew();
}

// Searches what the slots show, not the model's equipped list. Empty slots are passed over, so an
// empty id finds nothing. The pointer returned remains owned by m_weaponBoxs.
WeaponSlotUI* WeaponBoxUI::isWeaponSlot(std::string_view wId) const
{
    for (const auto& slot : m_weaponBoxs)
        if (slot && !slot->weaponId().empty() && slot->weaponId() == wId)
            return slot.get();
    return nullptr;
}

bool WeaponBoxUI::isHaveFashion(std::string_view itemCode) const
{
    // Looks through the row of every weapon in the table, whether or not it is on the list, and
    // does not ask if it is activated.
    return std::any_of(m_weaponCateList.begin(), m_weaponCateList.end(),
                       [itemCode](const auto& row) { return row->itemCode() == itemCode; });
}

bool WeaponBoxUI::isUseFashion(std::string_view itemCode) const
{
    // Besides the matching item code, the slot must report itself in use.
    return std::any_of(m_weaponBoxs.begin(), m_weaponBoxs.end(), [itemCode](const auto& slot) {
        return slot && slot->checkIsUse() && slot->itemCode() == itemCode;
    });
}

void WeaponBoxUI::checkNew()
{
    if (!m_context.links)
        return;
    const std::string id = m_context.links->takeNewEquipString();
    if (id.empty())
        return;
    // A row is marked even when the setting keeps it off the visible list.
    for (const auto& row : m_weaponCateList)
        if (row->getWeaponId() == id)
            row->setNewImage();
}

void WeaponBoxUI::onClickBack() { ui::KvUIManager::closeUI(REG_UI_NAME, false, false, false); }

void WeaponBoxUI::destory()
{
    // The handlers capture this object, so they are released before the base class takes the
    // screen apart.
    m_listeners.clear();
    m_closeListener.reset();
    IconItemUIBase::destory();
}

} // namespace kv::items
