/*
 * Exercises the list from both sides: calls from code, such as adding, removing and selecting
 * rows, and simulated touches on a staged list with a clock the test moves itself. Rows carry ten
 * times their creation number as data, and a change log collects each event as an index and data
 * pair, so an entry like {2, 20} shows which row was announced. Layout must have run, through a
 * frame or validate(), before positions are read or touched. Selection has two layers that the
 * tests keep apart: the index marker in the list and the selected look of the row.
 */
#include "ui/list/KvCommonList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/HorizontalLayout.h"
#include "kit/VerticalLayout.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "tests/ui/list/ListTestSupport.h"

namespace kv::ui {
namespace {

using scene::TouchPhase;
using test::ChangeLog;
using test::ProbeBar;

constexpr double kRowHeight = 40;

// Data is fixed at creation, so it keeps naming the row after removals shift its index: rows[3]
// still holds 30 when it sits at position 2.
std::vector<std::shared_ptr<ProbeBar>> makeRows(int count, double width = 200, double height = kRowHeight)
{
    std::vector<std::shared_ptr<ProbeBar>> rows;
    for (int i = 0; i < count; ++i) {
        auto row = std::make_shared<ProbeBar>(width, height, 0x203040 + static_cast<std::uint32_t>(i) * 0x0A0A0A);
        row->setData(i * 10);
        rows.push_back(row);
    }
    return rows;
}

// A list of ten 40-high rows at (100, 100) on the stage, 250 x 200 (content 400 high: scrolls 0 .. 200).
struct ListOnStage : test::ListStage {
    // Members are ready before this body runs, so the log already listens while rows are added.
    // The closing frame lays the rows out; without it the first touch would have no settled row
    // positions to hit.
    ListOnStage()
    {
        list->setJuggler(&juggler);
        list->setX(100);
        list->setY(100);
        for (const auto& row : rows)
            list->addItem(row);
        kit.stage->addChild(list);
        kit.frame();
    }
    // The stage y of the middle of row `i` at the current scroll position.
    double rowY(int i) const { return 100 + i * kRowHeight + kRowHeight / 2 - list->verticalScrollPosition(); }

    std::shared_ptr<KvCommonList> list = std::make_shared<KvCommonList>();
    std::vector<std::shared_ptr<ProbeBar>> rows = makeRows(10);
    // Binds to *list, so it has to be declared after it; members are destroyed in reverse, which
    // ends the log before this owner lets go of the list.
    ChangeLog changes{*list};
};

TEST(KvCommonList, DefaultsAreAVerticalListOf250By200WithNothingSelected)
{
    test::ListStage stage;
    auto list = std::make_shared<KvCommonList>();
    EXPECT_EQ(list->explicitWidth(), 250);
    EXPECT_EQ(list->explicitHeight(), 200);
    auto* layout = dynamic_cast<kit::VerticalLayout*>(list->layout().get());
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->manageVisibility());
    EXPECT_EQ(layout->gap(), 0);
    EXPECT_EQ(layout->paddingTop() + layout->paddingRight() + layout->paddingBottom() + layout->paddingLeft(), 0);
    EXPECT_EQ(layout->horizontalAlign(), "left");
    EXPECT_EQ(layout->verticalAlign(), "top");
    EXPECT_EQ(list->horizontalScrollPolicy(), kit::ScrollContainer::SCROLL_POLICY_OFF);
    EXPECT_EQ(list->verticalScrollPolicy(), kit::ScrollContainer::SCROLL_POLICY_AUTO);
    EXPECT_TRUE(list->snapScrollPositionsToPixels());
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_FALSE(list->value().has_value());
    EXPECT_EQ(list->currentItem(), nullptr);
    EXPECT_EQ(list->listSize(), 0);
    ASSERT_NE(list->list(), nullptr);
    EXPECT_TRUE(list->list()->empty());
}

TEST(KvCommonList, HorizontalSettingsPlaceRowsLeftToRightAndNeverScrollVertically)
{
    test::ListStage stage;
    LayoutSettings settings;
    settings.layoutAlignVertical = false;
    settings.gap = 5;
    settings.paddingLeft = 3;
    settings.paddingTop = 2;
    auto list = std::make_shared<KvCommonList>(nullptr, 200, 60, settings);
    for (const auto& row : makeRows(4, 80, 50))
        list->addItem(row);
    list->validate();
    EXPECT_NE(dynamic_cast<kit::HorizontalLayout*>(list->layout().get()), nullptr);
    EXPECT_EQ(list->verticalScrollPolicy(), kit::ScrollContainer::SCROLL_POLICY_OFF);
    EXPECT_EQ(list->horizontalScrollPolicy(), kit::ScrollContainer::SCROLL_POLICY_AUTO);
    // Each step is the row width plus the gap: 3, then 3 + 80 + 5 = 88, and so on. The last row
    // ends at 338, past the width of 200, so the list scrolls sideways, while 2 + 50 fits into the
    // height of 60.
    const double xs[] = {3, 88, 173, 258};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((*list->list())[static_cast<std::size_t>(i)]->x(), xs[i]) << i;
        EXPECT_EQ((*list->list())[static_cast<std::size_t>(i)]->y(), 2) << i;
    }
    EXPECT_EQ(list->maxVerticalScrollPosition(), 0);
    EXPECT_GT(list->maxHorizontalScrollPosition(), 0);
}

