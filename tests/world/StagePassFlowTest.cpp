// One advance on the campaign screen, driven on manual clocks with a recording screen and a recording client:
// the checks on GO, the walk, the plots and entry effects, the request with its watchdog, the answers and the
// notices, the follow-up of a passed act.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/map/ActMapManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/PeriodCounterManager.h"
#include "net/ByteArrayEx.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/counter.h"
#include "platform/EventLoop.h"
#include "scene/animation/Juggler.h"
#include "tests/support/FeatureRun.h"
#include "world/StagePassFlow.h"
#include "world/WorldServices.h"

namespace kv::world {
namespace {

using namespace net::messages;
using Box = StagePassView::Box;

// Area A0 "东原" of two level maps, area A1 "西岭" of one that asks for level 30.
constexpr const char* TABLE = R"({"spCost":5,"worldMap":[
  {"areaCode":"A0","areaName":"东原","levelMapList":[
    {"levelMapCode":"L0","levelMapName":"一","playerLevel":1,"actMapList":[
      {"actMapCode":"s0","actType":0,"passExp":10,"passGold":20},
      {"actMapCode":"s1","actType":1,"beforePlot":"P1","passExp":10,"passGold":20},
      {"actMapCode":"s2","actType":2},
      {"actMapCode":"s3","actType":9},
      {"actMapCode":"s4","actType":13,"campsiteSp":5},
      {"actMapCode":"s5","actType":5,"arena":2},
      {"actMapCode":"s6","actType":11,"bonusAtOnce":true,"passExp":10,"passGold":10},
      {"actMapCode":"s7","actType":1,"afterPlot":"P2","fixBattles":[{"fixBattleId":"F1","condition":{"neverMet":1}}]}]},
    {"levelMapCode":"L1","levelMapName":"二","playerLevel":1,"actMapList":[{"actMapCode":"t0","actType":1}]}]},
  {"areaCode":"A1","areaName":"西岭","levelMapList":[
    {"levelMapCode":"M0","levelMapName":"石城","playerLevel":30,"actMapList":[{"actMapCode":"u0","actType":1}]}]}]})";

// Stands in for the campaign screen. The flow's questions are answered from plain fields a test
// sets, and its orders are appended to lists or counters. Two orders also feed back: setRolePiece
// changes roleAt and setLevelMap changes shown, so the flow's later questions see the result of
// its own moves.
class RecordingScreen : public StagePassView {
public:
    std::int32_t playerSp() const override { return sp; }
    std::int32_t playerLevel() const override { return level; }
    bool isOpenUI() const override { return open; }
    bool onStage() const override { return open; }
    bool isCreatePath() const override { return growing; }
    const std::string& roleAtPieceCode() const override { return roleAt; }
    std::string shownLevelMapCode() const override { return shown; }
    void playSound(std::string_view res) override { sounds.emplace_back(res); }
    // Only the latest arguments and confirm callback are kept, while the kinds of all boxes pile
    // up. The box never confirms itself; a test calls confirm to play the player's click.
    void showBox(Box box, std::vector<std::string> args, std::function<void()> onConfirm) override
    {
        boxes.push_back(box);
        boxArgs = std::move(args);
        confirm = std::move(onConfirm);
    }
    bool openWindow(std::string_view name) override
    {
        opened.emplace_back(name);
        return false;
    }
    void closeWindow(std::string_view name) override { closed.emplace_back(name); }
    void showLevelMapPass(const std::string& actMapCode, const std::string& levelMapCode) override
    {
        passWindows.push_back(actMapCode + " " + levelMapCode);
    }
    // The suffix tells an animated move from a direct placing, as in "s1 walk" and "s0 put", so
    // one list shows both the order and the manner of the moves.
    void setRolePiece(const std::string& code, bool showMove) override
    {
        walks.push_back(code + (showMove ? " walk" : " put"));
        roleAt = code;
    }
    void setLevelMap(const std::string& code) override { shown = code; }
    void refreshMapFriends() override { }
    void checkNextPath(const std::string& code) override { grown.push_back(code); }
    void setPassedActMapIndex(std::int32_t index) override { passedIndex = index; }
    // The returned duration is in milliseconds, while the jugglers are advanced in seconds: an
    // entryMs of 800 delays the flow by 0.8. The default of 0 means no wait.
    double showEntryEffect(std::int32_t actType) override
    {
        entryEffects.push_back(actType);
        return entryMs;
    }
    void showAddExpEffect(std::int32_t exp) override { flownExp += exp; }
    void showAddGoldEffect(std::int32_t gold) override { flownGold += gold; }
    void showGains(const Gains& g) override { gains.push_back(g); }
    void showLevelUpEffect() override { ++levelUps; }
    // Two durations in milliseconds are handed back, one for each effect of the teleport.
    std::array<double, 2> showTeleport() override
    {
        ++teleports;
        return {400, 600};
    }
    void hideExpBarTip() override { tipHidden = true; }
    void checkGuide() override { }

