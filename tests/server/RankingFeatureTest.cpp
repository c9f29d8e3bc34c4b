#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/rank.h"
#include "net/messages/map/arena.h"
#include "net/messages/records/battleInfo.h"
#include "net/messages/shop/GM.h"
#include "server/features/HeroRosterFeature.h"
#include "server/features/RankingFeature.h"
#include "tests/server/WorldFeatureFixture.h"

namespace kv::world::test {
namespace {

using namespace net::messages;

constexpr std::int32_t COMBO = 5, COMBO_DAMAGE = 6;

class RankingFeatureTest : public WorldFeatureFixture {
protected:
    RankingFeatureTest()
        : WorldFeatureFixture({.gameMasters = {"kappa", "lambda"}})
    {
    }
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::uint32_t level, std::int32_t gold)
    {
        auto c = client<RankingListViewAnswer, SelfRankInfoNotify, PlayerViewRemoteAnswer, PlayBattleNotify,
                        GM_CommandAnswer>();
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
    // A battle the world resolves for the player (a game master's fight): the record the player was sent.
    std::shared_ptr<PlayBattleNotify> fight(WorldTestClient& c)
    {
        auto request = std::make_shared<GM_CommandRequest>();
        request->cmdLine = "fight";
        const auto battle = ask<PlayBattleNotify>(c, request);
        loop.poll();
        return battle;
    }
    // The combo of a world's battle counted here on its own: each of its skills closes its chain, so the best
    // chain is the best single skill step (the hero's strike has two hits, the monster's one).
    static RankingFeature::Combo bestStep(const PlayBattleNotify& battle)
    {
        const RankingFeature::SkillHits hits = RankingFeature::skillHits(demoContent());
        RankingFeature::Combo best;
        for (const auto& step : battle.battleInfo) {
            if (!step || step->battlePointType != BattlePointType::SKILL || !step->skillInfo)
                continue;
            EXPECT_LT(step->skillInfo->junctionIndex, 0) << "the world links no skills";
            const auto found = hits.find(step->skillInfo->skillCode);
            best.hits = std::max(best.hits, found == hits.end() ? 0 : found->second);
            std::int32_t damage = 0;
            for (const auto& target : step->skillInfo->targets)
                damage += target->damageNumber;
            best.damage = std::max(best.damage, damage);
        }
        return best;
    }
    static std::shared_ptr<RankingInfo> rowOf(const RankingListViewAnswer& answer, const std::string& name)
    {
        for (const auto& row : answer.rankingList)
            if (row->name == name)
                return row;
        return nullptr;
    }
    static std::int32_t rankIn(const SelfRankInfoNotify& notify, const std::string& kind)
    {
        const auto* place = notify.selfRankInfo.find(kind);
        return place ? *place : 0;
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

TEST_F(RankingFeatureTest, PowerHeroAndFriendListsRankWhatTheWorldKeeps)
{
    auto a = player("delta", 20, 0);
    auto b = player("epsilon", 30, 0);
    const auto table = HeroRosterFeature::heroTable(demoContent());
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
    ASSERT_TRUE(readContentTable(demoContent(), "itemMercenary.inf", items));
    std::string card;
    for (const auto& item : items.GetArray())
        if (base::JSONUtil::getStr(&item, {"code"}) == heroes->rankingList[0]->strValue)
            card = base::JSONUtil::getStr(&item, {"properties", "mercenaryId"});
    EXPECT_EQ(card, table[1].id) << heroes->rankingList[0]->strValue;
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
    for (std::size_t i = 1; i < power->rankingList.size(); ++i)
        EXPECT_GE(power->rankingList[i - 1]->intValue, power->rankingList[i]->intValue);

    // Friends made: only players with friends are ranked.
    state->store().run("INSERT INTO friends VALUES(?, ?, 1, 0)", {idOf("epsilon"), idOf("delta")});
    const auto friends = list(*a, 7);
    ASSERT_TRUE(friends);
    ASSERT_EQ(friends->rankingList.size(), 1U);
    EXPECT_EQ(friends->rankingList[0]->name, "epsilon");
    EXPECT_EQ(friends->rankingList[0]->intValue, 1);
    EXPECT_EQ(friends->selfRank, 0);
    EXPECT_FALSE(friends->selfRankInfo);
    EXPECT_EQ(rankIn(*a->last<SelfRankInfoNotify>(), "7"), 0);
    EXPECT_EQ(rankIn(*a->last<SelfRankInfoNotify>(), "4"), 2);
    EXPECT_TRUE(list(*a, COMBO)->rankingList.empty()) << "nobody fought yet";
}

TEST_F(RankingFeatureTest, APlayerInTheWorldIsToldWhenAnotherMovesItsPlace)
{
    auto a = player("zeta", 20, 0);
    auto b = player("eta", 30, 0);
    ASSERT_EQ(rankIn(*b->last<SelfRankInfoNotify>(), "0"), 1);
    const std::size_t told = b->count<SelfRankInfoNotify>();
    loop.advance(1000);
    loop.poll();
    EXPECT_EQ(b->count<SelfRankInfoNotify>(), told) << "nothing moved, nothing sent";

    state->updateRecord(idOf("zeta"), [](LocalPlayerInfo& info) { info.level = 40; });
    loop.advance(1000);
    ASSERT_TRUE(waitFor([&] { return b->count<SelfRankInfoNotify>() > told; }));
    EXPECT_EQ(rankIn(*b->last<SelfRankInfoNotify>(), "0"), 2);
    ASSERT_TRUE(waitFor([&] { return rankIn(*a->last<SelfRankInfoNotify>(), "0") == 1; }));
}

// The lists read again only the players whose rows a write marked: after each kind of write, made straight to
// the tables as any feature makes it, they show what a world reading every account anew shows.
TEST_F(RankingFeatureTest, TheListsFollowEachKindOfWriteAsAFreshReadingShowsIt)
{
    auto a = player("theta", 20, 100);
    auto b = player("iota", 30, 50);
    auto c = player("mu", 10, 70);
    const auto table = HeroRosterFeature::heroTable(demoContent());
    ASSERT_GE(table.size(), 2U);
    const auto hero = [&](std::int32_t level) {
        return R"([{"id":")" + table[1].id + R"(","level":)" + std::to_string(level) +
               R"(,"equipRank":1,"starNum":3}])";
    };
    // Each change goes to the world of the time: the state is made anew with every restart.
    const auto store = [this]() -> WorldStore& { return state->store(); };
    struct Change {
        const char* what;
        std::function<void()> write;
    };
    const Change changes[] = {
        {"a level", [&] { state->updateRecord(idOf("mu"), [](LocalPlayerInfo& info) { info.level = 45; }); }},
        {"gold", [&] { state->updateRecord(idOf("iota"), [](LocalPlayerInfo& info) { info.gold = 900; }); }},
        {"a friend made",
         [&] {
             store().run("INSERT INTO friends VALUES(?, ?, 1, 0)", {idOf("theta"), idOf("mu")});
         }},
        {"a friend lost", [&] { store().run("DELETE FROM friends WHERE player_id = ?", {idOf("theta")}); }},
        {"heroes", [&] { state->setFeatureState(idOf("iota"), HeroRosterFeature::NAME, hero(70)); }},
        {"heroes again", [&] { state->setFeatureState(idOf("iota"), HeroRosterFeature::NAME, hero(2)); }},
        {"combos", [&] { store().run("INSERT INTO battle_combos VALUES(?, 7, 300)", {idOf("mu")}); }},
        {"combos raised",
         [&] { store().run("UPDATE battle_combos SET damage = 900 WHERE player_id = ?", {idOf("mu")}); }},
        {"a new role", [&] { c = player("nu", 60, 5); }},
        {"an undone change",
         [&] {
             WorldStore::Savepoint undone(store());
             state->updateRecord(idOf("theta"), [](LocalPlayerInfo& info) { info.level = 99; });
             state->forgetAll();
         }},
    };
    const std::int32_t kinds[] = {0, 1, 3, 4, COMBO, COMBO_DAMAGE, 7};
    const auto shown = [&](WorldTestClient& asker) {
        std::vector<std::string> rows;
        for (const std::int32_t kind : kinds) {
            const auto answer = list(asker, kind);
            EXPECT_TRUE(answer) << kind;
            if (!answer)
                continue;
            rows.push_back(std::to_string(kind) + " self " + std::to_string(answer->selfRank));
            for (const auto& row : answer->rankingList)
                rows.push_back(std::to_string(kind) + " " + row->objectId + " " + std::to_string(row->intValue) + " " +
                               row->strValue);
        }
        return rows;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::vector<std::string> before = shown(*a);
        change.write();
        ASSERT_EQ(state->flush(), "");
        loop.advance(1000);
        loop.poll();
        const std::vector<std::string> followed = shown(*a);
        if (std::string(change.what) == "an undone change")
            EXPECT_EQ(followed, before);
        else
            EXPECT_NE(followed, before);
        // The same store, every account read anew.
        a.reset();
        b.reset();
        c.reset();
        startWorld();
        a = client<RankingListViewAnswer, SelfRankInfoNotify>();
        enter<SelfRankInfoNotify>(*a, "theta", "");
        EXPECT_EQ(shown(*a), followed);
    }
}

// The lists a start builds come from the values the store keeps of each account, never from a reading of every
// account: a change committed but not followed yet (the world stopped first) and a store from before the values
// were kept both show as a fresh reading would.
TEST_F(RankingFeatureTest, AStartShowsWhatWasCommittedAndAStoreFromBeforeTheKeptValues)
{
    auto a = player("pi", 20, 100);
    auto b = player("rho", 30, 200);
    a.reset();
    b.reset();
    // Committed, and the world stopped before any look of the lists followed it.
    state->updateRecord(idOf("pi"), [](LocalPlayerInfo& info) {
        info.level = 50;
        info.gold = 900;
    });
    ASSERT_EQ(state->flush(), "");
    // The level and gold lists as a player of the world started again sees them.
    const auto seenAfterAStart = [&] {
        startWorld();
        auto c = player("sigma", 10, 0);
        const auto levels = list(*c, 0);
        const auto gold = list(*c, 1);
        ASSERT_TRUE(levels && gold);
        ASSERT_EQ(levels->rankingList.size(), 3U);
        EXPECT_EQ(levels->rankingList[0]->name, "pi");
        EXPECT_EQ(levels->rankingList[0]->intValue, 50);
        EXPECT_EQ(levels->rankingList[1]->name, "rho");
        EXPECT_EQ(levels->selfRank, 3);
        EXPECT_EQ(gold->rankingList.at(0)->intValue, 900);
    };
    seenAfterAStart();

    // A store whose kept values are gone, as one from before they were kept: every account is read once.
    server.reset();
    ASSERT_EQ(state->flush(), "");
    state->store().run("DELETE FROM ranking_values");
    state->store().run("DELETE FROM meta WHERE key = 'rankingValues'");
    ASSERT_EQ(state->flush(), "");
    seenAfterAStart();
    EXPECT_EQ(state->store().integer("SELECT COUNT(*) FROM ranking_values"), 3);
}

// A player the lists failed to read again (a read the store refused) is not lost from them: every account is read
// on the next look.
TEST_F(RankingFeatureTest, APlayerWhoseReadingFailedIsReadAgain)
{
    auto a = player("xi", 20, 0);
    auto b = player("omicron", 30, 0);
    state->store().script("DROP TABLE battle_combos");
    state->updateRecord(idOf("xi"), [](LocalPlayerInfo& info) { info.level = 40; });
    ASSERT_EQ(state->flush(), "");
    loop.advance(1000);
    loop.poll();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("ranking failed on its second") != std::string::npos;
    }));
    const auto levels = list(*b, 0);
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->rankingList.size(), 2U);
    EXPECT_EQ(levels->rankingList[0]->name, "xi");
    EXPECT_EQ(levels->rankingList[0]->intValue, 40);
    EXPECT_EQ(levels->selfRank, 2);
}

