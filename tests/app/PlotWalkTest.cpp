// A new account plays the opening story as a player: the full-screen text, the dialogue band on both sides, a
// speech bubble over a slime that types itself in, a tap mark, and the story's end handing the battle back,
// which then ends in character creation; after entering the world the welcome plot plays and ends.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlayerScript.h"
#include "battle/plot/PlotBubbleDialogUI.h"
#include "battle/plot/PlotDialogUI.h"
#include "battle/plot/PlotFullScreenInfoUI.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "tests/app/PlayerWalk.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

const std::string kDialogue(battle::PlotDialogUI::REG_UI_NAME);
const std::string kBubbles(battle::PlotBubbleDialogUI::REG_UI_NAME);

// The line the dialogue band shows ("" when it is not on the screen).
std::string dialogueLine(app::ClientApp& client)
{
    return PlayerScript::textOf(client, kDialogue, "txtDialogContent").value_or("");
}

// What the first speech bubble on the screen reads, when one is.
std::optional<std::string> bubbleText(app::ClientApp& client)
{
    return PlayerScript::textOf(client, kBubbles, "txtSpeakerContent");
}

// Whether anything of the story is on the screen: its dialogue band or full-screen text, a speech bubble (its
// window stays up, empty, between stories), a tap mark.
bool storyShown(app::ClientApp& client)
{
    for (std::string_view window : {battle::PlotDialogUI::REG_UI_NAME, battle::PlotFullScreenInfoUI::REG_UI_NAME})
        if (PlayerScript::isShown(client, window))
            return true;
    return bubbleText(client).has_value() ||
           PlayerScript::positionOf(client, PlayerScript::kStoryTaps, "clickEffect0").has_value();
}

TEST(PlotWalk, ANewAccountTapsThroughTheOpeningStoryAndTheWelcome)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    script->setTapsThroughStory(false);
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("storyteller", "storyteller-password");

    // The story battle stops at once for its plot: first the full-screen text.
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames * 2);
    script->waitForWindow(ui::WindowName::PlotFullScreenInfoUI)
        .waitFrames(20)
        .screenshot(walk.shotPath("plot-full-screen"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    std::vector<std::string> lines;
    auto readLine = [&lines](const std::string& what) {
        return [&lines, what](app::ClientApp& client) {
            const std::string line = dialogueLine(client);
            if (line.empty() || (!lines.empty() && lines.back() == line))
                return false;
            lines.push_back(line);
            return true;
        };
    };
    script->waitUntil("the guide's first line", readLine("guide"))
        .waitFrames(5)
        .screenshot(walk.shotPath("plot-dialog"))
        .tap(ui::WindowName::battlePlotDialogUI, "plotBgImage")
        .waitUntil("the slime's line", readLine("slime"))
        .screenshot(walk.shotPath("plot-dialog-right"))
        .tap(ui::WindowName::battlePlotDialogUI, "plotBgImage");

    // The bubble: the first tap finishes its typing, the second ends it.
    const std::string bubbleLine = "咕噜！不许过来！";
    std::optional<std::string> typedBeforeFirstTap;
    std::optional<std::string> typedAtFirstTap;
    script->waitUntil("a speech bubble", [](app::ClientApp& client) { return bubbleText(client).has_value(); })
        .step("the bubble before the tap",
              [&](app::ClientApp& client, std::string&) {
                  typedBeforeFirstTap = bubbleText(client);
                  return PlayerScript::Status::Done;
              })
        .tap(ui::WindowName::plotBubbleDialogUI, "txtSpeakerContent")
        .step("the bubble after the tap",
              [&](app::ClientApp& client, std::string&) {
                  typedAtFirstTap = bubbleText(client);
                  return PlayerScript::Status::Done;
              })
        .waitFrames(3)
        .screenshot(walk.shotPath("plot-bubble"))
        .tap(ui::WindowName::plotBubbleDialogUI, "txtSpeakerContent")
        .waitUntil("the guide's hint", readLine("hint"))
        .tap(ui::WindowName::battlePlotDialogUI, "plotBgImage")
        .waitFrames(5)
        .screenshot(walk.shotPath("plot-tap-mark"))
        .tap(std::string(PlayerScript::kStoryTaps), "clickEffect0")
        .waitUntil("the guide's last line", readLine("last"))
        .tap(ui::WindowName::battlePlotDialogUI, "plotBgImage");

    // The story hands the battle back; it ends in character creation.
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames * 2);
    script->waitFor(PlayerState::CreateRole);
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    bool plotOverAtCreation = false;
    script
        ->step("the story over",
               [&](app::ClientApp& client, std::string&) {
                   plotOverAtCreation = !storyShown(client);
                   return PlayerScript::Status::Done;
               })
        .tap(ui::WindowName::createRoleUI, "buttonName")
        .tap(ui::WindowName::createRoleUI, "buttonRegister")
        .waitFor(PlayerState::World)
        .waitUntil("the welcome", readLine("welcome"))
        .screenshot(walk.shotPath("plot-welcome"))
        .tap(ui::WindowName::battlePlotDialogUI, "plotBgImage")
        .waitUntil("the welcome's second line", readLine("welcome2"))
        .tap(ui::WindowName::battlePlotDialogUI, "plotBgImage")
        .waitUntil("the welcome's end", [](app::ClientApp& client) { return !storyShown(client); })
        .waitFrames(test::PlayerWalk::kFps);
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();

    const std::vector<std::string> expected = {
        "小心，史莱姆冲过来了！",   "咕噜咕噜……这片草地是我们的！",       "点击发光的地方，发动攻击！",
        "干得好！把它们都赶走吧！", "欢迎来到小镇！这里是你冒险的起点。", "先去出征营地整理阵型，再出发作战吧。"};
    EXPECT_EQ(lines, expected);
    ASSERT_TRUE(typedBeforeFirstTap);
    EXPECT_NE(*typedBeforeFirstTap, bubbleLine) << "the bubble was still typing when tapped";
    EXPECT_TRUE(bubbleLine.starts_with(*typedBeforeFirstTap)) << *typedBeforeFirstTap;
    EXPECT_EQ(typedAtFirstTap, bubbleLine) << "the first tap finished the typing";
    EXPECT_TRUE(plotOverAtCreation);
    EXPECT_FALSE(storyShown(walk.client())) << "the story stayed on the screen";
}

