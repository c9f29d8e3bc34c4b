/*
 * Supplies what the single-item tip adds to its queueing base: which gain notices it accepts, the
 * description text for the item on show, and the sound of a tap.
 */
#include "items/ItemAddTipUI.h"

#include <string>

#include "base/JSONUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "game/item/GameItemManager.h"
#include "net/messages/bag/playerBag.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/GameItemEnums.h"

namespace kv::items {

using base::JSONUtil;

ItemAddTipUI::ItemAddTipUI(net::GameClient* client)
    : QueuedItemTipUI(LAYOUT, REG_UI_NAME, UI_RES, "background", client)
{
    member("pointStar", m_pointStar);
}

bool ItemAddTipUI::takes(const net::messages::PlayerItemAddedNotify& notify) const
{
    // Both tests must pass: assembling is the one source accepted, and even that is refused if
    // isUnShowType lists it.
    return !ui::GameItemFromType::isUnShowType(notify.fromType) &&
           notify.fromType == ui::GameItemFromType::FROM_ASSEMBLE;
}

void ItemAddTipUI::describe(const base::JsonValue& config)
{
    if (!m_txtItemRemark)
        return;
    if (JSONUtil::getInt(&config, {"type"}) == ui::GameItemType::EQUIPMENT) {
        std::string lines;
        const base::JsonValue* attrs = JSONUtil::getObject(&config, {"properties", "baseAttr"});
        // Each entry adds its own line, name:value. Without a baseAttr array the text is set
        // empty, so the description of the item before does not linger.
        if (attrs && attrs->IsArray())
            for (const auto& entry : attrs->GetArray())
                lines += game::GameItemManager::getEquipmentAttrName(JSONUtil::getInt(&entry, {"attr"})) + ":" +
                         JSONUtil::getStr(&entry, {"value"}) + "\n";
        m_txtItemRemark->setText(lines);
    } else {
        m_txtItemRemark->setText(JSONUtil::getStr(&config, {"remark"}));
    }
}

void ItemAddTipUI::onTap() { engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_ITEMADDTIP_BTN); }

} // namespace kv::items
