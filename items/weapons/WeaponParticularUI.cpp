/*
 * Fills the weapon detail pop-up and swaps places with the weapon screen, which is hidden while
 * this one is shown. Data comes in through showFor and showData, which first clear the previous
 * weapon, then fill radar, skills and equip cells, and finally preview the requested equip. Later
 * taps on a cell reach showMondel through an event and change the character and the name, not the
 * rest. The clear must come first, because it also resets the code that showMondel compares
 * against.
 */
#include "items/weapons/WeaponParticularUI.h"

#include "base/JSONUtil.h"
#include "engine/skill/SkillConfig.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "items/weapons/WeaponBoxUI.h"
#include "items/weapons/WeaponFashionUI.h"
#include "items/weapons/WeaponPlayerUI.h"
#include "kit/Scale3Image.h"
#include "kit/Scale9Image.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconSkill.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/list/LayoutSettings.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::items {

namespace {

// Tints for the skill icons: full white for an unlocked skill, 153 of 255 in each channel for a
// locked one.
constexpr std::uint32_t kSkillOpen = 0xFFFFFF;
constexpr std::uint32_t kSkillLocked = 0x999999;

void setText(const std::shared_ptr<ui::KvTextField>& field, const std::string& text)
{
    if (field)
        field->setText(text);
}

} // namespace

// Fields are registered by layout name here and filled when the layout is parsed. The skill fields
// are numbered from 0, so with SKILL_SLOTS at 6 the names run from skillIconAnchor0 and txt0 to
// skillIconAnchor5 and txt5.
WeaponParticularUI::WeaponParticularUI(WeaponScreenContext context)
    : IconItemUIBase(LAYOUT)
    , m_context(context)
    , m_bg(std::make_shared<scene::Sprite>())
{
    member("cmdLoot", m_cmdLoot);
    member("cmdClose", m_cmdClose);
    member("txtAttr", m_txtAttr);
    member("txtIntro", m_txtIntro);
    member("txtSay", m_txtSay);
    member("radarImage", m_radarImage);
    member("rolePoint", m_rolePoint);
    member("list", m_list);
    for (std::size_t i = 0; i < SKILL_SLOTS; ++i) {
        member("skillIconAnchor" + std::to_string(i), m_skillIconAnchorList[i]);
        member("txt" + std::to_string(i), m_txtArr[i]);
    }
}

WeaponParticularUI::~WeaponParticularUI() { clear(); }

ui::KvUIBase::DisplayObjectPtr WeaponParticularUI::getOtherComponent(const ui::LayoutChild& child)
{
    // The picture starts on the empty texture but takes its size from the layout, which showData
    // later reads back when it puts in the real radar.
    if (child.base == ui::LayoutBase::Image && child.kind != "UICommonImageTP") {
        auto image = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
        image->setWidth(child.width);
        image->setHeight(child.height);
        image->setX(child.x);
        image->setY(child.y);
        image->setName(child.name);
        return image;
    }
    if (child.childKind == ui::ChildKind::LocationPoint) {
        std::shared_ptr<scene::Sprite> point;
        // This point has to be a WeaponPlayerUI, since the rolePoint field has that type; other
        // location points are plain sprites.
        if (child.name == "rolePoint")
            point = std::make_shared<WeaponPlayerUI>();
        else
            point = std::make_shared<scene::Sprite>();
        point->setName(child.name);
        point->setX(child.x);
        point->setY(child.y);
        return point;
    }
    return IconItemUIBase::getOtherComponent(child);
}

void WeaponParticularUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The slots collected here are what getIconAnchorage hands to the base class.
    if (auto slot = std::dynamic_pointer_cast<ui::UIIconAnchorage>(object))
        m_iconAnchorList.push_back(slot);
    // The static frames draw as one flattened batch under everything.
    if (std::dynamic_pointer_cast<kit::Scale9Image>(object) || std::dynamic_pointer_cast<kit::Scale3Image>(object) ||
        child.kind == "UICommonImageTP")
        m_bg->addChild(object);
    IconItemUIBase::onParseUIComponent(child, object);
}

void WeaponParticularUI::onConstructed()
{
    m_bg->setTouchable(false);
    // Index 0 puts the frames behind the other children, and flattening waits until parsing has
    // added them all.
    addChildAt(m_bg, 0);
    m_bg->flatten();
    m_commonList = std::make_shared<ui::KvCommonList>(nullptr, 290, 470, ui::LayoutSettings{});
    if (m_list)
        m_list->addChild(m_commonList);
    if (m_cmdLoot)
        m_cmdLoot->setVisible(false);
    if (m_cmdClose)
        m_closeListener = m_cmdClose->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClose(); });
    for (const auto& field : {m_txtAttr, m_txtIntro})
        if (field)
            field->setFontName(ui::GameFontManager::UI_FONT_NAME);
    setText(m_txtIntro, ui::DiversityManager::getString("weaponUI", "txtIntro"));
}

