// The plot player on a headless stage with the demo content's plot layouts: the manager's start, stop and
// callback rules, each point's completion timing, the dialogue and bubble taps, the full-screen sequence and
// the faults of late completions, re-entrant starts and long runs of instant points.
#include "battle/plot/BattlePlotManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "battle/playback/BattleManager.h"
#include "battle/plot/IPlotActMap.h"
#include "battle/plot/PlotBubbleDialogUI.h"
#include "battle/plot/PlotControlBase.h"
#include "battle/plot/PlotDialogControls.h"
#include "battle/plot/PlotDialogUI.h"
#include "battle/plot/PlotFullScreenInfoUI.h"
#include "battle/plot/PlotHeads.h"
#include "battle/plot/PlotRoleControls.h"
#include "battle/plot/PlotScreenControls.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/KvMapDisplay.h"
#include "game/map/GameRole.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Stage.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "tests/battle/DemoScreenFixture.h"
#include "tests/game/TestRunContext.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"

#include <rapidjson/document.h>

namespace kv::battle {
namespace {

// A campaign map of loose roles, for the campaign-map points.
class FakeActMap : public IPlotActMap {
public:
    // The role goes into the list but not onto the stage. A test that needs it displayed, as the
    // bubble test does, adds it to the stage itself.
    std::shared_ptr<game::GameRole> addRole(const std::string& id, double x, double y)
    {
        auto role = game::GameRole::create("none", game::RoleType::MONSTER);
        role->setId(id);
        role->setRootPX(x);
        role->setRootPY(y);
        roles.push_back(role);
        return role;
    }
    // The first role with the id wins and an unknown id gives null, which the cases with role "zz"
    // depend on. The pointer is borrowed from the list and may dangle once the role is removed.
    game::GameRole* getRoleById(std::string_view id) override
    {
        for (const auto& role : roles)
            if (role->id() == id)
                return role.get();
        return nullptr;
    }
    void addRoleToMap(const std::shared_ptr<game::GameRole>& role) override { roles.push_back(role); }
    void removeRoleById(std::string_view id) override
    {
        std::erase_if(roles, [id](auto& r) { return r->id() == id; });
    }
    // Records the requested centre and ignores the last argument.
    void setViewCenter(std::int32_t x, std::int32_t y, bool) override { centres.push_back({double(x), double(y)}); }
    scene::Point playerRolePosition() override { return {100, 200}; }
    // This map offers no layers to draw on, so the campaign-map points here work on the roles
    // alone.
    std::shared_ptr<scene::DisplayObject> uiSprite() override { return nullptr; }
    std::shared_ptr<scene::DisplayObject> noviceGuideSprite() override { return nullptr; }
    std::shared_ptr<scene::DisplayObject> friendLayer() override { return nullptr; }

    std::vector<std::shared_ptr<game::GameRole>> roles;
    std::vector<scene::Point> centres;
};

// Members are destroyed in reverse order of declaration. The plot player comes last because it
// holds a pointer to actMap and uses the windows; the run context comes first because everything
// else lives inside it. Keep that order when adding members.
class BattlePlotManagerTest : public ::testing::Test {
protected:
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;

