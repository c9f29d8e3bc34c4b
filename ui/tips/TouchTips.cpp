/*
 * Shows a tip bubble when a registered display is pressed and closes it on release. Registration
 * fills a map keyed by object address; the stage listener looks up the touched target there and
 * opens the one shared bubble window at the touch point.
 */
#include "ui/tips/TouchTips.h"

#include "base/Environment.h"
#include "scene/display/Stage.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/tips/TouchTipsUI.h"

#include <cmath>

namespace kv::ui {

TouchTips* TouchTips::current()
{
    WindowSystem* windows = WindowSystem::current();
    return windows ? windows->touchTips() : nullptr;
}

TouchTips::TouchTips(scene::Stage* stage)
{
    if (stage)
        m_stageTouch = stage->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
            onTouchStage(static_cast<scene::TouchEvent&>(event));
        });
    KvUIManager::system().fill(*this);
}

TouchTips::~TouchTips() { WindowSystem::leave(*this); }

void TouchTips::regTouchTips(const std::shared_ptr<scene::DisplayObject>& touchObj, std::string_view tipsContent,
                             ContentFn tipsContentFun, std::optional<scene::Point> tipsMovePoint)
{
    if (!touchObj)
        return;
    // Registering with neither a text nor a function removes the entry.
    if (tipsContent.empty() && !tipsContentFun) {
        unregTouchTips(touchObj.get());
        return;
    }
    Entry& entry = m_targets[touchObj.get()];
    // Has to be read before entry.object is overwritten. Registering the same object again without
    // a point keeps its old point, while a new object at a reused address starts without one.
    const bool sameObject = entry.object.lock() == touchObj;
    entry.object = touchObj;
    entry.text = tipsContentFun ? std::string() : std::string(tipsContent);
    entry.fun = std::move(tipsContentFun);
    if (tipsMovePoint)
        entry.movePoint = tipsMovePoint;
    else if (!sameObject)
        entry.movePoint.reset();
}

void TouchTips::unregTouchTips(const scene::DisplayObject* touchObj)
{
    if (touchObj)
        m_targets.erase(touchObj);
}

TouchTips::Entry* TouchTips::find(const scene::DisplayObject* target)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return nullptr;
    // An expired entry locks to null, which never equals the touched target, so it is dropped
    // here.
    if (it->second.object.lock().get() != target) {
        m_targets.erase(it);
        return nullptr;
    }
    return &it->second;
}

void TouchTips::onTouchStage(scene::TouchEvent& event)
{
    auto* stage = dynamic_cast<scene::DisplayObject*>(event.currentTarget());
    scene::Touch* first = event.getTouch(stage);
    if (!first)
        return;
    // Release follows the first touch alone, and needs no lookup as there is just one bubble.
    if (first->phase() == scene::TouchPhase::ENDED) {
        if (TouchTipsUI::touchTipIsShow())
            KvUIManager::closeUI(TouchTipsUI::REG_UI_NAME);
        return;
    }
    if (first->phase() != scene::TouchPhase::BEGAN)
        return;
    // The first touch with a registered target wins. Only the target itself is looked up, not its
    // parents.
    for (const auto& touch : event.touches()) {
        Entry* entry = find(touch->target());
        if (!entry)
            continue;
        m_lastTime = static_cast<std::int32_t>(base::Environment::getTimer());
        scene::Point at = touch->getLocation(KvUIManager::uiSprite());
        // The function is called at each press, so its text is current.
        const std::string text = entry->fun ? entry->fun() : entry->text;
        showTouchTipsUI(static_cast<std::int32_t>(std::trunc(at.x)), static_cast<std::int32_t>(std::trunc(at.y)), text,
                        entry->movePoint);
        return;
    }
}

void TouchTips::showTouchTipsUI(std::int32_t targetX, std::int32_t targetY, std::string_view content,
                                std::optional<scene::Point>)
{
    auto tips = std::dynamic_pointer_cast<TouchTipsUI>(KvUIManager::showUI(TouchTipsUI::REG_UI_NAME));
    if (!tips)
        return;
    tips->setHTMLContent(content);
    tips->setXY(targetX, targetY);
}

} // namespace kv::ui
