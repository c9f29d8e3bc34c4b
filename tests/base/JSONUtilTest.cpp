/*
 * Exercises typed lookups along a path, number parsing from loose text, and the JSON parsers
 * themselves. parse fills the caller's document, parseOwned returns a shared one that owns its
 * text, and check gives only the error; all three must agree on what they accept. Inside, a text
 * may be read by a fast reader or by RapidJSON, depending on its syntax, so the later tests send
 * the same text down several ways and demand the same tree, the same numbers to the bit and the
 * same refusal. RapidJSON's own parse, or a literal read by the compiler, is the reference.
 */
#include "base/JSONUtil.h"

#include <bit>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace kv::base {
namespace {

// Parses with RapidJSON directly, so the lookup tests do not depend on JSONUtil's parsers. EXPECT
// rather than ASSERT, because a fatal assertion returns nothing and cannot stand in a function
// with a result.
rapidjson::Document parse(const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    EXPECT_FALSE(document.HasParseError()) << json;
    return document;
}

TEST(JSONUtil, GetIntWalksPathsAndConverts)
{
    struct Case {
        const char* json;
        // A step is a key or an index, and each can serve as the other: the number 1 finds the
        // member "1" of an object, and the text "1" finds element 1 of an array. "01" is not an
        // index, and a text has no "length" to step into.
        std::vector<JsonStep> path;
        std::int32_t defValue;
        std::int32_t expected;
    };
    // The default answers for a missing value or null. A value that is there but is no number
    // gives 0 instead, as "qq", [1,2] and {} do with a default of 5. An array of one converts as
    // its element, so [7] gives 7. Fractions are cut towards zero, and large values wrap to 32
    // bits: 4294967297 is 2^32 + 1 and gives 1. With an empty path the root itself is read, and
    // there 0 yields the default while 9 stays 9.
    const Case cases[] = {
        {R"({"a":{"b":"12"}})", {"a", "b"}, 5, 12},
        {R"({"a":{"b":"12"}})", {"a", "c"}, 5, 5},
        {R"({"a":{"b":"12"}})", {"x", "y"}, 5, 5},
        {R"({"a":"qq"})", {"a"}, 5, 0},
        {R"({"a":null})", {"a"}, 5, 5},
        {R"({"a":3.9})", {"a"}, 5, 3},
        {R"({"a":-3.9})", {"a"}, 5, -3},
        {R"({"a":true})", {"a"}, 5, 1},
        {R"({"a":" 0x1F "})", {"a"}, 5, 31},
        {R"({"a":""})", {"a"}, 5, 0},
        {R"({"a":[7]})", {"a"}, 5, 7},
        {R"({"a":[]})", {"a"}, 5, 0},
        {R"({"a":[1,2]})", {"a"}, 5, 0},
        {R"({"a":{}})", {"a"}, 5, 0},
        {R"({"a":4294967297})", {"a"}, 5, 1},
        {R"({"a":1e300})", {"a"}, 5, 0},
        {R"({"l":[10,20]})", {"l", 1}, 5, 20},
        {R"({"l":[10,20]})", {"l", "1"}, 5, 20},
        {R"({"l":[10,20]})", {"l", 2}, 5, 5},
        {R"({"l":[10,20]})", {"l", "01"}, 5, 5},
        {R"({"1":8})", {1}, 5, 8},
        {R"({"a":"x"})", {"a", "length"}, 5, 5},
        {R"(0)", {}, 5, 5},
        {R"(9)", {}, 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto document = parse(c.json);
        EXPECT_EQ(JSONUtil::getInt(document, c.path, c.defValue), c.expected);
    }
    EXPECT_EQ(JSONUtil::getInt(nullptr, {"a"}, 4), 4);
}

TEST(JSONUtil, GetStrBooleanNumberAndObject)
{
    const auto d = parse(R"({"zero":0,"twelve":12,"half":0.5,"empty":"","no":"false","zeroText":"0","t":true,
                             "f":false,"list":[1,2],"obj":{"k":1},"nul":null,"nested":[1,[2,3],null]})");
    // getStr gives the default for 0, false and empty text as well as for what is missing, so a
    // stored 0 cannot be told from no value.
    EXPECT_EQ(JSONUtil::getStr(d, {"zero"}, "dflt"), "dflt");
    EXPECT_EQ(JSONUtil::getStr(d, {"twelve"}, "dflt"), "12");
    EXPECT_EQ(JSONUtil::getStr(d, {"half"}), "0.5");
    EXPECT_EQ(JSONUtil::getStr(d, {"empty"}, "dflt"), "dflt");
    EXPECT_EQ(JSONUtil::getStr(d, {"t"}), "true");
    EXPECT_EQ(JSONUtil::getStr(d, {"f"}, "dflt"), "dflt");
    EXPECT_EQ(JSONUtil::getStr(d, {"list"}), "1,2");
    // Arrays are joined with commas, inner arrays flattened and null written as nothing:
    // [1,[2,3],null] becomes "1,2,3,", with the comma before the null kept.
    EXPECT_EQ(JSONUtil::getStr(d, {"nested"}), "1,2,3,");
    EXPECT_EQ(JSONUtil::getStr(d, {"obj"}), "[object Object]");

    // Any text that is not empty is true, even "false" and "0". The default is used only for
    // missing or null, so 0 and "" stay false against a default of true.
    EXPECT_TRUE(JSONUtil::getBoolean(d, {"no"}));
    EXPECT_TRUE(JSONUtil::getBoolean(d, {"zeroText"}));
    EXPECT_FALSE(JSONUtil::getBoolean(d, {"zero"}, true));
    EXPECT_TRUE(JSONUtil::getBoolean(d, {"missing"}, true));
    EXPECT_TRUE(JSONUtil::getBoolean(d, {"nul"}, true));
    EXPECT_TRUE(JSONUtil::getBoolean(d, {"list"}));
    EXPECT_FALSE(JSONUtil::getBoolean(d, {"empty"}, true));

    EXPECT_EQ(JSONUtil::getNumber(d, {"half"}), 0.5);
    // A value that is present but not numeric gives NaN, not the default of 3; callers that do
    // arithmetic must check for it. Only the missing member below gives 3.
    EXPECT_TRUE(std::isnan(JSONUtil::getNumber(d, {"no"}, 3)));
    EXPECT_TRUE(std::isnan(JSONUtil::getNumber(d, {"obj"}, 3)));
    EXPECT_EQ(JSONUtil::getNumber(d, {"missing"}, 3), 3);

    const rapidjson::Value fallback(7);
    // Addresses are compared: the result is the fallback itself or a pointer into the document, so
    // it is valid only as long as they are. A 0 counts as no object and gives the fallback.
    EXPECT_EQ(JSONUtil::getObject(d, {"zero"}, &fallback), &fallback);
    EXPECT_EQ(JSONUtil::getObject(d, {"list"}), &d["list"]);
    EXPECT_EQ(JSONUtil::getObject(d, {"obj", "k", "deeper"}), nullptr);
}

TEST(JSONUtil, GetValueTellsMissingFromNull)
{
    const auto d = parse(R"({"a":{"b":1},"n":null})");
    // Callers must tell the outcomes apart by address. Only a missing last step gives nullptr; a
    // failure earlier, or no root, gives the shared null value. IsNull alone cannot separate that
    // shared value from a null written in the document.
    EXPECT_EQ(JSONUtil::getValue(&d, {"a", "c"}), nullptr); // missing
    EXPECT_EQ(JSONUtil::getValue(&d, {"x", "c"}), JSONUtil::nullValue()); // a step before the last failed
    EXPECT_EQ(JSONUtil::getValue(nullptr, {"a"}), JSONUtil::nullValue());
    EXPECT_EQ(JSONUtil::getValue(&d, {"a", "b"}), &d["a"]["b"]);
    EXPECT_TRUE(JSONUtil::getValue(&d, {"n"})->IsNull());
    EXPECT_NE(JSONUtil::getValue(&d, {"n"}), JSONUtil::nullValue()); // the document's own null
    // A null in the middle of the path counts as a failed earlier step, like a missing one.
    EXPECT_EQ(JSONUtil::getValue(&d, {"n", "x"}), JSONUtil::nullValue());
}

TEST(JSONUtil, GetVector3D)
{
    const auto d = parse(R"({"p":[1,"2",3],"q":[1,2],"r":"1,2,3"})");
    // Elements are converted, so the text "2" is taken as 2, and the fourth component is 0 when
    // the array has three.
    EXPECT_EQ(JSONUtil::getVector3D(&d, {"p"}), (Vector3D{1, 2, 3, 0}));
    const Vector3D fallback{9, 9, 9, 9};
    // Two elements are too few, and the text "1,2,3" is not split into an array. Both give the
    // whole fallback, not a partly filled vector.
    EXPECT_EQ(JSONUtil::getVector3D(&d, {"q"}, fallback), fallback);
    EXPECT_EQ(JSONUtil::getVector3D(&d, {"r"}, fallback), fallback);
    EXPECT_EQ(JSONUtil::getVector3D(&d, {"missing"}), std::nullopt);
}

TEST(JSONUtil, ParseNumberAndInt)
{
    struct NumberCase {
        const char* text;
        double defValue;
        double expected;
    };
    // The longest number at the start is read and the rest ignored: "12.5px" gives 12.5, and "1e",
    // whose exponent has no digits, gives 1. The default is used only when no digit was read, as
    // for "-". Too large a value becomes infinity, not the default.
    const NumberCase numbers[] = {
        {"12.5px", 0, 12.5}, {"px", 4, 4}, {"", 4, 4},  {"  -1e3x", 0, -1000}, {".5", 0, 0.5},
        {"5.", 0, 5},        {"1e", 0, 1}, {"-", 4, 4}, {"+7", 0, 7},          {"1e999", 0, INFINITY},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JSONUtil::parseNumber(c.text, c.defValue), c.expected);
    }
    struct IntCase {
        const char* text;
        std::int32_t defValue;
        std::int32_t expected;
    };
    // "0x" switches to hexadecimal, after a sign too. "0xZ" has no digit after its prefix and
    // gives the default 7, not the 0 in front. Unlike getInt, which turns "qq" into 0, this gives
    // the caller's default. "-12.9" is cut to -12, and 4294967297 wraps to 1.
    const IntCase ints[] = {
        {" 42abc", 0, 42}, {"0x1F", 0, 31},      {"qq", 7, 7},     {"", 7, 7},      {"-12.9", 0, -12},
        {"0xZ", 7, 7},     {"4294967297", 0, 1}, {"+0x10", 0, 16}, {"  \t9", 0, 9},
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JSONUtil::parseIntValue(c.text, c.defValue), c.expected);
    }
}

