/*
 * Pins the results of the StringUtil helpers with small literal cases: splitting and escaping
 * markup, character sets, padding, counting up codes, and name checks. The helpers are static
 * calls with no state between them, so each line stands alone. Many cases cover null, empty and
 * multi-byte input, where null and empty do not always mean the same.
 */
#include "base/StringUtil.h"

#include <gtest/gtest.h>

namespace kv::base {
namespace {

using Pieces = std::vector<std::string>;

TEST(StringUtil, SpritHtml)
{
    // Text and tags alternate, starting and ending with text, so a string that ends in a tag
    // yields a last empty piece.
    EXPECT_EQ(StringUtil::spritHtml("a<b>c</b>"), (Pieces{"a", "<b>", "c", "</b>", ""}));
    EXPECT_EQ(StringUtil::spritHtml("plain"), (Pieces{"plain"}));
    EXPECT_EQ(StringUtil::spritHtml(""), (Pieces{""}));
    EXPECT_EQ(StringUtil::spritHtml("<>x"), (Pieces{"", "<>", "x"}));
    // A newline between "<" and ">" keeps them from forming a tag, so that stretch stays in the
    // text piece.
    EXPECT_EQ(StringUtil::spritHtml("a<b\nc>d<i>"), (Pieces{"a<b\nc>d", "<i>", ""}));
    EXPECT_EQ(StringUtil::spritHtml("<a<b>"), (Pieces{"", "<a<b>", ""}));
}

TEST(StringUtil, HtmlRender)
{
    // The pair \r\n becomes one <br>, not two.
    EXPECT_EQ(StringUtil::htmlRender("a<b>&\r\nc"), "a&lt;b&gt;&#38;<br>c");
    EXPECT_EQ(StringUtil::htmlRender("x\ny\rz\"'"), "x<br>y<br>z\"'");
    // An ampersand is escaped even where it already starts an entity, so rendering twice escapes
    // twice.
    EXPECT_EQ(StringUtil::htmlRender("&lt;"), "&#38;lt;");
}

TEST(StringUtil, CharacterSets)
{
    EXPECT_TRUE(StringUtil::containsChar("kit", ""));
    EXPECT_TRUE(StringUtil::containsChar("kit", std::nullopt));
    EXPECT_FALSE(StringUtil::containsChar("kit", "xyz"));
    EXPECT_TRUE(StringUtil::containsChar("坏蛋", "蛋x"));
    // Empty text consists of any set, but non-empty text never consists of an empty or null one.
    // In containsChar above, an empty or null set counts as contained.
    EXPECT_TRUE(StringUtil::consistsOf("", "ab"));
    EXPECT_FALSE(StringUtil::consistsOf("ab", ""));
    EXPECT_FALSE(StringUtil::consistsOf("ab", std::nullopt));
    EXPECT_TRUE(StringUtil::consistsOf("abba", "ab"));
    EXPECT_FALSE(StringUtil::consistsOf("abc", "ab"));
}

TEST(StringUtil, Padding)
{
    EXPECT_EQ(StringUtil::repeatTo("ab", 5), "ababa");
    EXPECT_EQ(StringUtil::repeatTo("", 5), "");
    EXPECT_EQ(StringUtil::repeatTo("ab", 0), "");
    // The length counts characters, not UTF-8 bytes.
    EXPECT_EQ(StringUtil::repeatTo("坏蛋", 3), "坏蛋坏");
    EXPECT_EQ(StringUtil::lpad("7", 3, "0"), "007");
    // Three characters are missing, so "xy" is repeated and cut to "xyx".
    EXPECT_EQ(StringUtil::rpad("ab", 5, "xy"), "abxyx");
    // Text already longer than the width is returned whole.
    EXPECT_EQ(StringUtil::lpad("1234", 3, "0"), "1234");
    EXPECT_EQ(StringUtil::repeat("ab", 3), "ababab");
    EXPECT_EQ(StringUtil::repeat("ab", -1), "");
}

TEST(StringUtil, AutoNumber)
{
    // With codeAt -1 counting starts at the last character and carries to the left within each
    // character's own kind. "Z9" turns 9 into 0 and carries, Z turns into A and carries again, and
    // a new A goes in front: "AA0". With codeAt 0 only the first character of "12" moves, giving
    // "22". A carry or start on another character, or a start past the end, gives "".
    const struct {
        OptionalText code;
        std::int32_t codeAt;
        const char* expected;
    } cases[] = {
        {"", -1, "1"},     {std::nullopt, -1, "1"}, {"a8", -1, "a9"}, {"a9", -1, "b0"}, {"9", -1, "10"},
        {"zz", -1, "aaa"}, {"Z9", -1, "AA0"},       {"Az", -1, "Ba"}, {"12", 0, "22"},  {"a-", -1, ""},
        {"ab", 5, ""},     {"-9", -1, ""},          {"@", -1, ""},    {"0", -1, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code ? std::string(*c.code) : "null");
        EXPECT_EQ(StringUtil::autoNumber(c.code, c.codeAt), c.expected);
    }
}

TEST(StringUtil, Names)
{
    EXPECT_EQ(StringUtil::forbiddenNameChars().size(), 33u);
    EXPECT_TRUE(StringUtil::checkNameString("Hero_01"));
    EXPECT_TRUE(StringUtil::checkNameString("英雄"));
    for (char16_t c : StringUtil::forbiddenNameChars()) {
        std::u16string name = u"ab";
        // Placed between two accepted letters, so only this character can cause the refusal.
        name.insert(1, 1, c);
        std::string utf8;
        // The three bytes are U+3000 in UTF-8, so a further non-ASCII character in the list would
        // need an encoding of its own here.
        for (char16_t u : name)
            utf8 += u < 0x80 ? std::string(1, static_cast<char>(u)) : std::string("\xE3\x80\x80");
        SCOPED_TRACE(utf8);
        EXPECT_FALSE(StringUtil::checkNameString(utf8));
    }
}

TEST(StringUtil, SmallHelpers)
{
    EXPECT_EQ(StringUtil::getResLibStringByResID("img@ui/a.png"), "ui/a.png");
    EXPECT_EQ(StringUtil::getResLibStringByResID("a@b@c"), "c");
    EXPECT_EQ(StringUtil::getResLibStringByResID("plain"), "plain");
    EXPECT_EQ(StringUtil::trim("  x y \r\n"), "x y");
    EXPECT_EQ(StringUtil::trim(" \t\f "), "");
    EXPECT_EQ(StringUtil::nullTo(std::nullopt), "");
    EXPECT_EQ(StringUtil::nullTo(std::nullopt, "x"), "x");
    // Only null is replaced; an empty string is kept.
    EXPECT_EQ(StringUtil::nullTo("", "x"), "");
    EXPECT_TRUE(StringUtil::isEmpty(std::nullopt));
    EXPECT_TRUE(StringUtil::isEmpty(""));
    EXPECT_FALSE(StringUtil::isEmpty(" "));
}

} // namespace
} // namespace kv::base
