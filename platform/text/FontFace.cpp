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
    return -ftFace->descender * (size26 / 64.0) / units;
}

} // namespace kv::platform
