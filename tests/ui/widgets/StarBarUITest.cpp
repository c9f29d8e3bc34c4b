/*
 * Checks how a star bar turns a rank into visible images. Each place holds an empty and a lit
 * image at the same position, and looks() reads their visibility into a string such as "LLLee"
 * that the cases compare. The pop of newly gained stars runs on the UI juggler, which SetUp
 * creates before a bar exists and the cases advance by hand, so scales can be checked at exact
 * times. The last case checks the small badge for a player's sex.
 */
#include "ui/widgets/StarBarUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/JugglerManager.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "tests/support/TestRun.h"
#include "tests/ui/widgets/WidgetTestSupport.h"
#include "ui/widgets/SexBarUI.h"

namespace kv::ui {
namespace {

using engine::JugglerManager;

// Each star as "L" (lit shown), "e" (empty shown) or "-" (neither).
std::string looks(const StarBarUI& bar)
{
    std::string out;
    for (std::size_t i = 0; i < bar.starImgList().size(); ++i) {
        const bool lit = bar.starLightImgList()[i]->visible();
        const bool empty = bar.starImgList()[i]->visible();
        // A '?' marks a place that shows both images at once. No expected string contains it, so
        // such a state fails the comparison.
        out += lit ? (empty ? '?' : 'L') : (empty ? 'e' : '-');
    }
    return out;
}

class StarBarUITest : public ::testing::Test {
protected:
    void SetUp() override { JugglerManager::initJuggler(); }

