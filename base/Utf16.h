#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Texts are UTF-8 in memory, but the server and stored data count characters in UTF-16 code units. These
// helpers measure and cut UTF-8 text in those units. Malformed UTF-8 never throws: each bad byte counts as
// one unit (U+FFFD).
namespace kv::base {

// Number of UTF-16 code units of the text.
std::size_t utf16Length(std::string_view utf8);

// Byte offset of the given UTF-16 unit index (clamped to the text's end). An index that falls between the two
// halves of a surrogate pair is moved to the start of that character.
std::size_t utf16IndexToByteOffset(std::string_view utf8, std::size_t unitIndex);

// The text of units [begin, end) (clamped), like the platform's substring.
std::string utf16Substring(std::string_view utf8, std::size_t begin, std::size_t end = std::string_view::npos);

// The UTF-16 unit at the index, or -1 past the end (charCodeAt's NaN).
std::int32_t utf16CodeUnitAt(std::string_view utf8, std::size_t unitIndex);

std::u16string utf8ToUtf16(std::string_view utf8);
// The same into a buffer the caller reuses (cleared first), for per-frame layout.
void utf8ToUtf16(std::string_view utf8, std::u16string& out);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

// Decodes one code point at `offset`, advancing it; malformed input yields U+FFFD and advances one byte.
char32_t decodeUtf8(std::string_view utf8, std::size_t& offset);
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace kv::base
