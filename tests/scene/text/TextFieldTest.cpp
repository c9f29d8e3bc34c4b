// Text fields on the recording backend: lazy redraws, both drawing paths, sizes, filters and context loss.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/Errors.h"
#include "platform/Log.h"
#include "platform/text/TextEngine.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Image.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/text/BitmapFont.h"
#include "scene/text/TextField.h"
#include "scene/text/TextFieldAutoSize.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/Texture.h"
#include "scene/utils/VertexData.h"
#include "tests/scene/SceneTestSupport.h"

using namespace kv::scene;
using kv::platform::TextFilter;

namespace {

// A label's image shows its ink framed in the whole bitmap: the bitmap's size in pixels.
double framedWidth(const Texture& texture)
{
    // The frame is measured in points, so the texture's scale turns it into pixels: a 5000 point
    // box drawn at scale 0.4 is 2000 pixels wide. With a frame, nativeWidth() covers just the ink
    // and would give 0 for a label without any. Without a frame the texture is the whole bitmap.
    return texture.frame() ? texture.frame()->width * texture.scale() : texture.nativeWidth();
}

double framedHeight(const Texture& texture)
{
    return texture.frame() ? texture.frame()->height * texture.scale() : texture.nativeHeight();
}

// gtest builds a new fixture for each test, so bitmap fonts and texture counts start afresh.
// Fields held in a test's locals are destroyed before the fixture's scene, while their context
// still exists.
class TextFieldTest : public ::testing::Test {
protected:
    // The font name selects the path composed of glyph quads. The size -1 and the white colour are
    // spelt out because the dirty-flag table writes those same values and expects no redraw.
    std::shared_ptr<TextField> mini(const std::string& text, std::int32_t width = 100, std::int32_t height = 40)
    {
        return std::make_shared<TextField>(width, height, text, "mini", -1, 0xFFFFFF);
    }

