/*
 * Holds four coloured vertices and keeps m_tinted in step with them and with the object's alpha.
 * Each setter changes the vertices first, then calls onVertexDataChanged so that a subclass can
 * drop what it derived, then works out the tint. Drawing goes through the render support, which
 * can fetch the vertices with the two copy methods.
 */
#include "scene/display/Quad.h"

#include "base/Errors.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/DisplayObjectContainer.h"

namespace kv::scene {

Quad::Quad(double width, double height, std::uint32_t color, bool premultipliedAlpha)
    : m_vertexData(4, premultipliedAlpha)
    , m_tinted(color != 0xFFFFFF)
{
    if (width == 0.0 || height == 0.0)
        throw base::ArgumentError("Invalid size: width and height must not be zero");
    m_vertexData.setPosition(0, 0.0, 0.0);
    m_vertexData.setPosition(1, width, 0.0);
    m_vertexData.setPosition(2, 0.0, height);
    m_vertexData.setPosition(3, width, height);
    m_vertexData.setUniformColor(color);
    // During construction this reaches Quad's own empty version, not an override, so a subclass
    // must start with its derived state marked stale.
    onVertexDataChanged();
}

void Quad::getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const
{
    const std::vector<float>& raw = m_vertexData.rawData();
    // Vertex 3 is the bottom-right corner and vertex 0 lies at the origin, so its position is the
    // size.
    const double width = raw[3 * VertexData::ELEMENTS_PER_VERTEX];
    const double height = raw[3 * VertexData::ELEMENTS_PER_VERTEX + 1];
    if (targetSpace == this) {
        resultRect.setTo(0.0, 0.0, width, height);
    } else if (targetSpace == parent() && rotation() == 0.0 && skewX() == 0.0 && skewY() == 0.0) {
        // The short path holds only for a scaled, unrotated and unskewed quad; a skewed one takes the full path.
        const double sx = scaleX();
        const double sy = scaleY();
        resultRect.setTo(x() - pivotX() * sx, y() - pivotY() * sy, width * sx, height * sy);
        // A negative scale mirrors the quad, so the rectangle is turned back to a positive size.
        // With x 100, pivot 10, width 50 and scale -2, it starts at 120 with width -100 and ends
        // at 20 with width 100.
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
        m_vertexData.getBounds(&matrix, 0, 4, resultRect);
    }
}

void Quad::render(RenderSupport& support, double parentAlpha) { support.batchQuad(*this, parentAlpha); }

void Quad::setAlpha(double value)
{
    DisplayObject::setAlpha(value);
    // Back at full alpha, the tint depends on the vertices alone.
    m_tinted = value < 1.0 ? true : m_vertexData.tinted();
}

void Quad::setVertexColor(std::int32_t vertexID, std::uint32_t color)
{
    m_vertexData.setColor(vertexID, color);
    onVertexDataChanged();
    // A white vertex leaves a half transparent quad tinted: its alpha is drawn through the vertex colours.
    m_tinted = color != 0xFFFFFF || alpha() != 1.0 || m_vertexData.tinted();
}

void Quad::setVertexAlpha(std::int32_t vertexID, double alpha)
{
    m_vertexData.setAlpha(vertexID, alpha);
    onVertexDataChanged();
    // An opaque vertex clears the tint only if the quad's alpha is 1 and no other vertex is
    // tinted.
    m_tinted = alpha != 1.0 || this->alpha() != 1.0 || m_vertexData.tinted();
}

void Quad::setColor(std::uint32_t value)
{
    for (std::int32_t i = 0; i < 4; ++i)
        m_vertexData.setColor(i, value);
    onVertexDataChanged();
    // White on all four corners can still leave a tint, from a vertex alpha set earlier.
    m_tinted = (value != 0xFFFFFF || alpha() != 1.0) ? true : m_vertexData.tinted();
}

void Quad::copyVertexDataTo(VertexData& targetData, std::int32_t targetVertexID)
{
    m_vertexData.copyTo(targetData, targetVertexID, 0, 4);
}

void Quad::copyVertexDataTransformedTo(VertexData& targetData, std::int32_t targetVertexID, const Matrix* matrix)
{
    m_vertexData.copyTransformedTo(targetData, targetVertexID, matrix, 0, 4);
}

} // namespace kv::scene
