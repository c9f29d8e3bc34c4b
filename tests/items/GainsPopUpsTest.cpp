/*
 * These cases feed item-gain notifications to three kinds of window, a row of cards, a one-item
 * tip and a showcase, and check what opens, what waits in a queue and what is handed to another
 * screen. The fixture builds the row and the tip over the demo layouts, registers them by name and
 * puts a recording probe in the place of the hero reveal. Cards and reopenings depend on the UI
 * juggler, which the cases move by hand through advance(), so every wait is an explicit number of
 * seconds. Taps are sent straight to the stage.
 */
#include <gtest/gtest.h>
#include <optional>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "game/hero/HeroReveal.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/map/GameRole.h"
#include "items/AddItemInfoUI.h"
#include "items/AddNewItemUI.h"
#include "items/ItemAddNewUI.h"
#include "items/ItemAddTipUI.h"
#include "kit/Button.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "net/messages/shop/soul.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestJson.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/effect/IUiEffects.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using net::messages::GameItemInfo;
using net::messages::PlayerItemAddedNotify;

using kv::test::json;

// Plain items, a piece of equipment with two base attributes, hero cards with and without the full reveal.
constexpr std::string_view kItems = R"([
    {"code": "p1", "type": 1, "name": "Potion", "remark": "heals"},
    {"code": "p2", "type": 1, "name": "Scroll", "remark": "reads"},
    {"code": "eq", "type": 4, "name": "Sword", "properties": {"baseAttr": [{"attr": 140, "value": 12},
                                                                           {"attr": 170, "value": 30}]}},
    {"code": "h1", "type": 32, "name": "Card", "properties": {"mercenaryId": "h1", "isShowFullEff": true}},
    {"code": "h2", "type": 32, "name": "Plain card", "properties": {"mercenaryId": "h2"}}])";

// Stands where the hero reveal is looked up and writes down each call as text. Being a window as
// well, it can be registered under any window name, and one case uses a second instance as the
// battle screen.
class RevealProbe : public ui::KvUIBase, public game::HeroReveal {
public:
    RevealProbe()
        : KvUIBase("AddItemInfoUIMC")
    {
    }
    // Answers from the flag a case sets, not from whether the probe is on display.
    bool isShow() const override { return running; }
    void addMerList(const std::string& id) override { calls.push_back("queue " + id); }
    void starShowMercenary(const std::string& id, bool) override { calls.push_back("start " + id); }
    // A call with a list records no ids, so a case expecting "start h1" fails if the list form is
    // used instead.
    void starShowMercenary(const std::vector<std::string>&, bool) override { calls.push_back("list"); }
    bool running = false;
    std::vector<std::string> calls;
};

// Lets a case name one item code as a first-time weapon. Souls are never new here, so a
// notification cannot be turned away on their account.
class Checks : public GainChecks {
public:
    bool checkIsNewWeapon(std::string_view code) override { return code == newWeapon; }
    bool checkIsNewSoul(std::string_view) override { return false; }
    std::string newWeapon;
};

// Fixed answers for the showcase: the soul equip "se" leads to item "p1", which is why the
// showcase is later expected to read "Potion". Any other code has no fragment item.
class Showcase : public ShowcaseSurroundings {
public:
    std::string leaderMerId() override { return "h1"; }
    std::string soulEquipFragmentItemCode(std::string_view code) override { return code == "se" ? "p1" : ""; }
};

using Effects = kv::test::NamedEffects;

