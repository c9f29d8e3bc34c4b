/*
 * Drives PlayerEquipmentManager with hand-built equip notifications, then reads back its maps, its
 * condition answers and what it passes to its surroundings. State enters the model through
 * onPlayerEquipCheck, with change lists built by notify() and item() on the fixture's item and
 * text tables. Commands, toasts and upgrade windows land in a recording fake, where a case counts
 * and reads them. The display texts of EquipmentAttribute are checked apart from the fixture, with
 * a text table of their own.
 */
#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "items/equip/EquipmentAttribute.h"
#include "items/equip/EquipmentKind.h"
#include "items/equip/PlayerEquipmentManager.h"
#include "net/messages/bag/equip.h"
#include "net/messages/login/player.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestJson.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using namespace net::messages;

using kv::test::json;

// Keeps what the manager hands out in call order. showEquipUpgrade answers true on each call, so
// no case here covers a refusal.
struct FakeSurroundings : EquipmentSurroundings {
    std::vector<net::NetCommandPtr> sent;
    std::vector<std::string> toasts;
    std::vector<ItemInfoPtr> upgrades;
    void send(const net::NetCommandPtr& command) override { sent.push_back(command); }
    void showLiteMessage(const std::string& text) override { toasts.push_back(text); }
    bool showEquipUpgrade(const ItemInfoPtr& item) override
    {
        upgrades.push_back(item);
        return true;
    }
};

std::shared_ptr<GameItemInfo> item(const char* id, const char* code, std::uint32_t level = 0)
{
    auto i = std::make_shared<GameItemInfo>();
    i->itemId = id;
    i->itemCode = code;
    i->itemCount = 1;
    i->level = level;
    return i;
}

// A null info is kept as an entry without an item, which is how a case tells the model that the
// kind has been emptied.
PlayerEquipCheckNotify notify(std::vector<std::pair<std::uint32_t, std::shared_ptr<GameItemInfo>>> entries)
{
    PlayerEquipCheckNotify n;
    for (auto& [kind, info] : entries) {
        auto e = std::make_shared<EquipmentItemInfo>();
        e->equipKind = kind;
        e->itemInfo = info;
        n.equips.push_back(e);
    }
    return n;
}

// Members are built top down and destroyed bottom up, so the run exists before the model, and env
// outlives the model constructed with it.
struct PlayerEquipmentManagerTest : ::testing::Test {
    // The run whose tables the case fills.
    kv::test::FeatureRun<> m_caseRun;

    FakeSurroundings env;
    PlayerEquipmentManager model{env};
    void SetUp() override
    {
        // ring1 and ring2 share kind 11 but differ in rank, so a replaced ring can be told apart
        // by its row. The row of loose has no kind, for the lookup that has to fail on it.
        const auto table = json(R"([
            {"code": "ring1", "rank": 2, "properties": {"kind": 11}},
            {"code": "ring2", "rank": 4, "properties": {"kind": 11}},
            {"code": "ear1", "rank": 3, "properties": {"kind": 12}},
            {"code": "hat1", "rank": 1, "properties": {"kind": 14}},
            {"code": "loose", "rank": 5, "properties": {}}])");
        game::GameItemManager::addItemConfig(&table);
        // The placeholders take the kind's name and the wanted level: kind 11 and level 5 give "L
        // Ring 5". Kind 13 has no name here, so its text keeps an empty gap.
        ui::DiversityManager::init(std::make_shared<rapidjson::Document>(json(
            R"({"Condition": {"hasEquipedLevelGE": "L _%0_ _%1_", "hasEquipedLevelLE": "M _%0_ _%1_",
                "hasEquipments": "all", "hasAnyEquipments": "any", "notHaveEquips": "none",
                "notHaveAnyEquips": "notall", "hasEquipedAnyLevelGE": "anyGE", "hasEquipedAnyLevelLE": "anyLE"},
                "EquipKindName": {"11": "Ring", "12": "Earring"},
                "EquipmentAttribute": {"101": "Str", "154": "MDef"}, "Common": {"notHaveEquip": "none worn"}})")));
    }
};

