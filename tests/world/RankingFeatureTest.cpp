#include <memory>
#include <string>

#include "net/messages/login/player.h"
#include "net/messages/mail/rank.h"
#include "net/messages/map/arena.h"
#include "tests/world/WorldFeatureFixture.h"
#include "tools/world/features/RankingFeature.h"

namespace kv::world::test {
namespace {

using namespace net::messages;

class RankingFeatureTest : public WorldFeatureFixture {
protected:
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::uint32_t level, std::int32_t gold)
    {
        auto c = client<RankingListViewAnswer, SelfRankInfoNotify>();
        enter<SelfRankInfoNotify>(*c, user, state->roleOf(user, "1") ? "" : user, [=](LocalPlayerInfo& info) {
            info.level = level;
            info.gold = gold;
        });
        loop.poll();
        return c;
    }
    std::shared_ptr<RankingListViewAnswer> list(WorldTestClient& c, std::int32_t kind)
    {
        auto ask = std::make_shared<RankingListViewRequest>();
        ask->rankingListType = kind;
        return this->ask<RankingListViewAnswer>(c, ask);
    }
};

TEST_F(RankingFeatureTest, TheLevelAndGoldListsRankEveryAccountWithTheOwnPlace)
{
    auto a = player("alpha", 20, 50);
    auto b = player("beta", 30, 10);
    const auto levels = list(*a, 0);
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->rankingList.size(), 2U);
    EXPECT_EQ(levels->rankingList[0]->name, "beta");
    EXPECT_EQ(levels->rankingList[0]->intValue, 30);
    EXPECT_EQ(levels->selfRank, 2);
    ASSERT_TRUE(levels->selfRankInfo);
    EXPECT_EQ(levels->selfRankInfo->name, "alpha");
    const auto gold = list(*a, 1);
    EXPECT_EQ(gold->selfRank, 1);
    const auto ranks = a->last<SelfRankInfoNotify>();
    ASSERT_TRUE(ranks);
    ASSERT_TRUE(ranks->selfRankInfo.find("0"));
    EXPECT_EQ(*ranks->selfRankInfo.find("0"), 2);
    EXPECT_TRUE(list(*a, 8)->rankingList.empty()) << "no society contributions are kept";
}

TEST_F(RankingFeatureTest, TheArenaListFollowsTheLadder)
{
    auto a = player("gamma", 20, 0);
    a->client.sendNetComamnd(std::make_shared<PlayerArenaRefreshListRequest>());
    loop.poll();
    const auto arena = list(*a, 2);
    ASSERT_TRUE(arena);
    ASSERT_FALSE(arena->rankingList.empty());
    for (std::size_t i = 0; i < arena->rankingList.size(); ++i)
        EXPECT_EQ(arena->rankingList[i]->intValue, static_cast<std::int32_t>(i) + 1);
    EXPECT_LE(arena->rankingList.size(), 50U);
}

} // namespace
} // namespace kv::world::test
