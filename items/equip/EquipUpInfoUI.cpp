/*
 * Fills the item panel and starts the upgrade or evolution of the item it shows. The constructor
 * ties layout children to fields, and onConstructed then adds the arrows and tap handlers, which
 * need those buttons. setInfo sets button visibility, clears the old content and writes the new
 * from the item's configuration and level. It leaves the item in m_equipItem, which both click
 * handlers read, so a tap acts on the item last shown.
 */
#include "items/equip/EquipUpInfoUI.h"

#include "base/JSONUtil.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "items/equip/EquipScreenSurroundings.h"
#include "items/equip/EquipmentAttribute.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconRouteWindows.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::items {

using base::JSONUtil;

namespace {

// Accepts a null field, so a text child that was not bound is skipped and callers need no check of
// their own.
void setText(const std::shared_ptr<ui::KvTextField>& field, const std::string& text)
{
    if (field)
        field->setText(text);
}

std::string str(std::string_view section, std::string_view key, std::vector<std::string> args = {})
{
    return ui::DiversityManager::getString(section, key, args);
}

// Gives 0 while there is no player record, which keeps the upgrade button hidden for any required
// level above 0.
std::int32_t playerLevel()
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    return info ? static_cast<std::int32_t>(info->level) : 0;
}

// Null if the opened window does not implement IAssembleUI; callers test for this before using it.
ui::IAssembleUI* showAssemble()
{
    return dynamic_cast<ui::IAssembleUI*>(ui::KvUIManager::showUI(ui::WindowName::AssembleUI, true).get());
}

} // namespace

EquipUpInfoUI::EquipUpInfoUI(EquipScreenSurroundings& surroundings)
    : ui::KvUIBase(LAYOUT)
    , m_env(surroundings)
{
    // These names must match the layout's children. text() looks up the text fields by the same
    // strings, trailing underscores included, so a rename has to be made in both places.
    member("txtNameBG_", m_txtNameBG);
    member("txtProBG_", m_txtProBG);
    member("txtPlayerLevel", m_txtPlayerLevel);
    member("txtItemLvInfo", m_txtItemLvInfo);
    member("txtEquipLevel", m_txtEquipLevel);
    member("txtProInfoBG_", m_txtProInfoBG);
    member("txtDesBG_", m_txtDesBG);
    member("proPoint", m_proPoint);
    member("iconPoint", m_iconPoint);
    member("starPoint", m_starPoint);
    member("upgradeButton", m_upgradeButton);
    member("evolveButton", m_evolveButton);
}

EquipUpInfoUI::~EquipUpInfoUI() = default;

ui::KvUIBase::DisplayObjectPtr EquipUpInfoUI::getOtherComponent(const ui::LayoutChild& child)
{
    // The points are used as containers: setInfo adds the icon, stars and attribute picture to
    // them, which a sprite allows.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return ui::KvUIBase::getOtherComponent(child);
}

void EquipUpInfoUI::onConstructed()
{
    setName(std::string(REG_UI_NAME));
    // Makes a hidden arrow aligned with the button's right edge: on a button 120 wide, a picture
    // 30 wide goes to x = 90, and y = -40 lifts it above the top. It is not touchable, so a tap on
    // it is not caught by the picture. Without a button the picture is returned unplaced.
    const auto arrow = [](const std::shared_ptr<ui::KvButton>& button) -> std::shared_ptr<scene::Image> {
        auto image = ui::CommonAtlas::getCommonImage("levelup");
        if (!image || !button)
            return image;
        image->setX(button->width() - image->width());
        image->setY(-40);
        image->setTouchable(false);
        image->setVisible(false);
        button->addChild(image);
        return image;
    };
    m_evolveImage = arrow(m_evolveButton);
    m_upgradeImage = arrow(m_upgradeButton);
    if (m_upgradeButton)
        m_upgradeTap = m_upgradeButton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickUpgrade(); });
    if (m_evolveButton)
        m_evolveTap = m_evolveButton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickEvolve(); });
    if (m_txtDesBG)
        m_txtDesBG->setVAlign("top");
}

void EquipUpInfoUI::clearContent()
{
    for (const auto& field :
         {m_txtNameBG, m_txtProBG, m_txtPlayerLevel, m_txtItemLvInfo, m_txtEquipLevel, m_txtProInfoBG, m_txtDesBG})
        setText(field, "");
    // setInfo only ever adds to these points, so without this the previous item's icon and stars
    // would remain beneath the new ones.
    for (const auto& point : {m_iconPoint, m_starPoint, m_proPoint})
        if (point)
            point->removeChildren(0, -1, false);
    // With no item held, both click handlers return at once.
    m_supplier.reset();
    m_equipItem.reset();
}

