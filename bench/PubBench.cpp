// The card pub's rebuild from a full bag: 96 hero-card stacks of every tier (16 to a page, so every slot is
// filled), each one cloned into its slot, after the previous list is dropped. The window is built from the demo
// layout; pictures draw plain (no atlas is loaded).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoWindows.h"
#include "bench/support/Targets.h"
#include "engine/core/JugglerManager.h"
#include "game/RunContext.h"
#include "game/item/GameItemManager.h"
#include "heroes/pub/MerAnalyzeUI.h"
#include "heroes/pub/PubSurroundings.h"
#include "net/messages/records/items.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;

using bench::demoFile;

// Stands in for the game around the window: it hands out a prepared list of icons and ignores
// every other request, so a rebuild causes no traffic, messages or further windows.
class FullBag : public heroes::PubSurroundings {
public:
    // Returned by value: every call copies the vector, but the copies share the same icon objects.
    std::vector<std::shared_ptr<ui::IconItem>> bagIcons() override { return icons; }
    void send(const net::NetCommandPtr&) override { }
    void toast(const std::string&) override { }
    // The callback is dropped without being called, here and in after(), so work that waits for an
    // answer or a delay does not go on.
    void confirm(const std::string&, bool, std::function<void(bool)>) override { }
    void after(double, std::function<void()>) override { }
    void openBeerShop() override { }
    void addCommonTopSprite(std::string_view) override { }
    std::vector<std::shared_ptr<ui::IconItem>> icons;
};

void BM_PubRebuildFullBag96(benchmark::State& state)
{
    // The run whose tables the benchmark fills.
    kv::game::RunContext tablesRun;
    engine::test::MapFixture fixture;
    bench::openDemoWindows({heroes::MerAnalyzeUI::LAYOUT.data()});
    ui::CommonSkins skins;
    // One card per tier, 16 stacks of each.
    const int ranks[] = {0, 1, 3, 5, 8, 12};
    std::string rows = "[";
    // Every row ends with a comma, including the last one.
    for (const int rank : ranks)
        rows += R"({"code":"card)" + std::to_string(rank) + R"(","type":32,"rank":)" + std::to_string(rank) +
                R"(,"properties":{"mercenaryId":"m01","resolveBeerNum":3}},)";
    // Turns the last comma into the closing bracket, so the text ends in "}]" and parses as an
    // array. This relies on ranks not being empty, as otherwise the opening bracket would be
    // overwritten.
    rows.back() = ']';
    rapidjson::Document table;
    base::JSONUtil::parse(table, rows);
    // The table is passed by address, so the document is kept at function level and is still alive
    // when clearAll runs at the end.
    game::GameItemManager::addItemConfig(&table);
    kv::test::TestIconTables iconTables;
    iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
    {
        // The inner block destroys the window and its bag before the layouts and item tables are
        // torn down below.
        auto bag = std::make_unique<FullBag>();
        // The six ranks take turns, which gives 16 stacks of each, and the counts run from 1 to 9.
        // Stack 10, for example, takes ranks[4], so it is "card8" with a count of 2.
        for (int i = 0; i < 96; ++i) {
            auto info = std::make_shared<net::messages::GameItemInfo>();
            info->itemId = "stack" + std::to_string(i);
            info->itemCode = "card" + std::to_string(ranks[i % 6]);
            info->itemCount = 1 + i % 9;
            auto icon = ui::MercenaryItem::create(info);
            icon->setItemCount(static_cast<std::int32_t>(info->itemCount));
            bag->icons.push_back(icon);
        }
        // The window takes over the bag, and the local pointer is null afterwards, so the icons
        // have to be added before this.
        auto pub = ui::KvUIBase::create<heroes::MerAnalyzeUI>(nullptr, std::move(bag));
        // The first fill stays outside the loop, so every measured rebuild starts from a list that
        // is already full.
        pub->fresh();
        std::uint64_t allocations = 0;
        std::int64_t rebuilds = 0;
        for (auto _ : state) {
            const std::uint64_t before = kv::bench::allocationCount();
            pub->fresh();
            allocations += kv::bench::allocationCount() - before;
            ++rebuilds;
        }
        // Counts the slots that point at a bag entry after the last rebuild. With 95 or fewer the
        // benchmark reports an error, so a rebuild that is fast because it drops stacks does not
        // pass as a good figure.
        std::int32_t listed = 0;
        for (std::int32_t s = 0; s < 96; ++s)
            listed += pub->slotBagIndex(s) >= 0 ? 1 : 0;
        if (listed != 96)
            state.SkipWithError("the pub lost stacks");
        // The rate flag divides the value by the elapsed seconds and the invert flag takes the
        // reciprocal, which leaves microseconds per rebuild. For 1000 rebuilds in 2 seconds, 0.001
        // / 2 is 0.0005, and its inverse is 2000.
        state.counters["us_per_rebuild"] = benchmark::Counter(
            static_cast<double>(rebuilds) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocations_per_rebuild"] = static_cast<double>(allocations) / static_cast<double>(rebuilds);
        // The limit is in the counter's own unit, so 20000 means 20 ms for a rebuild.
        kv::bench::atMost(state, "us_per_rebuild", kv::bench::Kind::Time, 20000);
    }
    bench::closeDemoWindows();
    game::GameItemManager::clearAll();
    engine::JugglerManager::clearAll();
}
BENCHMARK(BM_PubRebuildFullBag96)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