TEST_F(RankingFeatureTest, AFightKeepsItsCombosWhichAWeakerFightNeverLowers)
{
    auto a = player("kappa", 20, 0);
    const auto battle = fight(*a);
    ASSERT_TRUE(battle);
    const RankingFeature::Combo expected = bestStep(*battle);
    ASSERT_GT(expected.hits, 0);
    ASSERT_GT(expected.damage, 0);
    for (const auto& [kind, value] : {std::pair{COMBO, expected.hits}, std::pair{COMBO_DAMAGE, expected.damage}}) {
        SCOPED_TRACE(kind);
        const auto ranked = list(*a, kind);
        ASSERT_TRUE(ranked);
        ASSERT_EQ(ranked->rankingList.size(), 1U);
        EXPECT_EQ(ranked->rankingList[0]->name, "kappa");
        EXPECT_EQ(ranked->rankingList[0]->intValue, value);
        EXPECT_EQ(ranked->selfRank, 1);
        ASSERT_TRUE(ranked->selfRankInfo);
        EXPECT_EQ(ranked->selfRankInfo->intValue, value);
        EXPECT_EQ(rankIn(*a->last<SelfRankInfoNotify>(), std::to_string(kind)), 1);
    }

    // A best kept from before stands against a weaker battle; a lower one is raised, each number on its own.
    const std::string id = idOf("kappa");
    state->store().run("UPDATE battle_combos SET hits = 99, damage = 1 WHERE player_id = ?", {id});
    const auto again = fight(*a);
    ASSERT_TRUE(again);
    const RankingFeature::Combo second = bestStep(*again);
    EXPECT_EQ(list(*a, COMBO)->rankingList.at(0)->intValue, 99);
    EXPECT_EQ(list(*a, COMBO_DAMAGE)->rankingList.at(0)->intValue, second.damage);

    // Kept across a restart of the world.
    a.reset();
    startWorld();
    auto back = player("kappa", 20, 0);
    EXPECT_EQ(list(*back, COMBO)->rankingList.at(0)->intValue, 99);
    EXPECT_EQ(list(*back, COMBO_DAMAGE)->rankingList.at(0)->intValue, second.damage);
}

