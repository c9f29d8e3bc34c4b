/*
 * Shows plot bubbles whose text types itself out, and reports to the plot when the player closes
 * one. showBubbleDialog builds a box from a JSON config and adds it to the window, then starts the
 * typing tween and a touch listener on the stage. A tap during typing completes the text; the next
 * tap closes the box through closeBubbleDialog, which informs the current plot control.
 * m_charTween doubles as the state: while it is set, the text is still typing.
 */
#include "battle/plot/PlotBubbleDialogUI.h"

#include <algorithm>

#include "base/Debugger.h"
#include "base/Utf16.h"
#include "battle/BattleServices.h"
#include "battle/plot/PlotControlBase.h"
#include "battle/plot/PlotHeads.h"
#include "battle/plot/PlotRun.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/KvMapDisplay.h"
#include "game/misc/CharManager.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/animation/TweenProperties.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"
#include "ui/MemberTable.h"
#include "ui/controls/KvTextField.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

std::shared_ptr<scene::Image> bubbleImage(std::string_view frame)
{
    return ui::WindowKit::image(PlotBubbleDialogUI::UI_RES, frame);
}

// The typing tween runs on the plot juggler and the tag tween on the UI juggler; trying both lets
// one helper serve either. The reset matters too, since onTouch reads a null m_charTween as
// finished text.
void removeTween(std::shared_ptr<scene::Tween>& tween)
{
    if (!tween)
        return;
    for (scene::Juggler* j : {engine::JugglerManager::plotJuggler(), engine::JugglerManager::uiJuggler()})
        if (j)
            j->remove(tween);
    tween.reset();
}

} // namespace

PlotBubbleDialogBox::PlotBubbleDialogBox(PlotBubbleDialogUI* parentUI)
    : m_parentUI(parentUI)
{
}

// Covers a box dropped without dispose; after a dispose both tweens are null and these calls do
// nothing.
PlotBubbleDialogBox::~PlotBubbleDialogBox()
{
    removeTween(m_charTween);
    removeTween(m_nextTagTween);
}

std::shared_ptr<PlotBubbleDialogBox> PlotBubbleDialogBox::create(PlotBubbleDialogUI* parentUI)
{
    // The tween finds charIndex by name, so the property must be registered before the first box
    // animates it. The static initialiser runs that once, however many boxes are made.
    static const bool registered = [] {
        scene::TweenProperties::registerProperty<PlotBubbleDialogBox>(
            "charIndex", [](const PlotBubbleDialogBox& box) { return box.charIndex(); },
            [](PlotBubbleDialogBox& box, double value) { box.setCharIndex(value); });
        return true;
    }();
    (void)registered;
    auto box = std::make_shared<PlotBubbleDialogBox>(parentUI);
    box->build();
    return box;
}

void PlotBubbleDialogBox::build()
{
    // Ties names in the layout to fields. Without a layout the fields stay unset, which is why
    // later code tests each one before use.
    ui::MemberTable members;
    members.add("pointHeadIcon", m_pointHeadIcon);
    members.add("imgNextTag", m_imgNextTag);
    members.add("txtSpeakerName", m_txtSpeakerName);
    members.add("txtSpeakerContent", m_txtSpeakerContent);
    ui::LayoutDefPtr layout = ui::LayoutLibrary::get(LAYOUT);
    if (layout) {
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, [](const ui::LayoutChild& child) {
            if (child.childKind == ui::ChildKind::LocationPoint)
                return ui::KvUIBase::DisplayObjectPtr(std::make_shared<scene::Sprite>());
            if (child.base == ui::LayoutBase::Image)
                return ui::KvUIBase::DisplayObjectPtr(bubbleImage(ui::KvUIImageBase::of(child).imageName.value_or("")));
            return ui::KvUIBase::DisplayObjectPtr();
        });
    }
    if (m_pointHeadIcon) {
        m_pointHeadIcon->setScaleX(0.5);
        m_pointHeadIcon->setScaleY(0.5);
    }
    if (m_txtSpeakerContent)
        m_txtSpeakerContent->setVAlign("top");
}

// Counts in UTF-16 units and shows that many from the start. For "Hello", 2.9 shows "He", 7 is
// clamped to 5 and -1 to 0.
void PlotBubbleDialogBox::setCharIndex(double value)
{
    const std::size_t length = base::utf16Length(m_dialogContent);
    m_contentCharIndex = static_cast<std::int32_t>(std::clamp(value, 0.0, static_cast<double>(length)));
    if (m_txtSpeakerContent)
        m_txtSpeakerContent->setText(
            base::utf16Substring(m_dialogContent, 0, static_cast<std::size_t>(m_contentCharIndex)));
}

