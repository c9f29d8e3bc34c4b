/*
 * Fills the hero's equipment slots, marks the pieces that can be upgraded, opens the evolve panel
 * for a tapped piece and carries out the rank-up of the whole set. Each redraw starts from the
 * manager's equipment map, so notifications only trigger it and their contents are not drawn
 * directly. The rank-up passes through onClickEquipAllUp, EquipAllUp, onUpRankAnswer,
 * animateEmblem and showComparison, in that order. Its waits run on the UI juggler through weak
 * pointers; without a juggler the same steps follow at once.
 */
#include "heroes/detail/MercenaryNewInfoUI.h"

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "engine/core/JugglerManager.h"
#include "game/hero/FullAttrTypeList.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "heroes/FullAttrUI.h"
#include "heroes/MercenaryImageUI.h"
#include "heroes/detail/AttributeRises.h"
#include "heroes/detail/HeroEquipSurroundings.h"
#include "heroes/detail/MercenaryNewDesUI.h"
#include "heroes/detail/MercenaryNewEvolveUI.h"
#include "heroes/detail/MercenaryNewFitUI.h"
#include "heroes/detail/MercenaryNewInfoUIInternal.h"
#include "heroes/detail/MercenaryNewRankUpUI.h"
#include "heroes/detail/MercenaryNewSkillUI.h"
#include "net/messages/bag/equip.h"
#include "net/messages/login/player.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconSkill.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/widgets/GameNumberTips.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::heroes {

using base::JSONUtil;
using game::MercenaryManager;
using namespace net::messages;

namespace {

// Reads properties.canUpRank of an item's config. A missing node counts as not ready, so an item
// without the flag keeps the rank-up button hidden.
bool readyForRankUp(const base::JsonValue* itemConfig)
{
    const base::JsonValue* allow = JSONUtil::getObject(itemConfig, {"properties", "canUpRank"});
    return allow && JSONUtil::toBoolean(*allow);
}

} // namespace

// Resetting the pointer matters as much as removing the effect: refeshEquip creates a new one only
// when m_upButEff is null.
void MercenaryNewInfoUI::stopUpButtonEffect()
{
    if (m_upButEff) {
        m_upButEff->removeFromParent(true);
        m_upButEff.reset();
    }
}

void MercenaryNewInfoUI::clearEquipSlots()
{
    for (const auto& slot : m_equipIconAnchorageList)
        if (slot)
            slot->clearIcon(true);
}

// Cancels what is still waiting in the juggler before letting go of the pointers, since they are
// the handles needed to remove the calls. Clearing m_equipAllUpCall also lets the button take a
// tap again.
void MercenaryNewInfoUI::dropEquipDelays()
{
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        if (m_equipAllUpCall)
            juggler->remove(m_equipAllUpCall);
        for (const auto& delay : m_equipDelays)
            juggler->remove(delay);
    }
    m_equipAllUpCall.reset();
    m_equipDelays.clear();
    if (m_upAfterEff) {
        m_upAfterEff->removeFromParent(true);
        m_upAfterEff.reset();
    }
}

// Rebuilds the slots from nothing. The rank-up button is shown first and hidden again by whichever
// check fails, so it stays only if none does: with six pieces and the third not ready, hide runs
// at the third, and the ready ones after it do not bring the button back.
void MercenaryNewInfoUI::refeshEquip()
{
    clearEquipSlots();
    const auto hide = [this] {
        stopUpButtonEffect();
        if (m_equipAllUp)
            m_equipAllUp->setVisible(false);
    };
    if (!m_mConfig || !JSONUtil::getObject(m_mConfig, {"initEquipments"})) {
        hide();
        return;
    }
    const MercenaryManager::EquipMap* equips = MercenaryManager::mercenaryEquipMap(m_mId);
    if (m_equipAllUp) {
        m_equipAllUp->setVisible(true);
        // Repeated refreshes reuse the running effect; without this test each would stack another
        // on the button.
        if (!m_upButEff)
            m_upButEff = ui::KvUIManager::showUIEffect(MERCENARY_AND_ROLE_RANKUP_BTN, base::toInt32(m_equipAllUp->x()),
                                                       base::toInt32(m_equipAllUp->y()), this, -1);
    }
    // No equipment known for this hero: the slots were already cleared, so there are no icons to
    // badge either.
    if (!equips) {
        hide();
        return;
    }
    // The map's keys ascend; a seventh kind has no slot.
    std::size_t index = 0;
    for (const auto& [kind, item] : *equips) {
        if (index >= m_equipIconAnchorageList.size())
            break;
        // The index moves on before the item is looked at, so a kind without an item still uses up
        // its slot. If the second of three entries is null, slot 1 stays empty and the third piece
        // goes to slot 2.
        const auto& slot = m_equipIconAnchorageList[index++];
        if (!item) {
            hide();
            if (slot)
                slot->clearIcon(true);
            continue;
        }
        auto icon = game::GameItemManager::getGameItemIcon(item->itemCode, item);
        if (!icon)
            continue;
        icon->setStar(-1, JSONUtil::getInt(icon->itemConfig(), {"properties", "maxStarNum"}));
        if (slot)
            slot->addIcon(icon);
        if (!readyForRankUp(icon->itemConfig()))
            hide();
    }
    // Has to follow the loop, because it reads the icons out of the slots.
    checkAndPromptEquipUpgrade();
}

