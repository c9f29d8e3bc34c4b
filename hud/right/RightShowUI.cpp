/*
 * Runs a drop-down menu of up to five buttons behind one toggle image. A tap on the toggle goes
 * through openList to toggle, which flips m_isOpen, lays or lifts the touch mask and tweens the
 * buttons of m_btnList; a tap on the mask, or a button whose handler goes through, ends in
 * returnPoint, which folds the menu at once. The toggle, list and red point are set up in
 * onConstructed, so toggle must not run before it. checkMsg and merUpChek keep the badges in
 * m_badges, and checkMsg derives the red point of the closed toggle from them.
 */
#include "hud/right/RightShowUI.h"

#include <algorithm>
#include <cmath>

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "hud/HudArt.h"
#include "hud/HudGates.h"
#include "hud/HudServices.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "scene_events/geom/Matrix.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::hud {

// The menu.

namespace {
constexpr std::string_view kOpenSound = ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES;
constexpr std::string_view kToggleSound = "effectSound/ui/itemAddTipBtn.mp3";
constexpr double kButtonScale = 0.8;
} // namespace

RightShowUI::RightShowUI()
    : KvUIBase(LAYOUT)
{
    member("clickImg", m_clickImg);
    member("btn_bag", m_btnBag);
    member("btn_mercenary", m_btnMercenary);
    member("btn_friend", m_btnFriend);
    member("btn_task", m_btnTask);
    member("btn_martix", m_btnMartix);
}

RightShowUI::~RightShowUI()
{
    // Covers a menu that goes away without destory, which sets the id back to 0. The registered
    // check captures this, so it must not outlive the menu.
    if (m_checkId)
        PopMsg::delCheck(m_checkId);
}

ui::KvUIBase::DisplayObjectPtr RightShowUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::ImageButton)
        return HudArt::imageButton(UI_RES, child, kButtonScale);
    if (child.base == ui::LayoutBase::Image) {
        // The layout may name an atlas frame of its own; without one the child's name doubles as
        // the frame name.
        const std::string frame = child.str("imageName").value_or(child.name);
        return HudArt::image(UI_RES, frame, child.width, child.height, 0x3A5A7A);
    }
    return nullptr;
}

void RightShowUI::onConstructed()
{
    // Heroes, formation, bag, friends, tasks: the drop order.
    for (const auto& button : {m_btnMercenary, m_btnMartix, m_btnBag, m_btnFriend, m_btnTask}) {
        // A missing button leaves no gap, since rows come from the index in m_btnList: without
        // m_btnMartix the bag button moves from index 2 (y 325) to index 1 (y 215).
        if (!button)
            continue;
        button->setVisible(false);
        m_btnList.push_back(button);
    }
    m_clickSp = std::make_shared<scene::Sprite>();
    if (!m_clickImg) {
        m_clickImg = HudArt::image(UI_RES, "clickOut", 80, 80, 0x3A5A7A);
        member("clickImg", m_clickImg);
    }
    // The hosts place the menu by its toggle: the layout's columns start at the menu's own x.
    const double shiftX = m_clickImg->x();
    // With the toggle at x 30, a button at 45 ends at 15. shiftX is read before the loop because
    // the loop can move the toggle as well.
    for (std::int32_t i = 0; i < numChildren(); ++i)
        getChildAt(i)->setX(getChildAt(i)->x() - shiftX);
    m_clickImg->removeFromParent();
    m_clickSp->addChild(m_clickImg);
    // Index 0 keeps the toggle group beneath the buttons, which fold back over it.
    addChildAt(m_clickSp, 0);
    m_pImg = HudArt::redPoint();
    m_clickSp->addChild(m_pImg);
    m_pImg->setX(m_clickImg->x() + m_clickImg->width() - m_pImg->width());
    m_pImg->setY(m_clickImg->y());
    // The point is a sibling of the toggle image and overlaps its corner. If it took touches, a
    // tap there would miss the listener on m_clickImg.
    m_pImg->setTouchable(false);
    m_pImg->setVisible(false);
    m_toggleTouch = m_clickImg->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
        if (auto* touch = dynamic_cast<scene::TouchEvent*>(&event))
            openList(*touch);
    });
    const auto on = [this](const std::shared_ptr<ui::KvButton>& button, void (RightShowUI::*handler)()) {
        if (button)
            button->addEventListener(scene::Event::TRIGGERED, [this, handler](scene::Event&) { (this->*handler)(); });
    };
    on(m_btnBag, &RightShowUI::onPersonHander);
    on(m_btnMercenary, &RightShowUI::onMercenaryHander);
    on(m_btnFriend, &RightShowUI::onClickFriend);
    on(m_btnMartix, &RightShowUI::onMatrixHander);
    on(m_btnTask, &RightShowUI::onTaskHander);
    using namespace net::messages;
    // The notifications serve only as a signal: merUpChek asks heroCanUp afresh instead of reading
    // their contents.
    m_listeners.onAny<MercenaryCheckNotify, MercenaryEquipmentCheckNotify, PlayerGoldCheckNotify, PlayerLevelUpNotify,
                      PlayerBagItemCheckNotify>([this] { merUpChek(); });
}

