// One steady frame of the hero detail with its fit panel open on a hero whose growth bar is full: the screen's
// model and the panel's, the three looping glows (a frame of a plain atlas standing in for each), the pulsing
// star marker and the flattened static layers (time and draw calls per frame). Layouts and the language pack
// are the demo's; pictures draw plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/DemoWindows.h"
#include "bench/support/Targets.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/core/JugglerManager.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryManager.h"
#include "heroes/detail/MercenaryNewFitUI.h"
#include "heroes/detail/MercenaryNewInfoUI.h"
#include "net/messages/hero/mercenary.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"
#include "tests/engine/MapTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/IUiEffects.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;
using game::MercenaryManager;

constexpr platform::TimeMs kFrameMs = 16;

using bench::demoFile;

// Each glow is a picture of one frame, as a looping effect draws one frame at a time.
class Glows : public ui::IUiEffects {
public:
    explicit Glows(std::shared_ptr<scene::Texture> frame)
        : m_frame(std::move(frame))
    {
    }
    std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view, std::int32_t,
                                                          engine::KvTextureManager*) override
    {
        ++made;
        return std::make_shared<scene::Image>(m_frame);
    }
    void playEffect(const std::shared_ptr<scene::DisplayObject>&, std::int32_t, scene::Juggler*) override { }
    int made = 0;

private:
    std::shared_ptr<scene::Texture> m_frame;
};

void BM_FitPanelFrame(benchmark::State& state)
{
    // The run whose tables the benchmark fills.
    kv::game::RunContext tablesRun;
    engine::test::MapFixture fixture;
    bench::openDemoWindows({"MercenaryNewInfoUIMC", "mercenaryNewFitUIMC", "MercenaryImageMC"});
    ui::CommonSkins skins;
    std::vector<std::uint8_t> pixels(64 * 64 * 4, 180);
    auto atlas = scene::ConcreteTexture::fromPixels(64, 64, pixels);
    const scene::Rectangle glowRect{0, 0, 48, 48};
    Glows glows(scene::Texture::fromTexture(atlas, &glowRect));
    ui::KvUIManager::setUiEffects(&glows);
    rapidjson::Document table;
    base::JSONUtil::parse(table, R"([{"id":"h1","type":1,"rank":1,"name":"英雄","goldLib":"g","maxLevel":60,
        "maxGrowth":300,"fitMercenaryIds":["h1"],"starSetting":{"starGrowthList":[50,80,120],
        "starGoldCostList":[100,200,300],"maxStar":5},"starSkills":[{"skillCode":"s1","starNum":2},
        {"skillCode":"s2","starNum":3},{"skillCode":"s3","starNum":4},{"skillCode":"s4","starNum":5}]}])");
    MercenaryManager::initConfig(&table);
    engine::KvRootScene* root = engine::KvEng::instance().rootScene();
    {
        net::messages::MercenaryCheckNotify notify;
        auto info = std::make_shared<net::messages::MercenaryInfo>();
        info->mercenaryId = "h1";
        info->starNum = 1;
        info->level = 5;
        info->growth = 80;
        info->score = 1200;
        notify.mercenaryList.push_back(info);
        MercenaryManager::applyCheck(notify);
        auto detail = ui::KvUIBase::create<heroes::MercenaryNewInfoUI>(nullptr, nullptr);
        auto fit = ui::KvUIBase::create<heroes::MercenaryNewFitUI>(nullptr, nullptr);
        ui::KvUIManager::regUI(heroes::MercenaryNewInfoUI::REG_UI_NAME, detail);
        ui::KvUIManager::regUI(heroes::MercenaryNewFitUI::REG_UI_NAME, fit);
        detail->onShowUI();
        detail->clearUI();
        detail->setMerInfo(MercenaryManager::allMercenaryInfoMapByType(1));
        detail->refeshInfo("h1", MercenaryManager::getMercenaryConfig("h1"));
        if (root)
            root->addChild(detail);
        detail->openTab(heroes::MercenaryNewInfoUI::Tab::Fit);
        scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
        // Past the slide: the panel stands where it stays.
        for (int i = 0; i < 60; ++i) {
            fixture.stage.loop.advance(kFrameMs);
            juggler->advanceTime(kFrameMs / 1000.0);
            fixture.stage.stage.enterFrame();
        }
        // The marker needs the common atlas's star, which plain pictures lack; it is counted when it shows.
        const bool marker = fit->currStarPoint() && fit->currStarPoint()->parent();
        state.counters["marker"] = marker ? 1 : 0;
        if (!root || !fit->parent() || !fit->barGlow() || !fit->btnUpStar()->visible()) {
            state.SkipWithError("the fit panel is not open on a full bar with its glows");
        } else {
            std::int64_t frames = 0, draws = 0;
            for (auto _ : state) {
                fixture.stage.context()->resetCounters();
                juggler->advanceTime(kFrameMs / 1000.0);
                fixture.stage.stage.enterFrame();
                draws += fixture.stage.context()->counters().drawCalls;
                ++frames;
            }
            state.counters["us_per_frame"] = benchmark::Counter(
                static_cast<double>(frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
            state.counters["draw_calls_per_frame"] = static_cast<double>(draws) / static_cast<double>(frames);
            kv::bench::atMost(state, "us_per_frame", kv::bench::Kind::Time, 20000);
        }
        detail->removeFromParent(false);
        fit->recoveryToInit();
        detail->recoveryToInit();
    }
    ui::KvUIManager::setUiEffects(nullptr);
    bench::closeDemoWindows();
    engine::JugglerManager::clearAll();
    MercenaryManager::clearConfig();
}
BENCHMARK(BM_FitPanelFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
