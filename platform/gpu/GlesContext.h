#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/ProgramBinaryCache.h"

namespace kv::platform {

// OpenGL ES 3 through EGL. Headless it runs on Mesa's surfaceless platform and draws into an offscreen
// framebuffer that stands for the back buffer, so frames can be read back. For a window it draws into the
// window's own EGL surface and present() swaps its buffers: no frame leaves the GPU unless one is read back.
//
// Vertex shaders have their clip y mirrored when a texture is the render target, so that row 0 of every
// target, back buffer or texture, is the top of the picture, as uploads and read-backs have it.
class GlesContext final : public GpuContext {
public:
    // Null, with the reason, when no EGL display or context can be had here.
    static std::unique_ptr<GlesContext> createHeadless(std::int32_t width, std::int32_t height, std::string* reason);

    // An X11 window to present to.
    struct WindowTarget {
        void* x11Display = nullptr; // Display*
        unsigned long x11Window = 0;
        // Swaps wait for the display's refresh.
        bool vsync = true;
        // Each presented frame is kept on the GPU so that a later readBackBuffer() still has it (a swap leaves
        // the back buffer undefined); for runs that ask for a screenshot.
        bool keepLastFrame = false;
    };
    static std::unique_ptr<GlesContext> createForWindow(const WindowTarget& target, std::int32_t width,
                                                        std::int32_t height, std::string* reason);
    bool presentsToWindow() const;
    // How often frames were read back to the CPU.
    std::int32_t readBacks() const;
    // Window only: asked at each present for the native layer to draw above the frame, into transparent black
    // RGBA at the back buffer's size (so premultiplied); it answers false when it has nothing to draw.
    void setOverlaySource(std::function<bool(PixelBuffer&)> source);
    ~GlesContext() override;

    std::string driverInfo() const override;
    bool isLost() const override;
    void loseContext() override;
    void restoreContext() override;
    void setEnableErrorChecking(bool value) override;
    bool enableErrorChecking() const override;

    void configureBackBuffer(std::int32_t width, std::int32_t height, std::int32_t antiAlias) override;
    std::int32_t backBufferWidth() const override;
    std::int32_t backBufferHeight() const override;
    // How often back-buffer storage was made; it is made on first use at the size configured last.
    std::int32_t backBufferAllocations() const;
    // ETC2 uploads decoded here to RGBA rather than handed to the driver: on by default for Mesa's software
    // renderers, which would keep the blocks beside their own decoded copy. Applies to later uploads.
    bool decodesEtc2() const;
    void setDecodeEtc2(bool value);
    // What the live textures' storage takes, by the sizes handed to the driver (the back buffer not counted).
    std::size_t textureBytes() const;
    std::size_t textureCount() const;
    // Each live texture with what its storage takes, for accounts of where memory goes.
    struct TextureInfo {
        TextureHandle handle;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::size_t bytes = 0;
        // What setTextureTag named, or null.
        const char* tag = nullptr;
    };
    std::vector<TextureInfo> liveTextures() const;
    // Where linked programs are kept between runs; without one (or where the driver offers no program
    // binaries) every program is compiled.
    void setProgramCache(std::optional<ProgramBinaryCache> cache);
    std::int32_t programsCompiled() const;
    std::int32_t programsLoadedFromCache() const;

    VertexBufferHandle createVertexBuffer(std::int32_t numVertices, std::int32_t floatsPerVertex) override;
    void uploadVertexBuffer(VertexBufferHandle buffer, std::span<const float> data, std::int32_t startVertex,
                            std::int32_t numVertices) override;
    void disposeVertexBuffer(VertexBufferHandle buffer) override;
    void orphanVertexBuffer(VertexBufferHandle buffer) override;
    IndexBufferHandle createIndexBuffer(std::int32_t numIndices) override;
    void uploadIndexBuffer(IndexBufferHandle buffer, std::span<const std::uint16_t> data, std::int32_t startOffset,
                           std::int32_t count) override;
    void disposeIndexBuffer(IndexBufferHandle buffer) override;
    ProgramHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource) override;
    void disposeProgram(ProgramHandle program) override;
    void setProgram(ProgramHandle program) override;
    void setVertexConstants(std::int32_t firstRegister, const float* data, std::int32_t count) override;
    void setFragmentConstants(std::int32_t firstRegister, const float* data, std::int32_t count) override;
    void setVertexAttribute(std::int32_t index, VertexBufferHandle buffer, std::int32_t offset,
                            VertexFormat format) override;
    void clearVertexAttribute(std::int32_t index) override;
    TextureHandle createTexture(std::int32_t width, std::int32_t height, TextureFormat format,
                                bool optimizeForRenderToTexture, std::int32_t mipLevels = 1) override;
    TextureHandle createRectangleTexture(std::int32_t width, std::int32_t height, TextureFormat format,
                                         bool optimizeForRenderToTexture) override;
    bool supportsRectangleTextures() const override { return true; }
    bool isRectangleTexture(TextureHandle texture) const override;
    bool hasTexture(TextureHandle texture) const override;
    void uploadTexture(TextureHandle texture, std::int32_t mipLevel, std::int32_t width, std::int32_t height,
                       std::span<const std::uint8_t> rgba) override;
    void uploadBitmap(TextureHandle texture, std::int32_t mipLevel, std::int32_t width, std::int32_t height,
                      const BitmapData& bitmap, bool premultiply) override;
    // Blocks this context decodes (see decodesEtc2) are decoded ahead on a thread of the context's own.
    void prepareCompressedTexture(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes,
                                  std::size_t offset) override;
    // Compressed uploads whose blocks were decoded ahead.
    std::int64_t uploadsDecodedAhead() const;
    // ETC2 goes to the GPU as it is; DXT too where S3TC is offered, else decoded to RGBA here.
    bool uploadCompressedTexture(TextureHandle texture, std::span<const std::uint8_t> bytes,
                                 std::size_t offset) override;
    void disposeTexture(TextureHandle texture) override;
    void setTextureTag(TextureHandle texture, const char* tag) override;
    void setTexture(TextureHandle texture, const SamplerState& sampler) override;
    void setBlendFactors(BlendFactor source, BlendFactor destination) override;
    void setScissorRectangle(std::optional<ScissorRect> rect) override;
    void setRenderToTexture(TextureHandle texture, std::int32_t antiAlias = 0) override;
    void clear(double red, double green, double blue, double alpha, double depth = 1.0,
               std::uint32_t stencil = 0) override;
    void drawTriangles(IndexBufferHandle indices, std::int32_t firstIndex, std::int32_t numTriangles) override;
    void present() override;
    PixelBuffer readBackBuffer() override;

private:
    struct State;
    explicit GlesContext(std::unique_ptr<State> state);
    // Compiles and links (or loads from the program cache); throws std::runtime_error with the driver's log.
    unsigned linkProgram(const std::string& wrappedVertex, const std::string& fragmentSource);
    void disposeLinked(unsigned name);

    std::unique_ptr<State> m_state;
};

} // namespace kv::platform
