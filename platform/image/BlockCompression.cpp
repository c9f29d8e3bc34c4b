/*
 * Converts RGBA images to and from DXT1, DXT5, ETC2 RGB and ETC2 RGBA blocks on the CPU.
 * compressImage walks the image in 4 × 4 blocks, row by row, gathers each with readBlock and hands
 * it to the encoders of the chosen format, which keep the candidate of least error. The two
 * decompress functions walk the blocks in the same order and write back only the pixels inside the
 * image. Both directions share the palette builders and modifier tables, so a change to one of
 * these alters both. In the 16-byte formats the alpha half comes first and the colour half starts
 * at byte 8.
 */
#include "platform/image/BlockCompression.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>

namespace kv::platform {
namespace {

using Block = std::array<std::array<int, 4>, 16>; // pixel x + 4·y: r, g, b, a

// Gathers block (bx, by) for the encoders. Needs a width and height of at least 1 and width ·
// height · 4 bytes in `rgba`; compressImage checks both before calling.
Block readBlock(std::span<const std::uint8_t> rgba, std::int32_t width, std::int32_t height, std::int32_t bx,
                std::int32_t by)
{
    Block block{};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Past the right or bottom edge the last column or row is repeated, so padding brings
            // no colour into the block that the image lacks there. With width 5, block 1 wants x =
            // 4 to 7 and reads x = 4 four times.
            const std::int32_t px = std::min(bx * 4 + x, width - 1), py = std::min(by * 4 + y, height - 1);
            const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(py) * width + px) * 4;
            block[x + 4 * y] = {p[0], p[1], p[2], p[3]};
        }
    return block;
}

// --- DXT -----------------------------------------------------------------------------------------------------

std::uint16_t to565(int r, int g, int b)
{
    // Each channel is rounded to the nearest step: 128 gives (128 · 31 + 127) / 255 = 16 in five
    // bits, and 255 gives 31.
    return static_cast<std::uint16_t>(((r * 31 + 127) / 255) << 11 | ((g * 63 + 127) / 255) << 5 |
                                      ((b * 31 + 127) / 255));
}