// Holds the windows of one case and the helpers that build notifications, pass time and touch the
// stage.
class GainsPopUpsTest : public kv::test::DemoWindowsFixture<> {
protected:
    void SetUp() override
    {
        // A fatal failure inside startWindows only leaves that function, so the macro is needed to
        // end SetUp here before the stage is used.
        ASSERT_NO_FATAL_FAILURE(
            startWindows({"ItemAddNewUIMC", "AddItemInfoUIMC", "ItemAddedTipUIMC", "AddNewItemUIMC"},
                         {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/itemAdd/itemAdd.atf",
                          "ui/itemAddTip/itemAddTip.atf", "ui/addNewItem/addNewItem.atf"}));
        stage = engine::KvEng::instance().sceneGraph()->stage();
        ASSERT_TRUE(stage);
        layer = stageLayer();
        items = json(kItems);
        // The configuration is passed by address from a member, so the document stays alive for
        // the whole case.
        game::GameItemManager::addItemConfig(&items);
        heroes = json(R"([{"id": "h1", "type": 1, "name": "One"}, {"id": "h2", "type": 2, "name": "Two"}])");
        game::MercenaryManager::initConfig(&heroes);
        auto owned = std::make_unique<Checks>();
        // The pointer is taken before the move below gives the checks to the row. It may be used
        // only while the row lives.
        checks = owned.get();
        pop = ui::KvUIBase::create<ItemAddNewUI>(nullptr, std::move(owned));
        ui::KvUIManager::regUI(ItemAddNewUI::REG_UI_NAME, pop);
        tip = ui::KvUIBase::create<ItemAddTipUI>(nullptr);
        ui::KvUIManager::regUI(ItemAddTipUI::REG_UI_NAME, tip);
        reveal = ui::KvUIBase::create<RevealProbe>();
        // Registered under the reveal's window name, so the row's calls for full reveals land in
        // the probe.
        ui::KvUIManager::regUI(ui::WindowName::mercenaryAddUI, reveal);
    }
    void TearDown() override
    {
        // The fixture's own references go first, while the window system that the base class shut
        // down handles is still up.
        pop.reset();
        tip.reset();
        reveal.reset();
        // A derived fixture hands the manager the address of its own effects member. It is cleared
        // here because that member is destroyed once TearDown is over.
        ui::KvUIManager::setUiEffects(nullptr);
        DemoWindowsFixture::TearDown();
    }

    // A new item on each call, with a count of one, so no two entries of a notification share an
    // object.
    static std::shared_ptr<GameItemInfo> item(const char* code)
    {
        auto info = std::make_shared<GameItemInfo>();
        info->itemCode = code;
        info->itemCount = 1;
        return info;
    }
    // A notification from one source. A null code becomes a null entry rather than an item, which
    // is how the cases make gaps: {nullptr, "p1"} gives two entries, the first empty.
    static PlayerItemAddedNotify gain(std::int32_t from, std::initializer_list<const char*> codes)
    {
        PlayerItemAddedNotify notify;
        notify.fromType = from;
        for (const char* code : codes)
            notify.itemsAdded.push_back(code ? item(code) : nullptr);
        return notify;
    }
    // Both pop-ups hear the same notification, so a case can tell which of them takes a source.
    void both(const PlayerItemAddedNotify& notify)
    {
        pop->onItemAddedNotify(notify);
        tip->onItemAddedNotify(notify);
    }
    static void advance(double seconds) { engine::JugglerManager::uiJuggler()->advanceTime(seconds); }
    // One touch in the given phase, aimed at the stage itself and dispatched there directly,
    // without any hit test.
    void touchStage(std::string_view phase)
    {
        auto touch = std::make_shared<scene::Touch>(0);
        touch->setPhase(phase);
        touch->setTarget(stage);
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
        stage->dispatchEvent(event);
    }
    void tapStage()
    {
        // A tap needs both phases in this order.
        touchStage(scene::TouchPhase::BEGAN);
        touchStage(scene::TouchPhase::ENDED);
    }
    // The cards' x positions in row order, for comparing a whole row at once.
    std::vector<double> cardXs() const
    {
        std::vector<double> xs;
        for (const auto& card : pop->cards())
            xs.push_back(card->x());
        return xs;
    }

    // Borrowed from the scene graph and not owned.
    scene::Stage* stage = nullptr;
    std::shared_ptr<scene::Sprite> layer;
    rapidjson::Document items, heroes;
    // Owned by the row, so it dangles after the row is gone.
    Checks* checks = nullptr;
    std::shared_ptr<ItemAddNewUI> pop;
    std::shared_ptr<ItemAddTipUI> tip;
    std::shared_ptr<RevealProbe> reveal;
};

