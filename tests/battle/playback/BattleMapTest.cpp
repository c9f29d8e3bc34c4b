/*
 * Covers the battle map from seating to playback. The first cases place roles by side, row and
 * index and check position, direction and scale. The controller cases use the fixture itself as
 * the host: it turns each record step into a Probe that logs its start and dispose, so a whole
 * playback can be compared as one list of strings. Time comes from advancing the map or the battle
 * juggler by hand, in seconds. The last case checks how map configurations with unusable codes or
 * contents are answered.
 */
#include "battle/playback/BattleMap.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/playback/BattleController.h"
#include "battle/playback/BattlePointControlBase.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/MapManager.h"
#include "game/map/GameRole.h"
#include "net/messages/records/battleInfo.h"
#include "scene/animation/Juggler.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::battle {
namespace {

using game::RoleType;
using net::messages::BattlePointInfo;

// Left: rows 0 and 2 only; right: one row of three seats plus a seat filed under row 2 from "row": 5.
constexpr const char* kSeats = R"({"mapWidth":1152,"mapHeight":768,"battle":{
    "leftSeat":[{"x":10,"y":20,"row":0},{"x":30,"y":40,"row":2},{"x":50,"y":60,"row":0}],
    "rightSeat":[{"x":100,"y":200,"row":0},{"x":110,"y":210,"row":0},{"x":120,"y":220,"row":0},
                 {"x":900,"y":700,"row":5}]}})";

class BattleMapTest : public ::testing::Test {
protected:
    // The juggler is set up before a map is created, including the one the derived fixture builds
    // in its own constructor.
    BattleMapTest()
    {
        engine::JugglerManager::initJuggler();
        fixture.addMapConfig("seats", kSeats);
    }
    std::shared_ptr<GameRole> role(const std::string& id)
    {
        auto r = GameRole::create("", RoleType::MONSTER);
        r->setId(id);
        return r;
    }
    engine::test::MapFixture fixture;
    kv::test::UiRun m_run;
};

TEST_F(BattleMapTest, SeatsByRowSideAndIndex)
{
    auto map = BattleMap::create("seats");
    ASSERT_EQ(map->leftSeatList().size(), 3u);
    EXPECT_EQ(map->rightRowSeatList()[2].size(), 1u) << "row 5 is filed under row 2";

    struct Case {
        std::int32_t seat;
        std::int32_t rl;
        std::uint32_t row;
        std::int32_t x, y, dir;
    };
    const Case cases[] = {
        {0, 0, 1, 10, 20, 3}, // row 1 is empty on the left: the full list, first seat in configuration order
        {1, 0, 2, 30, 40, 3}, // clamped to the one seat of row 2
        {9, 1, 0, 120, 220, 7}, // past the end: the row's last seat, facing left
        {-4, 1, 0, 100, 200, 7}, {2, 0, 7, 50, 60, 3}, // a row past 2 uses the full list
    };
    for (const Case& c : cases) {
        // The ids differ from case to case, because the roles stay on the map together and are
        // looked up by id below.
        auto r = role("r" + std::to_string(c.seat) + "_" + std::to_string(c.rl));
        map->addRoleToSeat(*r, c.seat, c.rl, c.row);
        EXPECT_EQ(r->rootPX(), c.x) << c.seat << "/" << c.rl;
        EXPECT_EQ(r->rootPY(), c.y) << c.seat << "/" << c.rl;
        EXPECT_EQ(r->currentDir(), c.dir);
        EXPECT_EQ(map->getObjectById(r->id()), r.get());
    }
    map->destroy();
}

