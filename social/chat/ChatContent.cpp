/*
 * Converts a chat line between its text with smiley entries and the single string that is sent.
 * encode() and parse() share the three separators below, so a change to one of them changes both
 * directions. Neither escapes anything: parse() ends the text at the first "&@", so the text given
 * to encode() must not contain it.
 */
#include "social/chat/ChatContent.h"

#include <algorithm>
#include <charconv>

#include "base/Utf16.h"

namespace kv::social {

namespace {

constexpr std::string_view kTextEnd = "&@";
constexpr std::string_view kEntrySep = "&$";
constexpr std::string_view kPosSep = "&%";

bool strictNumber(std::string_view s, std::int32_t& value)
{
    // Nine digits at most keep the value below the 32-bit limit. "12a" fails because the number
    // must reach the end of the string, and "-5" fails the sign test; value may have been written
    // even when the answer is false.
    if (s.empty() || s.size() > 9)
        return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() && value >= 0;
}

} // namespace

// The result is a view into the caller's text and must not outlive it. Cutting "aé" (bytes 61 C3
// A9) to 2 finds A9 at index 2, steps back to C3 and returns "a".
std::string_view ChatContent::cut(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

std::string ChatContent::encode() const
{
    // The text "hi" with smileys {3, 1} and {0, 2} becomes "hi&@3&%1&$0&%2".
    std::string out = text;
    out += kTextEnd;
    for (std::size_t i = 0; i < smileys.size(); ++i) {
        if (i > 0)
            out += kEntrySep;
        out += std::to_string(smileys[i].index);
        out += kPosSep;
        out += std::to_string(smileys[i].position);
    }
    return out;
}

ChatContent ChatContent::parse(std::string_view content)
{
    ChatContent out;
    const std::size_t at = content.find(kTextEnd);
    out.text = std::string(cut(content.substr(0, at), MAX_TEXT_BYTES));
    if (at == std::string_view::npos)
        return out;
    // Measured after the cut, so that positions are clamped to the text that is kept.
    const auto length = static_cast<std::int32_t>(base::utf16Length(out.text));
    std::string_view rest = content.substr(at + kTextEnd.size());
    // Dropped entries don't count towards the limit. For the text "hi", the entries
    // "3&%1&$x&$0&%9" give {3, 1} and {0, 2}: "x" is skipped and 9 is clamped to 2.
    while (!rest.empty() && out.smileys.size() < MAX_SMILEYS) {
        const std::size_t sep = rest.find(kEntrySep);
        const std::string_view entry = rest.substr(0, sep);
        rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + kEntrySep.size());
        const std::size_t pos = entry.find(kPosSep);
        SmileyEntry smiley;
        if (pos == std::string_view::npos || !strictNumber(entry.substr(0, pos), smiley.index) ||
            !strictNumber(entry.substr(pos + kPosSep.size()), smiley.position) || smiley.index >= SMILEY_COUNT)
            continue;
        smiley.position = std::min(smiley.position, length);
        out.smileys.push_back(smiley);
    }
    return out;
}

} // namespace kv::social
