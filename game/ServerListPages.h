#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kv::game {

// The paging of the server list screen: pages of ten servers, their labels, the server shown when none is
// chosen, and where the two lists scroll to so that the chosen entry is in view.
class ServerListPages {
public:
    static constexpr std::int32_t PAGE_SIZE = 10;

    static std::int32_t pageCount(std::int32_t servers);
    // "1—10服", "11—20服", ... for pages 0, 1, ...
    static std::string pageLabel(std::int32_t page);
    // The chosen index, or the last server when none is chosen (-1); -1 for an empty list.
    static std::int32_t shownIndex(std::int32_t loginServerIndex, std::int32_t servers);
    static std::int32_t pageOf(std::int32_t index) { return index < 0 ? 0 : index / PAGE_SIZE; }
    // The list indexes [first, end) of a page's rows.
    static std::int32_t firstOf(std::int32_t page) { return page * PAGE_SIZE; }
    static std::int32_t endOf(std::int32_t page, std::int32_t servers);
    // The page list's vertical scroll for the selected page (rows of height h), when it must scroll.
    static std::optional<double> pageListScroll(std::int32_t page, double h);
    // The row list's vertical scroll for the chosen index, when it must scroll.
    static std::optional<std::int32_t> rowListScroll(std::int32_t loginServerIndex, double h);
};

} // namespace kv::game