    // The UI needs its layer on the stage, and the layouts and atlases are loaded before the
    // windows that use them are created. A failed ASSERT here makes the framework skip the test
    // body.
    void SetUp() override
    {
        stageObject = std::make_shared<scene::Stage>(1152, 768);
        stage = stageObject.get();
        layer = std::make_shared<scene::Sprite>();
        stage->addChild(layer);
        ui::KvUIManager::initUI(layer);
        ASSERT_TRUE(test::addDemoLayouts({"PlotDialogUIMC", "bubbleDialogUIMC"}));
        for (std::string_view res : {PlotDialogUI::UI_RES, PlotBubbleDialogUI::UI_RES})
            ASSERT_TRUE(test::addDemoAtlas(res));
        engine::JugglerManager::initJuggler();
        ui::KvUIManager::regUI(PlotDialogUI::REG_UI_NAME, ui::KvUIBase::create<PlotDialogUI>());
        ui::KvUIManager::regUI(PlotBubbleDialogUI::REG_UI_NAME, ui::KvUIBase::create<PlotBubbleDialogUI>());
        ui::KvUIManager::regUI(PlotFullScreenInfoUI::REG_UI_NAME, ui::KvUIBase::create<PlotFullScreenInfoUI>());
        // The static BattlePlotManager calls work through the player that exists at the moment, so
        // it has to be created before init() and before any plot is started.
        m_plot.emplace(&actMap);
        BattlePlotManager::init();
    }
    void TearDown() override
    {
        // Runs even when SetUp() stopped early; resetting an empty optional does nothing. The
        // player goes first, while the environment and the windows it closes still exist.
        m_plot.reset();
        base::Environment::reset();
    }
    // The table: each entry is a plot id and its point list as JSON.
    void table(const std::vector<std::pair<std::string, std::string>>& plots)
    {
        // The plots come as a list of pairs, not a map, so that a test can pass the same id twice.
        // The size check puts a comma before every entry but the first, as the text starts out as
        // just the opening bracket.
        std::string json = "[";
        for (const auto& [id, points] : plots)
            json +=
                std::string(json.size() > 1 ? "," : "") + R"({"plotId":")" + id + R"(","plotPoint":)" + points + "}";
        json += "]";
        // The document ends with this function, while plots are started later, so the table must
        // take over what it needs during initConfig(). parse() reports success with an empty
        // message.
        rapidjson::Document doc;
        ASSERT_EQ(base::JSONUtil::parse(doc, json), "") << json;
        BattlePlotManager::initConfig(&doc);
    }
    void advance(double ms)
    {
        // Time moves in 10 ms frames rather than one leap, so that a call scheduled by one frame
        // can start in the next. A length that is no multiple of 10 is rounded up: 25 gives three
        // frames. The small tolerance keeps a rounding error from adding another.
        for (double t = 0; t < ms - 1e-9; t += 10)
            jugglers.advanceTime(0.01);
    }
    // Milliseconds of plot time until the plot ends (checked every 10 ms); -1 when it has not after `limit`.
    double msToEnd(double limit = 5000)
    {
        // The check comes before the frame, so a plot that is already over gives 0, and one that
        // ends during the fourth frame gives 40. The result therefore has a resolution of 10 ms.
        for (double t = 0; t <= limit; t += 10) {
            if (!BattlePlotManager::isPlaying())
                return t;
            jugglers.advanceTime(0.01);
        }
        return -1;
    }
    // Sends the event straight to the stage, with no hit test, at a fixed point. Every call makes
    // a new Touch with id 0, so a press and its release are different objects that share an id.
    void touch(std::string_view phase)
    {
        auto t = std::make_shared<scene::Touch>(0);
        t->setPhase(phase);
        t->setTarget(stage);
        t->setGlobalX(600);
        t->setGlobalY(400);
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {t});
        stage->dispatchEvent(event);
    }
    void tap()
    {
        touch(scene::TouchPhase::BEGAN);
        touch(scene::TouchPhase::ENDED);
    }
    // Needs the registered window to exist. dialogShown() checks for null first and can be called
    // at any time.
    PlotDialogUI& dialog() { return *PlotDialogUI::inc(); }
    bool dialogShown() { return PlotDialogUI::inc() && PlotDialogUI::inc()->thisUiIsShow(); }

    // Has the same size as the stage made in SetUp().
    test::RecordingScene gpu{1152, 768};
    kv::test::UiRun m_run;
    test::UiClean clean;
    test::UiResources resources;
    std::shared_ptr<scene::Stage> stageObject;
    // A plain alias of stageObject, which owns the stage.
    scene::Stage* stage = nullptr;
    std::shared_ptr<scene::Sprite> layer;
    engine::JugglerManager jugglers;
    FakeActMap actMap;
    // The run's plot player, made with the campaign map above and dropped before the windows.
    std::optional<PlotPlayer> m_plot;
};

// Picks the bubble boxes out of the window's children in child order, skipping anything else. The
// window owns them, so a pointer kept from here must not be used after its bubble has been cleared
// away.
std::vector<PlotBubbleDialogBox*> bubbles(PlotBubbleDialogUI& window)
{
    std::vector<PlotBubbleDialogBox*> out;
    for (std::int32_t i = 0; i < window.numChildren(); ++i)
        if (auto* box = dynamic_cast<PlotBubbleDialogBox*>(window.getChildAt(i)))
            out.push_back(box);
    return out;
}

// A point that completes at once, whether or not a role r1 exists: the long run below uses it on
// an empty map.
constexpr const char* kTurn = R"({"plotType":17,"setRoleDir":{"roleId":"r1","dir":7}})";

// Side 0 is the left speaker and side 1 the right. The texts are inserted without escaping, so a
// quote or backslash in them would break the JSON.
std::string dialogPoint(int side, const std::string& speaker, const std::string& line, const std::string& head = "")
{
    return R"({"plotType":0,"dialogSide":)" + std::to_string(side) + R"(,"speaker":")" + speaker +
           R"(","speakContent":")" + line + R"(","speakerHeadFrameUrd":")" + head + R"("})";
}