TEST_F(RankingFeatureTest, TwoFightersAreRankedByTheirCombosAndAStoreFromBeforeTheListsOpens)
{
    // A store written before the combos were kept: its table is made when the world starts on it.
    server.reset();
    ASSERT_EQ(state->flush(), "");
    state->store().script("DROP TABLE battle_combos");
    state.reset();
    startWorld();
    auto k = player("kappa", 20, 0);
    auto l = player("lambda", 20, 0);
    EXPECT_TRUE(list(*k, COMBO_DAMAGE)->rankingList.empty());
    const RankingFeature::Combo mine = bestStep(*fight(*k));
    const RankingFeature::Combo theirs = bestStep(*fight(*l));
    ASSERT_NE(mine.damage, theirs.damage) << "the two battles are rolled apart";
    const std::int32_t kappaPlace = mine.damage > theirs.damage ? 1 : 2;
    // Each is told its place in the lists the fights changed without asking.
    loop.advance(1000);
    ASSERT_TRUE(waitFor([&] {
        return rankIn(*k->last<SelfRankInfoNotify>(), "6") == kappaPlace &&
               rankIn(*l->last<SelfRankInfoNotify>(), "6") == 3 - kappaPlace;
    }));
    const auto damage = list(*k, COMBO_DAMAGE);
    ASSERT_TRUE(damage);
    ASSERT_EQ(damage->rankingList.size(), 2U);
    EXPECT_GT(damage->rankingList[0]->intValue, damage->rankingList[1]->intValue);
    ASSERT_TRUE(rowOf(*damage, "kappa") && rowOf(*damage, "lambda"));
    EXPECT_EQ(rowOf(*damage, "kappa")->intValue, mine.damage);
    EXPECT_EQ(rowOf(*damage, "lambda")->intValue, theirs.damage);
    EXPECT_EQ(damage->selfRank, kappaPlace);
    EXPECT_EQ(list(*l, COMBO_DAMAGE)->selfRank, 3 - kappaPlace);
    const auto combos = list(*k, COMBO);
    ASSERT_EQ(combos->rankingList.size(), 2U);
    EXPECT_EQ(combos->rankingList[0]->intValue, std::max(mine.hits, theirs.hits));
}

