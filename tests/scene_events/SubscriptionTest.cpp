/*
 * Covers the owning handle that subscribe returns: its listener stays registered as long as the
 * handle does. The handle is moved, reset, replaced, outlived by its listener's type and made to
 * outlive its dispatcher, and its bool value tells whether it still stands for a listener. The
 * last two tests let handles die from inside the dispatcher's own work, during a call and during a
 * removal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>

#include "scene_events/EventDispatcher.h"

using namespace kv::scene;

// A copy would give one listener two owners, and the first to go would remove it under the other.
static_assert(!std::is_copy_constructible_v<Subscription> && !std::is_copy_assignable_v<Subscription>);
static_assert(std::is_nothrow_move_constructible_v<Subscription> && std::is_nothrow_move_assignable_v<Subscription>);

TEST(Subscription, RemovesItsListenerWhenDroppedResetOrReplaced)
{
    struct Case {
        const char* what;
        // Ends the subscription in the row's own way. Afterwards the passed handle must be empty,
        // also when it was merely moved from.
        void (*end)(Subscription&);
    };
    const Case cases[] = {
        {"reset", [](Subscription& s) { s.reset(); }},
        {"replaced by an empty one", [](Subscription& s) { s = Subscription(); }},
        {"moved into a scope that ends", [](Subscription& s) { Subscription local = std::move(s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EventDispatcher d;
        int calls = 0;
        Subscription s = d.subscribe("t", [&] { ++calls; });
        EXPECT_TRUE(s);
        d.dispatchEventWith("t");
        c.end(s);
        EXPECT_FALSE(s);
        d.dispatchEventWith("t");
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(d.hasEventListener("t"));
    }
}

TEST(Subscription, AMovedSubscriptionKeepsTheListenerUntilItsNewOwnerLetsGo)
{
    EventDispatcher d;
    int calls = 0;
    Subscription outer;
    {
        Subscription inner = d.subscribe("t", [&] { ++calls; });
        // After the move inner owns nothing, so its destruction at the closing brace must not
        // remove the listener.
        outer = std::move(inner);
    }
    d.dispatchEventWith("t");
    EXPECT_EQ(calls, 1);
    outer.reset();
    EXPECT_FALSE(d.hasEventListener("t"));
}

TEST(Subscription, OutlivingTheDispatcherIsSafe)
{
    auto d = std::make_unique<EventDispatcher>();
    Subscription s = d->subscribe("t", [] {});
    d.reset();
    // The handle has to notice that its dispatcher is gone and count as empty, though nobody
    // called reset on it.
    EXPECT_FALSE(s);
    s.reset(); // nothing to remove; the sanitizers see no use of the dead dispatcher
}

TEST(Subscription, AListenerMayDropItsOwnSubscriptionWhileItRuns)
{
    EventDispatcher d;
    int calls = 0;
    // Declared before subscribing because the listener captures it by reference and resets it from
    // inside its own call. The second dispatch then finds no listener, so the count stays at 1.
    Subscription once;
    once = d.subscribe("t", [&] {
        ++calls;
        once.reset();
    });
    d.dispatchEventWith("t");
    d.dispatchEventWith("t");
    EXPECT_EQ(calls, 1);
}

// A subscription held inside another listener of the same dispatcher and type dies with that listener, which
// calls back into the dispatcher while it removes listeners.
TEST(Subscription, ASubscriptionOwnedByAListenerDiesWithIt)
{
    struct Case {
        const char* what;
        // Takes the owning pointer by reference, so that one row can destroy the dispatcher
        // itself.
        void (*drop)(std::unique_ptr<EventDispatcher>&, const ListenerKey&);
    };
    const Case cases[] = {
        {"the owning listener is removed", [](auto& d, const ListenerKey& key) { d->removeEventListener("t", key); }},
        {"every listener is removed", [](auto& d, const ListenerKey&) { d->removeEventListeners(); }},
        {"the type is removed", [](auto& d, const ListenerKey&) { d->removeEventListeners("t"); }},
        {"the dispatcher dies", [](auto& d, const ListenerKey&) { d.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = std::make_unique<EventDispatcher>();
        int heard = 0;
        d->addEventListener("u", [] {}); // the table outlives a removal by type
        auto held = std::make_shared<Subscription>(d->subscribe("t", [&] { ++heard; }));
        const ListenerKey owner = d->addEventListener("t", [held] {});
        d->addEventListener("t", [] {}); // behind the owner, so removing the owner moves it
        // Gives up the test's own share. From here the listener's capture alone keeps the
        // subscription alive, so dropping that listener also ends the subscription.
        held.reset();
        c.drop(d, owner);
        // The pointer is null in the row that destroyed the dispatcher. In the others the
        // subscribed listener must stay silent, even where the last listener on "t" is still
        // registered.
        if (d) {
            d->dispatchEventWith("t");
            EXPECT_EQ(heard, 0);
        }
    }
}
