// Projectiles: the three movers stepped by their effect on a manual juggler, and projectiles built from move
// configurations on a map between two creatures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/effect/KvEffectManager.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "engine/effect/moveEffect/MoveEffectManager.h"
#include "engine/map/KvCreature.h"
#include "engine/map/KvMap.h"
#include "engine/map/KvMapLayer.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/engine/effect/EffectTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

// Both effects close with a point that has no time limit, placed where the first point's limit
// runs out, so one pass of "bolt" takes 100 ms and one of "boom" 200 ms.
constexpr const char* kEffects = R"([
    {"effectCode":"bolt","effectImages":[{"textureRes":"fx/bolt","transTimePoint":[
        {"timeMS":0,"timeLimit":100},{"timeMS":100}]}]},
    {"effectCode":"boom","effectImages":[{"textureRes":"fx/boom","transTimePoint":[
        {"timeMS":0,"timeLimit":200},{"timeMS":200}]}]}])";

// Gives the tests two ways to fly a projectile. fly() puts a mover on a "bolt" and steps it with
// the fixture's own juggler, without using the map; the configuration tests call
// MoveEffectManager, which places the projectile on the caster's map. Caster and target stand at
// the same height, 400 px apart, so expected end points can be worked out from (100, 400) and
// (500, 400).
class MoveEffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KvEffectManager::init(*test::json(kEffects));
        fixture.addMapConfig("arena", R"({"mapWidth":2000,"mapHeight":768})");
        map = KvMap::create("arena");
        caster = place("caster", 100, 400);
        target = place("target", 500, 400);
    }
    void TearDown() override
    {
        if (map)
            map->destroy();
    }
    std::shared_ptr<KvCreature> place(const std::string& id, double x, double y)
    {
        auto creature = KvCreature::create("body");
        creature->setId(id);
        creature->setRootPX(x);
        creature->setRootPY(y);
        map->addGamePlayer(*creature);
        return creature;
    }
    // A looping effect at (x, y) on its own juggler, flown by `mover`.
    std::shared_ptr<KvEffect> fly(const std::shared_ptr<KvEffectMoverBase>& mover, double x, double y)
    {
        auto effect = KvEffectManager::getEffectByCode("bolt");
        effect->setX(x);
        effect->setY(y);
        // An endless loop keeps the effect from ending on its own, so a disposal seen by a test
        // comes from the mover's arrival.
        effect->playEffect(-1, 0, &juggler);
        effect->setEffectMover(mover);
        holder->addChild(effect);
        return effect;
    }
    std::int32_t upper() const { return map->effectConUp()->numChildren(); }
    std::int32_t lower() const { return map->effectConDown()->numChildren(); }

    // Declared first and therefore destroyed last, after the creatures and the map that were built
    // while it was in place.
    test::MapFixture fixture;
    platform::LogCapture log;
    scene::Juggler juggler;
    std::shared_ptr<scene::Sprite> holder = std::make_shared<scene::Sprite>();
    std::shared_ptr<KvMap> map;
    std::shared_ptr<KvCreature> caster;
    std::shared_ptr<KvCreature> target;
};

