/*
 * Checks the formation rules through class-wide calls: the stored formations by kind, the one edit
 * copy, the default kind and its leader, the hero list, the save request and the links between
 * sites. Stored formations arrive through push() as hero type numbers, while openWith() sets up
 * the edit copy, which the move, up and down calls change. A formation maps a site, 0 to 6, to a
 * hero code, and a site without a hero has no entry. The last case makes its own models, to show
 * what is answered when there is none.
 */
#include "battle/formation/ContinualSkillManager.h"

#include <gtest/gtest.h>

#include "battle/formation/MatrixEem.h"
#include "net/ByteArrayEx.h"
#include "net/messages/hero/Martix.h"
#include "tests/battle/formation/FormationFixture.h"

namespace kv::battle::test {
namespace {

using M = ContinualSkillManager;
using net::messages::PlayerMatrixCheckNotify;

// Named for the test suite, it hides battle::FormationModel inside this namespace, which is why
// the last case writes the model's name with battle:: in front.
class FormationModel : public FormationFixture { };

// Feeds a formation in as a notify message, with sites as text keys and heroes as type numbers:
// {"0", 2} becomes h2 at site 0. The kind is replaced as a whole, so a call has to name each site
// that is to stay filled.
void push(std::int32_t kind, std::initializer_list<std::pair<const char*, std::uint32_t>> sites)
{
    PlayerMatrixCheckNotify notify;
    notify.matrixType = static_cast<std::uint32_t>(kind);
    for (const auto& [site, type] : sites)
        notify.matrix.set(site, type);
    M::applyMatrixCheck(notify);
}

TEST_F(FormationModel, TheEditCopyAnswersEveryKindWhileTheScreenIsOpen)
{
    push(MatrixEem::ACT_MATRIX, {{"0", 2}});
    push(MatrixEem::ANER_MATRIX, {{"0", 3}});
    // Opened for ACT_MATRIX, yet ANER_MATRIX is asked for next: with true the copy answers
    // whatever the kind, and with false the stored formation does.
    openWith(MatrixEem::ACT_MATRIX, {{0, "h4"}});
    EXPECT_EQ(*M::getOneMatrix(MatrixEem::ANER_MATRIX, true), (Formation{{0, "h4"}}));
    EXPECT_EQ(*M::getOneMatrix(MatrixEem::ANER_MATRIX, false), (Formation{{0, "h3"}}));
    M::setConUIIsOpen(false);
    EXPECT_EQ(*M::getOneMatrix(MatrixEem::ANER_MATRIX, true), (Formation{{0, "h3"}}));
    // Nothing was pushed for this kind, so the answer is a null pointer and not an empty
    // formation.
    EXPECT_EQ(M::getOneMatrix(MatrixEem::HERO_MATRIX, true), nullptr);
}

TEST_F(FormationModel, TheFirstFreeSite)
{
    struct Case {
        Formation clone;
        std::int32_t site;
    };
    // The gap at 1 is found before the free site 3, and with all seven sites filled the answer is
    // -1.
    const Case cases[] = {
        {{}, 0},
        {{{0, "h1"}, {2, "h2"}}, 1},
        {{{0, "h1"}, {1, "h2"}, {2, "h3"}, {3, "h4"}, {4, "h6"}, {5, "h7"}, {6, "h8"}}, -1},
    };
    for (const Case& c : cases) {
        openWith(MatrixEem::ACT_MATRIX, c.clone);
        EXPECT_EQ(M::upMatrixSite(MatrixEem::ACT_MATRIX), c.site);
        M::merUpMatrix(MatrixEem::ACT_MATRIX, "h1b");
        Formation expected = c.clone;
        if (c.site >= 0)
            expected[c.site] = "h1b";
        EXPECT_EQ(*M::matrixClone(), expected) << "a full formation takes no further hero";
    }
}

TEST_F(FormationModel, MovingAndSwappingKeepTheHeroCountAndMovingBackIsNoChange)
{
    push(MatrixEem::ACT_MATRIX, {{"0", 1}, {"1", 2}});
    openWith(MatrixEem::ACT_MATRIX, *M::getOneMatrix(MatrixEem::ACT_MATRIX));
    EXPECT_FALSE(M::checkMatrixIsChanged());
    M::moveChangeMatrix(0, 3);
    EXPECT_EQ(*M::matrixClone(), (Formation{{1, "h2"}, {3, "h1"}}));
    EXPECT_TRUE(M::checkMatrixIsChanged());
    // Site 1 is occupied, so the two heroes change places and neither is lost.
    M::moveChangeMatrix(3, 1);
    EXPECT_EQ(*M::matrixClone(), (Formation{{1, "h1"}, {3, "h2"}}));
    // h1 goes back to the free site 0 first, then h2 into the site it left. The other way round,
    // the move from 3 to 1 would swap them and end with h2 at 0 and h1 at 3.
    M::moveChangeMatrix(1, 0);
    M::moveChangeMatrix(3, 1);
    EXPECT_EQ(*M::matrixClone(), (Formation{{0, "h1"}, {1, "h2"}}));
    EXPECT_FALSE(M::checkMatrixIsChanged());
    M::merDownMatrix(MatrixEem::ACT_MATRIX, "h2");
    EXPECT_TRUE(M::checkMatrixIsChanged()) << "the stored formation holds a site the copy lacks";
    // With the screen closed there is no edit to compare, so the answer is false although the two
    // formations differed a moment before.
    M::setConUIIsOpen(false);
    EXPECT_FALSE(M::checkMatrixIsChanged());
}

TEST_F(FormationModel, APushedFormationReplacesTheKindAndNeverNamesAnEmptyHero)
{
    push(MatrixEem::ACT_MATRIX, {{"0", 1}, {"1", 2}, {"2", 3}});
    push(MatrixEem::ACT_MATRIX, {{"0", 4}, {"3", 99}, {"9", 2}});
    // Site 3 names a type nobody has, site 9 does not exist: both stay empty, as do the sites not sent.
    EXPECT_EQ(*M::getOneMatrix(MatrixEem::ACT_MATRIX), (Formation{{0, "h4"}}));
}

TEST_F(FormationModel, APushedFormationLeavesAnEditInProgressAlone)
{
    openWith(MatrixEem::ACT_MATRIX, {{0, "h2"}});
    push(MatrixEem::ACT_MATRIX, {{"0", 3}});
    EXPECT_EQ(*M::matrixClone(), (Formation{{0, "h2"}}));
    EXPECT_EQ(*M::getOneMatrix(MatrixEem::ACT_MATRIX, false), (Formation{{0, "h3"}}));
}

TEST_F(FormationModel, OnlyANewDefaultKindRefreshesTheTownAndTheCampaign)
{
    // References, so the later checks read the counters as they stand then.
    const int& town = m_refreshes.town;
    const int& campaign = m_refreshes.campaign;
    M::applySetDefault(2);
    EXPECT_EQ(M::defutMatrixIndex(), 2);
    // The same kind again: both counters stay at 1.
    M::applySetDefault(2);
    EXPECT_EQ(town, 1);
    EXPECT_EQ(campaign, 1);
    push(MatrixEem::ACT_MATRIX, {{"0", 1}});
    EXPECT_EQ(town, 2) << "a pushed formation refreshes the town's heroes";
}

TEST_F(FormationModel, TheLeaderFallsBackToTheConfiguredOne)
{
    const auto settings = json(R"({"defaultLeaderCode": "h7"})");
    game::NumberSetting::init(&settings);
    EXPECT_EQ(M::getLeaderMerId(), "h7") << "no default kind yet";
    // Site 0 is left empty: a stored default formation without a hero there still gives the
    // configured leader.
    push(MatrixEem::ACT_MATRIX, {{"1", 2}});
    M::applySetDefault(MatrixEem::ACT_MATRIX);
    openWith(MatrixEem::ACT_MATRIX, {{0, "h3"}});
    EXPECT_EQ(M::getLeaderMerId(), "h7") << "the edit copy does not lead";
    push(MatrixEem::ACT_MATRIX, {{"0", 2}});
    EXPECT_EQ(M::getLeaderMerId(), "h2");
}

TEST_F(FormationModel, SavingWithoutStoredFormationsCreatesThem)
{
    openWith(MatrixEem::ANER_MATRIX, {{0, "h2"}});
    M::clearMartix();
    M::saveMatrix();
    ASSERT_TRUE(M::hasStoredMap());
    // The stored map now exists, but its formation for this kind is empty: the h2 put on before
    // clearMartix() does not reach it.
    EXPECT_EQ(*M::getOneMatrix(MatrixEem::ANER_MATRIX, false), Formation{});
    openWith(MatrixEem::ANER_MATRIX, {{0, "h2"}});
    M::saveMatrix();
    // Changes the copy after the save; were the stored formation the same object, h3 would show up
    // in it.
    M::merUpMatrix(MatrixEem::ANER_MATRIX, "h3");
    EXPECT_EQ(*M::getOneMatrix(MatrixEem::ANER_MATRIX, false), (Formation{{0, "h2"}})) << "a separate record";
}

TEST_F(FormationModel, TheHeroListTakesOwnedVersionsAndRewritesTheFormations)
{
    push(MatrixEem::ACT_MATRIX, {{"0", 1}});
    push(MatrixEem::EXPEDITION, {{"0", 1}});
    // With no version of type 1 owned, the number stands for h1; owning h1b makes the same number
    // mean h1b below.
    EXPECT_EQ(M::getOneMatrix(MatrixEem::ACT_MATRIX)->at(0), "h1");
    own({{"h1b", 0}});
    const auto& list = M::getAllMercenaryList();
    EXPECT_EQ(list, (std::vector<std::string>{"h1b", "h2", "h3", "h4", "h6", "h7", "h8"}));
    EXPECT_EQ(M::getOneMatrix(MatrixEem::ACT_MATRIX)->at(0), "h1b");
    EXPECT_EQ(M::getOneMatrix(MatrixEem::EXPEDITION)->at(0), "h1b") << "re-mapped by type";
}

TEST_F(FormationModel, TheSaveRequestCarriesTheEditCopyByType)
{
    // h1b goes out as type 1, without its version, and the hero at site 4 has no type to send, so
    // the entry count is 2 and not 3.
    openWith(MatrixEem::ANER_MATRIX, {{0, "h2"}, {2, "h1b"}, {4, "nobody"}});
    const auto request = M::changeMatrixRequest(2);
    // kind 2, two entries (site 0 type 2, site 2 type 1), two links; a hero without a row is not sent.
    const net::ByteArrayEx body = request->toBytes();
    const std::vector<std::uint8_t> bytes(body.data(), body.data() + body.length());
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{2, 2, 0, 2, 2, 1, 2}));
}

