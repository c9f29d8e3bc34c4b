// The campaign model over a small table: open tests, walking order, look-ups, conditions, the progress notices
// and the robots that fill the map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "game/map/ActMapManager.h"
#include "game/map/ActMapTypeEnum.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"

namespace kv::game {
namespace {

using namespace net::messages;

// Three areas: the first of 10 level maps (one act each, "x<l>"), the second of 3 level maps, the third of one;
// "dup" stands twice (the later one counts), the second area's first level map has an empty elite code.
std::string fixture()
{
    std::string first;
    // The comma goes before each entry but the first, so the array has no trailing comma. Codes
    // carry their index: "x9" is the only act of "L0-9", at level map index 9 of area 0.
    for (int l = 0; l < 10; ++l)
        first += std::string(l ? "," : "") + R"({"levelMapCode":"L0-)" + std::to_string(l) +
                 R"(","actMapList":[{"actMapCode":"x)" + std::to_string(l) + R"(","actType":1}]})";
    return R"({"spCost":2,"eliteActBuyClearCd":[10,20,50],
        "friendsSetting":{"showNum":10,"moveTimes":[{"distance":1,"moveTime":2,"maxTime":3},
                                                    {"distance":3,"moveTime":4,"maxTime":6}]},
        "worldMap":[
          {"areaCode":"A0","levelMapList":[)" +
           first + R"(]},
          {"areaCode":"A1","openPlayerLevel":20,"levelMapList":[
            {"levelMapCode":"L1-0","eliteAct":{"eliteActCode":""},"actMapList":[{"actMapCode":"b0","actType":5}]},
            {"levelMapCode":"L1-1","eliteAct":{"eliteActCode":"E11","maxTimes":2},
             "actMapList":[{"actMapCode":"c0","actType":11},{"actMapCode":"dup","actType":1}]},
            {"levelMapCode":"L1-2","actMapList":[{"actMapCode":"d0"},{"actMapCode":"d1"},{"actMapCode":"d2"},
              {"actMapCode":"d3","actType":15},{"actMapCode":"d4","actType":21,"bonusAtOnce":true}]}]},
          {"areaCode":"A2","isDisabled":true,"levelMapList":[
            {"levelMapCode":"L2-0","actMapList":[{"actMapCode":"e0"},{"actMapCode":"dup","actType":9}]}]}]})";
}

// Each case starts from the fixture table and no progress. The table is declared before the model
// and so outlives it, though the model also answers once the caller's table is gone.
class ActMapManagerTest : public ::testing::Test {
protected:
    kv::test::UiRun m_run;
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;

    void SetUp() override
    {
        // The parser answers with an error text, empty on success. A failed assertion here also
        // keeps the case's body from running on a half-built model.
        ASSERT_EQ(base::JSONUtil::parse(table, fixture()), "");
        model.initConfig(&table);
    }
    // The player record is static, not part of the fixture, so a level set by one case would reach
    // the next. The area case relies on starting with no record.
    void TearDown() override { LocalPlayerManager::clearLocalPlayerInfo(); }
    // Sends one progress notice. The three zero-based indexes give the furthest open act, while
    // the code says where the player stands. The two are independent: (1, 2, 3) with "d1" means
    // "d3" is open and the player is two acts behind it.
    void openAt(std::uint32_t a, std::uint32_t l, std::uint32_t c, const std::string& at)
    {
        ActMapInfoCheckNotify n;
        n.openAreaIndex = a;
        n.openLevelMapIndex = l;
        n.openActMapIndex = c;
        n.playerAtActMapCode = at;
        model.onActMapInfo(n);
    }
    static void playerOfLevel(std::uint32_t level)
    {
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) { info.level = level; });
    }
    rapidjson::Document table;
    CampaignModel model{{}, 7};
};

