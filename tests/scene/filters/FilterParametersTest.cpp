// The numbers of the blur and colour matrix filters: kernels, margins, factories and matrix concatenation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Errors.h"
#include "scene/filters/BlurFilter.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/filters/FragmentFilterMode.h"
#include "tests/scene/SceneTestSupport.h"

using namespace kv::scene;

namespace {

// Filters register their programs with the host as they are constructed, so the recording scene
// has to exist before a test makes one.
class FilterParametersTest : public ::testing::Test {
protected:
    kv::test::RecordingScene scene;
};

// The matrix is four rows of five, stored row by row: row 1 column 2 is element 7. The fifth
// column is an offset on the 0 to 255 scale.
void expectRow(const ColorMatrixFilter& filter, int row, const std::vector<double>& expected)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(filter.matrix()[static_cast<std::size_t>(row * 5 + i)], expected[static_cast<std::size_t>(i)], 1e-9)
            << "row " << row << " column " << i;
}

} // namespace

TEST_F(FilterParametersTest, FullPassKernel)
{
    BlurFilter blur;
    blur.updateParameters(0, 128, 128);
    // A centre sample and two mirrored pairs: 0.20416 + 2 × 0.30401 + 2 × 0.09391 = 1, so the blur
    // keeps the overall brightness.
    EXPECT_NEAR(blur.weights()[0], 0.20416, 5e-6);
    EXPECT_NEAR(blur.weights()[1], 0.30401, 5e-6);
    EXPECT_NEAR(blur.weights()[2], 0.09391, 5e-6);
    EXPECT_EQ(blur.weights()[3], 0);
    // Offsets are x, y pairs in fractions of the texture size: 0.010742 × 128 is 1.375 texels, a
    // point between two texels.
    EXPECT_NEAR(blur.offsets()[0], 0.010742, 5e-7);
    EXPECT_NEAR(blur.offsets()[2], 0.025145, 5e-7);
    EXPECT_EQ(blur.offsets()[1], 0);
    // The vertical pass reads along y.
    blur.updateParameters(1, 128, 128);
    EXPECT_EQ(blur.offsets()[0], 0);
    EXPECT_NEAR(blur.offsets()[1], 0.010742, 5e-7);
}

