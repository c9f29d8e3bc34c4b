/*
 * Checks how a DelayedCall handles its listeners, above all those for the removal event. A
 * listener removed during a dispatch is still called in that pass, and one added during it waits
 * for the next. If a listener throws, the pass ends there but the changes made so far stay in
 * force. Returning the object to its pool drops its listeners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/animation/DelayedCall.h"

using namespace kv::scene;

namespace {

// The "removeFromJuggler" listeners of pooled objects live in their own list; they must follow the same rules
// as every other listener.
TEST(PooledAnimatable, RemoveFromJugglerListenersFollowTheDispatcherRules)
{
    auto call = std::make_shared<DelayedCall>(nullptr, 1.0);
    std::vector<std::string> log;
    // Declared ahead because the first listener captures it by reference; it gets its value before
    // the dispatch reads it.
    ListenerKey second;
    const ListenerKey first = call->addEventListener(Event::REMOVE_FROM_JUGGLER, [&] {
        log.push_back("first");
        call->removeEventListener(Event::REMOVE_FROM_JUGGLER, second); // still called in this pass
        call->addEventListener(Event::REMOVE_FROM_JUGGLER, [&] { log.push_back("late"); }); // from the next pass
    });
    second = call->addEventListener(Event::REMOVE_FROM_JUGGLER, [&] { log.push_back("second"); });
    call->dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

    log.clear();
    call->removeEventListener(Event::REMOVE_FROM_JUGGLER, first);
    call->dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));

    call->removeEventListeners();
    EXPECT_FALSE(call->hasEventListener(Event::REMOVE_FROM_JUGGLER));
}

// A throwing listener ends the pass, but the pass still applies what its listeners changed.
TEST(PooledAnimatable, AThrowingListenerEndsThePassAndItsChangesStillApply)
{
    auto call = std::make_shared<DelayedCall>(nullptr, 1.0);
    std::vector<std::string> log;
    ListenerKey second;
    bool fail = true;
    call->addEventListener(Event::REMOVE_FROM_JUGGLER, [&] {
        log.push_back("first");
        // On the second dispatch the listener must not add another "late" entry or throw again, so
        // that the log shows just what the failed pass left behind.
        if (!fail)
            return;
        call->removeEventListener(Event::REMOVE_FROM_JUGGLER, second);
        call->addEventListener(Event::REMOVE_FROM_JUGGLER, [&] { log.push_back("late"); });
        throw std::runtime_error("boom");
    });
    second = call->addEventListener(Event::REMOVE_FROM_JUGGLER, [&] { log.push_back("second"); });
    // Makes sure the pool holds an event for the dispatch to take. If the throwing listener kept
    // that event from going back, the pool size below would be smaller.
    Event::toPool(Event::fromPool("warm"));
    const std::size_t pooled = Event::poolSize();

    EXPECT_THROW(call->dispatchEventWith(Event::REMOVE_FROM_JUGGLER), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(Event::poolSize(), pooled);

    fail = false;
    log.clear();
    call->dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(PooledAnimatable, OtherEventTypesUseTheOrdinaryStorage)
{
    auto call = std::make_shared<DelayedCall>(nullptr, 1.0);
    int calls = 0;
    call->addEventListener("custom", [&] { ++calls; });
    call->dispatchEventWith("custom");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(call->hasEventListener("custom"));
    DelayedCall::toPool(call); // drops every listener of every type
    EXPECT_FALSE(call->hasEventListener("custom"));
    // The pool is static, so the record would otherwise stay there for later tests.
    DelayedCall::clearPool();
}

} // namespace
