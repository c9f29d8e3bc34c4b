#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scene/display/Quad.h"
#include "social/chat/RichTextField.h"

using namespace kv;
using namespace kv::social;

namespace {

// Sprites of a fixed size under any name but "bad".
class Boxes : public SpriteSource {
public:
    double w = 20, h = 20;
    std::shared_ptr<scene::DisplayObject> make(std::string_view src) const override
    {
        if (src == "bad")
            return nullptr;
        return std::make_shared<scene::Quad>(w, h, 0xFF0000);
    }
};

class RichText : public ::testing::Test {
protected:
    std::shared_ptr<Boxes> boxes = std::make_shared<Boxes>();
    std::shared_ptr<RichTextField> field = std::make_shared<RichTextField>(boxes);

    void SetUp() override
    {
        platform::TextFormat format;
        format.font = "GameNormalFont";
        format.size = 20;
        field->setDefaultTextFormat(format);
        field->setSize(300, 200);
    }
    std::vector<std::int32_t> spriteIndices() const
    {
        std::vector<std::int32_t> out;
        for (const auto& [index, sprite] : field->spriteRenderer().sprites())
            out.push_back(index);
        return out;
    }
    void makeInput()
    {
        field->setType(RichTextField::INPUT);
        field->textfield().setMultiline(false);
    }
};

TEST_F(RichText, CountsPlaceholdersInContentOnly)
{
    field->append("ab");
    ASSERT_TRUE(field->insertSprite("s1", 1));
    ASSERT_TRUE(field->insertSprite("s2", -1));
    EXPECT_EQ(field->contentLength(), 4);
    EXPECT_EQ(field->textLength(), 2);
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(field->content(), "a\u3000b\u3000");
    EXPECT_FALSE(field->isSpriteAt(-1));
    EXPECT_FALSE(field->isSpriteAt(4));
    EXPECT_TRUE(field->isSpriteAt(3));
    EXPECT_FALSE(field->insertSprite("bad", 0));
    EXPECT_EQ(field->contentLength(), 4);
}

// A second sprite at one index goes before the first, which moves up; past the end means at the end.
TEST_F(RichText, ASecondInsertAtOneIndexGoesFirst)
{
    field->append("abc");
    field->insertSprite("first", 1);
    field->insertSprite("second", 1);
    field->insertSprite("end", 99);
    EXPECT_EQ(field->spriteSource(1), "second");
    EXPECT_EQ(field->spriteSource(2), "first");
    EXPECT_EQ(field->spriteSource(5), "end");
    EXPECT_EQ(spriteIndices(), (std::vector<std::int32_t>{1, 2, 5}));
}

TEST_F(RichText, TallSpritesAreScaledToTheLineHeight)
{
    boxes->w = 40;
    boxes->h = 30;
    field->lineHeight = 20;
    field->insertSprite("tall", 0);
    EXPECT_NEAR(field->getSprite(0)->width(), 26.67, 0.01);
    EXPECT_DOUBLE_EQ(field->getSprite(0)->height(), 20);
    field->lineHeight = 0;
    field->insertSprite("kept", 1);
    EXPECT_DOUBLE_EQ(field->getSprite(1)->height(), 30);
}

// The placeholder advances by the sprite's width and both margins.
TEST_F(RichText, ThePlaceholderIsAsWideAsItsSprite)
{
    boxes->w = 30;
    field->append("a");
    field->insertSprite("s", 1);
    field->append("b");
    platform::TextEngine::CharBounds placeholder, next;
    ASSERT_TRUE(field->textfield().getCharBoundaries(1, placeholder));
    ASSERT_TRUE(field->textfield().getCharBoundaries(2, next));
    EXPECT_NEAR(next.x - placeholder.x, 32, 0.5);
}

TEST_F(RichText, AppendPlacesDescriptorsInTheAddedText)
{
    field->append("x\ry");
    EXPECT_EQ(field->content(), "x\ny");
    const std::vector<SpriteDescriptor> sprites{{"far", 10}, {"one", 1}, {"none", std::nullopt}};
    field->append("abcd", &sprites);
    // "one" after plain position 1 of "abcd"; the others at its end, in sorted order.
    EXPECT_EQ(field->text(), "x\nyabcd");
    EXPECT_EQ(spriteIndices(), (std::vector<std::int32_t>{4, 8, 9}));
    EXPECT_EQ(field->spriteSource(4), "one");
    EXPECT_EQ(field->spriteSource(8), "none");
    EXPECT_EQ(field->spriteSource(9), "far");
    // An empty text places every sprite at the end.
    const std::vector<SpriteDescriptor> more{{"a", 0}, {"b", 5}};
    field->append("", &more);
    EXPECT_EQ(field->contentLength(), 12);
}

// A span below zero (text that shrank) puts the sprites at the start and the placement ends.
TEST_F(RichText, ANegativeSpanPlacesSpritesAtTheStart)
{
    field->append("abcdef");
    ASSERT_TRUE(field->insertSprites({{"a", 2}, {"b", std::nullopt}}, 4, 1));
    EXPECT_EQ(spriteIndices(), (std::vector<std::int32_t>{4, 5}));
}

TEST_F(RichText, ReplaceDropsSpritesInTheRangeAndMovesTheRest)
{
    field->append("abcdef");
    field->insertSprite("before", 1); // a S b c d e f
    field->insertSprite("inside", 3); // a S b S c d e f
    field->insertSprite("after", 7); // a S b S c d e S f
    field->replace(2, 5, "XYZW"); // a S X Y Z W d e S f
    EXPECT_EQ(field->text(), "aXYZWdef");
    EXPECT_EQ(spriteIndices(), (std::vector<std::int32_t>{1, 8}));
    EXPECT_EQ(field->spriteSource(8), "after");
    EXPECT_EQ(field->numSprites(), 2);
}

TEST_F(RichText, TypingMovesSpritesAndBackspaceRemovesThem)
{
    makeInput();
    field->append("ab");
    field->insertSprite("s", 2);
    field->setCaretIndex(1);
    field->textfield().typeText(U"x");
    EXPECT_EQ(spriteIndices(), (std::vector<std::int32_t>{3}));
    field->setCaretIndex(4);
    field->textfield().backspace();
    EXPECT_EQ(field->numSprites(), 0);
    EXPECT_EQ(field->content(), "axb");
    // The placeholder itself is never typed.
    field->textfield().typeText(U"\u3000");
    EXPECT_EQ(field->content(), "axb");
}

TEST_F(RichText, TheXmlFormRoundTrips)
{
    field->append("ab");
    field->insertSprite("jAcid_smiley", 2);
    const std::string xml = field->exportXML();
    EXPECT_EQ(xml, "<rtf><text>ab</text><sprites><sprite src=\"jAcid_smiley\" index=\"2\"/></sprites></rtf>");
    auto copy = std::make_shared<RichTextField>(boxes);
    ASSERT_TRUE(
        copy->importXML("<rtf><text>ab</text><sprites><sprite src=\"jAcid_smiley\" index=\"2\"/></sprites></rtf>"));
    EXPECT_EQ(copy->content(), field->content());
    EXPECT_EQ(copy->spriteSource(2), "jAcid_smiley");
    EXPECT_FALSE(copy->importXML("<rtf><text>"));
}

// What is typed, pasted or deleted over a selection replaces it: its sprites go, those after it follow the text.
TEST_F(RichText, EditsOverASelectionReplaceIt)
{
    makeInput();
    const struct {
        std::int32_t begin, end;
        std::u32string typed; // empty: backspace
        std::string content;
        std::vector<std::int32_t> sprites;
    } rows[] = {
        {1, 3, U"XY", "aXYcd\u3000", {5}},
        {3, 1, U"Z", "aZcd\u3000", {4}},
        {2, 6, U"", "ab", {}},
        {0, 6, U"", "", {}},
        {4, 4, U"", "ab\u3000d\u3000", {2, 4}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.content);
        field->clear();
        field->append("abcd");
        field->insertSprite("s", 2);
        field->insertSprite("t", 5);
        ASSERT_EQ(field->content(), "ab\u3000cd\u3000");
        field->textfield().setSelection(row.begin, row.end);
        EXPECT_EQ(field->textfield().selectionBeginIndex(), std::min(row.begin, row.end));
        EXPECT_EQ(field->textfield().selectionEndIndex(), std::max(row.begin, row.end));
        if (row.typed.empty())
            field->textfield().backspace();
        else
            field->textfield().typeText(row.typed);
        EXPECT_EQ(field->content(), row.content);
        EXPECT_EQ(spriteIndices(), row.sprites);
        for (const std::int32_t index : spriteIndices())
            EXPECT_TRUE(field->isSpriteAt(index)) << index;
        EXPECT_EQ(field->textfield().selectionBeginIndex(), field->textfield().selectionEndIndex());
    }
    // Shift moves the caret and keeps the other end.
    field->clear();
    field->append("abcd");
    field->setCaretIndex(3);
    field->textfield().moveCaret(1, true);
    EXPECT_EQ(field->textfield().selectionBeginIndex(), 1);
    EXPECT_EQ(field->textfield().selectionEndIndex(), 3);
    field->textfield().moveCaret(0, false);
    EXPECT_EQ(field->textfield().selectionEndIndex(), 0);
}

// A field's XML form read into an empty field gives back its text, its formats and every sprite where it stood;
// a field that shows markup writes the markup, so its colours travel too.
TEST_F(RichText, TheXmlFormKeepsTextFormatsAndSprites)
{
    const struct {
        bool html;
        std::vector<std::string> lines;
        std::string written; // a piece the XML must hold
    } rows[] = {
        {false, {"plain <b>&"}, "<text>plain &lt;b&gt;&amp;</text>"},
        {true, {"<font color='#ff0000'>red</font> a &amp; b"}, "color=\"#FF0000\"&gt;red&lt;/font&gt;"},
        {true, {"one", "<b>two</b>", "three"}, "&lt;/p&gt;&lt;p&gt;"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.written);
        auto from = std::make_shared<RichTextField>(boxes);
        from->html = row.html;
        for (const std::string& line : row.lines) {
            const std::vector<SpriteDescriptor> sprites{{"s", 0}, {"t", 2}};
            from->append(line, &sprites);
        }
        const std::string xml = from->exportXML();
        EXPECT_NE(xml.find(row.written), std::string::npos) << xml;
        auto to = std::make_shared<RichTextField>(boxes);
        to->html = row.html;
        ASSERT_TRUE(to->importXML(xml)) << xml;
        EXPECT_EQ(to->content(), from->content());
        ASSERT_EQ(to->numSprites(), from->numSprites());
        for (const auto& [index, sprite] : from->spriteRenderer().sprites()) {
            EXPECT_EQ(to->spriteSource(index), from->spriteSource(index)) << index;
            EXPECT_TRUE(to->isSpriteAt(index)) << index;
        }
        for (std::int32_t i = 0; i < from->contentLength(); ++i)
            if (!from->isSpriteAt(i)) {
                EXPECT_EQ(to->textfield().formatAt(i), from->textfield().formatAt(i)) << i;
            }
    }
}

class Shortcuts : public RichText {
protected:
    void SetUp() override
    {
        RichText::SetUp();
        makeInput();
        plugin = std::make_shared<ShortcutPlugin>();
        plugin->addShortcut({{"/a", "acid"}, {"/b", "cool"}});
        field->addPlugin(plugin);
    }
    std::shared_ptr<ShortcutPlugin> plugin;
};

TEST_F(Shortcuts, ATypedCodeBecomesASmiley)
{
    field->textfield().typeText(U"x/");
    field->textfield().typeText(U"a");
    EXPECT_EQ(field->content(), "x\u3000");
    EXPECT_EQ(field->spriteSource(1), "acid");
    EXPECT_EQ(field->caretIndex(), 2);
    // Deleting converts nothing, nor does text the program sets.
    field->clear();
    field->append("/a/b");
    EXPECT_EQ(field->numSprites(), 0);
    field->setCaretIndex(4);
    field->textfield().backspace();
    EXPECT_EQ(field->content(), "/a/");
    EXPECT_EQ(field->numSprites(), 0);
}

TEST_F(Shortcuts, APasteOfTwoCodesConvertsBoth)
{
    field->textfield().typeText(U"/b hi /a");
    EXPECT_EQ(field->content(), "\u3000 hi \u3000");
    EXPECT_EQ(field->spriteSource(0), "cool");
    EXPECT_EQ(field->spriteSource(5), "acid");
    EXPECT_EQ(field->caretIndex(), 6);
}

// However often it is asked, the sprite layer is laid out once per frame, and only for visible lines.
TEST_F(RichText, SpritesAreLaidOutOncePerFrameForVisibleLinesOnly)
{
    field->html = true;
    field->autoScroll = true;
    field->setSize(300, 60);
    for (int i = 0; i < 10; ++i) {
        const std::vector<SpriteDescriptor> one{{"s", 1}};
        field->append("line " + std::to_string(i), &one);
    }
    EXPECT_EQ(field->spriteRenderer().renderCount(), 0);
    field->spriteRenderer().onEnterFrame();
    field->spriteRenderer().onEnterFrame();
    EXPECT_EQ(field->spriteRenderer().renderCount(), 1);
    const auto shown = field->spriteRenderer().container()->numChildren();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 10);
}

} // namespace
