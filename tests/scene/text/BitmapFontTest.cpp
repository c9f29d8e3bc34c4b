// Glyph layout of bitmap fonts on a small synthetic font, and the built-in mini font's data.
#include <gtest/gtest.h>

#include <set>

#include <zlib.h>

#include <pugixml.hpp>

#include "base/Errors.h"
#include "platform/Log.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene/text/BitmapFont.h"
#include "scene/text/MiniBitmapFont.h"
#include "scene/textures/Texture.h"
#include "tests/scene/SceneTestSupport.h"

using namespace kv::scene;

namespace {

// Size 10, line height 10. Letters a-h, A, V: 4 x 8 glyphs, advance 5, y offset 1. Space: no size, advance 5.
// Kerning: V after A moves 2 to the left. No tilde, so "~" is a missing character.
std::string fontXml(const std::string& size = "10", bool withSpace = true)
{
    // Builds the whole font description as text, so a test can change the size or drop the space
    // glyph and hand the result straight to makeFont.
    std::string xml =
        "<font><info face=\"test\" size=\"" + size + "\" smooth=\"1\"/><common lineHeight=\"10\" base=\"8\"/><chars>";
    int x = 0;
    // The letters sit 5 units apart in one row: "a" at x 0, "V" at 45, ending at 49. That stays
    // clear of the space's region at 60.
    for (char c : std::string("abcdefghAV")) {
        xml += "<char id=\"" + std::to_string(int(c)) + "\" x=\"" + std::to_string(x) +
               "\" y=\"0\" width=\"4\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"5\"/>";
        x += 5;
    }
    // Left out by the white space test, where hasChars must accept blanks although the font has no
    // glyph for them.
    if (withSpace)
        xml += "<char id=\"32\" x=\"60\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"5\"/>";
    // The second pair names character 126, which has no char element. Loading must cope with a
    // kerning entry whose second glyph does not exist.
    xml += "</chars><kernings><kerning first=\"65\" second=\"86\" amount=\"-2\"/>"
           "<kerning first=\"65\" second=\"126\" amount=\"-9\"/></kernings></font>";
    return xml;
}

// One laid out glyph as plain values. The defaulted equality compares coordinates exactly, which
// works because the expected positions are whole numbers.
struct Placed {
    char c;
    double x;
    double y;
    bool operator==(const Placed&) const = default;
};

// Lets GoogleTest print a failed comparison as "a@0,1" instead of raw bytes. It must stay in the
// namespace of Placed to be found.
std::ostream& operator<<(std::ostream& out, const Placed& p) { return out << p.c << '@' << p.x << ',' << p.y; }

// Gives each test a fresh recording scene and two helpers: makeFont builds a font from XML, layout
// turns an arrangement into comparable values.
class BitmapFontTest : public ::testing::Test {
protected:
    std::shared_ptr<BitmapFont> makeFont(const std::string& xml = fontXml(), double scale = 1)
    {
        // The texture is blank, since these tests check positions and metrics, not pixels. Its
        // scale divides the metrics read from the XML.
        return std::make_shared<BitmapFont>(Texture::empty(64, 16, true, false, false, scale), xml);
    }

    // The defaults ask for the native size, top left, with kerning and without shrinking, so a
    // test spells out only what it varies.
    std::vector<Placed> layout(BitmapFont& font, double width, double height, const std::string& text,
                               double fontSize = -1, const char* hAlign = "left", const char* vAlign = "top",
                               bool autoScale = false, bool kerning = true)
    {
        // Copying into values lets two layouts stand in one expectation. The cast to char keeps
        // only the low byte of the ID, so this helper suits single-byte characters only.
        std::vector<Placed> out;
        const auto& locations = font.arrangeChars(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning);
        for (const CharLocation* l : locations)
            out.push_back({static_cast<char>(l->glyph->charID()), l->x, l->y});
        return out;
    }

