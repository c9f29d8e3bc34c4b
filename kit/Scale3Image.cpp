/*
 * Places three texture regions end to end along the textures' direction: the two end sizes are
 * scaled and handed to fitAxis, and the three lengths it fills in are summed into start positions.
 */
#include "kit/Scale3Image.h"

#include <algorithm>

#include "base/Errors.h"
#include "scene/textures/Texture.h"

namespace kv::kit {

Scale3Image::Scale3Image(std::shared_ptr<Scale3Textures> textures, double textureScale)
    : TexturedSkinImage(std::move(textures), textureScale, "Scale3Image textures cannot be null.")
{
}

void Scale3Image::layoutRegions()
{
    const bool horizontal = textures()->isHorizontal();
    const double length = horizontal ? layoutWidth() : layoutHeight();
    const double across = horizontal ? layoutHeight() : layoutWidth();
    double sizes[3];
    fitAxis(textures()->firstRegionSize() * textureScale(), textures()->thirdRegionSize() * textureScale(), length,
            sizes);
    const auto& regions = textures()->textures();
    double start = 0;
    // With lengths 10, 80 and 10 the regions start at 0, 10 and 90.
    for (int i = 0; i < 3; ++i) {
        if (horizontal)
            addRegion(regions[i], start, 0, sizes[i], across);
        else
            addRegion(regions[i], 0, start, across, sizes[i]);
        start += sizes[i];
    }
}

} // namespace kv::kit
