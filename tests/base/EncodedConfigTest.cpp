/*
 * Packs config data, then reads it back through the look-alike test, the unpacker and the text
 * reader, with good, damaged, oversized and merely odd-looking input. The key comes from the
 * current Settings unless a call passes its own, so it must be set before anything is packed or
 * read. parseResourceText works on the caller's buffer: success leaves the plain bytes there,
 * failure leaves it as it was. unpack sits below it and also reports a status, which tells a
 * refused size from broken data.
 */
#include "base/EncodedConfig.h"

#include <gtest/gtest.h>

#include "base/BaseServices.h"
#include "base/Settings.h"
#include "platform/Log.h"

namespace kv::base {
namespace {

using Bytes = EncodedConfig::Bytes;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The current Settings outlive a single test, so each test sets its key and puts empty Settings
// back. GoogleTest builds a new fixture object per test, which gives each one its own run.
class EncodedConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings settings;
        settings.set("configKey", "0f1e2d3c4b5a6978"); // a key made up for this test
        Settings::setCurrent(settings);
    }
    void TearDown() override { Settings::setCurrent(Settings()); }

    // The limit is the run's: it goes with this.
    BaseServices run;
};

TEST_F(EncodedConfigTest, FiveRuleTest)
{
    // Data of four bytes counts as plain whatever it holds, as the first two rows show. Longer
    // data is judged by its ends and its first few bytes. The brackets need not match, so {"a":1]
    // is plain; one space, CR or LF may follow the closing bracket, but a tab may not, and nothing
    // may come before the opening one. A non-ASCII byte right after the start also means encoded,
    // even in valid JSON, so the answer is a guess that the reader must be ready to correct.
    const struct {
        std::string text;
        bool encoded;
    } cases[] = {
        {"[1,2", false},
        {"\x80\x81\x82\x83", false},
        {"{\"a\":1}", false},
        {"[1,2]", false},
        {"{\"a\":1} ", false},
        {"{\"a\":1}\r", false},
        {"{\"a\":1}\n", false},
        {"{\"a\":1]", false},
        {"{\"a\":1}\t", true},
        {"{\"a\":1}x", true},
        {"\xEF\xBB\xBF{\"a\":1}", true},
        {" {\"a\":1}", true},
        {"\n{\"a\":1}", true},
        {"{\xC3\xA9\":1}", true},
        {"{\"\xE5\x9D\x8F\":1}", true},
        {"{\"a\xE5\x9D\x8F\":1}", true},
        {"x\x9c\x01\x02\x03", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncodedConfig::isEncodedConfigData(bytesOf(c.text)), c.encoded);
    }
}

TEST_F(EncodedConfigTest, EncodedFileComesBackExactlyAndTheBufferHoldsThePlainBytes)
{
    const std::string text = R"({"baseURL":"http://127.0.0.1/","resources":{"idw":{"url":"idw.txt"}},"名":"坏蛋"})";
    Bytes bytes = EncodedConfig::pack(text);
    ASSERT_TRUE(EncodedConfig::isEncodedConfigData(bytes));
    std::string error;
    EXPECT_EQ(EncodedConfig::parseResourceText(bytes, &error), text);
    EXPECT_EQ(error, "");
    // The buffer now holds plain JSON, so the second call below takes the plain path and must give
    // the same text. The Chinese characters stand far enough from the start not to look encoded.
    EXPECT_EQ(bytes, bytesOf(text));
    EXPECT_EQ(EncodedConfig::parseResourceText(bytes), text);

    // Made with an explicit key, read back with the same one.
    const Bytes key = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto unpacked = EncodedConfig::unpack(EncodedConfig::pack(text, key), key);
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(*unpacked, bytesOf(text));
}

TEST_F(EncodedConfigTest, EmptyBufferGivesNothing)
{
    Bytes empty;
    std::string error;
    EXPECT_EQ(EncodedConfig::parseResourceText(empty, &error), std::nullopt);
    // An empty buffer gives nullopt with no error, so a caller can tell "nothing there" from
    // "could not read" only by the error text.
    EXPECT_EQ(error, "");
}

TEST_F(EncodedConfigTest, CorruptEncodedDataIsAClearErrorAndTheBufferStaysAsItWas)
{
    const std::string text(2000, 'q');
    Bytes damaged = EncodedConfig::pack("{\"k\":\"" + text + "\"}");
    damaged[damaged.size() / 2] ^= 0x5A;
    damaged[damaged.size() - 1] ^= 0x5A;
    Bytes truncated = EncodedConfig::pack("{\"k\":\"" + text + "\"}");
    truncated.resize(truncated.size() / 2);
    // Packed with an explicit key of nines but read with the key in Settings.
    Bytes wrongKey = EncodedConfig::pack(std::string_view("{\"k\":1}"), Bytes{9, 9, 9, 9, 9, 9, 9, 9});
    // Five bytes is the shortest length that can be judged encoded; four would be returned as
    // plain text instead of failing.
    Bytes tooShort = {0x01, 0xFE, 0x02, 0xFD, 0x03};
    for (Bytes* bytes : {&damaged, &truncated, &wrongKey, &tooShort}) {
        const Bytes before = *bytes;
        // A new capture for each input, so a log line from an earlier one cannot satisfy the check
        // below.
        platform::LogCapture log;
        std::string error;
        EXPECT_EQ(EncodedConfig::parseResourceText(*bytes, &error), std::nullopt);
        EXPECT_NE(error.find("cannot unpack encoded data"), std::string::npos) << error;
        EXPECT_EQ(*bytes, before);
        EXPECT_TRUE(log.contains("cannot unpack encoded data"));
    }
}

