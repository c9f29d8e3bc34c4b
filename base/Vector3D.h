#pragma once

namespace kv::base {

// A point or direction in 3D space with a fourth component (0 for directions read from data).
struct Vector3D {
    double x = 0;
    double y = 0;
    double z = 0;
    double w = 0;

    bool operator==(const Vector3D&) const = default;
};

} // namespace kv::base