// Badges the pieces that can be assembled into their next form. A badge needs the feature to be
// open, the surroundings to be set and the piece's rule to pass at the hero's level; otherwise an
// earlier badge is taken off.
void MercenaryNewInfoUI::checkAndPromptEquipUpgrade()
{
    const std::int32_t level = m_mInfo ? static_cast<std::int32_t>(m_mInfo->level) : 0;
    const bool open = game::NumberSetting::isMercenaryUp();
    for (const auto& slot : m_equipIconAnchorageList) {
        auto* icon = slot ? dynamic_cast<ui::EquipIconItem*>(slot->uiIcon().get()) : nullptr;
        if (!icon)
            continue;
        const std::int32_t rule = JSONUtil::getInt(icon->itemConfig(), {"properties", "upgradeAssRuleId"});
        const bool can =
            open && m_equipSurroundings && m_equipSurroundings->assembleRuleCanbe(rule, icon->itemCode(), level);
        if (!can) {
            icon->clearSubIcon();
            continue;
        }
        // An icon that already carries a badge keeps it, so calling this again adds no second one.
        if (!icon->subIconImage())
            if (auto badge = ui::CommonAtlas::getCommonImage("levelup"))
                icon->setSubIcon(badge);
    }
}

// Opens, updates or closes the evolve panel for a slot's piece. A tapCount of -1 is no tap but the
// replay from onEquipCheck after a redraw. With the panel already on screen, a count of 2 only
// shows the rule again, leaving tabs and side area alone.
void MercenaryNewInfoUI::onClickIcon(const IconPtr& icon, std::int32_t tapCount)
{
    auto item = std::dynamic_pointer_cast<ui::IconItem>(icon);
    if (!item)
        return;
    if (m_merImg)
        m_merImg->setVisible(false);
    m_currentEquipAch = dynamic_cast<ui::IconItemAnchorage*>(item->parentIconAnchorage());
    auto* equip = dynamic_cast<ui::EquipIconItem*>(item.get());
    if (!equip)
        return;
    // A hero's pieces come with its equipment notification, not always into the item map: the icon's own record.
    auto info = game::GameItemManager::getItemInfo(equip->itemId());
    if (!info)
        info = equip->itemInfo();
    if (!info)
        return;
    auto panel = std::dynamic_pointer_cast<MercenaryNewEvolveUI>(
        ui::KvUIManager::getRegedUIInstance(MercenaryNewEvolveUI::REG_UI_NAME));
    if (!panel) {
        base::Debugger::log("MercenaryNewInfoUI: no evolve panel; the equipment tap does nothing");
        return;
    }
    const std::int32_t rule = JSONUtil::getInt(item->itemConfig(), {"properties", "upgradeAssRuleId"});
    const bool ready = readyForRankUp(item->itemConfig());
    const bool onScreen = panel->parent() != nullptr;
    if (onScreen && tapCount == 2) {
        panel->setShow(rule, m_mId);
        return;
    }
    // The evolve panel belongs to none of the tabs, so no tab may stay selected beside it.
    for (const auto& tab : m_tabs)
        if (tab)
            tab->setIsSelected(false);
    // The replay found the piece ready, so there is nothing left to evolve: the panel goes, and
    // refeshIllustration takes over the area where the portrait was hidden above.
    if (ready && tapCount == -1 && onScreen) {
        m_infoSprite->removeChild(panel.get());
        refeshIllustration();
        return;
    }
    if (!onScreen) {
        // The side area holds one panel at a time. Passing false removes the old ones without
        // disposing of them, as they are registered instances that are shown again later.
        m_infoSprite->removeChildren(0, -1, false);
        m_infoSprite->addChild(panel);
        // Index 0 puts the side area behind the window's other children, so that it slides out
        // from beneath them.
        addChildAt(m_infoSprite, 0);
    }
    if (ready)
        panel->setMaxShow(info, m_mId);
    else
        panel->setShow(rule, m_mId);
    slideSideArea();
}