// Showing and closing are a pair: the weapon screen hidden here is made visible again by
// onCloseUI. Both skip the step when that screen is not registered.
void WeaponParticularUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    if (auto screen = ui::KvUIManager::getRegedUIInstance(WeaponBoxUI::REG_UI_NAME))
        screen->setVisible(false);
}

void WeaponParticularUI::onCloseUI()
{
    IconItemUIBase::onCloseUI();
    if (auto screen = ui::KvUIManager::getRegedUIInstance(WeaponBoxUI::REG_UI_NAME))
        screen->setVisible(true);
}

void WeaponParticularUI::recoveryToInit()
{
    clear();
    m_lv = 1;
}

bool WeaponParticularUI::showFor(const std::string& weaponId, const std::string& itemCode)
{
    // Its layout is drawn about the centre, as the other pop-ups'.
    auto* detail = dynamic_cast<WeaponParticularUI*>(ui::KvUIManager::showUI(REG_UI_NAME, true, true).get());
    if (!detail)
        return false;
    // The data goes to the instance the window manager returned, after it is shown; a window of
    // another type counts as a failure, like none at all.
    detail->showData(weaponId, itemCode);
    return true;
}

void WeaponParticularUI::showData(const std::string& weaponId, const std::string& code)
{
    // Besides emptying the slots this resets m_agoCode; without it, reopening with the same equip
    // would make showMondel return early and leave the character blank.
    clear();
    m_weaponId = weaponId;
    const game::WeaponManager& table = m_context.model.table();
    const auto info = m_context.model.getWeaponEquipItemInfo(code);
    if (m_radarImage) {
        auto radar = ui::UITextureCache::getSubUITextureByRes(WeaponBoxUI::UI_RES, weaponId + "_Radar");
        // The size is read before the texture changes and written back afterwards, so the radar
        // keeps its layout size whatever the texture measures.
        const double w = m_radarImage->width(), h = m_radarImage->height();
        m_radarImage->setTexture(radar ? radar : ui::UITextureCache::emptyTexture());
        m_radarImage->setWidth(w);
        m_radarImage->setHeight(h);
    }
    setText(m_txtSay, base::JSONUtil::getStr(table.getConfig(weaponId), {"remark"}));

    // The slot index moves on only for skills that have a config, so unknown ones leave no gap: of
    // three skills with the second unknown, the first and third take slots 0 and 1. Skills beyond
    // SKILL_SLOTS are dropped.
    std::size_t slot = 0;
    for (const std::string& skill : table.getWeaponSkillList(weaponId).value_or(std::vector<std::string>{})) {
        if (slot >= SKILL_SLOTS)
            break;
        if (!engine::SkillConfig::getSkillConfig(skill))
            continue;
        auto icon = ui::IconSkill::create(skill);
        if (auto& anchor = m_skillIconAnchorList[slot]) {
            anchor->addIcon(icon);
            anchor->clearSubLabel();
        }
        // Without a local player m_lv keeps its last value, which is 1 at first and after
        // recoveryToInit.
        if (const auto& player = game::LocalPlayerManager::localPlayerInfo())
            m_lv = static_cast<std::int32_t>(player->level);
        // A skill level of 0 at the player's level means locked. If getWeaponLv gives 20 for such
        // a skill, its text reads "lv 20"; an open skill has an empty text.
        const bool open = table.getWeaponSkillLevel(weaponId, skill, m_lv) > 0;
        if (icon && icon->iconImage())
            icon->iconImage()->setColor(open ? kSkillOpen : kSkillLocked);
        setText(m_txtArr[slot], open ? std::string() : "lv " + std::to_string(table.getWeaponLv(weaponId, skill)));
        ++slot;
    }

    for (const base::JsonValue* equip :
         table.getWeaponEquipsByWeaponId(weaponId).value_or(std::vector<const base::JsonValue*>{})) {
        const std::string equipCode = base::JSONUtil::getStr(equip, {"itemCode"});
        if (auto held = m_context.model.getWeaponEquipItemInfo(equipCode))
            addCell(equipCode, held);
    }
    // With none of the weapon's equips held, the requested code still gets a cell. Its item info
    // may be null, in which case the cell's equip button sends nothing.
    if (m_itemList.empty())
        addCell(code, info);
    // The same cell objects go into the rows and stay in m_itemList, so selection marks set below
    // appear in the list. Five cells make three rows, the last with a single one.
    auto cells = std::make_shared<ui::KvListBarList>(m_itemList.begin(), m_itemList.end());
    m_commonList->addItems(ui::KvMultiListBar::getMultiKvListItemBar(cells, 2, 10, true));
    // The first preview is called directly because selecting a cell in code raises no click event;
    // that event comes from onTouchDownEnd.
    showMondel(code);
    // If the weapon screen is not registered the pointer is null and the cells start without the
    // in-use mark; later answers can still set it.
    const auto* screen =
        dynamic_cast<const WeaponBoxUI*>(ui::KvUIManager::getRegedUIInstance(WeaponBoxUI::REG_UI_NAME).get());
    for (const auto& cell : m_itemList) {
        if (cell->itemCode() == code)
            cell->setIsSelected(true);
        cell->setIsUse(screen && screen->isUseFashion(cell->itemCode()));
    }
}

