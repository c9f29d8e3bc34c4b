/*
 * Checks the hero trials: a challenge fought as a battle, a sweep that pays without one, the limit
 * of attempts in a day and the refusals. Tests go through attempt(), which sends one request and
 * waits for the record notify that ends it, whether it was accepted or refused. What happened is
 * then read from the other messages the client recorded, from the trial's counter and from the
 * world's own state. The battle's result is not fixed by the tests, so they allow for a loss where
 * one can occur.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/mercenaryCopy.h"
#include "net/messages/shop/soul.h"
#include "server/WorldStore.h"
#include "server/features/HeroTrialFeature.h"
#include "tests/server/WorldFeatureFixture.h"

namespace kv::world::test {
namespace {

using namespace net::messages;

class HeroTrialFeatureTest : public WorldFeatureFixture {
protected:
    // The defaults suit an ordinary challenge; tests pass a VIP level for sweeps or a low level
    // for a refusal. Stamina starts at 100, which the spending check relies on.
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::uint32_t vip = 0, std::uint32_t level = 30)
    {
        auto c =
            client<MercCopyCheckNotify, PlayerCounterCheckNotify, PlayBattleNotify, PlayerItemAddedNotify,
                   PlayerGoldCheckNotify, PlayerExpCheckNotify, PlayerSpCheckNotify, SoulEquipFragmentAddedNotify>();
        enter<MercCopyCheckNotify>(*c, user, state->roleOf(user, "1") ? "" : user, [vip, level](LocalPlayerInfo& info) {
            info.vipLevel = vip;
            info.level = level;
            info.sp = 100;
        });
        loop.poll();
        return c;
    }

    // Asks for an attempt and waits for the record that ends it.
    std::shared_ptr<MercCopyRecord> attempt(WorldTestClient& c, std::uint32_t code, bool sweep)
    {
        auto ask = std::make_shared<MercCopyChallengeRequest>();
        ask->copyCode = code;
        ask->isClear = sweep;
        // The local variable ask hides the fixture's method of the same name, so the call needs
        // this->.
        const auto notice = this->ask<MercCopyCheckNotify>(c, ask);
        loop.poll();
        // Null stands for both no answer and an answer without records; otherwise the first record
        // is the one returned.
        return notice && !notice->records.empty() ? notice->records.front() : nullptr;
    }

    static std::uint32_t used(const WorldTestClient& c, std::int32_t code)
    {
        // Other features send counters of their own: the trial's is in the latest message that names it.
        const std::int32_t value = counter(c, "$challenge_" + std::to_string(code));
        // A negative value becomes 99, a number no test expects, so a missing counter cannot be
        // mistaken for 0 attempts used.
        return value < 0 ? 99 : static_cast<std::uint32_t>(value);
    }
};

TEST_F(HeroTrialFeatureTest, AChallengeIsABattleThatRaisesProgressAndSpendsAnAttemptAndStamina)
{
    auto c = player("hero");
    const auto record = attempt(*c, 1, false);
    ASSERT_TRUE(record);
    ASSERT_EQ(c->count<PlayBattleNotify>(), 1U);
    const auto battle = c->last<PlayBattleNotify>();
    EXPECT_EQ(battle->battleType, static_cast<std::uint32_t>(HeroTrialFeature::BATTLE_TYPE));
    // One attempt costs 5 stamina, 100 - 5 = 95. This and the counter are checked outside the
    // branch below, as they hold for a won and a lost battle alike.
    EXPECT_EQ(c->last<PlayerSpCheckNotify>()->sp, 95U);
    EXPECT_EQ(used(*c, 1), 1U);
    // Only a win raises the progress and the wave; a loss leaves the finished value at 0.
    if (battle->battleWin) {
        EXPECT_EQ(record->currFinishedValue, static_cast<std::uint32_t>(HeroTrialFeature::WIN_VALUE));
        EXPECT_EQ(record->maxMonsterWave, 1U);
    } else {
        EXPECT_EQ(record->currFinishedValue, 0U);
    }
    // The world kept it: a restart sends the same record at entry.
    c.reset();
    startWorld();
    auto again = player("hero");
    const auto entry = again->last<MercCopyCheckNotify>();
    ASSERT_TRUE(entry && entry->records.size() == 1);
    EXPECT_EQ(entry->records[0]->currFinishedValue, record->currFinishedValue);
    EXPECT_EQ(used(*again, 1), 1U);
}

TEST_F(HeroTrialFeatureTest, RefusalsSendNothingButTheRecord)
{
    auto c = player("refused", 0, 30);
    struct Case {
        const char* what;
        std::uint32_t code;
        bool sweep;
    };
    // Hero 6 is not summoned; a sweep needs VIP 4 and progress.
    for (const Case k : {Case{"not summoned", 6, false}, Case{"VIP", 1, true}}) {
        // The record arrives for a refusal too, which lets attempt() return. The missing battle
        // and the unused counter are what show that nothing was done.
        const auto record = attempt(*c, k.code, k.sweep);
        ASSERT_TRUE(record) << k.what;
        EXPECT_EQ(c->count<PlayBattleNotify>(), 0U) << k.what;
        EXPECT_EQ(used(*c, static_cast<std::int32_t>(k.code)), 0U) << k.what;
    }
    auto low = player("low", 0, 5);
    attempt(*low, 1, false);
    EXPECT_EQ(low->count<PlayBattleNotify>(), 0U);
    // The player's level is below what the trial asks for, and the world's log line confirms that
    // this was the reason for the refusal.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& l) { return l.find("refused: level") != l.npos; }));
}

TEST_F(HeroTrialFeatureTest, ThreeAttemptsADayThenTheNextDayGivesThemBack)
{
    auto c = player("daily");
    // Won or lost, each battle uses an attempt, so the results do not matter here.
    for (int i = 0; i < 3; ++i)
        attempt(*c, 2, false);
    EXPECT_EQ(c->count<PlayBattleNotify>(), 3U);
    attempt(*c, 2, false);
    EXPECT_EQ(c->count<PlayBattleNotify>(), 3U);
    EXPECT_EQ(used(*c, 2), 3U);
    // Moves the world's clock on by one day of 86400 seconds. The world itself is not restarted,
    // so the reset counter comes from the change of day at the next entry.
    now += 86400;
    c.reset();
    auto next = player("daily");
    EXPECT_EQ(used(*next, 2), 0U);
}

TEST_F(HeroTrialFeatureTest, ASweepPaysEachWaveReachedAsChestGainsWithoutABattle)
{
    auto c = player("sweeper", 4);
    std::shared_ptr<MercCopyRecord> record;
    // A sweep needs progress, which only a win gives, so it fights until the first win and gives
    // up after three battles.
    for (int i = 0; i < 3 && (!record || record->currFinishedValue == 0); ++i)
        record = attempt(*c, 3, false);
    ASSERT_TRUE(record && record->currFinishedValue > 0) << "no win in three battles";
    const std::size_t battles = c->count<PlayBattleNotify>();
    const std::size_t gains = c->count<PlayerItemAddedNotify>();
    const std::int64_t goldBefore = state->roleOf("sweeper", "1")->info.gold;
    attempt(*c, 3, true);
    EXPECT_EQ(c->count<PlayBattleNotify>(), battles);
    // The sweep sends one gain message for each wave reached, so the rise equals maxMonsterWave.
    EXPECT_EQ(c->count<PlayerItemAddedNotify>(), gains + record->maxMonsterWave);
    EXPECT_EQ(c->last<PlayerItemAddedNotify>()->fromType, HeroTrialFeature::FROM_CHEST);
    // Gold is compared in the world's own state as a difference, so the amount the player started
    // with does not matter.
    EXPECT_EQ(state->roleOf("sweeper", "1")->info.gold - goldBefore,
              static_cast<std::int64_t>(HeroTrialFeature::WAVE_GOLD) * record->maxMonsterWave);
    // Each chest holds a soul equip's fragment: kept by the soul and told (5393), shown among the chest's
    // gains, never put into a bag cell.
    ASSERT_EQ(c->count<SoulEquipFragmentAddedNotify>(), record->maxMonsterWave);
    EXPECT_EQ(c->last<SoulEquipFragmentAddedNotify>()->soulEquipCode, "soulFrost");
    EXPECT_EQ(c->last<SoulEquipFragmentAddedNotify>()->fragmentCount, 1);
    const auto& gained = c->last<PlayerItemAddedNotify>()->itemsAdded;
    EXPECT_TRUE(std::any_of(gained.begin(), gained.end(), [](const auto& item) {
        return item && item->itemCode == "sfSoulFrost" && item->itemCount == 1;
    }));
    const auto& soul = state->roleOf("sweeper", "1")->features;
    ASSERT_TRUE(soul.contains("soul"));
    // The comma after the number belongs to the pattern: without it a count of 1 would also match
    // 10 or 12. Each message tells of one fragment, while this stored figure is their sum.
    EXPECT_NE(soul.at("soul").find(R"("soulFrost":{"fragments":)" + std::to_string(record->maxMonsterWave) + ","),
              std::string::npos)
        << soul.at("soul");
    std::int64_t inBag = 0;
    // Asks the table directly, so a fragment wrongly put into a cell would show even if no message
    // told of it.
    state->store().each("SELECT COUNT(*) FROM bag_items WHERE player_id = ? AND item_code = 'sfSoulFrost'",
                        {state->roleOf("sweeper", "1")->info.playerId},
                        [&inBag](const WorldStore::Row& row) { inBag = row.integer(0); });
    EXPECT_EQ(inBag, 0);
}

} // namespace
} // namespace kv::world::test
