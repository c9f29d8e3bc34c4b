#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// String helpers used by every layer. Positions and lengths are UTF-16 code units. Parameters that may be absent
// (null, distinct from the empty text) are optional.
namespace kv::base {

using OptionalText = std::optional<std::string_view>;

class StringUtil {
public:
    StringUtil() = delete;

    // Text pieces and tags, alternating, always starting and ending with a (possibly empty) text piece. A tag
    // is "<", the shortest run without a line break, ">".
    static std::vector<std::string> spritHtml(std::string_view html);
    // "&", "<", ">" escaped; every CRLF, CR and LF becomes "<br>".
    static std::string htmlRender(std::string_view s);

    // True when chars is absent or empty, or when one of its characters occurs in str.
    static bool containsChar(std::string_view str, OptionalText chars);
    // False when chars is absent or empty; else true when every character of str occurs in chars.
    static bool consistsOf(std::string_view str, OptionalText chars);

    static std::string rpad(std::string_view str, std::int32_t length, std::string_view s);
    static std::string lpad(std::string_view str, std::int32_t length, std::string_view s);
    static std::string repeat(std::string_view str, std::int32_t num);
    // Exactly length units of copies of str, the last one cut; empty for an empty str or length <= 0.
    static std::string repeatTo(std::string_view str, std::int32_t length);

    // The next code after baseCode, counting each position through 0-9, A-Z or a-z with carry; "1" for an
    // absent or empty code; empty when the position holds another character.
    static std::string autoNumber(OptionalText baseCode, std::int32_t codeAt = -1);

    // Without leading and trailing space, tab, LF, FF and CR.
    static std::string trim(std::string_view src);
    static std::string nullTo(OptionalText str, std::string_view toStr = "");
    static bool isEmpty(OptionalText str) { return !str || str->empty(); }

    // True when name holds none of the 33 characters that names may not contain.
    static bool checkNameString(std::string_view name);
    // The part after the last "@" (the library id of "name@library").
    static std::string getResLibStringByResID(std::string_view res);

    // The characters that names may not contain.
    static const std::u16string& forbiddenNameChars();
};

} // namespace kv::base
