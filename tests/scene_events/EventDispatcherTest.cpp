/*
 * Pins down how a dispatcher registers, calls and drops listeners, covering identity, changes
 * during a pass, exceptions, bubbling, stopping and the event pool. A test registers listeners on
 * local dispatchers, sends an event through dispatchEvent or the pooled dispatchEventWith, and
 * compares counters or a vector filled in call order. Many listeners capture locals by reference,
 * so they must not be called after those locals are gone. The pools for events and bubble chains
 * are reached through static functions and outlive a single test, so sizes are compared before and
 * after a dispatch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene_events/EventDispatcher.h"

using namespace kv::scene;

namespace {

// A dispatcher that bubbles to a parent, like a display object.
class Node : public EventDispatcher {
public:
    // Bubbling climbs by asking this for the next ancestor, and a null parent ends the climb. The
    // pointer does not own the parent, which has to stay alive while a child dispatches.
    EventDispatcher* bubbleParent() const override { return parent; }
    Node* parent = nullptr;
};

// Offers two handlers with different signatures, so one object can be registered twice under
// different members. Both raise the same counter, which makes the number of calls equal the number
// of listeners that ran.
struct Probe {
    void on() { ++calls; }
    void onEvent(Event& e) { ++calls, lastTarget = e.target(), lastCurrent = e.currentTarget(); }
    int calls = 0;
    EventDispatcher* lastTarget = nullptr;
    EventDispatcher* lastCurrent = nullptr;
};

} // namespace

TEST(EventDispatcher, ListenerIdentity)
{
    // The lambdas in the table capture nothing, so they convert to this plain function pointer,
    // and its parameter types settle what their auto parameters are.
    struct Case {
        const char* what;
        void (*act)(EventDispatcher&, Probe&, Probe&);
        int calls;
    };
    const Case cases[] = {
        {"same bound member twice registers once",
         [](auto& d, auto& a, auto&) {
             d.addEventListener("t", &a, &Probe::onEvent);
             d.addEventListener("t", &a, &Probe::onEvent);
         },
         1},
        {"same member on two objects is two listeners",
         [](auto& d, auto& a, auto& b) {
             d.addEventListener("t", &a, &Probe::onEvent);
             d.addEventListener("t", &b, &Probe::onEvent);
         },
         2},
        {"added twice, removed once by the same expression",
         [](auto& d, auto& a, auto&) {
             // The second add finds the same object and member already registered, so one entry
             // exists and a single removal empties the list: the dispatch gives 0 calls, not 1.
             d.addEventListener("t", &a, &Probe::onEvent);
             d.addEventListener("t", &a, &Probe::onEvent);
             d.removeEventListener("t", &a, &Probe::onEvent);
         },
         0},
        {"two members of one object are two listeners",
         [](auto& d, auto& a, auto&) {
             d.addEventListener("t", &a, &Probe::onEvent);
             d.addEventListener("t", &a, &Probe::on);
         },
         2},
        {"removing from another type changes nothing",
         [](auto& d, auto& a, auto&) {
             d.addEventListener("t", &a, &Probe::onEvent);
             // Type "u" never had a listener here, so this removal must find nothing and leave the
             // one under "t" in place.
             d.removeEventListener("u", &a, &Probe::onEvent);
         },
         1},
        {"removeEventListenersOf drops every listener of the object",
         [](auto& d, auto& a, auto& b) {
             d.addEventListener("t", &a, &Probe::onEvent);
             d.addEventListener("t", &a, &Probe::on);
             d.addEventListener("t", &b, &Probe::on);
             // Matches by object, whatever the member: both entries of a go and the one of b
             // stays, so the dispatch counts 1.
             d.removeEventListenersOf(&a);
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EventDispatcher d;
        Probe a, b;
        Event e("t");
        c.act(d, a, b);
        d.dispatchEvent(e);
        // Summing both probes lets one number describe a row: two members of one object give 2 +
        // 0, one member on two objects gives 1 + 1.
        EXPECT_EQ(a.calls + b.calls, c.calls);
    }
}

TEST(EventDispatcher, LambdaListenersAreRemovedThroughTheirKey)
{
    EventDispatcher d;
    int calls = 0;
    // A lambda offers nothing to compare it by later, so the key returned by the add is what names
    // this listener for removal. With it gone the second dispatch adds one call instead of two,
    // taking the count from 2 to 3.
    const ListenerKey key = d.addEventListener("t", [&] { ++calls; });
    d.addEventListener("t", [&] { ++calls; }); // another lambda is another listener
    d.dispatchEventWith("t");
    EXPECT_EQ(calls, 2);
    d.removeEventListener("t", key);
    d.dispatchEventWith("t");
    EXPECT_EQ(calls, 3);
}

TEST(EventDispatcher, ListenersGetNothingTheEventOrTheEventAndItsData)
{
    EventDispatcher d;
    std::vector<std::string> seen;
    d.addEventListener("t", [&] { seen.push_back("none"); });
    d.addEventListener("t", [&](Event& e) { seen.push_back("event:" + e.type()); });
    // The cast needs the exact type that was dispatched. The literal 7 below is stored as int;
    // asking for another type, such as long, would throw std::bad_any_cast.
    d.addEventListener(
        "t", [&](Event&, const std::any& data) { seen.push_back("data:" + std::to_string(std::any_cast<int>(data))); });
    d.dispatchEventWith("t", false, 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "event:t", "data:7"}));
}

TEST(EventDispatcher, ChangesDuringAPassFollowTheSnapshotRule)
{
    EventDispatcher d;
    std::vector<std::string> order;
    // Both keys are declared ahead of the listener because it captures them by reference. It reads
    // second when it is called, by which time the add further down has filled it in.
    ListenerKey second;
    ListenerKey late;
    // The first listener removes the second and adds a third: the second still runs in this pass, the third
    // runs only from the next dispatch on.
    d.addEventListener("t", [&] {
        order.push_back("first");
        d.removeEventListener("t", second);
        // A default key means that nothing was added yet. In the second pass late is already set,
        // so no further listener is registered.
        if (late == ListenerKey())
            late = d.addEventListener("t", [&] { order.push_back("late"); });
    });
    second = d.addEventListener("t", [&] { order.push_back("second"); });
    d.dispatchEventWith("t");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    d.dispatchEventWith("t");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

// A listener removed during the pass at or before the pass's place (itself, one that already ran) is let go
// in place: it stays alive until its call returns and the pass ends, is not found once removed, is called
// by no later pass, and adding it again makes it last. A removal behind the pass's place still follows the
// snapshot rule, also in a pass nested in another.
TEST(EventDispatcher, AListenerRemovedWhereThePassHasBeenGoesWhenThePassEnds)
{
    EventDispatcher d;
    std::vector<std::string> order;
    // The listener below takes over the sole owning pointer by move, so the weak pointer expires
    // when the dispatcher destroys that listener. This makes the listener's lifetime visible from
    // outside.
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    ListenerKey self;
    ListenerKey first;
    first = d.addEventListener("t", [&] { order.push_back("first"); });
    // The listener removes itself while it runs, together with one that ran before it. Were it
    // destroyed on removal, the captures used after the call, keep among them, would already be
    // dead.
    self = d.addEventListener("t", [&, keep = std::move(alive)] {
        order.push_back("self");
        d.removeEventListener("t", self);
        d.removeEventListener("t", first);
        d.removeEventListener("t", self); // already spent: nothing
        // Its own state lives until its call returns.
        EXPECT_FALSE(watch.expired());
        EXPECT_TRUE(keep != nullptr);
    });
    d.addEventListener("t", [&] {
        // In the first pass the spent listener is still held.
        if (order.size() == 3) {
            EXPECT_FALSE(watch.expired()) << "let go before the pass ended";
        }
        order.push_back("last");
    });
    d.dispatchEventWith("t");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "self", "last"}));
    // The pass has returned, so the spent listener and the pointer it held must be gone by now,
    // without waiting for another dispatch.
    EXPECT_TRUE(watch.expired());
    order.clear();
    d.dispatchEventWith("t");
    EXPECT_EQ(order, (std::vector<std::string>{"last"}));
    // Adding it again does not bring back the old first place: it now stands behind the listener
    // that pushes "last".
    first = d.addEventListener("t", [&] { order.push_back("first again"); });
    order.clear();
    d.dispatchEventWith("t");
    EXPECT_EQ(order, (std::vector<std::string>{"last", "first again"}));

    // Nested: the inner pass removes a listener neither pass has reached; both still call it, no later one.
    EventDispatcher n;
    std::vector<std::string> calls;
    ListenerKey later;
    // Lets the first listener dispatch the same type once more and then stops it, since without
    // the flag it would recurse without end.
    bool nested = false;
    n.addEventListener("t", [&] {
        calls.push_back("outer");
        if (nested)
            return;
        nested = true;
        n.dispatchEventWith("t");
    });
    n.addEventListener("t", [&] {
        calls.push_back("remover");
        n.removeEventListener("t", later);
    });
    later = n.addEventListener("t", [&] { calls.push_back("later"); });
    n.dispatchEventWith("t");
    // The outer pass calls "outer", which starts the inner pass: "outer", "remover", "later".
    // Control returns to the outer pass, which goes on with "remover", whose removal now finds
    // nothing, and with "later", still part of its own snapshot.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "remover", "later", "remover", "later"}));
    calls.clear();
    n.dispatchEventWith("t");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "remover"}));
}

// Thousands of listeners on one type (a texture each on the context's restore): removals leave the others in
// the order they were added, also across the compaction of the holes and while a pass holds the list, and a
// removed listener added again goes last.
TEST(EventDispatcher, ManyListenersKeepTheirOrderThroughRemovals)
{
    EventDispatcher d;
    std::vector<int> order;
    std::vector<ListenerKey> keys;
    for (int i = 0; i < 3000; ++i)
        keys.push_back(d.addEventListener("t", [&order, i] { order.push_back(i); }));
    // Sized once and never grown, because the listeners registered below hold the addresses of its
    // elements.
    std::vector<Probe> owners(3);
    for (Probe& owner : owners)
        d.addEventListener("t", &owner, &Probe::on);
    // Drops 2000 of the 3000, keeping the multiples of three. The survivors 0, 3, 6 up to 2997
    // must be called in that order, so position i holds 3 * i, for example 2997 at position 999.
    for (int i = 0; i < 3000; ++i)
        if (i % 3 != 0)
            d.removeEventListener("t", keys[i]);
    d.removeEventListenersOf(&owners[1]);
    d.removeEventListenersOf(&owners[1]); // nothing left of it
    d.dispatchEventWith("t");
    ASSERT_EQ(order.size(), 1000u);
    for (std::size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(order[i], static_cast<int>(3 * i));
    // Three owners were registered and the middle one was removed, so two calls remain. The next
    // line makes sure that the silent one is the middle one.
    EXPECT_EQ(owners[0].calls + owners[1].calls + owners[2].calls, 2);
    EXPECT_EQ(owners[1].calls, 0);

    // Removed by a listener of a pass (the list then copied once, not per removal): the next pass calls none.
    order.clear();
    // Registered last, so the 1000 remaining numbers have been pushed before it removes them. That
    // pass therefore still records 1000 entries and the following one none.
    ListenerKey remover = d.addEventListener("t", [&] {
        for (int i = 0; i < 3000; i += 3)
            d.removeEventListener("t", keys[i]);
    });
    d.dispatchEventWith("t");
    EXPECT_EQ(order.size(), 1000u);
    order.clear();
    d.removeEventListener("t", remover);
    // This owner was removed earlier, so its single call below shows that a removed listener can
    // be registered again after the mass removal.
    d.addEventListener("t", &owners[1], &Probe::on);
    d.dispatchEventWith("t");
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(owners[1].calls, 1);
    // The three owners are still registered here, although the numbered listeners are gone.
    // Removing them object by object must leave the type without a listener.
    EXPECT_TRUE(d.hasEventListener("t"));
    for (Probe& owner : owners)
        d.removeEventListenersOf(&owner);
    EXPECT_FALSE(d.hasEventListener("t"));
}

TEST(EventDispatcher, AThrowingListenerEndsThePassAndTheExceptionPassesOut)
{
    // The rows cross the two ways to dispatch with bubbling on and off, since an exception has
    // different things to give back in them: a pooled record, a bubble chain or the previous
    // target.
    struct Case {
        const char* what;
        bool bubbles;
        bool pooled; // dispatched with dispatchEventWith
    };
    const Case cases[] = {
        {"dispatchEvent, not bubbling", false, false},
        {"dispatchEvent, bubbling", true, false},
        {"dispatchEventWith, not bubbling", false, true},
        {"dispatchEventWith, bubbling", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node parent, leaf;
        leaf.parent = &parent;
        std::vector<std::string> order;
        leaf.addEventListener("t", [&] { order.push_back("first"); });
        leaf.addEventListener("t", [&] {
            order.push_back("thrower");
            throw std::runtime_error("boom");
        });
        // Stands behind the thrower and must not run. The parent's listener must not run either,
        // even in the rows that bubble.
        leaf.addEventListener("t", [&] { order.push_back("after"); });
        parent.addEventListener("t", [&] { order.push_back("parent"); });
        // Warm both pools so that a record or chain that never came back shows as a smaller pool.
        Event::toPool(Event::fromPool("warm"));
        Event warm("warm", true);
        leaf.dispatchEvent(warm);
        const std::size_t events = Event::poolSize();
        const std::size_t chains = EventDispatcher::bubbleChainPoolSize();

        Node outer;
        Event e("t", c.bubbles);
        // Gives the event an earlier target, so that its return after the exception can be seen.
        // The pooled rows never dispatch this event, which is why the target is compared for the
        // others alone.
        e.setTarget(&outer);
        if (c.pooled) {
            EXPECT_THROW(leaf.dispatchEventWith("t", c.bubbles), std::runtime_error);
        } else {
            EXPECT_THROW(leaf.dispatchEvent(e), std::runtime_error);
        }
        EXPECT_EQ(order, (std::vector<std::string>{"first", "thrower"}));
        EXPECT_EQ(Event::poolSize(), events) << "the pooled record went back";
        EXPECT_EQ(EventDispatcher::bubbleChainPoolSize(), chains) << "the bubble chain went back";
        if (!c.pooled) {
            EXPECT_EQ(e.target(), &outer) << "the previous target came back";
        }
    }
}

TEST(EventDispatcher, ADispatcherWhoseListenerThrewKeepsItsListeners)
{
    EventDispatcher d;
    int calls = 0;
    bool fail = true;
    d.addEventListener("t", [&] {
        ++calls;
        if (fail)
            throw std::runtime_error("boom");
    });
    d.addEventListener("t", [&] { ++calls; });
    // The first dispatch stops at the thrower, so the count is 1. With the flag cleared both
    // listeners run and add 2, which gives 3 and shows that the exception removed neither of them.
    EXPECT_THROW(d.dispatchEventWith("t"), std::runtime_error);
    EXPECT_EQ(calls, 1);
    fail = false;
    d.dispatchEventWith("t");
    EXPECT_EQ(calls, 3);
}

TEST(EventDispatcher, NonBubblingDispatchWithoutListenersLeavesTheEventUntouched)
{
    EventDispatcher d;
    Node other;
    Event e("t");
    // Both pointers name a foreign dispatcher beforehand, so any write by the dispatch would show.
    // With no listener and no bubbling it has to return without touching them.
    e.setTarget(&other);
    e.setCurrentTarget(&other);
    d.dispatchEvent(e);
    EXPECT_EQ(e.target(), &other);
    EXPECT_EQ(e.currentTarget(), &other);
}

TEST(EventDispatcher, BubblingReachesListeningAncestorsWithTargetAndCurrentTarget)
{
    Node root, middle, leaf;
    middle.parent = &root;
    leaf.parent = &middle;
    std::vector<std::pair<EventDispatcher*, EventDispatcher*>> seen; // (target, current target)
    auto record = [&](Event& e) { seen.emplace_back(e.target(), e.currentTarget()); };
    leaf.addEventListener("t", record);
    root.addEventListener("t", record);
    Event e("t", true);
    leaf.dispatchEvent(e);
    ASSERT_EQ(seen.size(), 2u);
    using Pair = std::pair<EventDispatcher*, EventDispatcher*>;
    EXPECT_EQ(seen[0], Pair(&leaf, &leaf));
    EXPECT_EQ(seen[1], Pair(&leaf, &root)) << "the middle object has no listener and is passed over";
}

TEST(EventDispatcher, BubbleChainIsFixedBeforeListenersRun)
{
    Node root, middle, leaf;
    middle.parent = &root;
    leaf.parent = &middle;
    int rootCalls = 0;
    // Cuts the link to root while the leaf's own listener runs. Root is still called once, because
    // the ancestors were collected before that listener started; a climb made step by step would
    // end at middle.
    leaf.addEventListener("t", [&] { middle.parent = nullptr; }); // re-parenting mid-dispatch
    root.addEventListener("t", [&] { ++rootCalls; });
    Event e("t", true);
    leaf.dispatchEvent(e);
    EXPECT_EQ(rootCalls, 1);
}

TEST(EventDispatcher, StopKinds)
{
    struct Case {
        const char* what;
        bool immediate;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"stopPropagation: the target's other listeners run, the parent's do not", false, {"leaf1", "leaf2"}},
        {"stopImmediatePropagation: nothing else runs", true, {"leaf1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node parent, leaf;
        leaf.parent = &parent;
        std::vector<std::string> order;
        leaf.addEventListener("t", [&](Event& e) {
            order.push_back("leaf1");
            // Both calls return nothing, so the conditional merely picks which kind of stop the
            // row tests.
            c.immediate ? e.stopImmediatePropagation() : e.stopPropagation();
        });
        leaf.addEventListener("t", [&] { order.push_back("leaf2"); });
        parent.addEventListener("t", [&] { order.push_back("parent"); });
        // The event has to bubble, otherwise the parent would stay silent even without a stop and
        // the first row would prove nothing about it.
        Event e("t", true);
        leaf.dispatchEvent(e);
        EXPECT_EQ(order, c.expected);
    }
}

TEST(EventDispatcher, RedispatchInsideAListenerRestoresThePreviousTarget)
{
    EventDispatcher outer, inner;
    EventDispatcher* targetAfterInner = nullptr;
    // The inner dispatcher needs a listener, if only an empty one: a dispatch that finds none
    // leaves the target alone, and there would be nothing to restore.
    inner.addEventListener("t", [] {});
    outer.addEventListener("t", [&](Event& e) {
        // Sends the very event that is being handled. During this call its target is the inner
        // dispatcher, and it must be the outer one again as soon as the call returns.
        inner.dispatchEvent(e);
        targetAfterInner = e.target();
    });
    Event e("t");
    outer.dispatchEvent(e);
    EXPECT_EQ(targetAfterInner, &outer);
    EXPECT_EQ(e.target(), &outer) << "an event without a previous target keeps the dispatcher";
}

TEST(EventDispatcher, HasEventListenerAndBulkRemoval)
{
    EventDispatcher d;
    Probe p;
    d.addEventListener("a", &p, &Probe::on);
    d.addEventListener("b", &p, &Probe::on);
    // Takes away the sole listener of "a" while the same member stays registered under "b", so
    // types are kept apart even for one object and member.
    d.removeEventListener("a", &p, &Probe::on);
    EXPECT_FALSE(d.hasEventListener("a")) << "an emptied list counts as no listener";
    EXPECT_TRUE(d.hasEventListener("b"));
    d.removeEventListeners("b");
    EXPECT_FALSE(d.hasEventListener("b"));
    d.addEventListener("a", &p, &Probe::on);
    d.addEventListener("b", &p, &Probe::on);
    d.removeEventListeners(""); // the empty type means every type
    EXPECT_FALSE(d.hasEventListener("a"));
    EXPECT_FALSE(d.hasEventListener("b"));
}

TEST(EventDispatcher, DispatchEventWithUsesThePoolOnlyWhenSomebodyListens)
{
    EventDispatcher d;
    Event::toPool(Event::fromPool("warm")); // at least one pooled record
    const std::size_t pooled = Event::poolSize();
    d.dispatchEventWith("nobody");
    EXPECT_EQ(Event::poolSize(), pooled);

    Event* received = nullptr;
    double data = 0;
    d.addEventListener("t", [&](Event& e) {
        received = &e;
        data = *e.dataAs<double>();
        // While the listener runs, its record is out of the pool, so the size is one lower. After
        // the dispatch it must be back at the earlier value.
        EXPECT_EQ(Event::poolSize(), pooled - 1);
    });
    d.dispatchEventWith("t", false, 2.5);
    EXPECT_EQ(data, 2.5);
    ASSERT_EQ(Event::poolSize(), pooled);
    // Takes the record returned last, which should be the one the listener saw. The saved pointer
    // is compared as an address and not read through.
    auto back = Event::fromPool("again");
    EXPECT_EQ(back.get(), received) << "the record went back to the pool and is reused";
    EXPECT_FALSE(back->data().has_value());
    Event::toPool(std::move(back));
}
