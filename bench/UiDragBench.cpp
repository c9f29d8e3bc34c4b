// Touch events on the recording backend without a device: 10 icon windows of 20 slots (200 slots) shown on the UI
// layer, every slot holding an icon, 50 displays registered for press-and-hold tips. Each finger lands on a slot,
// moves eight times over 160 ms (the drag starts after 100 ms) and lifts over a slot of another window. Every
// event goes through the scene's touch processing (the hit test when it lands), the drag handler on the UI layer
// (slot look-up, cursor, drop window, hooks) and the tips look-up on the stage. Target <= 5 us per event.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "platform/EventLoop.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Quad.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "ui/KvUIManager.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/icon/UIIconItemBase.h"
#include "ui/tips/TouchTips.h"
#include "ui/tips/TouchTipsManager.h"

namespace {

using namespace kv;

constexpr int kWindows = 10;
constexpr int kSlotsPerWindow = 20;
constexpr int kTips = 50;

class BenchIconWindow : public ui::KvIconUIBase {
public:
    explicit BenchIconWindow(std::vector<std::shared_ptr<scene::Quad>>& tipTargets)
    {
        addChild(std::make_shared<scene::Quad>(540, 230, 0x202020));
        // A title strip with tips of its own, away from the slots.
        for (int t = 0; t < kTips / kWindows; ++t) {
            auto title = std::make_shared<scene::Quad>(100, 20, 0x404040);
            title->setX(t * 105);
            addChild(title);
            tipTargets.push_back(title);
        }
        for (int s = 0; s < kSlotsPerWindow; ++s) {
            auto slot = std::make_shared<ui::UIIconAnchorage>(100, 100);
            slot->setX(10 + (s % 5) * 105);
            slot->setY(25 + (s / 5) * 50); // rows overlap: the look-up goes by list order
            slot->addIcon(std::make_shared<ui::UIIconItemBase>());
            addChild(slot);
            m_slots.push_back(std::move(slot));
        }
    }
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_slots; }

private:
    std::vector<SlotPtr> m_slots;
};

struct Scene {
    platform::ManualLoop loop;
    platform::NativeStage stage{loop, 1152, 768, 0, [](const std::string&, const std::string&) {
                                    platform::NativeSurface::Answer answer;
                                    answer.context = std::make_unique<platform::RecordingGpuContext>(nullptr, 32, 32);
                                    return answer;
                                }};
    std::vector<std::shared_ptr<scene::Quad>> tipTargets;
    scene::TouchProcessor* processor = nullptr;
    std::optional<ui::TouchTips> touchTips;

    Scene()
    {
        engine::KvEng::instance().start(&stage, "host", 1152, 768, {}, "", engine::SceneStageScaleMode::FULL_UI_RATIO,
                                        0);
        loop.advance(0);
        base::Environment::setAppClock([this] { return loop.now(); });
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        touchTips.emplace(engine::KvEng::instance().sceneGraph()->stage());
        for (int w = 0; w < kWindows; ++w) {
            const std::string name = "benchIcons" + std::to_string(w);
            ui::KvUIManager::regUI(name, ui::KvUIManager::WindowPtr(ui::KvUIBase::create<BenchIconWindow>(tipTargets)));
            auto window = ui::KvUIManager::showUI(name);
            window->setX((w % 2) * 576);
            window->setY((w / 2) * 150); // windows overlap: drops hit-test through the top ones
        }
        for (std::size_t t = 0; t < tipTargets.size(); ++t)
            ui::TouchTipsManager::regTouchTips(tipTargets[t], "tip " + std::to_string(t));
        processor = engine::KvEng::instance().sceneGraph()->touchProcessor();
    }
    ~Scene()
    {
        touchTips.reset();
        ui::KvUIManager::clearAll();
        base::Environment::reset();
        engine::KvEng::clearAll();
    }

    void event(std::string_view phase, double x, double y)
    {
        loop.advance(20);
        processor->enqueue(0, phase, x, y);
        processor->advanceTime(0.02);
    }
};

void BM_TouchEventsOverIconWindows(benchmark::State& state)
{
    Scene scene;
    std::int64_t events = 0;
    int gesture = 0;
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        // One event per iteration, walking a gesture of ten: land, eight moves, lift.
        const int step = events % 10;
        const double x = 60 + (gesture % 5) * 105 + step * 50;
        const double y = 100 + (gesture % 4) * 150;
        if (step == 0)
            scene.event(scene::TouchPhase::BEGAN, x, y);
        else if (step < 9)
            scene.event(scene::TouchPhase::MOVED, x, y);
        else {
            scene.event(scene::TouchPhase::ENDED, x, y);
            ++gesture;
        }
        ++events;
    }
    state.SetItemsProcessed(events);
    state.counters["ns_per_event"] = bench::nanosecondsPer(static_cast<double>(events));
    bench::atMost(state, "ns_per_event", bench::Kind::Time, 5000);
    state.counters["allocs/event"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(std::max<std::int64_t>(events, 1));
}

} // namespace

BENCHMARK(BM_TouchEventsOverIconWindows);
BENCHMARK_MAIN();
