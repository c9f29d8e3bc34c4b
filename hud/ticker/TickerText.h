#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::hud {

// One run of an announcement: text in one colour (none: the ticker's own colour). Runs are drawn as plain
// text, so nothing in them is ever read as markup again.
struct TickerRun {
    std::string text;
    std::optional<std::uint32_t> color;

    bool operator==(const TickerRun&) const = default;
};

using TickerLine = std::vector<TickerRun>;

// A name for a marker's code, with the colour it is shown in; nullopt: the code names nothing.
struct TickerName {
    std::string name;
    std::uint32_t color = 0xFFFFFF;
};

// What the markers "[ia^code]", "[is^code]" and "[ir^rank]" name. A function left empty names nothing.
struct TickerNames {
    std::function<std::optional<TickerName>(std::string_view code)> item;
    std::function<std::optional<TickerName>(std::string_view code)> soul;
    std::function<std::optional<TickerName>(std::int32_t rank)> rank;
};

// The server's announcement text turned into coloured runs. Only `<font color='#rrggbb'>` ... `</font>` (either
// quote) opens a coloured run; an unterminated or unknown tag, a malformed colour and a stray `</font>` stay as
// written. The walk is one pass over the text, so every input ends in time linear in its length; nesting beyond
// kMaxDepth is text.
class TickerText {
public:
    static constexpr std::size_t kMaxDepth = 8;
    // Longer than any code a marker names; a longer one stays as written.
    static constexpr std::size_t kMaxCodeBytes = 64;
    static constexpr std::string_view ITEM_MARKER = "[ia^";
    static constexpr std::string_view SOUL_MARKER = "[is^";
    static constexpr std::string_view RANK_MARKER = "[ir^";

    // Font runs, then markers replaced left to right in each run; a replacement is never scanned again and a
    // marker whose code names nothing stays as written. Neighbouring runs of one colour are joined.
    static TickerLine parse(std::string_view html, const TickerNames& names);
    static TickerLine parseFontRuns(std::string_view html);
    static TickerLine renderMarkers(const TickerLine& line, const TickerNames& names);
    // The same into a line the caller keeps (never the one read): its runs are written over, so a line of a shape
    // it held before takes no memory. `runs` keeps the font runs between the two walks.
    static void parse(std::string_view html, const TickerNames& names, TickerLine& out, TickerLine& runs);
    static void parseFontRuns(std::string_view html, TickerLine& out);
    static void renderMarkers(const TickerLine& line, const TickerNames& names, TickerLine& out);

    // The colour of `<font color='#rrggbb'>` when `tag` is exactly that (either quote, any letter case).
    static std::optional<std::uint32_t> fontColor(std::string_view tag);

    // Cuts the line into field pieces of at most maxUnits UTF-16 units: a run longer than that is halved,
    // and each half again, so 31 units give 15 + 16 and 61 give 30, 15, 16.
    static TickerLine splitForFields(const TickerLine& line, std::size_t maxUnits);
    static void splitForFields(const TickerLine& line, std::size_t maxUnits, TickerLine& out);

    // Colour of an item or equipment rank's tier, and of a tier index (0..5; any other index gives white).
    static std::uint32_t colorOfRank(std::int32_t rank);
    static std::uint32_t colorOfTier(std::int32_t tier);
};

} // namespace kv::hud
