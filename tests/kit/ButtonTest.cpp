/*
 * Exercises the kit's button, its toggle and the text renderer behind its label on a small test
 * stage. Touch tests queue one phase in a touch processor and advance it by a frame, so state and
 * trigger count can be checked after each step. Setting a property only asks for a layout, so
 * skins, sizes and labels are read after validate() or a stage frame. Small subclasses override
 * the protected hooks to count layouts, watch state changes and place the skin themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/KitEventType.h"
#include "kit/TextFieldTextRenderer.h"
#include "kit/ToggleButton.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "tests/kit/KitTestSupport.h"

namespace kv::kit {
namespace {

using scene::TouchPhase;

// One scripted touch with what must hold right after it. The trigger count is a running total
// within the case, so a trigger that comes too early fails at its own step.
struct Step {
    std::string_view phase;
    double x;
    double y;
    std::string_view state; // after the step
    int triggered; // total so far
};

struct TouchCase {
    const char* what;
    bool enabled;
    std::vector<Step> steps;
};

// A 100 x 50 button at (100, 100) with a skin per state, on a stage fed by a touch processor.
class ButtonTouchTest : public ::testing::Test {
protected:
    // Members with initialisers are ready before this body runs, so the skins can be handed over
    // here. The button covers x from 100 to 200 and y from 100 to 150, which decides what counts
    // as inside in the scripts below.
    ButtonTouchTest()
    {
        button->setDefaultSkin(up);
        button->setDownSkin(down);
        button->setHoverSkin(hover);
        button->setDisabledSkin(disabled);
        button->setSize(100, 50);
        button->setX(100);
        button->setY(100);
        kit.stage->addChild(button);
        button->addEventListener(KitEventType::TRIGGERED, [this] { ++triggered; });
    }

    // One call is one frame: the phase is queued and then processed by advancing time, so the
    // button has reacted when this returns. A press and its release need the same id to be one
    // touch.
    void touch(std::string_view phase, double x, double y, int id = 1)
    {
        processor.enqueue(id, phase, x, y);
        processor.advanceTime(1.0 / 60);
    }

    // Declared before the processor, which is given a plain pointer to this stage and must not
    // outlive it.
    test::KitScene kit;
    scene::TouchProcessor processor{kit.stage.get()};
    std::shared_ptr<Button> button = std::make_shared<Button>();
    // Each state has its own skin object, and the tests compare pointers, so the colours only help
    // someone looking at the picture.
    std::shared_ptr<scene::Quad> up = test::skin(0x0000FF);
    std::shared_ptr<scene::Quad> down = test::skin(0x00FF00);
    std::shared_ptr<scene::Quad> hover = test::skin(0xFFFF00);
    std::shared_ptr<scene::Quad> disabled = test::skin(0x808080);
    int triggered = 0;
};

TEST_F(ButtonTouchTest, ScriptedTouches)
{
    const TouchCase cases[] = {
        {"press, slide off, slide back, release inside: one trigger",
         true,
         {{TouchPhase::BEGAN, 120, 120, Button::STATE_DOWN, 0},
          {TouchPhase::MOVED, 400, 400, Button::STATE_UP, 0},
          {TouchPhase::MOVED, 150, 130, Button::STATE_DOWN, 0},
          {TouchPhase::ENDED, 150, 130, Button::STATE_UP, 1}}},
        {"release outside: no trigger",
         true,
         {{TouchPhase::BEGAN, 120, 120, Button::STATE_DOWN, 0},
          {TouchPhase::MOVED, 260, 120, Button::STATE_UP, 0},
          {TouchPhase::ENDED, 260, 120, Button::STATE_UP, 0}}},
        {"a touch that began elsewhere and ends on the button does nothing",
         true,
         {{TouchPhase::BEGAN, 400, 400, Button::STATE_UP, 0},
          {TouchPhase::MOVED, 120, 120, Button::STATE_UP, 0},
          {TouchPhase::ENDED, 120, 120, Button::STATE_UP, 0}}},
        {"disabled: never down, never triggers",
         false,
         {{TouchPhase::BEGAN, 120, 120, Button::STATE_DISABLED, 0},
          {TouchPhase::ENDED, 120, 120, Button::STATE_DISABLED, 0}}},
        {"hover on a mouse, then away",
         true,
         {{TouchPhase::HOVER, 120, 120, Button::STATE_HOVER, 0},
          {TouchPhase::HOVER, 500, 500, Button::STATE_UP, 0},
          {TouchPhase::HOVER, 130, 110, Button::STATE_HOVER, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One button serves all the cases, so this is set each time. Without it the hover case
        // would inherit the disabled state of the case before.
        button->setIsEnabled(c.enabled);
        // The listener adds to one counter for the whole fixture, while the steps count from zero
        // in each case.
        triggered = 0;
        int id = 1;
        for (const auto& step : c.steps) {
            SCOPED_TRACE(std::string(step.phase));
            touch(step.phase, step.x, step.y, id);
            EXPECT_EQ(button->currentState(), step.state);
            EXPECT_EQ(triggered, step.triggered);
        }
        // The shown skin follows the state.
        button->validate();
        const std::string_view state = button->currentState();
        scene::DisplayObject* expected = state == Button::STATE_DOWN       ? down.get()
                                         : state == Button::STATE_HOVER    ? hover.get()
                                         : state == Button::STATE_DISABLED ? disabled.get()
                                                                           : up.get();
        EXPECT_EQ(button->currentSkin(), expected);
        // A mouse hover must not leak into the next case.
        touch(TouchPhase::HOVER, 900, 600, id);
        ++id;
    }
}

TEST_F(ButtonTouchTest, MinimumTouchAreaGrowsAroundTheButton)
{
    // The button is 100 wide, so 160 adds 30 on each side and touches count from x 70 to 230. The
    // touch at 85 lies 15 outside the visible edge and still presses and triggers.
    button->setMinTouchWidth(160); // 30 beyond each side
    touch(TouchPhase::BEGAN, 85, 120);
    EXPECT_EQ(button->currentState(), Button::STATE_DOWN);
    touch(TouchPhase::ENDED, 85, 120);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTouchTest, AToggleFlipsOnTriggerAndShowsItsSelectedSkin)
{
    auto toggle = std::make_shared<ToggleButton>();
    auto selected = test::skin(0xFF00FF);
    toggle->setDefaultSkin(up);
    toggle->setDefaultSelectedSkin(selected);
    toggle->setSize(100, 50);
    // At (0, 300) the toggle is clear of the fixture's button, so the touch at (10, 310) reaches
    // the toggle alone.
    toggle->setY(300);
    kit.stage->addChild(toggle);
    int changes = 0;
    toggle->addEventListener(KitEventType::CHANGE, [&] { ++changes; });
    touch(TouchPhase::BEGAN, 10, 310);
    touch(TouchPhase::ENDED, 10, 310);
    // The flip happens on release, but the selected skin appears only after a layout, so the
    // toggle is validated before its skin is read.
    toggle->validate();
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(toggle->currentSkin(), selected.get());
}

TEST(Button, SkinLookupFallsBackFromSelectedStateToDefault)
{
    test::KitScene kit;
    auto button = std::make_shared<Button>();
    auto normal = test::skin(1);
    auto selectedDown = test::skin(2);
    // Only the default and the selected down skin are given. While selected and up, the button
    // must not borrow the down skin, and while disabled it finds nothing of its own either, so
    // both cases end at the default.
    button->setDefaultSkin(normal);
    button->setSelectedDownSkin(selectedDown);
    button->setIsSelected(true);
    button->validate();
    EXPECT_EQ(button->currentSkin(), normal.get()) << "selected up: no selected skin, so the default";
    button->setIsEnabled(false);
    button->validate();
    EXPECT_EQ(button->currentSkin(), normal.get());
}

// Counts layout passes.
class CountingButton : public Button {
public:
    int layouts = 0;

protected:
    // Counts and then passes on to the real layout, so the counted button still measures and draws
    // as usual.
    void draw() override
    {
        ++layouts;
        Button::draw();
    }
};

TEST(Button, TenPropertyWritesInAFrameCostOneLayoutPass)
{
    test::KitScene kit;
    auto button = std::make_shared<CountingButton>();
    button->setDefaultSkin(test::skin(0x3366CC));
    kit.stage->addChild(button);
    // The first frame lays the new button out once, which gives the later counts a known start.
    kit.frame();
    ASSERT_EQ(button->layouts, 1);

    // Ten different properties are written between two frames. Each one asks for a layout, and all
    // the requests must be met by the single pass of the next frame.
    button->setLabel("Ten");
    button->setPaddingTop(4);
    button->setPaddingRight(6);
    button->setPaddingBottom(4);
    button->setPaddingLeft(6);
    button->setGap(3);
    button->setLabelOffsetX(2);
    button->setMinWidth(80);
    button->setFontSize(18);
    button->setIsSelected(true);
    EXPECT_EQ(button->layouts, 1) << "writes lay nothing out";
    kit.frame();
    EXPECT_EQ(button->layouts, 2);
    kit.frame();
    EXPECT_EQ(button->layouts, 2) << "nothing changed: no layout";
    // Equal to the layout count, so no validation ran without a layout and the layout did not ask
    // for another one itself.
    EXPECT_EQ(button->validationCount(), 2);
}

TEST(Button, MeasuresItselfFromSkinAndLabel)
{
    test::KitScene kit;
    auto button = std::make_shared<Button>();
    button->setDefaultSkin(test::skin(0x3366CC, 40, 30));
    button->setPaddingLeft(10);
    button->setPaddingRight(10);
    button->setPaddingTop(5);
    button->setPaddingBottom(5);
    kit.stage->addChild(button);
    button->validate();
    // The paddings of 10 and 5 are already set but add nothing while there is no label, so the
    // skin's 40 x 30 is the result.
    EXPECT_EQ(button->actualWidth(), 40) << "no label: the skin's size";
    EXPECT_EQ(button->actualHeight(), 30);

    button->setLabel("A rather long label for a button");
    button->validate();
    TextFieldTextRenderer* label = button->labelTextRenderer();
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->actualWidth(), 40);
    // With a label the width is the text plus 10 on both sides. The height is the larger of the
    // skin's 30 and the text plus 5 above and below, so a low text still leaves the button 30
    // high.
    EXPECT_DOUBLE_EQ(button->actualWidth(), label->actualWidth() + 20);
    EXPECT_DOUBLE_EQ(button->actualHeight(), std::max(30.0, label->actualHeight() + 10));
    EXPECT_DOUBLE_EQ(button->currentSkin()->width(), button->actualWidth()) << "the skin is stretched to fit";

    button->setMinHeight(200);
    button->validate();
    EXPECT_EQ(button->actualHeight(), 200);
    // The minimum height is still 200 at this point, yet the height given here is 20 and is kept.
    button->setSize(50, 20);
    button->validate();
    EXPECT_EQ(button->actualWidth(), 50) << "an explicit size wins over the minimum";
    EXPECT_EQ(button->actualHeight(), 20);
}

TEST(Button, FontSizeIsGivenToTheLabelWhenCreatedAndWinsOverTheTextFormat)
{
    test::KitScene kit;
    auto button = std::make_shared<Button>();
    platform::TextFormat format;
    format.font = "DejaVu Sans";
    // Differs from the font size of 20 set below, so the label's size shows which of the two was
    // used. Font name and embedding come through the label properties untouched.
    format.size = 32;
    button->defaultLabelProperties().textFormat = format;
    button->defaultLabelProperties().embedFonts = true;
    // No label exists yet, so the button has to keep the size and hand it over once the factory
    // has made the label.
    button->setFontSize(20);
    int made = 0;
    // Counts how often a label is made. The factory must be set before the first validation, which
    // is when the label is created.
    button->setLabelFactory([&] {
        ++made;
        return std::make_shared<TextFieldTextRenderer>();
    });
    button->setLabel("OK");
    kit.stage->addChild(button);
    button->validate();
    ASSERT_EQ(made, 1);
    TextFieldTextRenderer* label = button->labelTextRenderer();
    EXPECT_EQ(label->fontSize(), 20);
    EXPECT_TRUE(label->embedFonts());
    EXPECT_EQ(label->textFormat().font, "DejaVu Sans");
    button->validate();
    EXPECT_EQ(made, 1) << "one label for the button's life";
}

TEST(Button, LabelOffsetShiftsTheCentredLabel)
{
    test::KitScene kit;
    auto a = std::make_shared<Button>();
    auto b = std::make_shared<Button>();
    // Both buttons get the same caption and size, so the offset is the only difference and the
    // test needs no knowledge of where a centred label lies.
    for (auto& button : {a, b}) {
        button->setLabel("Tab");
        button->setSize(200, 60);
        kit.stage->addChild(button);
    }
    b->setLabelOffsetX(6);
    a->validate();
    b->validate();
    EXPECT_DOUBLE_EQ(b->labelTextRenderer()->x(), a->labelTextRenderer()->x() + 6);
}

TEST(Button, ACaptionTooLongForAFixedWidthIsDrawnSmallerInsideIt)
{
    test::KitScene kit;
    struct Case {
        const char* label;
        double width;
        bool shrinks;
    };
    for (const Case& c : {Case{"OK", 200, false}, Case{"A caption far longer than its button", 120, true}}) {
        auto button = std::make_shared<Button>();
        button->setLabel(c.label);
        button->setSize(c.width, 40);
        kit.stage->addChild(button);
        button->validate();
        const TextFieldTextRenderer* label = button->labelTextRenderer();
        // The label's own width does not include its scale, so the width seen on screen is the
        // product of the two.
        const double drawn = label->actualWidth() * label->scaleX();
        EXPECT_EQ(label->scaleX() < 1.0, c.shrinks) << c.label;
        // Both directions shrink by the same factor, so the letters keep their shape.
        EXPECT_DOUBLE_EQ(label->scaleX(), label->scaleY()) << c.label;
        EXPECT_LE(drawn, c.width) << c.label;
        // The middle of the drawn text must lie at half the button's width, for example 60 for the
        // 120 wide button, which fails if the position is computed from the unscaled width.
        EXPECT_NEAR(label->x() + drawn / 2, c.width / 2, 0.01) << c.label << ": still centred";
    }
    // Measured from its label, a button is as wide as the caption: nothing to shrink.
    auto sized = std::make_shared<Button>();
    sized->setLabel("A caption far longer than its button");
    kit.stage->addChild(sized);
    sized->validate();
    EXPECT_EQ(sized->labelTextRenderer()->scaleX(), 1.0);
}

// A subclass that hooks the state setter (a press sound, say) and places its skin itself.
class HookedButton : public Button {
public:
    int downs = 0;
    using Button::setSizeInternal;

protected:
    // A state set again to the same value is dropped before it is counted. The count looks at the
    // state after the base call, so it follows what the button really became and not what was
    // asked for.
    void setCurrentState(std::string_view value) override
    {
        if (value == currentState())
            return;
        Button::setCurrentState(value);
        if (currentState() == STATE_DOWN)
            ++downs;
    }
    // Replaces the stretching of the base class, which is not called, so the skin keeps its size
    // and its origin moves to the middle. The null check is needed because a button may have no
    // skin, as in the touch test below.
    void scaleSkin() override
    {
        if (scene::DisplayObject* skin = currentSkin()) {
            skin->setX(actualWidth() * 0.5);
            skin->setY(actualHeight() * 0.5);
        }
    }
};

TEST_F(ButtonTouchTest, EveryTransitionIntoDownReachesTheStateSetterOfASubclass)
{
    auto hooked = std::make_shared<HookedButton>();
    // This button has no skin, so its touch area comes from the size set here: y from 300 to 350.
    // The move to 500 leaves it and the move to 320 comes back, which makes the second press.
    hooked->setSize(100, 50);
    hooked->setY(300);
    kit.stage->addChild(hooked);
    touch(TouchPhase::BEGAN, 10, 310);
    touch(TouchPhase::MOVED, 10, 500);
    touch(TouchPhase::MOVED, 10, 320);
    touch(TouchPhase::ENDED, 10, 320);
    EXPECT_EQ(hooked->downs, 2) << "pressed, slid off, slid back on";
}

TEST(Button, ASubclassPlacesItsSkinAndSetsItsOwnSize)
{
    test::KitScene kit;
    auto button = std::make_shared<HookedButton>();
    auto image = test::skin(0xFF0000, 30, 20);
    button->setDefaultSkin(image);
    // Returns whether the size changed: true for the first call, and false for the second with the
    // same values.
    EXPECT_TRUE(button->setSizeInternal(80, 40, true));
    EXPECT_EQ(button->actualWidth(), 80) << "at once, before any layout";
    EXPECT_FALSE(button->setSizeInternal(80, 40, true));
    kit.stage->addChild(button);
    // An explicit size replaces the 80 x 40 set from inside. After the frame the skin sits at half
    // of 90 and half of 50, so at 45 and 25.
    button->setSize(90, 50);
    kit.frame();
    EXPECT_EQ(image->x(), 45) << "centred, not stretched";
    EXPECT_EQ(image->y(), 25);
    EXPECT_EQ(image->width(), 30);
}

TEST(Button, DisposingDisposesEverySkinItHolds)
{
    test::KitScene kit;
    auto button = std::make_shared<Button>();
    auto shown = test::skin(1);
    auto hidden = test::skin(2);
    // A disposed object drops its listeners: a listener that is gone afterwards tells disposal apart.
    shown->addEventListener("probe", [] {});
    hidden->addEventListener("probe", [] {});
    button->setDefaultSkin(shown);
    // The button stays up, so this skin is never put on show. Disposing only the displayed
    // children would miss it, and the button has to dispose of the skins it merely holds as well.
    button->setDownSkin(hidden);
    button->validate();
    // The test keeps its own pointers to both skins, so they can still be asked about their
    // listeners after the button is gone.
    button->dispose();
    EXPECT_FALSE(shown->hasEventListener("probe"));
    EXPECT_FALSE(hidden->hasEventListener("probe"));
}

TEST(TextFieldTextRenderer, PassesFormatFiltersAndFontSizeToItsTextField)
{
    test::KitScene kit;
    auto label = std::make_shared<TextFieldTextRenderer>();
    platform::TextFormat format;
    format.font = "DejaVu Sans";
    format.size = 32;
    format.color = 0xF5E1AB;
    format.bold = true;
    label->setTextFormat(format);
    label->setNativeFilters({platform::TextFilter::glow(0x482400, 1, 3, 3, 20, 1)});
    label->setText("Glow");
    kit.stage->addChild(label);
    label->validate();
    scene::TextField* field = label->textField();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isRenderedText());
    // No font size was set on the renderer, so the 32 of the text format is used until
    // setFontSize(16) below takes over from it.
    EXPECT_EQ(field->fontSize(), 32);
    EXPECT_EQ(field->color(), 0xF5E1ABu);
    EXPECT_TRUE(field->bold());
    ASSERT_EQ(field->nativeFilters().size(), 1u);
    EXPECT_EQ(field->nativeFilters()[0].color, 0x482400u);
    EXPECT_GT(label->actualWidth(), 0);
    const double wide = label->actualWidth();
    // The field pointer taken before is used again after this, so the renderer has to update its
    // existing text field and not replace it. The width must be measured again as well.
    label->setFontSize(16);
    label->validate();
    EXPECT_EQ(field->fontSize(), 16);
    EXPECT_LT(label->actualWidth(), wide) << "smaller text measures smaller";
}

} // namespace
} // namespace kv::kit