// Widens each channel by repeating its top bits below it, so that 0 stays 0 and the maximum
// becomes 255: red 31 gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
std::array<int, 3> from565(std::uint16_t c)
{
    const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// The four colours a DXT block's 2-bit indices choose from. With four colours, entries 2 and 3 lie
// at one and two thirds of the way from c0 to c1: white and black give 170 and 85. Otherwise entry
// 2 is the midpoint and entry 3 is black, which decompressDxt makes transparent for Dxt1.
void dxtColourPalette(std::uint16_t c0, std::uint16_t c1, bool fourColours, std::array<std::array<int, 3>, 4>& palette)
{
    palette[0] = from565(c0);
    palette[1] = from565(c1);
    for (int k = 0; k < 3; ++k) {
        if (fourColours) {
            palette[2][k] = (2 * palette[0][k] + palette[1][k]) / 3;
            palette[3][k] = (palette[0][k] + 2 * palette[1][k]) / 3;
        } else {
            palette[2][k] = (palette[0][k] + palette[1][k]) / 2;
            palette[3][k] = 0;
        }
    }
}

// Writes the 8-byte colour half: two 565 end colours, then 32 bits of indices. Pixel alpha is not
// looked at, so a Dxt1 block comes out fully opaque.
void encodeDxtColour(const Block& block, std::uint8_t* out)
{
    // The ends are the per-channel maximum and minimum, which need not be colours of the block:
    // one holding pure red and pure blue gets magenta and black.
    std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
    for (const auto& p : block)
        for (int k = 0; k < 3; ++k)
            lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    std::uint16_t c0 = to565(hi[0], hi[1], hi[2]), c1 = to565(lo[0], lo[1], lo[2]);
    std::uint32_t indices = 0;
    // Equal ends leave every index at 0. A Dxt1 decoder then takes the three-colour palette, but
    // entry 0 is c0 in both palettes, so the block is still a flat opaque colour.
    if (c0 != c1) {
        // The order of the two words is what selects the palette in Dxt1: c0 has to be the greater
        // for the four-colour one, or index 3 would decode as transparent black.
        if (c0 < c1)
            std::swap(c0, c1);
        std::array<std::array<int, 3>, 4> palette;
        // The search runs against the colours as they decode, after the rounding to 565, not
        // against the exact hi and lo.
        dxtColourPalette(c0, c1, true, palette);
        for (int i = 0; i < 16; ++i) {
            int best = 0, bestError = INT_MAX;
            for (int k = 0; k < 4; ++k) {
                int error = 0;
                for (int c = 0; c < 3; ++c)
                    error += (block[i][c] - palette[k][c]) * (block[i][c] - palette[k][c]);
                if (error < bestError)
                    bestError = error, best = k;
            }
            indices |= std::uint32_t(best) << (2 * i);
        }
    }
    // The words and indices are stored low byte first, spelled out by shifts so that the result
    // doesn't depend on the byte order of the machine. Pixel 0 ends up in the lowest two bits of
    // byte 4.
    out[0] = static_cast<std::uint8_t>(c0), out[1] = static_cast<std::uint8_t>(c0 >> 8);
    out[2] = static_cast<std::uint8_t>(c1), out[3] = static_cast<std::uint8_t>(c1 >> 8);
    for (int k = 0; k < 4; ++k)
        out[4 + k] = static_cast<std::uint8_t>(indices >> (8 * k));
}

// The eight alphas a 3-bit index chooses from. The order of the ends selects the kind: a0 > a1
// gives six steps between them (255 and 0 put 1530 / 7 = 218 at entry 2), otherwise there are four
// steps and exact 0 and 255 at entries 6 and 7.
void dxtAlphaPalette(int a0, int a1, std::array<int, 8>& palette)
{
    palette[0] = a0, palette[1] = a1;
    if (a0 > a1) {
        for (int i = 2; i < 8; ++i)
            palette[i] = ((8 - i) * a0 + (i - 1) * a1) / 7;
    } else {
        for (int i = 2; i < 6; ++i)
            palette[i] = ((6 - i) * a0 + (i - 1) * a1) / 5;
        palette[6] = 0, palette[7] = 255;
    }
}

void encodeDxtAlpha(const Block& block, std::uint8_t* out)
{
    int lo = 255, hi = 0;
    for (const auto& p : block)
        lo = std::min(lo, p[3]), hi = std::max(hi, p[3]);
    std::array<int, 8> palette;
    // The maximum goes first, so a block with differing alphas gets the palette of six steps. When
    // all alphas are equal the other kind is built, but every index stays 0 and reads a0, the
    // exact alpha.
    dxtAlphaPalette(hi, lo, palette);
    std::uint64_t indices = 0;
    if (hi != lo) {
        for (int i = 0; i < 16; ++i) {
            int best = 0, bestError = INT_MAX;
            for (int k = 0; k < 8; ++k)
                if (std::abs(block[i][3] - palette[k]) < bestError)
                    bestError = std::abs(block[i][3] - palette[k]), best = k;
            indices |= std::uint64_t(best) << (3 * i);
        }
    }
    out[0] = static_cast<std::uint8_t>(hi), out[1] = static_cast<std::uint8_t>(lo);
    // Sixteen 3-bit indices make 48 bits, stored low byte first after the two ends.
    for (int k = 0; k < 6; ++k)
        out[2 + k] = static_cast<std::uint8_t>(indices >> (8 * k));
}

// --- ETC -----------------------------------------------------------------------------------------------------

constexpr int kEtcModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};
// The row number is written into the block as its 4-bit table and the column as a pixel's 3-bit
// index, so neither may be reordered. encodeEacAlpha also relies on column 3 holding the lowest
// and column 7 the highest value of each row.
constexpr int kEacModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

// Bit 1 of the index is the sign and bit 0 picks the larger magnitude: in table 0, indices 0 to 3
// give 2, 8, -2 and -8.
int etcModifier(int table, int index)
{
    const int magnitude = kEtcModifiers[table][index & 1];
    return index & 2 ? -magnitude : magnitude;
}

// The best setting found for one half of an ETC block. The error starts at LONG_MAX so that the
// first candidate replaces it.
struct SubBlockFit {
    std::array<int, 3> base4{};
    int table = 0;
    std::array<int, 8> indices{}; // in the order of the pixels given
    long error = LONG_MAX;
};

