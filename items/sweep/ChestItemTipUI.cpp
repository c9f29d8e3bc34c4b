/*
 * Specialises the queued item tip for chest gains: takes() filters the notifications, onPopIn()
 * adds the sound and two bursts, and releaseBursts() removes them when the item is done, before
 * the next opening and at destruction.
 */
#include "items/sweep/ChestItemTipUI.h"

#include "engine/sound/GameSoundManager.h"
#include "net/messages/bag/playerBag.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/GameItemEnums.h"

namespace kv::items {

ChestItemTipUI::ChestItemTipUI(net::GameClient* client)
    : QueuedItemTipUI(LAYOUT, REG_UI_NAME, UI_RES, "bg", client)
{
    member("pointCenterTop", m_pointCenterTop);
    member("pointBg", m_pointBg);
    member("pointCenterBottom", m_pointCenterBottom);
}

ChestItemTipUI::~ChestItemTipUI() { releaseBursts(); }

void ChestItemTipUI::onConstructed()
{
    QueuedItemTipUI::onConstructed();
    if (m_txtItemRemark)
        m_txtItemRemark->setVisible(false);
}

// Both the sweep switch and the origin must agree; a chest gain is still turned down if its type
// is listed as not shown.
bool ChestItemTipUI::takes(const net::messages::PlayerItemAddedNotify& notify) const
{
    return m_isShowUi && !ui::GameItemFromType::isUnShowType(notify.fromType) &&
           notify.fromType == ui::GameItemFromType::FROM_CHEST;
}

void ChestItemTipUI::onPopIn()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_ACTMAP_PICK_CHEST);
    // Earlier bursts go first, since the assignments below would overwrite the only handles kept
    // here.
    releaseBursts();
    m_effectLight = ui::KvUIManager::showUIEffect(CHEST_LIGHT, 0, 0, this, 1, {}, m_pointBg.get());
    m_effectStar = ui::KvUIManager::showUIEffect(CHEST_STAR, 0, 0, this, 1, {}, m_pointCenterTop.get());
}

void ChestItemTipUI::recoveryToInit()
{
    // Restores the default, so a switch left off does not silence later chests.
    m_isShowUi = true;
    QueuedItemTipUI::recoveryToInit();
}

void ChestItemTipUI::releaseBursts()
{
    // Looping over the members' addresses lets reset() clear the members themselves, so repeated
    // calls do nothing.
    for (std::shared_ptr<scene::DisplayObject>* burst : {&m_effectLight, &m_effectStar}) {
        if (*burst) {
            (*burst)->removeFromParent(true);
            burst->reset();
        }
    }
}

} // namespace kv::items