TEST_F(BattleMapTest, MonsterScaleOnlyOnTheRightAndAtMostTwo)
{
    auto map = BattleMap::create("seats");
    struct Case {
        std::int32_t rl;
        double scale;
        double expected;
    };
    // On the right 3.5 is cut to 2 and 1.5 is kept, while 0 and -2 fall back to 1. The left side
    // stays at 1 whatever is asked.
    for (const Case& c :
         {Case{1, 3.5, 2}, Case{1, 1.5, 1.5}, Case{0, 3.5, 1}, Case{0, 1.5, 1}, Case{1, 0, 1}, Case{1, -2, 1}}) {
        auto r = role("m");
        map->addRoleToSeat(*r, 0, c.rl, 0, c.scale);
        EXPECT_DOUBLE_EQ(r->scaleX(), c.expected) << c.rl << " " << c.scale;
        EXPECT_DOUBLE_EQ(r->scaleY(), c.expected);
        // The next round uses the id "m" again, so this role has to leave first.
        map->removeGamePlayer(*r, true);
    }
    map->destroy();
}

TEST_F(BattleMapTest, AMapWithoutSeatsStillPlacesTheRoleOnItsOwnHalf)
{
    fixture.addMapConfig("bare", R"({"mapWidth":1000,"mapHeight":500})");
    auto map = BattleMap::create("bare");
    auto left = role("l");
    auto right = role("r");
    map->addRoleToSeat(*left, 0, 0);
    map->addRoleToSeat(*right, 0, 1);
    // The map is 1000 wide, so 500 is the middle.
    EXPECT_LT(left->rootPX(), 500);
    EXPECT_GT(right->rootPX(), 500);
    EXPECT_NE(map->getObjectById("r"), nullptr);
    map->destroy();
}

// A step that records what the controller does to it.
struct Probe : BattlePointControlBase {
    // The name is read through pointInfo(), since info has already been moved into the base by
    // then. Type 1 with target "a" becomes "1a".
    Probe(std::shared_ptr<const BattlePointInfo> info, std::vector<std::string>& log, std::int32_t lengthMS)
        : BattlePointControlBase(std::move(info))
        , log(log)
        , length(lengthMS)
        , name(std::to_string(pointInfo()->battlePointType) + pointInfo()->pointTarget)
    {
    }
    bool start(BattleController* manager) override
    {
        BattlePointControlBase::start(manager);
        log.push_back("start " + name);
        setStarted();
        return true;
    }
    void advTimeMS(std::int32_t timeMS) override { elapsed += timeMS; }
    // A length of 0 is done as soon as the step has started, but not before, so a waiting step is
    // not taken for a finished one.
    bool isDone() const override { return isStarted() && elapsed >= length; }
    void dispose() override
    {
        log.push_back("dispose " + name);
        BattlePointControlBase::dispose();
    }
    void setNextSkillControlPoint(BattlePointControlBase* n) override { next = n; }
    bool isWaveCount() const override { return pointInfo() && pointInfo()->battlePointType == 16; }
    // A reference to the fixture's list, which must still exist when the step is disposed.
    std::vector<std::string>& log;
    std::int32_t length;
    std::int32_t elapsed = 0;
    std::string name;
    BattlePointControlBase* next = nullptr;
};

std::shared_ptr<BattlePointInfo> step(std::uint32_t type, std::string target = "")
{
    auto info = std::make_shared<BattlePointInfo>();
    info->battlePointType = type;
    info->pointTarget = std::move(target);
    return info;
}