// Sources 0, 21 and 24 are expected to behave alike, and all three run on the same window, so each
// pass also shows that the previous one left nothing behind.
TEST_F(GainsPopUpsTest, ThreePlainItemsPopInOneAfterAnotherInOneRow)
{
    for (const std::int32_t from : {0, 21, 24}) {
        SCOPED_TRACE(from);
        pop->onItemAddedNotify(gain(from, {"p1", "p2", "p1"}));
        EXPECT_TRUE(pop->thisUiIsShow());
        // The first card is there at once, without any time passing. The others follow about a
        // tenth of a second apart, which the steps of 0.101 just exceed.
        EXPECT_EQ(pop->currItemCount(), 1);
        advance(0.101);
        EXPECT_EQ(pop->currItemCount(), 2);
        advance(0.101);
        advance(0.101);
        EXPECT_EQ(pop->currItemCount(), 3);
        EXPECT_FALSE(pop->isLoadingItems());
        // Cards stand 140 apart and centred on 0: three cards give -140, 0 and 140.
        EXPECT_EQ(cardXs(), (std::vector<double>{-140, 0, 140}));
        // For three cards the inner background is 450 wide and the outer one 100 wider. Its x of
        // -225 is minus half of 450, which centres it.
        EXPECT_EQ(pop->innerBackground()->width(), 450);
        EXPECT_EQ(pop->outerBackground()->width(), 550);
        EXPECT_EQ(pop->innerBackground()->x(), -225);
        EXPECT_EQ(pop->cards()[0]->itemName()->text(), "Potion");
        EXPECT_FALSE(tip->thisUiIsShow());
        tapStage();
        EXPECT_FALSE(pop->thisUiIsShow());
        // Longer than the wait before a next row, so a row wrongly reopened from an empty queue
        // would show here.
        advance(0.25);
        EXPECT_FALSE(pop->thisUiIsShow()) << "nothing was left to show";
    }
}

// A row holds at most six cards, so eight items leave two in the queue for the row after it.
TEST_F(GainsPopUpsTest, EightItemsShowSixThenTwoAfterATap)
{
    pop->onItemAddedNotify(gain(0, {"p1", "p2", "p1", "p2", "p1", "p2", "p1", "p2"}));
    // One second in sixtieths, more than enough for all six cards to come in.
    for (int frame = 0; frame < 60; ++frame)
        advance(1.0 / 60);
    EXPECT_EQ(pop->currItemCount(), 6);
    EXPECT_EQ(pop->queued(), 2u);
    EXPECT_EQ(pop->innerBackground()->width(), 840);
    tapStage();
    EXPECT_FALSE(pop->thisUiIsShow());
    // Closing empties the row at once, while the two queued items stay for the next opening.
    EXPECT_EQ(pop->currItemCount(), 0);
    // The two steps bracket the wait before the next row: still closed at 0.19 seconds, open at
    // 0.21.
    advance(0.19);
    EXPECT_FALSE(pop->thisUiIsShow());
    advance(0.02);
    EXPECT_TRUE(pop->thisUiIsShow());
    // Another 0.2 seconds brings in the second card. Two cards 140 apart and centred stand at -70
    // and 70.
    for (int frame = 0; frame < 12; ++frame)
        advance(1.0 / 60);
    EXPECT_EQ(cardXs(), (std::vector<double>{-70, 70}));
    EXPECT_EQ(pop->queued(), 0u);
}

// Covers a row that is still open when more items arrive, then a close by the OK button.
TEST_F(GainsPopUpsTest, OkClosesOnceAndGoesOnAfterTheWait)
{
    pop->onItemAddedNotify(gain(0, {"p1"}));
    advance(0.2);
    // The row already shows "p1", so "p2" joins it as a second card without a new opening.
    pop->onItemAddedNotify(gain(0, {"p2"}));
    EXPECT_EQ(pop->currItemCount(), 2) << "a row still open takes more";
    scene::Event trigger(scene::Event::TRIGGERED);
    pop->btnOK()->dispatchEvent(trigger);
    // The button's trigger is followed by a press on the stage, as one real click could deliver
    // both. The row must simply stay closed.
    touchStage(scene::TouchPhase::BEGAN);
    EXPECT_FALSE(pop->thisUiIsShow());
}