ui::KvButton* RightShowUI::button(std::string_view name) const { return find<ui::KvButton>(name); }

void RightShowUI::setPointADP(double x, double y)
{
    setX(x);
    setY(y);
    // Hosts may place the menu repeatedly, yet one check is registered. An id of 0 means the timer
    // kept nothing, so the next placement tries again.
    if (!m_checkId)
        m_checkId = PopMsg::regCheck([this](const std::map<std::string, bool>& dic) { checkMsg(dic); });
}

void RightShowUI::destory()
{
    if (m_checkId)
        PopMsg::delCheck(m_checkId);
    // The zero keeps the destructor from deleting the same check twice. Timer and listeners are
    // detached before the base tears down the children that their callbacks would touch.
    m_checkId = 0;
    m_listeners.removeAll();
    KvUIBase::destory();
}

void RightShowUI::openList(scene::TouchEvent& event)
{
    scene::Touch* touch = event.getTouch(this);
    // Only the end of a touch counts; reacting to its other phases too would flip the menu several
    // times per tap.
    if (!touch || touch->phase() != scene::TouchPhase::ENDED)
        return;
    toggle();
}

void RightShowUI::setToggleFrame(bool open)
{
    auto* image = dynamic_cast<scene::Image*>(m_clickImg.get());
    if (!image)
        return;
    // If the frame cannot be found, the toggle keeps its present picture. The size is readjusted
    // because the two frames need not be equally large.
    if (auto texture = ui::UITextureCache::getSubUITextureByRes(UI_RES, open ? "clickIn" : "clickOut", false, 1)) {
        image->setTexture(texture);
        image->readjustSize();
    }
}

void RightShowUI::toggle()
{
    // Flipped first, because isShowBtnUI reads m_isOpen, both here and when a tween completes.
    m_isOpen = !m_isOpen;
    setMask(m_isOpen);
    setToggleFrame(m_isOpen);
    if (m_isOpen) {
        engine::GameSoundManager::playEffectSound(kToggleSound);
        // On opening, the buttons must be visible before they move. On closing they stay visible
        // while they slide, and the tween's completion hides them.
        isShowBtnUI();
    }
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    for (std::size_t i = 0; i < m_btnList.size(); ++i) {
        const auto& button = m_btnList[i];
        // A second tap within the 0.3 seconds would otherwise leave two tweens pulling the same
        // button towards different rows.
        if (juggler)
            juggler->removeTweens(button.get());
        const double x = m_clickImg->x() + 10;
        // Open rows lie at 105, 215, 325, 435 and 545; closing gathers every button at 105.
        const double y = m_isOpen ? FIRST_Y + STEP_Y * static_cast<double>(i) : FIRST_Y;
        // Without a juggler nothing would advance a tween, so the buttons jump straight to their
        // end state.
        if (!juggler) {
            button->setX(x);
            button->setY(y);
            isShowBtnUI();
            continue;
        }
        auto tween = std::make_shared<scene::Tween>(button, TWEEN_S, scene::Transitions::EASE_OUT_BACK);
        tween->moveTo(x, y);
        tween->setOnComplete([this] { isShowBtnUI(); });
        juggler->add(tween);
    }
    // Cleared on opening and closing alike. If a badge still calls for it, the next checkMsg on a
    // closed menu brings it back.
    m_pImg->setVisible(false);
}

void RightShowUI::isShowBtnUI()
{
    for (const auto& button : m_btnList)
        button->setVisible(m_isOpen);
}

void RightShowUI::returnPoint()
{
    // Folds without animation. A tween still under way ends in isShowBtnUI, which by then reads
    // m_isOpen as false and keeps the buttons hidden.
    for (const auto& button : m_btnList) {
        button->setVisible(false);
        button->setY(CLOSED_Y);
    }
    setToggleFrame(false);
    m_isOpen = false;
    setMask(false);
}