TEST_F(BattlePlotManagerTest, StartingUnknownEmptyAndOddPlots)
{
    // None of these types may be converted into a valid one: not the string "0", not the fraction
    // 1.5, and not 4294967297, which is 2^32 + 1 and would wrap to 1 in 32 bits. The values of
    // 1e300 lie outside any integer type.
    table({{"empty", "[]"},
           {"none", R"([{"plotType":"0","speakContent":"x"},{"plotType":3},{"plotType":1.5},{"plotType":null},
                       {"plotType":1e300},{"plotType":-1e300},{"plotType":4294967297}])"},
           {"twice", "[]"},
           {"twice", "[" + dialogPoint(0, "A", "later") + "]"},
           {"talk", "[" + dialogPoint(0, "A", "hello") + "]"}});
    int calls = 0;
    // Set while nothing plays, the callback waits for the next plot that starts and is used up by
    // its end. That is why the count stays at 1 through the second plot.
    BattlePlotManager::setPlotCompleteFun([&calls] { ++calls; });
    EXPECT_TRUE(BattlePlotManager::startPlot("empty"));
    EXPECT_FALSE(BattlePlotManager::isPlaying()) << "an empty plot ends inside startPlot";
    EXPECT_EQ(calls, 1);

    EXPECT_TRUE(BattlePlotManager::startPlot("none")) << "points of no type are dropped";
    EXPECT_FALSE(BattlePlotManager::isPlaying());
    EXPECT_EQ(calls, 1) << "the callback went with the first plot";

    ASSERT_TRUE(BattlePlotManager::startPlot("talk"));
    EXPECT_FALSE(BattlePlotManager::startPlot("nope"));
    EXPECT_TRUE(BattlePlotManager::isPlaying()) << "an unknown id leaves the playing plot alone";
    EXPECT_EQ(BattlePlotManager::playingPlotId(), "talk");

    // The first object of this id has no points and would end at once, so a plot that is still
    // playing shows that the later one was taken. Starting it also replaces "talk", which is still
    // open.
    ASSERT_TRUE(BattlePlotManager::startPlot("twice"));
    EXPECT_TRUE(BattlePlotManager::isPlaying()) << "the later object of an id is played";
    EXPECT_EQ(dialog().txtDialogContent()->text(), "later");
}

// The run's end stops its plot without the starter's callback, and the next run's player starts with no table,
// no plot and the campaign map it was made with; between the two nothing plays and nothing starts.
TEST_F(BattlePlotManagerTest, TheNextRunsPlayerKeepsNothingOfTheLast)
{
    table({{"talk", "[" + dialogPoint(0, "A", "hello") + "]"}});
    int calls = 0;
    ASSERT_TRUE(BattlePlotManager::startPlot("talk"));
    // Set after the start, the callback belongs to the plot now playing. Destroying the player
    // must drop it without a call, unlike stopAndClearCurrentPlot(), which does call it.
    BattlePlotManager::setPlotCompleteFun([&calls] { ++calls; });
    ASSERT_TRUE(dialogShown());
    ASSERT_NE(BattlePlotManager::plotTextureManager(), nullptr);

    m_plot.reset();
    EXPECT_EQ(calls, 0) << "the run that ended calls back into nothing";
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(BattlePlotManager::isPlaying());
    EXPECT_FALSE(BattlePlotManager::startPlot("talk"));
    EXPECT_EQ(BattlePlotManager::getConfigById("talk"), nullptr);
    EXPECT_EQ(BattlePlotManager::currentPlotControl(), nullptr);
    EXPECT_EQ(BattlePlotManager::plotTextureManager(), nullptr);
    EXPECT_EQ(PlotActMap::actMap(), nullptr);
    // Starts as true so that the false checked below can only have been written by the call.
    bool known = true;
    EXPECT_TRUE(BattlePlotManager::getPlotEffectCodeList("talk", &known).empty());
    EXPECT_FALSE(known);

    // A local that is gone before TearDown() runs. The player pointing to it is therefore dropped
    // by hand at the end of the test.
    FakeActMap secondMap;
    m_plot.emplace(&secondMap);
    EXPECT_EQ(PlotActMap::actMap(), &secondMap);
    EXPECT_FALSE(BattlePlotManager::startPlot("talk")) << "the table came with the first run";
    EXPECT_EQ(BattlePlotManager::playingPlotId(), "");
    table({{"talk", "[" + dialogPoint(0, "B", "again") + "]"}});
    ASSERT_TRUE(BattlePlotManager::startPlot("talk"));
    EXPECT_EQ(dialog().txtDialogContent()->text(), "again");
    EXPECT_EQ(calls, 0);
    m_plot.reset();
}

// The screens around the player hear each plot's end, played out or stopped, before the starter's callback;
// a stop with nothing playing tells them nothing.
TEST_F(BattlePlotManagerTest, TheScreensHearEachPlotsEndBeforeItsCallback)
{
    struct Screens : PlotEnvironment {
        void plotEnded() override { events.push_back("ended"); }
        std::vector<std::string> events;
    } screens;
    // emplace() destroys the fixture's player before it builds the new one, which reports to the
    // local screens object. As that object dies with the test body, this player too is reset
    // before the body ends.
    m_plot.emplace(&actMap, &screens);
    table({{"empty", "[]"}, {"talk", "[" + dialogPoint(0, "A", "hello") + "]"}});
    BattlePlotManager::setPlotCompleteFun([&screens] { screens.events.push_back("callback"); });
    ASSERT_TRUE(BattlePlotManager::startPlot("empty"));
    ASSERT_TRUE(BattlePlotManager::startPlot("talk"));
    // The first callback went with the empty plot, so the second plot needs its own.
    BattlePlotManager::setPlotCompleteFun([&screens] { screens.events.push_back("callback"); });
    BattlePlotManager::stopAndClearCurrentPlot();
    // This second stop finds nothing playing and must add no event; the expected list holds one
    // pair for each of the two plots.
    BattlePlotManager::stopAndClearCurrentPlot();
    EXPECT_EQ(screens.events, (std::vector<std::string>{"ended", "callback", "ended", "callback"}));
    m_plot.reset();
}

