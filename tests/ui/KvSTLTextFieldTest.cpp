#include "ui/controls/KvSTLTextField.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/TextEngine.h"
#include "scene/core/RenderHost.h"
#include "scene/display/Stage.h"
#include "scene/text/BitmapFont.h"
#include "tests/scene/SceneTestSupport.h"

namespace kv::ui {
namespace {

class KvSTLTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override { scene.host.makeCurrent(); }
    void TearDown() override { scene::TextField::unregisterBitmapFont("mini", true); }
    test::RecordingScene scene;
};

TEST_F(KvSTLTextFieldTest, HtmlTempTextHasNoMarkup)
{
    auto field = std::make_shared<KvSTLTextField>(200, 40, "<b>two</b><br>lines", true, "DejaVu Sans", 14);
    EXPECT_EQ(field->tempText(), "two\nlines");
    auto plain = std::make_shared<KvSTLTextField>(200, 40, "<b>x</b>", false, "DejaVu Sans", 14);
    EXPECT_EQ(plain->tempText(), "<b>x</b>");
    field->dispose();
    EXPECT_EQ(field->tempText(), "");
}

TEST_F(KvSTLTextFieldTest, ATextChangeRendersBeforeTheSetterReturns)
{
    auto field = std::make_shared<KvSTLTextField>(200, 40, "", false, "DejaVu Sans", 14);
    field->setText("hello");
    EXPECT_FALSE(field->requiresRedraw());
    field->setText("hello"); // unchanged: nothing to do
    EXPECT_FALSE(field->requiresRedraw());
}

TEST_F(KvSTLTextFieldTest, HorizontalAutoSizeIsTheTextWidthPlusGutter)
{
    auto field = std::make_shared<KvSTLTextField>(50, 40, "", false, "DejaVu Sans", 14);
    field->setAutoSize("horizontal");
    field->setText("a wider line of text");
    platform::TextEngine engine;
    platform::TextFormat format;
    format.font = "DejaVu Sans";
    format.size = 14;
    engine.setDefaultTextFormat(format);
    engine.setSize(2147483647, 40);
    engine.setWordWrap(true);
    engine.setText("a wider line of text");
    EXPECT_EQ(field->width(), std::ceil(engine.textWidth() + 5));
}

TEST_F(KvSTLTextFieldTest, AnEmptyTextIsATransparentTextureOfTheGutterWidth)
{
    auto field = std::make_shared<KvSTLTextField>(50, 40, "", false, "DejaVu Sans", 14);
    field->setAutoSize("horizontal");
    scene::Rectangle bounds = field->textBounds();
    EXPECT_EQ(field->width(), 5);
    EXPECT_EQ(bounds.width, 0);
    EXPECT_EQ(bounds.height, 0);
}

TEST_F(KvSTLTextFieldTest, BitmapFontFieldShowsItsConstructorTextAndFindsFontsInAnyCase)
{
    auto mini = std::make_shared<KvSTLTextField>(200, 40, "AB", false, "mini", 12);
    EXPECT_FALSE(mini->isRenderedText());
    EXPECT_GT(mini->textBounds().width, 0); // constructed with a text: it is drawn
    auto upper = std::make_shared<KvSTLTextField>(200, 40, "AB", false, "Mini", 12);
    EXPECT_FALSE(upper->isRenderedText());
    EXPECT_GT(upper->textBounds().width, 0);
}

TEST_F(KvSTLTextFieldTest, TheHitAreaCoversTheSetWidth)
{
    auto field = std::make_shared<KvSTLTextField>(100, 30, "x", false, "DejaVu Sans", 14);
    field->setWidth(200);
    EXPECT_EQ(field->hitTest({190, 10}, true), field.get());
    EXPECT_EQ(field->hitTest({210, 10}, true), nullptr);
}

TEST_F(KvSTLTextFieldTest, ErrorTexts)
{
    auto field = std::make_shared<KvSTLTextField>(100, 30, "x", false, "mini", 12);
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message([&] { field->setHAlign("middle"); }), "Invalid horizontal align: middle");
    EXPECT_EQ(message([&] { field->setVAlign("middle"); }), "Invalid vertical align: middle");
    EXPECT_EQ(message([&] { field->setNativeFilters(std::vector<platform::TextFilter>{}); }),
              "The TextField.nativeFilters property cannot be used on Bitmap fonts.");
    auto missing = std::make_shared<KvSTLTextField>(100, 30, "", false, "NoSuchBitmapFont", 12);
    EXPECT_TRUE(missing->isRenderedText()); // not a bitmap font: falls back to a device font
}

} // namespace
} // namespace kv::ui
