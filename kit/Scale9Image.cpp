#include "kit/Scale9Image.h"

#include <algorithm>

#include "base/Errors.h"
#include "scene/textures/Texture.h"

namespace kv::kit {
namespace {

const std::shared_ptr<Scale9Textures>& required(const std::shared_ptr<Scale9Textures>& textures)
{
    if (!textures)
        throw base::ArgumentError("Scale9Image textures cannot be null.");
    return textures;
}

// The three lengths of one axis: fixed ends at their scaled size, shrunk together when they do not fit.
void fitAxis(double first, double third, double length, double out[3])
{
    const double ends = first + third;
    if (ends > length) {
        const double factor = ends > 0 ? length / ends : 0;
        first *= factor;
        third *= factor;
    }
    out[0] = first;
    out[1] = std::max(0.0, length - first - third);
    out[2] = third;
}

} // namespace

Scale9Image::Scale9Image(std::shared_ptr<Scale9Textures> textures, double textureScale)
    : SkinImage(required(textures)->texture()->width() * textureScale, 0, textureScale)
    , m_textures(std::move(textures))
{
    setHeight(m_textures->texture()->height() * textureScale);
}

void Scale9Image::setTextures(std::shared_ptr<Scale9Textures> value)
{
    m_textures = std::move(required(value));
    invalidate();
}

void Scale9Image::layoutRegions()
{
    const double scale = textureScale();
    const auto& columns = m_textures->columns();
    const auto& rows = m_textures->rows();
    double widths[3];
    double heights[3];
    fitAxis(columns[0] * scale, columns[2] * scale, layoutWidth(), widths);
    fitAxis(rows[0] * scale, rows[2] * scale, layoutHeight(), heights);
    const auto& regions = m_textures->textures();
    double y = 0;
    for (int row = 0; row < 3; ++row) {
        double x = 0;
        for (int column = 0; column < 3; ++column) {
            addRegion(regions[row * 3 + column], x, y, widths[column], heights[row]);
            x += widths[column];
        }
        y += heights[row];
    }
}

} // namespace kv::kit