    std::int32_t sp = 10, level = 10;
    bool open = true, growing = false;
    std::string roleAt, shown = "L0";
    double entryMs = 0;
    std::vector<std::string> sounds, opened, closed, walks, grown, passWindows;
    std::vector<Box> boxes;
    std::vector<std::string> boxArgs;
    std::function<void()> confirm;
    std::vector<std::int32_t> entryEffects;
    std::vector<Gains> gains;
    // The index starts at -2, a value no act has, so a test can tell that the flow has not set it
    // yet.
    std::int32_t passedIndex = -2, flownExp = 0, flownGold = 0, levelUps = 0, teleports = 0;
    bool tipHidden = false;
};

// Plays the game around the flow: heroes, leader, bag, plots, scripted battles and item popups.
// The flags default to a player whom nothing stops, and a test flips just the one it is about.
class RecordingEnvironment : public ActMapEnvironment {
public:
    bool hasFightMercenary() override { return heroes; }
    bool leaderSiteEmpty() override { return noLeader; }
    void handToFormation(std::shared_ptr<PassActMapRequest> request) override { handed = std::move(request); }
    // The plot is reported as started but never ends by itself. The test calls plotEnd when it
    // wants the flow to go on, which makes the wait in between visible.
    bool startPlot(const std::string& plotId, std::function<void()> onComplete) override
    {
        plots.push_back(plotId);
        plotEnd = std::move(onComplete);
        return true;
    }
    bool hasFreeBagCells(std::int32_t) override { return bagFree; }
    void playFixBattle(const std::string& id) override { fixBattles.push_back(id); }
    void holdItemPopups(bool hold) override { held = hold; }
    void showNextItemPopup() override { ++releases; }

    bool heroes = true, noLeader = false, bagFree = true, held = false;
    int releases = 0;
    std::shared_ptr<PassActMapRequest> handed;
    std::vector<std::string> plots, fixBattles;
    std::function<void()> plotEnd;
};

// Builds the flow on a small table with three clocks that move only when a test advances them. A
// test sets the position, clicks GO or feeds an answer, moves a clock and then reads the
// recordings.
class StagePassFlowTest : public ::testing::Test {
protected:
    // The case's run: the player whose counters the flow reads.
    kv::test::FeatureRun<world::WorldServices> m_caseRun;
    void SetUp() override
    {
        // A table that fails to parse stops the set-up here, before the model is given it.
        ASSERT_EQ(base::JSONUtil::parse(table, TABLE), "");
        model.initConfig(&table);
        // The table's scripted battle F1 asks for this condition, which always fails, so that
        // battle is never due.
        game::ConditionManager::regConditionFunction(
            "neverMet", [](const std::string&, const base::JsonValue&) { return game::ConditionResult(false); });
        // The model and the screen hold the player's place separately, and both start at s0. Tests
        // that move the player usually have to set the two again.
        standAt("s0");
        screen.roleAt = "s0";
    }
    // Feeds the model a position notice. The indexes say how far the campaign is open and are
    // independent of the code: standAt("s0", 0, 0, 5) leaves the player on s0 while act index 5 is
    // the open one. The screen's roleAt is not touched.
    void standAt(const std::string& code, std::uint32_t area = 0, std::uint32_t levelMap = 0, std::uint32_t act = 0)
    {
        ActMapInfoCheckNotify n;
        n.openAreaIndex = area;
        n.openLevelMapIndex = levelMap;
        n.openActMapIndex = act;
        n.playerAtActMapCode = code;
        model.onActMapInfo(n);
    }
    // Tells the model that the award of this level map has been fetched.
    void levelMapPassedOnce(const std::string& levelMap)
    {
        FetchLevleMapAwardNotify n;
        n.fetchedLevelMaps = {levelMap};
        model.onFetchLevelMapAward(n);
    }
    // Gives null both when fewer commands were sent and when the command is of another type, so
    // one check for null covers both.
    const PassActMapRequest* sentRequest(std::size_t i = 0) const
    {
        return i < sent.size() ? dynamic_cast<const PassActMapRequest*>(sent[i].get()) : nullptr;
    }
    void answer(const std::string& code, bool passed, bool newPass)
    {
        PassActMapAnswer a;
        a.actMapCode = code;
        a.isPassed = passed;
        a.isNewPass = newPass;
        flow.onActMapPassAnswer(a);
    }
    // GO from the player's act, the walk and what follows it.
    void goAndWalk()
    {
        // GO alone only starts the walk. The clock must then pass the walking time before the
        // plot, the effect or the request can come, all within the same advance when nothing
        // delays them.
        flow.onClickGO();
        ui.advanceTime(StagePassFlow::ROLE_MOVE_TIME);
    }