// The click subscription captures this and is kept in m_cellListeners, which clear() empties
// before it destroys the cells.
void WeaponParticularUI::addCell(const std::string& code, const std::shared_ptr<net::messages::GameItemInfo>& info)
{
    const auto* screen =
        dynamic_cast<const WeaponBoxUI*>(ui::KvUIManager::getRegedUIInstance(WeaponBoxUI::REG_UI_NAME).get());
    auto cell = std::make_shared<WeaponFashionUI>(code, info, m_context.model.surroundings(), m_context.client, screen);
    m_cellListeners.push_back(cell->subscribe(WeaponFashionUI::WEAPON_CLICK_FASHION,
                                              [this](scene::Event& event) { onSelectFashion(event); }));
    m_itemList.push_back(std::move(cell));
}

void WeaponParticularUI::onSelectFashion(scene::Event& event)
{
    if (auto* cell = dynamic_cast<WeaponFashionUI*>(event.target()))
        showMondel(cell->itemCode());
}

// Asking again for the equip already shown does nothing, which saves rebuilding the character on
// repeated taps. To force a rebuild, m_agoCode must be emptied first, as clear() and onClose() do.
void WeaponParticularUI::showMondel(const std::string& itemCode)
{
    if (itemCode == m_agoCode)
        return;
    m_agoCode = itemCode;
    clickClear();
    if (m_rolePoint) {
        WeaponPlayerUI::Look look;
        if (const auto& player = game::LocalPlayerManager::localPlayerInfo())
            look.sex = static_cast<std::int32_t>(player->sex);
        look.weaponEquipCode = itemCode;
        look.soulEquipCode = m_context.links ? m_context.links->usedSoulEquipCode() : std::string();
        // An equip the table ties to no weapon gives an empty weapon id, and the look is passed on
        // with it.
        look.weaponId = m_context.model.table().getWeaponEquipToWeaponId(itemCode).value_or("");
        m_rolePoint->showPlayerModel(&look);
    }
    setText(m_txtAttr, game::GameItemManager::getItemName(itemCode));
}

// Icons other than skills are ignored here, so the equip cells' icons open no tips through this
// path.
void WeaponParticularUI::onClickIcon(const IconPtr& icon, std::int32_t /*tapCount*/)
{
    auto skill = std::dynamic_pointer_cast<ui::IconSkill>(icon);
    if (!skill)
        return;
    if (auto tips = ui::GameTipsUI::showCentred())
        tips->showTips(skill, false, 0, 0);
}

// Returns the pop-up to its empty state; it runs before new data, on recovery and from the
// destructor, so it accepts fields that were never filled. The list releases its rows and the
// listeners go before the cells are destroyed, so no cell is torn down while still listed or
// listened to.
void WeaponParticularUI::clear()
{
    if (m_commonList)
        m_commonList->clearAll(false);
    m_cellListeners.clear();
    for (const auto& cell : m_itemList) {
        cell->destroy();
        cell->dispose();
    }
    m_itemList.clear();
    m_weaponId.clear();
    m_agoCode.clear();
    setText(m_txtSay, "");
    for (std::size_t i = 0; i < SKILL_SLOTS; ++i) {
        if (m_skillIconAnchorList[i])
            m_skillIconAnchorList[i]->clearIcon(true);
        setText(m_txtArr[i], "");
    }
    if (m_radarImage)
        m_radarImage->setTexture(ui::UITextureCache::emptyTexture());
    clickClear();
    if (m_cmdLoot)
        m_cmdLoot->setVisible(false);
}

// Clears just what depends on the previewed equip, the character and its name, so showMondel can
// use it without touching skills or cells.
void WeaponParticularUI::clickClear()
{
    if (m_rolePoint)
        m_rolePoint->clearPlayerShow();
    setText(m_txtAttr, "");
}

void WeaponParticularUI::onClose()
{
    ui::KvUIManager::closeUI(REG_UI_NAME, false, false, false);
    // Forgetting the code makes a later showMondel for the same equip build the character again.
    m_agoCode.clear();
}

} // namespace kv::items
