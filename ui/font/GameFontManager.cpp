/*
 * Turns texture atlases of glyphs into bitmap fonts that text fields find by name. init walks a
 * table of atlas, name and width adjustment, has getBitmapFontByRes build each font and registers
 * it under its lower-case name. resolveFontName folds a requested name the same way before looking
 * it up, so both have to keep using lowerCase. The atlases have to be available before init runs,
 * since a font built without its atlas is registered with no glyphs.
 */
#include "ui/font/GameFontManager.h"

#include "base/Debugger.h"
#include "base/Utf16.h"
#include "scene/text/BitmapChar.h"
#include "scene/text/TextField.h"
#include "ui/texture/UITextureCache.h"

#include <exception>

namespace kv::ui {

// Ten pairs of an atlas and its XML, for the same ten atlases that kFonts builds from.
const std::array<std::string_view, 20> GameFontManager::fontResList{
    "ui/font/smallNumber.atf",
    "ui/font/smallNumber.atf.xml",
    "ui/font/csDamageNumberFont.atf",
    "ui/font/csDamageNumberFont.atf.xml",
    "ui/font/normalDamageNumberFont.atf",
    "ui/font/normalDamageNumberFont.atf.xml",
    "ui/font/numberFont1.atf",
    "ui/font/numberFont1.atf.xml",
    "ui/font/numberFont2.atf",
    "ui/font/numberFont2.atf.xml",
    "ui/font/numberFont3.atf",
    "ui/font/numberFont3.atf.xml",
    "ui/font/numberFont4.atf",
    "ui/font/numberFont4.atf.xml",
    "ui/font/comboNumberFont.atf",
    "ui/font/comboNumberFont.atf.xml",
    "ui/font/hitNumberFont.atf",
    "ui/font/hitNumberFont.atf.xml",
    "ui/font/healthFont.atf",
    "ui/font/healthFont.atf.xml",
};

namespace {

struct FontEntry {
    std::string_view res;
    std::string_view name;
    // Added to the width of each glyph to give its advance; a negative value sets the digits
    // closer together.
    std::int32_t adjustment;
};

constexpr std::array kFonts{
    FontEntry{"ui/font/smallNumber.atf", GameFontManager::SMALL_NUMBER_FONT, 0},
    FontEntry{"ui/font/numberFont1.atf", GameFontManager::NUMBER_FONT1, 0},
    FontEntry{"ui/font/numberFont2.atf", GameFontManager::NUMBER_FONT2, 0},
    FontEntry{"ui/font/numberFont3.atf", GameFontManager::NUMBER_FONT3, 0},
    FontEntry{"ui/font/numberFont4.atf", GameFontManager::NUMBER_FONT4, 0},
    FontEntry{"ui/font/normalDamageNumberFont.atf", GameFontManager::NORMAL_DAMAGE_NUMBER_FONT, -6},
    FontEntry{"ui/font/csDamageNumberFont.atf", GameFontManager::CS_DAMAGE_NUMBER_FONT, -8},
    FontEntry{"ui/font/healthFont.atf", GameFontManager::HEALTH_NUMBER_FONT, -6},
    FontEntry{"ui/font/comboNumberFont.atf", GameFontManager::COMBO_NUMBER_FONT, 0},
    FontEntry{"ui/font/hitNumberFont.atf", GameFontManager::HIT_NUMBER_FONT, 0},
};

} // namespace

// Folds only A to Z and leaves other bytes alone, so the result does not depend on the locale and
// UTF-8 text stays intact.
std::string GameFontManager::lowerCase(std::string_view name)
{
    std::string result(name);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string GameFontManager::resolveFontName(std::string_view fontName)
{
    std::string lower = lowerCase(fontName);
    // With the fonts registered, "NUMBERFONT1" gives "numberfont1"; a name without a bitmap font
    // keeps its case, so system font names pass through unaltered.
    return scene::TextField::getBitmapFont(lower) ? lower : std::string(fontName);
}

void GameFontManager::init()
{
    for (const FontEntry& entry : kFonts) {
        auto font = getBitmapFontByRes(entry.res, entry.adjustment);
        // The name of a font that could not be made stays unregistered, and the remaining fonts
        // are still built.
        if (!font)
            continue;
        font->prepareGlyphImages();
        scene::TextField::registerBitmapFont(font, lowerCase(entry.name));
        UITextureCache::holdAtlas(entry.res);
    }
}

std::shared_ptr<scene::BitmapFont> GameFontManager::getBitmapFontByRes(std::string_view fontRes,
                                                                       std::int32_t fontWidthAdj)
{
    std::shared_ptr<scene::BitmapFont> font;
    try {
        // The 2 × 2 texture is only the font's own base texture; each glyph brings its texture
        // from the atlas.
        font = std::make_shared<scene::BitmapFont>(scene::Texture::empty(2, 2, true, true, false, -1, "bgra", false));
    } catch (const std::exception& error) {
        base::Debugger::log("font " + std::string(fontRes) + " not built: " + error.what());
        return nullptr;
    }
    UITextureCache::getUITextureByRes(fontRes, false, 1);
    auto atlas = UITextureCache::getUITextureAtlas(fontRes, false, 1);
    if (!atlas) {
        base::Debugger::log("font atlas missing: " + std::string(fontRes) + " (the font has no glyphs)");
        return font;
    }
    for (const std::string& name : atlas->getNames("")) {
        // An empty name has no first character to take a code from.
        if (name.empty())
            continue;
        auto texture = atlas->getTexture(name);
        if (!texture)
            continue;
        // Only the first UTF-16 unit counts: a frame named "7" becomes character 55, and whatever
        // follows in the name is ignored.
        const std::int32_t code = base::utf16CodeUnitAt(name, 0);
        // Both offsets are 0. A glyph 20 wide with an adjustment of -6 advances the line by 14.
        font->addChar(code, std::make_shared<scene::BitmapChar>(code, texture, 0, 0, texture->width() + fontWidthAdj));
    }
    return font;
}

} // namespace kv::ui
