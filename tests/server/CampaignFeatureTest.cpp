// The world's campaign rules: which acts a pass may name, what a pass costs and pays, the order of what follows
// it, the progress kept per account, and stamina coming back with time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "server/features/BagFeature.h"
#include "server/features/CampaignProgress.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::CampaignProgress;
using kv::world::test::demoContent;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class CampaignFeatureTest : public WorldFeatureFixture {
protected:
    // The stamina is set only when the character is created. The default of 1000 keeps stamina out
    // of the way of tests that pass many acts; an existing account keeps what was saved.
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create, std::int32_t sp = 1000)
    {
        auto c = client<PlayBattleNotify, PassActMapAnswer, ActMapInfoCheckNotify, ActMapPassCheckNotify,
                        ActLevelMapPassNotify, FetchLevleMapAwardNotify, EveryDayPassActNumNotify, PlayerExpCheckNotify,
                        PlayerSpCheckNotify>();
        if (create)
            enter<EveryDayPassActNumNotify>(*c, user, "Brave" + user, [sp](LocalPlayerInfo& info) { info.sp = sp; });
        else
            enter<EveryDayPassActNumNotify>(*c, user, "");
        return c;
    }
    // Sends a pass and, when it succeeds, returns only after its last message is in, so a test can
    // read any follow-up with last(). A refused pass returns at once, as no day count follows it.
    std::shared_ptr<PassActMapAnswer> pass(WorldTestClient& c, const std::string& code, bool fastPass = false)
    {
        auto request = std::make_shared<PassActMapRequest>();
        request->actMapCode = code;
        request->fastPass = fastPass;
        const auto answer = ask<PassActMapAnswer>(c, request);
        // What follows a pass has arrived once the day's count has.
        if (answer && answer->isPassed)
            waitFor([&] { return c.count<EveryDayPassActNumNotify>() >= passes + 2; });
        // Entry brings one day count, so the first pass waits for 0 + 2 = 2 of them and the second
        // for 3. Counting up before the wait would make it expect one too many.
        if (answer && answer->isPassed)
            ++passes;
        return answer;
    }
    // Returns a copy, so a record taken before a pass stays unchanged for comparison. The account
    // must already have its character.
    LocalPlayerInfo record(const std::string& user) { return state->roleOf(user, "1")->info; }
    // Counted for the whole fixture while the notifies are counted per client, so within one test
    // only one client should go through pass().
    std::size_t passes = 0;
};

// Runs one character through a fixed sequence, each case building on the state left by those
// before it. Reordering the cases changes their outcomes.
TEST_F(CampaignFeatureTest, APassNamesTheNextActOrAnOpenedOneAndARefusalChargesAndPaysNothing)
{
    auto c = player("rules", true, 4);
    struct Case {
        const char* what;
        const char* code;
        bool fastPass;
        bool passed;
        bool newPass;
        bool fought;
    };
    // Four stamina points cover the four cases that pass, which leaves none for a0104. The replay
    // of a0101 also moves the player back: a0103 is refused right after it although a0102 was
    // passed before, and is accepted once a0102 has been fought again.
    const Case cases[] = {
        {"unknown", "zz", false, false, false, false},
        {"two ahead", "a0103", false, false, false, false},
        {"a fast pass where there is no bonus at once", "a0102", true, false, false, false},
        {"the next act", "a0102", false, true, true, true},
        {"the first act, opened: a replay", "a0101", false, true, false, true},
        {"two ahead of the replayed one", "a0103", false, false, false, false},
        {"the second again, the next after the replay", "a0102", false, true, false, true},
        {"the boss with the last stamina point", "a0103", false, true, true, true},
        {"out of stamina", "a0104", false, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const LocalPlayerInfo before = record("rules");
        // Battles are compared as a difference, because the client's count runs on through all
        // cases.
        const std::size_t battles = c->count<PlayBattleNotify>();
        const auto answer = pass(*c, k.code, k.fastPass);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->isPassed, k.passed);
        EXPECT_EQ(answer->isNewPass, k.newPass);
        EXPECT_EQ(c->count<PlayBattleNotify>(), battles + (k.fought ? 1 : 0));
        const LocalPlayerInfo after = record("rules");
        // A refusal must leave stamina, gold and experience exactly as they were.
        if (!k.passed) {
            EXPECT_EQ(after.sp, before.sp);
            EXPECT_EQ(after.gold, before.gold);
            EXPECT_EQ(after.exp, before.exp);
            continue;
        }
        // New pass or replay, each costs a single point here.
        EXPECT_EQ(after.sp, before.sp - 1);
        // A replay pays as a first pass does: the act's own gains.
        const auto act = CampaignProgress::stage(CampaignProgress::stages(demoContent()), k.code);
        EXPECT_EQ(after.gold, before.gold + act.passGold);
        if (k.fought) {
            EXPECT_EQ(c->last<PlayBattleNotify>()->exp, act.passExp);
            EXPECT_EQ(c->last<PlayBattleNotify>()->gold, act.passGold);
        }
    }
}

