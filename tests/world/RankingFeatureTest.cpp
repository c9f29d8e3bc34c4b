/*
 * Checks the ranking lists and the own-place notices against players the tests create with chosen
 * levels, gold, heroes and friends. Players enter through one helper and ask for lists by kind
 * through another, while some tests change the world's state directly and expect the next list or
 * notice to follow. Own places are read from the latest SelfRankInfoNotify, whose map is keyed by
 * the list kind written as text.
 */
#include <memory>
#include <string>

#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/rank.h"
#include "net/messages/map/arena.h"
#include "tests/world/WorldFeatureFixture.h"
#include "tools/world/features/HeroRosterFeature.h"
#include "tools/world/features/RankingFeature.h"

namespace kv::world::test {
namespace {

using namespace net::messages;

class RankingFeatureTest : public WorldFeatureFixture {
protected:
    // Enters the user with the given level and gold. A name is passed only when the user has no
    // role on server "1" yet; a returning user passes an empty one and so enters with the existing
    // role.
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::uint32_t level, std::int32_t gold)
    {
        auto c = client<RankingListViewAnswer, SelfRankInfoNotify, PlayerViewRemoteAnswer>();
        enter<SelfRankInfoNotify>(*c, user, state->roleOf(user, "1") ? "" : user, [=](LocalPlayerInfo& info) {
            info.level = level;
            info.gold = gold;
        });
        loop.poll();
        return c;
    }
    // The tests use kind 0 for levels, 1 for gold, 2 for the arena, 3 for power, 4 for heroes and
    // 7 for friends. The result can be null, so callers check it before reading rows.
    std::shared_ptr<RankingListViewAnswer> list(WorldTestClient& c, std::int32_t kind)
    {
        auto ask = std::make_shared<RankingListViewRequest>();
        ask->rankingListType = kind;
        return this->ask<RankingListViewAnswer>(c, ask);
    }
    // The role is dereferenced unchecked, so the user must have entered the world before.
    std::string idOf(const std::string& user) { return state->roleOf(user, "1")->info.playerId; }
    // A kind missing from the notice gives 0, which the tests read as not ranked, since places
    // start at 1.
    static std::int32_t rankIn(const SelfRankInfoNotify& notify, const std::string& kind)
    {
        const auto* place = notify.selfRankInfo.find(kind);
        return place ? *place : 0;
    }
};

TEST_F(RankingFeatureTest, TheLevelAndGoldListsRankEveryAccountWithTheOwnPlace)
{
    // Level and gold order the two players in opposite ways: beta leads by level, 30 to 20, and
    // alpha by gold, 50 to 10. A list sorted by the wrong field would fail.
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
    // Alpha entered while alone in the list, so a place of 2 can only come from a notice sent
    // after beta joined.
    const auto ranks = a->last<SelfRankInfoNotify>();
    ASSERT_TRUE(ranks);
    ASSERT_TRUE(ranks->selfRankInfo.find("0"));
    EXPECT_EQ(*ranks->selfRankInfo.find("0"), 2);
    EXPECT_TRUE(list(*a, 8)->rankingList.empty()) << "no society contributions are kept";
}

TEST_F(RankingFeatureTest, TheArenaListFollowsTheLadder)
{
    auto a = player("gamma", 20, 0);
    // The ladder request goes out before the list is asked for, and no answer to it is awaited.
    a->client.sendNetComamnd(std::make_shared<PlayerArenaRefreshListRequest>());
    loop.poll();
    const auto arena = list(*a, 2);
    ASSERT_TRUE(arena);
    ASSERT_FALSE(arena->rankingList.empty());
    // In this list intValue holds the place itself, counted from 1: row 0 carries 1 and row 4
    // carries 5.
    for (std::size_t i = 0; i < arena->rankingList.size(); ++i)
        EXPECT_EQ(arena->rankingList[i]->intValue, static_cast<std::int32_t>(i) + 1);
    EXPECT_LE(arena->rankingList.size(), 50U);
}

TEST_F(RankingFeatureTest, PowerHeroAndFriendListsRankWhatTheWorldKeeps)
{
    auto a = player("delta", 20, 0);
    auto b = player("epsilon", 30, 0);
    const auto table = HeroRosterFeature::heroTable(demoContent());
    // The hero at index 1 is used below, so the table must hold at least two.
    ASSERT_GE(table.size(), 2U);
    // Epsilon's one hero outgrows every hero of Delta's starting roster.
    state->setFeatureState(idOf("epsilon"), HeroRosterFeature::NAME,
                           R"([{"id":")" + table[1].id + R"(","level":60,"equipRank":1,"starNum":3}])");
    const auto heroes = list(*a, 4);
    ASSERT_TRUE(heroes);
    ASSERT_FALSE(heroes->rankingList.empty());
    EXPECT_EQ(heroes->rankingList[0]->name, "epsilon");
    // The hero is named by its card in the item tables, whose icon the row shows.
    rapidjson::Document items;
    // The row's strValue is an item code, not a hero id. The search finds the item with that code
    // and takes its mercenaryId, which must equal the hero's id; without a match card stays empty.
    ASSERT_TRUE(readContentTable(demoContent(), "itemMercenary.inf", items));
    std::string card;
    for (const auto& item : items.GetArray())
        if (base::JSONUtil::getStr(&item, {"code"}) == heroes->rankingList[0]->strValue)
            card = base::JSONUtil::getStr(&item, {"properties", "mercenaryId"});
    EXPECT_EQ(card, table[1].id) << heroes->rankingList[0]->strValue;
    // The expected score is worked out from the table's hero raised to the level and stars stored
    // above, so the test does not repeat the formula.
    HeroRosterFeature::Hero strongest = table[1];
    strongest.level = 60;
    strongest.starNum = 3;
    EXPECT_EQ(heroes->rankingList[0]->intValue, HeroRosterFeature::scoreOf(strongest));

    // The power list ranks what the player view shows of each player, to anyone who asks.
    const auto power = list(*a, 3);
    ASSERT_TRUE(power);
    for (const auto& row : power->rankingList) {
        auto view = std::make_shared<PlayerViewRemoteRequest>();
        view->remotePlayerId = row->objectId;
        const auto shown = ask<PlayerViewRemoteAnswer>(*b, view);
        ASSERT_TRUE(shown && shown->remotePlayerInfo);
        EXPECT_EQ(shown->remotePlayerInfo->totalScore, row->intValue) << row->name;
    }
    // Neighbours may be equal, as tied scores are allowed.
    for (std::size_t i = 1; i < power->rankingList.size(); ++i)
        EXPECT_GE(power->rankingList[i - 1]->intValue, power->rankingList[i]->intValue);

    // Friends made: only players with friends are ranked.
    state->store().run("INSERT INTO friends VALUES(?, ?, 1, 0)", {idOf("epsilon"), idOf("delta")});
    // The inserted row names epsilon first and delta second, and it counts for epsilon alone.
    // Delta, who asks, therefore has place 0 and no row of its own.
    const auto friends = list(*a, 7);
    ASSERT_TRUE(friends);
    ASSERT_EQ(friends->rankingList.size(), 1U);
    EXPECT_EQ(friends->rankingList[0]->name, "epsilon");
    EXPECT_EQ(friends->rankingList[0]->intValue, 1);
    EXPECT_EQ(friends->selfRank, 0);
    EXPECT_FALSE(friends->selfRankInfo);
    EXPECT_EQ(rankIn(*a->last<SelfRankInfoNotify>(), "7"), 0);
    EXPECT_EQ(rankIn(*a->last<SelfRankInfoNotify>(), "4"), 2);
    EXPECT_TRUE(list(*a, 5)->rankingList.empty()) << "no combos are kept";
}

TEST_F(RankingFeatureTest, APlayerInTheWorldIsToldWhenAnotherMovesItsPlace)
{
    auto a = player("zeta", 20, 0);
    auto b = player("eta", 30, 0);
    ASSERT_EQ(rankIn(*b->last<SelfRankInfoNotify>(), "0"), 1);
    // The count is taken after both have entered, so any rise from here on is caused by the steps
    // below.
    const std::size_t told = b->count<SelfRankInfoNotify>();
    loop.advance(1000);
    loop.poll();
    EXPECT_EQ(b->count<SelfRankInfoNotify>(), told) << "nothing moved, nothing sent";

    // Zeta jumps from 20 to 40 and passes eta at 30, so both places change. The record is altered
    // without any request from a client, and both players still have to be told.
    state->updateRecord(idOf("zeta"), [](LocalPlayerInfo& info) { info.level = 40; });
    loop.advance(1000);
    ASSERT_TRUE(waitFor([&] { return b->count<SelfRankInfoNotify>() > told; }));
    EXPECT_EQ(rankIn(*b->last<SelfRankInfoNotify>(), "0"), 2);
    ASSERT_TRUE(waitFor([&] { return rankIn(*a->last<SelfRankInfoNotify>(), "0") == 1; }));
}

} // namespace
} // namespace kv::world::test
