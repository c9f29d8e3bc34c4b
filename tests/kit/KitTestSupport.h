#pragma once
// Test support for the kit: a stage over the recording GPU backend, a frame drawn through it, plain skins.

#include <memory>

#include "platform/stage/NativeApplication.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "tests/scene/SceneTestSupport.h"

namespace kv::test {

struct KitScene {
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 640;

    // Draws one frame of the stage; returns the draw calls it took.
    int frame()
    {
        support.nextFrame();
        support.setRenderTarget(nullptr);
        support.setOrthographicProjection(0, 0, kWidth, kHeight);
        support.clear(0, 1.0);
        stage->render(support, 1.0);
        support.finishQuadBatch();
        return support.drawCount();
    }

    RecordingScene gpu{kWidth, kHeight};
    platform::NativeApplication app; // before any touch processor, which listens for deactivation
    std::shared_ptr<scene::Stage> stage = std::make_shared<scene::Stage>(kWidth, kHeight);
    scene::RenderSupport support;
};

// A skin that is told apart by its colour.
inline std::shared_ptr<scene::Quad> skin(std::uint32_t color, double width = 40, double height = 30)
{
    return std::make_shared<scene::Quad>(width, height, color);
}

} // namespace kv::test