TEST(KvCommonList, SharesTheVectorItWasGivenAndSkipsNullEntries)
{
    test::ListStage stage;
    auto rows = makeRows(3);
    auto vector = std::make_shared<KvListBarList>(KvListBarList{rows[0], nullptr, rows[1]});
    auto list = std::make_shared<KvCommonList>(vector);
    // Pointer equality: the list works on the caller's vector itself, which is why the addItem
    // below shows up in vector->size().
    EXPECT_EQ(list->list(), vector);
    EXPECT_EQ(list->listSize(), 2);
    EXPECT_EQ(list->numContents(), 2);
    list->addItem(rows[2]);
    list->addItem(nullptr);
    // Three entries plus rows[2] make four. The null passed to addItem is dropped, while the null
    // that came with the vector keeps its place.
    ASSERT_EQ(vector->size(), 4u);
    EXPECT_EQ((*vector)[3], rows[2]);
    EXPECT_EQ(list->listSize(), 3);
    // Indices are positions in the vector, the null entry included.
    EXPECT_EQ(rows[2]->index(), 3);
    EXPECT_EQ(rows[1]->index(), 2);
    // Adding the list's own vector again doubles nothing but its rows once.
    list->addItems(vector);
    // Source and target are the same vector here, so the rows to add have to be settled before it
    // grows: the three present are appended once, giving 6, and the copies are not read again.
    EXPECT_EQ(list->listSize(), 6);
}

