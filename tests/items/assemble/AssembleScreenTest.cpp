/*
 * Runs the assemble window against a real rule manager and item store, and checks the parameters
 * in its layout file. The fixture registers the layout, item rows and player before it creates and
 * shows the window, since the window draws on them. Tests then open a rule, tap or deliver an
 * answer by calling the window's handlers directly, and move time by stepping the UI juggler. No
 * server replies here, so a started request stays open until a test answers it or the six-second
 * guard ends it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "items/assemble/AssembleManager.h"
#include "items/assemble/AssembleUI.h"
#include "net/messages/bag/assemble.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Sprite.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using testkit::parse;
using testkit::readContent;

using namespace net::messages;

// Flattens each child's parameters into "name=value;" text in file order, so one string comparison
// checks values, order and the absence of extras. A child without parameters still gets an entry,
// with empty text, and at() throws if a named child is missing.
TEST(AssembleLayout, SlotsAndAttributeTextsCarryTheirParameters)
{
    std::map<std::string, std::string> params;
    const auto doc = parse(readContent("ui/layout/AssembleUIMC.json"));
    for (const auto& c : doc["children"].GetArray()) {
        std::string text;
        if (c.HasMember("params"))
            for (const auto& p : c["params"].GetObject())
                text += std::string(p.name.GetString()) + "=" + base::JSONUtil::toText(p.value) + ";";
        params[c["name"].GetString()] = text;
    }
    // The map is keyed by name, so two children sharing a name would count once and lower this
    // number.
    EXPECT_EQ(params.size(), 52u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(params.at("MaterialItem" + std::to_string(i)), "") << i;
    const std::string slot = "iconAnchorType=default;autoShowIconLabel=false;autoShowIconBg=false;iconLabelPosition=";
    EXPECT_EQ(params.at("BaseItem0"), slot + "top;");
    EXPECT_EQ(params.at("BaseItem1"), slot + "top;");
    EXPECT_EQ(params.at("MainTargetItem"), slot + "bottom;");
    for (const char* field : {"txtCurrAttr", "txtCurrAttrTo"})
        EXPECT_NE(params.at(field).find("text=;"), std::string::npos) << field;
}

// A rule of a plain product (no equipment, so no base icon is looked for) without materials, and one whose
// material the bag lacks.
constexpr const char* kRules = R"([
    {"ruleIndex": 5, "targetItems": {"gem": 1}, "costGold": 10},
    {"ruleIndex": 6, "targetItems": {"gem": 1}, "materials": {"ore": 2}, "costGold": 10}])";
// The names matter as well as the codes: the window reports a short material as "Ore", not "ore".
constexpr const char* kItems =
    R"([{"code": "gem", "type": 2, "name": "Gem"}, {"code": "ore", "type": 2, "name": "Ore"}])";

// The two JSON documents are members because their addresses are handed out in SetUp, and this
// keeps them alive for the whole case.
class AssembleScreenTest : public kv::test::FeatureScreenFixture<> {
protected:
    void SetUp() override
    {
        FeatureScreenFixture::SetUp();
        ASSERT_TRUE(ui::LayoutLibrary::add(AssembleUI::LAYOUT, readContent("ui/layout/AssembleUIMC.json")));
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoPack());
        // The lookup runs when an icon asks for a row, so it can be set before the item rows are
        // added on the next line.
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        game::GameItemManager::addItemConfig(&m_items);
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.playerId = "p1";
            info.gold = 100;
        });
        m_rules.initConfig(&m_table);
        m_screen = ui::KvUIBase::create<AssembleUI>(m_rules, nullptr);
        ui::KvUIManager::regUI(AssembleUI::REG_UI_NAME, m_screen);
        ui::KvUIManager::showUI(AssembleUI::REG_UI_NAME, true);
    }
    void TearDown() override
    {
        // The manager is told to forget the window before the fixture drops its own reference.
        ui::KvUIManager::unregUI(AssembleUI::REG_UI_NAME);
        m_screen.reset();
    }
    // Steps the UI juggler in frames of 0.05 seconds. The time passed is at least what was asked,
    // and rounding in the sum may add a frame, so the tests keep clear of exact limits: 5.9 stays
    // below the guard's 6 seconds even with one frame more.
    void advance(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.05)
            engine::JugglerManager::uiJuggler()->advanceTime(0.05);
    }
    bool shown() { return m_screen->thisUiIsShow(); }

    rapidjson::Document m_items = parse(kItems);
    rapidjson::Document m_table = parse(kRules);
    AssembleManager m_rules;
    std::shared_ptr<AssembleUI> m_screen;
    // The icons read the item store's rows.
    kv::test::TestIconTables iconTables;
};

// Half way, at 0.35 seconds, the content must still be above its place; after about 0.75 seconds
// it must rest at exactly 0, without overshoot.
TEST_F(AssembleScreenTest, TheContentSlidesInFromAboveInSevenTenthsOfASecond)
{
    EXPECT_DOUBLE_EQ(m_screen->content()->y(), AssembleUI::SLIDE_FROM);
    advance(0.35);
    EXPECT_LT(m_screen->content()->y(), 0);
    advance(0.4);
    EXPECT_DOUBLE_EQ(m_screen->content()->y(), 0);
}

// The player's 100 gold covers the rule's cost of 10 and it needs no materials, so the tap really
// starts a request. The guard both closes the window and clears the assembling state.
TEST_F(AssembleScreenTest, BackWaitsForTheRequestAndTheGuardClosesTheWindowAfterSixSeconds)
{
    m_screen->showEquipAssemble(5, false, "", nullptr);
    EXPECT_EQ(m_screen->currentType(), "assemble");
    EXPECT_FALSE(m_screen->evolveButton()->visible()) << "plain assemble offers no action";
    m_screen->onClickAssemble();
    ASSERT_TRUE(m_screen->isAssembling());
    m_screen->onClickBack();
    EXPECT_TRUE(shown()) << "back does nothing during a request";
    advance(5.9);
    EXPECT_TRUE(shown());
    advance(0.2);
    EXPECT_FALSE(shown()) << "the guard closed it";
    EXPECT_FALSE(m_screen->isAssembling());
}

TEST_F(AssembleScreenTest, AFailedAnswerShowsTheSameRuleReadyForAnotherTap)
{
    m_screen->showEquipAssemble(5, false, "", nullptr);
    m_screen->onClickAssemble();
    AssembleItemAnswer failed;
    failed.assembleRuleIndex = 5;
    failed.isSucceeded = false;
    m_screen->onAssembleNotify(failed);
    EXPECT_FALSE(m_screen->isAssembling());
    EXPECT_EQ(m_screen->currentType(), "assemble");
    // Seven seconds is past the guard's limit, so a guard that ignored the answer would have
    // closed the window by now.
    advance(7);
    EXPECT_TRUE(shown()) << "the guard finds the request answered";
}

// Gold is ample, so the missing ore alone blocks the rule: 0 held against 2 needed. The tap
// handler is called directly, which shows that it refuses by itself and does not rely on a
// disabled button.
TEST_F(AssembleScreenTest, AShortMaterialBlocksAndIsNamed)
{
    m_screen->showEquipAssemble(6, true, "", nullptr);
    EXPECT_FALSE(m_screen->matchAssembleItems());
    EXPECT_EQ(m_screen->unmatchItem(), "Ore");
    EXPECT_EQ(m_screen->text("haveMateria0"), "0");
    EXPECT_EQ(m_screen->text("needMateria0"), "/2");
    m_screen->onClickAssemble();
    EXPECT_FALSE(m_screen->isAssembling());
    EXPECT_FALSE(m_screen->loopingEffects());
}

// Rule 5 is shown first so that there is a product icon to keep; rule 99 then changes the notice
// and leaves that icon in place.
TEST_F(AssembleScreenTest, AnUnknownRuleKeepsTheLastProductAndSaysTheChainEnded)
{
    m_screen->showEquipAssemble(5, false, "", nullptr);
    m_screen->showEquipAssemble(99, true, "", nullptr);
    EXPECT_EQ(m_screen->text("noticeTxt"), ui::DiversityManager::getString("AssembleUI", "maxAssemble"));
    EXPECT_NE(m_screen->mainTarget()->uiIcon(), nullptr);
}

} // namespace
} // namespace kv::items
