// The campaign as the world keeps it: where the player stands, the boss stage fought as a challenge with prizes
// on the enemy's bar, and the combat power a won battle pushes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "tests/support/TestSupport.h"
#include "tests/world/WorldTestClient.h"
#include "tools/world/GameServer.h"
#include "tools/world/WorldState.h"
#include "tools/world/features/CampaignProgress.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::CampaignProgress;
using kv::world::GameServer;
using kv::world::WorldState;
using kv::world::test::WorldTestClient;

namespace {

// Server and client share one manual loop, and the world's data lives in a folder that belongs to
// the fixture. Replacing the server and its state while keeping the folder is how a test shows
// that progress was stored.
class CampaignProgressTest : public ::testing::Test {
protected:
    // The digest settings come from the loaded settings and must be installed before the first
    // client logs in.
    void SetUp() override
    {
        ASSERT_EQ(base::Settings::load(kv::test::fixturePath("settings.dev.json")), "");
        net::DigestSettings digest;
        ASSERT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
        net::DigestSettings::install(std::move(digest));
        startWorld();
    }
    // Called once by the set-up and again by a test that wants a restart; the second call reads
    // back what the first world wrote.
    void startWorld()
    {
        // Goes first because the server holds a reference to the state that the next line
        // replaces.
        server.reset();
        state = std::make_unique<WorldState>(dir.path(), 64);
        ASSERT_EQ(state->load(), "");
        GameServer::Config config;
        config.createAccounts = true;
        config.content = content();
        server = std::make_unique<GameServer>(loop, *state, config);
        ASSERT_TRUE(server->start()) << server->error();
    }
    // Shared by the server's configuration and the test that reads the stage table directly, so
    // both see the same campaign.
    static std::filesystem::path content() { return kv::test::sourceDir() / "demo" / "world" / "content"; }
    bool waitFor(const std::function<bool()>& done) { return loop.runUntil(done); }
    // Connects a user and enters the world, creating a role if asked. After a restart the role
    // exists, so pass false.
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create)
    {
        auto c = std::make_unique<WorldTestClient>(loop, server->port());
        // The types are registered so that they can be received, and the listeners below collect
        // them for the tests to count.
        c->client.regNetCommand<PlayBattleNotify, PassActMapAnswer, ActMapInfoCheckNotify, ActMapPassCheckNotify,
                                PlayerScoreChangeNotify>();
        for (std::int32_t code :
             {CommandCodeBattle::PLAY_BATTLE_NOTIFY, CommandCodeActMap::PASS_ACT_MAP_ANSWER,
              CommandCodeActMap::ACT_MAP_INFO_CHECK_NOTIFY, CommandCodeActMap::ACT_MAP_PASS_CHECK_NOTIFY,
              CommandCodePlayer::PLAYER_SCORE_CHANGE_NOTIFY})
            c->client.addCommandEventListener(
                code, [raw = c.get()](const net::NetCommandPtr& cmd) { raw->received.push_back(cmd); });
        c->client.connect(user, base::CryptoUtil::md5Str("pw"));
        EXPECT_TRUE(waitFor([&] { return c->count<LoginAnswer>() == 1; }));
        if (create) {
            c->createRole("Brave" + user);
            EXPECT_TRUE(waitFor([&] { return c->count<CreateRoleAnswer>() == 1; }));
        }
        c->enterWorld();
        // The player's place on the campaign map has arrived before the caller gets the client, so
        // it can be read at once.
        EXPECT_TRUE(waitFor([&] { return c->count<ActMapInfoCheckNotify>() == 1; }));
        return c;
    }
    // Fights one stage and returns the latest battle received. This relies on the battle arriving
    // no later than the answer that the wait is for.
    std::shared_ptr<PlayBattleNotify> pass(WorldTestClient& c, const std::string& stage)
    {
        // Counting first lets a test call this repeatedly: the wait is for one more answer, not
        // for an earlier one.
        const std::size_t before = c.count<PassActMapAnswer>();
        auto request = std::make_shared<PassActMapRequest>();
        request->actMapCode = stage;
        c.client.sendNetComamnd(request);
        EXPECT_TRUE(waitFor([&] { return c.count<PassActMapAnswer>() > before; }));
        return c.last<PlayBattleNotify>();
    }

    kv::test::TempDir dir;
    platform::ManualLoop loop;
    std::unique_ptr<WorldState> state;
    std::unique_ptr<GameServer> server;
};