TEST(RankingCombos, TheLargestClosedChainCountsAsTheResultScreenCountsIt)
{
    const RankingFeature::SkillHits hits{{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}};
    struct Case {
        const char* what;
        const char* steps;
        std::int32_t hits, damage;
    };
    const Case cases[] = {
        {"a chain of two linked skills beats a single strike on hits, not on damage",
         R"({"battlePointType":1,"skillInfo":{"skillCode":"2","junctionIndex":0,"targets":[{"skillDamageNumber":60},
             {"skillDamageNumber":40}]}},{"battlePointType":6},
            {"battlePointType":1,"skillInfo":{"skillCode":"3","junctionIndex":-1,"targets":[{"skillDamageNumber":50}]}},
            {"battlePointType":1,"skillInfo":{"skillCode":"1","targets":[{"skillDamageNumber":400}]}})",
         5, 400},
        {"a chain still open at the end counts nothing",
         R"({"battlePointType":1,"skillInfo":{"skillCode":"4","junctionIndex":0,"targets":[{"skillDamageNumber":900}]}})",
         0, 0},
        {"a skill the table lacks strikes no hit but its damage counts",
         R"({"battlePointType":1,"skillInfo":{"skillCode":"unknown","targets":[{"skillDamageNumber":70}]}})", 0, 70},
        {"damage past the int range is held at its largest",
         R"({"battlePointType":1,"skillInfo":{"skillCode":"1","junctionIndex":0,"targets":[{"skillDamageNumber":2000000000}]}},
            {"battlePointType":1,"skillInfo":{"skillCode":"1","targets":[{"skillDamageNumber":2000000000}]}})",
         2, 2147483647},
        {"no steps, no combo", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rapidjson::Document config;
        ASSERT_EQ(base::JSONUtil::parse(config, std::string(R"({"leftTeam":{},"rightTeam":{},"battleInfo":[)") +
                                                    c.steps + "]}"),
                  "");
        const auto battle = PlayBattleNotify::createFromConfig(config);
        ASSERT_TRUE(battle);
        const RankingFeature::Combo combo = RankingFeature::comboOf(*battle, hits);
        EXPECT_EQ(combo.hits, c.hits);
        EXPECT_EQ(combo.damage, c.damage);
    }
    // The served table gives the world's strikes their hits: the hero's charge two, the monster's slash one.
    const RankingFeature::SkillHits served = RankingFeature::skillHits(demoContent());
    EXPECT_EQ(served.at("10013"), 2);
    EXPECT_EQ(served.at("10001"), 1);
    EXPECT_TRUE(RankingFeature::skillHits({}).empty());
}

} // namespace
} // namespace kv::world::test
