/*
 * Checks the named integer, boolean and text variables that the server keeps for the player and
 * for the system, the conditions that compare them, and the prompts that show them. The static
 * manager works on the current DynamicVarStore, and the cases fill its two sets before asking a
 * condition by name. Other cases cover updates by notification, the computed system date, the
 * change of server and the end of a run. The prompts are checked on a set of their own, with a
 * small text pack.
 */
#include <gtest/gtest.h>

#include "base/Environment.h"
#include "game/RunContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/DynamicVarStore.h"
#include "game/player/DynamicVars.h"
#include "net/messages/records/dynamicVars.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {
namespace {

class DynamicVarsTest : public ::testing::Test {
protected:
    RunContext context;
    DynamicVarStore store;
    void SetUp() override
    {
        reset();
        DynamicVarManager::regConditions();
    }
    void TearDown() override { reset(); }
    static void reset() { base::Environment::reset(); }
    static ConditionResult check(const char* name, const char* json)
    {
        rapidjson::Document doc;
        EXPECT_EQ(base::JSONUtil::parse(doc, json), "");
        // A name that is not registered becomes a failure with its own text, so a case that
        // expects an empty text reports it even where it expects a failure.
        return ConditionManager::checkCondition(name, doc).value_or(ConditionResult(false, "unregistered"));
    }
};

TEST_F(DynamicVarsTest, TheFourteenConditions)
{
    // n is 5 for the player and 1 for the system, so a condition that reads the wrong set gives a
    // wrong answer.
    DynamicVars& p = DynamicVarManager::playerVar();
    p.addIntVar("n", 5);
    p.addBoolVar("b", true);
    p.addStrVar("s", "abc");
    DynamicVarManager::systemVar().addIntVar("n", 1);
    struct Case {
        const char* name;
        const char* value;
        bool result;
    };
    // A variable that is not set counts as 0, false or an empty text. Each entry of a map has to
    // hold: n = 5 meets LE 5, but the unset x fails 0 <= -1. Texts are read as numbers where
    // possible, so "5" equals 5, while "five" counts as 0 and equals the unset x. For a boolean,
    // the text "false" counts as true because it is not empty. Text comparison heeds case.
    const Case cases[] = {
        {"playerIntGE", R"({"x": 0})", true},         {"playerIntGE", R"({"x": 1})", false},
        {"playerIntLT", R"({"x": 1})", true},         {"playerIntEQ", R"({"n": "5"})", true},
        {"playerIntEQ", R"({"n": "five"})", false},   {"playerIntEQ", R"({"x": "five"})", true},
        {"playerIntGT", R"({"n": 4.9})", true},       {"playerIntLE", R"({"n": 5, "x": -1})", false},
        {"playerIntGE", R"({"n": 5, "x": 0})", true}, {"playerIntGE", R"({})", true},
        {"playerBoolEQ", R"({"f": false})", true},    {"playerBoolEQ", R"({"b": "false"})", true},
        {"playerBoolEQ", R"({"b": 0})", false},       {"playerStrEQ", R"({"missing": ""})", true},
        {"playerStrEQ", R"({"s": "ABC"})", false},    {"playerStrEQ", R"({"s": "abc"})", true},
        {"systemIntEQ", R"({"n": 1})", true},         {"systemIntGT", R"({"n": 1})", false},
        {"systemIntGE", R"({"n": 2})", false},        {"systemIntLT", R"({"n": 2})", true},
        {"systemIntLE", R"({"n": 0})", false},        {"systemBoolEQ", R"({"b": true})", false},
        {"systemStrEQ", R"({"s": ""})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        const ConditionResult r = check(c.name, c.value);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.failDetail, "");
    }
}

TEST_F(DynamicVarsTest, NotificationsSetClearAndReplace)
{
    DynamicVars& p = DynamicVarManager::playerVar();
    p.addBoolVar("k", true);
    p.addStrVar("t", "x");
    // k exists as a boolean already; the kinds have separate names, so the integer k does not
    // touch it.
    net::KeyedMap<std::int32_t> ints;
    ints.set("k", 7);
    // The update adds to what is there, and the empty dictionaries leave the booleans and texts
    // alone.
    p.setVarsByCmd({}, ints, {});
    EXPECT_EQ(p.getIntVar("k"), 7);
    EXPECT_TRUE(p.getBoolVar("k"));
    EXPECT_EQ(p.getStrVar("t"), "x");

    // Clearing an integer leaves the boolean of the same name; an absent name changes nothing.
    p.clearVarsByCmd({}, {"k", "absent"}, {});
    // The default of -1 comes back only if the variable is really gone; a stored 0 would show as
    // 0.
    EXPECT_EQ(p.getIntVar("k", -1), -1);
    EXPECT_TRUE(p.getBoolVar("k"));

    net::messages::DynamicVars snapshot;
    snapshot.intVars.set("only", 1);
    // Unlike an update, a copy replaces all three kinds, so the boolean k and the text t disappear
    // too.
    p.copyFrom(snapshot);
    snapshot.intVars.set("only", 2); // no shared dictionary
    EXPECT_EQ(p.getIntVar("only"), 1);
    EXPECT_FALSE(p.getBoolVar("k"));
    EXPECT_EQ(p.getStrVar("t", "def"), "def");
    // The three headings appear even when a kind has no variables.
    EXPECT_EQ(p.getVarsShow(), "[BoolVar]\n[IntVar]\nonly=1\n[StrVar]\n");
    EXPECT_EQ(DynamicVars().getVarsShow(), "[BoolVar]\n[IntVar]\n[StrVar]\n");
}

TEST_F(DynamicVarsTest, TheSystemDateIsTheServersDate)
{
    base::Environment::setWallClock([] { return 1700000000000.0; }); // 2023-11-14 22:13:20 UTC
    DynamicVars& p = DynamicVarManager::playerVar();
    // A stored variable with the name of the system date does not hide the computed one, while the
    // empty name below is a name like any other.
    p.addStrVar("$sys_date$", "1999-01-01");
    p.addStrVar("", "empty name");
    const std::string date = p.getStrVar(DynamicVars::SYSTEM_DATE);
    EXPECT_EQ(date.size(), 10u);
    EXPECT_NE(date, "1999-01-01");
    // The day is left open because it depends on the time zone: at 22:13 UTC it is the 14th or
    // already the 15th.
    EXPECT_EQ(date.substr(0, 8), "2023-11-");
    EXPECT_EQ(p.getStrVar(""), "empty name");
}

TEST_F(DynamicVarsTest, SystemVariablesAreDroppedWhenTheServerChanges)
{
    DynamicVarManager::enterServer("1");
    DynamicVarManager::systemVar().addIntVar("event", 1);
    // Entering the same server again, as after a reconnect, keeps its variables; only another id
    // drops them.
    DynamicVarManager::enterServer("1");
    EXPECT_EQ(DynamicVarManager::systemVar().getIntVar("event"), 1);
    DynamicVarManager::enterServer("2");
    EXPECT_EQ(DynamicVarManager::systemVar().getIntVar("event"), 0);
}

// Each run has its own variables; between runs what is written is gone at the next call, and a variable
// condition then sees nothing.
TEST_F(DynamicVarsTest, TheVariablesBelongToTheRun)
{
    DynamicVarManager::playerVar().addIntVar("wins", 4);
    DynamicVarManager::enterServer("1");
    DynamicVarManager::systemVar().addIntVar("event", 1);
    EXPECT_TRUE(check("playerIntGE", R"({"wins": 4})").result);
    {
        // The second store takes the place of the first one, whose wins and event are out of reach
        // from here on.
        DynamicVarStore second;
        EXPECT_EQ(DynamicVarManager::playerVar().getIntVar("wins"), 0);
        EXPECT_EQ(DynamicVarManager::systemVar().getIntVar("event"), 0);
        DynamicVarManager::playerVar().addIntVar("wins", 9);
    }
    // The second run has ended and none is current: nothing written is kept, not even for the next call.
    DynamicVarManager::playerVar().addIntVar("wins", 9);
    // The 9 just written would satisfy this, so the failure shows that it was not kept.
    EXPECT_FALSE(check("playerIntGE", R"({"wins": 1})").result);
    EXPECT_EQ(DynamicVarManager::playerVar().getIntVar("wins"), 0);
}

// Requirement prompts: the pack's text for the comparison conString picks, the variable's name from the pack
// (or itself, escaped), the progress as "have/want", and doneString only when the requirement holds.
TEST(DynamicVarsPrompts, RequirementPromptsFollowTheComparisonAndTheVariable)
{
    kv::test::UiRun caseRun;
    auto pack = std::make_shared<rapidjson::Document>();
    // %0 takes the variable's name and %1 the progress. With kills at 3 and 4 wanted, the text for
    // var> gives 击杀≥3/4.
    ASSERT_EQ(base::JSONUtil::parse(*pack, R"({"Vars":{"kills":"击杀"},
        "ConditionPrompt":{"var>":"_%0_≥_%1_","var<":"_%0_≤_%1_","var=":"_%0_=_%1_","varIs":"是_%0_","varNot":"非_%0_"}})"),
              "");
    ui::DiversityManager::init(pack);
    DynamicVars vars;
    vars.addIntVar("kills", 3);
    vars.addIntVar("<b>", 1);
    vars.addBoolVar("flag", true);
    vars.addStrVar("city", "north");
    struct Case {
        const char* conString;
        std::int32_t want;
        const char* expected;
    };
    // ">" and ">=" share one text but not the comparison: at 3/3 only ">=" adds the mark. The same
    // goes for "<" and "<=". The other strings, the empty one and "!=" among them, are treated as
    // equality.
    const Case cases[] = {
        {">=", 3, "击杀≥3/3✓"}, {">=", 4, "击杀≥3/4"},  {">", 3, "击杀≥3/3"},  {">", 2, "击杀≥3/2✓"},
        {"<=", 3, "击杀≤3/3✓"}, {"<", 3, "击杀≤3/3"},   {"<", 4, "击杀≤3/4✓"}, {"", 3, "击杀=3/3✓"},
        {"=", 2, "击杀=3/2"},   {"!=", 3, "击杀=3/3✓"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.conString) + " " + std::to_string(c.want));
        EXPECT_EQ(vars.getIntVarHTML("kills", c.want, c.conString, "✓"), c.expected);
    }
    // A variable the pack does not name shows its own name, escaped; a missing one counts as 0.
    EXPECT_EQ(vars.getIntVarHTML("<b>", 1, ">=", "✓"), "&lt;b&gt;≥1/1✓");
    EXPECT_EQ(vars.getIntVarHTML("missing", 1, ">=", "✓"), "missing≥0/1");
    // The prompt names the variable, not its value; whether north is met shows only in the mark.
    EXPECT_EQ(vars.getStringVarHTML("city", "north", "✓"), "是city✓");
    EXPECT_EQ(vars.getStringVarHTML("city", "south", "✓"), "是city");
    // The wanted value picks the text, varIs for true and varNot for false. An unset boolean
    // counts as false and so meets a wanted false.
    EXPECT_EQ(vars.getBoolVarHTML("flag", true, "✓"), "是flag✓");
    EXPECT_EQ(vars.getBoolVarHTML("flag", false, "✓"), "非flag");
    EXPECT_EQ(vars.getBoolVarHTML("unset", false, "✓"), "非unset✓");
}

} // namespace
} // namespace kv::game
