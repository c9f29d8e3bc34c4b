#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/gpu/GpuContext.h"

namespace kv::platform {

// What a RecordingGpuContext has seen since its counters were last reset.
struct GpuCounters {
    std::int64_t drawCalls = 0;
    std::int64_t triangles = 0;
    std::int64_t vertexUploads = 0;
    std::int64_t verticesUploaded = 0;
    std::int64_t indexUploads = 0;
    std::int64_t textureUploads = 0;
    std::int64_t compressedUploads = 0;
    std::int64_t buffersCreated = 0;
    std::int64_t texturesCreated = 0;
    std::int64_t programsCreated = 0;
    std::int64_t programChanges = 0;
    std::int64_t textureChanges = 0;
    std::int64_t blendChanges = 0;
    std::int64_t scissorChanges = 0;
    std::int64_t renderTargetChanges = 0;
    std::int64_t constantUploads = 0;
    std::int64_t clears = 0;
    std::int64_t presents = 0;
    std::int64_t backBufferConfigurations = 0;
    // Calls naming a handle this context never made or has disposed (or made before a loss): a fault of the caller.
    std::int64_t staleHandleUses = 0;
    // Calls made while the context was lost; they are ignored.
    std::int64_t callsWhileLost = 0;
};

// A decorator that counts what the scene graph asks of the GPU, for tests and benchmarks. It forwards every call
// to the context it wraps; with none it is a null device that only counts (read-backs are transparent black).
// Changes of state count only when the state really changes (a program set twice is one change).
class RecordingGpuContext final : public GpuContext {
public:
    explicit RecordingGpuContext(std::unique_ptr<GpuContext> inner = nullptr, std::int32_t width = 400,
                                 std::int32_t height = 300);

    const GpuCounters& counters() const { return m_counters; }
    void resetCounters() { m_counters = GpuCounters{}; }
    GpuContext* inner() const { return m_inner.get(); }
    // The state last set, for tests.
    BlendFactor sourceFactor() const { return m_source; }
    BlendFactor destinationFactor() const { return m_destination; }
    const std::optional<ScissorRect>& scissor() const { return m_scissor; }
    TextureHandle renderTarget() const { return m_renderTarget; }
    // The colour of the last clear: red, green, blue, alpha.
    const std::array<double, 4>& lastClear() const { return m_lastClear; }
    // Textures made and not yet disposed (a loss forgets them all).
    std::size_t liveTextures() const { return m_textures.size(); }
    void setSupportsRectangleTextures(bool value) { m_rectangleTextures = value; }
    // The anti-aliasing level of the last back-buffer configuration.
    std::int32_t backBufferAntiAlias() const { return m_antiAlias; }
    // Without an inner context, the profile this one reports.
    void setProfile(std::optional<std::string> value) { m_profile = std::move(value); }

    std::string driverInfo() const override;
    bool isLost() const override { return m_lost; }
    void loseContext() override;
    void restoreContext() override;
    void setEnableErrorChecking(bool value) override;
    bool enableErrorChecking() const override;
    std::optional<std::string> profile() const override;

    void configureBackBuffer(std::int32_t width, std::int32_t height, std::int32_t antiAlias) override;
    std::int32_t backBufferWidth() const override { return m_width; }
    std::int32_t backBufferHeight() const override { return m_height; }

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
    bool supportsRectangleTextures() const override;
    bool isRectangleTexture(TextureHandle texture) const override;
    bool hasTexture(TextureHandle texture) const override { return m_textures.count(texture.id) != 0; }
    void uploadTexture(TextureHandle texture, std::int32_t mipLevel, std::int32_t width, std::int32_t height,
                       std::span<const std::uint8_t> rgba) override;
    void prepareCompressedTexture(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes,
                                  std::size_t offset) override;
    void uploadBitmap(TextureHandle texture, std::int32_t mipLevel, std::int32_t width, std::int32_t height,
                      const BitmapData& bitmap, bool premultiply) override;
    // Without a device the file is still parsed, so a malformed one fails here as it would on the GPU.
    bool uploadCompressedTexture(TextureHandle texture, std::span<const std::uint8_t> bytes,
                                 std::size_t offset) override;
    void disposeTexture(TextureHandle texture) override;
    void setTextureTag(TextureHandle texture, const char* tag) override
    {
        if (m_inner)
            m_inner->setTextureTag(texture, tag);
    }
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
    // Handles are the inner context's (our own numbers without one); the live sets catch stale ones.
    bool usable();
    bool known(const std::unordered_set<std::uint32_t>& live, std::uint32_t id);
    bool knownTexture(std::uint32_t id);

    std::unique_ptr<GpuContext> m_inner;
    GpuCounters m_counters;
    bool m_lost = false;
    std::int32_t m_width;
    std::int32_t m_height;
    std::int32_t m_antiAlias = 0;
    bool m_errorChecking = false;
    std::optional<std::string> m_profile;
    std::unordered_set<std::uint32_t> m_vertexBuffers;
    std::unordered_set<std::uint32_t> m_indexBuffers;
    std::unordered_set<std::uint32_t> m_programs;
    std::unordered_map<std::uint32_t, bool> m_textures; // id -> rectangle texture
    bool m_rectangleTextures = true;
    std::uint32_t m_nextId = 0;
    ProgramHandle m_program;
    TextureHandle m_texture;
    SamplerState m_sampler;
    BlendFactor m_source = BlendFactor::ONE;
    BlendFactor m_destination = BlendFactor::ONE_MINUS_SOURCE_ALPHA;
    std::optional<ScissorRect> m_scissor;
    TextureHandle m_renderTarget;
    std::array<double, 4> m_lastClear{};
};

} // namespace kv::platform
