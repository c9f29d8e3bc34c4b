#pragma once

#include <memory>

#include "scene/geom/Matrix.h"
#include "scene/textures/Texture.h"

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
    // ArgumentError "Textures with a frame can only be used on quads" for a count other than 4.
    void adjustVertexData(VertexData& vertexData, std::int32_t vertexID, std::int32_t count) override;
    void adjustTexCoords(std::vector<double>& texCoords, std::int32_t startIndex = 0, std::int32_t stride = 0,
                         std::int32_t count = -1) override;

    const Rectangle* frame() const override { return &mFrame; }
    bool repeat() const override { return mParent->repeat(); }
    double width() const override { return mWidth; }
    double height() const override { return mHeight; }
    double nativeWidth() const override { return mWidth * scale(); }
    double nativeHeight() const override { return mHeight * scale(); }
    double scale() const override { return mParent->scale(); }
    platform::TextureHandle base() const override { return mParent->base(); }
    ConcreteTexture* root() override { return mParent->root(); }
    std::string_view format() const override { return mParent->format(); }
    bool mipMapping() const override { return mParent->mipMapping(); }
    bool premultipliedAlpha() const override { return mParent->premultipliedAlpha(); }

    const std::shared_ptr<Texture>& parent() const { return mParent; }
    bool ownsParent() const { return mOwnsParent; }
    bool rotated() const { return mRotated; }
    // The region in the parent's 0..1 coordinates.
    Rectangle clipping() const;
    const Matrix& transformationMatrix() const { return mTransformationMatrix; }

private:
    std::shared_ptr<Texture> mParent;
    bool mOwnsParent;
    Rectangle mFrame;
    bool mRotated;
    double mWidth;
    double mHeight;
    Matrix mTransformationMatrix;
};

} // namespace kv::scene
