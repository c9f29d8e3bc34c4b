// Filters drawn on headless Mesa, compared with stored images (2/255 per channel). After a deliberate change,
// regenerate and look at them: KV_UPDATE_GOLDEN=1 build/test/tests/scene_tests --gtest_filter='FilterPixel*'
#include <gtest/gtest.h>

#include <vector>

#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene/filters/BlurFilter.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/text/TextField.h"
#include "scene/textures/ConcreteTexture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace kv::scene;
using kv::platform::PixelBuffer;

namespace {

constexpr int kSize = 96;
constexpr std::uint32_t kBackground = 0x202020;

// Pixels are packed with red on top: shift 24 is red, 16 green, 8 blue and 0 alpha.
int channel(std::uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xFF); }

class FilterPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first: a skip in SetUp keeps the test body from running, which would
        // otherwise use a null stage.
        KV_OPEN_GPU_OR_SKIP(gpu, kSize, kSize);
        stage = std::make_shared<Stage>(kSize, kSize, kBackground);
    }

    // 32 × 32: a white square with a blue cross and a transparent corner, so edges and alpha both show.
    std::shared_ptr<Image> picture()
    {
        std::vector<std::uint8_t> rgba(32 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                std::uint8_t* p = rgba.data() + (y * 32 + x) * 4;
                const bool cross = (x >= 14 && x < 18) || (y >= 14 && y < 18);
                // The corner, 24 to 31 both ways, lies clear of the cross and loses only its
                // alpha; its colour bytes stay white.
                const bool corner = x >= 24 && y >= 24;
                p[0] = cross ? 0x20 : 0xFF;
                p[1] = cross ? 0x40 : 0xFF;
                p[2] = 0xFF;
                p[3] = corner ? 0 : 0xFF;
            }
        return std::make_shared<Image>(ConcreteTexture::fromPixels(32, 32, rgba));
    }

    void expectGolden(const std::string& name)
    {
        const PixelBuffer pixels = stage->drawToBitmapData(false);
        // On the default background this catches an empty frame, which would match a golden image
        // regenerated from an equally empty one.
        EXPECT_GT(kv::test::pixelsOtherThan(pixels, kBackground), 100) << "nothing drawn";
        EXPECT_TRUE(kv::test::matchesGolden(pixels, "filters/" + name + ".png"));
    }

    // Declared before the stage so that it is destroyed after it.
    kv::test::GpuScene gpu;
    std::shared_ptr<Stage> stage;
};

} // namespace

TEST_F(FilterPixelTest, DesaturatedRedIsLumaGrey)
{
    auto quad = std::make_shared<Quad>(32, 32, 0xFF0000);
    quad->setX(16);
    quad->setY(16);
    auto filter = std::make_shared<ColorMatrixFilter>();
    filter->adjustSaturation(-1);
    quad->setFilter(filter);
    stage->addChild(quad);

    const PixelBuffer pixels = stage->drawToBitmapData(false);
    const std::uint32_t inside = pixels.pixel(32, 32);
    for (int shift : {24, 16, 8})
        EXPECT_NEAR(channel(inside, shift), 76, 2) << std::hex << inside; // 0.299 × 255
    EXPECT_EQ(channel(inside, 0), 255);
    // Shifting out alpha leaves 0xRRGGBB; (8, 8) is outside the quad, which covers 16 to 47.
    EXPECT_EQ(pixels.pixel(8, 8) >> 8, kBackground);
}

TEST_F(FilterPixelTest, GlowAroundAnImage)
{
    auto image = picture();
    image->setX(32);
    image->setY(32);
    image->setFilter(BlurFilter::createGlow(0xFFFF00, 1.0, 1.0));
    stage->addChild(image);
    expectGolden("glow");

    // Just outside the image the glow is yellow; inside, the image is drawn over it.
    const PixelBuffer pixels = stage->drawToBitmapData(false);
    // Two pixels left of the image's edge at 32. Yellow adds no blue, so that channel cannot rise
    // above the background's 0x20.
    const std::uint32_t halo = pixels.pixel(30, 40);
    EXPECT_GT(channel(halo, 24), 0x40);
    EXPECT_GT(channel(halo, 16), 0x40);
    EXPECT_LT(channel(halo, 8), 0x30);
    EXPECT_EQ(pixels.pixel(36, 36) >> 8, 0xFFFFFFu);
}

TEST_F(FilterPixelTest, DropShadow)
{
    stage->setColor(0xE0E0E0);
    auto quad = std::make_shared<Quad>(40, 40, 0xD02020);
    quad->setX(24);
    quad->setY(24);
    quad->setFilter(BlurFilter::createDropShadow(6.0));
    stage->addChild(quad);
    // The quad ends at 64 and its shadow about 4.24 further (6 × cos 0.785), so row 67 lies in it.
    // At the top, 24 + 4.24 less a margin of 8 is 20.24, so row 16 is out of its reach.
    const PixelBuffer pixels = stage->drawToBitmapData(false);
    // Below and to the right the shadow darkens the background; above and to the left it does not reach.
    EXPECT_LT(channel(pixels.pixel(50, 67), 24), 0xB0);
    EXPECT_EQ(pixels.pixel(40, 16) >> 8, 0xE0E0E0u);
    EXPECT_EQ(pixels.pixel(16, 50) >> 8, 0xE0E0E0u);
    expectGolden("drop_shadow");
}

TEST_F(FilterPixelTest, BlurredTextField)
{
    auto field = std::make_shared<TextField>(88, 40, "Blur\n1234", "mini", 16, 0xFFFFFF);
    // The blur's margin of 4 on either side of the field fills the width exactly: 4 + 88 + 4 = 96.
    field->setX(4);
    field->setY(28);
    field->setFilter(std::make_shared<BlurFilter>(1.0, 0.5));
    stage->addChild(field);
    expectGolden("blurred_text");
}
