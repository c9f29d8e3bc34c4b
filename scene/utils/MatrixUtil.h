#pragma once

#include <array>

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
        return {base.a * prep.a + base.c * prep.b,
                base.b * prep.a + base.d * prep.b,
                base.a * prep.c + base.c * prep.d,
                base.b * prep.c + base.d * prep.d,
                base.tx + base.a * prep.tx + base.c * prep.ty,
                base.ty + base.b * prep.tx + base.d * prep.ty};
    }
    static void prependTranslation(Matrix& m, double tx, double ty);
    static void prependScale(Matrix& m, double sx, double sy);
    static void prependRotation(Matrix& m, double angle);
    static void prependSkew(Matrix& m, double skewX, double skewY);
};

} // namespace kv::scene
