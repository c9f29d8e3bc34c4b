/*
 * Checks where the vertical and horizontal layouts place the contents of a ScrollContainer, and
 * how often they run. The first test feeds a table of gaps, paddings and alignments through a new
 * container per case and compares the resulting boxes. The second puts a container on a stage and
 * counts layout passes across frames, showing that changes are gathered until the next frame.
 * Positions are read only after validate() or a frame, because setters alone do not move the
 * children.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/HorizontalLayout.h"
#include "kit/ScrollContainer.h"
#include "kit/VerticalLayout.h"
#include "scene/display/Quad.h"
#include "tests/kit/KitTestSupport.h"

namespace kv::kit {
namespace {

// Equality compares doubles exactly. That works here because the expected positions and sizes are
// all whole numbers.
struct Box {
    double x, y, width, height;
    bool operator==(const Box&) const = default;
};

// Lets GoogleTest print readable boxes when the vectors differ, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "{" << box.x << ", " << box.y << ", " << box.width << ", " << box.height << "}";
}

// Cases are filled by position, so field order matters: the paddings run top, right, bottom, left,
// as in CSS.
struct LayoutCase {
    const char* what;
    bool vertical;
    double gap;
    double paddingTop, paddingRight, paddingBottom, paddingLeft;
    // Both alignments apply in every case. The one across the flow places each child separately,
    // while the one along the flow shifts the whole row or column.
    std::string_view horizontalAlign;
    std::string_view verticalAlign;
    std::vector<Box> expected;
};

// Along the flow, each child starts where the last one ended plus the gap: with top padding 3 and
// gap 5 the rows start at 3, 3 + 20 + 5 = 28 and 28 + 30 + 5 = 63. Across it, centring a 40-wide
// child gives (200 - 40) / 2 = 80, and right alignment inside a padding of 10 gives 200 - 10 - 40
// = 150. Justify replaces the child's size with the space between the paddings, 200 - 10 - 10 =
// 180.
TEST(LinearLayout, PlacesChildrenByGapPaddingsAndAlignment)
{
    using L = LinearLayout;
    // Three children of 40 x 20, 60 x 30 and 20 x 10 in a 200 x 100 view.
    const LayoutCase cases[] = {
        {"vertical, plain",
         true,
         0,
         0,
         0,
         0,
         0,
         L::HORIZONTAL_ALIGN_LEFT,
         L::VERTICAL_ALIGN_TOP,
         {{0, 0, 40, 20}, {0, 20, 60, 30}, {0, 50, 20, 10}}},
        {"vertical, gap and paddings",
         true,
         5,
         3,
         0,
         0,
         7,
         L::HORIZONTAL_ALIGN_LEFT,
         L::VERTICAL_ALIGN_TOP,
         {{7, 3, 40, 20}, {7, 28, 60, 30}, {7, 63, 20, 10}}},
        {"vertical, center",
         true,
         0,
         0,
         0,
         0,
         0,
         L::HORIZONTAL_ALIGN_CENTER,
         L::VERTICAL_ALIGN_TOP,
         {{80, 0, 40, 20}, {70, 20, 60, 30}, {90, 50, 20, 10}}},
        {"vertical, right inside paddings",
         true,
         0,
         0,
         10,
         0,
         0,
         L::HORIZONTAL_ALIGN_RIGHT,
         L::VERTICAL_ALIGN_TOP,
         {{150, 0, 40, 20}, {130, 20, 60, 30}, {170, 50, 20, 10}}},
        {"vertical, justify",
         true,
         0,
         0,
         10,
         0,
         10,
         L::HORIZONTAL_ALIGN_JUSTIFY,
         L::VERTICAL_ALIGN_TOP,
         {{10, 0, 180, 20}, {10, 20, 180, 30}, {10, 50, 180, 10}}},
        {"vertical, middle",
         true,
         0,
         0,
         0,
         0,
         0,
         L::HORIZONTAL_ALIGN_LEFT,
         L::VERTICAL_ALIGN_MIDDLE,
         {{0, 20, 40, 20}, {0, 40, 60, 30}, {0, 70, 20, 10}}},
        {"vertical, bottom",
         true,
         0,
         0,
         0,
         0,
         0,
         L::HORIZONTAL_ALIGN_LEFT,
         L::VERTICAL_ALIGN_BOTTOM,
         {{0, 40, 40, 20}, {0, 60, 60, 30}, {0, 90, 20, 10}}},
        {"horizontal, gap",
         false,
         4,
         0,
         0,
         0,
         0,
         L::HORIZONTAL_ALIGN_LEFT,
         L::VERTICAL_ALIGN_TOP,
         {{0, 0, 40, 20}, {44, 0, 60, 30}, {108, 0, 20, 10}}},
        {"horizontal, paddings",
         false,
         0,
         6,
         0,
         0,
         2,
         L::HORIZONTAL_ALIGN_LEFT,
         L::VERTICAL_ALIGN_TOP,
         {{2, 6, 40, 20}, {42, 6, 60, 30}, {102, 6, 20, 10}}},
        {"horizontal, middle",
         false,
         4,
         0,
         0,
         0,
         0,
         L::HORIZONTAL_ALIGN_LEFT,
         L::VERTICAL_ALIGN_MIDDLE,
         {{0, 40, 40, 20}, {44, 35, 60, 30}, {108, 45, 20, 10}}},
        {"horizontal, bottom",
         false,
         4,
         0,
         0,
         0,
         0,
         L::HORIZONTAL_ALIGN_LEFT,
         L::VERTICAL_ALIGN_BOTTOM,
         {{0, 80, 40, 20}, {44, 70, 60, 30}, {108, 90, 20, 10}}},
        {"horizontal, center",
         false,
         4,
         0,
         0,
         0,
         0,
         L::HORIZONTAL_ALIGN_CENTER,
         L::VERTICAL_ALIGN_TOP,
         {{36, 0, 40, 20}, {80, 0, 60, 30}, {144, 0, 20, 10}}},
        {"horizontal, right",
         false,
         4,
         0,
         0,
         0,
         0,
         L::HORIZONTAL_ALIGN_RIGHT,
         L::VERTICAL_ALIGN_TOP,
         {{72, 0, 40, 20}, {116, 0, 60, 30}, {180, 0, 20, 10}}},
        {"horizontal, justify",
         false,
         0,
         5,
         0,
         5,
         0,
         L::HORIZONTAL_ALIGN_LEFT,
         L::VERTICAL_ALIGN_JUSTIFY,
         {{0, 5, 40, 90}, {40, 5, 60, 90}, {100, 5, 20, 90}}},
    };
    // Spare space along the flow moves the group as a block. The column is 60 high in a view of
    // 100, so middle starts at 20 and bottom at 40. The row with gap 4 is 40 + 60 + 20 + 8 = 128
    // wide in 200, so center starts at 36 and right at 72.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<LinearLayout> layout;
        if (c.vertical)
            layout = std::make_shared<VerticalLayout>();
        else
            layout = std::make_shared<HorizontalLayout>();
        layout->setGap(c.gap);
        layout->setPaddingTop(c.paddingTop);
        layout->setPaddingRight(c.paddingRight);
        layout->setPaddingBottom(c.paddingBottom);
        layout->setPaddingLeft(c.paddingLeft);
        layout->setHorizontalAlign(c.horizontalAlign);
        layout->setVerticalAlign(c.verticalAlign);
        // A new container and new children per case keep sizes changed by a justify case out of
        // the next one.
        ScrollContainer container;
        container.setSize(200, 100);
        container.setLayout(layout);
        // The order of adding fixes the order of the expected boxes; the colours play no part in
        // the comparison.
        container.addContent(test::skin(0xFF0000, 40, 20));
        container.addContent(test::skin(0x00FF00, 60, 30));
        container.addContent(test::skin(0x0000FF, 20, 10));
        // Forces the layout now, without a stage or a frame.
        container.validate();
        std::vector<Box> boxes;
        for (int i = 0; i < container.numContents(); ++i) {
            const scene::DisplayObject* child = container.getContentAt(i);
            // Size is recorded along with position because justify changes it.
            boxes.push_back({child->x(), child->y(), child->width(), child->height()});
        }
        EXPECT_EQ(boxes, c.expected);
    }
}

// Uses layoutCount() to tell a layout that ran from one that was skipped, since a needless pass
// would leave the positions unchanged.
TEST(LinearLayout, RunsOnlyWhenInvalidatedAndOnceForAChildResize)
{
    test::KitScene kit;
    auto container = std::make_shared<ScrollContainer>();
    auto layout = std::make_shared<VerticalLayout>();
    container->setLayout(layout);
    container->setSize(200, 100);
    std::vector<std::shared_ptr<Control>> rows;
    for (int i = 0; i < 3; ++i) {
        auto row = std::make_shared<Control>();
        row->setSize(100, 20);
        container->addContent(row);
        // The rows are kept here so that they can be resized and inspected after the container has
        // them.
        rows.push_back(row);
    }
    kit.stage->addChild(container);
    kit.frame();
    // Building the tree made many changes, yet the first frame settles them in one pass. Later
    // checks count from this number.
    const int afterFirst = container->layoutCount();
    EXPECT_EQ(afterFirst, 1);
    kit.frame();
    EXPECT_EQ(container->layoutCount(), afterFirst) << "nothing changed: no layout";

    rows[0]->setHeight(50);
    // Two changes before a frame cost one layout, and the last height wins. The second frame below
    // shows that nothing is left pending.
    rows[0]->setHeight(45);
    kit.frame();
    kit.frame();
    EXPECT_EQ(container->layoutCount(), afterFirst + 1);
    // The first row is now 45 high, so the second starts at 45 and the third at 45 + 20 = 65.
    EXPECT_EQ(rows[1]->y(), 45);
    EXPECT_EQ(rows[2]->y(), 65);

    // Changing the layout object itself also invalidates the container that uses it, and two
    // setters again share one pass.
    layout->setGap(2);
    layout->setPaddingTop(1);
    kit.frame();
    EXPECT_EQ(container->layoutCount(), afterFirst + 2);
    // Top padding, first row, gap, second row, gap: the third row starts at 70.
    EXPECT_EQ(rows[2]->y(), 1 + 45 + 2 + 20 + 2);
}

} // namespace
} // namespace kv::kit
