// Textures on headless Mesa: drawn by images into the back buffer, read back and probed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/gpu/CompressedTexture.h"
#include "platform/gpu/PngWriter.h"
#include "platform/image/BitmapData.h"
#include "platform/image/Image.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/RenderTexture.h"
#include "scene/textures/TextureAtlas.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace kv::scene;
using kv::platform::BitmapData;
using kv::platform::PixelBuffer;

namespace {

// Side length of both the GPU scene and the stage, so a stage point can be probed as the pixel
// with the same coordinates. Probes have to stay below 64.
constexpr int kSize = 64;

using kv::test::pixelNear;

// Reads the file byte for byte. A path that cannot be opened gives an empty vector rather than an
// error, so the caller has to check for emptiness.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 16 × 16 in four flat quadrants: red, green / blue, white; the top-left one at `topLeftAlpha`.
std::vector<std::uint8_t> quadrants(std::uint8_t topLeftAlpha = 255)
{
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = rgba.data() + (y * 16 + x) * 4;
            // The quadrant index counts row first: (9, 3) gives 0 * 2 + 1 = 1, green, and (3, 12)
            // gives 1 * 2 + 0 = 2, blue.
            const int q = (y >= 8) * 2 + (x >= 8);
            const std::uint8_t colours[4][4] = {
                {255, 0, 0, topLeftAlpha}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
            std::copy(colours[q], colours[q] + 4, p);
        }
    return rgba;
}

class TexturePixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip raised in SetUp keeps GoogleTest from running the test body, which is why the
        // tests use gpu and stage without checking them.
        KV_OPEN_GPU_OR_SKIP(gpu, kSize, kSize);
        stage = std::make_shared<Stage>(kSize, kSize, 0x000000);
    }
    PixelBuffer draw() { return stage->drawToBitmapData(false); }

    // Puts the texture on the stage at the given place and leaves it there, so later draw() calls
    // show it again until it is removed. Smoothing is off so that an enlarged texel stays a flat
    // block of one colour and a probe in its middle does not pick up its neighbours.
    std::shared_ptr<Image> show(std::shared_ptr<Texture> texture, double x, double y, double scale)
    {
        auto image = std::make_shared<Image>(std::move(texture));
        image->setSmoothing("none");
        image->setX(x);
        image->setY(y);
        image->setScaleX(scale);
        image->setScaleY(scale);
        stage->addChild(image);
        return image;
    }

    // Expects the 16 × 16 picture at the origin at scale 2, so it covers 32 × 32 pixels and each
    // quadrant 16 × 16. Probes at 8 and 24 hit the quadrant centres, far from the edges where
    // block compression may blend colours; (40, 40) lies outside and has to show the black stage.
    // Colours are packed as RGBA, alpha in the lowest byte.
    void expectQuadrants(const PixelBuffer& pixels, std::uint32_t topLeft)
    {
        EXPECT_TRUE(pixelNear(pixels, 8, 8, topLeft));
        EXPECT_TRUE(pixelNear(pixels, 24, 8, 0x00FF00FF));
        EXPECT_TRUE(pixelNear(pixels, 8, 24, 0x0000FFFF));
        EXPECT_TRUE(pixelNear(pixels, 24, 24, 0xFFFFFFFF));
        EXPECT_TRUE(pixelNear(pixels, 40, 40, 0x000000FF));
    }

    // Declared before the stage, so it is destroyed after the stage and the display objects that
    // the stage holds.
    kv::test::GpuScene gpu;
    std::shared_ptr<Stage> stage;
};

} // namespace

