#pragma once

#include "scene_events/geom/Point.h"

namespace kv::scene {

// An axis-aligned rectangle; a plain value. It contains a point when x <= px < x + width and
// y <= py < y + height, and is empty when its width or height is 0 or less.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    void setRight(double value) { width = value - x; }
    void setBottom(double value) { height = value - y; }

    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    void setTo(double newX, double newY, double newWidth, double newHeight)
    {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }
    void setEmpty() { setTo(0, 0, 0, 0); }

    bool operator==(const Rectangle&) const = default;
};

} // namespace kv::scene
