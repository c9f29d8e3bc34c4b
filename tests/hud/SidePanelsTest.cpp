// The function bar and the left column, built from the demo world's own layouts.
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "game/friend/FriendModel.h"
#include "game/misc/CheckLevelManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "hud/HudGates.h"
#include "hud/func/FuncationBarUI.h"
#include "hud/left/LeftUI.h"
#include "hud/prompt/FuncationPromptUI.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/player.h"
#include "net/messages/social/friendNew.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Sprite.h"
#include "scene_events/Event.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/game/TestOpenLevels.h"
#include "tests/game/TestRunContext.h"
#include "tests/hud/TestHud.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::hud {
namespace {

// Builds the function bar, the left column and the prompt strip from layout files, then checks
// places, visibility and the effect of taps. SetUp() registers the layouts first, because a window
// looks for its layout when it is created. Cases change the game state through m_hud, m_levels and
// playerAtLevel(), then call the window's refresh method and read the buttons. Fold animations
// move only when ui() advances the UI juggler, so no case waits for real time.
class SidePanels : public ::testing::Test {
protected:
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;
    test::TestHud m_hud;
    game::test::TestOpenLevels m_levels;

    void SetUp() override
    {
        for (const char* layout : {"FunctionBarUIMC", "leftUIMC", "FuncationPromptMC"}) {
            std::ifstream in(kv::test::sourceDir() / "demo/world/content/ui/layout" / (std::string(layout) + ".json"));
            std::stringstream text;
            text << in.rdbuf();
            // A fatal failure in SetUp() makes gtest skip the case body, so no case runs on a
            // window without its layout.
            ASSERT_TRUE(ui::LayoutLibrary::add(layout, text.str())) << layout;
        }
        // The manager gets a raw pointer to a member of this fixture, so TearDown() has to take it
        // back before the member is destroyed.
        ui::KvUIManager::setUiEffects(&effects);
    }
    void TearDown() override
    {
        // The player is kept behind static calls and would otherwise carry its level into the next
        // case.
        game::LocalPlayerManager::clearLocalPlayerInfo();
        ui::KvUIManager::setUiEffects(nullptr);
    }
    // Enters the world through the ordinary handler with only the level set. A case may call it
    // again to raise the level, as the column case does from 1 to 8.
    static void playerAtLevel(std::uint32_t level)
    {
        auto enter = std::make_shared<net::messages::EnterWorldAnswer>();
        enter->playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        enter->playerInfo->level = level;
        game::LocalPlayerManager::onPlayerEnterWorld(*enter);
    }
    static void ui(double seconds) { engine::JugglerManager::uiJuggler()->advanceTime(seconds); }

    engine::test::MapFixture fixture;
    kv::test::UiRun m_run;
    kv::test::NamedEffects effects;
};

TEST_F(SidePanels, TheBarFoldsAwayAndEveryButtonComesBackToItsOwnPlace)
{
    auto bar = ui::KvUIBase::create<FuncationBarUI>();
    const auto& buttons = bar->buttonList();
    // Asserted, since the step below reads the first two entries.
    ASSERT_EQ(buttons.size(), 8U);
    // The places are noted before the fold, because folding moves the buttons to one shared x.
    std::vector<double> laidOut;
    for (const auto& button : buttons)
        laidOut.push_back(button->x());
    // Equal steps from the role button, as the layout spaces role and weapon.
    const double step = laidOut[1] - laidOut[0];
    // A step of 0 would pass the loop below with all buttons on one spot.
    ASSERT_GT(step, 0);
    for (std::size_t i = 1; i < laidOut.size(); ++i)
        EXPECT_DOUBLE_EQ(laidOut[i] - laidOut[i - 1], step) << i;

    // One call serves both ways: it folds the bar when it is out and unfolds it when it is folded.
    bar->onClickMenu();
    EXPECT_TRUE(bar->isMoveing());
    // An unfold asked for while folding is ignored.
    bar->moveRightObject();
    // Enough time to finish the fold in one advance. The bar must have stopped moving before the
    // next click, as a request made during the move is ignored.
    ui(0.6);
    EXPECT_FALSE(bar->isVisable());
    EXPECT_FALSE(bar->isMoveing());
    for (const auto& button : buttons) {
        // All buttons end at the same x, so unfolding cannot work out their places from where they
        // stand; the bar has to remember each one.
        EXPECT_DOUBLE_EQ(button->x(), FuncationBarUI::FOLDED_X);
        EXPECT_FALSE(button->visible());
    }

    bar->onClickMenu();
    ui(0.6);
    EXPECT_TRUE(bar->isVisable());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Compared with the places noted before the fold, so a button that returned to a
        // neighbour's place would be caught.
        EXPECT_DOUBLE_EQ(buttons[i]->x(), laidOut[i]) << i;
        EXPECT_TRUE(buttons[i]->visible()) << i;
    }
}

