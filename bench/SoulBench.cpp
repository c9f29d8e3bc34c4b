// The soul screen: a soul check (5377) while the screen is hidden and while it is shown, and a frame of the UI
// juggler with the experience bar growing and every star lit. Time and heap allocations per call; the screen is
// built from the demo world's layouts, soul table and language pack; pictures draw plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoWindows.h"
#include "bench/support/MeasureEach.h"
#include "engine/core/JugglerManager.h"
#include "items/soul/SoulBoxUI.h"
#include "items/soul/SoulManager.h"
#include "items/soul/SoulScreenLinks.h"
#include "net/messages/shop/soul.h"
#include "scene/animation/Juggler.h"
#include "tests/engine/MapTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;

using bench::demoFile;

// Requests, sounds and message boxes that the soul manager asks for are dropped here, so their
// cost stays out of the figures.
struct Env : items::SoulSurroundings {
    void send(const net::NetCommandPtr&) override { }
    void playEffectSound(std::string_view) override { }
    void showMessageBox(const std::string&) override { }
};

// Fixed answers for the window: the player is level 30, holds 7 of any item and can pay any price.
struct Links : items::SoulScreenLinks {
    std::int32_t playerLevel() const override { return 30; }
    std::int32_t bagItemCount(std::string_view) const override { return 7; }
    bool checkPlayerMoney(std::int32_t) override { return true; }
    std::string leaderMerId() const override { return {}; }
    void showSoulFullAttr(const AttrValues&, const AttrValues&, std::int32_t) override { }
    void raiseTopBar(std::string_view) override { }
    void showLiteMessage(const std::string&) override { }
    void showConfirmMessage(const std::string&, std::function<void(bool)>) override { }
};

// Hidden leaves the window built but unregistered, and Shown registers and shows it; both send one
// check and one 1/60 s advance per call. Frame shows it too, but sends a check only on every 30th
// call.
enum class Mode { Hidden, Shown, Frame };

void soulScreen(benchmark::State& state, Mode mode)
{
    engine::test::MapFixture fixture;
    bench::openDemoWindows({"SoulBoxUIMC", "SoulEquipBarUIMC"});
    {
        // The block ends these locals before the demo windows are closed and the jugglers cleared.
        // Inside it, reverse order of destruction lets go of window before soul and links, which
        // it was given.
        Env env;
        Links links;
        items::SoulManager soul(env);
        rapidjson::Document table;
        base::JSONUtil::parse(table, demoFile("config/soulConfig.inf"));
        soul.initConfig(&table);
        auto window = ui::KvUIBase::create<items::SoulBoxUI>(soul, nullptr, &links);
        if (mode != Mode::Hidden) {
            ui::KvUIManager::regUI(items::SoulBoxUI::REG_UI_NAME, window);
            ui::KvUIManager::showUI(items::SoulBoxUI::REG_UI_NAME, true);
        }
        net::messages::SoulCheckNotify check;
        check.soulLevel = 5;
        check.starLevel = 5;
        check.soulExp = 40;
        // The window was built on soul, so soul takes each check first; the other way round the
        // window could draw from the state of the previous check.
        soul.onSoulCheck(check);
        window->onSoulCheck(check);
        window->refreshSoulAttr();
        scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
        if (mode == Mode::Frame) {
            std::int32_t frame = 0;
            kv::bench::measureEach(state, "call", [&] {
                // A new check every half second keeps the bar growing.
                if (++frame % 30 == 0) {
                    // Swapping 40 and 80 makes each check differ from the last: set-up leaves 40,
                    // so the first timed check carries 80 and the next one 40.
                    check.soulExp = check.soulExp == 40 ? 80 : 40;
                    soul.onSoulCheck(check);
                    window->onSoulCheck(check);
                }
                juggler->advanceTime(1.0 / 60);
            });
        } else {
            kv::bench::measureEach(state, "call", [&] {
                check.soulExp = check.soulExp == 40 ? 80 : 40;
                soul.onSoulCheck(check);
                window->onSoulCheck(check);
                juggler->advanceTime(1.0 / 60);
            });
        }
        // The registry is reached through static calls and outlasts this function, so the window
        // is taken out while soul and links still exist. Hidden passes here too, with nothing
        // registered.
        ui::KvUIManager::unregUI(items::SoulBoxUI::REG_UI_NAME);
    }
    bench::closeDemoWindows();
    engine::JugglerManager::clearAll();
}

void BM_SoulCheckHidden(benchmark::State& state) { soulScreen(state, Mode::Hidden); }
BENCHMARK(BM_SoulCheckHidden)->Unit(benchmark::kMicrosecond);

void BM_SoulCheckShown(benchmark::State& state) { soulScreen(state, Mode::Shown); }
BENCHMARK(BM_SoulCheckShown)->Unit(benchmark::kMicrosecond);

void BM_SoulFrameFiveStars(benchmark::State& state) { soulScreen(state, Mode::Frame); }
BENCHMARK(BM_SoulFrameFiveStars)->Unit(benchmark::kMicrosecond);

} // namespace