TEST_F(ActMapManagerTest, OpenTestsCompareTheAreaFirstThenTheLevelMapThenTheAct)
{
    // Area 1, level map 2, act 3 is the place of "d3" itself.
    openAt(1, 2, 3, "d3");
    struct Case {
        const char* act;
        bool opened;
    };
    // "x9" is open although its level map index 9 is above 2, because its area 0 comes before area
    // 1. Within the open level map the act index decides and the open act counts: 3 passes, 4 does
    // not. An unknown code is not open.
    for (const Case& c : {Case{"d3", true}, Case{"x9", true}, Case{"d4", false}, Case{"e0", false}, Case{"c0", true},
                          Case{"nope", false}})
        EXPECT_EQ(model.actMapIsOpened(c.act), c.opened) << c.act;
    // Unlike an act, a level map has to lie before the open position: index 2 against 2 fails, 1
    // against 2 passes. "L0-9" passes by its area alone.
    EXPECT_FALSE(model.levelMapIsOpened("L1-2")) << "the level map holding the open act";
    EXPECT_TRUE(model.levelMapIsOpened("L1-1"));
    EXPECT_TRUE(model.levelMapIsOpened("L0-9"));
    EXPECT_FALSE(model.levelMapIsOpened("L2-0"));
    EXPECT_FALSE(model.levelMapIsOpened("nope"));
    EXPECT_EQ(model.openedActMapCode(), "d3");
}

TEST_F(ActMapManagerTest, AnAreaNeedsItsPlayerLevelAndADisabledOneNeverOpens)
{
    // Progress stands in the last area, so a refusal below comes from the player level or the
    // disabled flag and not from missing progress.
    openAt(2, 0, 0, "e0");
    EXPECT_TRUE(model.areaIsOpened("A1")) << "no player record yet: the level does not count";
    // The limit is inclusive: 19 is refused and 20 passes for an openPlayerLevel of 20. "A0" names
    // no level and asks for none, and "A2" stays shut at a level that opens "A1".
    playerOfLevel(19);
    EXPECT_FALSE(model.areaIsOpened("A1"));
    playerOfLevel(20);
    EXPECT_TRUE(model.areaIsOpened("A1"));
    EXPECT_TRUE(model.areaIsOpened("A0"));
    EXPECT_FALSE(model.areaIsOpened("A2"));
    EXPECT_FALSE(model.areaIsOpened("nope"));
}

TEST_F(ActMapManagerTest, WalkingOrderStaysInTheLevelMapAndCrossesAreasOnlyAfterTheirLastLevelMap)
{
    // The next act is looked for only inside the act's own level map, so "d4", the last of five,
    // has none. Passing true as the second argument does not change that for "d4".
    EXPECT_EQ(base::JSONUtil::getStr(model.getNextActMapConfig("d0"), {"actMapCode"}), "d1");
    EXPECT_EQ(model.getNextActMapConfig("d4"), nullptr);
    EXPECT_EQ(model.getNextActMapConfig("d4", true), nullptr);
    EXPECT_EQ(model.getNextActMapConfig("nope"), nullptr);
    // This gives the area of the act that follows, which is the act's own area until its last
    // level map is finished. Configs are compared by address, so a match means the very same
    // record.
    EXPECT_EQ(model.getNextActMapAreaConfig("d0"), model.getAreaConfig("A1"));
    EXPECT_EQ(model.getNextActMapAreaConfig("b0"), model.getAreaConfig("A1")) << "last act, not the last level map";
    EXPECT_EQ(model.getNextActMapAreaConfig("d4"), model.getAreaConfig("A2"));
    EXPECT_EQ(model.getNextActMapAreaConfig("e0"), model.getAreaConfig("A2"));
    // The code resolves to its later copy, the last act of "A2", after which nothing follows. The
    // earlier copy in "L1-1" would have given "A1", since "L1-2" comes after it.
    EXPECT_EQ(model.getNextActMapAreaConfig("dup"), nullptr) << "the last act of the last area";
    EXPECT_EQ(model.getNextActMapAreaConfig("nope"), nullptr);
}