TEST_F(FilterParametersTest, PassesAndMargins)
{
    struct Case {
        const char* what;
        double blurX, blurY, resolution;
        std::int32_t passes;
        double marginX, marginY;
    };
    // Passes are the two blurs rounded up and added, at least one. A margin is 3 plus the
    // rounded-up blur, divided by the resolution: (3 + 2) / 0.5 = 10. With no blur the one pass
    // kept counts as horizontal, hence 4 across and 3 down.
    const Case cases[] = {
        {"default", 1, 1, 1, 2, 4, 4},
        {"two and a half across", 2.5, 0, 1, 3, 6, 3},
        {"no blur keeps one pass", 0, 0, 1, 1, 4, 3},
        {"half resolution doubles the margins", 1, 2, 0.5, 3, 8, 10},
        {"negative blurs as none", -3, 1, 1, 1, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlurFilter blur(c.blurX, c.blurY, c.resolution);
        EXPECT_EQ(blur.numPasses(), c.passes);
        EXPECT_EQ(blur.marginX(), c.marginX);
        EXPECT_EQ(blur.marginY(), c.marginY);
    }

    // 2.5 across: sigma 2, 2, then 1, all horizontal.
    BlurFilter blur(2.5, 0);
    BlurFilter half(0.5, 0);
    blur.updateParameters(1, 64, 64);
    const double fullCentre = blur.weights()[0];
    blur.updateParameters(2, 64, 64);
    half.updateParameters(0, 64, 64);
    // The third pass covers the half left of 2.5, so its kernel must equal that of a plain 0.5
    // blur; being narrower, it weighs the centre more than a full pass.
    EXPECT_EQ(blur.weights(), half.weights());
    EXPECT_GT(blur.weights()[0], fullCentre);
    EXPECT_EQ(blur.offsets()[1], 0);

    // No blur: only the centre sample counts.
    BlurFilter none(0, 0);
    none.updateParameters(0, 64, 64);
    EXPECT_NEAR(none.weights()[0], 1.0, 1e-12);
}

TEST_F(FilterParametersTest, GlowAndDropShadowDefaults)
{
    auto glow = BlurFilter::createGlow();
    EXPECT_EQ(glow->numPasses(), 2);
    EXPECT_EQ(glow->mode(), FragmentFilterMode::BELOW);
    EXPECT_TRUE(glow->uniformColor());
    EXPECT_EQ(glow->color(), (std::array<double, 4>{1, 1, 0, 1}));
    EXPECT_EQ(glow->resolution(), 0.5);
    EXPECT_EQ(glow->marginX(), 8);
    EXPECT_EQ(glow->marginY(), 8);

    auto shadow = BlurFilter::createDropShadow();
    // 4 × cos 0.785 and 4 × sin 0.785: the default angle falls just short of a quarter of pi, so
    // the two differ slightly.
    EXPECT_NEAR(shadow->offsetX(), 2.82955, 5e-6);
    EXPECT_NEAR(shadow->offsetY(), 2.82730, 5e-6);
    EXPECT_EQ(shadow->color(), (std::array<double, 4>{0, 0, 0, 0.5}));
    EXPECT_EQ(shadow->mode(), FragmentFilterMode::BELOW);
    EXPECT_TRUE(scene.host.hasProgram(BlurFilter::TINTED_PROGRAM_NAME));
}

TEST_F(FilterParametersTest, MatrixAdjustments)
{
    ColorMatrixFilter filter;
    EXPECT_EQ(filter.shaderMatrix(),
              (std::array<double, 20>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}));

    filter.adjustBrightness(0.5);
    filter.adjustContrast(1);
    // Brightness adds 127.5, contrast then doubles it and subtracts 128: 2 × 127.5 − 128 = 127. In
    // the other order the offset would be −0.5.
    expectRow(filter, 0, {2, 0, 0, 0, 127});
    EXPECT_NEAR(filter.shaderMatrix()[16], 127.0 / 255, 1e-12);

    filter.reset();
    filter.invert();
    filter.invert();
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(filter.matrix()[i], ColorMatrixFilter::IDENTITY[i]) << i;

    filter.adjustSaturation(-1);
    for (int row = 0; row < 3; ++row)
        expectRow(filter, row, {0.299, 0.587, 0.114, 0, 0});
    expectRow(filter, 3, {0, 0, 0, 1, 0});

    filter.reset();
    filter.tint(0xff0000, 0.5);
    // Half the identity plus half the luma weights times the tint's channel: red is 1 and gives
    // 0.6495 first, green is 0 and leaves just the 0.5.
    expectRow(filter, 0, {0.5 + 0.5 * 0.299, 0.5 * 0.587, 0.5 * 0.114, 0, 0});
    expectRow(filter, 1, {0, 0.5, 0, 0, 0});

    filter.reset();
    filter.adjustHue(0);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_NEAR(filter.matrix()[i], ColorMatrixFilter::IDENTITY[i], 1e-12) << i;
}

TEST_F(FilterParametersTest, WrongMatrixLengthIsRefused)
{
    ColorMatrixFilter filter;
    // Moves the matrix off the identity, so a refused call that reset it would show up below.
    filter.adjustBrightness(0.25);
    const std::vector<double> before = filter.matrix();
    const std::vector<double> short19(19, 1.0);
    try {
        filter.setMatrix(short19);
        FAIL();
    } catch (const kv::base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid matrix length: must be 20");
    }
    EXPECT_EQ(filter.matrix(), before);
    EXPECT_THROW(filter.concat(short19), kv::base::ArgumentError);
    EXPECT_EQ(filter.matrix(), before);
    EXPECT_THROW(ColorMatrixFilter{short19}, kv::base::ArgumentError);
}
