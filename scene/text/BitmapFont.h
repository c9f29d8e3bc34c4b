#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scene/text/BitmapChar.h"
#include "scene/text/CharLocation.h"

namespace pugi {
class xml_document;
}

namespace kv::scene {

class Image;
class QuadBatch;
class Sprite;
class Texture;

// A font whose glyphs are regions of one texture, described in BMFont XML (read with pugixml: no DTD, no
// external entities). It lays text out in a box (line breaks at white space, words broken where a line holds
// no break point, optional shrinking until the text fits, kerning) and draws the result into a quad batch or
// a sprite. A font made without texture and XML is the built-in mini font.
//
// Layout is not re-entrant: the locations it returns are pooled and valid until the font's next layout.
class BitmapFont {
public:
    static constexpr double NATIVE_SIZE = -1;
    static constexpr std::string_view MINI = "mini";
    static constexpr std::int32_t CHAR_SPACE = 32;
    static constexpr std::int32_t CHAR_TAB = 9;
    static constexpr std::int32_t CHAR_NEWLINE = 10;
    static constexpr std::int32_t CHAR_CARRIAGE_RETURN = 13;
    static constexpr std::int32_t MAX_GLYPHS = 8192;
    // Larger font sizes are laid out at this size.
    static constexpr double kMaxFontSize = 10000;

    // The font owns `texture`. Both null: the mini font. A malformed XML is logged and leaves the defaults.
    explicit BitmapFont(std::shared_ptr<Texture> texture = nullptr, std::string_view fontXml = {});
    BitmapFont(std::shared_ptr<Texture> texture, const pugi::xml_document& fontXml);
    virtual ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    virtual void dispose();

    const BitmapChar* getChar(std::int32_t charID) const;
    void addChar(std::int32_t charID, std::shared_ptr<BitmapChar> bitmapChar);
    // Makes each glyph's image for quad batches now, while nothing is drawn, rather than on the glyph's first
    // draw: a damage number's new digit then allocates nothing in the middle of a battle.
    void prepareGlyphImages();
    std::vector<std::int32_t>& getCharIDs(std::vector<std::int32_t>& result) const;
    std::vector<std::int32_t> getCharIDs() const;
    // Whether every character other than white space and line breaks has a glyph.
    bool hasChars(std::string_view text) const;

    // ArgumentError "Bitmap Font text is limited to 8192 characters." past MAX_GLYPHS visible glyphs.
    void fillQuadBatch(QuadBatch& quadBatch, double width, double height, std::string_view text, double fontSize = -1,
                       std::uint32_t color = 0xFFFFFF, std::string_view hAlign = "center",
                       std::string_view vAlign = "center", bool autoScale = true, bool kerning = true);
    std::shared_ptr<Sprite> createSprite(double width, double height, std::string_view text, double fontSize = -1,
                                         std::uint32_t color = 0xFFFFFF, std::string_view hAlign = "center",
                                         std::string_view vAlign = "center", bool autoScale = true,
                                         bool kerning = true);
    // The visible glyphs' places; valid until the next layout by this font.
    const std::vector<CharLocation*>& arrangeChars(double width, double height, std::string_view text,
                                                   double fontSize = -1, std::string_view hAlign = "center",
                                                   std::string_view vAlign = "center", bool autoScale = true,
                                                   bool kerning = true);

    const std::string& name() const { return m_name; }
    double size() const { return m_size; }
    double lineHeight() const { return m_lineHeight; }
    void setLineHeight(double value) { m_lineHeight = value; }
    double baseline() const { return m_baseline; }
    void setBaseline(double value) { m_baseline = value; }
    double offsetX() const { return m_offsetX; }
    void setOffsetX(double value) { m_offsetX = value; }
    double offsetY() const { return m_offsetY; }
    void setOffsetY(double value) { m_offsetY = value; }
    const std::string& smoothing() const { return m_smoothing; }
    // ArgumentError "Invalid smoothing mode: " + value for an unknown mode.
    void setSmoothing(std::string_view value);
    const std::shared_ptr<Texture>& texture() const { return m_texture; }

private:
    void parseFontXml(const pugi::xml_document& fontXml);
    CharLocation* takeLocation(const BitmapChar* glyph);
    // The image that carries each glyph into a batch; made on the first glyph when the font has no texture.
    Image& helperImage(const std::shared_ptr<Texture>& firstGlyph);

    std::shared_ptr<Texture> m_texture;
    std::unordered_map<std::int32_t, std::shared_ptr<BitmapChar>> m_chars;
    std::array<const BitmapChar*, 256> m_latin1{}; // the common codes without hashing
    std::string m_name = "unknown";
    double m_size = 14;
    double m_lineHeight = 14;
    double m_baseline = 14;
    double m_offsetX = 0;
    double m_offsetY = 0;
    std::string m_smoothing = "bilinear";
    std::shared_ptr<Image> m_helperImage;
    std::vector<std::unique_ptr<CharLocation>> m_charLocationPool; // every record ever made
    std::size_t m_poolUsed = 0;
    // Scratch kept between layouts so that a label redrawn every frame allocates nothing.
    std::u16string m_units;
    std::vector<std::vector<CharLocation*>> m_lines;
    std::vector<CharLocation*> m_result;
};

} // namespace kv::scene