TEST_F(ActMapManagerTest, LookUpsAnswerByCodeAndIndexAndALaterDuplicateWins)
{
    // The answer is the highest index, not the count: five acts give 4. An unknown level map or
    // area gives 0, which a level map with a single act gives too, so 0 does not tell the two
    // apart.
    EXPECT_EQ(model.getMaxActMapIndex(1, 2), 4);
    EXPECT_EQ(model.getMaxActMapIndex(1, 7), 0);
    EXPECT_EQ(model.getMaxActMapIndex(9, 0), 0);
    // An area index outside the table counts as being at the last level map, so a caller stepping
    // forward stops there.
    EXPECT_TRUE(model.isLastLevel(7, 0));
    EXPECT_TRUE(model.isLastLevel(1, 2));
    EXPECT_FALSE(model.isLastLevel(1, 1));
    // The three answers describe the same copy of "dup": area 2, second act of "L2-0", type 9. The
    // first copy would have given area 1 and type 1.
    EXPECT_EQ(model.getActMapAtAreaIndex("dup"), 2);
    EXPECT_EQ(model.getActMapIndex("dup"), 1);
    EXPECT_EQ(model.getActMapType("dup"), 9);
    // An unknown act is -1 because 0 is a real type, and a fighting one.
    EXPECT_EQ(model.getActMapType("nope"), -1);
    // This is the index of the level map that holds the act, 2 for "L1-2", and not the act's own
    // index, which is 3.
    EXPECT_EQ(model.getActMapAtLevelMapIndex("d3"), 2);
    EXPECT_EQ(model.getLevelMapAtAreaIndex("L0-9"), 9);
    EXPECT_EQ(model.getAreaIndexByLevelMapCode("L2-0"), 2);
    EXPECT_EQ(model.getLevelMapCodeByActMapCode("c0"), "L1-1");
    EXPECT_EQ(model.getLevelMapCodeByActMapCode("nope"), "");
    // Indexes one past the end and below zero answer null, so callers can probe for a neighbour
    // without a range check of their own.
    EXPECT_EQ(model.getAreaConfigByIndex(3), nullptr);
    EXPECT_EQ(model.getAreaConfigByIndex(-1), nullptr);
    EXPECT_EQ(model.getLevelMapConfigByIndex(1, 3), nullptr);
    EXPECT_EQ(model.getLevelMapConfigByIndex(1, 1), model.getLevelMapConfig("L1-1"));
    // An empty elite code is no elite act.
    EXPECT_EQ(model.getLevelEliteMapConfig(""), nullptr);
    // An elite code leads to the record of the level map that holds the elite act, not to the
    // eliteAct object inside it.
    EXPECT_EQ(model.getLevelEliteMapConfig("E11"), model.getLevelMapConfig("L1-1"));
    EXPECT_EQ(model.getAreaIndexByLevelEliteMapCode("E11"), 1);
    EXPECT_EQ(model.getLevelEliteMapAtAreaIndex("E11"), 1);
    // The flag ends in the area index and the level map index of the elite act. Both are 1 here,
    // so this case does not show which of them comes first.
    EXPECT_EQ(model.getEliteMapCdFlagByEliteCode("E11"), "$eltact1-1");
    EXPECT_EQ(model.getEliteTotalTimes("E11"), 2);
    EXPECT_EQ(model.spCost(), 2);
    EXPECT_EQ(model.actMapShowNum(), 10);
}