// Unlike a tap, this neither deselects tabs nor slides the side area. If the panel is already on
// screen, just its content changes.
void MercenaryNewInfoUI::showEvolvePanel(std::int32_t ruleIndex, const std::string& merId)
{
    auto panel = std::dynamic_pointer_cast<MercenaryNewEvolveUI>(
        ui::KvUIManager::getRegedUIInstance(MercenaryNewEvolveUI::REG_UI_NAME));
    if (!panel)
        return;
    if (!panel->parent()) {
        if (m_merImg)
            m_merImg->setVisible(false);
        m_infoSprite->removeChildren(0, -1, false);
        m_infoSprite->addChild(panel);
        addChildAt(m_infoSprite, 0);
    }
    panel->setShow(ruleIndex, merId);
}

// A notification can list several heroes. The first of the shown type is enough, since refeshEquip
// reads the full set again, and the loop ends there.
void MercenaryNewInfoUI::onEquipCheck(const MercenaryEquipmentCheckNotify& notify)
{
    if (!thisUiIsShow())
        return;
    const std::int32_t shown = currnMerType();
    for (const auto& entry : notify.mercEquipments) {
        if (!thisUiIsShow())
            return;
        const auto* row = entry ? MercenaryManager::getMercenaryConfig(entry->mercenaryId) : nullptr;
        if (!row || JSONUtil::getInt(row, {"type"}, -1) != shown)
            continue;
        refeshEquip();
        auto panel = ui::KvUIManager::getRegedUIInstance(MercenaryNewEvolveUI::REG_UI_NAME);
        // Must come after refeshEquip, which replaced the icon in the slot: the replay then works
        // on the new piece. An emptied slot or a closed panel gets no replay.
        if (m_currentEquipAch && m_currentEquipAch->uiIcon() && panel && panel->parent())
            onClickIcon(m_currentEquipAch->uiIcon(), -1);
        return;
    }
}

// Asks the manager for the current record instead of using m_mInfo. No record counts as not
// highest.
bool MercenaryNewInfoUI::ishighest() const
{
    const auto record = MercenaryManager::allMercenaryInfoMapByType(currnMerType());
    return record && record->equipRank >= MAX_EQUIP_RANK;
}

void MercenaryNewInfoUI::onClickEquipAllUp()
{
    if (ishighest()) {
        ui::MessageManager::showLiteMessage(new_info_ui::langText("EquipBagUI", "maxAllRank"));
        return;
    }
    if (m_equipAllUpCall || m_mId.empty())
        return;
    if (m_equipAllUp)
        m_upAfterEff = ui::KvUIManager::showUIEffect(MERCENARY_AND_ROLE_RANK_EFF, base::toInt32(m_equipAllUp->x()),
                                                     base::toInt32(m_equipAllUp->y()), this, 1);
    // The hero of this tap, whoever the screen shows when the request comes due.
    const std::string owner = m_mId;
    // The delayed call must not keep the window alive; if it is gone by then, lock gives null and
    // nothing is sent.
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    const auto send = [weak, owner] {
        if (auto self = std::static_pointer_cast<MercenaryNewInfoUI>(weak.lock()))
            self->EquipAllUp(owner);
    };
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!juggler) {
        send();
        return;
    }
    m_equipAllUpCall = juggler->delayCall(send, EQUIP_ALL_UP_DELAY);
}

// The hero's figures plus the equipment rank, marked as not the player. itemCode is left to the
// callers, which fill it differently for the two sides.
game::FullAttrInfo MercenaryNewInfoUI::attrSnapshot(const MercenaryInfo& record) const
{
    game::FullAttrInfo info = heroFigures(record);
    info.isPlayer = false;
    info.equipRank = record.equipRank;
    return info;
}

// Clears the pending call and effect before any check, so a dropped request still leaves the
// button usable.
void MercenaryNewInfoUI::EquipAllUp(const std::string& ownerId)
{
    m_equipAllUpCall.reset();
    if (m_upAfterEff) {
        m_upAfterEff->removeFromParent(true);
        m_upAfterEff.reset();
    }
    // The screen closed, or shows another hero, since the tap: that rank-up is not asked for.
    if (!thisUiIsShow() || ownerId != m_mId) {
        base::Debugger::log("MercenaryNewInfoUI: the screen left hero " + ownerId + " before its rank-up went out");
        return;
    }
    // Taken before the request is sent, because the update that follows replaces the record and
    // with it the old figures.
    if (m_mInfo) {
        m_leftInfo = attrSnapshot(*m_mInfo);
        m_leftInfo->itemCode = m_mInfo->mercenaryId;
    }
    auto request = std::make_shared<EquipmentUpRankRequest>();
    request->ownerId = ownerId;
    if (m_equipSurroundings)
        m_equipSurroundings->send(request);
    m_isEquipUpRank = true;
}

