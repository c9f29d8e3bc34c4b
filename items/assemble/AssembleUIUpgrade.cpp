/*
 * Runs the equipment level-up side of the assemble screen. showEquipUpgrade loads one item's
 * level, experience, unit cost and material codes, then fills the material slots from the bag and
 * selects them. Each selection change goes through m_tally, from which the cost text, the preview
 * bar and the reachable level are worked out. onClickUpgrade turns that tally into a request and
 * raises m_isAssembling, which blocks a second request; onUpgradeNotify shows the gain, reloads
 * the item and lowers the flag after a delay.
 */
#include "items/assemble/AssembleUI.h"

#include "base/JSONUtil.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "items/BagUI.h"
#include "items/assemble/AssembleManager.h"
#include "items/assemble/AssembleUIInternal.h"
#include "items/assemble/MaterialFeed.h"
#include "items/equip/EquipUI.h"
#include "net/GameClient.h"
#include "net/messages/bag/assemble.h"
#include "net/messages/bag/items.h"
#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/textures/Texture.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/widgets/GameNumberTips.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::items {

using base::JSONUtil;
using namespace net::messages;

namespace {

constexpr std::uint32_t kGain = 0x00FF00;

} // namespace

void AssembleUI::showEquipUpgrade(const ItemInfoPtr& itemInfo, std::string_view backUIName)
{
    if (m_topFunctionPoint)
        m_topFunctionPoint->setVisible(false);
    if (!itemInfo || itemInfo->itemCode.empty())
        return;
    // The string is built before it is assigned, which matters because onUpgradeNotify passes
    // m_backUIName itself as the view.
    m_backUIName = std::string(backUIName);
    const base::JsonValue* config = game::GameItemManager::getItemConfig(itemInfo->itemCode);
    if (!config)
        return;
    clearContent();
    ui::WindowKit::setVisible(
        {m_actLevelTextJT.get(), m_actLevelText.get(), m_levelNameTxt.get(), m_actLevelTextTo.get()}, true);
    m_itemCode = itemInfo->itemCode;
    if (JSONUtil::getInt(config, {"type"}) != EQUIPMENT)
        return;
    const base::JsonValue* props = JSONUtil::getObject(config, {"properties"});
    m_maxLevel = JSONUtil::getInt(props, {"maxLevel"});
    m_currentType = std::string(TYPE_UPGRADE);
    assemble_ui::setFrame(m_pointmaterialBg, "materailBg1");
    const auto level = static_cast<std::int32_t>(itemInfo->level);
    m_currentExp = itemInfo->exp;
    m_currentLevel = level;
    assemble_ui::setText(m_actLevelText, std::to_string(level) + "/" + std::to_string(m_maxLevel));
    m_equipId = itemInfo->itemId;
    if (m_mainTargetItem)
        if (auto icon = productIcon(m_itemCode, itemInfo))
            m_mainTargetItem->addIcon(icon);
    // This is the price of one material unit at the item's present level; selectMaterial
    // multiplies it by the units selected.
    m_costGold = game::NumberSetting::getGoldFromExpLib(JSONUtil::getStr(props, {"goldLibId"}), level);
    m_expLibId = JSONUtil::getStr(props, {"expLibId"});
    m_upgradeNeedExp = game::NumberSetting::getExpFromExpLib(m_expLibId, level);
    m_bar->refreshExpBar(MaterialFeed::percent(m_currentExp, m_upgradeNeedExp));
    refreshExpAddBar();
    if (m_buttonEvolve)
        m_buttonEvolve->setVisible(false);
    setPlayerInfo();
    m_upgradeItems = MaterialFeed::codesOf(JSONUtil::getObject(props, {"upgradeItems"}));
    // Filling the slots also selects them, and selecting computes cost, preview bar and level. So
    // m_costGold, m_expLibId, m_upgradeNeedExp and the levels must be set before this call, and
    // m_equipId too, or the item could be offered as its own material.
    refreshUpgradeMaterials(m_upgradeItems);
    assemble_ui::setText(m_txtCurrAttr, game::GameItemManager::getEquipAttrString(config, level, true, true));
    m_beforeUpNum = attrSum(JSONUtil::getStr(config, {"code"}), level);
    if (m_pointBarBg && m_pointBar) {
        m_pointBarBg->setX(m_pointBar->x() - 8);
        m_pointBarBg->setY(m_pointBar->y() - 6);
    }
    if (m_pointCostCoin) {
        m_pointCostCoin->setTexture(assemble_ui::frame("coinBg1"));
        m_pointCostCoin->readjustSize();
    }
}

