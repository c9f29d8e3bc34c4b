#include "platform/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <hb-ft.h>

#include "platform/Log.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/ShapeCache.h"

namespace kv::platform {
namespace {

// Fallback lookups open a face per script at most; far fewer than the cache key's 14 bits of face id.
constexpr std::size_t kMaxFaces = 256;
constexpr std::size_t kMaxFallbackQueries = 4096;
// Family names come from markup: past this many distinct ones, new names get the default sans font unasked.
constexpr std::size_t kMaxChoices = 1024;
constexpr char kDefaultFamily[] = "sans-serif";
constexpr char kCjkFamily[] = "WenQuanYi Micro Hei";

} // namespace

FontLibrary::FontLibrary()
    : m_glyphs(std::make_unique<GlyphCache>())
    , m_shapes(std::make_unique<ShapeCache>())
{
    if (FT_Init_FreeType(&m_ft) != 0) {
        m_ft = nullptr;
        logError("[text] FreeType failed to start; system-font text is not drawn");
    }
    m_config = FcInitLoadConfigAndFonts();
    if (!m_config)
        logError("[text] fontconfig failed to load its configuration; system-font text is not drawn");
}

FontLibrary::~FontLibrary()
{
    m_glyphs.reset();
    for (auto& [key, face] : m_faces) {
        hb_font_destroy(face->hbFont);
        FT_Done_Face(face->ftFace);
    }
    m_faces.clear();
    if (m_ft)
        FT_Done_FreeType(m_ft);
    if (m_config)
        FcConfigDestroy(m_config);
}

std::shared_ptr<FontLibrary> FontLibrary::shared()
{
    // One font library and its open faces for the process: the files do not change between runs.
    static std::shared_ptr<FontLibrary> library = std::make_shared<FontLibrary>();
    return library;
}

FontFace* FontLibrary::open(const std::string& path, int index)
{
    const auto key = std::make_pair(path, index);
    if (auto it = m_faces.find(key); it != m_faces.end())
        return it->second.get();
    if (!m_ft || m_faces.size() >= kMaxFaces)
        return nullptr;
    FT_Face ft = nullptr;
    if (FT_New_Face(m_ft, path.c_str(), index, &ft) != 0) {
        logWarning("[text] cannot open font " + path);
        return nullptr;
    }
    auto face = std::make_unique<FontFace>();
    face->id = static_cast<std::uint16_t>(m_faces.size() + 1);
    face->path = path;
    face->index = index;
    face->ftFace = ft;
    hb_face_t* hbFace = hb_ft_face_create_referenced(ft);
    face->hbFont = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    face->bold = (ft->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    face->italic = (ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    face->hinted = !face->hasGlyph(U'\u4E00');
    face->indexLatin();
    FontFace* result = face.get();
    m_faces.emplace(key, std::move(face));
    return result;
}

FontFace* FontLibrary::match(const std::string& family, bool bold, bool italic, char32_t mustHave)
{
    if (!m_config)
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcCharSet* wanted = nullptr;
    if (mustHave != 0) {
        wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, mustHave);
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    }
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FontFace* face = nullptr;
    if (FcPattern* found = FcFontMatch(m_config, pattern, &result)) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* has = nullptr;
        const bool covers = mustHave == 0 || (FcPatternGetCharSet(found, FC_CHARSET, 0, &has) == FcResultMatch && has &&
                                              FcCharSetHasChar(has, mustHave));
        if (covers && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
            FcPatternGetInteger(found, FC_INDEX, 0, &index);
            face = open(reinterpret_cast<const char*>(file), index);
        }
        FcPatternDestroy(found);
    }
    if (wanted)
        FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return face;
}

FontChoice FontLibrary::styled(FontFace* face, bool bold, bool italic) const
{
    if (!face)
        return {};
    return {face, bold && !face->bold, italic && !face->italic};
}

FontChoice FontLibrary::choose(const std::string& family, bool bold, bool italic)
{
    Choices& choices = m_choices[(bold ? 2 : 0) + (italic ? 1 : 0)];
    if (auto it = choices.find(std::string_view(family)); it != choices.end())
        return it->second;
    if (m_choiceCount >= kMaxChoices && family != kDefaultFamily)
        return choose(kDefaultFamily, bold, italic);
    FontFace* face = match(family, bold, italic, 0);
    if (!face && family != kDefaultFamily)
        face = match(kDefaultFamily, bold, italic, 0);
    const FontChoice choice = styled(face, bold, italic);
    choices.emplace(family, choice);
    ++m_choiceCount;
    return choice;
}

FontChoice FontLibrary::fallback(char32_t c, const FontChoice& primary, bool bold, bool italic)
{
    if (!m_cjkLooked) {
        m_cjkLooked = true;
        m_cjk = match(kCjkFamily, false, false, U'\u4E00');
    }
    // The game's texts are Chinese: its font goes first, so one family draws all CJK whatever fontconfig prefers.
    if (m_cjk && m_cjk != primary.face && m_cjk->hasGlyph(c))
        return styled(m_cjk, bold, italic);
    // A fontconfig query costs about a millisecond: ask once per block of 128 code points, then once per
    // character the block's font lacks, up to a fixed number of queries for the library's whole life, so that no
    // text (a long run of unusual characters, say) can make layout slow.
    auto block = m_blockFallbacks.find(c >> 7);
    if (block == m_blockFallbacks.end() && m_queries < kMaxFallbackQueries) {
        ++m_queries;
        block = m_blockFallbacks.emplace(c >> 7, match("", false, false, c)).first;
    }
    if (block == m_blockFallbacks.end() || !block->second)
        return primary; // no installed font knows this block
    if (block->second->hasGlyph(c))
        return styled(block->second, bold, italic);
    auto single = m_fallbacks.find(c);
    if (single == m_fallbacks.end() && m_queries < kMaxFallbackQueries) {
        ++m_queries;
        single = m_fallbacks.emplace(c, match("", false, false, c)).first;
    }
    if (single != m_fallbacks.end() && single->second && single->second->hasGlyph(c))
        return styled(single->second, bold, italic);
    return primary;
}

} // namespace kv::platform