TEST(JSONUtil, ObjIsEmpty)
{
    const auto d = parse(R"({"e":{},"a":{"x":1},"l":[],"m":[0]})");
    EXPECT_TRUE(JSONUtil::objIsEmpty(&d["e"]));
    EXPECT_TRUE(JSONUtil::objIsEmpty(nullptr));
    EXPECT_TRUE(JSONUtil::objIsEmpty(JSONUtil::nullValue()));
    EXPECT_FALSE(JSONUtil::objIsEmpty(&d["a"]));
    // An array is judged by its length: [] is empty, and [0] is not, even though its one element
    // is 0.
    EXPECT_TRUE(JSONUtil::objIsEmpty(&d["l"]));
    EXPECT_FALSE(JSONUtil::objIsEmpty(&d["m"]));
}

TEST(JSONUtil, OnlyAWholeByteOrderMarkIsSkipped)
{
    const struct {
        std::string_view text;
        bool accepted;
    } cases[] = {
        {"\xEF\xBB\xBF[7,null]", true},
        {"\xEF[7,null]", false},
        {"\xEF\xBB[7,null]", false},
        {"\xBF[7,null]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        rapidjson::Document document;
        // All three entry points are asked, since each must skip the mark by the same rule; a
        // partial mark left in place is then refused as a stray byte.
        EXPECT_EQ(JSONUtil::parse(document, c.text).empty(), c.accepted);
        EXPECT_EQ(JSONUtil::check(c.text).empty(), c.accepted);
        EXPECT_EQ(JSONUtil::parseOwned(c.text) != nullptr, c.accepted);
    }
}

// Builds depth levels around inner, or around 0 when inner is empty. Two levels of '{' give
// {"k":{"k":0}}.
std::string nested(std::size_t depth, char open, char close, std::string_view inner = "")
{
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += open == '{' ? "{\"k\":" : "[";
    text += inner.empty() ? "0" : inner;
    text.append(depth, close);
    return text;
}

TEST(JSONUtil, ParseIsIterativeAndDepthLimited)
{
    struct Case {
        const char* what;
        std::string text;
        unsigned syntax;
        const char* error; // fragment of the error, or "" for success
    };
    // The limit is inclusive: 512 levels pass and 513 do not. The huge depths would overrun the
    // stack of a reader that calls itself for each level. The 200000 open arrays are also
    // unfinished, yet the depth is what must be reported, so reading has to stop at the limit
    // rather than at the end of the text. The broken text is five characters long, so offset 5 is
    // its end.
    const Case cases[] = {
        {"512 arrays", nested(512, '[', ']'), JSONUtil::Strict, ""},
        {"512 objects", nested(512, '{', '}'), JSONUtil::Strict, ""},
        {"513 arrays", nested(513, '[', ']'), JSONUtil::Strict, "nested deeper than 512 levels"},
        {"200000 arrays", nested(200000, '[', ']'), JSONUtil::Strict, "nested deeper than 512 levels"},
        {"200000 open arrays", std::string(200000, '['), JSONUtil::Comments, "nested deeper than 512 levels"},
        {"106000 objects", nested(106000, '{', '}'), JSONUtil::Comments, "nested deeper than 512 levels"},
        {"comments refused by default", "// x\n[1]", JSONUtil::Strict, "at offset 0"},
        {"comments allowed", "// x\n[1 /* y */]", JSONUtil::Comments, ""},
        {"trailing comma allowed", "{\"a\":1,}", JSONUtil::TrailingCommas, ""},
        {"byte-order mark", "\xEF\xBB\xBF[1]", JSONUtil::Strict, ""},
        {"broken", "{\"a\":", JSONUtil::Strict, "at offset 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rapidjson::Document document;
        const std::string error = JSONUtil::parse(document, c.text, c.syntax);
        // check builds no document for the caller but must give the very same message, offset
        // included.
        EXPECT_EQ(JSONUtil::check(c.text, c.syntax), error);
        if (*c.error == '\0') {
            EXPECT_EQ(error, "");
            EXPECT_FALSE(document.IsNull());
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // A refused text leaves no half-built tree in the caller's document.
            EXPECT_TRUE(document.IsNull());
        }
    }
    rapidjson::Document document;
    ASSERT_EQ(JSONUtil::parse(document, R"({"a":[1,{"b":"x"}]})"), "");
    EXPECT_EQ(JSONUtil::getStr(document, {"a", 1, "b"}), "x");
}

TEST(JSONUtil, ParseOwnedKeepsItsTextAndLimits)
{
    // Declared outside the block, so it is read after the caller's string has been destroyed.
    std::shared_ptr<rapidjson::Document> document;
    {
        std::string text = "\xEF\xBB\xBF// table\n[{\"name\":\"青龙\",\"n\":1}]";
        document = JSONUtil::parseOwned(text, JSONUtil::Comments);
        text.assign(text.size(), 'x'); // the document must not point into the caller's text
    }
    ASSERT_TRUE(document);
    EXPECT_EQ(JSONUtil::getStr(*document, {0, "name"}), "青龙");
    std::string error;
    EXPECT_EQ(JSONUtil::parseOwned(std::string(600, '['), JSONUtil::Strict, &error), nullptr);
    EXPECT_NE(error.find("nested deeper than 512 levels"), std::string::npos) << error;
    // RapidJSON reads a NUL as the end of the text in both forms.
    rapidjson::Document copied;
    // The length is given because a plain literal would stop at the NUL: three characters, the NUL
    // and three more make 7.
    const std::string withNul("[1]\0[2]", 7);
    EXPECT_EQ(JSONUtil::parse(copied, withNul), "");
    ASSERT_TRUE(document = JSONUtil::parseOwned(withNul));
    EXPECT_EQ(*document, copied);
}

// The in-place parse's pool is sized from the text once; trees far larger than their text (empty arrays and
// objects cost a value each for two or three characters) and texts of every small length still parse whole,
// equal to the copying parse.
TEST(JSONUtil, ParseOwnedBeyondItsFirstPool)
{
    // Each element costs three characters with its comma, so 200,000 of them make a text of
    // 600,001 characters. The last comma becomes the closing bracket.
    std::string dense = "[";
    for (int i = 0; i < 200000; ++i)
        dense += i % 2 ? "{}," : "[],";
    dense.back() = ']';
    std::vector<std::string> texts = {dense, "1", "[]", "\"\"", "{\"a\":\"b\"}"};
    // Strings of 0 to 39 characters step the text through each small length.
    for (std::size_t n = 0; n < 40; ++n)
        texts.push_back("\"" + std::string(n, 'q') + "\"");
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        rapidjson::Document copied;
        ASSERT_EQ(JSONUtil::parse(copied, text), "");
        const auto owned = JSONUtil::parseOwned(text);
        ASSERT_TRUE(owned);
        EXPECT_EQ(*owned, copied);
    }
}

// The same tree, numbers of the same kinds.
void expectSameTree(const rapidjson::Value& a, const rapidjson::Value& b)
{
    // The type is checked first because the getters below are valid only for a matching type. A
    // fatal failure leaves just this call; outer levels carry on and may report more.
    ASSERT_EQ(a.GetType(), b.GetType());
    if (a.IsNumber()) {
        // RapidJSON's == holds between an integer and an equal double, so 1 and 1.0 would pass
        // without these checks. The kind matters to callers that test IsInt before reading.
        EXPECT_EQ(a.IsInt(), b.IsInt());
        EXPECT_EQ(a.IsUint(), b.IsUint());
        EXPECT_EQ(a.IsInt64(), b.IsInt64());
        EXPECT_EQ(a.IsUint64(), b.IsUint64());
        EXPECT_EQ(a.IsDouble(), b.IsDouble());
        EXPECT_EQ(a, b);
        if (a.IsDouble()) {
            // 0.0 and -0.0 compare equal, so the sign is asked separately.
            EXPECT_EQ(std::signbit(a.GetDouble()), std::signbit(b.GetDouble()));
        }
    } else if (a.IsArray()) {
        ASSERT_EQ(a.Size(), b.Size());
        for (rapidjson::SizeType i = 0; i < a.Size(); ++i)
            expectSameTree(a[i], b[i]);
    } else if (a.IsObject()) {
        ASSERT_EQ(a.MemberCount(), b.MemberCount());
        // Members are walked in order on both sides. RapidJSON's == on objects ignores order; this
        // walk also holds the readers to the same order and to keeping a repeated key.
        for (auto x = a.MemberBegin(), y = b.MemberBegin(); x != a.MemberEnd(); ++x, ++y) {
            // Compared with their lengths, so a name containing a NUL is not cut short there.
            EXPECT_EQ(std::string_view(x->name.GetString(), x->name.GetStringLength()),
                      std::string_view(y->name.GetString(), y->name.GetStringLength()));
            expectSameTree(x->value, y->value);
        }
    } else {
        EXPECT_EQ(a, b);
    }
}

// Strict texts are read by a faster reader than RapidJSON, and what it refuses by RapidJSON: either way the
// documents are the ones RapidJSON's own reader makes (numbers read exactly), and refusals say where.
TEST(JSONUtil, EveryReaderMakesRapidJsonsTree)
{
    using rapidjson::kParseCommentsFlag;
    using rapidjson::kParseFullPrecisionFlag;
    // The first rows sit on both sides of the 32-bit and 64-bit limits, where a number changes
    // kind: 18446744073709551615 still fits an unsigned 64-bit integer, and one more becomes a
    // double. The rest cover the smallest and largest doubles, escapes and surrogates, a repeated
    // key, bad bytes, scalar roots and text that must be refused.
    const std::string texts[] = {
        "[0,-0,-0.0,1,-1,2147483647,2147483648,-2147483648,-2147483649,4294967295,4294967296]",
        "[9223372036854775807,9223372036854775808,-9223372036854775808,18446744073709551615]",
        "[18446744073709551616,-9223372036854775809,123456789012345678901234567890]",
        "[1.0,1e2,0.1,2.2250738585072014e-308,1.7976931348623157e308,4.9e-324,0.30000000000000004]",
        "[1e400]",
        R"({"a":"\u00e9\ud83d\ude00","b":"x\u0000y","c":"\"\\\/\b\f\n\r\t","a":null})",
        R"(["\udc00"])",
        "[\"bad \xFF byte\"]",
        "[\"tab\tinside\"]",
        R"({"":[],"e":{},"t":true,"f":false,"n":null,"deep":[[{"x":[1,{"y":"z"}]}]]})",
        "\"root\"",
        "  42  ",
        "[1,]",
        "[1] [2]",
        "[1 /* note */, 2] // end",
        "",
    };
    for (const std::string& text : texts) {
        // The row with comments is refused in one round and accepted in the other; the reference
        // parse below uses the matching flags.
        for (const unsigned syntax : {unsigned{JSONUtil::Strict}, unsigned{JSONUtil::Comments}}) {
            SCOPED_TRACE(testing::PrintToString(text) + (syntax ? " with comments" : ""));
            rapidjson::Document expected;
            if (syntax == JSONUtil::Comments)
                expected.Parse<kParseFullPrecisionFlag | kParseCommentsFlag>(text.data(), text.size());
            else
                expected.Parse<kParseFullPrecisionFlag>(text.data(), text.size());

            rapidjson::Document copied;
            const std::string error = JSONUtil::parse(copied, text, syntax);
            std::string ownedError;
            const auto owned = JSONUtil::parseOwned(text, syntax, &ownedError);
            // Read where it lies: the text at the end of a block with just the read-ahead room after it (a read
            // past that room is the sanitizer's to catch).
            std::vector<char> block(text.begin(), text.end());
            block.reserve(text.size() + JSONUtil::kReadAhead);
            std::string inPlaceError;
            // The last argument says how many bytes may be read past the text. It is the real
            // spare capacity, since reserve may give more than was asked. Claiming more room than
            // there is would let the reader run off the block.
            const auto inPlace = JSONUtil::parseOwned(std::string_view(block.data(), block.size()), syntax,
                                                      &inPlaceError, block.capacity() - block.size());
            EXPECT_EQ(JSONUtil::check(text, syntax), error);
            if (expected.HasParseError()) {
                // The reference decides whether the text is refused, and the place must match it
                // as well. The three error texts are then held to each other word for word.
                EXPECT_NE(error.find(" at offset " + std::to_string(expected.GetErrorOffset())), std::string::npos)
                    << error;
                EXPECT_EQ(ownedError, error);
                EXPECT_EQ(owned, nullptr);
                EXPECT_EQ(inPlaceError, error);
                EXPECT_EQ(inPlace, nullptr);
                // A refused text has no trees to compare, and the pointers are null.
                continue;
            }
            EXPECT_EQ(error, "");
            expectSameTree(copied, expected);
            ASSERT_TRUE(owned) << ownedError;
            expectSameTree(*owned, expected);
            ASSERT_TRUE(inPlace) << inPlaceError;
            expectSameTree(*inPlace, expected);
        }
    }
}

