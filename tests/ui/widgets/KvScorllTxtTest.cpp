/*
 * Exercises a scrolling text widget whose text field is built by its setters and replaced when the
 * content changes. The tests follow that field through wrapping and measuring, auto-scroll, a
 * timed slide from old to new text, and the background image beneath it. Slides are driven by hand
 * through the widget's own tween, and scroll limits are brought up to date with validate().
 * Because a setter can release the field, a pointer from textField() has to be fetched again
 * afterwards.
 */
#include "ui/widgets/KvScorllTxt.h"

#include <gtest/gtest.h>

#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "tests/scene/SceneTestSupport.h"
#include "ui/controls/KvSTLTextField.h"

namespace kv::ui {
namespace {

constexpr const char* kFont = "DejaVu Sans";

class KvScorllTxtTest : public ::testing::Test {
protected:
    void SetUp() override { scene.host.makeCurrent(); }
    // A 300 x 200 box with no text yet. The final 50 is the extra height that the measuring test
    // expects to find added to the field.
    std::shared_ptr<KvScorllTxt> make(bool isHtml = true)
    {
        auto widget = std::make_shared<KvScorllTxt>("", 300, 200, isHtml, kFont, 20, 0x804822, false, 50);
        return widget;
    }
    // The number keeps the lines apart, and the <br> breaks them only in a widget built with
    // isHtml true.
    static std::string lines(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "a line of words that wraps at the width of the box number " + std::to_string(i) + "<br>";
        return text;
    }
    test::RecordingScene scene;
};

TEST_F(KvScorllTxtTest, NothingIsDrawnBeforeTheFirstSetter)
{
    auto widget = std::make_shared<KvScorllTxt>("already given", 300, 200);
    EXPECT_EQ(widget->textField(), nullptr);
    EXPECT_EQ(widget->numContents(), 0);
    // A setter unrelated to the text is enough to build the field, which then shows the text given
    // to the constructor.
    widget->setColor(0xFF0000);
    ASSERT_NE(widget->textField(), nullptr);
    EXPECT_EQ(widget->textField()->text(), "already given");
}

TEST_F(KvScorllTxtTest, TextWrapsAtTheBuiltWidthAndIsMeasuredPlusTheExtraHeight)
{
    auto widget = make();
    widget->setText("one");
    const double oneLine = widget->measuredHeight();
    widget->setText(lines(12));
    KvSTLTextField* field = widget->textField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->width(), 300);
    EXPECT_GT(widget->measuredHeight(), 12 * oneLine) << "long lines wrap onto more lines";
    // The sum is cut to a whole number, so a measured height of 100.6 would give a field height of
    // 150.
    EXPECT_EQ(field->height(), static_cast<int>(widget->measuredHeight() + 50));
    EXPECT_EQ(widget->numContents(), 1) << "the old field is replaced, not kept";
    // Plain mode shows markup as typed.
    auto plain = make(false);
    plain->setText("<b>x</b>");
    EXPECT_EQ(plain->textField()->tempText(), "<b>x</b>");
    widget->setText("<b>x</b><img src='a'>");
    // In HTML mode the bold tags are taken out of the text while the img tag stays in it.
    EXPECT_EQ(widget->textField()->tempText(), "x<img src='a'>") << "only the subset is markup";
}

TEST_F(KvScorllTxtTest, AutoScrollGoesToTheGreatestPositionOfTheContentBeforeTheRender)
{
    auto widget = make();
    widget->setText(lines(30));
    widget->validate();
    // Read after validate(), so it is the limit for the 30 lines just laid out.
    const double before = widget->maxVerticalScrollPosition();
    ASSERT_GT(before, 0);
    widget->setText(lines(40));
    widget->validate();
    EXPECT_EQ(widget->verticalScrollPosition(), 0) << "without auto-scroll the position stays";
    const double longer = widget->maxVerticalScrollPosition();
    widget->setAutoScroll(true);
    EXPECT_EQ(widget->verticalScrollPosition(), 0) << "the flag waits for the next render";
    // No validate() follows, so the jump must come from setText() itself, and it uses the limit
    // measured for the 40 lines.
    widget->setText(lines(50));
    EXPECT_EQ(widget->verticalScrollPosition(), longer) << "the end of what was shown, not of the new text";
    EXPECT_GT(longer, before);
}

TEST_F(KvScorllTxtTest, ASlideUpMovesTheTextOutInHalfASecondThenShowsTheNewOne)
{
    auto widget = make();
    widget->setText("old");
    KvSTLTextField* old = widget->textField();
    // Copied now, because the old field is replaced when the slide ends and must not be read after
    // that.
    const double h = old->height();
    widget->tweenChangeText("new", KvScorllTxt::TWEEN_UP);
    EXPECT_EQ(widget->text(), "new");
    ASSERT_TRUE(widget->isSliding());
    EXPECT_EQ(widget->slide()->totalTime(), 0.5);
    EXPECT_EQ(widget->slide()->transition(), "easeOutBack");
    widget->slide()->advanceTime(0.25);
    EXPECT_EQ(widget->textField(), old);
    EXPECT_LT(old->y(), 0);
    // easeOutBack runs past its end point before settling: at half time it is already at about
    // 1.09 of the distance. The bound therefore leaves room beyond one full height.
    EXPECT_GT(old->y(), -h * 1.2);
    widget->slide()->advanceTime(0.25);
    EXPECT_FALSE(widget->isSliding());
    ASSERT_NE(widget->textField(), nullptr);
    EXPECT_EQ(widget->textField()->text(), "new");
    // The new field starts at the normal position and does not take over the offset the old one
    // was moved to.
    EXPECT_EQ(widget->textField()->y(), 0);
}

TEST_F(KvScorllTxtTest, AnUnknownDirectionOrNoTimeShowsTheNewTextAtOnce)
{
    for (const auto& [dir, time] : {std::pair<const char*, double>{"sideways", 0.5}, {"", 0.5}, {"tween_up", 0}}) {
        SCOPED_TRACE(dir);
        auto widget = make();
        widget->setText("old");
        widget->tweenChangeText("new", dir, time);
        EXPECT_FALSE(widget->isSliding());
        EXPECT_EQ(widget->textField()->text(), "new");
    }
}

TEST_F(KvScorllTxtTest, ASetterDuringASlideReplacesTheMovedFieldSafely)
{
    auto widget = make();
    widget->setText("old");
    widget->tweenChangeText("new", KvScorllTxt::TWEEN_LEFT);
    // Taken before the setter runs, so that the same tween can still be advanced once its target
    // field has been replaced.
    auto slide = widget->slide();
    widget->setColor(0x00FF00); // releases the field the slide moves
    // One second is past the slide's half second, so its ending is run as well.
    slide->advanceTime(1);
    EXPECT_EQ(widget->textField()->text(), "new");
}

TEST_F(KvScorllTxtTest, TheBackgroundIsOneImageSizedToTheLatestTexture)
{
    auto widget = make();
    widget->setBgTexture(nullptr);
    EXPECT_EQ(widget->background(), nullptr);
    widget->setBgTexture(scene::Texture::fromColor(40, 30));
    widget->setBgTexture(scene::Texture::fromColor(80, 60));
    ASSERT_NE(widget->background(), nullptr);
    EXPECT_EQ(widget->background()->width(), 80);
    EXPECT_EQ(widget->background()->height(), 60);
    widget->setText("x");
    // One background and one text field: the second texture did not add a second image. The
    // background stays at index 0, beneath the text, although the field was built later.
    EXPECT_EQ(widget->numContents(), 2);
    EXPECT_EQ(widget->getContentAt(0), widget->background());
}

} // namespace
} // namespace kv::ui
