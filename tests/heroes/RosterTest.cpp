/*
 * Checks the hero roster: single rows, the list that groups them and the condition that asks the
 * detail window. Server records go into the static hero model first; a row then gets its type's
 * records through setMerInfo and draws them on refreshMercenaryShow, while checkUp sets its badge.
 * With a roster, the fixture's list also passes it the notify, and the roster regroups the owned
 * rows ahead of the rest. The model is shared static state, so SetUp loads the hero table anew,
 * and TearDown drops the prompts and the roster before the base fixture ends the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/JSONUtil.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/core/KvDisplay.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "heroes/MercenaryNewBar.h"
#include "heroes/MercenaryNewGapBar.h"
#include "heroes/MercenaryNewUI.h"
#include "heroes/detail/HeroEquipSurroundings.h"
#include "kit/ProgressBar.h"
#include "kit/TabBar.h"
#include "net/messages/bag/equip.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "tests/heroes/HeroWindowsFixture.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxUI.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/icon/UIIconManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/text/DiversityManager.h"

namespace kv::heroes {
namespace {

using game::MercenaryManager;
using namespace net::messages;

using test::json;

// Types 1 to 4 at rows 0, 1, 0, 2 needing 50 growth to summon (gold 300); type 1 also has a rank-2 version;
// type 5's second version is disabled; type 6 has no rank-1 row.
constexpr std::string_view kTable = R"([
    {"id": "a1", "type": 1, "rank": 1, "row": 0, "name": "A", "starSetting": {"starGrowthList": [50, 80],
     "starGoldCostList": [300, 600], "maxStar": 5}},
    {"id": "a2", "type": 1, "rank": 3, "row": 0, "name": "A", "starSetting": {"starGrowthList": [50, 80],
     "starGoldCostList": [300, 600], "maxStar": 5}},
    {"id": "b1", "type": 2, "rank": 1, "row": 1, "name": "B", "starSetting": {"starGrowthList": [50, 80]}},
    {"id": "c1", "type": 3, "rank": 1, "row": 0, "name": "C", "starSetting": {"starGrowthList": [50, 80]}},
    {"id": "d1", "type": 4, "rank": 1, "row": 2, "name": "D", "starSetting": {"starGrowthList": [50, 80]}},
    {"id": "e1", "type": 5, "rank": 1, "row": 0, "name": "E"}, {"id": "e2", "type": 5, "rank": 2, "isDisabled": true},
    {"id": "f2", "type": 6, "rank": 2, "row": 0, "name": "F"}])";

std::shared_ptr<MercenaryInfo> record(const char* id, std::uint32_t stars, double growth, std::uint32_t level = 1,
                                      std::int32_t score = 0)
{
    auto info = std::make_shared<MercenaryInfo>();
    info->mercenaryId = id;
    info->starNum = stars;
    info->growth = growth;
    info->level = level;
    info->score = score;
    return info;
}

// The skins of the tab bar and the buttons are cut from the common atlases.
class RosterTest : public test::HeroWindowsFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            startWindows({"MercenaryNewUIMC", "MercenaryNewBarUIMC", "MercenaryNewGapBarUIMC", "ConfirmBoxUIMC"},
                         {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/mercenaryUI/mercenaryUI.atf"}));
        table = json(kTable);
        MercenaryManager::initConfig(&table);
    }
    void TearDown() override
    {
        // A case's prompt callbacks may hold references to its locals, which are gone by the time
        // TearDown runs, so the callbacks are dropped first.
        game::LocalPlayerManager::setPrompts({});
        roster.reset();
        HeroWindowsFixture::TearDown();
    }

    // The server lists these records: the model first, then the roster, as the listener order has it.
    void list(std::initializer_list<std::shared_ptr<MercenaryInfo>> records)
    {
        MercenaryCheckNotify notify;
        notify.mercenaryList = records;
        MercenaryManager::applyCheck(notify);
        // The roster is called by hand, after the model. Cases about single rows have no roster,
        // and for them just the model changes.
        if (roster)
            roster->resetMerList(notify);
    }

    void makeRoster()
    {
        // Built without equipment rules; a case that needs them sets them later with
        // setEquipSurroundings.
        roster = ui::KvUIBase::create<MercenaryNewUI>(nullptr);
        ui::KvUIManager::regUI(MercenaryNewUI::REG_UI_NAME, roster);
    }

    static std::string names(const std::vector<std::shared_ptr<MercenaryNewBar>>& rows)
    {
        std::string out;
        for (const auto& row : rows)
            out += base::JSONUtil::getStr(row->mercenaryConfig(), {"name"});
        return out;
    }

    // The list as shown: owned rows two to an item, the separator ("|"), then the rest.
    std::string shown() const
    {
        // The separator has to be among the drawn items whatever the groups hold. The text built
        // below marks just the place where the owned items end.
        const auto& display = roster->merList()->displayList();
        EXPECT_NE(std::find_if(display.begin(), display.end(),
                               [this](const auto& item) { return item.get() == roster->gapBar(); }),
                  display.end());
        std::string out;
        std::size_t items = 0;
        // Two rows share an item, so the count is rounded up: 3 owned rows fill (3 + 1) / 2 = 2
        // items, the second one half full.
        const std::size_t ownedItems = (roster->ownedRows().size() + 1) / 2;
        for (const auto& item : *roster->merList()->list()) {
            // The mark goes in just before the first item past the owned ones. With no owned row
            // that is before the very first item, which gives "|BCAD".
            if (items++ == ownedItems)
                out += "|";
            if (auto multi = std::dynamic_pointer_cast<ui::KvMultiListBar>(item))
                for (const auto& inner : *multi->list())
                    out += base::JSONUtil::getStr(std::static_pointer_cast<MercenaryNewBar>(inner)->mercenaryConfig(),
                                                  {"name"});
        }
        // When the list ends with the owned items, the loop has not reached the place for the
        // mark, so it is added here.
        if (items <= ownedItems)
            out += "|";
        return out;
    }

    rapidjson::Document table;
    std::shared_ptr<MercenaryNewUI> roster;
};

TEST_F(RosterTest, RankSuffix)
{
    EXPECT_EQ(MercenaryNewBar::rankSuffix(3), "<font color='#06c1ff'> +1");
    for (const std::int32_t rank : {0, 1, 2, 4, 7, 10}) {
        SCOPED_TRACE(rank);
        EXPECT_EQ(MercenaryNewBar::rankSuffix(rank), "");
    }
}

TEST_F(RosterTest, GrowthBarStates)
{
    auto bar = MercenaryNewBar::create("a1");
    // No record: the need of the summon and an empty bar under the mask.
    EXPECT_EQ(bar->txtFragment()->text(), "0/50");
    EXPECT_EQ(bar->fragmentBar()->value(), 0);
    EXPECT_TRUE(bar->masked());
    list({record("a1", 0, 12.7)});
    bar->setMerInfo(MercenaryManager::allMercenaryInfoMapByType(1));
    // 12.7 of 50 is 25.4 percent. The text cuts the growth to 12, but the bar shows 25, so it is
    // worked out from the full growth; from 12 it would be 24.
    bar->refreshMercenaryShow();
    EXPECT_EQ(bar->txtFragment()->text(), "12/50");
    EXPECT_EQ(bar->fragmentBar()->value(), 25);
    EXPECT_FALSE(bar->mercenaryIsCall());
    EXPECT_TRUE(bar->masked());
    list({record("a1", 0, 50)});
    // There is no second setMerInfo: the row reads the new record through the map it already
    // holds. Growth 50 reaches the need, so the bar and its text give way to the summon line and
    // the mask goes.
    bar->refreshMercenaryShow();
    EXPECT_FALSE(bar->fragmentBar()->visible());
    EXPECT_FALSE(bar->txtFragment()->visible());
    EXPECT_EQ(bar->txtGrowth()->text(), ui::DiversityManager::getString("MercenaryUI", "canCall"));
    EXPECT_FALSE(bar->masked());
    EXPECT_TRUE(bar->mercenaryIsCall());
}

TEST_F(RosterTest, SummonedRowShowsItsEquipmentByKindAndClearsTheRest)
{
    auto bar = MercenaryNewBar::create("a1");
    list({record("a1", 2, 0, 7)});
    bar->setMerInfo(MercenaryManager::allMercenaryInfoMapByType(1));
    auto item = [](const char* code) {
        auto i = std::make_shared<GameItemInfo>();
        i->itemCode = code;
        return i;
    };
    auto slot = [](std::uint32_t kind, std::shared_ptr<GameItemInfo> i) {
        auto s = std::make_shared<EquipmentItemInfo>();
        s->equipKind = kind;
        s->itemInfo = std::move(i);
        return s;
    };
    MercenaryEquipmentCheckNotify equip;
    auto entry = std::make_shared<MercEquipmentInfo>();
    entry->mercenaryId = "a1";
    // The kinds arrive out of order. Kind 2 belongs in slot 0, kind 3 in slot 1 and kind 4 in slot
    // 2, whatever the order of the list.
    entry->equipments = {slot(4, item("e4")), slot(2, item("e2")), slot(3, item("e3"))};
    equip.mercEquipments = {entry};
    MercenaryManager::onEquipmentCheck(equip);
    bar->refreshMercenaryShow();
    auto codeIn = [&bar](std::size_t i) {
        const auto* icon = dynamic_cast<const ui::IconItem*>(bar->equipSlot(i)->uiIcon().get());
        // Without an icon of this type in the slot the code reads as empty, which is how the later
        // checks recognise a cleared slot.
        return icon ? icon->itemCode() : std::string();
    };
    EXPECT_EQ(codeIn(0), "e2");
    EXPECT_EQ(codeIn(1), "e3");
    EXPECT_EQ(codeIn(2), "e4");
    EXPECT_FALSE(bar->masked());
    EXPECT_FALSE(bar->fragmentBar()->visible());
    EXPECT_TRUE(bar->equipSlot(0)->visible());
    // Kind 2 emptied: the slots move up and the last one holds nothing of before.
    entry->equipments = {slot(2, nullptr)};
    // entry is shared with equip, so the notify now carries just the slot of kind 2, without an
    // item. Kinds it does not name keep what they had: e3 and e4 stay in slots 1 and 2.
    MercenaryManager::onEquipmentCheck(equip);
    bar->refreshMercenaryShow();
    EXPECT_EQ(codeIn(0), "");
    EXPECT_EQ(codeIn(1), "e3");
    EXPECT_EQ(codeIn(2), "e4");
    entry->equipments = {slot(3, nullptr), slot(4, nullptr)};
    MercenaryManager::onEquipmentCheck(equip);
    bar->refreshMercenaryShow();
    EXPECT_EQ(codeIn(1), "");
    EXPECT_EQ(codeIn(2), "");
}

// Assemble rules that let rule 7 be done while `can` holds, recording what the rows ask.
class RankUpRules : public HeroEquipSurroundings {
public:
    const base::JsonValue* assembleRule(std::int32_t) const override { return nullptr; }
    std::vector<std::string> materialItems(std::int32_t) const override { return {}; }
    std::int32_t materialItemNum(std::int32_t, std::string_view) const override { return 0; }
    bool isMaxLevelBase(std::int32_t) const override { return false; }
    // Notes the question before answering it, so a case can check which rule, item and level a row
    // asked about. asked is mutable because the interface makes this method const.
    bool assembleRuleCanbe(std::int32_t index, std::string_view itemCode, std::int32_t heroLevel) const override
    {
        asked.push_back(std::to_string(index) + " " + std::string(itemCode) + " " + std::to_string(heroLevel));
        return can && index == 7;
    }
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> bagSlots() const override { return {}; }
    void send(const net::NetCommandPtr&) override { }
    void showSources(const std::shared_ptr<ui::IconItem>&) override { }
    bool can = true;
    mutable std::vector<std::string> asked;
};

TEST_F(RosterTest, EquipmentTheAssembleRulesLetRankUpIsMarked)
{
    // Both items name an assemble rule, 7 for e2 and 8 for e3, and the rules above allow 7 alone.
    // One slot therefore gets the mark, and the other shows that it is not given to every item
    // with a rule.
    auto items = json(R"([{"code": "e2", "type": 4, "subtype": 1025, "properties": {"upgradeAssRuleId": 7}},
                          {"code": "e3", "type": 4, "subtype": 1025, "properties": {"upgradeAssRuleId": 8}}])");
    game::GameItemManager::addItemConfig(&items);
    kv::test::TestIconTables iconTables;
    iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
    makeRoster();
    list({record("a1", 2, 0, 7)});
    auto slot = [](std::uint32_t kind, const char* id, const char* code) {
        auto s = std::make_shared<EquipmentItemInfo>();
        s->equipKind = kind;
        s->itemInfo = std::make_shared<GameItemInfo>();
        s->itemInfo->itemId = id;
        s->itemInfo->itemCode = code;
        return s;
    };
    MercenaryEquipmentCheckNotify equip;
    auto entry = std::make_shared<MercEquipmentInfo>();
    entry->mercenaryId = "a1";
    entry->equipments = {slot(2, "i2", "e2"), slot(3, "i3", "e3")};
    equip.mercEquipments = {entry};
    MercenaryManager::onEquipmentCheck(equip);
    MercenaryNewBar* bar = roster->mercenaryBarMap().at(1).get();
    bar->setMerInfo(MercenaryManager::allMercenaryInfoMapByType(1));
    bar->refreshMercenaryShow();
    // Reads the mark off the icon itself. A missing icon or one of another type fails the check
    // and answers false instead of being dereferenced.
    auto badge = [bar](std::size_t i) {
        const auto* icon = dynamic_cast<const ui::EquipIconItem*>(bar->equipSlot(i)->uiIcon().get());
        EXPECT_NE(icon, nullptr) << i;
        return icon && icon->subIconImage() != nullptr;
    };
    EXPECT_FALSE(bar->checkAndPromptEquipUpgrade()) << "without the rules nothing is marked";
    EXPECT_FALSE(badge(0));

    auto rules = std::make_shared<RankUpRules>();
    // Setting the rules is enough to mark the row: the checks below follow without a refresh or
    // another check in between.
    roster->setEquipSurroundings(rules);
    EXPECT_TRUE(bar->isCanUp());
    EXPECT_TRUE(bar->upImg()->visible());
    EXPECT_TRUE(badge(0));
    EXPECT_FALSE(badge(1));
    EXPECT_NE(std::find(rules->asked.begin(), rules->asked.end(), "7 e2 7"), rules->asked.end())
        << "the item's rule and code at the hero's level";
    // Nothing tells the row that the rule's answer has changed, so it has to be asked to check
    // again.
    rules->can = false;
    EXPECT_FALSE(bar->checkAndPromptEquipUpgrade());
    EXPECT_FALSE(badge(0)) << "a mark goes when the rule can no longer be done";
}

TEST_F(RosterTest, RedrawsLeaveOnePortraitRoleMarkAndStarBar)
{
    auto bar = MercenaryNewBar::create("a1");
    list({record("a1", 1, 0)});
    // Repeated redraws must replace the parts they draw, not stack them. The table gives a1 no
    // headIconRes, so the check on the head also accepts none.
    for (int i = 0; i < 50; ++i)
        bar->refreshMercenaryShow();
    EXPECT_EQ(bar->pointStars()->numChildren(), 1);
    EXPECT_LE(bar->pointHeadIcon()->numChildren(), 1);
    EXPECT_EQ(bar->pointMerType()->numChildren(), 1);
}

// A row's portrait comes from the formation atlas, and the roster is built and fed while it is closed: off the
// stage the row holds no use of the atlas and its portrait measures as the head does; shown, it draws the head
// from that call on.
TEST_F(RosterTest, APortraitHoldsItsAtlasOnlyWhileTheRowIsShown)
{
    const std::string res = "ui/continualSkill/continualSkill.atf";
    const std::string bytes = kv::test::demoContent(res);
    ASSERT_FALSE(bytes.empty());
    // The atlas comes with the XML that names its frames; head1, the part after # in headIconRes
    // below, is such a frame.
    kv::test::UiResources::add(res, std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
    kv::test::UiResources::add(res + ".xml", kv::test::demoContent(res + ".xml"));
    table = json(R"([{"id": "h1", "type": 1, "rank": 1, "row": 0, "name": "H",
                      "headIconRes": "ui/continualSkill/continualSkill.atf#head1"}])");
    MercenaryManager::initConfig(&table);
    engine::KvTextureManager& icons = ui::UIIconManager::iconTextureManager();
    // Asks for the count just when the texture is known, so an atlas that is not loaded yet or has
    // been let go counts as 0.
    const auto uses = [&] { return icons.hasKvTexture(res) ? icons.useCount(res) : 0; };

    auto bar = MercenaryNewBar::create("h1");
    list({record("h1", 1, 0)});
    ASSERT_EQ(bar->pointHeadIcon()->numChildren(), 1);
    auto* portrait = dynamic_cast<engine::KvDisplay*>(bar->pointHeadIcon()->getChildAt(0));
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(uses(), 0) << "built off the stage";
    engine::KvRootScene* root = engine::KvEng::instance().rootScene();
    ASSERT_TRUE(root && root->stage());
    // Measured in the row's own space, so the row's place on the stage does not enter the
    // comparison. Off the stage the portrait already reports the head's 100 by 100.
    const scene::Rectangle away = portrait->getBounds(bar.get());
    EXPECT_EQ(away.width, 100);
    EXPECT_EQ(away.height, 100);
    // Two rounds show that the atlas is taken up again after its release: the count goes 0, 1, 0,
    // 1, 0.
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        root->addChild(bar);
        EXPECT_EQ(uses(), 1);
        ASSERT_TRUE(portrait->kvTexture());
        // A portrait still on the empty texture would share that texture's root, so a different
        // root means the atlas is in use already.
        EXPECT_NE(portrait->texture()->root(), engine::KvTexture::emptyTexture()->root()) << "the head, at once";
        EXPECT_EQ(portrait->currentFrameName(), "head1");
        const scene::Rectangle onStage = portrait->getBounds(bar.get());
        EXPECT_EQ(onStage.x, away.x);
        EXPECT_EQ(onStage.y, away.y);
        EXPECT_EQ(onStage.width, away.width);
        EXPECT_EQ(onStage.height, away.height);
        bar->removeFromParent();
        EXPECT_EQ(uses(), 0);
        EXPECT_EQ(portrait->getBounds(bar.get()).x, away.x);
    }
}

TEST_F(RosterTest, BadgeCases)
{
    auto bar = MercenaryNewBar::create("a1");
    struct Case {
        const char* what;
        std::uint32_t stars;
        double growth;
        bool badge;
    };
    // The stars pick the entry of starGrowthList [50, 80]: a summon at 0 stars needs 50 and the
    // step from the first star needs 80, so 79 is one short. At maxStar 5 there is no next star,
    // however large the growth.
    for (const Case& c : {Case{"a star is ready", 1, 80, true}, Case{"growth below the star", 1, 79, false},
                          Case{"five stars are the top", 5, 999, false}, Case{"ready to summon", 0, 50, true}}) {
        SCOPED_TRACE(c.what);
        list({record("a1", c.stars, c.growth)});
        bar->setMerInfo(MercenaryManager::allMercenaryInfoMapByType(1));
        bar->refreshMercenaryShow();
        bar->checkUp();
        EXPECT_EQ(bar->isCanUp(), c.badge);
        EXPECT_EQ(bar->upImg()->visible(), c.badge);
    }
    // The last case left the badge on, so this shows that losing the records turns it off.
    bar->setMerInfo(nullptr);
    bar->checkUp();
    EXPECT_FALSE(bar->isCanUp());
}

TEST_F(RosterTest, LongNamesShrinkToTheirFieldButNotBelowTheFloor)
{
    // A name of 400 wide letters forces the shrinking: the size has to drop below 24 and still
    // stay at MIN_NAME_FONT_SIZE or above.
    const std::string longName(400, 'W');
    const auto longTable = json(R"([{"id": "z1", "type": 1, "rank": 1, "name": ")" + longName + R"("}])");
    MercenaryManager::initConfig(&longTable);
    auto bar = MercenaryNewBar::create("z1");
    EXPECT_GE(bar->txtmerName()->fontSize(), MercenaryNewBar::MIN_NAME_FONT_SIZE);
    EXPECT_LT(bar->txtmerName()->fontSize(), 24);
}

TEST_F(RosterTest, RowsForEnabledTypesWithAFirstRank)
{
    makeRoster();
    std::string types;
    for (const auto& [type, bar] : roster->mercenaryBarMap())
        types += std::to_string(type);
    // Type 5 is left out as a whole because one of its versions is disabled, although e1 itself is
    // not. Type 6 has no row of rank 1 to start from.
    EXPECT_EQ(types, "1234");
    EXPECT_EQ(roster->mercenaryBarMap().at(1)->mercenaryId(), "a1");
    EXPECT_EQ(roster->mercenaryBarMap().at(3)->name(), "hero3");
}

TEST_F(RosterTest, OwnedGroupOrderAndTabs)
{
    makeRoster();
    // A ready at level 0; B at level 20 and score 900; C and D at level 20 and score 1000 (D of the lower type
    // would come first, so C has type 3 and D type 2 here).
    list({record("a1", 0, 50, 0), record("b1", 1, 0, 20, 1000), record("c1", 1, 0, 20, 1000),
          record("d1", 1, 0, 20, 900)});
    roster->onShowUI();
    // A can be summoned, so it counts among the owned rows and comes first even at level 0. B and
    // C tie at level 20 and score 1000 and stand in type order; D has the same level but a score
    // of 900.
    EXPECT_EQ(names(roster->ownedRows()), "ABCD");
    EXPECT_EQ(shown(), "ABCD|");
    // Tab 0 shows all rows, and tab n shows those whose "row" in the table is n - 1: tab 1 has A
    // and C, tab 3 has D, and tab 2 has B.
    roster->tabBar()->setSelectedIndex(1);
    EXPECT_EQ(shown(), "AC|");
    roster->tabBar()->setSelectedIndex(3);
    EXPECT_EQ(shown(), "D|");
    roster->tabBar()->setSelectedIndex(2);
    EXPECT_EQ(shown(), "B|");
    // A level-up regroups every type for the badge but refills with the chosen tab.
    list({record("d1", 1, 0, 21, 900)});
    EXPECT_EQ(shown(), "B|");
    // The map holds all four owned types although the chosen tab shows just one of them.
    EXPECT_EQ(roster->mercenaryHaveBarMap().size(), 4u);
    roster->tabBar()->setSelectedIndex(0);
    // At level 21 D passes B and C in spite of their higher scores: level counts before score.
    EXPECT_EQ(shown(), "ADBC|");
}

TEST_F(RosterTest, NotOwnedRowsByGrowth)
{
    makeRoster();
    list({record("a1", 0, 10), record("b1", 0, 30), record("c1", 0, 20)});
    roster->onShowUI();
    // None of the heroes reaches the 50 for a summon, so the mark comes first. Growth decides the
    // order, 30, 20, 10, and D without a record is last.
    EXPECT_EQ(shown(), "|BCAD");
}

TEST_F(RosterTest, ResetReturnsEveryRowToItsFirstVersionWithoutRecords)
{
    makeRoster();
    list({record("a2", 2, 0, 9)});
    // A record for a2 moves the row of type 1 to that version. The reset below has to undo this as
    // well as clear the model's records.
    EXPECT_EQ(roster->mercenaryBarMap().at(1)->mercenaryId(), "a2");
    roster->recoveryToInit();
    const auto& bar = *roster->mercenaryBarMap().at(1);
    EXPECT_EQ(bar.mercenaryId(), "a1");
    EXPECT_EQ(bar.merInfo(), nullptr);
    EXPECT_FALSE(bar.isCanUp());
    EXPECT_TRUE(roster->mercenaryHaveBarMap().empty());
    EXPECT_EQ(MercenaryManager::allMercenaryInfoMapByType(1), nullptr);
}

TEST_F(RosterTest, SummonOfferChecksTheGoldFirst)
{
    makeRoster();
    auto box = ui::KvUIBase::create<ui::ConfirmBoxUI>();
    ui::KvUIManager::regUI(ui::ConfirmBoxUI::REG_UI_NAME, box);
    std::vector<std::string> shortages;
    game::LocalPlayerManager::setPrompts(
        {[&shortages](const std::string& text, const std::string&) { shortages.push_back(text); }, {}, {}, {}});
    struct Case {
        const char* what;
        std::int32_t gold;
        bool offered;
    };
    // The price is the first entry of starGoldCostList, 300, so 299 is one short and 300 is just
    // enough.
    for (const Case& c : {Case{"too little gold: only the shortage prompt", 299, false},
                          Case{"enough gold: the offer at the first star's gold", 300, true}}) {
        SCOPED_TRACE(c.what);
        shortages.clear();
        ui::KvUIManager::closeUI(ui::ConfirmBoxUI::REG_UI_NAME);
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) { info.gold = c.gold; });
        list({record("a1", 0, 50)});
        roster->onShowUI();
        // a1 has the growth for a summon and is therefore the first row; selecting it is what
        // starts the gold check and the offer.
        roster->merList()->setSelectBar(0, 0);
        // The selected row is published for the road back from an item source, offer or not.
        ASSERT_TRUE(roster->currrntMerBar());
        EXPECT_EQ(roster->currrntMerBar()->mercenaryId(), "a1");
        EXPECT_EQ(shortages.size(), c.offered ? 0u : 1u);
        EXPECT_EQ(box->thisUiIsShow(), c.offered);
        if (c.offered) {
            const std::string args[] = {"300"};
            EXPECT_EQ(box->txtContent()->text(), ui::DiversityManager::getString("MercenaryUI", "confromCall", args));
        }
        roster->merList()->setSelectedIndex(-1);
    }
}

// A hero detail stand-in: the hero type it shows, as the named conditions ask it.
class DetailProbe : public ui::KvUIBase, public game::HeroWindowProbe {
public:
    // Borrows the layout of the separator, which SetUp has loaded; the probe's own content plays
    // no part.
    DetailProbe()
        : KvUIBase("MercenaryNewGapBarUIMC")
    {
    }
    // Answers 3 whether shown or not, so a false result while hidden comes from the window's state
    // and not from the type.
    std::int32_t currnMerType() const override { return 3; }
};

TEST_F(RosterTest, TheDetailConditionAsksTheWindowThatIsShown)
{
    MercenaryManager::regCondition();
    auto detail = ui::KvUIBase::create<DetailProbe>();
    ui::KvUIManager::regUI(ui::WindowName::mercenaryNewInfoUI, detail);
    const auto type3 = json("3");
    const auto type4 = json("4");
    // Hidden, it answers for no type, not even the one it showed last.
    EXPECT_FALSE(game::ConditionManager::checkCondition("merInfoIsByType", type3)->result);
    detail->onShowUI();
    EXPECT_TRUE(game::ConditionManager::checkCondition("merInfoIsByType", type3)->result);
    EXPECT_FALSE(game::ConditionManager::checkCondition("merInfoIsByType", type4)->result);
    detail->onCloseUI();
    EXPECT_FALSE(game::ConditionManager::checkCondition("merInfoIsByType", type3)->result);
}

} // namespace
} // namespace kv::heroes