void RightShowUI::setMask(bool value)
{
    if (value) {
        if (!m_mask)
            m_mask = getPopupMarkDisplay();
        // With no mask to be had the menu still opens, but a tap outside does not fold it.
        if (!m_mask)
            return;
        m_maskTouch = m_mask->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
            auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
            if (touch) {
                scene::Touch* t = touch->getTouch(this);
                if (t && t->phase() == scene::TouchPhase::ENDED)
                    returnPoint();
            }
        });
        const scene::Rectangle& view = ui::KvUIManager::uiView();
        // The mask is a child of the menu, so the menu's own position is subtracted: view.x of -64
        // and a menu at 900 give -964. The width grows by the offset's size, so 1280 becomes 1344.
        m_mask->setX(view.x - x());
        m_mask->setY(view.y - y());
        m_mask->setWidth(std::max(1.0, view.width + std::abs(view.x)));
        m_mask->setHeight(std::max(1.0, view.height + std::abs(view.y)));
        // Index 0 puts the mask under the toggle and the buttons, which therefore still receive
        // their touches.
        addChildAt(m_mask, 0);
        return;
    }
    if (!m_mask)
        return;
    m_maskTouch.reset();
    m_mask->removeFromParent();
    m_mask->dispose();
    m_mask.reset();
}

void RightShowUI::checkOpenUI(std::string_view str)
{
    // The handlers call this only after their own window was shown, so a failed show leaves the
    // other windows alone. The window named by str is skipped, or it would close again at once.
    for (const std::string_view name : OPEN_UI) {
        if (name == str)
            continue;
        if (auto window = ui::KvUIManager::getRegedUIInstance(name))
            ui::KvUIManager::closeUI(window, false, false, false);
    }
}

void RightShowUI::onMercenaryHander()
{
    auto window = ui::KvUIManager::getRegedUIInstance(ui::WindowName::mercenaryNewUI);
    // If the window is already up, the tap just folds the menu.
    if (!window || !window->thisUiIsShow()) {
        if (ui::KvUIManager::showUI(ui::WindowName::mercenaryNewUI, true, true))
            checkOpenUI(ui::WindowName::mercenaryNewUI);
    }
    returnPoint();
}

void RightShowUI::onMatrixHander()
{
    // Folded before the checks, so the menu also closes when the window is already open and only a
    // message appears.
    returnPoint();
    auto window = ui::KvUIManager::getRegedUIInstance(ui::WindowName::ContinualSkill);
    if (window && window->thisUiIsShow()) {
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("continual", "hasOpen"));
        return;
    }
    if (ui::KvUIManager::showUI(ui::WindowName::ContinualSkill, true, false))
        checkOpenUI(ui::WindowName::ContinualSkill);
}

void RightShowUI::onPersonHander()
{
    if (ui::KvUIManager::centerShowUI(ui::WindowName::bagUI, true))
        checkOpenUI(ui::WindowName::bagUI);
    returnPoint();
}

void RightShowUI::onClickFriend()
{
    if (ui::KvUIManager::showUI(ui::WindowName::FriendNewUI, true, true))
        checkOpenUI(ui::WindowName::FriendNewUI);
    returnPoint();
}

void RightShowUI::onTaskHander()
{
    // Refused, the menu stays open.
    if (!gateOf("btn_task").pass())
        return;
    if (ui::KvUIManager::showUI(ui::WindowName::taskUI, true, true))
        checkOpenUI(ui::WindowName::taskUI);
    returnPoint();
    engine::GameSoundManager::playEffectSound(kOpenSound);
}

game::FeatureGate RightShowUI::gateOf(std::string_view button)
{
    // Names other than btn_task get a gate that lets them through.
    return button == "btn_task" ? HudGates::task() : game::FeatureGate::always();
}

bool RightShowUI::hasBadge(std::string_view button) const
{
    const auto it = m_badges.find(button);
    // A cleared badge leaves its name in the map with an empty slot, so finding the name is not
    // enough.
    return it != m_badges.end() && it->second;
}

