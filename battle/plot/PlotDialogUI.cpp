/*
 * Shows a plot's dialogue band and turns a full tap on the stage into the end of the current
 * dialogue point. Construction creates the pictures, mirrors the right-hand parts, spreads the
 * children over the real view and subscribes to touches. After that, showDialog() clears the band
 * and fills one side, while onTouch() looks up the current control through PlotRun and calls it
 * directly. The arrow's tween is on the UI juggler only between showing and closing.
 */
#include "battle/plot/PlotDialogUI.h"

#include <algorithm>

#include "battle/plot/PlotControlBase.h"
#include "battle/plot/PlotHeads.h"
#include "battle/plot/PlotRun.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/KvMapDisplay.h"
#include "game/misc/CharManager.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

std::shared_ptr<scene::Image> frameImage(std::string_view frame)
{
    return ui::WindowKit::image(PlotDialogUI::UI_RES, frame);
}

} // namespace

PlotDialogUI::PlotDialogUI()
    : KvUIBase(LAYOUT)
{
    // The code below tests these pointers before using them, so a null one costs only its own part
    // of the band.
    member("displayLeftHead", m_displayLeftHead);
    member("displayRightHead", m_displayRightHead);
    member("txtDialogContent", m_txtDialogContent);
    member("txtLeftSpName", m_txtLeftSpName);
    member("txtRightSpName", m_txtRightSpName);
    member("leftNameImage", m_leftNameImage);
    member("rightNameImage", m_rightNameImage);
    member("plotBgImage", m_plotBgImage);
    member("touchImage", m_touchImage);
    member("touchRoundImage", m_touchRoundImage);
}

PlotDialogUI::~PlotDialogUI()
{
    // A juggler that still had the tween would go on moving the arrow of a window that is gone.
    if (m_tween)
        if (scene::Juggler* j = engine::JugglerManager::uiJuggler())
            j->remove(m_tween);
}

// The window the run registered: the window system answers, so nothing of it outlives the run.
PlotDialogUI* PlotDialogUI::inc()
{
    return dynamic_cast<PlotDialogUI*>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME).get());
}

ui::KvUIBase::DisplayObjectPtr PlotDialogUI::getOtherComponent(const ui::LayoutChild& child)
{
    // Only a LocationPoint, or a child with a layout base, is built here; other children get null,
    // as do names not matched below.
    if (child.childKind != ui::ChildKind::LocationPoint && child.base == ui::LayoutBase::None)
        return nullptr;
    const std::string& name = child.name;
    // rfind with position 0 is a prefix test, so displayLeftHead and displayRightHead both match.
    if (name.rfind("display", 0) == 0)
        return std::make_shared<engine::KvMapDisplay>("", PlotRun::plotTextureManager());
    if (name == "leftNameImage" || name == "rightNameImage")
        return frameImage("nameText");
    if (name == "plotBgImage") {
        auto image = frameImage("bg");
        // A first width only; onConstructed() sets the final one once the band's x is known.
        image->setWidth(1152);
        return image;
    }
    if (name == "touchRoundImage")
        return frameImage("arrowsRound");
    if (name == "touchImage")
        return frameImage("arrows");
    return nullptr;
}

void PlotDialogUI::onConstructed()
{
    for (const auto& head : {m_displayLeftHead, m_displayRightHead})
        if (head)
            head->setPivotVAligh("down");
    if (m_displayLeftHead)
        m_displayLeftHead->setPivotHAligh("left");
    // The right head is mirrored by a negative scale, so it faces the opposite way to the left
    // one.
    if (m_displayRightHead)
        m_displayRightHead->setScaleX(-1);
    if (m_rightNameImage) {
        // The flip turns about the pivot, so the pivot goes to the centre first and x and y then
        // make up for it. A plate 200 wide at x 900 gets pivot 100 and x 1000, and still covers
        // 900 to 1100.
        m_rightNameImage->setPivotX(m_rightNameImage->width() / 2);
        m_rightNameImage->setPivotY(m_rightNameImage->height() / 2);
        m_rightNameImage->setScaleX(-1);
        // The pivot moved to the frame's centre: the picture keeps its place.
        m_rightNameImage->setX(m_rightNameImage->x() + m_rightNameImage->pivotX());
        m_rightNameImage->setY(m_rightNameImage->y() + m_rightNameImage->pivotY());
    }
    if (m_touchImage) {
        m_tween = std::make_shared<scene::Tween>(m_touchImage, 0.7);
        m_tween->animate("y", m_touchImage->y() - 20);
        m_tween->setReverse(true);
        m_tween->setRepeatCount(0);
    }
    // The band starts a few pixels left of the screen: it reaches as far past the right edge.
    if (m_plotBgImage)
        m_plotBgImage->setWidth(std::max(designWidth(), ui::KvUIManager::uiView().width) - 2 * m_plotBgImage->x());
    // The name plates sit behind their names.
    for (const auto& text : {m_txtLeftSpName, m_txtRightSpName, m_txtDialogContent})
        if (text)
            addChild(text);
    // Runs after the steps above have placed and sized the children, since it shifts them from
    // wherever they stand.
    adjustUIPosition();
    clearContent();
    addListener();
}

