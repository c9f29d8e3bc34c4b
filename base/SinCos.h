#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace kv::base {

// Sine and cosine together, for the angles drawing turns objects by: within 1 ulp of the C library's on [-π, π]
// (2 out to ±kSinCosRange; the sign of a zero sine is not kept) in about two thirds of its time, with no branch
// on the quadrant, so that angles varying from object to object do not mispredict. The same code takes two
// angles at once in one SSE register (sinCos2). Beyond ±kSinCosRange the C library answers.
inline constexpr double kSinCosRange = 1024.0;

struct SinCos {
    double sin;
    double cos;
};

namespace sincos_detail {

using Double2 = double __attribute__((vector_size(16)));
using Bits2 = std::uint64_t __attribute__((vector_size(16)));

// sin(x) and cos(x) for |x| <= π/4: minimax polynomials with the classic freely distributable coefficients.
template <typename V>
inline V sinKernel(V x)
{
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const V z = x * x;
    const V r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x + z * x * (S1 + z * r);
}

template <typename V>
inline V cosKernel(V x)
{
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03, C3 = 2.48015872894767294178e-05,
                     C4 = -2.75573143513906633035e-07, C5 = 2.08757232129817482790e-09,
                     C6 = -1.13596475577881948265e-11;
    const V z = x * x;
    const V r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    const V half = 0.5 * z;
    const V w = 1.0 - half;
    // 1 - z/2 rounded, its rounding error added back.
    return w + (((1.0 - w) - half) + z * r);
}

// V holds doubles, I as many unsigned 64-bit integers.
template <typename V, typename I>
inline void sinCos(V x, V& sinOut, V& cosOut)
{
    constexpr double kTwoOverPi = 6.36619772367581382433e-01;
    // π/2 in three parts of 33 bits or less: k times each of the first two is exact for any angle in range.
    constexpr double kPiOver2Head = 1.57079632673412561417e+00;
    constexpr double kPiOver2Middle = 6.07710050630396597660e-11;
    constexpr double kPiOver2Tail = 2.02226624879595063154e-21;
    // Adding 1.5 · 2^52 rounds to the nearest integer and leaves it in the low bits of the mantissa.
    constexpr double kRound = 6755399441055744.0;
    const V shifted = x * kTwoOverPi + kRound;
    const V k = shifted - kRound;
    const V r = ((x - k * kPiOver2Head) - k * kPiOver2Middle) - k * kPiOver2Tail;
    const I quadrant = std::bit_cast<I>(shifted);
    const I s = std::bit_cast<I>(sinKernel(r));
    const I c = std::bit_cast<I>(cosKernel(r));
    const I odd = -(quadrant & 1); // all ones in odd quadrants, where sine and cosine swap
    const I sinSign = (quadrant & 2) << 62;
    const I cosSign = ((quadrant + 1) & 2) << 62;
    sinOut = std::bit_cast<V>(((c & odd) | (s & ~odd)) ^ sinSign);
    cosOut = std::bit_cast<V>(((s & odd) | (c & ~odd)) ^ cosSign);
}

} // namespace sincos_detail

inline SinCos sinCos(double angle)
{
    if (!(std::fabs(angle) <= kSinCosRange)) [[unlikely]]
        return {std::sin(angle), std::cos(angle)};
    SinCos result;
    sincos_detail::sinCos<double, std::uint64_t>(angle, result.sin, result.cos);
    return result;
}

// Two angles at once.
inline void sinCos2(double angle0, double angle1, SinCos& out0, SinCos& out1)
{
    if (!(std::fabs(angle0) <= kSinCosRange && std::fabs(angle1) <= kSinCosRange)) [[unlikely]] {
        out0 = sinCos(angle0);
        out1 = sinCos(angle1);
        return;
    }
    using sincos_detail::Double2;
    Double2 sines;
    Double2 cosines;
    sincos_detail::sinCos<Double2, sincos_detail::Bits2>(Double2{angle0, angle1}, sines, cosines);
    out0 = {sines[0], cosines[0]};
    out1 = {sines[1], cosines[1]};
}

} // namespace kv::base
