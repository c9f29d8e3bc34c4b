#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gpu/GlesContext.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "tests/support/TestSupport.h"

namespace kv::test {

// A render host over the recording backend without a device: counts, no pixels.
struct RecordingScene {
    explicit RecordingScene(std::int32_t width = 800, std::int32_t height = 600)
        : context(nullptr, width, height)
        , host(&context)
    {
        host.makeCurrent();
    }
    platform::RecordingGpuContext context;
    scene::RenderHost host;
};

// A render host over headless Mesa (recorded, so tests can count too). Without an EGL display the test is
// skipped with the reason, unless KV_REQUIRE_GPU=1 asks for a failure instead.
struct GpuScene {
    std::unique_ptr<platform::RecordingGpuContext> context;
    std::unique_ptr<scene::RenderHost> host; // dies before its context

    ~GpuScene() { close(); }
    void close()
    {
        host.reset();
        context.reset();
    }

    bool open(std::int32_t width, std::int32_t height, std::string& reason)
    {
        auto gles = platform::GlesContext::createHeadless(width, height, &reason);
        if (!gles)
            return false;
        context = std::make_unique<platform::RecordingGpuContext>(std::move(gles));
        host = std::make_unique<scene::RenderHost>(context.get());
        host->makeCurrent();
        return true;
    }
};

} // namespace kv::test