TEST_F(SidePanels, TheBarHidesItsNewsAndPromptsUntilThereIsSomething)
{
    auto bar = ui::KvUIBase::create<FuncationBarUI>();
    for (const char* hidden : {"btnFetchSp", "buttonSpPresent", "btt_rob", "btt_praise", "battleNewsButton"})
        EXPECT_FALSE(bar->button(hidden)->visible()) << hidden;
    // Standing in the prompt strip's place, the bar opens the older friend screen.
    EXPECT_TRUE(bar->button("frendButton")->visible());
    // Held by reference, so each refresh sees the current number: 2 shows the button and 0 hides
    // it again.
    std::int32_t invitations = 2;
    m_hud.invitations = [&invitations] { return invitations; };
    bar->refreshInviteBattleNews();
    EXPECT_TRUE(bar->button("battleNewsButton")->visible());
    invitations = 0;
    bar->refreshInviteBattleNews();
    EXPECT_FALSE(bar->button("battleNewsButton")->visible());
}

// The friend model counts its news as they arrive, which may be before the bar's layout has come.
TEST_F(SidePanels, TheBarCountsNothingBeforeItIsBuilt)
{
    // Cleared before create(), which undoes the loading in SetUp() for this case and leaves the
    // bar unparsed.
    m_run.windows().resources().layouts().clear();
    auto bar = ui::KvUIBase::create<FuncationBarUI>();
    ASSERT_FALSE(bar->isParsed());
    // Counts above zero give the refreshes a reason to show buttons that do not exist yet, so the
    // calls below must cope with missing buttons.
    m_hud.invitations = [] { return 2; };
    m_hud.presents = [] { return 1; };
    bar->refreshInviteBattleNews();
    bar->refreshPresentSpNews();
    bar->recoveryToInit();
    EXPECT_EQ(bar->button("battleNewsButton"), nullptr);
}

// The praise and raid notices, one button each: offered first come, first acknowledged, and cleared for the next
// player, as the strip did.
TEST_F(SidePanels, TheBarOffersAndAcknowledgesPraisesAndRaidsAsTheStripDid)
{
    game::FriendModel friends;
    auto bar = ui::KvUIBase::create<FuncationBarUI>();
    // Delivers two praises per call. It runs twice in the case, the second time after the first
    // two have been acknowledged.
    const auto praises = [&friends] {
        net::messages::PlayerPraisedCheckNotify praised;
        for (const char* id : {"p1", "p2"}) {
            auto info = std::make_shared<net::messages::PraisedFriendInfo>();
            info->praObjectId = id;
            info->praRoleName = std::string("name ") + id;
            praised.praFriendInfos.push_back(info);
        }
        friends.onPlayerPraisedCheck(praised);
    };
    const auto raids = [&friends] {
        net::messages::PlayerRobedFriendSpCheckNotify robbed;
        // One raid won and one lost, so both outcomes go through the same offer and tap.
        for (const auto& [id, won] : {std::pair{"r1", true}, std::pair{"r2", false}}) {
            auto info = std::make_shared<net::messages::RobFriendSpInfo>();
            info->robRoleId = id;
            info->robRoleName = std::string("name ") + id;
            info->isWin = won;
            info->robFriendSp = 3;
            robbed.robInfo.push_back(info);
        }
        friends.onRobedFriendSpCheck(robbed);
    };
    // One row per button: how notices arrive, how the bar is told to offer them and how many still
    // wait. Both kinds then run through identical steps.
    struct Case {
        const char* button;
        std::function<void()> arrive;
        std::function<void()> offer;
        std::function<std::size_t()> waiting;
    };
    const Case cases[] = {
        {"btt_praise", praises, [&bar] { bar->setBtt_praise(); }, [] { return FriendPrompts::bPraisedObj().size(); }},
        {"btt_rob", raids, [&bar] { bar->setBtt_rob(); }, [] { return FriendPrompts::bRobdObj().size(); }},
    };
    for (const Case& c : cases) {
        ui::KvButton* button = bar->button(c.button);
        c.arrive();
        c.offer();
        ASSERT_TRUE(button->visible()) << c.button;
        // Each tap acknowledges one notice: 2 waiting become 1 with the button still shown, then 0
        // with it hidden.
        button->dispatchEventWith(scene::Event::TRIGGERED);
        EXPECT_TRUE(button->visible()) << c.button << ": the second waits";
        ASSERT_EQ(c.waiting(), 1U) << c.button;
        button->dispatchEventWith(scene::Event::TRIGGERED);
        EXPECT_FALSE(button->visible()) << c.button;
        EXPECT_EQ(c.waiting(), 0U) << c.button;
        // The next player starts without this one's notices.
        c.arrive();
        // Two new notices wait at this point, so the reset has to empty the waiting list as well
        // as keep the button hidden.
        bar->recoveryToInit();
        EXPECT_FALSE(button->visible()) << c.button;
        EXPECT_EQ(c.waiting(), 0U) << c.button;
    }
}