void EquipUpInfoUI::setInfo(const std::shared_ptr<ui::IconItem>& supplier)
{
    // Visibility is settled before the item is examined, since it depends on the player and the
    // shown owner alone. The arrow tests further down read it back through visible().
    if (m_upgradeButton)
        m_upgradeButton->setVisible(playerLevel() >=
                                    JSONUtil::getInt(game::NumberSetting::configObj(), {"equipUpgradeLevel"}, 0));
    if (m_evolveButton) {
        const auto& info = game::LocalPlayerManager::localPlayerInfo();
        // Without a screen the owner counts as the player; with a screen but no player record it
        // counts as a hero. Only a hero's evolve button can be hidden, and only while
        // isMercenaryUp() is false.
        const bool hero = m_screen && (!info || m_screen->currentMerID() != info->playerId);
        m_evolveButton->setVisible(!(hero && !game::NumberSetting::isMercenaryUp()));
    }
    // Must come before the two assignments below, because it resets both pointers.
    clearContent();
    m_supplier = supplier;
    auto item = std::dynamic_pointer_cast<ui::EquipIconItem>(supplier);
    // A null supplier, or one that is not an equipment icon, leaves the texts and points empty.
    if (!item)
        return;
    m_equipItem = item;
    const base::JsonValue* config = item->itemConfig();
    const base::JsonValue* props = JSONUtil::getObject(config, {"properties"});
    const std::int32_t level = item->equipLevel();
    std::string name = item->tipsNameText();
    // A level 3 item gets "+3" after its name; at level 0 the name stands alone.
    if (level > 0)
        name += "+" + std::to_string(level);
    setText(m_txtNameBG, name);
    setText(m_txtPlayerLevel, str("GameItem", "useLevel", {std::to_string(JSONUtil::getInt(config, {"playerLevel"}))}));
    setText(m_txtItemLvInfo, str("GameItem", "itemLevel",
                                 {std::to_string(level), std::to_string(JSONUtil::getInt(props, {"maxLevel"}))}));
    // Two lookups: the rank number is itself a key in the "equipLevel" section, and the text found
    // there is inserted into the "GameItem" sentence. Rank 2 thus looks up key "2".
    setText(m_txtEquipLevel,
            str("GameItem", "equipLevel", {str("equipLevel", std::to_string(JSONUtil::getInt(config, {"rank"})))}));
    const base::JsonValue* mainAttr = JSONUtil::getObject(props, {"baseAttr"});
    // Only the first base attribute is shown. If the list is missing or empty, the attribute texts
    // and picture stay blank.
    const base::JsonValue* first = mainAttr && mainAttr->IsArray() && !mainAttr->Empty() ? &(*mainAttr)[0] : nullptr;
    if (first) {
        const std::int32_t attr = JSONUtil::getInt(first, {"attr"});
        setText(m_txtProBG, EquipmentAttribute::getEquipmentAttrName(attr));
        // Three attributes have a picture; any other gives null and shows its name and value only.
        const char* icon = attr == EquipmentAttribute::HP_MAX_ADD_BASE_VALUE             ? "hp"
                           : attr == EquipmentAttribute::PHYSICAL_ATTACK_ADD_BASE_VALUE  ? "damage"
                           : attr == EquipmentAttribute::PHYSICAL_DEFENSE_ADD_BASE_VALUE ? "defense"
                                                                                         : nullptr;
        if (icon && m_proPoint)
            if (auto image = ui::CommonAtlas::getCommonImage(icon))
                m_proPoint->addChild(image);
        const double bonus = game::GameItemManager::getItemUpgradeAttrValue(item->itemCode(), attr, level);
        // The base value is followed by the bonus for the current level. substr(1) drops the first
        // character of the formatted bonus, so "+12" would be inserted as "12". That text must not
        // be empty, as substr throws when its start lies past the end.
        setText(m_txtProInfoBG,
                EquipmentAttribute::getEquipmentAttrShow(attr, JSONUtil::getNumber(first, {"value"}), false) +
                    str("GameTips", "equipUpgradeAttr",
                        {EquipmentAttribute::getEquipmentAttrShow(attr, bonus, false).substr(1)}));
    }
    setText(m_txtDesBG, JSONUtil::getStr(config, {"remark"}));
    if (auto icon = std::dynamic_pointer_cast<ui::IconItem>(item->getTipsIcon())) {
        // The panel draws stars of its own at m_starPoint, so the icon's are removed.
        icon->clearStar();
        icon->setTouchable(false);
        // Added before the icon, because later children are drawn on top and the frame belongs
        // behind it.
        if (auto frame = ui::GameItemRank::getRankBGTexture(icon->itemRank())[0]; frame && m_iconPoint)
            m_iconPoint->addChild(std::make_shared<scene::Image>(frame));
        if (m_iconPoint)
            m_iconPoint->addChild(icon);
    }
    if (m_screen && m_starPoint)
        if (auto stars =
                m_screen->itemStars(JSONUtil::getInt(config, {"starNum"}), JSONUtil::getInt(props, {"maxStarNum"}))) {
            stars->setScaleX(0.9);
            stars->setScaleY(0.9);
            m_starPoint->addChild(stars);
        }
    // A hidden button never gets an arrow, even if the assembly rule could be met.
    m_evolveArrow = m_evolveButton && m_evolveButton->visible() &&
                    m_env.assembleRuleCanbe(JSONUtil::getInt(props, {"upgradeAssRuleId"}), item->itemCode());
    if (m_evolveImage)
        m_evolveImage->setVisible(m_evolveArrow);
    // Follows the same rule as EquipUI::itemCanLevelUp, with the button's visibility standing in
    // for the player's level. Stocks of 1 and 4 make 5 and turn the arrow on, but not for an item
    // already at maxLevel.
    m_upgradeArrow = false;
    if (m_upgradeButton && m_upgradeButton->visible()) {
        const base::JsonValue* materials = JSONUtil::getObject(props, {"upgradeItems"});
        std::int64_t total = 0;
        if (materials && materials->IsArray())
            for (const auto& code : materials->GetArray()) {
                total += m_env.bagItemCount(JSONUtil::toText(code));
                if (total >= MATERIAL_PROMPT && level < JSONUtil::getInt(props, {"maxLevel"})) {
                    m_upgradeArrow = true;
                    break;
                }
            }
    }
    if (m_upgradeImage)
        m_upgradeImage->setVisible(m_upgradeArrow);
}

