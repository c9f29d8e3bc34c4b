/*
 * Tests HtmlParser::parse() with a table of exact cases, with its two limits, and with random
 * markup. The table goes through describe(), which turns the resulting spans back into one string
 * relative to the base format; the other tests look at the text and spans directly.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "platform/text/HtmlParser.h"

using kv::platform::encodeUtf8;
using kv::platform::HtmlParser;
using kv::platform::StyledText;
using kv::platform::TextAlign;
using kv::platform::TextFormat;

namespace {

// Each span as "{what differs from the base}text", so a case reads as one string.
std::string describe(const StyledText& styled, const TextFormat& base)
{
    std::string out;
    for (const StyledText::Span& span : styled.spans) {
        const TextFormat& f = span.format;
        std::string flags;
        // Flags appear in the fixed order of the checks below, which expected strings must follow,
        // as in "{#00FF00 s20 f=Arial}".
        auto add = [&](const std::string& flag) { flags += (flags.empty() ? "" : " ") + flag; };
        // Marks a difference, not a value: over a bold base, "b" would mean a span that is not
        // bold.
        if (f.bold != base.bold)
            add("b");
        if (f.italic != base.italic)
            add("i");
        if (f.underline != base.underline)
            add("u");
        if (f.color != base.color) {
            char hex[16];
            // Six upper-case digits, so '#00ff00' in the markup is expected as #00FF00.
            std::snprintf(hex, sizeof hex, "#%06X", f.color);
            add(hex);
        }
        if (f.size != base.size)
            add("s" + std::to_string(static_cast<int>(f.size)));
        if (f.font != base.font)
            add("f=" + f.font);
        if (f.align != base.align)
            add(f.align == TextAlign::Center ? "center" : f.align == TextAlign::Right ? "right" : "left");
        // A span in the base format gets no braces, so a return to it is not marked: "a<b>b</b>c"
        // has three spans and reads "a{b}bc".
        if (!flags.empty())
            out += "{" + flags + "}";
        // Span bounds count code points, so the UTF-32 text is cut first and encoded afterwards;
        // cutting UTF-8 by them would split characters such as 中.
        out += encodeUtf8(std::u32string_view(styled.text).substr(span.begin, span.end - span.begin));
    }
    return out;
}

} // namespace

TEST(HtmlParser, TagsEntitiesAndLiteralText)
{
    struct Case {
        const char* html;
        const char* expected;
    };
    // Signed sizes add to the enclosing size: from a base of 12, '+2' gives 14, and '-4' inside it
    // gives 10. Paragraphs are parted by one line break, which belongs to the earlier one's span,
    // with none after the last.
    const Case cases[] = {
        {"plain", "plain"},
        {"a<b>b</b>c", "a{b}bc"},
        {"<B>up</B><I>it</I><U>un</U>", "{b}up{i}it{u}un"},
        {"<b>x<i>y</i></b>", "{b}x{b i}y"},
        {"x<br>y<br/>z<BR />w", "x\ny\nz\nw"},
        {"&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#X43;", "<>&\"'ABC"},
        {"&nbsp;", "\u00A0"},
        {"&#20013;&#x6587;", "中文"},
        // Malformed or unknown entities stay as written.
        {"&foo; &#; &#0; &#xD800; &#x110000; & x &amp", "&foo; &#; &#0; &#xD800; &#x110000; & x &amp"},
        // Unknown tags are shown, never followed.
        {"<img src='http://host/x.png'>", "<img src='http://host/x.png'>"},
        {"<a href=\"x\">link</a>", "<a href=\"x\">link</a>"},
        {"<script>alert(1)</script>", "<script>alert(1)</script>"},
        // An unclosed tag is text; so is a '<' that another '<' follows before any '>'.
        {"a<b", "a<b"},
        {"a < b <b>c</b>", "a < b {b}c"},
        {"x<font color='#FF0000'", "x<font color='#FF0000'"},
        // A closing tag without its opening one is dropped; closing an outer tag closes the inner ones too.
        {"</b>x</font>", "x"},
        {"<b><i>x</b>y", "{b i}xy"},
        {"<font color=\"#FF0000\">r</font>g", "{#FF0000}rg"},
        {"<font color='#00ff00' size='20' face='Arial'>g</font>", "{#00FF00 s20 f=Arial}g"},
        {"<font size='+2'>a<font size='-4'>b</font></font>", "{s14}a{s10}b"},
        // Bad attribute values leave the format alone.
        {"<font color='red' size='big'>x</font>", "x"},
        {"<p align='center'>a</p><p align=\"right\">b</p><p>c</p>", "{center}a\n{right}b\nc"},
        {"<p>a</p>", "a"},
        {"one\r\ntwo\rthree", "one\ntwo\nthree"},
        {"<font color='#0000FF'>&lt;b&gt;</font>", "{#0000FF}<b>"},
    };
    const TextFormat base;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        // The limit of 1000 is longer than every case, so nothing is cut here.
        EXPECT_EQ(describe(HtmlParser::parse(c.html, base, 1000), base), c.expected);
    }
}

TEST(HtmlParser, BoundsTextAndNesting)
{
    const TextFormat base;
    // The limit counts characters of the result, not of the markup.
    EXPECT_EQ(HtmlParser::parse("<b>abcdef</b>", base, 4).text, U"abcd");
    // The break between paragraphs counts as well: 'a', 'b' and the break fill the limit of 3.
    EXPECT_EQ(HtmlParser::parse("<p>ab</p><p>cd</p>", base, 3).text, U"ab\n");

    // Nesting past the limit shows the extra tags as text instead of growing without end.
    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += "<b>";
    deep += "x";
    const StyledText styled = HtmlParser::parse(deep, base, 10000);
    // Each tag past the limit leaves its three characters, and the x adds one: a depth of 64 would
    // give 136 × 3 + 1 = 409.
    EXPECT_EQ(styled.text.size(), (200 - HtmlParser::kMaxDepth) * 3 + 1);
    // The tags within the limit still apply to the last character.
    EXPECT_TRUE(styled.formatAt(styled.text.size() - 1).bold);
}

TEST(HtmlParser, ArbitraryInputStaysBounded)
{
    // Markup fragments shuffled at random (fixed seed): nothing crashes, the bound holds, spans tile the text.
    const char* pieces[] = {"<",       ">",
                            "&",       ";",
                            "#",       "x",
                            "/",       "=",
                            "'",       "\"",
                            " ",       "b",
                            "i",       "u",
                            "p",       "br",
                            "font",    "color",
                            "size",    "face",
                            "align",   "#FF0000",
                            "+3",      "lt",
                            "amp",     "中",
                            "\r",      "\n",
                            "\xE4",    "\xFF",
                            "&#1234",  "<b>",
                            "</b>",    "<font size='-99'>",
                            "</font>", "<p align=right>"};
    // The standard fixes this generator's output, and plain remainders are used in place of a
    // library distribution, whose results may vary, so every platform gets the same inputs.
    std::mt19937 random(1234);
    const TextFormat base;
    for (int round = 0; round < 2000; ++round) {
        std::string html;
        // From 0 to 39 pieces, so empty input is covered too.
        const int count = static_cast<int>(random() % 40);
        for (int k = 0; k < count; ++k)
            html += pieces[random() % std::size(pieces)];
        const StyledText styled = HtmlParser::parse(html, base, 30);
        ASSERT_LE(styled.text.size(), 30u) << html;
        // The end of the span before: each span must start exactly there, which rules out gaps and
        // overlaps.
        std::size_t at = 0;
        for (const StyledText::Span& span : styled.spans) {
            ASSERT_EQ(span.begin, at) << html;
            ASSERT_GT(span.end, span.begin) << html;
            // Nested '-99' sizes would otherwise take it below zero.
            ASSERT_GE(span.format.size, 1) << html;
            at = span.end;
        }
        // The last span ends with the text; an empty text must have no spans at all.
        ASSERT_EQ(at, styled.text.size()) << html;
    }
}
