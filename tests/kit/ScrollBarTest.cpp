/*
 * Checks the layout of a ScrollBar in both directions, how it limits the values it is given, and
 * how touches on its parts change the value. Layout and value tests use a bar by itself, validated
 * by hand where geometry is read. The touch test needs a stage and a processor, and validates
 * after each phase so that the next one meets the parts where they now stand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/KitEventType.h"
#include "kit/ScrollBar.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "tests/kit/KitTestSupport.h"

namespace kv::kit {
namespace {

using scene::TouchPhase;

TEST(ScrollBar, PartsCarryTheirStyleNamesAndFollowTheDirection)
{
    for (std::string_view direction : {ScrollBar::DIRECTION_HORIZONTAL, ScrollBar::DIRECTION_VERTICAL}) {
        SCOPED_TRACE(std::string(direction));
        const bool vertical = direction == ScrollBar::DIRECTION_VERTICAL;
        ScrollBar bar;
        bar.setDirection(direction);
        bar.setMinimum(0);
        bar.setMaximum(10);
        bar.setPage(10);
        // The long side is 200 in both directions, so one set of expected numbers serves both
        // through the two lambdas below.
        bar.setSize(vertical ? 20 : 200, vertical ? 200 : 20);
        bar.validate();
        EXPECT_TRUE(bar.thumb()->nameList().contains(ScrollBar::DEFAULT_CHILD_NAME_THUMB));
        EXPECT_TRUE(bar.minimumTrack()->nameList().contains(ScrollBar::DEFAULT_CHILD_NAME_MINIMUM_TRACK));
        EXPECT_TRUE(bar.decrementButton()->nameList().contains(ScrollBar::DEFAULT_CHILD_NAME_DECREMENT_BUTTON));
        EXPECT_TRUE(bar.incrementButton()->nameList().contains(ScrollBar::DEFAULT_CHILD_NAME_INCREMENT_BUTTON));
        // Buttons 20 long at both ends; the thumb shows half the 160 track (page 10 of range 10).
        auto along = [&](Button* part) { return vertical ? part->y() : part->x(); };
        auto length = [&](Button* part) { return vertical ? part->height() : part->width(); };
        EXPECT_EQ(along(bar.decrementButton()), 0);
        // The increment button ends at 200 and so starts at 180; the track between the buttons is
        // 200 - 20 - 20 = 160.
        EXPECT_EQ(along(bar.incrementButton()), 180);
        EXPECT_EQ(length(bar.minimumTrack()), 160);
        EXPECT_EQ(length(bar.thumb()), 80);
        bar.setValue(10);
        bar.validate();
        // At the maximum the thumb touches the far end of the track: 20 + 160 - 80 = 100.
        EXPECT_EQ(along(bar.thumb()), 100);
    }
}

TEST(ScrollBar, ValuesStayInRangeAndOnSteps)
{
    struct Case {
        double minimum, maximum, step, page;
        double set;
        double expected;
    };
    // With step 1 a value of 2.4 goes to 2, while step 0 leaves it as it is. 99 and -4 are cut to
    // the ends of the range, and the page does not lower the maximum. With minimum and maximum
    // both 1, a value of 5 becomes 1.
    const Case cases[] = {
        {0, 10, 1, 3, 2.4, 2},   {0, 10, 1, 3, 99, 10}, {0, 10, 1, 3, -4, 0},
        {0, 10, 0, 3, 2.4, 2.4}, {1, 1, 1, 0.1, 5, 1}, // the window system's one-value bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        ScrollBar bar;
        bar.setStep(c.step);
        bar.setMinimum(c.minimum);
        bar.setMaximum(c.maximum);
        bar.setPage(c.page);
        // Set last, when the range and the step that limit it are in place.
        bar.setValue(c.set);
        EXPECT_EQ(bar.value(), c.expected);
    }
}

TEST(ScrollBar, ButtonsStepTrackTapsPageAndTheThumbDrags)
{
    test::KitScene kit;
    scene::TouchProcessor processor{kit.stage.get()};
    auto bar = std::make_shared<ScrollBar>();
    bar->setMinimum(0);
    bar->setMaximum(10);
    bar->setStep(1);
    bar->setPage(3);
    bar->setSize(200, 20);
    kit.stage->addChild(bar);
    kit.frame();
    int changes = 0;
    bar->addEventListener(KitEventType::CHANGE, [&] { ++changes; });
    auto touch = [&](std::string_view phase, double x) {
        processor.enqueue(1, phase, x, 10);
        processor.advanceTime(1.0 / 60);
        bar->validate();
    };
    auto tap = [&](double x) {
        touch(TouchPhase::BEGAN, x);
        touch(TouchPhase::ENDED, x);
    };
    // The increment button covers 180 to 200, the decrement button 0 to 20.
    tap(190); // increment
    EXPECT_EQ(bar->value(), 1);
    tap(5); // decrement
    tap(5); // at the minimum already
    EXPECT_EQ(bar->value(), 0);
    // 170 is still on the track, just before the increment button; a tap there moves the value by
    // one page, from 0 to 3.
    tap(170); // the track beyond the thumb
    EXPECT_EQ(bar->value(), 3);
    // The step up, the step down and the page count; the second tap on the decrement button
    // changed nothing and is not announced.
    EXPECT_EQ(changes, 3);
    // Drag the thumb to the far end of the track.
    const double thumbMiddle = bar->thumb()->x() + bar->thumb()->width() / 2;
    touch(TouchPhase::BEGAN, thumbMiddle);
    // 400 is more than the whole bar, so the drag overshoots the track and the value must stop at
    // the maximum.
    touch(TouchPhase::MOVED, thumbMiddle + 400);
    touch(TouchPhase::ENDED, thumbMiddle + 400);
    EXPECT_EQ(bar->value(), 10);
}

} // namespace
} // namespace kv::kit
