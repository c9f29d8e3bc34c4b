#include "hud/ticker/TickerText.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Utf16.h"
#include "hud/ticker/RunningTextUI.h"
#include "platform/Log.h"
#include "tests/hud/TickerTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::hud {
namespace {

std::string plain(const TickerLine& line)
{
    std::string text;
    for (const TickerRun& run : line)
        text += run.text;
    return text;
}

struct HostileCase {
    const char* name;
    std::string html;
    TickerLine expected;
};

// Whatever the server writes, the walk ends and anything that is not a drawn font run stays as written.
TEST(TickerText, MarkupItDoesNotDrawStaysText)
{
    const std::vector<HostileCase> cases = {
        {"unterminated open tag", "before <font color='#ff0000' and on", {{"before <font color='#ff0000' and on", {}}}},
        {"stray close tag", "a</font>b", {{"a</font>b", {}}}},
        {"close without text", "</font>", {{"</font>", {}}}},
        {"bad colour digits", "<font color='#gg0000'>x</font>", {{"<font color='#gg0000'>x</font>", {}}}},
        {"short colour", "<font color='#fff'>x</font>", {{"<font color='#fff'>x</font>", {}}}},
        {"other attribute", "<font size='9'>x</font>", {{"<font size='9'>x</font>", {}}}},
        {"other tag", "<b>bold</b>", {{"<b>bold</b>", {}}}},
        {"image tag", "<img src='x.png'>", {{"<img src='x.png'>", {}}}},
        {"mixed quotes", "<font color='#ff0000\">x</font>", {{"<font color='#ff0000\">x</font>", {}}}},
        {"unclosed run", "<font color='#00ff00'>green", {{"green", 0x00FF00}}},
        {"good run", "a<font color=\"#00FF00\">b</font>c", {{"a", {}}, {"b", 0x00FF00}, {"c", {}}}},
        {"nested runs",
         "<font color='#111111'>a<font color='#222222'>b</font>c</font>",
         {{"a", 0x111111}, {"b", 0x222222}, {"c", 0x111111}}},
        {"lone less-than", "<<<<", {{"<<<<", {}}}},
        {"empty", "", {}},
    };
    for (const HostileCase& c : cases)
        EXPECT_EQ(TickerText::parse(c.html, test::demoNames()), c.expected) << c.name;
}

TEST(TickerText, DeepNestingEndsAndKeepsTheText)
{
    std::string html;
    for (int i = 0; i < 1000; ++i)
        html += "<font color='#010203'>";
    html += "core";
    const TickerLine line = TickerText::parse(html, test::demoNames());
    const std::string text = plain(line);
    EXPECT_NE(text.find("core"), std::string::npos);
    EXPECT_LT(line.size(), 4U);
}

TEST(TickerText, MarkersBecomeColouredNamesInOnePass)
{
    const TickerLine line = TickerText::parse("Got [ia^sword] and [ia^sword], [is^wing] at [ir^7]!", test::demoNames());
    const TickerLine expected = {{"Got ", {}}, {"[Sword]", 0xC674FF}, {" and ", {}}, {"[Sword]", 0xC674FF},
                                 {", ", {}},   {"[Wing]", 0xFFB515},  {" at ", {}},  {"[Rank7]", 0xFF3131},
                                 {"!", {}}};
    EXPECT_EQ(line, expected);
}

TEST(TickerText, AReplacementIsNeverScannedAgain)
{
    const TickerLine line = TickerText::parse("[ia^loop]", test::demoNames());
    ASSERT_EQ(line.size(), 1U);
    EXPECT_EQ(line[0].text, "[[ia^sword]]");
    EXPECT_EQ(line[0].color, 0x123456U);
}

TEST(TickerText, UnknownOrBrokenMarkersStayAsWritten)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[ia^nothing]", "[ia^nothing]"},
        {"[is^none] left", "[is^none] left"},
        {"[ir^seven]", "[ir^seven]"},
        {"[ia^sword", "[ia^sword"},
        {"[ia^", "[ia^"},
        {"[ix^sword]", "[ix^sword]"},
        {"[ia^nothing][ia^sword]", "[ia^nothing][Sword]"},
    };
    for (const auto& [html, text] : cases)
        EXPECT_EQ(plain(TickerText::parse(html, test::demoNames())), text) << html;
}

