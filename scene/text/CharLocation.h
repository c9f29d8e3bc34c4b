#pragma once

namespace kv::scene {

class BitmapChar;

// Where layout put one glyph: its top-left in points and the scale it is drawn at. Records are pooled by
// their font and stay valid only until that font lays text out again.
struct CharLocation {
    explicit CharLocation(const BitmapChar* glyph = nullptr)
        : glyph(glyph)
    {
    }

    const BitmapChar* glyph; // "char" in the font file's terms
    double scale = 1;
    double x = 0;
    double y = 0;
};

} // namespace kv::scene
