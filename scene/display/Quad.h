#pragma once

#include <cstdint>

#include "scene/display/DisplayObject.h"
#include "scene/utils/VertexData.h"

namespace kv::scene {

// A rectangle of four vertices, each with a colour and alpha: 0 top-left (0, 0), 1 top-right (width, 0),
// 2 bottom-left (0, height), 3 bottom-right (width, height). It draws by handing itself to the render support,
// which pours it into the current quad batch.
class Quad : public DisplayObject {
public:
    // ArgumentError "Invalid size: width and height must not be zero".
    Quad(double width, double height, std::uint32_t color = 0xFFFFFF, bool premultipliedAlpha = true);

    using DisplayObject::getBounds;
    void getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const override;
    void render(RenderSupport& support, double parentAlpha) override;
    void setAlpha(double value) override;

    std::uint32_t getVertexColor(std::int32_t vertexID) const { return m_vertexData.getColor(vertexID); }
    void setVertexColor(std::int32_t vertexID, std::uint32_t color);
    double getVertexAlpha(std::int32_t vertexID) const { return m_vertexData.getAlpha(vertexID); }
    void setVertexAlpha(std::int32_t vertexID, double alpha);
    std::uint32_t color() const { return m_vertexData.getColor(0); }
    void setColor(std::uint32_t value);
    virtual void copyVertexDataTo(VertexData& targetData, std::int32_t targetVertexID = 0);
    virtual void copyVertexDataTransformedTo(VertexData& targetData, std::int32_t targetVertexID = 0,
                                             const Matrix* matrix = nullptr);
    // May carry a colour or alpha other than opaque white: drawn with per-vertex colours.
    bool tinted() const { return m_tinted; }
    bool premultipliedAlpha() const { return m_vertexData.premultipliedAlpha(); }

protected:
    // Called after every change of the vertices.
    virtual void onVertexDataChanged() { }

    VertexData m_vertexData;
    // After the vertices: next to the drawn state of a subclass (see DisplayObject's fields).
    bool m_tinted;
};

} // namespace kv::scene
