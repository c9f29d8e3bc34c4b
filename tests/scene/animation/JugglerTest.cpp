/*
 * Drives a Juggler by explicit advanceTime calls and checks its object list: what a pass does when
 * members are added, removed, purged or throw while it runs, how finished tweens and delayed calls
 * leave, and when pooled ones return to their pool. Step objects append their names to a shared
 * log, so the log shows which objects a pass reached and in what order. The two pools are static
 * and outlive a test, so the fixture empties them before each one; the exact pool sizes compared
 * below depend on that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnimationTestTypes.h"
#include "base/Errors.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"

using namespace kv::scene;
using kv::scene::test::Probe;
using kv::scene::test::TintedProbe;

namespace {

// A plain animatable (not an event dispatcher) that logs its name and then runs an action.
class Step : public IAnimatable {
public:
    Step(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    void advanceTime(double) override
    {
        // Logged before the action runs, so a step whose action throws or removes the step itself
        // still shows up in the log.
        m_log.push_back(m_name);
        if (action)
            action();
    }
    // Empty means the step only logs. The tests capture by reference, so an action does not own
    // the step that stores it.
    std::function<void()> action;

private:
    std::string m_name;
    // The fixture destroys its log before its juggler, so a step still held by the juggler ends up
    // with a dangling reference. That does no harm as long as only advanceTime uses it.
    std::vector<std::string>& m_log;
};

class JugglerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::registerTestProperties();
        // Records left over from an earlier test would shift the pool sizes and could be handed
        // out where a test expects a fresh object.
        Tween::clearPool();
        DelayedCall::clearPool();
    }

    std::shared_ptr<Step> step(const std::string& name) { return std::make_shared<Step>(name, log); }
    // Counts the filled slots. A removal during a pass can leave an empty slot in the list for a
    // while, so objects().size() may be larger than the number of objects still held.
    std::size_t liveObjects() const
    {
        std::size_t count = 0;
        for (const auto& o : juggler.objects())
            count += o ? 1 : 0;
        return count;
    }

    Juggler juggler;
    std::vector<std::string> log;
    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
};

TEST_F(JugglerTest, AnEmptyJugglerStillCountsTime)
{
    juggler.advanceTime(0.25);
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(juggler.elapsedTime(), 0.75);
}

TEST_F(JugglerTest, AddingAndRemovingDuringAnAdvance)
{
    // A runs from slot 0, empties B's slot ahead of it and appends D behind C. The pass skips the
    // empty slot and stops at the length it started with, so it logs A and C; D gets its first
    // turn in the next pass.
    auto a = step("A"), b = step("B"), c = step("C"), d = step("D");
    a->action = [&] {
        juggler.remove(b);
        juggler.add(d);
    };
    juggler.add(a);
    juggler.add(b);
    juggler.add(c);

    juggler.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));
    ASSERT_EQ(juggler.objects().size(), 3u);
    EXPECT_EQ(juggler.objects()[0], a);
    EXPECT_EQ(juggler.objects()[1], c);
    EXPECT_EQ(juggler.objects()[2], d);

    a->action = nullptr;
    log.clear();
    juggler.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "D"}));
}

TEST_F(JugglerTest, AnObjectThatRemovesItselfIsNotAdvancedAgain)
{
    auto self = step("S"), other = step("T");
    // The pass has already reached S when S empties its slot, and it goes on to T as usual. The
    // list keeps two slots, one of them empty, until the second pass brings it down to one.
    self->action = [&] { juggler.remove(self); };
    juggler.add(self);
    juggler.add(other);

    juggler.advanceTime(0.1);
    EXPECT_EQ(juggler.objects().size(), 2u); // the emptied slot closes in the next pass
    juggler.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"S", "T", "T"}));
    EXPECT_EQ(juggler.objects().size(), 1u);
}

TEST_F(JugglerTest, AddAndRemoveIgnoreWhatChangesNothing)
{
    auto a = step("A"), stranger = step("X");
    juggler.add(a);
    // A second add of the same object must not create a second entry, or it would be advanced
    // twice per pass.
    juggler.add(a);
    juggler.add(nullptr);
    juggler.remove(stranger);
    juggler.remove(static_cast<IAnimatable*>(nullptr));
    EXPECT_EQ(juggler.objects().size(), 1u);
    EXPECT_TRUE(juggler.contains(a));
    EXPECT_FALSE(juggler.contains(stranger));
    juggler.remove(a);
    EXPECT_FALSE(juggler.contains(a));
}

TEST_F(JugglerTest, PurgeDuringAnAdvanceSkipsTheRest)
{
    auto a = step("A"), b = step("B");
    // B was in the list when the pass began, so the pass has to check each slot again when it gets
    // there instead of relying on what it held at the start.
    a->action = [&] { juggler.purge(); };
    juggler.add(a);
    juggler.add(b);
    juggler.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    EXPECT_EQ(liveObjects(), 0u);
    juggler.advanceTime(0.1);
    EXPECT_TRUE(juggler.objects().empty());
}

TEST_F(JugglerTest, KeepsObjectsAliveWhileItHoldsThem)
{
    auto a = step("A");
    std::weak_ptr<Step> watch = a;
    // Moving the pointer in leaves the juggler as the sole owner, so the weak pointer tells
    // directly whether the juggler holds the object.
    juggler.add(std::move(a));
    EXPECT_FALSE(watch.expired());
    juggler.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    // The pointer from lock() is a temporary that dies at the end of this statement; after that
    // nothing owns the step any more.
    juggler.remove(watch.lock());
    EXPECT_TRUE(watch.expired());
}

TEST_F(JugglerTest, AnObjectRemovedDuringItsOwnAdvanceLivesToTheEndOfThePass)
{
    auto a = step("A");
    std::weak_ptr<Step> watch = a;
    Step* raw = a.get();
    // The action needs the raw pointer because `a` is moved from before the pass, and a captured
    // shared pointer would make the step own itself. The running lambda is stored inside the step,
    // so freeing the step at the remove would destroy the lambda in the middle of its own call.
    raw->action = [&] {
        juggler.remove(raw);
        EXPECT_FALSE(watch.expired());
        log.push_back("still here");
    };
    juggler.add(std::move(a));
    juggler.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "still here"}));
    EXPECT_TRUE(watch.expired());
}

TEST_F(JugglerTest, AThrowingObjectEndsThePassAndTheJugglerGoesOnAfterIt)
{
    // A removes B (a gap before the thrower) and adds E (behind the old end); C throws; D is not reached.
    auto a = step("A"), b = step("B"), c = step("C"), d = step("D"), e = step("E");
    std::weak_ptr<Step> removed = b;
    // `b` is reset before the pass, so A's action could not name the object through it. The raw
    // pointer stays valid because the juggler still owns B at that moment.
    Step* rawB = b.get();
    bool fail = true;
    a->action = [&] {
        juggler.remove(rawB);
        juggler.add(e);
    };
    c->action = [&] {
        if (fail)
            throw std::runtime_error("boom");
    };
    // The braced list holds copies of the four pointers until the loop ends. Only after that does
    // resetting `b` leave the juggler as B's sole owner, which the later check of `removed` needs.
    for (const auto& object : {a, b, c, d})
        juggler.add(object);
    b.reset();

    EXPECT_THROW(juggler.advanceTime(0.1), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C"})) << "the rest of the pass is skipped";
    EXPECT_TRUE(removed.expired()) << "what the pass released is let go";
    // The slots were A, empty, C, D, E when C threw. Closing the gap moves C, D and E one place
    // forward, and the lookup by object has to follow those moves.
    ASSERT_EQ(juggler.objects().size(), 4u) << "the gap is closed at once";
    EXPECT_EQ(juggler.objects()[0], a);
    EXPECT_EQ(juggler.objects()[1], c);
    EXPECT_EQ(juggler.objects()[2], d);
    EXPECT_EQ(juggler.objects()[3], e);
    EXPECT_TRUE(juggler.contains(d));
    EXPECT_TRUE(juggler.contains(e));

    a->action = nullptr;
    fail = false;
    log.clear();
    juggler.advanceTime(0.1);
    // The failed pass did not use up anyone's place: C runs again, D is reached this time, and E,
    // added during the failed pass, joins in.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "D", "E"}));
    juggler.remove(d); // the index still knows each object's slot
    log.clear();
    juggler.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "E"}));
}

TEST_F(JugglerTest, AdvancingFromInsideItsOwnPassIsIgnored)
{
    kv::platform::LogCapture capture;
    auto a = step("A"), b = step("B"), c = step("C");
    a->action = [&] {
        juggler.remove(b);
        // At this point the outer pass stands at A and the list has a gap at B. A nested pass
        // would advance C twice and move slots under the outer one, so the call is dropped with a
        // log message; the elapsed time ends at 0.1, not 0.2.
        juggler.advanceTime(0.1);
    };
    juggler.add(a);
    juggler.add(b);
    juggler.add(c);
    juggler.advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(capture.contains("inside its own advance"));
    EXPECT_DOUBLE_EQ(juggler.elapsedTime(), 0.1);
}

TEST_F(JugglerTest, TweenFromAPrebuiltPropertiesList)
{
    // At 0.3 of the way from 0 to 8 the plain value is 2.4, so the expected 2 also shows that the
    // roundToInt entry took effect.
    const std::vector<TweenProperty> properties = {{"x", 8}, {"roundToInt", true}};
    juggler.tween(probe, 1.0, properties);
    juggler.advanceTime(0.3);
    EXPECT_DOUBLE_EQ(probe->x, 2.0);
}

TEST_F(JugglerTest, DispatchingRemoveFromJugglerLeavesEveryJuggler)
{
    Juggler other;
    auto tween = std::make_shared<Tween>(probe, 1.0);
    juggler.add(tween);
    other.add(tween);
    // Both jugglers listen to the tween separately, so one dispatch takes it out of each of them
    // without either knowing about the other.
    tween->dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    EXPECT_FALSE(juggler.contains(tween));
    EXPECT_FALSE(other.contains(tween));
}

TEST_F(JugglerTest, RemoveStopsListening)
{
    auto tween = std::make_shared<Tween>(probe, 1.0);
    juggler.add(tween);
    EXPECT_TRUE(tween->hasEventListener(Event::REMOVE_FROM_JUGGLER));
    // A listener left behind would let a later removal event reach a juggler that no longer holds
    // the tween.
    juggler.remove(tween);
    EXPECT_FALSE(tween->hasEventListener(Event::REMOVE_FROM_JUGGLER));
}

TEST_F(JugglerTest, ADroppedJugglerNoLongerListens)
{
    auto tween = std::make_shared<Tween>(probe, 1.0);
    {
        Juggler shortLived;
        // The tween outlives this juggler. If the juggler's destructor left its listener in place,
        // the completion below would dispatch into a destroyed object.
        shortLived.add(tween);
    }
    EXPECT_FALSE(tween->hasEventListener(Event::REMOVE_FROM_JUGGLER));
    tween->advanceTime(1.0); // dispatches with nobody left to call
    EXPECT_TRUE(tween->isComplete());
}

TEST_F(JugglerTest, DelayedCallsByTable)
{
    // One row per case. A repeatCount of 0 repeats forever, and `stillIn` tells whether the
    // juggler holds the call after the last advance. Advancing a 0.5 s repeat by 1.6 s passes 0.5,
    // 1.0 and 1.5 and so runs it three times; the endless row runs 1 + 1 + 2 + 0 = 4 times.
    struct Case {
        const char* what;
        double delay;
        std::int32_t repeatCount; // -1: delayCall
        std::vector<double> advances;
        int runs;
        bool stillIn;
    };
    const Case cases[] = {
        {"0 s delay waits for the minimum interval", 0.0, -1, {0.00005}, 0, true},
        {"0 s delay runs once on the first advance of 0.0001 s", 0.0, -1, {0.0001, 0.0001}, 1, false},
        {"a long advance runs a delayed call once", 0.5, -1, {3.0}, 1, false},
        {"repeat 3 every 0.5 s advanced by 1.6 s", 0.5, 3, {1.6}, 3, false},
        {"repeat 3 every 0.5 s by small steps", 0.5, 3, {0.3, 0.3, 0.3, 0.3, 0.3, 0.3}, 3, false},
        {"repeat forever runs once per interval", 0.5, 0, {0.5, 0.5, 1.0, 0.25}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A juggler of its own per row keeps the endless call of one row from running on in
        // another.
        Juggler local;
        int runs = 0;
        auto count = [&runs] { ++runs; };
        auto call =
            c.repeatCount < 0 ? local.delayCall(count, c.delay) : local.repeatCall(count, c.delay, c.repeatCount);
        for (double t : c.advances)
            local.advanceTime(t);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(local.contains(call), c.stillIn);
        // A finished call has gone back to the pool, while one that is still waiting belongs to
        // the juggler and leaves the pool empty. The pool is cleared after each row so that this
        // count starts from zero again.
        EXPECT_EQ(DelayedCall::poolSize(), c.stillIn ? 0u : 1u);
        DelayedCall::clearPool();
    }
}

TEST_F(JugglerTest, DelayCallPassesItsArgumentsAndIgnoresANullCall)
{
    std::vector<int> seen;
    // The arguments travel as std::any, and any_cast needs the exact stored type: the literals 1,
    // 2 and 3 are stored as int and must be read as int.
    juggler.delayCall(
        [&](const AnimationArgs& args) {
            for (const auto& a : args)
                seen.push_back(std::any_cast<int>(a));
        },
        0.1, {1, 2, 3});
    juggler.advanceTime(0.1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // Without a call there is nothing to schedule, so the result is null and the juggler's list
    // stays as it was.
    EXPECT_EQ(juggler.delayCall(nullptr, 1.0), nullptr);
    EXPECT_EQ(juggler.repeatCall(nullptr, 1.0), nullptr);
    EXPECT_EQ(liveObjects(), 0u);
}

TEST_F(JugglerTest, ADelayedCallResetByItsLastCallKeepsRunning)
{
    // Built without a call because the body refers to this object; the first reset below supplies
    // it.
    auto delayed = std::make_shared<DelayedCall>(nullptr, 0.5);
    int runs = 0;
    std::function<void()> body = [&] {
        ++runs;
        delayed->reset(body, 0.5);
        // The juggler has already let go of the object when its last call runs, so reset alone
        // would not be enough: this add puts it back. It must then wait for the next pass, which
        // is why three advances of 0.5 s give exactly three runs.
        juggler.add(delayed);
    };
    delayed->reset(body, 0.5);
    juggler.add(delayed);
    juggler.advanceTime(0.5);
    juggler.advanceTime(0.5);
    juggler.advanceTime(0.5);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(juggler.contains(delayed));
    delayed->reset(nullptr, 1.0); // breaks the cycle through `body`
}

TEST_F(JugglerTest, APooledDelayedCallStillRunsItsCallAfterReturningToThePool)
{
    int runs = 0;
    std::size_t poolDuringCall = 0;
    // The call records the pool size while it runs. A size of 1 means the record was already back
    // in the pool, so the function being run has to survive the return of its record.
    auto first = juggler.delayCall([&] { ++runs, poolDuringCall = DelayedCall::poolSize(); }, 0.1);
    juggler.advanceTime(0.1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(poolDuringCall, 1u);
    auto second = juggler.delayCall([] {}, 0.1);
    EXPECT_EQ(second, first); // the same record, back from the pool
    EXPECT_EQ(DelayedCall::poolSize(), 0u);
}

TEST_F(JugglerTest, ADelayedCallOnADestroyedObjectDoesNothing)
{
    struct Owner {
        int calls = 0;
        void fire() { ++calls; }
    };
    auto alive = std::make_shared<Owner>();
    auto doomed = std::make_shared<Owner>();
    std::weak_ptr<Owner> watch = doomed;
    // The bound calls do not own their objects. When the time is up, the call for the living
    // object runs and the one for the destroyed object is passed over.
    juggler.delayCall(AnimationCallback::bind(alive, &Owner::fire), 0.1);
    juggler.delayCall(AnimationCallback::bind(doomed, &Owner::fire), 0.1);
    doomed.reset();
    EXPECT_TRUE(watch.expired()); // the call did not keep it alive
    juggler.advanceTime(0.1);
    EXPECT_EQ(alive->calls, 1);
}

TEST_F(JugglerTest, TweenFromAPropertiesMap)
{
    int completed = 0;
    // A delay is stored as negative time, so the tween starts at -0.5. One second later it stands
    // at 0.5 and x at 50; another half second completes it, which removes it from the juggler and
    // returns it to the pool.
    auto tween = juggler.tween(probe, 1.0, {{"x", 100}, {"delay", 0.5}, {"onComplete", [&] { ++completed; }}});
    EXPECT_DOUBLE_EQ(tween->delay(), 0.5);
    EXPECT_DOUBLE_EQ(tween->currentTime(), -0.5);
    EXPECT_TRUE(juggler.contains(tween));
    juggler.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(probe->x, 50.0);
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(probe->x, 100.0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(juggler.contains(tween));
    EXPECT_EQ(Tween::poolSize(), 1u);
}

TEST_F(JugglerTest, TweenMapSetsEveryKindOfTweenProperty)
{
    auto next = std::make_shared<Tween>(probe, 1.0);
    auto tween = juggler.tween(probe, 2.0,
                               {{"repeatCount", 3},
                                {"repeatDelay", 0.25},
                                {"reverse", true},
                                {"roundToInt", true},
                                {"transition", "easeOut"},
                                {"onRepeat", [] {}},
                                {"onRepeatArgs", AnimationArgs{1}},
                                {"nextTween", next},
                                {"alpha", "not a number"}});
    EXPECT_EQ(tween->repeatCount(), 3);
    EXPECT_DOUBLE_EQ(tween->repeatDelay(), 0.25);
    EXPECT_TRUE(tween->reverse());
    EXPECT_TRUE(tween->roundToInt());
    EXPECT_EQ(tween->transition(), "easeOut");
    EXPECT_TRUE(tween->onRepeat());
    EXPECT_EQ(tween->onRepeatArgs().size(), 1u);
    EXPECT_EQ(tween->nextTween(), next);
    // Text that does not parse becomes an end value of 0, so no NaN gets into the animated
    // property.
    EXPECT_DOUBLE_EQ(tween->getEndValue("alpha"), 0.0);

    // A transition given as a function has no registered name, so the tween reports "custom" in
    // its place.
    auto custom = juggler.tween(probe, 1.0, {{"transitionFunc", [](double t) { return t * t; }}});
    EXPECT_EQ(custom->transition(), "custom");

    struct Case {
        TweenValue value;
        double delay;
    };
    // Text is read as a number only if all of it is one, apart from surrounding spaces: "1.5s"
    // counts as 0, not as 1.5. The value true counts as 1 and null as 0.
    const Case delays[] = {{" 0.25 ", 0.25}, {"", 0.0}, {true, 1.0}, {nullptr, 0.0}, {"1.5s", 0.0}};
    for (const Case& c : delays) {
        auto t = juggler.tween(probe, 1.0, {{"delay", c.value}});
        EXPECT_DOUBLE_EQ(t->delay(), c.delay); // text that is not a number gives NaN, which counts as 0
    }
}

TEST_F(JugglerTest, TweenMapRefusesUnknownAndReadOnlyNames)
{
    for (const char* name : {"depth", "progress", "totalTime", "target", "advanceTime"}) {
        SCOPED_TRACE(name);
        try {
            // The valid x comes along with the refused name on purpose: when the call throws, no
            // half-configured tween may stay in the juggler.
            juggler.tween(probe, 1.0, {{"x", 5}, {name, 1}});
            FAIL() << "accepted";
        } catch (const kv::base::ArgumentError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Invalid property: ") + name);
        }
        EXPECT_EQ(liveObjects(), 0u);
        EXPECT_FALSE(juggler.containsTweens(probe));
    }
    EXPECT_THROW(juggler.tween(probe, 1.0, {{"transition", "wobble"}}), kv::base::ArgumentError);
    EXPECT_THROW(juggler.tween(probe, 1.0, {{"onComplete", 3}}), kv::base::ArgumentError);
    EXPECT_EQ(liveObjects(), 0u);
}

TEST_F(JugglerTest, NextTweenJoinsTheSameJugglerInTheNextPass)
{
    // A pooled tween goes back to the pool when it completes, so its follow-up has to be handed
    // over in that case just as for a tween the caller made.
    for (bool pooled : {false, true}) {
        SCOPED_TRACE(pooled ? "pooled first tween" : "own first tween");
        Juggler local;
        auto target = std::make_shared<Probe>();
        auto second = std::make_shared<Tween>(target, 1.0);
        second->animate("y", 10.0);
        std::shared_ptr<Tween> first;
        if (pooled) {
            first = local.tween(target, 1.0, {{"x", 10}, {"nextTween", second}});
        } else {
            first = std::make_shared<Tween>(target, 1.0);
            first->animate("x", 10.0);
            first->setNextTween(second);
            local.add(first);
        }
        // The first tween ends after 1.0 s and the remaining 0.5 s is dropped. The follow-up
        // therefore still stands at 0 after this pass, and 0.5 s later y is halfway to 10.
        local.advanceTime(1.5); // the surplus is not handed to the follow-up
        EXPECT_DOUBLE_EQ(target->x, 10.0);
        EXPECT_TRUE(local.contains(second));
        EXPECT_DOUBLE_EQ(target->y, 0.0);
        local.advanceTime(0.5);
        EXPECT_DOUBLE_EQ(target->y, 5.0);
    }
}

TEST_F(JugglerTest, APooledTweenComesBackWithoutItsFormerFollowUpOrRepeatCallback)
{
    auto follow = std::make_shared<Tween>(probe, 10.0);
    int repeats = 0;
    auto first = juggler.tween(probe, 1.0, {{"x", 1}, {"nextTween", follow}, {"onRepeat", [&] { ++repeats; }}});
    juggler.advanceTime(1.0);
    ASSERT_TRUE(juggler.contains(follow));
    // Taken out by hand, so that finding it in the juggler at the end could only come from a link
    // the reused tween had kept.
    juggler.remove(follow);

    auto other = std::make_shared<Probe>();
    auto reused = juggler.tween(other, 1.0, {{"x", 1}, {"repeatCount", 2}});
    // The checks below mean something only if the pool handed out the same record, so the test
    // stops here otherwise.
    ASSERT_EQ(reused, first);
    EXPECT_EQ(reused->nextTween(), nullptr);
    EXPECT_FALSE(reused->onRepeat());
    // With a repeatCount of 2 the reused tween repeats once, at the end of this first second. A
    // callback kept from its former use would raise `repeats`.
    juggler.advanceTime(1.0);
    juggler.advanceTime(1.0);
    EXPECT_EQ(repeats, 0);
    EXPECT_FALSE(juggler.contains(reused));
    EXPECT_FALSE(juggler.contains(follow)); // no stale chain
}

TEST_F(JugglerTest, APooledTweenForgetsItsTarget)
{
    auto tween = juggler.tween(probe, 1.0, {{"x", 1}});
    EXPECT_TRUE(tween->target().is(probe.get()));
    juggler.advanceTime(1.0);
    EXPECT_EQ(Tween::poolSize(), 1u);
    // The local pointer still refers to the record, which now lies in the pool. Having dropped its
    // target there, it no longer refers to an object it has finished with.
    EXPECT_FALSE(tween->target());
}

// A window that tweens itself through its own juggler: the tweens must not keep the window alive.
TEST_F(JugglerTest, ATweenDoesNotKeepItsTargetAlive)
{
    // The window owns its juggler and the juggler owns the tweens. An owning pointer from a tween
    // back to the window would close a cycle, and the window would never be freed.
    struct Window : Probe {
        Juggler juggler;
    };
    auto window = std::make_shared<Window>();
    const std::weak_ptr<Window> watch = window;
    window->juggler.tween(window, 1.0, {{"x", 10.0}});
    auto own = std::make_shared<Tween>(window, 1.0);
    own->animate("alpha", 0.5);
    // Moved in so that the juggler is the only owner here as well; both a pooled tween and a
    // self-made one are covered.
    window->juggler.add(std::move(own));
    window->juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(window->x, 5.0);
    window.reset();
    EXPECT_TRUE(watch.expired()) << "its last owner let go, so the window is gone";
}

TEST_F(JugglerTest, ATweenWhoseTargetDiedCompletesQuietly)
{
    int updates = 0, completions = 0;
    auto follower = std::make_shared<Probe>();
    auto next = std::make_shared<Tween>(follower, 1.0);
    next->animate("x", 4.0);
    auto tween = juggler.tween(
        probe, 1.0,
        {{"x", 10.0}, {"onUpdate", [&] { ++updates; }}, {"onComplete", [&] { ++completions; }}, {"nextTween", next}});
    juggler.advanceTime(0.25);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(juggler.containsTweens(probe));

    // The fixture's pointer was the last owner, so this destroys the target. The next pass
    // completes the tween at once, although only 0.5 of its 1.0 s are over, and runs neither
    // onUpdate nor onComplete.
    probe.reset();
    juggler.advanceTime(0.25);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::poolSize(), 1u) << "it left the juggler and went back to the pool";
    EXPECT_FALSE(juggler.contains(tween));
    EXPECT_TRUE(juggler.contains(next)) << "a completed tween still hands over to its follow-up";
    juggler.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(follower->x, 4.0);
}

TEST_F(JugglerTest, RemoveTweensTakesOnlyTheTweensOfThatTarget)
{
    auto tinted = std::make_shared<TintedProbe>();
    auto other = std::make_shared<Probe>();
    auto t1 = juggler.tween(tinted, 1.0, {{"x", 1}});
    auto t2 = juggler.tween(tinted, 1.0, {{"color", 1}});
    auto t3 = juggler.tween(other, 1.0, {{"x", 1}});
    auto call = juggler.delayCall([] {}, 1.0);

    // The tweens were made from a TintedProbe pointer and are looked up through a Probe pointer,
    // so the match must hold for the same object seen as its base class.
    const Probe* asBase = tinted.get();
    EXPECT_TRUE(juggler.containsTweens(asBase));
    // A null target matches nothing, even with other objects in the juggler.
    EXPECT_FALSE(juggler.containsTweens(static_cast<const Probe*>(nullptr)));
    juggler.removeTweens(asBase);
    EXPECT_FALSE(juggler.containsTweens(tinted));
    EXPECT_FALSE(juggler.contains(t1));
    EXPECT_FALSE(juggler.contains(t2));
    EXPECT_TRUE(juggler.contains(t3));
    EXPECT_TRUE(juggler.contains(call));
}

TEST_F(JugglerTest, RemovedWithoutTheEventAPooledObjectIsNotReturned)
{
    auto tween = juggler.tween(probe, 1.0, {{"x", 1}});
    // The return to the pool hangs on the removal event, and a plain remove does not dispatch it.
    // The pool stays empty and the tween remains with whoever still points to it.
    juggler.remove(tween);
    EXPECT_EQ(Tween::poolSize(), 0u);
}

TEST_F(JugglerTest, WarmedPoolsHandOutObjectsThatRunAsFreshOnesDo)
{
    Tween::warmPool(3);
    // The argument is the size to reach, not a number to add: with three tweens already there,
    // asking for two changes nothing.
    Tween::warmPool(2);
    DelayedCall::warmPool(2);
    EXPECT_EQ(Tween::poolSize(), 3u) << "topped up, never emptied";
    EXPECT_EQ(DelayedCall::poolSize(), 2u);
    juggler.reserve(4);
    int completed = 0;
    auto tween = juggler.tween(probe, 1.0, {{"x", 100}, {"onComplete", [&] { ++completed; }}});
    // Properties may still be added after the tween has joined the juggler, as long as it has not
    // begun to move.
    tween->scaleTo(2);
    int calls = 0;
    juggler.delayCall([&] { ++calls; }, 0.5);
    EXPECT_EQ(Tween::poolSize(), 2u);
    EXPECT_EQ(DelayedCall::poolSize(), 1u);
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(probe->x, 50.0);
    EXPECT_EQ(calls, 1);
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(probe->x, 100.0);
    EXPECT_DOUBLE_EQ(probe->scaleX, 2.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(liveObjects(), 0u);
    // The two tweens still in the pool plus the returned one make three again; for delayed calls
    // it is one plus one.
    EXPECT_EQ(Tween::poolSize(), 3u);
    EXPECT_EQ(DelayedCall::poolSize(), 2u);
}

TEST_F(JugglerTest, JugglersNest)
{
    // A juggler can itself be advanced by another one: it passes the time on to its own list and
    // adds it to its own elapsed time.
    auto inner = std::make_shared<Juggler>();
    auto a = step("A");
    inner->add(a);
    juggler.add(inner);
    juggler.advanceTime(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    EXPECT_DOUBLE_EQ(inner->elapsedTime(), 0.25);
}

} // namespace