    // A member, so it exists before the test body runs and outlives the fonts and textures created
    // there.
    kv::test::RecordingScene scene;
};

TEST_F(BitmapFontTest, LaysTextOutInLines)
{
    auto font = makeFont();
    struct Case {
        const char* what;
        double width;
        double height;
        std::string text;
        const char* hAlign;
        std::vector<Placed> expected;
    };
    // With "ab cd" in 20 units, "c" would span 15 to 19 and fit, but "d" would end at 24, so the
    // line breaks after the space. An exact fit counts: at width 14 the third glyph spans 10 to 14
    // and stays. Right alignment gives 30 - 10 = 20, centring (31 - 10) / 2 = 10.5, cut to 10.
    const Case cases[] = {
        {"the second word moves down whole, the space is not drawn",
         20,
         100,
         "ab cd",
         "left",
         {{'a', 0, 1}, {'b', 5, 1}, {'c', 0, 11}, {'d', 5, 11}}},
        {"a word longer than the line breaks before the glyph that does not fit",
         14,
         100,
         "abcdef",
         "left",
         {{'a', 0, 1}, {'b', 5, 1}, {'c', 10, 1}, {'d', 0, 11}, {'e', 5, 11}, {'f', 10, 11}}},
        {"a trailing line feed adds nothing", 100, 100, "ab\n", "left", {{'a', 0, 1}, {'b', 5, 1}}},
        {"two line feeds leave an empty line", 100, 100, "a\n\nb", "left", {{'a', 0, 1}, {'b', 0, 21}}},
        {"right puts the last advance at the edge", 30, 100, "ab", "right", {{'a', 20, 1}, {'b', 25, 1}}},
        {"centre truncates to whole units", 31, 100, "ab", "center", {{'a', 10, 1}, {'b', 15, 1}}},
        {"a box lower than one line lays nothing out", 100, 9, "ab", "left", {}},
        {"no room for a second line keeps the first",
         14,
         15,
         "abcdef",
         "left",
         {{'a', 0, 1}, {'b', 5, 1}, {'c', 10, 1}}},
        {"a glyph wider than the box on an empty line fails the pass", 3, 100, "ab", "left", {}},
    };
    // One font serves all cases, so anything a layout left behind would show up in the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(layout(*font, c.width, c.height, c.text, -1, c.hAlign), c.expected);
    }
}

TEST_F(BitmapFontTest, VerticalAlignmentAndSizes)
{
    auto font = makeFont();
    // One line is 10 high: bottom starts it at 30 - 10 = 20, and the glyph's own offset of 1 makes
    // 21. Centring in 31 gives 10.5, cut to 10, plus 1.
    EXPECT_EQ(layout(*font, 100, 30, "a", -1, "left", "bottom"), (std::vector<Placed>{{'a', 0, 21}}));
    EXPECT_EQ(layout(*font, 100, 31, "a", -1, "left", "center"), (std::vector<Placed>{{'a', 0, 11}}));
    // -1 is the native size; -2 twice it.
    EXPECT_EQ(layout(*font, 100, 100, "ab", -1), layout(*font, 100, 100, "ab", 10));
    // Twice the native size doubles the offset as well as the advance: y is 2 and "b" starts at
    // 10.
    EXPECT_EQ(layout(*font, 100, 100, "ab", -2), (std::vector<Placed>{{'a', 0, 2}, {'b', 10, 2}}));
}