// Finds a 4-bit base colour and modifier table for eight pixels by trying the rounded average and
// its neighbours one step away in each channel, 27 bases, with all 8 tables. One modifier is added
// to all three channels of a pixel, so a pixel can differ from its base in brightness only, and a
// base beside the average may fit better.
SubBlockFit fitSubBlock(const Block& block, const std::array<int, 8>& pixels)
{
    std::array<int, 3> sum{};
    for (int i : pixels)
        for (int c = 0; c < 3; ++c)
            sum[c] += block[i][c];
    SubBlockFit best;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dg = -1; dg <= 1; ++dg)
            for (int db = -1; db <= 1; ++db) {
                std::array<int, 3> base4;
                const int delta[3] = {dr, dg, db};
                // The sum of eight values is scaled from 0..2040 to 0..15 and rounded. Eight
                // pixels of 100 sum to 800, giving (12000 + 1020) / 2040 = 6, which decodes as 6 ·
                // 17 = 102. The clamp keeps neighbours of 0 and 15 within four bits, at the price
                // of trying some bases twice.
                for (int c = 0; c < 3; ++c)
                    base4[c] = std::clamp((sum[c] * 15 + 8 * 255 / 2) / (8 * 255) + delta[c], 0, 15);
                for (int table = 0; table < 8; ++table) {
                    SubBlockFit fit;
                    fit.base4 = base4, fit.table = table, fit.error = 0;
                    for (std::size_t n = 0; n < pixels.size(); ++n) {
                        long pixelBest = LONG_MAX;
                        for (int index = 0; index < 4; ++index) {
                            long error = 0;
                            for (int c = 0; c < 3; ++c) {
                                // The same expansion and clamping as in decodeEtcColour, so the
                                // error measured here is the error of the decoded pixel.
                                const int value = std::clamp(base4[c] * 17 + etcModifier(table, index), 0, 255);
                                error += long(value - block[pixels[n]][c]) * (value - block[pixels[n]][c]);
                            }
                            if (error < pixelBest)
                                pixelBest = error, fit.indices[n] = index;
                        }
                        fit.error += pixelBest;
                    }
                    if (fit.error < best.error)
                        best = fit;
                }
            }
    return best;
}

// ETC index codes: bit pair (msb, lsb) of modifier 0 (+a), 1 (+b), 2 (-a), 3 (-b) is 00, 01, 10, 11 after the
// format's own mapping: 0 -> +a is 00, +b 01, -a 10, -b 11.
void encodeEtcColour(const Block& block, std::uint8_t* out)
{
    long bestError = LONG_MAX;
    std::uint64_t bestBits = 0;
    // Flip 0 splits the block into left and right halves, flip 1 into top and bottom. Both are
    // fitted in full and the lower total error wins, with flip 0 kept on a tie.
    for (int flip = 0; flip < 2; ++flip) {
        std::array<int, 8> first{}, second{};
        int n1 = 0, n2 = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool inFirst = flip ? y < 2 : x < 2;
                (inFirst ? first[n1++] : second[n2++]) = x + 4 * y;
            }
        const SubBlockFit a = fitSubBlock(block, first), b = fitSubBlock(block, second);
        if (a.error + b.error >= bestError)
            continue;
        bestError = a.error + b.error;
        std::uint64_t bits = 0;
        // The halves' bases alternate in 4-bit fields from the top bit down: red of the first and
        // second, then green, then blue. decodeEtcColour reads them back from the same places.
        bits |= std::uint64_t(a.base4[0]) << 60 | std::uint64_t(b.base4[0]) << 56;
        bits |= std::uint64_t(a.base4[1]) << 52 | std::uint64_t(b.base4[1]) << 48;
        bits |= std::uint64_t(a.base4[2]) << 44 | std::uint64_t(b.base4[2]) << 40;
        bits |= std::uint64_t(a.table) << 37 | std::uint64_t(b.table) << 34;
        bits |= std::uint64_t(flip) << 32; // diff bit 33 stays 0: individual mode
        auto put = [&](const SubBlockFit& fit, const std::array<int, 8>& pixels) {
            for (std::size_t n = 0; n < pixels.size(); ++n) {
                // The format numbers pixels down the columns, while Block runs along the rows:
                // pixel 1 of the block (x = 1, y = 0) has its bits at 4 and 20.
                const int x = pixels[n] % 4, y = pixels[n] / 4, bit = x * 4 + y;
                // Pixel index values: 0 -> +a, 1 -> +b, 2 -> -a, 3 -> -b (msb = sign, lsb = large).
                const int index = fit.indices[n];
                bits |= std::uint64_t(index & 1) << bit;
                bits |= std::uint64_t((index >> 1) & 1) << (bit + 16);
            }
        };
        put(a, first);
        put(b, second);
        bestBits = bits;
    }
    // ETC blocks are stored highest byte first, the opposite of the DXT ones.
    for (int k = 0; k < 8; ++k)
        out[k] = static_cast<std::uint8_t>(bestBits >> (56 - 8 * k));
}

