/*
 * Checks how kept arena messages are turned into report lines: their order, the sentence for each
 * kind and the time text. Sentences come from the text pack that SetUp installs, so the expected
 * strings are those templates with names and ranks filled in.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "base/JSONUtil.h"
#include "game/arena/ArenaManager.h"
#include "game/arena/ArenaReports.h"
#include "tests/support/TestRun.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {
namespace {

using namespace net::messages;

// The attacker is A and the defender D by default, so a sentence shows which side's name it took.
std::shared_ptr<WarMsg> msg(std::uint32_t type, std::int32_t atTime, std::int32_t from = 0, std::int32_t to = 0)
{
    auto m = std::make_shared<WarMsg>();
    m->msgType = type;
    m->atTime = atTime;
    m->rankFrom = from;
    m->rankTo = to;
    m->attackName = "A";
    m->defendName = "D";
    return m;
}

class ArenaReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto pack = std::make_shared<rapidjson::Document>();
        // Keys 1 to 5 match the message types; key 6 serves type 1 when the rank did not change.
        base::JSONUtil::parse(*pack, R"({"ArenaUI": {"1": "beat _%0_ to _%1_", "2": "lost to _%0_",
            "3": "_%0_ took _%1_", "4": "_%0_ failed", "5": "_%0_ over _%1_", "6": "beat _%0_"}})");
        ui::DiversityManager::init(pack);
    }
    kv::test::UiRun m_run;
};

TEST_F(ArenaReportsTest, NewestFirst)
{
    std::vector<ArenaReports::Msg> kept;
    // Shuffled, so neither keeping nor merely reversing the order would pass.
    for (const std::int32_t at : {100, 300, 200, 500, 400})
        kept.push_back(msg(1, at));
    std::vector<std::int32_t> order;
    for (const auto& m : ArenaReports::newestFirst(kept))
        order.push_back(m->atTime);
    EXPECT_EQ(order, (std::vector<std::int32_t>{500, 400, 300, 200, 100}));
}

TEST_F(ArenaReportsTest, SentencesByKindAndRankChange)
{
    struct Case {
        std::uint32_t type;
        std::int32_t from, to;
        const char* shown;
    };
    // A win from 12 to 12 uses text 6 without a rank, while 12 to 9 uses text 1 and names 9. Types
    // 0 and 9 have no sentence and give an empty string.
    for (const Case& c : {Case{1, 12, 12, "beat D"}, Case{1, 12, 9, "beat D to 9"}, Case{2, 3, 3, "lost to D"},
                          Case{3, 4, 9, "A took 9"}, Case{4, 1, 1, "A failed"}, Case{5, 2, 1, "A over D"},
                          Case{0, 1, 1, ""}, Case{9, 1, 1, ""}})
        EXPECT_EQ(ArenaReports::sentence(*msg(c.type, 0, c.from, c.to)), c.shown) << c.type;
}

TEST_F(ArenaReportsTest, ANameWithMarkupIsShownAsTyped)
{
    auto m = msg(2, 0);
    m->defendName = "<font color='#f00'>x";
    // The angle brackets of the name are escaped, so it cannot open a tag; quotes and the hash
    // sign stay as they are.
    EXPECT_EQ(ArenaReports::sentence(*m), "lost to &lt;font color='#f00'&gt;x");
}

TEST_F(ArenaReportsTest, TimesWithoutLeadingZeros)
{
    const char* before = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer from getenv. The time zone belongs to
    // the whole process, so it is put back at the end, and unset again if it was not set before.
    const std::string saved = before ? before : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // Five past nine reads 9:5: neither hours nor minutes are padded, and two blanks part date and
    // time.
    EXPECT_EQ(ArenaReports::timeText(1772874300), "3-7  9:5");
    EXPECT_EQ(ArenaReports::timeText(1798761540), "12-31  23:59");
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace kv::game
