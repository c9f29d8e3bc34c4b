#pragma once

#include <memory>

#include "scene/textures/Texture.h"
#include "scene_events/geom/Matrix.h"

namespace kv::scene {

// A region of another texture, without copying pixels. The region may be stored rotated by a quarter turn in
// the parent, and a frame places a trimmed image inside its untrimmed bounds.
class SubTexture : public Texture {
public:
    // `region` in the parent's points (null: the whole parent); `frame`: the untrimmed image's top-left relative
    // to the region's and its untrimmed size.
    SubTexture(std::shared_ptr<Texture> parentTexture, const Rectangle* region = nullptr, bool ownsParent = false,
               const Rectangle* frame = nullptr, bool rotated = false);

    void dispose() override;
    // Shows another region of the same parent, in `frame` (null: the whole region): a part only one holder shows
    // follows a change of its size in place instead of being made again.
    void setRegion(const Rectangle& region, const Rectangle* frame = nullptr);
    // ArgumentError "Textures with a frame can only be used on quads" for a count other than 4.
    void adjustVertexData(VertexData& vertexData, std::int32_t vertexID, std::int32_t count) override;
    void adjustTexCoords(std::vector<double>& texCoords, std::int32_t startIndex = 0, std::int32_t stride = 0,
                         std::int32_t count = -1) override;

    const Rectangle* frame() const override { return &m_frame; }
    bool repeat() const override { return m_parent->repeat(); }
    double width() const override { return m_width; }
    double height() const override { return m_height; }
    double nativeWidth() const override { return m_width * scale(); }
    double nativeHeight() const override { return m_height * scale(); }
    double scale() const override { return m_parent->scale(); }
    platform::TextureHandle base() const override { return m_parent->base(); }
    ConcreteTexture* root() override { return m_parent->root(); }
    std::string_view format() const override { return m_parent->format(); }
    bool mipMapping() const override { return m_parent->mipMapping(); }
    bool premultipliedAlpha() const override { return m_parent->premultipliedAlpha(); }

    const std::shared_ptr<Texture>& parent() const { return m_parent; }
    bool ownsParent() const { return m_ownsParent; }
    bool rotated() const { return m_rotated; }
    // The region in the parent's 0..1 coordinates.
    Rectangle clipping() const;
    const Matrix& transformationMatrix() const { return m_transformationMatrix; }

private:
    void place(const Rectangle* region, const Rectangle* frame);

    std::shared_ptr<Texture> m_parent;
    bool m_ownsParent;
    Rectangle m_frame;
    bool m_rotated;
    double m_width;
    double m_height;
    Matrix m_transformationMatrix;
};

} // namespace kv::scene
