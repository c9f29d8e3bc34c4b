#include "base/Inflater.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

namespace kv::base {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes deflated(const std::string& text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    Bytes out(size);
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

TEST(Inflater, StatusesAndLimits)
{
    const std::string text(100000, 'x');
    const Bytes good = deflated(text);
    Bytes trailing = good;
    trailing.push_back(0x42);
    Bytes truncated = good;
    truncated.resize(truncated.size() - 3);
    Bytes damaged = good;
    damaged[0] = 0x00; // no zlib header
    using S = Inflater::Status;
    struct Case {
        const char* what;
        Bytes input;
        Inflater::Limits limits;
        S status;
    };
    const Case cases[] = {
        {"whole stream", good, {1 << 20, 0, 0}, S::Ok},
        {"exactly at the size cap", good, {100000, 0, 0}, S::Ok},
        {"one byte over the size cap", good, {99999, 0, 0}, S::TooLarge},
        {"bytes after the stream are ignored", trailing, {1 << 20, 0, 0}, S::Ok},
        {"truncated", truncated, {1 << 20, 0, 0}, S::Truncated},
        {"damaged header", damaged, {1 << 20, 0, 0}, S::Damaged},
        {"empty", Bytes{}, {1 << 20, 0, 0}, S::Truncated},
        {"over the ratio", good, {1 << 20, 10, 0}, S::TooLarge},
        {"ratio floor lets small bombs pass", good, {1 << 20, 10, 100000}, S::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Inflater::Result result = Inflater::inflate(c.input, c.limits);
        EXPECT_EQ(result.status, c.status) << result.error;
        EXPECT_EQ(result.error.empty(), c.status == S::Ok);
        if (c.status == S::Ok)
            EXPECT_EQ(std::string(result.bytes.begin(), result.bytes.end()), text);
        else
            EXPECT_TRUE(result.bytes.empty());
    }
}

// Bodies from incompressible to the tightest deflate packs, each with no size given, the right size, and sizes
// too small and too large: every one comes back whole and exact.
TEST(Inflater, EveryPackingRatioAndSizeHint)
{
    std::uint32_t seed = 7;
    const auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<char>('!' + (seed >> 24) % 90);
    };
    const std::string noise = [&] {
        std::string text;
        for (int i = 0; i < 300000; ++i)
            text += random();
        return text;
    }();
    std::string repeated;
    while (repeated.size() < 300000)
        repeated += noise.substr(0, 5000);
    const std::string bodies[] = {noise, repeated, std::string(3000000, 'a'), std::string(1, 'z'), std::string()};
    for (const std::string& text : bodies) {
        const Bytes packed = deflated(text);
        const double ratio = static_cast<double>(text.size()) / static_cast<double>(packed.size());
        for (const std::size_t hint : {std::size_t{0}, text.size(), text.size() / 3, text.size() * 2 + 1}) {
            SCOPED_TRACE(std::to_string(text.size()) + " bytes at " + std::to_string(ratio) + ":1, hint " +
                         std::to_string(hint));
            const Inflater::Result result = Inflater::inflate(packed, {64 << 20, 0, 0}, hint);
            ASSERT_EQ(result.status, Inflater::Status::Ok) << result.error;
            EXPECT_TRUE(std::equal(result.bytes.begin(), result.bytes.end(), text.begin(), text.end()));
        }
    }
}

// The check value is taken while the bytes are copied out in slices: bodies that end on and beside the slice
// edges come back whole, and a body whose trailer or header is wrong is refused as zlib refuses it.
TEST(Inflater, ChecksTheTrailerAndHeader)
{
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{65535}, std::size_t{65536}, std::size_t{65537}, std::size_t{3 * 65536 + 31}}) {
        std::string text(size, '\xFF');
        for (std::size_t i = 0; i < size; i += 7)
            text[i] = static_cast<char>(i % 251);
        const Bytes packed = deflated(text);
        SCOPED_TRACE(size);
        const Inflater::Result whole = Inflater::inflate(packed, {64 << 20, 0, 0});
        ASSERT_EQ(whole.status, Inflater::Status::Ok) << whole.error;
        EXPECT_TRUE(std::string(whole.bytes.begin(), whole.bytes.end()) == text);
        Bytes wrongCheck = packed;
        wrongCheck.back() ^= 0x01;
        const Inflater::Result refused = Inflater::inflate(wrongCheck, {64 << 20, 0, 0});
        EXPECT_EQ(refused.status, Inflater::Status::Damaged);
        EXPECT_NE(refused.error.find("incorrect data check"), std::string::npos) << refused.error;
        EXPECT_TRUE(refused.bytes.empty());
    }
    const Bytes packed = deflated("a table");
    struct Case {
        const char* what;
        Bytes input;
        Inflater::Status status;
    };
    Bytes dictionary = packed; // FDICT set, the check bits mended: a preset dictionary this reader lacks
    dictionary[1] = static_cast<std::uint8_t>((dictionary[1] | 0x20) & 0xE0);
    dictionary[1] = static_cast<std::uint8_t>(dictionary[1] + (31 - ((dictionary[0] << 8) | dictionary[1]) % 31) % 31);
    Bytes badCheckBits = packed;
    badCheckBits[1] ^= 0x01;
    Bytes noTrailer = packed;
    noTrailer.resize(noTrailer.size() - 4);
    const Case cases[] = {
        {"preset dictionary", dictionary, Inflater::Status::Damaged},
        {"header check bits", badCheckBits, Inflater::Status::Damaged},
        {"no trailer", noTrailer, Inflater::Status::Truncated},
        {"header only", Bytes(packed.begin(), packed.begin() + 2), Inflater::Status::Truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Inflater::Result result = Inflater::inflate(c.input, {1 << 20, 0, 0});
        EXPECT_EQ(result.status, c.status) << result.error;
        EXPECT_TRUE(result.bytes.empty());
    }
}

// A right size hint over the cap is still refused, and one byte less than the whole body gets it whole.
TEST(Inflater, SizeHintsMeetTheCap)
{
    const std::string text(200000, 'q');
    const Bytes packed = deflated(text);
    EXPECT_EQ(Inflater::inflate(packed, {199999, 0, 0}, text.size()).status, Inflater::Status::TooLarge);
    EXPECT_EQ(Inflater::inflate(packed, {200000, 0, 0}, text.size() - 1).bytes.size(), text.size());
}

} // namespace
} // namespace kv::base
