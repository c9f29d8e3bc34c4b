/*
 * Converts 2D affine matrices to 4×4 form and changes them in place by translation, scale,
 * rotation and skew. The prepend functions multiply on the side of the incoming point, so they act
 * in the matrix's own space, whereas skew acts on its output and therefore changes the translation
 * too.
 */
#include "scene/utils/MatrixUtil.h"

#include <cmath>

namespace kv::scene {

Matrix3D MatrixUtil::convertTo3D(const Matrix& matrix)
{
    Matrix3D result;
    convertTo3D(matrix, result);
    return result;
}

void MatrixUtil::convertTo3D(const Matrix& matrix, Matrix3D& result)
{
    // Starts from the identity, so z passes through unchanged; the translation goes to elements 12
    // and 13.
    std::array<double, 16> rawData{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    rawData[0] = matrix.a;
    rawData[1] = matrix.b;
    rawData[4] = matrix.c;
    rawData[5] = matrix.d;
    rawData[12] = matrix.tx;
    rawData[13] = matrix.ty;
    result.rawData = rawData;
}

void MatrixUtil::skew(Matrix& m, double skewX, double skewY)
{
    const double sinX = std::sin(skewX);
    const double cosX = std::cos(skewX);
    const double sinY = std::sin(skewY);
    const double cosY = std::cos(skewY);
    m.setTo(m.a * cosY - m.b * sinX, m.a * sinY + m.b * cosX, m.c * cosY - m.d * sinX, m.c * sinY + m.d * cosX,
            m.tx * cosY - m.ty * sinX, m.tx * sinY + m.ty * cosX);
}

void MatrixUtil::prependTranslation(Matrix& m, double tx, double ty)
{
    // The offset passes through the matrix first: with a = 2 and c = 0, a tx of 5 moves the result
    // by 10.
    m.tx += m.a * tx + m.c * ty;
    m.ty += m.b * tx + m.d * ty;
}

void MatrixUtil::prependScale(Matrix& m, double sx, double sy)
{
    m.setTo(m.a * sx, m.b * sx, m.c * sy, m.d * sy, m.tx, m.ty);
}

void MatrixUtil::prependRotation(Matrix& m, double angle)
{
    const double sn = std::sin(angle);
    const double cs = std::cos(angle);
    m.setTo(m.a * cs + m.c * sn, m.b * cs + m.d * sn, m.c * cs - m.a * sn, m.d * cs - m.b * sn, m.tx, m.ty);
}

void MatrixUtil::prependSkew(Matrix& m, double skewX, double skewY)
{
    const double sinX = std::sin(skewX);
    const double cosX = std::cos(skewX);
    const double sinY = std::sin(skewY);
    const double cosY = std::cos(skewY);
    // With skewX equal to skewY this gives the same matrix as prependRotation by that angle.
    m.setTo(m.a * cosY + m.c * sinY, m.b * cosY + m.d * sinY, m.c * cosX - m.a * sinX, m.d * cosX - m.b * sinX, m.tx,
            m.ty);
}

} // namespace kv::scene
