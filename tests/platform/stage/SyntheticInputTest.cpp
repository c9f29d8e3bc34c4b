#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/stage/SdlStage.h"
#include "platform/stage/SyntheticInput.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbDisplay.h"

namespace kv::platform {
namespace {

// Made-up input goes to the X server and comes back to the stage through the window's event queue: one pump
// after each call hands it over, in order, with the key codes and texts a real keyboard gives.
TEST(SyntheticInput, ClicksKeysAndTypingReachTheStageThroughTheWindow)
{
    tests::XvfbDisplay display;
    KV_GPU_OR_SKIP(display.available(), display.reason());
    ManualLoop loop;
    std::string reason;
    auto stage = SdlStage::create(
        loop, 320, 240, 0, [](const GlesContext::WindowTarget*) { return kv::test::recordingSurface; }, "input",
        &reason);
    ASSERT_NE(stage, nullptr) << reason;
    auto input = SyntheticInput::forWindow(stage->nativeWindow(), &reason);
    ASSERT_NE(input, nullptr) << reason;

    std::vector<NativeTouch> touches;
    std::vector<NativeKey> keys;
    std::string text;
    stage->onTouch.connect([&](const NativeTouch& touch) {
        if (touch.kind != NativeTouch::Kind::MouseMove)
            touches.push_back(touch);
    });
    stage->onKey.connect([&](NativeKey& key) {
        if (key.keyCode != KeyCode::CONTROL && key.keyCode != KeyCode::SHIFT)
            keys.push_back(key);
    });
    stage->onTextInput.connect([&](const std::string& typed) { text += typed; });
    stage->pumpEvents(); // the window's own start-up events

    input->moveTo(40, 30);
    input->press();
    stage->pumpEvents();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].kind, NativeTouch::Kind::MouseDown);
    EXPECT_EQ(touches[0].x, 40);
    EXPECT_EQ(touches[0].y, 30);
    input->moveTo(200, 100);
    input->release();
    stage->pumpEvents();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[1].kind, NativeTouch::Kind::MouseUp);
    EXPECT_EQ(touches[1].x, 200);
    EXPECT_EQ(touches[1].y, 100);

    stage->startTextInput();
    // Shifted letters and signs, a doubled letter (no key repeat made of it) and a space.
    EXPECT_TRUE(input->type("Ab-C_ss 9!"));
    stage->pumpEvents();
    EXPECT_EQ(text, "Ab-C_ss 9!");
    // Nothing a keyboard has no key for, and nothing of the rest either.
    EXPECT_FALSE(input->type("ok\u00e9"));
    stage->pumpEvents();
    EXPECT_EQ(text, "Ab-C_ss 9!");

    keys.clear();
    EXPECT_TRUE(input->key(KeyCode::BACKSPACE));
    EXPECT_TRUE(input->key('A', true));
    stage->pumpEvents();
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].keyCode, KeyCode::BACKSPACE);
    EXPECT_TRUE(keys[0].down);
    EXPECT_FALSE(keys[1].down);
    EXPECT_EQ(keys[2].keyCode, static_cast<std::uint32_t>('A'));
    EXPECT_TRUE(keys[2].ctrlKey);
    EXPECT_FALSE(keys[3].down);
    EXPECT_EQ(text, "Ab-C_ss 9!") << "Ctrl+A typed no text";
    EXPECT_FALSE(input->key(0x7FFF));
}

} // namespace
} // namespace kv::platform
