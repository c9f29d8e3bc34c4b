// An announcement like one the ticker has shown before allocates nothing: it is parsed into the queue's kept
// lines and shown on the kept fields (counted by tests/counting/).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "hud/ticker/RunningTextUI.h"
#include "hud/ticker/TickerText.h"
#include "tests/counting/CountedNew.h"
#include "tests/hud/TickerTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutLibrary.h"

using kv::test::gHeap;

namespace kv::hud {
namespace {

void expectCounterCounts()
{
    gHeap.allocations = 0;
    gHeap.counting = true;
    std::string probe(100, 'x');
    gHeap.counting = false;
    ASSERT_EQ(gHeap.allocations.load(), 1) << probe;
}

struct ShapeCase {
    const char* name;
    std::string first;
    std::string second;
};

// Parsed and cut into field pieces over the lines a first announcement left, a second of its shape (or
// shorter) takes no memory, and reads as it would into new lines.
TEST(TickerAllocation, ALineOfAShapeParsedBeforeIsParsedIntoItsRoom)
{
    expectCounterCounts();
    const TickerNames names = test::demoNames();
    const ShapeCase cases[] = {
        {"plain", "first line of news", "other text of news"},
        {"nested colours", "a <font color='#ff0000'>red <font color='#00ff00'>green</font></font> end",
         "b <FONT COLOR=\"#0000ff\">blu <font color='#123456'>other</font></font> fin"},
        {"markers", "got [ia^sword] and [is^wing] at [ir^7]", "won [ia^sword] and [is^wing] at [ir^3]"},
        {"unnamed marker", "lost [ia^none] here", "kept [ia^none] here"},
        {"halved runs", std::string(70, 'a') + "<font color='#ff0000'>" + std::string(40, 'b') + "</font>",
         std::string(70, 'c') + "<font color='#00ff00'>" + std::string(40, 'd') + "</font>"},
        {"shorter", "a longer first announcement of news", "<font color='#ff0000'>short</font>"},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TickerLine line;
        TickerLine runs;
        TickerLine pieces;
        TickerText::parse(c.first, names, line, runs);
        TickerText::splitForFields(line, RunningTextUI::MAX_CODE, pieces);
        gHeap.allocations = 0;
        gHeap.counting = true;
        TickerText::parse(c.second, names, line, runs);
        TickerText::splitForFields(line, RunningTextUI::MAX_CODE, pieces);
        gHeap.counting = false;
        EXPECT_EQ(gHeap.allocations.load(), 0);
        const TickerLine expected = TickerText::parse(c.second, names);
        EXPECT_EQ(line, expected);
        EXPECT_EQ(pieces, TickerText::splitForFields(expected, RunningTextUI::MAX_CODE));
    }
}

// The ticker's frames until the line on show has passed and the next one is on the strip.
void scrollToNextLine(RunningTextUI& ticker)
{
    for (int frames = 0; frames < 10000; ++frames) {
        ticker.onEnterFrame();
        if (ticker.textArr().empty()) {
            ticker.onEnterFrame();
            return;
        }
    }
}

std::vector<TickerRun> shown(const RunningTextUI& ticker)
{
    std::vector<TickerRun> runs;
    for (const auto& field : ticker.textArr())
        runs.push_back({field->text(), field->color()});
    return runs;
}

// After an announcement of four fields, the next of its shape is queued, parsed, laid on the kept fields (each
// draws its new text into the texture it has) and scrolled on without an allocation, and the strip shows its
// texts in its colours.
TEST(TickerAllocation, ASecondLineOfTheSameShapeAllocatesNothing)
{
    test::TickerStage stage;
    const std::shared_ptr<RunningTextUI>& ticker = stage.ticker;
    ASSERT_NE(ticker->pointText(), nullptr);
    ticker->setNames(test::demoNames());
    const std::string text = "news <font color='#ff0000'>red</font> and [ia^sword]";
    const std::vector<TickerRun> expected{{"news ", RunningTextUI::TEXT_COLOR},
                                          {"red", 0xFF0000},
                                          {" and ", RunningTextUI::TEXT_COLOR},
                                          {"[Sword]", TickerText::colorOfRank(4)}};
    ASSERT_TRUE(ticker->addMessage(text));
    ticker->onEnterFrame();
    ASSERT_EQ(shown(*ticker), expected);
    const std::vector<std::shared_ptr<ui::KvTextField>> fields = ticker->textArr();
    expectCounterCounts();

    gHeap.allocations = 0;
    gHeap.counting = true;
    const bool queued = ticker->addMessage("wens <font color='#00ff00'>der</font> dna [is^wing]");
    scrollToNextLine(*ticker);
    gHeap.counting = false;
    ASSERT_TRUE(queued);
    EXPECT_EQ(gHeap.allocations.load(), 0);
    EXPECT_EQ(shown(*ticker), (std::vector<TickerRun>{{"wens ", RunningTextUI::TEXT_COLOR},
                                                      {"der", 0x00FF00},
                                                      {" dna ", RunningTextUI::TEXT_COLOR},
                                                      {"[Wing]", TickerText::colorOfTier(5)}}));
    EXPECT_EQ(ticker->textArr(), fields);
    EXPECT_EQ(ticker->queued(), 0U);
    EXPECT_DOUBLE_EQ(ticker->pointText()->x(), ticker->stripRight() - ticker->runSpeed());

    // A line of fewer pieces leaves the others off the strip; a longer one after it shows them again.
    ASSERT_TRUE(ticker->addMessage("<font color='#00ff00'>one</font>"));
    ASSERT_TRUE(ticker->addMessage(text));
    scrollToNextLine(*ticker);
    EXPECT_EQ(shown(*ticker), (std::vector<TickerRun>{{"one", 0x00FF00}}));
    for (std::size_t i = 1; i < fields.size(); ++i)
        EXPECT_EQ(fields[i]->parent(), nullptr);
    scrollToNextLine(*ticker);
    EXPECT_EQ(shown(*ticker), expected);
    EXPECT_EQ(ticker->textArr(), fields);
    ticker->recoveryToInit();
}

} // namespace
} // namespace kv::hud
