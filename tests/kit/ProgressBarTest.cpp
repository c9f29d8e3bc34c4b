/*
 * Checks how a ProgressBar turns its value into the place and size of its fill, and which skins it
 * shows when disabled. Bars are put on a stage, set up and validated before their layout is read.
 * The first test runs a table of values and directions, the second follows one bar through a value
 * change and a switch to disabled.
 */
#include <gtest/gtest.h>

#include "kit/KitEventType.h"
#include "kit/ProgressBar.h"
#include "tests/kit/KitTestSupport.h"

namespace kv::kit {
namespace {

// The fill grows from its resting length to the room inside the paddings. Horizontally that room
// is 240 - 2 - 2 = 236, so half is 4 + 0.5 * 232 = 120. Vertically it is 20, so half is 4 + 0.5 *
// 16 = 12, and the top moves to 24 - 2 - 12 = 10 to keep the bottom edge in place.
TEST(ProgressBar, FillGrowsFromItsOriginalLengthWithTheValue)
{
    test::KitScene kit;
    struct Case {
        const char* what;
        std::string_view direction;
        double value;
        double fillX, fillY, fillWidth, fillHeight;
    };
    // A 240 x 24 bar, paddings 2, a fill 4 long at rest, value in [0, 100].
    const Case cases[] = {
        {"empty", ProgressBar::DIRECTION_HORIZONTAL, 0, 2, 2, 4, 20},
        {"half", ProgressBar::DIRECTION_HORIZONTAL, 50, 2, 2, 4 + 0.5 * (236 - 4), 20},
        {"full", ProgressBar::DIRECTION_HORIZONTAL, 100, 2, 2, 236, 20},
        {"clamped above", ProgressBar::DIRECTION_HORIZONTAL, 500, 2, 2, 236, 20},
        {"vertical half grows from the bottom", ProgressBar::DIRECTION_VERTICAL, 50, 2, 24 - 2 - 12, 236, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bar = std::make_shared<ProgressBar>();
        bar->setBackgroundSkin(test::skin(0x333333, 240, 24));
        // The skin's own size sets the resting length, 4 along the direction of growth; across it
        // the skin already fills the room.
        bar->setFillSkin(test::skin(0x33CC33, c.direction == ProgressBar::DIRECTION_VERTICAL ? 236 : 4,
                                    c.direction == ProgressBar::DIRECTION_VERTICAL ? 4 : 20));
        bar->setDirection(c.direction);
        bar->setPaddingTop(2);
        bar->setPaddingRight(2);
        bar->setPaddingBottom(2);
        bar->setPaddingLeft(2);
        bar->setMinimum(0);
        bar->setMaximum(100);
        bar->setValue(c.value);
        kit.stage->addChild(bar);
        // Layout is read after validation, once the settings above have been applied.
        bar->validate();
        EXPECT_EQ(bar->actualWidth(), 240) << "measured from its background";
        EXPECT_EQ(bar->actualHeight(), 24);
        scene::DisplayObject* fill = bar->currentFill();
        ASSERT_NE(fill, nullptr);
        EXPECT_DOUBLE_EQ(fill->x(), c.fillX);
        EXPECT_DOUBLE_EQ(fill->y(), c.fillY);
        EXPECT_NEAR(fill->width(), c.fillWidth, 1e-3);
        EXPECT_NEAR(fill->height(), c.fillHeight, 1e-3);
    }
}

TEST(ProgressBar, DisabledShowsTheDisabledSkinsAndValueChangesAreAnnounced)
{
    test::KitScene kit;
    auto bar = std::make_shared<ProgressBar>();
    auto background = test::skin(1, 100, 10);
    auto backgroundDisabled = test::skin(2, 100, 10);
    auto fill = test::skin(3, 4, 10);
    bar->setBackgroundSkin(background);
    bar->setBackgroundDisabledSkin(backgroundDisabled);
    bar->setFillSkin(fill);
    kit.stage->addChild(bar);
    int changes = 0;
    bar->addEventListener(KitEventType::CHANGE, [&] { ++changes; });
    bar->setValue(0.5);
    // Setting the value it already has must not announce a second change.
    bar->setValue(0.5);
    EXPECT_EQ(changes, 1);
    bar->validate();
    EXPECT_EQ(bar->currentBackground(), background.get());
    bar->setIsEnabled(false);
    bar->validate();
    // The background has a disabled skin and switches to it; the fill has none and falls back to
    // the normal one.
    EXPECT_EQ(bar->currentBackground(), backgroundDisabled.get());
    EXPECT_EQ(bar->currentFill(), fill.get()) << "no disabled fill: the fill stays";
}

} // namespace
} // namespace kv::kit
