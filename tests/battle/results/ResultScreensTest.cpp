// The result screens and the bonus cards built from the demo content's layouts and atlases: where award items
// and hero rows go, how the count-up counts, the hero rows' fills and caps, and the bonus cards' dealing,
// pick, resends and prize.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/playback/BattleManager.h"
#include "battle/results/BattleBonusCard.h"
#include "battle/results/BattleBonusUI.h"
#include "battle/results/BattleMercenaryBar.h"
#include "battle/results/BattleWinLoseUI.h"
#include "battle/screens/BattleScreenRes.h"
#include "engine/core/JugglerManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/NumberSetting.h"
#include "kit/ProgressBar.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/records/battleInfo.h"
#include "net/messages/records/mercenary.h"
#include "scene/animation/Juggler.h"
#include "tests/battle/DemoScreenFixture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"

#include <rapidjson/document.h>

namespace kv::battle {
namespace {

// The game around the bonus pop-up: a count of draws and a bag that records what it is asked.
class RecordingBonusEnvironment : public BattleBonusEnvironment {
public:
    // Keeps the number of slots asked for, so a test can check it, and answers with bagHasRoom.
    // The second argument is ignored.
    bool hasBagRoom(std::int32_t count, bool) override
    {
        askedRoom = count;
        return bagHasRoom;
    }
    std::int32_t playerAtAreaCode() override { return area; }
    std::optional<std::int32_t> battleBonusTimes() override { return times; }
    void checkLevelUpEffect() override { ++levelUpChecks; }
    void releaseItemAddNew() override { ++releases; }

