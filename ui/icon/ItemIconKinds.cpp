/*
 * Decides which tooltip buttons an item icon offers and carries out the one pressed, for
 * consumables, materials, equipment and hero cards. tipsControlFlag adds its offers as bits to one
 * number, testing for the window or route behind them; onTipsControl later gets a flag and acts on
 * it or hands it to IconItem. The tables, the player and the routes are asked for anew at each use
 * and may be null. Icons are made through create, which runs init after construction, and
 * getGameItemIcon picks the kind from the item's configured type.
 */
#include "ui/icon/ItemIconKinds.h"

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "net/messages/records/items.h"
#include "platform/ValueText.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconRouteWindows.h"
#include "ui/icon/IconServices.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"

#include <cmath>

namespace kv::ui {

using base::JSONUtil;
using Tips = GameTipsUI;

namespace {

using Route = IconRoutes::Route;

IconTables* iconTables() { return IconTables::current(); }
IconPlayer* iconPlayer() { return IconPlayer::current(); }
IconRoutes* iconRoute(Route wanted) { return IconRoutes::offering(wanted); }

// Whether a value counts as set: present, not null, not false, not 0 and not the empty text.
bool isSet(const base::JsonValue* value)
{
    if (!value || value->IsNull())
        return false;
    if (value->IsString())
        return value->GetStringLength() > 0;
    if (value->IsNumber())
        return value->GetDouble() != 0;
    if (value->IsBool())
        return value->GetBool();
    return true;
}

// A negative bag index means that the icon stands for no bag cell, so there is nothing to use.
bool bagUseOffered(const IconItem& icon) { return icon.atBagIndex() >= 0 && KvUIManager::isRegUI(IBagUI::REG_UI_NAME); }

void useBagCell(std::int32_t bagIndex)
{
    if (bagIndex < 0)
        return;
    // The cast gives null for a missing window as well as for one of another kind, so both end in
    // the log line.
    auto* bag = dynamic_cast<IBagUI*>(KvUIManager::getRegedUIInstance(IBagUI::REG_UI_NAME).get());
    if (!bag) {
        base::Debugger::log("item icon: no bag window to use cell " + std::to_string(bagIndex) + " with");
        return;
    }
    bag->useItemAtIndex(bagIndex);
}

// False (and the failure shown) when the item's use condition fails.
bool passesUseCheck(const base::JsonValue* useCondition)
{
    // An item without a condition passes, and so does any item while there is no player to check
    // against.
    if (!useCondition || useCondition->IsNull() || !iconPlayer())
        return true;
    const IconPlayer::ConditionAnswer answer = iconPlayer()->checkConditionMap(useCondition);
    if (answer.result)
        return true;
    MessageManager::showMessageBox(answer.failDetail, "");
    return false;
}

IAssembleUI* showAssemble()
{
    auto* assemble = dynamic_cast<IAssembleUI*>(KvUIManager::showUI(IAssembleUI::REG_UI_NAME).get());
    if (!assemble)
        base::Debugger::log("item icon: the window \"AssembleUI\" is missing or no assemble window");
    return assemble;
}

// Drops the fraction toward zero: 12.9 gives 12 and -12.9 gives -12.
std::int32_t truncated(double value) { return base::toInt32(std::trunc(value)); }

double absorbRate() { return iconTables() ? iconTables()->equipAbsorbExpRate() : 1.0; }

std::int32_t totalExpFromExpLib(std::string_view lib, std::int32_t level)
{
    return iconTables() ? iconTables()->totalExpFromExpLib(lib, level) : 0;
}

} // namespace

// Consumables.

std::shared_ptr<ExpendIconItem> ExpendIconItem::create(std::string itemCode_)
{
    auto icon = std::make_shared<ExpendIconItem>(std::move(itemCode_));
    icon->init();
    return icon;
}

std::int32_t ExpendIconItem::tipsControlFlag() const
{
    std::int32_t flag = baseControlFlag();
    const bool skillBook = JSONUtil::getInt(itemConfig(), {"subtype"}) == GameItemSubType::EXPENDABLE_SKILLBOOK;
    const bool learned = skillBook && iconPlayer() &&
                         iconPlayer()->hasLearnedSkill(JSONUtil::getStr(itemConfig(), {"properties", "skillCode"}));
    // A learned book trades its use button for the upgrade button. With no upgrade route it gets
    // neither, since the use branch is not reached.
    if (learned) {
        if (iconRoute(Route::upgradeItem))
            flag |= Tips::UPGRADE_CONTROL_FLAG;
    } else if (bagUseOffered(*this)) {
        flag |= Tips::USE_CONTROL_FLAG;
    }
    return flag;
}

void ExpendIconItem::onTipsControl(std::int32_t flag)
{
    if (flag == Tips::UPGRADE_CONTROL_FLAG) {
        if (IconRoutes* routes = iconRoute(Route::upgradeItem))
            routes->showUpgradeItem(itemCode());
    } else if (flag == Tips::USE_CONTROL_FLAG) {
        if (passesUseCheck(property("useCondition")))
            useBagCell(atBagIndex());
    } else {
        IconItem::onTipsControl(flag);
    }
}

// Materials.

std::shared_ptr<CollectionIconItem> CollectionIconItem::create(std::string itemCode_)
{
    auto icon = std::make_shared<CollectionIconItem>(std::move(itemCode_));
    icon->init();
    return icon;
}

// Looks through the properties in a fixed order: skill, equipment kind, weapon, hero card type.
// The first one set decides, even when its route is not offered; the later ones are then not
// tried. The result serves both as the test for the button and as its action. The closures hold
// copies of the codes rather than the icon, so they do not depend on its lifetime.
std::function<void()> CollectionIconItem::upgradeRoute() const
{
    // Each route asks the run's routes again when taken: the button may outlive the run that offered it.
    if (const auto* skill = property("upgradeSkillCode"); isSet(skill))
        return iconRoute(Route::upgradeSkill) ? [code = JSONUtil::toText(*skill)] {
            if (IconRoutes* routes = iconRoute(Route::upgradeSkill))
                routes->showUpgradeSkill(code);
        }
                                          : std::function<void()>();
    if (const auto* kind = property("upgradeEquipKind"); isSet(kind))
        return iconRoute(Route::upgradeEquipment) ? [k = base::toInt32(JSONUtil::toNumber(*kind))] {
            if (IconRoutes* routes = iconRoute(Route::upgradeEquipment))
                routes->upgradeEquipment(k);
        }
                                              : std::function<void()>();
    if (const auto* weapon = property("upgradeWeaponId"); isSet(weapon))
        return iconRoute(Route::upgradeWeapon) ? [id = JSONUtil::toText(*weapon)] {
            if (IconRoutes* routes = iconRoute(Route::upgradeWeapon))
                routes->upgradeWeapon(id);
        }
                                           : std::function<void()>();
    const auto* properties = JSONUtil::getObject(itemConfig(), {"properties"});
    // Tested by presence, unlike the properties above, so a type of 0 still counts.
    if (properties && properties->IsObject() && properties->HasMember("upgradeMercenaryType"))
        return iconRoute(Route::upgradeMercenary)
                   ? [t = base::toInt32(JSONUtil::toNumber((*properties)["upgradeMercenaryType"]))] {
                         if (IconRoutes* routes = iconRoute(Route::upgradeMercenary))
                             routes->showUpgradeByType(t);
                     }
                   : std::function<void()>();
    // A talent code alone has no screen to lead to: no button.
    return {};
}

std::int32_t CollectionIconItem::tipsControlFlag() const
{
    std::int32_t flag = baseControlFlag();
    if (!JSONUtil::getObject(itemConfig(), {"properties"}))
        return flag;
    if (upgradeRoute())
        flag |= Tips::UPGRADE_CONTROL_FLAG;
    if (JSONUtil::getInt(itemConfig(), {"subtype"}) == GameItemSubType::COLLECTION_MAIN_MATERIA &&
        isSet(property("assembleRuleId")) && KvUIManager::isRegUI(IAssembleUI::REG_UI_NAME))
        flag |= Tips::USE_CONTROL_FLAG;
    return flag;
}

void CollectionIconItem::onTipsControl(std::int32_t flag)
{
    if (flag == Tips::UPGRADE_CONTROL_FLAG) {
        if (auto route = upgradeRoute())
            route();
    } else if (flag == Tips::USE_CONTROL_FLAG) {
        // The button's conditions are tested again, so a use flag for a material that has no
        // assemble rule does nothing.
        if (JSONUtil::getInt(itemConfig(), {"subtype"}) != GameItemSubType::COLLECTION_MAIN_MATERIA ||
            !isSet(property("assembleRuleId")))
            return;
        if (IAssembleUI* assemble = showAssemble())
            assemble->showEquipAssemble(JSONUtil::getInt(itemConfig(), {"properties", "assembleRuleId"}), false, "",
                                        nullptr);
    } else {
        IconItem::onTipsControl(flag);
    }
}

// Equipment.

EquipIconItem::EquipIconItem(ItemInfoPtr info)
    : IconItem(info ? info->itemCode : std::string())
    , m_itemInfo(std::move(info))
{
}

// init is left out of the constructor because it calls shared_from_this, which works only once
// make_shared has given the object its owner.
std::shared_ptr<EquipIconItem> EquipIconItem::create(ItemInfoPtr info)
{
    auto icon = std::make_shared<EquipIconItem>(std::move(info));
    icon->init();
    return icon;
}

void EquipIconItem::init()
{
    IconItem::init();
    if (!m_itemInfo)
        return;
    setItemId(m_itemInfo->itemId);
    if (IconPlayer* state = iconPlayer()) {
        // The icon holds the subscription and the callback refers back to the icon; a shared
        // pointer here could keep the icon alive through its own subscription. The lock also
        // covers a change that arrives after the icon is gone.
        std::weak_ptr<EquipIconItem> self = std::static_pointer_cast<EquipIconItem>(shared_from_this());
        m_infoChange = state->onItemInfoChange(m_itemInfo, [self] {
            if (auto icon = self.lock())
                icon->onItemInfoChange();
        });
    }
}

std::int32_t EquipIconItem::equipLevel() const { return m_itemInfo ? static_cast<std::int32_t>(m_itemInfo->level) : 0; }

std::int32_t EquipIconItem::equipExp() const { return m_itemInfo ? static_cast<std::int32_t>(m_itemInfo->exp) : 0; }

std::int32_t EquipIconItem::equipPower() const
{
    return itemConfig() ? JSONUtil::getInt(itemConfig(), {"properties", "equPower"}) : 0;
}

bool EquipIconItem::isWeaponItem() const
{
    return JSONUtil::getInt(itemConfig(), {"subtype"}) == GameItemSubType::EQUIPMENT_WEAPON;
}

std::string EquipIconItem::weaponId() const { return JSONUtil::getStr(itemConfig(), {"properties", "weaponId"}); }

// Has the slot draw its label again from the changed record. An icon that sits in no such slot
// gives a null cast and has nothing to refresh.
void EquipIconItem::onItemInfoChange()
{
    if (auto* slot = dynamic_cast<IconItemAnchorage*>(parentIconAnchorage()))
        slot->refreshIconLabel();
}

// Compares with the piece worn in the slot of the same kind: worn power 120 against 150 here sets
// the prompt, equal power does not. An empty slot, or no player, clears it.
void EquipIconItem::refreshEquipUpPrompt()
{
    IconItemAnchorage* slot =
        iconPlayer() ? iconPlayer()->equipIconAnchor(JSONUtil::getInt(itemConfig(), {"properties", "kind"})) : nullptr;
    auto* worn = slot ? dynamic_cast<EquipIconItem*>(slot->uiIcon().get()) : nullptr;
    setIconUpPrompt(worn && worn->equipPower() < equipPower());
}

// The first attribute decides the form of the line. If it is 146 or 143, the entries of these two
// are summed into one range; otherwise just the first entry is shown and the rest are passed over.
// Both forms end with the upgrade text for the current level.
std::string EquipIconItem::tipsMainText() const
{
    const auto* attrs = JSONUtil::getObject(itemConfig(), {"properties", "baseAttr"});
    if (!attrs || !attrs->IsArray() || attrs->Empty())
        return {};
    auto upgradeValue = [this](std::int32_t attr) {
        return iconTables() ? iconTables()->itemUpgradeAttrValue(itemCode(), attr, equipLevel()) : 0.0;
    };
    auto upgradeText = [](const std::string& value) {
        const std::string args[] = {value};
        return DiversityManager::getString("GameTips", "equipUpgradeAttr", args);
    };
    const std::int32_t first = JSONUtil::getInt(&(*attrs)[0], {"attr"});
    if (first == 146 || first == 143) {
        std::int32_t low = 0;
        std::int32_t high = 0;
        // The fraction is dropped after each addition, not at the end: two entries of 146 with 2.5
        // give 2 and then 4, not 5. One entry of 146 with 10 and one of 143 with 15 read "10-15"
        // after the label.
        for (const auto& element : attrs->GetArray()) {
            const std::int32_t attr = JSONUtil::getInt(&element, {"attr"});
            if (attr == 146)
                low = truncated(low + JSONUtil::getNumber(&element, {"value"}));
            else if (attr == 143)
                high = truncated(high + JSONUtil::getNumber(&element, {"value"}));
        }
        const std::string line =
            DiversityManager::getString("EquipmentAttribute", "140") + std::to_string(low) + "-" + std::to_string(high);
        return line + upgradeText(platform::toText(upgradeValue(146)) + "-" + platform::toText(upgradeValue(143)));
    }
    const double value = JSONUtil::getNumber(&(*attrs)[0], {"value"});
    std::string line;
    if (IconTables* rules = iconTables()) {
        line = rules->equipmentAttrShow(first, value, true);
    } else {
        // The sign is written apart and the number taken without it, so -3 reads "-3" and not
        // "--3"; 0 gets a plus.
        line = DiversityManager::getString("EquipmentAttribute", std::to_string(first)) + (value >= 0 ? "+" : "-") +
               platform::toText(std::fabs(value));
    }
    return line + upgradeText(platform::toText(upgradeValue(first)));
}

// Adds the table's total for the level, the item's base experience and the instance's own, then
// scales the sum. With 300 + 50 + 25 and a rate of 0.5 the result is 187: the fraction of 187.5 is
// dropped.
std::int32_t EquipIconItem::swallowExp() const
{
    const double exp = totalExpFromExpLib(JSONUtil::getStr(itemConfig(), {"properties", "expLibId"}), equipLevel()) +
                       JSONUtil::getInt(itemConfig(), {"baseExp"}, 0) + equipExp();
    return truncated(exp * absorbRate());
}

// A worn piece and one that is not worn get separate sets of buttons: the worn branch starts from
// 0 and returns early, so neither the base buttons nor the use button reach it.
std::int32_t EquipIconItem::tipsControlFlag() const
{
    IconPlayer* state = iconPlayer();
    const bool assemble = KvUIManager::isRegUI(IAssembleUI::REG_UI_NAME);
    if (state && state->hasEquipedById(itemId())) {
        std::int32_t flag = 0;
        if (!isWeaponItem() && assemble)
            flag |= Tips::EVOLVE_CONTROL_FLAG;
        const auto* config = iconTables() ? iconTables()->numberSettingConfig() : nullptr;
        const std::int32_t level = state->localPlayerLevel();
        const bool upgradeRoute = isWeaponItem() ? iconRoute(Route::upgradeWeapon) != nullptr : assemble;
        // The limit on the player's level is inclusive: with a limit of 20, level 19 has no button
        // and level 20 has it. The default limit is 0.
        if (upgradeRoute && level >= JSONUtil::getInt(config, {"equipUpgradeLevel"}, 0))
            flag |= Tips::UPGRADE_CONTROL_FLAG;
        return flag;
    }
    std::int32_t flag = baseControlFlag();
    if (bagUseOffered(*this))
        flag |= Tips::USE_CONTROL_FLAG;
    return flag;
}

void EquipIconItem::onTipsControl(std::int32_t flag)
{
    // A flag may still arrive after destory has dropped the record; no button acts from then on.
    if (isDestoryed())
        return;
    IconPlayer* state = iconPlayer();
    // The player's record is looked up by id instead of using m_itemInfo. When it comes back null,
    // upgrading and evolving equipment other than weapons do nothing.
    ItemInfoPtr known = state ? state->itemInfo(itemId()) : nullptr;
    if (flag == Tips::USE_CONTROL_FLAG) {
        useBagCell(atBagIndex());
    } else if (flag == Tips::UPGRADE_CONTROL_FLAG) {
        if (isWeaponItem()) {
            if (IconRoutes* routes = iconRoute(Route::upgradeWeapon))
                routes->upgradeWeapon(weaponId());
        } else if (known) {
            if (IAssembleUI* assemble = showAssemble())
                assemble->showEquipUpgrade(known, "");
        }
    } else if (flag == Tips::EVOLVE_CONTROL_FLAG) {
        if (!isWeaponItem() && known)
            if (IAssembleUI* assemble = showAssemble())
                assemble->showEquipAssemble(JSONUtil::getInt(itemConfig(), {"properties", "upgradeAssRuleId"}), true,
                                            "", known);
    } else if (flag == Tips::UNLOAD_CONTROL_FLAG) {
        // Taking off goes by kind, not by item, so the slot must still hold this very item;
        // otherwise the piece that has replaced it would come off.
        const std::int32_t kind = JSONUtil::getInt(itemConfig(), {"properties", "kind"});
        IconRoutes* routes = iconRoute(Route::unloadEquipment);
        if (state && routes && state->equipKindItemId(kind) == itemId())
            routes->unloadEquipByKind(kind);
    } else {
        IconItem::onTipsControl(flag);
    }
}

std::shared_ptr<UIIconItemBase> EquipIconItem::clone() { return EquipIconItem::create(m_itemInfo); }

void EquipIconItem::destory()
{
    if (isDestoryed())
        return;
    // The subscription ends before the record is let go, so no change calls back into a half
    // cleared icon.
    m_infoChange.reset();
    m_itemInfo = nullptr;
    IconItem::destory();
}

// Hero cards.

MercenaryItem::MercenaryItem(ItemInfoPtr itemInfo)
    : IconItem(itemInfo ? itemInfo->itemCode : std::string())
    , m_itemInfo(std::move(itemInfo))
{
}

std::shared_ptr<MercenaryItem> MercenaryItem::create(ItemInfoPtr itemInfo)
{
    auto icon = std::make_shared<MercenaryItem>(std::move(itemInfo));
    icon->init();
    return icon;
}

void MercenaryItem::init()
{
    IconItem::init();
    if (m_itemInfo) {
        setItemId(m_itemInfo->itemId);
        setItemCountField(static_cast<std::int32_t>(m_itemInfo->itemCount));
    }
    if (IconTables* rules = iconTables())
        m_mConfig = rules->mercenaryConfig(JSONUtil::getStr(itemConfig(), {"properties", "mercenaryId"}));
}

std::int32_t MercenaryItem::mercenaryType() const { return JSONUtil::getInt(m_mConfig, {"type"}); }
std::string MercenaryItem::mercenaryId() const { return JSONUtil::getStr(m_mConfig, {"id"}); }
double MercenaryItem::mercenaryMaxGrowth() const { return JSONUtil::getNumber(m_mConfig, {"maxGrowth"}); }
std::int32_t MercenaryItem::level() const { return m_itemInfo ? static_cast<std::int32_t>(m_itemInfo->level) : 0; }
std::int32_t MercenaryItem::exp() const { return m_itemInfo ? static_cast<std::int32_t>(m_itemInfo->exp) : 0; }

std::string MercenaryItem::tipsMainText() const
{
    return DiversityManager::getString("GameTips", "fitGrowth") +
           JSONUtil::getStr(itemConfig(), {"properties", "fitGrowth"});
}

// The level total is taken for the level below the current one: a card at level 5 adds the total
// for 4, the item's base experience and its own. With 200 + 40 + 30 and a rate of 0.5 the result
// is 135.
std::int32_t MercenaryItem::swallowExp() const
{
    const double exp = totalExpFromExpLib(JSONUtil::getStr(m_mConfig, {"expLib"}), level() - 1) +
                       JSONUtil::getInt(itemConfig(), {"baseExp"}, 0) + this->exp();
    return truncated(exp * absorbRate());
}

std::int32_t MercenaryItem::tipsControlFlag() const
{
    std::int32_t flag = baseControlFlag();
    if (iconRoute(Route::mercenaryFit))
        flag |= Tips::FIT_CONTROL_FLAG;
    return flag;
}

void MercenaryItem::onTipsControl(std::int32_t flag)
{
    if (flag == Tips::USE_CONTROL_FLAG) {
        if (passesUseCheck(property("useCondition")))
            useBagCell(atBagIndex());
    } else if (flag == Tips::FIT_CONTROL_FLAG) {
        if (IconRoutes* routes = iconRoute(Route::mercenaryFit))
            routes->showMercenaryFitByItem(itemCode(), atBagIndex());
    } else {
        IconItem::onTipsControl(flag);
    }
}

std::shared_ptr<UIIconItemBase> MercenaryItem::clone()
{
    auto copy = MercenaryItem::create(m_itemInfo);
    // The use and fit buttons address the card by its bag cell, which create does not know, so it
    // is carried over here.
    copy->setAtBagIndex(atBagIndex());
    return copy;
}

void MercenaryItem::destory()
{
    if (isDestoryed())
        return;
    m_itemInfo = nullptr;
    IconItem::destory();
}

// An item without a configuration, or with a type that no branch names, falls through to the plain
// icon. So does equipment or a hero card without an instance, since their classes take the item
// code, id and level from it.
std::shared_ptr<IconItem> getGameItemIcon(std::string_view itemCode,
                                          const std::shared_ptr<net::messages::GameItemInfo>& itemInfo)
{
    const base::JsonValue* config = iconTables() ? iconTables()->itemConfig(itemCode) : nullptr;
    const std::int32_t type = JSONUtil::getInt(config, {"type"}, -1);
    std::shared_ptr<IconItem> icon;
    if (config && type == GameItemType::EXPENDABLE)
        icon = ExpendIconItem::create(std::string(itemCode));
    else if (config && type == GameItemType::COLLECTION)
        icon = CollectionIconItem::create(std::string(itemCode));
    else if (config && type == GameItemType::EQUIPMENT && itemInfo)
        icon = EquipIconItem::create(itemInfo);
    else if (config && type == GameItemType::MERCENARY && itemInfo)
        icon = MercenaryItem::create(itemInfo);
    else
        icon = IconItem::create(std::string(itemCode));
    if (itemInfo)
        icon->setItemCount(static_cast<std::int32_t>(itemInfo->itemCount));
    return icon;
}

} // namespace kv::ui
