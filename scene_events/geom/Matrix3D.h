#pragma once

#include <array>

namespace kv::scene {

// A 4×4 matrix of 16 doubles, column by column (element 4·column + row); a plain value, identity by default.
struct Matrix3D {
    std::array<double, 16> rawData{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    double at(int row, int column) const { return rawData[static_cast<unsigned>(column * 4 + row)]; }
    bool operator==(const Matrix3D&) const = default;
};

} // namespace kv::scene
