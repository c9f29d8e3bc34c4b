/*
 * Scales a face's design-unit metrics to pixels and fills the bit table that answers hasGlyph()
 * for Latin.
 */
#include "platform/text/FontFace.h"

namespace kv::platform {

double FontFace::ascent(int size26) const
{
    const double units = ftFace->units_per_EM > 0 ? ftFace->units_per_EM : 1000;
    return ftFace->ascender * (size26 / 64.0) / units;
}

double FontFace::descent(int size26) const
{
    const double units = ftFace->units_per_EM > 0 ? ftFace->units_per_EM : 1000;
    // FreeType's descender is normally negative: -200 of 1000 units at size26 640 gives 2 pixels.
    return -ftFace->descender * (size26 / 64.0) / units;
}

void FontFace::indexLatin()
{
    // Cleared first, or hasGlyph() would read the emptied table.
    latinIndexed = false;
    latin = {};
    for (char32_t c = 0; c < 256; ++c)
        if (hasGlyph(c))
            latin[c >> 6] |= std::uint64_t{1} << (c & 63);
    latinIndexed = true;
}

} // namespace kv::platform
