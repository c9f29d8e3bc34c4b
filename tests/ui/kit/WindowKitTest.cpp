/*
 * Drives layout pictures, UI juggler holds and a trailing health bar through their public calls
 * and checks what comes out. The fixture sets the juggler up before each of its tests, and the
 * tests push time on by hand through advanceTime and advanceBleed, so no result hangs on a real
 * clock. The bar test needs neither atlas nor juggler, so it runs outside the fixture and reads
 * the last drawn values from a recording subclass.
 */
#include "ui/kit/WindowKit.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/JugglerManager.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "tests/support/TestRun.h"
#include "tests/ui/widgets/WidgetTestSupport.h"
#include "ui/controls/KvImageButton.h"
#include "ui/kit/TrailingBar.h"
#include "ui/layout/LayoutChild.h"
#include "ui/texture/UITextureCache.h"

namespace kv::ui {
namespace {

using engine::JugglerManager;

constexpr std::string_view kAtlas = "ui/Common/common.atf";

// The key is a parameter because the two builders are fed differently: childImage gets its frame
// name under "imageName", childImageButton under "imageType".
LayoutChild imageChild(const char* key, const char* frame, double width, double height)
{
    LayoutChild child;
    child.name = "picture";
    child.width = width;
    child.height = height;
    child.params[std::string(key)] = std::string(frame);
    return child;
}

class WindowKitTest : public ::testing::Test {
protected:
    void SetUp() override { JugglerManager::initJuggler(); }

    // Members are built in this order before SetUp runs and destroyed in reverse, so the run ends
    // while the atlas still exists.
    test::WidgetAtlas atlas;
    kv::test::UiRun m_run;
};

// A window stays whole when its atlas lacks a frame: the picture is the empty texture, at the layout's size.
TEST_F(WindowKitTest, ALayoutPictureFallsBackToTheEmptyTextureAtTheChildsSize)
{
    struct Case {
        const char* what;
        std::string_view atlas;
        const char* frame;
        WindowKit::Size size;
        bool found;
        double width, height;
    };
    // The layout asks for 40 x 30. Only the Size::Frame row departs from it, taking the 20 x 20 of
    // "star" itself; both missing cases must still fill 40 x 30.
    const Case cases[] = {
        {"frame at the child's size", kAtlas, "star", WindowKit::Size::Child, true, 40, 30},
        {"frame at its own size", kAtlas, "star", WindowKit::Size::Frame, true, 20, 20},
        {"missing frame", kAtlas, "noSuchFrame", WindowKit::Size::Child, false, 40, 30},
        {"missing atlas", "ui/none/none.atf", "star", WindowKit::Size::Child, false, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = WindowKit::childImage(c.atlas, imageChild("imageName", c.frame, 40, 30), c.size);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->texture() == UITextureCache::emptyTexture(), !c.found);
        EXPECT_DOUBLE_EQ(image->width(), c.width);
        EXPECT_DOUBLE_EQ(image->height(), c.height);
    }
    auto button = WindowKit::childImageButton(kAtlas, imageChild("imageType", "noSuchFrame", 40, 30));
    EXPECT_NE(button, nullptr) << "a button without its picture is still a button";
}

struct Counter : scene::IAnimatable {
    void advanceTime(double time) override { total += time; }
    double total = 0;
};

// The juggler never keeps a held object alive, and the hold's end takes it off.
TEST_F(WindowKitTest, AHoldAdvancesItsObjectOnlyWhileBothLive)
{
    scene::Juggler* juggler = JugglerManager::uiJuggler();
    ASSERT_NE(juggler, nullptr);
    auto counter = std::make_shared<Counter>();
    {
        UiJugglerHold hold;
        hold.start(counter);
        EXPECT_TRUE(hold.running());
        juggler->advanceTime(0.5);
        EXPECT_DOUBLE_EQ(counter->total, 0.5);
        hold.stop();
        juggler->advanceTime(0.5);
        EXPECT_DOUBLE_EQ(counter->total, 0.5) << "stopped";
        // Started again so that the closing brace, not stop(), is what ends this hold.
        hold.start(counter);
    }
    juggler->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(counter->total, 0.5) << "the hold ended";
    // Declared outside the block, so it is still started when the block drops the last owner of
    // its object.
    UiJugglerHold hold;
    {
        auto gone = std::make_shared<Counter>();
        hold.start(gone);
    }
    juggler->advanceTime(0.5); // the object went first: skipped, nothing touched
    auto tween = std::make_shared<Counter>();
    WindowKit::startOnUiJuggler(tween);
    juggler->advanceTime(0.25);
    WindowKit::stopOnUiJuggler(tween);
    juggler->advanceTime(0.25);
    EXPECT_DOUBLE_EQ(tween->total, 0.25);
}

// The HP value and its trailing mark, as both battle bars draw them.
class RecordingBar : public TrailingBar {
public:
    using TrailingBar::TrailingBar;
    // -1 lies outside the 0 to 100 range, so an expected value can only come from a draw call.
    double hp = -1, bleed = -1;

private:
    void drawHp(double per) override { hp = per; }
    void drawBleed(double per) override { bleed = per; }
};

TEST(TrailingBar, TheMarkFollowsTheValueDownAndJumpsUp)
{
    RecordingBar whole(TrailingBar::Percent::Whole), exact(TrailingBar::Percent::Exact);
    for (RecordingBar* bar : {&whole, &exact}) {
        bar->resetHP(3000);
        EXPECT_EQ(bar->hp, 100);
        EXPECT_EQ(bar->bleed, 100);
        bar->setHP(-1);
    }
    EXPECT_EQ(whole.hp, 99) << "truncated";
    EXPECT_NEAR(exact.hp, 2999.0 / 30, 1e-9);
    // setHP takes a change, not a new value: 2999 - 1499 leaves 1500 of 3000, which draws 50. The
    // mark stays at 100, so the gap is 50 points and one second of advanceBleed closes it.
    exact.setHP(-2999 + 1500);
    EXPECT_DOUBLE_EQ(exact.hp, 50);
    EXPECT_DOUBLE_EQ(exact.bleed, 100) << "the mark trails";
    exact.advanceBleed(1);
    EXPECT_DOUBLE_EQ(exact.bleed, 50) << "moves by the gap per second while it is over 5 points";
    exact.setHP(-5000);
    EXPECT_EQ(exact.currentHP(), 0) << "kept at 0";
    exact.advanceBleed(1);
    EXPECT_DOUBLE_EQ(exact.bleed, 0);
    exact.advanceBleed(1);
    EXPECT_DOUBLE_EQ(exact.bleed, 0) << "never below the value";
    exact.setHP(3000);
    EXPECT_DOUBLE_EQ(exact.bleed, 100) << "a rise moves the mark at once";
    exact.addHP(0, -3000);
    EXPECT_EQ(exact.maxHP(), 0);
}

} // namespace
} // namespace kv::ui
