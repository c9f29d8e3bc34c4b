#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Utf16.h"
#include "kit/KitEventType.h"
#include "kit/TextInput.h"
#include "platform/EventLoop.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/stage/NativeInput.h"
#include "platform/stage/NativeStage.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "tests/kit/KitTestSupport.h"
#include "tests/support/TestSupport.h"

namespace kv::kit {
namespace {

namespace Key = platform::KeyCode;
using scene::TouchPhase;

// A 200 x 40 input at (100, 100) fed by a scripted native stage.
class TextInputTest : public ::testing::Test {
protected:
    TextInputTest()
    {
        input->setNativeStage(&native);
        input->setSize(200, 40);
        input->setX(100);
        input->setY(100);
        input->addEventListener(KitEventType::CHANGE, [this] { ++changes; });
        kit.stage->addChild(input);
        input->validate();
    }

    // Types each character as its own committed text, as a keyboard does.
    void type(std::string_view text)
    {
        std::size_t offset = 0;
        while (offset < text.size()) {
            const std::size_t start = offset;
            base::decodeUtf8(text, offset);
            native.textInput(std::string(text.substr(start, offset - start)));
        }
    }

    void press(std::uint32_t keyCode, bool ctrl = false, bool shift = false)
    {
        platform::NativeKey key;
        key.keyCode = keyCode;
        key.ctrlKey = ctrl;
        key.shiftKey = shift;
        native.key(key);
    }

    void tap(double x, double y)
    {
        processor.enqueue(1, TouchPhase::BEGAN, x, y);
        processor.advanceTime(1.0 / 60);
        processor.enqueue(1, TouchPhase::ENDED, x, y);
        processor.advanceTime(1.0 / 60);
    }

