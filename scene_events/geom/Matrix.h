#pragma once

#include "scene_events/geom/Point.h"

namespace kv::scene {

// A 2D affine matrix; a plain value. It maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty). concat(m) makes the
// matrix map a point first through its old self, then through m.
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    void setTo(double na, double nb, double nc, double nd, double ntx, double nty)
    {
        a = na;
        b = nb;
        c = nc;
        d = nd;
        tx = ntx;
        ty = nty;
    }
    void identity() { setTo(1, 0, 0, 1, 0, 0); }
    void concat(const Matrix& m);
    // A singular matrix becomes the zero-scale matrix that maps everything to -(translation), as no inverse exists.
    void invert();
    void translate(double dx, double dy)
    {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy);
    void rotate(double angle);
    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    bool operator==(const Matrix&) const = default;
};

} // namespace kv::scene
