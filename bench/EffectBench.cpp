// Effects on the recording backend (no device), one 60 Hz frame per iteration unless said otherwise.
// - EffectsAdvance: 500 looping effects of 4 layers with a transform, a frame and a texture-window track each:
//   target <= 2,000 us of CPU per frame and 0 heap allocations per frame after warm-up (the tracks resolve
//   their property setters when they are built, never by name per frame).
// - ShowEffectOn: effects shown by code on a character at 200 per second of effect-juggler time, each playing
//   its one pass and disposing itself: target <= 60 us per show (building, placing, playing and ending).
// - ParticleEffects: 30 emitters of 300 particles, and 1 of 8,192, advanced and drawn: target <= 2,000 us per
//   frame and 0 allocations per frame; "upload_bytes/frame" is what the vertex buffers take per frame.
// - FloatingNumbers: 100 damage numbers per second rising and fading, drawn: us per frame, allocations per
//   shown number and per frame (target 0: a number that ended waits in its pool for the next), and the glyph
//   cache's hit rate (target >= 0.9: digits rasterise once).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvComplex.h"
#include "engine/core/KvModelConfig.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/numberEffect/KvNumberEffect.h"
#include "engine/effect/particleEffect/KvEmitterParticleSystem.h"
#include "engine/effect/particleEffect/KvParticleEffect.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/ShapeCache.h"
#include "scene/animation/Juggler.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/textures/Texture.h"
#include "scene/utils/VertexData.h"

using namespace kv;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFrames = 8;

std::string atlas()
{
    std::string xml = "<TextureAtlas>";
    for (int i = 0; i < kFrames; ++i)
        xml += "<SubTexture name=\"f" + std::to_string(i) + "\" x=\"" + std::to_string(i * 32) +
               "\" y=\"0\" width=\"32\" height=\"32\"/>";
    return xml + "</TextureAtlas>";
}

// One layer of three tracks of three points over 600 ms.
std::string layer(int index)
{
    const std::string res = "\"textureRes\":\"fx/l" + std::to_string(index) + "\"";
    return "{" + res +
           R"(,"transTimePoint":[{"timeMS":0,"timeLimit":300,"x":-10,"alpha":1,"transition":"easeOut"},)"
           R"({"timeMS":300,"timeLimit":300,"x":10,"y":-8,"scaleX":1.2,"rotation":0.4},{"timeMS":600,"alpha":0}],)"
           R"("frameTimePoint":[{"timeMS":0,"timeLimit":300,"frame":0},{"timeMS":300,"timeLimit":300,"frame":4},)"
           R"({"timeMS":600,"frame":7}],)"
           R"("uvTimePoint":[{"timeMS":0,"timeLimit":300,"uvWidth":32,"uvHeight":32},)"
           R"({"timeMS":300,"timeLimit":300,"uvX":64,"uvWidth":32,"uvHeight":32},)"
           R"({"timeMS":600,"uvX":128,"uvWidth":32,"uvHeight":32}]})";
}