TEST_F(SidePanels, TheStripAndTheBarStandAtTheBottomOfTheVisibleArea)
{
    // The manager gets its root sprite before the windows are shown and their places are read.
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    auto strip = ui::KvUIBase::create<FuncationPromptUI>();
    auto bar = ui::KvUIBase::create<FuncationBarUI>();
    // Called by hand, because the windows are created directly here and not opened through the
    // manager.
    strip->onShowUI();
    bar->onShowUI();
    const double height = engine::KvEng::instance().sceneHeight();
    for (const scene::DisplayObject* button : {static_cast<scene::DisplayObject*>(strip->bonusButton()),
                                               static_cast<scene::DisplayObject*>(bar->button("fightButton")),
                                               static_cast<scene::DisplayObject*>(bar->button("roleButton"))}) {
        // The button's own origin turned into global coordinates, which takes in the place of the
        // window and lets buttons of both windows be held against the scene height.
        const scene::Point at = button->localToGlobal({0, 0});
        EXPECT_GE(at.y, 0);
        // The lower edge has one unit of slack. With a scene height of 768, a button 60 high must
        // stand above y 709.
        EXPECT_LT(at.y + button->height(), height + 1) << "below the screen";
    }
}

// Standing in the strip's place, the bar shows the strip's prompt buttons where and as large as the strip does.
TEST_F(SidePanels, TheBarHoldsTheStripsButtonsWhereTheStripHasThem)
{
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    auto strip = ui::KvUIBase::create<FuncationPromptUI>();
    auto bar = ui::KvUIBase::create<FuncationBarUI>();
    strip->onShowUI();
    bar->onShowUI();
    const std::pair<const char*, ui::KvButton*> buttons[] = {{"btnFetchSp", strip->btnFetchSp()},
                                                             {"bonusButton", strip->bonusButton()},
                                                             {"btt_rob", strip->bttRob()},
                                                             {"btt_praise", strip->bttPraise()}};
    for (const auto& [name, ours] : buttons) {
        ASSERT_NE(ours, nullptr) << name;
        // Each rectangle is measured in its own window's space, and the two windows may stand at
        // different places. Adding the window's position makes them comparable: x 10 in a window
        // at 100 matches x 30 in one at 80. Width and height are compared as they are.
        const scene::Rectangle got = bar->button(name)->getBounds(bar.get());
        const scene::Rectangle theirs = ours->getBounds(strip.get());
        EXPECT_DOUBLE_EQ(got.x + bar->x(), theirs.x + strip->x()) << name;
        EXPECT_DOUBLE_EQ(got.y + bar->y(), theirs.y + strip->y()) << name;
        EXPECT_DOUBLE_EQ(got.width, theirs.width) << name;
        EXPECT_DOUBLE_EQ(got.height, theirs.height) << name;
    }
}

// The bar's own row keeps to the road below the town's buildings, right of the chat line, so that every
// building stays in reach of a tap.
TEST_F(SidePanels, TheBarsOwnRowRunsAlongTheRoadRightOfTheChatLine)
{
    // This comes to 714, and the check below allows 2 units above it, so a button may start from y
    // 712.
    constexpr double kRoadTop = 768 - 54;
    constexpr double kChatLineEnd = 456;
    auto bar = ui::KvUIBase::create<FuncationBarUI>();
    for (const char* name :
         {"fightButton", "roleButton", "weaponButton", "fragmentButton", "partnerButton", "soulButton",
          "activityButton", "taskButton", "moreButton", "frendButton", "battleNewsButton", "buttonSpPresent"}) {
        // Measured in the bar's own space, so the limits apply to the layout and the bar need not
        // be shown first.
        const scene::Rectangle at = bar->button(name)->getBounds(bar.get());
        EXPECT_GE(at.y, kRoadTop - 2) << name;
        EXPECT_LE(at.y + at.height, 768) << name;
        EXPECT_GT(at.x, kChatLineEnd) << name;
        EXPECT_LE(at.x + at.width, 1152) << name;
    }
}