// Searches all 16 tables for the base and multiplier whose eight values, base + modifier ·
// multiplier, come closest to the block's alphas. Equal alphas are met exactly: both bases are
// then that alpha, and table 13 has a modifier of 0.
void encodeEacAlpha(const Block& block, std::uint8_t* out)
{
    int lo = 255, hi = 0, sum = 0;
    for (const auto& p : block)
        lo = std::min(lo, p[3]), hi = std::max(hi, p[3]), sum += p[3];
    long bestError = LONG_MAX;
    std::uint64_t bestBits = 0;
    // Two candidates for the centre: the middle of the range, which suits evenly spread alphas,
    // and the mean, which suits a block with a few outliers.
    const int bases[2] = {(lo + hi + 1) / 2, (sum + 8) / 16};
    for (int table = 0; table < 16; ++table) {
        const int span = kEacModifiers[table][7] - kEacModifiers[table][3];
        // The multiplier that stretches the table's span over the block's range, tried with its
        // neighbours. For alphas 0 to 255 and table 0, whose span is 29, it is (255 + 14) / 29 =
        // 9, so 8, 9 and 10 are tried. It stays at 1 or more, as 0 would reduce every value to the
        // base.
        const int ideal = std::clamp((hi - lo + span / 2) / span, 1, 15);
        for (int multiplier = std::max(1, ideal - 1); multiplier <= std::min(15, ideal + 1); ++multiplier)
            for (int base : bases) {
                long error = 0;
                std::uint64_t bits =
                    std::uint64_t(base) << 56 | std::uint64_t(multiplier) << 52 | std::uint64_t(table) << 48;
                for (int x = 0; x < 4; ++x)
                    for (int y = 0; y < 4; ++y) {
                        const int alpha = block[x + 4 * y][3];
                        int bestIndex = 0, pixelBest = INT_MAX;
                        for (int index = 0; index < 8; ++index) {
                            const int value = std::clamp(base + kEacModifiers[table][index] * multiplier, 0, 255);
                            if (std::abs(value - alpha) < pixelBest)
                                pixelBest = std::abs(value - alpha), bestIndex = index;
                        }
                        error += long(pixelBest) * pixelBest;
                        // Indices run down the columns from the top, three bits each: pixel (0, 0)
                        // takes bits 47 to 45 and pixel (3, 3) bits 2 to 0.
                        bits |= std::uint64_t(bestIndex) << (45 - 3 * (x * 4 + y));
                    }
                if (error < bestError)
                    bestError = error, bestBits = bits;
            }
    }
    for (int k = 0; k < 8; ++k)
        out[k] = static_cast<std::uint8_t>(bestBits >> (56 - 8 * k));
}

// --- ETC2 decoding: every mode of the format (individual, differential, T, H, planar), as the format defines
// them, so that a decoded texture shows what a GPU reading the blocks shows.

constexpr int kEtcDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};

// These widen a channel of 4 to 7 bits to 8 by repeating its top bits, so that the full value
// gives 255: extend7(127) is 254 | 1. The argument must already fit its width.
int clamp255(int value) { return std::clamp(value, 0, 255); }
int extend4(int v) { return v << 4 | v; }
int extend5(int v) { return v << 3 | v >> 2; }
int extend6(int v) { return v << 2 | v >> 4; }
int extend7(int v) { return v << 1 | v >> 6; }