void EquipUpInfoUI::onClickUpgrade()
{
    if (!m_equipItem)
        return;
    const base::JsonValue* props = JSONUtil::getObject(m_equipItem->itemConfig(), {"properties"});
    // Weapons are upgraded by weaponId through the surroundings and return before the item record
    // and level cap are looked at.
    if (m_equipItem->isWeaponItem()) {
        m_env.upgradeWeapon(JSONUtil::getStr(props, {"weaponId"}));
        return;
    }
    // The record is fetched again at the tap, as the item may have changed or gone since the panel
    // was filled.
    const auto info = game::GameItemManager::getItemInfo(m_equipItem->itemId());
    if (!info)
        return;
    if (static_cast<std::int32_t>(info->level) == JSONUtil::getInt(props, {"maxLevel"})) {
        m_env.showLiteMessage(str("AssembleUI", "txtClew"));
        return;
    }
    if (auto* assemble = showAssemble())
        assemble->showEquipUpgrade(info, "");
}

void EquipUpInfoUI::onClickEvolve()
{
    if (!m_equipItem)
        return;
    const auto info = game::GameItemManager::getItemInfo(m_equipItem->itemId());
    if (!info)
        return;
    const base::JsonValue* props = JSONUtil::getObject(m_equipItem->itemConfig(), {"properties"});
    const base::JsonValue* cannot = JSONUtil::getObject(props, {"canUpRank"});
    // By this test a true canUpRank means the item goes no further; a false or absent one lets the
    // evolution window open.
    if (cannot && JSONUtil::toBoolean(*cannot)) {
        m_env.showLiteMessage(str("EquipBagUI", "maxRank"));
        return;
    }
    if (auto* assemble = showAssemble())
        assemble->showEquipAssemble(JSONUtil::getInt(props, {"upgradeAssRuleId"}), true, "", info);
}

std::string EquipUpInfoUI::text(std::string_view child) const
{
    // An unknown name and an unbound field both give an empty string, so the result alone does not
    // tell them apart from a blank text.
    for (const auto& [name, field] : {std::pair{"txtNameBG_", m_txtNameBG},
                                      {"txtProBG_", m_txtProBG},
                                      {"txtPlayerLevel", m_txtPlayerLevel},
                                      {"txtItemLvInfo", m_txtItemLvInfo},
                                      {"txtEquipLevel", m_txtEquipLevel},
                                      {"txtProInfoBG_", m_txtProInfoBG},
                                      {"txtDesBG_", m_txtDesBG}})
        if (child == name)
            return field ? field->text() : std::string();
    return {};
}

} // namespace kv::items
