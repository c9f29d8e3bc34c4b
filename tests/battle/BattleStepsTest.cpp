/*
 * Plays short battle records through the battle manager and checks what each kind of step does to
 * the roles, the team display and the clock. A case writes its steps as battleInfo, play() loads
 * the record and starts the steps directly, and the case then moves time on with frame() or
 * runUntil(). Several records end in a step of type 15, whose roundCount reaches the HUD's
 * round(), so reading that number tells that the steps before it are over. The session, the loop
 * and the jugglers belong to the fixture, so battles played within one case share them.
 */
#include "tests/battle/BattleManagerFixture.h"

namespace kv::battle {
namespace {

class StepTest : public BattleManagerTest {
protected:
    // Builds the battle of the record and starts its steps at once.
    void play(const std::string& json)
    {
        // The steps can start only once loading is over, which the status reports as -1, so up to
        // 1000 ms of game time is spent in 10 ms frames waiting for it before the map is read.
        BattleManager::onPlayBattle(record(json));
        ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == -1; }, 1000, 10));
        BattleManager::currentBattleMap()->battleController()->startBattlePlay(
            BattleManager::currentBattle()->battleInfo);
        // Speed 1 is set after the start, so a case that wants another speed has to set it after
        // play() returns, or it is overwritten here.
        BattleManager::setBattleSpeed(1);
    }
    // Holds no outer braces: a case puts the opening brace before it and closes the object after
    // its own battleInfo. The left side has a with 100 HP and the right side has m with 80, the
    // numbers the later sums start from.
    static constexpr const char* kTeams =
        R"("leftTeam":{"teamMember":[{"id":"a","roleType":0,"maxHp":100,"hp":100}]},
           "rightTeam":{"teamMember":[{"id":"m","roleType":2,"roleId":"slime","maxHp":80,"hp":80}]})";
};

// The step of type 1 names a but no skill. Were it to wait for one, the round number would not
// have become 4 within two 16 ms frames.
TEST_F(StepTest, ASkillStepWithoutItsSkillIsDoneAtOnce)
{
    play(std::string("{") + kTeams + R"(,"battleInfo":[{"battlePointType":1,"pointTarget":"a"},
        {"battlePointType":15,"roundCount":4}]})");
    frame(16);
    frame(16);
    EXPECT_EQ(BattleManager::defaultHud().round(), 4);
}

TEST_F(StepTest, AWaveStepHoldsOneAndAHalfSecondsOfRealTimeAtDoubleSpeed)
{
    play(std::string("{") + kTeams + R"(,"battleInfo":[{"battlePointType":16,"waveCount":2},
        {"battlePointType":15,"roundCount":9}]})");
    // Replaces the speed 1 that play() set; the hold must keep its length although battle time now
    // runs faster.
    BattleManager::setBattleSpeed(2);
    frame(10);
    ASSERT_EQ(BattleManager::defaultHud().wave(), 2);
    // Measured on the loop, from the frame that showed wave 2, and not in the jugglers' scaled
    // time. With 10 ms frames the upper bound of 1530 leaves three frames for the next step to
    // show.
    const auto start = fixture.stage.loop.now();
    ASSERT_TRUE(runUntil([] { return BattleManager::defaultHud().round() == 9; }, 3000, 10));
    const auto held = fixture.stage.loop.now() - start;
    EXPECT_GE(held, 1500);
    EXPECT_LE(held, 1530);
}