void PlotBubbleDialogBox::setDialogContent(std::int32_t bubbleType, std::string_view speakerName,
                                           std::string_view content, std::string_view headIconFrameUrd, bool autoClear,
                                           bool clearAll)
{
    const std::string type = std::to_string(bubbleType);
    m_bgImg = bubbleImage("bubbleBG" + type);
    m_bgImg->setPivotX(m_bgImg->width() / 2);
    m_bgImg->setPivotY(m_bgImg->height() / 2);
    // Read before the 1.3 scale is applied, so the tag is placed from the unscaled height: a frame
    // 100 high puts it at y 56.
    const double frameHeight = m_bgImg->height();
    m_bgImg->setScaleX(1.3);
    m_bgImg->setScaleY(1.3);
    // Index 0 puts the background behind the children the layout already created, while the tag is
    // appended in front.
    addChildAt(m_bgImg, 0);
    m_tagImg = bubbleImage("bubbleTag" + type);
    m_tagImg->setX(-100);
    m_tagImg->setY(6 + frameHeight / 2);
    m_tagImg->setScaleX(1.3);
    m_tagImg->setScaleY(1.3);
    addChild(m_tagImg);
    if (bubbleType == 0)
        setPivotX(pivotX() + 54);
    if (m_txtSpeakerName)
        m_txtSpeakerName->setText(game::CharManager::getSwitchString(speakerName) + ":");
    // Only bubble type 0 carries a speaker's head; other types ignore the frame passed in.
    if (bubbleType == 0 && m_pointHeadIcon) {
        m_headIcon =
            std::make_shared<engine::KvMapDisplay>(plotHeadFrameUrd(headIconFrameUrd), PlotRun::plotTextureManager());
        m_headIcon->setPivotHAligh("right");
        m_headIcon->setPivotVAligh("down");
        m_pointHeadIcon->addChild(m_headIcon);
    }
    m_dialogContent = std::string(content);
    // Must follow the content assignment, because the index is clamped to the length of the new
    // text.
    setCharIndex(0);
    m_autoClear = autoClear;
    m_clearAll = clearAll;
    if (m_imgNextTag)
        m_imgNextTag->setVisible(false);
    removeTween(m_charTween);
    m_charTween =
        std::make_shared<scene::Tween>(std::static_pointer_cast<PlotBubbleDialogBox>(shared_from_this()), TYPE_SECONDS);
    m_charTween->setRoundToInt(true);
    // The target is in UTF-16 units like setCharIndex; a byte count would overshoot for non-ASCII
    // text and leave the tween running after the last character showed.
    m_charTween->animate("charIndex", static_cast<double>(base::utf16Length(m_dialogContent)));
    // The callback holds the box weakly, so it adds no ownership of its own and does nothing if
    // the box has gone.
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    m_charTween->setOnComplete([self] {
        if (auto alive = std::static_pointer_cast<PlotBubbleDialogBox>(self.lock()))
            alive->onShowCharComplete();
    });
    if (scene::Juggler* j = engine::JugglerManager::plotJuggler())
        j->add(m_charTween);
    // The handler captures a plain this, so the subscription must end before the box does. The
    // stage comes from the window, which therefore has to be on it already.
    if (scene::Stage* s = m_parentUI ? m_parentUI->stage() : nullptr)
        m_stageTouch = s->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& e) { onTouch(e); });
    else
        base::Debugger::log("plot: a bubble shown off the stage cannot be tapped");
}

// Reached both when the tween ends and when a tap cuts it short. It shows the full text and clears
// m_charTween, which makes the next tap a closing one.
void PlotBubbleDialogBox::onShowCharComplete()
{
    removeTween(m_charTween);
    setCharIndex(static_cast<double>(base::utf16Length(m_dialogContent)));
    if (!m_imgNextTag)
        return;
    m_imgNextTag->setVisible(true);
    removeTween(m_nextTagTween);
    m_nextTagTween = std::make_shared<scene::Tween>(m_imgNextTag, 0.5);
    // The tag moves 5 down from where it stands, for example from y 40 to 45, and reverses. It
    // starts only now, so its movement signals that the text is complete.
    m_nextTagTween->animate("y", m_imgNextTag->y() + 5);
    m_nextTagTween->setReverse(true);
    m_nextTagTween->setRepeatCount(0);
    if (scene::Juggler* j = engine::JugglerManager::uiJuggler())
        j->add(m_nextTagTween);
}

