// Milliseconds to upload a 1024×1024 bitmap with mip levels, and to restore 100 textures after a context loss.
// "recording" counts our CPU work (padding, premultiplying, building the mip chain); "mesa" adds the driver.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/gpu/GlesContext.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/image/BitmapData.h"
#include "scene/core/RenderHost.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/Texture.h"

namespace {

// The benchmark's context: the recording one alone (range 0) or over a headless GL one (range 1); none, the
// benchmark skipped with the reason, when GL cannot start.
std::unique_ptr<kv::platform::RecordingGpuContext> makeContext(benchmark::State& state)
{
    if (state.range(0) == 0)
        return std::make_unique<kv::platform::RecordingGpuContext>(nullptr, 256, 256);
    std::string reason;
    if (auto gles = kv::platform::GlesContext::createHeadless(256, 256, &reason))
        return std::make_unique<kv::platform::RecordingGpuContext>(std::move(gles));
    state.SkipWithError(("skipped: no GPU context: " + reason).c_str());
    return nullptr;
}

std::shared_ptr<kv::platform::BitmapData> gradient(std::int32_t width, std::int32_t height)
{
    auto bitmap = std::make_shared<kv::platform::BitmapData>(width, height, true, 0);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            bitmap->setPixel32(x, y, 0x80000000u | std::uint32_t(x & 0xFF) << 16 | std::uint32_t(y & 0xFF) << 8);
    return bitmap;
}

void UploadBitmapWithMips(benchmark::State& state)
{
    auto context = makeContext(state);
    if (!context)
        return;
    kv::scene::RenderHost host(context.get());
    host.makeCurrent();
    const auto bitmap = gradient(1024, 1024);
    auto texture = kv::scene::Texture::fromBitmapData(bitmap, true);
    for (auto _ : state) {
        texture->root()->uploadBitmapData(*bitmap);
        if (state.range(0))
            benchmark::DoNotOptimize(context->readBackBuffer().rgba.data()); // waits for the driver
    }
    state.counters["levels"] =
        static_cast<double>(context->counters().textureUploads) / static_cast<double>(state.iterations() + 1);
    texture->dispose();
}
BENCHMARK(UploadBitmapWithMips)->ArgName("mesa")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void Restore100Textures(benchmark::State& state)
{
    auto context = makeContext(state);
    if (!context)
        return;
    kv::scene::RenderHost host(context.get());
    host.setHandleLostContext(true);
    host.makeCurrent();
    // 100 textures of the kinds a screen holds: 64×64 bitmaps with mips, colours and empty textures.
    std::vector<std::shared_ptr<kv::scene::Texture>> textures;
    const auto bitmap = gradient(64, 64);
    for (int i = 0; i < 100; ++i) {
        if (i % 4 == 0)
            textures.push_back(kv::scene::Texture::fromColor(32, 32, 0xFF336699));
        else if (i % 4 == 1)
            textures.push_back(kv::scene::Texture::empty(50, 30));
        else
            textures.push_back(kv::scene::Texture::fromBitmapData(bitmap, true));
    }
    for (auto _ : state) {
        context->loseContext();
        context->restoreContext();
        host.contextCreated();
        if (state.range(0))
            benchmark::DoNotOptimize(context->readBackBuffer().rgba.data());
    }
    state.counters["textures"] = static_cast<double>(context->liveTextures());
    for (auto& texture : textures)
        texture->dispose();
}
BENCHMARK(Restore100Textures)->ArgName("mesa")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