TEST_F(StepTest, BuffDieEnergyAndImmediateNumbers)
{
    // Rows for the two buff ids used below, put in before play() so that they are there when the
    // step runs.
    auto buffs = parse(R"([{"buffId":3},{"buffId":5}])");
    BuffManager::initConfig(&buffs);
    play(std::string("{") + kTeams + R"(,"battleInfo":[
        {"battlePointType":6,"pointTarget":"a","changeBuffs":[3,-3,0,5]},
        {"battlePointType":7,"energyAddL":2,"energyRemoveL":2,"energyAddR":3},
        {"battlePointType":3,"immTarget":"m","immDamageNumber":50,"immHealthNumber":20},
        {"battlePointType":4,"pointTarget":"m"}]})");
    for (int i = 0; i < 10; ++i)
        frame(16);
    game::GameRole* a = BattleManager::getBattleRoleById("a");
    game::GameRole* m = BattleManager::getBattleRoleById("m");
    ASSERT_TRUE(a && m);
    // The changes are taken in order: 3 is added, -3 takes it off again, 0 changes nothing and 5
    // stays.
    EXPECT_EQ(a->buffs(), std::vector<std::int32_t>{5});
    EXPECT_EQ(BattleManager::defaultHud().left().energy, 0);
    EXPECT_EQ(BattleManager::defaultHud().right().energy, 3);
    // This leaves 50, and the type 4 step that follows kills m without taking that rest off the
    // team's HP.
    EXPECT_EQ(BattleManager::rightTeamHP(), 80 - 50 + 20);
    EXPECT_TRUE(m->isDead());
}

TEST_F(StepTest, AMemberStepRemovesBeforeItAddsAndAWalkerHoldsTheBattleOneSecond)
{
    play(std::string("{") + kTeams + R"(,"battleInfo":[
        {"battlePointType":25,"addOrRemoveToLeft":false,"removeMemberId":"m","movableAddOrRemove":true,
         "addMember":{"id":"n","roleType":2,"roleId":"wolf","maxHp":60,"hp":60}},
        {"battlePointType":15,"roundCount":2}]})");
    frame(16);
    EXPECT_EQ(BattleManager::getBattleRoleById("m"), nullptr);
    ASSERT_NE(BattleManager::getBattleRoleById("n"), nullptr);
    // 60 and not 140: m's 80 left the team's total together with m.
    EXPECT_EQ(BattleManager::defaultHud().right().maxHp, 60);
    // The count is 2 although m is gone: it includes the removed member as well as n.
    EXPECT_EQ(BattleManager::currentBattleMap()->battleController()->rightMemberCount(), 2);
    EXPECT_TRUE(engine::JugglerManager::battleJuggler()->contains(
        static_cast<scene::IAnimatable*>(BattleManager::currentBattleMap())));
    // One second of battle time at x1.3 is about 770 ms.
    frame(700);
    // The 16 ms and 700 ms frames come to about 930 ms of battle time, short of the second, so the
    // round step has not run and the HUD still has -1.
    EXPECT_EQ(BattleManager::defaultHud().round(), -1);
    // Another 100 ms bring it to about 1060 ms, past the second; the short frame after it lets the
    // next step run.
    frame(100);
    frame(16);
    EXPECT_EQ(BattleManager::defaultHud().round(), 2);
}

TEST_F(StepTest, AWalkerOfEachBattleComesInFromItsSideAndStopsAtItsSeat)
{
    const std::string battle = std::string("{") + kTeams + R"(,"battleInfo":[
        {"battlePointType":25,"addOrRemoveToLeft":false,"removeMemberId":"m","movableAddOrRemove":true,
         "addMember":{"id":"n","roleType":2,"roleId":"wolf","maxHp":60,"hp":60}},
        {"battlePointType":15,"roundCount":2}]})";
    // The same record is played twice, so the second pass shows that the ids, the starting
    // position and the walk itself begin anew after clearAndDisposeBattle().
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        play(battle);
        frame(16);
        game::GameRole* walker = BattleManager::getBattleRoleById("n");
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(BattleManager::getBattleRoleById("m"), nullptr);
        EXPECT_NE(BattleManager::getBattleRoleById("a"), nullptr);
        const double entering = walker->rootPX();
        EXPECT_GT(entering, engine::KvEng::instance().sceneWidth() / 2) << "from the right-hand side";
        // The walk takes a second of battle time.
        for (int i = 0; i < 15; ++i)
            frame(100);
        // Fifteen frames of 100 ms at x1.3 are nearly two seconds of battle time, about twice the
        // length of the walk, so this is the final position.
        const double seated = walker->rootPX();
        EXPECT_LT(seated, entering);
        frame(100);
        EXPECT_EQ(walker->rootPX(), seated) << "the walk is over";
        BattleManager::clearAndDisposeBattle();
    }
}

