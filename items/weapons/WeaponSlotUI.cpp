/*
 * Runs one weapon slot: its locked or open look, the weapon placed in it with its figures, and the
 * level-up. A press on the button passes the local checks in onClickUp and sends a request; the
 * answer comes back to onWeaponSlot, which stores the new level and shows the weapon again with
 * the gains floating up. m_slotLevel drives the attributes, the price and the upgrade badge, so it
 * has to be set before a weapon is shown. A slot starts locked and ignores weapons until
 * setWeaponEnable opens it.
 */
#include "items/weapons/WeaponSlotUI.h"

#include "engine/sound/GameSoundManager.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/login/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/touch/TouchEvent.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/GameNumberTips.h"

namespace kv::items {

namespace {

constexpr std::string_view WEAPON_UI_RES = "ui/weaponUI/weaponUI.atf";
constexpr std::string_view WEAPON_UPGRADE_SUCCESS = "C_ITEMLEVELUP";

// The old filter is disposed first in either case, so repeated calls never stack filters and
// passing false restores the colours. A saturation adjustment of -1 takes out all colour.
void grey(scene::DisplayObject* object, bool on)
{
    if (!object)
        return;
    if (object->filter()) {
        object->filter()->dispose();
        object->setFilter(nullptr);
    }
    if (on) {
        auto filter = std::make_shared<scene::ColorMatrixFilter>();
        filter->adjustSaturation(-1);
        object->setFilter(filter);
    }
}

void setText(const std::shared_ptr<ui::KvTextField>& field, const std::string& text)
{
    if (field)
        field->setText(text);
}

} // namespace

WeaponSlotUI::WeaponSlotUI(WeaponScreenContext context, std::int32_t index)
    : IconItemUIBase(LAYOUT)
    , m_context(context)
    , m_index(index)
    , m_bg(std::make_shared<scene::Sprite>())
{
    setName("weapon" + std::to_string(index));
    member("iconBag", m_iconBag);
    member("txtWeaponLevel", m_txtWeaponLevel);
    member("txtHealth", m_txtHealth);
    member("txtAttack", m_txtAttack);
    member("txtDef", m_txtDef);
    member("txtUpgradeGold", m_txtUpgradeGold);
    member("txtLockPormpt", m_txtLockPormpt);
    member("cmdUp", m_cmdUp);
    member("imgLock", m_imgLock);
    member("imageBG", m_imageBG);
    member("imgHp", m_imgHp);
    member("imgDamage", m_imgDamage);
    member("imgDefense", m_imgDefense);
    member("imgAttrBg", m_imgAttrBg);
    member("imgCoinBg", m_imgCoinBg);
    member("imgEquLv", m_imgEquLv);
}

WeaponSlotUI::~WeaponSlotUI() = default;

ui::KvUIBase::DisplayObjectPtr WeaponSlotUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.name == "imageBG")
        return ui::WindowKit::childImage(WEAPON_UI_RES, child);
    return IconItemUIBase::getOtherComponent(child);
}

void WeaponSlotUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    IconItemUIBase::onParseUIComponent(child, object);
    // Every picture but the lock and the ground draws in one flattened layer under the texts and the button;
    // the ground stays out of it, so its grey filter of a locked slot draws as grey.
    if (object && child.base == ui::LayoutBase::Image && child.name != "imgLock" && child.name != "imageBG")
        m_bg->addChild(object);
}

void WeaponSlotUI::onConstructed()
{
    m_bg->setTouchable(false);
    // The flattened layer goes directly above the ground picture when that is a child of this
    // slot, otherwise to the very back; at 0 with a ground present it would lie beneath it.
    addChildAt(m_bg, m_imageBG && m_imageBG->parent() == this ? 1 : 0);
    m_bg->flatten();
    if (m_cmdUp) {
        m_cmdUp->setName("cmdUp" + std::to_string(m_index));
        m_cmdUp->setLabel(ui::DiversityManager::getString("weaponUI", "upgrade"));
        m_upListener = m_cmdUp->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickUp(); });
    }
    for (const auto& field : {m_txtWeaponLevel, m_txtUpgradeGold})
        if (field)
            field->setFontName(ui::GameFontManager::NORMAL_FONT_NAME);
    addEventListener(scene::TouchEvent::TOUCH, this, &WeaponSlotUI::onClickBg);
    // Without a client the slot still displays, but neither level-up answers nor gold changes
    // reach it.
    if (m_context.client) {
        m_slotAnswer = m_context.client->on(this, &WeaponSlotUI::onWeaponSlot);
        m_goldCheck =
            m_context.client->on<net::messages::PlayerGoldCheckNotify>([this](const auto&) { refurbishIcon(); });
    }
    // The starting state is locked, with the text naming the number this slot needs to open; the
    // server's state is applied later through setWeaponEnable.
    setWeaponEnable(false, m_context.model.slotOpenNumber(static_cast<std::size_t>(m_index)));
    showGog(m_slotLevel);
}

