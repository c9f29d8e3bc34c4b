/*
 * Turns announcement markup into runs of text with an optional colour. parse first lets
 * parseFontRuns cut the text at its font tags, then has renderMarkers replace item, soul and rank
 * markers with names; splitForFields later cuts the runs into pieces short enough for one text
 * field. The overloads that take an output line write through RunWriter, which reuses the strings
 * already there, so input and output must be different lines. Malformed tags and unresolved
 * markers are not errors: they stay in the text as written.
 */
#include "hud/ticker/TickerText.h"

#include <array>
#include <charconv>

#include "base/Utf16.h"

namespace kv::hud {

namespace {

constexpr std::string_view kOpen = "<font";
constexpr std::string_view kClose = "</font>";
// <font color='#rrggbb'>
constexpr std::size_t kFontTagSize = 22;

// Writes runs over a kept line: `used` runs are this walk's, those past them are spare and keep their strings'
// room for the next run written there.
class RunWriter {
public:
    explicit RunWriter(TickerLine& line)
        : m_line(line)
    {
    }
    // Until this runs, the line may still end in spare runs from earlier use, so it must be read
    // only after the writer is gone.
    ~RunWriter() { m_line.resize(m_used); }
    // Two writers over one line would each cut it to their own count.
    RunWriter(const RunWriter&) = delete;
    RunWriter& operator=(const RunWriter&) = delete;

    // Joined to the last run when that has the same colour.
    void append(std::string_view text, std::optional<std::uint32_t> color)
    {
        if (text.empty())
            return;
        // Joining keeps the runs few: text interrupted by a tag or marker that ends in the same
        // colour stays one run.
        if (m_used > 0 && m_line[m_used - 1].color == color) {
            m_line[m_used - 1].text.append(text);
            return;
        }
        add(text, color);
    }
    void add(std::string_view text, std::optional<std::uint32_t> color)
    {
        // Grows only when no spare run is left. The text must not point into this line, as growing
        // or assigning could invalidate it.
        if (m_used == m_line.size())
            m_line.emplace_back();
        TickerRun& run = m_line[m_used++];
        run.text.assign(text);
        run.color = color;
    }

private:
    TickerLine& m_line;
    std::size_t m_used = 0;
};

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The prefix has to be given in lower case, since only the text's letters are folded, and only
    // A to Z.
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
    // The whole code must be one number that fits: "12" passes, while "12a", an empty code or an
    // overflowing value gives nothing, and the marker stays as text.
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
    // The head is 12 bytes and the rest 10: quote, #, six digits, quote and >. That makes the 22
    // of kFontTagSize, so another attribute or an extra space is refused.
    if (!startsWithNoCase(tag, head) || tag.size() != head.size() + 10)
        return std::nullopt;
    // Either quote character will do, but both ends must use the same one.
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
        // Six hex digits fill 24 bits, so the value cannot overflow: ff8000 gives 0xFF8000.
        value = value * 16 + digit;
    }
    return value;
}

TickerLine TickerText::parseFontRuns(std::string_view html)
{
    TickerLine line;
    parseFontRuns(html, line);
    return line;
}

void TickerText::parseFontRuns(std::string_view html, TickerLine& out)
{
    RunWriter line(out);
    // A stack of the open tags' colours; a closing tag returns to the colour outside it, and depth
    // 0 means no colour of its own.
    std::array<std::uint32_t, kMaxDepth> colors{};
    std::size_t depth = 0;
    const auto current = [&]() -> std::optional<std::uint32_t> {
        if (depth == 0)
            return std::nullopt;
        return colors[depth - 1];
    };
    std::size_t pos = 0;
    // textStart marks the first byte not yet written, pos where the search goes on. They part at a
    // '<' that is only text, which is then written together with what follows it.
    std::size_t textStart = 0;
    while (pos < html.size()) {
        const std::size_t lt = html.find('<', pos);
        if (lt == std::string_view::npos)
            break;
        const std::string_view rest = html.substr(lt);
        // A closing tag with no tag open falls through and is shown as text.
        if (depth > 0 && startsWithNoCase(rest, kClose)) {
            line.append(html.substr(textStart, lt - textStart), current());
            --depth;
            pos = textStart = lt + kClose.size();
            continue;
        }
        // In "a<font color='#ff0000'>b</font>c" the tag at 1 sets textStart to 23, the closing tag
        // at 24 writes "b" in red, and "c" follows from 31 without a colour.
        if (startsWithNoCase(rest, kOpen) && depth < kMaxDepth) {
            // A tag we draw has one length and no '>' before its end, so only those bytes are looked at: a
            // search for the '>' from every "<font" would read the rest of the text each time.
            if (const auto color = fontColor(html.substr(lt, kFontTagSize))) {
                line.append(html.substr(textStart, lt - textStart), current());
                colors[depth++] = *color;
                pos = textStart = lt + kFontTagSize;
                continue;
            }
        }
        // Not a tag we draw: the '<' is text.
        pos = lt + 1;
    }
    // Writes the remainder. A tag left open colours the text to the end.
    line.append(html.substr(textStart), current());
}

