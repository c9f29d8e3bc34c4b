#pragma once

#include <initializer_list>

#include "bench/support/DemoTexts.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"

namespace kv::bench {

// A screen benchmark's backend: the recording context (our CPU work only), current, and the demo's texts with
// the named layouts.
struct DemoScreenBackend {
    explicit DemoScreenBackend(std::initializer_list<const char*> layouts)
    {
        host.makeCurrent();
        loadDemoTexts(layouts);
    }
    platform::RecordingGpuContext context{nullptr, 1152, 768};
    scene::RenderHost host{&context};
};

} // namespace kv::bench
