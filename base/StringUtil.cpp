/*
 * Helpers that take and return UTF-8 text but count and compare by UTF-16 code unit, converting
 * through base/Utf16.h where that matters. Nothing carries over between calls except one constant
 * character set. Padding works out the missing width and hands it to repeatTo(), which joins whole
 * copies from repeat() with a cut one. The name check is containsChar() run against the forbidden
 * set. Results are new strings, so they do not depend on the caller's buffers.
 */
#include "base/StringUtil.h"

#include "base/Utf16.h"

namespace kv::base {
namespace {

// The scan resumes behind each match in the old text, so inserted text is not searched again.
// `from` must not be empty: it would match at the same place for ever.
void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t found; (found = text.find(from, at)) != std::string::npos; at = found + from.size()) {
        out.append(text, at, found - at);
        out.append(to);
    }
    out.append(text, at, std::string::npos);
    text = std::move(out);
}

// Line terminators end a tag candidate: LF, CR, U+2028, U+2029.
std::size_t lineBreakLength(std::string_view text, std::size_t i)
{
    if (text[i] == '\n' || text[i] == '\r')
        return 1;
    // substr() clips at the end of the text, so a sequence cut off there simply does not match.
    if (text.substr(i, 3) == "\xE2\x80\xA8" || text.substr(i, 3) == "\xE2\x80\xA9")
        return 3;
    return 0;
}

} // namespace

const std::u16string& StringUtil::forbiddenNameChars()
{
    static const std::u16string chars = u"\u3000~`!@#$%^&*()+-={}[]|\\;:\"',.<>/? ";
    return chars;
}

std::vector<std::string> StringUtil::spritHtml(std::string_view html)
{
    // `p` is where the pending text piece starts, `search` where the next "<" is sought. They part
    // only after a "<" that opened no tag. "a < b<i>" gives "a ", "< b<i>" and "", since the first
    // "<" runs to the first ">".
    std::vector<std::string> pieces;
    std::size_t p = 0;
    std::size_t search = 0;
    while (search < html.size()) {
        const std::size_t open = html.find('<', search);
        if (open == std::string_view::npos)
            break;
        std::size_t close = std::string_view::npos;
        for (std::size_t i = open + 1; i < html.size(); ++i) {
            if (html[i] == '>') {
                close = i;
                break;
            }
            if (lineBreakLength(html, i) > 0)
                break;
        }
        if (close == std::string_view::npos) {
            // `p` stays behind, so this "<" remains part of the text piece.
            search = open + 1;
            continue;
        }
        pieces.emplace_back(html.substr(p, open - p));
        pieces.emplace_back(html.substr(open, close + 1 - open));
        p = search = close + 1;
    }
    // Added even when empty, which keeps the number of pieces odd; empty input gives one empty
    // piece.
    pieces.emplace_back(html.substr(p));
    return pieces;
}

std::string StringUtil::htmlRender(std::string_view s)
{
    std::string text(s);
    // Must come first, or the "&" of an inserted "&lt;" would be escaped again.
    replaceAll(text, "&", "&#38;");
    replaceAll(text, "<", "&lt;");
    replaceAll(text, ">", "&gt;");
    // Before the single CR and LF, or one CRLF would give two breaks.
    replaceAll(text, "\r\n", "<br>");
    replaceAll(text, "\r", "<br>");
    replaceAll(text, "\n", "<br>");
    return text;
}

bool StringUtil::containsChar(std::string_view str, OptionalText chars)
{
    if (isEmpty(chars))
        return true;
    const std::u16string haystack = utf8ToUtf16(str);
    for (char16_t c : utf8ToUtf16(*chars)) {
        if (haystack.find(c) != std::u16string::npos)
            return true;
    }
    return false;
}

bool StringUtil::consistsOf(std::string_view str, OptionalText chars)
{
    if (isEmpty(chars))
        return false;
    const std::u16string allowed = utf8ToUtf16(*chars);
    // An empty `str` skips the loop and so passes.
    for (char16_t c : utf8ToUtf16(str)) {
        if (allowed.find(c) == std::u16string::npos)
            return false;
    }
    return true;
}

