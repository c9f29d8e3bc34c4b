/*
 * Plays a real client against an in-process server on one manual loop, and checks the heroes and
 * formations the server hands out, accepts and keeps. The fixture loads settings, then starts a
 * GameServer over a WorldState that reads a temporary directory. player() takes a client through
 * login into the world, and save() sends one formation and waits for its answer. The directory
 * belongs to the fixture, so a second startWorld() is a restart over the same saved data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "net/messages/hero/Martix.h"
#include "net/messages/hero/mercenary.h"
#include "tests/support/TestSupport.h"
#include "tests/world/WorldTestClient.h"
#include "tools/world/GameServer.h"
#include "tools/world/WorldState.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::GameServer;
using kv::world::WorldState;
using kv::world::test::WorldTestClient;

namespace {

constexpr std::int32_t kIterations = 64;

// The world with its real features over the demo content: the heroes a new player starts with, the formations
// it keeps per account, and what it takes and refuses.
class FormationFeatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // load returns an empty string on success. It has to run before fromSettings, which reads
        // the settings it made current.
        ASSERT_EQ(base::Settings::load(kv::test::fixturePath("settings.dev.json")), "");
        net::DigestSettings digest;
        ASSERT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
        net::DigestSettings::install(std::move(digest));
        startWorld();
    }

    void startWorld()
    {
        // The running server was built over *state, so it goes before the next line destroys that
        // state.
        server.reset();
        state = std::make_unique<WorldState>(dir.path(), kIterations);
        ASSERT_EQ(state->load(), "");
        GameServer::Config config;
        config.clockSeconds = [] { return std::int64_t{1700000000}; };
        config.content = kv::test::sourceDir() / "demo" / "world" / "content";
        server = std::make_unique<GameServer>(loop, *state, config);
        ASSERT_TRUE(server->start()) << server->error();
    }

    // Returns a client that is already in the world; create is false when an earlier run saved the
    // role. The waits use EXPECT because ASSERT needs a function returning void.
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create)
    {
        auto c = std::make_unique<WorldTestClient>(loop, server->port());
        // Registered and listened for before connecting, so that pushes during entry are recorded
        // too. The raw pointer stays valid because the client holding the listener is a member of
        // the object it points to.
        c->client.regNetCommand<MercenaryCheckNotify, PlayerChangeMatrixAnswer, PlayerMatrixCheckNotify,
                                SetDefaultMatrixAnswer>();
        for (const std::int32_t code :
             {CommandCodeMercenary::MERCENARY_CHECK_NOTIFY, CommandCodePlayerMatrix::PLAYER_CHANGE_MATRIX_ANSWER,
              CommandCodePlayerMatrix::PLAYER_MATRIX_CHECK_NOTIFY, CommandCodePlayerMatrix::SET_DEFAULT_MATRIX_ANSWER})
            c->client.addCommandEventListener(
                code, [raw = c.get()](const net::NetCommandPtr& cmd) { raw->received.push_back(cmd); });
        c->client.connect(user, base::CryptoUtil::md5Str("pw"));
        EXPECT_TRUE(loop.runUntil([&] { return c->count<LoginAnswer>() == 1; }));
        if (create) {
            c->createRole(user);
            EXPECT_TRUE(loop.runUntil([&] { return c->count<CreateRoleAnswer>() == 1; }));
        }
        c->enterWorld();
        // Entry counts as finished here. The first test reads heroes and formation right after
        // player() returns, so it relies on both having arrived by now.
        EXPECT_TRUE(loop.runUntil([&] { return c->count<SetDefaultMatrixAnswer>() == 1; }));
        return c;
    }

    static std::map<std::string, std::uint32_t> sites(const PlayerMatrixCheckNotify& notify)
    {
        std::map<std::string, std::uint32_t> out;
        for (const auto& [site, type] : notify.matrix)
            out[site] = type;
        return out;
    }

    std::shared_ptr<PlayerChangeMatrixAnswer> save(WorldTestClient& c, std::uint32_t kind,
                                                   std::map<std::string, std::uint32_t> matrix, std::uint32_t links = 0)
    {
        // Earlier answers stay counted, so the wait is for one more than before: after two saves
        // it waits for a third.
        const std::size_t before = c.count<PlayerChangeMatrixAnswer>();
        auto request = std::make_shared<PlayerChangeMatrixRequest>();
        request->matrixType = kind;
        for (const auto& [site, type] : matrix)
            request->matrix.set(site, type);
        request->junctionCnt = links;
        c.client.sendNetComamnd(request);
        EXPECT_TRUE(loop.runUntil([&] { return c.count<PlayerChangeMatrixAnswer>() > before; }));
        return c.last<PlayerChangeMatrixAnswer>();
    }

    // Members are destroyed from the bottom up: the server first, then the state it was built
    // over, the loop, and the directory last.
    kv::test::TempDir dir;
    platform::ManualLoop loop;
    std::unique_ptr<WorldState> state;
    std::unique_ptr<GameServer> server;
};

TEST_F(FormationFeatureTest, ANewPlayerStartsWithHeroesAndTheDefaultFormation)
{
    const auto c = player("newcomer", true);
    const auto heroes = c->last<MercenaryCheckNotify>();
    ASSERT_TRUE(heroes);
    std::vector<std::string> ids;
    for (const auto& hero : heroes->mercenaryList)
        ids.push_back(hero->mercenaryId);
    EXPECT_EQ(ids, (std::vector<std::string>{"m01", "m02", "m03", "m04"}));
    ASSERT_EQ(c->count<PlayerMatrixCheckNotify>(), 1u);
    EXPECT_EQ(c->last<PlayerMatrixCheckNotify>()->matrixType, 1u);
    // Four heroes are owned but three are placed, on sites 0 to 2. The save cases below build on
    // this: hero 4 is accepted, and site 3 is not open yet.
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
        // Counted before the save, since the push may arrive ahead of the answer or behind it.
        const std::size_t pushed = c->count<PlayerMatrixCheckNotify>();
        const auto answer = save(*c, test.kind, test.matrix);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->isSuccessed, test.taken);
        if (test.taken) {
            ASSERT_TRUE(loop.runUntil([&] { return c->count<PlayerMatrixCheckNotify>() > pushed; }));
            EXPECT_EQ(sites(*c->last<PlayerMatrixCheckNotify>()), test.matrix);
        }
    }
}

TEST_F(FormationFeatureTest, FormationsAndTheDefaultKindSurviveARestart)
{
    {
        const auto c = player("keeper", true);
        ASSERT_TRUE(save(*c, 2, {{"0", 4}, {"2", 2}}, 3)->isSuccessed);
        auto request = std::make_shared<SetDefaultMatrixRequest>();
        request->matrixIndex = 2;
        c->client.sendNetComamnd(request);
        // Two, because entering the world already brought one such answer.
        ASSERT_TRUE(loop.runUntil([&] { return c->count<SetDefaultMatrixAnswer>() == 2; }));
        EXPECT_EQ(c->last<SetDefaultMatrixAnswer>()->matrixIndex, 2u);
        // The expedition's formation is never the default.
        request = std::make_shared<SetDefaultMatrixRequest>();
        request->matrixIndex = 10;
        c->client.sendNetComamnd(request);
        // The refusal is an ordinary answer carrying the kind still in force, so asking for 10
        // returns 2.
        ASSERT_TRUE(loop.runUntil([&] { return c->count<SetDefaultMatrixAnswer>() == 3; }));
        EXPECT_EQ(c->last<SetDefaultMatrixAnswer>()->matrixIndex, 2u);
    }
    startWorld();
    const auto again = player("keeper", false);
    // A new account is sent one formation on entry. This one has also saved kind 2, so two are
    // awaited, and the later one is read.
    ASSERT_TRUE(loop.runUntil([&] { return again->count<PlayerMatrixCheckNotify>() == 2; }));
    EXPECT_EQ(again->last<PlayerMatrixCheckNotify>()->matrixType, 2u);
    EXPECT_EQ(sites(*again->last<PlayerMatrixCheckNotify>()),
              (std::map<std::string, std::uint32_t>{{"0", 4}, {"2", 2}}));
    EXPECT_EQ(again->last<SetDefaultMatrixAnswer>()->matrixIndex, 2u);
    // The 3 given to save() as links before the restart.
    EXPECT_EQ(again->last<EnterWorldAnswer>()->playerInfo->maxJunctionCnt, 3u);
    // One notify with four heroes: entering again does not grant the starting heroes a second
    // time.
    EXPECT_EQ(again->count<MercenaryCheckNotify>(), 1u);
    EXPECT_EQ(again->last<MercenaryCheckNotify>()->mercenaryList.size(), 4u);
}

} // namespace
