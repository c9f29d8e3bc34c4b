/*
 * Runs gold and premium box draws through a test client and checks the answer, the stored gold and
 * money, and the item notifications that follow. A player must have entered before a draw is asked
 * or the bag is filled, because both work on an existing role. A refusal is still an answer, with
 * an empty list of item codes, so the tests tell success from refusal by that list's size.
 * Cooldowns are crossed by moving the shared clock `now` by hand, and the new day also needs the
 * event loop advanced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/messages/bag/gem.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "server/features/GemBoxFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::GemBoxFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The draw boxes over the protocol, against the demo content's prices (gold 100 / 900, premium 20 / 180, three
// free gold draws a day) and the built-in pools.
class GemBoxFeatureTest : public WorldFeatureFixture {
protected:
    // A new player is at the boxes' level (gemOpenLevel) unless told.
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::int32_t gold = 5000, std::int32_t money = 500,
                                            std::uint32_t level = kBoxLevel)
    {
        // The client names the message types the tests later count or read back.
        auto c = client<BuyGemAnswer, PlayerItemAddedNotify, PlayerGoldCheckNotify, PlayerMoneyChangeNotify>();
        // A known role enters with an empty name and keeps its stored balances. Only a new one
        // gets the given gold, money and level, so a second entry after a restart sees what the
        // earlier draws left.
        const bool fresh = !state->roleOf(user, "1");
        enter<BuyGemAnswer>(*c, user, fresh ? user : "", [&](LocalPlayerInfo& info) {
            if (fresh) {
                info.gold = gold;
                info.money = money;
                info.level = level;
            }
        });
        return c;
    }
    // Has to agree with the level the content opens the boxes at: the level test expects refusals
    // at 17 and draws at 18.
    static constexpr std::uint32_t kBoxLevel = 18;

    // Box 0 is paid in gold and box 1 in premium money. The call returns once the world has
    // answered, so the caller can check the record straight away.
    std::shared_ptr<BuyGemAnswer> draw(WorldTestClient& c, std::uint32_t box, std::uint32_t times, bool free)
    {
        auto request = std::make_shared<BuyGemRequest>();
        request->buyType = box;
        request->buyTimes = times;
        request->isFree = free;
        return ask<BuyGemAnswer>(c, request);
    }

    // Every cell taken by an item no draw gives, but the first `freeCells` (open in every bag).
    void fillBag(const std::string& user, std::int64_t freeCells)
    {
        // REPLACE lets a test call this again on a bag that is already filled.
        for (std::int64_t cell = freeCells; cell < 96; ++cell)
            state->store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                               {record(user).playerId, cell, "filler" + std::to_string(cell), std::string("oreGold"),
                                std::int64_t{1}, std::int64_t{0}});
        // Frees cells that an earlier call took: after fillBag(user, 0), fillBag(user, 1) leaves
        // just cell 0 empty.
        for (std::int64_t cell = 0; cell < freeCells; ++cell)
            state->store().run("DELETE FROM bag_items WHERE player_id = ? AND cell = ?", {record(user).playerId, cell});
    }
};

TEST_F(GemBoxFeatureTest, TheEntryTellsTheBoxState)
{
    auto c = player("ann");
    // This local hides the fixture's `state`, so the world's records can't be reached by that name
    // in this test.
    const auto state = c->last<BuyGemAnswer>();
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->receiveItemCodes.empty());
    // Both times are seconds still to wait, so 0 means a free draw is ready at once.
    EXPECT_EQ(state->usedFreeTimes, 0u);
    EXPECT_EQ(state->nextFreeTime, 0);
    EXPECT_EQ(state->nextGemFreeTime, 0);
}

// With the first draw at time t, the next two succeed at t+600 and t+1200. The try at t+1800 fails
// on the daily count although the cooldown has passed.
TEST_F(GemBoxFeatureTest, FreeGoldDrawsFollowTheDailyCountAndTheCooldown)
{
    auto c = player("ann");
    auto answer = draw(*c, 0, 1, true);
    ASSERT_EQ(answer->receiveItemCodes.size(), 1u);
    EXPECT_EQ(answer->usedFreeTimes, 1u);
    EXPECT_EQ(answer->nextFreeTime, 600);
    EXPECT_EQ(answer->drawedTimes, 1);
    // The free draw leaves the gold alone, but it does count towards drawedTimes.
    EXPECT_EQ(record("ann").gold, 5000);
    EXPECT_EQ(c->count<PlayerItemAddedNotify>(), 1u);
    EXPECT_EQ(c->last<PlayerItemAddedNotify>()->fromType, GemBoxFeature::FROM_GEM);
    // Not due yet: refused, nothing drawn.
    answer = draw(*c, 0, 1, true);
    EXPECT_TRUE(answer->receiveItemCodes.empty());
    EXPECT_EQ(answer->usedFreeTimes, 1u);
    // One second short of the 600 is still refused, and that refusal must not restart the wait, or
    // the draw one second later would fail too.
    now += 599;
    EXPECT_TRUE(draw(*c, 0, 1, true)->receiveItemCodes.empty());
    now += 1;
    EXPECT_EQ(draw(*c, 0, 1, true)->receiveItemCodes.size(), 1u);
    now += 600;
    answer = draw(*c, 0, 1, true);
    EXPECT_EQ(answer->usedFreeTimes, 3u);
    // All three used: no cooldown is told, and no more free draws today.
    EXPECT_EQ(answer->nextFreeTime, 0);
    now += 600;
    EXPECT_TRUE(draw(*c, 0, 1, true)->receiveItemCodes.empty());
    // A free ten draw is never given.
    EXPECT_TRUE(draw(*c, 1, 10, true)->receiveItemCodes.empty());
    EXPECT_EQ(record("ann").gold, 5000);
}

TEST_F(GemBoxFeatureTest, PaidDrawsAreChargedFromTheTable)
{
    // The balances are picked to run out: 1050 - 900 - 100 leaves 50 gold, under the 100 of a
    // single draw, and 199 - 180 leaves 19 money, under the 20.
    auto c = player("ann", 1050, 199);
    auto answer = draw(*c, 0, 10, false);
    EXPECT_EQ(answer->receiveItemCodes.size(), 10u);
    EXPECT_EQ(answer->drawedTimes, 10);
    EXPECT_EQ(record("ann").gold, 150);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, -900);
    EXPECT_EQ(draw(*c, 0, 1, false)->receiveItemCodes.size(), 1u);
    EXPECT_EQ(record("ann").gold, 50);
    // Too little gold: refused, nothing charged.
    EXPECT_TRUE(draw(*c, 0, 1, false)->receiveItemCodes.empty());
    EXPECT_EQ(record("ann").gold, 50);

    answer = draw(*c, 1, 10, false);
    EXPECT_EQ(answer->receiveItemCodes.size(), 10u);
    // The premium box has its own counter, so the eleven gold draws before it don't show here.
    EXPECT_EQ(answer->drawedGemTimes, 10);
    EXPECT_EQ(record("ann").money, 19);
    EXPECT_EQ(c->last<PlayerMoneyChangeNotify>()->moneyChanged, -180);
    EXPECT_TRUE(draw(*c, 1, 1, false)->receiveItemCodes.empty());
    EXPECT_EQ(record("ann").money, 19);
    // Bad boxes and counts are answered and refused.
    EXPECT_TRUE(draw(*c, 2, 1, false)->receiveItemCodes.empty());
    EXPECT_TRUE(draw(*c, 0, 3, false)->receiveItemCodes.empty());
}

// Below the boxes' level no draw is given, free or paid, and nothing is charged; at the level the same draws are.
TEST_F(GemBoxFeatureTest, TheBoxesDrawFromTheirLevelOn)
{
    // One level below the opening, with enough gold and money for each draw in the list, so the
    // level is what refuses them.
    auto c = player("kid", 5000, 500, kBoxLevel - 1);
    const struct {
        std::uint32_t box, times;
        bool free;
    } draws[] = {{0, 1, true}, {0, 1, false}, {1, 10, false}};
    for (const auto& d : draws)
        EXPECT_TRUE(draw(*c, d.box, d.times, d.free)->receiveItemCodes.empty()) << d.box << " " << d.times;
    EXPECT_EQ(record("kid").gold, 5000);
    EXPECT_EQ(record("kid").money, 500);
    EXPECT_EQ(c->count<PlayerItemAddedNotify>(), 0u);
    // The level is raised in the record while the player stays connected, so the check has to read
    // the current level at each draw. The free draw must also still be available, which shows the
    // earlier refusal did not use it up.
    state->updateRecord(record("kid").playerId, [](LocalPlayerInfo& info) { info.level = kBoxLevel; });
    for (const auto& d : draws)
        EXPECT_EQ(draw(*c, d.box, d.times, d.free)->receiveItemCodes.size(), d.times) << d.box << " " << d.times;
}

TEST_F(GemBoxFeatureTest, ThePremiumFreeDrawWaitsForItsCooldown)
{
    // With no gold and no money, a draw that succeeds can't have been paid for.
    auto c = player("ann", 0, 0);
    auto answer = draw(*c, 1, 1, true);
    ASSERT_EQ(answer->receiveItemCodes.size(), 1u);
    EXPECT_EQ(answer->receiveItemCodes[0], "m09") << "the box's first draw is its hero";
    EXPECT_EQ(answer->nextGemFreeTime, 86400);
    // The premium cooldown is a full day of 86400 seconds, tested one second before its end and
    // exactly at it.
    now += 86399;
    EXPECT_TRUE(draw(*c, 1, 1, true)->receiveItemCodes.empty());
    now += 1;
    EXPECT_EQ(draw(*c, 1, 1, true)->receiveItemCodes.size(), 1u);
}

TEST_F(GemBoxFeatureTest, AFullBagIsRefusedAndNothingCharged)
{
    auto c = player("ann");
    fillBag("ann", 0);
    EXPECT_TRUE(draw(*c, 0, 1, false)->receiveItemCodes.empty());
    // The free draw needs room in the bag as well, not just the paid one.
    EXPECT_TRUE(draw(*c, 0, 1, true)->receiveItemCodes.empty());
    EXPECT_EQ(record("ann").gold, 5000);
    // A single free cell is enough for a single draw, which then costs its usual 100: 5000 becomes
    // 4900.
    fillBag("ann", 1);
    EXPECT_EQ(draw(*c, 0, 1, false)->receiveItemCodes.size(), 1u);
    EXPECT_EQ(record("ann").gold, 4900);
}

TEST_F(GemBoxFeatureTest, CountsSurviveARestartAndANewDayGivesTheFreeDrawsAgain)
{
    std::vector<std::string> first;
    {
        // The inner scope drops this client before the world is started again.
        auto c = player("ann");
        first = draw(*c, 0, 10, false)->receiveItemCodes;
        draw(*c, 0, 1, true);
    }
    startWorld();
    auto c = player("ann");
    auto entry = c->last<BuyGemAnswer>();
    EXPECT_EQ(entry->usedFreeTimes, 1u);
    // Ten paid draws and one free one make 11, while usedFreeTimes counts only the free one.
    EXPECT_EQ(entry->drawedTimes, 11);
    // The clock has not moved, so the whole cooldown is still left after the restart.
    EXPECT_EQ(entry->nextFreeTime, 600);
    // The stream goes on after the restart: the next ten are not the first ten again.
    EXPECT_NE(draw(*c, 0, 10, false)->receiveItemCodes, first);

    // Bob's first ten differ from Ann's first ten, so the draws must not come from one sequence
    // that starts alike for each player.
    auto other = player("bob");
    EXPECT_NE(draw(*other, 0, 10, false)->receiveItemCodes, first);

    // Moves to the start of the next day, even when `now` already lies on a boundary. With a day
    // of 86400, a clock of 100000 gives (1 + 1) * 86400 = 172800.
    now = (now / GemBoxFeature::SECONDS_PER_DAY + 1) * GemBoxFeature::SECONDS_PER_DAY;
    // No draw is asked for here: the world itself has to send the new state, so the count taken
    // beforehand is what tells the new message from the earlier ones.
    const std::size_t before = c->count<BuyGemAnswer>();
    loop.advance(1000);
    EXPECT_TRUE(waitFor([&] { return c->count<BuyGemAnswer>() > before; }));
    EXPECT_EQ(c->last<BuyGemAnswer>()->usedFreeTimes, 0u);
    EXPECT_EQ(c->last<BuyGemAnswer>()->nextFreeTime, 0);
}

} // namespace
