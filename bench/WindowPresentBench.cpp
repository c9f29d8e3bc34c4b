// The demo scene in an SDL2 window with vsync off, frame by frame through the client: presented by a swap of the
// window's EGL surface, against the offscreen frame read back and copied into the window (the former path).
// The time column is per loop step, about one frame; fps counts the frames. Skipped without an X display or a GPU
// context.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/ClientApp.h"
#include "platform/EventLoop.h"
#include "platform/gpu/GlesContext.h"
#include "platform/stage/SdlStage.h"
#include "scene/core/SceneGraph.h"

namespace {

void presentFrames(benchmark::State& state, bool windowSurface)
{
    if (!kv::platform::displayAvailable()) {
        state.SkipWithError("skipped: no X display (run under xvfb-run -a)");
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "kv-bench-window-present";
    std::filesystem::create_directories(dir / "storage");
    kv::app::ClientOptions options;
    options.vsync = false;
    options.appDir = dir.string();
    options.storageDir = (dir / "storage").string();
    kv::platform::ManualLoop loop;
    std::unique_ptr<kv::platform::NativeStage> stage;
    if (windowSurface) {
        std::string kind;
        stage = kv::app::ClientApp::openStage(loop, options, &kind);
        if (kind != "window")
            stage.reset();
    } else {
        // The same window, its frames drawn offscreen.
        auto offscreen =
            kv::app::ClientApp::glesContexts(kv::app::ClientApp::kStageWidth, kv::app::ClientApp::kStageHeight);
        std::string reason;
        stage = kv::platform::SdlStage::create(
            loop, kv::app::ClientApp::kStageWidth, kv::app::ClientApp::kStageHeight, 0x000000,
            [&](const kv::platform::GlesContext::WindowTarget*) { return offscreen; }, "bench", &reason);
    }
    if (!stage) {
        state.SkipWithError("skipped: no window opens");
        return;
    }
    kv::app::ClientApp client(loop, options, std::move(stage));
    client.start([](int) {});
    for (int i = 0; i < 30; ++i)
        loop.advance(17);
    auto* context = dynamic_cast<kv::platform::GlesContext*>(client.sceneGraph()->deviceContext());
    if (!context) {
        state.SkipWithError("skipped: no GPU context");
        return;
    }
    if (context->presentsToWindow() != windowSurface) {
        state.SkipWithError("the window surface is not what was asked for");
        return;
    }
    const std::int64_t framesBefore = client.frameCount();
    const std::int32_t readBacksBefore = context->readBacks();
    for (auto _ : state)
        loop.advance(17);
    const auto frames = static_cast<double>(client.frameCount() - framesBefore);
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["readbacks/frame"] = static_cast<double>(context->readBacks() - readBacksBefore) / frames;
    client.quit(0);
}

void PresentThroughWindowSurface(benchmark::State& state) { presentFrames(state, true); }
void PresentByReadBackAndCopy(benchmark::State& state) { presentFrames(state, false); }

// A fixed count: with a minimum time each repetition of a whole run picked its own count, and the library's
// statistics over repetitions of unequal counts abort the program.
BENCHMARK(PresentThroughWindowSurface)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(PresentByReadBackAndCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

} // namespace
