/*
 * Builds and drives the two kinds of list bar in the events window: an award row and an activity
 * tab. Both bind their controls by name while a layout is parsed, and most later calls check those
 * pointers because a layout may lack a control. A row starts with its button and claimed mark
 * hidden; setButtonLabel then picks the state, and a click acts on the label that state left. A
 * tab animates its own scale on selection and shows its red dot by adding it to or removing it
 * from the icon slot.
 */
#include "events/openserver/OpenServerItem.h"

#include <algorithm>

#include "base/LooseJson.h"
#include "base/Numbers.h"
#include "game/GameContext.h"
#include "game/misc/CharManager.h"
#include "kit/Scale9Image.h"
#include "net/GameClient.h"
#include "net/messages/shop/openServer.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/MemberTable.h"
#include "ui/WindowName.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/icon/UIIconItemBase.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::events {

namespace {

// An icon-slot placeholder becomes a 100 x 100 slot with five of its options.
std::shared_ptr<scene::DisplayObject> slotOf(const ui::LayoutChild& child)
{
    if (child.base != ui::LayoutBase::IconAnchorage)
        return nullptr;
    return ui::IconItemAnchorage::fromLayout(child, ui::KvIconUIBase::SLOT_SIZE);
}

std::string drawLabel() { return ui::DiversityManager::getString("activityUI", "drawStart"); }
// This text also serves as a mode: onClickDraw compares the button's label with it to tell paying
// from claiming.
std::string payLabel() { return ui::DiversityManager::getString("activityUI", "payButtn"); }

} // namespace

// Copies the configuration first, because the title and the award icons below are read from
// m_config. The layout is parsed next, and everything after works on the controls it bound.
OpenServerItem::OpenServerItem(const base::JsonValue& config, std::string actCode)
    : m_actCode(std::move(actCode))
{
    m_config.copyFrom(config);
    ui::MemberTable members;
    std::shared_ptr<ui::UIIconAnchorage> bags[SLOTS];
    members.add("bag0", bags[0]);
    members.add("bag1", bags[1]);
    members.add("bag2", bags[2]);
    members.add("txtTitle", m_txtTitle);
    members.add("cmdDraw", m_cmdDraw);
    members.add("imageFetch", m_imageFetch);
    members.add("bgBox", m_bgBox);
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::find(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, &slotOf);
    // Slots the layout lacks are left out, so m_bagList has no gaps: without bag1, bag2 becomes
    // m_bagList[1].
    for (const auto& bag : bags)
        if (bag)
            m_bagList.push_back(bag);
    // Without its picture the mark is a blank that still tells the row's state.
    if (!m_imageFetch) {
        m_imageFetch = std::make_shared<scene::Sprite>();
        addChild(m_imageFetch);
    }
    refeshTitle();
    // Button and mark both stay hidden until setButtonLabel gives the row a state.
    if (m_cmdDraw) {
        m_cmdDraw->setLabel(drawLabel());
        m_cmdDraw->setVisible(false);
    }
    if (m_imageFetch)
        m_imageFetch->setVisible(false);
    for (const auto& slot : m_bagList) {
        slot->setScaleX(SLOT_SCALE);
        slot->setScaleY(SLOT_SCALE);
        slot->clearIcon(true);
    }
    // The awards are an object of item code to count, shown in the order of its members.
    const base::JsonValue* items = base::JSONUtil::getObject(&m_config, {"onFinished", "receiveItems"}, nullptr);
    if (items && items->IsObject()) {
        std::size_t counter = 0;
        for (const auto& entry : items->GetObject()) {
            // Awards beyond the available slots are not drawn: with three slots, a fourth entry
            // ends the loop.
            if (counter >= m_bagList.size())
                break;
            const std::string code(entry.name.GetString(), entry.name.GetStringLength());
            // An empty code keeps its slot empty; the next award takes the next slot.
            if (auto icon = code.empty() ? nullptr : ui::getGameItemIcon(code, nullptr)) {
                icon->setItemCount(base::loose::toInt(&entry.value));
                m_bagList[counter]->addIcon(icon);
            }
            // Counts entries, not icons, so a code that yields no icon also uses up its slot. With
            // codes A, "" and B, A lands in slot 0 and B in slot 2.
            ++counter;
        }
    }
    // The listener holds a bare this; destroy() removes it.
    if (m_cmdDraw)
        m_cmdDraw->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickDraw(); });
}

void OpenServerItem::refeshTitle()
{
    if (m_txtTitle)
        m_txtTitle->setText(game::CharManager::getSwitchString(base::loose::textAt(m_config, "title")));
}

void OpenServerItem::setDrawName(const std::string& name)
{
    if (m_cmdDraw)
        m_cmdDraw->setName(name);
}

// The mark is used without a check because the constructor puts a blank sprite there when the
// layout has none.
void OpenServerItem::setButtonLabel(std::int32_t i)
{
    if (!m_cmdDraw)
        return;
    if (i == 1) {
        m_cmdDraw->setVisible(false);
        m_imageFetch->setVisible(true);
    } else if (i == 0) {
        m_cmdDraw->setLabel(drawLabel());
        m_cmdDraw->setVisible(true);
        m_imageFetch->setVisible(false);
    } else {
        // Without showChargeBtn the button is hidden and keeps its former label; the label changes
        // only when the button is shown for paying.
        const bool pay = base::loose::boolAt(m_config, "showChargeBtn");
        if (pay)
            m_cmdDraw->setLabel(payLabel());
        m_cmdDraw->setVisible(pay);
        m_imageFetch->setVisible(false);
    }
}

