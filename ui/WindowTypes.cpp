/*
 * Fits the UI layer to the screen: it builds the layer's matrix from the viewport, stage and
 * design sizes, then maps the screen's corners back through it to get the visible area in layer
 * coordinates.
 */
#include "ui/WindowTypes.h"

#include "engine/basic/SceneStageScaleMode.h"
#include "scene_events/geom/Point.h"

#include <algorithm>

namespace kv::ui {

std::optional<WindowTypes::ViewFit> WindowTypes::fitUIView(const scene::Rectangle& viewPort, double stageWidth,
                                                           double stageHeight, double k, double sceneWidth,
                                                           double sceneHeight, std::int32_t scaleMode)
{
    if (scaleMode == engine::SceneStageScaleMode::SCALE || viewPort.width <= 0 || viewPort.height <= 0 || k <= 0)
        return std::nullopt;
    double gx = stageWidth / viewPort.width;
    double gy = stageHeight / viewPort.height;
    double ox = -viewPort.x / k;
    double oy = -viewPort.y / k;
    ViewFit fit;
    if (scaleMode == engine::SceneStageScaleMode::FULL) {
        fit.matrix.setTo(gx, 0, 0, gy, ox, oy);
    } else {
        // One scale for both axes, the smaller, with the spare room split evenly. For k 1, a
        // 1000x500 viewport at 0,0 and a 1200x500 stage, s is 1 and tx is 0.2 * 1000 * 0.5 = 100.
        double s = std::min(gx, gy);
        double tx = ox + (gx > gy ? (gx - gy) * viewPort.width * 0.5 / k : 0);
        double ty = oy + (gy > gx ? (gy - gx) * viewPort.height * 0.5 / k : 0);
        fit.matrix.setTo(s, 0, 0, s, tx, ty);
    }
    scene::Matrix inverse = fit.matrix;
    inverse.invert();
    // With a 1000x500 scene, that example gives a view from x -100, 1200 wide.
    scene::Point topLeft = inverse.transformPoint({ox, oy});
    scene::Point bottomRight = inverse.transformPoint({ox + sceneWidth * gx, oy + sceneHeight * gy});
    fit.view = scene::Rectangle{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    return fit;
}

} // namespace kv::ui
