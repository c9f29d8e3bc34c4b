// Text fields drawn on headless Mesa, compared with stored images (2/255 per channel). After a deliberate
// change, regenerate and look at them: KV_UPDATE_GOLDEN=1 build/test/tests/scene_tests --gtest_filter='TextFieldPixel*'
#include <gtest/gtest.h>

#include "platform/text/TextFilter.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "scene/text/TextFieldAutoSize.h"
#include "scene/textures/ConcreteTexture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace kv::scene;
using kv::platform::PixelBuffer;

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 96;
constexpr std::uint32_t kBackground = 0x202020;
const char* const kParagraph = "<b>Bold</b> words start a <font color='#FF5050'>red</font> and plain paragraph<br>"
                               "that wraps inside its box.";

class TextFieldPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
        stage = std::make_shared<Stage>(kWidth, kHeight, kBackground);
    }

    std::shared_ptr<TextField> show(std::shared_ptr<TextField> field)
    {
        field->setHAlign("left");
        field->setVAlign("top");
        field->setX(4);
        field->setY(4);
        stage->addChild(field);
        return field;
    }

    void expectGolden(const std::string& name)
    {
        const PixelBuffer pixels = stage->drawToBitmapData(false);
        EXPECT_GT(kv::test::pixelsOtherThan(pixels, kBackground), 100) << "nothing drawn";
        EXPECT_TRUE(kv::test::matchesGolden(pixels, "text/" + name + ".png"));
    }

    kv::test::GpuScene gpu;
    std::shared_ptr<Stage> stage;
};

TEST_F(TextFieldPixelTest, LatinParagraphWithMarkup)
{
    auto field = show(std::make_shared<TextField>(248, 88, kParagraph, "DejaVu Sans", 14, 0xFFFFFF));
    field->setIsHtml(true);
    expectGolden("field_latin");
}

TEST_F(TextFieldPixelTest, CjkLine)
{
    show(std::make_shared<TextField>(248, 40, "勇者的世界，你好！", "WenQuanYi Micro Hei", 20, 0xFFE080));
    expectGolden("field_cjk");
}

TEST_F(TextFieldPixelTest, LatinParagraphWithGlow)
{
    auto field = show(std::make_shared<TextField>(248, 88, kParagraph, "DejaVu Sans", 14, 0xFFFFFF));
    field->setIsHtml(true);
    field->setNativeFilters({kv::platform::TextFilter::glow(0x3060FF, 1, 4, 4, 3)});
    expectGolden("field_glow");
}

TEST_F(TextFieldPixelTest, BitmapFontLabel)
{
    show(std::make_shared<TextField>(248, 88, "Score: 1234\nÀ bientôt! 5€", "mini", 16, 0x80FF80));
    expectGolden("field_mini");
}

// A label that grows past its texture gets a new one; shortened again, it is drawn into that texture, and the
// frame is the one a new label with the short text draws: nothing of the longer text is left.
TEST_F(TextFieldPixelTest, AShortenedLabelDrawnIntoItsTextureShowsOnlyItsText)
{
    const auto label = [&](const char* text) {
        auto field = show(std::make_shared<TextField>(10, 24, text, "DejaVu Sans", 14, 0xFFFFFF));
        field->setAutoSize(TextFieldAutoSize::HORIZONTAL);
        return field;
    };
    auto fresh = label("Lv 9");
    const PixelBuffer expected = stage->drawToBitmapData(false);
    stage->removeChild(fresh.get(), true);

    auto reused = label("Lv 42 hero and sword");
    stage->drawToBitmapData(false);
    const auto* root = reused->image()->texture()->root();
    const double wide = reused->image()->texture()->nativeWidth();
    gpu.context->resetCounters();
    reused->setText("Lv 9");
    const PixelBuffer pixels = stage->drawToBitmapData(false);
    EXPECT_EQ(gpu.context->counters().texturesCreated, 0);
    EXPECT_EQ(reused->image()->texture()->root(), root);
    EXPECT_LT(reused->image()->texture()->nativeWidth(), wide);
    EXPECT_GT(kv::test::pixelsOtherThan(pixels, kBackground), 20) << "nothing drawn";
    EXPECT_EQ(pixels.rgba, expected.rgba);
}

} // namespace