TEST_F(EncodedConfigTest, PlainTextThatLooksEncodedStillLoads)
{
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF{\"a\":\"\xE5\x9D\x8F\"}", "{\"a\":\"\xE5\x9D\x8F\"}"},
        {"leading white space", "\r\n {\"a\":1}", "\r\n {\"a\":1}"},
        {"trailing tab", "[1,2]\t", "[1,2]\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = bytesOf(c.bytes);
        // Without this the row would take the plain path and prove nothing. Judged encoded, the
        // bytes fail to unpack and come back as the text they are.
        ASSERT_TRUE(EncodedConfig::isEncodedConfigData(bytes));
        EXPECT_EQ(EncodedConfig::parseResourceText(bytes), c.text);
        // The byte-order mark is dropped from the returned text only; the buffer keeps it.
        EXPECT_EQ(bytes, bytesOf(c.bytes));
    }
    // Plain by the test: returned as is, a byte-order mark dropped.
    Bytes plain = bytesOf("{\"a\":1}");
    EXPECT_EQ(EncodedConfig::parseResourceText(plain), "{\"a\":1}");
}

TEST_F(EncodedConfigTest, InflatingPastTheCapIsAnError)
{
    EncodedConfig::setMaxUnpackedBytes(64 * 1024);
    // One byte over the cap of 65,536. The same cap lets exactly 65,536 bytes through below, so
    // the bound is inclusive.
    const Bytes bomb = EncodedConfig::pack(std::string(64 * 1024 + 1, ' '));
    std::string error;
    EXPECT_EQ(EncodedConfig::unpack(bomb, {}, &error), std::nullopt);
    EXPECT_NE(error.find("exceeds 65536 bytes"), std::string::npos) << error;

    const auto exact = EncodedConfig::unpack(EncodedConfig::pack(std::string(64 * 1024, ' ')));
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->size(), 64u * 1024);
}

// A table of ordinary game data: rows of ids, names and numbers that compress about as real tables do.
std::string tableOfSize(std::size_t size)
{
    // The fixed seed and wrapping 32-bit arithmetic give the same table on every run. Whole rows
    // are added until the size is reached, so the result can be a little longer than asked, and
    // the last comma becomes the closing bracket. A size below 2 adds no row and would overwrite
    // the opening bracket.
    std::string text = "[";
    std::uint32_t seed = 12345;
    while (text.size() < size) {
        seed = seed * 1103515245u + 12345u;
        text += "{\"id\":" + std::to_string(seed % 100000) + ",\"name\":\"item" + std::to_string(seed >> 20) +
                "\",\"price\":" + std::to_string((seed >> 8) % 9999) + "},";
    }
    text.back() = ']';
    return text;
}

TEST_F(EncodedConfigTest, DefaultBoundsPassRealTablesAndRefuseBombs)
{
    const std::string table = tableOfSize(9 * 1024 * 1024);
    const auto unpacked = EncodedConfig::unpack(EncodedConfig::pack(table));
    ASSERT_TRUE(unpacked) << "a 9 MiB table is ordinary content";
    // Compared with the table's own size, which may be past 9 MiB by part of a row.
    EXPECT_EQ(unpacked->size(), table.size());

    // Four MiB of one byte packs at over 1000:1: only crafted data does that.
    const Bytes bomb = EncodedConfig::pack(std::string(4 * 1024 * 1024, ' '));
    std::string error;
    Inflater::Status status = Inflater::Status::Ok;
    EXPECT_EQ(EncodedConfig::unpack(bomb, {}, &error, &status), std::nullopt);
    EXPECT_EQ(status, Inflater::Status::TooLarge) << error;

    // Below the ratio floor even a high ratio passes.
    EXPECT_TRUE(EncodedConfig::unpack(EncodedConfig::pack(std::string(512 * 1024, ' '))));
    // A cut table is no longer valid JSON, which does not matter here: unpack looks at the
    // packing, not at the text.
    Bytes damaged = EncodedConfig::pack(table.substr(0, 1000));
    damaged.resize(damaged.size() / 2);
    EXPECT_EQ(EncodedConfig::unpack(damaged, {}, &error, &status), std::nullopt);
    EXPECT_EQ(status, Inflater::Status::Truncated) << error;
}

TEST_F(EncodedConfigTest, MissingKeyIsAnErrorNotACrash)
{
    // Packing needs the key too, so it must come before the Settings are emptied.
    Bytes bytes = EncodedConfig::pack(std::string_view("{\"a\":1}"));
    Settings::setCurrent(Settings());
    std::string error;
    EXPECT_EQ(EncodedConfig::parseResourceText(bytes, &error), std::nullopt);
    EXPECT_NE(error.find("configKey"), std::string::npos) << error;
}

} // namespace
} // namespace kv::base