// How a press on row 1 ends, on the application clock.
TEST(KvCommonList, APressIsATapUnlessItMovedForMoreThan100Ms)
{
    // ms counts only for Wait; the other kinds happen at the current clock time.
    struct Step {
        enum Kind { Down, Move, Up, Wait, SecondFingerDown, SecondFingerUp } kind;
        std::int64_t ms = 0;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<ChangeLog::Entry> changes;
    };
    using S = Step;
    // The time runs from the press, not from the move. In the first and third cases the finger
    // lifts 100 ms after moving, but the first was pressed 150 ms before and selects nothing,
    // while the third is at exactly 100 and still selects. The fifth case needs the moved state to
    // be reset by a new press: were it left over, the still press of 1000 ms would count as a long
    // moved one and its second {1, 10} would be missing.
    const Case cases[] = {
        {"moved and released at 150 ms selects nothing",
         {{S::Down}, {S::Wait, 50}, {S::Move}, {S::Wait, 100}, {S::Up}},
         {}},
        {"moved and released at 80 ms selects",
         {{S::Down}, {S::Wait, 40}, {S::Move}, {S::Wait, 40}, {S::Up}},
         {{1, 10}}},
        {"moved and released at exactly 100 ms selects", {{S::Down}, {S::Move}, {S::Wait, 100}, {S::Up}}, {{1, 10}}},
        {"held still for a second selects", {{S::Down}, {S::Wait, 1000}, {S::Up}}, {{1, 10}}},
        {"a quick moved tap leaves no mark on the next still press",
         {{S::Down}, {S::Move}, {S::Wait, 30}, {S::Up}, {S::Wait, 500}, {S::Down}, {S::Wait, 1000}, {S::Up}},
         {{1, 10}, {1, 10}}},
        {"a second finger on the row selects nothing while the first rests",
         {{S::Down}, {S::Wait, 200}, {S::SecondFingerDown}, {S::Wait, 50}, {S::SecondFingerUp}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new stage for each case, so that selection, log and touch state do not carry over.
        ListOnStage stage;
        const double y = stage.rowY(1);
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Down:
                stage.touch(TouchPhase::BEGAN, 150, y);
                EXPECT_TRUE(stage.rows[1]->isTouchDown());
                EXPECT_TRUE(stage.rows[1]->downImage()->visible());
                break;
            case Step::Move: // under the container's drag distance: the list stays put
                stage.touch(TouchPhase::MOVED, 152, y + 3);
                break;
            case Step::Up:
                stage.touch(TouchPhase::ENDED, 152, y + 3);
                EXPECT_FALSE(stage.rows[1]->isTouchDown());
                EXPECT_FALSE(stage.rows[1]->downImage()->visible());
                break;
            case Step::Wait:
                stage.wait(step.ms);
                break;
            case Step::SecondFingerDown:
                // The last argument tells this finger from the first, which is still down on the
                // same row and is not lifted in that case.
                stage.touch(TouchPhase::BEGAN, 180, y, 2);
                break;
            case Step::SecondFingerUp:
                stage.touch(TouchPhase::ENDED, 180, y, 2);
                break;
            }
        }
        EXPECT_EQ(stage.changes.events, c.changes);
        EXPECT_EQ(stage.list->selectedIndex(), c.changes.empty() ? -1 : 1);
        EXPECT_EQ(stage.rows[1]->isSelected(), !c.changes.empty());
        EXPECT_EQ(stage.rows[1]->selectedImage()->visible(), !c.changes.empty());
        // With no scrolling in any case, a refused tap comes from the time rule and not from the
        // list having taken the touch as a drag.
        EXPECT_EQ(stage.list->verticalScrollPosition(), 0);
    }
}

TEST(KvCommonList, ADragScrollsWithoutSelectingAndATapAfterItSelects)
{
    ListOnStage stage;
    stage.touch(TouchPhase::BEGAN, 150, 260);
    stage.wait(50);
    stage.touch(TouchPhase::MOVED, 150, 200);
    stage.wait(50);
    stage.touch(TouchPhase::MOVED, 150, 160);
    stage.wait(400); // held before lifting: no throw
    stage.touch(TouchPhase::MOVED, 150, 160);
    stage.touch(TouchPhase::ENDED, 150, 160);
    // The finger went from 260 up to 160, so the content follows by 100, half of the 200 it can
    // scroll.
    EXPECT_EQ(stage.list->verticalScrollPosition(), 100);
    EXPECT_TRUE(stage.changes.events.empty());
    EXPECT_EQ(stage.list->selectedIndex(), -1);

    stage.wait(300);
    // rowY reads the scroll position at the time of the call, so the touch lands on row 6 where
    // the drag left it.
    stage.touch(TouchPhase::BEGAN, 150, stage.rowY(6));
    stage.wait(60);
    stage.touch(TouchPhase::ENDED, 150, stage.rowY(6));
    EXPECT_EQ(stage.changes.events, (std::vector<ChangeLog::Entry>{{6, 60}}));
    EXPECT_TRUE(stage.rows[6]->isSelected());
    EXPECT_EQ(stage.list->currentItem(), stage.rows[6]);
    EXPECT_EQ(std::any_cast<int>(stage.list->value()), 60);
}

