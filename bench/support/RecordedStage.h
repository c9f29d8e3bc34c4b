#pragma once

#include <memory>

#include "bench/support/DrawFrame.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Stage.h"

namespace kv::bench {

// A stage drawn on the recording context (our CPU work only, no GPU), whose host is current from the start.
struct RecordedStage {
    RecordedStage(int width, int height)
        : context(nullptr, width, height)
        , host(&context)
        , stage(std::make_shared<scene::Stage>(width, height))
        , m_width(width)
        , m_height(height)
    {
        host.makeCurrent();
    }

    // Draws one frame of the whole stage; the draw calls it took.
    int frame() { return drawFrame(support, *stage, Clear::No, m_width, m_height); }

    // Moves `view` 7.5 points further down, back to the top past `range`, then draws a frame: its draw calls.
    template <class Scrolled>
    int scrollStep(Scrolled& view, double& position, double range)
    {
        position += 7.5;
        if (position > range)
            position = 0;
        view.setVerticalScrollPosition(position);
        return frame();
    }

    platform::RecordingGpuContext context;
    scene::RenderHost host;
    std::shared_ptr<scene::Stage> stage;
    scene::RenderSupport support;

private:
    int m_width;
    int m_height;
};

} // namespace kv::bench