TEST_F(StepTest, AWaveRoleIsBuiltWithTheMapAndShownOnlyWhenItsStepComes)
{
    // The HP is a parameter so that the wolves of the two battles differ: a role carried over
    // would show 60 where 70 is expected.
    const auto waves = [](std::int32_t maxHp) {
        const std::string hp = std::to_string(maxHp);
        return std::string("{") + kTeams + R"(,"battleInfo":[{"battlePointType":15,"roundCount":2},
            {"battlePointType":25,"addOrRemoveToLeft":false,
             "addMember":{"id":"n","roleType":2,"roleId":"wolf","seat":1,"maxHp":)" +
               hp + R"(,"hp":)" + hp + R"(}},
            {"battlePointType":25,"addOrRemoveToLeft":false,
             "addMember":{"id":"q","roleType":2,"roleId":"unknown monster","maxHp":5,"hp":5}},
            {"battlePointType":15,"roundCount":3}]})";
    };
    for (const std::int32_t maxHp : {60, 70}) {
        SCOPED_TRACE(maxHp);
        play(waves(maxHp));
        // The wolf waits off the map; a member nothing plays has no role to wait.
        EXPECT_EQ(session->preparedRoleCount(), 1u);
        EXPECT_EQ(BattleManager::getBattleRoleById("n"), nullptr);
        EXPECT_EQ(BattleManager::currentBattleMap()->roleLayer()->numChildren(), 2);
        frame(16);
        ASSERT_EQ(BattleManager::defaultHud().round(), 2);
        EXPECT_EQ(BattleManager::getBattleRoleById("n"), nullptr) << "shown before its step";
        ASSERT_TRUE(runUntil([] { return BattleManager::defaultHud().round() == 3; }, 3000, 16));
        game::GameRole* wolf = BattleManager::getBattleRoleById("n");
        ASSERT_NE(wolf, nullptr);
        // The record of this battle, not a role left from the one before.
        EXPECT_EQ(wolf->maxHp(), maxHp);
        EXPECT_EQ(wolf->hp(), maxHp);
        EXPECT_EQ(wolf->parent(), BattleManager::currentBattleMap()->roleLayer().get());
        // 140 in the first battle and 150 in the second: the 5 HP of q, which got no role, are not
        // counted, and its step still let round 3 come.
        EXPECT_EQ(BattleManager::defaultHud().right().maxHp, 80 + maxHp);
        EXPECT_EQ(session->preparedRoleCount(), 0u);
        EXPECT_EQ(BattleManager::getBattleRoleById("q"), nullptr);
    }
    // A battle torn down before its wave came leaves nothing waiting for the next.
    play(waves(60));
    EXPECT_EQ(session->preparedRoleCount(), 1u);
    BattleManager::clearAndDisposeBattle();
    EXPECT_EQ(session->preparedRoleCount(), 0u);
}

TEST_F(StepTest, DisposingAPlotStepStopsItsPlotAndTheWaveSkipDoesNot)
{
    std::vector<std::string> plot;
    // Stays true until a stop, so the plot p1 does not finish by itself and its step is still the
    // current one when the skip comes.
    bool playingPlot = false;
    BattlePlotHooks hooks;
    hooks.startPlot = [&](const std::string& id) {
        plot.push_back("start " + id);
        playingPlot = true;
    };
    hooks.isPlaying = [&] { return playingPlot; };
    hooks.stopAndClearCurrentPlot = [&] {
        plot.push_back("stop");
        playingPlot = false;
    };
    // Set before play(), because the first step of the record already starts a plot.
    session->setPlotHooks(hooks);
    play(std::string("{") + kTeams + R"(,"battleInfo":[{"battlePointType":21,"plotId":"p1"},
        {"battlePointType":21,"plotId":"p2"},{"battlePointType":16,"waveCount":2}]})");
    frame(16);
    EXPECT_EQ(plot, std::vector<std::string>{"start p1"});
    // The wave skip ends the current plot step and passes over the second without starting or stopping it.
    BattleManager::currentBattleMap()->battleController()->addActivityCount();
    EXPECT_EQ(plot, (std::vector<std::string>{"start p1", "stop"}));
    EXPECT_TRUE(BattleManager::getBattleRoleById("m")->isDead()) << "the right side leaves before the wave";
}

} // namespace
} // namespace kv::battle
