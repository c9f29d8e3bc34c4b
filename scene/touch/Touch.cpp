/*
 * Keeps a pointer's present and previous position together with a weakly held chain from its
 * target up through the parents. The setters shift the present position into the previous one, and
 * the location methods convert either into the coordinates of a given object. setTarget rebuilds
 * the chain, which isTouching and the bubble lists then read, so a later change of parent does not
 * show in it.
 */
#include "scene/touch/Touch.h"

#include <cmath>
#include <limits>

#include "scene/display/DisplayObject.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene_events/SceneUtils.h"
#include "scene_events/geom/Matrix.h"

namespace kv::scene {
namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

Point toSpace(const DisplayObject* space, double x, double y, Point* result)
{
    Matrix toLocal;
    // space must not be null. The matrix leads from the coordinates of its base into its own.
    space->base()->getTransformationMatrix(space, toLocal);
    const Point p = toLocal.transformPoint(Point{x, y});
    if (result) {
        *result = p;
        return *result;
    }
    return p;
}
} // namespace

Touch::Touch(std::int32_t id)
    : m_id(id)
    , m_globalX(NaN)
    , m_globalY(NaN)
    , m_previousGlobalX(NaN)
    , m_previousGlobalY(NaN)
    , m_timestamp(NaN)
{
}

void Touch::setGlobalX(double value)
{
    // The first value also becomes the previous one, so a new touch has not moved: setting 10
    // gives 10 and 10, then setting 14 gives 10 and 14.
    m_previousGlobalX = std::isnan(m_globalX) ? value : m_globalX;
    m_globalX = value;
}

void Touch::setGlobalY(double value)
{
    m_previousGlobalY = std::isnan(m_globalY) ? value : m_globalY;
    m_globalY = value;
}

Point Touch::getLocation(const DisplayObject* space, Point* result) const
{
    return toSpace(space, m_globalX, m_globalY, result);
}

Point Touch::getPreviousLocation(const DisplayObject* space, Point* result) const
{
    return toSpace(space, m_previousGlobalX, m_previousGlobalY, result);
}

Point Touch::getMovement(const DisplayObject* space, Point* result) const
{
    const Point now = getLocation(space);
    const Point before = getPreviousLocation(space);
    const Point movement{now.x - before.x, now.y - before.y};
    if (result)
        *result = movement;
    return movement;
}

bool Touch::isTouching(const DisplayObject* target) const
{
    for (const auto& link : m_bubbleChain) {
        // Without the expired test, the null from a destroyed object would match a null target.
        if (!link.expired() && link.lock().get() == target)
            return true;
    }
    return false;
}

std::string Touch::toString() const
{
    return formatString("Touch {0}: globalX={1}, globalY={2}, phase={3}", m_id, m_globalX, m_globalY, m_phase);
}

std::shared_ptr<Touch> Touch::clone() const
{
    auto copy = std::make_shared<Touch>(m_id);
    copy->m_globalX = m_globalX;
    copy->m_globalY = m_globalY;
    copy->m_previousGlobalX = m_previousGlobalX;
    copy->m_previousGlobalY = m_previousGlobalY;
    copy->m_phase = m_phase;
    copy->m_tapCount = m_tapCount;
    copy->m_timestamp = m_timestamp;
    copy->m_pressure = m_pressure;
    copy->m_width = m_width;
    copy->m_height = m_height;
    // The copy's chain is built anew from the present parents, so it may differ from this touch's.
    copy->setTarget(target());
    return copy;
}

DisplayObject* Touch::target() const { return m_targetLife.expired() ? nullptr : m_target; }

void Touch::setTarget(DisplayObject* value)
{
    // Compared with target(), not m_target, so a new object at the address of a destroyed one is
    // still taken on. Setting the same live target again leaves the chain as it was.
    if (value == target())
        return;
    m_target = value;
    m_targetLife = value ? value->weak_from_this() : std::weak_ptr<DisplayObject>{};
    updateBubbleChain();
}

void Touch::updateBubbleChain()
{
    m_bubbleChain.clear();
    for (DisplayObject* element = target(); element; element = element->parent())
        m_bubbleChain.push_back(element->weak_from_this());
}

void Touch::bubbleChainInto(std::vector<EventDispatcher*>& result) const
{
    result.clear();
    for (const auto& link : m_bubbleChain) {
        if (auto object = link.lock())
            result.push_back(object.get());
    }
}

std::vector<EventDispatcher*> Touch::bubbleChain() const
{
    std::vector<EventDispatcher*> result;
    bubbleChainInto(result);
    return result;
}

} // namespace kv::scene