TEST_F(CampaignFeatureTest, APassIsFollowedByItsGainsThenThePositionThenTheLevelMapAndTheDayCount)
{
    auto c = player("order", true);
    // Filled by the listeners in order of arrival; the order in which they are registered below
    // has no effect on it.
    std::vector<std::int32_t> order;
    for (std::int32_t code : std::vector<std::int32_t>{
             CommandCodeActMap::PASS_ACT_MAP_ANSWER, CommandCodePlayer::EXP_CHECK_NOTIFY,
             CommandCodeActMap::ACT_MAP_INFO_CHECK_NOTIFY, CommandCodeActMap::ACT_MAP_PASS_CHECK_NOTIFY,
             CommandCodeActMap::ACT_LEVEL_MAP_PASS_NOTIFY, CommandCodeActMap::EVERYDAY_PASS_ACT_NUM_NOTIFY})
        c->client.addCommandEventListener(code, [&order, code](const net::NetCommandPtr&) { order.push_back(code); });
    const auto stages = CampaignProgress::stages(demoContent());
    // Stage 0 is open from the start, so passing begins at 1. These four leave only the level
    // map's sixth act to go.
    for (std::size_t i = 1; i < 5; ++i)
        ASSERT_TRUE(pass(*c, stages[i].code)->isPassed) << stages[i].code;
    // Nothing late from the earlier passes can slip in after this, because pass() has waited for
    // the day count, the last message of each.
    order.clear();
    // The level map's last act: its chest waits, and the next pass may open the next level map.
    ASSERT_TRUE(pass(*c, stages[5].code)->isPassed);
    // Battles have no listener here, so the list shows only the answer and what follows it. The
    // comparison is exact: a repeated or extra message of a listened kind fails too.
    EXPECT_EQ(order,
              (std::vector<std::int32_t>{
                  CommandCodeActMap::PASS_ACT_MAP_ANSWER, CommandCodePlayer::EXP_CHECK_NOTIFY,
                  CommandCodeActMap::ACT_MAP_INFO_CHECK_NOTIFY, CommandCodeActMap::ACT_MAP_PASS_CHECK_NOTIFY,
                  CommandCodeActMap::ACT_LEVEL_MAP_PASS_NOTIFY, CommandCodeActMap::EVERYDAY_PASS_ACT_NUM_NOTIFY}));
    EXPECT_EQ(c->last<ActLevelMapPassNotify>()->levelMapCode, "lm0101");
    EXPECT_EQ(c->last<FetchLevleMapAwardNotify>()->canFetchLevelMaps, (std::vector<std::string>{"lm0101"}));
    // Stages 1 to 5 were passed today; stage 0 was open without a pass and is not counted.
    EXPECT_EQ(c->last<EveryDayPassActNumNotify>()->everyDayPassActNum, 5u);
    const auto info = c->last<ActMapInfoCheckNotify>();
    // Both indexes count from zero, and the act index is relative to its level map: act 5 of map 0
    // is the sixth act, and the next pass moves to act 0 of map 1.
    EXPECT_EQ(info->openLevelMapIndex, 0u);
    EXPECT_EQ(info->openActMapIndex, 5u);
    ASSERT_TRUE(pass(*c, stages[6].code)->isPassed) << "the next level map's first act";
    EXPECT_EQ(c->last<ActMapInfoCheckNotify>()->openLevelMapIndex, 1u);
    EXPECT_EQ(c->last<ActMapInfoCheckNotify>()->openActMapIndex, 0u);
    // A bonus-at-once battle of a level map passed before may be passed fast, without its battle; one of a
    // level map not passed yet may not.
    const std::size_t battles = c->count<PlayBattleNotify>();
    // The fast pass still succeeds and counts as a pass; only the battle message is left out,
    // which the unchanged count shows.
    EXPECT_TRUE(pass(*c, "a0101", true)->isPassed);
    EXPECT_EQ(c->count<PlayBattleNotify>(), battles);
    EXPECT_FALSE(pass(*c, "a0201", true)->isPassed);
}