// A click leaves the row's state alone. The row turns to claimed when OpenServerUI receives the
// answer and calls setButtonLabel(1).
void OpenServerItem::onClickDraw()
{
    if (m_cmdDraw && m_cmdDraw->label() == payLabel()) {
        ui::KvUIManager::centerShowUI(ui::WindowName::VipChargeUI, true);
        return;
    }
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(claimRequest());
}

std::shared_ptr<net::messages::ActivityFetchRequest> OpenServerItem::claimRequest() const
{
    auto request = std::make_shared<net::messages::ActivityFetchRequest>();
    request->activityCode = m_actCode;
    // Clamped before the cast, since -1 turned unsigned would be 4294967295. Place 3 is sent as 3,
    // 300 as 255.
    request->activityIndex = static_cast<std::uint32_t>(std::clamp(index(), 0, 255));
    return request;
}

void OpenServerItem::refreshBG()
{
    if (!m_bgBox)
        return;
    // When no textures are found, the box keeps the ones it has.
    if (auto textures = ui::CommonComponentManager::getScale9Textures(isTouchDown() ? "9s_2" : "9s_3"))
        m_bgBox->setTextures(textures);
}

void OpenServerItem::setIsTouchDown(bool value)
{
    if (value == isTouchDown())
        return;
    // The base stores the flag first, because refreshBG reads it back through isTouchDown().
    KvListBarBase::setIsTouchDown(value);
    refreshBG();
}

void OpenServerItem::onTouchDownEnd()
{
    KvListBarBase::onTouchDownEnd();
    refreshBG();
}

// Releases the slots and the click listener before the base class takes down the row itself.
void OpenServerItem::destroy()
{
    for (const auto& slot : m_bagList)
        slot->destory();
    if (m_cmdDraw)
        m_cmdDraw->removeEventListeners(scene::Event::TRIGGERED);
    KvListBarBase::destroy();
}

bool OpenServerItem::buttonShown() const { return m_cmdDraw && m_cmdDraw->visible(); }
// OpenServerUI reads this to learn whether every row of an activity has been claimed.
bool OpenServerItem::fetchedShown() const { return m_imageFetch && m_imageFetch->visible(); }
std::string OpenServerItem::buttonLabel() const { return m_cmdDraw ? m_cmdDraw->label() : std::string(); }
std::string OpenServerItem::titleText() const { return m_txtTitle ? m_txtTitle->text() : std::string(); }

OpenServerListBar::OpenServerListBar(std::string actCode, std::string actIconCode, std::string_view title)
    : m_actCode(std::move(actCode))
    , m_actIconCode(std::move(actIconCode))
{
    ui::MemberTable members;
    std::shared_ptr<scene::DisplayObject> background;
    members.add("iconAnch", m_iconAnch);
    members.add("txtName", m_txtName);
    members.add("bg_9s", background);
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::find(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, &slotOf);
    setName("tab_" + m_actCode);
    // Made transparent, not removed, so it remains a child of the tab.
    if (background)
        background->setAlpha(0);
    if (m_iconAnch) {
        auto icon = std::make_shared<ui::UIIconItemBase>();
        icon->setIconTextureByFrameUrd(m_actIconCode);
        m_iconAnch->addIcon(icon);
    }
    if (m_txtName)
        m_txtName->setText(title);
    m_redPoint = ui::CommonAtlas::getCommonImage("redPoint");
    // A blank stands in for a missing picture, so seTredPoint can use m_redPoint without a check.
    if (!m_redPoint)
        m_redPoint = std::make_shared<scene::Sprite>();
    // Lets the dot stick out 5 past the slot's right edge: a dot 30 wide sits at 100 - 30 + 5 =
    // 75. It has no parent yet, so it is not shown until seTredPoint(true).
    m_redPoint->setX(ui::KvIconUIBase::SLOT_SIZE - m_redPoint->width() + 5);
    m_redPoint->setTouchable(false);
}

OpenServerListBar::~OpenServerListBar()
{
    if (m_tween)
        ui::WindowKit::stopOnUiJuggler(m_tween);
}

// Needs the tab to be owned by a shared_ptr already, because of shared_from_this(). One tween
// object is reused: it is stopped, reset to this tab, given its new target scale and started
// again. m_isSelect changes at once, not when the animation ends, so callers can rely on
// isSelect() straight away.
void OpenServerListBar::showMaxTween(bool max)
{
    if (m_tween)
        ui::WindowKit::stopOnUiJuggler(m_tween);
    auto self = std::static_pointer_cast<scene::DisplayObject>(shared_from_this());
    if (!m_tween)
        m_tween = std::make_shared<scene::Tween>(self, TWEEN_TIME, scene::Transitions::EASE_IN_OUT);
    else
        m_tween->reset(self, TWEEN_TIME, scene::Transitions::EASE_IN_OUT);
    m_tween->scaleTo(max ? SELECTED_SCALE : 1.0);
    ui::WindowKit::startOnUiJuggler(m_tween);
    m_isSelect = max;
}

void OpenServerListBar::seTredPoint(bool vale)
{
    if (!m_iconAnch)
        return;
    // The dot's parent is the only record of whether it is shown, so repeated calls with the same
    // value do nothing.
    if (vale && !m_redPoint->parent())
        m_iconAnch->addChild(m_redPoint);
    else if (!vale && m_redPoint->parent())
        m_redPoint->removeFromParent();
}

bool OpenServerListBar::redPointShown() const { return m_redPoint && m_redPoint->parent(); }

void OpenServerListBar::destroy()
{
    if (m_tween)
        ui::WindowKit::stopOnUiJuggler(m_tween);
    if (m_iconAnch)
        m_iconAnch->destory();
    KvListBarBase::destroy();
}

} // namespace kv::events
