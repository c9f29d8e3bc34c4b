// The campaign as the world keeps it: where the player stands, the boss stage fought as a challenge with prizes
// on the enemy's bar, and the combat power a won battle pushes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "server/features/CampaignProgress.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::CampaignProgress;
using kv::world::test::demoContent;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class CampaignProgressTest : public WorldFeatureFixture {
protected:
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create)
    {
        auto c = client<PlayBattleNotify, PassActMapAnswer, ActMapInfoCheckNotify, ActMapPassCheckNotify,
                        PlayerScoreChangeNotify>();
        enter<ActMapInfoCheckNotify>(*c, user, create ? "Brave" + user : "");
        return c;
    }
    std::shared_ptr<PlayBattleNotify> pass(WorldTestClient& c, const std::string& stage)
    {
        auto request = std::make_shared<PassActMapRequest>();
        request->actMapCode = stage;
        ask<PassActMapAnswer>(c, request);
        return c.last<PlayBattleNotify>();
    }
};

TEST_F(CampaignProgressTest, TheDemoCampaignListsItsStagesTheThirdABossChallengeWithThreePrizes)
{
    const auto stages = CampaignProgress::stages(demoContent());
    ASSERT_EQ(stages.size(), 36u);
    EXPECT_EQ(stages[0].code, "a0101");
    EXPECT_EQ(stages[0].battleType, 0);
    EXPECT_EQ(stages[1].battleType, 0);
    EXPECT_EQ(stages[2].code, "a0103");
    EXPECT_EQ(stages[2].battleType, 25);
    EXPECT_EQ(stages[2].awardHpItems.size(), 3u);
    // A content folder without the table still has the first stage to fight.
    const auto fallback = CampaignProgress::stages(dir.path());
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0].code, CampaignProgress::FIRST_STAGE);
}

TEST_F(CampaignProgressTest, AWonStageMovesThePlayerOnToTheBossAndTheChestAfterItPassesAtOnce)
{
    {
        auto c = player("wk", true);
        EXPECT_EQ(c->last<ActMapInfoCheckNotify>()->playerAtActMapCode, "a0101") << "a new player starts at the first";
        EXPECT_EQ(c->last<ActMapInfoCheckNotify>()->openActMapIndex, 0u);
        const auto first = pass(*c, "a0102");
        ASSERT_TRUE(first && first->battleWin);
        EXPECT_EQ(first->battleType, 12);
        EXPECT_EQ(first->awardHpItems.size(), 0u);
        ASSERT_TRUE(waitFor([&] { return c->count<ActMapPassCheckNotify>() == 1; }));
        EXPECT_EQ(c->last<ActMapPassCheckNotify>()->playerAtActMapCode, "a0102");
    }
    // The place is kept with the account: the next entry starts where the last pass left the player.
    startWorld();
    auto c = player("wk", false);
    EXPECT_EQ(c->last<ActMapInfoCheckNotify>()->playerAtActMapCode, "a0102");
    EXPECT_EQ(c->last<ActMapInfoCheckNotify>()->openActMapIndex, 1u);
    const auto boss = pass(*c, "a0103");
    ASSERT_TRUE(boss && boss->battleWin);
    EXPECT_EQ(boss->battleType, 25);
    std::vector<std::string> prizes;
    for (const auto& [per, code] : boss->awardHpItems)
        prizes.push_back(per + ":" + code);
    EXPECT_EQ(prizes, (std::vector<std::string>{"75:potionRed", "40:oreIron", "0:potionBlue"}));
    // The chest stage after the boss passes at once, with no battle.
    auto chest = std::make_shared<PassActMapRequest>();
    chest->actMapCode = "a0104";
    const std::size_t battles = c->count<PlayBattleNotify>();
    const auto passed = ask<PassActMapAnswer>(*c, chest);
    ASSERT_TRUE(passed && passed->isPassed && passed->isNewPass);
    EXPECT_EQ(c->count<PlayBattleNotify>(), battles);
}

// The world fights only a stage the player has reached: one two ahead of the player's, or a stage the campaign
// does not list, is refused with no battle and nothing kept.
TEST_F(CampaignProgressTest, AStageNotReachedIsRefusedAndChangesNothing)
{
    {
        auto c = player("sk", true);
        for (const char* stage : {"a0103", "zz999"}) {
            auto request = std::make_shared<PassActMapRequest>();
            request->actMapCode = stage;
            const auto answer = ask<PassActMapAnswer>(*c, request);
            ASSERT_TRUE(answer) << stage;
            EXPECT_EQ(answer->actMapCode, stage);
            EXPECT_FALSE(answer->isPassed) << stage;
        }
        EXPECT_EQ(c->count<PlayBattleNotify>(), 0u);
        EXPECT_EQ(c->count<ActMapPassCheckNotify>(), 0u);
    }
    startWorld();
    auto c = player("sk", false);
    EXPECT_EQ(c->last<ActMapInfoCheckNotify>()->playerAtActMapCode, "a0101");
    // The first stage is open, and won stages may be fought again.
    ASSERT_TRUE(pass(*c, "a0101"));
    ASSERT_TRUE(pass(*c, "a0101"));
    EXPECT_EQ(c->count<PlayBattleNotify>(), 2u);
}

TEST_F(CampaignProgressTest, EntryTellsTheCombatPowerAndAWinThatGrowsTheHeroesPushesTheRise)
{
    auto c = player("st", true);
    ASSERT_EQ(c->count<PlayerScoreChangeNotify>(), 1u) << "the score as it stands comes at world entry";
    const auto entry = c->last<PlayerScoreChangeNotify>();
    EXPECT_EQ(entry->changeScore, 0) << "no rise pops up at entry";
    std::vector<std::int32_t> order;
    for (std::int32_t code : {CommandCodeBattle::PLAY_BATTLE_NOTIFY, CommandCodePlayer::PLAYER_SCORE_CHANGE_NOTIFY})
        c->client.addCommandEventListener(code, [&order, code](const net::NetCommandPtr&) { order.push_back(code); });
    const auto battle = pass(*c, "a0101");
    ASSERT_TRUE(battle && battle->battleWin);
    ASSERT_TRUE(waitFor([&] { return c->count<PlayerScoreChangeNotify>() == 2; }));
    EXPECT_EQ(order, (std::vector<std::int32_t>{CommandCodeBattle::PLAY_BATTLE_NOTIFY,
                                                CommandCodePlayer::PLAYER_SCORE_CHANGE_NOTIFY}));
    const auto rise = c->last<PlayerScoreChangeNotify>();
    // Three heroes fought, each gaining the battle's experience.
    EXPECT_EQ(rise->changeScore, 3 * static_cast<std::int32_t>(battle->exp));
    EXPECT_GT(rise->totalScore, rise->changeScore);
    EXPECT_EQ(rise->mercenaryScore + 200, rise->totalScore) << "a level 1 player's own share is 200";
    EXPECT_EQ(rise->totalScore, entry->totalScore + rise->changeScore);

    // The second win crosses a hero level: the rise counts the level, less the experience it used.
    pass(*c, "a0101");
    ASSERT_TRUE(waitFor([&] { return c->count<PlayerScoreChangeNotify>() == 3; }));
    EXPECT_EQ(c->last<PlayerScoreChangeNotify>()->totalScore,
              rise->totalScore + c->last<PlayerScoreChangeNotify>()->changeScore);
}

} // namespace
