#include "scene/display/Quad.h"

#include "base/Errors.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/DisplayObjectContainer.h"

namespace kv::scene {

Quad::Quad(double width, double height, std::uint32_t color, bool premultipliedAlpha)
    : mTinted(color != 0xFFFFFF)
    , mVertexData(4, premultipliedAlpha)
{
    if (width == 0.0 || height == 0.0)
        throw base::ArgumentError("Invalid size: width and height must not be zero");
    mVertexData.setPosition(0, 0.0, 0.0);
    mVertexData.setPosition(1, width, 0.0);
    mVertexData.setPosition(2, 0.0, height);
    mVertexData.setPosition(3, width, height);
    mVertexData.setUniformColor(color);
    onVertexDataChanged();
}

void Quad::getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const
{
    const std::vector<float>& raw = mVertexData.rawData();
    const double width = raw[3 * VertexData::ELEMENTS_PER_VERTEX];
    const double height = raw[3 * VertexData::ELEMENTS_PER_VERTEX + 1];
    if (targetSpace == this) {
        resultRect.setTo(0.0, 0.0, width, height);
    } else if (targetSpace == parent() && rotation() == 0.0 && skewX() == 0.0 && skewY() == 0.0) {
        // The short path holds only for a scaled, unrotated and unskewed quad; a skewed one takes the full path.
        const double sx = scaleX();
        const double sy = scaleY();
        resultRect.setTo(x() - pivotX() * sx, y() - pivotY() * sy, width * sx, height * sy);
        if (sx < 0) {
            resultRect.width *= -1.0;
            resultRect.x -= resultRect.width;
        }
        if (sy < 0) {
            resultRect.height *= -1.0;
            resultRect.y -= resultRect.height;
        }
    } else {
        Matrix matrix;
        getTransformationMatrix(targetSpace, matrix);
        mVertexData.getBounds(&matrix, 0, 4, resultRect);
    }
}

void Quad::render(RenderSupport& support, double parentAlpha) { support.batchQuad(*this, parentAlpha); }

void Quad::setAlpha(double value)
{
    DisplayObject::setAlpha(value);
    mTinted = value < 1.0 ? true : mVertexData.tinted();
}

void Quad::setVertexColor(std::int32_t vertexID, std::uint32_t color)
{
    mVertexData.setColor(vertexID, color);
    onVertexDataChanged();
    mTinted = color != 0xFFFFFF ? true : mVertexData.tinted();
}

void Quad::setVertexAlpha(std::int32_t vertexID, double alpha)
{
    mVertexData.setAlpha(vertexID, alpha);
    onVertexDataChanged();
    mTinted = alpha != 1.0 ? true : mVertexData.tinted();
}

void Quad::setColor(std::uint32_t value)
{
    for (std::int32_t i = 0; i < 4; ++i)
        mVertexData.setColor(i, value);
    onVertexDataChanged();
    mTinted = (value != 0xFFFFFF || alpha() != 1.0) ? true : mVertexData.tinted();
}

void Quad::copyVertexDataTo(VertexData& targetData, std::int32_t targetVertexID)
{
    mVertexData.copyTo(targetData, targetVertexID, 0, 4);
}

void Quad::copyVertexDataTransformedTo(VertexData& targetData, std::int32_t targetVertexID, const Matrix* matrix)
{
    mVertexData.copyTransformedTo(targetData, targetVertexID, matrix, 0, 4);
}

} // namespace kv::scene
