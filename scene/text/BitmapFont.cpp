/*
 * Turns font XML and a glyph sheet into a character table and lays out text with it. The
 * constructors feed parseFontXml, which fills the table through addChar; arrangeChars looks glyphs
 * up, wraps, shrinks and aligns them, and fillQuadBatch and createSprite both draw from its
 * result. Layout reuses buffers held by the font (pooled locations, lines, UTF-16 units, result),
 * so a new arrangeChars call overwrites what the previous one returned. Positions are worked out
 * in font units and multiplied by the scale only at the end.
 */
#include "scene/text/BitmapFont.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <pugixml.hpp>

#include "base/Errors.h"
#include "base/Utf16.h"
#include "platform/Log.h"
#include "scene/display/Image.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene/text/MiniBitmapFont.h"
#include "scene/textures/SubTexture.h"
#include "scene/textures/Texture.h"
#include "scene/textures/TextureSmoothing.h"

namespace kv::scene {
namespace {

const char* skipSpace(const char* text)
{
    // The cast matters: isspace is undefined for a negative char, which a UTF-8 byte can be.
    while (*text && std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

// The leading number of an attribute; not-a-number when it does not start with one.
double number(const pugi::xml_attribute& attribute)
{
    const char* start = skipSpace(attribute.value());
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // No conversion leaves end at start. Trailing text is ignored, so "12px" gives 12.
    return end == start ? std::numeric_limits<double>::quiet_NaN() : value;
}

// The leading integer (base 16 after "0x"); 0 when there is none. Clamped to 32 bits.
std::int32_t integer(const pugi::xml_attribute& attribute)
{
    const char* text = skipSpace(attribute.value());
    bool negative = false;
    // The sign is taken by hand so that a prefix can follow it: "-0x1F" gives -31.
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    // A fixed base 10 keeps leading zeros decimal: "010" is 10, not octal 8.
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    }
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, base);
    // strtoll accepts a sign of its own, so without this test "--5" would come out as 5.
    if (end == text || *text == '-' || *text == '+')
        return 0;
    const long long signedValue = negative ? -value : value;
    return static_cast<std::int32_t>(std::clamp<long long>(signedValue, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// Characters hasChars accepts even when the font has no glyph for them.
bool isWhiteSpaceOrBreak(std::int32_t c)
{
    return c == BitmapFont::CHAR_SPACE || c == BitmapFont::CHAR_TAB || c == BitmapFont::CHAR_NEWLINE ||
           c == BitmapFont::CHAR_CARRIAGE_RETURN;
}

} // namespace

// With neither texture nor XML the font becomes the built-in mini font. A texture alone, or XML
// that does not parse, leaves a font without glyphs, to be filled through addChar; a parse failure
// is logged, not thrown.
BitmapFont::BitmapFont(std::shared_ptr<Texture> texture, std::string_view fontXml)
{
    if (!texture && fontXml.empty()) {
        m_texture = MiniBitmapFont::texture();
        parseFontXml(MiniBitmapFont::xml());
        return;
    }
    m_texture = std::move(texture);
    if (fontXml.empty())
        return;
    // pugixml's defaults skip a DOCTYPE and never resolve external entities.
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(fontXml.data(), fontXml.size(), pugi::parse_default);
    if (!result) {
        platform::logError(std::string("[SceneGraph] bitmap font XML not parsed: ") + result.description());
        return;
    }
    parseFontXml(document);
}

BitmapFont::BitmapFont(std::shared_ptr<Texture> texture, const pugi::xml_document& fontXml)
    : m_texture(std::move(texture))
{
    parseFontXml(fontXml);
}

BitmapFont::~BitmapFont() = default;

void BitmapFont::dispose()
{
    if (m_texture)
        m_texture->dispose();
}

// The XML counts in sheet pixels; dividing by the texture's scale gives points, so a size of 32 on
// a scale 2 sheet becomes 16. Missing nodes are harmless to read: pugixml hands back empty
// attributes, which number() turns into not-a-number for the fallbacks below.
void BitmapFont::parseFontXml(const pugi::xml_document& fontXml)
{
    const double scale = m_texture ? m_texture->scale() : 1.0;
    const Rectangle* frame = m_texture ? m_texture->frame() : nullptr;
    const double frameX = frame ? frame->x : 0;
    const double frameY = frame ? frame->y : 0;

    const pugi::xml_node root = fontXml.document_element();
    const pugi::xml_node info = root.child("info");
    const pugi::xml_node common = root.child("common");
    m_name = info.attribute("face").value();
    m_size = number(info.attribute("size")) / scale;
    m_lineHeight = number(common.attribute("lineHeight")) / scale;
    m_baseline = number(common.attribute("base")) / scale;
    if (std::string_view(info.attribute("smooth").value()) == "0")
        setSmoothing(TextureSmoothing::NONE);
    // A not-a-number height would fail every comparison in arrangeChars, so no line would ever be
    // placed.
    if (std::isnan(m_lineHeight))
        m_lineHeight = 0;
    // Written as a negation so that not-a-number is caught too. Layout divides by the size, so it
    // must end up positive: 0 or a missing size becomes 16, and -24 becomes 24.
    if (!(m_size > 0)) {
        platform::logWarning("[SceneGraph] Warning: invalid font size in '" + m_name + "' font.");
        m_size = m_size == 0 || std::isnan(m_size) ? 16 : -m_size;
    }

    for (pugi::xml_node node = root.child("chars").child("char"); node; node = node.next_sibling("char")) {
        const std::int32_t id = integer(node.attribute("id"));
        // Glyph positions are shifted by the frame's origin: x = 40 at scale 2 with a frame x of
        // -3 gives 17.
        const Rectangle region{number(node.attribute("x")) / scale + frameX,
                               number(node.attribute("y")) / scale + frameY, number(node.attribute("width")) / scale,
                               number(node.attribute("height")) / scale};
        // Without a sheet the glyph has no texture and a size of 0, so it still moves the pen but
        // is never placed in a result.
        std::shared_ptr<Texture> glyphTexture = m_texture ? Texture::fromTexture(m_texture, &region) : nullptr;
        addChar(id, std::make_shared<BitmapChar>(id, std::move(glyphTexture), number(node.attribute("xoffset")) / scale,
                                                 number(node.attribute("yoffset")) / scale,
                                                 number(node.attribute("xadvance")) / scale));
    }
    // Runs after the glyph loop because a pair is stored on its second glyph, which must exist by
    // then; pairs with an unknown second character are skipped. First 65, second 86, amount -2 at
    // scale 2 stores -1 for 65 on glyph 86.
    for (pugi::xml_node node = root.child("kernings").child("kerning"); node; node = node.next_sibling("kerning")) {
        const auto it = m_chars.find(integer(node.attribute("second")));
        if (it != m_chars.end())
            it->second->addKerning(integer(node.attribute("first")), number(node.attribute("amount")) / scale);
    }
}

// Low ids are answered from an array without hashing or searching, and the map is not consulted
// for them, so the two must agree; addChar keeps them in step.
const BitmapChar* BitmapFont::getChar(std::int32_t charID) const
{
    if (charID >= 0 && charID < static_cast<std::int32_t>(m_latin1.size()))
        return m_latin1[static_cast<std::size_t>(charID)];
    const auto it = m_chars.find(charID);
    return it == m_chars.end() ? nullptr : it->second.get();
}

// The array holds plain pointers to glyphs the map owns, so both change together. A null glyph
// clears the slot and erases the entry; an id added twice keeps the later glyph.
void BitmapFont::addChar(std::int32_t charID, std::shared_ptr<BitmapChar> bitmapChar)
{
    // Must come before the move below, which empties bitmapChar.
    if (charID >= 0 && charID < static_cast<std::int32_t>(m_latin1.size()))
        m_latin1[static_cast<std::size_t>(charID)] = bitmapChar.get();
    if (bitmapChar)
        m_chars[charID] = std::move(bitmapChar);
    else
        m_chars.erase(charID);
}

// Creates the images ahead of time that fillQuadBatch would otherwise create when a glyph is first
// drawn.
void BitmapFont::prepareGlyphImages()
{
    for (const auto& [id, glyph] : m_chars) {
        // Layout places only glyphs with an area; an image needs a texture.
        if (!glyph->texture() || glyph->width() <= 0 || glyph->height() <= 0)
            continue;
        helperImage(glyph->texture());
        glyph->batchImage();
    }
}

// Appends to the caller's vector without clearing it.
std::vector<std::int32_t>& BitmapFont::getCharIDs(std::vector<std::int32_t>& result) const
{
    for (const auto& [id, glyph] : m_chars)
        result.push_back(id);
    return result;
}

std::vector<std::int32_t> BitmapFont::getCharIDs() const
{
    std::vector<std::int32_t> result;
    return getCharIDs(result);
}

// Checks UTF-16 units, the same units arrangeChars looks up. Empty text passes.
bool BitmapFont::hasChars(std::string_view text) const
{
    std::u16string units;
    base::utf8ToUtf16(text, units);
    for (const char16_t unit : units)
        if (!isWhiteSpaceOrBreak(unit) && !getChar(unit))
            return false;
    return true;
}

void BitmapFont::setSmoothing(std::string_view value)
{
    // Validated before anything is stored, so a throw leaves the old mode in place. Batch images
    // pick the new mode up at the next fillQuadBatch; sprites already made keep theirs.
    if (!TextureSmoothing::isValid(value))
        throw base::ArgumentError("Invalid smoothing mode: " + std::string(value));
    m_smoothing = value;
    if (m_helperImage)
        m_helperImage->setSmoothing(value);
}

// firstGlyph matters only when the image is first created and the font has no sheet; later calls
// return the same image whatever is passed.
Image& BitmapFont::helperImage(const std::shared_ptr<Texture>& firstGlyph)
{
    if (!m_helperImage) {
        m_helperImage = std::make_shared<Image>(m_texture ? m_texture : firstGlyph);
        m_helperImage->setSmoothing(m_smoothing);
    }
    return *m_helperImage;
}

// Hands out the next pooled location, growing the pool only when all are in use. Entries are held
// by pointer, so growth does not move those already handed out. x and y still hold old values
// until the caller sets them.
CharLocation* BitmapFont::takeLocation(const BitmapChar* glyph)
{
    if (m_poolUsed == m_charLocationPool.size())
        m_charLocationPool.push_back(std::make_unique<CharLocation>());
    CharLocation* location = m_charLocationPool[m_poolUsed++].get();
    location->glyph = glyph;
    location->scale = 1;
    return location;
}

// Each pass of the outer loop lays the text out at one font size; with autoScale, a pass that does
// not finish is repeated smaller. The returned vector and its locations belong to the font and
// last until the next call.
const std::vector<CharLocation*>& BitmapFont::arrangeChars(double width, double height, std::string_view text,
                                                           double fontSize, std::string_view hAlign,
                                                           std::string_view vAlign, bool autoScale, bool kerning)
{
    m_result.clear();
    m_poolUsed = 0;
    if (text.empty())
        return m_result;
    // A negative size is a multiple of the font's own: -2 with a size of 16 asks for 32.
    if (fontSize < 0)
        fontSize *= -m_size;
    // A size or box that is no number would make every position one; such text is not laid out. Sizes are
    // capped so that shrinking an outsized request takes a bounded number of passes.
    if (std::isnan(fontSize) || std::isnan(width) || std::isnan(height))
        return m_result;
    fontSize = std::min(fontSize, kMaxFontSize);
    base::utf8ToUtf16(text, m_units);
    const auto numChars = static_cast<std::int32_t>(m_units.size());

    double scale = 1, containerWidth = 0, containerHeight = 0, currentY = 0;
    std::size_t numLines = 0;
    for (;;) {
        numLines = 0;
        m_poolUsed = 0;
        bool finished = false;
        // The box is brought into font units instead of scaling each glyph: size 32 on a 16 font
        // gives scale 2, so a width of 200 becomes 100.
        scale = fontSize / m_size;
        containerWidth = width / scale;
        containerHeight = height / scale;
        currentY = 0;

        // Reuses the line buffer at index numLines, so numLines must be raised before asking for
        // the next line or the finished one is cleared. Growing m_lines can move its elements,
        // hence currentLine is reassigned from each call.
        auto newLine = [&]() -> std::vector<CharLocation*>& {
            if (m_lines.size() == numLines)
                m_lines.emplace_back();
            std::vector<CharLocation*>& line = m_lines[numLines];
            line.clear();
            return line;
        };

        if (m_lineHeight <= containerHeight) {
            std::int32_t lastWhiteSpace = -1;
            std::int32_t lastCharID = -1;
            double currentX = 0;
            std::vector<CharLocation*>* currentLine = &newLine();

            for (std::int32_t i = 0; i < numChars; ++i) {
                bool lineFull = false;
                const std::int32_t charID = m_units[static_cast<std::size_t>(i)];
                const BitmapChar* glyph = getChar(charID);

                if (charID == CHAR_NEWLINE || charID == CHAR_CARRIAGE_RETURN) {
                    lineFull = true;
                } else if (!glyph) {
                    platform::logWarning("[SceneGraph] Missing character: " + std::to_string(charID));
                } else {
                    if (charID == CHAR_SPACE || charID == CHAR_TAB)
                        lastWhiteSpace = i;
                    if (kerning)
                        currentX += glyph->getKerning(lastCharID);
                    CharLocation* location = takeLocation(glyph);
                    location->x = currentX + glyph->xOffset();
                    location->y = currentY + glyph->yOffset();
                    currentLine->push_back(location);
                    currentX += glyph->xAdvance();
                    lastCharID = charID;

                    if (location->x + glyph->width() > containerWidth) {
                        // Shrinking cannot help a word without a break point: try a smaller size.
                        if (autoScale && lastWhiteSpace == -1)
                            break;
                        // Takes back everything after the last space so the word restarts on the
                        // next line. In "ab cd", overflowing at i = 4 with the space at 2 removes
                        // 2 glyphs and sets i to 2; the loop then resumes at "c". Without a space
                        // only the overflowing glyph moves.
                        const std::int32_t remove = lastWhiteSpace == -1 ? 1 : i - lastWhiteSpace;
                        const std::size_t drop = std::min<std::size_t>(currentLine->size(), std::size_t(remove));
                        currentLine->resize(currentLine->size() - drop);
                        // Not even one glyph fits the width; carrying on would retry the same
                        // character forever.
                        if (currentLine->empty())
                            break;
                        i -= remove;
                        lineFull = true;
                    }
                }

                // A break as the last character ends the text here without opening another, empty
                // line.
                if (i == numChars - 1) {
                    ++numLines;
                    finished = true;
                } else if (lineFull) {
                    ++numLines;
                    // The space the line broke at is dropped so it does not count towards the
                    // width used for alignment.
                    if (lastWhiteSpace == i && !currentLine->empty())
                        currentLine->pop_back();
                    // Asks whether one more full line fits. With a line height of 20 and a box of
                    // 50, the second line passes (40) and the third does not (60); the remaining
                    // text is then cut, or retried smaller with autoScale.
                    if (currentY + 2 * m_lineHeight <= containerHeight) {
                        currentLine = &newLine();
                        currentX = 0;
                        currentY += m_lineHeight;
                        lastWhiteSpace = -1;
                        lastCharID = -1;
                    } else {
                        break;
                    }
                }
            }
        }

        if (autoScale && !finished && fontSize > 3) {
            // Every size at which one line is taller than the box fails at once: skip straight past them.
            const double fitting = height * m_size / m_lineHeight;
            double step = 1;
            // The jump is a whole number, so it lands on a size that steps of 1 would also reach.
            // With height 10, font size 16 and line height 20, fitting is 8, and a request of 24
            // goes straight to 8. The second bound stops it at the first size of 3 or below.
            if (m_lineHeight > containerHeight && fitting < fontSize - 1)
                step = std::max(1.0, std::min(std::ceil(fontSize - fitting), std::ceil(fontSize - 3)));
            fontSize -= step;
        } else {
            break;
        }
    }

    const double bottom = currentY + m_lineHeight;
    double yOffset = 0;
    // Other values of vAlign keep the text at the top. Offsets are truncated to whole font units,
    // before scaling.
    if (vAlign == "bottom")
        yOffset = std::trunc(containerHeight - bottom);
    else if (vAlign == "center")
        yOffset = std::trunc((containerHeight - bottom) / 2);

    for (std::size_t l = 0; l < numLines; ++l) {
        const std::vector<CharLocation*>& line = m_lines[l];
        if (line.empty())
            continue;
        const CharLocation* last = line.back();
        // The pen position after the last glyph, not its visible edge: x 52, offset 2 and advance
        // 20 give 70, so in a width of 100 the line shifts by 30 for right and 15 for center.
        const double right = last->x - last->glyph->xOffset() + last->glyph->xAdvance();
        double xOffset = 0;
        if (hAlign == "right")
            xOffset = std::trunc(containerWidth - right);
        else if (hAlign == "center")
            xOffset = std::trunc((containerWidth - right) / 2);
        for (CharLocation* location : line) {
            location->x = scale * (location->x + xOffset + m_offsetX);
            location->y = scale * (location->y + yOffset + m_offsetY);
            location->scale = scale;
            // Glyphs without an area, such as a typical space, have done their work by moving the
            // pen and are left out of the result.
            if (location->glyph->width() > 0 && location->glyph->height() > 0)
                m_result.push_back(location);
        }
    }
    return m_result;
}

void BitmapFont::fillQuadBatch(QuadBatch& quadBatch, double width, double height, std::string_view text,
                               double fontSize, std::uint32_t color, std::string_view hAlign, std::string_view vAlign,
                               bool autoScale, bool kerning)
{
    const std::vector<CharLocation*>& locations =
        arrangeChars(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning);
    // Checked before the first addImage, so a throw leaves the batch as it was.
    if (locations.size() > static_cast<std::size_t>(MAX_GLYPHS))
        throw base::ArgumentError("Bitmap Font text is limited to 8192 characters.");
    if (locations.empty())
        return;
    helperImage(locations.front()->glyph->texture()).setColor(color);
    // Each glyph keeps its own image with its texture-adjusted vertices; the placement goes in as the matrix
    // the image's position and scale would make, so a glyph costs one transformed copy of four vertices.
    Matrix placement;
    for (const CharLocation* location : locations) {
        Image& image = location->glyph->batchImage();
        // The image is shared by every use of this glyph and keeps the color of the last fill, so
        // it is compared each time and set only on a change.
        if (image.color() != color)
            image.setColor(color);
        if (image.smoothing() != m_smoothing)
            image.setSmoothing(m_smoothing);
        placement.setTo(location->scale, 0, 0, location->scale, location->x, location->y);
        quadBatch.addImage(image, 1.0, &placement);
    }
}

std::shared_ptr<Sprite> BitmapFont::createSprite(double width, double height, std::string_view text, double fontSize,
                                                 std::uint32_t color, std::string_view hAlign, std::string_view vAlign,
                                                 bool autoScale, bool kerning)
{
    const std::vector<CharLocation*>& locations =
        arrangeChars(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning);
    auto sprite = std::make_shared<Sprite>();
    for (const CharLocation* location : locations) {
        // A new image per location, since a repeated letter needs several positions at once.
        // Position, scale, color and smoothing are copied in, so the sprite does not depend on the
        // pooled locations afterwards. Text with nothing to place gives an empty sprite, not null.
        std::shared_ptr<Image> image = location->glyph->createImage();
        image->setX(location->x);
        image->setY(location->y);
        image->setScaleX(location->scale);
        image->setScaleY(location->scale);
        image->setColor(color);
        image->setSmoothing(m_smoothing);
        sprite->addChild(image);
    }
    return sprite;
}

} // namespace kv::scene
