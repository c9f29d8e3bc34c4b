/*
 * Pins down the arithmetic of the paged server list and the status colours. A chosen index becomes
 * a shown index, then a page, then a half-open range of rows, and the scroll offsets follow from
 * the same indices. These are static functions, so the cases need no setup.
 */
#include <gtest/gtest.h>

#include "game/ServerListPages.h"
#include "game/ServerTypeList.h"

namespace kv::game::test {
namespace {

// A started page counts as a whole one: 25 servers make 3 pages. Labels take no server count, so
// the third still reads up to 30.
TEST(ServerListPages, PagesOfTenWithTheirLabels)
{
    EXPECT_EQ(ServerListPages::pageCount(0), 0);
    EXPECT_EQ(ServerListPages::pageCount(20), 2);
    EXPECT_EQ(ServerListPages::pageCount(25), 3);
    EXPECT_EQ(ServerListPages::pageLabel(0), "1—10服");
    EXPECT_EQ(ServerListPages::pageLabel(1), "11—20服");
    EXPECT_EQ(ServerListPages::pageLabel(2), "21—30服");
}

TEST(ServerListPages, TheChosenServerItsPageAndItsRows)
{
    struct Case {
        std::int32_t chosen;
        std::int32_t servers;
        std::int32_t shown;
        std::int32_t page;
        std::int32_t first;
        std::int32_t end;
    };
    // A choice of -1 falls back to the last server: with 25 servers that is index 24, page 2, rows
    // 20 up to 25, the end being cut at the server count. With no servers the shown index stays
    // -1, yet the page is 0 and its range empty.
    const Case cases[] = {
        {-1, 25, 24, 2, 20, 25},       {-1, 20, 19, 1, 10, 20}, {37, 120, 37, 3, 30, 40},
        {105, 120, 105, 10, 100, 110}, {-1, 0, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const std::int32_t shown = ServerListPages::shownIndex(c.chosen, c.servers);
        EXPECT_EQ(shown, c.shown);
        const std::int32_t page = ServerListPages::pageOf(shown);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(ServerListPages::firstOf(page), c.first);
        EXPECT_EQ(ServerListPages::endOf(page, c.servers), c.end);
    }
}

TEST(ServerListPages, ScrollsOnlyPastTheFifthEntry)
{
    const double h = 50;
    EXPECT_FALSE(ServerListPages::pageListScroll(4, h));
    // Index 10 lies 6 past index 4, so the offset is 6 * 50 - 14 = 286.
    EXPECT_DOUBLE_EQ(*ServerListPages::pageListScroll(10, h), h * 6 - 0.28 * h);
    EXPECT_FALSE(ServerListPages::rowListScroll(34, h));
    // Rows count within their page: 37 is row 7, 3 past row 4, giving 150 - 14 = 136.
    EXPECT_EQ(ServerListPages::rowListScroll(37, h), static_cast<std::int32_t>(h * 3 - 0.28 * h));
    EXPECT_EQ(ServerListPages::rowListScroll(37, 41.5), 112); // int(124.5 - 11.62)
}

TEST(ServerTypeList, ColoursAndBlackOutsideTheTable)
{
    EXPECT_EQ(ServerTypeList::getStatusColor(ServerTypeList::FULL), 0xFF0000u);
    EXPECT_EQ(ServerTypeList::getStatusColor(4), 0x00FF00u);
    EXPECT_EQ(ServerTypeList::getStatusColor(ServerTypeList::VINDICATE), 0xB71AF1u);
    EXPECT_EQ(ServerTypeList::getStatusColor(5), 0u);
    EXPECT_EQ(ServerTypeList::getStatusColor(-1), 0u);
}

} // namespace
} // namespace kv::game::test
