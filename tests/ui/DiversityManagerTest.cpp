/*
 * Loads small JSON language packs into DiversityManager and checks the strings and random names it
 * builds from them. load() fails the test on a parse error before it installs the pack. The random
 * source set in the last test captures that test's locals by reference, so nothing may draw from
 * it once the test body has ended.
 */
#include "ui/text/DiversityManager.h"

#include <gtest/gtest.h>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "tests/support/TestRun.h"

namespace kv::ui {
namespace {

class DiversityManagerTest : public ::testing::Test {
protected:
    kv::test::UiRun m_run;
    void TearDown() override { base::Environment::reset(); }
    static void load(std::string_view json)
    {
        auto doc = std::make_shared<rapidjson::Document>();
        ASSERT_EQ(base::JSONUtil::parse(*doc, json), "");
        DiversityManager::init(doc);
    }
};

TEST_F(DiversityManagerTest, FillsTheFirstOccurrenceOfEachPlaceholderInTurn)
{
    EXPECT_EQ(DiversityManager::getString("Common", "twice", std::vector<std::string>{"x"}), ""); // before init
    load(R"({"Common": {"twice": "_%0_ and _%0_", "chain": "A_%0_B", "gap": "_%0_/_%2_", "lines": "a\r\n\tb",
             "number": 12}})");
    struct Case {
        const char* key;
        std::vector<std::string> args;
        const char* expected;
    };
    // "twice" has two _%0_ but one argument, so the second stays. "chain" shows that inserted text
    // is not scanned again, although an argument 1 exists. "gap" keeps _%2_ because only indices 0
    // and 1 are given.
    const Case cases[] = {
        {"twice", {"x"}, "x and _%0_"}, {"chain", {"<_%1_>", "y"}, "A<_%1_>B"},
        {"gap", {"p", "q"}, "p/_%2_"},  {"lines", {}, "a\nb"},
        {"missing", {"x"}, ""},         {"number", {}, "12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiversityManager::getString("Common", c.key, c.args), c.expected) << c.key;
    EXPECT_EQ(DiversityManager::getString("Nope", "twice"), "");
    // The utilities' lookup goes through the pack too.
    EXPECT_EQ(base::Environment::getString("Common", "chain", std::vector<std::string>{"1"}), "A1B");
    // A name from the server that looks like a placeholder stays as it is: the template is filled in one pass.
    load(R"({"Battle": {"rob": "_%0_ robbed you of _%1_ stamina", "late": "_%1_ then _%0_", "wide": "_%10_|_%1x_"}})");
    EXPECT_EQ(DiversityManager::getString("Battle", "rob", std::vector<std::string>{"Eve_%1_", "5"}),
              "Eve_%1_ robbed you of 5 stamina");
    EXPECT_EQ(DiversityManager::getString("Battle", "late", std::vector<std::string>{"_%1_", "_%0_"}),
              "_%0_ then _%1_");
    // Eleven arguments make index 10 valid, so _%10_ has to be read with both digits.
    std::vector<std::string> eleven(11, "n");
    eleven[10] = "ten";
    EXPECT_EQ(DiversityManager::getString("Battle", "wide", eleven), "ten|_%1x_");
}

TEST_F(DiversityManagerTest, RandomNamesDrawEachPartFromTheSource)
{
    load(R"({"CreateRolePage": {"randomNameSex_1": "Li,Wang,Zhao", "randomNameSex_2": "Ming",
             "randomNameSex_3": "", "randomName": "_%0__%1__%2_"}})");
    // A name takes three draws, one for each part. With three surnames 0.0 picks "Li" and 0.7
    // picks index 2, "Zhao". The empty third list still uses up a draw, hence six in all.
    std::vector<double> draws{0.0, 0.99, 0.5, 0.7, 0.2, 0.9};
    std::size_t next = 0;
    base::Environment::setRandomSource([&] { return draws[next++ % draws.size()]; });
    EXPECT_EQ(DiversityManager::getRandomName(0), "LiMing"); // 0.0, 0.99, 0.5
    EXPECT_EQ(DiversityManager::getRandomName(1), "ZhaoMing"); // 0.7: the sex does not take part
    EXPECT_EQ(next, 6u);
}

} // namespace
} // namespace kv::ui