// The first stage opens with a story of its own: the town's welcome played in the town and never again.
TEST(PlotWalk, TheFirstStagesStoryIsItsOwn)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::newPlayer(*script, "firststage", "Firststage");
    // Every line the dialogue band shows, in order, while the script taps through the stories on the way.
    auto lines = std::make_shared<std::vector<std::string>>();
    const auto note = [lines](app::ClientApp& client) {
        const std::string line = dialogueLine(client);
        if (!line.empty() && (lines->empty() || lines->back() != line))
            lines->push_back(line);
    };
    std::size_t inTown = 0;
    const std::string camp(hud::MainMapFuncationTypeList::GO);
    script
        ->waitUntil("the welcome told and over",
                    [note, lines](app::ClientApp& client) {
                        note(client);
                        return lines->size() >= 2 && !storyShown(client);
                    })
        .step("the town's lines",
              [lines, &inTown](app::ClientApp&, std::string&) {
                  inTown = lines->size();
                  return PlayerScript::Status::Done;
              })
        .tap(PlayerScript::kTown, camp)
        .waitForWindow(ui::WindowName::ContinualSkill)
        .waitFrames(test::PlayerWalk::kFps)
        .tap(ui::WindowName::ContinualSkill, "btn_bettle")
        .waitUntil(
            "the formation closed",
            [](app::ClientApp& client) { return !PlayerScript::isShown(client, ui::WindowName::ContinualSkill); })
        .tapUntil(ui::WindowName::actMapUI, "goButton", "GO taken",
                  [note](app::ClientApp& client) {
                      note(client);
                      return storyShown(client) || PlayerScript::isShown(client, ui::WindowName::battleLoadingUI);
                  })
        .waitUntil("the stage's battle", [note](app::ClientApp& client) {
            note(client);
            return PlayerScript::isShown(client, ui::WindowName::battleLoadingUI) ||
                   PlayerScript::isShown(client, ui::WindowName::battleUI);
        });
    ASSERT_TRUE(walk.play(*script, 60000)) << walk.why();
    const std::vector<std::string> town(lines->begin(), lines->begin() + static_cast<std::ptrdiff_t>(inTown));
    const std::vector<std::string> stage(lines->begin() + static_cast<std::ptrdiff_t>(inTown), lines->end());
    EXPECT_EQ(town,
              (std::vector<std::string>{"欢迎来到小镇！这里是你冒险的起点。", "先去出征营地整理阵型，再出发作战吧。"}));
    EXPECT_EQ(stage,
              (std::vector<std::string>{"绿野小径到了，史莱姆就藏在前面的草丛里。", "咕噜！又有人来踩我们的草地了！"}));
}

} // namespace
} // namespace kv
