/*
 * Changes a matrix in place. Scaling and rotating act after the mapping already held, as concat
 * does, so they change the translation too.
 */
#include "scene_events/geom/Matrix.h"

#include <cmath>

namespace kv::scene {

void Matrix::concat(const Matrix& m)
{
    // All six results are computed before any is stored, so m may be this same matrix.
    const double na = a * m.a + b * m.c;
    const double nb = a * m.b + b * m.d;
    const double nc = c * m.a + d * m.c;
    const double nd = c * m.b + d * m.d;
    const double ntx = tx * m.a + ty * m.c + m.tx;
    const double nty = tx * m.b + ty * m.d + m.ty;
    setTo(na, nb, nc, nd, ntx, nty);
}

void Matrix::invert()
{
    const double det = a * d - b * c;
    if (det == 0) {
        setTo(0, 0, 0, 0, -tx, -ty);
        return;
    }
    const double na = d / det;
    const double nb = -b / det;
    const double nc = -c / det;
    const double nd = a / det;
    // Chosen so that the old translation maps back to the origin: a=2, d=4, tx=6, ty=8 with b=c=0
    // gives na=0.5, nd=0.25, ntx=-3, nty=-2.
    const double ntx = -(na * tx + nc * ty);
    const double nty = -(nb * tx + nd * ty);
    setTo(na, nb, nc, nd, ntx, nty);
}

void Matrix::scale(double sx, double sy)
{
    a *= sx;
    b *= sy;
    c *= sx;
    d *= sy;
    tx *= sx;
    ty *= sy;
}

// The angle is in radians; a positive one turns the x axis towards the y axis.
void Matrix::rotate(double angle)
{
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    setTo(a * cs - b * sn, a * sn + b * cs, c * cs - d * sn, c * sn + d * cs, tx * cs - ty * sn, tx * sn + ty * cs);
}

} // namespace kv::scene
