/*
 * Drives map objects and creatures without a running game: positions are set by hand, time is
 * passed in through advanceTime, and MapFixture supplies the random numbers and records skill
 * calls. The root is an object's place on the ground, and the pivot offsets the drawing from it;
 * depth sorting in a KvMapLayer goes by the root first. A creature steps its fades, shakes and
 * skills from its own advanceTime, while its model's actions are stepped by the juggler it joins.
 * Durations are given in milliseconds but advanceTime takes seconds, so 0.25 is half of a 500 ms
 * fade.
 */
#include "engine/map/KvMapObject.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "engine/core/KvModelConfig.h"
#include "engine/core/KvModelDisplay.h"
#include "engine/map/KvCreature.h"
#include "engine/map/KvMap.h"
#include "engine/map/KvMapLayer.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

// A map object whose subclass supplies a shadow texture, as the game's roles do.
class ShadowedObject : public KvMapObject {
public:
    ShadowedObject()
        : KvMapObject("m1")
    {
    }
    // The shared empty texture is enough for a shadow image to exist, so nothing has to load.
    void giveShadow() { setShadowTexture(KvTexture::emptyTexture()); }
};

// The drawn y is root plus pivot, so objectAt(200, -30) has its root at 200 and is drawn at 170.
std::shared_ptr<KvMapObject> objectAt(double rootPY, double pivotPY = 0)
{
    auto object = std::make_shared<KvMapObject>("m1");
    object->setRootPY(rootPY);
    object->setPivotPY(pivotPY);
    return object;
}

class KvMapObjectTest : public ::testing::Test {
protected:
    test::MapFixture fixture;
};