TEST_F(ActMapManagerTest, ASecondTableAddsToTheLookUpsAndItsDuplicatesWin)
{
    // The caller's copy goes before the look-ups are read: the model answers from its own copies.
    {
        // The second table reuses the level map code "L1-1" under a new area and puts "c0" after
        // "n0", so the place of "c0" differs between the tables.
        rapidjson::Document second;
        ASSERT_EQ(base::JSONUtil::parse(second, R"({"spCost":3,"worldMap":[{"areaCode":"N0","levelMapList":[
            {"levelMapCode":"L1-1","actMapList":[{"actMapCode":"n0","actType":7},{"actMapCode":"c0","actType":4}]}]}]})"),
                  "");
        model.initConfig(&second);
    }
    table.SetNull();
    // A single setting follows the table loaded last: 3 replaces 2.
    EXPECT_EQ(model.spCost(), 3);
    EXPECT_NE(model.getAreaConfig("N0"), nullptr);
    EXPECT_EQ(model.getActMapType("n0"), 7);
    // In both tables: the second's record, its level map and area.
    EXPECT_EQ(model.getActMapType("c0"), 4);
    // In the first table "c0" is at act index 0 in area 1, in the second at act index 1 in area 0.
    // The level map code is the same in both, so only the indexes show which record answered.
    EXPECT_EQ(model.getActMapIndex("c0"), 1);
    EXPECT_EQ(model.getLevelMapCodeByActMapCode("c0"), "L1-1");
    EXPECT_EQ(model.getActMapAtAreaIndex("c0"), 0);
    // Only in the first: still known, as that table placed it.
    EXPECT_EQ(model.getActMapType("dup"), 9);
    EXPECT_EQ(model.getLevelMapCodeByActMapCode("d3"), "L1-2");
    EXPECT_EQ(model.getAreaIndexByLevelMapCode("L2-0"), 2);
    // The elite act's level map is the first table's record, the second's "L1-1" has none.
    ASSERT_NE(model.getLevelEliteMapConfig("E11"), nullptr);
    // The two look-ups now end at different records for one level map code, so a caller must not
    // take a level map found by its elite code for the one found by its own code.
    EXPECT_NE(model.getLevelEliteMapConfig("E11"), model.getLevelMapConfig("L1-1"));
    EXPECT_EQ(model.getEliteTotalTimes("E11"), 2);
}

TEST_F(ActMapManagerTest, PricesAndMoveTimesFollowTheirListsToTheLastEntry)
{
    // The number already bought is the index into the price list [10, 20, 50]. Past the end the
    // last price stays, so the eighth purchase costs 50 as the third does.
    for (auto [bought, price] : std::vector<std::pair<int, int>>{{0, 10}, {1, 20}, {2, 50}, {7, 50}})
        EXPECT_EQ(model.eliteActBuyClearCdMoney(bought), price) << bought;
    // Distances 0 and 1 fall under the first entry and take its moveTime 2, and 2 falls under the
    // second and takes 4. From the last entry's distance on, 3 and 9 alike, its maxTime 6 counts
    // instead.
    for (auto [distance, wait] : std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 4}, {3, 6}, {9, 6}})
        EXPECT_EQ(model.getNextMoveTime(distance), wait) << distance;
    CampaignModel bare{{}, 1};
    rapidjson::Document empty;
    empty.Parse(R"({"friendsSetting":{}})");
    bare.initConfig(&empty);
    // With no list of times the wait is the largest 32-bit signed number, so adding to it in an
    // int would overflow. Prices fall back to 0 and the shown number to 10.
    EXPECT_EQ(bare.getNextMoveTime(1), 2147483647);
    EXPECT_EQ(bare.eliteActBuyClearCdMoney(0), 0);
    EXPECT_EQ(bare.actMapShowNum(), 10);
}