TEST_F(CampaignFeatureTest, WinningTheStagesInOrderReachesLevelSixWithinThirtyWinsAndNoLevelGateStops)
{
    auto c = player("climb", true);
    const auto stages = CampaignProgress::stages(demoContent());
    std::size_t wins = 0;
    std::size_t next = 1;
    // Stops at level 6, at the end of the stages or after 60 attempts, so repeated losses cannot
    // keep it running. A lost stage is tried again, as next moves on only after a win.
    for (std::size_t attempts = 0; record("climb").level < 6 && attempts < 60 && next < stages.size(); ++attempts) {
        const auto answer = pass(*c, stages[next].code);
        ASSERT_TRUE(answer);
        if (answer->isPassed) {
            ++wins;
            ++next;
        }
    }
    EXPECT_GE(record("climb").level, 6u);
    // Only wins count against the limit; lost attempts are bounded by the loop alone.
    EXPECT_LE(wins, 30u);
    // The test takes the word "needed" in a log line as the sign of a level gate, so rewording
    // that message would quietly empty this check.
    for (const std::string& line : log)
        EXPECT_EQ(line.find("needed"), std::string::npos) << line;
}

TEST_F(CampaignFeatureTest, TheLevelMapsLevelGateRefusesAPlayerBelowIt)
{
    auto c = player("gate", true);
    const auto stages = CampaignProgress::stages(demoContent());
    std::size_t i = 1;
    // Passes acts until one asks for more than level 1, because an act can be reached only through
    // those before it.
    for (; i < stages.size() && stages[i].playerLevel <= 1; ++i)
        ASSERT_TRUE(pass(*c, stages[i].code)->isPassed) << stages[i].code;
    // Without a gated stage in the content, i would be one past the end and the reads below would
    // be out of range.
    ASSERT_LT(i, stages.size());
    // The wins on the way may have raised the level, so it is set back to 1 to put the player
    // below the gate.
    state->updateRecord(record("gate").playerId, [](LocalPlayerInfo& info) { info.level = 1; });
    const std::int32_t sp = record("gate").sp;
    EXPECT_FALSE(pass(*c, stages[i].code)->isPassed);
    EXPECT_EQ(record("gate").sp, sp);
}

TEST_F(CampaignFeatureTest, TheProgressOutlivesARestartAndASecondAccountStartsAtTheBeginning)
{
    {
        auto c = player("keep", true);
        // The order matters: two new passes open index 2, and the replay of a0101 then moves only
        // the player's position.
        for (const char* code : {"a0102", "a0103", "a0101"})
            ASSERT_TRUE(pass(*c, code)->isPassed) << code;
    }
    startWorld();
    auto c = player("keep", false);
    const auto info = c->last<ActMapInfoCheckNotify>();
    EXPECT_EQ(info->openActMapIndex, 2u);
    EXPECT_EQ(info->playerAtActMapCode, "a0101") << "the act last passed, a replay";
    // The replay counts towards the day like the two new passes.
    EXPECT_EQ(c->last<EveryDayPassActNumNotify>()->everyDayPassActNum, 3u);
    // Only three of the level map's six acts are open, so its chest is not on offer yet.
    EXPECT_TRUE(c->last<FetchLevleMapAwardNotify>()->canFetchLevelMaps.empty());

    // A second account in the same world has to show the starting values, which would fail if
    // progress were shared.
    auto other = player("other", true);
    EXPECT_EQ(other->last<ActMapInfoCheckNotify>()->openActMapIndex, 0u);
    EXPECT_EQ(other->last<ActMapInfoCheckNotify>()->playerAtActMapCode, "a0101");
    EXPECT_EQ(other->last<EveryDayPassActNumNotify>()->everyDayPassActNum, 0u);
}

