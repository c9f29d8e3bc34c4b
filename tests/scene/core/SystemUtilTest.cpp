#include <gtest/gtest.h>

#include <vector>

#include "platform/stage/NativeApplication.h"
#include "scene/core/SystemUtil.h"

namespace kv::scene {
namespace {

class SystemUtilTest : public ::testing::Test {
protected:
    void SetUp() override { SystemUtil::resetForTests(); }
    void TearDown() override { SystemUtil::resetForTests(); }
};

TEST_F(SystemUtilTest, WithoutAnApplicationCallsRunAtOnce)
{
    EXPECT_FALSE(SystemUtil::isInstalledApp());
    int calls = 0;
    SystemUtil::executeWhenApplicationIsActive([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(SystemUtilTest, KeptCallsRunInOrderAtTheNextActivation)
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
    app.activate();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SystemUtilTest, PlatformCodesAndDesktops)
{
    for (auto [version, desktop] : {std::pair{"LNX 1,0", true}, std::pair{"WIN 3,2", true},
                                    std::pair{"IOS 9", false}, std::pair{"AND 12", false}}) {
        SystemUtil::resetForTests();
        platform::NativeApplication app(version);
        EXPECT_EQ(SystemUtil::isDesktop(), desktop) << version;
        EXPECT_EQ(SystemUtil::platform(), std::string(version).substr(0, 3));
    }
}

TEST_F(SystemUtilTest, InitialisesOnce)
{
    const int before = SystemUtil::initializeCount();
    SystemUtil::platform();
    SystemUtil::platform();
    EXPECT_EQ(SystemUtil::initializeCount(), before + 1);
}

} // namespace
} // namespace kv::scene