    // The native stage outlives the stage, whose controls may still listen to it.
    platform::ManualLoop loop;
    platform::NativeStage native{loop, 960, 640, 0, kv::test::recordingSurface};
    test::KitScene kit;
    scene::TouchProcessor processor{kit.stage.get()};
    std::shared_ptr<TextInput> input = std::make_shared<TextInput>();
    int changes = 0;
};

TEST_F(TextInputTest, TypingStopsAtMaxCharsCountedInUtf16Units)
{
    struct Case {
        const char* what;
        std::int32_t maxChars;
        std::string_view typed;
        std::string_view kept;
    };
    const Case cases[] = {
        {"latin", 5, "abcdefg", "abcde"},
        {"Chinese: one unit each", 3, "\u4f60\u597d\u4e16\u754c", "\u4f60\u597d\u4e16"},
        {"a character outside the basic plane takes two and is never split", 3, "ab\U0001F600c", "abc"},
        {"outside the basic plane, fitting", 4, "a\U0001F600\U0001F600", "a\U0001F600z"},
        {"no limit", 0, "\u4f60\u597dabc", "\u4f60\u597dabc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        input->setFocus(true);
        input->setText("");
        input->setMaxChars(c.maxChars);
        type(c.typed);
        if (std::string_view(c.kept).ends_with('z') && c.maxChars == 4)
            type("z");
        EXPECT_EQ(input->text(), c.kept);
        // Once full, more typing changes nothing.
        changes = 0;
        if (c.maxChars > 0 && base::utf16Length(c.kept) == static_cast<std::size_t>(c.maxChars)) {
            type("z");
            EXPECT_EQ(input->text(), c.kept);
            EXPECT_EQ(changes, 0);
        }
        input->setFocus(false);
    }
}

TEST_F(TextInputTest, EditingKeysWorkInTheMiddle)
{
    input->setFocus(true);
    type("abcd");
    press(Key::LEFT);
    press(Key::LEFT);
    press(Key::BACKSPACE);
    EXPECT_EQ(input->text(), "acd");
    EXPECT_EQ(input->selectionBeginIndex(), 1);
    press(Key::DELETE);
    EXPECT_EQ(input->text(), "ad");
    press(Key::HOME);
    type("X");
    press(Key::END);
    type("Y");
    EXPECT_EQ(input->text(), "XadY");
    // Shift grows a selection; typing replaces it.
    press(Key::LEFT, false, true);
    press(Key::LEFT, false, true);
    EXPECT_EQ(input->selectionBeginIndex(), 2);
    EXPECT_EQ(input->selectionEndIndex(), 4);
    type("\u4f60");
    EXPECT_EQ(input->text(), "Xa\u4f60");
    // A character outside the basic plane goes in one backspace.
    type("\U0001F600");
    press(Key::BACKSPACE);
    EXPECT_EQ(input->text(), "Xa\u4f60");
}

TEST_F(TextInputTest, AHeldKeyRepeats)
{
    input->setFocus(true);
    type("abcd");
    for (int i = 0; i < 3; ++i) {
        platform::NativeKey key;
        key.keyCode = Key::BACKSPACE;
        key.repeat = i > 0;
        native.key(key);
    }
    platform::NativeKey up;
    up.down = false;
    up.keyCode = Key::BACKSPACE;
    native.key(up);
    EXPECT_EQ(input->text(), "a");
}

TEST_F(TextInputTest, APasswordShowsBulletsButKeepsTheText)
{
    input->setDisplayAsPassword(true);
    input->setFocus(true);
    type("pa\u4f60\U0001F600");
    input->validate();
    EXPECT_EQ(input->text(), "pa\u4f60\U0001F600");
    EXPECT_EQ(input->displayedText(), "\u2022\u2022\u2022\u2022");
    // Nor does it go to the clipboard.
    native.setClipboardText("before");
    press('A', true);
    press('C', true);
    EXPECT_EQ(native.clipboardText(), "before");
}

TEST_F(TextInputTest, ThePromptShowsOnlyWhenEmptyAndUnfocused)
{
    input->setPrompt("Name");
    struct Case {
        std::string_view text;
        bool focused;
        bool shown;
    };
    const Case cases[] = {{"", false, true}, {"", true, false}, {"x", false, false}, {"x", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.focused ? " focused" : " unfocused"));
        input->setText(c.text);
        input->setFocus(c.focused);
        input->validate();
        EXPECT_EQ(input->isPromptShown(), c.shown);
    }
}

TEST_F(TextInputTest, ACompositionShowsButCommitsOnlyWhenConfirmed)
{
    input->setFocus(true);
    type("a");
    native.textEditing("ni", 2);
    input->validate();
    EXPECT_EQ(input->text(), "a");
    EXPECT_EQ(input->composition(), "ni");
    EXPECT_EQ(input->displayedText(), "ani");
    EXPECT_EQ(changes, 1);
    // Keys belong to the input method while it composes.
    press(Key::BACKSPACE);
    EXPECT_EQ(input->text(), "a");
    native.textEditing("\u4f60", 1);
    native.textInput("\u4f60");
    input->validate();
    EXPECT_EQ(input->text(), "a\u4f60");
    EXPECT_EQ(input->composition(), "");
    EXPECT_EQ(input->displayedText(), "a\u4f60");
    EXPECT_EQ(changes, 2);
}

TEST_F(TextInputTest, PasteIsClippedToMaxCharsAndReplacesTheSelection)
{
    input->setMaxChars(6);
    input->setFocus(true);
    type("ab");
    native.setClipboardText("123456789");
    press('V', true);
    EXPECT_EQ(input->text(), "ab1234");
    press(Key::HOME);
    press(Key::RIGHT, false, true);
    press('X', true);
    EXPECT_EQ(native.clipboardText(), "a");
    EXPECT_EQ(input->text(), "b1234");
    native.setClipboardText("line\none");
    press('V', true);
    EXPECT_EQ(input->text(), "lb1234") << "control characters dropped, the rest clipped";
}

TEST_F(TextInputTest, MarkupTypedStaysText)
{
    input->setWidth(600);
    input->setFocus(true);
    const std::string_view typed = "<b>x</b> &amp; <font color='#ff0000'>y";
    type(typed);
    input->validate();
    EXPECT_EQ(input->text(), typed);
    EXPECT_EQ(input->displayedText(), typed);
    EXPECT_FALSE(input->textField()->isHtml());
}

TEST_F(TextInputTest, FocusFollowsTapsAndGatesTheKeyboard)
{
    std::vector<std::string> events;
    input->addEventListener(KitEventType::FOCUS_IN, [&] { events.push_back("in"); });
    input->addEventListener(KitEventType::FOCUS_OUT, [&] { events.push_back("out"); });
    input->addEventListener(TextInput::ENTER, [&] { events.push_back("enter"); });
    type("ignored");
    EXPECT_EQ(input->text(), "");
    tap(150, 120);
    EXPECT_TRUE(input->hasFocus());
    EXPECT_TRUE(native.isTextInputActive());
    type("ok");
    press(Key::ENTER);
    input->validate();
    EXPECT_TRUE(input->caret()->visible());
    tap(600, 500);
    EXPECT_FALSE(input->hasFocus());
    EXPECT_FALSE(native.isTextInputActive());
    input->validate();
    EXPECT_FALSE(input->caret()->visible());
    type("late");
    EXPECT_EQ(input->text(), "ok");
    EXPECT_EQ(events, (std::vector<std::string>{"in", "enter", "out"}));
}

TEST_F(TextInputTest, TheCaretMovesRightAsTextIsTyped)
{
    input->setFocus(true);
    input->validate();
    const double empty = input->caret()->x();
    type("abc");
    input->validate();
    const double after = input->caret()->x();
    EXPECT_GT(after, empty);
    press(Key::HOME);
    input->validate();
    EXPECT_EQ(input->caret()->x(), empty);
}

TEST_F(TextInputTest, ALongTextShowsTheWindowAroundTheCaret)
{
    input->setFocus(true);
    std::string typed;
    for (int i = 0; i < 100; ++i)
        typed += std::to_string(i % 10) + "abcd";
    type(typed);
    input->validate();
    EXPECT_EQ(input->text(), typed);
    EXPECT_LT(input->displayedText().size(), typed.size());
    EXPECT_TRUE(typed.ends_with(input->displayedText().substr(0, 20)) ||
                typed.find(input->displayedText().substr(0, 20)) != std::string::npos);
    EXPECT_GT(input->caret()->x(), 4);
    EXPECT_LE(input->caret()->x(), 200);
    press(Key::HOME);
    input->validate();
    EXPECT_TRUE(input->displayedText().starts_with("0abcd1abcd"));
    EXPECT_EQ(input->caret()->x(), 4);
}

TEST_F(TextInputTest, BackgroundSkinFollowsStateAndTheEditorColourReachesTheText)
{
    auto normal = test::skin(0x111111);
    auto focused = test::skin(0x222222);
    auto disabled = test::skin(0x333333);
    input->setBackgroundSkin(normal);
    input->setBackgroundFocusedSkin(focused);
    input->setBackgroundDisabledSkin(disabled);
    TextEditorProperties properties;
    properties.color = 0xFFFFFF;
    input->setTextEditorProperties(properties);
    input->validate();
    EXPECT_EQ(input->currentBackground(), normal.get());
    EXPECT_EQ(input->textField()->color(), 0xFFFFFFu);
    input->setFocus(true);
    input->validate();
    EXPECT_EQ(input->currentBackground(), focused.get());
    input->setIsEnabled(false);
    input->validate();
    EXPECT_FALSE(input->hasFocus());
    EXPECT_EQ(input->currentBackground(), disabled.get());
    EXPECT_EQ(normal->width(), 200);
}

} // namespace
} // namespace kv::kit
