#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace kv::platform {

// One font file (or one face of a collection), opened once by the FontLibrary and kept for its lifetime.
struct FontFace {
    std::uint16_t id = 0;
    std::string path;
    int index = 0;
    FT_Face ftFace = nullptr;
    hb_font_t* hbFont = nullptr;
    bool bold = false; // the face's own design is bold
    bool italic = false; // ... or italic/oblique
    int ftSize26 = -1; // the character size last set on ftFace, 26.6 pixels
    // Light hinting sharpens Latin at small sizes; CJK fonts are drawn unhinted, where the auto-hinter costs
    // more than it gives (several times the rasterising time of a dense CJK field).
    bool hinted = true;

    // Ascent and descent in pixels at a size in 26.6 pixels.
    double ascent(int size26) const;
    double descent(int size26) const;
    bool hasGlyph(char32_t c) const
    {
        if (c < 256 && latinIndexed)
            return (latin[c >> 6] >> (c & 63) & 1) != 0;
        return FT_Get_Char_Index(ftFace, c) != 0;
    }
    // Asks the face once for the first 256 code points: a label's layout asks for each of its characters on
    // every change, and the charmap lookup was a good part of shaping a short Latin label.
    void indexLatin();

    std::array<std::uint64_t, 4> latin{};
    bool latinIndexed = false;
};

// The face that draws one family and style, and what it must fake because the family lacks it.
struct FontChoice {
    FontFace* face = nullptr;
    bool synthBold = false;
    bool synthOblique = false;
};

} // namespace kv::platform
