/*
 * Builds text together with the spans that format it, finds the format at an index, and converts
 * between UTF-8 and code points. Span bounds count code points, not bytes.
 */
#include "platform/text/StyledText.h"

#include <algorithm>

#include "platform/Utf8.h"

namespace kv::platform {

void StyledText::append(std::u32string_view part, const TextFormat& format)
{
    if (part.empty())
        return;
    const std::size_t begin = text.size();
    text.append(part);
    // Appending "ab" and then "c" in one format leaves a single span from 0 to 3.
    if (!spans.empty() && spans.back().format == format && spans.back().end == begin)
        spans.back().end = text.size();
    else
        spans.push_back({begin, text.size(), format});
}

const TextFormat& StyledText::formatAt(std::size_t index) const
{
    static const TextFormat kDefault;
    if (spans.empty())
        return kDefault;
    // Spans are few and sorted; a binary search keeps long HTML texts linear overall.
    std::size_t lo = 0, hi = spans.size();
    // Keeps the answer in [lo, hi). With spans beginning at 0, 5 and 9, index 6 moves lo to 1,
    // then hi to 2, and gives span 1. An index past the end gives the last span.
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        (spans[mid].begin <= index ? lo : hi) = mid;
    }
    return spans[lo].format;
}

StyledText StyledText::plain(std::string_view utf8, const TextFormat& format, std::size_t maxChars)
{
    StyledText result;
    result.assignPlain(utf8, format, maxChars);
    return result;
}

void StyledText::assignPlain(std::string_view utf8, const TextFormat& format, std::size_t maxChars)
{
    text.clear();
    for (std::size_t i = 0; i < utf8.size() && text.size() < maxChars;) {
        // Moves i past the bytes it read, which is why the loop has no step of its own.
        const char32_t c = Utf8::next(utf8, i);
        if (c != U'\r') {
            text.push_back(c);
            continue;
        }
        text.push_back(U'\n');
        // Swallows the line feed of a CR LF, which thus counts once towards maxChars.
        if (i < utf8.size() && utf8[i] == '\n')
            ++i;
    }
    if (text.empty()) {
        // Empty text has no spans, so formatAt() answers with the default format.
        spans.clear();
        return;
    }
    // The first span is kept and assigned to, so a family name too long for a short string keeps its storage.
    spans.resize(1);
    spans[0].begin = 0;
    spans[0].end = text.size();
    spans[0].format = format;
}

std::u32string decodeUtf8(std::string_view utf8, std::size_t maxChars)
{
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(std::min(utf8.size(), maxChars));
    for (std::size_t i = 0; i < utf8.size() && out.size() < maxChars;)
        out.push_back(Utf8::next(utf8, i));
    return out;
}

std::string encodeUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : text)
        Utf8::append(out, cp);
    return out;
}

} // namespace kv::platform
