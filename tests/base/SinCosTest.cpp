/*
 * Compares sinCos and sinCos2 with the C library's sin and cos. Within kSinCosRange small
 * differences are allowed, counted in units in the last place, or as an absolute error near a
 * zero. Beyond that range the results must equal the library's exactly, and the paired call must
 * match the single one bit for bit.
 */
#include "base/SinCos.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

namespace kv::base {
namespace {

// Distance in units in the last place; values of opposite signs are as far apart as their gap through zero.
std::int64_t ulpsApart(double a, double b)
{
    // Maps doubles to integers that rise with the value. A negative double has its top bit set and
    // its bits grow with magnitude, so they are subtracted from the minimum: -0.0 gives 0, the
    // same as 0.0, and the smallest negative value gives -1.
    const auto ordered = [](double value) {
        const auto bits = std::bit_cast<std::int64_t>(value);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t distance = ordered(a) - ordered(b);
    return distance < 0 ? -distance : distance;
}

// Near a zero of the function the ulp is tiny and the absolute error is what counts.
void expectClose(double ours, double library, std::int64_t ulps, double angle)
{
    // At pi the library's sine is about 1.2e-16, where one ulp is far smaller than the rounding of
    // the angle's reduction. The bound below is just over 2^-52.
    if (std::fabs(library) > 1e-3)
        EXPECT_LE(ulpsApart(ours, library), ulps) << "angle " << angle;
    else
        EXPECT_LE(std::fabs(ours - library), 2.3e-16) << "angle " << angle;
}

TEST(SinCos, MatchesTheCLibraryAcrossTheRangeAndAtTheQuadrantEdges)
{
    constexpr double pi = std::numbers::pi;
    // The nextafter values lie directly on either side of pi / 4, where a reduction by quadrants
    // may change its choice.
    for (const double angle : {0.0, pi / 4, pi / 2, 3 * pi / 4, pi, -pi / 4, -pi / 2, -3 * pi / 4, -pi,
                               std::nextafter(pi / 4, 0.0), std::nextafter(pi / 4, 1.0), 1e-300, -1e-12}) {
        const SinCos turn = sinCos(angle);
        expectClose(turn.sin, std::sin(angle), 1, angle);
        expectClose(turn.cos, std::cos(angle), 1, angle);
    }
    // A fixed seed repeats the same angles on each run with the same standard library.
    std::mt19937_64 random(7);
    struct Sweep {
        double range;
        std::int64_t ulps;
    };
    for (const Sweep sweep : {Sweep{pi, 1}, Sweep{kSinCosRange, 2}}) {
        std::uniform_real_distribution<double> angles(-sweep.range, sweep.range);
        for (int i = 0; i < 200000; ++i) {
            const double angle = angles(random);
            const SinCos turn = sinCos(angle);
            expectClose(turn.sin, std::sin(angle), sweep.ulps, angle);
            expectClose(turn.cos, std::cos(angle), sweep.ulps, angle);
            // Stops at the first bad angle instead of printing up to 200000 of them.
            if (HasFailure())
                return;
        }
    }
}

TEST(SinCos, TwoAtOnceGiveTheSameBitsAsOneAtATime)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> angles(-kSinCosRange, kSinCosRange);
    for (int i = 0; i < 10000; ++i) {
        const double first = i % 7 == 0 ? std::numbers::pi : angles(random);
        const double second = angles(random);
        SinCos a;
        SinCos b;
        sinCos2(first, second, a, b);
        // Comparing bits tells 0.0 from -0.0, which == would not.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(a.sin), std::bit_cast<std::uint64_t>(sinCos(first).sin));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(a.cos), std::bit_cast<std::uint64_t>(sinCos(first).cos));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(b.sin), std::bit_cast<std::uint64_t>(sinCos(second).sin));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(b.cos), std::bit_cast<std::uint64_t>(sinCos(second).cos));
    }
}

TEST(SinCos, AnglesBeyondTheRangeAndNonNumbersAreTheCLibrarys)
{
    for (const double angle : {kSinCosRange * 1.5, -1e9, 1e300}) {
        EXPECT_EQ(sinCos(angle).sin, std::sin(angle));
        EXPECT_EQ(sinCos(angle).cos, std::cos(angle));
        SinCos inRange;
        SinCos beyond;
        // One angle in range and one beyond it: the fallback for the second must not disturb the
        // first.
        sinCos2(1.0, angle, inRange, beyond);
        EXPECT_EQ(beyond.sin, std::sin(angle));
        EXPECT_EQ(inRange.sin, sinCos(1.0).sin);
    }
    for (const double angle : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // NaN is unequal to itself, so EXPECT_EQ could not check this.
        EXPECT_TRUE(std::isnan(sinCos(angle).sin));
        EXPECT_TRUE(std::isnan(sinCos(angle).cos));
    }
}

} // namespace
} // namespace kv::base
