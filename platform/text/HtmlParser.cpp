/*
 * Walks the decoded markup once, handing each position to a tag, entity or plain character step
 * that answers with the index to go on from. Open tags form a stack of formats: an opening tag
 * pushes a changed copy of the top, a closing tag cuts the stack back, and characters are written
 * in the format on top. Every character of output passes through emit(), which holds the length
 * limit and writes a paragraph break that is still pending. The free functions keep no state and
 * answer nullopt for input they reject, which is then shown literally or ignored.
 */
#include "platform/text/HtmlParser.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::platform {
namespace {

// Counts the characters between & and ;. The longest plain forms, #1114111 and #x10FFFF, take 8,
// which leaves room for two leading zeros.
constexpr std::size_t kMaxEntityLength = 10;
constexpr double kMinFontSize = 1;
constexpr double kMaxFontSize = 1000;

char32_t lower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + 32 : c; }
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }
bool isNameChar(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'-' || c == U'_';
}

// Gives one byte per code point, so lengths carry over. Anything outside ASCII becomes '?', which
// occurs in no name, keyword or number compared here and so makes the match fail.
std::string asciiLower(std::u32string_view s)
{
    std::string out;
    for (char32_t c : s)
        out.push_back(c < 0x80 ? static_cast<char>(lower(c)) : '?');
    return out;
}

int hexDigit(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    c = lower(c);
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a' + 10);
    return -1;
}

