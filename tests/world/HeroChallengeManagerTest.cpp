/*
 * Checks the hero challenge's rules on the model alone, without windows or a server. Configuration
 * goes in as JSON, server messages are built by hand and passed to the notify handlers, and
 * results are read back through the model's queries. Battles leave through a recording
 * environment, which tells one that was started from one held back. Counters, language pack and
 * condition functions are reached through static managers, so a test sets them up before the model
 * needs them.
 */
#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/map/heroChallenge.h"
#include "tests/support/FeatureRun.h"
#include "tests/world/HeroChallengeTestSupport.h"
#include "ui/text/DiversityManager.h"
#include "world/WorldServices.h"
#include "world/hero_challenge/HeroChallengeEnvironment.h"
#include "world/hero_challenge/HeroChallengeManager.h"

namespace kv::world {
namespace {

using namespace net::messages;

struct RecordingEnvironment : HeroChallengeEnvironment {
    void send(net::NetCommandPtr request) override { sent.push_back(std::move(request)); }
    bool startBattle(net::NetCommandPtr request) override
    {
        battles.push_back(std::move(request));
        return true;
    }
    void attachTopBar(std::string_view) override { }
    std::vector<net::NetCommandPtr> sent, battles;
};

game::PeriodCounterManager::ItemPtr counter(std::string_view flag, std::uint32_t timing)
{
    auto item = std::make_shared<game::PeriodCounterManager::Item>();
    item->itemFlag = std::string(flag);
    item->numOfTiming = timing;
    return item;
}

// Map ids repeat after ten: floor 3 is m03, floor 10 is m00, floor 13 is m03 again. Floor 5 gets a
// condition of 12 total stars in place of extra, which gives one floor that can be refused. extra
// must start with its own comma.
std::string floorsJson(int n, const char* extra = "")
{
    std::string out = "[";
    for (int i = 1; i <= n; ++i)
        out += std::string(i > 1 ? "," : "") + R"({"mapId": "m0)" + std::to_string(i % 10) + "\"" +
               (i == 5 ? std::string(R"(, "challengeCondition": {"heroTotalStarGE": 12})") : std::string(extra)) + "}";
    return out + "]";
}

class HeroChallengeManagerTest : public ::testing::Test {
protected:
    // The case's run: the player whose counters the model reads.
    kv::test::FeatureRun<world::WorldServices> m_caseRun;
    void SetUp() override
    {
        auto pack = std::make_shared<rapidjson::Document>();
        base::JSONUtil::parse(*pack, R"({"Condition": {"heroTotalStarGE": "need _%0_ stars"}})");
        ui::DiversityManager::init(pack);
    }
    // The document ends with this function while the model is used long after, so initConfig must
    // not keep pointers into it.
    void configure(const std::string& json)
    {
        rapidjson::Document doc;
        base::JSONUtil::parse(doc, json);
        model.initConfig(&doc);
    }
    // total comes before current here, but heroChallengeReport takes current first, so the call
    // swaps them.
    void report(std::vector<std::uint32_t> finished, std::vector<std::pair<int, int>> stars,
                std::vector<std::uint32_t> special, std::uint32_t total = 0, std::uint32_t current = 0)
    {
        model.onHeroChallengeNotify(
            kv::test::heroChallengeReport(std::move(finished), stars, std::move(special), current, total));
    }
    // Declared ahead of the model, which is given its address, so it also outlives the model.
    RecordingEnvironment environment;
    HeroChallengeManager model{&environment};
};

TEST_F(HeroChallengeManagerTest, TotalStarsCountNormalAndSpecialStarsOfEveryFloor)
{
    configure(R"({"floors": )" + floorsJson(30) + R"(, "clearHpPercent": [30, 50]})");
    // Two clearHpPercent entries give two normal stars, and the special star makes three: 30
    // floors * 3 = 90.
    EXPECT_EQ(model.totalStarNum(), 90);
    EXPECT_EQ(model.maxChallengeFloor(), 30);
    EXPECT_EQ(model.normalStarNumEachFloor(), 2);
    HeroChallengeManager bare;
    rapidjson::Document doc;
    base::JSONUtil::parse(doc, R"({"floors": [{}, {}]})");
    bare.initConfig(&doc);
    // Without clearHpPercent the total is 0, so the special star does not count by itself.
    EXPECT_EQ(bare.totalStarNum(), 0);
    EXPECT_EQ(bare.currentChallengeMapId(), "m00");
}

TEST_F(HeroChallengeManagerTest, LossesLeftAndPrices)
{
    configure(R"({"failTimes": 3, "buyTimesCosts": [10, 20, 50]})");
    // 3 failTimes plus 1 bought allow 4 losses: after 4 there are 0 left, after 5 there are -1, so
    // the result is not held at zero.
    for (const auto& [fails, left] : {std::pair{4u, 0}, {5u, -1}}) {
        game::PeriodCounterManager::setCounterMap({counter(HeroChallengeManager::HERO_BUY_TIMES, 1),
                                                   counter(HeroChallengeManager::HERO_CHALLENGE_FAIL, fails)});
        EXPECT_EQ(model.totalLeftChallengeTimes(), left) << fails;
    }
    // times is an index into the prices: 0 costs 10, 2 costs 50, and an index outside the list
    // costs 0.
    for (const auto& [times, price] : {std::pair{0, 10}, {2, 50}, {3, 0}, {-1, 0}})
        EXPECT_EQ(model.getBuyCostGold(times), price) << times;
    EXPECT_EQ(model.maxBuyTimes(), 3);
}

TEST_F(HeroChallengeManagerTest, ClearedCountsScaleByFloor)
{
    HeroClearPeopleNotify n;
    for (const auto& [floor, count] : {std::pair{1, 10}, {50, 10}, {40, 7}, {51, 9}, {70, 9}, {26, 4}})
        n.heroClearMap.set(std::to_string(floor), count);
    model.onHeroClearPeopleNotify(n);
    // Low floors show more than was sent: 10 become 50 on floor 1 and 4 become 12 on floor 26.
    // From floor 50 up the count stays as sent, and floor 2, which was not sent, shows 0.
    for (const auto& [floor, shown] : {std::pair{1, 50}, {50, 10}, {40, 13}, {51, 9}, {70, 9}, {26, 12}, {2, 0}})
        EXPECT_EQ(model.getClearedPeople(floor), shown) << floor;
}

TEST_F(HeroChallengeManagerTest, ReportsMergeStarsAndGrowSpecialStars)
{
    configure(R"({"floors": )" + floorsJson(4) + R"(, "clearHpPercent": [30, 50]})");
    report({1, 2, 3}, {{1, 2}, {2, 2}, {3, 2}}, {1, 2}, 10, 3);
    // Floor 3 has both normal stars but lacks the special one.
    EXPECT_EQ(model.getFirstUnFullFloor(), 3);
    // Names floor 4's stars alone; floors 1 and 2 keep theirs, because a report adds to what is
    // known.
    report({1, 2, 3, 4}, {{4, 1}}, {}, 11, 4);
    EXPECT_EQ(model.getStarNumInFloor(1), 2);
    EXPECT_TRUE(model.hasSpecialStarInFloor(2));
    EXPECT_EQ(model.currMaxFloor(), 4);
    // The cleared count follows the latest finished list and drops to 0, while the highest floor
    // reached does not go down.
    report({}, {}, {});
    EXPECT_EQ(model.currMaxFloor(), 4);
    EXPECT_EQ(model.totalClearedFloors(), 0);
    report({1, 2, 3, 4}, {{3, 2}, {4, 2}}, {3, 4}, 24, 4);
    // Special stars of floors 1 and 2 are kept from the first report, so the four floors are full,
    // which is answered with -1.
    EXPECT_EQ(model.getFirstUnFullFloor(), -1);
    model.clear();
    EXPECT_EQ(model.getStarNumInFloor(1), 0);
    EXPECT_EQ(model.heroTotalStars(), 0);
}

TEST_F(HeroChallengeManagerTest, FullFloorsCountOnceForTheThreeStarConditions)
{
    configure(R"({"floors": )" + floorsJson(4) + R"(, "clearHpPercent": [30, 50]})");
    // Floor 3 has one normal star, so two floors are full. The total of 12 is taken as sent: the
    // stars listed add up to 8.
    report({1, 2, 3}, {{1, 2}, {2, 2}, {3, 1}}, {1, 2, 3}, 12);
    EXPECT_EQ(model.totalCleared3StarFloors(), 2);
    model.regCondition();
    const auto check = [](const char* json) {
        rapidjson::Document doc;
        base::JSONUtil::parse(doc, json);
        return game::ConditionManager::checkConditionMap(&doc);
    };
    struct Case {
        const char* condition;
        bool holds;
    };
    for (const Case& c : {Case{R"({"hero3StarGE": 2})", true}, Case{R"({"hero3StarGE": 3})", false},
                          Case{R"({"hero3StarLE": 2})", true}, Case{R"({"heroFloorGE": 3})", true},
                          Case{R"({"heroFloorLE": 2})", false}, Case{R"({"heroTotalStarGE": 12})", true},
                          Case{R"({"heroTotalStarLE": 11})", false}})
        EXPECT_EQ(check(c.condition).result, c.holds) << c.condition;
    report({1, 2, 3}, {}, {}, 11);
    const game::ConditionResult failed = check(R"({"heroTotalStarGE": 12})");
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.failDetail, "need 12 stars");
    EXPECT_FALSE(model.playerHeroConditionFun("heroOther", rapidjson::Value(1)).result);
}

