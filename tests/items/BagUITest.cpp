/*
 * Runs the bag window and the batch picker over real layouts and item tables, with the world
 * outside replaced by a recorder. Bag notifications go into BagModel, and the window's cells are
 * then read back to see that they followed. Taps, drops and confirmations go the other way: they
 * end as commands in RecordingSurroundings, where no answer comes back, so the model changes only
 * when a test applies a notification itself. The picker tests add BatchUI on top of the same setup
 * and watch its count, labels and callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "game/item/BagModel.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "items/BagCells.h"
#include "items/BagUI.h"
#include "items/BatchUI.h"
#include "kit/Button.h"
#include "kit/ScrollBar.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "net/messages/records/playerBag.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "shell/services/ConsumeEnum.h"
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
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using testkit::readContent;

using namespace net::messages;

// Keeps what the bag asks of the outside in plain lists and answers from two settings, gold_ and
// tenTimes, which a test may change between steps.
class RecordingSurroundings : public BagSurroundings {
public:
    void send(const net::NetCommandPtr& command) override { sent.push_back(command); }
    bool checkPlayerGold(std::int32_t gold) override
    {
        // The amount is noted before it is judged, so a refused purchase leaves its trace here
        // too.
        goldAsked.push_back(gold);
        return gold <= gold_;
    }
    // Both ends count, at 10 gold a cell: from 40 to 45 is six cells and costs 60.
    std::int32_t getOpenBagCost(std::int32_t from, std::int32_t to) override { return (to - from + 1) * 10; }
    bool isTenTimesClear() override { return tenTimes; }
    void attachTopBar(std::string_view windowName) override { topBars.emplace_back(windowName); }
    // Picks the commands of one message type out of the list. The pointers lead to the commands
    // held by sent, so they are good only while those stay in it.
    template <class M>
    std::vector<const M*> sentOf() const
    {
        return kv::test::pointersOf<M>(sent);
    }
    std::vector<net::NetCommandPtr> sent;
    std::vector<std::int32_t> goldAsked;
    std::vector<std::string> topBars;
    std::int32_t gold_ = 1000;
    bool tenTimes = false;
};

// The bag and the picker over the demo layouts, language pack and item tables, with the window system's boxes.
class BagWindows : public testkit::BoxedWindowsFixture {
protected:
    // The order matters: the layouts, boxes, language pack and item tables come first, and the
    // windows that draw on them are created after that.
    void SetUp() override
    {
        layer = kv::test::startWindowLayer(fixture);
        for (const std::string_view layout : {BagUI::LAYOUT, BatchUI::LAYOUT})
            ASSERT_TRUE(ui::LayoutLibrary::add(layout, readContent("ui/layout/" + std::string(layout) + ".json")));
        testkit::startBoxes(uiEnvironment, juggler,
                            [](const ui::LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
                                // Plain quads are enough for the other controls, but the picker's
                                // tests read and set the value and page of its scroll bar, so that
                                // one has to be a real kit::ScrollBar.
                                if (child.base != ui::LayoutBase::ScrollBar)
                                    return testkit::quadSkins(child);
                                auto bar = std::make_shared<kit::ScrollBar>();
                                bar->setDirection(ui::KvUIScrollBarBase::of(child).direction.value_or(""));
                                return bar;
                            });
        // A fatal assertion inside a helper returns from that helper alone; this wrapper makes
        // SetUp stop as well instead of going on without texts.
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoPack());
        for (const std::string_view table : game::GameItemManager::TABLES) {
            rapidjson::Document doc;
            ASSERT_EQ(base::JSONUtil::parse(doc, readContent(std::string(table))), "");
            game::GameItemManager::addItemConfig(&doc);
        }
        // Lets icons look up an item code in the tables just loaded, so it is set before the bag
        // and its icons exist.
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        // The bag works on the fixture's own surroundings and model, which is why the tests can
        // change them afterwards and see the window react.
        bag = ui::KvUIBase::create<BagUI>(surroundings, model);
        ui::KvUIManager::regUI(BagUI::REG_UI_NAME, bag);
    }
    // Lets go of the bag while the surroundings and the model it was created with still stand.
    void TearDown() override { bag.reset(); }
    // Looks the box up afresh on each call. The result is null when no such box is registered or
    // when the name belongs to another type.
    std::shared_ptr<ui::ConfirmBoxUI> confirm() const
    {
        return std::dynamic_pointer_cast<ui::ConfirmBoxUI>(
            ui::KvUIManager::getRegedUIInstance(ui::ConfirmBoxUI::REG_UI_NAME));
    }
    std::string toastText() const
    {
        auto toast = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
            ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
        // Without a toast the text is empty, so a search for a number in it fails as a normal
        // expectation rather than through a null pointer.
        return toast ? toast->textvalue() : std::string();
    }
    // Fires the button's TRIGGERED event directly, without a touch passing over the stage. On a
    // null target the assertion leaves this helper only; the calling test goes on, marked as
    // failed.
    static void trigger(scene::DisplayObject* target)
    {
        ASSERT_NE(target, nullptr);
        scene::Event event(scene::Event::TRIGGERED);
        target->dispatchEvent(event);
    }
    // Runs one condition written as JSON through ConditionManager, which is how the bag's named
    // conditions are reached here. The document lives only for this call; the result is returned
    // by value.
    game::ConditionResult check(const char* json)
    {
        rapidjson::Document condition;
        EXPECT_EQ(base::JSONUtil::parse(condition, json), "");
        return game::ConditionManager::checkConditionMap(&condition);
    }

    kv::test::TestUiEnvironment uiEnvironment;
    std::shared_ptr<scene::Sprite> layer;
    RecordingSurroundings surroundings;
    // The run's bag, which the window draws.
    game::BagModel model;
    std::shared_ptr<BagUI> bag;
    // The icons read the item store's rows.
    kv::test::TestIconTables iconTables;
};

TEST_F(BagWindows, CellsAreLaidOutFourByFourAndNamedByBagIndex)
{
    // Cell 17 is the second cell of the second page, since a page holds 16. Its position is
    // counted within the page, so it stands in the first row, one column in.
    const scene::Point at = BagUI::slotPosition(17);
    EXPECT_DOUBLE_EQ(at.x, 128.35);
    EXPECT_DOUBLE_EQ(at.y, 8);
    // Six pages of 16 cells. All of them exist from the start, whatever the capacity is.
    ASSERT_EQ(bag->bagIconAnchorList().size(), 96u);
    const auto& slot = bag->bagIconAnchorList()[17];
    EXPECT_EQ(slot->name(), "bagSlot17");
    EXPECT_DOUBLE_EQ(slot->x(), 128.35);
    EXPECT_NE(slot->parent(), nullptr) << "on its page";
    // No capacity has been set yet, so the cell is locked.
    EXPECT_TRUE(slot->isDisabled());
}

TEST_F(BagWindows, ShowingTheBagPutsTheTopBarOverIt)
{
    // Creating and registering the window is not enough to attach the bar; that waits for the
    // window to be shown.
    EXPECT_TRUE(surroundings.topBars.empty());
    ui::KvUIManager::showUI(BagUI::REG_UI_NAME);
    ASSERT_TRUE(bag->thisUiIsShow());
    EXPECT_EQ(surroundings.topBars, std::vector<std::string>{"bagUI"});
}

// The top bar stands over the bag's top edge; the close button starts below the bar's lowest child.
TEST(BagLayout, TheTopBarLeavesTheCloseButtonUncovered)
{
    // Returns the highest top and the lowest bottom among a layout's direct children, or of the
    // one child named in `only`. An empty name takes them all in.
    const auto bottomOf = [](const std::string& layout, std::string_view only) {
        rapidjson::Document doc;
        EXPECT_EQ(base::JSONUtil::parse(doc, readContent("ui/layout/" + layout + ".json")), "") << layout;
        double bottom = 0, top = 1e9;
        for (const auto& child : doc["children"].GetArray()) {
            if (!only.empty() && base::JSONUtil::getStr(&child, {"name"}) != only)
                continue;
            bottom = std::max(bottom,
                              base::JSONUtil::getNumber(&child, {"y"}) + base::JSONUtil::getNumber(&child, {"height"}));
            top = std::min(top, base::JSONUtil::getNumber(&child, {"y"}));
        }
        return std::pair{top, bottom};
    };
    const double barBottom = bottomOf("commonTopMC", "").second;
    // The bag's layout is drawn about the stage's centre.
    const double closeTop = 768.0 / 2 + bottomOf("BagUIMC", "cmdClose").first;
    EXPECT_GE(closeTop, barBottom);
}

TEST_F(BagWindows, NotificationsFillTheCellsAndTheCapacityUnlocksThem)
{
    model.setEnabledBagCount(30);
    model.apply(testkit::bagNotify({{5, "potionRed", 3}}));
    // A notification states what a cell now holds, not what is added: 3 and then 7 leaves 7, not
    // 10.
    model.apply(testkit::bagNotify({{5, "potionRed", 7}}));
    EXPECT_EQ(model.getBagItemCount("potionRed"), 7);
    // The cell's index is entered once per notification, so 5 stands here twice. The item count
    // must not be worked out by adding up these entries, or the stack of 7 would count double.
    EXPECT_EQ(model.bagItemAnchorageMap().at("potionRed"), (std::vector<std::int32_t>{5, 5}));
    ASSERT_NE(bag->getIconItemByBagIndex(5), nullptr);
    EXPECT_EQ(bag->getIconItemByBagIndex(5)->itemCount(), 7);
    EXPECT_EQ(bag->getIconItemByBagIndex(5)->atBagIndex(), 5);
    model.apply(testkit::bagNotify({{5, "oreIron", 2}}));
    EXPECT_EQ(model.getBagItemCount("potionRed"), 0);
    EXPECT_EQ(model.getBagItemCount("oreIron"), 2);
    // Another item in the cell removes both entries of 5, but the item's key stays in the map with
    // an empty list, which is why at() does not throw.
    EXPECT_TRUE(model.bagItemAnchorageMap().at("potionRed").empty());

    PlayerBagItemCheckNotify ten = testkit::bagNotify({});
    for (std::uint32_t i = 10; i < 20; ++i)
        ten.items.push_back(testkit::bagNotify({{i, "oreGold", 1}}).items[0]);
    model.apply(ten);
    // Cell 5 and cells 10 to 19 are taken, eleven of the 30 open ones, which leaves 19.
    EXPECT_EQ(model.emptyBagCount(), 19);
    model.setEnabledBagCount(40);
    EXPECT_EQ(model.emptyBagCount(), 29) << "counted against what the cells hold";
    // Capacity is a count and cells are numbered from 0: with 40 open, 39 is the last free to use
    // and 40 the first locked.
    EXPECT_FALSE(bag->bagIconAnchorList()[39]->isDisabled());
    EXPECT_TRUE(bag->bagIconAnchorList()[40]->isDisabled());
    EXPECT_EQ(bag->getIconItemByBagIndex(96), nullptr);
    // Index 96 lies one past the last cell and is passed over, so the iron count stays at 2. The
    // null code stands for an empty cell, and cell 6 was empty already.
    model.apply(testkit::bagNotify({{96, "oreIron", 1}, {6, nullptr}}));
    EXPECT_EQ(model.getBagItemCount("oreIron"), 2);

    // Asking for one cell more than the 29 free fails and raises a toast naming the number wanted;
    // asking for exactly 29 passes.
    EXPECT_FALSE(checkEmptyBagCount(model, 30));
    EXPECT_NE(toastText().find("30"), std::string::npos);
    EXPECT_TRUE(checkEmptyBagCount(model, 29));

    // The next account finds an empty, locked bag.
    model.clear();
    // The model and the window are reset separately: clear() empties the data, and this call puts
    // the cells back to their first state.
    bag->recoveryToInit();
    EXPECT_EQ(model.getBagItemCount("oreIron"), 0);
    EXPECT_EQ(bag->getIconItemByBagIndex(5), nullptr);
    EXPECT_TRUE(bag->bagIconAnchorList()[0]->isDisabled());
}

TEST_F(BagWindows, ALockedCellOffersTheCellsUpToItAndSendsTheLastOne)
{
    model.setEnabledBagCount(40);
    bag->onLockedSlotTap(30); // open: nothing
    EXPECT_FALSE(confirm() && confirm()->thisUiIsShow());
    // Cells 0 to 39 are open, so this tap asks for 40 to 45: six cells, 60 gold. Cells cannot be
    // skipped, so the ones before the tapped cell are part of the offer.
    bag->onLockedSlotTap(45);
    ASSERT_TRUE(confirm());
    const std::string text = confirm()->txtContent()->text();
    EXPECT_NE(text.find("6"), std::string::npos) << text;
    EXPECT_NE(text.find("60"), std::string::npos) << text;
    EXPECT_TRUE(surroundings.sent.empty());
    trigger(confirm()->buttonYes());
    // The gold is checked once, and only after the player agreed; the tap itself just opens the
    // question.
    EXPECT_EQ(surroundings.goldAsked, (std::vector<std::int32_t>{60}));
    const auto opened = surroundings.sentOf<PlayerOpenBagRequest>();
    ASSERT_EQ(opened.size(), 1u);
    // The request carries the tapped cell's index, counted from 0, and not the number of cells
    // bought.
    EXPECT_EQ(opened[0]->toIndex, 45u);
    // Short of gold: nothing is sent.
    surroundings.gold_ = 5;
    // Cells 40 and 41 cost 20, more than the 5 left. The model still has 40 open cells, because no
    // answer to the first request was applied.
    bag->onLockedSlotTap(41);
    trigger(confirm()->buttonYes());
    EXPECT_EQ(surroundings.sentOf<PlayerOpenBagRequest>().size(), 1u);
}

TEST_F(BagWindows, SwipesOfTwentyTurnThePageWithinTheBag)
{
    for (const testkit::SwipeCase& c : testkit::swipeCases(game::BagModel::PAGE_COUNT)) {
        SCOPED_TRACE(c.what);
        // Each case sets its own starting page, so the result of one swipe does not carry over
        // into the next.
        bag->showScreen(c.start);
        bag->swipe({200, 100}, {200 + c.dx, 100});
        EXPECT_EQ(bag->currentBagScreenIndex(), c.page);
        ASSERT_EQ(bag->getIconAnchorage()->size(), 16u);
        // The anchorage in use is the current page's 16 cells, taken from the full list: page 2
        // would begin at cell 32.
        EXPECT_EQ(bag->getIconAnchorage()->front().get(), bag->bagIconAnchorList()[c.page * 16].get());
    }
}

TEST_F(BagWindows, SortAndDropsBetweenCellsAreRequests)
{
    model.setEnabledBagCount(40);
    model.apply(testkit::bagNotify({{2, "potionRed", 3}}));
    trigger(bag->findChild("buttonSort"));
    EXPECT_EQ(surroundings.sentOf<PlayerBagSortRequest>().size(), 1u);
    auto icon = std::static_pointer_cast<ui::UIIconItemBase>(bag->bagIconAnchorList()[2]->uiIcon());
    ASSERT_TRUE(icon);
    // Plays the end of a drag: the icon from cell 2 is let go over cell 7 of the same bag. The
    // source index in the request comes from the icon's cell, the target index from the slot.
    bag->onIconDragIn(icon, bag.get(), bag->bagIconAnchorList()[7]);
    const auto moves = surroundings.sentOf<PlayerBagItemMoveRequest>();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]->formIndex, 2u);
    EXPECT_EQ(moves[0]->toIndex, 7u);
    EXPECT_EQ(model.getBagItemCount("potionRed"), 3) << "nothing moves before the world answers";
}

TEST_F(BagWindows, TheBagsNamedConditions)
{
    model.setEnabledBagCount(5);
    // One of five cells is taken, so four are free; the space conditions below are measured
    // against that.
    model.apply(testkit::bagNotify({{0, "potionRed", 3}}));
    struct Case {
        const char* condition;
        bool passes;
        const char* detail; // a part of the fail text
    };
    // The names differ at equality. With three potions, hasMoreItemAny passes at 3, so it means at
    // least; notHasMoreItemAny also passes at 3, so it means no more than. A failed hasMoreItems
    // names the item that is short, in the language of the tables.
    const Case cases[] = {
        {R"({"notHasMoreItemAny": {"potionRed": 3}})", true, ""},
        {R"({"hasMoreItemAny": {"potionRed": 3}})", true, ""},
        {R"({"hasMoreItemAny": {"potionRed": 4}})", false, ""},
        {R"({"hasMoreItems": {"potionRed": 3, "oreIron": 1}})", false, "铁矿石"},
        {R"({"notHasMoreItems": {"potionRed": 4}})", true, ""},
        {R"({"hasItems": ["potionRed"]})", true, ""},
        {R"({"hasNoItems": ["potionRed"]})", false, ""},
        {R"({"hasAnyItem": ["oreIron", "potionRed"]})", true, ""},
        {R"({"hasNoAnyItem": ["potionRed"]})", false, ""},
        {R"({"bagSpaceGE": 4})", true, ""},
        {R"({"bagSpaceLE": 3})", false, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        const game::ConditionResult result = check(c.condition);
        EXPECT_EQ(result.result, c.passes);
        if (!c.passes)
            EXPECT_NE(result.failDetail.find(c.detail), std::string::npos) << result.failDetail;
        else
            EXPECT_EQ(result.failDetail, "");
    }
    model.setEnabledBagCount(6);
    model.apply(testkit::bagNotify({}));
    ASSERT_EQ(model.emptyBagCount(), 5);
    // With ten-times clearing on, more room is demanded than the condition states: 2 are asked for
    // and 5 are free, yet it fails, and the text speaks of 6.
    surroundings.tenTimes = true;
    const game::ConditionResult swept = check(R"({"bagSpaceGE": 2})");
    EXPECT_FALSE(swept.result);
    EXPECT_NE(swept.failDetail.find("6"), std::string::npos) << swept.failDetail;
}

// The same ten names over a fuller bag: two cells of three gems, twenty-six of ore, two cells free.
TEST_F(BagWindows, TheTenConditionsCountAndCompareTheWholeBag)
{
    model.setEnabledBagCount(30);
    PlayerBagItemCheckNotify full = testkit::bagNotify({});
    // Cells 0 and 1 hold gems and the other 26 ore, three in each: 6 gems and 78 ore in all.
    // Counts have to be summed over cells, since no single cell holds 6 gems.
    for (std::uint32_t i = 0; i < 28; ++i)
        full.items.push_back(testkit::bagNotify({{i, i < 2 ? "gem" : "ore", 3}}).items.front());
    model.apply(full);
    ASSERT_EQ(model.emptyBagCount(), 2);
    struct Case {
        const char* condition;
        bool passes;
    };
    // Pairs on both sides of a limit fix each comparison: notHasMoreItems fails at 6 gems and
    // passes at 7, so it means fewer than, while notHasMoreItemAny passes at 6 and fails at 5. An
    // empty hasMoreItems asks for nothing and passes. An absent item wanted 0 times does not
    // satisfy hasMoreItemAny.
    const Case cases[] = {
        {R"({"hasMoreItems": {"gem": 7}})", false},
        {R"({"hasMoreItems": {"gem": 6}})", true},
        {R"({"hasMoreItems": {}})", true},
        {R"({"hasMoreItemAny": {"gem": 6}})", true},
        {R"({"hasMoreItemAny": {"gem": 7, "x": 0}})", false},
        {R"({"notHasMoreItems": {"gem": 6}})", false},
        {R"({"notHasMoreItems": {"gem": 7}})", true},
        {R"({"notHasMoreItemAny": {"gem": 6}})", true},
        {R"({"notHasMoreItemAny": {"gem": 5}})", false},
        {R"({"hasItems": ["gem", "ore"]})", true},
        {R"({"hasItems": ["gem", "none"]})", false},
        {R"({"hasNoItems": ["none"]})", true},
        {R"({"hasAnyItem": ["none", "ore"]})", true},
        {R"({"hasNoAnyItem": ["gem", "ore"]})", false},
        {R"({"bagSpaceGE": 2})", true},
        {R"({"bagSpaceGE": 3})", false},
        {R"({"bagSpaceLE": 2})", true},
        {R"({"bagSpaceLE": 1})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(check(c.condition).result, c.passes);
    }
}

TEST_F(BagWindows, TheTutorialFindsAnItemByItsCode)
{
    model.setEnabledBagCount(40);
    model.apply(testkit::bagNotify({{17, "oreGold", 1}}));
    bag->showScreen(0);
    // The item lies on page 1 while page 0 is showing. The bag still answers, but with an x of
    // -1000, so a found item that is out of view can be told from an unknown code, which gives no
    // point at all.
    const auto away = bag->getElementPoint("oreGold");
    ASSERT_TRUE(away);
    EXPECT_EQ(away->x, -1000);
    bag->showScreen(1);
    if (scene::Juggler* ui = engine::JugglerManager::uiJuggler())
        ui->advanceTime(1); // the page has slid in
    scene::Point result;
    // The point comes back both as the return value and through the optional second argument, and
    // the two must agree.
    const auto here = bag->getElementPoint("oreGold", &result);
    ASSERT_TRUE(here);
    EXPECT_EQ(result.x, here->x);
    // The cell's centre in the window: the page's place plus the cell's.
    EXPECT_NEAR(here->x, bag->findChild("scrNavBagItem")->x() + 128.35 + 50, 1e-9);
    // The 8 is the cell's place within its page, and 50 is half a cell.
    EXPECT_NEAR(here->y, bag->findChild("scrNavBagItem")->y() + 8 + 50, 1e-9);
    EXPECT_FALSE(bag->getElementPoint("never"));
}

class BatchPicker : public BagWindows {
protected:
    // The base must run first: it loads the picker's layout and starts the window system that
    // regUI needs here.
    void SetUp() override
    {
        BagWindows::SetUp();
        picker = ui::KvUIBase::create<BatchUI>();
        ui::KvUIManager::regUI(BatchUI::REG_UI_NAME, picker);
    }
    void TearDown() override
    {
        picker.reset();
        BagWindows::TearDown();
    }
    std::shared_ptr<BatchUI> picker;
};

TEST_F(BatchPicker, ASaleStartsAtTheWholeStack)
{
    // A sale offers the stack of 7 at once, at 10 gold each, so the total begins at 70. The scroll
    // bar has to be moved along with the count, or the two would disagree from the start.
    picker->showBatch(BatchUI::DoneFun{}, {}, "potionRed", nullptr, 7, BatchUI::SHOW_TYPE_SALE,
                      BatchUI::PRICE_MODE_GOLD, 10);
    EXPECT_EQ(picker->countValue(), 7);
    EXPECT_EQ(picker->txtNum()->text(), "7/7");
    EXPECT_EQ(picker->txtTwo()->text(), "70");
    EXPECT_DOUBLE_EQ(picker->scrollBar()->value(), 7);
    EXPECT_FALSE(picker->txtDeyTwo()->text().empty());
    EXPECT_FALSE(picker->cmdButton()->label().empty());
}

TEST_F(BatchPicker, APurchaseOfTwoStepsByATenth)
{
    picker->showBatch(BatchUI::DoneFun{}, {}, "potionRed", nullptr, 2, BatchUI::SHOW_TYPE_BUY,
                      BatchUI::PRICE_MODE_MONEY, 15);
    // Unlike a sale, a purchase begins at one piece, so the total shown is the price of a single
    // item.
    EXPECT_EQ(picker->countValue(), 1);
    EXPECT_EQ(picker->txtTwo()->text(), "15");
    EXPECT_DOUBLE_EQ(picker->scrollBar()->page(), 0.1);
    // The bar moves in fractions but the count is whole: 1.9 is cut to 1, and only on reaching 2
    // does the count rise.
    picker->scrollBar()->setValue(1.9);
    EXPECT_EQ(picker->countValue(), 1);
    picker->scrollBar()->setValue(2);
    EXPECT_EQ(picker->countValue(), 2);
    EXPECT_EQ(picker->txtNum()->text(), "2/2");
    // Other show types and price modes leave the labels empty and show no currency.
    picker->showBatch(BatchUI::DoneFun{}, {}, "potionRed", nullptr, 2, "other", "price_mode_other", 1);
    // The same picker showed a purchase just before, so the labels must be cleared on each opening
    // and not merely left unset.
    EXPECT_EQ(picker->txtDeyTwo()->text(), "");
    EXPECT_EQ(picker->cmdButton()->label(), "");
}

TEST_F(BatchPicker, ConfirmCallsBackWithTheOpenersArgumentsThenTheCount)
{
    std::vector<std::string> calls;
    // Joins the callback's arguments into one line. The pointer form of any_cast gives null on
    // another type instead of throwing, and it matches exact types only, so the opener's texts
    // must be std::string and the count std::int32_t to show up here.
    const auto record = [&](const BatchUI::Args& args) {
        std::string line;
        for (const auto& arg : args) {
            if (const auto* text = std::any_cast<std::string>(&arg))
                line += *text + ",";
            else if (const auto* count = std::any_cast<std::int32_t>(&arg))
                line += std::to_string(*count);
        }
        calls.push_back(line);
    };
    picker->showBatch(record, {std::string("A"), std::string("B")}, "potionRed", nullptr, 5, BatchUI::SHOW_TYPE_BUY,
                      BatchUI::PRICE_MODE_GOLD, 3);
    picker->checkInputValue(3);
    // Cleared after the picker has opened, so that the label found further down can come only from
    // the confirmation.
    game::LocalPlayerManager::recordPurchaseTemp("");
    trigger(picker->cmdButton());
    picker->showBatch(record, {}, "potionRed", nullptr, 5, BatchUI::SHOW_TYPE_BUY, BatchUI::PRICE_MODE_MONEY, 3);
    EXPECT_EQ(game::LocalPlayerManager::purchaseTemp(), std::string(shell::ConsumeEnum::SHOP_BUY));
    // Cleared again, because the gold purchase left its label and the money purchase must be seen
    // to add none.
    game::LocalPlayerManager::recordPurchaseTemp("");
    picker->checkInputValue(3);
    trigger(picker->cmdButton());
    // The count is put after the opener's own arguments; with none given, it is the only one.
    EXPECT_EQ(calls, (std::vector<std::string>{"A,B,3", "3"}));
    EXPECT_EQ(game::LocalPlayerManager::purchaseTemp(), "") << "money purchases record no gold label";
    // Closed otherwise: no call.
    picker->showBatch(record, {}, "potionRed", nullptr, 5, BatchUI::SHOW_TYPE_BUY, BatchUI::PRICE_MODE_GOLD, 3);
    // Closing the picker without its button must drop the callback unused, so the number of calls
    // stays at two.
    picker->closeBatch();
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace
} // namespace kv::items
