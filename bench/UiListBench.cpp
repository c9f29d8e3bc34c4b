// The common list as grid screens use it, on the recording backend without a device (our CPU work only):
// 500 rows of four icon bars each (2,000 inner bars cut into rows by KvMultiListBar), in a 420 x 400 list.
// - Build: the inner bars made, cut into rows, added to the list and laid out with the first frame drawn:
//   milliseconds, heap bytes kept by the built list and allocations.
// - Scroll: the list moved by 7.5 points and drawn every frame with the layout hiding rows outside the view:
//   microseconds per frame, draw calls, rows drawn, and draw calls per row drawn.
#include <benchmark/benchmark.h>

#include <malloc.h>
#if defined(KV_ADDRESS_SANITIZER)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/RecordedStage.h"
#include "bench/support/Targets.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "scene_events/geom/Rectangle.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/texture/UITextureCache.h"

namespace {

using namespace kv;

constexpr int kWidth = 1152;
constexpr int kHeight = 768;
constexpr int kRows = 500;
constexpr int kPerRow = 4;
constexpr double kIcon = 96;
constexpr double kSpace = 10;
constexpr double kListHeight = 400;

// Heap bytes in use by the program.
std::size_t heapInUse()
{
#if defined(KV_ADDRESS_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

struct Scene : bench::RecordedStage {
    Scene()
        : RecordedStage(kWidth, kHeight)
    {
        atlas = scene::Texture::empty(512, 512, true, false);
    }
    ~Scene() { ui::UITextureCache::clearAll(); }

    std::shared_ptr<scene::Texture> frameOf(double x, double y, double w, double h) const
    {
        scene::Rectangle region;
        region.setTo(x, y, w, h);
        return scene::Texture::fromTexture(atlas, &region);
    }

    std::shared_ptr<scene::Texture> atlas;
};

// An inner bar as a grid screen makes it: slot skins from one atlas and an icon picture on top.
std::shared_ptr<ui::KvListBar> iconBar(const Scene& scene, int i)
{
    auto bar = std::make_shared<ui::KvListBar>(scene.frameOf(0, 0, kIcon, kIcon), scene.frameOf(100, 0, kIcon, kIcon),
                                               scene.frameOf(200, 0, kIcon, kIcon));
    auto icon = std::make_shared<scene::Image>(scene.frameOf(300 + (i % 4) * 50, 100, 48, 48));
    icon->setX(24);
    icon->setY(24);
    bar->addChild(icon);
    bar->setData(i);
    return bar;
}

std::shared_ptr<ui::KvCommonList> buildGrid(Scene& scene)
{
    auto bars = std::make_shared<ui::KvListBarList>();
    bars->reserve(kRows * kPerRow);
    for (int i = 0; i < kRows * kPerRow; ++i)
        bars->push_back(iconBar(scene, i));
    ui::LayoutSettings settings;
    settings.gap = kSpace;
    auto list = std::make_shared<ui::KvCommonList>(nullptr, 420, static_cast<std::int32_t>(kListHeight), settings);
    list->addItems(ui::KvMultiListBar::getMultiKvListItemBar(bars, kPerRow, kSpace, true));
    scene.stage->addChild(list);
    scene.frame();
    return list;
}

void BuildGridList(benchmark::State& state)
{
    Scene scene;
    double bytes = 0;
    double allocations = 0;
    for (auto _ : state) {
        const std::size_t heapBefore = heapInUse();
        const std::uint64_t allocationsBefore = bench::allocationCount();
        auto list = buildGrid(scene);
        state.PauseTiming();
        bytes = static_cast<double>(heapInUse() - heapBefore);
        allocations = static_cast<double>(bench::allocationCount() - allocationsBefore);
        list->destroy();
        list->removeFromParent(true);
        list.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = bytes;
    state.counters["bytes_per_row"] = bytes / kRows;
    state.counters["allocations"] = allocations;
    state.SetLabel("500 rows of 4 icon bars");
}
BENCHMARK(BuildGridList)->Unit(benchmark::kMillisecond);

void ScrollGridList(benchmark::State& state)
{
    Scene scene;
    auto list = buildGrid(scene);
    const double range = list->maxVerticalScrollPosition();
    double position = 0;
    int drawCalls = 0;
    for (auto _ : state)
        drawCalls = scene.scrollStep(*list, position, range);
    int drawn = 0;
    for (const auto& row : *list->list())
        drawn += row->visible() ? 1 : 0;
    state.counters["draw_calls"] = drawCalls;
    state.counters["rows_drawn"] = drawn;
    state.counters["draw_calls_per_row_drawn"] = drawn ? static_cast<double>(drawCalls) / drawn : 0;
    // Rows outside the view cost nothing: at most the rows that fit, plus the two cut at the edges.
    bench::atMost(state, "rows_drawn", bench::Kind::Count, std::ceil(kListHeight / (kIcon + kSpace)) + 1);
    state.SetLabel("rows outside the view hidden");
    list->destroy();
}
BENCHMARK(ScrollGridList)->Unit(benchmark::kMicrosecond);

} // namespace
