#pragma once

#include <algorithm>

#include "scene/display/DisplayObject.h"
#include "scene/utils/MatrixUtil.h"
#include "scene_events/geom/Matrix.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::kit {

// The bounds in targetSpace of the rectangle (0, 0, width, height) of `object`'s own space: the controls and
// skins of the kit answer their laid-out size, not the extent of whatever their children draw.
inline void localBoundsIn(const scene::DisplayObject& object, double width, double height,
                          const scene::DisplayObject* targetSpace, scene::Rectangle& result)
{
    if (targetSpace == &object) {
        result.setTo(0, 0, width, height);
        return;
    }
    scene::Matrix matrix;
    object.getTransformationMatrix(targetSpace, matrix);
    const scene::Point corners[4] = {scene::MatrixUtil::transformCoords(matrix, 0, 0),
                                     scene::MatrixUtil::transformCoords(matrix, width, 0),
                                     scene::MatrixUtil::transformCoords(matrix, 0, height),
                                     scene::MatrixUtil::transformCoords(matrix, width, height)};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    result.setTo(minX, minY, maxX - minX, maxY - minY);
}

} // namespace kv::kit