// One 8-byte colour block into 16 pixels (x + 4·y), RGB only.
void decodeEtcColour(const std::uint8_t* in, std::array<std::array<int, 3>, 16>& out)
{
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k)
        bits = bits << 8 | in[k];
    // Reads `count` bits whose topmost is bit `high`: field(63, 4) is bits 63 to 60.
    const auto field = [bits](int high, int count) {
        return static_cast<int>((bits >> (high - count + 1)) & ((1u << count) - 1));
    };
    // The index of pixel (x, y): its high bit at 16 + x·4 + y, its low bit at x·4 + y.
    const auto index = [bits](int x, int y) {
        const int bit = x * 4 + y;
        return static_cast<int>(((bits >> (bit + 16)) & 1) << 1 | ((bits >> bit) & 1));
    };
    const auto paint = [&](const std::array<std::array<int, 3>, 4>& colours) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                out[x + 4 * y] = colours[index(x, y)];
    };
    const bool differential = (bits >> 33) & 1;
    const bool flip = (bits >> 32) & 1;
    std::array<std::array<int, 3>, 2> base{};
    if (differential) {
        const int r = field(63, 5), g = field(55, 5), b = field(47, 5);
        // A 3-bit two's complement offset, -4 to 3: 7 means -1.
        const auto signed3 = [](int v) { return v >= 4 ? v - 8 : v; };
        const int r2 = r + signed3(field(58, 3)), g2 = g + signed3(field(50, 3)), b2 = b + signed3(field(42, 3));
        // A second base outside 0..31 cannot be a colour, and the format uses that overflow to
        // signal its further modes. The tests must keep the order red, green, blue, since a block
        // whose red overflows is T mode whatever its green and blue hold. Red 31 with offset 1
        // gives 32 and so T mode.
        if (r2 < 0 || r2 > 31) {
            // T mode.
            const std::array<int, 3> c1{extend4(field(60, 2) << 2 | field(57, 2)), extend4(field(55, 4)),
                                        extend4(field(51, 4))};
            // One colour stands alone and the other comes with a lighter and a darker version at
            // distance d. The fields for red skip bits 63 to 61 and 58, which serve to force the
            // overflow.
            const std::array<int, 3> c2{extend4(field(47, 4)), extend4(field(43, 4)), extend4(field(39, 4))};
            const int d = kEtcDistances[field(35, 2) << 1 | field(32, 1)];
            std::array<std::array<int, 3>, 4> colours{c1, c2, c2, c2};
            for (int c = 0; c < 3; ++c)
                colours[1][c] = clamp255(c2[c] + d), colours[3][c] = clamp255(c2[c] - d);
            paint(colours);
            return;
        }
        if (g2 < 0 || g2 > 31) {
            // H mode.
            const int r1 = field(62, 4), g1 = field(58, 3) << 1 | field(52, 1);
            const int b1 = field(51, 1) << 3 | field(49, 3);
            const int r2h = field(46, 4), g2h = field(42, 4), b2h = field(38, 4);
            const std::array<int, 3> c1{extend4(r1), extend4(g1), extend4(b1)};
            const std::array<int, 3> c2{extend4(r2h), extend4(g2h), extend4(b2h)};
            // The lowest bit of the distance index isn't stored: it follows from which of the two
            // colours is greater as a 12-bit number, compared before widening.
            const int order = (r1 << 8 | g1 << 4 | b1) >= (r2h << 8 | g2h << 4 | b2h) ? 1 : 0;
            const int d = kEtcDistances[field(34, 1) << 2 | field(32, 1) << 1 | order];
            std::array<std::array<int, 3>, 4> colours{};
            for (int c = 0; c < 3; ++c) {
                colours[0][c] = clamp255(c1[c] + d), colours[1][c] = clamp255(c1[c] - d);
                colours[2][c] = clamp255(c2[c] + d), colours[3][c] = clamp255(c2[c] - d);
            }
            paint(colours);
            return;
        }
        if (b2 < 0 || b2 > 31) {
            // Planar mode: three colours and a gradient between them.
            const std::array<int, 3> o{extend6(field(62, 6)), extend7(field(56, 1) << 6 | field(54, 6)),
                                       extend6(field(48, 1) << 5 | field(44, 2) << 3 | field(41, 3))};
            const std::array<int, 3> h{extend6(field(38, 5) << 1 | field(32, 1)), extend7(field(31, 7)),
                                       extend6(field(24, 6))};
            // o is the colour at (0, 0), h the one at x = 4 and v the one at y = 4, the last two
            // just outside the block. The low 32 bits hold colour here, so there are no pixel
            // indices to read. With o = 0 and h = 255, the pixel at x = 3, y = 0 gets (765 + 2) >>
            // 2 = 191.
            const std::array<int, 3> v{extend6(field(18, 6)), extend7(field(12, 7)), extend6(field(5, 6))};
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    for (int c = 0; c < 3; ++c)
                        out[x + 4 * y][c] = clamp255((x * (h[c] - o[c]) + y * (v[c] - o[c]) + 4 * o[c] + 2) >> 2);
            return;
        }
        base[0] = {extend5(r), extend5(g), extend5(b)};
        base[1] = {extend5(r2), extend5(g2), extend5(b2)};
    } else {
        base[0] = {extend4(field(63, 4)), extend4(field(55, 4)), extend4(field(47, 4))};
        base[1] = {extend4(field(59, 4)), extend4(field(51, 4)), extend4(field(43, 4))};
    }
    // Both remaining modes share this path and differ only in how the bases were stored; blocks
    // from encodeEtcColour arrive with 4-bit bases.
    const int tables[2] = {field(39, 3), field(36, 3)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const int sub = (flip ? y >= 2 : x >= 2) ? 1 : 0;
            const int modifier = etcModifier(tables[sub], index(x, y));
            for (int c = 0; c < 3; ++c)
                out[x + 4 * y][c] = clamp255(base[sub][c] + modifier);
        }
}