std::string particle(const char* code, int particles)
{
    return std::string(R"({"code":")") + code + R"(","particleTextureFrame":"fx/dot#f0","timeLimit":1000,)" +
           R"("timePoint":[{"atTimeMS":0,"timeLimitMS":1000,"maxNumParticles":)" + std::to_string(particles) +
           R"(,"lifespan":1,"lifespanVariance":0.2,"speed":80,"speedVariance":20,"emitAngle":270,)" +
           R"("emitAngleVariance":60,"gravityY":40,"startSize":8,"endSize":2,"startColorArgb":"0xFFFFE070",)" +
           R"("endColorArgb":"0x00FF6020"},{"atTimeMS":1000,"maxNumParticles":)" + std::to_string(particles) +
           R"(,"lifespan":1,"speed":60,"emitAngle":270,"startSize":8,"endSize":2}]})";
}

// The recording device, a texture manager whose effect textures are fed by hand, and the registries.
struct World {
    platform::LogCapture quiet; // no resource manager: textures are set by hand
    platform::RecordingGpuContext context{nullptr, 1152, 768};
    scene::RenderHost host{&context};
    engine::KvTextureManager manager{64};
    // A stage: particle effects emit only while they are on one.
    std::shared_ptr<scene::Stage> root = std::make_shared<scene::Stage>(1152, 768, 0);
    scene::Juggler juggler;
    scene::RenderSupport support;

    World()
    {
        host.makeCurrent();
        engine::JugglerManager::initJuggler();
        support.setOrthographicProjection(0, 0, 1152, 768);
        std::string layers;
        for (int i = 0; i < 4; ++i)
            layers += (i ? "," : "") + layer(i);
        auto effects = base::JSONUtil::parseOwned(R"([{"effectCode":"fx4","pivotX":16,"pivotY":16,"effectImages":[)" +
                                                  layers + "]}]");
        engine::KvEffectManager::init(*effects);
        auto particles = base::JSONUtil::parseOwned("[" + particle("p300", 300) + "," + particle("p8192", 8192) + "]");
        engine::KvEffectManager::initParticle(*particles);
        const std::string xml = atlas();
        for (const char* res : {"fx/l0", "fx/l1", "fx/l2", "fx/l3", "fx/dot"}) {
            for (engine::KvTextureManager* m : {&manager, &engine::KvEffect::effectKvTextureManager()}) {
                auto texture = m->createKvTexture(res, false, false);
                texture->setTexture(scene::Texture::empty(32 * kFrames, 32, true, false));
                texture->setFrameTexture(xml);
            }
        }
    }
    ~World()
    {
        root->dispose();
        engine::KvEffectManager::clearAll();
        engine::KvParticleEffect::clearAll();
        engine::KvEmitterParticleSystem::clearAll();
        engine::KvEffect::clearAll();
        engine::KvModelConfig::clearAll();
        engine::JugglerManager::clearAll();
        engine::KvTextureManager::clearAll();
        engine::KvTexture::clearAll();
    }
    void draw()
    {
        root->render(support, 1.0);
        support.finishQuadBatch();
        support.nextFrame();
    }
};

void EffectsAdvance(benchmark::State& state)
{
    World world;
    std::vector<std::shared_ptr<engine::KvEffect>> effects;
    for (int i = 0; i < 500; ++i) {
        auto effect = engine::KvEffectManager::getEffectByCode("fx4", i % 2 ? 3 : 7, &world.manager);
        effect->setX(i % 40 * 28);
        effect->setY(i / 40 * 60);
        world.root->addChild(effect);
        effect->playEffect(-1, 0, &world.juggler);
        effect->advanceTime((i % 37) * 0.016); // spread over the pass
        effects.push_back(effect);
    }
    for (int warm = 0; warm < 120; ++warm)
        world.juggler.advanceTime(kFrame);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        world.juggler.advanceTime(kFrame);
        allocations += bench::allocationCount() - before;
    }
    bench::atMost(state, "cpu_time", bench::Kind::Time, 2000);
    bench::atMost(state, "allocs/frame", bench::Kind::Count, 0,
                  static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(EffectsAdvance)->Unit(benchmark::kMicrosecond);

void ShowEffectOn(benchmark::State& state)
{
    World world;
    rapidjson::Document models;
    base::JSONUtil::parse(models, R"([{"modelId":"body","modelResDir":"role/body/","depth":5,
        "action":{"stand":{"actTime":1000,"framePoint":[{"frame":0,"timeP":0}]}}}])");
    engine::KvModelConfig::init(models);
    auto body = std::make_shared<engine::KvComplex>("body", &world.manager);
    world.root->addChild(body);
    scene::Juggler* effects = engine::JugglerManager::effectJuggler();
    std::int64_t shows = 0;
    for (auto _ : state) {
        // One show (timed), then 5 ms of effect time (not timed: EffectsAdvance measures playing): 200 shows
        // per second, each ending after its 600 ms pass.
        engine::KvEffectManager::showEffectOn("fx4", body.get(), shows % 2 ? 1 : 0, 0, 1);
        state.PauseTiming();
        effects->advanceTime(0.005);
        state.ResumeTiming();
        ++shows;
    }
    state.counters["living"] =
        static_cast<double>(body->effectConUp().numChildren() + body->effectConDown().numChildren());
    bench::atMost(state, "cpu_time", bench::Kind::Time, 60);
    state.SetItemsProcessed(shows);
}
BENCHMARK(ShowEffectOn)->Unit(benchmark::kMicrosecond);

