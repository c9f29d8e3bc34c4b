// The hero detail under one hero notification of a hundred heroes while the screen and its skill panel are
// open: the hero model's update, the screen's redraw of the shown hero (its texts re-rasterised) and the skill
// rows' refresh. And one flatten of a sprite of forty images and texts, the static layer every refresh bakes.
// Layouts and the language pack are the demo's; pictures draw plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoWindows.h"
#include "bench/support/Targets.h"
#include "engine/core/JugglerManager.h"
#include "engine/skill/SkillConfig.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryManager.h"
#include "heroes/detail/MercenaryNewInfoUI.h"
#include "heroes/detail/MercenaryNewSkillUI.h"
#include "net/messages/hero/mercenary.h"
#include "scene/display/Quad.h"
#include "scene/display/QuadBatch.h"
#include "scene/text/TextField.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;
using game::MercenaryManager;

constexpr int kHeroes = 100;

using bench::demoFile;

// A hundred hero types, each opening two skills at equipment rank 1 and one at rank 2.
rapidjson::Document heroTable()
{
    std::string rows = "[";
    for (int t = 1; t <= kHeroes; ++t)
        rows += R"({"id":"h)" + std::to_string(t) + R"(","type":)" + std::to_string(t) + R"(,"rank":1,"name":"英雄)" +
                std::to_string(t) +
                R"(","goldLib":"g","maxLevel":60,"starSetting":{"starGrowthList":[50,80,120]},)"
                R"("equipmentRankSetting":[{"rank":1,"openSkills":[{"skillCode":"s1"},{"skillCode":"s2"}]},)"
                R"({"rank":2,"openSkills":[{"skillCode":"s3"}]}]},)";
    // Every row ends in a comma, so the last one is overwritten with the closing bracket. This
    // needs at least one row: with kHeroes at 0 the opening bracket itself would be replaced.
    rows.back() = ']';
    rapidjson::Document table;
    base::JSONUtil::parse(table, rows);
    return table;
}

// The ids h1 to h100 match those of heroTable(). Level, strength, score and the level of s1 follow
// the argument; stars and growth are the same in every notification.
net::messages::MercenaryCheckNotify notifyOf(int level)
{
    net::messages::MercenaryCheckNotify notify;
    for (int t = 1; t <= kHeroes; ++t) {
        auto info = std::make_shared<net::messages::MercenaryInfo>();
        info->mercenaryId = "h" + std::to_string(t);
        info->starNum = 1;
        info->growth = 40;
        info->level = static_cast<std::uint32_t>(level);
        info->strength = 10 + level;
        info->score = 1000 + level;
        // Cycles through 1 to 5, so two successive levels never give s1 the same value: level 3
        // gives 4, level 4 gives 5, level 5 gives 1.
        info->skills.set("s1", static_cast<std::uint32_t>(1 + level % 5));
        info->skills.set("s2", 1);
        notify.mercenaryList.push_back(std::move(info));
    }
    return notify;
}

