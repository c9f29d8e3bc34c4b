/*
 * Overwrites, one by one, the fields whose bits are set in the mask and leaves the others as they
 * were, so Size | Bold (2 + 8 = 10) changes two fields and 0 changes none.
 */
#include "platform/text/TextFormat.h"

namespace kv::platform {

void TextFormat::assign(const TextFormat& from, std::uint32_t fields)
{
    if (fields & Font)
        font = from.font;
    if (fields & Size)
        size = from.size;
    if (fields & Color)
        color = from.color;
    if (fields & Bold)
        bold = from.bold;
    if (fields & Italic)
        italic = from.italic;
    if (fields & Underline)
        underline = from.underline;
    if (fields & Align)
        align = from.align;
    if (fields & Leading)
        leading = from.leading;
    if (fields & LetterSpacing)
        letterSpacing = from.letterSpacing;
    if (fields & Kerning)
        kerning = from.kerning;
}

} // namespace kv::platform
