/*
 * Checks how a stage hands on text input, with direct calls in place of a keyboard. Committed text
 * and text still being composed leave through separate signals, and the clipboard gives back what
 * was put in. The key codes of the editing keys are checked apart from this, without a stage.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/stage/NativeStage.h"
#include "platform/stage/SdlStage.h"
#include "tests/support/TestSupport.h"

namespace kv::platform {
namespace {

TEST(NativeStageTextInput, ScriptedTextAndCompositionReachTheHandlers)
{
    ManualLoop loop;
    NativeStage stage(loop, 640, 480, 0, kv::test::recordingSurface);
    std::vector<std::string> committed;
    std::vector<std::pair<std::string, std::int32_t>> composing;
    stage.onTextInput.connect([&](const std::string& text) { committed.push_back(text); });
    stage.onTextEditing.connect(
        [&](const std::string& text, std::int32_t cursor) { composing.emplace_back(text, cursor); });
    EXPECT_FALSE(stage.isTextInputActive());
    stage.startTextInput();
    EXPECT_TRUE(stage.isTextInputActive());
    stage.textEditing("ni", 2);
    // An empty composition is passed on as an event of its own, so a field showing "ni" can clear
    // it before the committed character arrives.
    stage.textEditing("", 0);
    stage.textInput("\u4f60");
    stage.stopTextInput();
    EXPECT_FALSE(stage.isTextInputActive());
    EXPECT_EQ(committed, std::vector<std::string>{"\u4f60"});
    EXPECT_EQ(composing, (std::vector<std::pair<std::string, std::int32_t>>{{"ni", 2}, {"", 0}}));
    stage.setClipboardText("copied");
    EXPECT_EQ(stage.clipboardText(), "copied");
}

TEST(NativeStageTextInput, EditingKeysHaveTheirCodes)
{
    // The pair for v shows that a letter has its capital's code even without Shift, so a key code
    // does not tell which case was typed.
    const std::pair<std::int32_t, std::uint32_t> cases[] = {
        {SDLK_BACKSPACE, KeyCode::BACKSPACE}, {SDLK_DELETE, KeyCode::DELETE},
        {SDLK_LEFT, KeyCode::LEFT},           {SDLK_RIGHT, KeyCode::RIGHT},
        {SDLK_HOME, KeyCode::HOME},           {SDLK_END, KeyCode::END},
        {SDLK_RETURN, KeyCode::ENTER},        {SDLK_v, 'V'},
    };
    for (const auto& [sdl, code] : cases)
        EXPECT_EQ(SdlStage::keyCodeOf(sdl), code) << sdl;
}

} // namespace
} // namespace kv::platform
