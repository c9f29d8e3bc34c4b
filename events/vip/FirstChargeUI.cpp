/*
 * Builds a row of gift icons from the configuration once, when the window is constructed, and
 * reacts to the charge button, the close button and taps on icons. Each slot is both a child of
 * m_pointItems, which draws it, and an entry of m_allIcons, which getIconAnchorage() hands to the
 * base class.
 */
#include "events/vip/FirstChargeUI.h"

#include "base/Numbers.h"
#include "events/vip/VipChargeUI.h"
#include "events/vip/VipRules.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::events {

FirstChargeUI::FirstChargeUI(const base::JsonValue* openServerConfig)
    : IconItemUIBase(LAYOUT)
    , m_config(openServerConfig)
    , m_bg(std::make_shared<scene::Sprite>())
{
    member("pointItems", m_pointItems);
    member("cmdClose", m_cmdClose);
    member("btnCharge", m_btnCharge);
}

ui::KvUIBase::DisplayObjectPtr FirstChargeUI::getOtherComponent(const ui::LayoutChild& child)
{
    return ui::atlasChild(child, UI_RES);
}

void FirstChargeUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Scaled images and parts named "bg_" go into one sprite, so the whole background can be
    // flattened as a unit.
    if (object && (child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image ||
                   child.name.find("bg_") != std::string::npos))
        m_bg->addChild(object);
}

void FirstChargeUI::onConstructed()
{
    m_bg->flatten();
    // Keeps the background from taking touches.
    m_bg->setTouchable(false);
    addChildAt(m_bg, 0);
    // A layout without pointItems still needs a parent for the slots, so one is made before
    // initItem() runs.
    if (!m_pointItems) {
        m_pointItems = std::make_shared<scene::Sprite>();
        addChild(m_pointItems);
    }
    initItem();
    if (m_btnCharge) {
        m_btnCharge->setLabel(ui::DiversityManager::getString("activityUI", "payButtn"));
        m_btnCharge->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickCharge(); });
    }
}

void FirstChargeUI::initItem()
{
    const base::JsonValue* items = base::JSONUtil::getObject(m_config, {"firstGift", "items"}, nullptr);
    if (!items || !items->IsObject())
        return;
    const auto n = static_cast<double>(items->MemberCount());
    double i = 0;
    for (const auto& entry : items->GetObject()) {
        // Three items give -195, -65 and 65: each step is 130 wide and the row starts half its
        // width left of the origin.
        const double at = SLOT_STEP * i - SLOT_STEP / 2 * n;
        // Counted before the skip below, so an entry without an icon still uses up its place.
        ++i;
        const std::string code(entry.name.GetString(), entry.name.GetStringLength());
        // An empty code keeps its place empty: the others stand where they would have.
        auto icon = code.empty() ? nullptr : ui::getGameItemIcon(code, nullptr);
        if (!icon)
            continue;
        auto slot = ui::IconItemAnchorage::create(SLOT_SIZE, SLOT_SIZE);
        slot->setAutoShowAnchorageBg(true);
        slot->setLockDrag(true);
        slot->setDisableRankBG(false);
        icon->setItemCount(base::toInt32(base::JSONUtil::toNumber(entry.value)));
        slot->setX(at);
        slot->addIcon(icon);
        m_pointItems->addChild(slot);
        m_allIcons.push_back(slot);
    }
}

void FirstChargeUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    // The empty check keeps a repeated show from adding a second listener.
    if (m_cmdClose && !m_closeListener)
        m_closeListener = m_cmdClose->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickClose(); });
}

void FirstChargeUI::onCloseUI()
{
    IconItemUIBase::onCloseUI();
    // Leaves the subscription empty, so the next onShowUI() subscribes again.
    m_closeListener.reset();
}

void FirstChargeUI::onClickClose()
{
    // Closes this very instance instead of going by the window name, as more than one can exist.
    // shared_from_this() needs the window to be owned by a shared_ptr.
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()));
}

void FirstChargeUI::onClickCharge() { ui::KvUIManager::showUI(ui::WindowName::VipChargeUI, true, true); }

void FirstChargeUI::onClickIcon(const IconPtr& icon, std::int32_t) { ui::GameTipsUI::showItemTips(icon); }

} // namespace kv::events