    bool bagHasRoom = true;
    std::int32_t askedRoom = 0;
    std::int32_t area = 0;
    // Empty unless a test sets it: the dealing test sets 1, the test with the full bag leaves it
    // empty.
    std::optional<std::int32_t> times;
    // Counts calls, as `releases` does, so that a test can tell one notification on closing from
    // none or two.
    int levelUpChecks = 0;
    int releases = 0;
};

// Loads the layouts of the result, the hero row and the bonus window together. Windows are created
// by the tests themselves, as they need different arguments.
class ResultScreensTest : public test::DemoScreenTest {
protected:
    kv::test::UiRun m_run;
    void SetUp() override
    {
        ASSERT_TRUE(test::addDemoLayouts({"BattleWinLoseUIMC", "BattleMercenaryBarUIMC", "BattleBonusUIMC"}));
        for (std::string_view res : {BattleScreenRes::WIN_LOSE, BattleBonusUI::UI_RES})
            ASSERT_TRUE(test::addDemoAtlas(res));
        engine::JugglerManager::initJuggler();
    }
    // hero() fills the manager's static configuration, which would otherwise carry "h1" over into
    // the next test.
    void TearDown() override { game::MercenaryManager::clearConfig(); }
    // One hero "h1" of level `level` with `exp` inside it, levels needing `needs`, heroes capped at `maxLevel`.
    static void hero(std::int32_t level, std::int32_t exp, const std::string& needs, std::int32_t maxLevel = 60)
    {
        rapidjson::Document numbers;
        // `needs` is pasted in as JSON text, so it has to be a complete array such as "[100,100]".
        // Its first entry belongs to level 1.
        numbers.Parse(
            ("{\"mercenarySetting\":{\"mercenaryOverRoleLevel\":5,\"mercenaryLevelUpExp\":" + needs + "}}").c_str());
        game::NumberSetting::init(&numbers);
        rapidjson::Document rows;
        rows.Parse(("[{\"id\":\"h1\",\"type\":1,\"maxLevel\":" + std::to_string(maxLevel) + "}]").c_str());
        game::MercenaryManager::initConfig(&rows);
        net::messages::MercenaryCheckNotify notify;
        auto info = std::make_shared<net::messages::MercenaryInfo>();
        info->mercenaryId = "h1";
        info->level = static_cast<std::uint32_t>(level);
        // The experience is what the hero holds after the battle, with the gain already in it: 60
        // with a gain of 30 means the hero had 30 before.
        info->exp = static_cast<std::uint32_t>(exp);
        info->starNum = 1; // summoned
        notify.mercenaryList.push_back(info);
        game::MercenaryManager::applyCheck(notify);
    }
};

TEST_F(ResultScreensTest, AwardItemsAndHeroRowsAreCentredOnTheirAnchors)
{
    struct Case {
        std::int32_t n;
        std::vector<double> items;
        std::vector<double> rows;
    };
    // Items stand 155 apart around 0, and half pixels go to the lower whole number: two would
    // start at -77.5 and so start at -78, then 77. Hero rows are 150 apart and start at -75 times
    // their number, since a row's position is its left edge: one row runs from -75 to 75.
    const Case cases[] = {
        {1, {0}, {-75}},
        {2, {-78, 77}, {-150, 0}},
        {3, {-155, 0, 155}, {-225, -75, 75}},
        {4, {-233, -78, 77, 232}, {-300, -150, 0, 150}},
        {5, {-310, -155, 0, 155, 310}, {-375, -225, -75, 75, 225}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        for (std::int32_t k = 0; k < c.n; ++k) {
            EXPECT_DOUBLE_EQ(WinLoseScreen::itemStartX(c.n) + k * WinLoseScreen::ITEM_SPACING, c.items[k]);
            EXPECT_DOUBLE_EQ(BattleWinLoseUI::heroRowStartX(c.n) + k * BattleWinLoseUI::HERO_ROW_SPACING, c.rows[k]);
        }
    }
    // The value is counted up in 15 steps of whole numbers: 100 / 15 gives 6, so step 14 reads 84.
    // Step 15 would read 90 but takes the exact 100, and later steps stay there.
    std::vector<std::string> counts;
    for (std::int32_t k = 1; k <= 16; ++k)
        counts.push_back(WinLoseScreen::countText(100, k));
    EXPECT_EQ(counts, (std::vector<std::string>{"+6", "+12", "+18", "+24", "+30", "+36", "+42", "+48", "+54", "+60",
                                                "+66", "+72", "+78", "+84", "+100", "+100"}));
}

// No ball effect is configured here: every arrival still counts, so both texts end at their exact values.
TEST_F(ResultScreensTest, WithoutBallEffectsTheCountsStillEndAtTheirValuesAndExperienceBallsAdvanceGoldToo)
{
    auto result = ui::KvUIBase::create<BattleWinLoseUI>();
    // Gold is 0 and experience 150, so 15 balls bring 10 each.
    result->setWin({}, nullptr, true, 0, 150, 5, 3);
    result->onShowUI();
    // Just before the first ball lands: 1.4 s in, both texts are there but nothing has been
    // counted.
    advanceUi(1.4);
    EXPECT_EQ(result->txtGold()->text(), "+0");
    EXPECT_EQ(result->txtExp()->text(), "+0");
    advanceUi(0.5);
    EXPECT_EQ(result->txtExp()->text(), "+10") << "the first ball lands 0.5 s after the count-up began";
    advanceUi(2.0);
    EXPECT_EQ(result->txtExp()->text(), "+150");
    EXPECT_EQ(result->txtGold()->text(), "+0") << "gold 0 stays at plus 0 however many balls land";
    EXPECT_EQ(result->countNum(), 15) << "experience balls count for gold as well";
}

TEST_F(ResultScreensTest, HeroRowsFillToTheirEndLevelUpOnceAndRespectTheCaps)
{
    struct Case {
        const char* what;
        std::int32_t level, exp, gain;
        const char* needs;
        std::int32_t maxLevel;
        std::string text;
        std::int32_t start, percent;
        bool levelUp;
    };
    // `start` and `percent` are the bar's value before and after the fill. Level 1 with 60 of 100
    // after a gain of 30 runs from 30 to 60. Level 2 with 10 after a gain of 80 had to cross a
    // level, as 10 is less than 80, so it starts at 0, fills up, and ends at 10.
    const Case cases[] = {
        {"a gain inside the level", 1, 60, 30, "[100,100]", 60, "+30", 30, 60, false},
        {"a gain across a level boundary", 2, 10, 80, "[100,100]", 60, "+80", 0, 10, true},
        {"a level that needs nothing reads 0 %", 1, 20, 10, "[0,100]", 60, "+10", 0, 0, false},
        {"a hero at its own maximum gains nothing", 3, 40, 30, "[100,100,100]", 3, "+0", 40, 40, false},
        {"a hero past the player's level by the margin gains nothing", 5, 40, 30, "[100,100,100,100,100]", 60, "+0", 40,
         40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hero(c.level, c.exp, c.needs, c.maxLevel);
        auto bar = ui::KvUIBase::create<BattleMercenaryBar>("h1", c.level, c.gain);
        ASSERT_NE(bar->expBar(), nullptr);
        EXPECT_EQ(bar->txtExp()->text(), c.text);
        EXPECT_EQ(bar->currentPercent(), c.percent);
        EXPECT_EQ(bar->levelledUp(), c.levelUp);
        // Read before time moves, so this is the value the fill starts from.
        EXPECT_DOUBLE_EQ(bar->expBar()->value(), c.start);
        // Fills of 0.8 s, given a frame more for the rounding of 0.1 s steps.
        advanceUi(0.9);
        if (c.levelUp) {
            // The first fill takes 0.8 s to reach the top. At 0.9 s the second has just begun from
            // 0 and is still below its end of 10; a bar that stopped at the top would read 100
            // here.
            EXPECT_LT(bar->expBar()->value(), c.percent) << "the first fill ended at the top and started again";
            advanceUi(0.9);
        }
        EXPECT_DOUBLE_EQ(bar->expBar()->value(), c.percent);
        bar->destory();
    }
}

// Closed, the result keeps no hero row (their portraits hold icon uses); shown again, it makes them again.
TEST_F(ResultScreensTest, ClosingDropsTheHeroRowsAndShowingMakesThemAgain)
{
    hero(1, 60, "[100,100]");
    auto member = std::make_shared<net::messages::BattleMemberInfo>();
    member->roleId = "h1";
    auto result = ui::KvUIBase::create<BattleWinLoseUI>();
    // Called once for both showings, so the second has to rebuild its row from what the screen
    // kept after closing.
    result->setWin({member}, nullptr, true, 0, 30, 5, 3);
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        result->onShowUI();
        ASSERT_EQ(result->merbarArray().size(), 1u);
        EXPECT_EQ(result->pointMercenary()->numChildren(), 1);
        result->onCloseUI();
        EXPECT_TRUE(result->merbarArray().empty());
        EXPECT_EQ(result->pointMercenary()->numChildren(), 0);
    }
}

TEST_F(ResultScreensTest, BonusCardsAreDealtATenthApartAndAPickWaitsForItsPrize)
{
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    RecordingBonusEnvironment game;
    game.times = 1;
    // The window gets plain pointers to the loop and the environment, so both have to stay alive
    // while it uses them.
    auto bonus = ui::KvUIBase::create<BattleBonusUI>(nullptr, &loop, &game);
    ui::KvUIManager::regUI(BattleBonusUI::REG_UI_NAME, bonus);
    ASSERT_EQ(bonus->cards().size(), 3u);
    ui::KvUIManager::centerShowUI(BattleBonusUI::REG_UI_NAME, true);
    EXPECT_EQ(bonus->currentStatus(), -1);
    // A prize nobody asked for flips nothing.
    auto early = std::make_shared<net::messages::GetBattleBonusAnw>();
    early->items = {"a", "b", "c"};
    early->itemIndex = 1;
    // No card has been picked yet, so the answer must be dropped: bonusItemIndex stays at -1
    // although the message says 1.
    bonus->onGetBonusAnswer(*early);
    EXPECT_EQ(bonus->bonusItemIndex(), -1);

    // Two clocks are at work: the loop, in milliseconds, carries the delay before dealing, and
    // advanceUi, in seconds, moves the cards. Without this step no card would be dealt.
    loop.advance(BattleBonusUI::SHOW_DELAY_MS);
    std::vector<std::size_t> shown;
    for (int frame = 1; frame <= 3; ++frame) {
        advanceUi(0.1);
        std::size_t visible = 0;
        for (const auto& card : bonus->cards())
            visible += card->visible() ? 1 : 0;
        shown.push_back(visible);
    }
    // One more card per frame of 0.1 s; the status turns to 0 with the third.
    EXPECT_EQ(shown, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(bonus->currentStatus(), 0);
    advanceUi(0.1);
    ASSERT_TRUE(bonus->canClick());
    bonus->onClickCard(*bonus->cards()[2]);
    EXPECT_EQ(bonus->selectedCardIndex(), 2);
    EXPECT_EQ(bonus->cards()[0]->color(), BattleBonusUI::GREY) << "all cards grey while the prize is asked";
    // Resent at 6, 12 and 18 s; closed at 24 s.
    std::vector<std::int32_t> sends;
    // Steps of 6.2 s: each 6 s timer fires on the frame after 60 steps of 0.1 s.
    for (int i = 0; i < 3; ++i) {
        advanceUi(6.15);
        // maxSendNum is the number of resends still left, so it falls as the request is repeated.
        // At 0 the next 6 s without an answer close the window instead.
        sends.push_back(bonus->maxSendNum());
    }
    EXPECT_EQ(sends, (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_TRUE(bonus->thisUiIsShow());
    advanceUi(6.15);
    EXPECT_FALSE(bonus->thisUiIsShow()) << "no answer: the window closes at 24 s";
    EXPECT_EQ(game.levelUpChecks, 1) << "closing tells the campaign screen";
    EXPECT_EQ(game.releases, 1) << "and lets the gained-items pop-up go";

    // The window that timed out is opened again, so the grey cards and the old pick must not carry
    // over.
    ui::KvUIManager::centerShowUI(BattleBonusUI::REG_UI_NAME, true);
    loop.advance(BattleBonusUI::SHOW_DELAY_MS);
    // Three frames of dealing and one more before the cards take a click, as in the first round.
    advanceUi(0.4);
    for (const auto& card : bonus->cards())
        EXPECT_EQ(card->cardTexture(), BattleBonusCard::BACK) << "a new show starts face down";
    bonus->onClickCard(*bonus->cards()[0]);
    auto prize = std::make_shared<net::messages::GetBattleBonusAnw>();
    prize->items = {"x", "y", "z"};
    // The index points into the items, not at a card: the tapped card 0 is the one that turns to
    // SELECTED, although the prize is item 1.
    prize->itemIndex = 1;
    bonus->onGetBonusAnswer(*prize);
    EXPECT_EQ(bonus->currentStatus(), 1);
    EXPECT_EQ(bonus->cards()[0]->cardTexture(), BattleBonusCard::SELECTED);
    EXPECT_EQ(bonus->cards()[0]->color(), 0xFFFFFFu);
    EXPECT_FALSE(bonus->ccloseImg()->visible());
    // The two cards that were not picked turn over later than the picked one, and the close hint
    // waits for them.
    advanceUi(0.5);
    EXPECT_EQ(bonus->cards()[1]->cardTexture(), BattleBonusCard::FACE);
    EXPECT_EQ(bonus->cards()[2]->cardTexture(), BattleBonusCard::FACE);
    EXPECT_TRUE(bonus->ccloseImg()->visible()) << "a tap anywhere closes now";
}

TEST_F(ResultScreensTest, APickWithoutRoomInTheBagSendsNothingAndShowsTheCloseHint)
{
    RecordingBonusEnvironment game;
    game.bagHasRoom = false;
    game.area = 7;
    // No loop is passed, so there is no delay to advance; onShowUI is called directly and 0.4 s of
    // animation is enough to deal the cards.
    auto bonus = ui::KvUIBase::create<BattleBonusUI>(nullptr, nullptr, &game);
    bonus->onShowUI();
    advanceUi(0.4);
    bonus->onClickCard(*bonus->cards()[1]);
    EXPECT_EQ(game.askedRoom, 1) << "the bag model is asked for the prize's slots (1 for an area without a row)";
    // -1 means that no pick was recorded: the refusal comes before the card is taken as selected.
    EXPECT_EQ(bonus->selectedCardIndex(), -1);
    EXPECT_TRUE(bonus->ccloseImg()->visible());
}

} // namespace
} // namespace kv::battle
