#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Value.h"

namespace kv::base {

// Text conversion by character-set name: "utf-8" (any case, with or without the dash, or empty) directly,
// every other set through iconv.
class Charset {
public:
    Charset() = delete;

    static bool isUtf8Name(std::string_view charsetName);
    // UTF-8 text in the character set; null for no text, an unknown set or a text the set cannot hold.
    static std::shared_ptr<Bytes> encode(std::optional<std::string_view> text, std::string_view charsetName);
    // The bytes as UTF-8 text; null for no bytes, an unknown set or bytes invalid in it, except in UTF-8: a
    // stray byte must not cost a whole table, so each malformed byte becomes U+FFFD and `replaced` (when
    // given) receives how many did.
    static std::optional<std::string> decode(const Bytes* bytes, std::string_view charsetName,
                                             std::size_t* replaced = nullptr);
};

} // namespace kv::base
