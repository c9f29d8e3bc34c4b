/*
 * Checks KvComplex, which builds a character from a body model, further parts keyed by type, and
 * effects, and moves them all with one advanceTime. The body leads: synced parts copy its action
 * and time, while parts marked notSyncToBody run on their own. Models sit in one container that is
 * sorted by depth and mirrored as a whole. Much of the rest is about lifetime, as destroy and
 * dispose may be called repeatedly, in either order, or from inside a callback of the complex's
 * own models and effects.
 */
#include "engine/core/KvComplex.h"

#include "engine/core/IKvEffect.h"
#include "engine/core/KvModelDisplay.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Sprite.h"
#include "scene_events/Event.h"
#include "tests/engine/EngineCharTestSupport.h"

namespace kv::engine {
namespace {

using test::CharTest;

// Records how the complex drives an effect.
class FakeEffect : public IKvEffect {
public:
    std::shared_ptr<scene::DisplayObject> effectDisplay() override { return sprite; }
    void playEffect(std::int32_t loop, std::int32_t effectTime, scene::Juggler* atJuggler,
                    bool completeAutoDispse) override
    {
        played.push_back({loop, effectTime, atJuggler, completeAutoDispse});
    }
    // The hook runs last, after the count and the removal from the parent, so a test can call back
    // into the complex from here. A second disposal during that call would show as a count of 2.
    void dispose() override
    {
        ++disposals;
        sprite->removeFromParent();
        // The hook is optional, and calling an empty std::function throws.
        if (onDispose)
            onDispose();
    }
    std::function<void()> onDispose;
    struct Play {
        std::int32_t loop, effectTime;
        scene::Juggler* juggler;
        bool autoDispose;
    };
    std::shared_ptr<scene::Sprite> sprite = std::make_shared<scene::Sprite>();
    std::vector<Play> played;
    int disposals = 0;
};

class KvComplexTest : public CharTest {
protected:
    void SetUp() override
    {
        rapidjson::Document document;
        // parse returns an error text, empty on success. A failed ASSERT in SetUp makes gtest skip
        // the test body, so no test runs on a half-built fixture. The table is chosen for
        // contrast: body2 uses frames 3 and 4 where body uses 0 to 2, the sword changes depth
        // during its attack, sword2 has no actions, and the wing is not synced.
        ASSERT_EQ(base::JSONUtil::parse(document, R"([
            {"modelId":"body","modelResDir":"role/body/","depth":5,"action":{
                "stand":{"actTime":800,"framePoint":[{"frame":0,"timeP":0},{"frame":1,"timeP":50}]},
                "attack":{"actTime":1000,"framePoint":[{"frame":0,"timeP":0},{"frame":1,"timeP":30},
                          {"frame":2,"timeP":60}]}}},
            {"modelId":"body2","modelResDir":"role/body2/","depth":5,"action":{
                "attack":{"actTime":1000,"framePoint":[{"frame":3,"timeP":0},{"frame":4,"timeP":40}]}}},
            {"modelId":"sword","modelResDir":"role/sword/","depth":4,"modelKind":"weapon","action":{
                "stand":{"actTime":800,"framePoint":[{"frame":0,"timeP":0}]},
                "attack":{"actTime":1000,"framePoint":[{"frame":0,"timeP":0},{"frame":1,"timeP":45,"depth":2},
                          {"frame":2,"timeP":80,"depth":0}]}}},
            {"modelId":"sword2","modelResDir":"role/sword2/","depth":4,"modelKind":"weapon","action":{}},
            {"modelId":"wing","modelResDir":"role/wing/","depth":1,"modelKind":"wing","notSyncToBody":true,
             "action":{"stand":{"actTime":600,"framePoint":[{"frame":0,"timeP":0},{"frame":1,"timeP":50}]}}}])"),
                  "");
        // The complex is built from a model id, so the configuration has to be in place first.
        KvModelConfig::init(document);
        complex = std::make_shared<KvComplex>("body", manager.get());
    }
    // Looks a model up by its place in the container, which is how the tests see the depth order.
    // The result is null if that child is not a model.
    KvModelDisplay* modelAt(int index) const
    {
        return dynamic_cast<KvModelDisplay*>(complex->modelCon().getChildAt(index));
    }
    std::shared_ptr<KvComplex> complex;
};

TEST_F(KvComplexTest, StartsFacingRightWithItsFourContainers)
{
    EXPECT_EQ(complex->currentDir(), 3);
    EXPECT_FALSE(complex->isMirror());
    ASSERT_EQ(complex->numChildren(), 4);
    // Comparing addresses fixes the order of the containers: models, name, lower effects, upper
    // effects.
    EXPECT_EQ(complex->getChildAt(0), &complex->modelCon());
    EXPECT_EQ(complex->getChildAt(1), &complex->nameText());
    EXPECT_EQ(complex->getChildAt(2), &complex->effectConDown());
    EXPECT_EQ(complex->getChildAt(3), &complex->effectConUp());
    EXPECT_EQ(modelAt(0), complex->bodyModel().get());
    EXPECT_EQ(complex->currentAction(), "");
}

TEST_F(KvComplexTest, ActionTimesAndDefaults)
{
    complex->setDefaultAction("stand", 800);
    // A time of -1 takes the length from the body's table, here 1000 ms. A time of 0 is a real
    // length and ends at the first step of 1 ms, after which the default takes over.
    complex->doAction("attack", -1);
    EXPECT_EQ(complex->bodyModel()->actionController()->actionTime(), 1000);
    complex->advanceTime(1.0);
    EXPECT_EQ(complex->currentAction(), "stand");
    complex->doAction("attack", 0);
    complex->advanceTime(0.001);
    EXPECT_EQ(complex->currentAction(), "stand");
}

TEST_F(KvComplexTest, SyncedPartsFollowTheBodyAndUnsyncedOnesStand)
{
    complex->setDefaultAction("stand", 800);
    complex->addPart("sword");
    complex->addPart("wing");
    auto sword = complex->getPartByType("weapon");
    auto wing = complex->getPartByType("wing");
    ASSERT_TRUE(sword && wing);
    // The wing does not follow the body, so it plays stand with the 600 ms of its own table, not
    // the body's 800. It has no attack and must not be given one below.
    EXPECT_EQ(wing->actionController()->currentAction(), "stand");
    EXPECT_EQ(wing->actionController()->actionTime(), 600);

    complex->advanceTime(0.2);
    complex->doAction("attack", 1000, 2);
    EXPECT_EQ(sword->actionController()->currentAction(), "attack");
    EXPECT_EQ(wing->actionController()->currentAction(), "stand");
    complex->advanceTime(0.45);
    // The sword's second point is at 45 %, which is 450 ms, so it changes frame exactly here, by
    // its own table but on the body's time.
    EXPECT_EQ(sword->actionController()->currentFrame(), 1);
    EXPECT_EQ(sword->actionController()->currentActionTime(), 450);
    // The body's restart restarts the synced part with it.
    complex->advanceTime(0.6);
    EXPECT_EQ(complex->bodyModel()->actionController()->currentActionTime(), 50);
    EXPECT_EQ(sword->actionController()->currentActionTime(), 50);
    EXPECT_EQ(sword->actionController()->currentFrame(), 0);
    EXPECT_EQ(wing->actionController()->currentAction(), "stand");
}

TEST_F(KvComplexTest, APartOfAnExistingTypeReplacesIt)
{
    complex->addPart("sword");
    auto first = complex->getPartByType("weapon");
    // Both swords have the model kind weapon, and that is the key, so the old one is disposed and
    // the container holds just the body and the new sword.
    complex->addPart("sword2");
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(complex->getPartByType("weapon")->modelId(), "sword2");
    EXPECT_EQ(complex->modelCon().numChildren(), 2);
}

TEST_F(KvComplexTest, DepthOrderIsSortedAtTheNextAdvanceTime)
{
    complex->addPart("sword");
    complex->addPart("wing");
    // Depths: wing 1, sword 4, body 5.
    EXPECT_EQ(modelAt(0)->modelId(), "wing");
    EXPECT_EQ(modelAt(1)->modelId(), "sword");
    EXPECT_EQ(modelAt(2)->modelId(), "body");
    complex->doAction("attack", 1000, 1);
    complex->AdvTimeInv(500, 500); // the sword rises to 6, above the body...
    EXPECT_EQ(complex->getPartByType("weapon")->depth(), 6);
    EXPECT_EQ(modelAt(1)->modelId(), "sword"); // ...but is not re-sorted by the millisecond timeline
    // A step of 0 moves no time but still sorts, which shows that sorting belongs to advanceTime
    // and not to the depth change.
    complex->advanceTime(0.0);
    EXPECT_EQ(modelAt(2)->modelId(), "sword");
    // 500 + 350 = 850 ms is past the sword's point at 800 ms. The depth falls from 6 to 4 and the
    // order is corrected within the same call.
    complex->advanceTime(0.35); // back to 4 at 80 %
    EXPECT_EQ(modelAt(1)->modelId(), "sword");
}

TEST_F(KvComplexTest, EqualDepthsKeepTheirOrder)
{
    auto a = std::make_shared<KvModelDisplay>("sword", manager.get());
    auto b = std::make_shared<KvModelDisplay>("sword2", manager.get());
    // Both models are of kind weapon and depth 4. Separate type names keep the second from
    // replacing the first, and the sort has to be stable, or equal parts could swap places between
    // frames.
    complex->addPartInTo("a", a);
    complex->addPartInTo("b", b);
    EXPECT_EQ(modelAt(0), a.get());
    EXPECT_EQ(modelAt(1), b.get());
}

TEST_F(KvComplexTest, ASwappedBodyContinuesTheAttack)
{
    complex->setDefaultAction("stand", 800);
    complex->doAction("attack", 1000, 1);
    complex->advanceTime(0.45);
    complex->bodyModel()->setDir(5);
    // Holds the old body beyond the swap so that its disposal can be checked.
    auto old = complex->bodyModel();
    complex->setBodyModel(std::make_shared<KvModelDisplay>("body2", manager.get()));
    auto body = complex->bodyModel();
    EXPECT_TRUE(old->isDisposed());
    EXPECT_EQ(body->actionController()->currentAction(), "attack");
    EXPECT_EQ(body->actionController()->currentActionTime(), 450);
    // At 450 ms the new body is past its own point at 400 ms, so it shows frame 4; the old one was
    // on frame 1. Action, time, direction and default action are carried over, the frame is not.
    EXPECT_EQ(body->actionController()->currentFrame(), 4);
    EXPECT_EQ(body->currentDir(), 5);
    EXPECT_EQ(body->defaultAction(), "stand");
    EXPECT_EQ(complex->modelCon().numChildren(), 1);
    // 450 + 600 = 1050 ms ends the attack, which would not happen yet if the swap had started it
    // again from 0.
    complex->advanceTime(0.6);
    EXPECT_EQ(complex->currentAction(), "stand"); // the attack ended on time, then the default
}

TEST_F(KvComplexTest, TurningFlipsModelsAndEffectsButNotTheName)
{
    complex->addPart("sword");
    // Direction 7 is 3 mirrored. The containers flip, and horizontal offsets change sign with
    // them, while vertical offsets and the name stay as they are, so the name does not read
    // backwards.
    complex->setDir(7);
    EXPECT_TRUE(complex->isMirror());
    EXPECT_DOUBLE_EQ(complex->modelCon().scaleX(), -1);
    EXPECT_DOUBLE_EQ(complex->effectConDown().scaleX(), -1);
    EXPECT_DOUBLE_EQ(complex->effectConUp().scaleX(), -1);
    EXPECT_DOUBLE_EQ(complex->nameText().scaleX(), 1);
    EXPECT_EQ(complex->getDirOffsetX(10), -10);
    EXPECT_EQ(complex->getDirOffsetY(10), 10);
    // The models keep facing right: the container mirrors them.
    EXPECT_EQ(complex->bodyModel()->currentDir(), 3);
    complex->setDir(3);
    EXPECT_DOUBLE_EQ(complex->modelCon().scaleX(), 1);
    EXPECT_DOUBLE_EQ(complex->effectConUp().scaleX(), 1);
    EXPECT_EQ(complex->getDirOffsetX(10), 10);
}

TEST_F(KvComplexTest, FacingAPoint)
{
    struct Case {
        const char* what;
        double x, y;
        std::int32_t dir;
    };
    // The complex stands at (100, 100) and y grows downwards, so a target at y 0 is above it.
    // Targets 5 to the side over a height of 100 are about 3 degrees off vertical and still count
    // as straight up.
    const Case cases[] = {
        {"straight up", 100, 0, 1},
        {"up, slightly left", 95, 0, 1},
        {"up, slightly right", 105, 0, 1},
        {"up right", 200, 0, 2},
        {"right", 200, 100, 3},
        {"down right", 200, 200, 4},
        {"straight down", 100, 200, 5},
        {"down left", 0, 200, 6},
        {"left", 0, 100, 7},
        {"up left", 0, 0, 8},
        {"its own position", 100, 100, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a direction other than the expected one, so a call that changes nothing
        // fails. For its own position this shows that 3 is really set, not merely kept from 7.
        complex->setDir(c.dir == 3 ? 7 : 3);
        complex->setX(100);
        complex->setY(100);
        complex->faceToTargetPoint({c.x, c.y});
        EXPECT_EQ(complex->currentDir(), c.dir);
        // Only directions 6, 7 and 8 are mirrored.
        EXPECT_EQ(complex->isMirror(), c.dir > 5);
    }
}

TEST_F(KvComplexTest, AHiddenPartComesBackOnItsJuggler)
{
    auto juggler = std::make_shared<scene::Juggler>();
    complex->addToJuggler(juggler.get());
    complex->addPart("sword");
    auto sword = complex->getPartByType("weapon");
    complex->setPartVisibleByType("weapon", false, 1500);
    EXPECT_FALSE(sword->visible());
    // 1.4 s is just short of the 1500 ms, and the next 0.1 s completes them.
    juggler->advanceTime(1.4);
    EXPECT_FALSE(sword->visible());
    juggler->advanceTime(0.1);
    EXPECT_TRUE(sword->visible());

    // Without a juggler it stays hidden; a destroyed complex ignores a late reset.
    complex->addToJuggler(nullptr);
    complex->setPartVisibleByType("weapon", false, 1500);
    juggler->advanceTime(2);
    EXPECT_FALSE(sword->visible());
    complex->addToJuggler(juggler.get());
    // Shows the part first, so that the next call really hides it and sets a new timed reset on
    // the juggler. The complex is then destroyed before that reset is due.
    complex->setPartVisibleByType("weapon", true);
    complex->setPartVisibleByType("weapon", false, 1500);
    complex->destroy();
    juggler->advanceTime(2);
    EXPECT_FALSE(sword->visible());
}

TEST_F(KvComplexTest, ContinuedEffectsByKey)
{
    auto first = std::make_shared<FakeEffect>();
    auto second = std::make_shared<FakeEffect>();
    auto other = std::make_shared<FakeEffect>();
    // Type and key together identify an effect: the second one with buff and 1 replaces and
    // disposes the first, while key 2 stands beside it.
    complex->addContiuedEffectShow("buff", "1", first, 0);
    complex->addContiuedEffectShow("buff", "1", second);
    complex->addContiuedEffectShow("buff", "2", other);
    EXPECT_EQ(first->disposals, 1);
    EXPECT_EQ(complex->continuedEffectCount(), 2u);
    // The replaced effect took its sprite out when it was disposed, which leaves two.
    EXPECT_EQ(complex->effectConUp().numChildren(), 2);
    EXPECT_EQ(complex->effectConDown().numChildren(), 0);
    ASSERT_EQ(second->played.size(), 1u);
    // A continued effect is played endlessly on the shared effect juggler, and the complex
    // disposes it when it is cleared or replaced.
    EXPECT_EQ(second->played[0].loop, -1);
    EXPECT_EQ(second->played[0].effectTime, 0);
    EXPECT_EQ(second->played[0].juggler, JugglerManager::effectJuggler());
    EXPECT_TRUE(second->played[0].autoDispose);
    complex->clearAllContinuedEffect();
    EXPECT_EQ(second->disposals, 1);
    EXPECT_EQ(other->disposals, 1);
    EXPECT_EQ(complex->continuedEffectCount(), 0u);
}

TEST_F(KvComplexTest, DestroyWorksOnceAndLeavesParentAndJuggler)
{
    auto juggler = std::make_shared<scene::Juggler>();
    auto parent = std::make_shared<scene::Sprite>();
    parent->addChild(complex);
    complex->addToJuggler(juggler.get());
    complex->addPart("sword");
    auto effect = std::make_shared<FakeEffect>();
    complex->addContiuedEffectShow("buff", "1", effect);
    // Taken before destroy, so that the models can still be checked after the complex has let go
    // of them.
    auto body = complex->bodyModel();
    auto sword = complex->getPartByType("weapon");
    complex->destroy();
    complex->destroy();
    EXPECT_TRUE(complex->isDestoryed());
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_FALSE(juggler->contains(static_cast<scene::IAnimatable*>(complex.get())));
    EXPECT_TRUE(body->isDisposed());
    EXPECT_TRUE(sword->isDisposed());
    EXPECT_EQ(effect->disposals, 1);
    // After destroy, actions and turns are ignored: the direction stays at 3.
    complex->doAction("attack", 1000);
    complex->setDir(7);
    EXPECT_EQ(complex->currentDir(), 3);
    // dispose must also be harmless after destroy, and when it is called twice.
    complex->dispose();
    complex->dispose();
}

TEST_F(KvComplexTest, DestroyFromTheBodysOwnActionStartIsSafe)
{
    auto juggler = std::make_shared<scene::Juggler>();
    complex->addToJuggler(juggler.get());
    complex->addPart("sword");
    // Loop 3 lets the 1050 ms step below pass the end and restart, and that restart raises
    // DO_ACTION in the middle of the step.
    complex->doAction("attack", 1000, 3);
    std::weak_ptr<KvComplex> weak = complex;
    // The listener holds the complex weakly. A shared pointer here would form a ring, from complex
    // to body to listener and back, and the weak pointer checked at the end might never expire.
    // The locked pointer keeps the complex alive through both calls.
    auto sub = complex->bodyModel()->subscribe(KvActionDisplay::DO_ACTION, [weak] {
        if (auto alive = weak.lock()) {
            alive->dispose();
            alive->destroy();
        }
    });
    complex.reset(); // only the juggler holds it now
    juggler->advanceTime(1.05);
    // Destroying removed the complex from the juggler, its last owner, so it must be gone once the
    // step has returned.
    EXPECT_TRUE(weak.expired());
}

TEST_F(KvComplexTest, DestroyFromAnEffectsDisposalDoesTheWorkOnce)
{
    auto parent = std::make_shared<scene::Sprite>();
    parent->addChild(complex);
    complex->addPart("sword");
    auto effect = std::make_shared<FakeEffect>();
    auto second = std::make_shared<FakeEffect>();
    int bodyDisposals = 0;
    auto body = complex->bodyModel();
    // Counts how often the body is taken from its container, so clearing the models twice would
    // show.
    auto sub = body->subscribe(scene::Event::REMOVED, [&] { ++bodyDisposals; });
    // Both calls come back into the complex while its own dispose is still going through the
    // effects. They must neither start the work again nor keep the second effect from being
    // disposed.
    effect->onDispose = [this] {
        complex->destroy();
        complex->dispose();
    };
    complex->addContiuedEffectShow("buff", "1", effect);
    complex->addContiuedEffectShow("buff", "2", second);
    complex->dispose();
    EXPECT_EQ(effect->disposals, 1);
    EXPECT_EQ(second->disposals, 1);
    EXPECT_EQ(bodyDisposals, 1);
    EXPECT_TRUE(body->isDisposed());
    EXPECT_EQ(parent->numChildren(), 0);
}

} // namespace
} // namespace kv::engine