TEST(KvCommonList, TapsMoveTheSelectionAndTappingTheSelectedRowAnnouncesItAgain)
{
    ListOnStage stage;
    auto tap = [&](int i) {
        stage.touch(TouchPhase::BEGAN, 150, stage.rowY(i));
        stage.wait(30);
        stage.touch(TouchPhase::ENDED, 150, stage.rowY(i));
    };
    tap(0);
    tap(2);
    tap(2);
    EXPECT_EQ(stage.changes.events, (std::vector<ChangeLog::Entry>{{0, 0}, {2, 20}, {2, 20}}));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(stage.rows[static_cast<std::size_t>(i)]->isSelected(), i == 2) << i;
    EXPECT_TRUE(stage.rows[0]->normalImage()->visible());
    EXPECT_FALSE(stage.rows[0]->selectedImage()->visible());
}

TEST(KvCommonList, SetSelectBarSelectsFromCodeAndAnnouncesOnce)
{
    test::ListStage stage;
    auto empty = std::make_shared<KvCommonList>();
    ChangeLog emptyLog(*empty);
    empty->setSelectBar(0);
    EXPECT_TRUE(emptyLog.events.empty());
    EXPECT_EQ(empty->selectedIndex(), -1);

    auto list = std::make_shared<KvCommonList>();
    ChangeLog log(*list);
    auto rows = makeRows(3);
    for (const auto& row : rows)
        list->addItem(row);
    // A listener already sees the new selection.
    std::vector<int> seen;
    // The list is captured by reference. A copied shared_ptr in a listener that the list itself
    // stores would make the list own itself and never be freed.
    list->addEventListener(KvListChangeEvent::CHANGE, [&] {
        seen.push_back(list->selectedIndex());
        seen.push_back(std::any_cast<int>(list->value()));
    });
    list->setSelectBar(2);
    EXPECT_EQ(log.events, (std::vector<ChangeLog::Entry>{{2, 20}}));
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
    EXPECT_TRUE(rows[2]->isSelected());

    // Only the first of these four calls sends an event. Repeating the selected row from code is
    // silent, unlike a second tap on it, and 3 and -1 lie outside the rows 0 to 2, so row 1 stays
    // selected.
    list->setSelectBar(1);
    list->setSelectBar(1);
    list->setSelectBar(3);
    list->setSelectBar(-1);
    EXPECT_EQ(log.events, (std::vector<ChangeLog::Entry>{{2, 20}, {1, 10}}));
    EXPECT_FALSE(rows[2]->isSelected());
    EXPECT_TRUE(rows[1]->isSelected());

    // Writing the index moves only the marker.
    list->setSelectedIndex(0);
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_TRUE(rows[1]->isSelected());
    EXPECT_FALSE(rows[0]->isSelected());
    EXPECT_EQ(log.events.size(), 2u);
}

TEST(KvCommonList, RemovingRowsKeepsTheSelectedRowAndSendsNothing)
{
    test::ListStage stage;
    auto list = std::make_shared<KvCommonList>();
    auto rows = makeRows(5);
    for (const auto& row : rows)
        list->addItem(row);
    list->setSelectBar(3);
    // Created after setSelectBar, so the log holds nothing but what the removals might send.
    ChangeLog log(*list);

    // Removing a row before the selected one shifts the marker from 3 to 2, so it still points at
    // rows[3]. The removed row leaves its parent but is not disposed, since no destroy flag was
    // passed.
    list->removeItemByIndex(1);
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_EQ(list->currentItem(), rows[3]);
    EXPECT_EQ(list->listSize(), 4);
    EXPECT_EQ(rows[1]->parent(), nullptr);
    EXPECT_EQ(rows[1]->disposals, 0);

    // Taking out the selected row leaves no selection; no neighbour inherits it.
    list->removeItem(rows[3], true);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_TRUE(rows[3]->isSelected()); // the removed row keeps its look
    EXPECT_GE(rows[3]->disposals, 1);
    EXPECT_EQ(list->listSize(), 3);

    // Out of range, null and foreign rows change nothing.
    list->removeItemByIndex(3);
    list->removeItemByIndex(-1);
    list->removeItem(nullptr);
    list->removeItem(rows[1]);
    EXPECT_EQ(list->listSize(), 3);
    EXPECT_TRUE(log.events.empty());
}

