#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/FontFace.h"

typedef struct _FcConfig FcConfig;

namespace kv::platform {

class GlyphCache;
class ShapeCache;

// The installed fonts as the text engine sees them: fontconfig maps any family name (e.g. "Verdana") and style
// to a font file, FreeType opens each file once, HarfBuzz shapes with it. Characters a face lacks are drawn
// from a fallback: the CJK font first (fonts-wqy-microhei), then whatever fontconfig finds for the character.
// Bold and italic come from the family's own styles where it has them, else they are synthesised.
// Owns the glyph and shape caches, so every engine sharing a library shares rasterised glyphs and shaped runs.
// Single-threaded.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The library of the process, created on first use (fontconfig's start-up costs tens of milliseconds).
    static std::shared_ptr<FontLibrary> shared();

    // Never a null face while any font is installed; null when FreeType or fontconfig are unusable.
    FontChoice choose(const std::string& family, bool bold, bool italic);
    // The face that draws `c` when `primary` lacks it; `primary` again when no installed font has it.
    FontChoice fallback(char32_t c, const FontChoice& primary, bool bold, bool italic);

    GlyphCache& glyphs() { return *m_glyphs; }
    ShapeCache& shapes() { return *m_shapes; }
    std::size_t facesLoaded() const { return m_faces.size(); }
    // fontconfig look-ups made for characters the chosen fonts lack.
    std::size_t fallbackQueries() const { return m_queries; }

private:
    FontFace* open(const std::string& path, int index);
    FontChoice styled(FontFace* face, bool bold, bool italic) const;
    // nullptr when fontconfig has nothing.
    FontFace* match(const std::string& family, bool bold, bool italic, char32_t mustHave);

    FT_Library m_ft = nullptr;
    FcConfig* m_config = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> m_faces;
    // Looked up by the family as given, without making a key: labels ask for their font on every layout.
    struct FamilyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view family) const { return std::hash<std::string_view>{}(family); }
    };
    using Choices = std::unordered_map<std::string, FontChoice, FamilyHash, std::equal_to<>>;
    std::array<Choices, 4> m_choices; // by style: bold * 2 + italic
    std::size_t m_choiceCount = 0;
    std::unordered_map<char32_t, FontFace*> m_blockFallbacks; // by code point / 128
    std::unordered_map<char32_t, FontFace*> m_fallbacks;
    std::size_t m_queries = 0;
    FontFace* m_cjk = nullptr;
    bool m_cjkLooked = false;
    std::unique_ptr<GlyphCache> m_glyphs;
    std::unique_ptr<ShapeCache> m_shapes;
};

} // namespace kv::platform
