/*
 * Checks that an alias given to PushManager reaches the push object held by the living
 * PlatformService at that moment, and nobody otherwise.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/sdk/PushSandbox.h"
#include "shell/services/PlatformService.h"
#include "shell/services/PushManager.h"
#include "shell/services/SandboxPush.h"

namespace kv::shell {
namespace {

TEST(PushManagerTest, AliasReachesOnlyAPushObjectHeldAtTheTime)
{
    PlatformService service;
    PushManager::setAlials("acc-1"); // no push object: nothing happens
    platform::PushSandbox sandbox;
    PushManager::setPush(std::make_shared<SandboxPush>(sandbox));
    // The alias set before was dropped, not kept for the object that came later.
    EXPECT_TRUE(sandbox.aliases().empty());
    PushManager::setAlials("acc-1");
    EXPECT_EQ(sandbox.aliases(), std::vector<std::string>{"acc-1"});
    PushManager::setPush(nullptr);
    PushManager::setAlials("acc-2");
    // Still only "acc-1": taking the object away cuts off later aliases.
    EXPECT_EQ(sandbox.aliases().size(), 1u);
}

TEST(PushManagerTest, ThePushObjectIsTheRunsOwn)
{
    platform::PushSandbox sandbox;
    std::optional<PlatformService> run;
    run.emplace();
    PushManager::setPush(std::make_shared<SandboxPush>(sandbox));
    run.reset();
    EXPECT_EQ(PushManager::push(), nullptr) << "between runs there is none";
    // Without a run there is nowhere to keep the object, so it is lost here, and the run made next
    // does not pick it up.
    PushManager::setPush(std::make_shared<SandboxPush>(sandbox));
    PushManager::setAlials("acc-1");

    run.emplace();
    EXPECT_EQ(PushManager::push(), nullptr) << "the next run starts without the last run's";
    PushManager::setAlials("acc-2");
    EXPECT_TRUE(sandbox.aliases().empty());
}

} // namespace
} // namespace kv::shell
