#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextFormat.h"

namespace kv::platform {

// Text as code points with a format per stretch. Spans cover the text in order without gaps or overlap;
// neighbouring spans differ in format. Line feeds are U+000A (a carriage return or CR LF is stored as one).
struct StyledText {
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
        TextFormat format;
    };

    std::u32string text;
    std::vector<Span> spans;

    // Appends code points in one format, merging with the last span when the format is the same.
    void append(std::u32string_view part, const TextFormat& format);
    void append(char32_t c, const TextFormat& format) { append(std::u32string_view(&c, 1), format); }
    const TextFormat& formatAt(std::size_t index) const;

    // Plain text, no markup: line breaks normalised.
    static StyledText plain(std::string_view utf8, const TextFormat& format, std::size_t maxChars);
    // The same into this text, keeping its storage: a label set again allocates nothing.
    void assignPlain(std::string_view utf8, const TextFormat& format, std::size_t maxChars);
};

// UTF-8 to code points as platform/Utf8 reads it leniently: each malformed byte becomes U+FFFD. At most
// maxChars code points are produced.
std::u32string decodeUtf8(std::string_view utf8, std::size_t maxChars);
std::string encodeUtf8(std::u32string_view text);

} // namespace kv::platform