// The code point an entity body (between & and ;) stands for.
std::optional<char32_t> entity(std::u32string_view body)
{
    const std::string name = asciiLower(body);
    if (name == "lt")
        return U'<';
    if (name == "gt")
        return U'>';
    if (name == "amp")
        return U'&';
    if (name == "quot")
        return U'"';
    if (name == "apos")
        return U'\'';
    if (name == "nbsp")
        return char32_t(0xA0);
    // A lone "#" stops here; "#x" passes and stops at the check for empty digits.
    if (body.size() < 2 || body[0] != U'#')
        return std::nullopt;
    const bool hex = lower(body[1]) == U'x';
    const std::u32string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (char32_t c : digits) {
        const int d = hex ? hexDigit(c) : (c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : -1);
        if (d < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
        // Checked at each digit, not after the loop: value is at most 0x10FFFF before a step, so
        // times 16 plus 15 still fits 32 bits however many digits follow. For "#x41" it goes 4,
        // then 4 * 16 + 1 = 65, the letter A.
        if (value > 0x10FFFF)
            return std::nullopt;
    }
    // Zero and the surrogate range are not characters, so such a reference counts as malformed.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return static_cast<char32_t>(value);
}

// Replaces the entities of an attribute value.
std::u32string decodeEntities(std::u32string_view s)
{
    // An & that starts no valid entity is copied as it stands. A decoded character is not scanned
    // again: "&amp;lt;" becomes "&lt;", not "<".
    std::u32string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'&') {
            const std::size_t semi = s.find(U';', i + 1);
            if (semi != std::u32string_view::npos && semi - i - 1 <= kMaxEntityLength) {
                if (auto c = entity(s.substr(i + 1, semi - i - 1))) {
                    out.push_back(*c);
                    // Stops on the semicolon because the loop's own increment steps past it.
                    i = semi;
                    continue;
                }
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

struct Attribute {
    std::string name;
    std::u32string value;
};

struct Tag {
    std::string name;
    bool closing = false;
    std::vector<Attribute> attributes;
};

// Parses what lies between < and >; nullopt when it is not a well-formed tag.
std::optional<Tag> parseTag(std::u32string_view body)
{
    Tag tag;
    std::size_t i = 0;
    if (i < body.size() && body[i] == U'/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < body.size() && isNameChar(body[i]))
        ++i;
    // No name right after the < or the slash: "< b>" and "</>" end up as text.
    if (i == nameStart)
        return std::nullopt;
    tag.name = asciiLower(body.substr(nameStart, i - nameStart));
    while (true) {
        while (i < body.size() && isSpace(body[i]))
            ++i;
        if (i >= body.size())
            break;
        if (body[i] == U'/' && i + 1 == body.size())
            break; // <br/>
        const std::size_t attrStart = i;
        while (i < body.size() && isNameChar(body[i]))
            ++i;
        // Without progress the character cannot start a name, and going on would loop forever. A
        // closing tag may hold spaces after its name but no attributes.
        if (i == attrStart || tag.closing)
            return std::nullopt;
        Attribute attribute{asciiLower(body.substr(attrStart, i - attrStart)), {}};
        while (i < body.size() && isSpace(body[i]))
            ++i;
        // An attribute without = is kept with an empty value.
        if (i < body.size() && body[i] == U'=') {
            ++i;
            while (i < body.size() && isSpace(body[i]))
                ++i;
            if (i < body.size() && (body[i] == U'"' || body[i] == U'\'')) {
                const char32_t quote = body[i];
                const std::size_t end = body.find(quote, i + 1);
                if (end == std::u32string_view::npos)
                    return std::nullopt;
                attribute.value = decodeEntities(body.substr(i + 1, end - i - 1));
                // Continues just after the quote, so the next attribute may follow without a
                // space.
                i = end + 1;
            } else {
                const std::size_t valueStart = i;
                // A slash ends an unquoted value only as the last character of the tag: in
                // color=#ff0000/ the value is #ff0000, while face=a/b keeps its slash.
                while (i < body.size() && !isSpace(body[i]) && !(body[i] == U'/' && i + 1 == body.size()))
                    ++i;
                attribute.value = decodeEntities(body.substr(valueStart, i - valueStart));
            }
        }
        tag.attributes.push_back(std::move(attribute));
    }
    return tag;
}

bool isKnown(const std::string& name)
{
    return name == "br" || name == "font" || name == "b" || name == "i" || name == "u" || name == "p";
}

std::optional<std::uint32_t> parseColor(std::u32string_view value)
{
    std::string text = asciiLower(value);
    if (text.starts_with("#"))
        text.erase(0, 1);
    else if (text.starts_with("0x"))
        text.erase(0, 2);
    else
        return std::nullopt;
    // Exactly six digits after the prefix, so "#F00" is refused and the result never passes
    // 0xFFFFFF.
    if (text.size() != 6)
        return std::nullopt;
    std::uint32_t color = 0;
    for (char c : text) {
        const int d = hexDigit(static_cast<char32_t>(c));
        if (d < 0)
            return std::nullopt;
        color = color * 16 + static_cast<std::uint32_t>(d);
    }
    return color;
}

// "12" is absolute, "+2" and "-2" are relative to the current size.
std::optional<double> parseSize(std::u32string_view value, double current)
{
    const std::string text = asciiLower(value);
    std::size_t i = 0;
    int sign = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        sign = text[i++] == '+' ? 1 : -1;
    // Refuses an empty value, a bare sign and more than six digits.
    if (i >= text.size() || text.size() - i > 6)
        return std::nullopt;
    double number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        number = number * 10 + (text[i] - '0');
    }
    // With a current size of 12, "+2" gives 14, and "-20" gives -8, which the clamp raises to 1.
    // An absolute "0" becomes 1 as well.
    const double size = sign == 0 ? number : current + sign * number;
    return std::clamp(size, kMinFontSize, kMaxFontSize);
}

// Justified text is treated as left-aligned; an unknown word gives nullopt and the inherited
// alignment stays.
std::optional<TextAlign> parseAlign(std::u32string_view value)
{
    const std::string text = asciiLower(value);
    if (text == "left" || text == "justify")
        return TextAlign::Left;
    if (text == "center")
        return TextAlign::Center;
    if (text == "right")
        return TextAlign::Right;
    return std::nullopt;
}

// Serves one run: m_out is moved out at the end. The stack is never empty, since its first entry
// holds the base format and closing tags cannot remove it.
class Parser {
public:
    Parser(const TextFormat& base, std::size_t maxChars)
        : m_maxChars(maxChars)
    {
        m_stack.push_back({"", base});
    }

    StyledText run(std::u32string_view html)
    {
        std::size_t i = 0;
        // Each branch moves i forward by at least one, so the loop ends. A paragraph break still
        // pending at the end is dropped, so a final </p> adds no empty line.
        while (i < html.size() && m_out.text.size() < m_maxChars) {
            const char32_t c = html[i];
            if (c == U'<') {
                i = tag(html, i);
            } else if (c == U'&') {
                i = entityAt(html, i);
            } else if (c == U'\r') {
                emit(U'\n');
                i += (i + 1 < html.size() && html[i + 1] == U'\n') ? 2 : 1;
            } else {
                emit(c);
                ++i;
            }
        }
        return std::move(m_out);
    }

private:
    struct Open {
        std::string name;
        TextFormat format;
    };

    const TextFormat& current() const { return m_stack.back().format; }

    void emit(char32_t c)
    {
        if (m_out.text.size() >= m_maxChars)
            return;
        if (m_paragraphBreak) {
            // Cleared even when no line feed is written; otherwise the second character of the
            // first paragraph would get one in front of it. In "<p>a</p><p>b</p>" three tags ask
            // for a break before b, yet the result is "a", one line feed, "b".
            m_paragraphBreak = false;
            if (!m_out.text.empty() && m_out.text.back() != U'\n')
                m_out.append(U'\n', m_paragraphFormat);
            // The line feed may have taken the last free place.
            if (m_out.text.size() >= m_maxChars)
                return;
        }
        m_out.append(c, current());
    }

    void literal(std::u32string_view text)
    {
        for (char32_t c : text)
            emit(c == U'\r' ? U'\n' : c);
    }

    std::size_t entityAt(std::u32string_view html, std::size_t i)
    {
        // The last index tried is i + 11, which leaves a body of 10 characters. The bound also
        // keeps a text full of & from being scanned to its end for each one.
        const std::size_t limit = std::min(html.size(), i + 2 + kMaxEntityLength);
        for (std::size_t j = i + 1; j < limit; ++j) {
            if (html[j] == U';') {
                if (auto c = entity(html.substr(i + 1, j - i - 1))) {
                    emit(*c);
                    return j + 1;
                }
                break;
            }
        }
        // Only the & is written; what follows is read as usual, so a tag right after it still
        // works.
        emit(U'&');
        return i + 1;
    }

    std::size_t tag(std::u32string_view html, std::size_t i)
    {
        // The tag ends at the first '>'; a '<' before it means this one was never closed.
        std::size_t end = i + 1;
        while (end < html.size() && html[end] != U'>' && html[end] != U'<')
            ++end;
        if (end >= html.size() || html[end] == U'<') {
            // Only the < is consumed: in "a < b <i>c" the first < is shown and <i> is still
            // recognised.
            emit(U'<');
            return i + 1;
        }
        const std::u32string_view whole = html.substr(i, end - i + 1);
        const std::optional<Tag> parsed = parseTag(html.substr(i + 1, end - i - 1));
        // The stack counts the base entry too, so a size above kMaxDepth means kMaxDepth tags are
        // already open. Closing tags are exempt, or the stack could not shrink again.
        if (!parsed || !isKnown(parsed->name) || (!parsed->closing && m_stack.size() > HtmlParser::kMaxDepth)) {
            literal(whole);
            return end + 1;
        }
        apply(*parsed);
        return end + 1;
    }

    void apply(const Tag& tag)
    {
        if (tag.name == "br") {
            if (!tag.closing)
                emit(U'\n');
            return;
        }
        if (tag.closing) {
            // Searches from the innermost tag down to index 1, leaving out the base. With three
            // entries k takes the values 2 and 1.
            for (std::size_t k = m_stack.size(); k-- > 1;) {
                if (m_stack[k].name == tag.name) {
                    if (tag.name == "p") {
                        m_paragraphBreak = true;
                        // Copied before the resize below destroys the entry.
                        m_paragraphFormat = m_stack[k].format;
                    }
                    // Drops the matched tag and all those opened inside it: after "<b><i>x</b>"
                    // the text is neither bold nor italic, and a later </i> finds nothing to
                    // close.
                    m_stack.resize(k);
                    break;
                }
            }
            return;
        }
        TextFormat format = current();
        if (tag.name == "b")
            format.bold = true;
        else if (tag.name == "i")
            format.italic = true;
        else if (tag.name == "u")
            format.underline = true;
        // Attributes apply in order to the copied format. A refused value leaves what was
        // inherited or set before, and a repeated relative size adds up.
        for (const Attribute& a : tag.attributes) {
            if (tag.name == "font" && a.name == "color") {
                if (auto color = parseColor(a.value))
                    format.color = *color;
            } else if (tag.name == "font" && a.name == "size") {
                if (auto size = parseSize(a.value, format.size))
                    format.size = *size;
            } else if (tag.name == "font" && a.name == "face") {
                if (!a.value.empty() && a.value.size() <= 128)
                    format.font = encodeUtf8(a.value);
            } else if (tag.name == "p" && a.name == "align") {
                if (auto align = parseAlign(a.value))
                    format.align = *align;
            }
        }
        if (tag.name == "p") {
            m_paragraphBreak = true;
            // Taken before the push, so the line feed ahead of the paragraph has the surrounding
            // format, not the paragraph's own alignment.
            m_paragraphFormat = current();
        }
        m_stack.push_back({tag.name, std::move(format)});
    }

    std::size_t m_maxChars;
    std::vector<Open> m_stack;
    StyledText m_out;
    bool m_paragraphBreak = false;
    // Meaningful only while m_paragraphBreak is set: the format of the line feed to come.
    TextFormat m_paragraphFormat;
};

} // namespace

// For 100 characters of text the limit is 100 * 16 + 4096 = 5696 code points of markup. Comparing
// before multiplying keeps a huge maxChars from wrapping to a small limit.
StyledText HtmlParser::parse(std::string_view html, const TextFormat& base, std::size_t maxChars)
{
    // Markup takes room too: decode well past what the text may hold, but not without end.
    const std::size_t limit = maxChars > (SIZE_MAX - 4096) / 16 ? SIZE_MAX : maxChars * 16 + 4096;
    const std::u32string decoded = decodeUtf8(html, limit);
    return Parser(base, maxChars).run(decoded);
}

} // namespace kv::platform