TEST_F(PlayerEquipmentManagerTest, AChangeListSetsAndRemovesOnlyTheKindsItNames)
{
    model.onPlayerEquipCheck(notify({{11, item("a", "ring1")}, {12, item("b", "ear1")}, {14, item("c", "hat1")}}));
    // Kind 11 gets a new ring, 12 is emptied by the null item, and 14 isn't named and so must keep
    // hat c.
    model.onPlayerEquipCheck(notify({{11, item("d", "ring2", 3)}, {12, nullptr}}));
    EXPECT_EQ(model.getEquipKindItemId(11), "d");
    EXPECT_EQ(model.getEquipKindItemId(12), "");
    EXPECT_EQ(model.getEquipKindItemId(14), "c");
    EXPECT_FALSE(model.equipArray().contains("12"));
    EXPECT_EQ(model.equipKindMap().size(), model.equipArray().size());
    // The registry's instance, not the decoded record, answers the lookup.
    const auto stored = game::GameItemManager::getItemInfo("d");
    ASSERT_TRUE(stored);
    EXPECT_EQ(model.getEquipKindItemInfo(11), stored);
    EXPECT_EQ(model.getEquipKindItemInfo(11)->level, 3u);
    EXPECT_EQ(model.getEquipKindItemInfo(12), nullptr);
    // Rank 4 stands only in the table row of ring2, so this lookup leads from the kind to the
    // configuration and not to the owned record.
    EXPECT_EQ(base::JSONUtil::getInt(model.getEquipItemInfo(11), {"rank"}), 4);
}

TEST_F(PlayerEquipmentManagerTest, TakeOffIsSentOnlyForAWornKind)
{
    model.onPlayerEquipCheck(notify({{11, item("a", "ring1")}}));
    model.unloadEquipByKind(12);
    EXPECT_TRUE(env.sent.empty());
    model.unloadEquipByKind(11);
    ASSERT_EQ(env.sent.size(), 1u);
    const auto* request = dynamic_cast<const TakeOffEquipRequest*>(env.sent[0].get());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->equipKind, 11u);
    EXPECT_EQ(model.getEquipKindItemId(11), "a") << "the model waits for the server's 289";
}

TEST_F(PlayerEquipmentManagerTest, ClearAllEmptiesBothMaps)
{
    model.onPlayerEquipCheck(notify({{11, item("a", "ring1")}, {12, item("b", "ear1")}}));
    model.clearAll();
    EXPECT_TRUE(model.equipKindMap().empty());
    EXPECT_TRUE(model.equipArray().empty());
    EXPECT_FALSE(model.hasEquipedById("a"));
}

TEST_F(PlayerEquipmentManagerTest, ListLookupsOnEmptyAndNull)
{
    // The notification puts loose on kind 15 while its row names no kind. A lookup by code needs
    // the row's kind and so misses it, though it is worn.
    model.onPlayerEquipCheck(notify({{11, item("a", "ring1")}, {15, item("z", "loose")}}));
    const auto empty = json("[]");
    const auto one = json(R"(["ring1"])");
    const auto mixed = json(R"(["ring1", "ear1"])");
    // An empty list satisfies the all-of question, since no code is missing, and fails the any-of
    // one, since none is found. A null list fails both.
    EXPECT_TRUE(model.hasEquipments(&empty));
    EXPECT_FALSE(model.hasAnyEquipments(&empty));
    EXPECT_FALSE(model.hasEquipments(nullptr));
    EXPECT_FALSE(model.hasAnyEquipments(nullptr));
    EXPECT_TRUE(model.hasEquipments(&one));
    EXPECT_FALSE(model.hasEquipments(&mixed));
    EXPECT_TRUE(model.hasAnyEquipments(&mixed));
    EXPECT_FALSE(model.hasEquipment("loose")) << "no kind in its configuration";
    EXPECT_FALSE(model.hasEquipedById(""));
    EXPECT_TRUE(model.hasEquipedById("a"));
}

