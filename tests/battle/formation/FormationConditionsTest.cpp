/*
 * Checks the conditions that ask which heroes stand in a formation, by name and JSON value,
 * against one known state. SetUp saves a campaign and an arena formation and registers the
 * conditions; check() then looks each name up in ConditionManager. The formation state sits behind
 * static calls and is renewed by the base fixture for each case, so a case may open the screen or
 * edit the copy without disturbing the next.
 */
#include <gtest/gtest.h>

#include "battle/formation/ContinualSkillManager.h"
#include "battle/formation/MatrixEem.h"
#include "net/messages/login/player.h"
#include "tests/battle/formation/FormationFixture.h"

namespace kv::battle::test {
namespace {

using M = ContinualSkillManager;

class FormationConditions : public FormationFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it clears and then loads the hero and link tables that define the
        // ids handed to own().
        FormationFixture::SetUp();
        // The player owns types 1 to 4 (not 3's record: the server never listed it); the campaign formation
        // (the default) holds h1 and h4, the arena's h2.
        own({{"h1", 0}, {"h2", 0}, {"h4", 0}});
        M::getAllMercenaryList();
        M::saveOneMatrix(MatrixEem::ACT_MATRIX, &campaign);
        M::saveOneMatrix(MatrixEem::ANER_MATRIX, &arena);
        M::applySetDefault(MatrixEem::ACT_MATRIX);
        // The kind is chosen before the clone is made, the order openWith() keeps too. The screen
        // stays closed here, so conditions start from the saved formations.
        M::setOpenUIEemStr(MatrixEem::ACT_MATRIX);
        M::creatMatrixClone();
        M::regCondition();
    }

    static bool check(const std::string& name, std::string_view value)
    {
        const auto document = json(value);
        const auto result = game::ConditionManager::checkCondition(name, document);
        // A name that is not registered fails here and then yields false, so the empty result is
        // never dereferenced.
        EXPECT_TRUE(result) << name << " is registered";
        return result && result->result;
    }

    // Keys are sites and site 1 stays empty: the formation counts 2 heroes, and type 4 is found on
    // site 2, not 1.
    const Formation campaign{{0, "h1"}, {2, "h4"}};
    const Formation arena{{0, "h2"}};
};

TEST_F(FormationConditions, EveryNameWithItsEdges)
{
    auto enter = std::make_shared<net::messages::EnterWorldAnswer>();
    enter->playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
    // With a count of 0, a bound of 0 must pass both ways (0 >= 0 and 0 <= 0), while GE 1 fails.
    enter->playerInfo->maxJunctionCnt = 0;
    game::LocalPlayerManager::onPlayerEnterWorld(*enter);

    struct Case {
        const char* name;
        const char* value;
        bool result;
    };
    const Case cases[] = {
        {"fightMercenary", "[4]", true},
        {"fightMercenary", "[4, 2]", false},
        {"fightMercenary", "[]", true},
        {"fightAnyMercenary", "[2, 4]", true},
        {"fightAnyMercenary", "[]", false},
        {"notFightMercenary", "[]", true},
        {"notFightMercenary", "[2]", true},
        {"notFightMercenary", "[2, 1]", false},
        {"notFightAnyMercenary", "[1, 4]", false},
        {"notFightAnyMercenary", "[1, 2]", true},
        {"notFightAnyMercenary", "null", true},
        {"matrixFightMercenary", R"({"1": [1, 4], "2": [2]})", true},
        {"matrixFightMercenary", R"({"1": [3, 4]})", false},
        {"matrixFightMercenary", "{}", true},
        // A type without a hero says nothing: the scan goes on with the next type.
        {"matrixFightAnyMercenary", R"({"1": [3, 4]})", true},
        {"matrixFightAnyMercenary", R"({"2": [1]})", false},
        {"matrixNotFightMercenary", R"({"2": [3, 2]})", false},
        {"matrixNotFightMercenary", R"({"2": [3, 1]})", true},
        {"matrixNotFightAnyMercenary", R"({"1": [1, 3]})", true},
        {"matrixNotFightAnyMercenary", R"({"1": [1, 4]})", false},
        {"matrixFightMercenaryGE", R"({"1": 3})", false},
        {"matrixFightMercenaryGE", R"({"1": 2, "2": 1})", true},
        {"matrixFightMercenaryLE", R"({"1": 3})", true},
        {"matrixFightMercenaryLE", R"({"1": 1})", false},
        {"matrixFightMercenaryGE", R"({"1": null})", false},
        {"fightMercenaryGE", "0", true},
        {"fightMercenaryGE", "3", false},
        {"fightMercenaryLE", "2", true},
        {"fightMercenaryLE", "null", false},
        {"merOnMatirx", R"({"1": 0, "4": 2})", true},
        {"merOnMatirx", R"({"4": 0})", false},
        {"merOnMatirx", R"({"1": 1})", false},
        {"merOnMatirx", "{}", true},
        // A bound of 0 is a bound; only a missing one fails.
        {"maxJunctionCntGE", "0", true},
        {"maxJunctionCntLE", "0", true},
        {"maxJunctionCntGE", "1", false},
        {"maxJunctionCntLE", "null", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(c.name, c.value), c.result) << c.name << " " << c.value;
    // Asked of the manager directly, without check()'s demand that the name be registered. GE
    // passes with this bound, so false shows that GT is not taken for GE.
    EXPECT_FALSE(M::checkCondition("fightMercenaryGT", json("0")).result);
}

TEST_F(FormationConditions, TheDefaultFormationIsTheEditCopyWhileTheScreenIsOpen)
{
    EXPECT_FALSE(check("notFightMercenary", "[1]"));
    M::setConUIIsOpen(true);
    // Nothing is saved after this, so the two flipped answers below come from the edit copy.
    M::merDownMatrix(MatrixEem::ACT_MATRIX, "h1");
    EXPECT_TRUE(check("notFightMercenary", "[1]"));
    EXPECT_FALSE(check("fightMercenary", "[1]"));
}

TEST_F(FormationConditions, JunctionCountsNeedThePlayerRecord)
{
    // Both bounds would hold for a count of 0, so false here means that the record is missing, not
    // that the count is small.
    EXPECT_FALSE(check("maxJunctionCntGE", "0"));
    EXPECT_FALSE(check("maxJunctionCntLE", "5"));
}

} // namespace
} // namespace kv::battle::test