void MercenaryNewInfoUI::onUpRankAnswer(const EquipmentUpRankAnswer& answer)
{
    if (!thisUiIsShow() || !m_isEquipUpRank)
        return;
    if (!answer.isSuccess) {
        // Refused: the emblem the hero has is drawn again, and nothing waits for a comparison.
        m_isEquipUpRank = false;
        m_leftInfo.reset();
        redrawEmblem();
        return;
    }
    if (m_pointMercenaryModel)
        ui::KvUIManager::showUIEffect(C_ITEM_LEVEL_UP_EFF, base::toInt32(m_pointMercenaryModel->x()),
                                      base::toInt32(m_pointMercenaryModel->y()), this, 1);
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    const auto emblem = [weak] {
        if (auto self = std::static_pointer_cast<MercenaryNewInfoUI>(weak.lock()))
            self->animateEmblem();
    };
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        m_equipDelays.push_back(juggler->delayCall(emblem, EMBLEM_DELAY));
    // The skill panel is redrawn only if it is on display.
    if (auto skills = std::dynamic_pointer_cast<MercenaryNewSkillUI>(
            ui::KvUIManager::getRegedUIInstance(MercenaryNewSkillUI::REG_UI_NAME));
        skills && skills->parent())
        skills->setShow(m_mId, m_mConfig, m_mInfo);
    const base::JsonValue* row = MercenaryManager::getMercenaryConfig(answer.ownerId);
    const auto record =
        row ? MercenaryManager::allMercenaryInfoMapByType(JSONUtil::getInt(row, {"type"}, -1)) : nullptr;
    if (record) {
        m_rightInfo = attrSnapshot(*record);
        m_rightInfo->itemCode = m_mId;
        // Here rank takes the equipment rank, which is then looked up in equipmentRankSetting. At
        // equipment rank 4, the entry with rank 4 supplies the skillCode of its first open skill,
        // or an empty text if its list is empty.
        m_rightInfo->rank = static_cast<std::int32_t>(record->equipRank);
        const base::JsonValue* settings = JSONUtil::getObject(row, {"equipmentRankSetting"});
        if (settings && settings->IsArray())
            for (const auto& entry : settings->GetArray()) {
                if (JSONUtil::getInt(&entry, {"rank"}) != m_rightInfo->rank)
                    continue;
                const base::JsonValue* skills = JSONUtil::getObject(&entry, {"openSkills"});
                if (skills && skills->IsArray())
                    m_rightInfo->skillCode = skills->Empty() ? "" : JSONUtil::getStr(&(*skills)[0], {"skillCode"});
            }
    }
    // Without a juggler the comparison opens inside this call, so it has to wait until m_rightInfo
    // is filled.
    if (!engine::JugglerManager::uiJuggler())
        emblem();
}

// Draws the new emblem before zooming it, then books the comparison. With no emblem sprite or no
// juggler there is nothing to animate, and the comparison opens directly.
void MercenaryNewInfoUI::animateEmblem()
{
    m_isEquipUpRank = false;
    redrawEmblem();
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    const auto compare = [weak] {
        if (auto self = std::static_pointer_cast<MercenaryNewInfoUI>(weak.lock()))
            self->showComparison();
    };
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!m_pointMerRank || !juggler) {
        compare();
        return;
    }
    m_pointMerRank->setScaleX(EMBLEM_ZOOM_FROM);
    m_pointMerRank->setScaleY(EMBLEM_ZOOM_FROM);
    // A zoom still running from an earlier rank-up would pull at the same scale, so it is taken
    // out first.
    if (m_emblemTween)
        juggler->remove(m_emblemTween);
    m_emblemTween = std::make_shared<scene::Tween>(m_pointMerRank, EMBLEM_ZOOM_TIME, scene::Transitions::EASE_OUT_BACK);
    m_emblemTween->scaleTo(1);
    juggler->add(m_emblemTween);
    m_equipDelays.push_back(juggler->delayCall(compare, COMPARISON_DELAY));
}

// Either side may be empty: left if there was no record at the request, right if none was found
// for the answer's owner.
void MercenaryNewInfoUI::showComparison() { openComparison(m_leftInfo, m_rightInfo, game::FullAttrTypeList::ADVANCE); }

} // namespace kv::heroes
