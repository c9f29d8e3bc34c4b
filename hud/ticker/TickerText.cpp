#include "hud/ticker/TickerText.h"

#include <charconv>

#include "base/Utf16.h"

namespace kv::hud {

namespace {

constexpr std::string_view kOpen = "<font";
constexpr std::string_view kClose = "</font>";
// <font color='#rrggbb'>
constexpr std::size_t kFontTagSize = 22;

void append(TickerLine& line, std::string_view text, std::optional<std::uint32_t> color)
{
    if (text.empty())
        return;
    if (!line.empty() && line.back().color == color) {
        line.back().text.append(text);
        return;
    }
    line.push_back({std::string(text), color});
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

std::optional<std::int32_t> parseRank(std::string_view code)
{
    std::int32_t value = 0;
    const auto* end = code.data() + code.size();
    const auto [ptr, ec] = std::from_chars(code.data(), end, value);
    if (code.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::uint32_t> TickerText::fontColor(std::string_view tag)
{
    // <font color='#rrggbb'>
    constexpr std::string_view head = "<font color=";
    if (!startsWithNoCase(tag, head) || tag.size() != head.size() + 10)
        return std::nullopt;
    const char quote = tag[head.size()];
    if ((quote != '\'' && quote != '"') || tag[head.size() + 1] != '#' || tag[head.size() + 8] != quote ||
        tag.back() != '>')
        return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = head.size() + 2; i < head.size() + 8; ++i) {
        const char c = tag[i];
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

TickerLine TickerText::parseFontRuns(std::string_view html)
{
    TickerLine line;
    std::vector<std::uint32_t> colors;
    const auto current = [&]() -> std::optional<std::uint32_t> {
        if (colors.empty())
            return std::nullopt;
        return colors.back();
    };
    std::size_t pos = 0;
    std::size_t textStart = 0;
    while (pos < html.size()) {
        const std::size_t lt = html.find('<', pos);
        if (lt == std::string_view::npos)
            break;
        const std::string_view rest = html.substr(lt);
        if (!colors.empty() && startsWithNoCase(rest, kClose)) {
            append(line, html.substr(textStart, lt - textStart), current());
            colors.pop_back();
            pos = textStart = lt + kClose.size();
            continue;
        }
        if (startsWithNoCase(rest, kOpen) && colors.size() < kMaxDepth) {
            // A tag we draw has one length and no '>' before its end, so only those bytes are looked at: a
            // search for the '>' from every "<font" would read the rest of the text each time.
            if (const auto color = fontColor(html.substr(lt, kFontTagSize))) {
                append(line, html.substr(textStart, lt - textStart), current());
                colors.push_back(*color);
                pos = textStart = lt + kFontTagSize;
                continue;
            }
        }
        // Not a tag we draw: the '<' is text.
        pos = lt + 1;
    }
    append(line, html.substr(textStart), current());
    return line;
}

TickerLine TickerText::renderMarkers(const TickerLine& line, const TickerNames& names)
{
    TickerLine out;
    for (const TickerRun& run : line) {
        const std::string_view text = run.text;
        std::size_t pos = 0;
        std::size_t plainStart = 0;
        // The first ']' at or after where it was last looked for: kept, so that markers without an end do not
        // each read the rest of the run.
        std::size_t close = 0;
        bool closeKnown = false;
        while (pos < text.size()) {
            const std::size_t b = text.find("[i", pos);
            if (b == std::string_view::npos)
                break;
            const std::string_view marker = text.substr(b, 4);
            const bool known = marker == ITEM_MARKER || marker == SOUL_MARKER || marker == RANK_MARKER;
            if (known && (!closeKnown || (close != std::string_view::npos && close < b + 4))) {
                close = text.find(']', b + 4);
                closeKnown = true;
            }
            const std::size_t d = known ? close : std::string_view::npos;
            if (!known || d == std::string_view::npos || d - b - 4 > kMaxCodeBytes) {
                pos = b + 1;
                continue;
            }
            const std::string_view code = text.substr(b + 4, d - b - 4);
            std::optional<TickerName> name;
            if (marker == ITEM_MARKER && names.item)
                name = names.item(code);
            else if (marker == SOUL_MARKER && names.soul)
                name = names.soul(code);
            else if (marker == RANK_MARKER && names.rank) {
                if (const auto rank = parseRank(code))
                    name = names.rank(*rank);
            }
            if (!name || name->name.empty()) {
                // Shown as written; the search goes on after its "[".
                pos = b + 1;
                continue;
            }
            append(out, text.substr(plainStart, b - plainStart), run.color);
            append(out, "[" + name->name + "]", name->color);
            pos = plainStart = d + 1;
        }
        append(out, text.substr(plainStart), run.color);
    }
    return out;
}

TickerLine TickerText::parse(std::string_view html, const TickerNames& names)
{
    return renderMarkers(parseFontRuns(html), names);
}

namespace {

void splitRun(const TickerRun& run, std::size_t maxUnits, TickerLine& out)
{
    // Iterative halving: a stack of pieces still too long, taken left first.
    std::vector<std::string> stack{run.text};
    while (!stack.empty()) {
        std::string piece = std::move(stack.back());
        stack.pop_back();
        const std::size_t units = base::utf16Length(piece);
        if (units <= maxUnits || units < 2) {
            out.push_back({std::move(piece), run.color});
            continue;
        }
        const std::size_t half = base::utf16IndexToByteOffset(piece, units / 2);
        if (half == 0 || half >= piece.size()) {
            out.push_back({std::move(piece), run.color});
            continue;
        }
        stack.push_back(piece.substr(half));
        stack.push_back(piece.substr(0, half));
    }
}

} // namespace

TickerLine TickerText::splitForFields(const TickerLine& line, std::size_t maxUnits)
{
    TickerLine out;
    for (const TickerRun& run : line)
        splitRun(run, maxUnits == 0 ? 1 : maxUnits, out);
    return out;
}

std::uint32_t TickerText::colorOfTier(std::int32_t tier)
{
    static constexpr std::uint32_t kTiers[] = {0xFFFFFF, 0x75FF21, 0x06C1FF, 0xC674FF, 0xFF3131, 0xFFB515};
    if (tier < 0 || tier > 5)
        return 0xFFFFFF;
    return kTiers[tier];
}

std::uint32_t TickerText::colorOfRank(std::int32_t rank)
{
    if (rank <= 0)
        return colorOfTier(0);
    if (rank == 1)
        return colorOfTier(1);
    if (rank <= 3)
        return colorOfTier(2);
    if (rank <= 6)
        return colorOfTier(3);
    if (rank <= 9)
        return colorOfTier(4);
    return colorOfTier(5);
}

} // namespace kv::hud