TEST_F(HeroChallengeManagerTest, ChallengeIgnoresFloorZeroAndStopsAtAFailingCondition)
{
    configure(R"({"floors": )" + floorsJson(6) + R"(, "clearHpPercent": [30, 50]})");
    model.regCondition();
    model.currentChallengeFloor = 2;
    model.sendChallenge(0);
    EXPECT_EQ(model.currentChallengeFloor, 2);
    // The floor is chosen before its condition is checked. No stars are reported, so floor 5
    // starts no battle, yet it becomes the current floor.
    model.sendChallenge(5);
    EXPECT_EQ(model.currentChallengeFloor, 5);
    EXPECT_TRUE(environment.battles.empty());
    EXPECT_EQ(model.currentChallengeMapId(), "m05");
    model.sendChallenge(3);
    ASSERT_EQ(environment.battles.size(), 1u);
    EXPECT_EQ(dynamic_cast<HeroChallengeRequest&>(*environment.battles[0]).floor, 3u);
}

TEST_F(HeroChallengeManagerTest, AwardNotifyWithoutAListLeavesAnEmptyList)
{
    // The optional tells a list not yet received from an empty one.
    EXPECT_FALSE(model.specialHeroFetched().has_value());
    model.onHeroGetAwardNotify(HeroGetAwardNotify{});
    ASSERT_TRUE(model.specialHeroFetched().has_value());
    EXPECT_TRUE(model.specialHeroFetched()->empty());
}

} // namespace
} // namespace kv::world
