/*
 * Checks how a texture that shows part of another maps its coordinates into the parent and how a
 * frame shifts the corners of a quad. The parent is 100 by 100, so a pixel position divided by 100
 * is the expected coordinate. The helpers push one point through the mapping and compare it within
 * a small tolerance. The last test moves one texture through several regions and compares it with
 * a fresh one made for each.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"
#include "scene/utils/VertexData.h"

using namespace kv::scene;

namespace {

// The texture handle is empty, which is enough here because these tests only calculate and draw
// nothing.
std::shared_ptr<ConcreteTexture> texture100()
{
    return std::make_shared<ConcreteTexture>(kv::platform::TextureHandle{}, "bgra", 100, 100, false, true);
}

// adjustTexCoords() rewrites the vector in place, so the pair is read back from it.
Point mapped(SubTexture& texture, double u, double v)
{
    std::vector<double> coords{u, v};
    texture.adjustTexCoords(coords);
    return {coords[0], coords[1]};
}

void expectPoint(const Point& actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, 1e-12);
    EXPECT_NEAR(actual.y, y, 1e-12);
}

} // namespace

TEST(SubTexture, RegionsUprightAndRotated)
{
    const Rectangle region{10, 20, 30, 40};
    SubTexture upright(texture100(), &region);
    expectPoint(mapped(upright, 0, 0), 0.1, 0.2);
    // The far corner is (10 + 30) / 100 = 0.4 and (20 + 40) / 100 = 0.6.
    expectPoint(mapped(upright, 1, 1), 0.4, 0.6);
    EXPECT_EQ(upright.width(), 30);
    EXPECT_EQ(upright.height(), 40);

    SubTexture rotated(texture100(), &region, false, nullptr, true);
    EXPECT_EQ(rotated.width(), 40);
    EXPECT_EQ(rotated.height(), 30);
    // In a rotated region u runs down the parent and v runs from right to left, so the origin
    // lands on the region's top right corner, (0.4, 0.2).
    expectPoint(mapped(rotated, 0, 0), 0.4, 0.2);
    expectPoint(mapped(rotated, 1, 0), 0.4, 0.6);
    expectPoint(mapped(rotated, 0, 1), 0.1, 0.2);
    const Rectangle clipping = rotated.clipping();
    EXPECT_NEAR(clipping.x, 0.1, 1e-12);
    EXPECT_NEAR(clipping.y, 0.2, 1e-12);
    EXPECT_NEAR(clipping.width, 0.3, 1e-12);
    EXPECT_NEAR(clipping.height, 0.4, 1e-12);
}

TEST(SubTexture, NestedRegionsAndWholeParent)
{
    const Rectangle outer{50, 50, 50, 50};
    const Rectangle inner{0, 0, 25, 25};
    SubTexture nested(std::make_shared<SubTexture>(texture100(), &outer), &inner);
    // The regions add up from the outside in: (50 + 25) / 100 = 0.75.
    expectPoint(mapped(nested, 1, 1), 0.75, 0.75);

    SubTexture whole(texture100());
    expectPoint(mapped(whole, 0.3, 0.7), 0.3, 0.7);
    EXPECT_EQ(*whole.frame(), (Rectangle{0, 0, 100, 100}));
}

TEST(SubTexture, FrameMovesTheCorners)
{
    const Rectangle region{0, 0, 40, 40};
    const Rectangle frame{-5, -10, 50, 60};
    SubTexture texture(texture100(), &region, false, &frame);
    VertexData data(4);
    texture.adjustVertexData(data, 0, 4);
    // The vertices start at zero, so the results are the bare shifts. The left and top edges move
    // by 5 and 10; the right edge moves by 40 - (-5 + 50) = -5 and the bottom by 40 - (-10 + 60) =
    // -10.
    const Point expected[] = {{5, 10}, {-5, 10}, {5, -10}, {-5, -10}};
    for (int i = 0; i < 4; ++i) {
        Point p;
        data.getPosition(i, p);
        EXPECT_EQ(p, expected[i]) << i;
    }
    VertexData three(3);
    try {
        texture.adjustVertexData(three, 0, 3);
        FAIL();
    } catch (const kv::base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Textures with a frame can only be used on quads");
    }
}

TEST(SubTexture, CountMinusOneTransformsEveryPair)
{
    const Rectangle region{0, 0, 50, 50};
    SubTexture texture(texture100(), &region);
    // Eight values are four pairs, and a count of -1 must reach the last of them.
    std::vector<double> coords(8, 1.0);
    texture.adjustTexCoords(coords, 0, 0, -1);
    for (double c : coords)
        EXPECT_EQ(c, 0.5);
}

TEST(SubTexture, ANewRegionMapsAsAPartMadeForItDoes)
{
    const Rectangle first{10, 20, 30, 40};
    const Rectangle frame{-5, -5, 40, 50};
    const Rectangle regions[] = {{0, 0, 60, 10}, {25, 5, 5, 90}, {0, 0, 100, 100}};
    for (const bool rotated : {false, true}) {
        // It starts with a frame and keeps its state from one region to the next, so anything
        // setRegion() left behind would show up against the fresh texture.
        SubTexture moved(texture100(), &first, false, &frame, rotated);
        for (const Rectangle& region : regions) {
            SCOPED_TRACE(testing::Message() << "rotated " << rotated << ", region " << region.x << "," << region.y
                                            << " " << region.width << "x" << region.height);
            moved.setRegion(region);
            SubTexture made(texture100(), &region, false, nullptr, rotated);
            EXPECT_EQ(moved.width(), made.width());
            EXPECT_EQ(moved.height(), made.height());
            EXPECT_EQ(moved.frame()->width, made.width()) << "the frame is the whole region again";
            EXPECT_EQ(moved.frame()->x, 0);
            for (const auto& [u, v] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {0.5, 0.25}}) {
                const Point want = mapped(made, u, v);
                expectPoint(mapped(moved, u, v), want.x, want.y);
            }
        }
    }
}