TickerLine TickerText::renderMarkers(const TickerLine& line, const TickerNames& names)
{
    TickerLine out;
    renderMarkers(line, names, out);
    return out;
}

void TickerText::renderMarkers(const TickerLine& line, const TickerNames& names, TickerLine& kept)
{
    RunWriter out(kept);
    // Markers are looked for within one run, so a marker interrupted by a font tag stays text.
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
            // Looks again only if the remembered ']' lies before this marker's code. Once the
            // search has found none, it is not repeated, because there can be none further on
            // either.
            if (known && (!closeKnown || (close != std::string_view::npos && close < b + 4))) {
                close = text.find(']', b + 4);
                closeKnown = true;
            }
            const std::size_t d = known ? close : std::string_view::npos;
            // An unknown marker, one without an end or one with too long a code is passed over by
            // a single byte, so a proper marker starting inside it is still found.
            if (!known || d == std::string_view::npos || d - b - 4 > kMaxCodeBytes) {
                pos = b + 1;
                continue;
            }
            const std::string_view code = text.substr(b + 4, d - b - 4);
            std::optional<TickerName> name;
            // A lookup that is not set leaves its kind of marker as written.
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
            out.append(text.substr(plainStart, b - plainStart), run.color);
            // In three writes, which join into one run, rather than a string made for it.
            out.append("[", name->color);
            out.append(name->name, name->color);
            out.append("]", name->color);
            // Text after the marker returns to the run's own colour.
            pos = plainStart = d + 1;
        }
        out.append(text.substr(plainStart), run.color);
    }
}

TickerLine TickerText::parse(std::string_view html, const TickerNames& names)
{
    TickerLine out;
    TickerLine runs;
    parse(html, names, out, runs);
    return out;
}

void TickerText::parse(std::string_view html, const TickerNames& names, TickerLine& out, TickerLine& runs)
{
    // The writer inside parseFontRuns has trimmed runs by the time it returns, so renderMarkers
    // sees no spare runs of an earlier announcement.
    parseFontRuns(html, runs);
    renderMarkers(runs, names, out);
}

namespace {

// Halves a piece too long, and each half again, left half first. The depth is the logarithm of the length.
void splitRun(std::string_view piece, std::optional<std::uint32_t> color, std::size_t maxUnits, RunWriter& out)
{
    const std::size_t units = base::utf16Length(piece);
    // Lengths are UTF-16 units while the cuts are byte offsets. With a limit of 30, 70 one-unit
    // characters split into 35 and 35, then into 17, 18, 17 and 18.
    if (units <= maxUnits || units < 2) {
        out.add(piece, color);
        return;
    }
    const std::size_t half = base::utf16IndexToByteOffset(piece, units / 2);
    // If the middle falls where no cut leaves text on both sides, the piece is kept whole; going
    // on would repeat the same call without end.
    if (half == 0 || half >= piece.size()) {
        // add rather than append throughout: append would join neighbouring halves of one colour
        // back together.
        out.add(piece, color);
        return;
    }
    splitRun(piece.substr(0, half), color, maxUnits, out);
    splitRun(piece.substr(half), color, maxUnits, out);
}

} // namespace

TickerLine TickerText::splitForFields(const TickerLine& line, std::size_t maxUnits)
{
    TickerLine out;
    splitForFields(line, maxUnits, out);
    return out;
}

void TickerText::splitForFields(const TickerLine& line, std::size_t maxUnits, TickerLine& kept)
{
    RunWriter out(kept);
    // Each run is split separately, so a piece has one colour. A limit of 0 is taken as 1.
    for (const TickerRun& run : line)
        splitRun(run.text, run.color, maxUnits == 0 ? 1 : maxUnits, out);
}

std::uint32_t TickerText::colorOfTier(std::int32_t tier)
{
    static constexpr std::uint32_t kTiers[] = {0xFFFFFF, 0x75FF21, 0x06C1FF, 0xC674FF, 0xFF3131, 0xFFB515};
    // Tiers outside 0 to 5 get the same white as tier 0.
    if (tier < 0 || tier > 5)
        return 0xFFFFFF;
    return kTiers[tier];
}

std::uint32_t TickerText::colorOfRank(std::int32_t rank)
{
    // Ranks map to tiers in bands: 1, 2 to 3, 4 to 6, 7 to 9, and 10 upwards. Rank 5, for example,
    // falls in tier 3 and gets 0xC674FF.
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
