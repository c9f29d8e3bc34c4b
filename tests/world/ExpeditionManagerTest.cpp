/*
 * Feeds an expedition model its floor table, notifies and the player's counters, then checks what
 * it works out from them: the resets left, the next floor and box, the hit point maps and the
 * targets. The table and the notifies go into the model itself, while the VIP level, the VIP rows
 * and the used and bought counts are set in static stores outside it. A case therefore fills those
 * stores before it asks, and the number settings are taken back after each case.
 */
#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/ByteArrayEx.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/map/expedition.h"
#include "net/messages/records/player.h"
#include "tests/support/FeatureRun.h"
#include "world/WorldServices.h"
#include "world/expedition/ExpeditionManager.h"

namespace kv::world {
namespace {

using namespace net::messages;

game::PeriodCounterManager::ItemPtr counter(std::string_view flag, std::uint32_t timing)
{
    auto item = std::make_shared<game::PeriodCounterManager::Item>();
    item->itemFlag = std::string(flag);
    item->numOfTiming = timing;
    return item;
}

std::shared_ptr<TargetPlayerInfo> target(std::string name)
{
    auto info = std::make_shared<TargetPlayerInfo>();
    info->name = std::move(name);
    return info;
}

class ExpeditionManagerTest : public ::testing::Test {
protected:
    // The run's game context and player, fresh for each case.
    kv::test::FeatureRun<world::WorldServices> m_caseRun;

    void TearDown() override { game::NumberSetting::init(nullptr); }
    // The document dies when this returns, so initConfig must leave the model with no pointer into
    // it; cases read rows afterwards.
    void configure(const std::string& json)
    {
        rapidjson::Document doc;
        base::JSONUtil::parse(doc, json);
        model.initConfig(&doc);
    }
    // A notify replaces the hit point maps too, so these, left unset here, end up empty.
    void progress(std::uint32_t pass, std::uint32_t award)
    {
        ExpeditionCheckNotify n;
        n.passMaxIndex = pass;
        n.awardMaxIndex = award;
        model.onExpeCheckNotify(n);
    }
    ExpeditionManager model;
};

// The result is day + VIP row + bought - used. VIP level v reads row v - 1 and level 0 has none:
// level 2 with nothing used gives 1 + 2 = 3, and level 0 with two used gives 1 - 2 = -1, which is
// not raised to 0.
TEST_F(ExpeditionManagerTest, ResetsLeftCountTheDayTheVipRowAndThoseBoughtLessThoseUsed)
{
    configure(R"({"restoreTimesEachDay": 1, "expeMapList": [{}, {}]})");
    struct Case {
        std::uint32_t vip;
        std::uint32_t used;
        std::uint32_t bought;
        std::int32_t left;
    };
    for (const Case c : {Case{0, 1, 0, 0}, Case{0, 2, 0, -1}, Case{2, 0, 0, 3}, Case{0, 1, 1, 1}}) {
        rapidjson::Document numbers;
        base::JSONUtil::parse(numbers, R"({"vipSetting": {"vipLevelArray": [{"addExpeResetTime": 1},
                                                                           {"addExpeResetTime": 2}]}})");
        game::NumberSetting::init(&numbers);
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) { info.vipLevel = c.vip; });
        game::PeriodCounterManager::setCounterMap(
            {counter("$expeclgtms", c.used), counter("$expeclgbuytms", c.bought)});
        EXPECT_EQ(model.challengeTimes(), c.left) << "vip " << c.vip << " used " << c.used;
    }
}

