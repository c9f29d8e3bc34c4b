#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "scene/textures/SubTexture.h"

namespace kv::scene {

class DisplayObject;
class Image;
class RenderSupport;

// A texture that display objects are drawn into, through the usual rendering path with a render state of its
// own. Persistent (the default): each drawing pass copies the previous content first, so drawings add up; the
// pass draws into one of two GPU textures and shows it, alternating. Otherwise each pass replaces the content.
// After a context loss the content comes back cleared.
class RenderTexture : public SubTexture {
public:
    static constexpr bool PMA = true;
    static constexpr std::string_view CONTEXT_POT_SUPPORT_KEY = "RenderTexture.supportsNonPotDimensions";

    // Sizes in points; a scale of 0 or less is the content scale factor. Where the context cannot render into
    // textures of other sizes than powers of two, the GPU textures are rounded up to them.
    RenderTexture(std::int32_t width, std::int32_t height, bool persistent = true, double scale = -1);
    ~RenderTexture() override;

    // Draws one object with its own transformation (or `matrix`) and `alpha`. Null draws nothing.
    void draw(const std::shared_ptr<DisplayObject>& object, const Matrix* matrix = nullptr, double alpha = 1.0,
              std::int32_t antiAliasing = 0);
    // Runs the block with this texture as the render target: every draw() inside goes into the same pass.
    void drawBundled(const std::function<void()>& drawingBlock, std::int32_t antiAliasing = 0);
    // MissingContextError without a context.
    void clear(std::uint32_t rgb = 0, double alpha = 0.0);
    bool isPersistent() const { return m_bufferTexture != nullptr; }

    void dispose() override;
    platform::TextureHandle base() const override
    {
        return m_activeTexture ? m_activeTexture->base() : platform::TextureHandle{};
    }
    ConcreteTexture* root() override { return m_activeTexture ? m_activeTexture->root() : nullptr; }

private:
    RenderTexture(std::shared_ptr<Texture> active, std::int32_t width, std::int32_t height, bool persistent,
                  double scale);
    static std::shared_ptr<Texture> makeTexture(double legalWidth, double legalHeight, double scale);
    static double legalSize(std::int32_t size, double scale);
    static bool supportsNonPotDimensions();
    void render(DisplayObject& object, const Matrix* matrix, double alpha);
    void renderBundled(const std::function<void()>& block, std::int32_t antiAliasing);

    std::shared_ptr<Texture> m_activeTexture;
    std::shared_ptr<Texture> m_bufferTexture;
    std::shared_ptr<Image> m_helperImage;
    bool m_drawing = false;
    bool m_bufferReady = false;
    std::unique_ptr<RenderSupport> m_support;
};

} // namespace kv::scene