// Arg 0: 30 emitters of 300 particles; arg 1: one of 8,192.
void ParticleEffects(benchmark::State& state)
{
    World world;
    const bool big = state.range(0) != 0;
    const int count = big ? 1 : 30;
    for (int i = 0; i < count; ++i) {
        auto effect = engine::KvEffectManager::getEffectByCode(big ? "p8192" : "p300", 3, &world.manager);
        effect->setX(40 + i % 10 * 100);
        effect->setY(200 + i / 10 * 200);
        world.root->addChild(effect);
        effect->playEffect(-1, 0, &world.juggler);
    }
    for (int warm = 0; warm < 120; ++warm) {
        world.juggler.advanceTime(kFrame);
        world.draw();
    }
    world.context.resetCounters();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        world.juggler.advanceTime(kFrame);
        world.draw();
        allocations += bench::allocationCount() - before;
    }
    const double frames = static_cast<double>(state.iterations());
    const auto& counters = world.context.counters();
    state.counters["upload_bytes/frame"] = static_cast<double>(counters.verticesUploaded) *
                                           scene::VertexData::ELEMENTS_PER_VERTEX * sizeof(float) / frames;
    state.counters["draws/frame"] = static_cast<double>(counters.drawCalls) / frames;
    bench::atMost(state, "allocs/frame", bench::Kind::Count, 0, static_cast<double>(allocations) / frames);
    bench::atMost(state, "cpu_time", bench::Kind::Time, 2000);
}
BENCHMARK(ParticleEffects)->ArgName("one8192")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void FloatingNumbers(benchmark::State& state)
{
    World world;
    const platform::GlyphCache& glyphs = platform::FontLibrary::shared()->glyphs();
    double due = 0;
    std::int64_t shown = 0;
    std::uint64_t allocations = 0;
    std::uint64_t frameAllocations = 0;
    auto frame = [&](bool count) {
        const std::uint64_t frameStart = bench::allocationCount();
        due += 100 * kFrame;
        for (; due >= 1; due -= 1) {
            const std::uint64_t before = bench::allocationCount();
            auto number = engine::KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS(100 + shown * 37 % 9000);
            number->setX(100 + shown % 20 * 40);
            number->setY(600);
            world.root->addChild(number);
            number->playEffect(1, 0, &world.juggler);
            if (count)
                allocations += bench::allocationCount() - before;
            ++shown;
        }
        world.juggler.advanceTime(kFrame);
        world.draw();
        if (count)
            frameAllocations += bench::allocationCount() - frameStart;
    };
    // Warm until the shaped-run cache has filled and been emptied once: from then on its slots are reused, as in
    // a long battle whose numbers keep changing.
    const platform::ShapeCache& shapes = platform::FontLibrary::shared()->shapes();
    std::size_t shaped = 0;
    for (int warm = 0; warm < 60 || (shapes.size() >= shaped && warm < 20000); ++warm) {
        shaped = shapes.size();
        frame(false);
    }
    const std::uint64_t hits = glyphs.hits();
    const std::uint64_t misses = glyphs.misses();
    const std::int64_t shownBefore = shown;
    for (auto _ : state)
        frame(true);
    const double lookups = static_cast<double>(glyphs.hits() - hits + glyphs.misses() - misses);
    state.counters["glyph_hit_rate"] = lookups > 0 ? static_cast<double>(glyphs.hits() - hits) / lookups : 1.0;
    bench::atLeast(state, "glyph_hit_rate", bench::Kind::Ratio, 0.9);
    state.counters["allocs/number"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(shown - shownBefore, 1));
    state.counters["living"] = static_cast<double>(world.root->numChildren());
    bench::atMost(state, "allocs/frame", bench::Kind::Count, 0,
                  static_cast<double>(frameAllocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(FloatingNumbers)->Unit(benchmark::kMicrosecond);

} // namespace
