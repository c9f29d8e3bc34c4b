/*
 * Checks how TextEngine breaks, aligns and measures text, and how FontLibrary finds faces for it.
 * A test typically sets a default format, a box size and a text, then reads line metrics or glyphs
 * back from the engine. Expected widths come from widthOf, which measures with a second engine, so
 * the tests hold no pixel widths that depend on the installed fonts. The font tests share one
 * FontLibrary with the engine and read its counters to see how much work a layout caused.
 * Positions in line ranges count characters, not UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/text/FontFace.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextEngine.h"
#include "tests/platform/text/FontsInstalled.h"

using kv::platform::FontLibrary;
using kv::platform::LayoutBox;
using kv::platform::LineMetrics;
using kv::platform::TextAlign;
using kv::platform::TextEngine;
using kv::platform::TextFormat;
using kv::platform::TextVAlign;

namespace {

TextFormat format(double size = 16, TextAlign align = TextAlign::Left)
{
    TextFormat f;
    f.size = size;
    f.align = align;
    return f;
}

// Width of a text on one line.
double widthOf(const std::string& text, double size = 16)
{
    // Nothing can wrap in an unbounded box, so the widest line is the whole text as long as it has
    // no line feed.
    TextEngine engine;
    engine.setDefaultTextFormat(format(size));
    engine.setSize(LayoutBox::kUnbounded, LayoutBox::kUnbounded);
    engine.setText(text);
    return engine.textWidth();
}

// Gives half-open ranges: end is one past the line's last character. A line feed belongs to no
// line, so "a\nb" yields {0,1} and {2,3}, with index 1 in neither.
std::vector<std::pair<std::size_t, std::size_t>> lineRanges(TextEngine& engine)
{
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (int i = 0; i < engine.numLines(); ++i)
        ranges.emplace_back(engine.lineMetrics(i).begin, engine.lineMetrics(i).end);
    return ranges;
}

using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;

} // namespace

TEST(TextLayout, LineBreaking)
{
    struct Case {
        const char* what;
        std::string text;
        std::string fits; // the box is just wide enough for this (plus the gutters)
        Ranges lines;
    };
    const Case cases[] = {
        {"Latin wraps after the space", "hello world foo", "hello world", {{0, 12}, {12, 15}}},
        {"spaces hang at the line end", "abcd     abcd", "abcd", {{0, 9}, {9, 13}}},
        {"CJK breaks between characters", "一二三四五六", "一二三", {{0, 3}, {3, 6}}},
        {"closing punctuation never starts a line", "一二三。四", "一二三", {{0, 2}, {2, 5}}},
        {"Latin then CJK breaks at the script change", "abc中文", "abc中", {{0, 4}, {4, 5}}},
        {"a long word breaks where it overflows", "abcdefgh", "abcd", {{0, 4}, {4, 8}}},
        {"explicit line feeds", "a\nb", "a b c d", {{0, 1}, {2, 3}}},
        {"a trailing line feed adds an empty line", "ab\n", "a b c d", {{0, 2}, {3, 3}}},
        {"two line feeds make an empty line between", "a\n\nb", "a b c d", {{0, 1}, {2, 2}, {3, 4}}},
        {"after a hyphen", "well-known", "well-kno", {{0, 5}, {5, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextEngine engine;
        engine.setDefaultTextFormat(format());
        // The gutters take room on both sides, so they are added back to the measured width. The
        // extra 0.5 keeps a rounding difference from breaking a line that should just fit, and is
        // too little to admit another character.
        engine.setSize(widthOf(c.fits) + 2 * LayoutBox::kGutter + 0.5, 200);
        engine.setText(c.text);
        EXPECT_EQ(lineRanges(engine), c.lines);
    }
}

TEST(TextLayout, WordWrapOffAndUnboundedWidthKeepOneLine)
{
    TextEngine engine;
    engine.setDefaultTextFormat(format());
    // A width of 20 leaves 16 between the gutters, far less than the text needs, so a single line
    // here can only come from wrapping being off.
    engine.setSize(20, 100);
    engine.setWordWrap(false);
    engine.setText("hello world foo");
    EXPECT_EQ(engine.numLines(), 1);
    engine.setWordWrap(true);
    engine.setWidth(2147483647.0); // what a horizontally auto-sized field asks for
    EXPECT_EQ(engine.numLines(), 1);
    EXPECT_NEAR(engine.textWidth(), widthOf("hello world foo"), 0.01);
    // A text field sized to its text (width = ceil(textWidth + 5)) lays it out the same again.
    engine.setText("hello world foo\nbar");
    const double measured = engine.textWidth();
    // Gutters use 4 of the added 5, so at least 1 is left over. With a measured width of 100.3 the
    // field becomes 106 wide and leaves 102 for text. Without that slack the longer line could
    // wrap and give three lines.
    engine.setWidth(std::ceil(measured + 5));
    EXPECT_EQ(engine.numLines(), 2);
    EXPECT_DOUBLE_EQ(engine.textWidth(), measured);
}

TEST(TextLayout, AlignmentOffsets)
{
    const double w = widthOf("ab");
    struct Case {
        TextAlign align;
        double x;
    };
    // A box 200 wide has 196 between its gutters of 2. Offsets are rounded before the gutter is
    // added: if w were 17.4, centre would give 2 + round(89.3) = 91 and right 2 + round(178.6) =
    // 181.
    const Case cases[] = {
        {TextAlign::Left, 2},
        {TextAlign::Center, 2 + std::round((196 - w) / 2)},
        {TextAlign::Right, 2 + std::round(196 - w)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TextEngine engine;
        engine.setDefaultTextFormat(format(16, c.align));
        engine.setSize(200, 100);
        engine.setText("ab");
        EXPECT_DOUBLE_EQ(engine.lineMetrics(0).x, c.x);
        EXPECT_DOUBLE_EQ(engine.lineMetrics(0).y, 2);
    }
    // HTML paragraphs align separately.
    TextEngine engine;
    engine.setDefaultTextFormat(format());
    engine.setSize(200, 100);
    // The second paragraph names no alignment and must return to the default left, not inherit
    // right from the one before it.
    engine.setHtmlText("<p align='right'>ab</p><p>ab</p>");
    EXPECT_DOUBLE_EQ(engine.lineMetrics(0).x, 2 + std::round(196 - w));
    EXPECT_DOUBLE_EQ(engine.lineMetrics(1).x, 2);
}

TEST(TextLayout, VerticalAlignment)
{
    TextEngine engine;
    engine.setDefaultTextFormat(format());
    engine.setSize(200, 100);
    engine.setText("ab");
    // The height is read before the alignment changes, and the free space is 96 less that height.
    // For a height of 19, centre gives 2 + round(38.5) = 41 and bottom 2 + 77 = 79.
    const double h = engine.textHeight();
    engine.setVerticalAlign(TextVAlign::Center);
    EXPECT_DOUBLE_EQ(engine.lineMetrics(0).y, 2 + std::round((96 - h) / 2));
    engine.setVerticalAlign(TextVAlign::Bottom);
    EXPECT_DOUBLE_EQ(engine.lineMetrics(0).y, 2 + std::round(96 - h));
}

TEST(TextLayout, Measurement)
{
    TextEngine engine;
    engine.setDefaultTextFormat(format());
    engine.setSize(2147483647.0, 2147483647.0);
    // Empty text has no lines at all, unlike the empty line that a trailing line feed produces.
    EXPECT_EQ(engine.textWidth(), 0);
    EXPECT_EQ(engine.textHeight(), 0);
    EXPECT_EQ(engine.numLines(), 0);

    engine.setText("ab\nabcd");
    ASSERT_EQ(engine.numLines(), 2);
    // These are copies, so they still hold the original metrics after the format changes below.
    const LineMetrics first = engine.lineMetrics(0), second = engine.lineMetrics(1);
    EXPECT_NEAR(first.width, widthOf("ab"), 0.01);
    EXPECT_NEAR(second.width, widthOf("abcd"), 0.01);
    EXPECT_DOUBLE_EQ(engine.textWidth(), second.width);
    EXPECT_GT(first.ascent, 0);
    EXPECT_GT(first.descent, 0);
    EXPECT_DOUBLE_EQ(first.height, first.ascent + first.descent);
    EXPECT_DOUBLE_EQ(second.y, first.y + first.height);
    EXPECT_DOUBLE_EQ(engine.textHeight(), first.height + second.height);
    EXPECT_EQ(engine.lineMetrics(2).height, 0); // out of range

    // Leading separates lines but adds nothing below the last one; letter spacing follows every character.
    TextFormat spaced = format();
    spaced.leading = 5;
    spaced.letterSpacing = 3;
    engine.setTextFormat(spaced);
    // Two lines have one gap between them, so leading adds 5 and not 10.
    EXPECT_DOUBLE_EQ(engine.textHeight(), first.height + second.height + 5);
    // Spacing also follows the last letter: four letters add 12, not 9.
    EXPECT_NEAR(engine.lineMetrics(1).width, widthOf("abcd") + 4 * 3, 0.01);

    // A bigger size re-applied to the whole text grows every line.
    engine.setTextFormat(format(32), TextFormat::Size);
    // The factor is below 2 because glyph widths need not double exactly with the size.
    EXPECT_GT(engine.lineMetrics(1).width, 1.8 * widthOf("abcd"));
    // Formatting the whole text also changes the default format, which later text starts from.
    EXPECT_EQ(engine.defaultTextFormat().size, 32);
}

TEST(TextLayout, FontsResolveAndFallBack)
{
    ASSERT_TRUE(kv::test::fontsInstalled());
    auto fonts = std::make_shared<FontLibrary>();
    TextEngine engine(fonts);
    TextFormat verdana = format();
    verdana.font = "Verdana";
    engine.setDefaultTextFormat(verdana);
    engine.setSize(500, 100);
    engine.setText("Ab中文");
    const auto& glyphs = engine.layout().glyphs();
    // One glyph per character is expected, although the text takes eight bytes in UTF-8.
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_NE(glyphs[0].face, nullptr);
    EXPECT_EQ(glyphs[0].face, glyphs[1].face);
    // CJK comes from the CJK font, never as missing-glyph boxes.
    EXPECT_NE(glyphs[2].face->path.find("wqy"), std::string::npos) << glyphs[2].face->path;
    EXPECT_NE(glyphs[2].glyph, 0u);
    EXPECT_NE(glyphs[3].glyph, 0u);

    // The CJK font has no bold: it is synthesised; faces are opened once however often they are asked for.
    engine.setHtmlText("<b>中</b>中<b>中</b>");
    const auto& bold = engine.layout().glyphs();
    ASSERT_EQ(bold.size(), 3u);
    EXPECT_TRUE(bold[0].synthBold);
    EXPECT_FALSE(bold[1].synthBold);
    // Synthesised bold is a flag on the glyph, so bold and plain text share one face.
    EXPECT_EQ(bold[0].face, bold[1].face);
    engine.setHtmlText("<i>中</i><i>A</i>");
    const auto& italic = engine.layout().glyphs();
    ASSERT_EQ(italic.size(), 2u);
    EXPECT_TRUE(italic[0].synthOblique);
    EXPECT_FALSE(italic[1].synthOblique); // the Latin family has an italic face of its own
    EXPECT_TRUE(italic[1].face->italic);
    // The count is taken once the plain and italic faces above are in use, so the bounds below
    // measure only what further styles add.
    const std::size_t faces = fonts->facesLoaded();
    engine.setHtmlText("<b>Ab中文</b> <i>Ab中文</i> Ab中文");
    // The result is dropped. The call makes sure the text has been laid out, and its faces
    // requested, before the counter is read.
    engine.layout();
    engine.setHtmlText("<b>Ab中文</b> <i>Ab中文</i> Ab中文 again");
    engine.layout();
    EXPECT_LE(fonts->facesLoaded(), faces + 2); // a bold and an italic Latin face at most, once each
    const std::size_t after = fonts->facesLoaded();
    engine.setHtmlText("<b><i>x</i></b>");
    engine.layout();
    engine.setHtmlText("<b>Ab中文</b> <i>Ab中文</i> Ab中文 <b><i>x</i></b>");
    engine.layout();
    // Only a bold italic Latin face may be new here; mixing it with styles already used must open
    // nothing more.
    EXPECT_LE(fonts->facesLoaded(), after + 1);
}

TEST(TextLayout, FontLookupsFromOutsideAreBounded)
{
    auto fonts = std::make_shared<FontLibrary>();
    TextEngine engine(fonts);
    engine.setSize(500, 100);
    // Characters no font has (private use) cost one look-up per block, not one per character.
    std::u32string unusual;
    for (char32_t c = 0xE000; c < 0xE000 + 1024; ++c)
        unusual.push_back(c);
    engine.setText(kv::platform::encodeUtf8(unusual));
    EXPECT_EQ(engine.numLines() > 0, true);
    // The 1024 characters from 0xE000 fill eight blocks of 128, and one further query is
    // tolerated, making the limit 9.
    EXPECT_LE(fonts->fallbackQueries(), 1024u / 128 + 1);
    // Thousands of face names in markup stop being looked up past a limit; each still draws.
    std::string html;
    // The number makes each name different, so no look-up can be answered from an earlier one.
    for (int i = 0; i < 1100; ++i)
        html += "<font face='NoSuchFamily" + std::to_string(i) + "'>x</font>";
    engine.setHtmlText(html);
    EXPECT_EQ(engine.layout().glyphs().size(), 1100u);
    for (const auto& glyph : engine.layout().glyphs())
        ASSERT_NE(glyph.face, nullptr);
}

TEST(TextLayout, OutsideValuesAreBounded)
{
    TextEngine engine;
    TextFormat huge = format(1e9);
    huge.letterSpacing = std::nan("");
    huge.leading = -1e300;
    engine.setDefaultTextFormat(huge);
    engine.setSize(std::nan(""), -5);
    engine.setText(std::string(TextEngine::kMaxChars + 50, 'x'));
    // Text over the limit is cut to exactly kMaxChars, not rejected.
    EXPECT_EQ(engine.styledText().text.size(), TextEngine::kMaxChars);
    engine.setText("ab");
    EXPECT_GT(engine.numLines(), 0);
    EXPECT_LE(engine.lineMetrics(0).ascent, 1000);
    // NaN carries through any sum, so a finite width shows that neither the letter spacing nor the
    // box width reached the arithmetic unchanged.
    EXPECT_TRUE(std::isfinite(engine.textWidth()));
    EXPECT_TRUE(std::isfinite(engine.textHeight()));
}

TEST(TextLayout, RandomTextsKeepTheLineInvariants)
{
    // Lines cover the text in order; a line wider than the box holds one character; no line but a paragraph's
    // first starts with white space.
    const char32_t alphabet[] = {U'a', U'b', U'W', U'i', U' ', U' ', U'\n', U'中', U'文', U'。', U'(', U'-', U'\t'};
    // A fixed seed repeats the same texts on every run, so a failure can be reproduced. The
    // alphabet lists the space twice, which makes it twice as likely as any other character.
    std::mt19937 random(99);
    TextEngine engine;
    engine.setDefaultTextFormat(format(14));
    for (int round = 0; round < 300; ++round) {
        std::u32string text;
        const int count = static_cast<int>(random() % 60);
        for (int k = 0; k < count; ++k)
            text.push_back(alphabet[random() % std::size(alphabet)]);
        // Widths run from 4 to 123. At 4 the gutters leave no room at all, which forces the case
        // where a single character overflows its line.
        const double width = 4 + static_cast<double>(random() % 120);
        engine.setSize(width, 1000);
        engine.setText(kv::platform::encodeUtf8(text));
        SCOPED_TRACE(kv::platform::encodeUtf8(text) + " in " + std::to_string(width));
        // Holds where the next line has to begin, so a gap or an overlap between lines fails at
        // once.
        std::size_t next = 0;
        for (int i = 0; i < engine.numLines(); ++i) {
            const LineMetrics line = engine.lineMetrics(i);
            // Steps over the line feed between two lines. For "a\nb", next is 1 after the first
            // line and the second begins at 2, so next moves to 2.
            if (next < text.size() && text[next] == U'\n' && line.begin == next + 1)
                next = line.begin;
            ASSERT_EQ(line.begin, next);
            ASSERT_LE(line.begin, line.end);
            if (line.width > width - 4 + 0.01) {
                // White space is left out of the count because it may hang past the edge: one
                // letter followed by blanks still passes.
                std::size_t visible = 0;
                for (std::size_t k = line.begin; k < line.end; ++k)
                    visible += text[k] != U' ' && text[k] != U'\t';
                ASSERT_LE(visible, 1u);
            }
            // Looks only at lines begun by wrapping. After a line feed, leading white space is the
            // text's own and stays.
            if (line.begin > 0 && line.begin < text.size() && text[line.begin - 1] != U'\n') {
                ASSERT_TRUE(text[line.begin] != U' ' && text[line.begin] != U'\t');
            }
            next = line.end;
        }
        // The last line must reach the end of the text, otherwise trailing characters were lost.
        ASSERT_TRUE(text.empty() ? engine.numLines() == 0 : next == text.size());
    }
}

// The faces the library opens answer for the first 256 code points from their own index; it must agree with the
// charmap, the latin face having most of them and control characters none.
TEST(TextLayout, LatinGlyphIndexAgreesWithTheCharmap)
{
    ASSERT_TRUE(kv::test::fontsInstalled());
    FontLibrary fonts;
    const kv::platform::FontChoice choice = fonts.choose(TextFormat{}.font, false, false);
    ASSERT_NE(choice.face, nullptr);
    ASSERT_TRUE(choice.face->latinIndexed);
    int present = 0;
    // Going on to 299 also compares code points beyond the 256 indexed ones, where hasGlyph has to
    // answer some other way.
    for (char32_t c = 0; c < 300; ++c) {
        // FreeType returns index 0 for a character the charmap lacks.
        const bool charmap = FT_Get_Char_Index(choice.face->ftFace, c) != 0;
        EXPECT_EQ(choice.face->hasGlyph(c), charmap) << std::uint32_t(c);
        present += charmap;
    }
    // Guards against an empty agreement, where both sides report nearly everything as absent.
    EXPECT_GT(present, 150);
    EXPECT_FALSE(choice.face->hasGlyph(U'\x01'));
    EXPECT_TRUE(choice.face->hasGlyph(U'A'));
}