class ControllerTest : public BattleMapTest, public BattleController::Host {
protected:
    ControllerTest()
    {
        // The fixture passes itself as the host, so the steps started on this map are made by
        // makeControl below.
        map = BattleMap::create("seats", this);
        map->battleCompletedCallBack = [this] { log.push_back("completed"); };
    }
    // Disposing steps writes to the log, so this happens here, while the log still exists; as a
    // later member it is destroyed before the map pointer. A case may have destroyed the map
    // already, so destroy() must bear a second call.
    ~ControllerTest() override { map->destroy(); }
    std::shared_ptr<BattlePointControlBase> makeControl(std::shared_ptr<const BattlePointInfo> info) override
    {
        // Type 99 plays the part of a step code the host does not know.
        if (info->battlePointType == 99)
            return nullptr;
        // Type 1 lasts 100 ms and other types 0, so it alone stays current over several short
        // ticks.
        auto probe = std::make_shared<Probe>(info, log, info->battlePointType == 1 ? 100 : 0);
        // A raw pointer, good only while the controller holds the step; the linking case reads it
        // straight after the start, before a tick.
        probes.push_back(probe.get());
        return probe;
    }
    std::int32_t leftStartMemberCount() override { return 2; }
    std::int32_t rightStartMemberCount() override { return 3; }
    void onBattlePointNumber(BattleController&, GameRole*, std::int32_t, std::int32_t) override { }
    void removeRightMember() override { log.push_back("removeRight"); }
    std::shared_ptr<BattleMap> map;
    std::vector<std::string> log;
    std::vector<Probe*> probes;
};

TEST_F(ControllerTest, SkillStepsLinkAcrossOtherStepsAndUnknownCodesAreDropped)
{
    map->battleController()->startBattlePlay(
        {step(1, "a"), step(6), step(1, "b"), step(99), step(4), step(1, "c"), step(25)});
    // Seven steps less the dropped 99 leave six, so the three skill steps sit at 0, 2 and 4.
    ASSERT_EQ(probes.size(), 6u);
    EXPECT_EQ(probes[0]->next, probes[2]);
    EXPECT_EQ(probes[2]->next, probes[4]);
    EXPECT_EQ(probes[4]->next, nullptr);
    // This is the last skill step, not the last step of the record, which is at 5.
    EXPECT_EQ(map->battleController()->lastBattleControl(), probes[4]);
    // The host starts the right side with 3 and this record brings it to 4 before any tick; the
    // left stays at 2.
    EXPECT_EQ(map->battleController()->rightMemberCount(), 4);
    EXPECT_EQ(map->battleController()->leftMemberCount(), 2);
}

