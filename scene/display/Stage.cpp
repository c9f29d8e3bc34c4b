/*
 * Serves as the root of a scene: it bounds hit tests, refuses to be transformed, hands out the
 * frame event and renders to pixels. Enter-frame lookups for the stage itself are answered from a
 * registry of listeners, while other lookups go to the base class. The registry holds raw
 * pointers, with weak ones beside them to tell which shared objects are still alive.
 */
#include "scene/display/Stage.h"

#include <algorithm>

#include "base/Errors.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"

namespace kv::scene {

Stage::Stage(std::int32_t width, std::int32_t height, std::uint32_t color)
    : m_width(width)
    , m_height(height)
    , m_color(color)
    , m_enterFrameEvent(Event::ENTER_FRAME, 0.0)
{
}

// Visibility and touchability count for touches only. A point off the stage hits nothing, even
// where a child sticks out; at width 800, x = 800 still counts as inside.
DisplayObject* Stage::hitTest(const Point& localPoint, bool forTouch)
{
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    if (localPoint.x < 0 || localPoint.x > m_width || localPoint.y < 0 || localPoint.y > m_height)
        return nullptr;
    DisplayObject* target = DisplayObjectContainer::hitTest(localPoint, forTouch);
    return target ? target : this;
}

// The setters from here to setFilter ignore their argument, so even writing back the current value
// throws.
void Stage::setWidth(double) { throw base::IllegalOperationError("Cannot set width of stage"); }
void Stage::setHeight(double) { throw base::IllegalOperationError("Cannot set height of stage"); }
void Stage::setX(double) { throw base::IllegalOperationError("Cannot set x-coordinate of stage"); }
void Stage::setY(double) { throw base::IllegalOperationError("Cannot set y-coordinate of stage"); }
void Stage::setScaleX(double) { throw base::IllegalOperationError("Cannot scale stage"); }
void Stage::setScaleY(double) { throw base::IllegalOperationError("Cannot scale stage"); }
void Stage::setSkewX(double) { throw base::IllegalOperationError("Cannot skew stage"); }
void Stage::setSkewY(double) { throw base::IllegalOperationError("Cannot skew stage"); }
void Stage::setRotation(double) { throw base::IllegalOperationError("Cannot rotate stage"); }
void Stage::setFilter(std::shared_ptr<FragmentFilter>)
{
    throw base::IllegalOperationError("Cannot add filter to stage. Add it to 'root' instead!");
}

// Appends one receiver per registration, so an object registered twice is listed twice. The locked
// pointer keeps a shared listener alive while the list exists. Destroyed shared objects are
// skipped but stay registered; unshared ones cannot be checked and must deregister before they
// die.
void Stage::getChildEventListeners(DisplayObject* object, std::string_view eventType, std::vector<Receiver>& listeners)
{
    if (eventType == Event::ENTER_FRAME && object == this) {
        for (const Registration& registration : m_enterFrameListeners) {
            if (!registration.shared)
                listeners.push_back(Receiver{registration.object, nullptr});
            else if (std::shared_ptr<DisplayObject> alive = registration.weak.lock())
                listeners.push_back(Receiver{registration.object, std::move(alive)});
        }
    } else {
        DisplayObjectContainer::getChildEventListeners(object, eventType, listeners);
    }
}

void Stage::advanceTime(double passedTime)
{
    m_enterFrameEvent.reset(Event::ENTER_FRAME, false, passedTime);
    broadcastEvent(m_enterFrameEvent);
}

platform::PixelBuffer Stage::drawToBitmapData(bool transparent)
{
    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        throw base::MissingContextError();
    RenderSupport support;
    support.setRenderTarget(nullptr);
    support.setOrthographicProjection(0, 0, m_width, m_height);
    if (transparent)
        support.clear(0, 0.0);
    else
        support.clear(m_color, 1.0);
    render(support, 1.0);
    // Quads still waiting in the batch would be missing from the pixels. The read comes before
    // present, after which the back buffer's contents may be gone.
    support.finishQuadBatch();
    platform::PixelBuffer pixels = host->context()->readBackBuffer();
    host->context()->present();
    support.dispose();
    return pixels;
}

void Stage::addEnterFrameListener(DisplayObject* listener)
{
    std::weak_ptr<DisplayObject> weak = listener->weak_from_this();
    // Noted now, because an expired weak pointer could later mean either never shared or already
    // destroyed. It must be read before the pointer is moved away.
    const bool shared = !weak.expired();
    m_enterFrameListeners.push_back(Registration{listener, std::move(weak), shared});
}

// Takes out the first match only, so each registration needs its own removal; an unknown listener
// is ignored. Comparing raw pointers also works once the weak one has expired.
void Stage::removeEnterFrameListener(DisplayObject* listener)
{
    auto it = std::find_if(m_enterFrameListeners.begin(), m_enterFrameListeners.end(),
                           [&](const Registration& r) { return r.object == listener; });
    if (it != m_enterFrameListeners.end())
        m_enterFrameListeners.erase(it);
}

} // namespace kv::scene
