#pragma once

#include "scene/core/RenderSupport.h"
#include "scene/display/DisplayObject.h"

namespace kv::bench {

// Whether a frame starts from the screen cleared to opaque black, as the client's frames do, or draws over it.
enum class Clear { Black, No };

// Draws one frame of `what` into the screen of the current render host at the design size (or the one given):
// what every benchmark's frame does around its own work. The draw calls the frame took.
inline int drawFrame(scene::RenderSupport& support, scene::DisplayObject& what, Clear clear = Clear::Black,
                     int width = 1152, int height = 768)
{
    support.nextFrame();
    support.setRenderTarget(nullptr);
    support.setOrthographicProjection(0, 0, width, height);
    if (clear == Clear::Black)
        support.clear(0, 1.0);
    what.render(support, 1.0);
    support.finishQuadBatch();
    return support.drawCount();
}

} // namespace kv::bench