// Reuses the record lookup of the base class but logs in with its own client, which decodes the
// chest, money, item and walker messages.
class CampaignChestTest : public CampaignFeatureTest {
protected:
    // Entry is tied to the walkers' list, which one of the tests reads as soon as the player is
    // in.
    std::unique_ptr<WorldTestClient> chestPlayer(const std::string& user, bool create)
    {
        auto c = client<FetchLevleMapAwardNotify, PlayerGoldCheckNotify, PlayerMoneyChangeNotify, PassActMapAnswer,
                        EveryDayPassActNumNotify, ActMapFriendsNotify, PlayerItemAddedNotify>();
        if (create)
            enter<ActMapFriendsNotify>(*c, user, "Brave" + user, [](LocalPlayerInfo& info) { info.sp = 1000; });
        else
            enter<ActMapFriendsNotify>(*c, user, "");
        return c;
    }
    // Passes the first level map's acts after the first one.
    void passFirstLevelMap(WorldTestClient& c)
    {
        const auto stages = CampaignProgress::stages(demoContent());
        // The first level map has six acts and the first is open already, so five passes finish
        // it.
        for (std::size_t i = 1; i < 6; ++i) {
            auto request = std::make_shared<PassActMapRequest>();
            request->actMapCode = stages[i].code;
            // A failure here returns from this helper only; the calling test goes on.
            ASSERT_TRUE(ask<PassActMapAnswer>(c, request)->isPassed) << stages[i].code;
        }
        // The chest notice comes apart from the pass answer. Waiting for it also keeps a later
        // fetch from taking it for its own reply.
        waitFor([&] { return c.last<FetchLevleMapAwardNotify>()->canFetchLevelMaps.size() == 1; });
    }
    // A refused fetch is answered with the same notify, so callers tell the outcome from its two
    // lists and not from a missing reply.
    std::shared_ptr<FetchLevleMapAwardNotify> fetch(WorldTestClient& c, const std::string& code)
    {
        auto request = std::make_shared<FetchLevelMapAwardRequest>();
        request->levelMapCode = code;
        return ask<FetchLevleMapAwardNotify>(c, request);
    }
    std::int64_t potions(const std::string& user)
    {
        // Without COALESCE the sum over no rows would be NULL rather than 0. The fallback of -1
        // marks a query that gave no value, which no real count can equal. The record copy lives
        // until the whole expression ends, long enough for the view of its id.
        return state->store()
            .integer("SELECT COALESCE(SUM(count), 0) FROM bag_items WHERE player_id = ? AND item_code = 'potionRed'",
                     {std::string_view(record(user).playerId)})
            .value_or(-1);
    }
};

TEST_F(CampaignChestTest, APassedLevelMapsChestPaysOnceAndIsRefusedBeforeThePassAndAfterTheFetch)
{
    auto c = chestPlayer("chest", true);
    const LocalPlayerInfo start = record("chest");
    EXPECT_TRUE(fetch(*c, "lm0101")->fetchedLevelMaps.empty()) << "not passed yet";
    EXPECT_EQ(record("chest").gold, start.gold);
    passFirstLevelMap(*c);
    // Taken after the passes, since they pay gold of their own that must not mix with the chest's
    // 200.
    const LocalPlayerInfo before = record("chest");
    const std::int64_t potionsBefore = potions("chest");
    const auto fetched = fetch(*c, "lm0101");
    EXPECT_EQ(fetched->fetchedLevelMaps, (std::vector<std::string>{"lm0101"}));
    EXPECT_TRUE(fetched->canFetchLevelMaps.empty());
    EXPECT_EQ(record("chest").gold, before.gold + 200);
    EXPECT_EQ(record("chest").money, before.money + 5);
    EXPECT_EQ(potions("chest"), potionsBefore + 1);
    ASSERT_TRUE(c->last<PlayerItemAddedNotify>());
    EXPECT_EQ(c->last<PlayerItemAddedNotify>()->fromType, world::BagFeature::FROM_CHEST)
        << "the chest pick-up tip shows it";
    // The notifies carry the new totals and not the amounts gained.
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, before.gold + 200);
    EXPECT_EQ(c->last<PlayerMoneyChangeNotify>()->moneyCurrent, before.money + 5);

    // A chest already fetched, one whose level map is not passed and a code that does not exist
    // are answered alike: the lists stand and nothing is paid.
    for (const char* code : {"lm0101", "lm0102", "nowhere"}) {
        SCOPED_TRACE(code);
        const auto again = fetch(*c, code);
        EXPECT_EQ(again->fetchedLevelMaps, (std::vector<std::string>{"lm0101"}));
        EXPECT_EQ(record("chest").gold, before.gold + 200);
        EXPECT_EQ(potions("chest"), potionsBefore + 1);
    }
    // The fetched chest stays fetched over a restart.
    c.reset();
    // The client is released first, so it does not outlast the world it is connected to.
    startWorld();
    auto back = chestPlayer("chest", false);
    EXPECT_EQ(back->last<FetchLevleMapAwardNotify>()->fetchedLevelMaps, (std::vector<std::string>{"lm0101"}));
    // Asking once more after the restart shows that the saved list also blocks a second payment,
    // not just that it is displayed.
    fetch(*back, "lm0101");
    EXPECT_EQ(record("chest").gold, before.gold + 200);
}