// Switches the whole slot between its locked and open look. The icon is cleared in both
// directions, so after opening a slot the weapon has to be given again through setShowWeapon.
void WeaponSlotUI::setWeaponEnable(bool open, std::int32_t weaponNum)
{
    m_weaponEnable = open;
    if (m_txtLockPormpt)
        m_txtLockPormpt->setVisible(!open);
    if (m_imgLock)
        m_imgLock->setVisible(!open);
    for (scene::DisplayObject* o :
         {static_cast<scene::DisplayObject*>(m_txtHealth.get()), static_cast<scene::DisplayObject*>(m_txtAttack.get()),
          static_cast<scene::DisplayObject*>(m_txtDef.get()),
          static_cast<scene::DisplayObject*>(m_txtWeaponLevel.get()),
          static_cast<scene::DisplayObject*>(m_txtUpgradeGold.get()), m_imgHp.get(), m_imgDamage.get(),
          m_imgDefense.get(), m_imgAttrBg.get(), m_imgCoinBg.get(), m_imgEquLv.get(),
          static_cast<scene::DisplayObject*>(m_cmdUp.get())})
        if (o)
            o->setVisible(open);
    if (m_iconBag)
        m_iconBag->clearIcon(true);
    setText(m_txtLockPormpt,
            open ? ui::DiversityManager::getString("weaponUI", "dragWeaponToUse")
                 : ui::DiversityManager::getString("weaponUI", "weaponOpenCondition", {{std::to_string(weaponNum)}}));
    grey(m_imageBG.get(), !open);
    // Several pictures hidden or shown above sit in the flattened layer, which keeps its old
    // drawing until it is flattened again.
    m_bg->flatten();
}

// Stores the level as well as displaying it: the price, the badge and the checks in onClickUp all
// read m_slotLevel. The gold shown is the price of the step up from this level.
void WeaponSlotUI::showGog(std::int32_t lv)
{
    m_slotLevel = lv;
    setText(m_txtWeaponLevel, "Lv." + std::to_string(lv));
    setText(m_txtUpgradeGold, std::to_string(m_context.model.getSlotUpgradeGold(lv)));
}

// The m_old figures are left alone on purpose of the next comparison: setShowWeapon clears first
// and then measures its gains against them.
void WeaponSlotUI::clearWeaponShow()
{
    m_weaponId.clear();
    m_itemCode.clear();
    if (m_iconBag)
        m_iconBag->clearIcon(true);
    for (const auto& field : {m_txtHealth, m_txtAttack, m_txtDef})
        setText(field, "");
}