// Asked for, text that is not UTF-8 is refused with where; the reader checks the encoding as it reads.
TEST(JSONUtil, ParseOwnedRefusesTextThatIsNotUtf8WhenAsked)
{
    const std::string text = "[\"ok\", /* note */ \"bad \xFF byte\"]";
    std::string error;
    EXPECT_EQ(JSONUtil::parseOwned(text, JSONUtil::Comments | JSONUtil::Utf8Only, &error), nullptr);
    // The offset counts bytes from the start of the whole text, the comment included: the opening
    // quote of the second string is at 18, and "bad " fills 19 to 22, which puts the bad byte at
    // 23.
    EXPECT_EQ(error, "Text is not UTF-8 at offset 23");
    // The same bytes are accepted without the flag, so a caller that needs clean UTF-8 has to ask
    // for it.
    EXPECT_TRUE(JSONUtil::parseOwned(text, JSONUtil::Comments));
    const auto document = JSONUtil::parseOwned("[\"青龙\"]", JSONUtil::Utf8Only);
    ASSERT_TRUE(document);
    EXPECT_EQ(JSONUtil::getStr(*document, {0}), "青龙");
}

// A large table's block goes back to its thread's cache when the document goes; a document that outlives the
// cache (kept until its thread ends, after the cache) frees its block itself.
TEST(JSONUtil, ATableKeptPastItsThreadsCacheFreesItsBlock)
{
    std::string text = "[";
    for (int i = 0; i < 20000; ++i)
        text += "\"row\",";
    text.back() = ']';
    // A thread of its own, because thread-local objects are destroyed when their thread ends, in
    // the reverse order of their making. join waits for that, so a block freed wrongly shows up
    // inside this test.
    std::thread([&text] {
        thread_local std::shared_ptr<rapidjson::Document> kept; // made first, so ended last
        kept = JSONUtil::parseOwned(text);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->Size(), 20000u);
        // Freed into the cache and taken again by the next table.
        kept = JSONUtil::parseOwned(text);
        ASSERT_TRUE(kept);
        EXPECT_EQ(JSONUtil::getStr(*kept, {19999}), "row");
    }).join();
}