void BM_HeroDetailUpdate100(benchmark::State& state)
{
    // The run whose tables the benchmark fills.
    kv::game::RunContext tablesRun;
    engine::test::MapFixture fixture;
    bench::openDemoWindows(
        {"MercenaryNewInfoUIMC", "MercenaryNewSkillUIMC", "MercenaryNewSkillBarMC", "MercenaryImageMC"});
    ui::CommonSkins skins;
    rapidjson::Document skills;
    base::JSONUtil::parse(skills, R"([{"skillCode":"s1","skillName":"一","levelInfo":[{"playerLevel":1}]},
        {"skillCode":"s2","skillName":"二","levelInfo":[{"playerLevel":1}]},{"skillCode":"s3","skillName":"三"}])");
    engine::SkillConfig::init(skills);
    const auto table = heroTable();
    // The table is passed by address, so it is a local of the whole function and outlives the
    // clearConfig() call at the end.
    MercenaryManager::initConfig(&table);
    {
        // The inner block drops these two pointers before closeDemoWindows() and the clear calls
        // below run.
        auto info = ui::KvUIBase::create<heroes::MercenaryNewInfoUI>(nullptr, nullptr);
        auto panel = ui::KvUIBase::create<heroes::MercenaryNewSkillUI>(nullptr);
        ui::KvUIManager::regUI(heroes::MercenaryNewInfoUI::REG_UI_NAME, info);
        ui::KvUIManager::regUI(heroes::MercenaryNewSkillUI::REG_UI_NAME, panel);
        int level = 2;
        // Level 2 is applied before the loop, so the windows open on a hero the model already has
        // and the first timed update, at level 3, is a change to existing heroes.
        const auto first = notifyOf(level);
        MercenaryManager::applyCheck(first);
        info->onShowUI();
        info->clearUI();
        // The list is filled from t = 1, so index 49 holds h50. The id passed to refeshInfo() must
        // name the same hero.
        info->setMerInfo(first.mercenaryList[49]);
        info->refeshInfo("h50", MercenaryManager::getMercenaryConfig("h50"));
        // Nothing in this function attaches the skill panel itself. That is left to opening the
        // tab, so the panel is registered beforehand and its parent() is checked after the loop.
        info->openTab(heroes::MercenaryNewInfoUI::Tab::Skill);
        std::uint64_t allocations = 0;
        std::int64_t updates = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Built with the clock stopped. The level rises first, so each notification carries
            // values that differ from the ones on screen.
            const auto notify = notifyOf(++level);
            state.ResumeTiming();
            // Pausing the timer does not stop the allocation count, so the snapshot comes after
            // the notification is built; otherwise its hundred records would be counted too.
            const std::uint64_t before = kv::bench::allocationCount();
            MercenaryManager::applyCheck(notify);
            info->onMercenaryCheck(notify);
            panel->onMercenaryCheck(notify);
            allocations += kv::bench::allocationCount() - before;
            ++updates;
        }
        // Three rows are expected although the notification gives levels to s1 and s2 alone: s3,
        // opened at equipment rank 2, counts as well. The check precedes onCloseUI(), while the
        // panel should still be attached.
        if (!panel->parent() || panel->rows().size() != 3)
            state.SkipWithError("the skill panel is not open with its three rows");
        // A rate divides the value by the measured seconds and the inversion turns it over, which
        // leaves microseconds per update: 2000 updates in 1 second give 0.002 per second, inverted
        // 500.
        state.counters["us_per_update"] = benchmark::Counter(static_cast<double>(updates) * 1e-6,
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocations_per_update"] = static_cast<double>(allocations) / static_cast<double>(updates);
        kv::bench::atMost(state, "us_per_update", kv::bench::Kind::Time, 20000);
        info->onCloseUI();
    }
    bench::closeDemoWindows();
    engine::SkillConfig::clearAll();
    engine::JugglerManager::clearAll();
    MercenaryManager::clearConfig();
}
BENCHMARK(BM_HeroDetailUpdate100)->Unit(benchmark::kMicrosecond);

void BM_FlattenFortyChildren(benchmark::State& state)
{
    engine::test::MapFixture fixture;
    auto sprite = std::make_shared<scene::Sprite>();
    // Even indexes give 20 quads spread along x from 0 to 380, odd ones 20 texts spread down y
    // from 12 to 468, so the two kinds alternate in child order.
    for (int i = 0; i < 40; ++i) {
        if (i % 2 == 0) {
            auto quad = std::make_shared<scene::Quad>(40, 30, 0x336699);
            quad->setX(10 * i);
            sprite->addChild(quad);
        } else {
            auto text = std::make_shared<scene::TextField>(120, 30, "属性 " + std::to_string(i));
            text->setY(12 * i);
            sprite->addChild(text);
        }
    }
    // What a flattened sprite bakes at its next draw: its children compiled into quad batches.
    std::vector<std::shared_ptr<scene::QuadBatch>> batches;
    std::uint64_t allocations = 0;
    std::int64_t flattens = 0;
    for (auto _ : state) {
        const std::uint64_t before = kv::bench::allocationCount();
        sprite->flatten();
        // Nothing is drawn here, so the compile step is called directly. The vector lives outside
        // the loop: the first pass starts with it empty, later passes hand in the batches of the
        // pass before.
        scene::QuadBatch::compile(*sprite, batches);
        allocations += kv::bench::allocationCount() - before;
        ++flattens;
    }
    state.counters["us_per_flatten"] = benchmark::Counter(static_cast<double>(flattens) * 1e-6,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_flatten"] = static_cast<double>(allocations) / static_cast<double>(flattens);
    if (batches.empty())
        state.SkipWithError("nothing was baked");
    kv::bench::atMost(state, "us_per_flatten", kv::bench::Kind::Time, 5000);
}
BENCHMARK(BM_FlattenFortyChildren)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
