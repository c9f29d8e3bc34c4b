// The single-precision sine and cosine the rotated particle quads turn with.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/particles/SinCos.h"

using namespace kv::scene;

TEST(SinCos, WithinTwoUnitsOfTheLibrarysAndTheLibrarysOutsideItsRange)
{
    // Every octant and its edges, both signs, the fast range's end and beyond it.
    for (int step = -20000; step <= 20000; ++step) {
        const float angle = static_cast<float>(step) * 0.0123f;
        double sine = 0;
        double cosine = 0;
        sinCos(angle, sine, cosine);
        ASSERT_NEAR(sine, std::sin(static_cast<double>(angle)), 2.4e-7) << angle;
        ASSERT_NEAR(cosine, std::cos(static_cast<double>(angle)), 2.4e-7) << angle;
    }
    const float kinds[] = {0.0f, -0.0f, 1e-30f, 8191.5f, 8192.0f, -1e10f};
    for (const float angle : kinds) {
        double sine = 0;
        double cosine = 0;
        sinCos(angle, sine, cosine);
        EXPECT_NEAR(sine, std::sin(angle), 2.4e-7) << angle;
        EXPECT_NEAR(cosine, std::cos(angle), 2.4e-7) << angle;
    }
    double sine = 0;
    double cosine = 0;
    sinCos(std::numeric_limits<float>::quiet_NaN(), sine, cosine);
    EXPECT_TRUE(std::isnan(sine) && std::isnan(cosine));
    sinCos(std::numeric_limits<float>::infinity(), sine, cosine);
    EXPECT_TRUE(std::isnan(sine) && std::isnan(cosine));
}