// A rotated, trimmed atlas frame: the stored region (2, 3, 4 × 6) is the upright 6 × 4 image turned a quarter
// turn clockwise, placed at (1, 2) inside a 9 × 7 frame. Every atlas pixel has its own colour, so each probe
// shows which atlas pixel landed where.
TEST_F(TexturePixelTest, RotatedTrimmedAtlasFrameMatchesTheGolden)
{
    auto colourOf = [](int column, int row) {
        // ARGB with the column in red, the row in green and a constant blue: pixel (5, 3) becomes
        // 0xFF503080. The largest index gives 15 * 16 = 240, which still fits its byte.
        return 0xFF000080u | std::uint32_t(column * 16) << 16 | std::uint32_t(row * 16) << 8;
    };
    auto bitmap = std::make_shared<BitmapData>(16, 16, true, 0);
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            bitmap->setPixel32(column, row, colourOf(column, row));
    TextureAtlas atlas(Texture::fromBitmapData(bitmap, false),
                       R"(<TextureAtlas><SubTexture name="hero" x="2" y="3" width="4" height="6" frameX="-1"
                          frameY="-2" frameWidth="9" frameHeight="7" rotated="true"/></TextureAtlas>)");
    auto image = show(atlas.getTexture("hero"), 10, 10, 4);
    // The size comes from the frame and not from the trimmed region: 9 * 4 = 36 by 7 * 4 = 28.
    EXPECT_EQ(image->width(), 36);
    EXPECT_EQ(image->height(), 28);
    const PixelBuffer pixels = draw();

    // Upright pixel (i, j) comes from atlas pixel (5 - j, 3 + i) and lands at 4× scale behind the frame offset.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) {
            // The picture starts at 10 + 1 * 4 = 14 and 10 + 2 * 4 = 18, and the extra 2 aims at
            // the middle of a 4 × 4 block. For i = 0, j = 0 the probe (16, 20) expects atlas pixel
            // (5, 3): shifting 0xFF503080 left drops its alpha and leaves 0x503080FF in the RGBA
            // order of pixelNear.
            const std::uint32_t argb = colourOf(5 - j, 3 + i);
            EXPECT_TRUE(pixelNear(pixels, 14 + 4 * i + 2, 18 + 4 * j + 2, (argb << 8) | 0xFF));
        }
    EXPECT_TRUE(pixelNear(pixels, 12, 12, 0x000000FF)); // inside the frame, outside the trimmed image
    // One pixel left of the picture, which starts at 14; the next probe is the first column to its
    // right, 14 + 6 * 4 = 38. Together they catch a region that is drawn too wide or shifted.
    EXPECT_TRUE(pixelNear(pixels, 13, 20, 0x000000FF));
    EXPECT_TRUE(pixelNear(pixels, 38, 20, 0x000000FF));

    EXPECT_TRUE(kv::test::matchesGolden(pixels, "textures/atlas_frame_rotated.png"));
}

// The fixture was made by kv_texture_tool from quadrants.png (ETC2, with mip levels).
TEST_F(TexturePixelTest, CompressedTexturesShowTheirColours)
{
    const auto fixture = kv::test::fixturePath("textures/quadrants_etc2.atf");
    const auto png = kv::test::fixturePath("textures/quadrants.png");
    // Updating writes only the PNG, the input of the tool; the compressed fixture still has to be
    // made by hand. This runs before the fixture is read, so the PNG exists even when the check
    // below then fails.
    if (kv::test::updateGoldens()) {
        PixelBuffer source;
        source.width = source.height = 16;
        source.rgba = quadrants();
        ASSERT_TRUE(kv::platform::writePng(png, source));
    }
    auto fromTool = std::make_shared<const ByteArray>(readFile(fixture));
    ASSERT_FALSE(fromTool->empty()) << "make it with: kv_texture_tool --format compressed --codec etc2 " << png << ' '
                                    << fixture;
    auto texture = Texture::fromAtfData(fromTool);
    EXPECT_EQ(texture->format(), "compressed");
    EXPECT_TRUE(texture->mipMapping());
    auto image = show(texture, 0, 0, 2);
    expectQuadrants(draw(), 0xFF0000FF);

    struct Case {
        const char* what;
        kv::platform::TextureFormat format;
        kv::platform::PayloadCodec codec;
        std::uint32_t topLeft;
    };
    // Every case is fed the picture with a half-transparent red quadrant. The DXT1 row uses the
    // format without alpha, so its red is expected to come out opaque.
    const Case cases[] = {
        {"DXT1", kv::platform::TextureFormat::Compressed, kv::platform::PayloadCodec::Dxt, 0xFF0000FF},
        {"DXT5 with alpha", kv::platform::TextureFormat::CompressedAlpha, kv::platform::PayloadCodec::Dxt, 0x800000BF},
        {"ETC2 EAC with alpha", kv::platform::TextureFormat::CompressedAlpha, kv::platform::PayloadCodec::Etc2,
         0x800000BF},
        {"raw", kv::platform::TextureFormat::BGRA, kv::platform::PayloadCodec::Raw, 0x800000BF},
    };
    for (const Case& c : cases) {
        // Straight alpha blends the back buffer's alpha too: 0.5 · 0.5 + 1 · 0.5.
        SCOPED_TRACE(c.what);
        auto bytes = std::make_shared<const ByteArray>(
            kv::platform::writeCompressedTexture(quadrants(128), 16, 16, c.format, c.codec, true));
        // The image keeps its position and its scale of 2 when the texture is swapped, so each
        // replacement has to be 16 × 16 for the probes to fit.
        image->setTexture(Texture::fromAtfData(bytes));
        expectQuadrants(draw(), c.topLeft);
    }
}

