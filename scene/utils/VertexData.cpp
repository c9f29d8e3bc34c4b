/*
 * Stores vertices as a flat float list, eight per vertex, and edits, copies, transforms and
 * measures them in place. Public methods first settle their vertex range through clampCount,
 * checkRange or checkVertex, then turn vertex numbers into list positions with at(). Colour work
 * depends on the alpha convention flag: in premultiplied data red, green and blue are stored
 * multiplied by alpha, so changing alpha means rewriting them too. The vertex count and the list
 * length have to change together, since the range checks look only at the count.
 */
#include "scene/utils/VertexData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/Errors.h"
#include "base/Numbers.h"

namespace kv::scene {
namespace {

constexpr std::size_t kStride = VertexData::ELEMENTS_PER_VERTEX;
constexpr double kMinAlpha = 0.001;

// Position in the float list of one element of a vertex: the colour of vertex 2 starts at 2 * 8 +
// 2 = 18. It checks nothing, so callers validate the vertex first.
std::size_t at(std::int32_t vertexID, int offset)
{
    return static_cast<std::size_t>(vertexID) * kStride + static_cast<std::size_t>(offset);
}

} // namespace

VertexData::VertexData(std::int32_t numVertices, bool premultipliedAlpha)
    : m_premultipliedAlpha(premultipliedAlpha)
{
    setNumVertices(numVertices);
}

void VertexData::checkVertex(std::int32_t vertexID) const
{
    if (vertexID < 0 || vertexID >= m_numVertices)
        throw base::RangeError("Vertex index out of range: " + std::to_string(vertexID));
}

// An empty range passes whatever its start. Otherwise the vertices are contiguous, so testing the
// first and the last covers those between.
void VertexData::checkRange(std::int32_t vertexID, std::int32_t count) const
{
    if (count <= 0)
        return;
    checkVertex(vertexID);
    checkVertex(vertexID + count - 1);
}

// With 4 vertices and a start of 1, a count of -1 or 10 becomes 3. A start beyond the end gives 0,
// not an error, so callers treat it as nothing to do.
std::int32_t VertexData::clampCount(std::int32_t vertexID, std::int32_t numVertices) const
{
    if (numVertices < 0 || vertexID + numVertices > m_numVertices)
        numVertices = m_numVertices - vertexID;
    return std::max(numVertices, 0);
}

void VertexData::setNumVertices(std::int32_t value)
{
    value = std::max(value, 0);
    const std::int32_t old = m_numVertices;
    // Growing keeps the existing vertices and fills the new ones with zeros; shrinking cuts
    // vertices off the end.
    m_rawData.resize(static_cast<std::size_t>(value) * kStride, 0.0f);
    // New vertices become opaque black, which reads the same under both alpha conventions. The
    // loop does not run when the list shrinks.
    for (std::int32_t i = old; i < value; ++i)
        m_rawData[at(i, COLOR_OFFSET + 3)] = 1.0f;
    m_numVertices = value;
}

VertexData VertexData::clone(std::int32_t vertexID, std::int32_t numVertices) const
{
    numVertices = clampCount(vertexID, numVertices);
    // Starts with no vertices so that the assign below fills the list directly; the count is then
    // set by hand to match it.
    VertexData result(0, m_premultipliedAlpha);
    if (numVertices > 0) {
        checkRange(vertexID, numVertices);
        result.m_rawData.assign(m_rawData.begin() + static_cast<std::ptrdiff_t>(at(vertexID, 0)),
                                m_rawData.begin() + static_cast<std::ptrdiff_t>(at(vertexID + numVertices, 0)));
        result.m_numVertices = numVertices;
    }
    return result;
}

void VertexData::copyTo(VertexData& targetData, std::int32_t targetVertexID, std::int32_t vertexID,
                        std::int32_t numVertices) const
{
    copyTransformedTo(targetData, targetVertexID, nullptr, vertexID, numVertices);
}

void VertexData::copyTransformedTo(VertexData& targetData, std::int32_t targetVertexID, const Matrix* matrix,
                                   std::int32_t vertexID, std::int32_t numVertices) const
{
    numVertices = clampCount(vertexID, numVertices);
    if (numVertices == 0)
        return;
    checkRange(vertexID, numVertices);
    // The source count was clamped, but the target is not: it must already have room for the whole
    // range, as nothing here resizes it.
    targetData.checkRange(targetVertexID, numVertices);

    const float* source = m_rawData.data() + at(vertexID, 0);
    const float* end = m_rawData.data() + at(vertexID + numVertices, 0);
    float* target = targetData.m_rawData.data() + at(targetVertexID, 0);
    // Without a matrix the range is copied as raw floats. Either way colours go over as stored,
    // and the target's alpha convention is not consulted or changed.
    if (!matrix) {
        std::copy(source, end, target);
        return;
    }
    const Matrix& m = *matrix;
    for (; source != end; source += kStride, target += kStride)
        transformVertex(source, target, m);
}

void VertexData::append(const VertexData& data)
{
    m_rawData.insert(m_rawData.end(), data.m_rawData.begin(), data.m_rawData.end());
    m_numVertices += data.m_numVertices;
}

void VertexData::setPosition(std::int32_t vertexID, double x, double y)
{
    checkVertex(vertexID);
    m_rawData[at(vertexID, POSITION_OFFSET)] = static_cast<float>(x);
    m_rawData[at(vertexID, POSITION_OFFSET + 1)] = static_cast<float>(y);
}

void VertexData::getPosition(std::int32_t vertexID, Point& position) const
{
    checkVertex(vertexID);
    position.x = m_rawData[at(vertexID, POSITION_OFFSET)];
    position.y = m_rawData[at(vertexID, POSITION_OFFSET + 1)];
}

void VertexData::setColorAndAlpha(std::int32_t vertexID, std::uint32_t color, double alpha)
{
    checkVertex(vertexID);
    // The lower limit applies under both conventions, so an alpha of 0 is stored as 0.001 here.
    if (alpha < kMinAlpha)
        alpha = kMinAlpha;
    else if (alpha > 1.0)
        alpha = 1.0;
    // For example 0xFF0000 at alpha 0.5 is stored as 0.5, 0, 0, 0.5 when premultiplied and as 1,
    // 0, 0, 0.5 when not.
    const double multiplier = m_premultipliedAlpha ? alpha : 1.0;
    const std::size_t i = at(vertexID, COLOR_OFFSET);
    m_rawData[i] = static_cast<float>(((color >> 16) & 0xFF) / 255.0 * multiplier);
    m_rawData[i + 1] = static_cast<float>(((color >> 8) & 0xFF) / 255.0 * multiplier);
    m_rawData[i + 2] = static_cast<float>((color & 0xFF) / 255.0 * multiplier);
    m_rawData[i + 3] = static_cast<float>(alpha);
}

void VertexData::setColor(std::int32_t vertexID, std::uint32_t color)
{
    checkVertex(vertexID);
    const std::size_t i = at(vertexID, COLOR_OFFSET);
    // The vertex keeps its alpha, and the new colour is multiplied by that stored value. When both
    // are to change, setColorAndAlpha does it in one step.
    const double multiplier = m_premultipliedAlpha ? m_rawData[i + 3] : 1.0;
    m_rawData[i] = static_cast<float>(((color >> 16) & 0xFF) / 255.0 * multiplier);
    m_rawData[i + 1] = static_cast<float>(((color >> 8) & 0xFF) / 255.0 * multiplier);
    m_rawData[i + 2] = static_cast<float>((color & 0xFF) / 255.0 * multiplier);
}

std::uint32_t VertexData::getColor(std::int32_t vertexID) const
{
    checkVertex(vertexID);
    const std::size_t i = at(vertexID, COLOR_OFFSET);
    const double divisor = m_premultipliedAlpha ? m_rawData[i + 3] : 1.0;
    // Premultiplied data with an alpha of 0 holds no recoverable colour, so black is returned
    // instead of dividing by zero.
    if (divisor == 0)
        return 0;
    // Rounded, not truncated: setAlpha re-stores the colour read back here, and truncation would lose a step of
    // every channel on each alpha change, drifting colours towards black.
    auto channel = [&](std::size_t k) {
        // Undoes the multiplication: 0x80 at alpha 0.5 is stored as about 0.251, and 0.251 / 0.5 *
        // 255 rounds back to 128.
        const double value = std::round(m_rawData[k] / divisor * 255.0);
        return static_cast<std::uint32_t>(base::toInt32Clamped(std::clamp(value, 0.0, 255.0)));
    };
    return (channel(i) << 16) | (channel(i + 1) << 8) | channel(i + 2);
}

void VertexData::setAlpha(std::int32_t vertexID, double alpha)
{
    if (m_premultipliedAlpha) {
        // The straight colour is read with the old alpha before anything is written, then stored
        // again multiplied by the new one. This path also clamps alpha to 0.001 through 1.
        setColorAndAlpha(vertexID, getColor(vertexID), alpha);
    } else {
        checkVertex(vertexID);
        // Straight colours do not depend on alpha, so only this one float changes, and it is
        // stored without clamping.
        m_rawData[at(vertexID, COLOR_OFFSET + 3)] = static_cast<float>(alpha);
    }
}

double VertexData::getAlpha(std::int32_t vertexID) const
{
    checkVertex(vertexID);
    return m_rawData[at(vertexID, COLOR_OFFSET + 3)];
}

void VertexData::setTexCoords(std::int32_t vertexID, double u, double v)
{
    checkVertex(vertexID);
    m_rawData[at(vertexID, TEXCOORD_OFFSET)] = static_cast<float>(u);
    m_rawData[at(vertexID, TEXCOORD_OFFSET + 1)] = static_cast<float>(v);
}

void VertexData::getTexCoords(std::int32_t vertexID, Point& texCoords) const
{
    checkVertex(vertexID);
    texCoords.x = m_rawData[at(vertexID, TEXCOORD_OFFSET)];
    texCoords.y = m_rawData[at(vertexID, TEXCOORD_OFFSET + 1)];
}

void VertexData::translateVertex(std::int32_t vertexID, double deltaX, double deltaY)
{
    checkVertex(vertexID);
    m_rawData[at(vertexID, POSITION_OFFSET)] = static_cast<float>(m_rawData[at(vertexID, POSITION_OFFSET)] + deltaX);
    m_rawData[at(vertexID, POSITION_OFFSET + 1)] =
        static_cast<float>(m_rawData[at(vertexID, POSITION_OFFSET + 1)] + deltaY);
}

void VertexData::transformVertex(std::int32_t vertexID, const Matrix& matrix, std::int32_t numVertices)
{
    // A count of zero or less passes the check and leaves the loop below with nothing to do.
    checkRange(vertexID, numVertices);
    for (std::int32_t v = vertexID; v < vertexID + numVertices; ++v) {
        const std::size_t i = at(v, POSITION_OFFSET);
        // Both old coordinates are read before either is written, because each result needs both.
        const double x = m_rawData[i];
        const double y = m_rawData[i + 1];
        m_rawData[i] = static_cast<float>(matrix.a * x + matrix.c * y + matrix.tx);
        m_rawData[i + 1] = static_cast<float>(matrix.b * x + matrix.d * y + matrix.ty);
    }
}

void VertexData::setUniformColor(std::uint32_t color)
{
    for (std::int32_t i = 0; i < m_numVertices; ++i)
        setColor(i, color);
}

void VertexData::setUniformAlpha(double alpha)
{
    for (std::int32_t i = 0; i < m_numVertices; ++i)
        setAlpha(i, alpha);
}

void VertexData::scaleAlpha(std::int32_t vertexID, double factor, std::int32_t numVertices)
{
    // Returns before the range is looked at, so a factor of 1 never raises a range error.
    if (factor == 1.0)
        return;
    numVertices = clampCount(vertexID, numVertices);
    checkRange(vertexID, numVertices);
    if (m_premultipliedAlpha) {
        // Goes through setAlpha so that the colour channels follow: alpha 0.8 with factor 0.5
        // becomes 0.4 and the stored colour is halved, within rounding.
        for (std::int32_t v = vertexID; v < vertexID + numVertices; ++v)
            setAlpha(v, getAlpha(v) * factor);
    } else {
        for (std::int32_t v = vertexID; v < vertexID + numVertices; ++v)
            m_rawData[at(v, COLOR_OFFSET + 3)] = static_cast<float>(m_rawData[at(v, COLOR_OFFSET + 3)] * factor);
    }
}

Rectangle VertexData::getBounds(const Matrix* transformationMatrix, std::int32_t vertexID,
                                std::int32_t numVertices) const
{
    Rectangle result;
    getBounds(transformationMatrix, vertexID, numVertices, result);
    return result;
}

void VertexData::getBounds(const Matrix* matrix, std::int32_t vertexID, std::int32_t numVertices,
                           Rectangle& result) const
{
    numVertices = clampCount(vertexID, numVertices);
    if (numVertices == 0) {
        // With no vertices the result has zero size and sits where the matrix moves the origin.
        if (matrix)
            result.setTo(matrix->tx, matrix->ty, 0, 0);
        else
            result.setEmpty();
        return;
    }
    checkRange(vertexID, numVertices);
    constexpr double kMax = std::numeric_limits<double>::max();
    // The limits start inverted, so the first vertex replaces all four.
    double minX = kMax, maxX = -kMax, minY = kMax, maxY = -kMax;
    const float* p = m_rawData.data() + at(vertexID, POSITION_OFFSET);
    for (std::int32_t i = 0; i < numVertices; ++i, p += kStride) {
        double x = p[0];
        double y = p[1];
        if (matrix) {
            // The new x waits in a temporary because the y line still needs the old one. A quarter
            // turn with a=0, b=1, c=-1, d=0 takes (2, 3) to (-3, 2).
            const double tx = matrix->a * x + matrix->c * y + matrix->tx;
            y = matrix->b * x + matrix->d * y + matrix->ty;
            x = tx;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    result.setTo(minX, minY, maxX - minX, maxY - minY);
}

std::string VertexData::toString() const
{
    std::string result = "[VertexData \n";
    char line[256];
    for (std::int32_t i = 0; i < m_numVertices; ++i) {
        // Prints the straight colour through getColor, not the stored channels, so premultiplied
        // data shows unmultiplied values.
        std::snprintf(line, sizeof line, "  [Vertex %d: x=%.1f, y=%.1f, rgb=%x, a=%.2f, u=%.4f, v=%.4f]", i,
                      m_rawData[at(i, 0)], m_rawData[at(i, 1)], getColor(i), getAlpha(i),
                      m_rawData[at(i, TEXCOORD_OFFSET)], m_rawData[at(i, TEXCOORD_OFFSET + 1)]);
        result += line;
        result += i == m_numVertices - 1 ? "\n" : ",\n";
    }
    result += "]";
    return result;
}

bool VertexData::tinted() const
{
    for (std::int32_t i = 0; i < m_numVertices; ++i) {
        const std::size_t k = at(i, COLOR_OFFSET);
        // Exact comparison works for untinted data because 255 / 255.0 * 1.0 is exactly 1. Freshly
        // added vertices are black and so count as tinted.
        if (m_rawData[k] != 1.0f || m_rawData[k + 1] != 1.0f || m_rawData[k + 2] != 1.0f || m_rawData[k + 3] != 1.0f)
            return true;
    }
    return false;
}

void VertexData::setPremultipliedAlpha(bool value, bool updateData)
{
    if (value == m_premultipliedAlpha)
        return;
    // Without updateData only the flag changes, and the same floats are read under the other
    // convention from then on.
    if (updateData) {
        for (std::int32_t i = 0; i < m_numVertices; ++i) {
            const std::size_t k = at(i, COLOR_OFFSET);
            const double alpha = m_rawData[k + 3];
            // Divides by what the old convention multiplied in, then multiplies by what the new
            // one needs. Straight red 1.0 at alpha 0.5 becomes 0.5, and converting back gives 0.5
            // / 0.5 = 1.
            const double divisor = m_premultipliedAlpha ? alpha : 1.0;
            const double multiplier = value ? alpha : 1.0;
            // Leaving premultiplied form with an alpha of 0, the colour cannot be recovered, so
            // the channels stay as stored.
            if (divisor != 0) {
                m_rawData[k] = static_cast<float>(m_rawData[k] / divisor * multiplier);
                m_rawData[k + 1] = static_cast<float>(m_rawData[k + 1] / divisor * multiplier);
                m_rawData[k + 2] = static_cast<float>(m_rawData[k + 2] / divisor * multiplier);
            }
        }
    }
    m_premultipliedAlpha = value;
}

} // namespace kv::scene