// An empty body (a download with no bytes) has no data pointer at all; it is refused as empty, like "".
TEST(JSONUtil, AnEmptyViewWithoutDataIsRefusedAsEmpty)
{
    rapidjson::Document document;
    const std::string error = JSONUtil::parse(document, std::string_view{}, JSONUtil::Strict);
    // Checked first, since two successful parses would also give equal, empty errors.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error, JSONUtil::parse(document, std::string_view(""), JSONUtil::Strict));
}

// RapidJSON's own exact number reader gave a zero with a large exponent, or with more than 22 places after the
// point, a value far from zero. Each zero comes alone in its text.
TEST(JSONUtil, AZeroWithALargeExponentIsZeroInEveryReader)
{
    for (const std::string& zero :
         {std::string("0e50"), std::string("-0e301"), std::string("0.0e30"), "-0." + std::string(23, '0')}) {
        for (const unsigned syntax : {unsigned{JSONUtil::Strict}, unsigned{JSONUtil::Comments}}) {
            // The trailing comment sends the same numbers to the other reader, so both meet each
            // zero.
            for (const std::string& text : {"[" + zero + ",10e1,1.5]", "[" + zero + ",10e1,1.5] // loose"}) {
                SCOPED_TRACE(text);
                rapidjson::Document document;
                const std::string error = JSONUtil::parse(document, text, syntax);
                // Strict syntax has to refuse the comment, so that combination has no values to
                // check.
                if (syntax == JSONUtil::Strict && text.find("//") != std::string::npos) {
                    EXPECT_FALSE(error.empty());
                    continue;
                }
                ASSERT_EQ(error, "");
                // This holds for -0.0 as well; only the size is checked here, not the sign.
                EXPECT_EQ(document[0].GetDouble(), 0.0);
                // The numbers after the zero show that the reader went on from the right place
                // with nothing carried over.
                EXPECT_EQ(document[1].GetDouble(), 100.0);
                EXPECT_EQ(document[2].GetDouble(), 1.5);
            }
        }
    }
}

