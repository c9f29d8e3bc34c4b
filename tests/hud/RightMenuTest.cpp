// The town's right-hand menu before its layout has arrived, and the campaign screen's menu as the condition
// "actRightVisible" reads it.
#include "hud/right/RightShowUI.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/JSONUtil.h"
#include "game/player/ConditionManager.h"
#include "hud/HudServices.h"
#include "platform/EventLoop.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/layout/LayoutLibrary.h"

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

// "actRightVisible" compares the campaign screen's menu with the value asked (a flag or 1/0): false while
// there is no campaign menu, whatever is asked.
TEST(RightMenu, TheCampaignMenusConditionFollowsItsToggle)
{
    kv::test::UiRun caseRun;
    game::test::TestRunContext context;
    std::ifstream in(kv::test::sourceDir() / "demo/world/content/ui/layout/rightShowUIMC.json");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(ui::LayoutLibrary::add(RightShowUI::LAYOUT, text.str()));
    struct Sources : HudSources {
        RightShowUI* menu = nullptr;
        RightShowUI* campaignRightMenu() override { return menu; }
    } sources;
    HudServices hud(&sources);
    RightShowUI::regCondition({}); // no town menu: this case asks the campaign's
    const auto asks = [](const char* value) {
        rapidjson::Document v;
        EXPECT_EQ(base::JSONUtil::parse(v, value), "");
        const auto result = game::ConditionManager::checkCondition("actRightVisible", v);
        return result && result->result;
    };
    for (const char* value : {"true", "false", "1", "0"})
        EXPECT_FALSE(asks(value)) << "no campaign menu yet: " << value;
    auto menu = ui::KvUIBase::create<RightShowUI>();
    ASSERT_TRUE(menu->pendingLayout().empty());
    sources.menu = menu.get();
    EXPECT_TRUE(asks("false"));
    EXPECT_TRUE(asks("0"));
    EXPECT_FALSE(asks("true"));
    menu->toggle();
    ASSERT_TRUE(menu->isOpen());
    EXPECT_TRUE(asks("true"));
    EXPECT_TRUE(asks("1"));
    EXPECT_FALSE(asks("false"));
    EXPECT_FALSE(asks("\"yes\"")) << "a value that is neither a flag nor a number";
    menu->destory();
}

} // namespace
} // namespace kv::hud
