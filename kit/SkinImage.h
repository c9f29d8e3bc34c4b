#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene/display/DisplayObject.h"

namespace kv::scene {
class Image;
class QuadBatch;
class Texture;
} // namespace kv::scene

namespace kv::kit {

// The base of the stretchable skin images: a size of its own (setting width or height re-lays the regions out
// instead of scaling them), a tint colour, a texture scale, and one batchable quad batch that holds every
// region, rebuilt only after a change. The batch joins the render support's current batch, so skins of one
// atlas drawn in a row cost one draw call together.
class SkinImage : public scene::DisplayObject {
public:
    ~SkinImage() override;
    void dispose() override;

    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;
    // Multiplies every region (0xFFFFFF leaves the texture as it is).
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t value);
    // Points of the drawn image per point of the texture, for the fixed regions.
    double textureScale() const { return m_textureScale; }
    void setTextureScale(double value);
    const std::string& smoothing() const { return m_smoothing; }
    void setSmoothing(std::string_view value);

    // Rebuilds the batch when something changed.
    void validate();
    // The batch as laid out now (validated first).
    scene::QuadBatch& batch();
    // A flattened sprite compiles the skin from its batch.
    scene::QuadBatch* batchForFlattening() override { return &batch(); }

    using scene::DisplayObject::getBounds;
    void getBounds(const scene::DisplayObject* targetSpace, scene::Rectangle& resultRect) const override;
    void render(scene::RenderSupport& support, double parentAlpha) override;

protected:
    SkinImage(double width, double height, double textureScale);
    void invalidate() { m_invalid = true; }
    double layoutWidth() const { return m_width; }
    double layoutHeight() const { return m_height; }
    // Adds one region to the batch; empty regions and null textures add nothing.
    void addRegion(const std::shared_ptr<scene::Texture>& texture, double x, double y, double width, double height);
    // Adds every region for the current size.
    virtual void layoutRegions() = 0;
    // The three lengths of one axis: fixed ends at their scaled size, shrunk together when they do not fit.
    static void fitAxis(double first, double third, double length, double out[3]);
    // ArgumentError `message` for a skin made or given without its textures.
    static void requireTextures(bool present, const char* message);

private:
    double m_width;
    double m_height;
    double m_textureScale;
    std::uint32_t m_color = 0xFFFFFF;
    std::string m_smoothing = "bilinear";
    bool m_invalid = true;
    std::shared_ptr<scene::QuadBatch> m_batch;
    // The one image every region passes through on its way into the batch.
    std::shared_ptr<scene::Image> m_image;
};

// A skin image over one kind of texture set, which it never lacks: its size starts at the set's texture's size
// × textureScale.
template <class Textures>
class TexturedSkinImage : public SkinImage {
public:
    const std::shared_ptr<Textures>& textures() const { return m_textures; }
    void setTextures(std::shared_ptr<Textures> value)
    {
        requireTextures(value != nullptr, m_nullMessage);
        m_textures = std::move(value);
        invalidate();
    }

protected:
    TexturedSkinImage(std::shared_ptr<Textures> textures, double textureScale, const char* nullMessage)
        : SkinImage((requireTextures(textures != nullptr, nullMessage), textures->texture()->width() * textureScale), 0,
                    textureScale)
        , m_nullMessage(nullMessage)
        , m_textures(std::move(textures))
    {
        setHeight(m_textures->texture()->height() * textureScale);
    }

private:
    const char* m_nullMessage;
    std::shared_ptr<Textures> m_textures;
};

} // namespace kv::kit
