// One touch event through the window system's touch paths with 10 windows shown holding 200 slots that carry
// press-and-hold tips: the tips registry's stage listener and the topmost-window hit test (target <= 5 us per
// event). The drag manager is not in this build, so its share is not measured.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/Targets.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/tips/TouchTips.h"
#include "ui/tips/TouchTipsManager.h"

namespace {

using namespace kv;

constexpr int kWindows = 10;
constexpr int kSlots = 200;

struct Plain : ui::KvUIBase { };

struct Scene {
    Scene()
    {
        stage = std::make_shared<scene::Stage>(1152, 768, 0);
        layer = std::make_shared<scene::Sprite>();
        stage->addChild(layer);
        ui::KvUIManager::initUI(layer);
        for (int w = 0; w < kWindows; ++w) {
            auto window = ui::KvUIBase::create<Plain>();
            window->setX(w * 40);
            window->setY(w * 20);
            for (int s = 0; s < kSlots / kWindows; ++s) {
                auto slot = std::make_shared<scene::Quad>(100, 100);
                slot->setX((s % 5) * 110);
                slot->setY((s / 5) * 110);
                window->addChild(slot);
                ui::TouchTipsManager::regTouchTips(slot, "tip");
                slots.push_back(slot);
            }
            layer->addChild(window);
            windows.push_back(window);
        }
        plain = std::make_shared<scene::Quad>(10, 10);
        layer->addChild(plain);
        listener = stage->subscribe(scene::TouchEvent::TOUCH, [](scene::Event& event) {
            ui::TouchTipsManager::onTouchStage(static_cast<scene::TouchEvent&>(event));
        });
    }
    ~Scene() { ui::KvUIManager::clearAll(); }
    ui::TouchTips tips{nullptr};
    std::shared_ptr<scene::Stage> stage;
    std::shared_ptr<scene::Sprite> layer;
    std::vector<std::shared_ptr<ui::KvUIBase>> windows;
    std::vector<std::shared_ptr<scene::Quad>> slots;
    std::shared_ptr<scene::Quad> plain;
    scene::Subscription listener;
};

// A moving finger over a slot (the common case) and a press on a display without a tip.
void BM_TouchEvent(benchmark::State& state, std::string_view phase)
{
    Scene s;
    auto touch = std::make_shared<scene::Touch>(0);
    touch->setPhase(phase);
    touch->setTarget(phase == scene::TouchPhase::BEGAN ? s.plain.get() : s.slots[137].get());
    touch->setGlobalX(300);
    touch->setGlobalY(200);
    for (auto _ : state) {
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
        s.stage->dispatchEvent(event);
        benchmark::DoNotOptimize(ui::KvUIManager::getTouchingUI(*touch));
    }
    state.counters["ns_per_event"] = kv::bench::nanosecondsPer(static_cast<double>(state.iterations()));
    kv::bench::atMost(state, "ns_per_event", kv::bench::Kind::Time, 5000);
}

BENCHMARK_CAPTURE(BM_TouchEvent, moved_over_slot, scene::TouchPhase::MOVED)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_TouchEvent, began_without_tip, scene::TouchPhase::BEGAN)->Unit(benchmark::kNanosecond);

} // namespace
