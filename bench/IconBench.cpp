// The icons' and numbers' hot paths on the recording backend (no device), with the demo content's atlases and
// number fonts:
// - ReflattenIcons: 200 item icons in slots (badge, stars, quality images); every icon changes its count and
//   the frame re-flattens them all. Counters: "ms/frame" and "draws/icon" (draw calls per icon per frame).
// - NumberEffects: 50 floating numbers of the three kinds spawned per frame on the effect juggler, frames of
//   1/60 s for 10 s of game time per run. Counters: "us/frame" and "allocs/effect".
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DrawFrame.h"
#include "bench/support/Resources.h"
#include "bench/support/Targets.h"
#include "engine/effect/numberEffect/KvNumberEffect.h"
#include "platform/EventLoop.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/animation/Juggler.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Stage.h"
#include "tests/ui/TestIconServices.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/effect/NumberEffects.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/SlotSkins.h"
#include "ui/texture/UITextureCache.h"

namespace {

using namespace kv;

// The path starts at KV_SOURCE_DIR, so the working directory does not matter, and binary mode
// keeps atlas bytes unchanged. A file that can't be opened gives an empty string, with no error
// raised here.
std::string readContent(const std::string& relative)
{
    std::ifstream in(std::filesystem::path(KV_SOURCE_DIR) / "demo" / "world" / "content" / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using bench::addResource;

// Registers two resources for one atlas: the picture as shared raw bytes under its own name, and
// its description as text under that name plus ".xml". So "ui/font/healthFont.atf" also adds
// "ui/font/healthFont.atf.xml", and both files must be in the demo content.
void addAtlas(std::string_view res)
{
    const std::string bytes = readContent(std::string(res));
    addResource(std::string(res), std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
    addResource(std::string(res) + ".xml", readContent(std::string(res) + ".xml"));
}

// A recording GPU, the demo's common atlases and number fonts, and the demo item table behind the icon hooks.
struct World {
    platform::ManualLoop loop;
    // Declared ahead of the host, which keeps its address: members are built in this order and
    // destroyed in reverse, so the context outlives the host.
    platform::RecordingGpuContext context{nullptr, 1152, 768};
    scene::RenderHost host{&context};
    ui::SlotSkins slotSkins;
    std::shared_ptr<rapidjson::Document> items;
    std::shared_ptr<scene::Stage> stage = std::make_shared<scene::Stage>(1152, 768, 0);
    scene::RenderSupport support;

    World()
    {
        host.makeCurrent();
        auto loader = std::make_shared<base::ResourceLoaderContext>();
        loader->setPlatform(loop, nullptr);
        // The manager starts with an empty resource list, so the atlases and fonts are added by
        // hand below. This has to come before GameFontManager::init, which follows the fonts.
        base::ResourceManager::initializeInstance(R"({"resources":[]})", loader);
        addAtlas(ui::CommonComponentManager::UI_RES);
        addAtlas(ui::CommonComponentManager::UI_RES_2X);
        for (const char* font : {"ui/font/smallNumber.atf", "ui/font/normalDamageNumberFont.atf",
                                 "ui/font/csDamageNumberFont.atf", "ui/font/healthFont.atf"})
            addAtlas(font);
        ui::GameFontManager::init();
        items = base::JSONUtil::parseOwned(readContent("config/itemCollection.inf"));
        // The hook captures this, so the World must stay where it was built. It walks the rows in
        // order and returns a pointer into the items document, valid only while that document
        // lives; an unknown code gives nullptr. The iconTables member is declared last and so is
        // destroyed before items.
        iconTables.itemRows = [this](std::string_view code) -> const base::JsonValue* {
            for (const auto& row : items->GetArray())
                if (base::JSONUtil::getStr(&row, {"code"}) == code)
                    return &row;
            return nullptr;
        };
    }
    ~World()
    {
        // The stage is a member and would outlive this body, so its children are removed here,
        // before the texture cache and the resource manager are cleared.
        stage->removeChildren(0, -1, true);
        ui::UITextureCache::clearAll();
        base::ResourceManager::clearInstance();
    }
    void frame() { bench::drawFrame(support, *stage); }
    // The icons read the item rows.
    kv::test::TestIconTables iconTables;
};

void ReflattenIcons(benchmark::State& state)
{
    World world;
    constexpr int kIcons = 200;
    const char* codes[] = {"oreIron", "oreGold", "gemRuby"};
    std::vector<std::shared_ptr<ui::IconItem>> icons;
    for (int i = 0; i < kIcons; ++i) {
        auto slot = ui::IconItemAnchorage::create(100, 100);
        // Twenty slots to a row, ten rows: icon 25 is at column 5, row 1, so x is 280 and y is 70.
        slot->setX((i % 20) * 56);
        slot->setY((i / 20) * 70);
        slot->setScaleX(0.5);
        slot->setScaleY(0.5);
        auto icon = ui::IconItem::create(codes[i % 3]);
        icon->setItemCount(2 + i % 50);
        slot->addIcon(icon);
        world.stage->addChild(slot);
        icons.push_back(icon);
    }
    // One frame is drawn before timing starts and its draw calls are then reset, so first-time
    // work stays out of both counters.
    world.frame();
    world.context.resetCounters();
    std::int64_t frames = 0;
    for (auto _ : state) {
        // The frame number shifts the counts by one within 2 to 51, so each icon's count differs
        // from one frame to the next: icon 49 shows 51 in frame 0 and wraps to 2 in frame 1.
        for (int i = 0; i < kIcons; ++i)
            icons[static_cast<std::size_t>(i)]->setItemCount(2 + static_cast<int>((i + frames) % 50));
        world.frame();
        ++frames;
    }
    // An inverted rate turns thousands of frames per second into milliseconds per frame: 500
    // frames in 2 s give 0.5 / 2 = 0.25, inverted to 4 ms.
    state.counters["ms/frame"] = benchmark::Counter(static_cast<double>(frames) / 1000,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The draw calls of all timed frames are divided by the frames, then by the 200 icons. The
    // lower bound of 1 avoids dividing by zero when no frame ran.
    state.counters["draws/icon"] = static_cast<double>(world.context.counters().drawCalls) /
                                   static_cast<double>(std::max<std::int64_t>(frames, 1)) / kIcons;
}
BENCHMARK(ReflattenIcons)->Unit(benchmark::kMillisecond);

void NumberEffects(benchmark::State& state)
{
    World world;
    constexpr int kPerFrame = 50;
    constexpr int kFrames = 600; // 10 s at 60 frames a second
    auto layer = std::make_shared<scene::Sprite>();
    world.stage->addChild(layer);
    std::int64_t frames = 0;
    std::int64_t effects = 0;
    // Read after the world is built, so loading is left out. What the juggler and the drawn frames
    // allocate is still included in the figure per effect.
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        scene::Juggler juggler;
        for (int f = 0; f < kFrames; ++f) {
            for (int n = 0; n < kPerFrame; ++n) {
                std::shared_ptr<engine::KvNumberEffect> effect;
                // The 50 effects split into 17, 17 and 16 of the three kinds. Adding f changes the
                // numbers from frame to frame: n = 3 in frame 10 shows -(111 + 10) = -121.
                switch (n % 3) {
                case 0:
                    effect = engine::KvNumberEffect::make<ui::NormalDamageNumberEffect>(-(n * 37 + f));
                    break;
                case 1:
                    effect = engine::KvNumberEffect::make<ui::CSDamageNumberEffect>(n * 91 + f);
                    break;
                default:
                    effect = engine::KvNumberEffect::make<ui::HealthNumberEffect>(n + f);
                    break;
                }
                // Ten columns by five rows: n = 23 lands at x = 400, y = 460.
                effect->setX(100 + (n % 10) * 100);
                effect->setY(300 + (n / 10) * 80);
                layer->addChild(effect);
                effect->playEffect(1, 0, &juggler, true);
            }
            // Time moves before drawing, so effects spawned in this frame are drawn one 1/60 s
            // step into their run.
            juggler.advanceTime(1.0 / 60);
            world.frame();
        }
        // Effects still on the layer after the last frame are removed here, while this pass's
        // juggler still exists; the next pass starts with an empty layer and a new juggler.
        layer->removeChildren(0, -1, true);
        frames += kFrames;
        effects += static_cast<std::int64_t>(kFrames) * kPerFrame;
    }
    state.counters["us/frame"] = benchmark::Counter(static_cast<double>(frames) / 1e6,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/effect"] = static_cast<double>(bench::allocationCount() - before) /
                                      static_cast<double>(std::max<std::int64_t>(effects, 1));
}
// A single iteration is already 600 frames and 30,000 effects, so the library is told not to
// choose a count itself.
BENCHMARK(NumberEffects)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