TEST(TickerText, RankSevenIsRed)
{
    EXPECT_EQ(TickerText::colorOfRank(7), 0xFF3131U);
    EXPECT_EQ(TickerText::colorOfRank(0), 0xFFFFFFU);
    EXPECT_EQ(TickerText::colorOfRank(1), 0x75FF21U);
    EXPECT_EQ(TickerText::colorOfRank(3), 0x06C1FFU);
    EXPECT_EQ(TickerText::colorOfRank(6), 0xC674FFU);
    EXPECT_EQ(TickerText::colorOfRank(10), 0xFFB515U);
    EXPECT_EQ(TickerText::colorOfTier(6), 0xFFFFFFU);
    EXPECT_EQ(TickerText::colorOfTier(-1), 0xFFFFFFU);
}

std::vector<std::size_t> lengths(const TickerLine& line)
{
    std::vector<std::size_t> sizes;
    for (const TickerRun& run : line)
        sizes.push_back(run.text.size());
    return sizes;
}

// Markup that a walk from every "<font" or "[ia^" to the text's end would make quadratic: the text comes back as
// written, and no code longer than any real one is looked up.
TEST(TickerText, HostileRepetitionsAreTextAndLookUpOnlyShortCodes)
{
    std::string fonts;
    for (int i = 0; i < 160000; ++i)
        fonts += "<font";
    EXPECT_EQ(TickerText::parse(fonts, test::demoNames()), (TickerLine{{fonts, {}}}));

    std::size_t lookups = 0;
    std::size_t longest = 0;
    TickerNames counting;
    counting.item = [&](std::string_view code) -> std::optional<TickerName> {
        ++lookups;
        longest = std::max(longest, code.size());
        return std::nullopt;
    };
    std::string markers;
    for (int i = 0; i < 25000; ++i)
        markers += "[ia^";
    EXPECT_EQ(plain(TickerText::parse(markers, counting)), markers);
    EXPECT_EQ(lookups, 0U);
    markers += "]";
    EXPECT_EQ(plain(TickerText::parse(markers, counting)), markers);
    // Only the markers near the one ']' have a code short enough to be a name.
    EXPECT_EQ(lookups, TickerText::kMaxCodeBytes / 4 + 1);
    EXPECT_LE(longest, TickerText::kMaxCodeBytes);
}

TEST(TickerText, LongRunsAreHalvedIntoFields)
{
    EXPECT_EQ(lengths(TickerText::splitForFields({{std::string(30, 'a'), {}}}, 30)), (std::vector<std::size_t>{30}));
    EXPECT_EQ(lengths(TickerText::splitForFields({{std::string(31, 'a'), {}}}, 30)),
              (std::vector<std::size_t>{15, 16}));
    EXPECT_EQ(lengths(TickerText::splitForFields({{std::string(61, 'a'), {}}}, 30)),
              (std::vector<std::size_t>{30, 15, 16}));
    // Counted in UTF-16 units: 31 Chinese characters split like 31 letters, and keep their colour.
    std::string han;
    for (int i = 0; i < 31; ++i)
        han += "\xE5\xAD\x97";
    const TickerLine split = TickerText::splitForFields({{han, 0xFF0000}}, 30);
    ASSERT_EQ(split.size(), 2U);
    EXPECT_EQ(split[0].text.size(), 15U * 3);
    EXPECT_EQ(split[1].text.size(), 16U * 3);
    EXPECT_EQ(split[1].color, 0xFF0000U);
}

// The ticker is shown centred: from the layout its band lies across the middle of the 1152-wide design, below
// the top bar, and a line starts at the band's right edge, where the band's clip begins.
TEST(RunningText, ShownCentredTheBandLiesOnTheScreenAndALineEntersAtItsRightEdge)
{
    test::TickerStage stage;
    const std::shared_ptr<RunningTextUI>& ticker = stage.ticker;
    ASSERT_NE(ticker->pointText(), nullptr);
    const scene::DisplayObject* point = ticker->pointText()->parent();
    ASSERT_NE(point, nullptr);
    constexpr double kCentreX = 1152 / 2.0;
    constexpr double kCentreY = 768 / 2.0;
    const double left = kCentreX + point->x() + ticker->stripLeft();
    const double right = kCentreX + point->x() + ticker->stripRight();
    EXPECT_GE(left, 0);
    EXPECT_LE(right, 1152);
    EXPECT_DOUBLE_EQ(left + right, 1152);
    const double top = kCentreY + point->y() + RunningTextUI::BG_Y;
    EXPECT_GE(top, 52);
    EXPECT_LE(top + 40, 768);
    EXPECT_DOUBLE_EQ(ticker->pointText()->x(), ticker->stripRight());
    ticker->recoveryToInit();
}