// The id is taken by value because onWeaponSlot passes m_weaponId itself; by reference,
// clearWeaponShow would empty the argument before it is used. A locked slot returns before
// anything changes, and an empty id leaves an open slot cleared.
void WeaponSlotUI::setShowWeapon(std::string weaponId, bool showAddAttrEffect)
{
    if (!m_weaponEnable)
        return;
    clearWeaponShow();
    m_lastTips.clear();
    if (weaponId.empty())
        return;
    m_weaponId = std::move(weaponId);
    const std::string& id = m_weaponId;
    const game::WeaponManager& table = m_context.model.table();
    std::string code;
    // The icon is that of the equip the weapon wears; with none worn the table's code for the
    // weapon is used, and without either the slot shows no icon or figures.
    if (const auto worn = m_context.model.getWeaponEquipItemInfoById(id))
        code = worn->itemCode;
    else
        code = table.getWeaponFirthItemCode(id).value_or("");
    if (code.empty())
        return;
    m_itemCode = code;
    if (m_iconBag)
        if (auto icon = ui::getGameItemIcon(code, nullptr))
            m_iconBag->addIcon(icon);
    const std::int32_t level = m_slotLevel;
    const std::int32_t health = table.getWeaponAttrValue(id, level, "health");
    const std::int32_t minAttack = table.getWeaponAttrValue(id, level, "attackMin");
    const std::int32_t maxAttack = table.getWeaponAttrValue(id, level, "attackMax");
    const std::int32_t defense = table.getWeaponAttrValue(id, level, "def");
    // An old figure of 0 means nothing was shown before, so it counts as no gain. Health going
    // from 120 to 135 gives 15 and floats "+15", while a first showing of 120 gives 0 and floats
    // nothing.
    const std::int32_t gainHealth = m_oldHealth > 0 ? health - m_oldHealth : 0;
    const std::int32_t gainAttack = m_oldMinAttack > 0 ? minAttack - m_oldMinAttack : 0;
    const std::int32_t gainDefense = m_oldDefense > 0 ? defense - m_oldDefense : 0;
    const std::int32_t oldMax = m_oldMaxAttack;
    // The new figures replace the old after the gains are worked out, and even when no effect is
    // asked for, so the next gain counts from what was last shown.
    m_oldHealth = health;
    m_oldMinAttack = minAttack;
    m_oldMaxAttack = maxAttack;
    m_oldDefense = defense;
    setText(m_txtHealth, std::to_string(health));
    setText(m_txtAttack, std::to_string(minAttack));
    setText(m_txtDef, std::to_string(defense));
    if (showAddAttrEffect) {
        if (gainHealth >= 1)
            floatTip("+" + std::to_string(gainHealth));
        if (gainAttack > 0 || (oldMax > 0 && maxAttack - oldMax > 0))
            floatTip("+" + std::to_string(gainAttack));
        if (gainDefense >= 1)
            floatTip("+" + std::to_string(gainDefense));
    }
    // The badge is set on the icon itself, so this has to follow the addIcon above.
    refurbishIcon();
    // The figure stays the slot's own gold: the level-up is checked against it.
    setText(m_txtUpgradeGold, std::to_string(m_context.model.getSlotUpgradeGold(level)));
}

void WeaponSlotUI::floatTip(const std::string& text)
{
    // The text is recorded even when there is no attack field to place it by, so m_lastTips lists
    // the tips of the latest showing either way.
    m_lastTips.push_back(text);
    if (!m_txtAttack)
        return;
    auto self = std::static_pointer_cast<scene::DisplayObjectContainer>(shared_from_this());
    auto screen =
        std::dynamic_pointer_cast<ui::KvUIBase>(ui::KvUIManager::getRegedUIInstance(ui::WindowName::weaponBoxUI));
    // The tip starts beside the attack figure and rises by 100: with the field at 50, 80 it goes
    // from 90, 85 to 90, -15.
    const double x = m_txtAttack->x() + 40;
    const double y = m_txtAttack->y() + 5;
    ui::GameNumberTips::showNumberTips(self, text, 0x00FF00, x, y, x, y - 100, 1.5, 30, "easeOutBack", nullptr,
                                       ui::GameFontManager::NORMAL_FONT_NAME, 0, screen);
}

// Works out the upgrade badge again after a new weapon or a gold notice. It needs an icon, a slot
// level below the player's and enough gold: at slot level 9, player level 10 and a price of 500,
// holding exactly 500 turns it on, while slot level 10 turns it off.
void WeaponSlotUI::refurbishIcon()
{
    auto* icon = m_iconBag ? dynamic_cast<ui::IconItem*>(m_iconBag->uiIcon().get()) : nullptr;
    m_badge = false;
    if (!icon)
        return;
    const game::WeaponSurroundings& env = m_context.model.surroundings();
    m_badge = m_slotLevel < env.playerLevel() && env.playerGold() >= m_context.model.getSlotUpgradeGold(m_slotLevel);
    icon->setIconUpPrompt(m_badge);
}