// One 8-byte EAC alpha block into 16 alphas (x + 4·y).
void decodeEacAlpha(const std::uint8_t* in, std::array<int, 16>& out)
{
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k)
        bits = bits << 8 | in[k];
    // The first two bytes hold these and the other 48 bits the indices. A multiplier of 0 makes
    // every alpha the base.
    const int base = in[0], multiplier = in[1] >> 4, table = in[1] & 15;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            const int index = static_cast<int>((bits >> (45 - 3 * (x * 4 + y))) & 7);
            out[x + 4 * y] = clamp255(base + kEacModifiers[table][index] * multiplier);
        }
}

} // namespace

std::size_t blockBytes(BlockFormat format)
{
    return format == BlockFormat::Dxt1 || format == BlockFormat::Etc2Rgb ? 8 : 16;
}

// Partial blocks count as whole and sizes below 1 as 1, so the result is at least one block. A 5 ×
// 5 Dxt5 image takes 2 · 2 · 16 = 64 bytes.
std::size_t compressedSize(BlockFormat format, std::int32_t width, std::int32_t height)
{
    const std::size_t blocksX = static_cast<std::size_t>(std::max(width, 1) + 3) / 4;
    const std::size_t blocksY = static_cast<std::size_t>(std::max(height, 1) + 3) / 4;
    return blocksX * blocksY * blockBytes(format);
}

// Returns compressedSize bytes in every case; for a non-positive size or too few input bytes they
// are all zero, so a caller can't tell failure by the length.
std::vector<std::uint8_t> compressImage(BlockFormat format, std::span<const std::uint8_t> rgba, std::int32_t width,
                                        std::int32_t height)
{
    std::vector<std::uint8_t> out(compressedSize(format, width, height));
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return out;
    // Art of flat fills and gradients repeats the same block many times; the searches below are costly and
    // pure, so a block already seen is copied instead of searched again.
    std::map<Block, std::array<std::uint8_t, 16>> seen;
    // Only this many bytes of a `seen` entry are used; the 8-byte formats leave its second half at
    // zero.
    const std::size_t size = blockBytes(format);
    std::uint8_t* cursor = out.data();
    // The cursor advances in the loop header so that the `continue` for a repeated block moves it
    // on as well.
    for (std::int32_t by = 0; by < (height + 3) / 4; ++by)
        for (std::int32_t bx = 0; bx < (width + 3) / 4; ++bx, cursor += size) {
            const Block block = readBlock(rgba, width, height, bx, by);
            if (const auto found = seen.find(block); found != seen.end()) {
                std::memcpy(cursor, found->second.data(), size);
                continue;
            }
            switch (format) {
            case BlockFormat::Dxt1:
                encodeDxtColour(block, cursor);
                break;
            case BlockFormat::Dxt5:
                encodeDxtAlpha(block, cursor), encodeDxtColour(block, cursor + 8);
                break;
            case BlockFormat::Etc2Rgb:
                encodeEtcColour(block, cursor);
                break;
            case BlockFormat::Etc2RgbaEac:
                encodeEacAlpha(block, cursor), encodeEtcColour(block, cursor + 8);
                break;
            }
            std::memcpy(seen[block].data(), cursor, size);
        }
    return out;
}

