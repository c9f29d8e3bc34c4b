#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene_events/geom/Matrix.h"
#include "scene_events/geom/Point.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::scene {

// The vertices of quads and batches as one flat list of 32-bit floats, exactly what the GPU vertex buffers take:
// x, y, red, green, blue, alpha, u, v per vertex. Values are written in this form once and uploaded as they
// are; the operations take and answer doubles. Colour setters take straight 0xRRGGBB colours and store them
// in the object's alpha convention; getColor always answers the straight colour. Under the premultiplied
// convention a colour setter never stores an alpha below 0.001, so the straight colour stays recoverable.
//
// The list has a fixed length between resizes: reading or writing past numVertices is a RangeError.
class VertexData {
public:
    static constexpr int ELEMENTS_PER_VERTEX = 8;
    static constexpr int POSITION_OFFSET = 0;
    static constexpr int COLOR_OFFSET = 2;
    static constexpr int TEXCOORD_OFFSET = 6;

    explicit VertexData(std::int32_t numVertices, bool premultipliedAlpha = false);

    // Ranges: a count below 0, or one running past the end, means "to the last vertex".
    VertexData clone(std::int32_t vertexID = 0, std::int32_t numVertices = -1) const;
    void copyTo(VertexData& targetData, std::int32_t targetVertexID = 0, std::int32_t vertexID = 0,
                std::int32_t numVertices = -1) const;
    void copyTransformedTo(VertexData& targetData, std::int32_t targetVertexID = 0, const Matrix* matrix = nullptr,
                           std::int32_t vertexID = 0, std::int32_t numVertices = -1) const;
    // Takes the other's values as stored, whatever either alpha convention.
    void append(const VertexData& data);
    // One vertex of raw data to another, its position through the matrix: the step every drawn quad takes.
    static void transformVertex(const float* source, float* target, const Matrix& m)
    {
        const double x = source[0];
        const double y = source[1];
        target[0] = static_cast<float>(m.a * x + m.c * y + m.tx);
        target[1] = static_cast<float>(m.b * x + m.d * y + m.ty);
        // Element by element: a library copy call per vertex costs more than the six stores.
        target[2] = source[2];
        target[3] = source[3];
        target[4] = source[4];
        target[5] = source[5];
        target[6] = source[6];
        target[7] = source[7];
    }

    void setPosition(std::int32_t vertexID, double x, double y);
    void getPosition(std::int32_t vertexID, Point& position) const;
    void setColorAndAlpha(std::int32_t vertexID, std::uint32_t color, double alpha);
    void setColor(std::int32_t vertexID, std::uint32_t color);
    std::uint32_t getColor(std::int32_t vertexID) const;
    void setAlpha(std::int32_t vertexID, double alpha);
    double getAlpha(std::int32_t vertexID) const;
    void setTexCoords(std::int32_t vertexID, double u, double v);
    void getTexCoords(std::int32_t vertexID, Point& texCoords) const;
    void translateVertex(std::int32_t vertexID, double deltaX, double deltaY);
    // Not clamped: vertices past the end are a RangeError.
    void transformVertex(std::int32_t vertexID, const Matrix& matrix, std::int32_t numVertices = 1);
    void setUniformColor(std::uint32_t color);
    void setUniformAlpha(double alpha);
    void scaleAlpha(std::int32_t vertexID, double factor, std::int32_t numVertices = 1);
    Rectangle getBounds(const Matrix* transformationMatrix = nullptr, std::int32_t vertexID = 0,
                        std::int32_t numVertices = -1) const;
    void getBounds(const Matrix* transformationMatrix, std::int32_t vertexID, std::int32_t numVertices,
                   Rectangle& result) const;
    std::string toString() const;

    // Any stored colour or alpha value other than exactly 1.0.
    bool tinted() const;
    void setPremultipliedAlpha(bool value, bool updateData = true);
    bool premultipliedAlpha() const { return m_premultipliedAlpha; }
    std::int32_t numVertices() const { return m_numVertices; }
    void setNumVertices(std::int32_t value);
    std::vector<float>& rawData() { return m_rawData; }
    const std::vector<float>& rawData() const { return m_rawData; }

private:
    void checkVertex(std::int32_t vertexID) const;
    void checkRange(std::int32_t vertexID, std::int32_t count) const;
    std::int32_t clampCount(std::int32_t vertexID, std::int32_t numVertices) const;

    std::vector<float> m_rawData;
    bool m_premultipliedAlpha = false;
    std::int32_t m_numVertices = 0;
};

} // namespace kv::scene