TEST_F(BitmapFontTest, AutoScaleShrinksOnePointPerPass)
{
    auto font = makeFont();
    // "abcdefgh" ends at 39 units: in 20 points it fits from size 5 down (200 / 5 = 40).
    const auto& fitted = font->arrangeChars(20, 100, "abcdefgh", 10, "left", "top", true);
    // Stops the test here if glyphs are missing, because index 7 is read below.
    ASSERT_EQ(fitted.size(), 8u);
    EXPECT_DOUBLE_EQ(fitted[0]->scale, 0.5);
    // The eighth glyph starts at 7 * 5 = 35 unscaled, so at 17.5. Size 6 would still be too large:
    // 200 / 6 is about 33, less than 39.
    EXPECT_DOUBLE_EQ(fitted[7]->x, 17.5);
    // Too narrow even at 3 (50 / 3 < 39): the pass at 3 is the last and lays nothing out.
    EXPECT_TRUE(font->arrangeChars(5, 100, "abcdefgh", 10, "left", "top", true).empty());
    // A box lower than one line: the size drops until one line fits (10 * 5 / 10 = 5).
    const auto& low = font->arrangeChars(100, 5, "ab", 10, "left", "top", true);
    ASSERT_EQ(low.size(), 2u);
    EXPECT_DOUBLE_EQ(low[0]->scale, 0.5);
    // Without a break point a word never wraps while shrinking, with one it does.
    const auto& wrapped = font->arrangeChars(14, 100, "ab cd", 10, "left", "top", true);
    // The space takes no entry, so index 2 is "c".
    ASSERT_EQ(wrapped.size(), 4u);
    // Full scale shows that wrapping at the space was enough and no shrinking pass followed.
    EXPECT_DOUBLE_EQ(wrapped[0]->scale, 1);
    EXPECT_DOUBLE_EQ(wrapped[2]->y, 11);
    // An outsized request ends in a bounded number of passes.
    EXPECT_EQ(font->arrangeChars(20, 100, "ab", 1e300, "left", "top", true).size(), 2u);
}

TEST_F(BitmapFontTest, KerningAppliesToThePairOnOneLineOnly)
{
    auto font = makeFont();
    // Has to exist before the layouts below, since it is asked for a message that one of them
    // logs.
    kv::platform::LogCapture log;
    // The advance of 5 less the kerning of 2 puts "V" at 3.
    EXPECT_EQ(layout(*font, 100, 100, "AV").at(1), (Placed{'V', 3, 1}));
    EXPECT_EQ(layout(*font, 100, 100, "AV", -1, "left", "top", false, false).at(1), (Placed{'V', 5, 1}));
    // A skipped missing character does not separate the pair.
    EXPECT_EQ(layout(*font, 100, 100, "A~V").at(1), (Placed{'V', 3, 1}));
    EXPECT_TRUE(log.contains("[SceneGraph] Missing character: 126"));
    // After a break the line's first glyph gets no kerning.
    EXPECT_EQ(layout(*font, 100, 100, "A\nV").at(1), (Placed{'V', 0, 11}));
    // Kerned, "V" would span 3 to 7 and miss the width of 6, so it wraps. On the new line it
    // starts at 0, not at -2.
    EXPECT_EQ(layout(*font, 6, 100, "AV").at(1), (Placed{'V', 0, 11}));
}

TEST_F(BitmapFontTest, HasCharsIgnoresWhiteSpace)
{
    auto font = makeFont(fontXml("10", false));
    EXPECT_TRUE(font->hasChars(""));
    EXPECT_TRUE(font->hasChars("  \n\t\r "));
    EXPECT_TRUE(font->hasChars("ab ab"));
    // A single character without a glyph makes the answer false for the whole text.
    EXPECT_FALSE(font->hasChars("ab~"));
    EXPECT_FALSE(font->hasChars("\xe4\xb8\x96")); // a CJK character
}

TEST_F(BitmapFontTest, MalformedBytesBecomeReplacementCharacters)
{
    // Lead bytes F5-FF start no sequence: each byte is its own U+FFFD, never a character built from the rest.
    const std::string xml = "<font><info face=\"t\" size=\"10\"/><common lineHeight=\"10\"/><chars>"
                            "<char id=\"65533\" width=\"4\" height=\"8\" xadvance=\"5\"/>"
                            "<char id=\"32768\" width=\"4\" height=\"8\" xadvance=\"5\"/></chars></font>";
    // The font has a glyph for 65533, which is U+FFFD, so replacements are laid out instead of
    // skipped. It also has 32768, the value F8 80 80 would give if read as a three-byte sequence
    // (8 << 12), so such a misreading would produce a glyph and be noticed.
    auto font = makeFont(xml);
    for (const std::string text : {"\xF8\x80\x80", "\xF5\x80\x80", "\xFF\x80\x80"}) {
        // Collects full IDs, because layout() would cut 0xFFFD down to one byte.
        std::vector<std::int32_t> ids;
        for (const CharLocation* l : font->arrangeChars(100, 100, text, -1, "left", "top", false, false))
            ids.push_back(l->glyph->charID());
        EXPECT_EQ(ids, (std::vector<std::int32_t>{0xFFFD, 0xFFFD, 0xFFFD})) << text;
    }
}

