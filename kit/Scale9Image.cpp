/*
 * Fits columns to the layout width and rows to the layout height independently, then places the
 * nine regions row by row at the running sums of those sizes.
 */
#include "kit/Scale9Image.h"

#include <algorithm>

#include "base/Errors.h"
#include "scene/textures/Texture.h"

namespace kv::kit {

Scale9Image::Scale9Image(std::shared_ptr<Scale9Textures> textures, double textureScale)
    : TexturedSkinImage(std::move(textures), textureScale, "Scale9Image textures cannot be null.")
{
}

void Scale9Image::layoutRegions()
{
    const double scale = textureScale();
    const auto& columns = textures()->columns();
    const auto& rows = textures()->rows();
    double widths[3];
    double heights[3];
    fitAxis(columns[0] * scale, columns[2] * scale, layoutWidth(), widths);
    fitAxis(rows[0] * scale, rows[2] * scale, layoutHeight(), heights);
    const auto& regions = textures()->textures();
    double y = 0;
    for (int row = 0; row < 3; ++row) {
        double x = 0;
        for (int column = 0; column < 3; ++column) {
            // The index is row-major, in the order Scale9Textures fills its array: row 2, column 1
            // is region 7.
            addRegion(regions[row * 3 + column], x, y, widths[column], heights[row]);
            x += widths[column];
        }
        y += heights[row];
    }
}

} // namespace kv::kit
