#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gpu/BlockDecodeWorker.h"
#include "platform/gpu/CompressedTexture.h"
#include "platform/image/BlockCompression.h"

using namespace kv::platform;

namespace {

using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

Bytes file(TextureFormat format, PayloadCodec codec, std::uint8_t seed)
{
    std::vector<std::uint8_t> rgba(16 * 8 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(i * 37 + seed);
    return std::make_shared<const std::vector<std::uint8_t>>(writeCompressedTexture(rgba, 16, 8, format, codec, true));
}

// Every level as the upload would decode it on its own.
std::vector<std::vector<std::uint8_t>> decodedInline(const std::vector<std::uint8_t>& bytes)
{
    CompressedTextureFile parsed;
    std::string error;
    EXPECT_TRUE(CompressedTextureFile::parse(bytes, 0, parsed, error)) << error;
    BlockFormat blocks{};
    EXPECT_TRUE(parsed.blockFormat(blocks));
    std::vector<std::vector<std::uint8_t>> levels;
    for (const CompressedLevel& level : parsed.levels) {
        std::vector<std::uint8_t> rgba;
        const bool etc2 = blocks == BlockFormat::Etc2Rgb || blocks == BlockFormat::Etc2RgbaEac;
        EXPECT_TRUE(etc2 ? decompressEtc2(blocks, level.data, level.width, level.height, rgba)
                         : decompressDxt(blocks, level.data, level.width, level.height, rgba));
        levels.push_back(rgba);
    }
    return levels;
}

} // namespace

TEST(BlockDecodeWorker, DecodesWhatTheUploadWouldDecode)
{
    struct Case {
        TextureFormat format;
        PayloadCodec codec;
    };
    for (const Case& c :
         {Case{TextureFormat::Compressed, PayloadCodec::Etc2}, Case{TextureFormat::CompressedAlpha, PayloadCodec::Etc2},
          Case{TextureFormat::CompressedAlpha, PayloadCodec::Dxt}}) {
        BlockDecodeWorker worker;
        const Bytes bytes = file(c.format, c.codec, 5);
        worker.start(bytes, 0);
        const auto decoded = worker.take(*bytes, 0);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->levels, decodedInline(*bytes));
        EXPECT_EQ(decoded->levels.size(), 5u);
        EXPECT_EQ(worker.take(*bytes, 0), nullptr) << "taken once";
    }
}

// Found only by the very bytes at the same offset; taking one drops those started before it (their uploads were
// dropped before their turn), and an entry whose bytes are gone goes too.
TEST(BlockDecodeWorker, EntriesGoWithTheirTurnOrTheirBytes)
{
    BlockDecodeWorker worker;
    Bytes a = file(TextureFormat::Compressed, PayloadCodec::Etc2, 1);
    const Bytes b = file(TextureFormat::Compressed, PayloadCodec::Etc2, 2);
    const std::vector<std::uint8_t> copyOfB = *b;
    worker.start(a, 0);
    worker.start(b, 0);
    worker.start(b, 0);
    EXPECT_EQ(worker.take(copyOfB, 0), nullptr) << "equal bytes elsewhere are not these";
    EXPECT_EQ(worker.take(*b, 3), nullptr) << "another offset";
    EXPECT_EQ(worker.entries(), 3u);
    ASSERT_NE(worker.take(*b, 0), nullptr);
    EXPECT_EQ(worker.entries(), 1u) << "a's entry went with b's first";
    EXPECT_NE(worker.take(*b, 0), nullptr);

    worker.start(a, 0);
    a.reset();
    worker.waitIdle();
    EXPECT_EQ(worker.entries(), 0u) << "the bytes are gone, and the entry with them";

    std::vector<std::uint8_t> broken = *b;
    broken.resize(40);
    const Bytes shortFile = std::make_shared<const std::vector<std::uint8_t>>(broken);
    worker.start(shortFile, 0);
    const auto decoded = worker.take(*shortFile, 0);
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(decoded->levels.empty());
}

// Ended with files still waiting: the one in hand is finished, the rest never decoded.
TEST(BlockDecodeWorker, EndsWithWorkLeft)
{
    auto worker = std::make_unique<BlockDecodeWorker>();
    for (std::uint8_t i = 0; i < 20; ++i)
        worker->start(file(TextureFormat::CompressedAlpha, PayloadCodec::Etc2, i), 0);
    worker.reset();
    SUCCEED();
}

// A burst of posted files waits decoded only up to the room; a turn that comes frees the room for the rest, so
// taking a file the worker has not reached yet still gets it decoded.
TEST(BlockDecodeWorker, DecodesAheadOnlyWhatTheRoomHolds)
{
    std::vector<Bytes> files;
    for (std::uint8_t i = 0; i < 5; ++i)
        files.push_back(file(TextureFormat::CompressedAlpha, PayloadCodec::Etc2, i));
    BlockDecodeWorker worker(1); // full after any one file
    for (const Bytes& bytes : files)
        worker.start(bytes, 0);
    worker.waitIdle();
    EXPECT_EQ(worker.decoded(), 1);
    EXPECT_GT(worker.aheadBytes(), 0u);

    const auto third = worker.take(*files[2], 0);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->levels, decodedInline(*files[2]));
    EXPECT_EQ(worker.entries(), 2u) << "the first two went with the third's turn";
    worker.waitIdle();
    EXPECT_EQ(worker.decoded(), 3) << "the third, then the fourth ahead; the fifth waits for room";

    const auto last = worker.take(*files[4], 0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->levels, decodedInline(*files[4]));
    EXPECT_EQ(worker.aheadBytes(), 0u);
    EXPECT_EQ(worker.entries(), 0u);
}