    test::WidgetAtlas atlas;
    kv::test::UiRun m_run;
};

TEST_F(StarBarUITest, BuildsOneEmptyAndOneLitStarPerPlace)
{
    // Five places with two images each make the ten children. The frames are 20 wide, so at scale
    // 0.5 a star takes 10 and, with the gap of 4, the places start at 0, 14, 28, 42 and 56.
    StarBarUI bar(5, 4, false, 0.5);
    ASSERT_EQ(bar.numChildren(), 10);
    EXPECT_EQ(looks(bar), "eeeee");
    EXPECT_TRUE(bar.isFlattened());
    EXPECT_EQ(bar.starTween().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const auto& empty = bar.starImgList()[static_cast<std::size_t>(i)];
        const auto& lit = bar.starLightImgList()[static_cast<std::size_t>(i)];
        // The images interleave: place i has its empty star at 2i and its lit one right above it
        // at 2i + 1.
        EXPECT_EQ(bar.getChildAt(2 * i), empty.get());
        EXPECT_EQ(bar.getChildAt(2 * i + 1), lit.get());
        EXPECT_DOUBLE_EQ(empty->x(), (10 + 4) * i);
        EXPECT_DOUBLE_EQ(lit->x(), empty->x());
        EXPECT_DOUBLE_EQ(lit->scaleX(), 0.5);
    }
    // The third argument starts the bar without empty stars, and the last one turns the tweens
    // off, which leaves the tween list empty.
    StarBarUI hidden(3, 5, true, 1, false);
    EXPECT_EQ(looks(hidden), "---");
    EXPECT_TRUE(hidden.starTween().empty());
}

TEST_F(StarBarUITest, RefreshLightsTheRankAndReturnsAStar)
{
    struct Case {
        const char* what;
        bool minusOne;
        std::int32_t rank;
        bool hideEmpty;
        std::string looks;
        int returned; // position of the lit image returned, -1 for none
    };
    // The image returned is not always one that is lit. Rank 3 returns index 2, the last lit star,
    // but rank 0 returns index 0 with nothing lit, and a rank beyond the bar lights every star and
    // returns null. refreshStarShowR lights one star fewer yet returns the image at rank - 1: rank
    // 3 lights two and returns index 2.
    const Case cases[] = {
        {"rank 3", false, 3, false, "LLLee", 2},
        {"rank 0", false, 0, false, "eeeee", 0},
        {"rank 5 without empty stars", false, 5, true, "LLLLL", 4},
        {"rank 2 without empty stars", false, 2, true, "LL---", 1},
        {"beyond the bar", false, 7, false, "LLLLL", -1},
        {"one fewer, rank 3", true, 3, false, "LLeee", 2},
        {"one fewer, rank 0", true, 0, false, "eeeee", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bar per row, so no row depends on what an earlier one lit or hid.
        StarBarUI bar(5);
        auto image = c.minusOne ? bar.refreshStarShowR(c.rank, c.hideEmpty) : bar.refreshStarShow(c.rank, c.hideEmpty);
        EXPECT_EQ(looks(bar), c.looks);
        if (c.returned < 0) {
            EXPECT_EQ(image, nullptr);
        } else {
            EXPECT_EQ(image, bar.starLightImgList()[static_cast<std::size_t>(c.returned)]);
        }
        EXPECT_TRUE(bar.isFlattened());
    }
}

TEST_F(StarBarUITest, HideStarHidesEmptyStarsFromTheEndButNeverTheFirst)
{
    struct Case {
        std::int32_t vale;
        std::string looks;
    };
    // The value is how many empty stars to hide, counted from the end. With six places 2 gives
    // "Leee--", 9 stops at the first place, and 0 or a negative value hides none.
    const Case cases[] = {{2, "Leee--"}, {9, "L-----"}, {0, "Leeeee"}, {-1, "Leeeee"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vale);
        StarBarUI bar(6);
        bar.refreshStarShow(1);
        bar.hideStar(c.vale);
        // A lit first star stays lit; star 1's empty image is never the one hidden.
        EXPECT_EQ(looks(bar), c.looks);
    }
    // With no star lit, the one that stays is the first place's empty image.
    StarBarUI five(5);
    five.hideStar(9);
    EXPECT_EQ(looks(five), "e----");
}

TEST_F(StarBarUITest, NewlyGainedStarsPopIn)
{
    StarBarUI bar(5);
    bar.refreshStarShow(2);
    // The second argument is the rank already shown: going from 2 to 4 pops just the places at
    // index 2 and 3, and the first two keep scale 1.
    bar.refreshStarShowAss(4, 2);
    EXPECT_EQ(looks(bar), "LLLLe");
    const auto& lit = bar.starLightImgList();
    EXPECT_EQ(lit[0]->scaleX(), 1);
    EXPECT_EQ(lit[1]->scaleX(), 1);
    EXPECT_EQ(lit[2]->scaleX(), 1.5);
    EXPECT_EQ(lit[3]->scaleY(), 1.5);
    // The pop shrinks evenly from 1.5 to 1 in half a second, so halfway through it stands at 1.25.
    JugglerManager::uiJuggler()->advanceTime(0.25);
    EXPECT_DOUBLE_EQ(lit[2]->scaleX(), 1.25);
    JugglerManager::uiJuggler()->advanceTime(0.25);
    EXPECT_DOUBLE_EQ(lit[3]->scaleY(), 1);

    // Popping again restarts the tween instead of running two.
    bar.refreshStarShowAss(4, 3);
    bar.refreshStarShowAss(4, 3);
    EXPECT_EQ(lit[3]->scaleX(), 1.5);
    JugglerManager::uiJuggler()->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(lit[3]->scaleX(), 1);

    StarBarUI still(5);
    // A previous rank of -1 lights the stars without a pop.
    still.refreshStarShowAss(3, -1);
    EXPECT_EQ(looks(still), "LLLee");
    for (const auto& image : still.starLightImgList())
        EXPECT_EQ(image->scaleX(), 1);
}

TEST_F(StarBarUITest, WithoutTweensNewStarsShowAtOnceAndTheRestStillUpdate)
{
    StarBarUI bar(5, 5, false, 1, false);
    // Starts from a full bar, so the call below must also put out the fifth star as well as light
    // the others.
    bar.refreshStarShow(5);
    bar.refreshStarShowAss(4, 1);
    EXPECT_EQ(looks(bar), "LLLLe");
    for (const auto& image : bar.starLightImgList())
        EXPECT_EQ(image->scaleX(), 1);
}

TEST_F(StarBarUITest, SexBadges)
{
    struct Case {
        std::int32_t sex;
        int children;
        double height;
    };
    // The heights are those of the atlas frames: sex_boy is 16 high and belongs to 1, sex_girl is
    // 18 high and belongs to 0. Other values build no image, which leaves a height of 0.
    const Case cases[] = {{1, 1, 16}, {0, 1, 18}, {2, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        SexBarUI badge(c.sex);
        EXPECT_EQ(badge.numChildren(), c.children);
        EXPECT_EQ(badge.height(), c.height);
    }
}

} // namespace
} // namespace kv::ui
