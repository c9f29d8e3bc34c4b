/*
 * Works out whether worn items can be ranked up or levelled up and shows the result as arrows, on
 * the equipment icons and on the owners' icons in the bar. Two const tests, itemCanRankUp and
 * itemCanLevelUp, feed three scans: the shown owner's slots, the fighting mercenaries and the
 * player. The scans share m_isLevelup and clear it on entry, so the flag speaks only for the scan
 * that ran last.
 */
#include "items/equip/EquipUI.h"

#include "base/JSONUtil.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "items/BagUI.h"
#include "items/equip/EquipMerIconBar.h"
#include "items/equip/EquipScreenSurroundings.h"
#include "items/equip/EquipUIInternal.h"
#include "items/equip/EquipUpInfoUI.h"
#include "items/equip/PlayerEquipmentManager.h"
#include "items/equip/UpgradeScan.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/items.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/widgets/PlayerShowBoothBox.h"

namespace kv::items {

using base::JSONUtil;
using namespace net::messages;

bool EquipUI::itemCanRankUp(std::string_view itemCode) const
{
    const base::JsonValue* config = game::GameItemManager::getItemConfig(itemCode);
    return config && m_env.assembleRuleCanbe(JSONUtil::getInt(config, {"properties", "upgradeAssRuleId"}), itemCode);
}

bool EquipUI::itemCanLevelUp(std::string_view itemCode, std::int32_t level) const
{
    const auto& info = equip_ui::player();
    const base::JsonValue* settings = game::NumberSetting::configObj();
    // The gate is the player's own level, even when the item is worn by a mercenary.
    if (!info || static_cast<std::int32_t>(info->level) < JSONUtil::getInt(settings, {"equipUpgradeLevel"}, 0))
        return false;
    const base::JsonValue* config = game::GameItemManager::getItemConfig(itemCode);
    // With a cap of 0 even an unlevelled item stops here, since 0 >= 0.
    if (level >= JSONUtil::getInt(config, {"properties", "maxLevel"}, 0))
        return false;
    const base::JsonValue* materials = JSONUtil::getObject(config, {"properties", "upgradeItems"});
    if (!materials || !materials->IsArray())
        return false;
    // Counts add up across the material kinds: 2 of one and 3 of another reach the threshold of 5,
    // though neither does alone.
    std::int64_t total = 0;
    for (const auto& code : materials->GetArray()) {
        total += m_env.bagItemCount(JSONUtil::toText(code));
        if (total >= EquipUpInfoUI::MATERIAL_PROMPT)
            return true;
    }
    return false;
}

void EquipUI::checkAndPromptEquipUpgrade(bool checkNow)
{
    m_isLevelup = false;
    if (!checkNow) {
        // The flag has already been cleared, so until the delayed scan runs it reads false.
        scanAfterBurst(m_checkEquipUpgradeCaller, *this, PROMPT_DELAY);
        return;
    }
    ++m_promptScans;
    m_promptedKinds.clear();
    // The player's items need no unlocking; a mercenary's may rank up only while isMercenaryUp()
    // holds.
    const bool mayRankUp = isPlayer(m_currentMerID) || game::NumberSetting::isMercenaryUp();
    for (const auto& [kind, slot] : m_equipIconAnchorageMap) {
        auto icon = std::dynamic_pointer_cast<ui::EquipIconItem>(slot->uiIcon());
        if (!icon)
            continue;
        bool prompted = false;
        // Rank-up is tested first. An icon that passes keeps the sub-icon it has; one that fails
        // loses it here, and the level test below may put an arrow back.
        if (itemCanRankUp(icon->itemCode()) && mayRankUp) {
            prompted = true;
            if (!icon->subIconImage())
                icon->setSubIcon(ui::CommonAtlas::getCommonImage("levelup"));
        } else {
            icon->clearSubIcon();
        }
        if (!prompted && itemCanLevelUp(icon->itemCode(), icon->equipLevel())) {
            prompted = true;
            icon->setSubIcon(ui::CommonAtlas::getCommonImage("levelup"));
        }
        if (prompted) {
            m_isLevelup = true;
            m_promptedKinds.insert(kind);
        }
    }
}

void EquipUI::checkAndFightingMerUpgrade()
{
    m_isLevelup = false;
    for (const std::string& id : game::MercenaryManager::fightMercenaryIds()) {
        const auto* worn = game::MercenaryManager::mercenaryEquipMap(id);
        const auto bar = m_mercenaryBarObj.find(id);
        if (!worn || bar == m_mercenaryBarObj.end() || !bar->second->upImage())
            continue;
        for (const auto& [kind, item] : *worn) {
            if (!item)
                continue;
            const bool rank = itemCanRankUp(item->itemCode);
            // Here the level test counts only for an item that fails the rank test.
            if ((rank && game::NumberSetting::isMercenaryUp()) ||
                (!rank && itemCanLevelUp(item->itemCode, static_cast<std::int32_t>(item->level)))) {
                bar->second->upImage()->setVisible(true);
                m_isLevelup = true;
                // Leaves this mercenary's items only; the outer loop goes on to the next one.
                // Stopping at the first hit also keeps a later item from hiding the arrow again.
                break;
            }
            bar->second->upImage()->setVisible(false);
        }
    }
}

void EquipUI::checkRoleBarPromptEquipUpgrade()
{
    m_isLevelup = false;
    if (!equip_ui::player())
        return;
    // The player sits in the same bar map as the mercenaries, keyed by playerId.
    const auto bar = m_mercenaryBarObj.find(equip_ui::player()->playerId);
    if (bar == m_mercenaryBarObj.end() || !bar->second->upImage())
        return;
    for (const auto& [kind, item] : m_model.equipArray()) {
        if (!item)
            continue;
        // These are the player's own items, so isMercenaryUp() plays no part.
        if (itemCanRankUp(item->itemCode) || itemCanLevelUp(item->itemCode, static_cast<std::int32_t>(item->level))) {
            bar->second->upImage()->setVisible(true);
            m_isLevelup = true;
            return;
        }
        bar->second->upImage()->setVisible(false);
    }
}

} // namespace kv::items
