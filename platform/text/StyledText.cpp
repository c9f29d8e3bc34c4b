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
