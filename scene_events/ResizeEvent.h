/*
 * Keeps the size solely in the base event's data, so listeners that take the data and those that
 * call width() and height() read the same values.
 */
#pragma once

#include <cstdint>

#include "scene_events/Event.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {

// The stage's new size; the data is a Point (x = width, y = height).
class ResizeEvent : public Event {
public:
    static constexpr std::string_view RESIZE = "resize";

    // A double holds every 32-bit integer exactly, so the casts back lose nothing.
    ResizeEvent(std::string_view type, std::int32_t width, std::int32_t height, bool bubbles = false)
        : Event(type, bubbles, Point{static_cast<double>(width), static_cast<double>(height)})
    {
    }

    std::int32_t width() const { return static_cast<std::int32_t>(size().x); }
    std::int32_t height() const { return static_cast<std::int32_t>(size().y); }

protected:
    std::string_view className() const override { return "ResizeEvent"; }

private:
    Point size() const
    {
        // Data that is not a Point reads as size 0 by 0.
        const Point* p = dataAs<Point>();
        return p ? *p : Point{};
    }
};

} // namespace kv::scene