    // The order of these members matters: the flow is declared last because it refers to the
    // model, the screen, the environment and the clocks and appends to sent. It is built after
    // them and destroyed before them. The table likewise outlives the model, which is given its
    // address.
    rapidjson::Document table;
    game::CampaignModel model{{}, 7};
    RecordingScreen screen;
    RecordingEnvironment env;
    scene::Juggler ui, unscaled;
    platform::ManualLoop loop;
    std::vector<std::shared_ptr<net::NetCommand>> sent;
    StagePassFlow flow{model, screen, env, {&ui, &unscaled, &loop}, [this](std::shared_ptr<net::NetCommand> c) {
                           sent.push_back(std::move(c));
                       }};
};

TEST_F(StagePassFlowTest, ALockedGoOnlyClicks)
{
    // Sending a request is what locks GO. The lists are then emptied so that they show the effects
    // of the click alone.
    flow.sendPassActMapRequest("s1");
    sent.clear();
    screen.sounds.clear();
    flow.onClickGO();
    EXPECT_EQ(screen.sounds, std::vector<std::string>{"effectSound/ui/clickButton.mp3"});
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(screen.walks.empty());
}

TEST_F(StagePassFlowTest, TooLittleStaminaShowsTheMessageAndTheStaminaWindowLaterWithoutLocking)
{
    // The table's cost is 5, so 4 is one too few. The message comes at once and the window
    // somewhat more than 1.5 seconds later; GO stays unlocked throughout, so the second click
    // below can work.
    screen.sp = 4;
    flow.onClickGO();
    EXPECT_EQ(screen.boxes, std::vector<Box>{Box::LiteNoSp});
    EXPECT_FALSE(flow.lockGo());
    ui.advanceTime(1.5);
    EXPECT_TRUE(screen.opened.empty());
    ui.advanceTime(0.1);
    EXPECT_EQ(screen.opened, std::vector<std::string>{"playerSpUI"});
    // Five is enough: the role walks.
    screen.sp = 5;
    flow.onClickGO();
    EXPECT_TRUE(flow.lockGo());
    EXPECT_EQ(screen.walks, std::vector<std::string>{"s1 walk"});
}

TEST_F(StagePassFlowTest, TheWalkTakesOneSecondThenTheBeforePlotThenTheRequest)
{
    // From s0 the next act is s1, which is not open yet and names P1 as its plot. The request is
    // held back until that plot ends.
    flow.onClickGO();
    ui.advanceTime(0.9);
    EXPECT_TRUE(env.plots.empty());
    ui.advanceTime(0.1);
    ASSERT_EQ(env.plots, std::vector<std::string>{"P1"});
    EXPECT_TRUE(sent.empty());
    env.plotEnd();
    ASSERT_NE(sentRequest(), nullptr);
    EXPECT_EQ(sentRequest()->actMapCode, "s1");
    EXPECT_FALSE(sentRequest()->fastPass);
    // Once the request is out the act counts as under way, and item popups are held until the
    // follow-up lets them go.
    EXPECT_FALSE(flow.isActNormal());
    EXPECT_TRUE(env.held);
}

