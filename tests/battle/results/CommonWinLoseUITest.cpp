// The common result screen built from the demo content's layout, atlas and language pack: which remark and
// buttons each battle type shows, where the buttons stand, what a loss hides and that every record leaves a
// closable window.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>

#include "base/Environment.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleRecord.h"
#include "battle/results/BattleWinLoseUI.h"
#include "battle/results/CommonWinLoseUI.h"
#include "battle/screens/BattleScreenRes.h"
#include "engine/core/JugglerManager.h"
#include "net/messages/hero/battle.h"
#include "net/messages/records/battleInfo.h"
#include "scene/animation/Juggler.h"
#include "tests/battle/DemoScreenFixture.h"
#include "tests/battle/TestWinLoseModes.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"

namespace kv::battle {
namespace {

using net::messages::PlayBattleNotify;

// The record of a battle of `type` against "Rival".
PlayBattleNotify record(std::int32_t type, bool win)
{
    PlayBattleNotify cmd;
    cmd.battleType = static_cast<std::uint32_t>(type);
    cmd.battleWin = win;
    cmd.gold = 100;
    cmd.exp = 30;
    // The team is built here because the screen reads the opponent's name from it. awardItemMap
    // and battleInfo stay empty, so a test that needs a prize or a wave step adds it to the
    // returned record.
    cmd.rightTeam = std::make_shared<net::messages::BattleTeamInfo>();
    cmd.rightTeam->teamName = "Rival";
    return cmd;
}

// Filters buttonList, which holds the hidden buttons too, and keeps its order. The result is
// therefore the list order and not the order on screen: Next floor comes last in the names
// although it stands between the other two.
std::vector<std::string> shownButtons(const CommonWinLoseUI& screen)
{
    std::vector<std::string> names;
    for (const auto& button : screen.buttonList())
        if (button->visible())
            names.push_back(button->name());
    return names;
}

// Builds the screen from the demo content and registers it under its own name, so that the static
// showBattleWinLose opens the very object the tests then inspect through `screen`. Tests that call
// showBattleInfo directly fill the same object without opening it.
class CommonWinLoseUITest : public kv::test::DemoScreenTest {
protected:
    kv::test::UiRun m_run;
    void SetUp() override
    {
        // Layout, atlas and language pack go in before the screen is created, since it is built
        // from them; the UI manager gets its root before the screen is registered.
        ASSERT_TRUE(kv::test::addDemoLayouts({CommonWinLoseUI::LAYOUT}));
        ASSERT_TRUE(kv::test::addDemoAtlas(BattleScreenRes::WIN_LOSE));
        ASSERT_TRUE(kv::test::loadDemoLanguagePack());
        engine::JugglerManager::initJuggler();
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        screen = ui::KvUIBase::create<CommonWinLoseUI>();
        ui::KvUIManager::regUI(CommonWinLoseUI::REG_UI_NAME, screen);
        // A test starts with none of the later modes and opts in through allModes().
        modes.modes.clear();
    }
    // Expected wording is looked up in the loaded pack, with `args` filled in, so a changed
    // translation does not break the comparisons; a wrong key or wrong argument still does.
    static std::string text(std::string_view section, std::string_view key, std::vector<std::string> args = {})
    {
        return ui::DiversityManager::getString(section, key, args);
    }
    // Every later mode there, answering as a player with some history would.
    void allModes() { modes.modes = kv::test::TestWinLoseModes::every(); }