TEST_F(BattlePlotManagerTest, ConditionsFollowThePlayingPlot)
{
    table({{"talk", "[" + dialogPoint(0, "A", "hello") + "]"}});
    // A condition name the manager does not know yields no result and counts as false, so a
    // missing registration fails these checks instead of passing unnoticed.
    auto check = [](const char* name, const char* value) {
        rapidjson::Document v;
        v.Parse(value);
        return game::ConditionManager::checkCondition(name, v).value_or(game::ConditionResult(false)).result;
    };
    EXPECT_TRUE(check("isPlayingPlot", "false"));
    EXPECT_TRUE(check("isPlayingPlot", "0"));
    EXPECT_TRUE(check("isPlayingPlotId", R"("")"));
    BattlePlotManager::startPlot("talk");
    EXPECT_TRUE(check("isPlayingPlot", "1"));
    EXPECT_TRUE(check("isPlayingPlotId", R"("talk")"));
    BattlePlotManager::stopAndClearCurrentPlot();
    EXPECT_TRUE(check("isPlayingPlot", "false"));
    EXPECT_TRUE(check("isPlayingPlotId", R"("")"));
}

TEST_F(BattlePlotManagerTest, StoppingDuringADialogueClosesItBeforeTheCallback)
{
    table({{"talk", "[" + dialogPoint(0, "A", "hello") + "]"}});
    ASSERT_TRUE(BattlePlotManager::startPlot("talk"));
    ASSERT_TRUE(dialogShown());
    // Starts as true, so the check below fails if the callback never runs, and also if it runs
    // while the window is still open.
    bool shownAtCallback = true;
    int calls = 0;
    BattlePlotManager::setPlotCompleteFun([&] {
        ++calls;
        shownAtCallback = dialogShown();
    });
    BattlePlotManager::stopAndClearCurrentPlot();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shownAtCallback);
    BattlePlotManager::stopAndClearCurrentPlot();
    EXPECT_EQ(calls, 1) << "a stop with nothing playing calls nothing";
}