// Returns false and leaves `rgba` untouched for another format, a non-positive size or too little
// data; bytes past the last block are ignored.
bool decompressDxt(BlockFormat format, std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                   std::vector<std::uint8_t>& rgba)
{
    if ((format != BlockFormat::Dxt1 && format != BlockFormat::Dxt5) || width <= 0 || height <= 0 ||
        data.size() < compressedSize(format, width, height))
        return false;
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    const std::uint8_t* cursor = data.data();
    for (std::int32_t by = 0; by < (height + 3) / 4; ++by)
        for (std::int32_t bx = 0; bx < (width + 3) / 4; ++bx) {
            std::array<int, 8> alphaPalette{};
            std::uint64_t alphaBits = 0;
            const std::uint8_t* colour = cursor;
            if (format == BlockFormat::Dxt5) {
                dxtAlphaPalette(cursor[0], cursor[1], alphaPalette);
                for (int k = 0; k < 6; ++k)
                    alphaBits |= std::uint64_t(cursor[2 + k]) << (8 * k);
                colour = cursor + 8;
            }
            const std::uint16_t c0 = static_cast<std::uint16_t>(colour[0] | colour[1] << 8);
            const std::uint16_t c1 = static_cast<std::uint16_t>(colour[2] | colour[3] << 8);
            // Dxt5 uses four colours whatever the order of the ends, as its alpha is stored apart;
            // in Dxt1 the order decides.
            const bool fourColours = format == BlockFormat::Dxt5 || c0 > c1;
            std::array<std::array<int, 3>, 4> palette;
            dxtColourPalette(c0, c1, fourColours, palette);
            const std::uint32_t indices = std::uint32_t(colour[4]) | std::uint32_t(colour[5]) << 8 |
                                          std::uint32_t(colour[6]) << 16 | std::uint32_t(colour[7]) << 24;
            for (int i = 0; i < 16; ++i) {
                // Pixels of edge blocks beyond the image are skipped: at width 5 the second block
                // of a row writes only its column x = 4.
                const std::int32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                if (x >= width || y >= height)
                    continue;
                const int index = (indices >> (2 * i)) & 3;
                std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
                p[0] = static_cast<std::uint8_t>(palette[index][0]);
                p[1] = static_cast<std::uint8_t>(palette[index][1]);
                p[2] = static_cast<std::uint8_t>(palette[index][2]);
                if (format == BlockFormat::Dxt5)
                    p[3] = static_cast<std::uint8_t>(alphaPalette[(alphaBits >> (3 * i)) & 7]);
                else
                    p[3] = !fourColours && index == 3 ? 0 : 255;
            }
            cursor += blockBytes(format);
        }
    return true;
}

// Fails under the same conditions as decompressDxt, again without touching `rgba`. A plain resize
// is enough because the loops write all four bytes of every pixel.
bool decompressEtc2(BlockFormat format, std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                    std::vector<std::uint8_t>& rgba)
{
    if ((format != BlockFormat::Etc2Rgb && format != BlockFormat::Etc2RgbaEac) || width <= 0 || height <= 0 ||
        data.size() < compressedSize(format, width, height))
        return false;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t* cursor = data.data();
    std::array<std::array<int, 3>, 16> colours{};
    std::array<int, 16> alphas{};
    // Set once before the loops: Etc2Rgb blocks never change these, so their pixels come out
    // opaque, while the other format overwrites all 16 for each block.
    alphas.fill(255);
    for (std::int32_t by = 0; by < (height + 3) / 4; ++by)
        for (std::int32_t bx = 0; bx < (width + 3) / 4; ++bx) {
            if (format == BlockFormat::Etc2RgbaEac) {
                decodeEacAlpha(cursor, alphas);
                decodeEtcColour(cursor + 8, colours);
            } else {
                decodeEtcColour(cursor, colours);
            }
            cursor += blockBytes(format);
            for (int i = 0; i < 16; ++i) {
                const std::int32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                if (x >= width || y >= height)
                    continue;
                std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
                p[0] = static_cast<std::uint8_t>(colours[i][0]);
                p[1] = static_cast<std::uint8_t>(colours[i][1]);
                p[2] = static_cast<std::uint8_t>(colours[i][2]);
                p[3] = static_cast<std::uint8_t>(alphas[i]);
            }
        }
    return true;
}

} // namespace kv::platform
