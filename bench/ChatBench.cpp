// The chat's hot paths: a pushed line (6146) made into a history line through a 3,000-word filter, the view
// filled with fifty lines of three smileys as the window does when it opens, the sprite layer of a view
// holding two hundred smileys laid out for a frame, and an open view taking a line a frame after 100 lines and
// after 10,000 (the cost of a line must not grow with the lines the view has taken).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/BaseServices.h"
#include "base/WordFilter.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DrawFrame.h"
#include "bench/support/Targets.h"
#include "net/messages/social/playerMsg.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "social/chat/ChatInfoUI.h"
#include "social/chat/ChatNewUI.h"

namespace {

using namespace kv;

void fillFilter()
{
    base::WordFilter::clearAll();
    std::vector<std::string> words;
    words.reserve(3000);
    for (int i = 0; i < 3000; ++i)
        words.push_back("w" + std::to_string(i * 7919 % 100000) + (i % 3 == 0 ? "禁" : "x"));
    base::WordFilter::init(words);
}

void BM_ReceiveLineThroughFilter(benchmark::State& state)
{
    base::BaseServices run; // holds the words
    fillFilter();
    social::ChatHistory history;
    auto window = ui::KvUIBase::create<social::ChatNewUI>(history);
    net::messages::PlayerReceiveMsgNotify line;
    line.fromName = "Somebody";
    line.scope = 5;
    line.content = "hello there w7919x and some more words to look through&@0&%3&$4&%8&$14&%20";
    std::uint64_t allocations = 0;
    std::int64_t lines = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        window->receiveMsg(line);
        allocations += bench::allocationCount() - before;
        ++lines;
    }
    state.counters["allocations per line"] = static_cast<double>(allocations) / static_cast<double>(lines);
    bench::atMost(state, "cpu_time", bench::Kind::Time, 100);
}
BENCHMARK(BM_ReceiveLineThroughFilter)->Unit(benchmark::kMicrosecond);

social::ChatLine smileyLine(int i)
{
    social::ChatLine line;
    line.scope = 5;
    line.header = "<font color = '#50afff'>[全部]Player" + std::to_string(i) + "[9:5]:</font> ";
    line.offset = 2 + 7 + static_cast<std::int32_t>(std::to_string(i).size()) + 3 + 6;
    line.content = social::ChatContent::parse("a line with three smileys in it&@0&%2&$5&%10&$14&%20");
    return line;
}

void BM_OpenWithFiftySmileyLines(benchmark::State& state)
{
    std::vector<social::ChatLine> lines;
    for (int i = 0; i < 50; ++i)
        lines.push_back(smileyLine(i));
    social::ChatInfoUI panel("GameNormalFont");
    for (auto _ : state) {
        panel.clearView();
        for (const social::ChatLine& line : lines)
            panel.addShowMessage(line);
        panel.chatView().spriteRenderer().onEnterFrame();
        benchmark::DoNotOptimize(panel.chatView().numSprites());
    }
    if (panel.chatView().numSprites() != 150)
        state.SkipWithError("the smileys were not all placed");
    bench::atMost(state, "cpu_time", bench::Kind::Time, 30);
}
BENCHMARK(BM_OpenWithFiftySmileyLines)->Unit(benchmark::kMillisecond);

void BM_TwoHundredSpritesRendered(benchmark::State& state)
{
    social::ChatInfoUI panel("GameNormalFont");
    social::RichTextField& view = panel.chatView();
    view.setSize(690, 4000); // every line visible
    std::vector<social::SpriteDescriptor> sprites;
    for (int i = 0; i < 10; ++i)
        sprites.push_back({std::string(social::SmileySprites::NAMES[static_cast<std::size_t>(i)]), i * 2, false});
    for (int i = 0; i < 20; ++i)
        view.append("ten smileys in this line of text", &sprites, true);
    for (auto _ : state) {
        view.spriteRenderer().render();
        view.spriteRenderer().onEnterFrame();
    }
    const auto shown = view.spriteRenderer().container()->numChildren();
    state.counters["sprites shown"] = static_cast<double>(shown);
    if (shown != 200)
        state.SkipWithError("not every sprite was drawn");
    bench::atMost(state, "cpu_time", bench::Kind::Time, 2000);
}
BENCHMARK(BM_TwoHundredSpritesRendered)->Unit(benchmark::kMicrosecond);

// An open chat view as the client runs it: each line arrives in a frame of its own, which lays the view out
// and draws it. Once the view has taken 100 lines and once it has taken 10,000, the next fifty lines are timed
// a frame each; the view holds the history's fifty lines, so a line costs the same at both.
void BM_OpenViewALineAFrame(benchmark::State& state)
{
    platform::RecordingGpuContext context(nullptr, 1152, 768);
    scene::RenderHost host(&context);
    host.makeCurrent();
    scene::RenderSupport support;
    const auto frame = [&support](scene::DisplayObject& panel) { bench::drawFrame(support, panel); };
    constexpr std::array<int, 2> kTaken = {100, 10000};
    constexpr int kTimed = 50;
    std::vector<social::ChatLine> lines;
    for (int i = 0; i < kTaken.back() + kTimed; ++i)
        lines.push_back(smileyLine(i));
    std::array<double, 2> nanoseconds{};
    for (auto _ : state) {
        for (std::size_t size = 0; size < kTaken.size(); ++size) {
            state.PauseTiming();
            auto panel = std::make_shared<social::ChatInfoUI>("GameNormalFont");
            for (int i = 0; i < kTaken[size]; ++i)
                panel->addShowMessage(lines[static_cast<std::size_t>(i)]);
            frame(*panel);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kTimed; ++i) {
                panel->addShowMessage(lines[static_cast<std::size_t>(kTaken[size] + i)]);
                frame(*panel);
            }
            nanoseconds[size] +=
                std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
            if (panel->viewLines() != social::ChatInfoUI::VIEW_LINES)
                state.SkipWithError("the view does not hold the history's lines");
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const double at100 = nanoseconds[0] / iterations / kTimed;
    const double at10000 = nanoseconds[1] / iterations / kTimed;
    state.counters["us per line after 100"] = at100 / 1000;
    state.counters["us per line after 10000"] = at10000 / 1000;
    bench::atMost(state, "per line 10000 / 100", bench::Kind::Ratio, 1.5, at10000 / at100);
}
// Filling a view with 10,000 lines takes a while: a few passes.
BENCHMARK(BM_OpenViewALineAFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
