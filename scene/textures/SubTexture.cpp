/*
 * Maps a region of a parent texture to coordinates the GPU texture understands. place() turns
 * region, rotation and frame into a size and a matrix from this texture's 0..1 square to the
 * parent's; the adjust methods chain these matrices up to the root at each call. A setRegion()
 * therefore affects later adjustments only, and coordinates already converted keep their old
 * values.
 */
#include "scene/textures/SubTexture.h"

#include <numbers>

#include "base/Errors.h"
#include "scene/utils/MatrixUtil.h"
#include "scene/utils/RectangleUtil.h"
#include "scene/utils/VertexData.h"

namespace kv::scene {
namespace {

// From this texture's 0..1 coordinates to its root texture's.
Matrix matrixToRoot(const SubTexture& texture)
{
    // Goes from the innermost texture outwards, since each matrix expects its own texture's
    // coordinates. If this one covers the right half of a parent that covers the left half of the
    // root, u = 0 becomes 0.5 and then 0.25.
    Matrix combined = texture.transformationMatrix();
    for (const Texture* parent = texture.parent().get(); const auto* sub = dynamic_cast<const SubTexture*>(parent);
         parent = sub->parent().get())
        combined.concat(sub->transformationMatrix());
    return combined;
}

} // namespace

std::shared_ptr<Texture> Texture::fromTexture(std::shared_ptr<Texture> texture, const Rectangle* region,
                                              const Rectangle* frame, bool rotated)
{
    return std::make_shared<SubTexture>(std::move(texture), region, false, frame, rotated);
}

SubTexture::SubTexture(std::shared_ptr<Texture> parentTexture, const Rectangle* region, bool ownsParent,
                       const Rectangle* frame, bool rotated)
    : m_parent(std::move(parentTexture))
    , m_ownsParent(ownsParent)
    , m_rotated(rotated)
{
    // Must precede place(), which reads the parent's size.
    if (!m_parent)
        throw base::ArgumentError("Texture cannot be null");
    place(region, frame);
}

void SubTexture::setRegion(const Rectangle& region, const Rectangle* frame) { place(&region, frame); }

void SubTexture::place(const Rectangle* region, const Rectangle* frame)
{
    const Rectangle whole{0, 0, m_parent->width(), m_parent->height()};
    const Rectangle& r = region ? *region : whole;
    // A rotated region lies on its side in the parent, so its width there is this texture's
    // height.
    m_width = m_rotated ? r.height : r.width;
    m_height = m_rotated ? r.width : r.height;
    m_frame = frame ? *frame : Rectangle{0, 0, m_width, m_height};
    m_transformationMatrix.identity();
    if (m_rotated) {
        // The shift keeps the turned square within 0..1: corner (0, 0) moves to (0, -1), and the
        // quarter turn then brings it to (1, 0).
        m_transformationMatrix.translate(0, -1);
        m_transformationMatrix.rotate(std::numbers::pi / 2.0);
    }
    // A region at x = 64, 32 wide, in a parent 256 wide gives scale 0.125 and offset 0.25, so u
    // runs from 0.25 to 0.375.
    m_transformationMatrix.scale(r.width / m_parent->width(), r.height / m_parent->height());
    m_transformationMatrix.translate(r.x / m_parent->width(), r.y / m_parent->height());
}

void SubTexture::dispose()
{
    if (m_ownsParent)
        m_parent->dispose();
    Texture::dispose();
}

void SubTexture::adjustVertexData(VertexData& vertexData, std::int32_t vertexID, std::int32_t count)
{
    // Checked first, so that a refused call leaves the data as it was.
    if (count != 4)
        throw base::ArgumentError("Textures with a frame can only be used on quads");
    // The vertex data keeps GPU floats: its coordinates go through the matrix one vertex at a time.
    const Matrix toRoot = matrixToRoot(*this);
    Point uv;
    for (std::int32_t i = vertexID; i < vertexID + count && i < vertexData.numVertices(); ++i) {
        vertexData.getTexCoords(i, uv);
        uv = MatrixUtil::transformCoords(toRoot, uv.x, uv.y);
        vertexData.setTexCoords(i, uv.x, uv.y);
    }
    // Shrinks a quad of the frame's size to the trimmed image, with vertices in the order top
    // left, top right, bottom left, bottom right. For an 80 × 60 region with frame (-10, -5, 100,
    // 80) the deltas are 10 and 15: the top left moves by (10, 5), the bottom right by (-10, -15).
    // Without a frame all moves are zero.
    const double deltaRight = m_frame.width + m_frame.x - m_width;
    const double deltaBottom = m_frame.height + m_frame.y - m_height;
    vertexData.translateVertex(vertexID, -m_frame.x, -m_frame.y);
    vertexData.translateVertex(vertexID + 1, -deltaRight, -m_frame.y);
    vertexData.translateVertex(vertexID + 2, -m_frame.x, -deltaBottom);
    vertexData.translateVertex(vertexID + 3, -deltaRight, -deltaBottom);
}

void SubTexture::adjustTexCoords(std::vector<double>& texCoords, std::int32_t startIndex, std::int32_t stride,
                                 std::int32_t count)
{
    const std::int64_t step = static_cast<std::int64_t>(stride) + 2;
    const std::int64_t length = static_cast<std::int64_t>(texCoords.size());
    // A negative count means every pair that fits: 16 values, start 6 and stride 6 give (16 - 6 -
    // 2) / 8 + 1 = 2, at 6 and 14. For an array too short for one pair the division can truncate
    // to 0 and yield 1; the loop below takes that back.
    if (count < 0)
        count = static_cast<std::int32_t>((length - startIndex - 2) / step + 1);
    std::int64_t end = startIndex + count * step;
    // Never past the array: the pairs that do not fit are left alone.
    while (end > startIndex && end - step + 2 > length)
        end -= step;

    const Matrix combined = matrixToRoot(*this);

    for (std::int64_t i = startIndex; i < end; i += step) {
        const auto k = static_cast<std::size_t>(i);
        const Point p = MatrixUtil::transformCoords(combined, texCoords[k], texCoords[k + 1]);
        texCoords[k] = p.x;
        texCoords[k + 1] = p.y;
    }
}

Rectangle SubTexture::clipping() const
{
    const Point topLeft = MatrixUtil::transformCoords(m_transformationMatrix, 0, 0);
    const Point bottomRight = MatrixUtil::transformCoords(m_transformationMatrix, 1, 1);
    Rectangle result{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    // With rotation (0, 0) maps to the right edge and (1, 1) to the left, so the width comes out
    // negative until normalized.
    RectangleUtil::normalize(result);
    return result;
}

} // namespace kv::scene