TEST_F(ActMapManagerTest, TheElevenConditionsCompareLooselyAndAnUnknownNameFails)
{
    // The player stands at "d1" while "d3" is the open act, which makes atActMapIsHighest false
    // and lets the rows tell the two positions apart.
    openAt(1, 2, 3, "d1");
    EveryDayPassActNumNotify today;
    today.everyDayPassActNum = 4;
    model.everyDayPassActNumNotifyFun(today);
    rapidjson::Document cases;
    // Each row holds the condition name, the wanted value and the expected result. Today's count 4
    // is the left side of the comparison, so LE 3 asks whether 4 <= 3 and fails. The text "4"
    // compares as the number.
    ASSERT_EQ(base::JSONUtil::parse(cases, R"([
        ["atActMapCode", "d1", true], ["atActMapCode", "d0", false], ["notAtActMapCode", "d0", true],
        ["atLevelMapCode", "L1-2", true], ["notAtLevelMapCode", "L1-2", false],
        ["atAreaCode", "A1", true], ["notAtAreaCode", "A0", true],
        ["atActMapIsHighest", false, true], ["atActMapIsHighest", true, false],
        ["hasPassActMap", "L1-1", true], ["hasPassActMap", "L1-2", false],
        ["hasPassActEvent", "d3", true], ["hasPassActEvent", "d4", false],
        ["everyDayPassActLE", 4, true], ["everyDayPassActLE", 3, false],
        ["everyDayPassActGE", "4", true], ["everyDayPassActGE", 5, false],
        ["noSuchName", "d1", false]])"),
              "");
    for (const auto& row : cases.GetArray()) {
        const std::string name = row[0].GetString();
        EXPECT_EQ(model.checkCondition(name, row[1]).result, row[2].GetBool()) << name;
    }
    // A number equals a code whose text is that number.
    rapidjson::Document numeric;
    numeric.Parse(R"({"worldMap":[{"areaCode":"1","levelMapList":[{"levelMapCode":"2","actMapList":[
        {"actMapCode":"1"}]}]}]})");
    CampaignModel other{{}, 1};
    other.initConfig(&numeric);
    // This other notice moves the player as well, and the level map and area follow from the act
    // code alone.
    ActMapPassCheckNotify at;
    at.playerAtActMapCode = "1";
    other.onActMapPassCheck(at);
    rapidjson::Value one(1);
    EXPECT_TRUE(other.checkCondition("atActMapCode", one).result);
    EXPECT_TRUE(other.checkCondition("atAreaCode", one).result);
    // A floating-point 2.0 has to match the code "2" as well, so the match cannot rest on the JSON
    // number being an integer.
    rapidjson::Value two(2.0);
    EXPECT_TRUE(other.checkCondition("atLevelMapCode", two).result);
}

TEST_F(ActMapManagerTest, AnUnknownActKeepsTheLevelMapAndAreaTheyWere)
{
    openAt(1, 2, 0, "d0");
    // The unknown act code is taken as sent, but there is no record to derive the other two from,
    // so they stay as "d0" left them.
    openAt(1, 2, 0, "ghost");
    EXPECT_EQ(model.playerAtActMapCode(), "ghost");
    EXPECT_EQ(model.playerAtLevelMapCode(), "L1-2");
    EXPECT_EQ(model.playerAtAreaCode(), "A1");
}

TEST_F(ActMapManagerTest, TheFriendsAreToppedUpWithRobotsToTheShownNumber)
{
    playerOfLevel(12);
    // Three friends get seven robots and none get ten, while twelve are neither cut nor filled up.
    // The rounds share one model, so the sizes also show that each notice replaces the list before
    // it.
    for (auto [players, expected] : std::vector<std::pair<int, std::size_t>>{{3, 10}, {12, 12}, {0, 10}}) {
        ActMapFriendsNotify notify;
        for (int i = 0; i < players; ++i) {
            auto p = std::make_shared<RemotePlayerInfo>();
            p->playerId = "p" + std::to_string(i);
            notify.friends.push_back(p);
        }
        model.onActMapFriends(notify);
        const auto& shown = model.actMapFriends();
        ASSERT_EQ(shown.size(), expected) << players;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Real friends keep the front of the list and robots follow. The search is pinned to
            // position 0, which makes it a test for the prefix of the id.
            const bool robot = static_cast<int>(i) >= players;
            EXPECT_EQ(shown[i]->isRobot, robot) << i;
            EXPECT_EQ(shown[i]->playerId.rfind(robot ? "rbt|" : "p", 0), 0u) << shown[i]->playerId;
        }
    }
}

