#pragma once

#include "scene_events/Event.h"

namespace kv::scene {

// Broadcast once a frame; the passed time (seconds) is the event's data.
class EnterFrameEvent : public Event {
public:
    static constexpr std::string_view ENTER_FRAME = "enterFrame";

    EnterFrameEvent(std::string_view type, double passedTime, bool bubbles = false)
        : Event(type, bubbles, passedTime)
    {
    }

    double passedTime() const
    {
        const double* time = dataAs<double>();
        return time ? *time : 0.0;
    }

protected:
    std::string_view className() const override { return "EnterFrameEvent"; }
};

} // namespace kv::scene
