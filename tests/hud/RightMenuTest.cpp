// The town's right-hand menu before its layout has arrived.
#include "hud/right/RightShowUI.h"

#include <gtest/gtest.h>

#include "hud/HudServices.h"
#include "platform/EventLoop.h"

#include "tests/ui/UiTestSupport.h"

namespace kv::hud {
namespace {

TEST(RightMenu, APromptForAMenuWithoutItsLayoutMarksNothing)
{
    test::UiClean clean;
    test::UiResources resources;
    // The run's prompt timer, a task being done.
    class Tasks : public PromptTimerEnvironment {
        bool taskDone() override { return true; }
    } tasks;
    HudServices hud;
    platform::ManualLoop loop;
    PromptTimer prompts(&tasks, &loop);
    auto menu = ui::KvUIBase::create<RightShowUI>();
    ASSERT_FALSE(menu->pendingLayout().empty());
    // The top bar places the menu and its prompts come round.
    menu->setPointADP(0, 0);
    loop.advance(PromptTimer::CHECK_MS);
    EXPECT_EQ(menu->pImg(), nullptr);
    EXPECT_FALSE(menu->isOpen());
    menu->destory();
}

} // namespace
} // namespace kv::hud