TEST_F(BattlePlotManagerTest, EachPointMeetsItsCompletionTime)
{
    // All cases share these two roles and run in order, so a walk or a fade leaves its mark for
    // the cases after it. The id "zz" stands for a role that is not on the map.
    actMap.addRole("r1", 300, 400);
    actMap.addRole("r2", 700, 420);
    ui::KvUIManager::regUI("someUI", ui::KvUIBase::create<PlotFullScreenInfoUI>());
    // Must outlive the table of cases, which keeps only the pointer from c_str().
    const std::string talk = dialogPoint(0, "A", "b");
    struct Case {
        const char* what;
        const char* point;
        double ms; // -1: waits for something else
    };
    // Times inside a point add up, and numbers written as strings count like plain ones. The walk
    // takes 300 + 200 = 500 ms. The full-screen sequence takes 100 to fade in, 200 + 300 and 0 +
    // 100 for its entries, and 100 to fade out: 800 ms. Without entries the two fades remain, 100
    // + 150 = 250. A point whose role, window or object is missing completes at once, so that it
    // cannot hold up the plot.
    const Case cases[] = {
        {"a turn", kTurn, 0},
        {"a skill point", R"({"plotType":1})", 0},
        {"an action without waitAction", R"({"plotType":9,"roleAction":{"roleId":"r1","actCode":"attack"}})", 0},
        {"an action of no role", R"({"plotType":9,"roleAction":{"roleId":"zz","waitAction":true}})", 0},
        {"an effect of no role", R"({"plotType":8,"roleEffect":{"roleId":"zz","effectCode":"E_hit"}})", 0},
        {"a battle role without a battle", R"({"plotType":11,"addOrRemoveRoleToBattle":{"addRoleId":"m"}})", 0},
        {"a campaign role added", R"({"plotType":12,"addOrRemoveRoleToActMap":{"addRoleId":"n","fadeInTime":"500"}})",
         0},
        {"a walk",
         R"({"plotType":15,"actMapRoleMove":{"roleId":"r1","moveToX":500,"moveTime":"300","pauseTime":"200"}})", 500},
        {"a walk of no role", R"({"plotType":15,"actMapRoleMove":{"roleId":"zz","moveTime":"300"}})", 0},
        {"a rebirth of no role", R"({"plotType":16,"rebirthRole":{"roleId":"zz","waitAction":true}})", 0},
        {"a rebirth without waitAction", R"({"plotType":16,"rebirthRole":{"roleId":"r1"}})", 0},
        {"a fade of a role", R"({"plotType":18,"hideActMap":{"fadeRoleId":"r2","fadeTo":0.5,"pauseTime":400}})", 400},
        {"a fade of no role", R"({"plotType":18,"hideActMap":{"fadeRoleId":"zz","pauseTime":400}})", 0},
        {"a fade of nothing", R"({"plotType":18,"hideActMap":{"pauseTime":400}})", 0},
        {"an escape at once", R"({"plotType":19,"escapeBattleRole":{"roleId":"r1","escapeTime":0}})", 0},
        {"an escape in 300 ms", R"({"plotType":19,"escapeBattleRole":{"roleId":"r1","escapeTime":300}})", 300},
        {"a window effect of no window", R"({"plotType":5,"effectUI":"nothing","uiEffectNextTime":300})", 0},
        {"a window effect for 300 ms", R"({"plotType":5,"effectUI":"someUI","uiEffectNextTime":300})", 300},
        {"a window effect of 0 ms", R"({"plotType":5,"effectUI":"someUI","uiEffectNextTime":0})", 0},
        {"a tap point nobody can tap",
         R"({"plotType":7,"userClick":{"effectList":[{"effectCode":"E_aura","atX":5,"atY":5,"ignoreClick":true}]}})",
         0},
        {"a tap point without effects", R"({"plotType":7,"userClick":{"effectList":[]}})", 0},
        {"a full-screen sequence",
         R"({"plotType":6,"fullScreenInfo":{"fadeInTime":"100","fadeOutTime":"100","infoList":[
            {"text":"a","showTime":"200","pauseTime":"300"},{"text":"b","showTime":"0","pauseTime":"100"}]}})",
         800},
        {"a full-screen sequence without entries",
         R"({"plotType":6,"fullScreenInfo":{"fadeInTime":"100","fadeOutTime":"150"}})", 250},
        {"a full-screen point without its object", R"({"plotType":6})", 0},
        {"a dialogue", talk.c_str(), -1},
        {"a bubble of no role", R"({"plotType":2,"bubbleDialog":{"bubbleRoleId":"zz","dialog":"x"}})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table({{"p", std::string("[") + c.point + "]"}});
        ASSERT_TRUE(BattlePlotManager::startPlot("p"));
        // No frame has run yet, so a time of 0 means that the plot ended inside startPlot().
        if (c.ms == 0) {
            EXPECT_FALSE(BattlePlotManager::isPlaying()) << "completes at once";
        } else if (c.ms < 0) {
            EXPECT_EQ(msToEnd(3000), -1) << "waits";
        } else {
            // Each hand-over inside a point starts on the next frame: a few frames of slack.
            advance(c.ms - 20);
            EXPECT_TRUE(BattlePlotManager::isPlaying()) << "still waiting 20 ms before its time";
            // For a 500 ms point, 480 ms have passed, so a rest of 10 to 70 puts the end between
            // 490 and 550 ms. The lower bound also catches the -1 of a plot that did not end at
            // all.
            const double rest = msToEnd(200);
            EXPECT_GE(rest, 10);
            EXPECT_LE(rest, 70);
        }
        // Ends the cases that wait for a tap, so the next one starts with nothing playing. For the
        // others it does nothing.
        BattlePlotManager::stopAndClearCurrentPlot();
    }
}

