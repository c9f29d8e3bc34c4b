/*
 * Exercises the rows of a grid list: how a flat vector of inner bars is cut into KvMultiListBar
 * rows, how a row places its bars, and how a choice travels between inner bar, row and the
 * surrounding KvCommonList. The selection tests build GridOnStage, change the choice by a
 * simulated tap or by setSelectBar(), and read the result from the flat vector, the rows, the list
 * and its ChangeLog. The flat vector shares its bars with the rows, so flat index = row * 4 +
 * column links the two views.
 */
#include "ui/list/KvMultiListBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/ui/list/ListTestSupport.h"

namespace kv::ui {
namespace {

using scene::TouchPhase;
using test::ChangeLog;
using test::ProbeBar;

// Bar i carries 100 + i as int data, so bar 4 can be recognised by 104; the colour step keeps the
// quads distinct as well.
KvListBarListPtr innerBars(int count, double width = 80, double height = 60)
{
    auto bars = std::make_shared<KvListBarList>();
    for (int i = 0; i < count; ++i) {
        auto bar = std::make_shared<ProbeBar>(width, height, 0x405060 + static_cast<std::uint32_t>(i) * 0x080808);
        bar->setData(100 + i);
        bars->push_back(bar);
    }
    return bars;
}

// The cast is unchecked: the rows must be KvMultiListBar objects, as those from
// getMultiKvListItemBar() are.
std::vector<std::size_t> rowSizes(const KvListBarListPtr& rows)
{
    std::vector<std::size_t> sizes;
    for (const auto& row : *rows)
        sizes.push_back(static_cast<KvMultiListBar&>(*row).list()->size());
    return sizes;
}

TEST(KvMultiListBar, CutsAFlatVectorIntoRows)
{
    test::ListStage stage;
    struct Case {
        int bars;
        std::int32_t count;
        std::vector<std::size_t> sizes;
    };
    // Ten bars by four leave a short last row of two, a count of 0 gives one bar per row, a count
    // above the number of bars gives a single row, and no bars give an empty list rather than
    // null.
    const Case cases[] = {{10, 4, {4, 4, 2}}, {10, 0, std::vector<std::size_t>(10, 1)}, {3, 5, {3}}, {0, 4, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bars) + " by " + std::to_string(c.count));
        auto bars = innerBars(c.bars);
        auto rows = KvMultiListBar::getMultiKvListItemBar(bars, c.count);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rowSizes(rows), c.sizes);
        // Every inner bar, in order, with its row as its parent.
        std::size_t next = 0;
        for (const auto& row : *rows)
            for (const auto& bar : *static_cast<KvMultiListBar&>(*row).list()) {
                EXPECT_EQ(bar, (*bars)[next++]);
                EXPECT_EQ(bar->parent(), row.get());
            }
        // With the running index compared above, this shows that no bar was lost or repeated at a
        // row boundary.
        EXPECT_EQ(next, bars->size());
    }
    EXPECT_EQ(KvMultiListBar::getMultiKvListItemBar(nullptr, 4), nullptr);
}

TEST(KvMultiListBar, PlacesInnerBarsByTheirSizeAndTheSpace)
{
    test::ListStage stage;
    auto bars = innerBars(4);
    bars->insert(bars->begin() + 1, nullptr); // skipped, takes no place
    KvMultiListBar across(bars, 10, true);
    std::vector<double> xs;
    for (const auto& bar : *across.list())
        xs.push_back(bar->x());
    // A width of 80 plus the space of 10 makes a step of 90. The null entry leaves no gap and does
    // not appear in the row's list.
    EXPECT_EQ(xs, (std::vector<double>{0, 90, 180, 270}));

    KvMultiListBar down(innerBars(3), 5, false);
    down.addItem(nullptr);
    down.addItem(std::make_shared<ProbeBar>(80, 60, 0));
    std::vector<double> ys;
    for (const auto& bar : *down.list())
        ys.push_back(bar->y());
    // The step is 60 + 5 = 65, and a bar added later continues it at 3 * 65 = 195. Its index is 3
    // because the null added before it used up none.
    EXPECT_EQ(ys, (std::vector<double>{0, 65, 130, 195}));
    EXPECT_EQ(down.list()->back()->index(), 3);
}

// A grid list of ten 80 x 60 inner bars, four to a row, 10 apart, at (100, 100) on the stage.
struct GridOnStage : test::ListStage {
    GridOnStage()
    {
        // The list's animations run on the juggler that wait() advances, so they move with the
        // test's clock and not with real time.
        list->setJuggler(&juggler);
        list->setX(100);
        list->setY(100);
        list->addItems(KvMultiListBar::getMultiKvListItemBar(bars, 4, 10, true));
        kit.stage->addChild(list);
        kit.frame();
    }
    void tap(int row, int column)
    {
        // Aims at the centre of a bar: columns are 80 + 10 apart, rows 60 with nothing between
        // them. Row 1, column 2 gives (320, 190).
        const double x = 100 + column * 90 + 40;
        const double y = 100 + row * 60 + 30;
        touch(TouchPhase::BEGAN, x, y);
        wait(40);
        touch(TouchPhase::ENDED, x, y);
    }
    KvMultiListBar& row(int i) const
    {
        return static_cast<KvMultiListBar&>(*(*list->list())[static_cast<std::size_t>(i)]);
    }
    ProbeBar& bar(int i) const { return static_cast<ProbeBar&>(*(*bars)[static_cast<std::size_t>(i)]); }
    std::vector<int> selectedBars() const
    {
        // Looks through the bars of all rows, so a selection left behind in another row would show
        // up as an extra entry.
        std::vector<int> out;
        for (std::size_t i = 0; i < bars->size(); ++i)
            if ((*bars)[i]->isSelected())
                out.push_back(static_cast<int>(i));
        return out;
    }

