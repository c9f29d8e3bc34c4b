/*
 * Copies onto a text renderer just those properties that hold a value, leaving its other settings
 * untouched.
 */
#include "kit/LabelProperties.h"

#include "kit/TextFieldTextRenderer.h"

namespace kv::kit {

void LabelProperties::applyTo(TextFieldTextRenderer& label) const
{
    if (textFormat)
        label.setTextFormat(*textFormat);
    if (embedFonts)
        label.setEmbedFonts(*embedFonts);
    if (nativeFilters)
        label.setNativeFilters(*nativeFilters);
}

} // namespace kv::kit