TEST_F(CampaignChestTest, AFullBagRefusesTheChestAndKeepsItWaiting)
{
    auto c = chestPlayer("full", true);
    passFirstLevelMap(*c);
    // Fills each open cell with a stack of 255, replacing whatever lies there, so the chest's item
    // finds no free cell. Each row gets an id of its own, such as "full0" for cell 0.
    for (std::int64_t cell = 0; cell < world::BagFeature::DEFAULT_OPEN; ++cell)
        state->store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, 'oreIron', 255, 0)",
                           {std::string_view(record("full").playerId), cell, "full" + std::to_string(cell)});
    const LocalPlayerInfo before = record("full");
    const auto refused = fetch(*c, "lm0101");
    EXPECT_TRUE(refused->fetchedLevelMaps.empty());
    // The refusal is all or nothing: gold and money would need no bag cell, yet they are held back
    // with the item and the chest stays on offer.
    EXPECT_EQ(refused->canFetchLevelMaps, (std::vector<std::string>{"lm0101"}));
    EXPECT_EQ(record("full").gold, before.gold);
    EXPECT_EQ(record("full").money, before.money);
}

TEST_F(CampaignChestTest, WalkersAreTheOtherAccountsInThePlayersLevelMapSentAtEntryAndAfterANewPass)
{
    // Ann enters first and sees nobody; Bob, entering second, already finds her in his list.
    auto ann = chestPlayer("ann", true);
    EXPECT_TRUE(ann->last<ActMapFriendsNotify>()->friends.empty()) << "alone in the world";
    auto bob = chestPlayer("bob", true);
    ASSERT_EQ(bob->last<ActMapFriendsNotify>()->friends.size(), 1u);
    const auto& seen = *bob->last<ActMapFriendsNotify>()->friends[0];
    EXPECT_EQ(seen.playerId, record("ann").playerId);
    EXPECT_EQ(seen.name, "Braveann");
    EXPECT_FALSE(seen.isRobot);
    EXPECT_EQ(seen.openActMapIndex, 0u);

    // Ann walks on; Bob's next new pass brings her new place; once she is in the next level map she is gone.
    auto step = [&](WorldTestClient& c, const std::string& code) {
        auto request = std::make_shared<PassActMapRequest>();
        request->actMapCode = code;
        ASSERT_TRUE(ask<PassActMapAnswer>(c, request)->isPassed) << code;
    };
    for (const char* code : {"a0102", "a0103"})
        step(*ann, code);
    // Remembered before Bob moves, so the waits below look for lists newer than the one he got at
    // entry.
    const std::size_t lists = bob->count<ActMapFriendsNotify>();
    // Bob's own new pass is what brings him Ann's progress: her two passes put her at index 2.
    step(*bob, "a0102");
    ASSERT_TRUE(waitFor([&] { return bob->count<ActMapFriendsNotify>() > lists; }));
    ASSERT_EQ(bob->last<ActMapFriendsNotify>()->friends.size(), 1u);
    EXPECT_EQ(bob->last<ActMapFriendsNotify>()->friends[0]->openActMapIndex, 2u);
    // Three acts finish the first level map and a0201 takes Ann into the second, out of Bob's
    // level map.
    for (const char* code : {"a0104", "a0105", "a0106", "a0201"})
        step(*ann, code);
    step(*bob, "a0103");
    // Bob's two passes each bring a list, so this waits for the second; the first one still shows
    // Ann.
    ASSERT_TRUE(waitFor([&] { return bob->count<ActMapFriendsNotify>() > lists + 1; }));
    EXPECT_TRUE(bob->last<ActMapFriendsNotify>()->friends.empty());
}

class CampaignStaminaTest : public WorldFeatureFixture { };

