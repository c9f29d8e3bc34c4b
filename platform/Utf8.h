#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one UTF-8 decoder of the client. Well-formed means the Unicode definition: no overlong forms, no
// surrogates (U+D800-U+DFFF), nothing above U+10FFFF, no lead bytes C0, C1 or F5-FF, no stray continuation
// bytes and no sequence cut short. The strict readers report the first fault; the lenient ones replace each
// fault by U+FFFD, one per bad byte, and carry on.
namespace kv::platform {

class Utf8 {
public:
    Utf8() = delete;

    static constexpr char32_t kReplacement = 0xFFFD;

    // The length of the well-formed sequence at the start of the bytes (1-4) with its code point, or 0 when
    // it is malformed or truncated.
    static std::size_t decodeOne(const unsigned char* bytes, std::size_t size, char32_t& codePoint);

    // Lenient: the code point at offset, advancing past it; a malformed byte gives U+FFFD and advances one.
    static char32_t next(std::string_view text, std::size_t& offset);

    // Strict: the byte offset of the first malformed sequence, or npos when the whole text is well-formed.
    static std::size_t firstInvalid(std::string_view text);
    static bool isValid(std::string_view text) { return firstInvalid(text) == std::string_view::npos; }

    // Lenient: the text with every malformed byte replaced by U+FFFD. `replaced` (when given) receives how
    // many bytes were replaced. Well-formed text is copied as is.
    static std::string sanitize(std::string_view text, std::size_t* replaced = nullptr);
    static std::u32string toUtf32(std::string_view text);

    // Code points that cannot be encoded (surrogates, above U+10FFFF) are written as U+FFFD.
    static void append(std::string& out, char32_t codePoint);
};

} // namespace kv::platform