TEST_F(ActMapManagerTest, LeavingClearsEveryProgressListForTheNextPlayer)
{
    openAt(1, 2, 3, "d3");
    FetchLevleMapAwardNotify chests;
    chests.fetchedLevelMaps = {"L0-0"};
    chests.canFetchLevelMaps = {"L1-2"};
    model.onFetchLevelMapAward(chests);
    EliteActInfoCheckNotify elite;
    elite.fetchedEliteActs = {"E11"};
    elite.openEliteAreaIndex = 1;
    elite.atEliteActCode = "E11";
    model.onEliteActInfo(elite);
    // A notice without friends still fills the list with robots, so there is something to clear.
    ActMapFriendsNotify friends;
    model.onActMapFriends(friends);
    // Checked before clearing, since "d4" has its bonusAtOnce flag in the table and the answer
    // also depends on the player's progress. Without this line the later false would prove
    // nothing.
    EXPECT_TRUE(model.isBonusAtOnce("d4"));
    ASSERT_FALSE(model.actMapFriends().empty());

    model.clearPlayerState();
    EXPECT_EQ(model.playerAtActMapCode(), "");
    EXPECT_EQ(model.openedAreaIndex(), 0);
    EXPECT_TRUE(model.fetchedLevelMaps().empty());
    EXPECT_TRUE(model.canFetchLevelMaps().empty());
    EXPECT_TRUE(model.fetchedEliteActsArr().empty());
    EXPECT_EQ(model.atEliteActCode(), "");
    EXPECT_EQ(model.openEliteAreaIndex(), 0);
    EXPECT_TRUE(model.actMapFriends().empty());
    EXPECT_FALSE(model.isBonusAtOnce("d4"));
    // "c0" lies in area 1, which is beyond the start position that clearing goes back to.
    EXPECT_FALSE(model.actMapIsOpened("c0"));
}

// A battle takes the map of the level map the campaign screen shows, else of the player's; leaving forgets
// both that and whether the screen's last battle was a normal stage's.
TEST_F(ActMapManagerTest, TheBattleMapIsTheShownLevelMapsElseThePlayersAndLeavingForgetsIt)
{
    rapidjson::Document maps;
    ASSERT_EQ(base::JSONUtil::parse(maps, R"({"worldMap":[{"areaCode":"M","levelMapList":[
        {"levelMapCode":"M0","battleMapCode":"m00","actMapList":[{"actMapCode":"m0a","actType":1}]},
        {"levelMapCode":"M1","battleMapCode":"m01","actMapList":[{"actMapCode":"m1a","actType":1}]},
        {"levelMapCode":"M2","actMapList":[{"actMapCode":"m2a","actType":1}]}]}]})"),
              "");
    CampaignModel campaign{{}, 7};
    campaign.initConfig(&maps);
    EXPECT_EQ(campaign.levelMapBattleMapCode(), "") << "nowhere yet";
    ActMapInfoCheckNotify at;
    at.playerAtActMapCode = "m0a";
    campaign.onActMapInfo(at);
    struct Case {
        const char* shown;
        const char* battleMap;
    };
    // Only an empty shown code falls back to the player's level map "M0". "M2" has no battle map
    // and "ghost" is unknown, and both answer empty instead of borrowing "m00".
    for (const Case& c : {Case{"", "m00"}, Case{"M1", "m01"}, Case{"M2", ""}, Case{"ghost", ""}}) {
        campaign.setShownLevelMapCode(c.shown);
        EXPECT_EQ(campaign.levelMapBattleMapCode(), c.battleMap) << c.shown;
    }
    // Both values are set away from their defaults first. The battle map is empty afterwards only
    // if the player's place is forgotten too, otherwise "M0" would still give "m00".
    campaign.setShownLevelMapCode("M1");
    campaign.setActNormal(true);
    campaign.clearPlayerState();
    EXPECT_EQ(campaign.shownLevelMapCode(), "");
    EXPECT_FALSE(campaign.isActNormal());
    EXPECT_EQ(campaign.levelMapBattleMapCode(), "");
}