TEST(JSONUtil, ANumberPastADoublesRangeIsRefusedInEveryReader)
{
    // 300 digits and "e99" sent the exact reader past the end of its table of powers.
    const std::string huge = "1" + std::string(299, '7') + "e99";
    // What counts is the value, not the length or the exponent alone. A 1 with 20 zeros times e300
    // is about 1e320 and is refused, though 1e300 by itself would fit; a 1 with 299 zeros times
    // e-250 is 1e49 and is accepted. The largest double is about 1.8e308.
    const struct {
        std::string number;
        bool refused;
    } cases[] = {{huge, true},       {"9e308", true},     {"1" + std::string(20, '0') + ".5e300", true},
                 {"1.5e308", false}, {"-1.5e308", false}, {"1" + std::string(299, '0') + "e-250", false}};
    for (const unsigned syntax : {unsigned{JSONUtil::Strict}, unsigned{JSONUtil::Comments}}) {
        for (const auto& row : cases) {
            SCOPED_TRACE(row.number.substr(0, 40));
            rapidjson::Document document;
            const std::string error = JSONUtil::parse(document, "[" + row.number + ", 2]", syntax);
            if (row.refused) {
                EXPECT_NE(error.find("Number too big"), std::string::npos) << error;
                // This must come before std::stod below, which throws for a number out of range.
                continue;
            }
            ASSERT_EQ(error, "");
            EXPECT_EQ(document[0].GetDouble(), std::stod(row.number));
            EXPECT_EQ(document[1].GetInt(), 2);
        }
    }
}

