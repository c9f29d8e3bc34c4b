// Engine textures. Targets: >= 5 M texture-manager operations/s (create with a use, release; handles revive
// from the destroy buffer), and loading 200 small textures with atlases from a loopback host (textures/s,
// reported; every iteration downloads afresh into empty local storage).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "bench/support/Targets.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "platform/gpu/PngWriter.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/http/HttpClient.h"
#include "scene/core/RenderHost.h"
#include "tests/support/HttpTestServer.h"

using namespace kv;

namespace {

namespace fs = std::filesystem;

// Cycles through a fixed set of names so that, after the first round, creates meet names the
// manager has already handled. No image is loaded; only the handle bookkeeping is timed.
void BM_TextureManagerCreateUseRelease(benchmark::State& state)
{
    platform::RecordingGpuContext context(nullptr, 64, 64);
    scene::RenderHost host(&context);
    host.makeCurrent();
    constexpr int kNames = 100;
    // A create and a release count as one operation each, so a pass runs 5000 pairs and visits
    // each of the 100 names 50 times.
    constexpr int kOperations = 10000;
    std::vector<std::string> names;
    for (int i = 0; i < kNames; ++i)
        names.push_back("ui/role/" + std::to_string(i) + ".atf");
    {
        engine::KvTextureManager manager(255);
        for (auto _ : state) {
            // Each pass: a create that counts a use, then the release that parks the handle in the buffer.
            for (int op = 0; op < kOperations / 2; ++op) {
                const std::string& name = names[op % kNames];
                // DoNotOptimize keeps the compiler from dropping the result as unused.
                benchmark::DoNotOptimize(manager.createKvTexture(name, true, false).get());
                // Despite its name, this call with false is the release. It balances the use
                // counted by the create; without it each name would gain 50 uses per pass and
                // never reach the buffer.
                manager.useTexture(name, false);
            }
        }
        state.SetItemsProcessed(state.iterations() * kOperations);
        // kIsRate divides by the elapsed time, and the factor 1e-6 turns operations into millions,
        // so the limit of 5 below means 5 million per second.
        state.counters["M_operations/s"] = benchmark::Counter(
            static_cast<double>(state.iterations()) * kOperations * 1e-6, benchmark::Counter::kIsRate);
        bench::atLeast(state, "M_operations/s", bench::Kind::Time, 5);
    }
    // Runs after the block above has ended, so the manager is already gone when the static state
    // is cleared.
    engine::KvTexture::clearAll();
    engine::KvTextureManager::clearAll();
}
BENCHMARK(BM_TextureManagerCreateUseRelease);

// Two 8 x 8 regions side by side, both inside the 16 x 16 image written below.
constexpr const char* kAtlas = R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="8" height="8"/>)"
                               R"(<SubTexture name="b" x="8" y="0" width="8" height="8"/></TextureAtlas>)";

// Writes the images once, then each iteration builds the whole chain anew: storage, loader
// context, resource manager, texture manager and handles. Setting up and removing these is part of
// the measured time.
void BM_LoadTexturesFromLoopbackHost(benchmark::State& state)
{
    platform::setLogLevel(platform::LogLevel::Error);
    const int count = static_cast<int>(state.range(0));
    // The random suffix keeps runs that overlap on one machine out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("kv_bench_engine_" + std::to_string(std::random_device()()));
    // Four bytes per pixel, all 200, which makes 1024 bytes per image.
    platform::PixelBuffer pixels{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200)};
    for (int i = 0; i < count; ++i) {
        const fs::path png = root / "web/res/tex" / (std::to_string(i) + ".png");
        fs::create_directories(png.parent_path());
        platform::writePng(png, pixels);
        // The atlas sits beside its image under the full name plus .xml, as in 0.png.xml. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // server starts.
        std::ofstream(png.string() + ".xml", std::ios::binary) << kAtlas;
    }
    test::HttpTestServer server;
    server.serveFolder(root / "web");
    platform::RecordingGpuContext context(nullptr, 64, 64);
    scene::RenderHost host(&context);
    host.makeCurrent();
    platform::ManualLoop loop;
    auto http = std::make_shared<platform::HttpClient>(loop);
    int run = 0;
    for (auto _ : state) {
        const fs::path storage = root / ("storage" + std::to_string(run++));
        auto files = std::make_shared<platform::Files>(root / "app", storage);
        auto loaderContext = std::make_shared<base::ResourceLoaderContext>();
        loaderContext->setAppEnvironment(server.baseUrl() + "/", files);
        loaderContext->setPlatform(loop, http);
        // The base URL and the two parts of the table lead to the served folder: web/res/tex on
        // disk is res/tex on the server, so tex/0.png is found there.
        base::ResourceManager::initializeInstance(R"({"baseURL":"res","resources":[{"id":"tex","url":"tex"}]})",
                                                  loaderContext);
        {
            // This block ends before clearInstance, so the handles go first, then the manager, and
            // only then the resource manager they load through.
            engine::KvTextureManager manager(0);
            std::vector<std::shared_ptr<engine::KvTexture>> handles;
            for (int i = 0; i < count; ++i)
                handles.push_back(manager.createKvTexture("tex/" + std::to_string(i) + ".png", true));
            auto done = [&] {
                for (const auto& handle : handles) {
                    if (!handle->textureLoaded())
                        return false;
                }
                return true;
            };
            // Two steps take turns: wait until no request is running, then advance the loop by
            // hand so that due work runs and may start further requests. The handles are asked
            // again after each round.
            while (!done()) {
                if (http->runningCount() > 0)
                    loop.runUntil([&] { return http->runningCount() == 0; }, 2000);
                loop.advance(1);
            }
            for (const auto& handle : handles) {
                // SkipWithError marks the run as failed but does not return, so the cleanup below
                // still happens.
                if (!handle->frameTexture())
                    state.SkipWithError("a texture came without its atlas");
            }
        }
        base::ResourceManager::clearInstance();
        fs::remove_all(storage);
    }
    // One iteration counts as 200 textures with the argument registered below.
    state.counters["textures/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate);
    state.SetLabel("reported, no fixed target");
    engine::KvTexture::clearAll();
    engine::KvTextureManager::clearAll();
    fs::remove_all(root);
}
// Real time is used because much of a load is waiting for the server, which CPU time of this
// thread would leave out.
BENCHMARK(BM_LoadTexturesFromLoopbackHost)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
