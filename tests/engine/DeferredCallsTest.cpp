#include "engine/core/DeferredCalls.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/animation/Juggler.h"

namespace kv::engine {
namespace {

TEST(DeferredCallsTest, ACallRunsOnceAfterItsDelayWhileItsTokenLives)
{
    scene::Juggler juggler;
    DeferredCalls calls;
    auto token = std::make_shared<int>(0);
    std::vector<std::string> ran;
    // Captures that would not fit the juggler's callback: weak handles and a string.
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> weak = held;
    std::string name = "a long enough name to need its own storage";
    calls.later(&juggler, 0.5, token, [&ran, weak, name] { ran.push_back(name + std::to_string(*weak.lock())); });
    calls.later(&juggler, 0.2, token, [&ran] { ran.push_back("first"); });
    EXPECT_EQ(calls.waiting(), 2u);
    juggler.advanceTime(0.3);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    juggler.advanceTime(0.3);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", name + "7"}));
    juggler.advanceTime(1);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_EQ(calls.waiting(), 0u);
    EXPECT_EQ(calls.slots(), 2u);
}

TEST(DeferredCallsTest, ACallOfAGoneTokenDoesNotRunAndItsSlotServesTheNext)
{
    scene::Juggler juggler;
    DeferredCalls calls;
    auto battle = std::make_shared<int>(0);
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    int ran = 0;
    calls.later(&juggler, 1.0, battle, [&ran, held] { ++ran; });
    held.reset();
    EXPECT_FALSE(watch.expired()) << "the waiting call holds its capture";
    battle = std::make_shared<int>(0);
    // The next call takes the slot back: what the old capture held goes, and the old call finds it taken.
    calls.later(&juggler, 2.0, battle, [&ran] { ran += 10; });
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(calls.slots(), 1u);
    juggler.advanceTime(1.5);
    EXPECT_EQ(ran, 0);
    juggler.advanceTime(1.0);
    EXPECT_EQ(ran, 10);
    // A call whose token goes while it waits does nothing when its time comes.
    calls.later(&juggler, 0.1, battle, [&ran] { ran += 100; });
    battle.reset();
    juggler.advanceTime(0.2);
    EXPECT_EQ(ran, 10);
    EXPECT_EQ(calls.waiting(), 0u);
}

TEST(DeferredCallsTest, ACallLeftFromInsideACallGetsASlotOfItsOwn)
{
    scene::Juggler juggler;
    DeferredCalls calls;
    auto token = std::make_shared<int>(0);
    std::vector<int> ran;
    calls.later(&juggler, 0.1, token, [&] {
        ran.push_back(1);
        // The battle ends inside the call: the running slot is not taken back under it.
        std::weak_ptr<int> live = token;
        token = std::make_shared<int>(0);
        calls.later(&juggler, 0.1, token, [&ran, live] { ran.push_back(live.expired() ? 2 : -2); });
        ran.push_back(3);
    });
    juggler.advanceTime(0.15);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(calls.slots(), 2u);
    juggler.advanceTime(0.1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(calls.waiting(), 0u);
}

TEST(DeferredCallsTest, WithoutAJugglerNothingWaits)
{
    DeferredCalls calls;
    calls.later(nullptr, 0.1, std::make_shared<int>(0), [] { FAIL(); });
    EXPECT_EQ(calls.waiting(), 0u);
    EXPECT_EQ(calls.slots(), 0u);
}

} // namespace
} // namespace kv::engine