TEST(JSONUtil, ANumberTooSmallForADoubleIsZeroInEveryReader)
{
    // RapidJSON's own exact reader checked digits, not where the point stands: these sent it before the start
    // of its table of powers.
    const std::string numbers[] = {"1." + std::string(60, '7') + "e-360", "0." + std::string(400, '0') + "1",
                                   "-0." + std::string(20, '0') + "5e-310"};
    for (const unsigned syntax : {unsigned{JSONUtil::Strict}, unsigned{JSONUtil::Comments}}) {
        for (const std::string& number : numbers) {
            // A comment takes the text past simdjson, to RapidJSON.
            const std::string text = "[" + number + ", 1e-5]" + (syntax == JSONUtil::Comments ? " // loose" : "");
            SCOPED_TRACE(text.substr(0, 40));
            rapidjson::Document document;
            ASSERT_EQ(JSONUtil::parse(document, text, syntax), "");
            // The first number is about 1.8e-360, the second 1e-401 and the third -5e-331, each
            // below the smallest double of about 4.9e-324. Too small is read as zero, while too
            // large is refused.
            EXPECT_EQ(document[0].GetDouble(), 0.0);
            EXPECT_EQ(document[1].GetDouble(), 1e-5);
        }
    }
}

TEST(JSONUtil, EveryReaderReadsANumberAlikeWhateverFollowsANul)
{
    // Both readers end the text at a NUL; a tiny number after it once sent one reader the plain way and the
    // other the exact way, so a long number came out a bit apart.
    using namespace std::string_literals;
    // The s suffix keeps the literal's full length; built from a plain character pointer, the
    // string would end at the NUL and the part after it would not be tested. The 26 digits exceed
    // 64 bits, so the number has to become a double.
    const std::string text = "66666666666666666666666666\0 1e-304740993"s;
    for (const unsigned syntax : {unsigned{JSONUtil::Strict}, unsigned{JSONUtil::Comments}}) {
        rapidjson::Document document;
        ASSERT_EQ(JSONUtil::parse(document, text, syntax), "");
        const auto owned = JSONUtil::parseOwned(text, syntax);
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(owned->GetDouble(), document.GetDouble());
        // Agreement alone could hide two readers that are wrong in the same way, so the value is
        // also held to the compiler's.
        EXPECT_EQ(document.GetDouble(), 66666666666666666666666666.0);
    }
}