std::string StringUtil::rpad(std::string_view str, std::int32_t length, std::string_view s)
{
    // When `str` is already long enough the difference is zero or negative and repeatTo() adds
    // nothing; `str` is not cut. "7" padded to 3 with "ab" gives "7ab".
    return std::string(str) + repeatTo(s, length - static_cast<std::int32_t>(utf16Length(str)));
}

std::string StringUtil::lpad(std::string_view str, std::int32_t length, std::string_view s)
{
    return repeatTo(s, length - static_cast<std::int32_t>(utf16Length(str))) + std::string(str);
}

std::string StringUtil::repeat(std::string_view str, std::int32_t num)
{
    std::string out;
    // Also keeps a negative count from becoming a huge size in reserve().
    if (num <= 0 || str.empty())
        return out;
    out.reserve(str.size() * static_cast<std::size_t>(num));
    for (std::int32_t i = 0; i < num; ++i)
        out.append(str);
    return out;
}

std::string StringUtil::repeatTo(std::string_view str, std::int32_t length)
{
    const std::size_t unitLength = utf16Length(str);
    if (length <= 0 || unitLength == 0)
        return {};
    // "abc" to length 7 gives 2 copies and a rest of 1: "abcabca".
    const auto count = static_cast<std::int32_t>(static_cast<std::size_t>(length) / unitLength);
    const std::size_t rest = static_cast<std::size_t>(length) % unitLength;
    return repeat(str, count) + utf16Substring(str, 0, rest);
}

std::string StringUtil::autoNumber(OptionalText baseCode, std::int32_t codeAt)
{
    if (isEmpty(baseCode))
        return "1";
    std::u16string code = utf8ToUtf16(*baseCode);
    // -1 picks the last position; other negative values fail the range check below and give an
    // empty result.
    std::int64_t at = codeAt == -1 ? static_cast<std::int64_t>(code.size()) - 1 : codeAt;
    for (;;) {
        if (at < 0 || at >= static_cast<std::int64_t>(code.size()))
            return {};
        const auto position = static_cast<std::size_t>(at);
        // Step the character first, then see where it landed: "A9" steps to ":", resets to "0" and
        // carries to "B0".
        const char16_t next = static_cast<char16_t>(code[position] + 1);
        // The ranges start at the second symbol because `next` is already stepped; "/" stepping to
        // "0" must not count as a digit.
        if ((next >= u'1' && next <= u'9') || (next >= u'B' && next <= u'Z') || (next >= u'b' && next <= u'z')) {
            code[position] = next;
            return utf16ToUtf8(code);
        }
        const char16_t reset = next == u':' ? u'0' : next == u'[' ? u'A' : next == u'{' ? u'a' : 0;
        // A carry can end here too: "-9" resets the 9, meets "-" and gives an empty result.
        if (!reset)
            return {};
        if (position == 0) {
            // No position is left for the carry, so the code grows by one: "99" becomes "100",
            // "Zz" becomes "AAa".
            code.replace(0, 1, reset == u'0' ? u"10" : std::u16string(2, reset));
            return utf16ToUtf8(code);
        }
        code[position] = reset;
        --at; // the carry
    }
}

std::string StringUtil::trim(std::string_view src)
{
    constexpr std::string_view space = " \t\n\f\r";
    const std::size_t begin = src.find_first_not_of(space);
    if (begin == std::string_view::npos)
        return {};
    const std::size_t end = src.find_last_not_of(space);
    return std::string(src.substr(begin, end + 1 - begin));
}

// Only an absent text is replaced; a present but empty one stays empty.
std::string StringUtil::nullTo(OptionalText str, std::string_view toStr) { return std::string(str ? *str : toStr); }

bool StringUtil::checkNameString(std::string_view name)
{
    // An empty name passes, as there is nothing to find in it.
    return !containsChar(name, utf16ToUtf8(forbiddenNameChars()));
}

std::string StringUtil::getResLibStringByResID(std::string_view res)
{
    const std::size_t at = res.rfind('@');
    return std::string(at == std::string_view::npos ? res : res.substr(at + 1));
}

} // namespace kv::base
