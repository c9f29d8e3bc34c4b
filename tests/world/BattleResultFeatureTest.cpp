// What the world sends for the result screens and the bonus cards: a won fight raises the heroes that fought
// (their new records sent with the battle, kept across restarts) and earns one bonus draw, which a view lists
// and a pick spends.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/shop/GM.h"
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

// Runs a real server and a client on one manual loop, so messages move while a test waits in
// `waitFor`. The data folder belongs to the fixture and outlives a restart, which lets a test see
// what was stored. The server is declared last and is destroyed before the state and the loop it
// was given.
class BattleResultFeatureTest : public ::testing::Test {
protected:
    // The digest settings are derived from the loaded settings and installed before the server
    // starts or a client connects.
    void SetUp() override
    {
        ASSERT_EQ(base::Settings::load(kv::test::fixturePath("settings.dev.json")), "");
        net::DigestSettings digest;
        ASSERT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
        net::DigestSettings::install(std::move(digest));
        startWorld();
    }
    // Serves as first start and as restart. A second call builds a fresh state over the same
    // folder, so what was held in memory alone is lost and stored data is loaded again.
    void startWorld()
    {
        // The old server refers to the old state, so it has to go before that state is replaced.
        server.reset();
        state = std::make_unique<WorldState>(dir.path(), 64);
        ASSERT_EQ(state->load(), "");
        GameServer::Config config;
        config.createAccounts = true;
        config.content = kv::test::sourceDir() / "demo" / "world" / "content";
        server = std::make_unique<GameServer>(loop, *state, config);
        ASSERT_TRUE(server->start()) << server->error();
    }
    // Drives the shared loop until the condition holds; its result must be checked, since a wait
    // can end without success.
    bool waitFor(const std::function<bool()>& done) { return loop.runUntil(done); }
    // Logs a user in and brings it into the world. Pass true for a new user, and false for one
    // whose role was created before a restart.
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create)
    {
        auto c = std::make_unique<WorldTestClient>(loop, server->port());
        // Registers the message types this test reads beyond the login ones; the listeners below
        // then put them into `received`.
        c->client.regNetCommand<PlayBattleNotify, GM_CommandAnswer, MercenaryCheckNotify, BattleBonusTimesCheckNotify,
                                ViewBattleBonusAnw, GetBattleBonusAnw>();
        // The listener holds a plain pointer to the client object. Handing the `unique_ptr` to the
        // caller does not move that object, so the pointer stays good.
        for (std::int32_t code :
             {CommandCodeBattle::PLAY_BATTLE_NOTIFY, CommandCodeGM::GM_COMMAND_ANSWER,
              CommandCodeMercenary::MERCENARY_CHECK_NOTIFY, CommandCodeBattle::BATTLE_BONUS_TIMES_CHECK_NOTIFY,
              CommandCodeBattle::VIEW_BATTLE_BONUS_ANW, CommandCodeBattle::GET_BATTLE_BONUS_ANW})
            c->client.addCommandEventListener(
                code, [raw = c.get()](const net::NetCommandPtr& cmd) { raw->received.push_back(cmd); });
        c->client.connect(user, base::CryptoUtil::md5Str("pw"));
        // The function returns a value, which rules out the ASSERT macros; a failed wait is
        // reported and the code goes on.
        EXPECT_TRUE(waitFor([&] { return c->count<LoginAnswer>() == 1; }));
        if (create) {
            c->createRole("Brave" + user);
            EXPECT_TRUE(waitFor([&] { return c->count<CreateRoleAnswer>() == 1; }));
        }
        c->enterWorld();
        // Both opening notifications are in before the test begins, so later waits can count from
        // one.
        EXPECT_TRUE(waitFor(
            [&] { return c->count<BattleBonusTimesCheckNotify>() == 1 && c->count<MercenaryCheckNotify>() == 1; }));
        return c;
    }
    // Reduces a notification to level and experience by hero id, so that two moments can be
    // compared as whole maps.
    static std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> heroes(const MercenaryCheckNotify& notify)
    {
        std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> out;
        for (const auto& info : notify.mercenaryList)
            out[info->mercenaryId] = {info->level, info->exp};
        return out;
    }

    kv::test::TempDir dir;
    platform::ManualLoop loop;
    std::unique_ptr<WorldState> state;
    std::unique_ptr<GameServer> server;
};

