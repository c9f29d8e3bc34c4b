/*
 * Drives the equipment bag screen, the attribute panel and the title panel over a real bag model
 * and a set of earned titles, and checks what they draw and which requests they send. Tests push
 * bag changes through BagModel::apply and worn items through the screen's equip check, then read
 * back icons, locks, badges and texts. Outgoing commands end in RecordingSurroundings, which also
 * answers for gold, prices, rank rules and the title table. The windows of a test share one bag
 * and one set of earned titles, both of which must outlive them. Delayed badge scans are reached
 * by advancing the UI juggler by hand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "game/item/BagModel.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "items/BagCells.h"
#include "items/equip/AttrDetailUI.h"
#include "items/equip/DetailAttrButtonUI.h"
#include "items/equip/EarnedTitles.h"
#include "items/equip/EquipBagSurroundings.h"
#include "items/equip/EquipBagUI.h"
#include "items/equip/SucessUI.h"
#include "kit/ScrollBar.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "net/messages/records/playerBag.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene_events/Event.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/box/ConfirmBoxUI.h"
#include "ui/box/MessageManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconSkill.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using testkit::parse;
using testkit::readContent;

using namespace net::messages;

// --- the bag as the screen reads it ----------------------------------------------------------------------------

TEST(EquipBagMaterials, AreSummedInListOrder)
{
    // The threshold is inclusive and counts the listed codes together: 3 stoneA and 2 stoneB make
    // exactly 5. Neither code reaches 5 alone, so a per-code comparison would fail here.
    game::BagModel bag;
    bag.setEnabledBagCount(10);
    bag.apply(testkit::bagNotify({{0, "stoneA", 3}, {1, "stoneB", 2}}));
    const auto both = parse(R"(["stoneA", "stoneB"])");
    EXPECT_TRUE(materialsReach(bag, &both, 5));
    // A notify changes just the cells it names. Cell 0 keeps its 3 stoneA, cell 1 drops to 1, and
    // the sum of 4 falls short.
    bag.apply(testkit::bagNotify({{1, "stoneB", 1}}));
    EXPECT_FALSE(materialsReach(bag, &both, 5));
    // A null list stands for an item without upgrade materials, such as h1 below, and must count
    // as not reached rather than as trivially satisfied.
    EXPECT_FALSE(materialsReach(bag, nullptr, 5));
}

// --- the windows -------------------------------------------------------------------------------------------------

class RecordingSurroundings : public EquipBagSurroundings {
public:
    void send(const net::NetCommandPtr& command) override { sent.push_back(command); }
    // The amount is recorded before the answer is given, so a refused purchase leaves a trace as
    // well. Gold equal to the price is enough.
    bool checkPlayerGold(std::int32_t gold) override
    {
        goldAsked.push_back(gold);
        return gold <= gold_;
    }
    // Both ends belong to the range, hence the + 1: cells 20 to 25 are six cells and cost 60, and
    // a single cell from 20 to 20 costs 10.
    std::int32_t getOpenBagCost(std::int32_t from, std::int32_t to) override
    {
        costAsked.emplace_back(from, to);
        return (to - from + 1) * 10;
    }
    void unloadEquipByKind(std::int32_t kind) override { unloaded.push_back(kind); }
    void attachTopBar(std::string_view) override { }
    // Just the item code decides; the integer argument is ignored. With rankable empty, as it
    // starts, no item may rank up, and the level-up prompt can be tested by itself.
    bool assembleRuleCanbe(std::int32_t, std::string_view code) override
    {
        return rankable.contains(std::string(code));
    }
    void refreshRole(bool rankUp, bool levelUp) override { roles.emplace_back(rankUp, levelUp); }
    // The pointers lead into the titles document, so they are good only as long as that document
    // is neither replaced nor changed.
    std::vector<const base::JsonValue*> rows() override
    {
        std::vector<const base::JsonValue*> out;
        for (const auto& row : titles.GetArray())
            out.push_back(&row);
        return out;
    }
    // A linear search by successId. An id without a row gives null, which the screen meets when it
    // is told about title 1000.
    const base::JsonValue* row(std::int32_t id) override
    {
        for (const auto& row : titles.GetArray())
            if (base::JSONUtil::getInt(row, {"successId"}) == id)
                return &row;
        return nullptr;
    }
    // The ids keep the order of the document. That order carries meaning in these tests: the title
    // after 22 is 23, and the one after 12 is 21, which belongs to another line.
    std::vector<std::string> ids() override
    {
        std::vector<std::string> out;
        for (const auto& row : titles.GetArray())
            out.push_back(std::to_string(base::JSONUtil::getInt(row, {"successId"})));
        return out;
    }
    template <class M>
    std::vector<const M*> sentOf() const
    {
        // The returned pointers borrow from sent, which keeps the commands alive; they must not be
        // used after the recorder is gone.
        return kv::test::pointersOf<M>(sent);
    }
    std::vector<net::NetCommandPtr> sent;
    std::vector<std::int32_t> goldAsked, unloaded;
    std::vector<std::pair<std::int32_t, std::int32_t>> costAsked;
    std::vector<std::pair<bool, bool>> roles;
    std::set<std::string> rankable;
    // Enough for the purchases tried here until a test lowers it; the six-cell offer costs 60.
    std::int32_t gold_ = 1000;
    rapidjson::Document titles;
};

// Of the two equipment items, r1 alone lists upgrade materials and can therefore earn a level-up
// badge from stones. Both stones are plain items without properties.
constexpr std::string_view kItems = R"([
    {"code": "r1", "type": 4, "rank": 1, "properties": {"kind": 11, "maxLevel": 5, "upgradeItems": ["stoneA", "stoneB"]}},
    {"code": "h1", "type": 4, "rank": 1, "properties": {"kind": 14, "maxLevel": 5}},
    {"code": "stoneA", "type": 2, "rank": 1, "properties": {}},
    {"code": "stoneB", "type": 2, "rank": 1, "properties": {}}])";

// Lines 1 and 2 with levels, line 3 closed, line 4 without a first level; one title of no line.
constexpr std::string_view kTitles = R"([
    {"successId": 11, "coverFlag": 1, "coverLevel": 1, "titleIndex": 1, "detail": "first %playerName%", "successRes": "a#b"},
    {"successId": 12, "coverFlag": 1, "coverLevel": 2, "titleIndex": 2, "detail": "second", "successRes": "a#b"},
    {"successId": 21, "coverFlag": 2, "coverLevel": 1, "titleIndex": 1, "detail": "two-one", "successRes": "a#b"},
    {"successId": 22, "coverFlag": 2, "coverLevel": 2, "titleIndex": 2, "detail": "two-two", "successRes": "a#b"},
    {"successId": 23, "coverFlag": 2, "coverLevel": 3, "titleIndex": 3, "detail": "two-three", "successRes": "a#b"},
    {"successId": 31, "coverFlag": 3, "coverLevel": 1, "titleIndex": 1, "detail": "closed", "isDisabled": true},
    {"successId": 99, "coverFlag": 9, "coverLevel": 1, "titleIndex": 1, "detail": "nowhere"},
    {"successId": 42, "coverFlag": 4, "coverLevel": 2, "titleIndex": 2, "detail": "four", "successRes": "a#b"},
    {"successId": 43, "coverFlag": 4, "coverLevel": 3, "titleIndex": 1, "detail": "four-three"}])";

// Builds the bag screen and the attribute panel on demo content before each test. Data goes in
// first and windows last, because a new window draws what already exists at its creation.
class EquipBagWindows : public testkit::BoxedWindowsFixture {
protected:
    void SetUp() override
    {
        layer = kv::test::startWindowLayer(fixture);
        // The layouts are registered before the windows that use them are created. A fatal failure
        // here ends SetUp, and the test framework then skips the test body instead of running it
        // on half-built windows.
        for (const std::string_view layout :
             {EquipBagUI::LAYOUT, AttrDetailUI::LAYOUT, DetailAttrButtonUI::LAYOUT, SucessUI::LAYOUT})
            ASSERT_TRUE(ui::LayoutLibrary::add(layout, readContent("ui/layout/" + std::string(layout) + ".json")));
        testkit::startBoxes(uiEnvironment, juggler);
        kv::test::ensureUiJuggler();
        // A fatal assertion inside a helper leaves just that helper. The wrapper makes SetUp stop
        // too.
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoPack());
        items = parse(std::string(kItems));
        game::GameItemManager::addItemConfig(&items);
        // Icons look up their rows by item code through this hook, so it is installed before the
        // screen and its icons exist.
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        // Has to precede the creation of the screen: the badge test finds the first titles drawn
        // without any further call.
        surroundings.titles = parse(std::string(kTitles));
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            // The values feed the text checks: hpAddRate 15 must appear as 15%, dodge 30 as plain
            // 30 and reduceHpRate 4 as 4%. The tags in the name show whether it is escaped before
            // it enters marked-up text.
            info.playerId = "p1";
            info.playerName = "<b>Ann</b>";
            info.level = 8;
            info.hp = 500;
            info.hpAddRate = 15;
            info.dodge = 30;
            info.reduceHpRate = 4;
        });
        screen = ui::KvUIBase::create<EquipBagUI>(surroundings, nullptr, bag, earned);
        ui::KvUIManager::regUI(EquipBagUI::REG_UI_NAME, screen);
        // The screen is not handed this panel. It is registered under its name, and the button
        // test then expects a tap on the screen to show and hide it.
        panel = ui::KvUIBase::create<AttrDetailUI>();
        ui::KvUIManager::regUI(AttrDetailUI::REG_UI_NAME, panel);
    }
    void TearDown() override
    {
        // Drops the fixture's references while the bag, the earned titles and the surroundings
        // still exist, since the screen was built on all three.
        screen.reset();
        panel.reset();
    }
    // Finds the box by its registered name. The result is null when nothing is registered there or
    // when the instance is of another type, so a test asserts it before the first use.
    std::shared_ptr<ui::ConfirmBoxUI> confirm() const
    {
        return std::dynamic_pointer_cast<ui::ConfirmBoxUI>(
            ui::KvUIManager::getRegedUIInstance(ui::ConfirmBoxUI::REG_UI_NAME));
    }
    static void trigger(scene::DisplayObject* target)
    {
        // Sends the event straight to the target, without going through touch handling. A null
        // target is a fatal failure, but it ends just this helper and the calling test goes on.
        ASSERT_NE(target, nullptr);
        scene::Event event(scene::Event::TRIGGERED);
        target->dispatchEvent(event);
    }
    void wear(std::uint32_t kind, const char* code, std::int32_t level = 1)
    {
        // Hands the screen a check with a single slot entry, bypassing any equipment model. The
        // item id is made from the code, for example "worn-r1".
        auto entry = std::make_shared<EquipmentItemInfo>();
        entry->equipKind = kind;
        // With a null code the entry keeps its kind but has no itemInfo, which is how an empty
        // slot is described.
        if (code) {
            entry->itemInfo = std::make_shared<GameItemInfo>();
            entry->itemInfo->itemId = std::string("worn-") + code;
            entry->itemInfo->itemCode = code;
            entry->itemInfo->itemCount = 1;
            entry->itemInfo->level = level;
        }
        screen->onEquipCheck({entry});
    }
    std::shared_ptr<ui::UIIconItemBase> iconIn(const std::shared_ptr<ui::IconItemAnchorage>& slot) const
    {
        // The cast is unchecked and passes null through, so an empty slot gives a null icon.
        // Callers assert the result before they drag it.
        return std::static_pointer_cast<ui::UIIconItemBase>(slot->uiIcon());
    }

    // Members are destroyed in reverse order. The surroundings, the bag and the earned titles
    // stand before the windows and so would outlive them even without the resets in TearDown.
    kv::test::TestUiEnvironment uiEnvironment;
    std::shared_ptr<scene::Sprite> layer;
    rapidjson::Document items;
    RecordingSurroundings surroundings;
    // The run's bag and earned titles, which the screens draw.
    game::BagModel bag;
    EarnedTitles earned;
    std::shared_ptr<EquipBagUI> screen;
    std::shared_ptr<AttrDetailUI> panel;
    // The icons read the item store's rows.
    kv::test::TestIconTables iconTables;
};

TEST(EquipBagLayouts, TheDesignersChoicesStandInTheContent)
{
    const auto doc = parse(readContent("ui/layout/equipBagUIMC.json"));
    std::map<std::string, const base::JsonValue*> children;
    for (const auto& c : doc["children"].GetArray())
        children[c["name"].GetString()] = &c;
    // The map is keyed by name, so two children with the same name would collapse into one entry
    // and the count would drop below 41.
    ASSERT_EQ(children.size(), 41u);
    const auto params = [&](const std::string& name) {
        // An unknown child makes at() throw and fails the test, while a known child without
        // parameters gives null. The title touch areas below depend on that difference.
        return base::JSONUtil::getObject(children.at(name), {"params"});
    };
    const base::JsonValue* tabs = base::JSONUtil::getObject(params("TabButtonList"), {"dataProvider"});
    ASSERT_TRUE(tabs && tabs->IsArray());
    ASSERT_EQ(tabs->Size(), 5u);
    // The list holds the page numbers 1 to 5 as integers, one more than the loop index; the same
    // number as a string would be refused.
    for (rapidjson::SizeType i = 0; i < 5; ++i)
        EXPECT_TRUE((*tabs)[i].IsInt() && (*tabs)[i].GetInt() == static_cast<int>(i + 1));
    const base::JsonValue* screens = base::JSONUtil::getObject(params("scrNavBagItem"), {"screenList"});
    ASSERT_TRUE(screens && screens->IsArray() && screens->Size() == 5u);
    for (rapidjson::SizeType i = 0; i < 5; ++i)
        EXPECT_EQ(std::string((*screens)[i].GetString()), "bagItemSp" + std::to_string(i + 1));
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(params("successTouch_" + std::to_string(k)), nullptr);
    for (const char* slot : {"ringIconAnchor", "earringIconAnchor", "torqueIconAnchor", "hatIconAnchor",
                             "shoesIconAnchor", "clothIconAnchor"}) {
        SCOPED_TRACE(slot);
        const base::JsonValue* set = params(slot);
        EXPECT_EQ(base::JSONUtil::getStr(set, {"iconAnchorType"}), "default");
        // The fallback is the opposite of the expected value here and in the other boolean checks.
        // A key missing from the content therefore fails instead of passing by default.
        EXPECT_FALSE(base::JSONUtil::getBoolean(set, {"autoShowIconLabel"}, true));
        EXPECT_FALSE(base::JSONUtil::getBoolean(set, {"autoShowIconBg"}, true));
        EXPECT_EQ(base::JSONUtil::getStr(set, {"iconLabelPosition"}), "请选择位置");
        EXPECT_TRUE(base::JSONUtil::getBoolean(set, {"lockDrag"}, false));
        EXPECT_FALSE(base::JSONUtil::getBoolean(set, {"autoShowAnchorageBg"}, true));
        EXPECT_FALSE(base::JSONUtil::getBoolean(set, {"hideRankBg"}, true));
    }
    for (const char* layout : {"attrDeatilUIMC", "DetailAttrButtonUIMC"}) {
        const auto other = parse(readContent(std::string("ui/layout/") + layout + ".json"));
        for (const auto& c : other["children"].GetArray())
            EXPECT_FALSE(c.HasMember("params")) << layout;
    }
}

TEST_F(EquipBagWindows, SixtyLockedCellsOnFivePagesOfThreeColumns)
{
    // Five pages of twelve cells, with three columns and four rows on a page.
    ASSERT_EQ(screen->bagIconAnchorList().size(), 60u);
    // Positions are relative to the page. Cell 19 is number 7 on its page; 7 / 3 gives row 2 and 7
    // % 3 gives column 1, so the point is x 128.35 and y 247.
    const scene::Point at = EquipBagUI::slotPosition(12 + 7);
    EXPECT_DOUBLE_EQ(at.x, 10.35 + 1 * 118);
    EXPECT_DOUBLE_EQ(at.y, 8 + 2 * 119.5);
    // No enabled count has been set yet, so even the last cell starts locked.
    EXPECT_TRUE(screen->bagIconAnchorList()[59]->isDisabled());
    // Six worn slots followed by the twelve cells of the page on show. The swipe test relies on
    // the same order when it looks for the page's first cell at position 6.
    ASSERT_EQ(screen->getIconAnchorage()->size(), 18u);
    // The count opens cells 0 to 19; cell 20 is the first one still locked.
    bag.setEnabledBagCount(20);
    EXPECT_FALSE(screen->bagIconAnchorList()[19]->isDisabled());
    EXPECT_TRUE(screen->bagIconAnchorList()[20]->isDisabled());
}

TEST_F(EquipBagWindows, TheScreenDrawsTheBagsFirstSixtyCells)
{
    bag.setEnabledBagCount(30);
    // The indexes sit around the edge of the grid: 59 is the last cell the screen has, 60 and 95
    // exist in the bag alone. Cell 59 also lies past the 30 enabled cells, so a locked cell still
    // draws its item.
    bag.apply(testkit::bagNotify({{3, "stoneA", 4}, {59, "stoneB", 1}, {60, "stoneA", 2}, {95, "stoneB", 2}}));
    // A screen made later draws what the bag already holds.
    auto later = ui::KvUIBase::create<EquipBagUI>(surroundings, nullptr, bag, earned);
    for (const auto& shown : {screen, later}) {
        ASSERT_NE(shown->getIconItemByBagIndex(3), nullptr);
        EXPECT_EQ(shown->getIconItemByBagIndex(3)->itemCount(), 4);
        EXPECT_NE(shown->getIconItemByBagIndex(59), nullptr);
        EXPECT_EQ(shown->getIconItemByBagIndex(60), nullptr);
        EXPECT_FALSE(shown->bagIconAnchorList()[29]->isDisabled());
        EXPECT_TRUE(shown->bagIconAnchorList()[30]->isDisabled());
    }
    // The counts are the whole bag's; the cells past sixty are the bag screen's only.
    EXPECT_EQ(bag.getBagItemCount("stoneA"), 6);
    // A null code empties a cell. The stack of 4 moves from cell 3 to cell 7 in one notify, and
    // both cells must follow.
    bag.apply(testkit::bagNotify({{3, nullptr}, {7, "stoneA", 4}}));
    EXPECT_EQ(screen->getIconItemByBagIndex(3), nullptr);
    EXPECT_NE(screen->getIconItemByBagIndex(7), nullptr);
    // A code held only past the sixty has no guide point here.
    bag.apply(testkit::bagNotify({{7, nullptr}}));
    EXPECT_FALSE(screen->getElementPoint("stoneA"));
    // A smaller count locks no open cell again; the emptied bag locks them all.
    bag.setEnabledBagCount(20);
    EXPECT_FALSE(screen->bagIconAnchorList()[29]->isDisabled());
    bag.clear();
    EXPECT_TRUE(screen->bagIconAnchorList()[0]->isDisabled());
    EXPECT_EQ(screen->getIconItemByBagIndex(59), nullptr);
}

TEST_F(EquipBagWindows, SwipesOfTwentyTurnThePageWithinFivePages)
{
    for (const testkit::SwipeCase& c : testkit::swipeCases(EquipBagUI::PAGE_COUNT)) {
        SCOPED_TRACE(c.what);
        // The start page is set by its button first, so a case does not depend on the page the
        // previous one ended on.
        screen->clickPageButton(c.start);
        screen->swipe({200, 100}, {200 + c.dx, 100});
        EXPECT_EQ(screen->currentBagScreenIndex(), c.page);
        ASSERT_EQ(screen->getIconAnchorage()->size(), 18u);
        // The anchorage list must be rebuilt for the new page: on page index 2 its first bag cell
        // is cell 24.
        EXPECT_EQ(screen->getIconAnchorage()->at(6).get(), screen->bagIconAnchorList()[c.page * 12].get());
    }
}

TEST_F(EquipBagWindows, DropsAreMovesOrTakeOffs)
{
    bag.setEnabledBagCount(20);
    bag.apply(testkit::bagNotify({{2, "stoneA", 3}}));
    wear(11, "r1");
    const auto& cells = screen->bagIconAnchorList();
    // The slot comes as a raw pointer owned by the screen. This form of shared_ptr points at the
    // slot but shares ownership of the screen, so it neither deletes the slot nor lets it dangle.
    const std::shared_ptr<ui::UIIconAnchorage> ringSlot(screen, screen->getEquipIconAnchor(11));
    auto bagIcon = iconIn(cells[2]);
    ASSERT_TRUE(bagIcon);
    // A bag icon on a slot sends nothing.
    screen->onIconDragIn(bagIcon, screen.get(), ringSlot);
    EXPECT_TRUE(surroundings.sent.empty());
    screen->onIconDragIn(bagIcon, screen.get(), cells[7]);
    // Dropping an icon on its own cell is not filtered out. A move is still sent, with equal start
    // and target, which accounts for the second request below.
    screen->onIconDragIn(bagIcon, screen.get(), cells[2]);
    const auto moves = surroundings.sentOf<PlayerBagItemMoveRequest>();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0]->formIndex, 2u);
    EXPECT_EQ(moves[0]->toIndex, 7u);
    EXPECT_EQ(moves[1]->formIndex, moves[1]->toIndex);
    // A worn item dropped anywhere is taken off.
    auto worn = iconIn(std::shared_ptr<ui::IconItemAnchorage>(screen, screen->getEquipIconAnchor(11)));
    ASSERT_TRUE(worn);
    // The target makes no difference for a worn item: a bag cell and no target at all both lead to
    // unloadEquipByKind(11), and the number of moves stays at two.
    screen->onIconDragIn(worn, screen.get(), cells[5]);
    screen->onIconDragIn(worn, screen.get(), nullptr);
    EXPECT_EQ(surroundings.unloaded, (std::vector<std::int32_t>{11, 11}));
    EXPECT_EQ(surroundings.sentOf<PlayerBagItemMoveRequest>().size(), 2u);
}

TEST_F(EquipBagWindows, ALockedCellOffersTheCellsUpToIt)
{
    bag.setEnabledBagCount(20);
    // With 20 cells open, cell 20 is the first locked one, and the offer covers just that cell.
    screen->onLockedSlotTap(20);
    ASSERT_TRUE(confirm());
    EXPECT_EQ(surroundings.costAsked.back(), (std::pair<std::int32_t, std::int32_t>{20, 20}));
    // The offer starts at the first locked cell, not at the tapped one. Tapping 25 therefore asks
    // for cells 20 to 25, six cells for 60 gold.
    screen->onLockedSlotTap(25);
    EXPECT_EQ(surroundings.costAsked.back(), (std::pair<std::int32_t, std::int32_t>{20, 25}));
    const std::string text = confirm()->txtContent()->text();
    EXPECT_NE(text.find("6"), std::string::npos) << text;
    EXPECT_NE(text.find("60"), std::string::npos) << text;
    // Accepting sends one request that names the last cell wanted.
    trigger(confirm()->buttonYes());
    const auto opened = surroundings.sentOf<PlayerOpenBagRequest>();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->toIndex, 25u);
    // Short of gold: nothing.
    surroundings.gold_ = 5;
    // The earlier request was not answered, so 20 cells are still open and this offer covers cells
    // 20 and 21 for 20 gold. With 5 gold, pressing yes must leave the request count at one.
    screen->onLockedSlotTap(21);
    trigger(confirm()->buttonYes());
    EXPECT_EQ(surroundings.sentOf<PlayerOpenBagRequest>().size(), 1u);
    // An open cell asks nothing.
    const auto asked = surroundings.costAsked.size();
    screen->onLockedSlotTap(3);
    EXPECT_EQ(surroundings.costAsked.size(), asked);
}

TEST_F(EquipBagWindows, TheAttributeTipMarksRatesOnly)
{
    const std::string tip = screen->deatilTips();
    for (const char* key :
         {"HP", "AttackUP", "AttackDown", "hit", "dodge", "crit", "wilful", "speed", "blood", "counterattack"}) {
        SCOPED_TRACE(key);
        // The caption includes its full-width colon, so a key's text is not matched inside a
        // longer sentence of the tip.
        const std::string caption = ui::DiversityManager::getString("EquipBagUI", key) + "：";
        const auto at = tip.find(caption);
        ASSERT_NE(at, std::string::npos);
        const auto end = tip.find('\n', at);
        const bool rate = std::string_view(key) == "HP" || std::string_view(key) == "AttackUP" ||
                          std::string_view(key) == "AttackDown" || std::string_view(key) == "blood" ||
                          std::string_view(key) == "counterattack";
        // Looks at the last character of the line, just before the line break. The comparison
        // works both ways: a rate must end in a percent sign and a plain value must not.
        EXPECT_EQ(tip[end - 1] == '%', rate);
    }
    EXPECT_NE(tip.find("：15%\n"), std::string::npos);
    EXPECT_NE(tip.find("：30\n"), std::string::npos);
}

TEST_F(EquipBagWindows, BadgesShowFirstTitlesGreyAndEarnedOnesInColour)
{
    // The filter is the mark of a title that is not earned yet; a badge in colour has none.
    ASSERT_NE(screen->badgeHolder(1), nullptr);
    EXPECT_EQ(screen->badgeHolder(1)->numChildren(), 1);
    EXPECT_NE(screen->badgeHolder(1)->filter(), nullptr);
    // Closed: the closed picture, in colour.
    EXPECT_EQ(screen->badgeHolder(3)->numChildren(), 1);
    EXPECT_EQ(screen->badgeHolder(3)->filter(), nullptr);
    // No first title: empty, and so is its tip.
    EXPECT_EQ(screen->badgeHolder(4)->numChildren(), 0);
    EXPECT_EQ(screen->touchtips(4), "");
    // The player's name is escaped in the tip's markup.
    EXPECT_EQ(screen->touchtips(1), "first &lt;b&gt;Ann&lt;/b&gt;");
    screen->refreshSuccess({12, 99, 1000});
    EXPECT_EQ(screen->badgeHolder(1)->filter(), nullptr);
    auto badge = dynamic_cast<ui::SuccessIcon*>(screen->badgeHolder(1)->getChildAt(0));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->LvCount(), 2);
    EXPECT_EQ(screen->touchtips(1), "second");
    // A first-level title earned again (titleIndex 1) changes only the tip.
    screen->refreshSuccess({21});
    // The filter stays although title 21 has just been reported, while the tip text comes from
    // that title.
    EXPECT_NE(screen->badgeHolder(2)->filter(), nullptr);
    EXPECT_EQ(screen->touchtips(2), "two-one");
}

TEST_F(EquipBagWindows, WornItemsGetOneBadgeThroughTheDebounce)
{
    bag.setEnabledBagCount(20);
    wear(11, "r1");
    bag.apply(testkit::bagNotify({{0, "stoneA", 3}, {1, "stoneB", 2}}));
    const std::int32_t scans = screen->promptScans();
    // No scan may run 0.4 seconds after the last change. The time is advanced by hand, so the
    // result does not depend on real time.
    engine::JugglerManager::uiJuggler()->advanceTime(0.4);
    EXPECT_EQ(screen->promptScans(), scans);
    // A second change restarts the wait. After the next 0.4 seconds the first change is 0.8
    // seconds old, yet no scan has run; 0.2 more brings the second to 0.6, and one scan covers
    // both.
    bag.apply(testkit::bagNotify({{2, "stoneA", 0}}));
    engine::JugglerManager::uiJuggler()->advanceTime(0.4);
    EXPECT_EQ(screen->promptScans(), scans);
    engine::JugglerManager::uiJuggler()->advanceTime(0.2);
    EXPECT_EQ(screen->promptScans(), scans + 1);
    // The stones sum to 3 + 2 = 5, enough for r1 in slot kind 11.
    EXPECT_EQ(screen->promptedKinds(), (std::set<std::int32_t>{11}));
    EXPECT_TRUE(screen->isLevelup());
    // The pair holds rank-up first and level-up second.
    EXPECT_EQ(surroundings.roles.back(), (std::pair<bool, bool>{false, true}));
    // Four materials are not enough.
    bag.apply(testkit::bagNotify({{1, "stoneB", 1}}));
    // Called directly with true, the check takes effect at once, so no time has to be advanced
    // before the results are read.
    screen->checkAndPromptEquipUpgrade(true);
    EXPECT_TRUE(screen->promptedKinds().empty());
    EXPECT_FALSE(screen->isLevelup());
    // Rankable and levelable: one badge, the rank-up flag only.
    surroundings.rankable.insert("r1");
    bag.apply(testkit::bagNotify({{1, "stoneB", 2}}));
    screen->checkAndPromptEquipUpgrade(true);
    EXPECT_EQ(screen->promptedKinds(), (std::set<std::int32_t>{11}));
    // Rank-up takes precedence: with both possible, the level-up flag stays off even though the
    // stones again sum to 5.
    EXPECT_EQ(surroundings.roles.back(), (std::pair<bool, bool>{true, false}));
}

TEST_F(EquipBagWindows, QueriesAndGuidePoints)
{
    bag.setEnabledBagCount(30);
    // Cell 14 is on the second page and cell 2 on the first, which is the one on show.
    bag.apply(testkit::bagNotify({{14, "stoneA", 3}, {2, "stoneB", 1}}));
    scene::Point out;
    // An item held on another page still has a guide point, placed far off screen at -1000. An
    // item not held at all gives an empty result, so callers can tell the two cases apart.
    const auto away = screen->getElementPoint("stoneA", &out);
    ASSERT_TRUE(away);
    EXPECT_EQ(away->x, -1000);
    EXPECT_EQ(out.y, -1000);
    const auto here = screen->getElementPoint("stoneB");
    ASSERT_TRUE(here);
    EXPECT_NE(here->x, -1000);
    EXPECT_FALSE(screen->getElementPoint("none"));
    EXPECT_EQ(screen->getIconItemByBagIndex(60), nullptr);
    EXPECT_NE(screen->getIconItemByBagIndex(14), nullptr);
    EXPECT_EQ(screen->getAllItemIcons("stoneA", false).size(), 1u);
    // 30 open cells with 2 occupied leave 28 free: 28 is accepted and 29 is not.
    EXPECT_FALSE(checkEmptyBagCount(bag, 29, false));
    EXPECT_TRUE(checkEmptyBagCount(bag, 28, false));
    // Out of the grid: logged, nothing used.
    screen->useItemAtIndex(60);
    screen->useItemAtIndex(-1);
    // The next account starts empty and locked.
    bag.clear();
    screen->recoveryToInit();
    EXPECT_EQ(bag.getBagItemCount("stoneA"), 0);
    EXPECT_EQ(screen->getIconItemByBagIndex(14), nullptr);
    EXPECT_TRUE(screen->bagIconAnchorList()[0]->isDisabled());
}

TEST_F(EquipBagWindows, TheAttributePanelAndItsButton)
{
    panel->setAttrText();
    // The values come from the player record set in the fixture, and rates carry a percent sign
    // here as they do in the tip.
    EXPECT_EQ(panel->text("vitalityPlusText"), "15%");
    EXPECT_EQ(panel->text("dodgeText"), "30");
    EXPECT_EQ(panel->text("suckText"), "4%");
    // The panel lets touches through to what lies beneath it.
    EXPECT_FALSE(panel->touchable());
    DetailAttrButtonUI* button = screen->attrButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->frameName(), "detail");
    // One handler toggles both sides: the button's selection and frame, and the visibility of the
    // panel. The second call further down must undo both.
    screen->onTouchAttrDetail();
    EXPECT_TRUE(button->selected());
    EXPECT_EQ(button->frameName(), "detail_down");
    EXPECT_TRUE(panel->thisUiIsShow());
    EXPECT_EQ(panel->x(), EquipBagUI::ATTR_X);
    // The pivot is the middle of the button's first child, measured after the change of frame.
    EXPECT_DOUBLE_EQ(button->pivotX(), button->getChildAt(0)->width() / 2);
    EXPECT_DOUBLE_EQ(button->pivotY(), button->getChildAt(0)->height() / 2);
    screen->onTouchAttrDetail();
    EXPECT_FALSE(button->selected());
    EXPECT_FALSE(panel->thisUiIsShow());
}

TEST_F(EquipBagWindows, TheTitlePanelShowsThreeLines)
{
    auto titles = ui::KvUIBase::create<SucessUI>(surroundings, earned);
    EXPECT_NE(titles->slot(1)->filter(), nullptr);
    EXPECT_EQ(titles->slot(3)->filter(), nullptr);
    EXPECT_EQ(titles->introText(0), "first &lt;b&gt;Ann&lt;/b&gt;");
    const std::string next = ui::DiversityManager::getString("EquipBagUI", "nextlevel");
    const std::string max = ui::DiversityManager::getString("EquipBagUI", "maxlevel");
    EXPECT_EQ(titles->introText(1), next + "second");
    struct Case {
        std::int32_t id, line;
        std::string text;
    };
    // Only an unknown id and the last entry have no next title (the first and the second-to-last have one); a
    // next one of another line is the end too.
    const Case cases[] = {{11, 1, next + "second"},
                          {12, 1, max},
                          {21, 2, next + "two-two"},
                          {22, 2, next + "two-three"},
                          {42, 4, next + "four-three"},
                          {43, 4, max},
                          {99, 9, max},
                          {7, 1, max}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(titles->getNextSucessTex(c.id, c.line), c.text);
    }
    // The later of two titles of a line wins; a titleIndex 1 title changes only the texts.
    earned.report({22, 23});
    // The panel is not called here. It has to follow the report through the earned titles it was
    // created with.
    auto badge = dynamic_cast<ui::SuccessIcon*>(titles->slot(2)->getChildAt(0));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->LvCount(), 3);
    EXPECT_EQ(titles->slot(2)->filter(), nullptr);
    titles->showSuccessTxt(2);
    EXPECT_EQ(titles->introText(0), "two-three");
    titles->refreshSuccess({11});
    EXPECT_NE(titles->slot(1)->filter(), nullptr);
    // The next account starts from the first titles again, and so do the screen's badges.
    earned.clear();
    EXPECT_NE(titles->slot(2)->filter(), nullptr);
    EXPECT_EQ(dynamic_cast<ui::SuccessIcon*>(titles->slot(2)->getChildAt(0))->LvCount(), 1);
    EXPECT_EQ(titles->introText(0), "first &lt;b&gt;Ann&lt;/b&gt;");
    // The screen is given a title directly first, so that the reset has something to undo.
    screen->refreshSuccess({12});
    screen->recoveryToInit();
    EXPECT_NE(screen->badgeHolder(1)->filter(), nullptr);
    EXPECT_EQ(screen->touchtips(1), "first &lt;b&gt;Ann&lt;/b&gt;");
}

} // namespace
} // namespace kv::items
