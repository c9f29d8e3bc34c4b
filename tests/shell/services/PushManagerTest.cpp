#include <gtest/gtest.h>

#include "platform/sdk/PushSandbox.h"
#include "shell/services/PushManager.h"
#include "shell/services/SandboxPush.h"

namespace kv::shell {
namespace {

TEST(PushManagerTest, AliasReachesOnlyAPushObjectHeldAtTheTime)
{
    PushManager::clearAll();
    PushManager::setAlials("acc-1"); // no push object: nothing happens
    platform::PushSandbox sandbox;
    PushManager::setPush(std::make_shared<SandboxPush>(sandbox));
    EXPECT_TRUE(sandbox.aliases().empty());
    PushManager::setAlials("acc-1");
    EXPECT_EQ(sandbox.aliases(), std::vector<std::string>{"acc-1"});
    PushManager::setPush(nullptr);
    PushManager::setAlials("acc-2");
    EXPECT_EQ(sandbox.aliases().size(), 1u);
    PushManager::clearAll();
}

} // namespace
} // namespace kv::shell
