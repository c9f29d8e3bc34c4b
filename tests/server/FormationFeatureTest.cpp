/*
 * Covers the formations a player saves: the ones a new role starts with, which saves are taken or
 * refused, and what is kept over a restart. A formation maps sites, written as text, to hero
 * types, and each is stored under a kind, one of which is the default. The save helper sends one
 * formation and returns the answer, while the stored formation reaches the client in a separate
 * notify that the tests wait for. The restart case enters the same account again without creating
 * a role.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>

#include "net/messages/hero/Martix.h"
#include "net/messages/hero/mercenary.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world with its real features over the demo content: the heroes a new player starts with, the formations
// it keeps per account, and what it takes and refuses.
class FormationFeatureTest : public WorldFeatureFixture {
protected:
    // Entry ends with the default kind's answer, so each client already holds one such answer when
    // its test begins. The waits for the second and third count on that.
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create)
    {
        auto c =
            client<MercenaryCheckNotify, PlayerChangeMatrixAnswer, PlayerMatrixCheckNotify, SetDefaultMatrixAnswer>();
        enter<SetDefaultMatrixAnswer>(*c, user, create ? user : "");
        return c;
    }

    // Copies into an ordered map, so two formations compare equal whatever order their sites were
    // sent in.
    static std::map<std::string, std::uint32_t> sites(const PlayerMatrixCheckNotify& notify)
    {
        std::map<std::string, std::uint32_t> out;
        for (const auto& [site, type] : notify.matrix)
            out[site] = type;
        return out;
    }

    // The link count is stated by the caller and sent along; it is not worked out from the sites
    // here.
    std::shared_ptr<PlayerChangeMatrixAnswer> save(WorldTestClient& c, std::uint32_t kind,
                                                   std::map<std::string, std::uint32_t> matrix, std::uint32_t links = 0)
    {
        auto request = std::make_shared<PlayerChangeMatrixRequest>();
        request->matrixType = kind;
        for (const auto& [site, type] : matrix)
            request->matrix.set(site, type);
        request->junctionCnt = links;
        return ask<PlayerChangeMatrixAnswer>(c, request);
    }
};

TEST_F(FormationFeatureTest, ANewPlayerStartsWithHeroesAndTheDefaultFormation)
{
    const auto c = player("newcomer", true);
    const auto heroes = c->last<MercenaryCheckNotify>();
    ASSERT_TRUE(heroes);
    // The roster also lists heroes with no star, so only those with at least one count as owned.
    // The comparison checks their order as well.
    std::vector<std::string> ids;
    for (const auto& hero : heroes->mercenaryList)
        if (hero->starNum > 0)
            ids.push_back(hero->mercenaryId);
    EXPECT_EQ(ids, (std::vector<std::string>{"m01", "m02", "m03", "m04"}));
    ASSERT_EQ(c->count<PlayerMatrixCheckNotify>(), 1u);
    EXPECT_EQ(c->last<PlayerMatrixCheckNotify>()->matrixType, 1u);
    // Three of the four starting heroes are placed: types 1, 2 and 3 on sites 0, 1 and 2. The
    // fourth is owned but stands on no site.
    EXPECT_EQ(sites(*c->last<PlayerMatrixCheckNotify>()),
              (std::map<std::string, std::uint32_t>{{"0", 1}, {"1", 2}, {"2", 3}}));
    EXPECT_EQ(c->last<SetDefaultMatrixAnswer>()->matrixIndex, 1u);
}

TEST_F(FormationFeatureTest, SavesAreCheckedAsTheServerChecksThem)
{
    const auto c = player("checker", true);
    struct Case {
        const char* what;
        std::uint32_t kind;
        std::map<std::string, std::uint32_t> matrix;
        bool taken;
    };
    // Each refused case breaks a single rule. The level's limit shows in the third: site 0 is
    // open, site 3 is not. In the last, sites run from 0 to 6, so 7 is the first one outside.
    const Case cases[] = {
        {"the player's heroes on open sites", 2, {{"0", 4}, {"1", 1}}, true},
        {"an empty formation", 3, {}, true},
        {"a site the level has not opened", 1, {{"0", 1}, {"3", 2}}, false},
        {"a hero the player does not own", 1, {{"0", 7}}, false},
        {"one hero on two sites", 1, {{"0", 1}, {"1", 1}}, false},
        {"a kind that does not exist", 9, {{"0", 1}}, false},
        {"a site beyond the seven", 1, {{"7", 1}}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Remembered before the save, so the wait below cannot be satisfied by a notify from an
        // earlier case.
        const std::size_t pushed = c->count<PlayerMatrixCheckNotify>();
        const auto answer = save(*c, test.kind, test.matrix);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->isSuccessed, test.taken);
        if (test.taken) {
            // The answer may come before the notify, so a taken save waits for one more. After a
            // refusal there is no new formation to compare.
            ASSERT_TRUE(loop.runUntil([&] { return c->count<PlayerMatrixCheckNotify>() > pushed; }));
            EXPECT_EQ(sites(*c->last<PlayerMatrixCheckNotify>()), test.matrix);
        }
    }
}

TEST_F(FormationFeatureTest, FormationsAndTheDefaultKindSurviveARestart)
{
    {
        const auto c = player("keeper", true);
        // Types 1 and 3 face each other with one colour: a link, a skill for each.
        ASSERT_TRUE(save(*c, 2, {{"0", 1}, {"2", 3}}, 2)->isSuccessed);
        auto request = std::make_shared<SetDefaultMatrixRequest>();
        request->matrixIndex = 2;
        c->client.sendNetComamnd(request);
        // The entry's answer was the first, so the reply to this request is the second.
        ASSERT_TRUE(loop.runUntil([&] { return c->count<SetDefaultMatrixAnswer>() == 2; }));
        EXPECT_EQ(c->last<SetDefaultMatrixAnswer>()->matrixIndex, 2u);
        // The expedition's formation is never the default.
        request = std::make_shared<SetDefaultMatrixRequest>();
        request->matrixIndex = 10;
        c->client.sendNetComamnd(request);
        // A refused kind is answered too, with the default still in force: 10 was asked for and 2
        // comes back.
        ASSERT_TRUE(loop.runUntil([&] { return c->count<SetDefaultMatrixAnswer>() == 3; }));
        EXPECT_EQ(c->last<SetDefaultMatrixAnswer>()->matrixIndex, 2u);
    }
    startWorld();
    const auto again = player("keeper", false);
    // Two formations come back at entry, the starting one and the saved one of kind 2, which is
    // the last to arrive.
    ASSERT_TRUE(loop.runUntil([&] { return again->count<PlayerMatrixCheckNotify>() == 2; }));
    EXPECT_EQ(again->last<PlayerMatrixCheckNotify>()->matrixType, 2u);
    EXPECT_EQ(sites(*again->last<PlayerMatrixCheckNotify>()),
              (std::map<std::string, std::uint32_t>{{"0", 1}, {"2", 3}}));
    EXPECT_EQ(again->last<SetDefaultMatrixAnswer>()->matrixIndex, 2u);
    // The link count of 2 sent with the save comes back in the player's record.
    EXPECT_EQ(again->last<EnterWorldAnswer>()->playerInfo->maxJunctionCnt, 2u);
    EXPECT_EQ(again->count<MercenaryCheckNotify>(), 1u);
    const auto& listed = again->last<MercenaryCheckNotify>()->mercenaryList;
    // The roster must hold the same four owned heroes as at the start, so the restart neither lost
    // a hero nor gave the starting set twice.
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const auto& hero) { return hero->starNum > 0; }), 4);
}

} // namespace