TEST_F(BitmapFontTest, ReadsTheFontFile)
{
    // A size attribute as written in the XML, the size the font should report, and whether loading
    // should warn.
    struct Case {
        std::string size;
        double expected;
        bool warns;
    };
    // A negative size loses its sign and zero becomes 16, both with a warning. Leading blanks and
    // trailing text around a number are accepted silently.
    for (const Case& c : {Case{"10", 10, false}, Case{"-12", 12, true}, Case{"0", 16, true}, Case{" 9px", 9, false}}) {
        SCOPED_TRACE(c.size);
        // Opened before the font is built, since the warning comes from loading, and anew for each
        // case so that one case's warning cannot count for another.
        kv::platform::LogCapture log;
        auto font = makeFont(fontXml(c.size));
        EXPECT_EQ(font->size(), c.expected);
        EXPECT_EQ(log.contains("[SceneGraph] Warning: invalid font size in 'test' font."), c.warns);
    }
    auto font = makeFont();
    EXPECT_EQ(font->name(), "test");
    EXPECT_EQ(font->lineHeight(), 10);
    EXPECT_EQ(font->baseline(), 8);
    EXPECT_EQ(font->smoothing(), "bilinear");
    // Ten letters and the space.
    EXPECT_EQ(font->getCharIDs().size(), 11u);
    // Kerning is stored with the second glyph of a pair and looked up by the ID of the first.
    EXPECT_EQ(font->getChar('V')->getKerning('A'), -2);
    EXPECT_EQ(font->getChar('~'), nullptr); // its kerning pair was dropped with it

    // A texture of scale 2 halves every metric and region.
    auto half = makeFont(fontXml(), 2);
    EXPECT_EQ(half->size(), 5);
    EXPECT_EQ(half->lineHeight(), 5);
    EXPECT_EQ(half->getChar('a')->width(), 2);
    EXPECT_EQ(half->getChar('a')->xAdvance(), 2.5);

    // Bad XML neither throws nor loads anything from outside.
    kv::platform::LogCapture log;
    // The text breaks off inside a tag, so parsing fails and the font keeps its fallback name.
    auto broken = makeFont("<!DOCTYPE font SYSTEM \"file:///etc/passwd\"><font><info face=\"&ext;\"");
    EXPECT_EQ(broken->name(), "unknown");
    EXPECT_TRUE(log.contains("bitmap font XML not parsed"));
}

TEST_F(BitmapFontTest, FillQuadBatchAcceptsAtMost8192Glyphs)
{
    auto font = makeFont();
    QuadBatch batch;
    // The limit counts drawn glyphs: three trailing spaces make the text 8195 characters long, yet
    // it passes. The huge box keeps all 8192 glyphs on one line, about 41000 units long, so none
    // is lost for lack of room.
    font->fillQuadBatch(batch, 1e9, 1e9, std::string(8192, 'a') + "   ", -1, 0xFF0000, "left", "top", false);
    EXPECT_EQ(batch.numQuads(), 8192);
    EXPECT_EQ(batch.getQuadColor(0), 0xFF0000u);
    // Emptied so that the final count of 0 proves the rejected call added no quads before it
    // threw.
    batch.reset();
    try {
        font->fillQuadBatch(batch, 1e9, 1e9, std::string(8193, 'a'), -1, 0xFFFFFF, "left", "top", false);
        // Reached only if nothing was thrown. An exception of another type leaves the test and
        // fails it too.
        FAIL() << "no error";
    } catch (const kv::base::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Bitmap Font text is limited to 8192 characters.");
    }
    EXPECT_EQ(batch.numQuads(), 0);
}

