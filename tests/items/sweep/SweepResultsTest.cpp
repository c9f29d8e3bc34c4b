/*
 * Drives the sweep results window and the chest tip with hand-made notifications, a hand-advanced
 * juggler and synthetic taps. Gains, gold and experience sent between beginSweep and endSweep are
 * gathered, and endSweep shows the first pass; later passes come with time or with taps on the
 * backdrop. The chest tip keeps its own queue and shows the next item a short while after the last
 * one closes. The tests share the UI juggler, so time moves for the windows only when a test
 * advances it.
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
#include "game/item/GameItemManager.h"
#include "items/sweep/ChestItemTipUI.h"
#include "items/sweep/ClearItemAddUI.h"
#include "items/sweep/ClearItembar.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "net/messages/records/mercenaryCopy.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Stage.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/IUiEffects.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using net::messages::GameItemInfo;
using net::messages::PlayerItemAddedNotify;

using Effects = kv::test::NamedEffects;

// Holds both windows along with what they depend on: the item rows, the recorded effects and the
// chance value that decides where the extra items fall.
class SweepResultsTest : public kv::test::DemoWindowsFixture<> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            startWindows({"ClearItemAddUIMC", "ClearItemAddBarUIMC", "ChestItemTipUIMC"},
                         {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/chestItemTip/ChestItemTip.atf"}));
        stage = engine::KvEng::instance().sceneGraph()->stage();
        ASSERT_TRUE(stage);
        layer = stageLayer();
        // The parser returns its error text, so an empty string means that it succeeded.
        ASSERT_EQ(base::JSONUtil::parse(items, R"([{"code": "p1", "type": 1, "name": "Potion"},
                                                   {"code": "p2", "type": 1, "name": "Scroll"}])"),
                  "");
        game::GameItemManager::addItemConfig(&items);
        ui::KvUIManager::setUiEffects(&effects);
        // The window gets a function and not a number, so a test can change the chance after the
        // window has been created and still affect the split.
        results = ui::KvUIBase::create<ClearItemAddUI>(nullptr, [this] { return chance; });
        ui::KvUIManager::regUI(ClearItemAddUI::REG_UI_NAME, results);
        tip = ui::KvUIBase::create<ChestItemTipUI>(nullptr);
        ui::KvUIManager::regUI(ChestItemTipUI::REG_UI_NAME, tip);
    }
    void TearDown() override
    {
        results.reset();
        tip.reset();
        // The effects object is a member of this fixture, so the manager has to forget its address
        // before the fixture is destroyed.
        ui::KvUIManager::setUiEffects(nullptr);
        DemoWindowsFixture::TearDown();
    }
    static void advance(double seconds) { engine::JugglerManager::uiJuggler()->advanceTime(seconds); }

    // Builds one notification with an entry per pair. A repeated code stays a separate entry, as
    // in p1, p2, p1, and an empty list gives a gain without items.
    static PlayerItemAddedNotify gain(std::int32_t from,
                                      std::initializer_list<std::pair<const char*, std::uint32_t>> items)
    {
        PlayerItemAddedNotify notify;
        notify.fromType = from;
        for (const auto& [code, count] : items) {
            auto info = std::make_shared<GameItemInfo>();
            info->itemCode = code;
            info->itemCount = count;
            notify.itemsAdded.push_back(info);
        }
        return notify;
    }
    static net::messages::PlayerGoldCheckNotify gold(std::int32_t change)
    {
        net::messages::PlayerGoldCheckNotify n;
        n.goldChange = change;
        return n;
    }
    static net::messages::PlayerExpCheckNotify exp(std::int32_t change)
    {
        net::messages::PlayerExpCheckNotify n;
        n.expChange = change;
        return n;
    }
    // Sends a press and a release straight to the backdrop, each with a fresh touch of the same
    // id, which together make up one tap.
    void tapBackdrop()
    {
        auto* backdrop = results->popUpBG();
        ASSERT_TRUE(backdrop);
        for (const auto phase : {scene::TouchPhase::BEGAN, scene::TouchPhase::ENDED}) {
            auto touch = std::make_shared<scene::Touch>(0);
            touch->setPhase(phase);
            touch->setTarget(backdrop);
            scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
            backdrop->dispatchEvent(event);
        }
    }
    // The same tap aimed at the stage, so the chest tip is closed without being touched itself.
    void tapStage()
    {
        for (const auto phase : {scene::TouchPhase::BEGAN, scene::TouchPhase::ENDED}) {
            auto touch = std::make_shared<scene::Touch>(0);
            touch->setPhase(phase);
            touch->setTarget(stage);
            scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
            stage->dispatchEvent(event);
        }
    }
    // Reads how many icons a row is due and not how many it has shown so far, so the sizes do not
    // depend on how far a row's counting has come.
    std::vector<std::size_t> passSizes() const
    {
        std::vector<std::size_t> sizes;
        for (const auto& row : results->rows())
            sizes.push_back(row->iconsOwed());
        return sizes;
    }

    scene::Stage* stage = nullptr;
    std::shared_ptr<scene::Sprite> layer;
    rapidjson::Document items;
    Effects effects;
    double chance = 0;
    std::shared_ptr<ClearItemAddUI> results;
    std::shared_ptr<ChestItemTipUI> tip;
};

TEST_F(SweepResultsTest, TenPassesShowEvenSharesOfTheGainsAndNoRemainders)
{
    results->beginSweep(ClearItemAddUI::Kind::EliteTenTimes);
    // 23 gains over ten passes give two each with three left over, so seven passes hold 2 and
    // three hold 3: 14 + 9 = 23.
    for (int i = 0; i < 23; ++i)
        results->onItemAddedNotify(gain(0, {{"p1", 1}}));
    // 1005 over ten passes is 100 each, and the remaining 5 appears in no row. The 300 experience
    // gives 30 each; if the loss of 40 counted, it would be 26.
    results->onPlayerGoldCheck(gold(1005));
    results->onPlayerExpCheck(exp(300));
    results->onPlayerExpCheck(exp(-40)); // losses of experience are not the sweep's
    results->endSweep();
    EXPECT_TRUE(results->thisUiIsShow());
    // endSweep has already shown the first pass, so nine delays bring the other nine.
    for (int pass = 1; pass < 10; ++pass)
        advance(ClearItemAddUI::PASS_DELAY);
    ASSERT_EQ(results->rows().size(), 10U);
    // No chance taken: the three extras fall on the last passes, never later than needed.
    EXPECT_EQ(passSizes(), (std::vector<std::size_t>{2, 2, 2, 2, 2, 2, 2, 3, 3, 3}));
    for (std::size_t i = 0; i < 10; ++i) {
        // Ends the row's counting so that the final amounts are read and not a value on the way
        // up.
        results->rows()[i]->closeEffect();
        EXPECT_EQ(results->rows()[i]->shownGold(), 100) << i;
        EXPECT_EQ(results->rows()[i]->shownExp(), 30) << i;
        EXPECT_EQ(results->rows()[i]->txtTitle()->text(),
                  ui::DiversityManager::getString("EliteUI", "times", std::vector{std::to_string(i + 1)}));
    }
}

TEST_F(SweepResultsTest, EveryChanceTakenPutsTheExtrasFirst)
{
    // Set before endSweep. At 0.9 the three extras go to the first three passes, the mirror image
    // of the default chance of 0.
    chance = 0.9;
    results->beginSweep(ClearItemAddUI::Kind::EliteTenTimes);
    for (int i = 0; i < 23; ++i)
        results->onItemAddedNotify(gain(0, {{"p1", 1}}));
    results->endSweep();
    // Taps take the place of the delays here: each one brings the next pass without any time going
    // by.
    for (int pass = 1; pass < 10; ++pass)
        tapBackdrop();
    EXPECT_EQ(passSizes(), (std::vector<std::size_t>{3, 3, 3, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(SweepResultsTest, ASingleSweepIsOneUntitledRowWithTheFirstItemOfEachGain)
{
    results->beginSweep(ClearItemAddUI::Kind::EliteSingle);
    // Only the first p1 of this gain is to be shown; the p2 and the second p1 are dropped.
    results->onItemAddedNotify(gain(23, {{"p1", 2}, {"p2", 5}, {"p1", 1}}));
    results->onItemAddedNotify(gain(23, {}));
    results->onItemAddedNotify(gain(23, {{"p2", 4}}));
    results->onPlayerGoldCheck(gold(50));
    results->endSweep();
    ASSERT_EQ(results->rows().size(), 1U);
    const auto& row = results->rows()[0];
    EXPECT_EQ(row->txtTitle()->text(), "");
    row->closeEffect();
    ASSERT_EQ(row->iconsShown(), 3U);
    std::vector<std::string> codes;
    for (const auto& slot : row->getIconList()) {
        // An empty slot has no IconItem, so the cast gives null and an empty code is recorded in
        // its place. That keeps the order of the slots visible in the comparison.
        auto icon =
            std::dynamic_pointer_cast<ui::IconItem>(std::static_pointer_cast<ui::IconItemAnchorage>(slot)->uiIcon());
        codes.push_back(icon ? icon->itemCode() : "");
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"p1", "", "p2"})) << "a gain without items leaves its slot empty";
    results->onClickBack();
    EXPECT_FALSE(results->thisUiIsShow());
}

TEST_F(SweepResultsTest, ATrialSweepHasAPassPerWaveAndTapsAdvanceWhileBackWaits)
{
    results->beginSweep(ClearItemAddUI::Kind::Trial);
    net::messages::MercCopyCheckNotify record;
    auto r = std::make_shared<net::messages::MercCopyRecord>();
    // The highest wave in the record sets the number of passes, here 3, so the record has to
    // arrive before endSweep.
    r->maxMonsterWave = 3;
    record.records.push_back(r);
    results->onPlayerMerc(record);
    for (int i = 0; i < 3; ++i)
        results->onItemAddedNotify(gain(23, {{"p1", 1}}));
    results->endSweep();
    ASSERT_EQ(results->rows().size(), 1U);
    // One of three passes is showing, so back leaves the window open. After two more taps the last
    // pass is there and back closes it.
    results->onClickBack();
    EXPECT_TRUE(results->thisUiIsShow()) << "back waits for the last pass";
    tapBackdrop();
    tapBackdrop();
    ASSERT_EQ(results->rows().size(), 3U);
    EXPECT_EQ(results->rows()[2]->txtTitle()->text(),
              ui::DiversityManager::getString("mercenaryCopyUI", "times", std::vector<std::string>{"3"}));
    EXPECT_FALSE(results->rows()[0]->counting()) << "an earlier pass completes when the next shows";
    results->onClickBack();
    EXPECT_FALSE(results->thisUiIsShow());
}

TEST_F(SweepResultsTest, GoldSevenCountsOneAStepInSevenTicks)
{
    auto row = ClearItembar::create(1, {}, 7, 0, 0, engine::JugglerManager::uiJuggler());
    std::vector<std::string> shown;
    for (int tick = 0; tick < 9; ++tick) {
        // Moves one step at a time so that each value is caught. The gold reaches 7 on the seventh
        // tick, and the two further ticks show that it stops there.
        advance(ClearItembar::DELAY);
        shown.push_back(row->goldNum()->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "7", "7"}));
    EXPECT_EQ(row->expNum()->text(), "0");
    // This row was created outside the window, on the shared juggler, so the test has to end it
    // itself.
    row->destroy();
}

TEST_F(SweepResultsTest, TheChestTipShowsChestItemsOneAtATimeAndOnlyThem)
{
    tip->onItemAddedNotify(gain(21, {{"p1", 1}}));
    EXPECT_FALSE(tip->thisUiIsShow()) << "not a chest";
    // While showing is off, chest items are dropped and not kept for later. Otherwise an extra
    // Potion would come up once showing is turned on again.
    tip->setIsShowUi(false);
    tip->onItemAddedNotify(gain(23, {{"p1", 1}}));
    EXPECT_FALSE(tip->thisUiIsShow()) << "silent in a sweep";
    EXPECT_EQ(tip->queued(), 0U);
    tip->setIsShowUi(true);

    // Three entries of one gain become three tips in turn, and the second p1 is not merged with
    // the first.
    tip->onItemAddedNotify(gain(23, {{"p1", 1}, {"p2", 1}, {"p1", 1}}));
    std::vector<std::string> names;
    for (int shown = 0; shown < 3; ++shown) {
        ASSERT_TRUE(tip->thisUiIsShow()) << shown;
        names.push_back(tip->txtItemName()->text());
        EXPECT_TRUE(tip->effectLight() && tip->effectStar()) << shown;
        // Sent while the first tip is up, this item goes behind the two already waiting. It is
        // therefore the fourth to show and is not among the three names gathered by the loop.
        if (shown == 0) {
            tip->onItemAddedNotify(gain(23, {{"p2", 1}}));
            EXPECT_EQ(tip->txtItemName()->text(), "Potion") << "a new chest queues behind";
        }
        tapStage();
        EXPECT_FALSE(tip->thisUiIsShow());
        EXPECT_FALSE(tip->effectLight()) << "the bursts go with the tip";
        // The next tip is still absent after 0.19 seconds and present after 0.21, which the check
        // at the top of the next round confirms.
        advance(0.19);
        EXPECT_FALSE(tip->thisUiIsShow());
        advance(0.02);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Potion", "Scroll", "Potion"}));
    EXPECT_EQ(tip->txtItemName()->text(), "Scroll") << "the queued chest item";
    // Four tips were shown, the three in the loop and the queued one, each with a light and a star
    // burst: 4 x 2 = 8.
    EXPECT_EQ(effects.made.size(), 8U);
    // Closed by another road, the tip lets go of its item and bursts.
    ui::KvUIManager::closeUI(ChestItemTipUI::REG_UI_NAME);
    EXPECT_FALSE(tip->itemInfo());
    EXPECT_FALSE(tip->effectStar());
}

} // namespace
} // namespace kv::items
