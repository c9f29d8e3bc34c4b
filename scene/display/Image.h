#pragma once

#include <memory>
#include <string>

#include "scene/display/Quad.h"

namespace kv::platform {
struct Bitmap;
}

namespace kv::scene {

class Texture;

// A quad that shows a texture. It does not own the texture. The texture-adjusted vertices are cached and
// rebuilt only after a change of vertices, texture coordinates or texture.
class Image : public Quad {
public:
    // ArgumentError "Texture cannot be null"; sized to the texture's frame, else to the texture.
    explicit Image(std::shared_ptr<Texture> texture);
    // An image of a new "bgra" texture made from the bitmap (not for render-to-texture, no repeat).
    static std::shared_ptr<Image> fromBitmap(const std::shared_ptr<platform::Bitmap>& bitmap,
                                             bool generateMipMaps = true, double scale = 1);

    // Moves the corners to the current texture's size (a new texture keeps the old size until then).
    void readjustSize();
    void setTexCoords(std::int32_t vertexID, const Point& coords);
    void setTexCoordsTo(std::int32_t vertexID, double u, double v);
    Point getTexCoords(std::int32_t vertexID) const;
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    // Virtual: a subclass that re-fits or re-aligns on a new texture is reached through an Image too.
    virtual void setTexture(std::shared_ptr<Texture> value);
    const std::string& smoothing() const { return m_smoothing; }
    // ArgumentError "Invalid smoothing mode: " + value unless "none", "bilinear" or "trilinear".
    void setSmoothing(std::string_view value);

    // Final: containers draw images without calling it (DisplayObject::drawsAsPlainImage).
    void render(RenderSupport& support, double parentAlpha) final;
    // The four vertices as drawn (the texture's adjustment made) in the image's own space, compactly: x, y, u, v
    // of each. Calls after it may read drawnColors.
    const float* drawnCorners()
    {
        updateCache();
        return m_drawnCorners;
    }
    // Whether those corners are an upright rectangle: the left ones share x, the top ones y and so on.
    bool drawnUpright() const { return m_drawnUpright; }
    // When the corners are an upright rectangle whose texture coordinates are upright too (the left corners
    // share u, the top ones v and so on), the rectangle's edges: left x, right x, top y, bottom y, left u,
    // right u, top v, bottom v; else null. Valid after drawnCorners.
    const float* drawnEdges() const { return m_drawnCompact ? m_drawnEdges : nullptr; }
    // Their colours as drawn (red, green, blue, alpha, a vertex of raw data apart), or null when all four are
    // opaque white; valid until the image changes.
    const float* drawnColors() const
    {
        return m_drawnWhite ? nullptr : m_vertexDataCache.rawData().data() + VertexData::COLOR_OFFSET;
    }
    // 0, 1, 2 for "none", "bilinear", "trilinear": compared for every image drawn.
    std::uint8_t smoothingCode() const { return m_smoothingCode; }
    void copyVertexDataTo(VertexData& targetData, std::int32_t targetVertexID = 0) override;
    void copyVertexDataTransformedTo(VertexData& targetData, std::int32_t targetVertexID = 0,
                                     const Matrix* matrix = nullptr) override;

protected:
    void onVertexDataChanged() override { m_vertexDataCacheInvalid = true; }

private:
    void updateCache()
    {
        if (m_vertexDataCacheInvalid)
            rebuildCache();
    }
    void rebuildCache();

    // What drawing reads, next to the quad's own fields: a plain image is drawn from these alone, most from
    // the edges, which share the placement's last cache line or the one after.
    std::shared_ptr<Texture> m_texture;
    std::uint8_t m_smoothingCode = 1;
    bool m_vertexDataCacheInvalid = true;
    bool m_drawnWhite = true;
    bool m_drawnUpright = false;
    bool m_drawnCompact = false;
    float m_drawnEdges[8] = {};
    // Kept in the object: a separate block would cost each drawn image another cache miss.
    float m_drawnCorners[16] = {};
    VertexData m_vertexDataCache;
    std::string m_smoothing = "bilinear";
};

} // namespace kv::scene
