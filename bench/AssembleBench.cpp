// The assemble feed's hot paths: the material walk over a bag of 500 cells holding large stacks (µs and
// allocations per walk, entries offered), and the demo's evolve rules checked 100 times against the player's
// gold, money and bag (µs and allocations per hundred checks). Built from the demo world's item and rule tables.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/RegisteredMain.h"
#include "game/RunContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "items/assemble/AssembleManager.h"
#include "items/assemble/MaterialFeed.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"

namespace {

using namespace kv;

// Times two lookups behind item assembly: picking usable icons out of a bag, and testing whether
// rules can be carried out. The program's main builds one Tables from the demo files and registers
// both benchmarks with a reference to it, so parsing and table setup stay outside the timings. The
// walk needs that setup because its icons are made from the item rows, while the rule check reads
// the parsed rule document directly. Both report allocations as an average per iteration.
std::string demoFile(const std::string& relative)
{
    // The path is fixed to the source tree at build time, so the working directory doesn't matter.
    // A file that cannot be opened gives an empty string here, with no error raised.
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/demo/world/content/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Members are built in declaration order and destroyed in reverse, so the run context exists
// before everything else here and goes last. The icon tables, though declared below the
// constructor, are already built when its body runs.
struct Tables {
    // The run whose tables the benchmark fills.
    kv::game::RunContext tablesRun;
    // The scene graph the icons are made in.
    engine::test::MapFixture map;
    // Kept as members because they are handed on by address, and the rule benchmark reads its
    // document again later.
    rapidjson::Document equipment, collection, rules;
    Tables()
    {
        base::JSONUtil::parse(equipment, demoFile("config/itemEquipment.inf"));
        base::JSONUtil::parse(collection, demoFile("config/itemCollection.inf"));
        base::JSONUtil::parse(rules, demoFile("config/assembleRule.inf"));
        // The lookup runs only when a row is asked for, so it can be installed before the
        // configurations are added below.
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        game::GameItemManager::addItemConfig(&equipment);
        game::GameItemManager::addItemConfig(&collection);
    }
    // The icons read the item rows.
    kv::test::TestIconTables iconTables;
};

// `tables`: the item configurations the icons read.
void BM_MaterialWalkOverFiveHundredCells(benchmark::State& state, Tables& /*tables*/)
{
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> bag;
    // The codes repeat every four cells, giving 125 cells of each. Cell 1 holds a single ring1,
    // and cell 2 holds 255 of stoneUp.
    const char* codes[] = {"oreIron", "ring1", "stoneUp", "potionRed"};
    for (int i = 0; i < 500; ++i) {
        auto info = std::make_shared<net::messages::GameItemInfo>();
        info->itemCode = codes[i % 4];
        info->itemId = "cell" + std::to_string(i);
        info->itemCount = i % 4 == 1 ? 1 : 255;
        auto slot = ui::IconItemAnchorage::create(100, 100);
        // A cell whose icon could not be made still goes into the bag, empty, so the walk covers
        // 500 cells either way.
        if (auto icon = ui::getGameItemIcon(info->itemCode, info))
            slot->addIcon(icon);
        bag.push_back(slot);
    }
    // By code alone these two match 250 of the 500 cells. The id cell1 passed below belongs to the
    // first ring1 cell.
    const std::vector<std::string> wanted = {"stoneUp", "ring1"};
    std::uint64_t allocations = 0;
    std::size_t offered = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        // Only the size is kept; the returned vector is freed within the same statement, so its
        // release is part of the timed work.
        offered = items::MaterialFeed::usableIcons(bag, wanted, "cell1", true, 12).size();
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(offered);
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["offered"] = static_cast<double>(offered);
}

void BM_AssembleRuleCanbeHundredTimes(benchmark::State& state, Tables& tables)
{
    kv::game::RunContext runContext;
    game::LocalPlayer player;
    net::messages::EnterWorldAnswer enter;
    enter.playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
    enter.playerInfo->playerId = "p1";
    enter.playerInfo->gold = 100000;
    game::LocalPlayerManager::onPlayerEnterWorld(enter);
    // Answers 3 for every code, so the checks don't depend on a real lookup.
    items::AssembleManager rules([](std::string_view) { return 3; });
    rules.initConfig(&tables.rules);
    std::vector<std::int32_t> ids;
    for (const auto& rule : tables.rules.GetArray())
        ids.push_back(base::JSONUtil::getInt(&rule, {"ruleIndex"}));
    // Built once outside the loop, so its allocations are not charged to the checks.
    const items::AssembleManager::Codes has{"ring1"};
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        int passed = 0;
        // Cycles through the rules in file order: with 7 rules, check 9 uses index 2. The table
        // must hold at least one rule, since the index is taken modulo its size.
        for (int i = 0; i < 100; ++i)
            passed += rules.assembleRuleCanbe(ids[static_cast<std::size_t>(i) % ids.size()], true, &has) ? 1 : 0;
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(passed);
    }
    // The average is per batch of a hundred checks, not per check.
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    // Made once for the program: the item tables both benchmarks read.
    Tables tables;
    // The registered callbacks hold a reference to the local tables, which stay alive until this
    // call has returned.
    return kv::bench::runRegistered(argc, argv, [&] {
        benchmark::RegisterBenchmark("BM_MaterialWalkOverFiveHundredCells", [&tables](benchmark::State& state) {
            BM_MaterialWalkOverFiveHundredCells(state, tables);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_AssembleRuleCanbeHundredTimes", [&tables](benchmark::State& state) {
            BM_AssembleRuleCanbeHundredTimes(state, tables);
        })->Unit(benchmark::kMicrosecond);
    });
}
