/*
 * Keeps two sets of vertices for a textured quad: the inherited ones, with plain texture
 * coordinates, and a cached copy that the texture has adjusted for drawing. Changes go to the
 * inherited set and mark the cache stale through onVertexDataChanged; the copying methods call
 * updateCache first, so several changes cost one rebuild. The rebuild also derives the compact
 * corners, edges and flags that let a batch take a shorter path.
 */
#include "scene/display/Image.h"

#include <cstring>

#include "base/Errors.h"
#include "scene/core/RenderSupport.h"
#include "scene/textures/Texture.h"
#include "scene/textures/TextureSmoothing.h"

namespace kv::scene {
namespace {

// Hands back the reference it was given, so the null test fits inside the constructor's
// initializer list.
const std::shared_ptr<Texture>& checked(const std::shared_ptr<Texture>& texture)
{
    if (!texture)
        throw base::ArgumentError("Texture cannot be null");
    return texture;
}

// Each checks on its own: the order in which the base constructor's arguments are evaluated is not fixed.
double sizeOf(const Texture& texture, bool horizontal)
{
    if (const Rectangle* frame = texture.frame())
        return horizontal ? frame->width : frame->height;
    return horizontal ? texture.width() : texture.height();
}

} // namespace

// The texture is moved only after the base is built from it, and the cache reads m_texture, which
// is declared, and so initialized, before it.
Image::Image(std::shared_ptr<Texture> texture)
    : Quad(sizeOf(*checked(texture), true), sizeOf(*checked(texture), false), 0xFFFFFF,
           checked(texture)->premultipliedAlpha())
    , m_texture(std::move(texture))
    , m_vertexDataCache(4, m_texture->premultipliedAlpha())
{
    m_vertexData.setTexCoords(0, 0.0, 0.0);
    m_vertexData.setTexCoords(1, 1.0, 0.0);
    m_vertexData.setTexCoords(2, 0.0, 1.0);
    m_vertexData.setTexCoords(3, 1.0, 1.0);
    markAsImage();
}

std::shared_ptr<Image> Image::fromBitmap(const std::shared_ptr<platform::Bitmap>& bitmap, bool generateMipMaps,
                                         double scale)
{
    return std::make_shared<Image>(Texture::fromBitmap(bitmap, generateMipMaps, false, scale, "bgra", false));
}

void Image::readjustSize()
{
    const double width = sizeOf(*m_texture, true);
    const double height = sizeOf(*m_texture, false);
    m_vertexData.setPosition(0, 0.0, 0.0);
    m_vertexData.setPosition(1, width, 0.0);
    m_vertexData.setPosition(2, 0.0, height);
    m_vertexData.setPosition(3, width, height);
    onVertexDataChanged();
}

void Image::setTexCoords(std::int32_t vertexID, const Point& coords) { setTexCoordsTo(vertexID, coords.x, coords.y); }

void Image::setTexCoordsTo(std::int32_t vertexID, double u, double v)
{
    m_vertexData.setTexCoords(vertexID, u, v);
    onVertexDataChanged();
}

Point Image::getTexCoords(std::int32_t vertexID) const
{
    Point result;
    m_vertexData.getTexCoords(vertexID, result);
    return result;
}

void Image::setTexture(std::shared_ptr<Texture> value)
{
    checked(value);
    if (value == m_texture)
        return;
    m_texture = std::move(value);
    // Both sets must follow the new texture's alpha mode; the cached values themselves don't
    // matter, as the next rebuild overwrites all four vertices.
    m_vertexData.setPremultipliedAlpha(m_texture->premultipliedAlpha(), true);
    m_vertexDataCache.setPremultipliedAlpha(m_texture->premultipliedAlpha(), false);
    onVertexDataChanged();
}

void Image::setSmoothing(std::string_view value)
{
    if (!TextureSmoothing::isValid(value))
        throw base::ArgumentError("Invalid smoothing mode: " + std::string(value));
    m_smoothing = value;
    // Only three names pass the check above, so whatever is neither NONE nor BILINEAR gets 2.
    m_smoothingCode = value == TextureSmoothing::NONE ? 0 : value == TextureSmoothing::BILINEAR ? 1 : 2;
}

void Image::render(RenderSupport& support, double parentAlpha)
{
    support.batchQuad(*this, parentAlpha, m_texture, m_smoothing);
}

void Image::rebuildCache()
{
    m_vertexDataCacheInvalid = false;
    m_vertexData.copyTo(m_vertexDataCache, 0, 0, 4);
    // The adjustment is made on the copy only, so it starts from the plain coordinates at each
    // rebuild and can't pile up.
    m_texture->adjustVertexData(m_vertexDataCache, 0, 4);
    const float* raw = m_vertexDataCache.rawData().data();
    for (int i = 0; i < 4; ++i, raw += VertexData::ELEMENTS_PER_VERTEX) {
        float* corner = m_drawnCorners + i * 4;
        corner[0] = raw[VertexData::POSITION_OFFSET];
        corner[1] = raw[VertexData::POSITION_OFFSET + 1];
        corner[2] = raw[VertexData::TEXCOORD_OFFSET];
        corner[3] = raw[VertexData::TEXCOORD_OFFSET + 1];
    }
    m_drawnWhite = !m_vertexDataCache.tinted();
    // Bit for bit: a corner at -0 must not share the products of one at +0.
    const auto same = [this](int first, int second) {
        return std::memcmp(m_drawnCorners + first, m_drawnCorners + second, sizeof(float)) == 0;
    };
    // Corner i starts at i * 4, so x is at 0, 4, 8, 12 and y at 1, 5, 9, 13; same(0, 8) compares
    // the left x of vertices 0 and 2.
    m_drawnUpright = same(0, 8) && same(4, 12) && same(1, 5) && same(9, 13);
    m_drawnCompact = m_drawnUpright && same(2, 10) && same(6, 14) && same(3, 7) && same(11, 15);
    // Vertices 0, 1 and 2 suffice: 4 is the right x from vertex 1, 9 the bottom y from vertex 2.
    const int edges[8] = {0, 4, 1, 9, 2, 6, 3, 11};
    for (int i = 0; i < 8; ++i)
        m_drawnEdges[i] = m_drawnCorners[edges[i]];
}

void Image::copyVertexDataTo(VertexData& targetData, std::int32_t targetVertexID)
{
    copyVertexDataTransformedTo(targetData, targetVertexID, nullptr);
}

void Image::copyVertexDataTransformedTo(VertexData& targetData, std::int32_t targetVertexID, const Matrix* matrix)
{
    updateCache();
    m_vertexDataCache.copyTransformedTo(targetData, targetVertexID, matrix, 0, 4);
}

} // namespace kv::scene
