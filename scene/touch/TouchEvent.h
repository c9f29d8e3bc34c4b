#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "scene/touch/Touch.h"
#include "scene_events/Event.h"

namespace kv::scene {

class DisplayObject;
class EventDispatcher;

// The event of one touch step: it carries every current touch, and reaches each object at most once however
// many of the step's touches pass through it. Listeners pick their touches with getTouch / getTouches.
class TouchEvent : public Event {
public:
    static constexpr std::string_view TOUCH = "touch";
    using TouchList = std::vector<std::shared_ptr<Touch>>;

    TouchEvent(std::string_view type, TouchList touches, bool shiftKey = false, bool ctrlKey = false,
               bool bubbles = true);

    // Appends to result (not cleared first) the touches on target in that phase (any phase when none).
    TouchList& getTouches(const DisplayObject* target, std::optional<std::string_view> phase, TouchList& result) const;
    TouchList getTouches(const DisplayObject* target, std::optional<std::string_view> phase = std::nullopt) const;
    // The first matching touch (with that id when id >= 0), or null.
    Touch* getTouch(const DisplayObject* target, std::optional<std::string_view> phase = std::nullopt,
                    std::int32_t id = -1) const;
    // A touch on target in any phase but "ended".
    bool interactsWith(const DisplayObject* target) const;
    // Framework-internal: walks the chain, skipping objects that already had the event.
    void dispatch(const std::vector<EventDispatcher*>& chain);

    double timestamp() const { return m_timestamp; }
    const TouchList& touches() const { return m_touches; }
    bool shiftKey() const { return m_shiftKey; }
    bool ctrlKey() const { return m_ctrlKey; }

protected:
    std::string_view className() const override { return "TouchEvent"; }

private:
    TouchList m_touches;
    bool m_shiftKey;
    bool m_ctrlKey;
    std::vector<EventDispatcher*> m_visitedObjects;
    double m_timestamp = -1.0;
};

} // namespace kv::scene
