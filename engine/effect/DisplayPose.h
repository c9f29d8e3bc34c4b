#pragma once

#include "scene/display/DisplayObject.h"

namespace kv::engine {

// The placement of a display object as a reused effect must find it again: what its tracks and its callers
// change (position, pivot, scale, skew, rotation, alpha, visibility).
struct DisplayPose {
    double x = 0;
    double y = 0;
    double pivotX = 0;
    double pivotY = 0;
    double scaleX = 1;
    double scaleY = 1;
    double skewX = 0;
    double skewY = 0;
    double rotation = 0;
    double alpha = 1;
    bool visible = true;

    static DisplayPose of(const scene::DisplayObject& object)
    {
        return {object.x(),     object.y(),     object.pivotX(),   object.pivotY(), object.scaleX(), object.scaleY(),
                object.skewX(), object.skewY(), object.rotation(), object.alpha(),  object.visible()};
    }
    void applyTo(scene::DisplayObject& object) const
    {
        object.setX(x);
        object.setY(y);
        object.setPivotX(pivotX);
        object.setPivotY(pivotY);
        object.setScaleX(scaleX);
        object.setScaleY(scaleY);
        object.setSkewX(skewX);
        object.setSkewY(skewY);
        object.setRotation(rotation);
        object.setAlpha(alpha);
        object.setVisible(visible);
    }
};

} // namespace kv::engine
