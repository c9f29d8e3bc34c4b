#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text/StyledText.h"

namespace kv::platform {

// The HTML subset of system-font text fields: <br>, <font color size face>, <b>, <i>, <u>, <p align> and the
// entities &lt; &gt; &amp; &quot; &apos; &nbsp; &#NN; &#xNN;. Tag and attribute names are case-insensitive.
// Everything else is text: an unknown tag (<img src=...>), an unclosed tag, an unknown or malformed entity
// are shown literally. A closing tag that matches no open tag is dropped. Nothing is ever loaded from a tag.
class HtmlParser {
public:
    // Open tags nest at most this deep; deeper tags are shown as text.
    static constexpr std::size_t kMaxDepth = 64;

    static StyledText parse(std::string_view html, const TextFormat& base, std::size_t maxChars);
};

} // namespace kv::platform
