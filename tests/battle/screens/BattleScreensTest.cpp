// The battle screens built from the demo content's layouts and atlases on a recording GPU context: the HP
// bars' arithmetic and trailing bar, the energy cells, the wave banner, the curtain's timing and the result
// screen's count-up and skip.
#include <gtest/gtest.h>

#include <string>

#include "base/Environment.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/playback/BattleEnvironment.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleSession.h"
#include "battle/results/BattleWinLoseUI.h"
#include "battle/screens/BattleEnergyUI.h"
#include "battle/screens/BattleLoadingUI.h"
#include "battle/screens/BattleScreenRes.h"
#include "battle/screens/BattleUI.h"
#include "battle/screens/BattleUIHp.h"
#include "battle/screens/BattleUIHpBar.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "game/player/CountDownManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/ui/HeadManager.h"
#include "net/messages/hero/battle.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/textures/SubTexture.h"
#include "tests/battle/DemoScreenFixture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"

#include <rapidjson/document.h>

namespace kv::battle {
namespace {

// Fixture for the tests below. It registers the five layouts and three atlases before a body
// creates a screen, starts the juggler that moves the tweens, and keeps one session alive for the
// whole body. Tests drive time by hand: advanceUi moves animations in seconds, loop.advance fires
// timers in milliseconds.
class BattleScreensTest : public test::DemoScreenTest {
protected:
    kv::test::UiRun m_run;
    void SetUp() override
    {
        // A fatal failure inside SetUp keeps gtest from running the test body, so a layout that
        // cannot be added is reported here and not later as a null child.
        ASSERT_TRUE(test::addDemoLayouts(
            {"BattleUIMC", "BattleUIHpMC", "BattleEnergyUIMC", "BattleLoadingUIMC", "BattleWinLoseUIMC"}));
        for (std::string_view res : {BattleScreenRes::HUD, BattleScreenRes::LOADING, BattleScreenRes::WIN_LOSE})
            ASSERT_TRUE(test::addDemoAtlas(res));
        engine::JugglerManager::initJuggler();
        session = std::make_unique<BattleSession>(environment, nullptr, nullptr);
    }
    // The session is dropped before any fixture member is destroyed, so the environment it was
    // built on is still there while it shuts down.
    void TearDown() override { session.reset(); }
    // Declared ahead of session on purpose: members are built in order and destroyed in reverse,
    // so the environment outlives the session that is handed it.
    BattleEnvironment environment;
    std::unique_ptr<BattleSession> session;
};

TEST_F(BattleScreensTest, HpBarPercentagesFollowSignedChangesAndMembersJoining)
{
    // The first five numbers are inputs, applied in a fixed order: resetHP(max), setHP(change),
    // then addHP(joinHp, joinMax). The last three are the expected state after all of them.
    struct Case {
        const char* what;
        std::int32_t max;
        std::int32_t change;
        std::int32_t joinHp;
        std::int32_t joinMax;
        std::int32_t hp;
        std::int32_t shownMax;
        std::int32_t per;
    };
    // The percentage is cut off, not rounded: 999 of 1000 is 99.9 and shows 99, and 1000 of 1500
    // shows 66. HP is held between 0 and the maximum. When the last member leaves, the maximum
    // itself becomes 0, and the bar then reports 100 instead of dividing by zero.
    const Case cases[] = {
        {"a hit of 300", 1000, -300, 0, 0, 700, 1000, 70},
        {"one point short", 1000, -1, 0, 0, 999, 1000, 99},
        {"a heal past the top", 1000, 500, 0, 0, 1000, 1000, 100},
        {"a hit past the bottom", 1000, -5000, 0, 0, 0, 1000, 0},
        {"a member joins", 1000, -500, 500, 500, 1000, 1500, 66},
        {"the last member leaves", 1000, 0, -1000, -1000, 0, 0, 100},
    };
    for (const Case& c : cases) {
        auto bar = BattleUIHpBar::create();
        bar->resetHP(c.max);
        bar->setHP(c.change);
        // addHP is left out for rows with no join, so those rows test setHP alone.
        if (c.joinHp != 0 || c.joinMax != 0)
            bar->addHP(c.joinHp, c.joinMax);
        EXPECT_EQ(bar->currentHP(), c.hp) << c.what;
        EXPECT_EQ(bar->maxHP(), c.shownMax) << c.what;
        EXPECT_EQ(bar->hpPer(), c.per) << c.what;
    }
}

TEST_F(BattleScreensTest, TheTrailingBarFallsAtTheGapOrFivePointsASecondAndJumpsOnAHeal)
{
    auto bar = BattleUIHpBar::create();
    bar->resetHP(1000);
    // setHP takes a signed change, not a new value: 1000 - 300 leaves 700, so the bar's target is
    // 70 % while the trailing bar still stands at 100.
    bar->setHP(-300);
    EXPECT_DOUBLE_EQ(bar->currentBleedPer(), 100) << "the trailing bar waits for the juggler";
    advanceUi(0.1);
    // The speed comes from the gap at the time of the hit: 100 - 70 = 30 points a second, so 0.1 s
    // takes off 3.
    EXPECT_NEAR(bar->currentBleedPer(), 97, 1e-9) << "a gap of 30 falls at 30 points a second";
    bar->setHP(250); // 95 %, below the trailing bar: it keeps falling
    EXPECT_NEAR(bar->currentBleedPer(), 97, 1e-9);
    advanceUi(0.1);
    // The gap is now 97 - 95 = 2, under the minimum speed of 5, so the minimum applies: 5 * 0.1 =
    // 0.5 comes off 97.
    EXPECT_NEAR(bar->currentBleedPer(), 96.5, 1e-9) << "a small gap still falls at 5 points a second";
    // 950 + 30 = 980. The new 98 % lies above the trailing 96.5, and a trailing bar below the real
    // one would make no sense, so it jumps up without waiting for the juggler.
    bar->setHP(30); // 98 %, above it
    EXPECT_DOUBLE_EQ(bar->currentBleedPer(), 98) << "a rise moves the trailing bar at once";
    // HP drops to 480 of 1000, yet addHP does not touch the trailing bar, unlike the rise through
    // setHP just before.
    bar->addHP(-500, 0);
    EXPECT_DOUBLE_EQ(bar->currentBleedPer(), 98) << "a member leaving leaves the trailing bar";
    // The HP image keeps one view: only its coordinates and scale change.
    const auto texture = bar->hpBar()->texture();
    // 480 - 500 is below zero, so HP stops at 0 and the image is scaled to nothing while it keeps
    // its texture.
    bar->setHP(-500);
    EXPECT_EQ(bar->hpBar()->texture(), texture);
    EXPECT_NEAR(bar->hpBar()->scaleX(), 0.0, 1e-9);
    EXPECT_EQ(bar->hpPer(), 0);
}

TEST_F(BattleScreensTest, EnergyCellsLockFillAndEmptyWithTheirEffects)
{
    auto bar = BattleEnergyUI::create();
    using Cell = BattleEnergyUI::Cell;
    // Opening three cells unlocks indexes 0 to 2. The effect record checked below shows that
    // opening plays nothing; the two entries come from the change of energy alone.
    bar->setOpenEnergy(3);
    bar->changeEnergy(2);
    EXPECT_EQ(bar->cell(0), Cell::Full);
    EXPECT_EQ(bar->cell(1), Cell::Full);
    EXPECT_EQ(bar->cell(2), Cell::Empty);
    for (std::int32_t i = 3; i < BattleEnergyUI::CELLS; ++i)
        EXPECT_EQ(bar->cell(i), Cell::Lock) << i;
    using Played = std::vector<std::pair<std::string_view, std::int32_t>>;
    EXPECT_EQ(bar->playedEffects(), (Played{{"C_UIEnergyAdd", 0}, {"C_UIEnergyAdd", 1}}));
    // Energy goes from 2 to 1, so the highest filled cell, index 1, is the one that empties.
    bar->changeEnergy(-1);
    bar->changeEnergy(0);
    EXPECT_EQ(bar->cell(1), Cell::Empty);
    EXPECT_EQ(bar->playedEffects().size(), 3U) << "only cell 1 changed, and a change of 0 plays nothing";
    EXPECT_EQ(bar->playedEffects().back(), (std::pair<std::string_view, std::int32_t>{"C_UIEnergyRemove", 1}));
    bar->setOpenEnergy(10);
    // The value is larger than the ten cells opened, so this also checks that an excess neither
    // fails nor leaves a cell unfilled.
    bar->setEnergyValue(12);
    for (std::int32_t i = 0; i < BattleEnergyUI::CELLS; ++i)
        EXPECT_EQ(bar->cell(i), Cell::Full) << i;

    // A long battle's changes: the record keeps the latest, in order.
    bar->setEnergyValue(5);
    // Energy swings between 5 and 4. Even passes empty cell 4 and odd passes fill it again, so the
    // last pass, i = 39, records an add on cell 4.
    for (int i = 0; i < 40; ++i)
        bar->changeEnergy(i % 2 ? 1 : -1);
    ASSERT_EQ(bar->playedEffects().size(), BattleEnergyUI::PLAYED_KEPT);
    EXPECT_EQ(bar->playedEffects().back(), (std::pair<std::string_view, std::int32_t>{"C_UIEnergyAdd", 4}));
    // The very first record was an add on cell 0. A remove at the front shows that the oldest
    // entries are the ones dropped once the limit is reached.
    EXPECT_EQ(bar->playedEffects().front(), (std::pair<std::string_view, std::int32_t>{"C_UIEnergyRemove", 4}));
}

TEST_F(BattleScreensTest, TheWaveBannerShrinksForASecondStaysHalfASecondAndRestartsOnASecondWave)
{
    auto hud = ui::KvUIBase::create<BattleUI>();
    ASSERT_TRUE(hud->pendingLayout().empty());
    ASSERT_NE(hud->battleHpBar(), nullptr);
    hud->setShowWave(1);
    EXPECT_TRUE(hud->pointWave()->visible());
    EXPECT_DOUBLE_EQ(hud->pointWave()->scaleX(), 3);
    // Stops halfway through the first shrink, so the next call has a running animation to replace.
    advanceUi(0.5);
    hud->setShowWave(2);
    EXPECT_DOUBLE_EQ(hud->pointWave()->scaleX(), 3) << "a second wave starts over at triple size";
    EXPECT_EQ(hud->textWave()->text(), "2");
    // This brings the total to 1.5 s since the first wave, the moment at which its own sequence
    // would hide the banner. That the banner is still visible shows the first sequence was
    // cancelled and not merely overlaid.
    advanceUi(1.0);
    EXPECT_DOUBLE_EQ(hud->pointWave()->scaleX(), 1);
    EXPECT_TRUE(hud->pointWave()->visible());
    // 1.6 s after the second wave: one second of shrinking and half a second of rest are over,
    // with a margin of 0.1 s.
    advanceUi(0.6);
    EXPECT_FALSE(hud->pointWave()->visible());
}

TEST_F(BattleScreensTest, TheHudPutsTheTeamPanelAndBothGaugesInPlaceForEachBattle)
{
    auto hud = ui::KvUIBase::create<BattleUI>();
    hud->battleType(0, {});
    EXPECT_EQ(hud->battleHpBar()->parent(), hud->getChildByName("pointHpBar"));
    EXPECT_EQ(hud->leftEnergy()->parent(), hud->battleHpBar()->leftEnergyCon());
    EXPECT_EQ(hud->rightEnergy()->parent(), hud->battleHpBar()->rightEnergyCon());
    EXPECT_FALSE(hud->isActivity());
    // The same HUD is configured again, so the activity flag has to follow the latest battle type
    // and not the first one.
    hud->battleType(101, {});
    EXPECT_TRUE(hud->isActivity()) << "an activity battle's skip skips one wave";
    hud->setTeamMaxHP(false, 1000);
    // A signed change, passed on to the bar of that side: 999 of 1000 is cut to 99.
    hud->setTeamHP(false, -1);
    EXPECT_EQ(hud->battleHpBar()->bar(false)->hpPer(), 99);
    EXPECT_EQ(hud->skipButtonVisibleTime(), 10000) << "without a number setting the skip unlocks after 10 s";
}

TEST_F(BattleScreensTest, TheSkipUnlocksAfterTenSecondsAndAtOnceForScriptedBattlesWhichShowNoSpeedButtons)
{
    // The clock stands still at 5000 ms, so the time left is exactly the full 10000 and does not
    // depend on how fast the test runs.
    base::Environment::setAppClock([] { return std::int64_t{5000}; });
    auto hud = ui::KvUIBase::create<BattleUI>();
    // An empty object has no battleSpeed member, which is the state of a player who never chose a
    // speed.
    game::GameContext::userConfig().SetObject();
    hud->onShowUI();
    EXPECT_EQ(game::CountDownManager::getItemCDLeftTime(BattleUI::BATTLE_TIME_COUNT), 10000);
    EXPECT_FALSE(hud->skipButton()->touchable()) << "locked while the countdown runs";
    EXPECT_TRUE(hud->speedButtonX1()->visible());
    EXPECT_FALSE(hud->speedButtonX2()->visible()) << "a player who never chose plays at the first speed";
    // Called directly because the frozen clock would never let the countdown run out by itself.
    hud->timeFinish();
    EXPECT_TRUE(hud->skipButton()->touchable());

    // Set before onShowUI, which is where the countdown and the speed buttons are decided; showing
    // the same HUD again must undo the first showing's countdown and buttons.
    BattleManager::setIsConfigBattle(true);
    hud->onShowUI();
    EXPECT_EQ(game::CountDownManager::getItemCDLeftTime(BattleUI::BATTLE_TIME_COUNT), 0);
    EXPECT_FALSE(hud->speedButtonX1()->visible());
    EXPECT_FALSE(hud->speedButtonX2()->visible());
    // The countdown and the clock are static state shared with other tests, so both are put back.
    // EXPECT failures do not return early, so this is reached even when a check above fails.
    game::CountDownManager::removeCountDown(BattleUI::BATTLE_TIME_COUNT);
    base::Environment::setAppClock(nullptr);
}

TEST_F(BattleScreensTest, APlayerBelowTheSpeedLevelStartsEveryBattleAtTheFirstSpeedWhateverWasStored)
{
    auto hud = ui::KvUIBase::create<BattleUI>();
    rapidjson::Document& config = game::GameContext::userConfig();
    // numbers is the number setting as JSON, stored the speed saved beforehand, and shownSpeed the
    // speed expected afterwards both in the config and on the buttons.
    struct Case {
        const char* numbers;
        std::int32_t stored;
        std::int32_t shownSpeed;
    };
    // With a required level of 5 the stored 2 is turned into 1. Without that setting there is no
    // limit, so a stored 2 or 1 stays as it is.
    const Case cases[] = {
        {R"({"battleSpeedLevel":5})", 2, 1},
        {R"({})", 2, 2},
        {R"({})", 1, 1},
    };
    for (const Case& c : cases) {
        // The setting is initialised with a pointer to this document, which lives for one pass
        // only; clearAll at the end of the pass has to run before it is destroyed.
        rapidjson::Document numbers;
        numbers.Parse(c.numbers);
        game::NumberSetting::init(&numbers);
        // Emptied on each pass because rapidjson's AddMember does not look for an existing key and
        // would add a second battleSpeed.
        config.SetObject();
        config.AddMember("battleSpeed", c.stored, config.GetAllocator());
        hud->onShowUI();
        // Read back from the config itself: onShowUI writes the lowered speed there and does not
        // just change the buttons.
        EXPECT_EQ(config["battleSpeed"].GetInt(), c.shownSpeed) << c.numbers << " " << c.stored;
        EXPECT_EQ(hud->speedButtonX2()->visible(), c.shownSpeed == 2) << c.numbers << " " << c.stored;
        EXPECT_EQ(hud->speedButtonX1()->visible(), c.shownSpeed != 2) << c.numbers << " " << c.stored;
        game::NumberSetting::clearAll();
    }
    config.SetObject();
    game::CountDownManager::removeCountDown(BattleUI::BATTLE_TIME_COUNT);
}

TEST_F(BattleScreensTest, TheIs2SpeedConditionHoldsOnlyForAStoredSpeedOfExactlyTwo)
{
    // The condition's argument is the answer wanted, so the result is true when "speed is 2"
    // equals it. A missing speed therefore satisfies the false argument.
    rapidjson::Document yes;
    yes.SetBool(true);
    rapidjson::Document no;
    no.SetBool(false);
    game::GameContext::userConfig().SetObject();
    EXPECT_FALSE(BattleUI::battleCondition("is2Speed", yes).result) << "never chosen";
    EXPECT_TRUE(BattleUI::battleCondition("is2Speed", no).result);
    game::GameContext::userConfig().AddMember("battleSpeed", 2, game::GameContext::userConfig().GetAllocator());
    EXPECT_TRUE(BattleUI::battleCondition("is2Speed", yes).result);
    // A condition name that is not known gives false even when the wanted answer is true.
    EXPECT_FALSE(BattleUI::battleCondition("other", yes).result);
    game::GameContext::userConfig().SetObject();
}

TEST_F(BattleScreensTest, TheResultCountsGoldUpInFifteenthsAndASkipShowsTheEnd)
{
    auto result = ui::KvUIBase::create<BattleWinLoseUI>();
    ASSERT_NE(result->txtGold(), nullptr);
    // The common atlas is not loaded here: its lines and icons are missing, the rest of the hidden children count.
    EXPECT_EQ(result->hideArr().size(), 12U);
    // The numbers are gold, experience, greatest damage and most hits, in that order, as the texts
    // checked below show. Experience is 0 so that gold is counted alone.
    result->setWin({}, nullptr, true, 100, 0, 999, 7);
    result->onShowUI();
    advanceUi(1.4);
    EXPECT_EQ(result->txtMaxHits()->text(), "7");
    EXPECT_EQ(result->txtMaxDamage()->text(), "999");
    std::vector<std::string> gold;
    for (int i = 0; i < 30; ++i) {
        // Only changes of text are recorded, so the list holds the sequence of values without
        // depending on which tick each one falls in.
        advanceUi(0.1);
        if (gold.empty() || gold.back() != result->txtGold()->text())
            gold.push_back(result->txtGold()->text());
    }
    // One step is 100 / 15 = 6 in whole numbers. Fourteen steps reach 84, and the fifteenth sets
    // the full 100 instead of 90, so the remainder of the division is not lost.
    const std::vector<std::string> expected{"+0",  "+6",  "+12", "+18", "+24", "+30", "+36", "+42",
                                            "+48", "+54", "+60", "+66", "+72", "+78", "+84", "+100"};
    EXPECT_EQ(gold, expected) << "one gold ball at a time, no experience balls";
    EXPECT_EQ(result->txtExp()->text(), "+0");

    result->setWin({}, nullptr, true, 100, 45, 999, 7);
    result->onShowUI();
    // The tap comes early in the sequence, so the texts must get their final values from the skip
    // and not from the animation.
    advanceUi(0.6);
    result->onClickMask();
    EXPECT_EQ(result->txtGold()->text(), "+100");
    EXPECT_EQ(result->txtMaxDamage()->text(), "999");
    // Long enough for the skipped sequence to have played on; a step left in the juggler would set
    // the gold back to a partial count.
    advanceUi(3.0);
    EXPECT_EQ(result->txtGold()->text(), "+100") << "nothing later in the sequence changes a skipped screen";
    EXPECT_EQ(result->txtMaxHits()->text(), "7");
}

TEST_F(BattleScreensTest, ALossHidesEveryHiddenChildAndAWinAfterItShowsThemAgain)
{
    auto result = ui::KvUIBase::create<BattleWinLoseUI>();
    // The children are hidden by setWin itself; the checks that follow run before onShowUI.
    result->setWin({}, nullptr, false, 100, 45);
    for (const auto& item : result->hideArr())
        EXPECT_FALSE(item->visible());
    EXPECT_TRUE(result->imageLose()->visible());
    EXPECT_FALSE(result->imageWin()->visible());
    result->onShowUI();
    // No time has passed since onShowUI, so this is the starting value of the fade-in.
    EXPECT_NEAR(result->imageLose()->alpha(), 0.1, 1e-9);
    result->onClickMask();
    EXPECT_FALSE(result->returnEff()) << "a tap after a loss changes nothing";
    result->onCloseUI();
    // The same screen is used again, so whatever a loss hid must be restored explicitly by the
    // next win.
    result->setWin({}, nullptr, true, 100, 45);
    for (const auto& item : result->hideArr())
        EXPECT_TRUE(item->visible());
}

TEST_F(BattleScreensTest, TheCurtainClosesInOnePointTwoSecondsAndOpensASecondOfRealTimeAfterTheBattleIsReady)
{
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    bool atLogin = false;
    auto curtain = ui::KvUIBase::create<BattleLoadingUI>(&loop, [&atLogin] { return atLogin; });
    ui::KvUIManager::regUI(BattleLoadingUI::REG_UI_NAME, curtain);
    ASSERT_NE(curtain->bgUp(), nullptr);
    curtain->showClose();
    EXPECT_DOUBLE_EQ(curtain->bgUp()->y(), -500);
    advanceUi(0.4);
    EXPECT_NEAR(curtain->bgUp()->y(), 0, 1e-9);
    EXPECT_NEAR(curtain->bgDown()->y(), 0, 1e-9);
    curtain->loadingComplete();
    // The wait runs on the loop's timers and not on the juggler, so advanceUi would not shorten
    // it. Stopping at 999 ms and then adding 1 pins the boundary exactly.
    loop.advance(999);
    EXPECT_FALSE(curtain->opening()) << "the curtain waits a second of real time";
    loop.advance(1);
    EXPECT_TRUE(curtain->opening());
    advanceUi(0.2);
    // Opening takes 0.4 s at an even speed from 0 to -500, so half the time gives -250.
    EXPECT_NEAR(curtain->bgUp()->y(), -250, 1e-6);
    advanceUi(0.2);
    EXPECT_NEAR(curtain->bgUp()->y(), -500, 1e-6);
    EXPECT_FALSE(curtain->opening());
}

TEST_F(BattleScreensTest, ACurtainThatWasNeverClosedOverTheBattleStillLetsItStart)
{
    auto curtain = ui::KvUIBase::create<BattleLoadingUI>(&loop, [] { return false; });
    // showClose was never called, so loadingComplete meets a curtain that is not over the battle.
    curtain->loadingComplete();
    loop.advance(1000);
    EXPECT_FALSE(curtain->opening()) << "nothing to open: the start goes ahead at once";
}

TEST_F(BattleScreensTest, ACurtainOpeningAtTheLoginSceneTearsTheBattleDownAndClosesItself)
{
    auto layer = std::make_shared<scene::Sprite>();
    ui::KvUIManager::initUI(layer);
    bool atLogin = false;
    // The flag is captured by reference, so the test can change the scene after the curtain has
    // closed, and the curtain sees the new answer when it asks.
    auto curtain = ui::KvUIBase::create<BattleLoadingUI>(&loop, [&atLogin] { return atLogin; });
    ui::KvUIManager::regUI(BattleLoadingUI::REG_UI_NAME, curtain);
    curtain->showClose();
    ASSERT_TRUE(curtain->isShow());
    // Raised beforehand so that finding it false at the end proves the teardown ran.
    BattleManager::setIsPlayerWar(true);
    atLogin = true;
    curtain->loadingComplete();
    loop.advance(1000);
    // Longer than the 0.4 s the curtain needs to open, so the closing at the end of the movement
    // is included.
    advanceUi(0.5);
    EXPECT_FALSE(curtain->isShow()) << "the curtain does not stay over the login scene";
    EXPECT_EQ(curtain->parent(), nullptr);
    EXPECT_FALSE(BattleManager::isPlayerWar());
    EXPECT_FALSE(BattleManager::forenoticeShowBattleUI());
    EXPECT_FALSE(BattleManager::isInBattle());
}

// Whether two textures show the same frame of one atlas.
bool sameFrame(const scene::Texture* a, const std::shared_ptr<scene::Texture>& b)
{
    // A cast of a null pointer, or of a texture that is not a SubTexture, gives null, and the
    // result is then false. Callers can pass an empty portrait without checking it first.
    auto* x = dynamic_cast<const scene::SubTexture*>(a);
    auto* y = dynamic_cast<const scene::SubTexture*>(b.get());
    return x && y && x->clipping().x == y->clipping().x && x->clipping().y == y->clipping().y &&
           x->width() == y->width();
}

TEST_F(BattleScreensTest, TheCurtainShowsBothSidesPortraitsByBattleType)
{
    // The atlas has to be there before the table below is built, since the expected head textures
    // are fetched while it is initialised.
    ASSERT_TRUE(test::addDemoAtlas("ui/headUI/headIcon.atf"));
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    auto curtain = ui::KvUIBase::create<BattleLoadingUI>(&loop, [] { return false; });
    struct Case {
        const char* what;
        std::uint32_t type;
        std::int32_t leftHead, rightHead;
        std::shared_ptr<scene::Texture> left, right;
    };
    // The battle type picks the source of each portrait: type 0 uses the teams' head indexes,
    // PVE_ACT puts a monster on the right, and PLOT puts monsters on both sides even though both
    // indexes are -1. A null texture means that no head is expected.
    const Case cases[] = {
        {"a player against a player", 0, 2, 5, game::HeadManager::showHeadTexture(2),
         game::HeadManager::showHeadTexture(5)},
        {"a challenge floor against monsters", BattleTypeEnum::PVE_ACT, 2, -1, game::HeadManager::showHeadTexture(2),
         game::HeadManager::showMonsterHead(1)},
        {"the story battle: monsters on both sides", BattleTypeEnum::PLOT, -1, -1,
         game::HeadManager::showMonsterHead(3), game::HeadManager::showMonsterHead(3)},
        {"an opponent without a head", 0, -1, -1, nullptr, nullptr},
    };
    // One curtain serves all the rows, so each row also checks that the portraits of the previous
    // one are replaced. The last row follows two monster heads and must lose the left one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net::messages::PlayBattleNotify record;
        record.battleType = c.type;
        record.leftTeam = std::make_shared<net::messages::BattleTeamInfo>();
        record.leftTeam->currHeadIndex = c.leftHead;
        record.rightTeam = std::make_shared<net::messages::BattleTeamInfo>();
        record.rightTeam->currHeadIndex = c.rightHead;
        record.rightTeam->level = 5;
        curtain->showBattleInfo(record);
        if (c.left) {
            ASSERT_NE(curtain->shownHeadLeft(), nullptr);
            EXPECT_TRUE(sameFrame(curtain->shownHeadLeft()->texture().get(), c.left));
            // The image takes the width of its own frame and does not keep that of the head shown
            // before.
            EXPECT_DOUBLE_EQ(curtain->shownHeadLeft()->width(), c.left->width());
        } else {
            EXPECT_EQ(curtain->shownHeadLeft(), nullptr);
        }
        ASSERT_NE(curtain->shownHeadRight(), nullptr) << "the right portrait always stands, empty or not";
        // With no head the right image still exists, so the check is that it does not fall back to
        // head 0. An image without a texture passes as well, because sameFrame gives false for
        // null.
        if (c.right)
            EXPECT_TRUE(sameFrame(curtain->shownHeadRight()->texture().get(), c.right));
        else
            EXPECT_FALSE(sameFrame(curtain->shownHeadRight()->texture().get(), game::HeadManager::showHeadTexture(0)));
    }
    // Clearing removes the right portrait too, although showing a battle always leaves one in
    // place there.
    curtain->clearBattleInfo();
    EXPECT_EQ(curtain->shownHeadLeft(), nullptr);
    EXPECT_EQ(curtain->shownHeadRight(), nullptr);
}

} // namespace
} // namespace kv::battle
