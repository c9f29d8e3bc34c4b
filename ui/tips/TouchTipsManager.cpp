#include "ui/tips/TouchTipsManager.h"

#include "base/Environment.h"
#include "base/RunScope.h"
#include "engine/basic/KvEng.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Stage.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"
#include "ui/tips/TouchTipsUI.h"

#include <cmath>

namespace kv::ui {

std::map<const scene::DisplayObject*, TouchTipsManager::Entry> TouchTipsManager::s_tipsTargetMap;
std::int32_t TouchTipsManager::s_lastTime = 0;
scene::Subscription TouchTipsManager::s_stageTouch;

void TouchTipsManager::init()
{
    base::RunScope::atEnd("TouchTipsManager", &TouchTipsManager::clearAll);
    scene::SceneGraph* graph = engine::KvEng::instance().sceneGraph();
    if (graph && graph->stage())
        s_stageTouch = graph->stage()->subscribe(scene::TouchEvent::TOUCH, [](scene::Event& event) {
            onTouchStage(static_cast<scene::TouchEvent&>(event));
        });
}

void TouchTipsManager::clearAll()
{
    s_stageTouch = scene::Subscription();
    s_tipsTargetMap.clear();
    s_lastTime = 0;
}

void TouchTipsManager::regTouchTips(const std::shared_ptr<scene::DisplayObject>& touchObj, std::string_view tipsContent,
                                    ContentFn tipsContentFun, std::optional<scene::Point> tipsMovePoint)
{
    if (!touchObj)
        return;
    if (tipsContent.empty() && !tipsContentFun) {
        unregTouchTips(touchObj.get());
        return;
    }
    Entry& entry = s_tipsTargetMap[touchObj.get()];
    const bool sameObject = entry.object.lock() == touchObj;
    entry.object = touchObj;
    entry.text = tipsContentFun ? std::string() : std::string(tipsContent);
    entry.fun = std::move(tipsContentFun);
    if (tipsMovePoint)
        entry.movePoint = tipsMovePoint;
    else if (!sameObject)
        entry.movePoint.reset();
}

void TouchTipsManager::unregTouchTips(const scene::DisplayObject* touchObj)
{
    if (touchObj)
        s_tipsTargetMap.erase(touchObj);
}

TouchTipsManager::Entry* TouchTipsManager::find(const scene::DisplayObject* target)
{
    auto it = s_tipsTargetMap.find(target);
    if (it == s_tipsTargetMap.end())
        return nullptr;
    if (it->second.object.lock().get() != target) {
        s_tipsTargetMap.erase(it);
        return nullptr;
    }
    return &it->second;
}

void TouchTipsManager::showTouchTipsUI(std::int32_t targetX, std::int32_t targetY, std::string_view content,
                                       std::optional<scene::Point>)
{
    auto tips = std::dynamic_pointer_cast<TouchTipsUI>(KvUIManager::showUI(TouchTipsUI::REG_UI_NAME));
    if (!tips)
        return;
    tips->setHTMLContent(content);
    tips->setXY(targetX, targetY);
}

void TouchTipsManager::onTouchStage(scene::TouchEvent& event)
{
    auto* stage = dynamic_cast<scene::DisplayObject*>(event.currentTarget());
    scene::Touch* first = event.getTouch(stage);
    if (!first)
        return;
    if (first->phase() == scene::TouchPhase::ENDED) {
        if (TouchTipsUI::touchTipIsShow())
            KvUIManager::closeUI(TouchTipsUI::REG_UI_NAME);
        return;
    }
    if (first->phase() != scene::TouchPhase::BEGAN)
        return;
    for (const auto& touch : event.touches()) {
        Entry* entry = find(touch->target());
        if (!entry)
            continue;
        s_lastTime = static_cast<std::int32_t>(base::Environment::getTimer());
        scene::Point at = touch->getLocation(KvUIManager::uiSprite());
        const std::string text = entry->fun ? entry->fun() : entry->text;
        showTouchTipsUI(static_cast<std::int32_t>(std::trunc(at.x)), static_cast<std::int32_t>(std::trunc(at.y)), text,
                        entry->movePoint);
        return;
    }
}

} // namespace kv::ui
