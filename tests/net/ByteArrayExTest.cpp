/*
 * Checks the byte buffer and its typed reads and writes against exact wire bytes, so a change of
 * format fails here even where reading and writing still agree with each other. Many tests write,
 * compare the whole content, rewind with setPosition(0) and read back; others start from hand-made
 * bytes through from(). Reads and writes share one position, which is why the rewind stands
 * between them. Failing calls are checked for their message and for a position put back to where
 * the call began. Record type names resolve through DIYUtil, so tests that use a record register
 * its class first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "net/ByteArrayEx.h"
#include "net/DigestSettings.h"
#include "platform/Log.h"
#include "tests/net/TestRecords.h"

namespace kv::net {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the whole buffer whatever the position is, so a test can compare the bytes before it
// rewinds.
Bytes contents(const ByteArray& b) { return Bytes(b.bytes().begin(), b.bytes().end()); }

ByteArrayEx from(Bytes bytes) { return ByteArrayEx(std::move(bytes)); }

// Turns a failure into its message so that tests can compare text. It catches base::Error and what
// derives from it; another exception leaves the helper and fails the test. A call that succeeds
// gives a text that matches none of the expected messages.
std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const base::Error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(ByteArrayEx, VariableIntForms)
{
    struct Case {
        std::int32_t value;
        Bytes bytes;
    };
    // Seven bits go into each byte, lowest group first, and the top bit says that more follow. 300
    // is 2 * 128 + 44, so it becomes 0x2C | 0x80 = 0xAC and then 0x02. The values sit on both
    // sides of the steps from one byte to two and from two to three. A negative value is written
    // as its unsigned 32-bit pattern, so -1 takes five bytes and its last one holds the remaining
    // four bits, 0x0F.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {2147483647, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ByteArrayEx b;
        b.writeVariableInt(c.value);
        EXPECT_EQ(contents(b), c.bytes);
        b.setPosition(0);
        EXPECT_EQ(b.readVariableInt(), c.value);
        EXPECT_EQ(b.bytesAvailable(), 0u);
    }
}

TEST(ByteArrayEx, VariableIntCutShortKeepsPosition)
{
    // Both bytes carry the continuation bit, so the input ends inside the number. The position
    // must return to 0, so the read can be tried again once more bytes are there.
    ByteArrayEx b = from({0x80, 0x80});
    try {
        b.readVariableInt();
        FAIL() << "no error";
    } catch (const base::EOFError& e) {
        EXPECT_STREQ(e.what(), "readVariableLength eof error!");
    }
    EXPECT_EQ(b.position(), 0u);
}

TEST(ByteArrayEx, ExtraGroupsAddNothing)
{
    // The first byte gives 1 and the six groups behind it are zero. Groups beyond 32 bits are
    // still consumed up to the byte without a continuation bit, so the position ends at 7 and not
    // at 5.
    ByteArrayEx b = from({0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00});
    EXPECT_EQ(b.readVariableInt(), 1);
    EXPECT_EQ(b.position(), 7u);
}

TEST(ByteArrayEx, FixedReadPastEndThrowsAndKeepsPosition)
{
    ByteArrayEx b = from({0x01, 0x02, 0x03});
    b.readByte();
    // Two bytes are left and an int needs four. Because the failed read takes neither of them, the
    // short below still finds 0x02 0x03.
    EXPECT_THROW(b.readInt(), base::EOFError);
    EXPECT_EQ(b.position(), 1u);
    EXPECT_EQ(b.readShort(), 0x0203);
}

TEST(ByteArrayEx, BigEndianFixedWidths)
{
    ByteArrayEx b;
    // -2 is written as FF FE, and the unsigned read below gives the same two bytes back as 65534.
    // The reads have to follow the order of the writes, since nothing in the buffer marks the type
    // of a value.
    b.writeShort(-2);
    b.writeInt(0x01020304);
    b.writeUnsignedInt(0xFFFFFFFE);
    // 1.5 and -2.25 have exact binary forms, so the reads can be compared with plain equality.
    b.writeFloat(1.5);
    b.writeDouble(-2.25);
    b.writeBoolean(true);
    b.setPosition(0);
    EXPECT_EQ(b[0], 0xFF);
    // Index 2 is the first byte of the int, behind the two bytes of the short; 0x01 there shows
    // that the high byte goes first.
    EXPECT_EQ(b[2], 0x01);
    EXPECT_EQ(b.readUnsignedShort(), 65534u);
    EXPECT_EQ(b.readInt(), 0x01020304);
    EXPECT_EQ(b.readUnsignedInt(), 0xFFFFFFFEu);
    EXPECT_EQ(b.readFloat(), 1.5);
    EXPECT_EQ(b.readDouble(), -2.25);
    EXPECT_TRUE(b.readBoolean());
}

TEST(ByteArrayEx, FloatOutOfRangeBecomesInfinity)
{
    ByteArrayEx b;
    // 1e300 is far above the largest float, about 3.4e38, so narrowing it gives infinity with the
    // sign kept.
    b.writeFloat(1e300);
    b.writeFloat(-1e300);
    b.setPosition(0);
    EXPECT_EQ(b.readFloat(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(b.readFloat(), -std::numeric_limits<double>::infinity());
}

TEST(ByteArrayEx, NullAndEmptyForms)
{
    struct Case {
        const char* what;
        std::function<void(ByteArrayEx&)> write;
        std::function<void(ByteArrayEx&)> checkRead;
    };
    // Each pair writes a null or empty value and reads it back. All of them share one form, a
    // count of zero, so the reader cannot tell null from empty and returns an empty value, not
    // null.
    const Case cases[] = {
        {"null string", [](ByteArrayEx& b) { b.writeAny(base::Value(nullptr), "string"); },
         [](ByteArrayEx& b) {
             const auto v = b.readAny("string");
             ASSERT_TRUE(v.isString());
             EXPECT_EQ(*v.string(), "");
         }},
        {"empty string", [](ByteArrayEx& b) { b.writeString(""); },
         [](ByteArrayEx& b) { EXPECT_EQ(b.readString(), ""); }},
        {"null byte array", [](ByteArrayEx& b) { b.writeByteArray(static_cast<const ByteArray*>(nullptr)); },
         [](ByteArrayEx& b) { EXPECT_EQ(b.readByteArray().length(), 0u); }},
        {"null array", [](ByteArrayEx& b) { b.writeAny(base::Value(nullptr), "array", "int"); },
         [](ByteArrayEx& b) {
             const auto v = b.readAny("array", "int");
             ASSERT_TRUE(v.isArray());
             EXPECT_TRUE(v.arrayItems()->empty());
         }},
        {"null map", [](ByteArrayEx& b) { b.writeAny(base::Value(nullptr), "map", {}, "string", "int"); },
         [](ByteArrayEx& b) {
             const auto v = b.readAny("map", {}, "string", "int");
             ASSERT_TRUE(v.isObject());
             EXPECT_TRUE(v.objectEntries()->empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ByteArrayEx b;
        c.write(b);
        EXPECT_EQ(contents(b), Bytes{0x00});
        b.setPosition(0);
        c.checkRead(b);
        EXPECT_EQ(b.position(), 1u);
    }
}

TEST(ByteArrayEx, NullRecordIsTwoZeroBytes)
{
    // The type name below is looked up among the registered classes, so this has to come before
    // the write.
    DIYUtil::registerClass<test::PairRecord>();
    ByteArrayEx b;
    b.writeAny(base::Value(nullptr), "test.records.PairRecord");
    // A record is preceded by a two-byte length, not by a variable-length count, so null takes two
    // zero bytes. Unlike a null string or array, it is read back as null.
    EXPECT_EQ(contents(b), (Bytes{0x00, 0x00}));
    b.setPosition(0);
    EXPECT_TRUE(b.readAny("test.records.PairRecord").isNull());
    EXPECT_EQ(b.position(), 2u);
}

TEST(ByteArrayEx, CjkStringCountsBytes)
{
    ByteArrayEx b;
    const std::string text = "\xe4\xb8\xad\xe6\x96\x87\xe6\xb5\x8b\xe8\xaf\x95"; // four CJK characters
    b.writeString(text);
    // The count is in bytes, not characters: four characters of three bytes make 12, and the count
    // itself takes one more byte.
    ASSERT_EQ(b.length(), 13u);
    EXPECT_EQ(b[0], 12);
    b.setPosition(0);
    EXPECT_EQ(b.readString(), text);
}

TEST(ByteArrayEx, StringsTravelInTheNamedCharacterSet)
{
    const std::string ni = "\xe4\xbd\xa0"; // U+4F60
    struct Case {
        const char* charset;
        std::string text;
        Bytes body;
    };
    // Names are accepted in either case, and "UTF8" works without its hyphen. The UTF-16 forms
    // carry no byte order mark, so the name alone decides the order: U+4F60 is 60 4F in utf-16le
    // and 4F 60 in utf-16be.
    const Case cases[] = {
        {"utf-8", ni + "a", {0xE4, 0xBD, 0xA0, 'a'}},
        {"UTF8", ni, {0xE4, 0xBD, 0xA0}},
        {"gbk", ni + "a", {0xC4, 0xE3, 'a'}},
        {"GB2312", ni, {0xC4, 0xE3}},
        {"utf-16le", ni + "a", {0x60, 0x4F, 'a', 0x00}},
        {"utf-16be", ni, {0x4F, 0x60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        ByteArrayEx b;
        b.writeString(c.text, c.charset);
        // The count is the size after conversion. The character and the letter are four bytes in
        // utf-8 but three in gbk. The bodies are all shorter than 128 bytes, so one count byte is
        // enough.
        Bytes expected{static_cast<std::uint8_t>(c.body.size())};
        expected.insert(expected.end(), c.body.begin(), c.body.end());
        EXPECT_EQ(contents(b), expected);
        b.setPosition(0);
        EXPECT_EQ(b.readString(c.charset), c.text);
        EXPECT_EQ(b.bytesAvailable(), 0u);

        ByteArray raw;
        // The same conversion without a count in front, so the reader has to be told how many
        // bytes to take.
        raw.writeMultiByte(c.text, c.charset);
        EXPECT_EQ(contents(raw), c.body);
        raw.setPosition(0);
        EXPECT_EQ(raw.readMultiByte(raw.length(), c.charset), c.text);
    }
}

TEST(ByteArrayEx, UnusableCharacterSetsFailWithoutWritingOrMoving)
{
    const std::string emoji = "\xf0\x9f\x98\x80";
    ByteArrayEx b;
    EXPECT_EQ(errorOf([&] { b.writeString("x", "no-such-set"); }), "unknown character set: no-such-set");
    EXPECT_EQ(errorOf([&] { b.writeString(emoji, "gbk"); }), "text cannot be written in gbk");
    EXPECT_EQ(errorOf([&] { b.writeMultiByte(emoji, "gbk"); }), "text cannot be written in gbk");
    // Conversion has to succeed before the first byte is written; otherwise a count without its
    // text would stay behind in the buffer.
    EXPECT_EQ(b.length(), 0u);

    ByteArrayEx in = from({0x02, 0xFF, 0xC4}); // 0xFF never starts a gbk character
    // Steps over the count byte, so that the raw read starts at the text and has to return to 1,
    // not to 0.
    in.readUnsignedByte();
    EXPECT_EQ(errorOf([&] { in.readMultiByte(2, "gbk"); }), "bytes are not valid gbk text");
    EXPECT_EQ(in.position(), 1u);
    in.setPosition(0);
    // The counted read puts its own name in front of the message; the raw read above passes it on
    // bare.
    EXPECT_EQ(errorOf([&] { in.readString("gbk"); }), "readString error: bytes are not valid gbk text");
    EXPECT_EQ(errorOf([&] { in.readString("no-such-set"); }), "readString error: unknown character set: no-such-set");
    EXPECT_EQ(in.position(), 0u);
}

TEST(ByteArrayEx, MapKeysKeepTheirValueOrAreRefused)
{
    DIYUtil::registerClass<test::PairRecord>();
    struct Case {
        const char* keyType;
        const char* key;
    };
    // Map keys are held as text, so each key must come back as the very text that went in. 1.5 and
    // 0.25 are exact in binary and pick up no extra digits.
    for (const Case& c : {Case{"string", "x"}, Case{"int", "-7"}, Case{"ubyte", "200"}, Case{"vint", "300"},
                          Case{"double", "1.5"}, Case{"float", "0.25"}}) {
        SCOPED_TRACE(c.keyType);
        auto map = base::Value::object();
        map.objectEntries()->set(c.key, base::Value(1));
        ByteArrayEx b;
        b.writeAny(map, "map", {}, c.keyType, "int");
        b.setPosition(0);
        const auto read = b.readAny("map", {}, c.keyType, "int");
        ASSERT_EQ(read.objectEntries()->size(), 1u);
        EXPECT_EQ(read.objectEntries()->entries()[0].first, c.key);
    }
    // These types are refused as keys on both sides, before a count is written or read.
    for (const char* keyType : {"boolean", "byteArray", "test.records.PairRecord", "array", "map"}) {
        SCOPED_TRACE(keyType);
        auto map = base::Value::object();
        map.objectEntries()->set("false", base::Value(1));
        ByteArrayEx b;
        const std::string expected = std::string("invalid map key type: ") + keyType;
        EXPECT_EQ(errorOf([&] { b.writeAny(map, "map", {}, keyType, "int"); }), expected);
        EXPECT_EQ(b.length(), 0u);
        // As a map from boolean to int this would be whole: one entry, key 00, value 1. The
        // refusal therefore comes from the key type and not from short input.
        ByteArrayEx in = from({0x01, 0x00, 0x00, 0x00, 0x00, 0x01});
        EXPECT_EQ(errorOf([&] { in.readAny("map", {}, keyType, "int"); }), expected);
        EXPECT_EQ(in.position(), 0u);
    }
}

TEST(ByteArrayEx, UnknownTypeNameFailsBothWaysWithoutTouchingBytes)
{
    platform::LogCapture log;
    ByteArrayEx b;
    EXPECT_EQ(errorOf([&] { b.writeAny(base::Value(1), "game.nothing.Here"); }),
              "invalid data type: game.nothing.Here");
    EXPECT_EQ(b.length(), 0u);
    ByteArrayEx r = from({0x00, 0x01});
    // Type names are case-sensitive: "int" is known, "Int" is not.
    EXPECT_EQ(errorOf([&] { r.readAny("Int"); }), "invalid data type: Int");
    EXPECT_EQ(r.position(), 0u);
}

TEST(ByteArrayEx, ShortArrayFailsWithPrefixAndRestores)
{
    // The count promises three ushorts and only two follow. The position goes back to before the
    // count, not just to the start of the failed element.
    ByteArrayEx b = from({0x03, 0x00, 0x01, 0x00, 0x02});
    const std::string error = errorOf([&] { b.readArray("ushort"); });
    // rfind with start 0 can match only at the beginning, so this is a test for a prefix.
    EXPECT_EQ(error.rfind("readArray error: ", 0), 0u) << error;
    EXPECT_EQ(b.position(), 0u);
}

TEST(ByteArrayEx, NestedFailuresAccumulatePrefixes)
{
    platform::LogCapture log;
    DIYUtil::registerClass<test::PairRecord>();
    // One element whose record length promises five bytes but only three follow.
    ByteArrayEx b = from({0x01, 0x00, 0x05, 0x01, 0x02, 0x03});
    const std::string error = errorOf([&] { b.readArray("test.records.PairRecord"); });
    // Each level adds its name in front as the error passes outwards, so the outermost read stands
    // first.
    EXPECT_EQ(error.rfind("readArray error: readTransportableObject error: ", 0), 0u) << error;
    EXPECT_EQ(b.position(), 0u);
}

TEST(ByteArrayEx, MapKeysReadAsText)
{
    ByteArrayEx b;
    auto map = base::Value::object();
    map.objectEntries()->set("1", base::Value(7));
    map.objectEntries()->set("2", base::Value(9));
    b.writeMap(map, "ushort", "ubyte");
    // Count 2, then a two-byte key and a one-byte value per entry, in the order they were set: 00
    // 01 07 and 00 02 09.
    EXPECT_EQ(contents(b), (Bytes{0x02, 0x00, 0x01, 0x07, 0x00, 0x02, 0x09}));
    b.setPosition(0);
    const auto read = b.readAny("map", {}, "ushort", "ubyte");
    EXPECT_EQ(read["1"].toInt32(), 7);
    EXPECT_EQ(read["2"].toInt32(), 9);
}

TEST(ByteArrayEx, MapLaterDuplicateKeyWins)
{
    // Two entries with the same key 1, first with value 7 and then 9.
    ByteArrayEx b = from({0x02, 0x01, 0x07, 0x01, 0x09});
    const auto read = b.readMap("ubyte", "ubyte");
    EXPECT_EQ(read.objectEntries()->size(), 1u);
    EXPECT_EQ(read["1"].toInt32(), 9);
}

TEST(ByteArrayEx, NegativeCounts)
{
    // The count -1 as a variable-length int. Byte arrays, arrays and maps take it as empty and
    // consume its five bytes; a string fails and gives them back.
    const Bytes minusOne{0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
    {
        ByteArrayEx b = from(minusOne);
        EXPECT_EQ(b.readByteArray().length(), 0u);
        EXPECT_EQ(b.position(), 5u);
    }
    {
        ByteArrayEx b = from(minusOne);
        EXPECT_TRUE(b.readArray("int").arrayItems()->empty());
        EXPECT_EQ(b.position(), 5u);
    }
    {
        ByteArrayEx b = from(minusOne);
        EXPECT_TRUE(b.readMap("int", "int").objectEntries()->empty());
        EXPECT_EQ(b.position(), 5u);
    }
    {
        ByteArrayEx b = from(minusOne);
        EXPECT_EQ(errorOf([&] { b.readString(); }).rfind("readString error: ", 0), 0u);
        EXPECT_EQ(b.position(), 0u);
    }
}

TEST(ByteArrayEx, HugeCountFailsCleanly)
{
    // The count is 2147483647 with one byte behind it. The second read starts from the same count,
    // since the first one put the position back.
    ByteArrayEx b = from({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x01});
    EXPECT_EQ(errorOf([&] { b.readArray("int"); }).rfind("readArray error: ", 0), 0u);
    EXPECT_EQ(errorOf([&] { b.readByteArray(); }).rfind("readByteArray error: ", 0), 0u);
    EXPECT_EQ(b.position(), 0u);
}

TEST(ByteArrayEx, DigestWithKeyZeroIsCrcAndStaysIn16Bits)
{
    ByteArrayEx b;
    b.writeString("digest me");
    const std::int32_t crc = b.getCRC();
    EXPECT_EQ(b.getDigest(0), crc);
    // The key is XORed in and the result cut to 16 bits. 0xFFFF, -1 and 0x7FFFFFFF share their low
    // 16 bits, so all three give the same digest.
    for (std::int32_t key : {1, 0x1234, 0xFFFF, -1, 0x7FFFFFFF}) {
        const std::int32_t d = b.getDigest(key);
        EXPECT_GE(d, 0);
        EXPECT_LE(d, 65535);
        EXPECT_EQ(d, (crc ^ key) & 0xFFFF);
    }
}

TEST(ByteArrayEx, FoldIsReplaceable)
{
    DigestSettings settings;
    // Takes the first and last byte of the MD5, d4 and 7e, which makes 0xD47E.
    settings.fold = [](const std::array<std::uint8_t, 16>& d) { return static_cast<std::uint16_t>(d[0] << 8 | d[15]); };
    DigestSettings::install(settings);
    ByteArrayEx b; // MD5 of nothing: d4 1d 8c d9 8f 00 b2 04 e9 80 09 98 ec f8 42 7e
    EXPECT_EQ(b.getCRC(), 0xD47E);
    // The settings apply beyond this test, so they are put back. The check above is an EXPECT,
    // which lets the test reach this line even when it fails.
    DigestSettings::install({});
}

TEST(ByteArrayEx, CloneCopiesAllAndKeepsSourcePosition)
{
    ByteArrayEx b = from({1, 2, 3, 4});
    b.setPosition(2);
    const ByteArrayEx copy = b.clone();
    EXPECT_EQ(contents(copy), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(copy.position(), 0u);
    EXPECT_EQ(b.position(), 2u);
}

TEST(ByteArray, UncompressRefusesOversizeAndBadData)
{
    ByteArray b;
    b.writeRaw(std::string(10000, 'x').data(), 10000);
    b.compress();
    ByteArray copy = b;
    // The limit is the largest size allowed: 9999 refuses 10000 bytes and 10000 accepts them. The
    // refused call must leave the compressed data whole, because the next call inflates the same
    // copy.
    EXPECT_THROW(copy.uncompress(9999), base::RangeError);
    EXPECT_EQ(copy.length(), b.length());
    copy.uncompress(10000);
    EXPECT_EQ(copy.length(), 10000u);
    ByteArray bad(reinterpret_cast<const std::uint8_t*>("not zlib"), 8);
    EXPECT_THROW(bad.uncompress(), base::Error);
}

TEST(ByteArrayEx, SelfTestLogsEveryValueReadBack)
{
    platform::LogCapture log;
    ByteArrayEx::test(7); // std::mt19937 is the same everywhere: seed 7 draws 47, 25796 and -945241575
    // The lines are compared as a whole list, so their order and number count too. In the last
    // block a narrow read keeps the low bits: -129 ends in 0x7F, so its byte is 127, and -32769
    // ends in 0x7FFF, so its short is 32767.
    const std::vector<std::string> expected = {
        "string:,",
        "byteArray:,0",
        "array:,",
        "byte:,47,47",
        "short:,25796,25796",
        "int:,-945241575,-945241575",
        "string:,\xe6\xb5\x8b\xe8\xaf\x95\xe4\xb8\xad\xe6\x96\x87",
        "byteArray:,500",
        "array:,a,b,c,d",
        // Each negative value as written, then as the byte, short and int reads give it back.
        "-127,-127,-127,-127",
        "-128,-128,-128,-128",
        "-129,127,-129,-129",
        "-32767,1,-32767,-32767",
        "-32768,0,-32768,-32768",
        "-32769,-1,32767,-32769",
        "-65536,0,0,-65536",
    };
    EXPECT_EQ(log.lines(), expected);
}

} // namespace
} // namespace kv::net
