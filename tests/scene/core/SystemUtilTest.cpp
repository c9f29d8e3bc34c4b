/*
 * Drives SystemUtil through NativeApplication objects and checks the answers it gives and the
 * moment it runs the calls handed to it. Constructing an application is enough to install it, and
 * its version string supplies the platform code. While that application is deactivated, calls are
 * kept and run in order at its next activation; with no application they run at once. A test that
 * needs applications makes them as locals, so the installed state ends with the test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/stage/NativeApplication.h"
#include "scene/core/SystemUtil.h"

namespace kv::scene {
namespace {

TEST(SystemUtilTest, WithoutAnApplicationCallsRunAtOnce)
{
    EXPECT_FALSE(SystemUtil::isInstalledApp());
    int calls = 0;
    SystemUtil::executeWhenApplicationIsActive([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(SystemUtilTest, KeptCallsRunInOrderAtTheNextActivation)
{
    platform::NativeApplication app("AND 12,0");
    EXPECT_TRUE(SystemUtil::isInstalledApp());
    app.deactivate();
    EXPECT_FALSE(SystemUtil::isApplicationActive());
    std::vector<int> order;
    SystemUtil::executeWhenApplicationIsActive([&] { order.push_back(1); });
    SystemUtil::executeWhenApplicationIsActive([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    app.activate();
    // The second activation finds nothing kept: a call that stayed queued after running would make
    // the order 1, 2, 1, 2.
    app.activate();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(SystemUtilTest, ACallThatDeactivatesLeavesTheRestForTheNextActivation)
{
    platform::NativeApplication app("AND 12");
    app.deactivate();
    std::vector<int> order;
    SystemUtil::executeWhenApplicationIsActive([&] {
        order.push_back(1);
        // Deactivating from inside a kept call interrupts the run in progress, so call 2 has to
        // stay queued.
        app.deactivate();
    });
    SystemUtil::executeWhenApplicationIsActive([&] { order.push_back(2); });
    app.activate();
    EXPECT_EQ(order, (std::vector<int>{1}));
    app.activate();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(SystemUtilTest, PlatformCodesAndDesktops)
{
    for (auto [version, desktop] : {std::pair{"LNX 1,0", true}, std::pair{"WIN 3,2", true}, std::pair{"IOS 9", false},
                                    std::pair{"AND 12", false}}) {
        platform::NativeApplication app(version);
        EXPECT_EQ(SystemUtil::isDesktop(), desktop) << version;
        EXPECT_EQ(SystemUtil::platform(), std::string(version).substr(0, 3));
    }
}

TEST(SystemUtilTest, FollowsTheInstalledApplicationWithoutListening)
{
    // Held in an optional so that it can be destroyed in mid-test, while the second application
    // stays installed.
    std::optional<platform::NativeApplication> first("AND 12");
    SystemUtil::platform();
    SystemUtil::isApplicationActive();
    SystemUtil::executeWhenApplicationIsActive([] {});
    // The answers are asked of the application, so nothing is left connected to one that goes.
    EXPECT_EQ(first->onActivate.size(), 0u);
    EXPECT_EQ(first->onDeactivate.size(), 0u);

    // A later application takes over; the earlier one, alive or gone, no longer counts.
    platform::NativeApplication second("IOS 9");
    EXPECT_EQ(SystemUtil::platform(), "IOS");
    first->deactivate();
    EXPECT_TRUE(SystemUtil::isApplicationActive());
    second.deactivate();
    EXPECT_FALSE(SystemUtil::isApplicationActive());
    first.reset();
    second.activate();
    EXPECT_TRUE(SystemUtil::isApplicationActive());
}

} // namespace
} // namespace kv::scene
