/*
 * Computes intersections, scaled fits and other rectangle results from plain edge and corner
 * arithmetic. The overloads that return a Rectangle forward to those that write into a result
 * argument, so the logic exists once. fit picks a scale factor by mode, can round it through
 * nextSuitableScaleFactor, and centres the scaled rectangle in the target.
 */
#include "scene/utils/RectangleUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "scene/utils/MatrixUtil.h"
#include "scene/utils/ScaleMode.h"

namespace kv::scene {

const std::array<Point, 4> RectangleUtil::sPositions{Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}};

Rectangle RectangleUtil::intersect(const Rectangle& rect1, const Rectangle& rect2)
{
    Rectangle result;
    intersect(rect1, rect2, result);
    return result;
}

void RectangleUtil::intersect(const Rectangle& rect1, const Rectangle& rect2, Rectangle& result)
{
    // All four edges are read before result is written, so result may be one of the inputs.
    const double left = std::max(rect1.x, rect2.x);
    const double right = std::min(rect1.x + rect1.width, rect2.x + rect2.width);
    const double top = std::max(rect1.y, rect2.y);
    const double bottom = std::min(rect1.y + rect1.height, rect2.y + rect2.height);
    // Rectangles that only touch are not emptied: x ranges 0 to 10 and 10 to 20 give a zero-width
    // result at x 10.
    if (left > right || top > bottom)
        result.setEmpty();
    else
        result.setTo(left, top, right - left, bottom - top);
}

Rectangle RectangleUtil::fit(const Rectangle& rectangle, const Rectangle& into, std::string_view scaleMode,
                             bool pixelPerfect)
{
    Rectangle result;
    fit(rectangle, into, scaleMode, pixelPerfect, result);
    return result;
}

void RectangleUtil::fit(const Rectangle& rectangle, const Rectangle& into, std::string_view scaleMode,
                        bool pixelPerfect, Rectangle& result)
{
    if (!ScaleMode::isValid(scaleMode))
        throw base::ArgumentError("Invalid scaleMode: " + std::string(scaleMode));
    // Fitting 100 by 50 into 400 by 300 gives ratios 4 and 6. SHOW_ALL takes 4, for 400 by 200
    // with 50 free above and below; NO_BORDER takes 6, for 600 by 300 with 100 cut off at each
    // side. Other valid modes keep the size.
    const double fx = into.width / rectangle.width;
    const double fy = into.height / rectangle.height;
    double factor = 1.0;
    if (scaleMode == ScaleMode::SHOW_ALL) {
        factor = fx < fy ? fx : fy;
        if (pixelPerfect)
            factor = nextSuitableScaleFactor(factor, false);
    } else if (scaleMode == ScaleMode::NO_BORDER) {
        factor = fx > fy ? fx : fy;
        if (pixelPerfect)
            factor = nextSuitableScaleFactor(factor, true);
    }
    const double width = rectangle.width * factor;
    const double height = rectangle.height * factor;
    result.setTo(into.x + (into.width - width) * 0.5, into.y + (into.height - height) * 0.5, width, height);
}

double RectangleUtil::nextSuitableScaleFactor(double factor, bool up)
{
    // A ratio of 0 / 0 in fit is NaN, which would fail every comparison below.
    if (std::isnan(factor))
        return 1.0;
    double divisor = 1.0;
    if (up) {
        if (factor >= 0.5)
            return std::ceil(factor);
        while (1.0 / (divisor + 1) > factor)
            ++divisor;
    } else {
        if (factor >= 1)
            return std::floor(factor);
        while (1.0 / divisor > factor)
            ++divisor;
    }
    return 1.0 / divisor;
}

void RectangleUtil::normalize(Rectangle& rect)
{
    // The size is flipped first, so the subtraction moves the origin to the other edge: x 10 with
    // width -4 becomes x 6 with width 4.
    if (rect.width < 0) {
        rect.width = -rect.width;
        rect.x -= rect.width;
    }
    if (rect.height < 0) {
        rect.height = -rect.height;
        rect.y -= rect.height;
    }
}

Rectangle RectangleUtil::getBounds(const Rectangle& rectangle, const Matrix& transformationMatrix)
{
    Rectangle result;
    getBounds(rectangle, transformationMatrix, result);
    return result;
}

void RectangleUtil::getBounds(const Rectangle& rectangle, const Matrix& transformationMatrix, Rectangle& result)
{
    // The extremes start inverted so that the first corner replaces them.
    constexpr double kMax = std::numeric_limits<double>::max();
    double minX = kMax, maxX = -kMax, minY = kMax, maxY = -kMax;
    for (const Point& corner : sPositions) {
        const Point point =
            MatrixUtil::transformCoords(transformationMatrix, corner.x * rectangle.width, corner.y * rectangle.height);
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    result.setTo(minX, minY, maxX - minX, maxY - minY);
}

} // namespace kv::scene
