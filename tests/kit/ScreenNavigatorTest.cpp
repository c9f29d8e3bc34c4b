/*
 * Follows screens through a ScreenNavigator: which object is shown, when a screen is disposed of,
 * and how a sliding change runs from start to end. Pages count their disposals in the fixture, so
 * a test can tell a kept screen from a discarded one. Slides run on a Juggler that tests advance
 * by hand, which lets them look at a change halfway. The last test joins a TabBar to the
 * navigator, so that a tap travels from the touch processor through the bar's change event to the
 * screen shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/KitEventType.h"
#include "kit/ListCollection.h"
#include "kit/Screen.h"
#include "kit/ScreenNavigator.h"
#include "kit/ScreenSlidingStackTransitionManager.h"
#include "kit/TabBar.h"
#include "scene/animation/Juggler.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "tests/kit/KitTestSupport.h"

namespace kv::kit {
namespace {

using scene::TouchPhase;

// A page that records its disposal.
class CountedScreen : public Screen {
public:
    // Takes a pointer to an outside counter, as the count is read when the screen itself may be
    // gone.
    explicit CountedScreen(int* disposals)
        : m_disposals(disposals)
    {
    }
    // Counts first, then passes on to the base class so that its own disposal still takes place.
    void dispose() override
    {
        ++*m_disposals;
        Screen::dispose();
    }

private:
    int* m_disposals;
};

class ScreenNavigatorTest : public ::testing::Test {
protected:
    ScreenNavigatorTest()
    {
        // The width of 300 set here is what the tests below expect as the width of a screen and as
        // the distance of a slide.
        navigator->setSize(300, 200);
        kit.stage->addChild(navigator);
    }

    // Pages made here share one counter, so it tells how many disposals there were but not of
    // which page.
    std::shared_ptr<Screen> page(std::string_view name)
    {
        auto screen = std::make_shared<CountedScreen>(&disposals);
        screen->setName(name);
        return screen;
    }

    test::KitScene kit;
    scene::Juggler juggler;
    std::shared_ptr<ScreenNavigator> navigator = std::make_shared<ScreenNavigator>();
    int disposals = 0;
};

TEST_F(ScreenNavigatorTest, ShowingAScreenKeepsOrDisposesThePreviousOneAsItsItemSays)
{
    struct Case {
        const char* what;
        bool fromFactory;
        int disposalsAfterLeaving;
        bool sameObjectWhenBack;
    };
    // An item that holds an object keeps it for the next showing; an item that holds a factory
    // disposes of the screen on leaving and makes a new one on return.
    const Case cases[] = {{"a kept screen", false, 0, true}, {"a screen made by a factory", true, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both rounds use the same fixture, so the counter starts again and the ids a and b are
        // registered anew.
        disposals = 0;
        int made = 0;
        auto kept = page("a");
        if (c.fromFactory)
            navigator->addScreen("a", ScreenNavigatorItem(ScreenNavigatorItem::Factory([&] {
                                     // Counts the screens made. Showing a, a again, b and then a
                                     // makes two, because showing the active id does not call the
                                     // factory.
                                     ++made;
                                     return page("a");
                                 })));
        else
            navigator->addScreen("a", ScreenNavigatorItem(std::shared_ptr<scene::DisplayObject>(kept)));
        navigator->addScreen("b", ScreenNavigatorItem(std::shared_ptr<scene::DisplayObject>(page("b"))));

        scene::DisplayObject* first = navigator->showScreen("a");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(navigator->activeScreenID(), "a");
        EXPECT_EQ(first->width(), 300) << "a screen takes the navigator's size";
        EXPECT_EQ(navigator->showScreen("a"), first) << "showing the active id again changes nothing";
        // Held weakly: a disposed screen's address may be reused by the next one made.
        const std::weak_ptr<scene::DisplayObject> firstRef = first->shared_from_this();
        // Cleared because a factory's screen is destroyed by the next change, after which the raw
        // pointer must not be used.
        first = nullptr;
        navigator->showScreen("b");
        // No transition is installed here, so the old screen has left by the time showScreen
        // returns.
        EXPECT_EQ(navigator->numChildren(), 1);
        EXPECT_EQ(disposals, c.disposalsAfterLeaving);
        EXPECT_EQ(firstRef.expired(), !c.sameObjectWhenBack) << "only a factory's screen is let go";
        scene::DisplayObject* again = navigator->showScreen("a");
        // For a factory's screen the weak pointer has expired and locks to null, which cannot
        // equal the new screen.
        EXPECT_EQ(again == firstRef.lock().get(), c.sameObjectWhenBack);
        if (c.fromFactory)
            EXPECT_EQ(made, 2);
        else
            EXPECT_EQ(again, kept.get());
        navigator->clearScreen();
        EXPECT_EQ(navigator->numChildren(), 0);
        EXPECT_EQ(navigator->activeScreen(), nullptr);
    }
}

TEST_F(ScreenNavigatorTest, AnUnknownIdIsRefusedAndChangesNothing)
{
    navigator->addScreen("a", ScreenNavigatorItem(std::shared_ptr<scene::DisplayObject>(page("a"))));
    scene::DisplayObject* shown = navigator->showScreen("a");
    // The refusal is a null result, and the screen shown before stays active.
    EXPECT_EQ(navigator->showScreen("nope"), nullptr);
    EXPECT_EQ(navigator->activeScreen(), shown);
}

TEST_F(ScreenNavigatorTest, ClippingCutsTheContentToTheNavigator)
{
    navigator->setClipContent(true);
    // The clip rectangle is read after validation and takes the navigator's size.
    navigator->validate();
    ASSERT_NE(navigator->clipRect(), nullptr);
    EXPECT_EQ(navigator->clipRect()->width, 300);
    EXPECT_EQ(navigator->clipRect()->height, 200);
}

TEST_F(ScreenNavigatorTest, TheSlidingTransitionMovesBothScreensAndLeavesOne)
{
    // Creating the manager on the navigator is enough to make later changes slide. It is local to
    // the test, so it is destroyed before the fixture's navigator and juggler.
    ScreenSlidingStackTransitionManager slide(*navigator, &juggler);
    slide.setDuration(0.4);
    for (std::string_view id : {"a", "b", "c"})
        navigator->addScreen(id, ScreenNavigatorItem(std::shared_ptr<scene::DisplayObject>(page(id))));
    int completes = 0;
    navigator->addEventListener(ScreenNavigator::TRANSITION_COMPLETE, [&] { ++completes; });
    scene::DisplayObject* a = navigator->showScreen("a");
    // The first screen has no predecessor, so its change completes without the juggler being
    // advanced.
    EXPECT_EQ(completes, 1) << "nothing to slide from";

    struct Step {
        std::string_view show;
        double sign; // +1: the new screen comes from the right (push), -1: from the left (pop)
        std::vector<std::string> stack;
    };
    // A new id is pushed and slides in from the right. Showing a while the stack is a, b, c goes
    // back to it instead: b and c are dropped and a comes from the left.
    const Step steps[] = {{"b", 1, {"a", "b"}}, {"c", 1, {"a", "b", "c"}}, {"a", -1, {"a"}}};
    scene::DisplayObject* current = a;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.show));
        completes = 0;
        scene::DisplayObject* next = navigator->showScreen(step.show);
        EXPECT_EQ(navigator->numChildren(), 2);
        // The new screen starts one navigator width away, at 300 or -300, while the old one still
        // stands at 0.
        EXPECT_EQ(next->x(), 300 * step.sign);
        EXPECT_EQ(current->x(), 0);
        juggler.advanceTime(0.2);
        // Multiplying by the sign maps both directions onto the range 0 to 300, so one pair of
        // checks serves push and pop.
        EXPECT_GT(next->x() * step.sign, 0);
        EXPECT_LT(next->x() * step.sign, 300);
        // The distance stays one width whatever the easing: in a pop, a new screen at -100 means
        // the old one is at 200.
        EXPECT_DOUBLE_EQ(next->x() - current->x(), 300 * step.sign) << "they move together";
        EXPECT_EQ(completes, 0);
        // The two steps of 0.2 add up to the duration of 0.4, where the slide ends and the old
        // screen is removed.
        juggler.advanceTime(0.2);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(navigator->numChildren(), 1);
        EXPECT_EQ(navigator->getChildAt(0), next);
        EXPECT_EQ(next->x(), 0);
        EXPECT_EQ(slide.stack(), step.stack);
        current = next;
    }
}

TEST_F(ScreenNavigatorTest, ShowingDuringASlideCompletesTheRunningOneFirst)
{
    ScreenSlidingStackTransitionManager slide(*navigator, &juggler);
    for (std::string_view id : {"a", "b", "c"})
        navigator->addScreen(id, ScreenNavigatorItem(std::shared_ptr<scene::DisplayObject>(page(id))));
    navigator->showScreen("a");
    navigator->showScreen("b");
    // Stops halfway, with a and b both still children of the navigator.
    juggler.advanceTime(slide.duration() / 2);
    // Starting the next slide has to finish the running one first, or three screens would be
    // present at once.
    scene::DisplayObject* c = navigator->showScreen("c");
    EXPECT_EQ(navigator->numChildren(), 2) << "a has left; b leaves while c arrives";
    juggler.advanceTime(slide.duration());
    EXPECT_EQ(navigator->numChildren(), 1);
    EXPECT_EQ(navigator->getChildAt(0), c);
    EXPECT_EQ(c->x(), 0);
    EXPECT_FALSE(navigator->isTransitionActive());
}

TEST_F(ScreenNavigatorTest, ATabBarFromAListCollectionShowsItsTabsAndChangesTheScreen)
{
    scene::TouchProcessor processor{kit.stage.get()};
    const std::vector<std::string> ids{"bag1", "bag2", "bag3"};
    for (const auto& id : ids)
        navigator->addScreen(id, ScreenNavigatorItem(std::shared_ptr<scene::DisplayObject>(page(id))));
    // Moved down to leave the top of the stage to the tab bar, which is 40 high and is tapped at y
    // 20.
    navigator->setY(100);
    navigator->showScreen(ids[0]);

    auto bar = std::make_shared<TabBar>();
    int made = 0;
    bar->setTabFactory([&] {
        ++made;
        auto tab = std::make_shared<Button>();
        tab->setDefaultSkin(test::skin(0x404040));
        tab->setDefaultSelectedSkin(test::skin(0xC0C0C0));
        return tab;
    });
    bar->setDataProvider(std::make_shared<ListCollection>(
        std::vector<ListCollection::Item>{{{"label", "1"}}, {{"label", "2"}}, {{"label", "3"}}}));
    bar->setSize(300, 40);
    kit.stage->addChild(bar);
    std::vector<std::int32_t> changes;
    // The bar and the navigator meet in this listener: the selected index picks the id, so ids
    // must be in the order of the tabs. An index must be selected, since -1 would turn into a huge
    // subscript after the cast.
    bar->addEventListener(KitEventType::CHANGE, [&] {
        changes.push_back(bar->selectedIndex());
        navigator->showScreen(ids[static_cast<std::size_t>(bar->selectedIndex())]);
    });
    // The tabs are built and laid out by this frame, not checked before it.
    kit.frame();

    ASSERT_EQ(bar->numTabs(), 3);
    EXPECT_EQ(made, 3);
    std::vector<std::string> labels;
    for (int i = 0; i < 3; ++i) {
        labels.push_back(bar->getTabAt(i)->label());
        // Three tabs share the width of 300, so they are 100 wide and start at 0, 100 and 200.
        EXPECT_EQ(bar->getTabAt(i)->x(), 100 * i);
        EXPECT_EQ(bar->getTabAt(i)->width(), 100);
        EXPECT_TRUE(bar->getTabAt(i)->nameList().contains(TabBar::DEFAULT_CHILD_NAME_TAB));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(bar->selectedIndex(), 0);
    EXPECT_TRUE(bar->getTabAt(0)->isSelected());

    auto tap = [&](double x, double y) {
        processor.enqueue(1, TouchPhase::BEGAN, x, y);
        processor.advanceTime(1.0 / 60);
        processor.enqueue(1, TouchPhase::ENDED, x, y);
        processor.advanceTime(1.0 / 60);
    };
    // x 250 falls in the third tab, which spans 200 to 300.
    tap(250, 20);
    EXPECT_EQ(bar->selectedIndex(), 2);
    EXPECT_EQ(navigator->activeScreenID(), "bag3");
    EXPECT_FALSE(bar->getTabAt(0)->isSelected());
    EXPECT_TRUE(bar->getTabAt(2)->isSelected());
    tap(250, 20);
    EXPECT_TRUE(bar->getTabAt(2)->isSelected()) << "tapping the selected tab keeps it selected";
    // One entry after two taps: tapping the selected tab announces no change.
    EXPECT_EQ(changes, std::vector<std::int32_t>{2});

    // A shorter list rebuilds the tabs and keeps the index within them.
    bar->dataProvider()->removeItemAt(2);
    kit.frame();
    EXPECT_EQ(bar->numTabs(), 2);
    // Index 2 no longer exists among two tabs and becomes 1; the change reaches the listener,
    // which is why the navigator now shows bag2.
    EXPECT_EQ(bar->selectedIndex(), 1);
    EXPECT_EQ(navigator->activeScreenID(), "bag2");
}

} // namespace
} // namespace kv::kit