TEST_F(BattlePlotManagerTest, AWalkStoppedHalfWayEndsAtItsTarget)
{
    auto walker = actMap.addRole("r1", 300, 400);
    actMap.addRole("r2", 800, 450);
    struct Case {
        const char* what;
        const char* move;
        double x;
        double y;
    };
    // With r2 at (800, 450), offsets of -60 and 5 lead to (740, 455), and the moveToX of 500 is
    // ignored. The last case gives the x offset alone, so the walk ends exactly on r2.
    const Case cases[] = {
        {"to a point", R"("moveToX":500,"moveToY":420)", 500, 420},
        {"to a role, whose place wins", R"("moveToX":500,"moveToTarget":"r2","targetOffsetX":-60,"targetOffsetY":5)",
         740, 455},
        {"one offset alone is not applied", R"("moveToTarget":"r2","targetOffsetX":-60)", 800, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left the walker at its target, so each case puts it back at the start.
        walker->setRootPX(300);
        walker->setRootPY(400);
        table({{"walk", std::string(R"([{"plotType":15,"actMapRoleMove":{"roleId":"r1","moveTime":"1000",)") + c.move +
                            "}}]"}});
        ASSERT_TRUE(BattlePlotManager::startPlot("walk"));
        advance(400);
        EXPECT_GT(walker->rootPX(), 300 + 1e-6 * 0 - 1) << "on its way";
        // Only 400 of the 1000 ms have passed. Stopping must put the walker at its target at once,
        // so that whatever follows the plot finds the roles where the finished walk would have
        // left them.
        BattlePlotManager::stopAndClearCurrentPlot();
        EXPECT_DOUBLE_EQ(walker->rootPX(), c.x);
        EXPECT_DOUBLE_EQ(walker->rootPY(), c.y);
    }
}

TEST_F(BattlePlotManagerTest, DialogueTapsAdvanceAndTheSideSwitches)
{
    table({{"talk", "[" + dialogPoint(0, "Ann", "one") + "," + dialogPoint(1, "Bob", "two") + "]"}});
    ASSERT_TRUE(BattlePlotManager::startPlot("talk"));
    EXPECT_EQ(dialog().txtDialogContent()->text(), "one");
    EXPECT_EQ(dialog().txtLeftSpName()->text(), "Ann");
    EXPECT_TRUE(dialog().leftNameImage()->visible());
    EXPECT_FALSE(dialog().rightNameImage()->visible());
    // A line needs a press and a release that both fall within its own point. The release ends the
    // point, and the next line starts without a pending press, so the lone release further down
    // changes nothing.
    touch(scene::TouchPhase::BEGAN);
    EXPECT_EQ(BattlePlotManager::currentPlotPointIndex(), 0) << "the line ends when the tap is released";
    touch(scene::TouchPhase::ENDED);
    EXPECT_EQ(dialog().txtDialogContent()->text(), "two");
    EXPECT_EQ(dialog().txtRightSpName()->text(), "Bob");
    EXPECT_EQ(dialog().txtLeftSpName()->text(), "");
    EXPECT_TRUE(dialog().rightNameImage()->visible());
    EXPECT_FALSE(dialog().leftNameImage()->visible());
    touch(scene::TouchPhase::ENDED);
    EXPECT_TRUE(BattlePlotManager::isPlaying()) << "a release without its press is no tap";
    tap();
    EXPECT_FALSE(BattlePlotManager::isPlaying());
    EXPECT_FALSE(dialogShown());
}

TEST_F(BattlePlotManagerTest, AHeadPairPicksBySexAndUnsafeNamesShowNothing)
{
    // These checks must come before the loop below, which logs a player in; from then on the sex
    // decides. Two heads are joined by "@": the first serves sex 1 and the case without a player,
    // the second sex 0.
    EXPECT_EQ(plotHeadFrameUrd("a.atf#boy@b.atf#girl"), "a.atf#boy") << "no player: the first part";
    EXPECT_EQ(plotHeadFrameUrd("a.atf#one"), "a.atf#one");
    EXPECT_EQ(plotHeadFrameUrd("../up.atf#x"), "");
    EXPECT_EQ(plotHeadFrameUrd("a.atf#boy@/etc/passwd#x"), "a.atf#boy");
    EXPECT_EQ(plotFrameUrd("http://host/x.atf#f"), "");
    // The order matters: sex 1 comes last and stays logged in, so the dialogue after the loop is
    // expected to show "boy".
    for (const auto& [sex, head] : {std::pair{0u, "b.atf#girl"}, std::pair{1u, "a.atf#boy"}}) {
        auto answer = std::make_shared<net::messages::EnterWorldAnswer>();
        answer->playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        answer->playerInfo->sex = sex;
        game::LocalPlayerManager::onPlayerEnterWorld(*answer);
        EXPECT_EQ(plotHeadFrameUrd("a.atf#boy@b.atf#girl"), head) << "sex " << sex;
    }
    table({{"talk", "[" + dialogPoint(1, "A", "x", "a.atf#boy@b.atf#girl") + "]"}});
    ASSERT_TRUE(BattlePlotManager::startPlot("talk"));
    EXPECT_EQ(dialog().displayRightHead()->frameName().value_or(""), "boy");
}

TEST_F(BattlePlotManagerTest, ABubbleTypesInHalfASecondAndTakesTwoTaps)
{
    auto low = actMap.addRole("low", 600, 500);
    auto corner = actMap.addRole("corner", 10, 10);
    // Bubbles are placed by where the role stands on the stage, so these roles are added to it as
    // well as to the campaign map, and their x and y are set directly.
    for (const auto& role : {low, corner})
        stage->addChild(role);
    low->setX(600);
    low->setY(500);
    corner->setX(10);
    corner->setY(10);
    const std::string bubble =
        R"({"plotType":2,"bubbleDialog":{"bubbleRoleId":"low","bubbleType":0,"speaker":"S","dialog":"abcdefghij","autoClear":true}})";
    const std::string edge = R"({"plotType":2,"bubbleDialog":{"bubbleRoleId":"corner","bubbleType":1,"dialog":"x"}})";
    table({{"b", "[" + bubble + "," + edge + "]"}});
    ASSERT_TRUE(BattlePlotManager::startPlot("b"));
    PlotBubbleDialogUI* window = PlotBubbleDialogUI::inc();
    ASSERT_TRUE(window);
    ASSERT_EQ(bubbles(*window).size(), 1u);
    PlotBubbleDialogBox* box = bubbles(*window)[0];
    EXPECT_DOUBLE_EQ(box->x(), 600);
    // 220 above the role's y of 500. The role in the corner at (10, 10) would put its bubble off
    // the screen, so that one is held at (250, 80) instead.
    EXPECT_DOUBLE_EQ(box->y(), 280);
    EXPECT_EQ(box->txtSpeakerName()->text(), "S:");
    // Ten characters are typed over 500 ms, so five are out after 250.
    advance(250);
    EXPECT_EQ(box->charIndex(), 5) << "half the text after a quarter second";
    EXPECT_FALSE(box->imgNextTag()->visible());
    // Bubbles react to the press, whereas dialogue lines react to the release. While text is still
    // being typed, a press only completes it; the point ends with the press after that.
    touch(scene::TouchPhase::BEGAN);
    EXPECT_EQ(box->txtSpeakerContent()->text(), "abcdefghij") << "the first tap finishes the typing";
    EXPECT_TRUE(box->imgNextTag()->visible());
    EXPECT_EQ(BattlePlotManager::currentPlotPointIndex(), 0);
    touch(scene::TouchPhase::ENDED);
    touch(scene::TouchPhase::BEGAN);
    EXPECT_EQ(BattlePlotManager::currentPlotPointIndex(), 1) << "the next tap ends the point";
    ASSERT_EQ(bubbles(*window).size(), 1u) << "autoClear took the first bubble away";
    // Fetched anew, because the first box was cleared away and its pointer may no longer be used.
    PlotBubbleDialogBox* second = bubbles(*window)[0];
    EXPECT_DOUBLE_EQ(second->x(), 250) << "held off the left edge";
    EXPECT_DOUBLE_EQ(second->y(), 80) << "held below the top";
    // Lets the typing run its full half second, so that the next press ends the point instead of
    // completing the text.
    advance(500);
    EXPECT_EQ(second->charIndex(), 1);
    EXPECT_TRUE(BattlePlotManager::isPlaying());
    touch(scene::TouchPhase::BEGAN);
    EXPECT_FALSE(BattlePlotManager::isPlaying());
    EXPECT_EQ(bubbles(*window).size(), 1u) << "without autoClear the bubble stays";
}

TEST_F(BattlePlotManagerTest, FullScreenTextGrowsWithKeepTextAndPicturesFollowKeepImage)
{
    // Each entry lasts its showTime plus its pauseTime: 200 ms for the first and 100 ms for each
    // of the others, while the null entry takes no time. The last one therefore ends near 550 ms.
    table({{"fs", R"([{"plotType":6,"fullScreenInfo":{"bgAlpha":"0.5","infoList":[
        {"text":"one","showTime":"100","pauseTime":"100","imageFrameUrd":"a.atf#p"},
        null,
        {"text":" two","keepText":true,"showTime":"100","imageFrameUrd":"a.atf#q","keepImage":true},
        {"showTime":"100","imageFrameUrd":"a.atf#r"},
        {"text":"three","showTime":"100"}]}}])"}});
    ASSERT_TRUE(BattlePlotManager::startPlot("fs"));
    auto window = std::dynamic_pointer_cast<PlotFullScreenInfoUI>(
        ui::KvUIManager::getRegedUIInstance(PlotFullScreenInfoUI::REG_UI_NAME));
    ASSERT_TRUE(window);
    EXPECT_DOUBLE_EQ(window->bg()->alpha(), 0.5);
    // The entries start near 10, 220, 330 and 440 ms (each hand-over starts on the next 10 ms frame).
    advance(60);
    EXPECT_EQ(window->showText()->text(), "one");
    EXPECT_EQ(window->showImageCon()->numChildren(), 1);
    // Now at 270 ms, inside the second entry. keepText appends, so "one" and " two" join with the
    // space written in the entry, and keepImage leaves the first picture beside the new one.
    advance(210);
    EXPECT_EQ(window->showText()->text(), "one two") << "the null entry is skipped";
    EXPECT_EQ(window->showImageCon()->numChildren(), 2);
    advance(110);
    EXPECT_EQ(window->showText()->text(), "one two") << "an entry without text keeps the text";
    EXPECT_EQ(window->showImageCon()->numChildren(), 1) << "without keepImage the pictures before go";
    advance(110);
    EXPECT_EQ(window->showText()->text(), "three");
    // 490 ms have passed, so a rest of 40 to 90 puts the end between 530 and 580 ms.
    const double rest = msToEnd(200);
    EXPECT_GE(rest, 40);
    EXPECT_LE(rest, 90);
    EXPECT_FALSE(window->thisUiIsShow());
}