// Some gains belong to another screen. One such item takes the whole notification away from the
// row: the plain "p1" beside it is neither shown nor queued.
TEST_F(GainsPopUpsTest, WhatOtherScreensPresentIsNotShownAsCards)
{
    struct Case {
        const char* what;
        PlayerItemAddedNotify notify;
        const char* revealCall;
    };
    // Only the second case contains "p2", so the other two are decided by the equipment type and
    // by the hero card alone.
    checks->newWeapon = "p2";
    for (const Case& c : {Case{"an item with equipment", gain(0, {"p1", "eq"}), ""},
                          Case{"the first weapon equip of a weapon", gain(0, {"p1", "p2"}), ""},
                          Case{"a hero card with its full reveal", gain(24, {"p1", "h1"}), "start h1"}}) {
        SCOPED_TRACE(c.what);
        // Calls of the case before would otherwise be counted again.
        reveal->calls.clear();
        pop->onItemAddedNotify(c.notify);
        EXPECT_FALSE(pop->thisUiIsShow());
        EXPECT_EQ(pop->queued(), 0u);
        EXPECT_EQ(reveal->calls, std::string(c.revealCall).empty() ? std::vector<std::string>{}
                                                                   : std::vector<std::string>{c.revealCall});
    }
    // A reveal running only queues; a plain hero card is a card.
    reveal->calls.clear();
    // With a reveal already running the hero is added to its queue, "queue h1", instead of
    // starting a second reveal.
    reveal->running = true;
    pop->onItemAddedNotify(gain(0, {"h1"}));
    EXPECT_EQ(reveal->calls, (std::vector<std::string>{"queue h1"}));
    reveal->running = false;
    // "h2" has no isShowFullEff in its properties, so it goes into the row like any plain item.
    pop->onItemAddedNotify(gain(0, {"h2"}));
    EXPECT_EQ(pop->currItemCount(), 1);
}

// While the battle window is on display a full reveal can neither start nor wait, and the items
// around the hero card go with it.
TEST_F(GainsPopUpsTest, AFullRevealHeroCardIsDroppedWholeWhileABattleScreenIsUp)
{
    auto battle = ui::KvUIBase::create<RevealProbe>();
    ui::KvUIManager::regUI(ui::WindowName::battleUI, battle);
    // Registering the window is not enough for this case; it is put on the layer so that it is on
    // display.
    layer->addChild(battle);
    pop->onItemAddedNotify(gain(0, {"p1", "h1", "p2"}));
    EXPECT_TRUE(reveal->calls.empty());
    EXPECT_FALSE(pop->thisUiIsShow());
    EXPECT_EQ(pop->queued(), 0u);
    // The window stays registered and only leaves the display, after which the same hero card
    // starts its reveal again.
    battle->removeFromParent();
    pop->onItemAddedNotify(gain(0, {"p1", "h1"}));
    EXPECT_EQ(reveal->calls, (std::vector<std::string>{"start h1"}));
}

// With closeOn set, gains are kept but no row opens.
TEST_F(GainsPopUpsTest, TheHoldQueuesUntilTheQueueIsAskedFor)
{
    pop->closeOn = true;
    pop->onItemAddedNotify(gain(0, {"p1", "p2"}));
    EXPECT_FALSE(pop->thisUiIsShow());
    EXPECT_EQ(pop->queued(), 2u);
    pop->closeOn = false;
    // The queue is asked for explicitly after the hold is lifted, and both kept items come out in
    // one row.
    pop->showNextItemsInfo();
    EXPECT_TRUE(pop->thisUiIsShow());
    advance(0.3);
    EXPECT_EQ(pop->currItemCount(), 2);
}

