/*
 * Plays a full-screen sequence of texts and pictures over a coloured background.
 * showInfoByConfig() copies the config and fades the window in; showNextInfo() then shows one
 * entry at a time and books its own next run until the list ends. The window fades out after that,
 * and clearAllInfo() reports the end to the current control together with the owner it was started
 * for. Tweens and delayed calls run on the UI juggler, and stopAll() is the one place that returns
 * all of this state to idle.
 */
#include "battle/plot/PlotFullScreenInfoUI.h"

#include <cmath>

#include "battle/plot/PlotControlBase.h"
#include "battle/plot/PlotHeads.h"
#include "battle/plot/PlotRun.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/KvMapDisplay.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/filters/BlurFilter.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"

#include <rapidjson/document.h>

namespace kv::battle {

namespace {

using plotkeys::boolOf;
using plotkeys::intText;
using plotkeys::numberOf;
using plotkeys::strOf;

scene::Juggler* uiJuggler() { return engine::JugglerManager::uiJuggler(); }

// Takes the field by reference and empties it, so a dropped tween cannot be removed twice or
// mistaken for a running one; a null field is fine.
void dropTween(std::shared_ptr<scene::Tween>& tween)
{
    if (tween)
        if (scene::Juggler* j = uiJuggler())
            j->remove(tween);
    tween.reset();
}

// Milliseconds to seconds: 2500 gives 2.5, and zero or less gives 0.
double seconds(std::int32_t ms) { return ms > 0 ? ms / 1000.0 : 0.0; }

} // namespace

// The null layout means no children come from a layout definition; onConstructed() makes them.
PlotFullScreenInfoUI::PlotFullScreenInfoUI()
    : KvUIBase(ui::LayoutDefPtr())
{
}

PlotFullScreenInfoUI::~PlotFullScreenInfoUI() { stopAll(); }

void PlotFullScreenInfoUI::onConstructed()
{
    // The background covers the actual view, or the design size while the view has none. Children
    // are added as background, pictures, text, so the text stays in front.
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    const double w = view.width > 0 ? view.width : designWidth();
    const double h = view.height > 0 ? view.height : designHeight();
    m_bg = std::make_shared<scene::Quad>(w, h, 0x000000);
    m_bg->setX(view.x);
    m_bg->setY(view.y);
    addChild(m_bg);
    m_showImageCon = std::make_shared<scene::Sprite>();
    addChild(m_showImageCon);
    m_showText = std::make_shared<ui::KvTextField>(static_cast<std::int32_t>(designWidth()), 256, "",
                                                   ui::GameFontManager::NORMAL_FONT_NAME, 20, 0xFFFFFF, false);
    m_showText->setHAlign("center");
    // 100 above the middle of the design height: 284 for a height of 768.
    m_showText->setY(designHeight() / 2 - 100);
    m_showText->setFilter(scene::BlurFilter::createDropShadow(3, 0.785, 0x000000, 1, 0.5, 0.5));
    addChild(m_showText);
}

void PlotFullScreenInfoUI::showInfoByConfig(const base::JsonValue* infoConfig, std::uint64_t owner)
{
    // An unusable config returns before stopAll(), so a sequence already playing is left alone.
    if (!infoConfig || !infoConfig->IsObject())
        return;
    stopAll();
    // Has to follow stopAll(), which sets the owner back to 0.
    m_owner = owner;
    m_currentInfoConfig = std::make_unique<rapidjson::Document>();
    // The entries are read over many later frames, so the window keeps a copy that does not depend
    // on the caller's object.
    m_currentInfoConfig->CopyFrom(*infoConfig, m_currentInfoConfig->GetAllocator());
    // showNextInfo() increments before it reads, so -1 makes entry 0 the first.
    m_currentInfoIndex = -1;
    m_currentTextInfo.clear();
    const base::JsonValue* cfg = m_currentInfoConfig.get();
    // The mask keeps the low 24 bits: 0xFF112233 becomes 0x112233.
    m_bg->setColor(static_cast<std::uint32_t>(numberOf(cfg, "bgColor")) & 0xFFFFFF);
    const std::uint32_t textColor = static_cast<std::uint32_t>(numberOf(cfg, "textColor")) & 0xFFFFFF;
    // A missing colour reads as 0, so 0 stands for the default white; textAtY and fontSize below
    // also fall back when they read as 0.
    m_showText->setColor(textColor != 0 ? textColor : 0xFFFFFF);
    const double textAtY = numberOf(cfg, "textAtY");
    m_showText->setY(textAtY != 0 ? textAtY : designHeight() / 2 - 100);
    const double fontSize = numberOf(cfg, "fontSize");
    m_showText->setFontSize(fontSize > 0 ? fontSize : 20);
    m_showText->setText("");
    // The whole window starts invisible and is what the tween fades in; the background's own alpha
    // is set separately and stays fixed.
    setAlpha(0);
    const double bgAlpha = base::JSONUtil::parseNumber(strOf(cfg, "bgAlpha"), 0);
    m_bg->setAlpha(std::isfinite(bgAlpha) ? bgAlpha : 0);
    m_fadeTween = std::make_shared<scene::Tween>(std::static_pointer_cast<PlotFullScreenInfoUI>(shared_from_this()),
                                                 seconds(intText(cfg, "fadeInTime")));
    m_fadeTween->fadeTo(1);
    // A weak pointer lets the completion callback do nothing if the window has gone by then.
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    m_fadeTween->setOnComplete([self] {
        if (auto alive = std::static_pointer_cast<PlotFullScreenInfoUI>(self.lock()))
            alive->showNextInfo();
    });
    if (scene::Juggler* j = uiJuggler())
        j->add(m_fadeTween);
}

void PlotFullScreenInfoUI::showNextInfo()
{
    const base::JsonValue* cfg = m_currentInfoConfig.get();
    const base::JsonValue* list = cfg ? base::JSONUtil::getValue(cfg, {"infoList"}) : nullptr;
    // Iterative over null entries: a list of many nulls never nests calls.
    for (;;) {
        ++m_currentInfoIndex;
        // A missing list, a value that is not an array and the end of the entries all lead to the
        // fade-out, so an empty sequence still finishes and reports.
        if (!list || !list->IsArray() || m_currentInfoIndex >= static_cast<std::int32_t>(list->Size())) {
            onShowInfoComplete();
            return;
        }
        const base::JsonValue& entry = (*list)[static_cast<rapidjson::SizeType>(m_currentInfoIndex)];
        if (entry.IsObject())
            break;
    }
    const base::JsonValue* entry = &(*list)[static_cast<rapidjson::SizeType>(m_currentInfoIndex)];
    dropTween(m_showImageTween);
    const std::string text = strOf(entry, "text");
    if (!text.empty()) {
        // With keepText the new text is joined straight on: "A" then "B" shows "AB", without it
        // just "B". An entry with empty text leaves the earlier text on screen.
        m_currentTextInfo = boolOf(entry, "keepText") ? m_currentTextInfo + text : text;
        m_showText->setText(m_currentTextInfo);
    }
    const std::int32_t showTime = intText(entry, "showTime");
    const std::string frame = plotFrameUrd(strOf(entry, "imageFrameUrd"));
    // An entry without a picture frame leaves the pictures as they are, even when keepImage is
    // false.
    if (!frame.empty()) {
        if (!boolOf(entry, "keepImage"))
            removePictures();
        auto picture = std::make_shared<engine::KvMapDisplay>(frame, PlotRun::plotTextureManager());
        picture->setX(numberOf(entry, "imageX"));
        picture->setY(numberOf(entry, "imageY"));
        picture->setAlpha(0);
        m_showImageCon->addChild(picture);
        // The picture takes the entry's whole showTime to fade in; pauseTime then holds it fully
        // shown.
        m_showImageTween = std::make_shared<scene::Tween>(picture, seconds(showTime));
        m_showImageTween->fadeTo(1);
        if (scene::Juggler* j = uiJuggler())
            j->add(m_showImageTween);
    }
    // A showTime of 1000 and a pauseTime of 500 bring the next entry after 1.5 seconds. Each part
    // is limited to 0 on its own, so a negative pause cannot shorten the showing.
    later(seconds(showTime) + seconds(intText(entry, "pauseTime")), &PlotFullScreenInfoUI::showNextInfo);
}

void PlotFullScreenInfoUI::onShowInfoComplete()
{
    dropTween(m_fadeTween);
    // The fade-out time still comes from the copied config, so that copy may be released only
    // after this point.
    m_fadeTween = std::make_shared<scene::Tween>(std::static_pointer_cast<PlotFullScreenInfoUI>(shared_from_this()),
                                                 seconds(intText(m_currentInfoConfig.get(), "fadeOutTime")));
    m_fadeTween->fadeTo(0);
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    m_fadeTween->setOnComplete([self] {
        if (auto alive = std::static_pointer_cast<PlotFullScreenInfoUI>(self.lock()))
            alive->clearAllInfo();
    });
    if (scene::Juggler* j = uiJuggler())
        j->add(m_fadeTween);
}

void PlotFullScreenInfoUI::clearAllInfo()
{
    // Saved first because stopAll() resets m_owner, and the control needs the number to match the
    // end to its own start.
    const std::uint64_t owner = m_owner;
    // Comes before the report: the control may start another sequence in this window from inside
    // showInfoComplete(), and clearing afterwards would wipe it out.
    stopAll();
    if (auto* control = dynamic_cast<IPlotFullScreenInfoEnd*>(PlotRun::currentPlotControl()))
        control->showInfoComplete(owner);
}

void PlotFullScreenInfoUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    // Closing ends the sequence silently; only clearAllInfo() tells the control that it finished.
    stopAll();
}

