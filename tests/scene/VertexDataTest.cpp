/*
 * Checks the vertex store: its raw layout, colour and alpha in both alpha conventions, copying,
 * bounds and text form. A vertex takes eight numbers in the order x, y, red, green, blue, alpha,
 * u, v, and several tests read or write these slots directly. With premultiplied alpha the colour
 * slots hold the colour times alpha, so the setters and getters have to convert, and many of the
 * checks guard that conversion.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "scene/utils/VertexData.h"

using namespace kv::scene;

TEST(VertexData, NewVerticesAreZeroWithAlphaOne)
{
    VertexData data(4);
    // Slot 5 of each group of eight is alpha, the only one that starts at 1.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(data.rawData()[static_cast<std::size_t>(i)], i % 8 == 5 ? 1.0 : 0.0) << i;
    // New vertices are black, which counts as tinted; only white with full alpha does not.
    EXPECT_TRUE(data.tinted());
    data.setUniformColor(0xFFFFFF);
    EXPECT_FALSE(data.tinted());
}

TEST(VertexData, ResizingKeepsAndResetsVertices)
{
    VertexData data(2);
    data.setPosition(1, 3, 4);
    data.setAlpha(1, 0.25);
    data.setNumVertices(4);
    Point p;
    data.getPosition(1, p);
    EXPECT_EQ(p, (Point{3, 4}));
    EXPECT_EQ(data.getAlpha(1), 0.25);
    EXPECT_EQ(data.getAlpha(3), 1.0);
    // Shrinking drops vertex 1 for good, so growing again must bring a fresh one and not the old
    // position and alpha.
    data.setNumVertices(1);
    data.setNumVertices(2);
    data.getPosition(1, p);
    EXPECT_EQ(p, (Point{0, 0}));
    EXPECT_EQ(data.getAlpha(1), 1.0);
}

TEST(VertexData, PremultipliedColours)
{
    VertexData data(1, true);
    data.setAlpha(0, 0.5);
    data.setColor(0, 0xFF8000);
    // Stored as the GPU takes them: 32-bit floats.
    EXPECT_EQ(data.rawData()[2], 0.5f);
    // Green is 128 / 255 * 0.5, about 0.251; getColor() divides by alpha again to get back to
    // 0x80.
    EXPECT_EQ(data.rawData()[3], static_cast<float>(128 / 255.0 * 0.5));
    EXPECT_EQ(data.rawData()[4], 0.0f);
    EXPECT_EQ(data.getColor(0), 0xFF8000u);

    // Rounded, so that a component survives the round trip through a premultiplied store.
    data.setColorAndAlpha(0, 0x070707, 0.3);
    EXPECT_EQ(data.getColor(0), 0x070707u);
}

TEST(VertexData, RepeatedAlphaChangesKeepTheColour)
{
    VertexData data(1, true);
    data.setColorAndAlpha(0, 0x8040C0, 1.0);
    // Every change of alpha rescales the stored colour. At 0.07 the components are small, so a
    // rounding loss would add up over the 100 changes.
    for (int i = 0; i < 50; ++i) {
        data.setAlpha(0, 0.3 + (i % 5) * 0.1);
        data.setAlpha(0, 0.07);
    }
    EXPECT_EQ(data.getColor(0), 0x8040C0u);
}

TEST(VertexData, AlphaClamps)
{
    struct Case {
        bool premultiplied;
        double alpha;
        double stored;
    };
    // setColorAndAlpha() keeps alpha between 0.001 and 1 in both conventions.
    const Case setColorAndAlpha[] = {{true, 2, 1}, {true, -1, 0.001}, {false, 2, 1}, {false, -1, 0.001}};
    for (const Case& c : setColorAndAlpha) {
        VertexData data(1, c.premultiplied);
        data.setColorAndAlpha(0, 0xFFFFFF, c.alpha);
        EXPECT_EQ(data.getAlpha(0), static_cast<float>(c.stored)) << c.premultiplied << " " << c.alpha;
    }
    VertexData premultiplied(1, true);
    premultiplied.setColor(0, 0x336699);
    premultiplied.setAlpha(0, 0);
    // An alpha of 0 would wipe out the premultiplied colour, so 0.001 is stored and the colour can
    // still be recovered. Straight alpha keeps a true 0.
    EXPECT_EQ(premultiplied.getAlpha(0), 0.001f);
    EXPECT_EQ(premultiplied.getColor(0), 0x336699u);
    VertexData straight(1, false);
    straight.setAlpha(0, 0);
    EXPECT_EQ(straight.getAlpha(0), 0.0);

    VertexData zero(1, true);
    // A zero written past the setters must yield colour 0 and not a division by zero.
    zero.rawData()[5] = 0;
    EXPECT_EQ(zero.getColor(0), 0u);
}

TEST(VertexData, SwitchingTheAlphaConvention)
{
    VertexData data(2, false);
    data.setUniformColor(0xFFFFFF);
    data.setUniformAlpha(0.5);
    data.setPremultipliedAlpha(true);
    EXPECT_EQ(std::vector<double>(data.rawData().begin() + 2, data.rawData().begin() + 6),
              (std::vector<double>{0.5, 0.5, 0.5, 0.5}));
    data.setPremultipliedAlpha(false);
    EXPECT_EQ(std::vector<double>(data.rawData().begin() + 2, data.rawData().begin() + 6),
              (std::vector<double>{1, 1, 1, 0.5}));
    // With false as second argument only the convention changes and the stored numbers stay, so
    // red is still 1.0 instead of 0.5.
    data.setPremultipliedAlpha(true, false);
    EXPECT_TRUE(data.premultipliedAlpha());
    EXPECT_EQ(data.rawData()[2], 1.0);
}

TEST(VertexData, ScaleAlphaByOneChangesNothing)
{
    VertexData data(1, true);
    // This is no multiple of 1/255, so a detour through an 8-bit colour would alter it.
    data.rawData()[2] = 0.123456f;
    data.scaleAlpha(0, 1.0);
    EXPECT_EQ(data.rawData()[2], 0.123456f);
    data.scaleAlpha(0, 0.5);
    EXPECT_DOUBLE_EQ(data.getAlpha(0), 0.5);
}

TEST(VertexData, CopiesCloneAndRanges)
{
    VertexData source(4);
    for (int i = 0; i < 4; ++i)
        source.setPosition(i, i, 10 * i);
    VertexData target(4);
    // The copy begins at vertex 1 on both sides, and -1 takes the remaining three.
    source.copyTo(target, 1, 1, -1);
    Point p;
    target.getPosition(3, p);
    EXPECT_EQ(p, (Point{3, 30}));
    VertexData small(2);
    // Four vertices starting at index 1 do not fit into two.
    EXPECT_THROW(source.copyTo(small, 1), kv::base::RangeError);

    const Matrix shift{1, 0, 0, 1, 5, 7};
    source.copyTransformedTo(target, 0, &shift, 0, 1);
    target.getPosition(0, p);
    EXPECT_EQ(p, (Point{5, 7}));

    const VertexData clone = source.clone(1, 2);
    EXPECT_EQ(clone.numVertices(), 2);
    clone.getPosition(1, p);
    EXPECT_EQ(p, (Point{2, 20}));
    EXPECT_THROW(source.getAlpha(4), kv::base::RangeError);
    // Two vertices from index 3 would reach index 4, one past the end.
    EXPECT_THROW(source.transformVertex(3, shift, 2), kv::base::RangeError);
}

TEST(VertexData, Bounds)
{
    VertexData empty(0);
    EXPECT_EQ(empty.getBounds(), (Rectangle{0, 0, 0, 0}));
    const Matrix m{1, 0, 0, 1, 5, 7};
    // Without vertices the bounds are the transformed origin with no size.
    EXPECT_EQ(empty.getBounds(&m), (Rectangle{5, 7, 0, 0}));
    VertexData data(3);
    data.setPosition(0, -1, 2);
    data.setPosition(1, 4, -3);
    data.setPosition(2, 0, 0);
    EXPECT_EQ(data.getBounds(), (Rectangle{-1, -3, 5, 5}));
    // Only vertex 1 counts here: (4 + 5, -3 + 7) = (9, 4).
    EXPECT_EQ(data.getBounds(&m, 1, 1), (Rectangle{9, 4, 0, 0}));
}

TEST(VertexData, TextForm)
{
    VertexData data(1);
    data.setUniformColor(0xFFFFFF);
    EXPECT_EQ(data.toString(), "[VertexData \n  [Vertex 0: x=0.0, y=0.0, rgb=ffffff, a=1.00, u=0.0000, v=0.0000]\n]");
    VertexData two(2);
    two.setPosition(1, 1.25, -2);
    two.setTexCoords(1, 0.5, 1);
    // Black prints as a bare 0 without padding, and 1.25 becomes 1.2 because the tie goes to the
    // even digit.
    EXPECT_EQ(two.toString(), "[VertexData \n"
                              "  [Vertex 0: x=0.0, y=0.0, rgb=0, a=1.00, u=0.0000, v=0.0000],\n"
                              "  [Vertex 1: x=1.2, y=-2.0, rgb=0, a=1.00, u=0.5000, v=1.0000]\n]");
}