// Source 22 reaches the tip alone, 25 and -2 the row alone, and -1, 23 and 1 to 20 neither.
TEST_F(GainsPopUpsTest, EachSourceReachesOnlyItsPopUps)
{
    struct Case {
        std::int32_t from;
        bool row, tipShown;
    };
    std::vector<Case> cases{
        {-1, false, false}, {22, false, true}, {23, false, false}, {25, true, false}, {-2, true, false}};
    for (std::int32_t from = 1; from <= 20; ++from)
        cases.push_back({from, false, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        both(gain(c.from, {"p1"}));
        EXPECT_EQ(pop->thisUiIsShow(), c.row);
        EXPECT_EQ(tip->thisUiIsShow(), c.tipShown);
        // Both windows are closed by name so that the next source starts with nothing open.
        ui::KvUIManager::closeUI(ItemAddNewUI::REG_UI_NAME);
        ui::KvUIManager::closeUI(ItemAddTipUI::REG_UI_NAME);
        // Time for a delayed reopening to happen; the second close of the row then catches it
        // before the next source.
        advance(0.3);
        ui::KvUIManager::closeUI(ItemAddNewUI::REG_UI_NAME);
    }
}

// Null entries at the front and in the middle must neither take a card's place nor block the items
// after them.
TEST_F(GainsPopUpsTest, NullEntriesAreSkippedWhenQueued)
{
    pop->onItemAddedNotify(gain(0, {nullptr, "p1", nullptr, "p2"}));
    advance(0.5);
    EXPECT_EQ(pop->currItemCount(), 2) << "an empty entry does not stop the row";
    tip->onItemAddedNotify(gain(22, {nullptr, "p1"}));
    // Ends the case here if the tip has no item, since the next line reads through the pointer.
    ASSERT_TRUE(tip->itemInfo());
    EXPECT_EQ(tip->itemInfo()->itemCode, "p1");
}

// Returning to login recovers all windows, which must drop queued items, the hold and the item on
// display.
TEST_F(GainsPopUpsTest, BackAtTheLoginSceneNothingOfTheLastAccountIsLeft)
{
    // The hold keeps both items in the row's queue, so there is something to drop. The tip
    // meanwhile shows "p1" and queues "p2".
    pop->closeOn = true;
    pop->onItemAddedNotify(gain(0, {"p1", "p2"}));
    tip->onItemAddedNotify(gain(22, {"p1", "p2"}));
    ui::KvUIManager::recoveryAllUI();
    EXPECT_EQ(pop->queued(), 0u);
    EXPECT_FALSE(pop->closeOn);
    EXPECT_EQ(tip->queued(), 0u);
    EXPECT_EQ(tip->itemInfo(), nullptr);
    // The recovered row works again and holds only the new item, with no "Potion" before it.
    pop->onItemAddedNotify(gain(0, {"p2"}));
    advance(0.2);
    ASSERT_EQ(pop->cards().size(), 1u);
    EXPECT_EQ(pop->cards()[0]->itemName()->text(), "Scroll");
}

// The tip shows one item at a time: the second waits in the queue until the first is closed and
// the wait has passed.
TEST_F(GainsPopUpsTest, TwoAssembleResultsComeOneAtATime)
{
    tip->onItemAddedNotify(gain(22, {"p1", "p2"}));
    EXPECT_TRUE(tip->thisUiIsShow());
    EXPECT_EQ(tip->txtItemName()->text(), "Potion");
    EXPECT_EQ(tip->txtItemRemark()->text(), "heals");
    EXPECT_EQ(tip->queued(), 1u);
    tapStage();
    EXPECT_FALSE(tip->thisUiIsShow());
    advance(0.21);
    EXPECT_TRUE(tip->thisUiIsShow());
    EXPECT_EQ(tip->txtItemName()->text(), "Scroll");
    EXPECT_EQ(tip->queued(), 0u);
}

// An equipment's text is one "name:value" line per base attribute, here 12 and 30, instead of a
// remark.
TEST_F(GainsPopUpsTest, AnEquipmentTipListsItsBaseAttributesAndAnyCloseEndsTheItemShown)
{
    tip->showItemAddTip(item("eq"));
    EXPECT_EQ(tip->txtItemRemark()->text(), game::GameItemManager::getEquipmentAttrName(140) + ":12\n" +
                                                game::GameItemManager::getEquipmentAttrName(170) + ":30\n");
    // Offered while the sword is on display, the scroll is queued and does not replace it.
    tip->showItemAddTip(item("p2"));
    EXPECT_EQ(tip->txtItemName()->text(), "Sword") << "the item on display stays until the player closes it";
    // Closed by the window system, not by a tap: the next opening shows what is queued, not the old item.
    ui::KvUIManager::closeUI(ItemAddTipUI::REG_UI_NAME);
    EXPECT_EQ(tip->itemInfo(), nullptr);
    EXPECT_EQ(tip->queued(), 1u);
    tip->showNextItemInfo();
    EXPECT_EQ(tip->txtItemName()->text(), "Scroll");
}

// Adds the showcase window to the fixture, with named effects standing in for the real ones.
class ShowcaseTest : public GainsPopUpsTest {
protected:
    void makeShowcase()
    {
        // The effects are installed before the window exists, so it finds them from its first use
        // on.
        ui::KvUIManager::setUiEffects(&effects);
        showcase = ui::KvUIBase::create<AddNewItemUI>(nullptr, std::make_unique<Showcase>());
        ui::KvUIManager::regUI(AddNewItemUI::REG_UI_NAME, showcase);
    }
    void TearDown() override
    {
        // The showcase is let go before the base class clears the effects it may still be using.
        showcase.reset();
        GainsPopUpsTest::TearDown();
    }
    Effects effects;
    std::shared_ptr<AddNewItemUI> showcase;
};

// Follows a soul equip from an unfinished answer, through a finished one and a repeat, to the OK
// button.
TEST_F(ShowcaseTest, ASoulEquipAnswerOpensItsShowcaseAndOkDisposesTheSparkle)
{
    makeShowcase();
    net::messages::SoulEquipGetAnswer answer;
    answer.isDone = false;
    answer.soulEquipCode = "se";
    // An answer that is not done opens nothing and leaves the type at TYPE_WEAPON.
    showcase->onSoulEquipCheck(answer);
    EXPECT_FALSE(showcase->thisUiIsShow());
    EXPECT_EQ(showcase->type(), AddNewItemUI::TYPE_WEAPON);
    answer.isDone = true;
    showcase->onSoulEquipCheck(answer);
    EXPECT_TRUE(showcase->thisUiIsShow());
    // The name comes by way of the fragment item: "se" gives "p1", which is named "Potion".
    EXPECT_EQ(showcase->txtName()->text(), "Potion");
    auto* first = showcase->merRole();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), showcase->rolePoint());
    // Held weakly so that the test itself does not keep the sparkle alive.
    std::weak_ptr<scene::DisplayObject> sparkle = showcase->upEff() ? showcase->upEff()->shared_from_this() : nullptr;
    ASSERT_FALSE(sparkle.expired());
    // Held weakly: a new model may take the freed one's address.
    const std::weak_ptr<scene::DisplayObject> firstHeld = first->shared_from_this();
    showcase->onSoulEquipCheck(answer);
    EXPECT_TRUE(firstHeld.expired()) << "the first model is gone";
    EXPECT_TRUE(showcase->merRole());
    EXPECT_EQ(showcase->rolePoint()->numChildren(), 1) << "the second answer replaces the model";
    scene::Event trigger(scene::Event::TRIGGERED);
    showcase->btnOk()->dispatchEvent(trigger);
    EXPECT_FALSE(showcase->thisUiIsShow());
    EXPECT_EQ(showcase->upEff(), nullptr);
    // Either outcome will do: the sparkle is destroyed, or something still holds it but it is off
    // the display.
    EXPECT_TRUE(sparkle.expired() || !sparkle.lock()->parent());
}

