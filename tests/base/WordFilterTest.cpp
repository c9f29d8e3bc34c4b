#include "base/WordFilter.h"

#include <gtest/gtest.h>

#include "base/BaseServices.h"
#include "base/Utf16.h"
#include "tests/support/TestRun.h"

namespace kv::base {
namespace {

class WordFilterTest : public ::testing::Test {
protected:
    kv::test::BaseRun m_run;

    // A table's next row starts from an empty list: the run's own lists, emptied.
    static void clearWords() { BaseServices::current()->forbiddenWords().clear(); }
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
        {{"a.b"}, "xa.by ab a..b", "x**y ** **"}, // a word's specials are seen through too
        {{"!!", "-"}, "a!!b-", "a!!b-"}, // a word of specials only is not used
        {{"b", "abc", "bcd"}, "abcd", "***d"}, // leftmost first, then the longest there
        {{"a", "aa", "aaa"}, "aaaaaaa", "*******"},
        {{"ba", "cba", "a"}, "cbab", "***b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clearWords();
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
    EXPECT_EQ(WordFilter::replaceText(std::string(WordFilter::MAX_TEXT_UNITS * 2, 'a') + "b"),
              std::string(WordFilter::MAX_TEXT_UNITS, 'a'));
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

// The hostile shapes of a list (every length of one letter, a word whose last unit never comes) against long
// lines: the results of the old per-position walk, which the automaton must keep.
TEST_F(WordFilterTest, HostileListsAgainstLongLines)
{
    std::vector<std::string> nested;
    for (std::size_t n = 1; n <= WordFilter::MAX_WORD_UNITS; ++n)
        nested.push_back(std::string(n, 'a'));
    nested.push_back(std::string(WordFilter::MAX_WORD_UNITS - 1, 'a') + "b");
    WordFilter::init(nested);
    EXPECT_TRUE(WordFilter::replaceText(std::string(20001, 'a')) == std::string(20001, '*'));
    clearWords();
    WordFilter::init({std::string(WordFilter::MAX_WORD_UNITS - 1, 'a') + "b", "bad"});
    const std::string line = std::string(20000, 'a') + "b";
    EXPECT_TRUE(WordFilter::replaceText(line) == std::string(20000 - (WordFilter::MAX_WORD_UNITS - 1), 'a') +
                                                     std::string(WordFilter::MAX_WORD_UNITS, '*'));
    // Two specials between every letter: the long word would hold more than MAX_WORD_UNITS of them.
    std::string spaced;
    for (int i = 0; i < 5000; ++i)
        spaced += "a..";
    spaced += "b";
    EXPECT_TRUE(WordFilter::replaceText(spaced) == spaced);
    WordFilter::init({"aab"});
    EXPECT_TRUE(WordFilter::replaceText(spaced) == spaced.substr(0, spaced.size() - 7) + "***");
}

// Random words and texts over a few letters and specials, against the longest-at-each-position walk.
TEST_F(WordFilterTest, AgreesWithThePositionWalk)
{
    const std::u16string letters = u"abAB.- ";
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::u16string> words;
        for (std::uint32_t w = 0, count = 1 + next(5); w < count; ++w) {
            std::u16string word;
            for (std::uint32_t n = 0, length = 1 + next(4); n < length; ++n)
                word += u"ab"[next(2)];
            words.push_back(word);
        }
        std::u16string text;
        for (std::uint32_t n = 0, length = next(30); n < length; ++n)
            text += letters[next(static_cast<std::uint32_t>(letters.size()))];
        // The walk: at each position the longest word, specials skipped once a word has begun.
        std::u16string expected;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t bestEnd = 0;
            std::size_t bestStars = 0;
            for (const std::u16string& word : words) {
                std::size_t j = i;
                std::size_t k = 0;
                while (j < text.size() && k < word.size()) {
                    if (WordFilter::foldCase(text[j]) == word[k]) {
                        ++k;
                        ++j;
                    } else if (k > 0 && WordFilter::isSpecial(text[j])) {
                        ++j;
                    } else {
                        break;
                    }
                }
                if (k == word.size() && k > bestStars) {
                    bestStars = k;
                    bestEnd = j;
                }
            }
            if (bestStars == 0) {
                expected += text[i++];
                continue;
            }
            expected.append(bestStars, u'*');
            i = bestEnd;
        }
        std::vector<std::string> list;
        for (const std::u16string& word : words)
            list.push_back(utf16ToUtf8(word));
        clearWords();
        WordFilter::init(list);
        SCOPED_TRACE(utf16ToUtf8(text));
        EXPECT_EQ(WordFilter::replaceText(utf16ToUtf8(text)), utf16ToUtf8(expected));
    }
}

} // namespace
} // namespace kv::base
