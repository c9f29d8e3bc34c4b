#include "platform/text/StyledText.h"

#include <algorithm>

namespace kv::platform {

void StyledText::append(std::u32string_view part, const TextFormat& format)
{
    if (part.empty())
        return;
    const std::size_t begin = text.size();
    text.append(part);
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
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        (spans[mid].begin <= index ? lo : hi) = mid;
    }
    return spans[lo].format;
}

StyledText StyledText::plain(std::string_view utf8, const TextFormat& format, std::size_t maxChars)
{
    const std::u32string decoded = decodeUtf8(utf8, maxChars);
    std::u32string normalised;
    normalised.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == U'\r') {
            normalised.push_back(U'\n');
            if (i + 1 < decoded.size() && decoded[i + 1] == U'\n')
                ++i;
        } else {
            normalised.push_back(decoded[i]);
        }
    }
    StyledText result;
    result.append(normalised, format);
    return result;
}

std::u32string decodeUtf8(std::string_view utf8, std::size_t maxChars)
{
    std::u32string out;
    out.reserve(std::min(utf8.size(), maxChars));
    std::size_t i = 0;
    while (i < utf8.size() && out.size() < maxChars) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        int taken = 0;
        while (taken < extra && i + 1 + taken < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + 1 + taken]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + 1 + taken]) & 0x3F);
            ++taken;
        }
        i += 1 + taken;
        if (taken < extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            out.push_back(0xFFFD);
        else
            out.push_back(cp);
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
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
    return out;
}

} // namespace kv::platform