TEST_F(PlayerEquipmentManagerTest, TheThirteenConditionsAsATable)
{
    // Ring level 4 rank 2, earring level 1 rank 3, hat level 0 rank 1.
    model.onPlayerEquipCheck(
        notify({{11, item("a", "ring1", 4)}, {12, item("b", "ear1", 1)}, {14, item("c", "hat1", 0)}}));
    // detail is the text expected with a false result; it stays empty for a true one and for
    // conditions that have no text in the fixture's table.
    struct Case {
        const char* name;
        const char* value;
        bool result;
        const char* detail;
    };
    // Levels add up to 4 + 1 + 0 = 5, so totalEquipLvGE holds at 5 and fails at 6. Kind 13 isn't
    // worn and fails even for level 0. notHaveAnyEquips holds as soon as one listed code is
    // missing, here ring2, and so fails for an empty list, whereas notHaveEquips needs every
    // listed code to be missing and holds for an empty one. An unknown name answers false with no
    // text.
    const Case cases[] = {
        {"hasEquipments", R"(["ring1", "ear1"])", true, ""},
        {"hasEquipments", R"(["ring1", "ring2"])", false, "all"},
        {"hasAnyEquipments", R"(["ring2"])", false, "any"},
        {"hasAnyEquipments", R"(["ring2", "hat1"])", true, ""},
        {"notHaveEquips", "[]", true, ""},
        {"notHaveEquips", R"(["ear1"])", false, "none"},
        {"notHaveAnyEquips", "[]", false, "notall"},
        {"notHaveAnyEquips", R"(["ring1", "ring2"])", true, ""},
        {"hasEquipedLevelGE", R"({"11": 5})", false, "L Ring 5"},
        {"hasEquipedLevelGE", R"({"11": 4, "12": 1})", true, ""},
        {"hasEquipedLevelGE", R"({"13": 0})", false, "L  0"},
        {"hasEquipedLevelLE", R"({"11": 3})", false, "M Ring 3"},
        {"hasEquipedAnyLevelGE", "{}", false, "anyGE"},
        {"hasEquipedAnyLevelGE", R"({"13": 1, "11": 4})", true, ""},
        {"hasEquipedAnyLevelLE", R"({"11": 3, "12": 0})", false, "anyLE"},
        {"anyEquipRankLE", "1", true, ""},
        {"anyEquipRankGE", "4", false, ""},
        {"equipedRankCountGE", "{}", true, ""},
        {"equipedRankCountGE", R"({"2": 2})", true, ""},
        {"equipedRankCountGE", R"({"3": 2})", false, ""},
        {"equipedRankCountLE", R"({"2": 1})", false, ""},
        {"totalEquipLvGE", "5", true, ""},
        {"totalEquipLvGE", "6", false, ""},
        {"noSuchCondition", "1", false, ""},
    };
    for (const Case& c : cases) {
        const auto value = json(c.value);
        const auto answer = model.playerEquipmentConditionFun(c.name, value);
        EXPECT_EQ(answer.result, c.result) << c.name << " " << c.value;
        EXPECT_EQ(answer.failDetail, c.detail) << c.name << " " << c.value;
    }
}

TEST_F(PlayerEquipmentManagerTest, TheRegistryAnswersThroughTheModelWhileItLives)
{
    {
        // Only this manager registers its conditions, the fixture's model doesn't, so the end of
        // the inner scope has to take them all out of the registry.
        PlayerEquipmentManager registered{env};
        registered.regCondition();
        registered.onPlayerEquipCheck(notify({{11, item("a", "ring1", 4)}}));
        const auto check = json(R"({"hasEquipedLevelGE": {"11": 5}})");
        const auto answer = game::ConditionManager::checkConditionMap(&check);
        EXPECT_FALSE(answer.result);
        EXPECT_EQ(answer.failDetail, "L Ring 5");
        for (std::string_view name : PlayerEquipmentManager::CONDITIONS)
            EXPECT_TRUE(game::ConditionManager::hasCondition(name)) << name;
    }
    for (std::string_view name : PlayerEquipmentManager::CONDITIONS)
        EXPECT_FALSE(game::ConditionManager::hasCondition(name)) << name;
}

TEST_F(PlayerEquipmentManagerTest, UpgradeOfAnEmptyKindToasts)
{
    // With no item on kind 11 the manager shows the notHaveEquip text and opens no window; the
    // single entry in upgrades below comes from the second call.
    model.upgradeEquipment(11);
    EXPECT_EQ(env.toasts, std::vector<std::string>{"none worn"});
    model.onPlayerEquipCheck(notify({{11, item("a", "ring1")}}));
    model.upgradeEquipment(11);
    ASSERT_EQ(env.upgrades.size(), 1u);
    EXPECT_EQ(env.upgrades[0]->itemId, "a");
}

TEST(EquipmentAttributeTest, DisplayTexts)
{
    kv::test::UiRun caseRun;
    ui::DiversityManager::init(std::make_shared<rapidjson::Document>(
        json(R"({"EquipmentAttribute": {"101": "Str", "154": "MDef", "140": "Atk", "100": "S"}})")));
    struct Case {
        std::int32_t attr;
        double value;
        bool name;
        const char* text;
    };
    // The attribute number decides the format: 101 and 147 turn a fraction into a percentage with
    // one decimal, 0.123 into 12.3%, while 154 leaves 0.1 as it is. Positive values get a plus
    // sign; a negative one brings its own minus.
    const Case cases[] = {
        {101, 0.123, true, "Str+12.3%"}, {154, 0.1, true, "MDef+0.1"}, {147, 0.5, false, "+50.0%"},
        {101, 0.05, true, "Str+5.0%"},   {140, 35, true, "Atk+35"},    {100, -3, false, "-3"},
        {140, 7.5, false, "+7.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EquipmentAttribute::getEquipmentAttrShow(c.attr, c.value, c.name), c.text) << c.attr;
    EXPECT_EQ(EquipmentAttribute::getEquipmentAttrIconName(230), "Attribute_230");
}

} // namespace
} // namespace kv::items
