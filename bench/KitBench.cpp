// The control kit on the recording backend without a device (our CPU work only), 500 buttons with labels:
// - the kit's own work per frame with nothing changing: every control's "anything to lay out?" check that runs
//   before it draws (target <= 50 ns per control);
// - the whole frame (kit checks plus the scene graph pouring skins and labels into batches), per control, with
//   the draw calls it takes: default-theme buttons (skins and pixel-font labels share one atlas: target 1 draw
//   call) and buttons whose labels are system-font text (one texture per label, so the batch breaks per label).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/RecordedStage.h"
#include "bench/support/Targets.h"
#include "kit/Button.h"
#include "kit/KitMobileTheme.h"
#include "kit/TextFieldTextRenderer.h"
#include "scene/display/Sprite.h"

namespace {

using namespace kv;

constexpr int kButtons = 500;
constexpr int kWidth = 1152;
constexpr int kHeight = 768;

struct Screen : bench::RecordedStage {
    explicit Screen(bool systemFontLabels)
        : RecordedStage(kWidth, kHeight)
    {
        stage->addChild(root);
        theme = std::make_unique<kit::KitMobileTheme>(root, false);
        for (int i = 0; i < kButtons; ++i) {
            auto button = std::make_shared<kit::Button>();
            if (systemFontLabels) {
                platform::TextFormat format;
                format.font = "DejaVu Sans";
                format.size = 14;
                format.color = 0xFFFFFF;
                button->setLabelFactory([] { return std::make_shared<kit::TextFieldTextRenderer>(); });
                root->addChild(button);
                button->defaultLabelProperties().textFormat = format;
            } else {
                root->addChild(button);
            }
            button->setLabel("Button " + std::to_string(i));
            button->setX((i % 25) * 46);
            button->setY((i / 25) * 38);
            button->setSize(44, 36);
            buttons.push_back(button);
        }
        frame(); // lays everything out once
    }
    ~Screen()
    {
        root->removeChildren(0, -1, true);
        theme.reset();
    }

    std::shared_ptr<scene::Sprite> root = std::make_shared<scene::Sprite>();
    std::unique_ptr<kit::KitMobileTheme> theme;
    std::vector<std::shared_ptr<kit::Button>> buttons;
};

void KitChecksPerFrame(benchmark::State& state)
{
    Screen screen(false);
    std::int64_t layouts = 0;
    for (auto _ : state) {
        for (const auto& button : screen.buttons) {
            button->validate();
            button->labelTextRenderer()->validate();
        }
    }
    for (const auto& button : screen.buttons)
        layouts += button->validationCount();
    state.counters["controls"] = kButtons * 2;
    state.counters["ns_per_control"] =
        kv::bench::nanosecondsPer(static_cast<double>(state.iterations()) * kButtons * 2);
    kv::bench::atMost(state, "ns_per_control", kv::bench::Kind::Time, 50);
    state.counters["layouts_per_button"] = static_cast<double>(layouts) / kButtons;
}
BENCHMARK(KitChecksPerFrame);

void FrameWithNothingChanging(benchmark::State& state)
{
    Screen screen(state.range(0) != 0);
    int drawCalls = 0;
    for (auto _ : state)
        drawCalls = screen.frame();
    state.counters["draw_calls"] = drawCalls;
    if (state.range(0) == 0)
        kv::bench::atMost(state, "draw_calls", kv::bench::Kind::Count, 1);
    state.counters["ns_per_button"] =
        benchmark::Counter(kButtons, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(state.range(0) ? "system-font labels: a texture per label" : "default theme");
}
BENCHMARK(FrameWithNothingChanging)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