// Asks for one code at a time and passes the free slots left as the limit. If the first code fills
// 2 slots, the second may use at most MATERIAL_SLOTS - 2. Since slot never passes MATERIAL_SLOTS,
// the unsigned subtraction cannot wrap, and a limit of 0 yields no icons.
void AssembleUI::refreshUpgradeMaterials(const std::vector<std::string>& materials)
{
    clearMaterials();
    const BagUI* bag = BagUI::find();
    // Codes in the order the equipment names them; within one code, the order of the usable icons.
    std::size_t slot = 0;
    if (bag)
        for (const std::string& code : materials)
            for (const auto& icon :
                 MaterialFeed::usableIcons(bag->bagIconAnchorList(), {code}, m_equipId, true, MATERIAL_SLOTS - slot))
                if (slot < MATERIAL_SLOTS && m_materialArr[slot]) {
                    // A stack appears in the result as the same icon several times, so each slot
                    // gets a clone of its own and the bag keeps the original.
                    m_materialArr[slot]->addIcon(icon->clone());
                    ++slot;
                }
    setDefaultSelectAll();
}

// onClickIcon flips a slot instead of forcing it on, so the filled slots end up selected only if
// they were unselected before.
void AssembleUI::setDefaultSelectAll()
{
    for (const auto& slot : m_materialArr)
        if (slot && slot->uiIcon())
            onClickIcon(slot->uiIcon(), 1);
}