TEST_F(KvMapObjectTest, RootAndPivotPlaceTheDrawingAndTheShadowStaysOnTheRoot)
{
    auto object = std::make_shared<ShadowedObject>();
    object->setShowShadow(true);
    EXPECT_FALSE(object->showShadow()) << "no shadow texture yet";
    object->giveShadow();
    // The request made before there was a texture left the shadow off, so it is made again here,
    // and then repeated to show that a second request adds no second image. The object has four
    // children of its own, and the shadow makes five.
    object->setShowShadow(true);
    object->setShowShadow(true);
    ASSERT_TRUE(object->showShadow());
    EXPECT_EQ(object->getChildIndex(object->shadowImage().get()), 0) << "below the model container";
    EXPECT_EQ(object->numChildren(), 5) << "one shadow only";

    object->setRootPX(100);
    object->setRootPY(300);
    object->setPivotPY(-40);
    EXPECT_EQ(object->x(), 100);
    EXPECT_EQ(object->y(), 260);
    EXPECT_EQ(object->shadowImage()->x(), 0);
    // The shadow's position is relative to the object, which the pivot moved up to 260. Offsetting
    // it by +40 puts it back at 300, the root.
    EXPECT_EQ(object->shadowImage()->y(), 40);

    // A NaN pivot counts as 0. If it were stored, y would become NaN too and depth comparisons on
    // it would come out false.
    object->setPivotPY(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(object->pivotPY(), 0);
    EXPECT_EQ(object->y(), 300);

    object->setShowShadow(false);
    EXPECT_FALSE(object->showShadow());
    EXPECT_EQ(object->numChildren(), 4);
}

TEST_F(KvMapObjectTest, DepthFollowsTheRootY)
{
    struct Case {
        const char* what;
        double moveTo; // NaN: no move after insertion
        std::int32_t index;
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"inserted at 250 between 200 and 300", none, 2}, {"moved to 350 climbs to the top", 350, 3},
        {"moved to 50 sinks to the bottom", 50, 0},       {"moved to 150 goes between 100 and 200", 150, 1},
        {"moved to its own value stays", 250, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KvMapLayer layer(nullptr);
        // The shared_ptr from objectAt is a temporary, so after this statement the layer's own
        // reference keeps the object alive.
        for (double y : {100.0, 200.0, 300.0})
            layer.addGameRole(*objectAt(y));
        auto moved = objectAt(250);
        layer.addGameRole(*moved);
        EXPECT_EQ(layer.getChildIndex(moved.get()), 2);
        // Setting the root y is enough to re-sort an object already in the layer; no sort is
        // requested. From index 2, a move to 350 passes the object at 300 and ends at 3, and a
        // move to 150 drops below 200 and ends at 1.
        if (!std::isnan(c.moveTo))
            moved->setRootPY(c.moveTo);
        EXPECT_EQ(layer.getChildIndex(moved.get()), c.index);
        // The check covers all neighbours and not just the moved object, since a wrong move could
        // also disturb the others. compareDepth returning true would mean that the pair stands in
        // the wrong order.
        for (std::int32_t i = 1; i < layer.numChildren(); ++i)
            EXPECT_FALSE(KvMap::compareDepth(layer.getChildAt(i - 1), layer.getChildAt(i))) << "sorted at " << i;
        layer.removeChildren();
    }
}

TEST_F(KvMapObjectTest, EqualRootYPutsTheLargerYInFront)
{
    KvMapLayer layer(nullptr);
    auto low = objectAt(200, 0);
    auto lifted = objectAt(200, -30);
    layer.addGameRole(*low);
    layer.addGameRole(*lifted);
    // Both roots are 200, so the drawn y decides: 170 goes behind 200, although the lifted object
    // was added last.
    EXPECT_EQ(layer.getChildIndex(lifted.get()), 0);
    EXPECT_EQ(layer.getChildIndex(low.get()), 1);

    auto twin = objectAt(200, 0);
    // Two equal objects compare false both ways, so neither has a reason to pass the other. A null
    // or a display that is not a map object also compares false.
    EXPECT_FALSE(KvMap::compareDepth(low.get(), twin.get()));
    EXPECT_FALSE(KvMap::compareDepth(twin.get(), low.get()));
    EXPECT_FALSE(KvMap::compareDepth(low.get(), nullptr));
    auto plain = std::make_shared<scene::Sprite>();
    EXPECT_FALSE(KvMap::compareDepth(low.get(), plain.get()));
    layer.removeChildren();
}

TEST_F(KvMapObjectTest, CloakHalvesTheModelContainerOnly)
{
    auto creature = KvCreature::create("m1");
    creature->setCloaking(true);
    // A repeated call must set the alpha and not multiply it, or the container would end at 0.25.
    creature->setCloaking(true);
    EXPECT_EQ(creature->modelCon().alpha(), 0.5);
    EXPECT_EQ(creature->nameText().alpha(), 1);
    EXPECT_EQ(creature->effectConUp().alpha(), 1);
    EXPECT_EQ(creature->alpha(), 1);
    creature->setCloaking(false);
    EXPECT_EQ(creature->modelCon().alpha(), 1);
}

TEST_F(KvMapObjectTest, AlphaFadeRunsOnTheCreaturesOwnTime)
{
    struct Case {
        double to;
        std::int32_t ms;
        double afterHalf, atEnd;
    };
    // Halfway from 1 to 0.3 is 1 - 0.7 / 2 = 0.65. A duration of 0 applies the value at once, and
    // a NaN target leaves the alpha at 1 with no tween left behind.
    const Case cases[] = {
        {0.3, 500, 0.65, 0.3},
        {0.3, 0, 0.3, 0.3},
        {std::numeric_limits<double>::quiet_NaN(), 500, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        auto creature = KvCreature::create("m1");
        creature->setAlphaTween(c.to, c.ms);
        creature->advanceTime(0.25);
        EXPECT_NEAR(creature->alpha(), c.afterHalf, 1e-9);
        creature->advanceTime(0.25);
        EXPECT_NEAR(creature->alpha(), c.atEnd, 1e-9);
        EXPECT_EQ(creature->alphaTween(), nullptr);
    }
}

TEST_F(KvMapObjectTest, AnAlphaSetAtOnceStopsARunningFade)
{
    auto creature = KvCreature::create("m1");
    creature->setAlphaTween(0.2, 500);
    creature->advanceTime(0.25);
    // The fade stands at 0.6 here. Were it still running, the next quarter second would carry the
    // alpha on to 0.2 and overwrite the 0.8.
    creature->setAlphaTween(0.8, 0);
    EXPECT_EQ(creature->alphaTween(), nullptr);
    creature->advanceTime(0.25);
    EXPECT_EQ(creature->alpha(), 0.8);
}

TEST_F(KvMapObjectTest, ShakeJumpsBetweenSidesThenRests)
{
    // The steps take these in pairs, so x gets 0.9, 0.2 and 0.99. The product with the range of 6
    // is truncated, which makes 5 the largest possible offset.
    fixture.randoms = {0.9, 0.5, 0.2, 0.0, 0.99};
    auto creature = KvCreature::create("m1");
    creature->doSnake(300, 6, 0);
    std::vector<double> xs;
    for (int frame = 0; frame < 20; ++frame) {
        creature->advanceTime(0.016);
        xs.push_back(creature->modelCon().x());
        EXPECT_EQ(creature->modelCon().y(), 0);
    }
    // Draws per step: x then y (the y draw is taken and unused).
    EXPECT_EQ(xs[0], 5); // 0.9 × 6
    EXPECT_EQ(xs[1], -1) << "0.2 × 6, jumping to the other side";
    EXPECT_EQ(xs[2], 5) << "0.99 × 6 = 5 from -1: positive side";
    for (double x : xs)
        EXPECT_LE(std::fabs(x), 5);
    EXPECT_EQ(xs[18], 0) << "300 ms are over at the 19th step of 16 ms";
    // The 19th step brings the remaining time from 12 to -4, which ends the shake. The 20th frame
    // then leaves the counter alone, so it still reads -4.
    EXPECT_EQ(creature->shakeTime(), 300 - 19 * 16);
}

TEST_F(KvMapObjectTest, SkillsGoThroughTheSkillTimeline)
{
    auto creature = KvCreature::create("m1");
    auto target = KvCreature::create("m2");
    // An unknown skill must be dropped before it reaches the timeline, even with a target and
    // times given.
    creature->useSkill("unknown", target.get(), 100, 200);
    EXPECT_TRUE(fixture.skills.calls.empty());
    creature->useSkill("slash");
    creature->useSkill("slash", target.get(), 100, 0);
    const std::vector<std::string> expected = {"start slash target=no sing=0 cast=0",
                                               "start slash target=yes sing=100 cast=0"};
    EXPECT_EQ(fixture.skills.calls, expected);
    creature->advanceTime(0.02);
    EXPECT_EQ(fixture.skills.advances, std::vector<double>{0.02});
    creature->destroy();
    // A second destroy has to be harmless, as the skill controller is already gone after the
    // first.
    creature->destroy();
    EXPECT_EQ(fixture.skills.calls.back(), "dispose");
    EXPECT_EQ(creature->skillController(), nullptr);
}

// The creature is the composite character itself: its model plays the actions and joins the juggler with it.
TEST_F(KvMapObjectTest, ACreaturePlaysItsModelsActions)
{
    rapidjson::Document document;
    ASSERT_EQ(base::JSONUtil::parse(document, R"([
        {"modelId":"hero","modelResDir":"role/hero/","depth":5,"action":{
            "stand":{"actTime":800,"framePoint":[{"frame":0,"timeP":0}]},
            "attack":{"actTime":400,"framePoint":[{"frame":0,"timeP":0}]}}},
        {"modelId":"blade","modelResDir":"role/blade/","depth":6,"modelKind":"weapon","action":{
            "stand":{"actTime":800,"framePoint":[{"frame":0,"timeP":0}]}}}])"),
              "");
    // The configuration has to be in place before the creatures are created, because their models
    // and parts are looked up in it by id.
    KvModelConfig::init(document);
    scene::Juggler juggler;
    {
        auto creature = KvCreature::create("hero");
        EXPECT_EQ(creature->currentAction(), "stand") << "standing from the start";
        EXPECT_EQ(creature->bodyModel()->defaultActionTime(), 800);
        EXPECT_EQ(creature->bodyModel()->parent(), &creature->modelCon());
        creature->addPart("blade");
        creature->addToJuggler(&juggler);
        creature->doAction("attack", -1);
        EXPECT_EQ(creature->currentAction(), "attack");
        // The attack lasts 400 ms, so one step of 500 ms runs past its end and the body returns to
        // standing by itself.
        juggler.advanceTime(0.5);
        EXPECT_EQ(creature->currentAction(), "stand") << "the juggler stepped the body past the attack";

        // The part is found by the `modelKind` of its configuration, not by its model id. The
        // hiding lasts 100 ms, which the next 0.1 s step uses up exactly.
        creature->setPartVisibleByType("weapon", false, 100);
        EXPECT_FALSE(creature->getPartByType("weapon")->visible());
        juggler.advanceTime(0.1);
        EXPECT_TRUE(creature->getPartByType("weapon")->visible()) << "reset on the creature's juggler";

        creature->destroy();
        EXPECT_FALSE(juggler.contains(creature));
        EXPECT_EQ(creature->bodyModel(), nullptr);
    }
}

TEST_F(KvMapObjectTest, FacingATarget)
{
    auto creature = KvCreature::create("m1");
    creature->setRootPX(100);
    creature->setRootPY(100);
    auto target = KvCreature::create("m2");
    // y grows downwards, so a target at 20 stands above a creature at 100.
    target->setRootPX(100);
    target->setRootPY(20);
    creature->faceToTarget(target.get());
    EXPECT_EQ(creature->currentDir(), 1) << "straight above";
    EXPECT_FALSE(creature->isMirror());
    target->setRootPX(0);
    creature->faceToTarget(target.get());
    EXPECT_EQ(creature->currentDir(), 8) << "up left";
    EXPECT_TRUE(creature->isMirror());
    target->setRootPX(300);
    target->setRootPY(100);
    creature->faceToTarget(target.get());
    EXPECT_EQ(creature->currentDir(), 3);
    // Turning right after a mirrored direction has to undo the flip, or the model would stay
    // reversed.
    EXPECT_EQ(creature->modelCon().scaleX(), 1);
}

} // namespace
} // namespace kv::engine