    std::shared_ptr<CommonWinLoseUI> screen;
    // Decides which later modes exist and records in `sent` the requests the screen makes through
    // them.
    kv::test::TestWinLoseModes modes;
};

TEST_F(CommonWinLoseUITest, ButtonsStandOnTheTwoAnchorsAndFurtherOnesBetweenThem)
{
    struct Case {
        std::size_t n;
        std::vector<double> ys;
    };
    // The anchors -150 and 130 are 280 apart. The first two buttons take them, and the other n - 2
    // stand between at steps of 280 / (n - 1): with 3 buttons the step is 140, giving -10; with 4
    // it is 93.3, giving about -56.7 and 36.7.
    const Case cases[] = {
        {0, {}},
        {1, {-150}},
        {2, {-150, 130}},
        {3, {-150, 130, -10}},
        {4, {-150, 130, -150 + 280.0 / 3, -150 + 560.0 / 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const std::vector<double> rows = CommonWinLoseUI::buttonRows(c.n, -150, 130);
        // Stops before the loop on a wrong count, since c.ys[i] would otherwise be read past its
        // end.
        ASSERT_EQ(rows.size(), c.ys.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_DOUBLE_EQ(rows[i], c.ys[i]) << i;
    }
    // On the window: a won floor of the hero challenge shows three buttons in list order, OK on the first
    // anchor, Replay on the second and Next floor between them, none over another and none over the results.
    allModes();
    const PlayBattleNotify floor = record(BattleTypeEnum::PVE_ACT, true);
    screen->showBattleInfo(&floor);
    ASSERT_EQ(shownButtons(*screen), (std::vector<std::string>{"btnOK", "btnRePlay", "btnNextFloor"}));
    // Indices here are positions in the full list: 0 is OK, 1 is Replay, 2 is Next floor. From top
    // to bottom the expected order is 0, 2, 1.
    const auto& buttons = screen->buttonList();
    EXPECT_LT(buttons[0]->y(), buttons[2]->y());
    EXPECT_LT(buttons[2]->y(), buttons[1]->y());
    // Two buttons of one height do not overlap when their y values differ by at least that height.
    EXPECT_GE(buttons[2]->y() - buttons[0]->y(), CommonWinLoseUI::BUTTON_HEIGHT);
    EXPECT_GE(buttons[1]->y() - buttons[2]->y(), CommonWinLoseUI::BUTTON_HEIGHT);
    // Collects the right edge of the furthest result element, so that the buttons can be shown to
    // start beyond it.
    double resultsRight = 0;
    for (std::int32_t i = 0; i < screen->numChildren(); ++i) {
        const scene::DisplayObject* child = screen->getChildAt(i);
        // The buttons are children of the screen as well. Without leaving them out by address,
        // their own right edges would enter resultsRight and the check below could not hold.
        const bool button =
            std::any_of(buttons.begin(), buttons.end(), [child](const auto& b) { return b.get() == child; });
        // Bounds are taken in the screen's coordinates, the same space as the buttons' x, so the
        // two can be compared.
        const scene::Rectangle bounds = child->getBounds(screen.get());
        // The anchors are empty points, the buttons' own among them.
        if (!button && bounds.width > 0)
            resultsRight = std::max(resultsRight, bounds.right());
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(buttons[i]->x(), buttons[0]->x()) << i;
        // x is the middle of a button, so half the width is taken off to get its left edge.
        EXPECT_GE(buttons[i]->x() - CommonWinLoseUI::BUTTON_WIDTH / 2, resultsRight) << i;
        EXPECT_FALSE(buttons[i]->label().empty()) << buttons[i]->name() << " has its caption from the language pack";
    }
}

// The remark band shows only with a remark in it.
TEST_F(CommonWinLoseUITest, AnEmptyRemarkLeavesItsBandHidden)
{
    allModes();
    const PlayBattleNotify stage = record(BattleTypeEnum::PVE_PIECE, true);
    screen->showBattleInfo(&stage);
    // The window is not opened through the UI manager here, so the step that follows showing is
    // called by hand after the record is filled in.
    screen->onShowUI();
    ASSERT_NE(screen->remarkBg(), nullptr);
    EXPECT_FALSE(screen->remarkBg()->visible());
    const PlayBattleNotify activity = record(BattleTypeEnum::ACTIVITY, true);
    screen->showBattleInfo(&activity);
    screen->onShowUI();
    EXPECT_TRUE(screen->remarkBg()->visible());
    // The first record again, on a screen whose band is now visible: the band has to be hidden
    // anew, not merely left as it was built.
    screen->showBattleInfo(&stage);
    screen->onShowUI();
    EXPECT_FALSE(screen->remarkBg()->visible());
}

TEST_F(CommonWinLoseUITest, EachBattleTypeShowsItsRemarkAndButtons)
{
    struct Case {
        const char* what;
        std::int32_t type;
        bool win;
        // False empties the set of modes, so the same battle type has to fall back to the plain
        // result; compare the first row with the one that has no hero challenge.
        bool modes;
        std::string rightName;
        std::string remark;
        std::vector<std::string> buttons;
    };
    const std::vector<std::string> plain{"btnOK", "btnRePlay"};
    // The remarks are looked up while this table is built, which works because SetUp has already
    // loaded the language pack. A floor's remark has two lines, each indented by seven spaces: the
    // star condition with its 50%, then the second condition.
    const Case cases[] = {
        {"a won floor",
         BattleTypeEnum::PVE_ACT,
         true,
         true,
         "Rival",
         "       " + text("HeroChallengeUI", "star2Remark", {"50%"}) + "\n       Clear it fast",
         {"btnOK", "btnRePlay", "btnNextFloor"}},
        {"a lost floor",
         BattleTypeEnum::PVE_ACT,
         false,
         true,
         "Rival",
         "       " + text("HeroChallengeUI", "star2Remark", {"50%"}) + "\n       Clear it fast",
         {"btnOK", "btnRePlay", "btnReChallenge"}},
        {"a player not yet a friend",
         BattleTypeEnum::NORMAL,
         true,
         true,
         "Rival",
         "",
         {"btnOK", "btnRePlay", "btnAddFriend"}},
        {"a player already a friend", BattleTypeEnum::NORMAL, true, true, "Friend", "", plain},
        {"a right team without a name", BattleTypeEnum::NORMAL, false, true, "", "", plain},
        {"a live arena battle", BattleTypeEnum::ARENA, true, true, "Rival",
         text("CommonWinLoseUI", "ArenaRank", {"120", "95"}), plain},
        {"a lost fragment robbery",
         BattleTypeEnum::FRAGMENT_ROB,
         false,
         true,
         "Rival",
         text("CommonWinLoseUI", "lessGetFragment"),
         {"btnOK", "btnRePlay", "btnFragment"}},
        {"a friend's stamina robbed", BattleTypeEnum::ROB_FRIEND_SP, true, true, "Rival",
         text("FriendNewUI", "robWin", {"4"}), plain},
        {"a duel", BattleTypeEnum::DUEL, true, true, "Rival", "", plain},
        {"no friend manager: the plain result", BattleTypeEnum::NORMAL, true, false, "Rival", "", plain},
        {"no hero challenge: the plain result", BattleTypeEnum::PVE_ACT, true, false, "Rival", "", plain},
        {"no arena: the plain result", BattleTypeEnum::ARENA, true, false, "Rival", "", plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One screen serves all rows, so a row also checks that nothing is left from the one
        // before: the lost floor must show btnReChallenge without the btnNextFloor of the won
        // floor.
        modes.modes = c.modes ? kv::test::TestWinLoseModes::every() : std::set<CommonWinLoseModes::Mode>{};
        PlayBattleNotify cmd = record(c.type, c.win);
        cmd.rightTeam->teamName = c.rightName;
        screen->showBattleInfo(&cmd);
        // An empty expected remark counts as well: the previous row's text must have been cleared.
        EXPECT_EQ(screen->txtRemark()->text(), c.remark);
        EXPECT_EQ(shownButtons(*screen), c.buttons);
    }
    // A robbery that got its fragment: no second try.
    allModes();
    PlayBattleNotify got = record(BattleTypeEnum::FRAGMENT_ROB, true);
    // The fragment in the award map is what sets this record apart from a robbery that came away
    // with nothing; the remark changes and btnFragment goes away.
    got.awardItemMap.set("frag1", 1);
    screen->showBattleInfo(&got);
    EXPECT_EQ(screen->txtRemark()->text(), text("CommonWinLoseUI", "getfragment"));
    EXPECT_EQ(shownButtons(*screen), plain);
}

TEST_F(CommonWinLoseUITest, AnActivityRecordWithoutAWaveStepCountsNoWaveAndItsOkCloses)
{
    allModes();
    PlayBattleNotify cmd = record(BattleTypeEnum::ACTIVITY, true);
    cmd.battleInfo.push_back(std::make_shared<net::messages::BattlePointInfo>()); // a step of another kind
    CommonWinLoseUI::showBattleWinLose(cmd, 0, 0);
    ASSERT_TRUE(screen->thisUiIsShow());
    // The second argument is the wave count, 0 because the record's one step is not a wave step.
    // The 5 does not come from the record and stays the same for the loss below.
    EXPECT_EQ(screen->txtRemark()->text(), text("CommonWinLoseUI", "activity", {"5", "0"}));
    // With a wave step: the wave reached on a win, the one before on a loss.
    auto wave = std::make_shared<net::messages::BattlePointInfo>();
    wave->battlePointType = BattlePointType::WAVE_COUNT;
    wave->waveCount = 3;
    PlayBattleNotify lost = record(BattleTypeEnum::ACTIVITY, false);
    // The wave step is followed by one of another kind, so looking at the last step alone would
    // miss it. Wave 3 was not survived, so the loss reports 3 - 1 = 2.
    lost.battleInfo = {wave, std::make_shared<net::messages::BattlePointInfo>()};
    screen->showBattleInfo(&lost);
    EXPECT_EQ(screen->txtRemark()->text(), text("CommonWinLoseUI", "activity", {"5", "2"}));
    screen->showBattleInfo(&cmd);
    // Index 0 is OK; the event does what a tap on the button would.
    screen->buttonList()[0]->dispatchEventWith(scene::Event::TRIGGERED);
    EXPECT_FALSE(screen->thisUiIsShow()) << "OK closes the window";
}

TEST_F(CommonWinLoseUITest, ALossAfterAWinHidesEverythingButTheLoseBannerAndItsAdvice)
{
    // The win comes first on purpose: it makes statistics and an award item visible, which the
    // loss below must then take away from the same screen.
    PlayBattleNotify win = record(BattleTypeEnum::NORMAL, true);
    win.awardItemMap.set("potionRed", 1);
    // The last two arguments are the highest damage, 40, and the highest number of hits, 7, as the
    // texts checked below show.
    CommonWinLoseUI::showBattleWinLose(win, 40, 7);
    EXPECT_TRUE(screen->imageWin()->visible());
    EXPECT_FALSE(screen->imageLose()->visible());
    EXPECT_FALSE(screen->bgImaHide()->visible());
    EXPECT_FALSE(screen->herostarBg()->visible()) << "the floor stars' background is not a win's";
    EXPECT_FALSE(screen->txtGold()->visible()) << "the statistics wait for their turn";
    // The results appear in stages. After 2 s the hits and damage are there; the gold and
    // experience need the further 2 s to count up to the record's 100 and 30.
    advanceUi(2.0);
    EXPECT_TRUE(screen->txtMaxHits()->visible());
    EXPECT_EQ(screen->txtMaxHits()->text(), "7");
    EXPECT_EQ(screen->txtMaxDamage()->text(), "40");
    advanceUi(2.0);
    EXPECT_EQ(screen->txtGold()->text(), "+100") << "the balls or their stand-ins all landed";
    EXPECT_EQ(screen->txtExp()->text(), "+30");
    // Closes the won window so that the loss goes through a complete opening of its own.
    ui::KvUIManager::closeUI(CommonWinLoseUI::REG_UI_NAME);

    CommonWinLoseUI::showBattleWinLose(record(BattleTypeEnum::NORMAL, false), 40, 7);
    EXPECT_FALSE(screen->imageWin()->visible());
    EXPECT_TRUE(screen->imageLose()->visible());
    EXPECT_TRUE(screen->bgImaHide()->visible());
    EXPECT_TRUE(screen->bgTxtHide()->visible());
    EXPECT_EQ(screen->bgTxtHide()->text(), text("CommonWinLoseUI", "txtHide"));
    // hideArr lists what a loss hides; each entry is checked, so an element added to the list is
    // covered without a change here.
    for (const auto& hidden : screen->hideArr())
        EXPECT_FALSE(hidden->visible()) << hidden->name();
    EXPECT_TRUE(screen->iconAnchorList().empty()) << "a lost battle builds no items";
    // Long enough for a win's statistics to have appeared, as seen above, so a hidden gold text
    // means that the count-up never ran and not that it is still to come.
    advanceUi(3.0);
    EXPECT_FALSE(screen->txtGold()->visible()) << "a loss counts nothing up";
    EXPECT_DOUBLE_EQ(screen->imageLose()->alpha(), 1.0);
}

TEST_F(CommonWinLoseUITest, FragmentAgainSendsOneRequestInFiveSeconds)
{
    allModes();
    const PlayBattleNotify lost = record(BattleTypeEnum::FRAGMENT_ROB, false);
    CommonWinLoseUI::showBattleWinLose(lost, 0, 0);
    // Index 5 is the fragment button's place in the full list, hidden buttons included. The
    // reference stays good for both showings because the screen keeps its buttons.
    auto& fragment = *screen->buttonList()[5];
    ASSERT_TRUE(fragment.visible());
    fragment.dispatchEventWith(scene::Event::TRIGGERED);
    // No time passes between the two taps, so the second falls inside the five seconds and must
    // add nothing to `sent`.
    fragment.dispatchEventWith(scene::Event::TRIGGERED);
    EXPECT_EQ(modes.sent, (std::vector<std::string>{"rob p9 frag1"}));
    EXPECT_TRUE(screen->thisUiIsShow()) << "the window waits for the new battle";
    // After Replay the same battle offers no second robbery.
    screen->onClickRePlay();
    // The same lost record that offered the button above. Only the replay lies between the two
    // showings, so it alone accounts for the button being gone.
    screen->showBattleInfo(&lost);
    EXPECT_FALSE(fragment.visible());
}

// The window the battle manager named for after the battle opens after OK, never after Replay.
TEST_F(CommonWinLoseUITest, ReplayShowsNoReturnScreenAndOkDoes)
{
    ASSERT_TRUE(kv::test::addDemoLayouts({BattleWinLoseUI::LAYOUT}));
    // A bare window that serves as the return screen: the test only asks whether it has been
    // opened.
    class Probe : public ui::KvUIBase {
    public:
        Probe() { addChild(std::make_shared<scene::Sprite>()); }
    };
    auto probe = std::make_shared<Probe>();
    ui::KvUIManager::regUI("returnUI", probe);
    auto battleResult = ui::KvUIBase::create<BattleWinLoseUI>();
    ui::KvUIManager::regUI(BattleWinLoseUI::REG_UI_NAME, battleResult);
    const PlayBattleNotify cmd = record(BattleTypeEnum::NORMAL, true);
    // Both result screens go through the same steps. The actions are kept as functions because the
    // common screen is driven by button events and the battle result by its click methods.
    struct Case {
        const char* what;
        std::function<void()> show;
        std::function<void()> replay;
        std::function<void()> ok;
    };
    const Case cases[] = {
        {"the common result screen", [&] { CommonWinLoseUI::showBattleWinLose(cmd, 0, 0); },
         [&] { screen->buttonList()[1]->dispatchEventWith(scene::Event::TRIGGERED); },
         [&] { screen->buttonList()[0]->dispatchEventWith(scene::Event::TRIGGERED); }},
        {"the battle result screen", [&] { BattleWinLoseUI::showBattleWinLose(cmd, 0, 0); },
         [&] { battleResult->onClickReplay(); }, [&] { battleResult->onClickOK(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Named once per case, before the first show. Replay must therefore neither open the
        // window nor use up the name, or the OK after the second show would have nothing to open.
        ui::KvUIManager::setAfterCloseShowUI({"returnUI"});
        c.show();
        c.replay();
        EXPECT_FALSE(probe->thisUiIsShow()) << "Replay plays the battle again, no return screen";
        c.show();
        c.ok();
        EXPECT_TRUE(probe->thisUiIsShow());
        // The window is closed again so that the next case starts with it hidden; otherwise its
        // check after Replay would fail.
        ui::KvUIManager::closeUI("returnUI");
    }
}

} // namespace
} // namespace kv::battle
