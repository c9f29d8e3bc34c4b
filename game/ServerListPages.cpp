/*
 * Works out the paging of a server list by plain arithmetic on PAGE_SIZE, keeping no state; page
 * numbers and list indexes both count from 0.
 */
#include "game/ServerListPages.h"

#include <algorithm>

#include "base/Numbers.h"

namespace kv::game {

std::int32_t ServerListPages::pageCount(std::int32_t servers)
{
    // Rounds up, so 21 servers give (21 + 9) / 10 = 3 pages.
    return servers <= 0 ? 0 : (servers + PAGE_SIZE - 1) / PAGE_SIZE;
}

std::string ServerListPages::pageLabel(std::int32_t page)
{
    return std::to_string(page * PAGE_SIZE + 1) + "\u2014" + std::to_string(page * PAGE_SIZE + PAGE_SIZE) + "服";
}

std::int32_t ServerListPages::shownIndex(std::int32_t loginServerIndex, std::int32_t servers)
{
    if (servers <= 0)
        return -1;
    return loginServerIndex == -1 ? servers - 1 : loginServerIndex;
}

std::int32_t ServerListPages::endOf(std::int32_t page, std::int32_t servers)
{
    // The last page stops at the count: page 2 of 23 servers ends at 23, not 30.
    return std::clamp(firstOf(page) + PAGE_SIZE, 0, std::max(servers, 0));
}

std::optional<double> ServerListPages::pageListScroll(std::int32_t page, double h)
{
    if (page <= 4)
        return std::nullopt;
    return h * (page - 4) - 0.28 * h;
}

std::optional<std::int32_t> ServerListPages::rowListScroll(std::int32_t loginServerIndex, double h)
{
    // With no choice, -1 % 10 is -1 in C++, so the list stays unscrolled. Index 27 with h = 100
    // gives r = 7 and a scroll of 300 - 28 = 272.
    const std::int32_t r = loginServerIndex % PAGE_SIZE;
    if (r <= 4)
        return std::nullopt;
    return base::toInt32(h * (r - 4) - 0.28 * h);
}

} // namespace kv::game
