// Text fields drawn on headless Mesa, compared with stored images (2/255 per channel). After a deliberate
// change, regenerate and look at them: KV_UPDATE_GOLDEN=1 build/test/tests/scene_tests --gtest_filter='TextFieldPixel*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/gpu/PngWriter.h"
#include "platform/image/Image.h"
#include "platform/text/TextFilter.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace kv::scene;
using kv::platform::PixelBuffer;

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 96;
const char* const kParagraph = "<b>Bold</b> words start a <font color='#FF5050'>red</font> and plain paragraph<br>"
                               "that wraps inside its box.";

bool updateGoldens()
{
    const char* value = std::getenv("KV_UPDATE_GOLDEN");
    return value && std::string(value) == "1";
}

class TextFieldPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
        stage = std::make_shared<Stage>(kWidth, kHeight, 0x202020);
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
        int ink = 0;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                ink += (pixels.pixel(x, y) >> 8) != 0x202020;
        EXPECT_GT(ink, 100) << "nothing drawn";

        const auto path = kv::test::fixturePath("text/" + name + ".png");
        if (updateGoldens()) {
            std::string error;
            ASSERT_TRUE(kv::platform::writePng(path, pixels, &error)) << error;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "missing " << path << "; run with KV_UPDATE_GOLDEN=1";
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        const auto golden = kv::platform::decodeImage(bytes, error);
        ASSERT_TRUE(golden) << error;
        ASSERT_EQ(golden->width, pixels.width);
        ASSERT_EQ(golden->height, pixels.height);
        int worst = 0;
        for (std::size_t i = 0; i < pixels.rgba.size(); ++i)
            worst = std::max(worst, std::abs(int(pixels.rgba[i]) - int(golden->pixels[i])));
        EXPECT_LE(worst, 2) << name;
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

} // namespace