TEST(KvCommonList, ClearAllWithoutDestroyingKeepsRowsReusable)
{
    ListOnStage stage;
    auto header = std::make_shared<scene::Quad>(200, 10, 0xFF0000);
    stage.list->addDisplayItem(header);
    stage.list->setSelectBar(3);
    stage.list->clearAll(false);
    EXPECT_EQ(stage.list->listSize(), 0);
    EXPECT_EQ(stage.list->selectedIndex(), -1);
    EXPECT_EQ(stage.list->numContents(), 0);
    EXPECT_TRUE(stage.list->displayList().empty());
    EXPECT_EQ(header->parent(), nullptr);
    for (const auto& row : stage.rows) {
        EXPECT_FALSE(row->isSelected());
        EXPECT_EQ(row->disposals, 0);
        EXPECT_EQ(row->parent(), nullptr);
    }
    EXPECT_FALSE(stage.rows[3]->selectedImage()->visible());

    // The same rows come back and still take taps.
    for (const auto& row : stage.rows)
        stage.list->addItem(row);
    // Lays the returned rows out again before the touch; row 4 is then centred at 280, still above
    // the lower edge at 300.
    stage.kit.frame();
    stage.touch(TouchPhase::BEGAN, 150, stage.rowY(4));
    stage.touch(TouchPhase::ENDED, 150, stage.rowY(4));
    // Only the last entry is compared, because setSelectBar(3) has already logged one.
    EXPECT_EQ(stage.changes.events.back(), (ChangeLog::Entry{4, 40}));
    EXPECT_EQ(stage.list->listSize(), 10);

    stage.list->clearAll(true);
    for (const auto& row : stage.rows)
        EXPECT_GE(row->disposals, 1);
    EXPECT_EQ(stage.list->listSize(), 0);
}

TEST(KvCommonList, ValueAndCurrentItemAreEmptyOutsideTheRows)
{
    test::ListStage stage;
    auto rows = makeRows(2);
    auto list =
        std::make_shared<KvCommonList>(std::make_shared<KvListBarList>(KvListBarList{rows[0], nullptr, rows[1]}));
    struct Case {
        std::int32_t written;
        std::int32_t kept;
        bool hasValue;
    };
    // -1 .. 2 are positions of the vector (1 is a null entry); the rest is refused.
    const Case cases[] = {{1, 1, false}, {0, 0, true}, {5, 0, true}, {-2, 0, true}, {3, 0, true}, {-1, -1, false}};
    // The cases share one list and build on each other: 0 is written before 5, -2 and 3, so a
    // refused write shows as the index staying at 0. Reordering them changes what kept has to be.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        list->setSelectedIndex(c.written);
        EXPECT_EQ(list->selectedIndex(), c.kept);
        EXPECT_EQ(list->value().has_value(), c.hasValue);
        EXPECT_EQ(list->currentItem() != nullptr, c.hasValue);
    }
    // A tap reported by a row outside the list clears the marker without an event.
    ChangeLog log(*list);
    list->setSelectedIndex(0);
    list->onSelected(-1);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_TRUE(log.events.empty());
}

TEST(KvCommonList, DisplayItemsSitAmongRowsButAreNotRows)
{
    test::ListStage stage;
    auto list = std::make_shared<KvCommonList>();
    auto rows = makeRows(2);
    auto header = std::make_shared<scene::Quad>(200, 12, 0xFFFFFF);
    list->addItem(rows[0]);
    list->addDisplayItem(header);
    list->addDisplayItem(rows[1]); // a row goes to addItem
    list->addDisplayItem(nullptr);
    // rows[1] came in through addDisplayItem but counts as a row, leaving only the header in the
    // display list.
    EXPECT_EQ(list->listSize(), 2);
    EXPECT_EQ(list->displayList().size(), 1u);
    list->validate();
    // Layout follows the order of adding across both kinds: row at 0, header at 40, next row at 40
    // + 12 = 52. The header takes up height but no index, so that row has index 1.
    EXPECT_EQ(header->y(), kRowHeight);
    EXPECT_EQ(rows[1]->y(), kRowHeight + 12);
    EXPECT_EQ(rows[1]->index(), 1);
    list->removeDisplayItemAtIndex(1);
    list->removeDisplayItemAtIndex(-1);
    EXPECT_EQ(list->displayList().size(), 1u);
    list->removeDisplayItemAtIndex(0);
    EXPECT_TRUE(list->displayList().empty());
    EXPECT_EQ(header->parent(), nullptr);
    // Removal has the same crossover as adding: a row handed to the display call leaves the rows.
    list->removeDisplayItem(rows[1]);
    EXPECT_EQ(list->listSize(), 1);
}