void RightShowUI::setBadge(std::string_view name, bool on)
{
    ui::KvButton* target = button(name);
    if (!target)
        return;
    auto* imageButton = dynamic_cast<ui::KvImageButton*>(target);
    auto& slot = m_badges[std::string(name)];
    if (!on) {
        if (imageButton)
            imageButton->clearPromptDisplay();
        else if (slot)
            slot->removeFromParent();
        slot.reset();
        return;
    }
    // The prompt timer repeats its answer every tick; a badge already up is left as it is instead
    // of being stacked.
    if (slot)
        return;
    auto holder = std::make_shared<scene::Sprite>();
    auto point = HudArt::redPoint();
    point->setY(-50);
    point->setPivotX(-20);
    holder->addChild(point);
    slot = holder;
    // An image button holds the badge as its prompt display, which is why clearing goes through
    // clearPromptDisplay. For other buttons the badge is a plain child and is removed as one.
    if (imageButton) {
        imageButton->setPromptDisplay(holder);
    } else {
        holder->setX(target->width() - 20);
        holder->setY(50);
        target->addChild(holder);
    }
}

void RightShowUI::checkMsg(const std::map<std::string, bool>& dic)
{
    // Placed before its layout arrived (or with none to arrive): there is no menu yet to mark.
    if (!m_pImg)
        return;
    const auto it = dic.find("task_msg");
    // A missing key counts as no waiting task.
    const bool task = it != dic.end() && it->second;
    if (task) {
        setBadge("btn_task", true);
        if (!m_isOpen)
            m_pImg->setVisible(true);
    } else {
        setBadge("btn_task", false);
    }
    // While the menu is open the red point is not raised, since the badges on the buttons show the
    // same thing. It goes out here only when neither the task answer nor the mercenary badge calls
    // for it.
    if (hasBadge("btn_mercenary") && !m_isOpen)
        m_pImg->setVisible(true);
    if (!task && !hasBadge("btn_mercenary"))
        m_pImg->setVisible(false);
}

void RightShowUI::merUpChek()
{
    // Dropped and then raised again on a yes. The toggle's red point is not touched here; it
    // follows at the next checkMsg.
    setBadge("btn_mercenary", false);
    if (HudServices::ask(&HudSources::heroCanUp, false))
        setBadge("btn_mercenary", true);
}

std::optional<scene::Point> RightShowUI::getElementPoint(std::string_view targetName, scene::Point* resultPoint)
{
    scene::DisplayObject* child = nullptr;
    if (targetName == "clickImg")
        child = m_clickImg.get();
    else
        child = button(targetName);
    if (!child)
        return std::nullopt;
    // Takes the middle of the child and expresses it in the menu's coordinates, whatever parents
    // lie between, such as the toggle's m_clickSp.
    const scene::Matrix matrix = child->getTransformationMatrix(this);
    const scene::Point local = matrix.transformPoint(scene::Point{child->width() * 0.5, child->height() * 0.5});
    if (resultPoint) {
        const scene::Rectangle& view = ui::KvUIManager::uiView();
        // A caller that passes resultPoint gets shifted coordinates, both there and as the return
        // value; without it the menu's own coordinates come back. With the view at 0, 0, a local
        // point of 50, 60 becomes 1092, 89.
        resultPoint->x = local.x + 1152 - view.x - 110;
        resultPoint->y = local.y + view.y + 29;
        return *resultPoint;
    }
    return local;
}

void RightShowUI::regCondition(std::function<RightShowUI*()> townMenu)
{
    // One function serves both condition names and finds the menu at each evaluation, so a menu
    // may come and go after registration.
    const auto fun = [townMenu = std::move(townMenu)](const std::string& name, const base::JsonValue& checkValue) {
        game::ConditionResult result(false);
        RightShowUI* menu = nullptr;
        if (name == "normalRightVisible" && townMenu)
            menu = townMenu();
        if (name == "actRightVisible")
            menu = HudServices::ask(&HudSources::campaignRightMenu, nullptr);
        // No menu fails the condition, even when the value asks for a closed one.
        if (!menu)
            return result;
        bool wanted = false;
        if (checkValue.IsBool())
            wanted = checkValue.GetBool();
        else if (checkValue.IsNumber())
            wanted = checkValue.GetDouble() != 0;
        else
            return result;
        // The condition holds when the state matches the value: true or a non-zero number asks for
        // an open menu, false or 0 for a closed one.
        result.result = menu->isOpen() == wanted;
        return result;
    };
    game::ConditionManager::regConditionFunction("actRightVisible", fun);
    game::ConditionManager::regConditionFunction("normalRightVisible", fun);
}

} // namespace kv::hud