TEST_F(TexturePixelTest, RenderTextureComposesThreeImages)
{
    // A persistent target keeps earlier draws, so all three squares show. Otherwise each draw
    // outside a bundle starts from empty content, and only the last one, blue, is left.
    for (const bool persistent : {true, false}) {
        SCOPED_TRACE(persistent ? "persistent" : "not persistent");
        auto target = std::make_shared<RenderTexture>(32, 32, persistent);
        auto red = std::make_shared<Image>(Texture::fromColor(16, 16, 0xFFFF0000));
        auto green = std::make_shared<Image>(Texture::fromColor(16, 16, 0xFF00FF00));
        green->setX(16);
        auto blue = std::make_shared<Image>(Texture::fromColor(16, 16, 0xFF0000FF));
        blue->setY(16);
        blue->setAlpha(0.5);
        target->draw(red);
        target->draw(green);
        target->draw(blue);
        // The previous pass left an image on the stage whose target has since been disposed; it
        // has to go before the stage is drawn again.
        stage->removeChildren();
        show(target, 0, 0, 1);
        const PixelBuffer pixels = draw();
        EXPECT_TRUE(pixelNear(pixels, 8, 8, persistent ? 0xFF0000FF : 0x000000FF));
        EXPECT_TRUE(pixelNear(pixels, 24, 8, persistent ? 0x00FF00FF : 0x000000FF));
        // Blue at half alpha over the black stage gives 0x80, in both modes.
        EXPECT_TRUE(pixelNear(pixels, 8, 24, 0x000080FF));
        EXPECT_TRUE(pixelNear(pixels, 24, 24, 0x000000FF));

        // A bundle draws into one pass; a clear with alpha 0 empties the content.
        target->drawBundled([&] {
            target->draw(red);
            target->draw(green);
        });
        EXPECT_TRUE(pixelNear(draw(), 24, 8, 0x00FF00FF));
        target->clear();
        target->draw(green);
        const PixelBuffer cleared = draw();
        // Red came from the bundle and would still be here in persistent mode had clear() not
        // emptied the target.
        EXPECT_TRUE(pixelNear(cleared, 8, 8, 0x000000FF));
        EXPECT_TRUE(pixelNear(cleared, 24, 8, 0x00FF00FF));
        target->dispose();
    }
}

TEST_F(TexturePixelTest, BitmapsArePaddedAndRestoredAfterALoss)
{
    RenderHost::current()->setHandleLostContext(true);
    auto bitmap = std::make_shared<BitmapData>(20, 12, true, 0xFFFFFF00);
    auto texture = Texture::fromBitmapData(bitmap, false);
    // One transparent column and row past the picture, as a power-of-two texture had there.
    ASSERT_EQ(texture->root()->nativeWidth(), 21);
    ASSERT_EQ(texture->root()->nativeHeight(), 13);
    // The root is shown directly so that its padding column and row become visible. The empty
    // deleter makes this a non-owning handle, so the local texture has to stay alive while the
    // image is drawn.
    show(Texture::fromTexture(std::shared_ptr<Texture>(texture->root(), [](Texture*) {})), 0, 0, 1);
    const auto check = [&](const PixelBuffer& pixels) {
        // (19, 11) is the last pixel of the 20 × 12 picture; the two probes after it sit in the
        // first padding column and row.
        EXPECT_TRUE(pixelNear(pixels, 19, 11, 0xFFFF00FF));
        EXPECT_TRUE(pixelNear(pixels, 20, 5, 0x000000FF));
        EXPECT_TRUE(pixelNear(pixels, 5, 12, 0x000000FF));
    };
    check(draw());
    // The test gives up its own reference first, so the restored picture cannot depend on the test
    // holding the bitmap.
    bitmap.reset();
    gpu.context->loseContext();
    gpu.context->restoreContext();
    // The host is told only after the context is usable again. The draw that follows has to show
    // the same pixels without using a handle from the lost context.
    gpu.host->contextCreated();
    check(draw());
    EXPECT_EQ(gpu.context->counters().staleHandleUses, 0);
}