TEST(ActMapTypeEnumTest, OnlyTheFightingTypesAreBattlesAndEachTypeHasItsEffects)
{
    // The fighting types are not one range: 0 to 4 and 15. The -1 that stands for an unknown act
    // is no battle either.
    for (auto [type, fought] : std::vector<std::pair<int, bool>>{{0, true},
                                                                 {1, true},
                                                                 {2, true},
                                                                 {3, true},
                                                                 {4, true},
                                                                 {15, true},
                                                                 {5, false},
                                                                 {9, false},
                                                                 {11, false},
                                                                 {12, false},
                                                                 {13, false},
                                                                 {14, false},
                                                                 {21, false},
                                                                 {100, false},
                                                                 {-1, false}})
        EXPECT_EQ(ActMapTypeEnum::isBattleType(type), fought) << type;
    // A type without effects answers null, even a fighting one such as 4, so the pointer must be
    // checked before use.
    EXPECT_EQ(ActMapTypeEnum::getActMapTypeShowEffectCode(4), nullptr);
    ASSERT_NE(ActMapTypeEnum::getActMapTypeShowEffectCode(0), nullptr);
    EXPECT_EQ(*ActMapTypeEnum::getActMapTypeShowEffectCode(0), "C_actMap_Normal");
    EXPECT_EQ(ActMapTypeEnum::getActMapPieceTypeShowEffectArr(4), nullptr);
    EXPECT_EQ(ActMapTypeEnum::getActMapPieceTypeShowEffectArr(9), nullptr);
    const auto* elite = ActMapTypeEnum::getActMapPieceTypeShowEffectArr(100);
    ASSERT_NE(elite, nullptr);
    EXPECT_EQ((*elite)[0], "C_actMapPiece_pveelite_0");
    EXPECT_EQ((*elite)[1], "C_actMapPiece_pveelite_1");
    EXPECT_EQ((*ActMapTypeEnum::getActMapPieceTypeShowEffectArr(0))[0], "C_actMapPiece_Noral_0");
    // Both calls give the same object, so the map is shared and not built anew for each call.
    EXPECT_EQ(&ActMapTypeEnum::actMapPieceShowEffectCodeMap(), &ActMapTypeEnum::actMapPieceShowEffectCodeMap());
    EXPECT_EQ(ActMapTypeEnum::actMapPieceShowEffectCodeMap().size(), 12u);
}

} // namespace
} // namespace kv::game

namespace kv::game {
namespace {

// Tables of the wrong shape answer "nothing" and never crash the model.
TEST(ActMapManagerShapes, ATableOfTheWrongShapeLeavesTheLookUpsEmpty)
{
    // The texts put an object where a list belongs, plain values where records belong, numbers
    // where codes belong, and a list at the top. A new look-up has to check the JSON type before
    // reading, because rapidjson asserts on a mismatch.
    for (
        const char* text :
        {R"({"worldMap":{"areaCode":"A"}})", R"({"worldMap":[1,"x",null,{"levelMapList":7}]})",
         R"({"worldMap":[{"areaCode":3,"levelMapList":[5,{"levelMapCode":"L","actMapList":[null,4,{"actMapCode":9}]}]}]})",
         R"({"eliteActBuyClearCd":["a",{}],"friendsSetting":{"moveTimes":[1,null]},"robotRandomleader":{}})",
         R"([])"}) {
        rapidjson::Document table;
        table.Parse(text);
        CampaignModel model{{}, 1};
        model.initConfig(&table);
        EXPECT_EQ(model.getActMapConfig("x"), nullptr) << text;
        EXPECT_EQ(model.getNextActMapAreaConfig("9"), nullptr) << text;
        EXPECT_EQ(model.eliteActBuyClearCdMoney(0), 0) << text;
        // The results of these two calls are dropped on purpose: they only have to return.
        model.getNextMoveTime(1);
        model.openedActMapCode();
        EXPECT_TRUE(model.robotRandomleader().empty()) << text;
        ActMapFriendsNotify none;
        model.onActMapFriends(none);
        // The shown number falls back to 10 and robots are still made, even with no usable robot
        // names in the table.
        EXPECT_EQ(model.actMapFriends().size(), 10u) << text;
    }
    CampaignModel model{{}, 1};
    // A null table is accepted and leaves the model without a config.
    model.initConfig(nullptr);
    EXPECT_EQ(model.config(), nullptr);
}

} // namespace
} // namespace kv::game
