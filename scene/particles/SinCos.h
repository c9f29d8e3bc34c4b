#pragma once

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kv::scene {

#if defined(__SSE2__)
// Sine and cosine of four single-precision angles at once, for the corners of rotated quads: within two units in
// the last place of the library's for |angle| < 8192, where the three-part reduction by pi / 4 stays exact;
// larger angles, infinities and NaN take the library's, lane by lane. The polynomials are the classic minimax
// ones for sinf and cosf on [-pi / 4, pi / 4].
inline void sinCos4(__m128 angle, __m128& sine, __m128& cosine)
{
    const __m128 signMask = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(0x80000000u)));
    const __m128 magnitude = _mm_andnot_ps(signMask, angle);
    // The octant, rounded up to an even one, and the angle's offset from it.
    __m128i octant = _mm_cvttps_epi32(_mm_mul_ps(magnitude, _mm_set1_ps(1.27323954473516f)));
    octant = _mm_and_si128(_mm_add_epi32(octant, _mm_set1_epi32(1)), _mm_set1_epi32(~1));
    const __m128 y = _mm_cvtepi32_ps(octant);
    __m128 x = _mm_sub_ps(magnitude, _mm_mul_ps(y, _mm_set1_ps(0.78515625f)));
    x = _mm_sub_ps(x, _mm_mul_ps(y, _mm_set1_ps(2.4187564849853515625e-4f)));
    x = _mm_sub_ps(x, _mm_mul_ps(y, _mm_set1_ps(3.77489497744594108e-8f)));
    const __m128 z = _mm_mul_ps(x, x);
    // sin x = x + x z (s1 + z (s2 + z s3)); cos x = z z (c1 + z (c2 + z c3)) - z / 2 + 1.
    __m128 s = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(-1.9515295891e-4f), z), _mm_set1_ps(8.3321608736e-3f));
    s = _mm_add_ps(_mm_mul_ps(s, z), _mm_set1_ps(-1.6666654611e-1f));
    s = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(s, z), x), x);
    __m128 c = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(2.443315711809948e-5f), z), _mm_set1_ps(-1.388731625493765e-3f));
    c = _mm_add_ps(_mm_mul_ps(c, z), _mm_set1_ps(4.166664568298827e-2f));
    c = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(_mm_mul_ps(c, z), z), _mm_mul_ps(z, _mm_set1_ps(0.5f))), _mm_set1_ps(1.0f));
    // Octants 2 and 6 swap the two; the sine's sign follows octant 4 and the angle's, the cosine's octants 2 to 4.
    const __m128 swap = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(octant, _mm_set1_epi32(2)), _mm_set1_epi32(2)));
    const __m128 sinPart = _mm_or_ps(_mm_and_ps(swap, c), _mm_andnot_ps(swap, s));
    const __m128 cosPart = _mm_or_ps(_mm_and_ps(swap, s), _mm_andnot_ps(swap, c));
    const __m128 sinSign = _mm_xor_ps(_mm_castsi128_ps(_mm_slli_epi32(_mm_and_si128(octant, _mm_set1_epi32(4)), 29)),
                                      _mm_and_ps(angle, signMask));
    const __m128 cosSign = _mm_castsi128_ps(
        _mm_slli_epi32(_mm_andnot_si128(_mm_sub_epi32(octant, _mm_set1_epi32(2)), _mm_set1_epi32(4)), 29));
    sine = _mm_xor_ps(sinPart, sinSign);
    cosine = _mm_xor_ps(cosPart, cosSign);
    // Out of the reduction's range (NaN compares false): the library's.
    const int outside = _mm_movemask_ps(_mm_cmpnlt_ps(magnitude, _mm_set1_ps(8192.0f)));
    if (outside != 0) {
        alignas(16) float angles[4];
        alignas(16) float sines[4];
        alignas(16) float cosines[4];
        _mm_store_ps(angles, angle);
        _mm_store_ps(sines, sine);
        _mm_store_ps(cosines, cosine);
        for (int lane = 0; lane < 4; ++lane) {
            if (outside & (1 << lane)) {
                sines[lane] = std::sin(angles[lane]);
                cosines[lane] = std::cos(angles[lane]);
            }
        }
        sine = _mm_load_ps(sines);
        cosine = _mm_load_ps(cosines);
    }
}
#endif

// One angle through the same maths, so a quad drawn alone turns exactly as one drawn beside another.
inline void sinCos(float angle, double& sine, double& cosine)
{
#if defined(__SSE2__)
    __m128 s;
    __m128 c;
    sinCos4(_mm_set1_ps(angle), s, c);
    sine = _mm_cvtss_f32(s);
    cosine = _mm_cvtss_f32(c);
#else
    sine = std::sin(angle);
    cosine = std::cos(angle);
#endif
}

} // namespace kv::scene