TEST_F(BitmapFontTest, CreateSpriteMakesOneImagePerVisibleGlyph)
{
    auto font = makeFont();
    // At scale 2 the advance is 10. The space moves the pen but gets no child, so child 2 is "c",
    // at 30.
    auto sprite = font->createSprite(100, 100, "ab cd", -2, 0x00FF00, "left", "top", false);
    ASSERT_EQ(sprite->numChildren(), 4);
    EXPECT_EQ(sprite->getChildAt(2)->x(), 30);
    EXPECT_EQ(sprite->getChildAt(2)->scaleX(), 2);
}

TEST_F(BitmapFontTest, MiniFontStructure)
{
    const auto words = MiniBitmapFont::bitmapData();
    ASSERT_FALSE(words.empty());
    // The packed words start with the zlib header bytes 78 DA, held in the upper half of the first
    // word.
    EXPECT_EQ(words[0] >> 16, 0x78DAu);
    // 128 * 64 pixels at 4 bytes each.
    EXPECT_EQ(MiniBitmapFont::inflatedSheet().size(), 32768u);

    // A font constructed without arguments is the built-in one.
    BitmapFont mini;
    EXPECT_EQ(mini.name(), "mini");
    EXPECT_EQ(mini.size(), 8);
    EXPECT_EQ(mini.lineHeight(), 8);
    EXPECT_EQ(mini.baseline(), 7);
    EXPECT_EQ(mini.smoothing(), "none");
    const auto ids = mini.getCharIDs();
    // The ranges below hold 95 + 95 + 1 = 191 characters, so with this count and no repeats none
    // of them can be missing.
    EXPECT_EQ(ids.size(), 191u);
    for (std::int32_t id : ids) {
        EXPECT_TRUE((id >= 32 && id <= 126) || (id >= 161 && id <= 255) || id == 8364) << id;
        const BitmapChar* glyph = mini.getChar(id);
        // Checks every ordered pair. ASSERT ends the test at the first failure, which would
        // otherwise repeat for up to 191 * 191 pairs.
        for (std::int32_t first : ids)
            ASSERT_EQ(glyph->getKerning(first), 0) << first << ' ' << id;
        // The space has an empty region and is checked separately below.
        if (id != 32) {
            EXPECT_GE(glyph->width(), 1);
            EXPECT_LE(glyph->width(), 9);
            EXPECT_GE(glyph->height(), 1);
            EXPECT_LE(glyph->height(), 9);
        }
    }
    const BitmapChar* space = mini.getChar(32);
    EXPECT_EQ(space->width(), 0);
    EXPECT_EQ(space->xAdvance(), 3);
    EXPECT_EQ(mini.getChar(0x4E16), nullptr);
    // Every glyph region holds ink and lies inside the sheet.
    const auto sheet = MiniBitmapFont::inflatedSheet();
    const pugi::xml_node chars = MiniBitmapFont::xml().child("font").child("chars");
    EXPECT_EQ(chars.attribute("count").as_int(), 191);
    for (pugi::xml_node c = chars.child("char"); c; c = c.next_sibling("char")) {
        const int x = c.attribute("x").as_int(), y = c.attribute("y").as_int();
        const int w = c.attribute("width").as_int(), h = c.attribute("height").as_int();
        // Both bounds must hold before the pixels are read: they keep the largest index at (63 *
        // 128 + 127) * 4 = 32764, inside the 32768 bytes.
        ASSERT_LE(x + w, 128);
        ASSERT_LE(y + h, 64);
        // Counts pixels whose first byte is not zero. The empty region of the space runs no loop,
        // hence the exception for width 0.
        int ink = 0;
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col)
                ink += sheet[std::size_t(row * 128 + col) * 4] != 0;
        EXPECT_TRUE(ink > 0 || w == 0) << c.attribute("id").as_int();
    }
}