TEST_F(BattleResultFeatureTest, AWonFightRaisesTheHeroesThatFoughtAndEarnsADrawThatAPickSpends)
{
    // Declared outside the block because it is compared again after the restart. The block itself
    // ends the first client before its server is torn down.
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> after;
    {
        auto c = player("cara", true);
        EXPECT_EQ(c->last<BattleBonusTimesCheckNotify>()->times, 0u);
        // The records on entry are the baseline for every later comparison of the heroes.
        const auto before = heroes(*c->last<MercenaryCheckNotify>());
        auto fight = std::make_shared<GM_CommandRequest>();
        fight->cmdLine = "fight";
        c->client.sendNetComamnd(fight);
        // The first notification came on entry, so the second is the one caused by the fight.
        ASSERT_TRUE(waitFor([&] { return c->count<BattleBonusTimesCheckNotify>() == 2; }));
        const auto battle = c->last<PlayBattleNotify>();
        ASSERT_TRUE(battle->battleWin);
        EXPECT_EQ(battle->battleType, 12u) << "a campaign stage: the battle result screen";
        EXPECT_EQ(c->last<BattleBonusTimesCheckNotify>()->times, 1u);
        // There is no separate wait for this: the heroes' records must have come by the time the
        // draw count arrives.
        ASSERT_EQ(c->count<MercenaryCheckNotify>(), 2u) << "the heroes' new records follow the battle";
        after = heroes(*c->last<MercenaryCheckNotify>());
        std::size_t fought = 0;
        for (const auto& member : battle->leftTeam->teamMember) {
            // Just these members of the team are looked up among the player's heroes.
            if (member->roleType != 1)
                continue;
            ++fought;
            SCOPED_TRACE(member->roleId);
            ASSERT_TRUE(after.contains(member->roleId));
            // 50 experience passes level 1; the demo fight pays 30.
            EXPECT_EQ(after[member->roleId].first, before.at(member->roleId).first);
            EXPECT_EQ(after[member->roleId].second,
                      before.at(member->roleId).second + static_cast<std::uint32_t>(battle->exp));
        }
        // Guards the loop above, which would pass without checking anything if no hero had been in
        // the team.
        EXPECT_GT(fought, 0u);
        // The opposite direction: a hero whose record changed must have stood in the left team, so
        // those left at home gain nothing.
        for (const auto& [id, levelExp] : after) {
            if (levelExp != before.at(id)) {
                EXPECT_TRUE(std::any_of(battle->leftTeam->teamMember.begin(), battle->leftTeam->teamMember.end(),
                                        [&](const auto& m) { return m->roleId == id; }))
                    << id << " did not fight";
            }
        }

        c->client.sendNetComamnd(std::make_shared<ViewBattleBonusReq>());
        ASSERT_TRUE(waitFor([&] { return c->count<ViewBattleBonusAnw>() == 1; }));
        // Kept to compare with the pick, which must offer the same prizes in the same order as the
        // view did.
        const auto offered = c->last<ViewBattleBonusAnw>()->items;
        EXPECT_EQ(offered.size(), 3u);
        c->client.sendNetComamnd(std::make_shared<GetBattleBonusReq>());
        ASSERT_TRUE(waitFor([&] { return c->count<GetBattleBonusAnw>() == 1; }));
        const auto prize = c->last<GetBattleBonusAnw>();
        EXPECT_EQ(prize->items, offered);
        EXPECT_LT(prize->itemIndex, prize->items.size());
        // Counting from entry, this is the third notification: 0 at first, 1 after the win, 0
        // after the pick.
        ASSERT_TRUE(waitFor([&] { return c->count<BattleBonusTimesCheckNotify>() == 3; }));
        EXPECT_EQ(c->last<BattleBonusTimesCheckNotify>()->times, 0u);
        // No draw left: an answer with nothing on offer, and the count stays.
        c->client.sendNetComamnd(std::make_shared<GetBattleBonusReq>());
        ASSERT_TRUE(waitFor([&] { return c->count<GetBattleBonusAnw>() == 2; }));
        EXPECT_TRUE(c->last<GetBattleBonusAnw>()->items.empty());
    }
    startWorld();
    // The role already exists, so none is created. What this login receives comes from the state
    // loaded again from disk.
    auto again = player("cara", false);
    EXPECT_EQ(again->last<BattleBonusTimesCheckNotify>()->times, 0u) << "the spent draw stays spent";
    EXPECT_EQ(heroes(*again->last<MercenaryCheckNotify>()), after) << "the heroes keep their experience";
}

} // namespace