TEST_F(StagePassFlowTest, AnOpenedActPlaysNoBeforePlotAndWaitsForItsEntryEffect)
{
    // With act index 5 open, s1 at index 1 has been opened before, so P1 is skipped. The recorded
    // effect 1 is the actType of s1.
    standAt("s0", 0, 0, 5);
    screen.entryMs = 800;
    goAndWalk();
    EXPECT_TRUE(env.plots.empty());
    EXPECT_EQ(screen.entryEffects, std::vector<std::int32_t>{1});
    EXPECT_NE(std::find(screen.sounds.begin(), screen.sounds.end(), "effectSound/ui/actMapBattle.mp3"),
              screen.sounds.end());
    // The effect lasts 0.8 seconds: nothing is sent at 0.7, and the request is out at 0.9.
    ui.advanceTime(0.7);
    EXPECT_TRUE(sent.empty());
    ui.advanceTime(0.2);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(StagePassFlowTest, TheLastActAsksForTheNextLevelMapOrRefusesALowLevel)
{
    struct Case {
        const char* what;
        const char* at;
        std::uint32_t openArea;
        std::int32_t level;
        const char* request; // "" for none
        bool refused;
    };
    // Each row starts from the last act of a level map. After s7 comes t0 in the same area, after
    // t0 comes u0 in the next one, and after u0 there is nothing. The third row repeats the second
    // at exactly level 30, which is enough.
    const Case cases[] = {
        {"next level map of the area", "s7", 0, 10, "t0", false},
        {"next area needs 30, player 25", "t0", 0, 25, "", true},
        {"next area at level 30", "t0", 0, 30, "u0", false},
        {"last act of the last area, open there", "u0", 1, 40, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        screen.boxes.clear();
        // One flow serves all rows, and a request sent by one row would leave GO locked for the
        // next, so the flow is put in order before each click.
        flow.checkActMap();
        standAt(c.at, c.openArea);
        screen.level = c.level;
        flow.onClickGO();
        // No clock is advanced here: moving to another level map sends its request on the click,
        // without a walk.
        if (*c.request) {
            ASSERT_NE(sentRequest(), nullptr);
            EXPECT_EQ(sentRequest()->actMapCode, c.request);
        } else {
            EXPECT_TRUE(sent.empty());
        }
        EXPECT_EQ(!screen.boxes.empty(), c.refused);
        if (c.refused) {
            EXPECT_EQ(screen.boxes[0], Box::LevelNotEnough);
            // The message gets the level asked for and the area name joined to the level map name.
            EXPECT_EQ(screen.boxArgs, (std::vector<std::string>{"30", "西岭石城"}));
        }
    }
}

TEST_F(StagePassFlowTest, ABonusAtOnceActIsAskedFastAndItsGainsAreNeitherFlownNorListed)
{
    // The level map has been passed once and s6 is marked bonusAtOnce, and the request then goes
    // out with fastPass. A full bag and an entry effect of 500 ms are set up as well, to show that
    // neither holds up such an act.
    levelMapPassedOnce("L0");
    standAt("s5", 0, 0, 7);
    screen.roleAt = "s5";
    env.bagFree = false;
    screen.entryMs = 500;
    goAndWalk();
    ASSERT_NE(sentRequest(), nullptr);
    EXPECT_EQ(sentRequest()->actMapCode, "s6");
    EXPECT_TRUE(sentRequest()->fastPass);
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_TRUE(screen.entryEffects.empty());
    // The position notice comes before the answer, so the model already has the player on s6 when
    // the pass is handled. The index 6 expected below is the place of s6 in its level map.
    standAt("s6", 0, 0, 7);
    answer("s6", true, false);
    EXPECT_EQ(screen.flownExp + screen.flownGold, 0);
    EXPECT_TRUE(screen.gains.empty());
    EXPECT_EQ(screen.passedIndex, 6);
    EXPECT_FALSE(flow.lockGo());
}

TEST_F(StagePassFlowTest, AFullBagWalksTheRoleBackExceptBeforeAnEmptyAct)
{
    standAt("s1", 0, 0, 7);
    screen.roleAt = "s1";
    env.heroes = true;
    env.bagFree = false;
    goAndWalk();
    EXPECT_EQ(screen.boxes, std::vector<Box>{Box::BagLimit});
    // The bag is checked only after the walk, so the role has already gone to s2 and has to come
    // back to s1. GO is free again and nothing was sent.
    EXPECT_EQ(screen.walks, (std::vector<std::string>{"s2 walk", "s1 walk"}));
    EXPECT_FALSE(flow.lockGo());
    EXPECT_TRUE(sent.empty());
    screen.confirm();
    EXPECT_EQ(screen.opened, std::vector<std::string>{"bagUI"});

    // The bag is still full, but the next act s3, of type 9, does not ask for free cells and its
    // request goes out.
    standAt("s2", 0, 0, 7);
    goAndWalk();
    ASSERT_NE(sentRequest(), nullptr);
    EXPECT_EQ(sentRequest()->actMapCode, "s3");
}

TEST_F(StagePassFlowTest, AMercenaryActWithoutFightingHeroesIsRefusedOnGoAndInsideThePass)
{
    standAt("s1", 0, 0, 7);
    screen.roleAt = "s1";
    env.heroes = false;
    // The first check is made on the click itself: the box shows before the role moves.
    flow.onClickGO();
    EXPECT_EQ(screen.boxes, std::vector<Box>{Box::MustFightMercenary});
    EXPECT_FALSE(flow.lockGo());
    // The heroes leave during the walk: the pass refuses, walks the role back and GO answers again.
    env.heroes = true;
    screen.boxes.clear();
    flow.onClickGO();
    // The heroes were there on the click and are gone before the walk ends, so only the second
    // check can refuse. The role has left s1 by then and must walk back.
    env.heroes = false;
    ui.advanceTime(1.0);
    EXPECT_EQ(screen.boxes, std::vector<Box>{Box::MustFightMercenary});
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(screen.walks.back(), "s1 walk");
    EXPECT_FALSE(flow.lockGo());
}

TEST_F(StagePassFlowTest, AFirstPassWhoseScriptedBattlesAllFailIsStillAsked)
{
    // Act index 6 is the open one, so s7 at index 7 would be a first pass, where its scripted
    // battle could play. F1's condition fails, and the normal request must go out instead of
    // leaving the player stuck.
    standAt("s6", 0, 0, 6);
    screen.roleAt = "s6";
    goAndWalk();
    env.plotEnd = nullptr;
    ASSERT_NE(sentRequest(), nullptr);
    EXPECT_EQ(sentRequest()->actMapCode, "s7");
    EXPECT_TRUE(env.fixBattles.empty());
    EXPECT_TRUE(flow.watchdogPending());
}

TEST_F(StagePassFlowTest, NoLeaderSendsTheRequestThroughTheFormationAndTheWatchdogUnlocksGo)
{
    // Without a leader the request is handed to the formation and nothing is sent directly. GO is
    // locked all the same, and the watchdog frees it after 3 seconds if no answer comes: still
    // locked at 2.9, free at 3.0.
    env.noLeader = true;
    flow.sendPassActMapRequest("s1");
    EXPECT_TRUE(sent.empty());
    ASSERT_NE(env.handed, nullptr);
    EXPECT_EQ(env.handed->actMapCode, "s1");
    EXPECT_TRUE(flow.lockGo());
    ui.advanceTime(2.9);
    EXPECT_TRUE(flow.lockGo());
    ui.advanceTime(0.1);
    EXPECT_FALSE(flow.lockGo());
    EXPECT_FALSE(flow.watchdogPending());
}

TEST_F(StagePassFlowTest, AFoughtActFollowsUpFiveUnscaledSecondsLaterWhateverTheBattleSpeed)
{
    flow.sendPassActMapRequest("s1");
    standAt("s1", 0, 0, 1);
    answer("s1", true, true);
    // The battle plays at double speed: the UI juggler runs ahead, the follow-up waits on the scene's own.
    ui.advanceTime(10);
    unscaled.advanceTime(4.9);
    EXPECT_TRUE(flow.passedActMapCode().has_value());
    unscaled.advanceTime(0.1);
    EXPECT_FALSE(flow.passedActMapCode().has_value());
    EXPECT_EQ(screen.grown, std::vector<std::string>{"s1"});
    EXPECT_EQ(screen.flownExp, 10);
    EXPECT_EQ(screen.flownGold, 20);
    ASSERT_EQ(screen.gains.size(), 1u);
    EXPECT_EQ(screen.gains[0], (StagePassView::Gains{10, 20, 0, 0}));
    // The tip is hidden by a third clock, the event loop, which counts in milliseconds, so neither
    // juggler can have hidden it.
    EXPECT_FALSE(screen.tipHidden);
    loop.advance(StagePassFlow::EXP_TIP_HIDE_MS);
    EXPECT_TRUE(screen.tipHidden);
}

TEST_F(StagePassFlowTest, AnAfterPlotPlaysOnlyOnTheFirstPassAndTheFollowUpResumesAfterIt)
{
    // This pass is not new, so its follow-up runs through without P2 and already sets the index to
    // 7.
    answer("s7", true, false);
    unscaled.advanceTime(5);
    EXPECT_TRUE(env.plots.empty());
    answer("s7", true, true);
    unscaled.advanceTime(5);
    ASSERT_EQ(env.plots, std::vector<std::string>{"P2"});
    EXPECT_EQ(screen.passedIndex, 7);
    // The index is reset because the first follow-up left it at 7. If it is still -2 after the
    // next five seconds, the flow is waiting for the plot, and it turns to 7 only once plotEnd is
    // called.
    screen.passedIndex = -2;
    // The follow-up waits for the plot's end.
    answer("s7", true, true);
    unscaled.advanceTime(5);
    EXPECT_EQ(screen.passedIndex, -2);
    env.plotEnd();
    EXPECT_EQ(screen.passedIndex, 7);
}

TEST_F(StagePassFlowTest, CampsiteAndArenaGainsAndTheArenaCountersConfirmation)
{
    // Replaces the player's period counters with three entries: arena fights used, fights bought
    // and fights made in acts. It has to run before the answer, as the flow reads them while
    // handling it.
    const auto counters = [](std::uint32_t used, std::uint32_t bought, std::uint32_t inAct) {
        std::vector<game::PeriodCounterManager::ItemPtr> list;
        for (auto [flag, n] : {std::pair{game::SystemCounterFlag::ARENA_COUNT, used},
                               {game::SystemCounterFlag::BUY_ARENA_COUNT, bought},
                               {game::SystemCounterFlag::ARENA_COUNT_INACT, inAct}}) {
            auto item = std::make_shared<PeriodCounterItemInfo>();
            item->itemFlag = std::string(flag);
            item->numOfDay = n;
            list.push_back(item);
        }
        game::PeriodCounterManager::setCounterMap(list);
    };
    answer("s4", true, true);
    ASSERT_EQ(screen.gains.size(), 1u);
    // The four gains are experience, gold, campsite stamina and arena count, in that order. Act s4
    // gives 5 stamina and s5 gives 2 arena counts, and neither has to wait for a clock as a fought
    // act does.
    EXPECT_EQ(screen.gains[0], (StagePassView::Gains{0, 0, 5, 0}));

    // Here the 5 used equal 2 bought plus 3 made in acts, and the box is shown with no gain
    // listed. With 6 used the sum no longer matches, and the gain of 2 is listed without another
    // box.
    counters(5, 2, 3);
    answer("s5", true, true);
    EXPECT_EQ(screen.boxes, std::vector<Box>{Box::AreaTimesFull});
    EXPECT_EQ(screen.gains.size(), 1u);
    counters(6, 2, 3);
    answer("s5", true, true);
    ASSERT_EQ(screen.gains.size(), 2u);
    EXPECT_EQ(screen.gains[1], (StagePassView::Gains{0, 0, 0, 2}));
}

TEST_F(StagePassFlowTest, ARefusedPassPutsTheRoleBackWhereTheServerHasThePlayer)
{
    goAndWalk();
    env.plotEnd();
    ASSERT_EQ(screen.roleAt, "s1");
    // The model still has the player on s0, as no position notice came, so the role is put there
    // directly instead of walking. The refusal also frees GO.
    answer("s1", false, false);
    EXPECT_EQ(screen.walks.back(), "s0 put");
    EXPECT_FALSE(flow.lockGo());
    // An answer for an act the table does not hold changes nothing.
    flow.sendPassActMapRequest("zz");
    answer("zz", false, false);
    EXPECT_TRUE(flow.lockGo());
}

TEST_F(StagePassFlowTest, PositionNoticesAndLevelMapPasses)
{
    // The player moved to the other level map's first act: the world map closes and the path switches.
    standAt("t0", 0, 1, 0);
    ActMapPassCheckNotify check;
    check.playerAtActMapCode = "t0";
    // The model is moved first and the flow told afterwards. The screen still shows L0 while the
    // player is now in L1, and the flow closes that gap.
    flow.onActMapCheck(check);
    EXPECT_EQ(screen.closed, std::vector<std::string>{"VoskWorldMapUI"});
    EXPECT_EQ(screen.shown, "L1");
    EXPECT_EQ(screen.walks.back(), "t0 put");

    // A level map passed while a fought act waits for its follow-up: only the flag.
    screen.shown = "L0";
    // Act s7 is a fought one, so its answer leaves a follow-up pending for 5 seconds. The level
    // map's notice arrives within that time and must not open its window over the battle.
    flow.sendPassActMapRequest("s7");
    answer("s7", true, false);
    ActLevelMapPassNotify pass;
    pass.levelMapCode = "L0";
    flow.onActLevelMapPass(pass);
    EXPECT_TRUE(flow.passedActLevelMap());
    EXPECT_EQ(screen.teleports, 0);
    // Once the fought act is followed up the pass window shows for the player's stage; the level map is left
    // only when the window leads on.
    unscaled.advanceTime(5);
    ASSERT_EQ(screen.passWindows.size(), 1u);
    EXPECT_EQ(screen.passWindows.back(), model.playerAtActMapCode() + " " + model.playerAtLevelMapCode());
    EXPECT_EQ(screen.teleports, 0);
    EXPECT_TRUE(flow.passedActLevelMap());
    // With no act pending the notice opens it at once.
    flow.onActLevelMapPass(pass);
    EXPECT_EQ(screen.passWindows.size(), 2u);
    // Clearing is what leaves the level map: it starts the teleport and drops the flag, which
    // opening the window did not do.
    flow.clearActLevelMapPassed();
    EXPECT_EQ(screen.teleports, 1);
    EXPECT_FALSE(flow.passedActLevelMap());
    // Another level map's pass teleports at once; the role is put once the second effect ends.
    screen.roleAt = "s0";
    pass.levelMapCode = "L9";
    // The result is the second of the two durations the screen returned, 600 and not 400.
    EXPECT_EQ(flow.clearActLevelMapPassed(), 600);
    ui.advanceTime(0.5);
    EXPECT_EQ(screen.walks.back(), "t0 put");
}

TEST_F(StagePassFlowTest, APendingLevelUpShowsOnceAfterTheFollowUpAndTheItemsAreReleasedAgainASecondLater)
{
    // The level-up is only marked here and shows with the next follow-up. Items are held by hand
    // because no request is sent in this test, and sending is what normally holds them.
    flow.setShowLvEffect(true);
    env.held = true;
    answer("s3", true, true);
    // Act s3 is not a fought one, so its follow-up runs within the answer and no clock is needed
    // before these checks.
    EXPECT_EQ(screen.levelUps, 1);
    EXPECT_FALSE(env.held);
    EXPECT_EQ(env.releases, 1);
    // One popup is released with the follow-up and another a second later, which brings the count
    // from 1 to 2.
    ui.advanceTime(1.0);
    EXPECT_EQ(env.releases, 2);
    // Shown, the level-up does not come again on the next pass.
    answer("s3", true, true);
    EXPECT_EQ(screen.levelUps, 1);
}

TEST_F(StagePassFlowTest, ThePassRequestsBytesThroughTheCodec)
{
    PassActMapRequest request;
    request.actMapCode = "a0102";
    // The two flags differ, so writing or reading them in the wrong order would show.
    request.costGold = false;
    request.fastPass = true;
    net::ByteArrayEx bytes = request.toBytes();
    PassActMapRequest back;
    // Writing leaves the position behind the data, so it goes back to the start before the bytes
    // are read.
    bytes.setPosition(0);
    back.fromBytes(bytes);
    EXPECT_EQ(back.actMapCode, "a0102");
    EXPECT_FALSE(back.costGold);
    EXPECT_TRUE(back.fastPass);
    // A 16-bit length and the five characters, then the two flags packed into one byte.
    EXPECT_EQ(bytes.length(), 2u + 5u + 1u);
    EXPECT_EQ(PassActMapRequest::kCode, 611);
}

} // namespace
} // namespace kv::world
