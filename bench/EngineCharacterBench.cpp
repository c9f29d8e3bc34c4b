// Composite characters. Target: 200 characters (a body and 3 parts: a synced weapon and hat, an unsynced wing)
// animating on a juggler take <= 2 us of CPU per character per frame, with controller steps, frame switches,
// restarts that resync the parts, and depth re-sorts; and 0 heap allocations per frame after warm-up.
#include <benchmark/benchmark.h>

#include <string>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "engine/core/KvComplex.h"
#include "engine/core/KvModelConfig.h"
#include "engine/core/KvModelDisplay.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/animation/Juggler.h"
#include "scene/core/RenderHost.h"
#include "scene/display/Sprite.h"
#include "scene/textures/Texture.h"

using namespace kv;

namespace {

constexpr int kCharacters = 200;
// Shared by the action points and the atlas, so both cover indexes 0 to 7; change it here and the
// JSON, the atlas and the texture width below follow together.
constexpr int kFrames = 8;
constexpr double kFrameTime = 1.0 / 60;

// Eight points over the action; the weapon's depth moves above the body and back, so the parts re-sort.
std::string action(const char* name, int time, bool depths)
{
    // Points are joined by hand: the first gets no comma, each later one starts with it, so the
    // array never ends in a stray comma.
    std::string points;
    for (int i = 0; i < kFrames; ++i) {
        // Whole-number division spreads timeP over the action: 0, 12, 25, 37, 50, 62, 75, 87. It
        // stays below 100.
        points += (i ? "," : "") + std::string("{\"frame\":") + std::to_string(i) +
                  ",\"timeP\":" + std::to_string(i * 100 / kFrames);
        // The depths run 0, 0, 2, 2, 0, 0, 2, 2, so the value changes at points 2, 4 and 6 and
        // once more when the action starts over.
        if (depths)
            points += ",\"depth\":" + std::to_string(i % 4 < 2 ? 0 : 2);
        points += ",\"rootOffsetX\":" + std::to_string(i % 3) + "}";
    }
    // Gives a bare "name":{...} member without outer braces; it is valid JSON only inside an
    // object, which model() supplies around its two actions.
    return "\"" + std::string(name) + "\":{\"actTime\":" + std::to_string(time) + ",\"framePoint\":[" + points + "]}";
}

// A null kind leaves modelKind out altogether, as for the body; notSyncToBody is likewise written
// only when true. Both actions get the same depth setting.
std::string model(const char* id, const char* kind, int depth, bool depths, bool notSync = false)
{
    return std::string("{\"modelId\":\"") + id + "\",\"modelResDir\":\"role/" + id +
           "/\",\"depth\":" + std::to_string(depth) + (kind ? std::string(",\"modelKind\":\"") + kind + "\"" : "") +
           (notSync ? ",\"notSyncToBody\":true" : "") + ",\"action\":{" + action("stand", 960, depths) + "," +
           action("attack", 480, depths) + "}}";
}

std::string atlas()
{
    // The frames lie in one row: f0 at x = 0, f1 at 16, up to f7 at 112, which ends at 128, the
    // exact width of the texture made for it below.
    std::string xml = "<TextureAtlas>";
    for (int i = 0; i < kFrames; ++i)
        xml += "<SubTexture name=\"f" + std::to_string(i) + "\" x=\"" + std::to_string(i * 16) +
               "\" y=\"0\" width=\"16\" height=\"16\"/>";
    return xml + "</TextureAtlas>";
}

// Builds the crowd, feeds its textures by hand, runs it warm, then times one juggler step per
// iteration. The inner block makes the manager, juggler and characters go before the static tables
// are cleared, while the GPU context still exists.
void BM_CompositeCharactersAnimate(benchmark::State& state)
{
    platform::LogCapture quiet; // the textures are fed by hand: no resource manager to load them
    platform::RecordingGpuContext context(nullptr, 64, 64);
    scene::RenderHost host(&context);
    host.makeCurrent();
    {
        rapidjson::Document document;
        base::JSONUtil::parse(document, "[" + model("body", nullptr, 5, false) + "," +
                                            model("sword", "weapon", 4, true) + "," + model("hat", "hat", 6, false) +
                                            "," + model("wing", "wing", 1, false, true) + "]");
        engine::KvModelConfig::init(document);
        engine::KvTextureManager manager(64);
        scene::Juggler juggler;
        auto world = std::make_shared<scene::Sprite>();
        std::vector<std::shared_ptr<engine::KvComplex>> characters;
        // The odd and even characters face different ways, and their start offsets run from 0 to
        // 28 * 0.017 = 0.476 s, repeating after 29 characters.
        for (int i = 0; i < kCharacters; ++i) {
            auto complex = std::make_shared<engine::KvComplex>("body", &manager);
            complex->addPart("sword");
            complex->addPart("hat");
            complex->addPart("wing");
            complex->setDefaultAction("stand", 960);
            complex->doAction("attack", 480, -1);
            complex->setDir(i % 2 ? 3 : 7);
            complex->addToJuggler(&juggler);
            world->addChild(complex);
            characters.push_back(complex);
            // Stagger them, so frame switches and restarts spread over the frames.
            complex->advanceTime((i % 29) * 0.017);
        }
        const std::string xml = atlas();
        for (const char* id : {"body", "sword", "hat", "wing"}) {
            for (const char* act : {"stand", "attack"}) {
                // Four models with two actions make eight handles. The names must match the
                // modelResDir written by model(), for example role/sword/attack_3.atf, or the
                // characters would not share these textures.
                auto texture = manager.createKvTexture(std::string("role/") + id + "/" + act + "_3.atf", false, false);
                texture->setTexture(scene::Texture::empty(16 * kFrames, 16, true, false));
                texture->setFrameTexture(xml);
            }
        }
        // 240 steps of 1/60 s play 4 s, so containers that grow on first use have done so before
        // allocations are counted.
        for (int warm = 0; warm < 240; ++warm)
            juggler.advanceTime(kFrameTime);

        std::uint64_t allocations = 0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            // The count is read right before and after the step, so allocations made elsewhere,
            // such as by the benchmark library, stay out of the sum.
            const std::uint64_t before = bench::allocationCount();
            juggler.advanceTime(kFrameTime);
            allocations += bench::allocationCount() - before;
            ++frames;
        }
        state.counters["ns_per_character"] = bench::nanosecondsPer(static_cast<double>(frames) * kCharacters);
        // The limit is in nanoseconds: 2000 is the 2 us of the target.
        bench::atMost(state, "ns_per_character", bench::Kind::Time, 2000);
        // An average over all frames compared with 0, so even one allocation in 1000 frames shows,
        // as 0.001.
        bench::atMost(state, "allocs_per_frame", bench::Kind::Count, 0,
                      static_cast<double>(allocations) / static_cast<double>(frames));
        state.SetItemsProcessed(frames * kCharacters);
        // The characters were given plain pointers to the manager and the juggler, so they are
        // destroyed while both are still alive.
        for (auto& complex : characters)
            complex->destroy();
        characters.clear();
        world->dispose();
    }
    engine::KvModelConfig::clearAll();
    engine::KvTexture::clearAll();
    engine::KvTextureManager::clearAll();
}
BENCHMARK(BM_CompositeCharactersAnimate)->Unit(benchmark::kMicrosecond);

} // namespace
