/*
 * Lets UTF-8 text be measured, cut and indexed by UTF-16 code unit without keeping a converted
 * copy, and converts whole texts both ways. The walks share one scheme: decodeUtf8() moves the
 * byte index past a character, and a code point from 0x10000 counts as two units. Positions are
 * found by walking from the start, so each lookup costs time in proportion to the text before it.
 */
#include "base/Utf16.h"

#include "platform/Utf8.h"

namespace kv::base {

char32_t decodeUtf8(std::string_view s, std::size_t& i) { return platform::Utf8::next(s, i); }

void appendUtf8(std::string& out, char32_t cp) { platform::Utf8::append(out, cp); }

std::size_t utf16Length(std::string_view s)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        // ASCII fast path: most game texts are short and mostly ASCII or 3-byte CJK.
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            ++units;
            continue;
        }
        units += decodeUtf8(s, i) >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::size_t utf16IndexToByteOffset(std::string_view s, std::size_t unitIndex)
{
    std::size_t units = 0;
    std::size_t i = 0;
    // An index beyond the text gives s.size(). One inside a pair gives the start of that
    // character: with a 4-byte character first, index 1 gives offset 0 and index 2 gives 4.
    while (i < s.size() && units < unitIndex) {
        std::size_t next = i;
        const std::size_t width = decodeUtf8(s, next) >= 0x10000 ? 2 : 1;
        if (units + width > unitIndex)
            break; // inside a surrogate pair
        units += width;
        i = next;
    }
    return i;
}

std::string utf16Substring(std::string_view s, std::size_t begin, std::size_t end)
{
    // A reversed range becomes an empty one.
    if (end < begin)
        end = begin;
    const std::size_t from = utf16IndexToByteOffset(s, begin);
    // Both ends round down to a character start, so a pair is not split; an end in the middle of
    // one leaves that character out.
    const std::size_t to = end == std::string_view::npos ? s.size() : utf16IndexToByteOffset(s, end);
    return std::string(s.substr(from, to > from ? to - from : 0));
}

std::int32_t utf16CodeUnitAt(std::string_view s, std::size_t unitIndex)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = decodeUtf8(s, i);
        if (cp >= 0x10000) {
            // The 20 bits left are split in two tens: U+1F600 gives 0xF600, so the units are
            // 0xD83D and 0xDE00.
            const char32_t v = cp - 0x10000;
            if (units == unitIndex)
                return static_cast<std::int32_t>(0xD800 + (v >> 10));
            if (units + 1 == unitIndex)
                return static_cast<std::int32_t>(0xDC00 + (v & 0x3FF));
            units += 2;
        } else {
            if (units == unitIndex)
                return static_cast<std::int32_t>(cp);
            ++units;
        }
    }
    // Past the end; no code unit is negative, so the result is unambiguous.
    return -1;
}

std::u16string utf8ToUtf16(std::string_view s)
{
    std::u16string out;
    utf8ToUtf16(s, out);
    return out;
}

void utf8ToUtf16(std::string_view s, std::u16string& out)
{
    // The former content of `out` is dropped, not appended to.
    out.clear();
    // Enough for well-formed text, where a character has at least as many bytes as units.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = decodeUtf8(s, i);
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
}

std::string utf16ToUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        // The bounds test must precede the look at the next unit; a high surrogate counts as a
        // pair only with a low one behind it.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            // Skips the low surrogate, which has just been used.
            ++i;
        } else {
            appendUtf8(out, u); // lone surrogates become U+FFFD inside appendUtf8
        }
    }
    return out;
}

} // namespace kv::base
