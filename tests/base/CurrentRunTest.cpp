/*
 * Exercises a registry that keeps one current object for each run layer. set() only points at an
 * object that the caller keeps alive, while own() shares ownership, so replacing or dropping the
 * entry can destroy the object. The slots outlast a single test, which is why the tests empty
 * those they filled. The last two tests check what a BaseRun reports when it ends: objects set
 * during it and still in place, but not those that were there before.
 */
#include "base/CurrentRun.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TestRun.h"

namespace kv::base {
namespace {

TEST(CurrentRun, ASlotIsEmptiedOnlyByTheObjectStillInIt)
{
    int older = 0;
    int newer = 0;
    struct Case {
        const char* what;
        int* leaving;
        int* held;
    };
    const Case cases[] = {
        {"the one in the slot leaves", &newer, nullptr},
        {"an older one ends late", &older, &newer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentRun::set(RunLayer::Battle, &older);
        // The newer object takes the slot while the older still exists, so the older one's late
        // leave() must not clear it.
        CurrentRun::set(RunLayer::Battle, &newer);
        CurrentRun::leave(RunLayer::Battle, c.leaving);
        EXPECT_EQ(CurrentRun::get<int>(RunLayer::Battle), c.held);
        CurrentRun::set(RunLayer::Battle, nullptr);
    }
}

// An owned instance that asks for its own layer while it ends must find none (or the one that replaced it),
// never itself half destroyed.
struct AsksWhileEnding {
    // Holds a reference to the test's own pointer, so what the destructor saw can be read after
    // the object is gone.
    explicit AsksWhileEnding(const void*& seen)
        : m_seen(seen)
    {
    }
    ~AsksWhileEnding() { m_seen = CurrentRun::get<void>(RunLayer::Engine); }
    const void*& m_seen;
};

TEST(CurrentRun, AnOwnedInstanceEndsAfterItsSlotNoLongerHoldsIt)
{
    // Starts as an address that is neither null nor the replacement, so a destructor that never
    // ran cannot pass for either expected result.
    const void* seen = &seen;
    // The slot gets the only owner, so replacing or dropping it destroys the object at that
    // moment.
    CurrentRun::own(RunLayer::Engine, std::make_shared<AsksWhileEnding>(seen));
    auto next = std::make_shared<int>(1);
    CurrentRun::own(RunLayer::Engine, next);
    EXPECT_EQ(seen, next.get()) << "replaced: it ends with the new one in place";
    EXPECT_EQ(CurrentRun::shared<int>(RunLayer::Engine), next);

    CurrentRun::own(RunLayer::Engine, std::make_shared<AsksWhileEnding>(seen));
    CurrentRun::drop(RunLayer::Engine);
    EXPECT_EQ(seen, nullptr) << "dropped: it ends with the slot empty";
    EXPECT_EQ(CurrentRun::get<void>(RunLayer::Engine), nullptr);
}

TEST(CurrentRun, ARunThatLeavesACurrentObjectBehindIsReportedByItsLayer)
{
    int left = 0;
    // The report comes from the end of the inner block, where the run is destroyed. The macro
    // passes only if exactly one non-fatal failure with this text is raised there.
    EXPECT_NONFATAL_FAILURE(
        {
            test::BaseRun run;
            CurrentRun::set(RunLayer::Hud, &left);
        },
        "hud services");
    CurrentRun::set(RunLayer::Hud, nullptr);
}

TEST(CurrentRun, WhatTheRunStandsOnIsNotReportedNorWhatItTidied)
{
    int ground = 0;
    // Set before the run starts, so it must be neither reported nor removed when the run ends.
    CurrentRun::set(RunLayer::RenderHost, &ground);
    {
        test::BaseRun run;
        int own = 0;
        CurrentRun::set(RunLayer::World, &own);
        CurrentRun::leave(RunLayer::World, &own);
        // The base layer's run object is current while the run lasts, and goes with it.
        EXPECT_NE(CurrentRun::get<void>(RunLayer::Base), nullptr);
    }
    EXPECT_EQ(CurrentRun::get<int>(RunLayer::RenderHost), &ground);
    EXPECT_EQ(CurrentRun::get<void>(RunLayer::Base), nullptr);
    CurrentRun::set(RunLayer::RenderHost, nullptr);
}

} // namespace
} // namespace kv::base
