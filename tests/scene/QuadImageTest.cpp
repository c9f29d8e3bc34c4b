/*
 * Checks the vertex data of single quads and images: corners, colours, tinting, bounds and texture
 * coordinates. Most of it needs no GPU, since the textures are bare descriptions without a handle;
 * only the bitmap test sets up a recording scene, because it makes a real texture. Values are set
 * through the display object and then read back from it or from a VertexData it copied itself
 * into, so that stale cached values would show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/Errors.h"
#include "platform/image/BitmapData.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"
#include "tests/scene/SceneTestSupport.h"

using namespace kv::scene;

namespace {

// The last flag says that colours are premultiplied with alpha; the test on alpha conventions
// builds its counterpart with false.
std::shared_ptr<ConcreteTexture> plainTexture(int width, int height)
{
    return std::make_shared<ConcreteTexture>(kv::platform::TextureHandle{}, "bgra", width, height, false, true);
}

} // namespace

TEST(Quad, Construction)
{
    Quad quad(100, 50);
    VertexData vertices(4, true);
    quad.copyVertexDataTo(vertices);
    Point p;
    // Vertices run top left, top right, bottom left, bottom right. The texture coordinate checks
    // further down rely on the same order.
    const Point corners[] = {{0, 0}, {100, 0}, {0, 50}, {100, 50}};
    for (int i = 0; i < 4; ++i) {
        vertices.getPosition(i, p);
        EXPECT_EQ(p, corners[i]) << i;
    }
    EXPECT_EQ(quad.color(), 0xFFFFFFu);
    EXPECT_FALSE(quad.tinted());
    EXPECT_TRUE(quad.premultipliedAlpha());
    EXPECT_TRUE(Quad(10, 10, 0xFF0000).tinted());
    // Only zero is refused as a size; a negative width is valid.
    EXPECT_NO_THROW(Quad(-10, 5));
    try {
        Quad(0, 10);
        FAIL();
    } catch (const kv::base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid size: width and height must not be zero");
    }
}

TEST(Quad, TintRules)
{
    // A quad counts as tinted while its alpha is below 1 or some vertex is not opaque white. Each
    // step sets one of these and takes it back, so a flag that is only ever raised, or cleared too
    // early, fails.
    Quad quad(10, 10, 0xFF0000);
    EXPECT_TRUE(quad.tinted());
    quad.setColor(0xFFFFFF);
    EXPECT_FALSE(quad.tinted());
    quad.setAlpha(0.5);
    EXPECT_TRUE(quad.tinted());
    quad.setAlpha(1);
    EXPECT_FALSE(quad.tinted());
    quad.setVertexAlpha(2, 0.5);
    EXPECT_TRUE(quad.tinted());
    EXPECT_DOUBLE_EQ(quad.getVertexAlpha(2), 0.5);
    quad.setVertexAlpha(2, 1.0);
    EXPECT_FALSE(quad.tinted());
    quad.setVertexColor(1, 0x00FF00);
    EXPECT_TRUE(quad.tinted());
    EXPECT_EQ(quad.getVertexColor(1), 0x00FF00u);
    // Whitening every vertex of a half transparent quad leaves it tinted: its alpha is drawn through them.
    quad.setAlpha(0.5);
    quad.setVertexColor(1, 0xFFFFFF);
    EXPECT_TRUE(quad.tinted());
    quad.setVertexAlpha(2, 1.0);
    EXPECT_TRUE(quad.tinted());
    quad.setAlpha(1);
    EXPECT_FALSE(quad.tinted());
}

TEST(Quad, BoundsInParent)
{
    struct Case {
        const char* what;
        double scaleX, scaleY, rotation, skewX;
        Rectangle expected;
    };
    // Sine and cosine of 45 degrees, for the skewed row.
    const double s = std::sqrt(0.5);
    // The pivot puts the quad's centre at (10, 20). Scaled by 2 it reaches 100 to the left and 50
    // up, which gives -90 and -30. After a quarter turn width and height swap: 10 - 25 = -15 and
    // 20 - 50 = -30.
    const Case cases[] = {
        {"scaled", 2, 2, 0, 0, {-90, -30, 200, 100}},
        {"mirrored", -1, 1, 0, 0, {-40, -5, 100, 50}},
        {"quarter turn", 1, 1, std::numbers::pi / 2, 0, {-15, -30, 50, 100}},
        // Skew without rotation needs the full path: the short one would report the unskewed rectangle.
        {"skewed", 1, 1, 0, std::numbers::pi / 4, {-40 - 25 * s, 20 - 25 * s, 100 + 50 * s, 50 * s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = std::make_shared<Sprite>();
        auto quad = std::make_shared<Quad>(100, 50);
        parent->addChild(quad);
        quad->setX(10);
        quad->setY(20);
        quad->setPivotX(50);
        quad->setPivotY(25);
        quad->setScaleX(c.scaleX);
        quad->setScaleY(c.scaleY);
        quad->setRotation(c.rotation);
        quad->setSkewX(c.skewX);
        const Rectangle r = quad->bounds();
        EXPECT_NEAR(r.x, c.expected.x, 1e-9);
        EXPECT_NEAR(r.y, c.expected.y, 1e-9);
        EXPECT_NEAR(r.width, c.expected.width, 1e-9);
        EXPECT_NEAR(r.height, c.expected.height, 1e-9);
    }
}

TEST(Image, SizeAndTexCoordsFromTheTexture)
{
    auto texture = plainTexture(64, 32);
    Image image(texture);
    EXPECT_EQ(image.getBounds(&image), (Rectangle{0, 0, 64, 32}));
    EXPECT_EQ(image.getTexCoords(3), (Point{1, 1}));
    EXPECT_EQ(image.getTexCoords(1), (Point{1, 0}));
    EXPECT_EQ(image.smoothing(), "bilinear");

    const Rectangle region{0, 0, 60, 30};
    // The frame is larger than the region and starts before it. The image takes its 70 x 40 size
    // from the frame, and its bounds still start at 0.
    const Rectangle frame{-5, -5, 70, 40};
    Image framed(std::make_shared<SubTexture>(texture, &region, false, &frame));
    EXPECT_EQ(framed.getBounds(&framed), (Rectangle{0, 0, 70, 40}));

    image.setTexture(plainTexture(16, 16));
    // Changing the texture leaves the size alone; only readjustSize takes over the 16 x 16 of the
    // new one.
    EXPECT_EQ(image.getBounds(&image), (Rectangle{0, 0, 64, 32}));
    image.readjustSize();
    EXPECT_EQ(image.getBounds(&image), (Rectangle{0, 0, 16, 16}));

    EXPECT_THROW(Image(nullptr), kv::base::ArgumentError);
    EXPECT_THROW(image.setTexture(nullptr), kv::base::ArgumentError);
    try {
        image.setSmoothing("linear");
        FAIL();
    } catch (const kv::base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid smoothing mode: linear");
    }
}

TEST(Image, TextureOfTheOtherAlphaConventionKeepsStraightColours)
{
    auto straight = std::make_shared<ConcreteTexture>(kv::platform::TextureHandle{}, "bgra", 8, 8, false, false);
    Image image(plainTexture(8, 8));
    image.setVertexAlpha(0, 0.5);
    image.setVertexColor(0, 0x804020);
    const std::uint32_t before = image.getVertexColor(0);
    // Stored colours must be converted when the convention changes. Otherwise the half transparent
    // vertex would be read back by the wrong rule and seem to have another colour.
    image.setTexture(straight);
    EXPECT_FALSE(image.premultipliedAlpha());
    EXPECT_EQ(image.getVertexColor(0), before);
}

TEST(Image, VertexCacheFollowsChanges)
{
    auto parent = plainTexture(100, 100);
    // The right half of the parent, so the image's u from 0 to 1 maps to 0.5 to 1 in the copied
    // data.
    const Rectangle region{50, 0, 50, 100};
    Image image(std::make_shared<SubTexture>(parent, &region));
    VertexData target(4, true);
    image.copyVertexDataTo(target);
    Point uv;
    target.getTexCoords(1, uv);
    EXPECT_EQ(uv, (Point{1, 0}));
    target.getTexCoords(0, uv);
    EXPECT_EQ(uv, (Point{0.5, 0}));

    image.setTexCoordsTo(1, 0.5, 0);
    // The earlier copy may have been cached, so the change has to invalidate it. The image's 0.5
    // becomes 0.5 + 0.5 * 0.5 = 0.75.
    image.copyVertexDataTo(target);
    target.getTexCoords(1, uv);
    EXPECT_EQ(uv, (Point{0.75, 0}));

    const Matrix shift{1, 0, 0, 1, 3, 4};
    // The matrix is applied to the copy: the corner at (0, 0) lands on its translation, (3, 4).
    image.copyVertexDataTransformedTo(target, 0, &shift);
    Point p;
    target.getPosition(0, p);
    EXPECT_EQ(p, (Point{3, 4}));
}

TEST(Image, FromBitmapShowsANewTextureOfTheBitmap)
{
    kv::test::RecordingScene scene;
    struct Case {
        bool mips;
        double scale;
        double width;
    };
    // Scale divides the pixel size: a 12 x 8 bitmap at scale 2 is shown as 6 x 4. The two rows
    // also switch mip maps on and off.
    for (const Case c : {Case{true, 1, 12}, Case{false, 2, 6}}) {
        auto bitmap = std::make_shared<kv::platform::Bitmap>();
        bitmap->bitmapData = std::make_shared<kv::platform::BitmapData>(12, 8);
        const std::shared_ptr<Image> image = Image::fromBitmap(bitmap, c.mips, c.scale);
        ASSERT_TRUE(image);
        EXPECT_DOUBLE_EQ(image->width(), c.width);
        EXPECT_DOUBLE_EQ(image->height(), 8 / c.scale);
        EXPECT_EQ(image->texture()->mipMapping(), c.mips);
        EXPECT_EQ(image->texture()->format(), "bgra");
        EXPECT_FALSE(image->texture()->repeat());
    }
}