TEST_F(CampaignProgressTest, TheDemoCampaignListsTwoStagesTheSecondABossChallengeWithThreePrizes)
{
    // Reads the table straight from the content folder, without going through the running server.
    const auto stages = CampaignProgress::stages(content());
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0].code, "a0101");
    // This is the table's value; the battle sent for the same stage carries 12, as the next test
    // checks. The boss stage has 25 in both places.
    EXPECT_EQ(stages[0].battleType, 0);
    EXPECT_EQ(stages[1].code, "a0102");
    EXPECT_EQ(stages[1].battleType, 25);
    EXPECT_EQ(stages[1].awardHpItems.size(), 3u);
    // A content folder without the table still has the first stage to fight.
    const auto fallback = CampaignProgress::stages(dir.path());
    // The data folder has no stage table, which makes it a ready example of such content.
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0].code, CampaignProgress::FIRST_STAGE);
}

TEST_F(CampaignProgressTest, AWonStageMovesThePlayerOnToTheBossWhoseBattleIsAChallengeWithPrizes)
{
    {
        auto c = player("wk", true);
        EXPECT_EQ(c->last<ActMapInfoCheckNotify>()->playerAtActMapCode, "a0101") << "a new player starts at the first";
        // Winning the stage where the player stands is what moves the place on.
        const auto first = pass(*c, "a0101");
        ASSERT_TRUE(first && first->battleWin);
        EXPECT_EQ(first->battleType, 12);
        // An ordinary stage has no prizes on the enemy's bar; those belong to the boss.
        EXPECT_EQ(first->awardHpItems.size(), 0u);
        // The new place comes in a notification of its own, so it is awaited separately from the
        // battle.
        ASSERT_TRUE(waitFor([&] { return c->count<ActMapPassCheckNotify>() == 1; }));
        EXPECT_EQ(c->last<ActMapPassCheckNotify>()->playerAtActMapCode, "a0102");
    }
    // The place is kept with the account: the next entry starts at the boss.
    startWorld();
    auto c = player("wk", false);
    EXPECT_EQ(c->last<ActMapInfoCheckNotify>()->playerAtActMapCode, "a0102");
    // The index counts from zero: 1 stands for the second stage, a0102.
    EXPECT_EQ(c->last<ActMapInfoCheckNotify>()->openActMapIndex, 1u);
    const auto boss = pass(*c, "a0102");
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->battleType, 25);
    // Joins each pair into one string, so codes, marks and order are checked together. The marks
    // run downwards, from 75 through 40 to 0.
    std::vector<std::string> prizes;
    for (const auto& [per, code] : boss->awardHpItems)
        prizes.push_back(per + ":" + code);
    EXPECT_EQ(prizes, (std::vector<std::string>{"75:potionRed", "40:oreIron", "0:potionBlue"}));
}

TEST_F(CampaignProgressTest, AWinThatGrowsTheHeroesPushesTheRiseInCombatPowerAfterTheBattle)
{
    auto c = player("st", true);
    // Entering the world alone pushes no change, so the counts below start from zero.
    EXPECT_EQ(c->count<PlayerScoreChangeNotify>(), 0u);
    // Further listeners beside those set up by `player`. They note just the codes, since separate
    // counts could not show which of the two messages came first.
    std::vector<std::int32_t> order;
    for (std::int32_t code : {CommandCodeBattle::PLAY_BATTLE_NOTIFY, CommandCodePlayer::PLAYER_SCORE_CHANGE_NOTIFY})
        c->client.addCommandEventListener(code, [&order, code](const net::NetCommandPtr&) { order.push_back(code); });
    const auto battle = pass(*c, "a0101");
    ASSERT_TRUE(battle && battle->battleWin);
    ASSERT_TRUE(waitFor([&] { return c->count<PlayerScoreChangeNotify>() == 1; }));
    // Compared before the second win, because the listeners go on adding to the list.
    EXPECT_EQ(order, (std::vector<std::int32_t>{CommandCodeBattle::PLAY_BATTLE_NOTIFY,
                                                CommandCodePlayer::PLAYER_SCORE_CHANGE_NOTIFY}));
    const auto rise = c->last<PlayerScoreChangeNotify>();
    // Three heroes fought, each gaining the battle's experience.
    EXPECT_EQ(rise->changeScore, 3 * static_cast<std::int32_t>(battle->exp));
    // The total also holds the power from before the battle, so it must exceed the rise.
    EXPECT_GT(rise->totalScore, rise->changeScore);
    EXPECT_EQ(rise->mercenaryScore + 200, rise->totalScore) << "a level 1 player's own share is 200";

    // The second win crosses a hero level: the rise counts the level, less the experience it used.
    pass(*c, "a0101");
    // The wait is for a second notification; the first is still in the client's list.
    ASSERT_TRUE(waitFor([&] { return c->count<PlayerScoreChangeNotify>() == 2; }));
    // Ties the two notifications together: the new total is the old one plus the reported rise.
    // The rise itself is not fixed to a number here, because a gained level changes how it is made
    // up.
    EXPECT_EQ(c->last<PlayerScoreChangeNotify>()->totalScore,
              rise->totalScore + c->last<PlayerScoreChangeNotify>()->changeScore);
}

} // namespace