// Moves children outwards from the design area to the edges of the real view. With a design width
// of 1152 and a view of 1352, dx is 100: a child at x 200 goes to 100, one at 900 goes to 1000.
// Shifts start from the current position, so a second call would move everything again.
void PlotDialogUI::adjustUIPosition()
{
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    const double w = designWidth();
    const double h = designHeight();
    // A view with no size yet gives no shift; one smaller than the design gives a negative shift,
    // which draws the children inwards.
    const double dx = view.width > 0 ? (view.width - w) / 2 : 0;
    const double dy = view.height > 0 ? (view.height - h) / 2 : 0;
    if (dx == 0 && dy == 0)
        return;
    for (std::int32_t i = 0; i < numChildren(); ++i) {
        scene::DisplayObject* child = getChildAt(i);
        child->setX(child->x() < w / 2 ? child->x() - dx : child->x() + dx);
        child->setY(child->y() < h / 2 ? child->y() - dy : child->y() + dy);
    }
}

void PlotDialogUI::addListener()
{
    // The window may be built before it is on a stage; the subscription then waits for
    // ADDED_TO_STAGE.
    if (stage()) {
        m_stageTouch = stage()->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& e) { onTouch(e); });
        return;
    }
    m_addedToStage = subscribe(scene::Event::ADDED_TO_STAGE, [this](scene::Event&) {
        // Testing m_stageTouch first avoids replacing a subscription that onShowUI() may already
        // have made.
        if (!m_stageTouch && stage())
            m_stageTouch = stage()->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& e) { onTouch(e); });
    });
}

void PlotDialogUI::onTouch(scene::Event& e)
{
    auto* touch = dynamic_cast<scene::TouchEvent*>(&e);
    // The cast gives null when the current point does not take dialogue taps, and the touch is
    // then ignored.
    auto* control = dynamic_cast<IPlotDialogTaps*>(PlotRun::currentPlotControl());
    // The stage subscription stays in place when the window closes, so thisUiIsShow() is what
    // keeps a hidden band from reacting.
    if (!touch || !control || !thisUiIsShow())
        return;
    if (touch->getTouch(stage(), scene::TouchPhase::BEGAN))
        m_tapBeganFor = control->tapGeneration();
    if (touch->getTouch(stage(), scene::TouchPhase::ENDED)) {
        // If the tap began under generation 7 and the plot has since moved to 8, the numbers
        // differ and the release does nothing.
        const bool sameTap = m_tapBeganFor == control->tapGeneration();
        // Cleared before onNextDialog(), which can move the plot on and close or refill this
        // window before it returns.
        m_tapBeganFor = 0;
        if (sameTap)
            control->onNextDialog();
    }
}

void PlotDialogUI::showDialog(std::int32_t lr, std::string_view spName, std::string_view content,
                              std::string_view headIconRes)
{
    // Speakers may change sides between lines; without this the previous name and head would stay
    // on the other side.
    clearContent();
    // 0 is the left side and any other number the right.
    const bool right = lr != 0;
    const auto& nameImage = right ? m_rightNameImage : m_leftNameImage;
    const auto& nameText = right ? m_txtRightSpName : m_txtLeftSpName;
    const auto& head = right ? m_displayRightHead : m_displayLeftHead;
    if (nameImage)
        nameImage->setVisible(true);
    if (nameText)
        nameText->setText(game::CharManager::getSwitchString(spName));
    if (m_txtDialogContent)
        m_txtDialogContent->setText(game::CharManager::getSwitchString(content));
    if (!headIconRes.empty() && head) {
        const std::string frame = plotHeadFrameUrd(headIconRes);
        // When no frame is found this is skipped, and the head stays empty from the clearing
        // above.
        if (!frame.empty())
            head->setDisplayByFrameUrd(frame, PlotRun::plotTextureManager());
    }
}

void PlotDialogUI::clearContent()
{
    for (const auto& text : {m_txtDialogContent, m_txtLeftSpName, m_txtRightSpName})
        if (text)
            text->setText("");
    for (const auto& image : {m_leftNameImage, m_rightNameImage})
        if (image)
            image->setVisible(false);
    for (const auto& head : {m_displayLeftHead, m_displayRightHead})
        if (head)
            head->setKvTexture(nullptr);
}

void PlotDialogUI::onShowUI()
{
    KvUIBase::onShowUI();
    if (m_tween)
        if (scene::Juggler* j = engine::JugglerManager::uiJuggler())
            j->add(m_tween);
    // Covers a window that reached the stage without a touch subscription; an existing one is
    // kept.
    if (!m_stageTouch && stage())
        m_stageTouch = stage()->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& e) { onTouch(e); });
}

void PlotDialogUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    clearContent();
    // Forgets a tap begun before closing, so its release cannot count once the window is shown
    // again.
    m_tapBeganFor = 0;
    if (m_tween)
        if (scene::Juggler* j = engine::JugglerManager::uiJuggler())
            j->remove(m_tween);
}

} // namespace kv::battle
