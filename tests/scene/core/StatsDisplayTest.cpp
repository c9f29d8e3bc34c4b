#include <gtest/gtest.h>

#include "scene/core/RenderSupport.h"
#include "scene/core/StatsDisplay.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "tests/scene/SceneTestSupport.h"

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

TEST(StatsDisplayTest, RatesJustBelowAHundredKeepOneDecimal)
{
    auto stage = std::make_shared<Stage>(400, 300);
    auto stats = std::make_shared<StatsDisplay>();
    stage->addChild(stats);
    // 50 frames of 1/99.96 s pass 0.5 s on the 50th: 99.96 frames per second.
    for (int i = 0; i < 50; ++i)
        stage->advanceTime(1.0 / 99.96);
    EXPECT_NEAR(stats->fps(), 99.96, 1e-9);
    EXPECT_EQ(line(stats->text(), 0), "FPS: 100.0");
}

TEST(StatsDisplayTest, DrawsItsLinesInTheMiniFont)
{
    kv::test::RecordingScene scene;
    auto stage = std::make_shared<Stage>(400, 300);
    auto stats = std::make_shared<StatsDisplay>();
    stats->setDrawCount(7);
    stage->addChild(stats);
    RenderSupport support;
    stats->render(support, 1.0);
    TextField* field = stats->textField();
    ASSERT_NE(field->quadBatch(), nullptr);
    EXPECT_FALSE(field->isRenderedText());
    EXPECT_EQ(field->fontName(), "mini");
    EXPECT_EQ(field->x(), 2);
    // "FPS: 0.0", "MEM: n.n" and "DRW: 7" in glyphs; spaces draw nothing.
    EXPECT_GE(field->quadBatch()->numQuads(), 17);
    EXPECT_EQ(stats->getChildAt(0)->width(), 50); // the backdrop lies under the text
    EXPECT_EQ(stats->blendMode(), "none");
}

TEST(StatsDisplayTest, ItsWidestLinesFitTheField)
{
    kv::test::RecordingScene scene;
    auto stats = std::make_shared<StatsDisplay>();
    TextField* field = stats->textField();
    // A wrapped line would need a fourth line, which the field has no room for: glyphs would go missing.
    field->setText("FPS: 100.0\nMEM: 99.9\nDRW: 12345");
    RenderSupport support;
    stats->render(support, 1.0);
    ASSERT_NE(field->quadBatch(), nullptr);
    EXPECT_EQ(field->quadBatch()->numQuads(), 26);
    const Rectangle bounds = field->textBounds();
    EXPECT_LE(bounds.right(), 48);
    EXPECT_LE(bounds.bottom(), 25);
}

} // namespace
} // namespace kv::scene