TEST_F(FormationModel, TheLinksOfAFormation)
{
    own({{"h1", 0}, {"h2", 0}, {"h3", 0}, {"h6", 0}});
    struct Case {
        const char* what;
        Formation formation;
        std::vector<LinkSkill> links;
    };
    // In each expected link the first number is the site, the second the colour and the third the
    // side: 0 is up and meets 1, down, while 2 meets 3. Two sides that meet give one link for each
    // end that qualifies, so a pair can yield two, one or none.
    const Case cases[] = {
        {"up of 0 meets down of 1", {{0, "h1"}, {1, "h2"}}, {{0, 9, 0, "h1", 0}, {1, 9, 1, "h2", 0}}},
        {"site 5 links site 1 but gains nothing", {{1, "h2"}, {5, "h6"}}, {{1, 7, 2, "h2", 4}}},
        {"a side below its rank gains nothing, its partner does", {{0, "h1"}, {4, "h4"}}, {{4, 4, 2, "h4", 3}}},
        {"different colours link nothing", {{0, "h1"}, {2, "h2"}}, {}},
        {"heroes without a row link with colour 0", {{3, "h7"}, {0, "h8"}}, {{0, 0, 2, "h8", 2}, {3, 0, 3, "h7", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWith(MatrixEem::ACT_MATRIX, c.formation);
        M::skillUtil();
        EXPECT_EQ(M::skillArr(), c.links);
    }
    std::vector<LinkSkill> out;
    const Formation pair{{0, "h1"}, {1, "h2"}};
    // The last case of the table left two links in the model's list, so the check below shows that
    // this call clears it while filling out.
    M::skillUtil(&out, &pair);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_TRUE(M::skillArr().empty()) << "an explicit list leaves the model's list empty";
    const std::map<std::int32_t, std::int32_t> ranks{{1, 2}};
    const Formation right{{0, "h1"}, {4, "h4"}};
    M::skillUtil(&out, &right, &ranks);
    // The same pair gave one link in the table, where h1's side was below its rank. As out already
    // held two links, the 2 also shows that it is replaced and not added to, which would make 4.
    EXPECT_EQ(out.size(), 2u) << "another player's ranks open the side";
}

TEST_F(FormationModel, TheLinksAHeroWouldAdd)
{
    own({{"h1", 0}, {"h2", 0}});
    openWith(MatrixEem::ACT_MATRIX, {{0, "h1"}});
    // h2 is tried at the first free site, and the one meeting there counts for both ends, hence 2.
    EXPECT_EQ(M::getCanConnSkill("h2"), 2) << "h2 takes site 1 above h1";
    EXPECT_EQ(M::getCanConnSkill("h3"), 0);
    openWith(MatrixEem::ACT_MATRIX, {{0, "h1"}, {1, "h2"}, {2, "h3"}, {3, "h4"}, {4, "h6"}, {5, "h7"}, {6, "h8"}});
    // All seven sites are taken, so there is no place to try the hero at.
    EXPECT_EQ(M::getCanConnSkill("h1b"), 0);
    // The sides are numbered 0 to 3, so 4 has no name.
    EXPECT_EQ(M::getDirStr(4), nullptr);
    EXPECT_EQ(M::getDirColorById("h7", 0), 0);
    EXPECT_EQ(M::getDirSkillCode("h1", 0), "j1up");
    EXPECT_EQ(M::getDirSkillCode("h7", 0), std::nullopt);
}

// The model goes with its run: the class-wide calls then answer nothing (and every formation condition fails),
// and the next run's model starts without the formations of the last.
TEST(FormationModelOfARun, GoesWithTheRunAndTheNextRunStartsEmpty)
{
    // A requirement of 0 heroes, which a model meets whatever it holds, so the failure further
    // down can come only from the lack of a model.
    const auto none = json("0");
    const Formation stored{{0, "h1"}};
    {
        battle::FormationModel model;
        M::saveOneMatrix(MatrixEem::ACT_MATRIX, &stored);
        M::setDefutMatrixIndex(MatrixEem::ACT_MATRIX);
        EXPECT_TRUE(M::hasStoredMap());
        EXPECT_TRUE(M::checkCondition("fightMercenaryGE", none).result) << "any formation holds at least none";
    }
    EXPECT_FALSE(M::hasStoredMap());
    EXPECT_EQ(M::getOneMatrix(MatrixEem::ACT_MATRIX), nullptr);
    EXPECT_EQ(M::defutMatrixIndex(), 0);
    EXPECT_FALSE(M::checkCondition("fightMercenaryGE", none).result);
    battle::FormationModel next;
    EXPECT_FALSE(M::hasStoredMap());
    EXPECT_EQ(M::defutMatrixIndex(), 0);
}

} // namespace
} // namespace kv::battle::test
