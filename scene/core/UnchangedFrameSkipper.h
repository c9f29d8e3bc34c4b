#pragma once

#include <cstdint>
#include <vector>

#include "platform/gpu/GpuContext.h"

namespace kv::scene {

// Stands between the scene graph and its device and leaves out frames that would draw again exactly what is on
// screen. The drawing of a frame (state, constants, vertex and index uploads, clears, draws) is kept as a list of
// words instead of going to the device; at present() the list is compared with the last frame's: when it is the
// same word for word and no texture, back buffer or device changed in between, the device draws and presents
// nothing (the screen keeps the same picture); otherwise the list is played to the device and presented.
//
// A frame that draws into a texture is always played (a texture drawn without clearing adds to itself). Work
// that changes what earlier drawing used (texture uploads, disposals, the back buffer) plays what is kept first,
// so the device sees every call in the order it was made; a read-back does so too.
class UnchangedFrameSkipper final : public platform::GpuContext {
public:
    explicit UnchangedFrameSkipper(platform::GpuContext& device);

    platform::GpuContext& device() const { return m_device; }
    // For the coming present: false makes the frame go to the device even when unchanged (what the device
    // draws over the frame has changed, say).
    void setMayRepeat(bool value) { m_mayRepeat = value; }
    // Unchanged frames left out in a row before one goes to the device again: a window uncovered while nothing
    // changes is painted again within that many frames.
    std::int32_t maxFramesLeftOut() const { return m_maxFramesLeftOut; }
    void setMaxFramesLeftOut(std::int32_t value) { m_maxFramesLeftOut = value; }
    // The last present() went to the device.
    bool lastFrameDrawn() const { return m_lastFrameDrawn; }
    std::int64_t framesDrawn() const { return m_framesDrawn; }
    std::int64_t framesSkipped() const { return m_framesSkipped; }

    std::string driverInfo() const override { return m_device.driverInfo(); }
    bool isLost() const override { return m_device.isLost(); }
    void loseContext() override;
    void restoreContext() override;
    void setEnableErrorChecking(bool value) override { m_device.setEnableErrorChecking(value); }
    bool enableErrorChecking() const override { return m_device.enableErrorChecking(); }
    std::optional<std::string> profile() const override { return m_device.profile(); }

    void configureBackBuffer(std::int32_t width, std::int32_t height, std::int32_t antiAlias) override;
    std::int32_t backBufferWidth() const override { return m_device.backBufferWidth(); }
    std::int32_t backBufferHeight() const override { return m_device.backBufferHeight(); }

    platform::VertexBufferHandle createVertexBuffer(std::int32_t numVertices, std::int32_t floatsPerVertex) override;
    void uploadVertexBuffer(platform::VertexBufferHandle buffer, std::span<const float> data, std::int32_t startVertex,
                            std::int32_t numVertices) override;
    void disposeVertexBuffer(platform::VertexBufferHandle buffer) override;
    void orphanVertexBuffer(platform::VertexBufferHandle buffer) override;
    platform::IndexBufferHandle createIndexBuffer(std::int32_t numIndices) override;
    void uploadIndexBuffer(platform::IndexBufferHandle buffer, std::span<const std::uint16_t> data,
                           std::int32_t startOffset, std::int32_t count) override;
    void disposeIndexBuffer(platform::IndexBufferHandle buffer) override;
    platform::ProgramHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource) override;
    void disposeProgram(platform::ProgramHandle program) override;
    void setProgram(platform::ProgramHandle program) override;
    void setVertexConstants(std::int32_t firstRegister, const float* data, std::int32_t count) override;
    void setFragmentConstants(std::int32_t firstRegister, const float* data, std::int32_t count) override;
    void setVertexAttribute(std::int32_t index, platform::VertexBufferHandle buffer, std::int32_t offset,
                            platform::VertexFormat format) override;
    void clearVertexAttribute(std::int32_t index) override;
    platform::TextureHandle createTexture(std::int32_t width, std::int32_t height, platform::TextureFormat format,
                                          bool optimizeForRenderToTexture, std::int32_t mipLevels = 1) override;
    platform::TextureHandle createRectangleTexture(std::int32_t width, std::int32_t height,
                                                   platform::TextureFormat format,
                                                   bool optimizeForRenderToTexture) override;
    bool supportsRectangleTextures() const override { return m_device.supportsRectangleTextures(); }
    bool isRectangleTexture(platform::TextureHandle texture) const override
    {
        return m_device.isRectangleTexture(texture);
    }
    bool hasTexture(platform::TextureHandle texture) const override { return m_device.hasTexture(texture); }
    void uploadTexture(platform::TextureHandle texture, std::int32_t mipLevel, std::int32_t width, std::int32_t height,
                       std::span<const std::uint8_t> rgba) override;
    void prepareCompressedTexture(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes,
                                  std::size_t offset) override
    {
        m_device.prepareCompressedTexture(bytes, offset);
    }
    void uploadBitmap(platform::TextureHandle texture, std::int32_t mipLevel, std::int32_t width, std::int32_t height,
                      const platform::BitmapData& bitmap, bool premultiply) override;
    bool uploadCompressedTexture(platform::TextureHandle texture, std::span<const std::uint8_t> bytes,
                                 std::size_t offset) override;
    void disposeTexture(platform::TextureHandle texture) override;
    void setTextureTag(platform::TextureHandle texture, const char* tag) override
    {
        m_device.setTextureTag(texture, tag);
    }
    void setTexture(platform::TextureHandle texture, const platform::SamplerState& sampler) override;
    void setBlendFactors(platform::BlendFactor source, platform::BlendFactor destination) override;
    void setScissorRectangle(std::optional<platform::ScissorRect> rect) override;
    void setRenderToTexture(platform::TextureHandle texture, std::int32_t antiAlias = 0) override;
    void clear(double red, double green, double blue, double alpha, double depth = 1.0,
               std::uint32_t stencil = 0) override;
    void drawTriangles(platform::IndexBufferHandle indices, std::int32_t firstIndex,
                       std::int32_t numTriangles) override;
    void present() override;
    platform::PixelBuffer readBackBuffer() override;

private:
    enum class Op : std::uint32_t;

    void put(Op op) { m_frame.push_back(static_cast<std::uint32_t>(op)); }
    void put(std::uint32_t word) { m_frame.push_back(word); }
    void putInt(std::int32_t value) { m_frame.push_back(static_cast<std::uint32_t>(value)); }
    void putDouble(double value);
    void putFloats(const float* data, std::size_t count);
    // Plays what is kept and not yet played to the device.
    void play();
    // Something outside the kept words changed what the device shows: the frame goes to the device.
    void changed()
    {
        play();
        m_mustDraw = true;
    }

    platform::GpuContext& m_device;
    bool m_mayRepeat = true;
    std::int32_t m_maxFramesLeftOut = 30;
    std::int32_t m_framesLeftOut = 0;
    std::vector<std::uint32_t> m_frame;
    std::vector<std::uint32_t> m_lastFrame;
    // Words of m_frame already played to the device.
    std::size_t m_played = 0;
    bool m_mustDraw = true;
    bool m_lastFrameDrawn = false;
    std::int64_t m_framesDrawn = 0;
    std::int64_t m_framesSkipped = 0;
    // Reused on every play, so a steady frame allocates nothing.
    std::vector<float> m_floats;
    std::vector<std::uint16_t> m_indices;
};

} // namespace kv::scene
