#pragma once

#include <array>
#include <cstddef>
#include <cstring>

#include "base/Errors.h"
#include "scene_events/geom/Matrix.h"
#include "scene_events/geom/Matrix3D.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {

// Affine-matrix operations used by display objects, render support and quad batches. The prepend operations
// make the matrix apply the new transformation first.
class MatrixUtil {
public:
    MatrixUtil() { throw base::AbstractClassError(); }

    // Writes the 2D matrix into the 4×4 form the GPU constants take; into `result` when given.
    static Matrix3D convertTo3D(const Matrix& matrix);
    static void convertTo3D(const Matrix& matrix, Matrix3D& result);
    static Point transformCoords(const Matrix& matrix, double x, double y)
    {
        return {matrix.a * x + matrix.c * y + matrix.tx, matrix.b * x + matrix.d * y + matrix.ty};
    }
    static void skew(Matrix& m, double skewX, double skewY);
    // Inline: drawing composes every object's matrix with its parent's this way.
    static void prependMatrix(Matrix& base, const Matrix& prep) { base = prepended(base, prep); }
    // The same into a new matrix, `base` left as it is.
    static Matrix prepended(const Matrix& base, const Matrix& prep)
    {
        // Two lanes at a time, each lane the scalar formula in its order: the results are the same to the bit.
        using Double2 = double __attribute__((vector_size(16)));
        static_assert(offsetof(Matrix, b) == offsetof(Matrix, a) + 8 &&
                      offsetof(Matrix, d) == offsetof(Matrix, c) + 8 &&
                      offsetof(Matrix, ty) == offsetof(Matrix, tx) + 8);
        const auto* from = reinterpret_cast<const char*>(&base);
        Double2 ab, cd, t;
        std::memcpy(&ab, from + offsetof(Matrix, a), sizeof ab);
        std::memcpy(&cd, from + offsetof(Matrix, c), sizeof cd);
        std::memcpy(&t, from + offsetof(Matrix, tx), sizeof t);
        const Double2 first = ab * prep.a + cd * prep.b;
        const Double2 second = ab * prep.c + cd * prep.d;
        const Double2 translation = t + ab * prep.tx + cd * prep.ty;
        Matrix result;
        auto* to = reinterpret_cast<char*>(&result);
        std::memcpy(to + offsetof(Matrix, a), &first, sizeof first);
        std::memcpy(to + offsetof(Matrix, c), &second, sizeof second);
        std::memcpy(to + offsetof(Matrix, tx), &translation, sizeof translation);
        return result;
    }
    static void prependTranslation(Matrix& m, double tx, double ty);
    static void prependScale(Matrix& m, double sx, double sy);
    static void prependRotation(Matrix& m, double angle);
    static void prependSkew(Matrix& m, double skewX, double skewY);
};

} // namespace kv::scene
