#pragma once

namespace kv::scene {

// A 2D point (or vector); a plain value.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

} // namespace kv::scene