TEST(JSONUtil, EveryReaderReadsLongAndExtremeNumbersExactly)
{
    // RapidJSON's own exact reader misread several of these (a zero passed to its normaliser), and read past
    // its tables of powers for others; each reader now gives the nearest double, bit for bit.
    struct Case {
        std::string text;
        double value;
    };
    // Each value is the same number as a literal, so the compiler's rounding is the reference.
    // 2.2250738585072011e-308 lies just below the smallest normal double, where a slightly wrong
    // rounding is easy to make. -9223372036854775809 is one past the signed 64-bit range and must
    // become a double.
    const Case cases[] = {
        {"18446744073709551615709551", 18446744073709551615709551.0},
        {"184467440737095516156666666460660000000000000000000000000009",
         184467440737095516156666666460660000000000000000000000000009.0},
        {"0.000000000000000000000000000000000000000000000000000000000000000000184467440737095516158",
         0.000000000000000000000000000000000000000000000000000000000000000000184467440737095516158},
        {"-9223372036854775809", -9223372036854775809.0},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"4.9e-324", 4.9e-324},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1." + std::string(60, '7') + "e-360", 0.0},
    };
    for (const Case& number : cases) {
        // Comments are allowed for both forms, and only the second has one, so the difference
        // between the two is the reader and not the flags.
        for (const std::string& text : {"[" + number.text + "]", "[" + number.text + "] // loose"}) {
            SCOPED_TRACE(text.substr(0, 80));
            rapidjson::Document document;
            ASSERT_EQ(JSONUtil::parse(document, text, JSONUtil::Comments), "");
            const auto owned = JSONUtil::parseOwned(text, JSONUtil::Comments);
            ASSERT_NE(owned, nullptr);
            // Comparing bits catches an error in the last place and tells -0.0 from 0.0, which ==
            // does not; the row "-1e-400" must keep its sign.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(document[0].GetDouble()),
                      std::bit_cast<std::uint64_t>(number.value));
            EXPECT_EQ(std::bit_cast<std::uint64_t>((*owned)[0].GetDouble()),
                      std::bit_cast<std::uint64_t>(number.value));
        }
    }
}

} // namespace
} // namespace kv::base
