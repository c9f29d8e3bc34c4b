#pragma once
// The ticker of the demo's layout on a stage of its own, and the names its announcements show.

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "hud/ticker/RunningTextUI.h"
#include "hud/ticker/TickerText.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::hud::test {

// An item, a soul and every rank; the names are short enough to need no heap of their own, and "loop" is an
// item whose name looks like a marker.
inline TickerNames demoNames()
{
    TickerNames names;
    names.item = [](std::string_view code) -> std::optional<TickerName> {
        if (code == "sword")
            return TickerName{"Sword", TickerText::colorOfRank(4)};
        if (code == "loop")
            return TickerName{"[ia^sword]", 0x123456};
        return std::nullopt;
    };
    names.soul = [](std::string_view code) -> std::optional<TickerName> {
        if (code == "wing")
            return TickerName{"Wing", TickerText::colorOfTier(5)};
        return std::nullopt;
    };
    names.rank = [](std::int32_t rank) -> std::optional<TickerName> {
        return TickerName{"Rank" + std::to_string(rank), TickerText::colorOfRank(rank)};
    };
    return names;
}

// The ticker built from the demo's layout, in a run of its own on a map fixture's stage.
struct TickerStage {
    TickerStage()
    {
        std::ifstream in(kv::test::sourceDir() / "demo/world/content/ui/layout/RunningTextUIMC.json");
        const std::string layout(std::istreambuf_iterator<char>(in), {});
        EXPECT_TRUE(ui::LayoutLibrary::add(RunningTextUI::LAYOUT, layout));
        ticker = ui::KvUIBase::create<RunningTextUI>();
    }

    engine::test::MapFixture fixture;
    kv::test::UiRun run;
    std::shared_ptr<RunningTextUI> ticker;
};

} // namespace kv::hud::test
