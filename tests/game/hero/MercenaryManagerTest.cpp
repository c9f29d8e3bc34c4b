/*
 * Checks the hero manager: its version table, the records it keeps, equipment, growth and star
 * rules, hero cards in the bag, and the named conditions built on them. The fixture installs the
 * table and a stand-alone bag before each case, and most cases then send a check notice and query
 * the static functions. A type is one hero and an id is one version of that hero. Records are
 * reachable by type even before the hero is summoned, but by id only afterwards, and many
 * expectations rest on that difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "base/JSONUtil.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "net/messages/bag/equip.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/items.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestJson.h"
#include "tests/support/TestRun.h"

namespace kv::game {
namespace {

using kv::test::json;

// Type 1 has three versions (a1, a2, a3) and needs 50 growth to summon; type 2 needs none listed; type 3 is
// at row 2 through its second row only.
constexpr std::string_view kTable = R"([
    {"id": "a2", "type": 1, "rank": 2, "row": 0, "starSetting": {"starGrowthList": [50, 80, 120],
     "starGoldCostList": [100, 200, 300], "maxStar": 3}, "hpScoreX": 100, "hpAdd": 12},
    {"id": "a1", "type": 1, "rank": 1, "row": 0, "starSetting": {"starGrowthList": [50, 80, 120],
     "starGoldCostList": [100, 200, 300], "maxStar": 2}, "fitMercenaryIds": ["a1"]},
    {"id": "a3", "type": 1, "rank": 3, "starSetting": {"maxStar": 5}},
    {"id": "b1", "type": 2, "rank": 1, "row": 1},
    {"id": "c1", "type": 3, "rank": 1, "row": 0}, {"id": "c2", "type": 3, "rank": 2, "row": 2}])";

// Builds a hero record as the server would send it. A starNum of 0 stands for a hero that is not
// summoned yet but may already have growth.
std::shared_ptr<net::messages::MercenaryInfo> record(const char* id, std::uint32_t stars, double growth,
                                                     std::uint32_t level = 1)
{
    auto info = std::make_shared<net::messages::MercenaryInfo>();
    info->mercenaryId = id;
    info->starNum = stars;
    info->growth = growth;
    info->level = level;
    return info;
}

// Delivers the records through the same entry point as a server notice, so both the by-type and
// the by-id lookups are updated.
void list(std::initializer_list<std::shared_ptr<net::messages::MercenaryInfo>> records)
{
    net::messages::MercenaryCheckNotify notify;
    notify.mercenaryList = records;
    MercenaryManager::applyCheck(notify);
}

// Bag contents that a case can rewrite between calls. The manager gets a copy of the current cards
// on each request, so assigning to cards takes effect at the next query.
class Bag : public HeroCardBag {
public:
    std::vector<Card> heroCards() const override { return cards; }
    std::vector<Card> cards;
};

class MercenaryManagerTest : public ::testing::Test {
protected:
    kv::test::UiRun m_run;
    // The run whose tables the case fills.
    kv::game::test::TestRunContext m_tablesRun;

    void SetUp() override
    {
        table = json(kTable);
        MercenaryManager::initConfig(&table);
        MercenaryManager::setHeroCardBag(&bag);
    }
    // Runs before the fixture's members are destroyed, so the manager drops its table while the
    // document is still alive.
    void TearDown() override { MercenaryManager::clearConfig(); }
    rapidjson::Document table;
    Bag bag;
};

TEST_F(MercenaryManagerTest, ARecordNeverReadFailsEveryGrowthThreshold)
{
    const MercenaryInfo fresh;
    EXPECT_TRUE(std::isnan(fresh.growth));
    EXPECT_FALSE(fresh.growth >= 0);
    // NaN makes both this comparison and the one above false, so a threshold test written in
    // either direction rejects a growth that was never received.
    EXPECT_FALSE(fresh.growth < 1e9);
    // A copy brings the wire fields and leaves the client-only ones.
    MercenaryInfo kept;
    kept.minDamage = 7;
    kept.defense = 3;
    kept.copyFrom(*record("a1", 1, 12.5));
    EXPECT_EQ(kept.growth, 12.5);
    EXPECT_EQ(kept.mercenaryId, "a1");
    EXPECT_EQ(kept.minDamage, 7);
    EXPECT_EQ(kept.defense, 3);
}

TEST_F(MercenaryManagerTest, TablesByTypeRankAndRow)
{
    const auto* rows = MercenaryManager::getMercenaryListByType(1);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 3u);
    // The table lists a2 before a1, so finding a1 first shows that versions are sorted by rank.
    EXPECT_EQ(base::JSONUtil::getStr((*rows)[0], {"id"}), "a1");
    EXPECT_EQ(base::JSONUtil::getStr((*rows)[2], {"id"}), "a3");
    EXPECT_EQ(MercenaryManager::mercenaryTypeList(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(MercenaryManager::getMercenaryRowBytype(2), 1);
    // A first row of 0 gives way to the type's first non-zero row.
    EXPECT_EQ(MercenaryManager::getMercenaryRowBytype(3), 2);
    // An unknown type answers row 0, the same as a hero really placed in row 0, whereas an unknown
    // id answers type -1.
    EXPECT_EQ(MercenaryManager::getMercenaryRowBytype(77), 0);
    EXPECT_EQ(MercenaryManager::getMercenaryType("zz"), -1);
}

TEST_F(MercenaryManagerTest, UnsummonedHeroIsFoundOnlyByType)
{
    // Zero stars: the record is kept by type, so its growth can be shown, but the lookups for
    // summoned heroes do not find it.
    list({record("a1", 0, 10)});
    EXPECT_NE(MercenaryManager::allMercenaryInfoMapByType(1), nullptr);
    EXPECT_EQ(MercenaryManager::getMercenaryInfoByType(1), nullptr);
    EXPECT_EQ(MercenaryManager::getMercenaryInfo("a1"), nullptr);
    EXPECT_EQ(MercenaryManager::getMercenaryHasCalledNum(), 0);
    EXPECT_EQ(MercenaryManager::starNumFun(0), 0);
    list({record("a1", 1, 10)});
    EXPECT_NE(MercenaryManager::getMercenaryInfoByType(1), nullptr);
    EXPECT_TRUE(MercenaryManager::haveMercenaryInfo("a1"));
    EXPECT_EQ(MercenaryManager::starNumFun(1), 1);
}

TEST_F(MercenaryManagerTest, VersionChangeKeepsTheByTypeObjectAndReplacesTheById)
{
    list({record("a1", 1, 10)});
    const auto byType = MercenaryManager::allMercenaryInfoMapByType(1);
    const auto byId = MercenaryManager::getMercenaryInfo("a1");
    // The hero moves from version a1 to a2, which is a different id of the same type.
    list({record("a2", 1, 10)});
    EXPECT_EQ(MercenaryManager::allMercenaryInfoMapByType(1), byType);
    // The object fetched before the notice now carries the new id, so code that keeps the by-type
    // record sees the change without asking again.
    EXPECT_EQ(byType->mercenaryId, "a2");
    EXPECT_EQ(MercenaryManager::getMercenaryInfoByType(1), byType);
    EXPECT_FALSE(MercenaryManager::haveMercenaryInfo("a1"));
    ASSERT_TRUE(MercenaryManager::haveMercenaryInfo("a2"));
    // The by-id side works the other way: the old key is gone and the new one has a record of its
    // own, so a record held from before the change is outdated.
    EXPECT_NE(MercenaryManager::getMercenaryInfo("a2"), byId);
}

TEST_F(MercenaryManagerTest, ExperienceChangeReachesBothRecordsOfTheHero)
{
    // One summoned and one unsummoned hero, so the change notice can be tried on both.
    list({record("a1", 1, 10), record("b1", 0, 0)});
    net::messages::MercenaryAttrIntChangeNotify change;
    change.mId = "a1";
    change.attr = MercenaryAttrInt::EXP;
    change.valueCurrent = 345;
    MercenaryManager::onMercenaryAttrIntCheck(change);
    EXPECT_EQ(MercenaryManager::getMercenaryInfo("a1")->exp, 345u);
    // The by-id and by-type records are separate objects, so the manager has to write the
    // experience to both.
    EXPECT_EQ(MercenaryManager::allMercenaryInfoMapByType(1)->exp, 345u);
    // Another attribute, or an unsummoned hero, changes nothing.
    change.attr = 2;
    change.valueCurrent = 1;
    MercenaryManager::onMercenaryAttrIntCheck(change);
    // b1 has no stars, so the notice is ignored for it and its by-type record stays at 0.
    change.mId = "b1";
    change.attr = MercenaryAttrInt::EXP;
    MercenaryManager::onMercenaryAttrIntCheck(change);
    EXPECT_EQ(MercenaryManager::getMercenaryInfo("a1")->exp, 345u);
    EXPECT_EQ(MercenaryManager::allMercenaryInfoMapByType(2)->exp, 0u);
}

TEST_F(MercenaryManagerTest, FightingHeroesAndEquipment)
{
    net::messages::FightMercenaryNotify fight;
    // The empty string marks an unused place and is not counted, which is why three entries give
    // 2.
    fight.fightMercenary = {"a1", "", "b1"};
    MercenaryManager::onFightMercenaryCheck(fight);
    EXPECT_EQ(MercenaryManager::fightMercenaryNum(), 2);

    auto item = [](const char* code) {
        auto i = std::make_shared<net::messages::GameItemInfo>();
        i->itemCode = code;
        return i;
    };
    auto slot = [](std::uint32_t kind, std::shared_ptr<net::messages::GameItemInfo> i) {
        auto s = std::make_shared<net::messages::EquipmentItemInfo>();
        s->equipKind = kind;
        s->itemInfo = std::move(i);
        return s;
    };
    net::messages::MercenaryEquipmentCheckNotify equip;
    auto entry = std::make_shared<net::messages::MercEquipmentInfo>();
    entry->mercenaryId = "a1";
    // The slots are given out of order, so the lookups below depend on equipKind and not on the
    // position in the list.
    entry->equipments = {slot(3, item("e3")), slot(1, item("e1"))};
    equip.mercEquipments = {entry};
    MercenaryManager::onEquipmentCheck(equip);
    // A later notice changes only the kinds it names.
    entry->equipments = {slot(3, nullptr)};
    MercenaryManager::onEquipmentCheck(equip);
    // The equipment was sent for the id "a1" but is stored by type, so it is looked up under 1.
    const auto* map = MercenaryManager::mercenaryEquipMapByType(1);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->at(1)->itemCode, "e1");
    // An emptied kind keeps its key with a null item, so code walking the map has to check each
    // item for null.
    EXPECT_EQ(map->at(3), nullptr);
    EXPECT_TRUE(MercenaryManager::mercenaryHaveEquipByTypeOr(1, {"x", "e1"}));
    EXPECT_TRUE(MercenaryManager::mercenaryHaveEquipByTypeAnd(1, {"e1"}));
    // Pairs of (code, item) are counted: a code named twice matches one item twice.
    EXPECT_TRUE(MercenaryManager::mercenaryHaveEquipByTypeAnd(1, {"e1", "e1"}));
    // Two codes are asked for, but the item of kind 3 was removed, so there is just one match.
    EXPECT_FALSE(MercenaryManager::mercenaryHaveEquipByTypeAnd(1, {"e1", "e3"}));
    // The answer is the type of a hero wearing the item, or -1 when nobody wears it.
    EXPECT_EQ(MercenaryManager::getOneMercenaryHasEquip("e1"), 1);
    EXPECT_EQ(MercenaryManager::getOneMercenaryHasEquip("e3"), -1);
}

TEST_F(MercenaryManagerTest, HeroEquipmentIsHandedToTheItemRegistry)
{
    auto item = [](const char* id, std::uint32_t level) {
        auto i = std::make_shared<net::messages::GameItemInfo>();
        i->itemId = id;
        i->itemCode = "e1";
        i->level = level;
        return i;
    };
    // Registers "i1" at level 1 in advance, so the notice below brings a second object for an item
    // that is already known.
    const auto held = GameItemManager::addItemInfo(item("i1", 1));
    int changes = 0;
    const auto heard = GameItemManager::onItemInfoChange(held, [&changes] { ++changes; });
    net::messages::MercenaryEquipmentCheckNotify equip;
    auto entry = std::make_shared<net::messages::MercEquipmentInfo>();
    entry->mercenaryId = "a1";
    // "i1" is already registered and has to be updated; "i2" is new and has to be added.
    for (auto [kind, info] : {std::pair{1U, item("i1", 4)}, std::pair{2U, item("i2", 2)}}) {
        auto s = std::make_shared<net::messages::EquipmentItemInfo>();
        s->equipKind = kind;
        s->itemInfo = info;
        entry->equipments.push_back(s);
    }
    entry->equipments.push_back(std::make_shared<net::messages::EquipmentItemInfo>()); // an emptied slot
    equip.mercEquipments = {entry};
    MercenaryManager::onEquipmentCheck(equip);
    EXPECT_EQ(GameItemManager::getItemInfo("i1"), held) << "the registry keeps the record its icons hold";
    EXPECT_EQ(held->level, 4U);
    // The listener fires once for the update of "i1"; adding "i2" does not reach it.
    EXPECT_EQ(changes, 1);
    ASSERT_NE(GameItemManager::getItemInfo("i2"), nullptr);
    EXPECT_EQ(GameItemManager::getItemInfo("i2")->level, 2U);
}

TEST_F(MercenaryManagerTest, GrowthRules)
{
    // The chance falls from 100 as growth rises and stops at 10. NaN is a separate case that gives
    // 0, below that floor.
    struct Chance {
        double grow;
        std::int32_t chance;
    };
    // 500 is 19.99... in doubles and truncates to 19; 990 still reads 11 and 991 the floor of 10.
    for (const Chance& c : {Chance{20, 100},
                            {30, 92},
                            {100, 60},
                            {200, 40},
                            {2000, 10},
                            {0, 100},
                            {std::nan(""), 0},
                            {50, 80},
                            {500, 19},
                            {1000, 10},
                            {990, 11},
                            {991, 10}}) {
        SCOPED_TRACE(c.grow);
        EXPECT_EQ(MercenaryManager::getMercenaryFitChance(c.grow), c.chance);
    }
    EXPECT_EQ(MercenaryManager::mercenaryGrowAddValue(100, 10, 2), 5);
    EXPECT_EQ(MercenaryManager::mercenaryGrowAddValue(100, 0, 2), 0);
    // No growth, a negative one or one that is not finite gives no bonus (not a division by zero).
    for (const double g : {0.0, -3.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        SCOPED_TRACE(g);
        EXPECT_EQ(MercenaryManager::mercenaryGrowAddValue(100, 10, g), 0);
    }
    const auto add = MercenaryManager::getMercenaryGrowAddValue("a2", 10, 2);
    ASSERT_TRUE(add.has_value());
    // The hpScoreX of a2 is 100, so hp gets the same 5 as the direct call above. The row has no
    // defense score, so defense stays 0.
    EXPECT_EQ(add->hp, 5);
    EXPECT_EQ(add->defense, 0);
    EXPECT_FALSE(MercenaryManager::getMercenaryGrowAddValue("zz", 10, 2).has_value());
    // The hpAdd of 12 times 3 levels makes 36; an attribute the row does not list adds 0.
    EXPECT_EQ(MercenaryManager::getLevelUpAddValue("a2", "hp", 3), 36);
    EXPECT_EQ(MercenaryManager::getLevelUpAddValue("a2", "defense", 3), 0);
    // The star is a zero-based index into the growth list, so 0 reads the 50 needed for summoning;
    // 9 is past the three entries and gives 0.
    EXPECT_EQ(MercenaryManager::getMercenaryMaxGrowth("a1", 0), 50);
    EXPECT_EQ(MercenaryManager::getMercenaryMaxGrowth("a1", 9), 0);
    EXPECT_EQ(MercenaryManager::getMercenaryUpStarGold("a1", 1), 200);
}

TEST_F(MercenaryManagerTest, SummonAndStarRules)
{
    // No record has arrived yet, so the hero cannot be summoned although the table knows it.
    EXPECT_FALSE(MercenaryManager::isMercenaryCanCall(1));
    // 49.9 falls just short of the 50 needed, and the record sent further down with exactly 50 is
    // enough.
    list({record("a1", 0, 49.9), record("b1", 0, 0)});
    EXPECT_FALSE(MercenaryManager::isMercenaryCanCall(1));
    // No star list: nothing to reach.
    EXPECT_TRUE(MercenaryManager::isMercenaryCanCall(2));
    list({record("a1", 0, 50)});
    EXPECT_TRUE(MercenaryManager::isMercenaryCanCall(1));
    // Both known heroes are summoned now, so nobody is left to summon.
    list({record("a1", 2, 50), record("b1", 1, 0)});
    EXPECT_FALSE(MercenaryManager::isMercenaryCanCalled());
    // The record's own version decides the top star: a1 stops at 2, a2 at 3.
    EXPECT_TRUE(MercenaryManager::MercenaryIsMaxStrar("a2"));
    list({record("a2", 2, 50)});
    // Now the record is a2 with 2 of 3 stars, so asking through a1 answers false.
    EXPECT_FALSE(MercenaryManager::MercenaryIsMaxStrar("a1"));
}

TEST_F(MercenaryManagerTest, RedDotCountsOnlyCardsOfKnownHeroes)
{
    // An item becomes a hero card through its mercenaryId property. "zz" is not in the hero table,
    // so yb_zz names an unknown hero.
    const auto items = json(R"([{"code": "yb_a1", "rank": 1, "properties": {"mercenaryId": "a1"}},
                                 {"code": "yb_zz", "properties": {"mercenaryId": "zz"}}])");
    GameItemManager::addItemConfig(&items);
    list({record("a1", 1, 0)});
    EXPECT_FALSE(MercenaryManager::checkPrompt());
    // A card code that is no hero row matches no hero, not one of type 0.
    bag.cards = {{"yb_unknown", 1, 0}};
    EXPECT_FALSE(MercenaryManager::checkPrompt());
    // Growth at the next star's need lights it while a star is left.
    list({record("a1", 1, 80)});
    EXPECT_TRUE(MercenaryManager::checkPrompt());
    // The growth of 120 would meet the third entry, but a1 ends at 2 stars, so there is nothing
    // left to raise.
    list({record("a1", 2, 120)});
    EXPECT_FALSE(MercenaryManager::checkPrompt());
    // A card naming no hero is no hero card; one of a summoned hero lights the dot.
    bag.cards = {{"yb_zz", 1, 3}};
    EXPECT_FALSE(MercenaryManager::checkPrompt());
    // The unknown card comes first, so the search has to go past it to reach the a1 card at bag
    // index 5.
    bag.cards = {{"yb_zz", 1, 3}, {"yb_a1", 2, 5}};
    EXPECT_TRUE(MercenaryManager::checkPrompt());
    EXPECT_EQ(MercenaryManager::getMercenaryInBagCanFitbyType(MercenaryManager::getMercenaryConfig("a1"))->bagIndex, 5);
    EXPECT_TRUE(MercenaryManager::refreshAllMercenaryInBag("yb_a1"));
    EXPECT_FALSE(MercenaryManager::getMercenaryInBagByType().has_value());
    EXPECT_TRUE(MercenaryManager::getMercenaryInBagByType(1, 2).has_value());
}

TEST_F(MercenaryManagerTest, CardsOfAVersionAreFoundByTheirHeroIdAndCounted)
{
    const auto items = json(R"([{"code": "yb_a1", "rank": 1, "properties": {"mercenaryId": "a1"}},
                                 {"code": "yb_a2", "rank": 2, "properties": {"mercenaryId": "a2"}}])");
    GameItemManager::addItemConfig(&items);
    // Each card is its code, its count and its bag index. The code yb_a2 lies in two places.
    bag.cards = {{"yb_a1", 1, 2}, {"yb_a2", 2, 4}, {"yb_a2", 3, 9}};
    struct Case {
        const char* id;
        std::optional<std::int32_t> bagIndex;
    };
    // An empty id matches no card (not the first one).
    for (const Case& c : {Case{"a2", 4}, {"a1", 2}, {"", std::nullopt}, {"a3", std::nullopt}}) {
        SCOPED_TRACE(c.id);
        const auto card = MercenaryManager::getMercenaryInBagById(c.id);
        // Stops the case on a mismatch, so the expected index read below is known to hold a value.
        ASSERT_EQ(card.has_value(), c.bagIndex.has_value());
        if (card) {
            EXPECT_EQ(card->bagIndex, *c.bagIndex);
        }
    }
    // The counts of both places are added, 2 + 3, rather than the number of places.
    EXPECT_EQ(MercenaryManager::heroCardCount("yb_a2"), 5);
    EXPECT_EQ(MercenaryManager::heroCardCount("yb_a1"), 1);
    EXPECT_EQ(MercenaryManager::heroCardCount("yb_zz"), 0);
}

TEST_F(MercenaryManagerTest, ClearAllLeavesTheTable)
{
    list({record("a1", 1, 0)});
    MercenaryManager::clearAll();
    EXPECT_EQ(MercenaryManager::allMercenaryInfoMapByType(1), nullptr);
    EXPECT_EQ(MercenaryManager::getMercenaryHasCalledNum(), 0);
    // Dropping the records must not drop the configuration, or every later lookup by id would fail
    // until the table is installed again.
    EXPECT_NE(MercenaryManager::getMercenaryConfig("a1"), nullptr);
}

TEST_F(MercenaryManagerTest, NamedConditions)
{
    MercenaryManager::regCondition();
    // Registering another condition changes this number, so the expectation has to be updated
    // together with regCondition.
    EXPECT_EQ(MercenaryManager::conditionNames().size(), 21u);
    // One hero summoned with 2 stars, and two unsummoned ones without a star list that can
    // therefore be summoned. The expected results below all follow from this set.
    list({record("a1", 2, 0), record("b1", 0, 0), record("c1", 0, 10)});
    struct Case {
        const char* name;
        const char* value;
        bool result;
    };
    // Star conditions map a star count to a number of heroes: {"2": 1} holds because a1 has 2
    // stars, and {"3": 1, "1": 1} passes in the "any" form because 2 stars also satisfy 1. Empty
    // input is not uniform: hasMercenary accepts an empty list, while hasStarMercItems rejects an
    // empty object. Type 9 is unknown, so it cannot be summoned. A skill text with two or four
    // parts fails.
    const Case cases[] = {
        {"hasMercenary", "[]", true},
        {"hasMercenary", "[1]", true},
        {"hasMercenary", "[1, 2]", false},
        {"hasMercenary", "5", true},
        {"hasAnyMercenary", "[]", false},
        {"hasAnyMercenary", "[2, 1]", true},
        {"hasStarMercItems", "{}", false},
        {"hasStarMercItems", R"({"2": 1})", true},
        {"hasStarMercItems", R"({"3": 1})", false},
        {"hasAnyStarMercItems", "{}", false},
        {"hasAnyStarMercItems", R"({"3": 1, "1": 1})", true},
        {"hasRankMercItems", R"({"1": 1})", true},
        {"hasAnyRankMercItems", "{}", false},
        {"hasaActivateMercenaryNumbers", R"({"2": 0, "1": 0})", true},
        {"hasaActivateMercenaryNumbers", "{}", false},
        {"hasAndRankEquipment", "{}", false},
        {"hasAndRankEquipment", R"({"0": 1})", true},
        {"hasCanSummonMercenarys", "[]", true},
        {"hasCanSummonMercenarys", "[2]", true},
        {"hasCanSummonMercenarys", "[9]", false},
        {"hasSummonedMercenarys", "[1]", true},
        {"hasCannotSummonMercenarys", "[9]", true},
        {"hasCannotSummonMercenarys", "[3]", false},
        {"hasCannotSummonMercenarys", "[1]", false},
        {"mercEquipGradeGE", "{}", true},
        {"mercEquipGradeGE", R"({"1": 0})", true},
        {"mercEquipGradeLE", R"({"9": 0})", false},
        {"mercHasEquipmentsAnd", "{}", true},
        {"mercHasquipmentsAny", "{}", false},
        {"merInfoIsByType", "1", false},
        {"merFitIsByType", "1", false},
        {"skillLevelGE", R"("1,s1,1")", false},
        {"skillLevelGE", R"("1,s1")", false},
        {"skillLevelGE", R"("1,s1,1,2")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        const auto value = json(c.value);
        const auto result = ConditionManager::checkCondition(c.name, value);
        // An absent result would mean that no condition answered to the name, which is different
        // from a condition that fails.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->result, c.result);
        // These two conditions may explain a failure in text. For the others a failure must leave
        // the detail empty, and that is checked for every failing row.
        const bool detailed =
            std::string_view(c.name) == "hasMercenary" || std::string_view(c.name) == "hasAnyMercenary";
        if (!result->result && !detailed) {
            EXPECT_EQ(result->failDetail, "");
        }
    }
}

TEST_F(MercenaryManagerTest, SkillLevelsOfThreeParts)
{
    MercenaryManager::regCondition();
    auto hero = record("a1", 1, 0);
    // The skills are filled in before the notice is sent, so they are part of the record when the
    // manager takes it over.
    hero->skills.set("s1", 3);
    hero->skills.set("s0", 0);
    list({hero});
    struct Case {
        const char* name;
        const char* value;
        bool result;
    };
    // The value reads as hero type, skill and level. Both comparisons include equality: level 3
    // passes for 3 either way. The skill s0 is at level 0 and fails even "at most 9", so 0 counts
    // as not having the skill. Type 2 has no record and fails too.
    for (const Case& c : {Case{"skillLevelGE", R"("1,s1,3")", true},
                          {"skillLevelGE", R"("1,s1,4")", false},
                          {"skillLevelLE", R"("1,s1,3")", true},
                          {"skillLevelLE", R"("1,s0,9")", false},
                          {"skillLevelGE", R"("2,s1,1")", false}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        EXPECT_EQ(ConditionManager::checkCondition(c.name, json(c.value))->result, c.result);
    }
}

} // namespace
} // namespace kv::game