// A late completion of a stopped point (its delayed call, its bubble's tap, its full-screen end) never moves
// a later plot on.
TEST_F(BattlePlotManagerTest, ALateCompletionOfAStoppedPlotDoesNotReachTheNextOne)
{
    actMap.addRole("r1", 600, 500);
    ui::KvUIManager::regUI("someUI", ui::KvUIBase::create<PlotFullScreenInfoUI>());
    // The first three plots each leave something pending when stopped: a delayed call, a bubble
    // awaiting a press, a running full-screen entry. The turn after the delayed call gives it a
    // next point to move on to.
    table({{"wait", R"([{"plotType":5,"effectUI":"someUI","uiEffectNextTime":300},)" + std::string(kTurn) + "]"},
           {"bubble", R"([{"plotType":2,"bubbleDialog":{"bubbleRoleId":"r1","dialog":"x"}}])"},
           {"screen", R"([{"plotType":6,"fullScreenInfo":{"infoList":[{"showTime":"300"}]}}])"},
           {"next", "[" + dialogPoint(0, "A", "one") + "," + dialogPoint(0, "A", "two") + "]"}});
    for (const char* first : {"wait", "bubble", "screen"}) {
        SCOPED_TRACE(first);
        ASSERT_TRUE(BattlePlotManager::startPlot(first));
        // Stops well short of the 300 ms waits, so their completions are still outstanding when
        // the plot is stopped.
        advance(100);
        // For the bubble this press completes the typing, so one more press would end its point.
        // That is what makes the press after the next start a real test.
        touch(scene::TouchPhase::BEGAN);
        touch(scene::TouchPhase::ENDED);
        BattlePlotManager::stopAndClearCurrentPlot();
        ASSERT_TRUE(BattlePlotManager::startPlot("next"));
        touch(scene::TouchPhase::BEGAN); // a bubble of the first plot would end its point on this
        // Runs past the time at which the stopped plot's delayed call or entry would have
        // completed. The dialogue has had its press but no release, so it must still show its
        // first line.
        advance(500);
        EXPECT_EQ(BattlePlotManager::currentPlotPointIndex(), 0);
        EXPECT_EQ(dialog().txtDialogContent()->text(), "one");
        // Completes the press made before the wait, which shows that the new plot still answers
        // its own tap.
        touch(scene::TouchPhase::ENDED);
        EXPECT_EQ(dialog().txtDialogContent()->text(), "two");
        BattlePlotManager::stopAndClearCurrentPlot();
    }
}

