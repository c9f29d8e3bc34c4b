/*
 * Drives the button controls and text fields on a small test stage and checks their sounds, tints,
 * skin placement and redraw flags. Touches go through a real touch processor, so a press has to
 * hit the button's area to count. Sounds are not played but collected in a list through the UI
 * environment. Each case builds its own controls, and those that need touches are put on the stage
 * first.
 */
#include "ui/controls/KvButton.h"

#include <gtest/gtest.h>

#include "scene/textures/Texture.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "tests/kit/KitTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"

namespace kv::ui {
namespace {

using scene::TouchPhase;

// The processor holds a plain pointer to the stage, so kit is declared before it and outlives it.
// The sound list likewise outlives the environment whose callback writes to it.
class KvControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiEnvironment.buttonSounds = [this](const std::string& res) { sounds.push_back(res); };
        uiEnvironment.buttonSound = std::string();
    }
    // Places the button at 100, 100 with a size of 100 x 50. A touch at 120, 120 or 150, 130 hits
    // it, one at 400, 400 misses.
    std::shared_ptr<KvButton> placed(std::shared_ptr<KvButton> button)
    {
        button->setDefaultSkin(test::skin(0x0000FF));
        button->setDownSkin(test::skin(0x00FF00));
        button->setSize(100, 50);
        button->setX(100);
        button->setY(100);
        kit.stage->addChild(button);
        return button;
    }
    // Queues one event and advances a frame at once, so consecutive calls are handled as separate
    // steps and not merged.
    void touch(std::string_view phase, double x, double y)
    {
        processor.enqueue(1, phase, x, y);
        processor.advanceTime(1.0 / 60);
    }

    test::KitScene kit;
    scene::TouchProcessor processor{kit.stage.get()};
    std::vector<std::string> sounds;
    test::TestUiEnvironment uiEnvironment;
};

// Sliding off the button and back presses it again, so BEGAN and the second MOVED give two sounds.
// Disabling with setIsDisabled() stops neither.
TEST_F(KvControlsTest, PressSoundPlaysOnEveryTransitionIntoDown)
{
    // A button takes its sound when it is constructed, so a later change of the environment must
    // not reach this one.
    auto silent = std::make_shared<KvButton>(); // made before the sound was set
    uiEnvironment.buttonSound = "effectSound/ui/clickButton.mp3";
    auto button = placed(std::make_shared<KvButton>());
    button->setIsDisabled(true); // the look only
    touch(TouchPhase::BEGAN, 120, 120);
    touch(TouchPhase::MOVED, 400, 400);
    touch(TouchPhase::MOVED, 150, 130);
    touch(TouchPhase::ENDED, 150, 130);
    EXPECT_EQ(sounds, (std::vector<std::string>(2, "effectSound/ui/clickButton.mp3")));
    EXPECT_TRUE(silent->clickDownSound().empty());

    // The second button goes to the same spot, so the first one leaves the stage and cannot answer
    // the touches.
    button->removeFromParent();
    sounds.clear();
    auto quiet = placed(silent);
    touch(TouchPhase::BEGAN, 120, 120);
    touch(TouchPhase::ENDED, 120, 120);
    EXPECT_TRUE(sounds.empty());
}

// Disabling twice must give the same result as once.
TEST_F(KvControlsTest, DisabledTintsDefaultAndDownSkinsOnly)
{
    auto button = std::make_shared<KvButton>();
    auto up = test::skin(0x123456);
    auto down = test::skin(0xFFFFFF);
    auto hover = test::skin(0xABCDEF);
    button->setDefaultSkin(up);
    button->setDownSkin(down);
    button->setHoverSkin(hover);
    button->setIsDisabled(true);
    button->setIsDisabled(true);
    EXPECT_EQ(up->color(), 0x999999u);
    EXPECT_EQ(down->color(), 0x999999u);
    EXPECT_EQ(hover->color(), 0xABCDEFu);
    button->setIsDisabled(false);
    // The tint goes back to white, not to the 0x123456 the skin was made with, so a colour of its
    // own on a default or down skin does not survive.
    EXPECT_EQ(up->color(), 0xFFFFFFu);
    EXPECT_EQ(down->color(), 0xFFFFFFu);
}

// The button takes its size from the 40 x 20 default texture. Each skin is placed at 20, 10 with
// its pivot at its own middle, so the 60 x 30 skin overhangs evenly instead of shifting: 20 - 30 =
// -10 on the left and 20 + 30 = 50 on the right.
TEST_F(KvControlsTest, ImageButtonCentresSkinsOfDifferentSizes)
{
    auto button = std::make_shared<KvImageButton>(scene::Texture::fromColor(40, 20, 0xFF0000FF, false, 1),
                                                  scene::Texture::fromColor(60, 30, 0xFF00FF00, false, 1));
    EXPECT_EQ(button->width(), 40);
    kit.stage->addChild(button);
    button->validate();
    ASSERT_TRUE(button->currentSkin());
    EXPECT_EQ(button->currentSkin()->x(), 20);
    EXPECT_EQ(button->currentSkin()->y(), 10);
    auto badge = test::skin(0xFF0000, 4, 4);
    button->setPromptDisplay(badge);
    button->setPromptDisplay(nullptr); // keeps the badge
    EXPECT_EQ(button->promptDisplay(), badge.get());

    touch(TouchPhase::BEGAN, 10, 10);
    button->validate();
    EXPECT_EQ(button->buttonState(), "down");
    scene::DisplayObject* pressed = button->currentSkin();
    EXPECT_EQ(pressed, button->downSkin().get());
    EXPECT_EQ(pressed->x(), 20);
    EXPECT_EQ(pressed->pivotX(), 30);
    EXPECT_EQ(button->downSkin()->pivotY(), 15);
    EXPECT_EQ(button->defaultSkin()->pivotX(), 20);
    EXPECT_EQ(pressed->y(), 10);
    EXPECT_EQ(badge->x(), 20);
    touch(TouchPhase::ENDED, 10, 10);

    auto second = test::skin(0x00FF00, 4, 4);
    button->setPromptDisplay(second);
    // Setting another badge takes the old one off the button, whereas null above left it in place.
    EXPECT_EQ(badge->parent(), nullptr);
}

// A disposed field must no longer be reached, even though a pointer still keeps the object alive.
TEST_F(KvControlsTest, ALostContextRedrawsEveryLiveTextField)
{
    auto live = std::make_shared<KvTextField>(100, 20, "alive");
    auto gone = std::make_shared<KvTextField>(100, 20, "gone");
    for (auto* field : {live.get(), gone.get()}) {
        field->setText("");
        field->setText(field == live.get() ? "alive" : "gone");
    }
    live->textBounds(); // measuring redraws
    gone->textBounds();
    gone->dispose();
    // Makes sure the flag is down beforehand; otherwise the check below could pass on a redraw
    // left over from setText().
    ASSERT_FALSE(live->requiresRedraw());
    kit.gpu.host.contextCreated();
    EXPECT_TRUE(live->requiresRedraw());
    EXPECT_EQ(live->text(), "alive");
    EXPECT_FALSE(gone->requiresRedraw());
}

} // namespace
} // namespace kv::ui