// Both counts serve as zero-based indexes into the floor rows: with one floor beaten and no box
// opened, the next floor is row 1 (n = 2) and the next box row 0 (n = 1). A count equal to the
// number of rows gives null. The n values just tell the rows apart.
TEST_F(ExpeditionManagerTest, TheNextFloorAndBoxComeFromTheCountsUntilTheTowerIsDone)
{
    configure(R"({"expeMapList": [{"n": 1}, {"n": 2}, {"n": 3}], "remark": "rules"})");
    EXPECT_EQ(model.expeMaxTier(), 3);
    EXPECT_EQ(model.remark(), "rules");
    progress(1, 0);
    EXPECT_EQ(base::JSONUtil::getInt(model.currExpMapConfig(), {"n"}), 2);
    EXPECT_EQ(base::JSONUtil::getInt(model.currExpAwardConfig(), {"n"}), 1);
    // Every target beaten, the last box closed: no floor to fight, the last row to open.
    progress(3, 2);
    EXPECT_EQ(model.currExpMapConfig(), nullptr);
    EXPECT_EQ(base::JSONUtil::getInt(model.currExpAwardConfig(), {"n"}), 3);
    progress(3, 3);
    EXPECT_EQ(model.currExpAwardConfig(), nullptr);
    // A table without floors is an empty tower.
    configure("{}");
    EXPECT_EQ(model.expeMaxTier(), 0);
    EXPECT_EQ(model.currExpAwardConfig(), nullptr);
}

// String keys become integers in the model, so "3" is read at 3. An empty notify leaves an empty
// map while clear leaves null, so a reader has to allow for both.
TEST_F(ExpeditionManagerTest, NotifiesReplaceTheirMapsWhole)
{
    ExpeditionCheckNotify hp;
    hp.mercHpInfo.set("3", 0.5);
    hp.targetMercHpInfo.set("7", 0);
    model.onExpeCheckNotify(hp);
    ASSERT_NE(model.mercHpInfo(), nullptr);
    EXPECT_DOUBLE_EQ(model.mercHpInfo()->at(3), 0.5);
    EXPECT_DOUBLE_EQ(model.targetHpInfos()->at(7), 0);
    model.onExpeCheckNotify(ExpeditionCheckNotify{});
    EXPECT_TRUE(model.mercHpInfo()->empty());

    EXPECT_EQ(model.gargetInfoByIndex(1), nullptr);
    TargetPlayerInfoCheckNotify first;
    first.targetPlayerInfos.set("1", target("Bob"));
    first.targetPlayerInfos.set("2", target("Cid"));
    model.onTargetInfoCheckNotify(first);
    EXPECT_EQ(model.gargetInfoByIndex(2)->name, "Cid");
    TargetPlayerInfoCheckNotify second;
    second.targetPlayerInfos.set("1", target("Dee"));
    model.onTargetInfoCheckNotify(second);
    EXPECT_EQ(model.gargetInfoByIndex(1)->name, "Dee");
    EXPECT_EQ(model.gargetInfoByIndex(2), nullptr);
    model.clear();
    EXPECT_EQ(model.gargetInfoByIndex(1), nullptr);
    EXPECT_EQ(model.mercHpInfo(), nullptr);
}

TEST_F(ExpeditionManagerTest, ATargetDecodesFromItsBytesWithItsHeroes)
{
    TargetPlayerInfoCheckNotify sent;
    auto info = target("Bob");
    info->index = 1;
    info->leaderId = "m001";
    info->level = 12;
    info->headIndex = 3;
    info->score = 1500;
    info->soulCode = "soulA";
    auto hero = std::make_shared<TargetPlayerMercInfo>();
    hero->type = 4;
    hero->rank = 2;
    hero->starNum = 3;
    info->mercInfo.set("4", hero);
    sent.targetPlayerInfos.set("1", info);
    net::ByteArrayEx bytes = sent.toBytes();
    // Decoding into a second notify means that what is checked came through the bytes and not from
    // the objects built above.
    TargetPlayerInfoCheckNotify read;
    read.fromBytes(bytes);
    model.onTargetInfoCheckNotify(read);
    const auto got = model.gargetInfoByIndex(1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name, "Bob");
    EXPECT_EQ(got->leaderId, "m001");
    EXPECT_EQ(got->level, 12u);
    EXPECT_EQ(got->score, 1500u);
    EXPECT_EQ(got->soulCode, "soulA");
    const auto* merc = got->mercInfo.find("4");
    // find gives a pointer to the stored shared pointer, so both the entry and the hero in it are
    // checked before use.
    ASSERT_TRUE(merc && *merc);
    EXPECT_EQ((*merc)->rank, 2u);
    EXPECT_EQ((*merc)->starNum, 3u);
}

} // namespace
} // namespace kv::world