    KvListBarListPtr bars = innerBars(10);
    std::shared_ptr<KvCommonList> list = std::make_shared<KvCommonList>(nullptr, 400, 300);
    // Built from *list, so it must stay declared after it: members are initialised in declaration
    // order.
    ChangeLog changes{*list};
};

TEST(KvMultiListBar, ATapOnAnInnerBarSelectsItInTheWholeList)
{
    GridOnStage grid;
    grid.tap(1, 2);
    // Row 1, column 2 is flat index 1 * 4 + 2 = 6. The list counts rows and so reports 1, while
    // its current item is the inner bar, not the row.
    EXPECT_EQ(grid.selectedBars(), std::vector<int>{6});
    EXPECT_EQ(grid.list->selectedIndex(), 1);
    EXPECT_EQ(grid.list->currentItem(), (*grid.bars)[6]);
    EXPECT_EQ(grid.row(1).selectedIndex(), 2);
    ASSERT_EQ(grid.changes.events.size(), 1u);
    EXPECT_EQ(grid.changes.events[0].index, 1);
    EXPECT_EQ(grid.changes.events[0].data, -1); // the row's own data is unset

    // Another inner bar of the same row: a second event for the same row.
    grid.tap(1, 0);
    EXPECT_EQ(grid.selectedBars(), std::vector<int>{4});
    EXPECT_EQ(grid.changes.events.size(), 2u);
    EXPECT_EQ(grid.changes.events[1].index, 1);
    EXPECT_EQ(std::any_cast<int>(grid.list->currentItem()->data()), 104);

    // An inner bar of another row deselects the first row's inner bars.
    grid.tap(0, 3);
    EXPECT_EQ(grid.selectedBars(), std::vector<int>{3});
    EXPECT_FALSE(grid.row(1).isSelected());
    EXPECT_EQ(grid.row(1).selectedIndex(), 0); // remembered
    EXPECT_EQ(grid.list->selectedIndex(), 0);

    // Selected again, the row shows the inner bar it had.
    grid.list->setSelectBar(1);
    EXPECT_EQ(grid.selectedBars(), std::vector<int>{4});
}

TEST(KvMultiListBar, SetSelectBarChoosesTheRowAndTheColumn)
{
    GridOnStage grid;
    grid.list->setSelectBar(0, 2);
    EXPECT_EQ(grid.selectedBars(), std::vector<int>{2});
    EXPECT_EQ(grid.changes.events.size(), 1u);
    grid.list->setSelectBar(0, 3);
    EXPECT_EQ(grid.selectedBars(), std::vector<int>{3});
    // The row is still 0, yet another column in it counts as a change and sends a second event.
    ASSERT_EQ(grid.changes.events.size(), 2u);
    EXPECT_EQ(grid.changes.events[1].index, 0);
    EXPECT_EQ(grid.list->currentItem(), (*grid.bars)[3]);

    // Out of range columns are ignored; the row is still chosen again.
    grid.row(0).setSelectIndex(4);
    grid.row(0).setSelectIndex(-1);
    EXPECT_EQ(grid.row(0).selectedIndex(), 3);
    EXPECT_EQ(grid.selectedBars(), std::vector<int>{3});

    // A row with nothing chosen inside reports no current item.
    grid.list->setSelectBar(2);
    // Row 2 holds bars 8 and 9 and has had no column chosen. Moving to it still deselects bar 3 in
    // row 0.
    EXPECT_EQ(grid.list->selectedIndex(), 2);
    EXPECT_EQ(grid.list->currentItem(), nullptr);
    EXPECT_TRUE(grid.selectedBars().empty());
}

TEST(KvMultiListBar, DestroyingTheRowDestroysItsInnerBars)
{
    test::ListStage stage;
    auto bars = innerBars(3);
    auto row = std::make_shared<KvMultiListBar>(bars, 10, true);
    row->onSelectedItem(7); // no such bar: nothing is cleared
    EXPECT_EQ(row->selectedBar(), nullptr);
    row->destroy();
    // More than one dispose() per bar is accepted here; what matters is that none is left out.
    for (const auto& bar : *bars)
        EXPECT_GE(static_cast<ProbeBar&>(*bar).disposals, 1);
    EXPECT_TRUE(row->list()->empty());
}

} // namespace
} // namespace kv::ui