TEST_F(BitmapFontTest, MiniFontMetrics)
{
    // The fields are filled by position, both in the table and in read(), so their order must
    // match in all three places.
    struct Glyph {
        int id, x, y, width, height, xoffset, yoffset, xadvance;
    };
    const Glyph documented[] = {
        {32, 6, 56, 0, 0, 0, 127, 3}, // space
        {65, 72, 27, 5, 5, 0, 2, 6}, // A
        {97, 67, 45, 4, 4, 0, 3, 5}, // a
        {103, 54, 19, 4, 6, 0, 3, 5}, // g, a descender
        {106, 13, 19, 2, 7, 0, 2, 3}, // j
        {33, 37, 45, 1, 5, 1, 2, 3}, // !
        {195, 1, 1, 5, 9, 0, -2, 6}, // A with tilde
    };
    const pugi::xml_node chars = MiniBitmapFont::xml().child("font").child("chars");
    // pugixml returns 0 for a missing attribute and for any attribute of a null node, so an absent
    // glyph reads as all zeros.
    auto read = [](pugi::xml_node c) {
        return Glyph{c.attribute("id").as_int(),      c.attribute("x").as_int(),       c.attribute("y").as_int(),
                     c.attribute("width").as_int(),   c.attribute("height").as_int(),  c.attribute("xoffset").as_int(),
                     c.attribute("yoffset").as_int(), c.attribute("xadvance").as_int()};
    };
    for (const Glyph& want : documented) {
        SCOPED_TRACE(want.id);
        // An ID that is not found therefore fails the comparison below instead of crashing, as
        // every row of the table has a nonzero x.
        const Glyph got = read(chars.find_child_by_attribute("char", "id", std::to_string(want.id).c_str()));
        EXPECT_EQ(
            std::vector<int>({got.x, got.y, got.width, got.height, got.xoffset, got.yoffset, got.xadvance}),
            std::vector<int>({want.x, want.y, want.width, want.height, want.xoffset, want.yoffset, want.xadvance}));
    }

    // The visible glyphs sit in eight shelves and span exactly these ranges.
    std::set<int> shelves;
    // The starting values lie far outside any glyph metric, so the first visible glyph replaces
    // them all.
    Glyph low{0, 1000, 1000, 1000, 1000, 1000, 1000, 1000}, high{0, -1000, -1000, -1000, -1000, -1000, -1000, -1000};
    for (pugi::xml_node c = chars.child("char"); c; c = c.next_sibling("char")) {
        const Glyph g = read(c);
        // The space would distort the result: width 0, y offset 127 and a y of 56 that is no
        // shelf.
        if (g.id == 32)
            continue;
        shelves.insert(g.y);
        // Pointers to members apply the same minimum and maximum to six fields. The y positions
        // are left to the set of shelves.
        for (auto field :
             {&Glyph::x, &Glyph::width, &Glyph::height, &Glyph::xoffset, &Glyph::yoffset, &Glyph::xadvance}) {
            low.*field = std::min(low.*field, g.*field);
            high.*field = std::max(high.*field, g.*field);
        }
    }
    EXPECT_EQ(shelves, (std::set<int>{1, 11, 19, 27, 33, 39, 45, 51}));
    EXPECT_EQ(std::vector<int>({low.x, low.width, low.height, low.xoffset, low.yoffset, low.xadvance}),
              std::vector<int>({1, 1, 1, -1, -2, 2}));
    EXPECT_EQ(std::vector<int>({high.x, high.width, high.height, high.xoffset, high.yoffset, high.xadvance}),
              std::vector<int>({123, 9, 9, 1, 7, 10}));

    // Laid out, the pen moves by the advances; the space draws nothing.
    BitmapFont mini;
    // "A" advances the pen to 6, and the x offset of 1 puts "!" at 7. Its advance of 3 brings "j"
    // to 9, then 3 for "j" and 3 for the space bring "a" to 15, and 5 more bring "g" to 20. Each y
    // is the glyph's own offset.
    EXPECT_EQ(layout(mini, 200, 20, "A!j ag"),
              (std::vector<Placed>{{'A', 0, 2}, {'!', 7, 2}, {'j', 9, 2}, {'a', 15, 3}, {'g', 20, 3}}));
}

} // namespace
