#pragma once

#include <array>
#include <string_view>

#include "base/Errors.h"
#include "scene_events/geom/Matrix.h"
#include "scene_events/geom/Point.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::scene {

class RectangleUtil {
public:
    RectangleUtil() { throw base::AbstractClassError(); }

    // Rectangles that only touch give a zero-sized result at the touching edge; disjoint ones give (0, 0, 0, 0).
    static Rectangle intersect(const Rectangle& rect1, const Rectangle& rect2);
    static void intersect(const Rectangle& rect1, const Rectangle& rect2, Rectangle& result);
    // Centres `rectangle`'s size, scaled by the mode, in `into`; `rectangle`'s own position is not used.
    static Rectangle fit(const Rectangle& rectangle, const Rectangle& into, std::string_view scaleMode = "showAll",
                         bool pixelPerfect = false);
    static void fit(const Rectangle& rectangle, const Rectangle& into, std::string_view scaleMode, bool pixelPerfect,
                    Rectangle& result);
    static void normalize(Rectangle& rect);
    // Bounds of a rectangle of the given size at the origin (its x and y are ignored) after the matrix.
    static Rectangle getBounds(const Rectangle& rectangle, const Matrix& transformationMatrix);
    static void getBounds(const Rectangle& rectangle, const Matrix& transformationMatrix, Rectangle& result);

private:
    static double nextSuitableScaleFactor(double factor, bool up);

    static const std::array<Point, 4> sPositions;
};

} // namespace kv::scene
