/*
 * Takes a rank-up of one owner's whole equipment from the button press to the before-and-after
 * comparison. onEquipAllUp checks the press and starts a delayed call; EquipAllUp then records the
 * old figures in m_leftInfo and sends the request. The answer fills m_rightInfo, refreshes the
 * screen and starts a second delay, after which showFullAttr shows both sets and drops them. The
 * old figures must be taken before the request goes out, because they are read from live records
 * that the rank-up changes.
 */
#include "items/equip/EquipUI.h"

#include "base/JSONUtil.h"
#include "game/hero/FullAttrTypeList.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "items/equip/EquipMerIconBar.h"
#include "items/equip/EquipScreenSurroundings.h"
#include "items/equip/EquipUIInternal.h"
#include "items/equip/EquipUpInfoUI.h"
#include "items/equip/PlayerEquipmentManager.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/items.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/player.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Tween.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/icon/IconItem.h"
#include "ui/tips/TouchTipsManager.h"

namespace kv::items {

using base::JSONUtil;
using namespace net::messages;

namespace {

// A hero's figures from its record, for the before and after of a rank-up.
void heroFigures(game::FullAttrInfo& out, const MercenaryInfo& info)
{
    out.setHeroFigures(info);
    out.rank = info.equipRank;
    out.equipRank = info.equipRank;
    out.isPlayer = false;
}

// The battle figure comes from LocalPlayerManager and not from the record passed in, so the moment
// of the call decides whether it is the old or the new one.
void playerFigures(game::FullAttrInfo& out, const LocalPlayerInfo& info)
{
    out.battle = game::LocalPlayerManager::fightingNum();
    out.hp = info.hp;
    out.rank = info.equipRank;
    out.equipRank = info.equipRank;
    out.physicalAttack = info.minDamage;
    out.physicalDefense = info.defense;
}

} // namespace

bool EquipUI::ishighest() const { return ownerRank(m_currentMerID) >= MAX_RANK; }

void EquipUI::onEquipAllUp()
{
    // Tested before m_iscanup so that an owner at the top rank gets the maximum-rank message and
    // not the general refusal.
    if (ishighest()) {
        m_env.showLiteMessage(equip_ui::bagText("maxAllRank"));
        return;
    }
    if (!m_iscanup) {
        m_env.showLiteMessage(equip_ui::bagText("equipupnot"));
        return;
    }
    // A further press during a pending rank-up is dropped without a message, so it neither
    // restarts the delay nor replaces the remembered owner.
    if (rankUpPending())
        return;
    // The owner is fixed at the press. The player may select another hero during the delay, and
    // the request must still go to this one.
    m_rankUpOwner = m_currentMerID;
    // The delayed call holds only a weak pointer: it doesn't keep the screen alive, and if the
    // screen is gone when it fires, lock() gives null and nothing is sent.
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    m_rankUpCall = std::make_shared<scene::DelayedCall>(
        [weak] {
            if (auto self = std::static_pointer_cast<EquipUI>(weak.lock()))
                self->EquipAllUp();
        },
        RANK_UP_DELAY);
    ui::WindowKit::startOnUiJuggler(m_rankUpCall);
    if (m_equipAllUp)
        m_upAfterEff =
            ui::KvUIManager::showUIEffect(MERCENARY_AND_ROLE_RANK_EFF, static_cast<std::int32_t>(m_equipAllUp->x()),
                                          static_cast<std::int32_t>(m_equipAllUp->y()), this, 2);
    ++m_pressEffects;
}

void EquipUI::EquipAllUp()
{
    // The effect and the timer are released before the owner is checked, so they go away even when
    // no request follows.
    if (m_upAfterEff) {
        m_upAfterEff->removeFromParent(true);
        m_upAfterEff.reset();
    }
    if (m_rankUpCall) {
        ui::WindowKit::stopOnUiJuggler(m_rankUpCall);
        m_rankUpCall.reset();
    }
    const std::string owner = m_rankUpOwner;
    if (owner.empty())
        return;
    auto request = std::make_shared<EquipmentUpRankRequest>();
    request->ownerId = owner;
    m_leftInfo = std::make_shared<game::FullAttrInfo>();
    if (isPlayer(owner)) {
        request->ownerType = 1;
        // Figures are copied into m_leftInfo by value, so later changes to the record don't alter
        // the "before" side.
        playerFigures(*m_leftInfo, *equip_ui::player());
    } else if (const auto info = game::MercenaryManager::getMercenaryInfo(owner)) {
        // From the record, not from the screen's text: the screen may still show another owner.
        heroFigures(*m_leftInfo, *info);
        m_leftInfo->itemCode = owner;
    }
    m_env.send(request);
}

void EquipUI::onEquipAllUpRequset(const EquipmentUpRankAnswer& answer)
{
    if (!answer.isSuccess || !m_isShowUI)
        return;
    m_rightInfo = std::make_shared<game::FullAttrInfo>();
    // Without a "before" there is nothing to compare, and the method ends ahead of the refresh and
    // the timer.
    if (!m_leftInfo)
        return;
    // Read from the updated records, this rank selects the settings row: if it is now 3, the row
    // whose rank is 3 tells what was unlocked.
    const std::int32_t newRank = ownerRank(answer.ownerId);
    if (answer.ownerType == 1) {
        if (equip_ui::player())
            playerFigures(*m_rightInfo, *equip_ui::player());
        const base::JsonValue* rows = JSONUtil::getObject(game::NumberSetting::configObj(), {"equipmentRankSetting"});
        if (rows && rows->IsArray())
            for (const auto& row : rows->GetArray())
                if (JSONUtil::getInt(&row, {"rank"}) == newRank) {
                    // The row names a weapon, while the comparison needs an item code;
                    // firstWeaponEquip translates it. An empty result at either step leaves
                    // skillCode unset.
                    const std::string weapon = JSONUtil::getStr(&row, {"openWeapons"});
                    if (!weapon.empty())
                        if (std::string code = m_env.firstWeaponEquip(weapon); !code.empty())
                            m_rightInfo->skillCode = code;
                }
    } else {
        if (const auto info = game::MercenaryManager::getMercenaryInfo(answer.ownerId))
            heroFigures(*m_rightInfo, *info);
        m_rightInfo->itemCode = answer.ownerId;
        m_rightInfo->isPlayer = false;
        // A hero's rank rows are in its own configuration, unlike the player's, which are in the
        // global settings.
        const base::JsonValue* rows =
            JSONUtil::getObject(game::MercenaryManager::getMercenaryConfig(answer.ownerId), {"equipmentRankSetting"});
        if (rows && rows->IsArray())
            for (const auto& row : rows->GetArray())
                if (JSONUtil::getInt(&row, {"rank"}) == newRank) {
                    const base::JsonValue* skills = JSONUtil::getObject(&row, {"openSkills"});
                    // Only the first unlocked skill is passed on, even if the row lists several.
                    if (skills && skills->IsArray() && !skills->Empty())
                        m_rightInfo->skillCode = JSONUtil::getStr(&(*skills)[0], {"skillCode"});
                }
    }
    // The new rank on screen at once: its answer follows the records the world sent.
    if (answer.ownerId == m_currentMerID) {
        refeshInfo(m_currentMerID);
        onEquipRefesh(m_currentMerID);
    }
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    // A second answer within the delay replaces the waiting call, so one comparison appears, with
    // the latest figures.
    if (m_comparisonCall)
        ui::WindowKit::stopOnUiJuggler(m_comparisonCall);
    m_comparisonCall = std::make_shared<scene::DelayedCall>(
        [weak] {
            if (auto self = std::static_pointer_cast<EquipUI>(weak.lock()))
                self->showFullAttr();
        },
        COMPARISON_DELAY);
    ui::WindowKit::startOnUiJuggler(m_comparisonCall);
}

void EquipUI::showFullAttr()
{
    if (m_comparisonCall) {
        ui::WindowKit::stopOnUiJuggler(m_comparisonCall);
        m_comparisonCall.reset();
    }
    if (m_leftInfo && m_rightInfo)
        m_env.showFullAttr(*m_leftInfo, *m_rightInfo, game::FullAttrTypeList::ADVANCE);
    // Both sets are dropped even if nothing was shown, so figures from one rank-up can't be paired
    // with those of the next.
    m_leftInfo.reset();
    m_rightInfo.reset();
}

} // namespace kv::items
