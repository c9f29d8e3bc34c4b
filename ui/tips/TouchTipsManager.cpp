/*
 * Forwards static calls to the TouchTips that is current at that moment, looking it up again each
 * time instead of keeping a pointer. With no current one, registering, unregistering and stage
 * touches do nothing, and the getters return 0.
 */
#include "ui/tips/TouchTipsManager.h"

#include "ui/tips/TouchTips.h"

namespace kv::ui {

void TouchTipsManager::regTouchTips(const std::shared_ptr<scene::DisplayObject>& touchObj, std::string_view tipsContent,
                                    ContentFn tipsContentFun, std::optional<scene::Point> tipsMovePoint)
{
    if (TouchTips* tips = TouchTips::current())
        tips->regTouchTips(touchObj, tipsContent, std::move(tipsContentFun), tipsMovePoint);
}

void TouchTipsManager::unregTouchTips(const scene::DisplayObject* touchObj)
{
    if (TouchTips* tips = TouchTips::current())
        tips->unregTouchTips(touchObj);
}

void TouchTipsManager::showTouchTipsUI(std::int32_t targetX, std::int32_t targetY, std::string_view content,
                                       std::optional<scene::Point> point)
{
    // Calls a static of TouchTips, so unlike the other methods here it does not look for a current
    // instance first.
    TouchTips::showTouchTipsUI(targetX, targetY, content, point);
}

void TouchTipsManager::onTouchStage(scene::TouchEvent& event)
{
    if (TouchTips* tips = TouchTips::current())
        tips->onTouchStage(event);
}

std::int32_t TouchTipsManager::lastTime()
{
    const TouchTips* tips = TouchTips::current();
    // With 0 here isTap(now) comes down to now < 200, so a click at 5000 is no tap.
    return tips ? tips->lastTime() : 0;
}

std::size_t TouchTipsManager::registeredCount()
{
    const TouchTips* tips = TouchTips::current();
    return tips ? tips->registeredCount() : 0;
}

} // namespace kv::ui
