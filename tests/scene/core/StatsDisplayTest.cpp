#include <gtest/gtest.h>

#include "scene/core/StatsDisplay.h"
#include "scene/display/Stage.h"

namespace kv::scene {
namespace {

std::string line(const std::string& text, int index)
{
    std::size_t start = 0;
    for (int i = 0; i < index; ++i)
        start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

TEST(StatsDisplayTest, CountsFramesWhileOnTheStage)
{
    auto stage = std::make_shared<Stage>(400, 300);
    auto stats = std::make_shared<StatsDisplay>();
    stats->setDrawCount(10);
    stage->addChild(stats);
    EXPECT_EQ(line(stats->text(), 0), "FPS: 0.0");
    EXPECT_EQ(line(stats->text(), 2), "DRW: 10"); // no time measured: unreduced
    EXPECT_EQ(stats->width(), 50.0);

    for (int i = 0; i < 30; ++i)
        stage->advanceTime(1.0 / 60);
    EXPECT_EQ(line(stats->text(), 0), "FPS: 0.0"); // 0.5 s is not past the interval yet
    stage->advanceTime(1.0 / 60);
    EXPECT_NEAR(stats->fps(), 60.0, 1e-9);
    EXPECT_EQ(line(stats->text(), 0), "FPS: 60.0");
    EXPECT_EQ(line(stats->text(), 2), "DRW: 8");
    EXPECT_EQ(line(stats->text(), 1).rfind("MEM: ", 0), 0u);

    stats->removeFromParent();
    stage->advanceTime(1.0); // not counted off the stage
    EXPECT_NEAR(stats->fps(), 60.0, 1e-9);
}

TEST(StatsDisplayTest, RatesOfAHundredAndMoreShowNoDecimals)
{
    auto stage = std::make_shared<Stage>(400, 300);
    auto stats = std::make_shared<StatsDisplay>();
    stage->addChild(stats);
    for (int i = 0; i < 61; ++i)
        stage->advanceTime(1.0 / 120);
    EXPECT_EQ(line(stats->text(), 0), "FPS: 120");
}

} // namespace
} // namespace kv::scene