// Runs a member function after the delay in seconds, unless the window is gone or stopAll() has
// removed the call.
void PlotFullScreenInfoUI::later(double delay, void (PlotFullScreenInfoUI::*step)())
{
    scene::Juggler* juggler = uiJuggler();
    if (!juggler)
        return;
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    auto call = std::make_shared<scene::DelayedCall>(
        [self, step] {
            // The cast down is valid because the weak pointer was taken from this very window.
            if (auto alive = std::static_pointer_cast<PlotFullScreenInfoUI>(self.lock()))
                (alive.get()->*step)();
        },
        delay);
    juggler->add(call);
    // Calls that have fired also stay in the list until stopAll() empties it.
    m_calls.push_back(std::move(call));
}

// Can run at any stage, even repeatedly or before onConstructed(), because the parts it touches
// are tested for null.
void PlotFullScreenInfoUI::stopAll()
{
    if (scene::Juggler* j = uiJuggler())
        for (const auto& call : m_calls)
            j->remove(call);
    m_calls.clear();
    dropTween(m_showImageTween);
    dropTween(m_fadeTween);
    if (m_showText)
        m_showText->setText("");
    removePictures();
    m_currentInfoConfig.reset();
    m_currentInfoIndex = -1;
    m_currentTextInfo.clear();
    m_owner = 0;
}

void PlotFullScreenInfoUI::removePictures()
{
    // The range 0 to -1 takes in all children, and true disposes of them; the container itself
    // stays for the next picture.
    if (m_showImageCon)
        m_showImageCon->removeChildren(0, -1, true);
}

} // namespace kv::battle
