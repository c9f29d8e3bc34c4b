/*
 * Checks the scene's calculation helpers: matrix products, rectangle operations, the names of
 * scale modes and alignments, and packed colours. Most tests feed literal input to static
 * functions and compare with values worked out by hand; the matrix tests build their expected
 * result from a second way of calculating it. Two helpers compare matrices and rectangles within
 * 1e-9, while the bit-exact matrix test brings its own comparison.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "scene/utils/Color.h"
#include "scene/utils/HAlign.h"
#include "scene/utils/MatrixUtil.h"
#include "scene/utils/RectangleUtil.h"
#include "scene/utils/ScaleMode.h"
#include "scene/utils/VAlign.h"

using namespace kv::scene;

namespace {

void expectMatrix(const Matrix& m, double a, double b, double c, double d, double tx, double ty)
{
    EXPECT_NEAR(m.a, a, 1e-9);
    EXPECT_NEAR(m.b, b, 1e-9);
    EXPECT_NEAR(m.c, c, 1e-9);
    EXPECT_NEAR(m.d, d, 1e-9);
    EXPECT_NEAR(m.tx, tx, 1e-9);
    EXPECT_NEAR(m.ty, ty, 1e-9);
}

void expectRect(const Rectangle& r, double x, double y, double w, double h)
{
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

} // namespace

TEST(MatrixUtil, PrependedOperationsApplyFirst)
{
    // Each prepend must equal concatenating the operation's own matrix before the base.
    const Matrix base{2, 0.5, -1, 3, 10, 20};
    struct Case {
        const char* what;
        void (*apply)(Matrix&);
        Matrix op;
    };
    const double s = std::sin(0.3), c = std::cos(0.3);
    const Case cases[] = {
        {"translation", [](Matrix& m) { MatrixUtil::prependTranslation(m, 4, -5); }, Matrix{1, 0, 0, 1, 4, -5}},
        {"scale", [](Matrix& m) { MatrixUtil::prependScale(m, 2, 3); }, Matrix{2, 0, 0, 3, 0, 0}},
        {"rotation", [](Matrix& m) { MatrixUtil::prependRotation(m, 0.3); }, Matrix{c, s, -s, c, 0, 0}},
        {"matrix",
         [](Matrix& m) {
             MatrixUtil::prependMatrix(m, Matrix{1, 2, 3, 4, 5, 6});
         },
         Matrix{1, 2, 3, 4, 5, 6}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Matrix actual = base;
        k.apply(actual);
        Matrix expected = k.op;
        // concat() applies its argument after the matrix it is called on, so the operation comes
        // first and the base second.
        expected.concat(base);
        expectMatrix(actual, expected.a, expected.b, expected.c, expected.d, expected.tx, expected.ty);
    }
}

TEST(MatrixUtil, PrependedIsTheScalarProductToTheBit)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The pairs cover plain fractions, very large and very small factors, signed zeros,
    // infinities, and subnormal values next to sums that overflow.
    const std::vector<std::pair<Matrix, Matrix>> cases = {
        {{1, 0, 0, 1, 0, 0}, {0.3, -0.7, 1.1, 2.5, -4.25, 8.5}},
        {{0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, {1e300, -1e-300, 3.7, -0.0, 1.0 / 3, -2.0 / 3}},
        {{-0.0, 0.0, -0.0, -0.0, -0.0, 0.0}, {-0.0, -0.0, 0.0, -0.0, -0.0, -0.0}},
        {{inf, 1, -3, 2, 5, -inf}, {0.5, 1, 2, -0.0, 1.5, 2}},
        {{1e-310, 3e-320, -1e-308, 7, 1e308, -1e308}, {1e10, 1e-10, 2, 2, 1e308, 1e308}},
    };
    // Comparing doubles with == would take -0.0 and 0.0 as equal, so the six values are compared
    // by their bit patterns.
    const auto bits = [](const Matrix& m) {
        std::array<std::uint64_t, 6> result{};
        const double values[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        std::memcpy(result.data(), values, sizeof values);
        return result;
    };
    for (const auto& [base, prep] : cases) {
        // The order of the additions is part of the expectation, since floating-point sums depend
        // on it: the base's translation comes first, then the x product, then the y product.
        const Matrix expected{base.a * prep.a + base.c * prep.b,
                              base.b * prep.a + base.d * prep.b,
                              base.a * prep.c + base.c * prep.d,
                              base.b * prep.c + base.d * prep.d,
                              base.tx + base.a * prep.tx + base.c * prep.ty,
                              base.ty + base.b * prep.tx + base.d * prep.ty};
        EXPECT_EQ(bits(MatrixUtil::prepended(base, prep)), bits(expected));
        // The in-place form overwrites its own input. The new c still needs the old a, so a value
        // replaced too early would give other bits.
        Matrix inPlace = base;
        MatrixUtil::prependMatrix(inPlace, prep);
        EXPECT_EQ(bits(inPlace), bits(expected));
    }
}

TEST(MatrixUtil, ConvertTo3DPlacesTheAffineValues)
{
    const Matrix3D m = MatrixUtil::convertTo3D(Matrix{1, 2, 3, 4, 5, 6});
    // The array is in column order: a and b fill the first column, c and d the second, and the
    // translation sits at indices 12 and 13.
    const double expected[16] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.rawData[static_cast<std::size_t>(i)], expected[i]) << i;
    // The class only groups static functions, and constructing it throws.
    EXPECT_THROW(MatrixUtil(), kv::base::AbstractClassError);
}

TEST(RectangleUtil, Intersect)
{
    // Rectangles that merely touch give a strip of zero width at the shared edge, x = 10, and keep
    // the common height of 5. With a gap between them, as in the next case, the result is all
    // zeros.
    expectRect(RectangleUtil::intersect({0, 0, 10, 10}, {10, 0, 5, 5}), 10, 0, 0, 5);
    expectRect(RectangleUtil::intersect({0, 0, 10, 10}, {11, 0, 5, 5}), 0, 0, 0, 0);
    expectRect(RectangleUtil::intersect({0, 0, 10, 10}, {5, 5, 10, 10}), 5, 5, 5, 5);
}

TEST(RectangleUtil, Fit)
{
    struct Case {
        std::string_view mode;
        bool pixelPerfect;
        Rectangle rect, into, expected;
    };
    // The factors for 100 by 50 into 200 by 200 are 2 and 4. "showAll" takes the smaller and gets
    // 200 by 100, "noBorder" the larger and gets 400 by 200, and the result is centred, hence x =
    // (200 - 400) / 2 = -100. Pixel-perfect factors above 1 become whole numbers: 1.7 goes down to
    // 1 for "showAll", 1.2 goes up to 2 for "noBorder".
    const Case cases[] = {
        {"showAll", false, {0, 0, 100, 50}, {0, 0, 200, 200}, {0, 50, 200, 100}},
        {"noBorder", false, {0, 0, 100, 50}, {0, 0, 200, 200}, {-100, 0, 400, 200}},
        {"none", false, {0, 0, 100, 50}, {0, 0, 200, 200}, {50, 75, 100, 50}},
        // factor 0.3 each way: down to 1/4, up to 1/3
        {"showAll", true, {0, 0, 100, 100}, {0, 0, 30, 30}, {2.5, 2.5, 25, 25}},
        {"noBorder", true, {0, 0, 100, 100}, {0, 0, 30, 30}, {15 - 50.0 / 3, 15 - 50.0 / 3, 100.0 / 3, 100.0 / 3}},
        {"showAll", true, {0, 0, 10, 10}, {0, 0, 17, 17}, {3.5, 3.5, 10, 10}},
        {"noBorder", true, {0, 0, 10, 10}, {0, 0, 12, 12}, {-4, -4, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.pixelPerfect ? " pixel-perfect" : ""));
        const Rectangle r = RectangleUtil::fit(c.rect, c.into, c.mode, c.pixelPerfect);
        expectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
    // A wrong mode must throw before the output rectangle is written, so its old values have to
    // survive.
    Rectangle untouched{1, 2, 3, 4};
    try {
        RectangleUtil::fit({0, 0, 1, 1}, {0, 0, 2, 2}, "stretch", false, untouched);
        FAIL();
    } catch (const kv::base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid scaleMode: stretch");
    }
    expectRect(untouched, 1, 2, 3, 4);
}

TEST(RectangleUtil, NormalizeAndBounds)
{
    // Negative sizes are turned round: the left edge becomes 10 - 4 = 6 and the top edge 10 - 6 =
    // 4.
    Rectangle r{10, 10, -4, -6};
    RectangleUtil::normalize(r);
    expectRect(r, 6, 4, 4, 6);
    // Only the size enters the result: the position (5, 5) does not show up under the identity
    // matrix.
    expectRect(RectangleUtil::getBounds({5, 5, 10, 20}, Matrix{}), 0, 0, 10, 20);
    // This quarter turn maps (x, y) to (-y, x), so x spans -20 to 0 and y spans 0 to 10.
    expectRect(RectangleUtil::getBounds({0, 0, 10, 20}, Matrix{0, 1, -1, 0, 0, 0}), -20, 0, 20, 10);
}

TEST(ScaleModeAndAlign, Validity)
{
    EXPECT_TRUE(ScaleMode::isValid("noBorder"));
    // Names are compared with regard to case.
    EXPECT_FALSE(ScaleMode::isValid("NoBorder"));
    EXPECT_FALSE(HAlign::isValid("Left"));
    EXPECT_FALSE(HAlign::isValid(""));
    EXPECT_TRUE(HAlign::isValid("center"));
    EXPECT_TRUE(VAlign::isValid("center"));
    EXPECT_FALSE(VAlign::isValid("left"));
    EXPECT_THROW(HAlign(), kv::base::AbstractClassError);
    EXPECT_THROW(Color(), kv::base::AbstractClassError);
}

TEST(Color, PacksAndUnpacks)
{
    // The decimal number is 0xFFFF0000, opaque red.
    EXPECT_EQ(Color::argb(255, 255, 0, 0), 4294901760u);
    EXPECT_EQ(Color::getAlpha(4294901760u), 255);
    EXPECT_EQ(Color::getRed(4294901760u), 255);
    EXPECT_EQ(Color::getGreen(4294901760u), 0);
    // Components are shifted into place without clamping or masking: 256 << 16 spills into the
    // alpha byte, and -1 fills that byte.
    EXPECT_EQ(Color::rgb(256, 0, 0), 0x1000000u);
    EXPECT_EQ(Color::rgb(-1, 0, 0) & 0xFF000000u, 0xFF000000u);
    EXPECT_EQ(Color::getRed(Color::PURPLE), 128);
    EXPECT_EQ(Color::getBlue(Color::PURPLE), 128);
    EXPECT_EQ(Color::getGreen(Color::PURPLE), 0);
}
