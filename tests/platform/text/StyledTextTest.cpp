/*
 * Pins down the text engine's UTF-8 conversion both ways, including what becomes of bytes and code
 * points that are not valid. Decoding is also held against Utf8::toUtf32(), so the two readers
 * cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"
#include "platform/text/StyledText.h"

using kv::platform::decodeUtf8;
using kv::platform::encodeUtf8;
using kv::platform::Utf8;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

// The text engine reads UTF-8 as the rest of the client does: one U+FFFD per bad byte.
TEST(StyledText, DecodesLikeTheClientsUtf8Reader)
{
    // In the cut-short case E2 announces three bytes but x cannot continue it: E2 and 82 become
    // one U+FFFD each, and x is kept.
    const DecodeCase cases[] = {
        {"ascii and two-byte", "a\xC3\xA9", U"a\u00E9"},
        {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"cut-short three-byte", "\xE2\x82x", U"\uFFFD\uFFFDx"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"stray continuation", "\x80z", U"\uFFFDz"},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeUtf8(c.bytes, 100), c.expected);
        EXPECT_EQ(decodeUtf8(c.bytes, 100), Utf8::toUtf32(c.bytes));
    }
}

TEST(StyledText, DecodingStopsAtMaxChars)
{
    // The limit counts characters, not bytes: two of the three é are four of the six bytes.
    EXPECT_EQ(decodeUtf8("\xC3\xA9\xC3\xA9\xC3\xA9", 2), U"\u00E9\u00E9");
    // A replacement uses up the limit like any other character.
    EXPECT_EQ(decodeUtf8("\xFF\xFF\xFF", 1), U"\uFFFD");
}

TEST(StyledText, EncodesUnencodableCodePointsAsReplacement)
{
    EXPECT_EQ(encodeUtf8(U"a\u00E9\U0001F600"), "a\xC3\xA9\xF0\x9F\x98\x80");
    const char32_t bad[] = {0xD800, 0x110000};
    EXPECT_EQ(encodeUtf8(std::u32string_view(bad, 2)), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
