/*
 * Drives one animation through times passed in as plain numbers, so no real clock or waiting is
 * involved.
 */
#include <gtest/gtest.h>

#include "game/ReConnectAnimation.h"

namespace kv::game::test {
namespace {

TEST(ReConnectAnimation, AlternatesTheImageAndGrowsTheDotsAtMostEvery500Ms)
{
    ReConnectAnimation animation(1000);
    animation.onShow();
    struct Case {
        std::int64_t now;
        bool stepped;
        const char* frame;
        const char* text;
    };
    // Each interval counts from the last actual step, not from a fixed grid: the late step at 2700
    // makes 3100 too early (400) and 3200 just right (500). After three dots the text returns to
    // one.
    const Case cases[] = {
        {1100, false, "", ""},          {1499, false, "", ""},       {1500, true, "re2", ". "},
        {1600, false, "re2", ". "},     {2000, true, "re1", ". . "}, {2700, true, "re2", ". . . "},
        {3100, false, "re2", ". . . "}, {3200, true, "re1", ". "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(animation.step(c.now), c.stepped);
        EXPECT_EQ(animation.frame(), c.frame);
        EXPECT_EQ(animation.text(), c.text);
    }
    // Shown again: the dots start over, the image carries on where it stopped.
    animation.onShow();
    EXPECT_EQ(animation.text(), "");
    // The last step was at 3200, so 3700 is exactly 500 later.
    EXPECT_TRUE(animation.step(3700));
    EXPECT_EQ(animation.frame(), "re2");
    EXPECT_EQ(animation.text(), ". ");
}

} // namespace
} // namespace kv::game::test
