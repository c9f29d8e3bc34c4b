#include "base/Inflater.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

namespace kv::base {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One zlib stream of the parts, each packed at its own level and ending its own block, so the first block's
// codes speak for the first part only.
struct Part {
    std::string text;
    int level = Z_BEST_COMPRESSION;
};

Bytes deflatedInBlocks(const std::vector<Part>& parts)
{
    z_stream stream{};
    deflateInit(&stream, parts.front().level);
    std::size_t total = 0;
    for (const Part& part : parts)
        total += part.text.size();
    Bytes out(deflateBound(&stream, static_cast<uLong>(total)) + 64 * parts.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            deflateParams(&stream, parts[i].level, Z_DEFAULT_STRATEGY);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(parts[i].text.data()));
        stream.avail_in = static_cast<uInt>(parts[i].text.size());
        deflate(&stream, i + 1 == parts.size() ? Z_FINISH : Z_FULL_FLUSH);
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string noiseText(std::size_t size, std::uint32_t seed)
{
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        text += static_cast<char>('!' + (seed >> 24) % 90);
    }
    return text;
}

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
            // The room a table's reader reads into without copying the bytes first.
            EXPECT_GE(result.bytes.capacity() - result.bytes.size(), Inflater::kRoomAfter);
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

// Streams whose blocks pack very differently (the first far tighter or far looser than the rest, or stored)
// come back whole and exact with no size given, holding no more room than twice their size, and are refused at
// one byte over the cap.
TEST(Inflater, BlocksOfDifferentPackingComeBackWhole)
{
    const std::string noise = noiseText(40000, 3);
    const std::string runs(2000000, 'a');
    struct Case {
        const char* what;
        std::vector<Part> parts;
    };
    const Case cases[] = {
        {"loose first block, then tight", {{noise}, {runs}}},
        {"tight first block, then loose", {{runs.substr(0, 1000000)}, {noise}}},
        {"tight first block, then looser", {{runs.substr(0, 20000)}, {noise.substr(0, 30000)}}},
        {"one kind throughout", {{noise + noise.substr(0, 20000) + noise}}},
        {"stored first block", {{noise, 0}, {runs}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        for (const Part& part : c.parts)
            text += part.text;
        const Bytes packed = deflatedInBlocks(c.parts);
        const Inflater::Result result = Inflater::inflate(packed, {64 << 20, 0, 0});
        ASSERT_EQ(result.status, Inflater::Status::Ok) << result.error;
        EXPECT_TRUE(std::equal(result.bytes.begin(), result.bytes.end(), text.begin(), text.end()));
        EXPECT_LE(result.bytes.capacity(), 2 * text.size() + (64 << 10));
        EXPECT_EQ(Inflater::inflate(packed, {text.size(), 0, 0}).status, Inflater::Status::Ok);
        const Inflater::Result over = Inflater::inflate(packed, {text.size() - 1, 0, 0});
        EXPECT_EQ(over.status, Inflater::Status::TooLarge);
        EXPECT_TRUE(over.bytes.empty());
    }
}

// Streams damaged anywhere, their first block header included, get the verdict zlib gives them, whole or not.
TEST(Inflater, DamagedStreamsAgreeWithZlib)
{
    const std::string text = noiseText(30000, 5) + std::string(30000, 'b') + noiseText(30000, 6);
    const Bytes packed = deflated(text);
    std::uint32_t seed = 11;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 300; ++round) {
        Bytes input = packed;
        // Mostly the first block's header (the first few hundred bytes), sometimes anywhere.
        const std::size_t span = round % 3 == 0 ? input.size() : 300;
        for (int flips = 1 + static_cast<int>(next() % 3); flips > 0; --flips)
            input[2 + next() % (span - 2)] ^= static_cast<std::uint8_t>(1u << (next() % 8));
        if (round % 5 == 0)
            input.resize(2 + next() % (input.size() - 2));
        Bytes expected(text.size() + 1);
        uLongf size = static_cast<uLongf>(expected.size());
        const int zlibStatus = ::uncompress(expected.data(), &size, input.data(), static_cast<uLong>(input.size()));
        SCOPED_TRACE("round " + std::to_string(round) + ", zlib says " + std::to_string(zlibStatus));
        const Inflater::Result result = Inflater::inflate(input, {64 << 20, 0, 0});
        if (zlibStatus == Z_OK) {
            ASSERT_EQ(result.status, Inflater::Status::Ok) << result.error;
            EXPECT_TRUE(std::equal(result.bytes.begin(), result.bytes.end(), expected.begin(),
                                   expected.begin() + static_cast<std::ptrdiff_t>(size)));
        } else {
            EXPECT_NE(result.status, Inflater::Status::Ok);
            EXPECT_TRUE(result.bytes.empty());
        }
    }
}

} // namespace
} // namespace kv::base
