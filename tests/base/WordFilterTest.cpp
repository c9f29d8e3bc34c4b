#include "base/WordFilter.h"

#include <gtest/gtest.h>

#include "tests/support/TestRun.h"

namespace kv::base {
namespace {

class WordFilterTest : public ::testing::Test {
protected:
    kv::test::BaseRun m_run;
};

TEST_F(WordFilterTest, GroupsByFirstCharacterInListOrder)
{
    WordFilter::init({"ab", "abd", "xy", "ab", "坏蛋"});
    EXPECT_EQ(WordFilter::firstWordArr(), (std::vector<std::string>{"a", "x", "坏"}));
    EXPECT_EQ(WordFilter::filter().at("a"), (std::vector<std::string>{"ab", "abd"}));
    EXPECT_EQ(WordFilter::filter().at("坏"), (std::vector<std::string>{"坏蛋"}));
}

TEST_F(WordFilterTest, ReplaceText)
{
    struct Case {
        std::vector<std::string> words;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {{"ad"}, "adxabad", "**xab**"},
        {{"ad"}, "abad", "ab**"}, // found past the first "a"
        {{"kit"}, "kitxKIT", "***x***"},
        {{"kit"}, "KITxkit", "***x***"}, // case ignored in comparison too
        {{"坏蛋"}, "你是坏,蛋吗", "你是坏,蛋吗"}, // the ASCII comma is not special
        {{"坏蛋"}, "你是坏.蛋吗", "你是**吗"}, // special inside the word is dropped
        {{"坏蛋"}, "你是坏。 蛋吗", "你是**吗"},
        {{"坏蛋"}, "坏蛋!坏蛋", "**!**"}, // special outside a match stays
        {{"ad"}, "ad abad", "** ab**"},
        {{"ad"}, ".a.d.", ".**."},
        {{"ab", "abd"}, "abdx abx", "***x **x"}, // the longest word at a position wins
        {{"ab", "abcd"}, "ab..x", "**..x"},
        {{"ＡＢ"}, "ａｂ", "**"},
        {{"ad"}, "", ""},
        {{"ad"}, "你好 world", "你好 world"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WordFilter::clearAll();
        WordFilter::init(c.words);
        EXPECT_EQ(WordFilter::replaceText(c.text), c.expected);
    }
}

TEST_F(WordFilterTest, IsUnlawful)
{
    WordFilter::init({"坏蛋", "kit"});
    EXPECT_FALSE(WordFilter::isUnlawful("好人"));
    EXPECT_TRUE(WordFilter::isUnlawful("你是坏蛋"));
    EXPECT_TRUE(WordFilter::isUnlawful("sKit", true));
}

TEST_F(WordFilterTest, EmptyListAndEmptyLinesChangeNothing)
{
    EXPECT_EQ(WordFilter::replaceText("a.b c!"), "a.b c!");
    WordFilter::init({});
    WordFilter::init({"", ""});
    EXPECT_TRUE(WordFilter::firstWordArr().empty());
    EXPECT_EQ(WordFilter::replaceText("a.b c!"), "a.b c!");
    EXPECT_FALSE(WordFilter::isUnlawful("a.b c!"));
}

TEST_F(WordFilterTest, ReplaceHtmlLeavesMarkupAlone)
{
    WordFilter::init({"坏蛋", "ff"});
    EXPECT_EQ(WordFilter::replaceHTML("<font color=\"#ff0000\">坏蛋</font>"), "<font color=\"#ff0000\">**</font>");
    EXPECT_EQ(WordFilter::replaceHTML("ff<b>x ff</b>ff"), "**<b>x **</b>**");
    EXPECT_EQ(WordFilter::replaceHTML("坏\n坏蛋"), "坏\n**");
    EXPECT_EQ(WordFilter::replaceHTML("<b unclosed 坏蛋"), "<b unclosed **");
    EXPECT_EQ(WordFilter::replaceHTML("x<b>y < 坏蛋 <i>z</i>"), "x<b>y < ** <i>z</i>");
    EXPECT_EQ(WordFilter::replaceHTML("<b>坏<蛋</b>"), "<b>坏<蛋</b>");
    EXPECT_EQ(WordFilter::replaceHTML(""), "");
}

TEST_F(WordFilterTest, LengthsPastTheBoundsAreRefusedOrCut)
{
    const std::string longest(WordFilter::MAX_WORD_UNITS, 'w');
    WordFilter::init({std::string(10001, 'a') + "b", longest + "x", longest, "bad"});
    EXPECT_EQ(WordFilter::filter().count("a"), 0u) << "the overlong word is not used";
    EXPECT_EQ(WordFilter::filter().at("w"), std::vector<std::string>{longest});
    EXPECT_EQ(WordFilter::replaceText(std::string(20000, 'a') + "b"), std::string(WordFilter::MAX_TEXT_UNITS, 'a'));
    EXPECT_EQ(WordFilter::replaceText(longest), std::string(longest.size(), '*'));
    // A long line is filtered up to the bound and cut there; a name that long is unlawful.
    const std::string line = "bad" + std::string(1000000, 'x') + "bad";
    EXPECT_EQ(WordFilter::replaceText(line), "***" + std::string(WordFilter::MAX_TEXT_UNITS - 3, 'x'));
    EXPECT_TRUE(WordFilter::isUnlawful(std::string(WordFilter::MAX_TEXT_UNITS + 1, 'x')));
    EXPECT_FALSE(WordFilter::isUnlawful(std::string(WordFilter::MAX_TEXT_UNITS, 'x')));
    // Specials inside a word are seen through up to the bound.
    EXPECT_EQ(WordFilter::replaceText("b" + std::string(WordFilter::MAX_WORD_UNITS, '.') + "ad"), "***");
    const std::string spread = "b" + std::string(WordFilter::MAX_WORD_UNITS + 1, '.') + "ad";
    EXPECT_EQ(WordFilter::replaceText(spread), spread);
    // Unclosed tags are text; the words after them are still found.
    std::string html;
    for (int i = 0; i < 1500; ++i)
        html += "<a";
    EXPECT_EQ(WordFilter::replaceHTML(html + " bad<b>bad</b>"), html + " ***<b>***</b>");
}

} // namespace
} // namespace kv::base
