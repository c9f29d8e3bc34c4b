#pragma once

#include <string>
#include <string_view>

namespace kv::net {

// Text in a named character set, converted through iconv. Strings inside the client are UTF-8, so "utf-8"
// (any case, with or without the dash) passes the bytes through unchanged; every other name is handed to
// iconv as it is ("gbk", "gb2312", "utf-16le", ...). An empty name means UTF-8.
//
// Throws base::Error for a character set iconv does not know, for text the set cannot represent (writing)
// and for bytes that are not valid in the set (reading): the text is never silently replaced.
class Charset {
public:
    static bool isUtf8(std::string_view charset);
    // The UTF-8 text as bytes of the set.
    static std::string encode(std::string_view text, std::string_view charset);
    // Bytes of the set as UTF-8 text.
    static std::string decode(std::string_view bytes, std::string_view charset);
};

} // namespace kv::net