TEST_F(SidePanels, TheColumnClosesUpUnderTheGiftCodeButton)
{
    // The lottery button follows the lottery's open level, not the draw boxes' building.
    auto column = ui::KvUIBase::create<LeftUI>([] { return std::int64_t{5}; });
    // The distance between neighbouring buttons comes from the column itself, so the expected
    // places below follow the layout and not fixed numbers.
    const std::int32_t space = column->buttonSpace();
    ASSERT_GT(space, 0);
    // Taken before any refresh as the fixed point: this button stays put and the others close up
    // below it.
    const double top = column->button("shopbutton")->y();
    rapidjson::Document settings;
    // Set well above the levels used here. If the lottery button followed this value and not the 5
    // passed to the column, it would still be hidden at level 8.
    ASSERT_EQ(base::JSONUtil::parse(settings, R"({"gemOpenLevel": 40})"), "");
    game::NumberSetting::init(&settings);
    // With these the buttons open at 5 for the lottery, 8 for the login bonus, 20 for the hero and
    // 30 for the arena. Level 1 is below all four.
    m_levels.hero = 20;
    m_levels.arena = 30;
    m_hud.loginBonusLevel = [] { return 8; };

    playerAtLevel(1);
    column->refreshButtons();
    for (const char* hidden : {"lotteryButton", "heroButton", "rankbutton", "loginBonusButton"})
        EXPECT_FALSE(column->button(hidden)->visible()) << hidden;
    EXPECT_TRUE(column->button("shopbutton")->visible());

    // Level 8 passes the lottery's 5 and exactly meets the login bonus's 8, so an open level
    // counts as reached when it is equal.
    playerAtLevel(8);
    column->refreshButtons();
    EXPECT_TRUE(column->button("lotteryButton")->visible());
    EXPECT_TRUE(column->button("loginBonusButton")->visible());
    EXPECT_FALSE(column->button("heroButton")->visible());
    EXPECT_DOUBLE_EQ(column->button("shopbutton")->y(), top);
    // Hidden buttons leave no gap. With a top of 100 and a space of 80, the three visible buttons
    // stand at 100, 180 and 260.
    EXPECT_DOUBLE_EQ(column->button("lotteryButton")->y(), top + space);
    EXPECT_DOUBLE_EQ(column->button("loginBonusButton")->y(), top + 2 * space);
}

TEST_F(SidePanels, TheArenaEffectPlaysWhileChallengesAreLeft)
{
    auto column = ui::KvUIBase::create<LeftUI>();
    // The arena button has to be shown first, since the effect is tied to it; the end of this case
    // covers the hidden button.
    playerAtLevel(30);
    column->refreshButtons();
    std::int32_t daily = 0;
    m_hud.arenaChallenges = [&daily] { return daily; };
    // No challenges are left yet, so the refresh makes no effect even though the button is there.
    column->refreshAreaTimes();
    EXPECT_EQ(column->arenaEffect(), nullptr);
    daily = 5;
    column->refreshAreaTimes();
    ASSERT_NE(column->arenaEffect(), nullptr);
    // Repeated with challenges still left: the running effect is kept, and the list of effects
    // made still has one entry.
    column->refreshAreaTimes();
    EXPECT_EQ(effects.made, std::vector<std::string>{std::string(LeftUI::LEFT_ARENA_EFFECT)}) << "one effect";
    daily = 0;
    // Running out of challenges removes the effect, so the last check starts from none.
    column->refreshAreaTimes();
    EXPECT_EQ(column->arenaEffect(), nullptr);
    // A hidden arena button changes nothing.
    m_levels.arena = 99;
    // The player stays at level 30, below the new open level of 99, so this refresh hides the
    // button. The 5 challenges set next would otherwise start the effect again.
    column->refreshButtons();
    daily = 5;
    column->refreshAreaTimes();
    EXPECT_EQ(column->arenaEffect(), nullptr);
}

} // namespace
} // namespace kv::hud