TEST_F(CampaignStaminaTest, StaminaComesBackOnePointEverySixMinutesUpToTheStartValue)
{
    auto c = client<PlayerSpCheckNotify, EveryDayPassActNumNotify>();
    enter<EveryDayPassActNumNotify>(*c, "tired", "Tired", [](LocalPlayerInfo& info) { info.sp = 98; });
    const auto sp = [&] { return state->roleOf("tired", "1")->info.sp; };
    // The clock is moved before the loop is advanced, so the timers that run then already see the
    // later time.
    const auto wait = [&](std::int64_t seconds) {
        now += seconds;
        loop.advance(1000);
        loop.advance(1000);
    };
    // One second short of the 360 a point takes. The next single second completes it, so time
    // already waited is kept and not started afresh by a check that gave nothing.
    wait(359);
    EXPECT_EQ(sp(), 98);
    wait(1);
    EXPECT_EQ(sp(), 99);
    EXPECT_EQ(c->last<PlayerSpCheckNotify>()->spChange, 1);
    // Time for three points, 1080 seconds, but only one fits between 99 and the limit of 100.
    wait(3 * 360);
    EXPECT_EQ(sp(), 100) << "never past the start value";
}

} // namespace

namespace {

// A campaign of two battle acts whose only monster no starting party beats.
class CampaignLossTest : public WorldFeatureFixture {
protected:
    // The content differs from the demo tables, so SetUp below writes it and starts the world
    // itself.
    CampaignLossTest()
        : WorldFeatureFixture(world::test::WorldSettings{false})
    {
    }
    // The tables have to be written before startWorld, which is pointed at their directory. The
    // directory is created first because an output stream makes files but not folders.
    void SetUp() override
    {
        installDigestKeys();
        std::filesystem::create_directories(content.path() / "config");
        // s0 is the opening act and s1 the one after it, so a new character may ask for s1 at once
        // and meets the giant there.
        write("actMapConfig.inf", R"({"spCost":1,"loseBattleExpRate":0.2,"worldMap":[{"areaCode":"A","levelMapList":[
            {"levelMapCode":"L","actMapList":[{"actMapCode":"s0","actType":1,"passExp":100,"passGold":50},
              {"actMapCode":"s1","actType":1,"passExp":100,"passGold":50,"monsters":["giant"]}]}]}]})");
        write("monsterConfig.inf", R"([{"monsterCode":"giant","name":"Giant","level":99,"hp":900000,"attack":90000}])");
        startWorld([this](world::GameServer::Config& config) { config.content = content.path(); });
    }
    void write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the world starts.
        std::ofstream(content.path() / "config" / name) << text;
    }
    // Belongs to the fixture so that the directory is there for as long as the test's world uses
    // it.
    kv::test::TempDir content;
};

TEST_F(CampaignLossTest, ALostBattleChargesItsStaminaPaysTheTablesShareAndMovesNothing)
{
    auto c = client<PlayBattleNotify, PassActMapAnswer, ActMapInfoCheckNotify, EveryDayPassActNumNotify>();
    enter<EveryDayPassActNumNotify>(*c, "loser", "Loser", [](LocalPlayerInfo& info) { info.sp = 5; });
    const LocalPlayerInfo before = state->roleOf("loser", "1")->info;
    auto request = std::make_shared<PassActMapRequest>();
    request->actMapCode = "s1";
    const auto answer = ask<PassActMapAnswer>(*c, request);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->isPassed);
    EXPECT_FALSE(answer->isNewPass);
    const auto battle = c->last<PlayBattleNotify>();
    ASSERT_TRUE(battle);
    EXPECT_FALSE(battle->battleWin);
    // The lose rate of 0.2 applies to both gains: 100 experience gives 20 and 50 gold gives 10.
    EXPECT_EQ(battle->exp, 20);
    EXPECT_EQ(battle->gold, 10);
    // The answer may come before the record is updated, so the test waits for the gold before it
    // copies the record.
    ASSERT_TRUE(waitFor([&] { return state->roleOf("loser", "1")->info.gold == before.gold + 10; }));
    const LocalPlayerInfo after = state->roleOf("loser", "1")->info;
    EXPECT_EQ(after.sp, before.sp - 1) << "a fought attempt costs its stamina, won or lost";
    EXPECT_EQ(after.exp, before.exp + 20);
    // The one message of each kind is from entry; a loss adds neither a position nor a day count.
    EXPECT_EQ(c->count<ActMapInfoCheckNotify>(), 1u) << "no new position after a loss";
    EXPECT_EQ(c->count<EveryDayPassActNumNotify>(), 1u);
}

} // namespace
