/*
 * Checks UTF-8 scanning, decoding, repair and encoding against one another. The strict side
 * reports the byte offset of the first fault, or npos. The lenient side decodes the same bytes
 * with U+FFFD in place of what is malformed, and the repaired string has to decode to that same
 * text. Further tests move a fault through the positions of a machine word and encode code points
 * that UTF-8 has no form for.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace kv::platform {
namespace {

TEST(Utf8, StrictAndLenientAgreeOnEveryCase)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t firstInvalid; // npos: well-formed
        // Each byte of a malformed sequence gives its own U+FFFD: the cut-off E4 B8 decodes to two
        // of them, and F0 9F 98 before '!' to three and then the '!' itself.
        std::u32string lenient;
    };
    const auto npos = std::string_view::npos;
    const Case cases[] = {
        {"ascii", "abc", npos, U"abc"},
        {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", npos, U"\u00E9\u4E2D\U0001F600"},
        {"highest code point", "\xF4\x8F\xBF\xBF", npos, U"\U0010FFFF"},
        {"overlong slash in two bytes", "\xC0\xAF", 0, U"\uFFFD\uFFFD"},
        {"overlong C1 lead", "a\xC1\xBF", 1, U"a\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", 0, U"\uFFFD\uFFFD\uFFFD"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"high surrogate", "\xED\xA0\x80", 0, U"\uFFFD\uFFFD\uFFFD"},
        {"low surrogate", "x\xED\xBF\xBF", 1, U"x\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"F5 lead", "\xF5\x80\x80\x80", 0, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"F7 lead", "\xF7\xBF\xBF\xBF", 0, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"FF byte", "ok\xFF", 2, U"ok\uFFFD"},
        {"stray continuation", "\x80z", 0, U"\uFFFDz"},
        {"truncated two-byte at the end", "ab\xC3", 2, U"ab\uFFFD"},
        {"truncated three-byte at the end", "\xE4\xB8", 0, U"\uFFFD\uFFFD"},
        {"truncated four-byte before ASCII", "\xF0\x9F\x98!", 0, U"\uFFFD\uFFFD\uFFFD!"},
        {"fault after a long ASCII run", "0123456789abcdef\xFE", 16, U"0123456789abcdef\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::firstInvalid(c.bytes), c.firstInvalid);
        EXPECT_EQ(Utf8::isValid(c.bytes), c.firstInvalid == npos);
        EXPECT_EQ(Utf8::toUtf32(c.bytes), c.lenient);
        // Starts at a nonzero value, so a well-formed row passes only if sanitize writes the zero
        // itself.
        std::size_t replaced = 99;
        const std::string clean = Utf8::sanitize(c.bytes, &replaced);
        EXPECT_TRUE(Utf8::isValid(clean));
        EXPECT_EQ(Utf8::toUtf32(clean), c.lenient);
        EXPECT_EQ(replaced == 0, c.firstInvalid == npos);
    }
}

// The scan skips ASCII in words and jumps to the first high byte in one: a fault lands at its own offset
// whatever its place in a word and whatever stands before it.
TEST(Utf8, FirstInvalidFindsTheFaultAtEveryOffsetOfAWord)
{
    // The last literal is split because a hex escape takes every hex digit after it: unsplit, \x92
    // would swallow the b and c.
    const std::string_view prefixes[] = {"", "{\"id\":1,", "\xE9\x9D\x92",
                                         "a\xE9\x9D\x92"
                                         "bc\xC3\xA9"};
    const std::string_view faults[] = {"\xFF", "\x80", "\xE4\xB8", "\xED\xA0\x80"};
    for (const std::string_view prefix : prefixes) {
        for (const std::string_view fault : faults) {
            for (std::size_t pad = 0; pad < 20; ++pad) {
                std::string text(prefix);
                text.append(pad, 'x');
                const std::size_t at = text.size();
                text += fault;
                SCOPED_TRACE(testing::Message()
                             << "prefix " << prefix.size() << " pad " << pad << " fault " << fault.size());
                EXPECT_EQ(Utf8::firstInvalid(text), at);
                // The tail opens with a lead byte, not a continuation, so it cannot complete a
                // truncated fault such as E4 B8.
                EXPECT_EQ(Utf8::firstInvalid(text + "\xE4\xB8\xAD tail of ascii"), at);
                // With a whole character in the fault's place the same text has to scan through to
                // npos.
                EXPECT_EQ(Utf8::firstInvalid(text.substr(0, at) + "\xE4\xB8\xAD" + std::string(pad, 'y')),
                          std::string_view::npos);
            }
        }
    }
}

TEST(Utf8, AppendWritesReplacementForWhatCannotBeEncoded)
{
    std::string out;
    Utf8::append(out, U'\u4E2D');
    // A surrogate and the first value past U+10FFFF each come out as EF BF BD, the encoding of
    // U+FFFD.
    Utf8::append(out, 0xD800);
    Utf8::append(out, 0x110000);
    EXPECT_EQ(out, "\xE4\xB8\xAD\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
} // namespace kv::platform
