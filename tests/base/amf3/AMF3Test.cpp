/*
 * Checks the AMF3 writer, reader and scanner against each other and against hand-written bytes.
 * Values go through AMF3Writer::encode and AMF3Reader::read and are compared by content, while
 * AMF3Scanner must find the same end of a value without building it, even when the bytes arrive in
 * pieces. The reader tells input that needs more bytes (Incomplete) from input that can never be
 * read (Malformed). Further tests bound nesting, references and claimed lengths, so that small
 * input cannot demand huge work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/amf3/AMF3Reader.h"
#include "base/amf3/AMF3Scanner.h"
#include "base/amf3/AMF3Writer.h"

using namespace kv::base;
using Status = AMF3Reader::Status;

namespace {

// Same kinds and contents all the way down (Value's own == compares arrays and objects by identity).
bool sameValue(const Value& a, const Value& b)
{
    // Kinds must match first, because each case below reads b through the accessor for a's kind.
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case Value::Kind::Number: {
        const double x = a.toNumber(), y = b.toNumber();
        // NaN is unequal to itself, so two of them are matched by hand. The == treats 0.0 and -0.0
        // as the same, so the sign of a zero is not compared here.
        return (std::isnan(x) && std::isnan(y)) || x == y;
    }
    case Value::Kind::ByteArray:
        // Dereferenced to compare the bytes; the pointers differ for a value that was read back.
        return *a.byteArray() == *b.byteArray();
    case Value::Kind::Array: {
        const auto &x = *a.arrayItems(), &y = *b.arrayItems();
        if (x.size() != y.size())
            return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            // Recurses without remembering what it has visited, so a value that contains itself
            // must not be passed in.
            if (!sameValue(x[i], y[i]))
                return false;
        }
        return true;
    }
    case Value::Kind::Object: {
        const auto &x = *a.objectEntries(), &y = *b.objectEntries();
        if (x.className != y.className || x.size() != y.size())
            return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            // Entries are compared by position, so a member that comes back in another place
            // counts as a difference.
            if (x.entries()[i].first != y.entries()[i].first ||
                !sameValue(x.entries()[i].second, y.entries()[i].second))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

// Builds an object with its members in the order given, which sameValue relies on. An empty
// className means an object without a class.
Value objectOf(std::string className, std::vector<std::pair<std::string, Value>> entries)
{
    Value value = Value::object();
    value.objectEntries()->className = std::move(className);
    for (auto& [key, member] : entries)
        value.objectEntries()->set(key, std::move(member));
    return value;
}

AMF3Reader::Result readAll(const Bytes& bytes) { return AMF3Reader::read(bytes); }

// A value with every kind, shared members, repeated strings and repeated class traits.
Value richValue()
{
    // Copies of an array or bytes Value share their contents, so listing this one twice below
    // makes both members the same array, not two equal ones.
    Value shared = Value::array({Value(1), Value("shared")});
    Value blob = Value::bytes({0, 1, 2, 0xFF});
    Value items = Value::array();
    // Three objects of one class with the same member names and the same "sword", so the later
    // ones can be written largely as references.
    for (int i = 0; i < 3; ++i)
        items.arrayItems()->push_back(objectOf("game.Item", {{"id", Value(i)}, {"name", Value("sword")}}));
    return objectOf("", {
                            {"code", Value(611)},
                            {"undefined", Value()},
                            {"null", Value(nullptr)},
                            {"yes", Value(true)},
                            {"no", Value(false)},
                            {"negative", Value(-5)},
                            {"big", Value(1.0e15)},
                            {"fraction", Value(0.25)},
                            {"text", Value("héllo, 世界")},
                            {"empty", Value("")},
                            {"again", Value("héllo, 世界")},
                            {"blob", blob},
                            {"blobAgain", blob},
                            {"items", items},
                            {"first", shared},
                            {"second", shared},
                            {"nested", Value::array({Value::array({Value::array({Value("deep")})})})},
                        });
}

} // namespace

TEST(AMF3, RoundTripsEveryKind)
{
    // The integers 2^28 - 1 and -2^28 are the ends of the signed 29-bit range that the format's
    // integer type holds. The 300-character string has a length that needs more than one byte.
    const std::vector<Value> values = {
        Value(),
        Value(nullptr),
        Value(false),
        Value(true),
        Value(0),
        Value(-1),
        Value(std::int64_t{(1 << 28) - 1}),
        Value(std::int64_t{-(1 << 28)}),
        Value(3.5),
        Value(-0.0),
        Value(std::numeric_limits<double>::infinity()),
        Value(std::numeric_limits<double>::quiet_NaN()),
        Value(""),
        Value(std::string(300, 'x')),
        Value::bytes({}),
        Value::bytes({1, 2, 3}),
        Value::array(),
        Value::array({Value(1), Value("two"), Value(nullptr)}),
        Value::object(),
        objectOf("game.Hero", {{"level", Value(3)}, {"tags", Value::array({Value("a")})}}),
        richValue(),
    };
    for (const Value& value : values) {
        SCOPED_TRACE(value.toString());
        const Bytes bytes = AMF3Writer::encode(value);
        const auto result = readAll(bytes);
        ASSERT_EQ(result.status, Status::Complete) << result.error;
        // The reader must stop exactly at the end of the value, since in a stream the next value
        // starts there.
        EXPECT_EQ(result.consumed, bytes.size());
        EXPECT_TRUE(sameValue(result.value, value));
    }
}

// The empty name ends an object's dynamic members, so a member named "" must not travel as one.
TEST(AMF3, AMemberNamedEmptyReadsBackInItsPlace)
{
    // The empty name is tried alone, first, in the middle, last, among sibling objects and nested
    // in itself. Because sameValue compares positions, moving the member to the end of its object
    // would fail.
    const Value cases[] = {
        objectOf("", {{"", Value(1)}}),
        objectOf("", {{"", Value(1)}, {"after", Value("a")}}),
        objectOf("game.Item", {{"before", Value(2)}, {"", Value("x")}, {"after", Value::array({Value(3)})}}),
        objectOf("", {{"a", Value(1)}, {"b", Value(2)}, {"", Value::object()}}),
        // Traits of their own must not shift the references of the class-only traits written around them.
        Value::array({objectOf("game.Item", {{"id", Value(1)}}), objectOf("game.Item", {{"", Value(2)}}),
                      objectOf("game.Item", {{"id", Value(3)}}), objectOf("other", {{"n", Value(4)}}),
                      objectOf("game.Item", {{"", Value(5)}, {"id", Value(6)}}), objectOf("other", {})}),
        objectOf("", {{"outer", objectOf("", {{"", objectOf("", {{"", Value(true)}})}})}}),
    };
    for (const Value& value : cases) {
        SCOPED_TRACE(value.toString());
        const Bytes bytes = AMF3Writer::encode(value);
        const auto first = AMF3Reader::read(bytes);
        ASSERT_EQ(first.status, Status::Complete) << first.error;
        EXPECT_EQ(first.consumed, bytes.size());
        EXPECT_TRUE(sameValue(first.value, value));
        // And again from what was read, as a peer echoing it would.
        const auto second = AMF3Reader::read(AMF3Writer::encode(first.value));
        ASSERT_EQ(second.status, Status::Complete) << second.error;
        EXPECT_TRUE(sameValue(second.value, value));
    }
}

TEST(AMF3, IntegersOutsideTwentyNineBitsTravelAsDoubles)
{
    // One above the largest 29-bit integer, one below the smallest, and the largest unsigned
    // 32-bit value.
    for (std::int64_t i : {std::int64_t{1} << 28, -(std::int64_t{1} << 28) - 1, std::int64_t{4294967295}}) {
        const Bytes bytes = AMF3Writer::encode(Value(i));
        // Marker 5 is a double; marker 4 would be an integer. A double holds these values exactly,
        // so nothing is lost.
        ASSERT_EQ(bytes[0], 0x05);
        const auto result = readAll(bytes);
        EXPECT_EQ(result.value.toNumber(), static_cast<double>(i));
    }
}

namespace {

// An array of `count` XML values: one text of `textLength` bytes, then references to it.
Bytes xmlBomb(std::uint32_t textLength, std::uint32_t count)
{
    // Writes seven bits per byte, highest first, with the top bit set on each byte but the last.
    // For 20001 that is 0x81, 0x9C, 0x21, since 1 * 16384 + 28 * 128 + 33 = 20001. At most three
    // bytes are written, so v must stay below 2^21.
    auto u29 = [](Bytes& out, std::uint32_t v) {
        if (v < 0x80) {
            out.push_back(static_cast<std::uint8_t>(v));
        } else if (v < 0x4000) {
            out.push_back(static_cast<std::uint8_t>((v >> 7) | 0x80));
            out.push_back(static_cast<std::uint8_t>(v & 0x7F));
        } else {
            out.push_back(static_cast<std::uint8_t>((v >> 14) | 0x80));
            out.push_back(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(v & 0x7F));
        }
    };
    Bytes out{0x09};
    // The low bit 1 says that the content follows here; the bits above it hold the count.
    u29(out, (count << 1) | 1);
    // An empty name ends the array's named members at once, so only the counted elements follow.
    out.push_back(0x01);
    out.push_back(0x0B);
    u29(out, (textLength << 1) | 1);
    out.insert(out.end(), textLength, 'x');
    // Starts at 1 because the first element is the text itself, so count must be at least 1. Each
    // further element costs two bytes: the marker, and index 1 shifted left with the low bit
    // clear, which marks a reference.
    for (std::uint32_t i = 1; i < count; ++i) {
        out.push_back(0x0B);
        out.push_back(0x02); // object reference 1: the text above (0 is the array)
    }
    return out;
}

// The bytes must hold exactly one value with nothing after it, because the tests compare their
// size with what was consumed.
struct Encoding {
    const char* what;
    Bytes bytes;
    Value expected;
};

std::vector<Encoding> publishedEncodings()
{
    // In the case with sealed and dynamic members, 0x1B is binary 11011: an object written here,
    // traits written here, not externalizable, dynamic, and one sealed name. So "a" is named in
    // the traits and its value follows, then "b" comes as a name with its value, and 0x01 ends the
    // list. An array with named members becomes an object, and its counted elements get their
    // index as name, hence "0" after "k".
    return {
        {"one-byte integer", {0x04, 0x7F}, Value(127)},
        {"two-byte integer", {0x04, 0x81, 0x00}, Value(128)},
        {"four-byte integer", {0x04, 0xBF, 0xFF, 0xFF, 0xFF}, Value(std::int64_t{(1 << 28) - 1})},
        {"negative integer", {0x04, 0xFF, 0xFF, 0xFF, 0xFF}, Value(-1)},
        {"double", {0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}, Value(1.5)},
        {"string", {0x06, 0x07, 'a', 'b', 'c'}, Value("abc")},
        {"xml as text", {0x0B, 0x07, '<', 'a', '>'}, Value("<a>")},
        {"date as milliseconds", {0x08, 0x01, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, Value(1.0)},
        {"string reference inside a dense array",
         {0x09, 0x05, 0x01, 0x06, 0x03, 'x', 0x06, 0x00},
         Value::array({Value("x"), Value("x")})},
        {"associative array becomes an object",
         {0x09, 0x03, 0x03, 'k', 0x04, 0x05, 0x01, 0x02},
         objectOf("", {{"k", Value(5)}, {"0", Value(false)}})},
        {"sealed and dynamic members",
         {0x0A, 0x1B, 0x03, 'C', 0x03, 'a', 0x04, 0x01, 0x03, 'b', 0x04, 0x02, 0x01},
         objectOf("C", {{"a", Value(1)}, {"b", Value(2)}})},
        {"traits reference",
         {0x09, 0x05, 0x01, 0x0A, 0x0B, 0x03, 'T', 0x01, 0x0A, 0x01, 0x01},
         Value::array({objectOf("T", {}), objectOf("T", {})})},
        {"int vector", {0x0D, 0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}, Value::array({Value(-1), Value(2)})},
        {"uint vector", {0x0E, 0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, Value::array({Value(std::int64_t{4294967295})})},
        {"object vector", {0x10, 0x03, 0x00, 0x01, 0x04, 0x09}, Value::array({Value(9)})},
        {"dictionary", {0x11, 0x03, 0x00, 0x04, 0x07, 0x06, 0x03, 'v'}, objectOf("", {{"7", Value("v")}})},
    };
}

} // namespace

TEST(AMF3, ReadsThePublishedEncodings)
{
    for (const Encoding& c : publishedEncodings()) {
        SCOPED_TRACE(c.what);
        const auto result = readAll(c.bytes);
        ASSERT_EQ(result.status, Status::Complete) << result.error;
        // A value could match while the reader stopped short or ran on, so the length is checked
        // as well.
        EXPECT_EQ(result.consumed, c.bytes.size());
        EXPECT_TRUE(sameValue(result.value, c.expected)) << result.value.toString();
    }
}

TEST(AMF3Scanner, FindsTheEndOfAValueFedInPieces)
{
    std::vector<std::pair<std::string, Bytes>> values;
    for (const Encoding& c : publishedEncodings())
        values.emplace_back(c.what, c.bytes);
    values.emplace_back("every kind written", AMF3Writer::encode(richValue()));
    values.emplace_back("xml references", xmlBomb(3, 4));
    // The second element is only a marker and a reference to the vector, so the scanner must not
    // look for a body after it.
    values.emplace_back("double vector and date reference",
                        Bytes{0x09, 0x05, 0x01, 0x0F, 0x03, 0x01, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0, 0x0F, 0x02});
    for (const auto& [what, bytes] : values) {
        SCOPED_TRACE(what);
        // Confirms first that the reader sees one whole value here, so a failure further down
        // points at the scanner.
        ASSERT_EQ(readAll(bytes).consumed, bytes.size());
        Bytes stream = bytes;
        stream.push_back(0x04); // the next value's first byte is never taken for this one's
        // Every piece size, from single bytes up to all at once, on one scanner that resumes.
        for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
            SCOPED_TRACE(piece);
            // A new scanner for each piece size, but the same one for all pieces of that size, so
            // its state has to survive a stop at any byte.
            AMF3Scanner scanner;
            std::size_t given = 0;
            AMF3Scanner::Status status = AMF3Scanner::Status::Incomplete;
            while (status == AMF3Scanner::Status::Incomplete && given < stream.size()) {
                // The scanner is given the whole stream so far each time, not just the new piece;
                // min keeps the last step inside the stream.
                given = std::min(stream.size(), given + piece);
                status = scanner.scan(std::span(stream).first(given));
                if (status == AMF3Scanner::Status::Incomplete) {
                    // Asking for more is right only while bytes of this value are missing. Once
                    // all of them are given, the scanner must finish.
                    ASSERT_LT(given, bytes.size());
                }
            }
            ASSERT_EQ(status, AMF3Scanner::Status::Complete) << scanner.error();
            // The last piece may have brought the extra byte along, yet it must not be counted.
            EXPECT_EQ(scanner.scanned(), bytes.size());
        }
    }
}

TEST(AMF3Scanner, RefusesWhatTheReaderRefusesByItsFraming)
{
    // Arrays nested under a name each: {k: {k: ... null}}, `levels` deep.
    auto nested = [](int levels) {
        // Each level is an array with no counted elements and one member "k". For two levels the
        // opening four bytes come twice, then 0x01 for the null, then one 0x01 per level as the
        // empty name that closes its members.
        Bytes out;
        for (int i = 0; i < levels; ++i)
            out.insert(out.end(), {0x09, 0x01, 0x03, 'k'});
        out.push_back(0x01);
        out.insert(out.end(), static_cast<std::size_t>(levels), 0x01);
        return out;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;
    };
    // The externalizable case stops right after the flags, so the scanner has to refuse it before
    // it has seen a class name.
    const Case cases[] = {
        {"unknown marker", {0x09, 0x03, 0x01, 0x12}, "unknown type marker 18"},
        {"traits reference out of range", {0x0A, 0x05}, "traits reference 1 out of range"},
        {"externalizable", {0x0A, 0x07}, "externalizable classes are not supported"},
        {"nesting too deep", nested(300), "nesting deeper than 256"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AMF3Scanner scanner;
        EXPECT_EQ(scanner.scan(c.bytes), AMF3Scanner::Status::Malformed);
        EXPECT_EQ(scanner.error(), c.error);
        // Only "not complete" is asked of the reader, as its message for an externalizable class
        // quotes the name, which these bytes do not contain.
        EXPECT_NE(readAll(c.bytes).status, Status::Complete);
        // After an error the scanner must be reset before it can take another value.
        scanner.reset();
        EXPECT_EQ(scanner.scan(Bytes{0x04, 0x01}), AMF3Scanner::Status::Complete);
    }
    // As deep as the reader goes is fine.
    const Bytes deepest = nested(AMF3Reader::kMaxDepth - 1);
    AMF3Scanner scanner;
    // A scanner stricter than the reader would turn away values that the reader accepts.
    EXPECT_EQ(scanner.scan(deepest), AMF3Scanner::Status::Complete) << scanner.error();
    EXPECT_EQ(scanner.scanned(), deepest.size());
    EXPECT_EQ(readAll(deepest).status, Status::Complete) << readAll(deepest).error;
}

TEST(AMF3, WritesReferencesForRepeatedStringsObjectsAndTraits)
{
    const Value value = richValue();
    const Bytes bytes = AMF3Writer::encode(value);
    const std::string text(bytes.begin(), bytes.end());
    // The first and last places where the text occurs are equal when it was written once. They are
    // also equal when it is absent, which the checks on the decoded items below rule out for
    // "sword" and the class name.
    EXPECT_EQ(text.find("sword"), text.rfind("sword"));
    EXPECT_EQ(text.find("game.Item"), text.rfind("game.Item"));
    EXPECT_EQ(text.find("shared"), text.rfind("shared"));

    const auto result = readAll(bytes);
    ASSERT_EQ(result.status, Status::Complete);
    // A value written once and referenced again comes back as one shared value.
    EXPECT_EQ(result.value["first"].arrayItems(), result.value["second"].arrayItems());
    // Compares pointers, not contents: two equal copies would fail.
    EXPECT_EQ(result.value["blob"].byteArray(), result.value["blobAgain"].byteArray());
    // The third item has its name, its value and its traits by reference, so it shows that the
    // reader's tables are numbered as the writer's.
    EXPECT_EQ(result.value["items"].at(2)["name"], Value("sword"));
    EXPECT_EQ(result.value["items"].at(2).objectEntries()->className, "game.Item");
}

TEST(AMF3, AValueCutAtAnyByteWaitsForTheRest)
{
    Bytes stream = AMF3Writer::encode(richValue());
    const std::size_t firstLength = stream.size();
    const Bytes second = AMF3Writer::encode(Value("next"));
    stream.insert(stream.end(), second.begin(), second.end());

    // Starts at 0, so empty input is covered too, and stops before the full length, where the
    // value is complete.
    for (std::size_t cut = 0; cut < firstLength; ++cut) {
        const auto partial = AMF3Reader::read(std::span(stream).first(cut));
        ASSERT_EQ(partial.status, Status::Incomplete) << "cut at " << cut;
        // Nothing is consumed from a partial value, so a caller keeps its bytes and reads again
        // from the same start once more have come.
        ASSERT_EQ(partial.consumed, 0u);
    }
    const auto first = AMF3Reader::read(stream);
    ASSERT_EQ(first.status, Status::Complete);
    // The second value is already in the buffer and must be left there.
    EXPECT_EQ(first.consumed, firstLength);
    EXPECT_TRUE(sameValue(first.value, richValue()));
    // Each value has its own reference tables: the second reads on its own.
    const auto next = AMF3Reader::read(std::span(stream).subspan(first.consumed));
    ASSERT_EQ(next.status, Status::Complete);
    EXPECT_EQ(next.value, Value("next"));
}

TEST(AMF3, MalformedInputIsReportedNotTrusted)
{
    // Arrays of one element inside each other. The loop includes kMaxDepth itself, so there is one
    // array more than the limit.
    Bytes deep;
    for (int i = 0; i <= AMF3Reader::kMaxDepth; ++i) {
        deep.push_back(0x09);
        deep.push_back(0x03);
        deep.push_back(0x01);
    }
    deep.push_back(0x01);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;
    };
    // A low bit of 0 marks a reference and the rest is its index, so 0x02 asks for string 1 while
    // the table is still empty. In 0x05 the object is written here but its traits are reference 1.
    // The self-reference is an array whose only element names object 0, the array that is still
    // being read.
    const Case cases[] = {
        {"unknown marker", {0x12}, "unknown type marker 18"},
        {"string reference out of range", {0x06, 0x02}, "string reference 1 out of range"},
        {"object reference out of range", {0x09, 0x00}, "object reference 0 out of range"},
        {"traits reference out of range", {0x0A, 0x05}, "traits reference 1 out of range"},
        {"self-reference", {0x09, 0x03, 0x01, 0x09, 0x00}, "reference to an object still being read"},
        {"externalizable", {0x0A, 0x07, 0x03, 'E'}, "externalizable class \"E\" is not supported"},
        {"nesting too deep", deep, "nesting deeper than 256"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = readAll(c.bytes);
        // These must not come back as Incomplete, or a caller would wait for bytes that cannot
        // help.
        EXPECT_EQ(result.status, Status::Malformed);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.consumed, 0u);
    }
}

TEST(AMF3, ClaimedLengthsBeyondTheDataWaitInsteadOfAllocating)
{
    // An array of 2^28 - 1 elements announced in five bytes: nothing is reserved for it.
    const Bytes huge = {0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    EXPECT_EQ(readAll(huge).status, Status::Incomplete);
    const Bytes longString = {0x06, 0xFF, 0xFF, 0xFF, 0xFF, 'a'};
    // Claims 2^28 - 1 bytes and brings one. The claim may still come true, so it is unfinished
    // rather than malformed.
    EXPECT_EQ(readAll(longString).status, Status::Incomplete);
}

TEST(AMF3, CyclesAreWrittenAsReferences)
{
    Value loop = Value::object();
    // The member shares the object it is set on, so the object now contains itself.
    loop.objectEntries()->set("self", loop);
    const Bytes bytes = AMF3Writer::encode(loop);
    // The writer must give the object its number before it writes the members; otherwise it would
    // follow "self" forever. Here 0x0A, 0x0B, 0x01 open a dynamic object without a class name,
    // 0x09 is the length 4 of "self" with the low bit set, 0x0A, 0x00 refers to object 0, and the
    // last 0x01 ends the members.
    EXPECT_EQ(bytes, (Bytes{0x0A, 0x0B, 0x01, 0x09, 's', 'e', 'l', 'f', 0x0A, 0x00, 0x01}));
    loop.objectEntries()->erase("self"); // break the cycle for the leak checker
    // Reading it back would build the cycle again: refused.
    EXPECT_EQ(readAll(bytes).status, Status::Malformed);
}

TEST(AMF3, ReferencesCannotBlowAFewBytesUpIntoAHugeTree)
{
    // Forty arrays, each holding the previous one twice: 2^40 leaves from a few hundred bytes.
    Value level = Value::array({Value("x")});
    // Both slots hold the same array, so each round adds one array and one reference to the output
    // while the expanded size doubles.
    for (int i = 0; i < 40; ++i)
        level = Value::array({level, level});
    const auto shared = AMF3Reader::read(AMF3Writer::encode(level));
    EXPECT_EQ(shared.status, Status::Malformed);
    // The limit applies to the size with references expanded, not to the few objects that are
    // really stored, because code walking the result visits a shared part once per reference.
    EXPECT_EQ(shared.error, "value too large when expanded");

    // One long string repeated by reference.
    Value repeated = Value::array();
    const std::string big(100000, 'y');
    // Expands to 1000 * 100000 bytes, 100 MB, although the string itself is written only once.
    for (int i = 0; i < 1000; ++i)
        repeated.arrayItems()->push_back(Value(big));
    EXPECT_EQ(AMF3Reader::read(AMF3Writer::encode(repeated)).status, Status::Malformed);

    // Modest sharing, as real data has it, reads fine.
    EXPECT_EQ(AMF3Reader::read(AMF3Writer::encode(richValue())).status, Status::Complete);
}

TEST(AMF3, XmlReferencesAreChargedLikeStrings)
{
    // 20 KB of input that would expand to 50 MB of copied text.
    const auto bomb = AMF3Reader::read(xmlBomb(10000, 5000));
    // The text is charged again for each reference: 5000 * 10000 bytes is past the limit.
    EXPECT_EQ(bomb.status, Status::Malformed);
    EXPECT_EQ(bomb.error, "value too large when expanded");

    // The same shape, but only 50 * 100 = 5000 bytes when expanded.
    const auto modest = AMF3Reader::read(xmlBomb(100, 50));
    ASSERT_EQ(modest.status, Status::Complete);
    ASSERT_EQ(modest.value.arrayItems()->size(), 50u);
    // The last element was written as a reference and must still come back with the full text.
    EXPECT_EQ(*(*modest.value.arrayItems())[49].string(), std::string(100, 'x'));
}