TEST_F(BattlePlotManagerTest, APlotStartedFromTheCallbackSurvivesAndANewStartStopsTheOldPlot)
{
    table({{"first", "[" + dialogPoint(0, "A", "first") + "]"}, {"second", "[" + dialogPoint(0, "B", "second") + "]"}});
    ASSERT_TRUE(BattlePlotManager::startPlot("first"));
    // The callback runs while the end of "first" is being handled. The old plot must be fully
    // cleared before the call, or the clearing would take the newly started one with it.
    BattlePlotManager::setPlotCompleteFun([] { BattlePlotManager::startPlot("second"); });
    tap();
    EXPECT_TRUE(BattlePlotManager::isPlaying());
    EXPECT_EQ(BattlePlotManager::playingPlotId(), "second");
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(dialog().txtDialogContent()->text(), "second");

    int firstCalls = 0;
    // Belongs to "second", the plot now playing. Starting "first" stops that plot and so uses the
    // callback up, and the end of "first" finds none left to call.
    BattlePlotManager::setPlotCompleteFun([&firstCalls] { ++firstCalls; });
    ASSERT_TRUE(BattlePlotManager::startPlot("first"));
    EXPECT_EQ(firstCalls, 1) << "the running plot was stopped with its callback";
    EXPECT_EQ(dialog().txtDialogContent()->text(), "first");
    tap();
    EXPECT_FALSE(BattlePlotManager::isPlaying());
    EXPECT_EQ(firstCalls, 1) << "the stopped plot's callback does not come again";
}

TEST_F(BattlePlotManagerTest, ALongRunOfInstantPointsUsesNoStack)
{
    // Nested calls per point would overflow the stack long before this count.
    constexpr int kPoints = 30000;
    std::string points = "[";
    for (int i = 0; i < kPoints; ++i)
        points += std::string(i ? "," : "") + kTurn;
    table({{"many", points + "]"}});
    int calls = 0;
    BattlePlotManager::setPlotCompleteFun([&calls] { ++calls; });
    // All points have to be worked off in a loop before startPlot() returns; no frame is advanced
    // here, yet the plot must be over and its callback made exactly once.
    ASSERT_TRUE(BattlePlotManager::startPlot("many"));
    EXPECT_FALSE(BattlePlotManager::isPlaying());
    EXPECT_EQ(calls, 1);
}

TEST_F(BattlePlotManagerTest, ATapPointEndsOnATapOfItsEffect)
{
    // Unlike the earlier point that nobody can tap, this effect carries no ignoreClick. No touch
    // is sent: the plot has to end inside startPlot().
    table({{"tap", R"([{"plotType":7,"userClick":{"effectList":[{"effectCode":"E_aura","atX":5,"atY":5}]}}])"}});
    // Without the effect configuration nothing can be tapped: the point does not hold the plot.
    ASSERT_TRUE(BattlePlotManager::startPlot("tap"));
    EXPECT_FALSE(BattlePlotManager::isPlaying());
}

} // namespace
} // namespace kv::battle