// An announcement far past any real one is cut, and the ticker makes a bounded number of fields (each its own
// texture) for it; the cut is logged.
TEST(RunningText, AHugeAnnouncementIsCutToBoundedFields)
{
    test::TickerStage stage;
    const std::shared_ptr<RunningTextUI>& ticker = stage.ticker;
    ASSERT_NE(ticker->pointText(), nullptr);
    std::string fonts;
    for (int i = 0; i < 160000; ++i)
        fonts += "<font";
    std::string colours;
    for (int i = 0; i < 2000; ++i)
        colours += "<font color='#ff0000'>a</font>b";
    // Within the length bound, names make the most pieces: each marker and the letter after it two fields.
    TickerNames names;
    names.item = [](std::string_view code) { return std::optional<TickerName>(TickerName{std::string(code), 0xFF}); };
    ticker->setNames(names);
    std::string named;
    for (int i = 0; i < 285; ++i)
        named += "[ia^x]y";
    const std::string cases[] = {std::string(100 * 1024, 'A'), fonts, colours, named};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        platform::LogCapture capture;
        ticker->recoveryToInit();
        ASSERT_TRUE(ticker->addMessage(text));
        ticker->onEnterFrame();
        EXPECT_TRUE(capture.contains("RunningTextUI: an announcement of"));
        const auto& fields = ticker->textArr();
        EXPECT_FALSE(fields.empty());
        EXPECT_LE(fields.size(), RunningTextUI::MAX_FIELDS);
        std::size_t units = 0;
        for (const auto& field : fields)
            units += base::utf16Length(field->text());
        EXPECT_LE(units, RunningTextUI::MAX_MESSAGE_UNITS);
    }
    ticker->recoveryToInit();
}

// A line scrolls by the run speed each frame on the fields it was given until its end has passed the band's
// left edge; that frame lets it go and the next takes the following line onto the kept fields.
TEST(RunningText, ALineScrollsOnItsOwnFieldsUntilItsEndHasPassed)
{
    test::TickerStage stage;
    const std::shared_ptr<RunningTextUI>& ticker = stage.ticker;
    ASSERT_NE(ticker->pointText(), nullptr);
    ASSERT_TRUE(ticker->addMessage("first <font color='#ff0000'>line</font> of news"));
    ASSERT_TRUE(ticker->addMessage("second"));
    ticker->onEnterFrame();
    ASSERT_EQ(ticker->queued(), 1U);
    ASSERT_EQ(ticker->textArr().size(), 3U);
    const std::vector<std::shared_ptr<ui::KvTextField>> first = ticker->textArr();
    const ui::KvTextField& last = *first.back();
    for (int frames = 0;; ++frames) {
        ASSERT_LT(frames, 10000);
        const double x = ticker->pointText()->x() - ticker->runSpeed();
        const bool passes = x + last.x() + last.width() < ticker->stripLeft();
        ticker->onEnterFrame();
        if (passes) {
            EXPECT_TRUE(ticker->textArr().empty());
            break;
        }
        EXPECT_EQ(ticker->textArr(), first);
        EXPECT_DOUBLE_EQ(ticker->pointText()->x(), x);
        EXPECT_EQ(ticker->queued(), 1U);
    }
    ticker->onEnterFrame();
    ASSERT_EQ(ticker->textArr().size(), 1U);
    EXPECT_EQ(ticker->textArr().front()->text(), "second");
    EXPECT_EQ(ticker->queued(), 0U);
    EXPECT_DOUBLE_EQ(ticker->pointText()->x(), ticker->stripRight() - ticker->runSpeed());
    ticker->recoveryToInit();
}

} // namespace
} // namespace kv::hud
