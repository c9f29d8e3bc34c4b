#include "base/Utf16.h"

namespace kv::base {

char32_t decodeUtf8(std::string_view s, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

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
    if (end < begin)
        end = begin;
    const std::size_t from = utf16IndexToByteOffset(s, begin);
    const std::size_t to = end == std::string_view::npos ? s.size() : utf16IndexToByteOffset(s, end);
    return std::string(s.substr(from, to > from ? to - from : 0));
}

std::int32_t utf16CodeUnitAt(std::string_view s, std::size_t unitIndex)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = decodeUtf8(s, i);
        if (cp >= 0x10000) {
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
    return -1;
}

std::u16string utf8ToUtf16(std::string_view s)
{
    std::u16string out;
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
    return out;
}

std::string utf16ToUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, u); // lone surrogates become U+FFFD inside appendUtf8
        }
    }
    return out;
}

} // namespace kv::base