// Listens to the whole stage, so a tap need not hit the bubble. Only the start of a touch counts;
// otherwise one press could both finish the text and close the box.
void PlotBubbleDialogBox::onTouch(scene::Event& e)
{
    auto* touch = dynamic_cast<scene::TouchEvent*>(&e);
    scene::Stage* s = m_parentUI ? m_parentUI->stage() : nullptr;
    if (!touch || !s || !touch->getTouch(s, scene::TouchPhase::BEGAN))
        return;
    if (m_charTween) {
        onShowCharComplete();
        return;
    }
    // Stopped before closing, so a bubble reports its close once. If autoClear is false it stays
    // on screen but no longer reacts to taps.
    stopListening();
    // Kept alive through the close, which may remove and dispose this bubble.
    auto self = shared_from_this();
    m_parentUI->closeBubbleDialog(this, m_autoClear, m_clearAll);
}

void PlotBubbleDialogBox::stopListening() { m_stageTouch.reset(); }

void PlotBubbleDialogBox::dispose()
{
    removeTween(m_charTween);
    removeTween(m_nextTagTween);
    if (m_headIcon && m_headIcon->parent())
        m_headIcon->parent()->removeChild(m_headIcon.get());
    m_headIcon.reset();
    // Once the window pointer is null, onTouch finds no stage and returns early.
    m_parentUI = nullptr;
    stopListening();
}

PlotBubbleDialogUI::PlotBubbleDialogUI()
    : KvUIBase(ui::LayoutDefPtr())
{
    // Publishes this window in the shared services slot; the destructor empties the slot before it
    // clears the bubbles.
    fillBattleSlot(&BattleServices::bubbles, this);
}

PlotBubbleDialogUI::~PlotBubbleDialogUI()
{
    emptyBattleSlot(&BattleServices::bubbles, this);
    clearAllBubbleDialog();
}

// The window the run registered: the window system answers, so nothing of it outlives the run.
PlotBubbleDialogUI* PlotBubbleDialogUI::inc()
{
    return dynamic_cast<PlotBubbleDialogUI*>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME).get());
}

std::shared_ptr<PlotBubbleDialogBox> PlotBubbleDialogUI::showBubbleDialog(const base::JsonValue* rConfig,
                                                                          std::int32_t atX, std::int32_t atY)
{
    if (!rConfig || !rConfig->IsObject())
        return nullptr;
    auto box = PlotBubbleDialogBox::create(this);
    // Added first so the bubble's stage is known when it starts listening.
    const double w = designWidth();
    const double h = designHeight();
    // Keeps the box away from the screen edges. With a width of 1000 and an edge of 100, 980
    // becomes 900 and -20 becomes 100. The outer max lets the left or top edge win if the two
    // limits ever cross.
    box->setX(std::max(EDGE_X, std::min(static_cast<double>(atX), w - EDGE_X)));
    box->setY(std::max(EDGE_Y, std::min(static_cast<double>(atY), h - EDGE_Y)));
    addChild(box);
    box->setDialogContent(plotkeys::intOf(rConfig, "bubbleType"), plotkeys::strOf(rConfig, "speaker"),
                          plotkeys::strOf(rConfig, "dialog"), plotkeys::strOf(rConfig, "headFrameUrd"),
                          plotkeys::boolOf(rConfig, "autoClear"), plotkeys::boolOf(rConfig, "clearAllBubble"));
    return box;
}

void PlotBubbleDialogUI::closeBubbleDialog(PlotBubbleDialogBox* box, bool clearBox, bool clearAll)
{
    // The owner is read first because the box may be gone by the time the control is told. Without
    // a box it is 0.
    const std::uint64_t owner = box ? box->owner() : 0;
    if (box && clearBox) {
        // Holds the box through dispose and removeChild, as the window's reference may be the last
        // one.
        auto keep = box->shared_from_this();
        box->dispose();
        removeChild(box);
    }
    if (clearAll)
        clearAllBubbleDialog();
    // Completion comes last: if it leads to a new bubble, the clearing above has already run and
    // cannot remove it.
    if (PlotControlBase* control = PlotRun::currentPlotControl())
        control->completeFor(owner);
}

void PlotBubbleDialogUI::clearAllBubbleDialog()
{
    // Runs backwards because a removal shifts the later children down. With bubbles at 1 and 2, a
    // forward loop would remove 1 and then step over the other. Children that are not bubbles
    // stay.
    for (std::int32_t i = numChildren() - 1; i >= 0; --i) {
        if (auto* box = dynamic_cast<PlotBubbleDialogBox*>(getChildAt(i))) {
            auto keep = box->shared_from_this();
            box->dispose();
            removeChild(box);
        }
    }
}

// Bubbles closed without autoClear or clearAll are still on screen, so the end of the plot sweeps
// them away.
void PlotBubbleDialogUI::onPlotEnded() { clearAllBubbleDialog(); }

} // namespace kv::battle