// The slot is found by comparing the icon's parent with the material slots, so a click on an icon
// held elsewhere changes no selection. In TYPE_ASSEMBLE a click only opens the item's tips.
void AssembleUI::onClickIcon(const IconPtr& icon, std::int32_t /*tapCount*/)
{
    auto item = std::dynamic_pointer_cast<ui::IconItem>(icon);
    if (!item || !item->parentIconAnchorage())
        return;
    if (m_currentType == TYPE_ASSEMBLE) {
        ui::GameTipsUI::showItemTips(icon);
        return;
    }
    assemble_ui::play(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    for (const auto& slot : m_materialArr)
        if (slot.get() == item->parentIconAnchorage()) {
            selectMaterial(*slot, *item);
            return;
        }
}

// The new selection state decides whether the tally adds or takes back. When toggleItem finds no
// configuration nothing is counted, and the texts and bars are left as they are.
void AssembleUI::selectMaterial(ui::IconItemAnchorage& slot, ui::IconItem& icon)
{
    slot.setIsSelected(!slot.isSelected());
    const bool selected = slot.isSelected();
    if (!m_tally.toggleItem(slot, selected, icon))
        return;
    // The product is taken in 64 bits. A unit price of 300 with 4 units selected reads 1200.
    assemble_ui::setText(m_costCoinTxt, std::to_string(std::int64_t{m_costGold} * m_tally.units));
    refreshExpAddBar();
    refreshLevelTo(m_currentExp + m_tally.totalExp);
}

void AssembleUI::refreshExpAddBar()
{
    m_previewFill = MaterialFeed::percent(m_currentExp + m_tally.totalExp, m_upgradeNeedExp);
    MaterialFeed::drawFill(m_pointBar1.get(), m_bar1Texture, m_previewFill);
}

// totalExp counts from the start of the current level, so it includes the experience the item
// already holds. Besides the level text this sets m_currUpNum, the attribute sum at the previewed
// level, which onUpgradeNotify later compares with m_beforeUpNum.
void AssembleUI::refreshLevelTo(std::int64_t totalExp)
{
    if (totalExp < 0 || m_expLibId.empty())
        return;
    const std::int32_t levelTo = MaterialFeed::previewLevel(m_expLibId, m_currentLevel, m_maxLevel, totalExp);
    assemble_ui::setText(m_actLevelText, std::to_string(m_currentLevel) + "/" + std::to_string(m_maxLevel));
    assemble_ui::setText(m_actLevelTextTo, std::to_string(levelTo));
    if (m_currentType != TYPE_UPGRADE && !(m_currentType == TYPE_ASSEMBLE && m_isEvolve))
        return;
    auto icon = m_mainTargetItem ? std::dynamic_pointer_cast<ui::IconItem>(m_mainTargetItem->uiIcon()) : nullptr;
    if (!icon)
        return;
    const base::JsonValue* config = game::GameItemManager::getItemConfig(icon->itemCode());
    assemble_ui::setText(m_txtCurrAttrTo, game::GameItemManager::getEquipAttrString(config, levelTo, false, false));
    m_currUpNum = attrSum(JSONUtil::getStr(config, {"code"}), levelTo);
}

void AssembleUI::onClickUpgrade()
{
    assemble_ui::play(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    if (!game::LocalPlayerManager::checkPlayerGold(m_costGold * m_tally.units, true))
        return;
    if (m_currentType != TYPE_UPGRADE || m_isAssembling)
        return;
    if (m_tally.codes.empty() && m_tally.ids.empty()) {
        ui::MessageManager::showLiteMessage(assemble_ui::str("MessageTitle", "upEquipStuff"));
        return;
    }
    auto request = m_tally.equipUpgradeRequest(m_equipId);
    request->ownerId = ownerId();
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    // The owner type is set only when the local player is the owner; for another owner the request
    // keeps its default.
    if (player && request->ownerId == player->playerId)
        request->ownerType = OWNER_PLAYER;
    if (m_client)
        m_client->sendNetComamnd(request);
    m_isAssembling = true;
    armGuard();
}

void AssembleUI::onUpgradeNotify()
{
    // The gain must be shown first, because the reload below overwrites both numbers. With a sum
    // of 120 when the item was loaded and 135 at the previewed level, "+15" floats up from the
    // attribute text.
    if (m_currUpNum - m_beforeUpNum > 0 && m_txtCurrAttr)
        ui::GameNumberTips::showNumberTips(self(), "+" + std::to_string(m_currUpNum - m_beforeUpNum), kGain,
                                           m_txtCurrAttr->x() + 40, m_txtCurrAttr->y() + 5, m_txtCurrAttr->x() + 120,
                                           m_txtCurrAttr->y() - 65, 1.5, 36, scene::Transitions::EASE_OUT, nullptr,
                                           "GameNormalFont", 0);
    refreshUpgradeMaterials(m_upgradeItems);
    if (m_currentType == TYPE_UPGRADE) {
        auto icon =
            m_mainTargetItem ? std::dynamic_pointer_cast<ui::EquipIconItem>(m_mainTargetItem->uiIcon()) : nullptr;
        ItemInfoPtr info = icon ? icon->itemInfo() : nullptr;
        if (info) {
            const auto level = static_cast<std::int32_t>(info->level);
            // Arms the bar while m_currentLevel is still the level before the upgrade. Going from
            // 4 to 6 arms two boundaries, and the next refreshExpBar, here or inside
            // showEquipUpgrade, plays them.
            m_bar->setTweenExp(level - m_currentLevel);
            if (level == m_maxLevel) {
                // Both values are copied before clearContent, so the percent drawn below does not
                // depend on what that call resets.
                const std::int64_t exp = m_currentExp, need = m_upgradeNeedExp;
                clearContent();
                if (m_buttonUpgrade)
                    m_buttonUpgrade->setVisible(false);
                assemble_ui::setText(m_noticeTxt, assemble_ui::str("AssembleUI", "maxUpgrade"));
                ui::WindowKit::setVisible(
                    {m_actLevelTextJT.get(), m_actLevelText.get(), m_levelNameTxt.get(), m_actLevelTextTo.get()},
                    false);
                m_bar->refreshExpBar(MaterialFeed::percent(exp, need));
            } else {
                showEquipUpgrade(info, m_backUIName);
            }
        }
    }
    std::weak_ptr<AssembleUI> weak = self();
    // An earlier timer is stopped so that it cannot lower m_isAssembling before the new delay has
    // run out. The callback holds the screen weakly and does nothing once the screen is gone.
    if (m_timeOut)
        ui::WindowKit::stopOnUiJuggler(m_timeOut);
    m_timeOut = std::make_shared<scene::DelayedCall>(
        [weak] {
            if (auto ui = weak.lock())
                ui->m_isAssembling = false;
        },
        TIME_OUT_SECONDS);
    ui::WindowKit::startOnUiJuggler(m_timeOut);
}

} // namespace kv::items