TEST(KvCommonList, DestroyDestroysEveryRowStillInTheList)
{
    test::ListStage stage;
    auto rows = makeRows(3);
    auto list = std::make_shared<KvCommonList>();
    for (const auto& row : rows)
        list->addItem(row);
    list->destroy();
    // At least one disposal is asked for, not exactly one, so a row may be disposed again on its
    // way out.
    for (const auto& row : rows)
        EXPECT_GE(row->disposals, 1);
    // A destroyed row no longer handles touches.
    EXPECT_FALSE(rows[0]->hasEventListener(scene::TouchEvent::TOUCH));
}

TEST(KvCommonList, ARowWithoutTexturesHasThreeTransparentPixels)
{
    test::ListStage stage;
    auto bar = std::make_shared<KvListBar>();
    ASSERT_EQ(bar->numChildren(), 3);
    EXPECT_EQ(bar->getChildAt(0), bar->normalImage().get());
    EXPECT_EQ(bar->getChildAt(1), bar->selectedImage().get());
    EXPECT_EQ(bar->getChildAt(2), bar->downImage().get());
    for (const auto* image : {bar->normalImage().get(), bar->selectedImage().get(), bar->downImage().get()}) {
        EXPECT_EQ(image->texture(), UITextureCache::emptyTexture());
        EXPECT_EQ(image->width(), 1);
        // Position and pivot are both half of the one-pixel width, so the image turns about its
        // centre while its left edge stays at 0.
        EXPECT_EQ(image->x(), 0.5);
        EXPECT_EQ(image->pivotX(), 0.5);
        EXPECT_EQ(image->alpha(), 0); // nothing to draw
    }
    EXPECT_TRUE(bar->normalImage()->visible());
    EXPECT_FALSE(bar->selectedImage()->visible());
    EXPECT_FALSE(bar->downImage()->visible());
    bar->destroy();
    // The accessor gives null from here on, so code that may run after destroy() has to check
    // before using an image.
    EXPECT_EQ(bar->normalImage(), nullptr);
}

TEST(KvCommonList, AHugeListDrawsOnlyTheRowsInView)
{
    test::ListStage stage;
    auto list = std::make_shared<KvCommonList>(nullptr, 250, 200);
    list->setJuggler(&stage.juggler);
    auto rows = std::make_shared<KvListBarList>();
    for (const auto& row : makeRows(5000))
        rows->push_back(row);
    list->addItems(rows);
    stage.kit.stage->addChild(list);
    stage.kit.frame();
    EXPECT_EQ(list->maxVerticalScrollPosition(), 5000 * kRowHeight - 200);
    // The target is 2500 * 40 + 20 = 100020, half way into row 2500. The 200 high view ends at
    // 100220, inside row 2505, so six rows show in part or whole, and the limit of 7 below leaves
    // room for one more.
    list->scrollToPosition(NAN, 2500 * kRowHeight + kRowHeight / 2);
    stage.kit.frame();
    int shown = 0;
    for (const auto& row : *list->list())
        shown += row->visible() ? 1 : 0;
    EXPECT_LE(shown, 7);
    EXPECT_TRUE((*list->list())[2502]->visible());
    // The last row is far out of view and hidden by the layout, yet it can be selected and gives
    // its data, 4999 * 10.
    list->setSelectBar(4999);
    EXPECT_EQ(list->selectedIndex(), 4999);
    EXPECT_EQ(std::any_cast<int>(list->value()), 49990);
}

} // namespace
} // namespace kv::ui
