/*
 * Checks the quads that nine-part and three-part images build for a given size, and how their
 * texture regions are cut and validated. Expected layouts are written as lists of rectangles and
 * compared with the image's batch, quad by quad and in drawing order. Later tests put such images
 * on a stage to count draw calls, and in a sprite that is compiled into batches. Regions that come
 * out empty yield no quad, so the expected lists vary in length.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "base/Errors.h"
#include "kit/Scale3Image.h"
#include "kit/Scale9Image.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene/textures/Texture.h"
#include "tests/kit/KitTestSupport.h"

namespace kv::kit {
namespace {

using Rects = std::vector<std::array<double, 4>>;

// Compares by position in the batch, so the expected rectangles must be listed in the order the
// image adds them.
void expectQuads(SkinImage& image, const Rects& expected)
{
    scene::QuadBatch& batch = image.batch();
    // A wrong count leaves this helper at once, which keeps the loop from asking for quads that do
    // not exist; the calling test goes on.
    ASSERT_EQ(batch.numQuads(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const scene::Rectangle r = batch.getQuadBounds(static_cast<int>(i));
        EXPECT_NEAR(r.x, expected[i][0], 1e-4);
        EXPECT_NEAR(r.y, expected[i][1], 1e-4);
        EXPECT_NEAR(r.width, expected[i][2], 1e-4);
        EXPECT_NEAR(r.height, expected[i][3], 1e-4);
    }
}

// The quads of a grid, row by row, from the widths of its columns and the heights of its rows.
Rects cells(const std::vector<double>& columns, const std::vector<double>& rows)
{
    // Positions are running sums of the sizes before them: columns {10, 80, 10} and rows {10, 30,
    // 10} give nine quads, the fifth being {10, 10, 80, 30}.
    Rects quads;
    double y = 0;
    for (const double height : rows) {
        double x = 0;
        for (const double width : columns) {
            quads.push_back({x, y, width, height});
            x += width;
        }
        y += height;
    }
    return quads;
}

// One requested size with the quads it must produce; an empty list means that nothing is drawn.
struct SizeCase {
    const char* what;
    double width;
    double height;
    double textureScale;
    Rects quads;
};

// A 30 x 30 texture whose 10-point borders are fixed.
TEST(Scale9Image, CornersKeepTheirSizeTheCentreStretchesSmallSizesClamp)
{
    test::RecordingScene gpu;
    scene::Rectangle grid;
    // The middle cell starts at 10 and is 10 long both ways, which leaves 30 - 10 - 10 = 10 for
    // the far borders.
    grid.setTo(10, 10, 10, 10);
    auto textures = std::make_shared<Scale9Textures>(scene::Texture::fromColor(30, 30, 0xFFFFFFFF, false, 1), grid);
    // Borders keep their size times the texture scale and the centre takes the rest: 100 - 20 =
    // 80, or 60 - 40 = 20 at scale 2. When the borders do not fit they share the length: width 15
    // against 20 gives 10 * 15 / 20 = 7.5 each, height 12 gives 6. The two directions are settled
    // separately, so a narrow image can still have a stretched middle row.
    const SizeCase cases[] = {
        {"natural size", 30, 30, 1, cells({10, 10, 10}, {10, 10, 10})},
        {"wide and tall", 100, 50, 1, cells({10, 80, 10}, {10, 30, 10})},
        {"exactly the borders: no centre", 20, 20, 1, cells({10, 10}, {10, 10})},
        {"below the borders: they shrink in proportion", 15, 12, 1, cells({7.5, 7.5}, {6, 6})},
        {"narrow only", 10, 40, 1, cells({5, 5}, {10, 20, 10})},
        {"texture scale doubles the borders", 60, 60, 2, cells({20, 20, 20}, {20, 20, 20})},
        {"zero width draws nothing", 0, 30, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scale9Image image(textures, c.textureScale);
        image.setWidth(c.width);
        image.setHeight(c.height);
        expectQuads(image, c.quads);
        // The image reports the size it was given, even at width 0 where it has no quads.
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.bounds().height, c.height);
    }
}

// A start outside the texture is moved to its edge and a length is cut to what remains: start 25
// and length 40 on a width of 30 become 25, 5 and 0. A negative start becomes 0 but the length
// stays 8, leaving 22. A value that is not a number counts as 0, so the whole width falls to the
// last column.
TEST(Scale9Textures, GridsOutsideTheTextureAreClampedIntoIt)
{
    test::RecordingScene gpu;
    auto texture = scene::Texture::fromColor(30, 20, 0xFFFFFFFF, false, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::array<double, 4> grid;
        std::array<double, 3> columns;
        std::array<double, 3> rows;
    };
    const Case cases[] = {
        {"inside", {10, 5, 10, 10}, {10, 10, 10}, {5, 10, 5}},
        {"centre past the edge", {25, 15, 40, 40}, {25, 5, 0}, {15, 5, 0}},
        {"negative", {-5, -5, 8, 8}, {0, 8, 22}, {0, 8, 12}},
        {"not a number", {nan, 5, nan, nan}, {0, 0, 30}, {5, 0, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scene::Rectangle grid;
        grid.setTo(c.grid[0], c.grid[1], c.grid[2], c.grid[3]);
        Scale9Textures textures(texture, grid);
        // In these cases the three columns add up to the texture's width of 30 and the three rows
        // to its height of 20.
        EXPECT_EQ(textures.columns(), c.columns);
        EXPECT_EQ(textures.rows(), c.rows);
        Scale9Image image(std::make_shared<Scale9Textures>(texture, grid));
        image.setWidth(60);
        // Just an upper bound, since empty columns or rows lower the count.
        EXPECT_LE(image.batch().numQuads(), 9);
    }
}

TEST(Scale3Image, EndsKeepTheirSizeTheMiddleStretchesAcrossFollowsTheImage)
{
    test::RecordingScene gpu;
    auto texture = scene::Texture::fromColor(40, 20, 0xFFFFFFFF, false, 1);
    auto horizontal = std::make_shared<Scale3Textures>(texture, 12, 6); // ends 12 and 22
    // Along the height of 20 this gives ends of 5 and 20 - 5 - 10 = 5.
    auto vertical = std::make_shared<Scale3Textures>(texture, 5, 10, Scale3Textures::DIRECTION_VERTICAL);
    struct Case {
        const char* what;
        std::shared_ptr<Scale3Textures> textures;
        double width;
        double height;
        Rects quads;
    };
    // The middle takes what the ends leave: 100 - 12 - 22 = 66, so the last part starts at 78. A
    // width of 17 is half of the ends' 34, so they shrink to 6 and 11 and the middle disappears.
    // Across the direction the parts take the image's full size.
    const Case cases[] = {
        {"horizontal, stretched", horizontal, 100, 30, {{0, 0, 12, 30}, {12, 0, 66, 30}, {78, 0, 22, 30}}},
        {"horizontal, shorter than the ends", horizontal, 17, 20, {{0, 0, 6, 20}, {6, 0, 11, 20}}},
        {"vertical, stretched", vertical, 40, 60, {{0, 0, 40, 5}, {0, 5, 40, 50}, {0, 55, 40, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scale3Image image(c.textures);
        image.setWidth(c.width);
        image.setHeight(c.height);
        expectQuads(image, c.quads);
    }
    Scale3Image natural(horizontal, 2);
    EXPECT_EQ(natural.width(), 80) << "the natural size is the texture's times the texture scale";
    EXPECT_EQ(natural.height(), 40);
}

TEST(Scale3Image, AnEmptyFirstRegionIsAcceptedAndBadTexturesAreRefused)
{
    test::RecordingScene gpu;
    auto texture = scene::Texture::fromColor(70, 20, 0xFFFFFFFF, false, 1);
    // The first region is empty and the second covers the whole 70, so no third remains and a
    // single quad stretches over the image.
    Scale3Image bar(std::make_shared<Scale3Textures>(texture, 0, 70));
    bar.setWidth(200);
    expectQuads(bar, {{0, 0, 200, 20}});

    // Caught by hand, not with EXPECT_THROW, because the message is checked as well.
    try {
        Scale3Image image(nullptr);
        FAIL() << "null textures accepted";
    } catch (const base::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Scale3Image textures cannot be null.");
    }
    EXPECT_THROW(Scale9Image(nullptr), base::ArgumentError);
    // Refused here are an empty second region, regions that reach 60 + 20 = 80 on a texture 70
    // wide, and an unknown direction.
    EXPECT_THROW(Scale3Textures(texture, 10, 0), base::ArgumentError);
    EXPECT_THROW(Scale3Textures(texture, 60, 20), base::ArgumentError);
    EXPECT_THROW(Scale3Textures(texture, 10, 10, "diagonal"), base::ArgumentError);
}

// Tinting is a state of its own: a tinted skin among plain ones breaks the batch, as in any renderer.
TEST(Scale9Image, SkinsOfOneAtlasDrawInOneCall)
{
    test::KitScene kit;
    auto atlas = scene::Texture::fromColor(64, 64, 0xFFFFFFFF, false, 1);
    scene::Rectangle left;
    left.setTo(0, 0, 32, 32);
    scene::Rectangle right;
    right.setTo(32, 0, 32, 32);
    scene::Rectangle grid;
    grid.setTo(8, 8, 16, 16);
    auto a = std::make_shared<Scale9Textures>(scene::Texture::fromTexture(atlas, &left), grid);
    auto b = std::make_shared<Scale9Textures>(scene::Texture::fromTexture(atlas, &right), grid);
    // Neighbours alternate between the two halves of the atlas and differ in width. Both halves
    // share one underlying texture, so the switch must not break the batch and the 20 images still
    // go out in one draw call.
    for (int i = 0; i < 20; ++i) {
        auto image = std::make_shared<Scale9Image>(i % 2 ? a : b);
        image->setWidth(40 + i);
        image->setX(i * 30);
        kit.stage->addChild(image);
    }
    EXPECT_EQ(kit.frame(), 1);
}

// Window backgrounds are flattened: skins inside a flattened sprite compile as batches, placed by their own
// transform and faded by their own alpha.
TEST(Scale9Image, AFlattenedSpriteCompilesItsSkins)
{
    test::RecordingScene gpu;
    auto texture = scene::Texture::fromColor(30, 30, 0xFFFFFFFF, false, 1);
    scene::Rectangle grid;
    grid.setTo(10, 10, 10, 10);
    auto panel = std::make_shared<Scale9Image>(std::make_shared<Scale9Textures>(texture, grid));
    panel->setWidth(60);
    panel->setHeight(40);
    panel->setX(5);
    panel->setY(7);
    // The fade differs from the line's alpha of 1, which is what splits the compiled result into
    // two batches.
    panel->setAlpha(0.5);
    auto line = std::make_shared<Scale3Image>(std::make_shared<Scale3Textures>(texture, 10, 10));
    line->setY(50);
    line->setWidth(90);
    auto hidden = std::make_shared<Scale3Image>(std::make_shared<Scale3Textures>(texture, 10, 10));
    // An invisible skin must add no quads; otherwise the second batch would not have exactly the
    // line's three.
    hidden->setVisible(false);
    auto sprite = std::make_shared<scene::Sprite>();
    for (const auto& skin : std::initializer_list<std::shared_ptr<scene::DisplayObject>>{panel, line, hidden})
        sprite->addChild(skin);

    ASSERT_TRUE(scene::QuadBatch::canCompile(*sprite));
    std::vector<std::shared_ptr<scene::QuadBatch>> batches;
    scene::QuadBatch::compile(*sprite, batches);
    ASSERT_EQ(batches.size(), 2u); // the faded panel, then the line
    ASSERT_EQ(batches[0]->numQuads(), 9);
    ASSERT_EQ(batches[1]->numQuads(), 3);
    const scene::Rectangle first = batches[0]->getQuadBounds(0), last = batches[0]->getQuadBounds(8);
    // The first quad sits at the panel's own offset (5, 7); the last is the far corner, at 5 + 60
    // - 10 = 55 and 7 + 40 - 10 = 37.
    EXPECT_EQ(std::vector<double>({first.x, first.y, last.x, last.y, last.width}),
              std::vector<double>({5, 7, 55, 37, 10}));
    // Quad 4 is the centre cell, counting row by row.
    EXPECT_DOUBLE_EQ(batches[0]->getQuadAlpha(4), 0.5);
    // The line is 90 wide with ends of 10, so its middle is 70 wide; its height was not set and
    // stays the texture's 30.
    const scene::Rectangle middle = batches[1]->getQuadBounds(1);
    EXPECT_EQ(std::vector<double>({middle.x, middle.y, middle.width, middle.height}),
              std::vector<double>({10, 50, 70, 30}));
    EXPECT_DOUBLE_EQ(batches[1]->getQuadAlpha(1), 1);
}

} // namespace
} // namespace kv::kit