TEST_F(MoveEffectTest, ALineFlightReachesOneExactlyAtItsLastStep)
{
    struct Case {
        std::int32_t stepMS;
        std::vector<double> progress;
    };
    // With 300 ms steps the second one reaches 600 of 500 ms, and progress must stop at 1 instead
    // of going on to 1.2.
    const Case cases[] = {{100, {0.2, 0.4, 0.6, 0.8, 1.0}}, {300, {0.6, 1.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepMS);
        auto mover = std::make_shared<LineEffectMover>(500, scene::Point{200, 0});
        auto effect = fly(mover, 0, 0);
        for (std::size_t i = 0; i < c.progress.size(); ++i) {
            EXPECT_FALSE(effect->isDisposed()) << "arrived before step " << i + 1;
            juggler.advanceTime(c.stepMS / 1000.0);
            EXPECT_DOUBLE_EQ(mover->progress(), c.progress[i]);
        }
        EXPECT_TRUE(effect->isDisposed()) << "arrival disposes the projectile at the step that used the time up";
        EXPECT_EQ(mover->ownerEffect(), nullptr);
    }
}

TEST_F(MoveEffectTest, AFlightOfNoTimeIsAtItsTargetAndArrivesOnTheFirstStepWithTime)
{
    auto mover = std::make_shared<LineEffectMover>(0, scene::Point{80, 40});
    auto effect = fly(mover, 0, 0);
    effect->advanceTime(0.0004); // less than a millisecond: a step of 0 ms
    // Progress is 1 at once, with no 0 / 0 leaking into the position as NaN, but arrival waits for
    // a step that has time in it.
    EXPECT_EQ(mover->progress(), 1.0);
    EXPECT_EQ(effect->x(), 80);
    EXPECT_EQ(effect->y(), 40);
    EXPECT_FALSE(effect->isDisposed());
    juggler.advanceTime(0.016);
    EXPECT_TRUE(effect->isDisposed());
    EXPECT_FALSE(std::isnan(effect->x()));
}

TEST_F(MoveEffectTest, AParabolaPeaksAtItsHeightAndEndsOnItsTarget)
{
    struct Case {
        const char* what;
        double targetY;
        double midY; // NaN: not checked
        double endY;
    };
    // NaN marks a middle that is not checked. It compares unequal even to itself, so the loop has
    // to ask std::isnan().
    const double unchecked = std::nan("");
    const Case cases[] = {
        {"level: 100 px above the line at the middle", 300, 200, 300},
        {"a target 30 px lower is met exactly", 330, unchecked, 330},
        {"a target 150 px higher than the start raises the arc to reach it", 150, unchecked, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The start is at y 300 and y grows downward, so a height of 100 puts the middle of the
        // level flight at 200. A target at 150 lies above that peak, and the arc has to rise
        // further to end on it.
        auto mover = std::make_shared<ParabolaEffectMover>(1000, scene::Point{400, c.targetY}, 100);
        EXPECT_EQ(mover->a(), -400);
        EXPECT_EQ(mover->b(), 400);
        EXPECT_EQ(mover->c(), 0);
        auto effect = fly(mover, 0, 300);
        mover->setEndEffectCode("");
        mover->autoDisposeEffect = false;
        juggler.advanceTime(0.5);
        EXPECT_DOUBLE_EQ(effect->x(), 200);
        if (!std::isnan(c.midY)) {
            EXPECT_NEAR(effect->y(), c.midY, 1e-9);
        }
        juggler.advanceTime(0.5);
        EXPECT_NEAR(effect->x(), 400, 1e-9);
        EXPECT_NEAR(effect->y(), c.endY, 1e-9);
    }
    EXPECT_EQ(std::make_shared<ParabolaEffectMover>(100, scene::Point{}, 0)->h(), 1) << "height 0 becomes 1";
}

TEST_F(MoveEffectTest, ABezierStartsAtItsStartAndEndsOnAMovingTarget)
{
    auto goal = std::make_shared<scene::Sprite>();
    goal->setX(300);
    goal->setY(0);
    auto mover =
        std::make_shared<BezierEffectMover>(400, MoveTarget(goal), scene::Point{150, -200}, scene::Point{10, 5});
    auto effect = fly(mover, 0, 0);
    effect->advanceTime(0);
    EXPECT_EQ(effect->x(), 0);
    EXPECT_EQ(effect->y(), 0);
    // The end is the goal plus the offset, (310, 5). At half time the control point weighs 2 * 0.5
    // * 0.5 and the end 0.5 * 0.5, while the start at (0, 0) adds nothing: x is 75 + 77.5 = 152.5
    // and y is -100 + 1.25 = -98.75.
    juggler.advanceTime(0.2);
    // Halfway: pulled toward the control point, never through it.
    EXPECT_DOUBLE_EQ(effect->x(), 2 * 150 * 0.25 + 310 * 0.25);
    EXPECT_DOUBLE_EQ(effect->y(), 2 * -200 * 0.25 + 5 * 0.25);
    // The goal moves in mid-flight, so the end point has to be looked up again during the flight
    // and not fixed at launch: 360 + 10 = 370.
    goal->setX(360);
    mover->autoDisposeEffect = false;
    juggler.advanceTime(0.2);
    EXPECT_EQ(effect->x(), 370) << "met where the target is at the last step, plus the offset";
    EXPECT_EQ(effect->y(), 5);
}

TEST_F(MoveEffectTest, AnUnknownLineTransitionFliesLinearlyWithOneLogLine)
{
    auto mover = std::make_shared<LineEffectMover>(100, scene::Point{100, 0}, std::nullopt, "easeSideways");
    // Logged on construction, before any flight. An unknown name is not an error here, as it is
    // for KvTween::setTransition().
    EXPECT_TRUE(log.contains("easeSideways"));
    auto effect = fly(mover, 0, 0);
    juggler.advanceTime(0.05);
    EXPECT_DOUBLE_EQ(effect->x(), 50);
}

TEST_F(MoveEffectTest, ArrivalWithoutAutoDisposeLeavesTheEffectLoopingAndCallsBackAfterwards)
{
    auto mover = std::make_shared<LineEffectMover>(100, scene::Point{60, 0});
    mover->autoDisposeEffect = false;
    std::shared_ptr<KvEffect> effect;
    std::vector<std::string> calls;
    // `effect` is captured by reference because it gets its value after the callback is set. The
    // callback must find the mover already detached from the effect; otherwise it records "still
    // flying".
    mover->onCompleteFun = [&calls, &effect, tag = std::string("coins")] {
        calls.push_back(tag + (effect->mover() ? " still flying" : " arrived"));
    };
    effect = fly(mover, 0, 0);
    juggler.advanceTime(0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"coins arrived"});
    EXPECT_FALSE(effect->isDisposed());
    EXPECT_EQ(effect->x(), 60);
    // The following 50 ms are half of a 100 ms pass, so the clock can't come round to the same
    // value.
    const std::int32_t before = effect->currentTimeMS();
    juggler.advanceTime(0.05);
    EXPECT_NE(effect->currentTimeMS(), before) << "still playing on its juggler";
    EXPECT_EQ(effect->x(), 60);
}

TEST_F(MoveEffectTest, ConfigurationsBuildProjectilesOnTheStartMap)
{
    struct Case {
        const char* what;
        const char* config;
        bool made;
        std::int32_t upper;
        std::int32_t lower;
    };
    // The second case gives no moveTime and still makes a projectile. An unknown move type must
    // leave both containers as they were, not just return null.
    const Case cases[] = {
        {"a line above the roles", R"({"effCode":"bolt","moveType":"line","moveTime":300})", true, 1, 0},
        {"\"showAt\" down puts it below them", R"({"effCode":"bolt","moveType":"line","showAt":"down"})", true, 0, 1},
        {"an unknown move type leaves nothing", R"({"effCode":"bolt","moveType":"spiral","moveTime":300})", false, 0,
         0},
        {"no effect for the code", R"({"effCode":"nothing","moveType":"line"})", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t up = upper();
        const std::int32_t down = lower();
        auto effect =
            MoveEffectManager::showMoveEffectByConfig(test::json(c.config).get(), caster.get(), MoveTarget(target));
        EXPECT_EQ(effect != nullptr, c.made);
        EXPECT_EQ(upper() - up, c.upper);
        EXPECT_EQ(lower() - down, c.lower);
        if (effect)
            effect->dispose();
    }
    EXPECT_EQ(MoveEffectManager::showMoveEffectByConfig(nullptr, caster.get(), MoveTarget(target)), nullptr);
    // The projectile goes on the start object's map, so a creature that is on none gets null.
    auto stray = KvCreature::create("body");
    EXPECT_EQ(MoveEffectManager::showMoveEffectByConfig(test::json(R"({"effCode":"bolt","moveType":"line"})").get(),
                                                        stray.get(), MoveTarget(target)),
              nullptr)
        << "a start object on no map";
}

TEST_F(MoveEffectTest, RandomOffsetsComeFromTheRangesInTheTargetsFacing)
{
    struct Case {
        const char* what;
        const char* ranges;
        std::int32_t targetDir;
        scene::Point end;
    };
    // An offset is lower + (upper - lower) * draw: 0 to 40 at 0.25 gives 10, hence 510. An upper
    // bound that is not a number counts as absent, so y takes the lower bound, 400 - 10. With a
    // mirrored target -20 turns into +20 and gives 520, while y keeps its sign.
    const Case cases[] = {
        {"only the lower bound: exactly it", R"("targetOffsetXRangeL":-20)", 3, {480, 400}},
        {"no bounds: no offset", "", 3, {500, 400}},
        {"between the bounds at the drawn fraction",
         R"("targetOffsetXRangeL":0,"targetOffsetXRangeG":40,)"
         R"("targetOffsetYRangeL":-10,"targetOffsetYRangeG":"x")",
         3,
         {510, 390}},
        {"a mirrored target mirrors the horizontal offset only",
         R"("targetOffsetXRangeL":-20,"targetOffsetYRangeL":6)",
         7,
         {520, 406}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewound for each case, so the first draw is 0.25 whatever the previous case used up.
        fixture.randoms = {0.25, 0.75};
        fixture.nextRandom = 0;
        target->setDir(c.targetDir);
        std::string config = R"({"effCode":"bolt","moveType":"line","moveTime":100)";
        if (*c.ranges)
            config += std::string(",") + c.ranges;
        auto effect =
            MoveEffectManager::showMoveEffectByConfig(test::json(config + "}").get(), caster.get(), MoveTarget(target));
        ASSERT_TRUE(effect);
        auto* mover = dynamic_cast<LineEffectMover*>(effect->mover());
        ASSERT_NE(mover, nullptr);
        effect->advanceTime(0.05);
        EXPECT_EQ(mover->tar(), c.end);
        effect->dispose();
    }
}

TEST_F(MoveEffectTest, ArrivalShowsTheEndEffectWhereTheProjectileIs)
{
    auto effect = MoveEffectManager::showMoveEffectByConfig(
        test::json(R"({"effCode":"bolt","moveType":"bezier","moveTime":200,"endEffCode":"boom",
            "fromOffsetX":30,"bezierYRangeL":-100})")
            .get(),
        caster.get(), MoveTarget(target));
    ASSERT_TRUE(effect);
    auto* mover = dynamic_cast<BezierEffectMover*>(effect->mover());
    ASSERT_NE(mover, nullptr);
    // The start is the caster's x of 100 plus fromOffsetX, 30. With just a lower bound for the
    // control point's y, its offset from the start is exactly -100, and its x stays that of the
    // start.
    EXPECT_EQ(mover->startPoint(), (scene::Point{130, 400}));
    EXPECT_EQ(mover->controlPoint(), (scene::Point{130, 300}));
    // Projectiles made by the manager play on this juggler; stepping the fixture's own would not
    // move them.
    scene::Juggler* effects = JugglerManager::effectJuggler();
    ASSERT_NE(effects, nullptr);
    effects->advanceTime(0.1);
    EXPECT_EQ(upper(), 1);
    effects->advanceTime(0.1);
    EXPECT_TRUE(effect->isDisposed());
    // The count is 1 before and after arrival, so it takes the disposal above and the code of the
    // child below to tell the two effects apart.
    ASSERT_EQ(upper(), 1) << "the projectile gone, its arrival effect shown";
    auto* boom = dynamic_cast<KvEffect*>(map->effectConUp()->getChildAt(0));
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->effectCode(), "boom");
    EXPECT_EQ(boom->x(), 500);
    EXPECT_EQ(boom->y(), 400);
}

} // namespace
} // namespace kv::engine
