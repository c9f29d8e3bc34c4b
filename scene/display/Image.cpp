#include "scene/display/Image.h"

#include "base/Errors.h"
#include "scene/core/RenderSupport.h"
#include "scene/textures/Texture.h"
#include "scene/textures/TextureSmoothing.h"

namespace kv::scene {
namespace {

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

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(sizeOf(*checked(texture), true), sizeOf(*checked(texture), false), 0xFFFFFF,
           checked(texture)->premultipliedAlpha())
    , mTexture(std::move(texture))
    , mVertexDataCache(4, mTexture->premultipliedAlpha())
{
    mVertexData.setTexCoords(0, 0.0, 0.0);
    mVertexData.setTexCoords(1, 1.0, 0.0);
    mVertexData.setTexCoords(2, 0.0, 1.0);
    mVertexData.setTexCoords(3, 1.0, 1.0);
}

std::shared_ptr<Image> Image::fromBitmap(const std::shared_ptr<platform::Bitmap>& bitmap, bool generateMipMaps,
                                         double scale)
{
    return std::make_shared<Image>(Texture::fromBitmap(bitmap, generateMipMaps, false, scale, "bgra", false));
}

void Image::readjustSize()
{
    const double width = sizeOf(*mTexture, true);
    const double height = sizeOf(*mTexture, false);
    mVertexData.setPosition(0, 0.0, 0.0);
    mVertexData.setPosition(1, width, 0.0);
    mVertexData.setPosition(2, 0.0, height);
    mVertexData.setPosition(3, width, height);
    onVertexDataChanged();
}

void Image::setTexCoords(std::int32_t vertexID, const Point& coords) { setTexCoordsTo(vertexID, coords.x, coords.y); }

void Image::setTexCoordsTo(std::int32_t vertexID, double u, double v)
{
    mVertexData.setTexCoords(vertexID, u, v);
    onVertexDataChanged();
}

Point Image::getTexCoords(std::int32_t vertexID) const
{
    Point result;
    mVertexData.getTexCoords(vertexID, result);
    return result;
}

void Image::setTexture(std::shared_ptr<Texture> value)
{
    checked(value);
    if (value == mTexture)
        return;
    mTexture = std::move(value);
    mVertexData.setPremultipliedAlpha(mTexture->premultipliedAlpha(), true);
    mVertexDataCache.setPremultipliedAlpha(mTexture->premultipliedAlpha(), false);
    onVertexDataChanged();
}

void Image::setSmoothing(std::string_view value)
{
    if (!TextureSmoothing::isValid(value))
        throw base::ArgumentError("Invalid smoothing mode: " + std::string(value));
    mSmoothing = value;
}

void Image::render(RenderSupport& support, double parentAlpha)
{
    support.batchQuad(*this, parentAlpha, mTexture, mSmoothing);
}

void Image::updateCache()
{
    if (!mVertexDataCacheInvalid)
        return;
    mVertexDataCacheInvalid = false;
    mVertexData.copyTo(mVertexDataCache, 0, 0, 4);
    mTexture->adjustVertexData(mVertexDataCache, 0, 4);
}

void Image::copyVertexDataTo(VertexData& targetData, std::int32_t targetVertexID)
{
    copyVertexDataTransformedTo(targetData, targetVertexID, nullptr);
}

void Image::copyVertexDataTransformedTo(VertexData& targetData, std::int32_t targetVertexID, const Matrix* matrix)
{
    updateCache();
    mVertexDataCache.copyTransformedTo(targetData, targetVertexID, matrix, 0, 4);
}

} // namespace kv::scene