// The checks run from the general to the particular: the feature's opening level, then the slot's
// level, which may not pass the player's, then the gold. A failed check sends nothing and leaves
// the button usable.
void WeaponSlotUI::onClickUp()
{
    if (!m_weaponEnable || !isCanClick)
        return;
    game::WeaponSurroundings& env = m_context.model.surroundings();
    const std::int32_t open = m_context.model.weaponUpgradeLevel();
    if (env.playerLevel() < open) {
        env.showLiteMessage(ui::DiversityManager::getString("weaponUI", "upgradeOpenLevel", {{std::to_string(open)}}));
        return;
    }
    if (m_slotLevel >= env.playerLevel()) {
        env.showLiteMessage(ui::DiversityManager::getString("weaponUI", "weaponLevelPlayerLevel"));
        return;
    }
    if (!env.checkPlayerGold(m_context.model.getSlotUpgradeGold(m_slotLevel)))
        return;
    m_context.model.sendUpgradeSlotRequest(m_index);
    // Presses are ignored from here until onWeaponSlot receives an answer, so a quick second tap
    // cannot send the request twice.
    isCanClick = false;
}

void WeaponSlotUI::onWeaponSlot(const net::messages::UpgradeWeaponSlotAnswer& answer)
{
    // Any answer after this slot's own request ends its wait: a refusal names no new level.
    isCanClick = true;
    if (!m_weaponEnable)
        return;
    // Levels are keyed by the slot index as text, so slot 2 looks up "2". A missing entry or a 0
    // leaves the shown level as it was.
    const std::uint32_t* level = answer.slotLevels.find(std::to_string(m_index));
    if (!level || *level == 0)
        return;
    // The level goes in first, since setShowWeapon reads the attributes for m_slotLevel. Gains,
    // effects and sound follow only when the answer marks an upgrade; otherwise just the figures
    // are refreshed.
    showGog(static_cast<std::int32_t>(*level));
    setShowWeapon(m_weaponId, answer.isUpgrade);
    if (!answer.isUpgrade)
        return;
    // The previous effect is removed and disposed before a new one starts, so fast upgrades do not
    // pile them up over the icon.
    if (m_successEffect) {
        m_successEffect->removeFromParent();
        m_successEffect->dispose();
        m_successEffect.reset();
    }
    if (m_imageBG)
        ui::KvUIManager::showUIEffect(WEAPON_UPGRADE_SUCCESS, static_cast<std::int32_t>(m_imageBG->width()) >> 1,
                                      static_cast<std::int32_t>(m_imageBG->height()) >> 1, this, 1);
    if (m_iconBag)
        m_successEffect = ui::KvUIManager::showUIEffect(
            MERCENARYUP_UP_EFF_CODE, static_cast<std::int32_t>(m_iconBag->x() + 30 + m_iconBag->width()) >> 1,
            static_cast<std::int32_t>(m_iconBag->y() + m_iconBag->height()), this, 1);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::WEAPON_LEVEL_UP_SOUND_RES);
}

// Opens the detail pop-up when a touch ends on an open slot that holds a weapon. A touch whose
// target is a button is left to that button, so pressing upgrade does not open the pop-up as well.
void WeaponSlotUI::onClickBg(scene::Event& e)
{
    auto* touchEvent = dynamic_cast<scene::TouchEvent*>(&e);
    if (!touchEvent || !m_weaponEnable || m_weaponId.empty())
        return;
    if (!touchEvent->getTouch(this, scene::TouchPhase::ENDED))
        return;
    if (dynamic_cast<ui::KvButton*>(e.target()))
        return;
    if (m_context.links)
        m_context.links->showWeaponDetail(m_weaponId, m_itemCode);
}

// Changes the button's look, not whether it reacts: onClickUp makes its own checks. An existing
// filter is kept when disabling again, so repeated calls create no new one.
void WeaponSlotUI::setUpgradeButtonEnable(bool v)
{
    if (!m_cmdUp)
        return;
    if (v) {
        if (m_cmdUp->filter()) {
            m_cmdUp->filter()->dispose();
            m_cmdUp->setFilter(nullptr);
        }
    } else if (!m_cmdUp->filter()) {
        grey(m_cmdUp.get(), true);
    }
}

} // namespace kv::items
