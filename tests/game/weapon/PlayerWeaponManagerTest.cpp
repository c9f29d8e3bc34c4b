/*
 * Checks the player's weapon model by handing it the world's notifies directly, with no network or
 * screens. A fake environment supplies level, gold, items, settings and counters, and records the
 * messages shown and the commands sent. Each case feeds weapon, bag or slot notifies, changes the
 * fake's fields where needed, and reads counts, conditions or upgrade hints back from the model.
 * The weapon table and the language texts are loaded in SetUp, before the first notify.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/JSONUtil.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/bag/playerBag.h"
#include "tests/support/TestJson.h"
#include "tests/support/TestRun.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {
namespace {

using namespace net::messages;

using kv::test::json;

// Cases change these fields between calls, and the model sees the new values at its next question.
// toasts and sent only grow, so a check on them covers everything since the case began.
struct FakeSurroundings : WeaponSurroundings {
    std::int32_t level = 10;
    std::int32_t gold = 1000;
    std::vector<std::string> toasts;
    std::vector<net::NetCommandPtr> sent;
    std::map<std::string, ItemInfoPtr, std::less<>> items;
    // eqA and eqB belong to DaJian and eqC to JuFu, with ranks 2, 3 and 5; f1 and f2 are
    // fragments. One attribute value is the text "40" and another the number 5, so both forms are
    // read.
    rapidjson::Document itemTable = json(R"({"eqA": {"rank": 2, "properties": {"weaponId": "DaJian",
        "baseAttr": [{"attr": 170, "value": "40"}, {"attr": 140, "value": 5}]}},
        "eqB": {"rank": 3, "properties": {"weaponId": "DaJian", "baseAttr": [{"attr": 170, "value": "2"}]}},
        "eqC": {"rank": 5, "properties": {"weaponId": "JuFu"}},
        "f1": {"rank": 2}, "f2": {"rank": 4}})");
    rapidjson::Document settings = json(R"({"weaponUpgradeLevel": 5, "robSetting": {"freeTimes": 5},
        "weaponSetting": {"slotUpGolds": [100, 200, 300], "open2thWeapon": 2, "open3thWeapon": 3}})");
    std::map<std::string, std::int32_t, std::less<>> counters;

    std::int32_t playerLevel() const override { return level; }
    std::int32_t playerGold() const override { return gold; }
    bool checkPlayerGold(std::int32_t g) override { return gold >= g; }
    void showLiteMessage(const std::string& text) override { toasts.push_back(text); }
    void send(const net::NetCommandPtr& command) override { sent.push_back(command); }
    ItemInfoPtr itemInfo(std::string_view id) const override
    {
        // std::less<> lets the map be searched with a string_view without building a string first.
        const auto it = items.find(id);
        return it == items.end() ? nullptr : it->second;
    }
    const base::JsonValue* itemConfig(std::string_view code) const override
    {
        // The view need not end in a zero byte, which the C string lookup relies on, so it is
        // copied into a string first.
        const auto it = itemTable.FindMember(std::string(code).c_str());
        return it == itemTable.MemberEnd() ? nullptr : &it->value;
    }
    // Returns just the level, whichever item and attribute is asked for, so the sums in the
    // attribute case can be worked out by hand.
    double itemUpgradeAttrValue(std::string_view, std::int32_t, std::int32_t level) const override { return level; }
    const base::JsonValue* numberSettings() const override { return &settings; }
    std::int32_t counterNumOfTiming(std::string_view flag) const override
    {
        // A counter that was not set reads as 0, so a case lists only those it needs.
        const auto it = counters.find(flag);
        return it == counters.end() ? 0 : it->second;
    }
};

// The order of weaponEquip matters: the first entry, eqA for DaJian, is the equip used when the
// worn one cannot be found.
constexpr std::string_view kTable = R"([
    {"weaponId": "DaJian", "weaponNumber": 1, "upgradeGold": [100],
     "weaponEquip": [{"itemCode": "eqA"}, {"itemCode": "eqB"}]},
    {"weaponId": "JuFu", "weaponNumber": 2, "weaponEquip": [{"itemCode": "eqC"}]}])";

std::shared_ptr<WeaponInfo> weapon(const char* id, std::int32_t level, const char* equipId = "")
{
    auto w = std::make_shared<WeaponInfo>();
    w->weaponId = id;
    w->weaponLevel = level;
    w->weaponEquipItemId = equipId;
    return w;
}

std::shared_ptr<GameItemInfo> item(const char* id, const char* code, std::uint32_t count, std::uint32_t level = 0)
{
    auto i = std::make_shared<GameItemInfo>();
    i->itemId = id;
    i->itemCode = code;
    i->itemCount = count;
    i->level = level;
    return i;
}

// Builds one bag's notify from pairs of position and item. A null item means that the position is
// now empty. Two fields share the name bagIndex: on the notify it is the bag, on an entry the
// position within it.
PlayerBagItemCheckNotify bagNotify(std::uint32_t bag,
                                   std::vector<std::pair<std::uint32_t, std::shared_ptr<GameItemInfo>>> entries)
{
    PlayerBagItemCheckNotify n;
    n.bagIndex = bag;
    for (auto& [position, info] : entries) {
        auto e = std::make_shared<BagItemInfo>();
        e->bagIndex = position;
        e->itemInfo = info;
        n.items.push_back(e);
    }
    return n;
}

struct PlayerWeaponManagerTest : ::testing::Test {
    FakeSurroundings env;
    // The table's lookup goes through env, and the model takes both, so the order env, table,
    // model has to stay.
    WeaponManager table{[this](std::string_view code) { return env.itemConfig(code); }};
    PlayerWeaponManager model{table, env};
    void SetUp() override
    {
        const auto doc = json(kTable);
        table.initConfig(&doc);
        // Holds texts for only a few conditions; a failed condition without an entry here answers
        // with an empty text. _%0_ and _%1_ are replaced by the first and second argument.
        ui::DiversityManager::init(std::make_shared<rapidjson::Document>(json(
            R"({"Condition": {"weaponLevelGE": "W _%0_ _%1_", "anyWeaponLevelLE": "A _%0_", "equipedWeaponNumGE": "N _%0_",
                "hasCollectedWeapons": "C"}, "WeaponTypeName": {"DaJian": "Sword"},
                "weaponUI": {"weaponLevelPlayerLevel": "capped", "upgradeOpenLevel": "open _%0_"}})")));
    }
    kv::test::UiRun m_run;
    // The second list gives the weapon in each slot in order, with "" for an empty slot.
    void check(std::vector<std::shared_ptr<WeaponInfo>> weapons, std::vector<std::string> use)
    {
        WeaponCheckNotify n;
        n.hasWeaponList = std::move(weapons);
        n.useWeapon = std::move(use);
        model.onWeaponCheck(n);
    }
};

TEST_F(PlayerWeaponManagerTest, FragmentTotalsFollowTheBagAndAMoveKeepsThem)
{
    // Stacks of the same fragment add up: 5 + 3 = 8. A later notify for position 1 replaces the 5
    // by 7, giving 10, and emptying that position leaves 3.
    model.onBagCheck(bagNotify(2, {{1, item("i1", "f1", 5)}, {2, item("i2", "f1", 3)}}));
    EXPECT_EQ(model.getWeaponFragmentCount("f1"), 8);
    model.onBagCheck(bagNotify(2, {{1, item("i1", "f1", 7)}}));
    EXPECT_EQ(model.getWeaponFragmentCount("f1"), 10);
    model.onBagCheck(bagNotify(2, {{1, nullptr}}));
    EXPECT_EQ(model.getWeaponFragmentCount("f1"), 3);
    // A move arrives as one notify that empties the old position and fills the new one. The stack
    // must be counted once, neither lost nor doubled.
    model.onBagCheck(bagNotify(2, {{2, nullptr}, {4, item("i2", "f1", 3)}}));
    EXPECT_EQ(model.getWeaponFragmentCount("f1"), 3);
    model.onBagCheck(bagNotify(1, {{5, item("i9", "f1", 50)}})); // the main bag is not the model's
    EXPECT_EQ(model.getWeaponFragmentCount("f1"), 3);
    // Zero totals are ignored by the rank count.
    model.onBagCheck(bagNotify(2, {{7, item("i7", "f2", 1)}}));
    model.onBagCheck(bagNotify(2, {{7, nullptr}}));
    // f2 came and went, so its total is 0 and f1 is the only fragment kind left to count.
    EXPECT_EQ(model.getWeaponFragmentRankNum(2), 1);
}

TEST_F(PlayerWeaponManagerTest, SlotsCountAndTheWeaponInUse)
{
    env.items["e1"] = item("e1", "eqB", 1);
    check({weapon("DaJian", 3, "e1"), weapon("JuFu", 1)}, {"", "JuFu", ""});
    // This notify puts DaJian where JuFu was. The empty slots are not counted, so one weapon is in
    // use, and its worn item e1 has the code eqB.
    UseWeaponNotify use;
    use.equipedWeaponIds = {"", "DaJian", ""};
    model.onUseWeaponCheck(use);
    EXPECT_EQ(model.equipedWeaponNum(), 1);
    EXPECT_EQ(model.getUsingWeaponItemCode(), "eqB");
    env.items.clear(); // the worn equip unknown: the default equip
    EXPECT_EQ(model.getUsingWeaponItemCode(), "eqA");
}

TEST_F(PlayerWeaponManagerTest, WeaponLevelUpChecksBeforeSending)
{
    check({weapon("DaJian", 10)}, {"DaJian"});
    // The weapon is level 10 and so is the player, which is already too high: a weapon must be
    // below the player's level to go up.
    model.upgradeWeapon("DaJian"); // at the player's level, gold to spare
    EXPECT_EQ(env.toasts, std::vector<std::string>{"capped"});
    EXPECT_TRUE(env.sent.empty());
    env.level = 4;
    // At level 4 both refusals would fit, as the weapon is above the player too. The text about
    // the opening level, 5, must be the one shown.
    model.upgradeWeapon("DaJian");
    EXPECT_EQ(env.toasts.back(), "open 5");
    env.level = 20;
    // The step costs 100, so 50 gold sends nothing and 500 sends exactly one request.
    env.gold = 50;
    model.upgradeWeapon("DaJian");
    EXPECT_TRUE(env.sent.empty());
    env.gold = 500;
    model.upgradeWeapon("DaJian");
    ASSERT_EQ(env.sent.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<UpgradeWeaponRequest>(env.sent[0])->weaponId, "DaJian");
    model.upgradeWeapon("JuFu"); // not collected
    EXPECT_EQ(env.sent.size(), 1u);
}

TEST_F(PlayerWeaponManagerTest, PartialSlotAnswerMergesAndRobCount)
{
    UpgradeWeaponSlotAnswer a;
    a.slotLevels.set("0", 4);
    a.slotLevels.set("1", 2);
    a.slotLevels.set("2", 6);
    model.onWeaponSlot(a);
    UpgradeWeaponSlotAnswer b;
    // The second answer names slot 1 only. Slots 0 and 2 must keep 4 and 6, so an answer is merged
    // into the known levels and does not replace them.
    b.slotLevels.set("1", 3);
    model.onWeaponSlot(b);
    EXPECT_EQ(model.getWeaponSlotLv(0), 4);
    EXPECT_EQ(model.getWeaponSlotLv(1), 3);
    EXPECT_EQ(model.getWeaponSlotLv(2), 6);

    env.counters = {{"$robBuyTimes", 2}, {"$robFragment", 4}};
    // Five free tries from the settings plus two bought, less four used, leave 3.
    EXPECT_EQ(model.robWeaponFragmentCount(), 3);
}

TEST_F(PlayerWeaponManagerTest, ConditionsAnswerWithTheirTexts)
{
    check({weapon("DaJian", 8)}, {"DaJian", "", ""});
    struct Case {
        const char* name;
        const char* value;
        bool result;
        const char* text;
    };
    // An empty list of demands passes the conditions that need all of them and fails those that
    // need any. No slot levels have arrived yet, so slot 0 reads as 0: at least 1 fails and at
    // most 1 passes, while the "any" forms have nothing to match and both fail.
    const Case cases[] = {
        {"weaponLevelGE", R"({"DaJian": 10})", false, "W Sword 10"},
        {"weaponLevelGE", R"({"DaJian": 8})", true, ""},
        {"weaponLevelLE", R"({})", true, ""},
        {"anyWeaponLevelLE", R"({})", false, "A 0"},
        {"anyWeaponLevelGE", R"({"JuFu": 1, "DaJian": 8})", true, ""},
        {"equipedWeaponNumGE", "2", false, "N 2"},
        {"equipedWeaponNumLE", "1", true, ""},
        {"hasCollectedWeapons", R"(["DaJian", "JuFu"])", false, "C"},
        {"hasCollectedWeapons", R"([])", true, ""},
        {"hasCollectedAnyWeapons", R"(["JuFu", "DaJian"])", true, ""},
        {"hasEquipedWeapons", R"(["DaJian"])", true, ""},
        {"hasEquipedAnyWeapons", R"(["JuFu"])", false, ""},
        {"hasNotEquipedWeapons", R"(["JuFu"])", true, ""},
        {"hasNotEquipedAnyWeapons", R"(["DaJian"])", false, ""},
        {"weaponSlotLvGE", R"({"0": 1})", false, ""},
        {"weaponSlotLvLE", R"({"0": 1})", true, ""},
        {"anyWeaponSlotLvGE", "1", false, ""},
        {"anyWeaponSlotLvLE", "1", false, ""},
        {"hasRankCollWeaponFashions", R"({"3": 2})", false, ""},
        {"hasAnyRankCollWeaponFashions", R"({})", false, ""},
        {"unknownName", "1", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        const auto value = json(c.value);
        const ConditionResult r = model.playerWeaponConditionFun(c.name, value);
        EXPECT_EQ(r.result, c.result);
        // The text is filled only on failure. For DaJian at level 8 with 10 wanted, the weapon's
        // name and the wanted level give "W Sword 10".
        EXPECT_EQ(r.failDetail, c.text);
    }
    // Bag 3 holds the weapon equips. It was empty during the table above, where the first rank
    // condition failed; with these three in it the same demand passes.
    model.onBagCheck(bagNotify(3, {{0, item("a", "eqA", 1)}, {1, item("b", "eqB", 1)}, {2, item("c", "eqC", 1)}}));
    for (const auto& [text, result] :
         std::vector<std::pair<const char*, bool>>{{R"({"3": 2})", true}, {R"({"3": 2, "5": 4})", true}}) {
        const auto value = json(text);
        EXPECT_EQ(model.playerWeaponConditionFun("hasRankCollWeaponFashions", value).result, result) << text;
    }
    const auto both = json(R"({"3": 2, "5": 4})");
    EXPECT_FALSE(model.playerWeaponConditionFun("hasAnyRankCollWeaponFashions", both).result);
    // With the same three equips in the bag, lowering the second number from 4 to 3 turns the
    // answer to true, so the two checks mark the border.
    const auto three = json(R"({"3": 2, "5": 3})");
    EXPECT_TRUE(model.playerWeaponConditionFun("hasAnyRankCollWeaponFashions", three).result);
}

TEST_F(PlayerWeaponManagerTest, MasterCapAndEquipAttributes)
{
    EXPECT_EQ(model.getMaxWeaponMasterAttr(PlayerWeaponManager::HP_MAX_ADD_BASE_VALUE), 2875);
    EXPECT_EQ(model.getMaxWeaponMasterAttr(1), 0);
    model.onBagCheck(bagNotify(3, {{0, item("a", "eqA", 1, 3)}, {1, item("b", "eqB", 1, 1)}}));
    const auto attrs = model.allWeaponAttr();
    // Each equip gives its base value plus its level, as the fake returns the level: eqA 40 + 3
    // and eqB 2 + 1, together 46. Only eqA has attribute 140, which gives 5 + 3 = 8.
    EXPECT_EQ(attrs.at(170), 40 + 3 + 2 + 1);
    EXPECT_EQ(attrs.at(140), 5 + 3);
}

TEST_F(PlayerWeaponManagerTest, RedPointsAndOpenSlotsComeFromTheModel)
{
    check({weapon("DaJian", 1)}, {"DaJian", "", ""});
    EXPECT_TRUE(model.isSlotOpen(0));
    EXPECT_FALSE(model.isSlotOpen(1)); // two weapons open it
    // The one open slot is taken and the others are still closed, so there is no slot to offer.
    EXPECT_EQ(model.openEmptySlot(), std::nullopt);
    EXPECT_TRUE(model.hasCanLevelUp()); // slot level 1 below 10, 100 gold of 1000
    env.gold = 50;
    EXPECT_FALSE(model.hasCanLevelUp());
    EXPECT_FALSE(model.hasCanUpgradeWeapon());
    // This notify lists JuFu alone, yet DaJian stays collected. The two together reach the count
    // of 2 that opens slot 1.
    check({weapon("JuFu", 1)}, {"DaJian", "", ""});
    EXPECT_EQ(model.openEmptySlot(), 1u);
    EXPECT_TRUE(model.hasCanUpgradeWeapon()); // an open empty slot, gold or not
    // Below the opening level of 5 the hint goes away, even though the open slot is still empty.
    env.level = 4;
    EXPECT_FALSE(model.hasCanUpgradeWeapon());
}

TEST_F(PlayerWeaponManagerTest, ClearAllForgetsThePlayer)
{
    // Weapons, both bags, slot levels and the chosen fragment are all filled first, so each check
    // after clearAll shows that something was really removed.
    check({weapon("DaJian", 1)}, {"DaJian"});
    model.onBagCheck(bagNotify(2, {{1, item("i1", "f1", 5)}}));
    model.onBagCheck(bagNotify(3, {{1, item("a", "eqA", 1)}}));
    UpgradeWeaponSlotAnswer a;
    a.slotLevels.set("0", 4);
    model.onWeaponSlot(a);
    model.setRobItemCode("f1");
    model.clearAll();
    EXPECT_EQ(model.getHasWeapon("DaJian"), nullptr);
    EXPECT_TRUE(model.equipedWeapons().empty());
    EXPECT_EQ(model.getWeaponFragmentCount("f1"), 0);
    EXPECT_EQ(model.getWeaponEquipItemInfo("eqA"), nullptr);
    EXPECT_EQ(model.getWeaponSlotLv(0), 0);
    EXPECT_EQ(model.robItemCode(), "");
}

} // namespace
} // namespace kv::game
