// A new account plays the opening story as a player: the full-screen text, the dialogue band on both sides, a
// speech bubble over a slime that types itself in, a tap mark, and the story's end handing the battle back,
// which then ends in character creation; after entering the world the welcome plot plays and ends.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "battle/plot/BattlePlotManager.h"
#include "battle/plot/PlotBubbleDialogUI.h"
#include "battle/plot/PlotDialogUI.h"
#include "platform/gpu/GlesContext.h"
#include "tests/app/PlayerWalk.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

std::string dialogueLine()
{
    auto* window = battle::PlotDialogUI::inc();
    return window && window->thisUiIsShow() && window->txtDialogContent() ? window->txtDialogContent()->text() : "";
}

battle::PlotBubbleDialogBox* firstBubble()
{
    auto* window = battle::PlotBubbleDialogUI::inc();
    for (std::int32_t i = 0; window && i < window->numChildren(); ++i)
        if (auto* box = dynamic_cast<battle::PlotBubbleDialogBox*>(window->getChildAt(i)))
            return box;
    return nullptr;
}

TEST(PlotWalk, ANewAccountTapsThroughTheOpeningStoryAndTheWelcome)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    script->setTapsThroughStory(false);
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("storyteller", "storyteller-password");

    // The story battle stops at once for its plot: first the full-screen text.
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames * 2);
    script->waitForWindow("PlotFullScreenInfoUI").waitFrames(20).screenshot(walk.shotPath("plot-full-screen"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    std::vector<std::string> lines;
    auto readLine = [&lines](const std::string& what) {
        return [&lines, what](app::ClientApp&) {
            const std::string line = dialogueLine();
            if (line.empty() || (!lines.empty() && lines.back() == line))
                return false;
            lines.push_back(line);
            return true;
        };
    };
    script->waitUntil("the guide's first line", readLine("guide"))
        .waitFrames(5)
        .screenshot(walk.shotPath("plot-dialog"))
        .tap("battlePlotDialogUI", "plotBgImage")
        .waitUntil("the slime's line", readLine("slime"))
        .screenshot(walk.shotPath("plot-dialog-right"))
        .tap("battlePlotDialogUI", "plotBgImage");

    // The bubble: the first tap finishes its typing, the second ends it.
    std::string typedAtFirstTap;
    bool typingAtFirstTap = false;
    script->waitUntil("a speech bubble", [](app::ClientApp&) { return firstBubble() != nullptr; })
        .then([&] { typingAtFirstTap = firstBubble() && firstBubble()->typing(); })
        .tap("plotBubbleDialogUI", "txtSpeakerContent")
        .then([&] {
            if (auto* box = firstBubble())
                typedAtFirstTap = box->txtSpeakerContent()->text();
        })
        .waitFrames(3)
        .screenshot(walk.shotPath("plot-bubble"))
        .tap("plotBubbleDialogUI", "txtSpeakerContent")
        .waitUntil("the guide's hint", readLine("hint"))
        .tap("battlePlotDialogUI", "plotBgImage")
        .waitFrames(5)
        .screenshot(walk.shotPath("plot-tap-mark"))
        .tap(std::string(PlayerScript::kStoryTaps), "clickEffect0")
        .waitUntil("the guide's last line", readLine("last"))
        .tap("battlePlotDialogUI", "plotBgImage");

    // The story hands the battle back; it ends in character creation.
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames * 2);
    script->waitFor(PlayerState::CreateRole);
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    bool plotOverAtCreation = false;
    script->then([&] { plotOverAtCreation = !battle::BattlePlotManager::isPlaying(); })
        .tap("createRoleUI", "buttonName")
        .tap("createRoleUI", "buttonRegister")
        .waitFor(PlayerState::World)
        .waitUntil("the welcome", readLine("welcome"))
        .screenshot(walk.shotPath("plot-welcome"))
        .tap("battlePlotDialogUI", "plotBgImage")
        .waitUntil("the welcome's second line", readLine("welcome2"))
        .tap("battlePlotDialogUI", "plotBgImage")
        .waitUntil("the welcome's end", [](app::ClientApp&) { return !battle::BattlePlotManager::isPlaying(); });
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();

    const std::vector<std::string> expected = {
        "小心，史莱姆冲过来了！",   "咕噜咕噜……这片草地是我们的！",       "点击发光的地方，发动攻击！",
        "干得好！把它们都赶走吧！", "欢迎来到小镇！这里是你冒险的起点。", "先去出征营地整理阵型，再出发作战吧。"};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(typingAtFirstTap) << "the bubble was still typing when tapped";
    EXPECT_EQ(typedAtFirstTap, "咕噜！不许过来！") << "the first tap finished the typing";
    EXPECT_TRUE(plotOverAtCreation);
    EXPECT_FALSE(ui::KvUIManager::getRegedUIInstance(battle::PlotDialogUI::REG_UI_NAME)->thisUiIsShow());
}

} // namespace
} // namespace kv
