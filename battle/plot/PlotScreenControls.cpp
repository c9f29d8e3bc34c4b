/*
 * Runs the plot points that put something over the screen: a full-screen sequence, a timed effect
 * on a window, and effects that wait for a tap. Each start calls the base start, reads its
 * settings from the point's config and completes at once when what it needs is missing. Where the
 * end comes from outside, the control's generation goes out with what is shown and comes back
 * through completeFor. The effect and tap controls drop their display objects on both stop and
 * dispose.
 */
#include "battle/plot/PlotScreenControls.h"

#include "base/Debugger.h"
#include "battle/playback/BattleManager.h"
#include "battle/plot/PlotFullScreenInfoUI.h"
#include "battle/plot/PlotRun.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"

namespace kv::battle {

namespace {
using plotkeys::boolOf;
using plotkeys::intOf;
using plotkeys::numberOf;
using plotkeys::strOf;
} // namespace

bool PlotControlFullScreenInfo::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* info = object("fullScreenInfo");
    if (!info) {
        complete();
        return false;
    }
    auto window =
        std::dynamic_pointer_cast<PlotFullScreenInfoUI>(ui::KvUIManager::showUI(PlotFullScreenInfoUI::REG_UI_NAME));
    if (!window) {
        base::Debugger::log("plot: no full-screen window; the sequence is skipped");
        complete();
        return false;
    }
    // The window gets this start's generation and hands it back through showInfoComplete, so the
    // end of a sequence is matched to the point that showed it.
    window->showInfoByConfig(info, generation());
    return true;
}

void PlotControlFullScreenInfo::stopPlotControl()
{
    ui::KvUIManager::closeUI(PlotFullScreenInfoUI::REG_UI_NAME);
    PlotControlBase::stopPlotControl();
}

bool PlotControlUIEffect::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* point = plotPointConfig();
    ui::KvUIManager::WindowPtr window = ui::KvUIManager::getRegedUIInstance(strOf(point, "effectUI"));
    if (!window) {
        complete();
        return false;
    }
    m_eff = ui::KvUIManager::showUIEffect(strOf(point, "uiEffectCode"), intOf(point, "uiEffectX"),
                                          intOf(point, "uiEffectY"), window.get(), intOf(point, "uiEffectLoop"),
                                          strOf(point, "uiEffectTarget"));
    const double next = numberOf(point, "uiEffectNextTime");
    // A time of 500 ends the point after 500 ms; 0 or a negative time ends it here. Either way
    // m_eff is kept for stopPlotControl or dispose to remove.
    if (next > 0)
        completeAfter(next);
    else
        complete();
    return true;
}

// The effect may already have left its parent, so the parent is checked first. Clearing m_eff lets
// stopPlotControl and dispose both call this, with the second call doing nothing.
void PlotControlUIEffect::dropEffect()
{
    if (m_eff && m_eff->parent())
        m_eff->parent()->removeChild(m_eff.get(), true);
    m_eff.reset();
}

void PlotControlUIEffect::stopPlotControl()
{
    dropEffect();
    PlotControlBase::stopPlotControl();
}

void PlotControlUIEffect::dispose()
{
    dropEffect();
    PlotControlBase::dispose();
}

PlotUserClickSprite::PlotUserClickSprite()
{
    setName(NAME);
    addEventListener(scene::TouchEvent::TOUCH, [this](scene::Event& e) { onTouch(e); });
}

bool PlotUserClickSprite::addEffect(std::string_view effCode, std::int32_t atX, std::int32_t atY, bool ignoreClick,
                                    std::int32_t loop)
{
    auto effect = ui::KvUIManager::showUIEffect(effCode, atX, atY, nullptr, loop, {}, this);
    if (!effect)
        return false;
    effect->setName("clickEffect" + std::to_string(numChildren() - 1));
    effect->setTouchable(!ignoreClick);
    // Effects that were not shown or that ignore clicks are not counted; startPlotControl uses the
    // count to tell whether a tap can ever come.
    if (!ignoreClick)
        ++m_tappable;
    return true;
}

void PlotUserClickSprite::onTouch(scene::Event& e)
{
    auto* touch = dynamic_cast<scene::TouchEvent*>(&e);
    if (!touch || !touch->getTouch(this, scene::TouchPhase::ENDED))
        return;
    // The tap goes to whichever control is current, but with the number of the point that made
    // this layer, so it does not pass for a tap on a later point.
    if (PlotControlBase* control = PlotRun::currentPlotControl())
        control->completeFor(m_owner);
}

bool PlotControlUserClick::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* cfg = object("userClick");
    const base::JsonValue* list = cfg ? base::JSONUtil::getValue(cfg, {"effectList"}) : nullptr;
    if (!list || !list->IsArray() || list->Empty()) {
        complete();
        return false;
    }
    m_clickSprite = std::make_shared<PlotUserClickSprite>();
    m_clickSprite->setOwner(generation());
    if (engine::KvRootScene* root = engine::KvEng::instance().rootScene())
        root->addChild(m_clickSprite);
    for (const base::JsonValue& entry : list->GetArray())
        m_clickSprite->addEffect(strOf(&entry, "effectCode"), intOf(&entry, "atX"), intOf(&entry, "atY"),
                                 boolOf(&entry, "ignoreClick"), intOf(&entry, "loop"));
    if (BattleManager::currentBattleMap()) {
        BattleManager::battleUI().resetHitAndCombo();
        BattleManager::battleUI().clearCombo();
    }
    // Checked after the effects are made, since an entry can fail to show or can ignore clicks.
    // Without a root scene the sprite has no parent, so no tap could reach it.
    if (m_clickSprite->tappableCount() == 0 || !m_clickSprite->parent()) {
        base::Debugger::log("plot: a tap point with nothing to tap; it completes at once");
        complete();
        return false;
    }
    return true;
}

void PlotControlUserClick::dropSprite()
{
    if (!m_clickSprite)
        return;
    if (m_clickSprite->parent())
        m_clickSprite->parent()->removeChild(m_clickSprite.get());
    m_clickSprite->removeChildren(0, -1, true);
    m_clickSprite.reset();
}

void PlotControlUserClick::stopPlotControl()
{
    dropSprite();
    PlotControlBase::stopPlotControl();
}

void PlotControlUserClick::dispose()
{
    dropSprite();
    PlotControlBase::dispose();
}

} // namespace kv::battle