    kv::test::RecordingScene scene;
};

// Construction only marks the field dirty. The quad batch is filled by redraw(), so the counts are
// read after it.
TEST_F(TextFieldTest, ABitmapFontFieldConstructedWithTextShowsIt)
{
    auto field = mini("Hi there");
    EXPECT_TRUE(field->requiresRedraw());
    EXPECT_FALSE(field->isRenderedText());
    field->redraw();
    ASSERT_NE(field->quadBatch(), nullptr);
    EXPECT_EQ(field->quadBatch()->numQuads(), 7); // the space has no quad
    EXPECT_EQ(field->image(), nullptr);

    // Even a null string_view becomes an empty text, and the redraw still leaves a quad batch, one
    // with zero quads.
    auto empty = std::make_shared<TextField>(100, 40, std::string_view(), "mini");
    EXPECT_EQ(empty->text(), "");
    empty->redraw();
    EXPECT_EQ(empty->quadBatch()->numQuads(), 0);
}

// The static accessors read and write the current RenderHost, so the order in which hosts become
// current decides what each check sees.
TEST_F(TextFieldTest, TheTextTextureFormatIsTheHostsAndEndsWithIt)
{
    EXPECT_EQ(TextField::defaultTextureFormat(), "bgraPacked4444");
    TextField::setDefaultTextureFormat("bgra");
    EXPECT_EQ(TextField::defaultTextureFormat(), "bgra");
    EXPECT_EQ(scene.host.textTextureFormat(), "bgra");
    // A name that is refused throws before anything is stored, so the earlier "bgra" is still in
    // force on the next line.
    EXPECT_THROW(TextField::setDefaultTextureFormat("nonsense"), std::exception);
    EXPECT_EQ(TextField::defaultTextureFormat(), "bgra");
    {
        // The next run's host starts with the default, and so does a moment without a host.
        RenderHost next(&scene.context);
        next.makeCurrent();
        EXPECT_EQ(TextField::defaultTextureFormat(), "bgraPacked4444");
    }
    // Destroying the current host leaves none current. It does not bring back the host that was
    // current before it.
    EXPECT_EQ(RenderHost::current(), nullptr);
    EXPECT_EQ(TextField::defaultTextureFormat(), "bgraPacked4444");
    // The capture has to exist before the call it listens to. Without a host the setter logs and
    // changes nothing instead of throwing.
    kv::platform::LogCapture log;
    TextField::setDefaultTextureFormat("bgra");
    EXPECT_TRUE(log.contains("no render host"));
    EXPECT_EQ(TextField::defaultTextureFormat(), "bgraPacked4444");
    // The inner host's end left no current host, so the fixture's own is put back before teardown.
    scene.host.makeCurrent();
}

// One field goes through the whole table, so a row starts from the values the rows above left
// behind. After "other text", for instance, the text is "abd".
TEST_F(TextFieldTest, WritingTheSameValueDoesNotMarkDirty)
{
    auto field = mini("abc");
    struct Case {
        const char* what;
        std::function<void(TextField&)> write;
        bool dirties;
    };
    const Case cases[] = {
        {"same text", [](TextField& f) { f.setText("abc"); }, false},
        {"other text", [](TextField& f) { f.setText("abd"); }, true},
        {"same font", [](TextField& f) { f.setFontName("mini"); }, false},
        {"same size", [](TextField& f) { f.setFontSize(-1); }, false},
        {"other size", [](TextField& f) { f.setFontSize(16); }, true},
        {"same colour", [](TextField& f) { f.setColor(0xFFFFFF); }, false},
        {"other colour", [](TextField& f) { f.setColor(0xFF0000); }, true},
        {"same alignments",
         [](TextField& f) {
             // Nothing has set an alignment on this field yet, so "center" on both axes counts as
             // unchanged because it is the default.
             f.setHAlign("center");
             f.setVAlign("center");
         },
         false},
        {"other alignment", [](TextField& f) { f.setHAlign("left"); }, true},
        {"same switches",
         [](TextField& f) {
             // These are the defaults of a new field: kerning on, the other four off. The next
             // switch row turns kerning off to show the opposite case.
             f.setBold(false);
             f.setItalic(false);
             f.setUnderline(false);
             f.setKerning(true);
             f.setAutoScale(false);
         },
         false},
        {"other switch", [](TextField& f) { f.setKerning(false); }, true},
        {"same auto size", [](TextField& f) { f.setAutoSize("none"); }, false},
        {"batchable", [](TextField& f) { f.setBatchable(true); }, false},
        {"border",
         [](TextField& f) {
             // The border is a child beside the text, so switching it leaves the drawn glyphs
             // valid.
             f.setBorder(true);
             f.setBorder(false);
         },
         false},
        {"width", [](TextField& f) { f.setWidth(90); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the mark left by the previous row. The assertion stops the test if the field
        // stays dirty, because the rows that expect a mark would then pass without proving
        // anything.
        field->redraw();
        ASSERT_FALSE(field->requiresRedraw());
        c.write(*field);
        EXPECT_EQ(field->requiresRedraw(), c.dirties);
    }
    // Many writes, one redraw.
    field->redraw();
    scene.context.resetCounters();
    for (int i = 0; i < 10; ++i)
        field->setText("text " + std::to_string(i));
    // quadBatch() does not redraw by itself: the three quads are still those of "abd", although
    // the text has been written ten times since.
    EXPECT_EQ(field->quadBatch()->numQuads(), 3);
    // Asking for bounds brings the field up to date. "text 9" has six characters, one of them a
    // space, hence five quads.
    field->getBounds(field.get());
    EXPECT_EQ(field->quadBatch()->numQuads(), 5);
    EXPECT_FALSE(field->requiresRedraw());

    // "center" is the accepted word on both axes. An unknown one throws rather than falling back
    // to a default.
    EXPECT_THROW(field->setHAlign("middle"), kv::base::ArgumentError);
    EXPECT_THROW(field->setVAlign("middle"), kv::base::ArgumentError);
    EXPECT_THROW(TextFieldAutoSize(), kv::base::AbstractClassError);
}

TEST_F(TextFieldTest, TheMiniFontIsRegisteredOncePerContext)
{
    // The font is not there from the start: constructing the first field that names "mini"
    // registers it, and the second field finds the same object.
    EXPECT_EQ(TextField::getBitmapFont("mini"), nullptr);
    auto first = mini("a");
    auto font = TextField::getBitmapFont("mini");
    ASSERT_NE(font, nullptr);
    auto second = mini("b");
    EXPECT_EQ(TextField::getBitmapFont("mini"), font);

    // Another context has its own registry.
    kv::test::RecordingScene other;
    // Constructing the other scene made its host current, so the lookup goes to that host's
    // registry, which is empty. The first font is still found once its own host is current again.
    EXPECT_EQ(TextField::getBitmapFont("mini"), nullptr);
    scene.host.makeCurrent();
    EXPECT_EQ(TextField::getBitmapFont("mini"), font);

    // A foreign value under the registry's key is replaced, not trusted.
    kv::test::RecordingScene third;
    // contextData() holds values of any type under string keys. With an int where the registry
    // should be, a lookup finds nothing and a registration puts a proper registry in its place.
    third.host.contextData()[std::string(TextField::BITMAP_FONT_DATA_NAME)] = 42;
    EXPECT_EQ(TextField::getBitmapFont("mini"), nullptr);
    EXPECT_EQ(TextField::registerBitmapFont(font), "mini");
    EXPECT_EQ(TextField::getBitmapFont("mini"), font);
    // The third scene's host is still current here. Without this switch the next call would
    // unregister the font there and not in the first registry.
    scene.host.makeCurrent();

    // Unregistering without disposing leaves the font usable.
    TextField::unregisterBitmapFont("mini", false);
    QuadBatch batch;
    // The test's own shared pointer keeps the font alive, and false as the second argument left
    // its texture undisposed, so the font can still fill a batch.
    font->fillQuadBatch(batch, 100, 100, "ab");
    EXPECT_EQ(batch.numQuads(), 2);
}

// One rule for every caller: names are filed and found in lower case, as the window system spells them.
TEST_F(TextFieldTest, BitmapFontNamesIgnoreCase)
{
    auto font = std::make_shared<BitmapFont>();
    // The return value is the key the font is filed under, not the name as it was passed in.
    EXPECT_EQ(TextField::registerBitmapFont(font, "NumberFont2"), "numberfont2");
    for (const char* name : {"NumberFont2", "numberfont2", "NUMBERFONT2"})
        EXPECT_EQ(TextField::getBitmapFont(name), font) << name;
    // Being found under a mixed-case name decides the drawing path: had the lookup failed, the
    // text would not be composed from this font.
    auto field = std::make_shared<TextField>(100, 40, "12", "NumberFont2");
    EXPECT_FALSE(field->isRenderedText()) << "the field draws with the bitmap font";
    // Unregistering folds case as well, so a third spelling removes the same entry.
    TextField::unregisterBitmapFont("NUMBERfont2", false);
    EXPECT_EQ(TextField::getBitmapFont("numberfont2"), nullptr);
}

// The field keeps its font's key from the name it was given, and finds the font by it at every redraw: a
// change of name, of spelling or of the font filed under the name shows at the next redraw.
TEST_F(TextFieldTest, AChangedFontNameRedrawsWithTheNewFont)
{
    // The three fonts are built alike and differ in their horizontal offset and in their texture
    // object. Either one tells which font a redraw used.
    auto gold = std::make_shared<BitmapFont>();
    auto red = std::make_shared<BitmapFont>();
    red->setOffsetX(20);
    auto other = std::make_shared<BitmapFont>();
    other->setOffsetX(40);
    TextField::registerBitmapFont(gold, "BattleNumberFontGold");
    TextField::registerBitmapFont(red, "BattleNumberFontRed");
    auto field = std::make_shared<TextField>(200, 40, "123", "BattleNumberFontGold", -1);
    // Left-aligned text starts at the same place however wide it is, so the last row may change
    // the text and still compare x with the first measurement.
    field->setHAlign("left");
    // Redraws first, then names the texture behind the batch. The null check covers a batch that
    // has no texture, which would otherwise crash the comparison.
    const auto drawnWith = [&field]() -> const Texture* {
        field->redraw();
        const auto& texture = field->quadBatch()->texture();
        return texture ? texture->root() : nullptr;
    };
    ASSERT_EQ(drawnWith(), gold->texture()->root());
    const double goldLeft = field->textBounds().x;

    // The shift is measured from the gold font's first position, not from the row before: going
    // 20, then 0, then 40 means the second row has to return to the start.
    struct Case {
        const char* name;
        std::function<void()> change;
        const BitmapFont* font;
        double shift;
    };
    const Case cases[] = {
        {"another name", [&] { field->setFontName("BattleNumberFontRed"); }, red.get(), 20},
        {"the first name spelt otherwise", [&] { field->setFontName("BATTLENUMBERFONTGOLD"); }, gold.get(), 0},
        {"another font filed under the name",
         [&] {
             // Filing another font under the key is followed by a different text, which marks the
             // field dirty. The redraw then looks the key up again and gets the new font.
             TextField::registerBitmapFont(other, "battlenumberfontgold");
             field->setText("124");
         },
         other.get(), 40},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(field->requiresRedraw()) << c.name;
        EXPECT_EQ(drawnWith(), c.font->texture()->root()) << c.name;
        EXPECT_DOUBLE_EQ(field->textBounds().x, goldLeft + c.shift) << c.name;
    }
    // False keeps the fonts undisposed, since this test still holds them through its own pointers.
    TextField::unregisterBitmapFont("BattleNumberFontGold", false);
    TextField::unregisterBitmapFont("BattleNumberFontRed", false);
}

TEST_F(TextFieldTest, AMissingBitmapFontIsLoggedOnceAndDrawsNothing)
{
    // The font has to be registered while the field is constructed, so that the field takes the
    // bitmap path. Taking it away afterwards leaves a field whose font is gone when it comes to
    // draw.
    TextField::registerBitmapFont(std::make_shared<BitmapFont>(), "pixels");
    auto field = std::make_shared<TextField>(100, 40, "abc", "pixels");
    TextField::unregisterBitmapFont("pixels");
    Sprite parent;
    parent.addChild(field);
    kv::platform::LogCapture log;
    // Six measurements in a row each meet a dirty field and no font. They must neither throw nor
    // log again after the first time.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NO_THROW(field->getBounds(&parent));
        EXPECT_NO_THROW(field->textBounds());
    }
    std::size_t count = 0;
    for (const auto& line : log.lines())
        count += line.find("Bitmap font not registered: pixels") != std::string::npos;
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(field->quadBatch()->numQuads(), 0);
    // The failed attempt leaves the mark in place. That is why the field recovers by itself at the
    // end, when the font is back and bounds are asked for.
    EXPECT_TRUE(field->requiresRedraw());
    // A direct redraw() reports the missing font by throwing, while the measuring calls above log
    // it and carry on. The catch is written out because the message is checked too.
    try {
        field->redraw();
        FAIL() << "no error";
    } catch (const kv::base::Error& error) {
        EXPECT_STREQ(error.what(), "Bitmap font not registered: pixels");
    }
    // Registered again, it draws.
    TextField::registerBitmapFont(std::make_shared<BitmapFont>(), "pixels");
    field->getBounds(&parent);
    EXPECT_EQ(field->quadBatch()->numQuads(), 3);
}

TEST_F(TextFieldTest, NativeFilters)
{
    // A field composed of bitmap glyphs refuses native filters at the setter, not later when it is
    // drawn.
    auto composed = mini("a");
    const std::vector<TextFilter> glow{TextFilter::glow()};
    try {
        composed->setNativeFilters(glow);
        FAIL() << "no error";
    } catch (const kv::base::Error& error) {
        EXPECT_STREQ(error.what(), "The TextField.nativeFilters property cannot be used on Bitmap fonts.");
    }
    // Without a font name the field takes the rendered path, where filters are allowed.
    auto rendered = std::make_shared<TextField>(100, 40, "a");
    EXPECT_TRUE(rendered->nativeFilters().empty());
    rendered->setNativeFilters(glow);
    EXPECT_EQ(rendered->nativeFilters().size(), 1u);
    rendered->redraw();
    rendered->setNativeFilters(nullptr); // a null list is an empty one
    EXPECT_TRUE(rendered->requiresRedraw());
    EXPECT_TRUE(rendered->nativeFilters().empty());
    EXPECT_NO_THROW(rendered->redraw());
}

TEST_F(TextFieldTest, SizesOfRenderedText)
{
    // This is the engine the fields themselves lay their text out with, so measuring here gives
    // the number a field sees. It is shared, so its state has to be set anew after any field's
    // redraw.
    auto& engine = TextField::nativeTextField();
    {
        SCOPED_TRACE("horizontal auto size: ceil(text width + 5)");
        auto field = std::make_shared<TextField>(10, 30, "Hello world", "DejaVu Sans", 14);
        field->setAutoSize(TextFieldAutoSize::HORIZONTAL);
        field->redraw();
        kv::platform::TextFormat format;
        format.font = "DejaVu Sans";
        format.size = 14;
        engine.setDefaultTextFormat(format);
        // The width is far beyond the text's, so the line cannot wrap and textWidth() is that of
        // one line.
        engine.setSize(1e7, 30);
        engine.setText("Hello world");
        // Rounded up after the margin is added: a text 70.2 wide gives 75.2 and then 76.
        const double expected = std::ceil(engine.textWidth() + 5);
        // Empties the shared engine so that this text is not left in it for the next user.
        engine.setText("");
        EXPECT_EQ(field->width(), expected);
        EXPECT_EQ(framedWidth(*field->image()->texture()), expected);
    }
    {
        SCOPED_TRACE("width 0 still gives 1 x 1 pixel");
        auto field = std::make_shared<TextField>(0, 0, "Hello");
        field->redraw();
        EXPECT_EQ(framedWidth(*field->image()->texture()), 1);
        EXPECT_EQ(framedHeight(*field->image()->texture()), 1);
        // The minimum reaches the layout as well: the hit area becomes 1 wide, matching the
        // texture, although the field was made with width 0.
        EXPECT_EQ(field->hitArea().width, 1);
    }
    {
        SCOPED_TRACE("the hit area snaps to whole pixels");
        auto field = std::make_shared<TextField>(100, 20, "Hello");
        // Snapping goes down: 100.7 becomes 100, not the nearer 101.
        field->setWidth(100.7);
        field->redraw();
        EXPECT_EQ(field->width(), 100);
    }
    {
        SCOPED_TRACE("composed horizontal auto size is the glyphs' right edge");
        auto field = mini("ab", 5, 20);
        field->setAutoSize(TextFieldAutoSize::HORIZONTAL);
        // Measuring redraws the field, and the redraw sets the new width. The order does not
        // matter to the result, but the box of 5 has to have grown.
        const Rectangle bounds = field->textBounds();
        EXPECT_EQ(field->width(), bounds.x + bounds.width);
        EXPECT_GT(field->width(), 5);
    }
}

TEST_F(TextFieldTest, AutoScaleNeverGoesBelowFive)
{
    auto& engine = TextField::nativeTextField();
    struct Case {
        double fontSize;
        double smallest;
    };
    // The first row shrinks from 20 and stops at 5 even though the text still does not fit. The
    // second starts below the floor and must stay at 4, neither shrunk further nor raised to 5.
    for (const Case& c : {Case{20, 5}, Case{4, 4}}) {
        SCOPED_TRACE(c.fontSize);
        auto field = std::make_shared<TextField>(30, 10, "a text far too long for its box", "DejaVu Sans", c.fontSize);
        field->setAutoScale(true);
        field->redraw();
        // The shared engine still holds the format of the last layout, which shows the size the
        // search ended on. Another field's redraw in between would overwrite it.
        EXPECT_EQ(engine.defaultTextFormat().size, c.smallest);
    }
}

TEST_F(TextFieldTest, DropShadowsMoveRightAlignedText)
{
    // Each filter list gets a new field, so no earlier layout can influence the position.
    // textBounds() performs the layout itself.
    auto boundsWith = [](const std::vector<TextFilter>& filters) {
        auto field = std::make_shared<TextField>(200, 40, "Shadow", "DejaVu Sans", 16);
        field->setHAlign("right");
        field->setNativeFilters(filters);
        return field->textBounds();
    };
    const Rectangle plain = boundsWith({});
    // At angle 0 the shadow falls 4 to the right, and the text gives way by exactly that much to
    // keep it in the box. At 180 it falls to the left, where right-aligned text has room, so
    // nothing moves.
    EXPECT_DOUBLE_EQ(boundsWith({TextFilter::dropShadow(4, 0, 0, 1, 0, 0)}).x, plain.x - 4);
    EXPECT_DOUBLE_EQ(boundsWith({TextFilter::dropShadow(4, 180, 0, 1, 0, 0)}).x, plain.x);
    // A glow reaches left as far as right: right-aligned text stays; left-aligned text moves in.
    EXPECT_DOUBLE_EQ(boundsWith({TextFilter::glow(0xFF0000, 1, 6, 6)}).x, plain.x);
    auto left = std::make_shared<TextField>(200, 40, "Shadow", "DejaVu Sans", 16);
    left->setHAlign("left");
    left->setNativeFilters({TextFilter::glow(0xFF0000, 1, 6, 6)});
    // The blur of 6 contributes 6 * 1.33 / 2 = 3.99, which puts the left edge at 5.99.
    EXPECT_DOUBLE_EQ(left->textBounds().x, 2 + 6 * 1.33 / 2);
}

TEST_F(TextFieldTest, RenderedTextStaysWithinTheTextureLimit)
{
    // 5000 points do not fit in 2048 pixels, so the resolution has to drop: 2048 / 5000 is about
    // 0.41, below the 0.5 checked further down.
    auto field = std::make_shared<TextField>(5000, 60, "wide", "DejaVu Sans", 40);
    field->redraw();
    const auto& texture = field->image()->texture();
    EXPECT_LE(texture->nativeWidth(), 2048);
    EXPECT_NEAR(field->hitArea().width, 5000, 60); // the same size in points, at a lower resolution
    EXPECT_LT(texture->scale(), 0.5);

    // This profile allows textures up to 4096. The second field runs into the limit by height,
    // which auto size derives from the long text instead of the 100 it was made with.
    scene.host.setProfile("baselineExtended");
    auto tall = std::make_shared<TextField>(100, 100, std::string(2000, 'x'), "DejaVu Sans", 40);
    tall->setAutoSize(TextFieldAutoSize::VERTICAL);
    tall->redraw();
    EXPECT_LE(tall->image()->texture()->nativeHeight(), 4096);
}

TEST_F(TextFieldTest, BorderFollowsTheSizeAndColour)
{
    auto field = mini("abc", 60, 20);
    field->setColor(0x00FF00);
    field->setBorder(true);
    EXPECT_TRUE(field->border());
    field->redraw();
    // Made before the first redraw, the border lies under the text.
    auto* border = static_cast<Sprite*>(field->getChildAt(0));
    ASSERT_EQ(border->numChildren(), 4);
    // The right-hand line is one point thick, so in a box 60 wide it starts at 59.
    EXPECT_EQ(border->getChildAt(1)->x(), 59);
    EXPECT_EQ(border->getChildAt(1)->height(), 20);
    EXPECT_EQ(static_cast<Quad*>(border->getChildAt(2))->color(), 0x00FF00u);
    field->setWidth(80);
    field->redraw();
    // Read through the pointer taken earlier: the resize adjusts the existing border lines and
    // does not build a new border.
    EXPECT_EQ(border->getChildAt(0)->width(), 80);
    field->setBorder(false);
    // What remains is the text's own child.
    EXPECT_EQ(field->numChildren(), 1);
}

TEST_F(TextFieldTest, HitTestUsesTheHitAreaOnly)
{
    // The text is much wider than its 40 point box, so glyphs lie where the second hit test looks.
    // It still misses, because only the box counts.
    auto field = mini("a very long line of text that overflows", 40, 20);
    field->redraw();
    EXPECT_EQ(field->hitTest({10, 10}), field.get());
    EXPECT_EQ(field->hitTest({45, 10}), nullptr);
    field->setVisible(false);
    // With true as the second argument an invisible field cannot be hit. Without it visibility is
    // ignored and the same point hits.
    EXPECT_EQ(field->hitTest({10, 10}, true), nullptr);
    EXPECT_EQ(field->hitTest({10, 10}), field.get());
}

TEST_F(TextFieldTest, ALostContextReRendersEveryRenderedField)
{
    // Switched on before any field is drawn, so the textures below are created with lost-context
    // handling already in force.
    RenderHost::current()->setHandleLostContext(true);
    const std::size_t before = scene.context.liveTextures();
    std::vector<std::shared_ptr<TextField>> fields;
    for (const char* text : {"one", "two", "three"})
        fields.push_back(std::make_shared<TextField>(100, 30, text));
    fields.push_back(mini("four"));
    for (auto& field : fields)
        field->redraw();
    const std::size_t withFields = scene.context.liveTextures();

    scene.context.loseContext();
    scene.context.restoreContext();
    // Reset after the loss and just before the host is told, so the count covers the restoring
    // uploads and nothing from the first drawing.
    scene.context.resetCounters();
    scene.host.contextCreated();
    // Three rendered labels and the mini font's sheet come back.
    EXPECT_EQ(scene.context.counters().textureUploads, 4);
    EXPECT_EQ(scene.context.liveTextures(), withFields);
    EXPECT_EQ(fields[0]->text(), "one");

    // A redraw replaces the texture; disposing releases it; nothing stays behind on the GPU.
    fields[0]->setText("uno");
    // The live count staying the same shows that the redraw left no extra texture behind.
    fields[0]->redraw();
    EXPECT_EQ(scene.context.liveTextures(), withFields);
    for (auto& field : fields)
        field->dispose();
    // Disposing the fields does not free the font's sheet, which they share through the registry.
    // Unregistering without the false argument disposes it, and the count reaches zero.
    TextField::unregisterBitmapFont("mini");
    EXPECT_EQ(scene.context.liveTextures(), 0u);
    EXPECT_EQ(scene.context.counters().staleHandleUses, 0);
    (void)before;
}

// A changed label that fits is drawn into the texture it has; one that grows past it, or a change of scale,
// gets a new texture of the new size and the old one is freed.
TEST_F(TextFieldTest, AChangedLabelReusesItsTextureWhileTheSizeHolds)
{
    // A fixed box gives bitmaps of one size whatever the text, the simplest case of reuse: no
    // texture created and a single upload into the old one.
    auto fixed = std::make_shared<TextField>(100, 30, "one");
    fixed->redraw();
    const Texture* texture = fixed->image()->texture().get();
    const std::size_t live = scene.context.liveTextures();
    scene.context.resetCounters();
    fixed->setText("two");
    fixed->redraw();
    EXPECT_EQ(fixed->image()->texture().get(), texture);
    EXPECT_EQ(scene.context.counters().texturesCreated, 0);
    EXPECT_EQ(scene.context.counters().textureUploads, 1);
    EXPECT_EQ(scene.context.liveTextures(), live);

    auto growing = std::make_shared<TextField>(10, 30, "ab", "DejaVu Sans", 14);
    growing->setAutoSize(TextFieldAutoSize::HORIZONTAL);
    growing->redraw();
    // Kept as a number, because the texture it was read from is replaced by the next redraw.
    const double narrow = framedWidth(*growing->image()->texture());
    const std::size_t withBoth = scene.context.liveTextures();
    growing->setText("ab and a good deal more text");
    growing->redraw();
    const auto& wide = *growing->image()->texture();
    EXPECT_GT(framedWidth(wide), narrow);
    EXPECT_EQ(framedWidth(wide), growing->width());
    // A new, wider texture was made, yet the count is the same, so the old one must have been
    // freed.
    EXPECT_EQ(scene.context.liveTextures(), withBoth);
    // Back to the first text: the narrower bitmap is drawn into the wide texture, of which the image shows its
    // part.
    const double wideWidth = framedWidth(wide);
    const ConcreteTexture* wideRoot = growing->image()->texture()->root();
    scene.context.resetCounters();
    growing->setText("ab");
    growing->redraw();
    EXPECT_EQ(framedWidth(*growing->image()->texture()), narrow);
    // Compared by root: the image now shows a part of the wide texture, a different object over
    // the same GPU texture.
    EXPECT_EQ(growing->image()->texture()->root(), wideRoot);
    EXPECT_EQ(scene.context.counters().texturesCreated, 0);
    EXPECT_EQ(scene.context.liveTextures(), withBoth);
    // Growing back within the texture shows as much of it as before; the field's dispose frees it.
    growing->setText("ab and a good deal more text");
    growing->redraw();
    EXPECT_EQ(growing->image()->texture()->root(), wideRoot);
    EXPECT_EQ(framedWidth(*growing->image()->texture()), wideWidth);
    EXPECT_EQ(scene.context.counters().texturesCreated, 0);
    growing->dispose();
    // One less, not zero, since the fixed label still has its own texture.
    EXPECT_EQ(scene.context.liveTextures(), withBoth - 1);
    EXPECT_EQ(scene.context.counters().staleHandleUses, 0);
}

TEST_F(TextFieldTest, APartOfItsTextureOnlyTheLabelShowsFollowsTheTextInPlace)
{
    // Starting with the longest text makes the texture roomy enough for the later ones. Shortening
    // it to "ab" then leaves the image showing a part and not the root.
    auto label = std::make_shared<TextField>(10, 30, "ab and a good deal more text", "DejaVu Sans", 14);
    label->setAutoSize(TextFieldAutoSize::HORIZONTAL);
    label->redraw();
    const ConcreteTexture* root = label->image()->texture()->root();
    label->setText("ab");
    label->redraw();
    const Texture* part = label->image()->texture().get();
    ASSERT_NE(part, root);
    scene.context.resetCounters();
    // The part has to grow twice and then shrink below its first size, without a texture created
    // and without a new part object.
    for (const char* text : {"ab and", "ab and a good", "a"}) {
        SCOPED_TRACE(text);
        label->setText(text);
        label->redraw();
        Texture& shown = *label->image()->texture();
        EXPECT_EQ(&shown, part) << "the part the label alone shows is resized, not made again";
        EXPECT_EQ(shown.root(), root);
        EXPECT_EQ(framedWidth(shown), label->width());
        EXPECT_EQ(label->image()->width(), shown.frame()->width) << "the image's corners follow the part";
    }
    EXPECT_EQ(scene.context.counters().texturesCreated, 0);
    // A part held elsewhere too keeps its size for that holder; the label shows a part of its own.
    const std::shared_ptr<Texture> held = label->image()->texture();
    const double heldWidth = framedWidth(*held);
    label->setText("ab and a good deal");
    label->redraw();
    EXPECT_NE(label->image()->texture(), held);
    EXPECT_EQ(framedWidth(*held), heldWidth);
    EXPECT_EQ(label->image()->texture()->root(), root);
    EXPECT_EQ(framedWidth(*label->image()->texture()), label->width());
}

// The image draws the label's ink and a texel around it, not its whole box: the rest is transparent, and a
// software renderer pays for every pixel a quad covers. The image keeps the box's size for layout and bounds.
TEST_F(TextFieldTest, ALabelDrawsItsInkNotItsWholeBox)
{
    auto field = std::make_shared<TextField>(200, 40, "ab", "DejaVu Sans", 14);
    field->setHAlign("center");
    field->setVAlign("center");
    field->redraw();
    Image& image = *field->image();
    EXPECT_EQ(framedWidth(*image.texture()), 200);
    EXPECT_EQ(framedHeight(*image.texture()), 40);
    EXPECT_EQ(image.width(), 200);
    EXPECT_EQ(image.height(), 40);

    // width() reports the frame, the whole box. The copied corners are what is actually drawn, so
    // the quad has to be measured from them.
    VertexData drawn(4);
    image.copyVertexDataTo(drawn);
    Rectangle quad;
    // No matrix, so the four corners are measured in the image's own coordinates, which here match
    // the box.
    drawn.getBounds(nullptr, 0, 4, quad);
    const Rectangle text = field->textBounds();
    ASSERT_GT(text.width, 0);
    EXPECT_LT(quad.width, 60);
    EXPECT_LT(quad.height, 30);
    // Inside the box, around the glyphs, and each corner takes the texel under it.
    EXPECT_GE(quad.x, 0);
    EXPECT_GE(quad.y, 0);
    EXPECT_LE(quad.x + quad.width, 200);
    EXPECT_LE(quad.y + quad.height, 40);
    EXPECT_LE(quad.x, text.x);
    EXPECT_GE(quad.x + quad.width, text.x + text.width);
    Point uv;
    drawn.getTexCoords(0, uv);
    // Texture coordinates are fractions of the root texture, so they are multiplied by its size.
    // At scale 1 a corner at x = 90 in a root 200 wide has u = 0.45, and the product must give 90
    // again.
    const Rectangle whole{0, 0, image.texture()->root()->width(), image.texture()->root()->height()};
    EXPECT_DOUBLE_EQ(uv.x * whole.width, quad.x);
    EXPECT_DOUBLE_EQ(uv.y * whole.height, quad.y);

    // No ink, nothing drawn; the box keeps its size.
    field->setText("");
    field->redraw();
    EXPECT_EQ(field->image()->width(), 200);
    // Without ink the native part is empty, while the frame still carries the 200 points that
    // layout relies on.
    EXPECT_EQ(field->image()->texture()->nativeWidth(), 0);
}

TEST_F(TextFieldTest, HtmlFromOutsideIsShownAsText)
{
    // An image tag with an address and a tag cut off at the end: neither is markup the field
    // applies.
    const std::string hostile = "<img src=\"http://127.0.0.1:1/x.png\">Hi <b";
    auto measure = [&](bool html) {
        auto field = std::make_shared<TextField>(10, 30, hostile, "DejaVu Sans", 14);
        field->setIsHtml(html);
        field->setAutoSize(TextFieldAutoSize::HORIZONTAL);
        return field->textBounds();
    };
    // Equal widths mean the HTML switch made no difference, so the tags were laid out as plain
    // characters. The check above 100 rules out that both simply dropped them.
    const Rectangle asHtml = measure(true);
    const Rectangle asText = measure(false);
    EXPECT_EQ(asHtml.width, asText.width);
    EXPECT_GT(asHtml.width, 100);
    // Markup it knows is markup.
    auto bold = std::make_shared<TextField>(10, 30, "<b>Hi</b>", "DejaVu Sans", 14);
    bold->setIsHtml(true);
    bold->setAutoSize(TextFieldAutoSize::HORIZONTAL);
    // "Hi" by itself is narrower than 40. Had the tags been shown as text, the line would be
    // wider.
    EXPECT_LT(bold->textBounds().width, 40);
}

// Doubles the engine's size in the hook, before anything is measured.
class BigTextField : public TextField {
public:
    using TextField::TextField;
    int calls = 0;

protected:
    // Called by the field during layout, with the format it is about to use. The Size flag limits
    // the change to the size and leaves the other properties as they are.
    void formatText(kv::platform::TextEngine& textField, const kv::platform::TextFormat& format) override
    {
        ++calls;
        kv::platform::TextFormat bigger = format;
        bigger.size = format.size * 2;
        textField.setTextFormat(bigger, kv::platform::TextFormat::Size);
    }
};

TEST_F(TextFieldTest, TheFormatHookRunsBeforeMeasuring)
{
    auto plain = std::make_shared<TextField>(10, 30, "Hook", "DejaVu Sans", 14);
    plain->setAutoSize(TextFieldAutoSize::BOTH_DIRECTIONS);
    auto big = std::make_shared<BigTextField>(10, 30, "Hook", "DejaVu Sans", 14);
    big->setAutoSize(TextFieldAutoSize::BOTH_DIRECTIONS);
    // The factor is below 2 because auto size adds a fixed margin that does not double: a text 30
    // wide gives 35, at twice the size 65, a ratio of about 1.86.
    EXPECT_GT(big->width(), plain->width() * 1.6);
    EXPECT_GT(big->height(), plain->height() * 1.6);
    // Width and height came from one layout: reading the second found the field up to date and did
    // not format again.
    EXPECT_EQ(big->calls, 1);
}

TEST_F(TextFieldTest, FlatteningAParentCapturesTheCurrentText)
{
    auto parent = std::make_shared<Sprite>();
    auto field = mini("before");
    parent->addChild(field);
    field->setText("after!");
    ASSERT_TRUE(field->requiresRedraw());
    // Flattening must bring the dirty field up to date first, or it would capture "before". The
    // six quads are those of "after!".
    parent->flatten();
    EXPECT_FALSE(field->requiresRedraw());
    EXPECT_EQ(field->quadBatch()->numQuads(), 6);
    // Disposed, the field stops listening.
    field->dispose();
    field->setText("again");
    parent->flatten();
    // Still dirty after another flatten, which shows that the disposed field no longer redraws
    // when its parent asks.
    EXPECT_TRUE(field->requiresRedraw());
}

// Off the stage a rendered label gives its texture back and keeps its layout; measured there it makes none;
// the first frame back on the stage renders it again. However it leaves: by itself, with its window, with the
// window's siblings.
TEST_F(TextFieldTest, ARenderedFieldOffTheStageKeepsItsLayoutButNoTexture)
{
    auto stage = std::make_shared<Stage>(400, 300);
    RenderSupport support;
    // One frame by hand, in the order the steps depend on: target and projection are set before
    // the stage renders, and finishQuadBatch() draws the quads still gathered in the last batch.
    const auto frame = [&] {
        support.nextFrame();
        support.setRenderTarget(nullptr);
        support.setOrthographicProjection(0, 0, 400, 300);
        support.clear(0, 1.0);
        stage->render(support, 1.0);
        support.finishQuadBatch();
    };
    // The window and the field are passed in because every row builds its own pair. Just the stage
    // is shared between rows.
    struct Case {
        const char* how;
        std::function<void(Sprite& window, TextField& field)> takeOff;
        std::function<void(Sprite& window, TextField& field)> putBack;
    };
    const std::vector<Case> cases = {
        {"the field alone", [](Sprite& window, TextField& field) { window.removeChild(&field); },
         [](Sprite& window, TextField& field) { window.addChild(field.shared_from_this()); }},
        {"its window", [&](Sprite& window, TextField&) { stage->removeChild(&window); },
         [&](Sprite& window, TextField&) { stage->addChild(window.shared_from_this()); }},
        {"every window", [&](Sprite&, TextField&) { stage->removeChildren(); },
         [&](Sprite& window, TextField&) { stage->addChild(window.shared_from_this()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::size_t empty = scene.context.liveTextures();
        auto window = std::make_shared<Sprite>();
        stage->addChild(window);
        auto field = std::make_shared<TextField>(10, 30, "Hello there", "DejaVu Sans", 14);
        field->setAutoSize(TextFieldAutoSize::HORIZONTAL);
        window->addChild(field);
        frame();
        ASSERT_EQ(scene.context.liveTextures(), empty + 1);
        // Layout values are copied while the texture exists, to compare with what the field
        // reports once it is gone.
        const double width = field->width();
        const double height = field->height();
        const Rectangle bounds = field->textBounds();

        c.takeOff(*window, *field);
        // The texture goes back as soon as the field leaves, with no further frame needed.
        EXPECT_EQ(scene.context.liveTextures(), empty);
        EXPECT_TRUE(field->textureReleased());
        scene.context.resetCounters();
        EXPECT_EQ(field->width(), width);
        EXPECT_EQ(field->height(), height);
        const Rectangle kept = field->textBounds();
        EXPECT_EQ(kept.width, bounds.width);
        EXPECT_EQ(kept.x, bounds.x);
        // A longer text is measured off the stage without a texture.
        field->setText("Hello there, and more");
        // Reading the width lays the new text out at once. The counters below show that this
        // happens without creating a texture.
        const double longer = field->width();
        EXPECT_GT(longer, width);
        EXPECT_EQ(scene.context.counters().texturesCreated, 0);
        EXPECT_EQ(scene.context.liveTextures(), empty);

        c.putBack(*window, *field);
        // Being added again is not enough to make a texture. The frame that follows does it, and
        // it uses the text written while the field was away.
        EXPECT_EQ(scene.context.liveTextures(), empty);
        frame();
        EXPECT_EQ(scene.context.liveTextures(), empty + 1);
        EXPECT_FALSE(field->textureReleased());
        ASSERT_NE(field->image(), nullptr);
        EXPECT_TRUE(field->image()->visible());
        EXPECT_EQ(framedWidth(*field->image()->texture()), longer);
        EXPECT_EQ(field->width(), longer);
        // The true disposes what is removed, so the next row starts with an empty stage and the
        // same texture count.
        stage->removeChildren(0, -1, true);
        EXPECT_EQ(scene.context.liveTextures(), empty);
    }
    EXPECT_EQ(scene.context.counters().staleHandleUses, 0);
}

// A pooled field keeps its texture off the stage, and its next text is drawn into it; what else listens for
// the field leaving the stage still hears it.
TEST_F(TextFieldTest, AFieldThatKeepsItsTextureOffTheStage)
{
    auto stage = std::make_shared<Stage>(400, 300);
    // The box is fixed, so "4567" needs the same bitmap size as "123" and can go into the kept
    // texture.
    auto field = std::make_shared<TextField>(500, 100, "123", "DejaVu Sans", 14);
    field->setKeepsTextureOffStage(true);
    int heard = 0;
    // Listens to the very event on which a field normally releases its texture, to show that
    // keeping it does not swallow the event.
    field->addEventListener(Event::REMOVED_FROM_STAGE, [&heard] { ++heard; });
    stage->addChild(field);
    field->redraw();
    const std::size_t live = scene.context.liveTextures();
    const Texture* root = field->image()->texture()->root();
    stage->removeChild(field.get());
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(field->textureReleased());
    EXPECT_EQ(scene.context.liveTextures(), live);
    scene.context.resetCounters();
    field->setText("4567");
    stage->addChild(field);
    // The text changed while the field was off the stage. This redraw uploads it into the old root
    // and creates nothing.
    field->redraw();
    EXPECT_EQ(field->image()->texture()->root(), root);
    EXPECT_EQ(scene.context.counters().texturesCreated, 0);

    // The setting is read when the field leaves, so turning it off takes effect at the next
    // removal, which frees one texture.
    field->setKeepsTextureOffStage(false);
    stage->removeChild(field.get());
    EXPECT_TRUE(field->textureReleased());
    EXPECT_EQ(scene.context.liveTextures(), live - 1);
}

// A window built and never shown makes no texture for its labels, measured or not; a label redrawn on purpose
// has one; a flattened sprite's batches keep theirs when it leaves the stage.
TEST_F(TextFieldTest, OnlyDrawingMakesARenderedTextureOffTheStage)
{
    const std::size_t empty = scene.context.liveTextures();
    auto window = std::make_shared<Sprite>();
    auto field = std::make_shared<TextField>(10, 30, "Never shown", "DejaVu Sans", 14);
    field->setAutoSize(TextFieldAutoSize::HORIZONTAL);
    window->addChild(field);
    // Measuring the window lays out the label inside it: the width exceeds the 10 the label was
    // made with, so auto size has run.
    EXPECT_GT(window->width(), 10);
    EXPECT_GT(field->textBounds().width, 0);
    // Two separate states: the layout is current, so no redraw is due, and yet there is no
    // texture.
    EXPECT_FALSE(field->requiresRedraw());
    EXPECT_TRUE(field->textureReleased());
    EXPECT_EQ(scene.context.liveTextures(), empty);

    field->redraw();
    EXPECT_FALSE(field->textureReleased());
    EXPECT_EQ(scene.context.liveTextures(), empty + 1);

    auto stage = std::make_shared<Stage>(400, 300);
    stage->addChild(window);
    window->flatten();
    // Compiling builds the batches that draw with the label's texture. Releasing it on removal
    // would leave them pointing at a freed one, so the label keeps it until the window is
    // disposed.
    window->compileFlattening();
    stage->removeChild(window.get());
    EXPECT_FALSE(field->textureReleased());
    EXPECT_EQ(scene.context.liveTextures(), empty + 1);
    window->dispose();
    EXPECT_EQ(scene.context.liveTextures(), empty);
}

} // namespace