// At 0.6 ms a tick, 100 ms take about 167 ticks. The limit of 400, or 240 ms, leaves room and
// still ends the case if time gets lost.
TEST_F(ControllerTest, PlaysToTheEndOnTheBattleJugglerCarryingFractionsOfAMillisecond)
{
    map->battleController()->startBattlePlay({step(1, "a"), step(99), step(6, "x")});
    // 0.6 ms ticks: whole milliseconds would never reach the skill's 100 ms without the carry.
    for (int i = 0; i < 400 && std::find(log.begin(), log.end(), "completed") == log.end(); ++i)
        map->advanceTime(0.0006);
    const std::vector<std::string> expected{"start 1a", "dispose 1a", "start 6x", "dispose 6x", "completed"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(map->battleController()->isPlaying());
}

TEST_F(ControllerTest, WaveSkipDropsStepsWithoutSideEffectsAndStartsTheWave)
{
    map->battleController()->startBattlePlay({step(1, "a"), step(6, "b"), step(4, "d"), step(16, "w"), step(1, "s")});
    map->advanceTime(0.001);
    ASSERT_EQ(log, std::vector<std::string>{"start 1a"});
    map->battleController()->addActivityCount();
    // The wave starts inside the skip call, without waiting for a tick. The dropped steps b and d
    // show no start or dispose; removeRight is their one trace.
    const std::vector<std::string> expected{"start 1a", "dispose 1a", "removeRight", "start 16w"};
    EXPECT_EQ(log, expected);
    // Two seconds in all, enough for the wave step and for the 100 ms skill after it.
    for (int i = 0; i < 10; ++i)
        map->advanceTime(0.2);
    EXPECT_EQ(log.back(), "completed");
    EXPECT_NE(std::find(log.begin(), log.end(), "start 1s"), log.end());
}

TEST_F(ControllerTest, WaveSkipWithNoWaveLeftPlaysOnlyTheLastStep)
{
    map->battleController()->startBattlePlay({step(6, "a"), step(4, "b"), step(7, "c")});
    map->advanceTime(0.001);
    map->battleController()->addActivityCount();
    // Unlike a skip to a wave, this one does not start the next step itself: c begins at a later
    // tick. Step b is gone without a line of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"start 6a", "dispose 6a"}));
    map->advanceTime(0.001);
    map->advanceTime(0.001);
    EXPECT_EQ(log, (std::vector<std::string>{"start 6a", "dispose 6a", "start 7c", "dispose 7c", "completed"}));
}

TEST_F(ControllerTest, SkipAllAndDestroyDisposeTheCurrentStep)
{
    map->battleController()->startBattlePlay({step(1, "a"), step(1, "b")});
    map->advanceTime(0.001);
    map->battleController()->doBattleComplete();
    // The completion callback comes between the two disposals: the running step goes first, and
    // the waiting one only after the callback has returned.
    EXPECT_EQ(log, (std::vector<std::string>{"start 1a", "dispose 1a", "completed", "dispose 1b"}));

    log.clear();
    map->battleController()->startBattlePlay({step(1, "c"), step(1, "d")});
    map->advanceTime(0.001);
    map->destroy();
    // Destroying the map disposes the waiting step before the running one and reports no
    // completion.
    EXPECT_EQ(log, (std::vector<std::string>{"start 1c", "dispose 1d", "dispose 1c"}));
}

TEST_F(ControllerTest, ARecordWithoutPlayableStepsCompletesAtTheFirstTick)
{
    map->battleController()->startBattlePlay({step(99)});
    map->advanceTime(0.016);
    EXPECT_EQ(log, std::vector<std::string>{"completed"});
}

TEST_F(ControllerTest, TheCompletionCallbackMayDestroyTheMapItIsCalledFrom)
{
    map->battleController()->startBattlePlay({step(6, "a"), step(6, "b")});
    // Shows at the end whether something still holds the map after the fixture has let go of it.
    std::weak_ptr<BattleMap> weak = map;
    map->battleCompletedCallBack = [this] {
        log.push_back("completed");
        map->destroy();
        map->removeFromParent(true);
        // Comes last, because this closure is stored in the very map it releases and should not
        // touch its captures afterwards.
        map.reset();
    };
    // The juggler is advanced and not the map, since the fixture's pointer is null once the
    // callback has run.
    engine::JugglerManager::battleJuggler()->advanceTime(0.016);
    engine::JugglerManager::battleJuggler()->advanceTime(0.016);
    engine::JugglerManager::battleJuggler()->advanceTime(0.016);
    EXPECT_EQ(log.back(), "completed");
    EXPECT_TRUE(weak.expired());
    // The fixture's destructor calls destroy() through this pointer, so it must not stay null.
    map = BattleMap::create("seats", this);
}

TEST(MapManagerTest, UnsafeCodesAreRefusedAndCountAsLoadedWithoutConfiguration)
{
    engine::test::MapFixture fixture;
    kv::test::UiRun caseRun;
    fixture.addMapConfig("m01", R"({"mapWidth":5})");
    EXPECT_NE(engine::MapManager::getMapConfig("m01", true), nullptr);
    EXPECT_TRUE(engine::MapManager::mapConfigIsLoaded());
    // Each code is answered with null and still counts as loaded, so code that waits for
    // mapConfigIsLoaded() does not wait forever.
    for (const char* code : {"../etc", "a/b", "", "m 1", "m%2e"}) {
        EXPECT_EQ(engine::MapManager::getMapConfig(code, true), nullptr) << code;
        EXPECT_TRUE(engine::MapManager::mapConfigIsLoaded()) << code;
    }
    // An accepted code with unreadable contents ends the same way as a refused one: no
    // configuration, but loaded.
    fixture.addMapConfig("broken", "{not json");
    EXPECT_EQ(engine::MapManager::getMapConfig("broken", true), nullptr);
    EXPECT_TRUE(engine::MapManager::mapConfigIsLoaded());
}

} // namespace
} // namespace kv::battle
