// The town's right-hand menu before its layout has arrived.
#include "hud/right/RightShowUI.h"

#include <gtest/gtest.h>

#include "tests/ui/UiTestSupport.h"

namespace kv::hud {
namespace {

TEST(RightMenu, APromptForAMenuWithoutItsLayoutMarksNothing)
{
    test::UiClean clean;
    test::UiResources resources;
    auto menu = ui::KvUIBase::create<RightShowUI>();
    ASSERT_FALSE(menu->pendingLayout().empty());
    // The top bar places the menu and its prompts come round, a task being done.
    menu->setPointADP(0, 0);
    PopMsg::taskDone = [] { return true; };
    PopMsg::checkMsg();
    EXPECT_EQ(menu->pImg(), nullptr);
    EXPECT_FALSE(menu->isOpen());
    menu->destory();
    PopMsg::clearAll();
}

} // namespace
} // namespace kv::hud