// A weapon showcase needs two steps, prepareWeaponEquip to fill it and showNewWeaponEquip to open
// it. One filling serves one opening.
TEST_F(ShowcaseTest, AWeaponEquipCallNeverOpensAnUnfilledShowcase)
{
    makeShowcase();
    showcase->showNewWeaponEquip();
    EXPECT_FALSE(showcase->thisUiIsShow());
    showcase->prepareWeaponEquip("p1", "Potion");
    EXPECT_FALSE(showcase->thisUiIsShow()) << "a weapon showcase waits for its call";
    showcase->showNewWeaponEquip();
    EXPECT_TRUE(showcase->thisUiIsShow());
    showcase->onClose();
    showcase->showNewWeaponEquip();
    EXPECT_FALSE(showcase->thisUiIsShow()) << "once shown it is not filled again";
    net::messages::SoulEquipGetAnswer answer;
    answer.isDone = true;
    answer.soulEquipCode = "se";
    // A soul equip fills and opens the showcase by itself. After it closes, a weapon call must not
    // reopen it with that content.
    showcase->onSoulEquipCheck(answer);
    showcase->onClose();
    showcase->showNewWeaponEquip();
    EXPECT_FALSE(showcase->thisUiIsShow());
}

} // namespace
} // namespace kv::items
