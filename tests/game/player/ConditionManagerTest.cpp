/*
 * Checks the registry of named conditions and the evaluation of condition maps, JSON objects whose
 * entries must all hold. The fixture registers three small functions, and each case passes a
 * parsed map through checkConditionMap or asks for one name with checkCondition. The cases cover
 * the order of failures, nested maps, the depth limit, the quiet check by holds, and functions
 * that change the registry while they run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/LooseJson.h"
#include "game/player/ConditionManager.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"

namespace kv::game {
namespace {

// A text that does not parse fails the case but does not stop it; the text is printed so that the
// bad one can be found.
rapidjson::Document parse(const char* text)
{
    rapidjson::Document doc;
    EXPECT_EQ(base::JSONUtil::parse(doc, text), "") << text;
    return doc;
}

class ConditionManagerTest : public ::testing::Test {
protected:
    kv::test::UiRun m_run;
    // The run whose tables the case fills.
    kv::game::test::TestRunContext m_tablesRun;

    void SetUp() override
    {
        ConditionManager::init();
        // Acts like a player of level 5: a value of 5 holds and 6 fails. A value that cannot be
        // read as a number counts as 10 and therefore fails too.
        ConditionManager::regConditionFunction("levelGE", [](const std::string& name, const base::JsonValue& v) {
            return ConditionResult(5 >= base::loose::toNumber(&v).value_or(10), name + " failed");
        });
        ConditionManager::regConditionFunction(
            "failA", [](const std::string&, const base::JsonValue&) { return ConditionResult(false, "A"); });
        ConditionManager::regConditionFunction(
            "failB", [](const std::string&, const base::JsonValue&) { return ConditionResult(false, "B"); });
    }

    static ConditionResult check(const char* json)
    {
        // The check takes a pointer, so the document stays in a local until the answer has been
        // returned.
        const auto doc = parse(json);
        return ConditionManager::checkConditionMap(&doc);
    }
};

TEST_F(ConditionManagerTest, ConditionMaps)
{
    struct Case {
        const char* json;
        bool result;
        const char* failDetail;
    };
    // Names without a function are passed over, and an empty or null map holds. systemCon opens a
    // nested map whose failure text comes out unchanged, however deep it lies. failA ignores its
    // value, so the nested 0 fails as well.
    const Case cases[] = {
        {"{}", true, ""},
        {"null", true, ""},
        {R"({"nobody": 1, "unknown": "x"})", true, ""},
        {R"({"levelGE": 5, "unknown": 1})", true, ""},
        {R"({"levelGE": 3, "failB": 1, "failA": 1})", false, "B"}, // the first failure in the text's order
        {R"({"failA": 1, "failB": 1})", false, "A"},
        {R"({"levelGE": 6})", false, "levelGE failed"},
        {R"({"systemCon": {"levelGE": 4, "systemCon": {"failA": 0}}})", false, "A"},
        {R"({"systemCon": {}})", true, ""},
        {R"({"systemCon": {"levelGE": 1}, "failB": 0})", false, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const ConditionResult r = check(c.json);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.failDetail, c.failDetail);
    }
}

TEST_F(ConditionManagerTest, RegistrationReplacesAndUnknownNamesAnswerNothing)
{
    const auto one = parse("1");
    EXPECT_FALSE(ConditionManager::checkCondition("nobody", one).has_value());
    // The optional can be read directly because SetUp registered failA.
    EXPECT_EQ(ConditionManager::checkCondition("failA", one)->failDetail, "A");
    ConditionManager::regConditionFunction(
        "failA", [](const std::string&, const base::JsonValue&) { return ConditionResult(true); });
    EXPECT_TRUE(ConditionManager::hasCondition("failA"));
    EXPECT_TRUE(ConditionManager::checkCondition("failA", one)->result);
    // Registering an empty function takes the name out of the registry.
    ConditionManager::regConditionFunction("failA", {});
    EXPECT_FALSE(ConditionManager::hasCondition("failA"));
}

TEST_F(ConditionManagerTest, NestingTooDeepFailsInsteadOfOverflowingTheStack)
{
    // The innermost map is empty and would hold by itself, so the failure can come only from the
    // 200 levels around it.
    std::string json;
    for (int i = 0; i < 200; ++i)
        json += R"({"systemCon": )";
    json += "{}";
    json += std::string(200, '}');
    const auto doc = parse(json.c_str());
    EXPECT_FALSE(ConditionManager::checkConditionMap(&doc).result);
}

TEST_F(ConditionManagerTest, HoldsAnswersAsTheMapDoesAndAsksForNoTexts)
{
    // Notes, for each call of the function, whether a failure text was wanted.
    std::vector<bool> asked;
    ConditionManager::regConditionFunction(
        "longConditionNameGE", [&asked](const std::string&, const base::JsonValue& v) {
            asked.push_back(ConditionManager::detailsWanted());
            const bool ok = base::loose::toNumber(&v).value_or(0) <= 5;
            return ConditionResult(ok, ok || !ConditionManager::detailsWanted() ? "" : "too high");
        });
    for (const char* json : {R"({"longConditionNameGE": 3})", R"({"longConditionNameGE": 9})",
                             R"({"systemCon": {"longConditionNameGE": 9}})", R"({"levelGE": 6})", "{}"}) {
        SCOPED_TRACE(json);
        const auto doc = parse(json);
        const ConditionResult full = ConditionManager::checkConditionMap(&doc);
        EXPECT_EQ(ConditionManager::holds(&doc), full.result);
        EXPECT_TRUE(ConditionManager::detailsWanted()) << "the quiet check ends with itself";
    }
    // The first three maps reach the function twice each, with texts for checkConditionMap and
    // without for holds. The map with levelGE and the empty one never call it, which leaves six
    // entries.
    EXPECT_EQ(asked, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(check(R"({"longConditionNameGE": 9})").failDetail, "too high");
}

TEST_F(ConditionManagerTest, AFunctionThatReplacesItselfWhileCheckedFinishesItsAnswer)
{
    int calls = 0;
    ConditionManager::regConditionFunction(
        "selfReplacingCondition", [&calls](const std::string& name, const base::JsonValue&) {
            ++calls;
            // From here on the registry no longer holds the running function, yet its captures and
            // its name must last until it returns.
            ConditionManager::regConditionFunction(
                name, [](const std::string&, const base::JsonValue&) { return ConditionResult(true); });
            for (int i = 0; i < 64; ++i) // enough names to rehash the registry
                ConditionManager::regConditionFunction(
                    "filler" + std::to_string(i),
                    [](const std::string&, const base::JsonValue&) { return ConditionResult(true); });
            return ConditionResult(false, "first");
        });
    // The first check still gets the old function's answer; the second meets the replacement, so
    // the counter stays at 1.
    EXPECT_EQ(check(R"({"selfReplacingCondition": 1})").failDetail, "first");
    EXPECT_TRUE(check(R"({"selfReplacingCondition": 1})").result);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace kv::game
