#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GpuTypes.h"
#include "scene/core/RenderHost.h"
#include "scene_events/geom/Matrix.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::platform {
class GpuContext;
}

namespace kv::scene {

class DisplayObject;
class QuadBatch;
class RenderSupport;
class Stage;
class Texture;

// Post-processes how one display object looks: the object is drawn into a pass texture, full-quad shader passes
// run over it (ping-ponging between two textures), and the last pass draws into the back buffer in place of the
// object, below it or above it (mode), or into a cache texture that later frames draw as one quad batch.
//
// Pass textures are power-of-two sized, at least MIN_TEXTURE_SIZE pixels a side, and reused while the size
// stays; programs are shared by name in the render host's registry. A concrete filter supplies createPrograms
// and activate and calls init() at the end of its constructor (a base constructor cannot reach the overrides).
// After a new GPU context the filter forgets its buffers and textures, registers its programs again and, when
// cached, fills the cache again at the next render.
class FragmentFilter {
public:
    static constexpr std::int32_t MIN_TEXTURE_SIZE = 64;
    static constexpr bool PMA = true;
    // Position in attribute 0, texture coordinates in 1; vc[0..3] the model-view-projection rows; fs0 the input.
    static const char* const STD_VERTEX_SHADER;
    static const char* const STD_FRAGMENT_SHADER;

    virtual ~FragmentFilter();
    FragmentFilter(const FragmentFilter&) = delete;
    FragmentFilter& operator=(const FragmentFilter&) = delete;

    virtual void dispose();
    virtual void onContextCreated();
    // Draws the object through the filter in its mode, under the model-view matrix the caller set up.
    virtual void render(DisplayObject& object, RenderSupport& support, double parentAlpha);
    // The cache itself when there is one, else a new batch (owned by the caller) with the output in the
    // object's own coordinates. base::Error "Filtered object must be on the stage." off the stage.
    virtual std::shared_ptr<QuadBatch> compile(DisplayObject& object);

    // The passes run once at the next render; later renders draw the result.
    void cache();
    void clearCache();
    // Disposes the pass textures and the cache (its object left the stage); a cache is filled again at the next
    // render, the pass textures are made again there.
    void releaseTextures();
    bool isCached() const { return m_cache || m_cacheRequested; }

    double resolution() const { return m_resolution; }
    // ArgumentError "Resolution must be > 0"; takes effect at the next render.
    void setResolution(double value);
    // A FragmentFilterMode name; any other name draws as "replace".
    const std::string& mode() const { return m_mode; }
    void setMode(std::string value) { m_mode = std::move(value); }
    double offsetX() const { return m_offsetX; }
    void setOffsetX(double value) { m_offsetX = value; }
    double offsetY() const { return m_offsetY; }
    void setOffsetY(double value) { m_offsetY = value; }
    double marginX() const { return m_marginX; }
    double marginY() const { return m_marginY; }
    std::int32_t numPasses() const { return m_numPasses; }

    // The pass textures (empty until the passes first run), for tests and the overlay.
    const std::vector<std::shared_ptr<Texture>>& passTextures() const { return m_passTextures; }
    const std::shared_ptr<QuadBatch>& cachedBatch() const { return m_cache; }

    // The area filtered, in stage coordinates, and that area grown to power-of-two texture sizes at `scale`
    // (pixels per point). The stage or the root instance's root object is filtered whole, without margins.
    void calculateBounds(DisplayObject& object, Stage& stage, double scale, bool intersectWithStage,
                         Rectangle& resultRect, Rectangle& resultPotRect) const;

protected:
    // ArgumentError "At least one pass is required." for numPasses < 1; the resolution is not checked here.
    explicit FragmentFilter(std::int32_t numPasses = 1, double resolution = 1.0);
    // Registers the programs and starts listening for new contexts; the last step of a concrete constructor.
    void init();

    // base::Error "Method has to be implemented in subclass!" in the base.
    virtual void createPrograms();
    virtual void activate(std::int32_t pass, platform::GpuContext& context, Texture& texture);
    virtual void deactivate(std::int32_t /*pass*/, platform::GpuContext& /*context*/, Texture& /*texture*/) { }
    // A program from the two sources (empty: the standard one), for subclasses that keep theirs unregistered.
    platform::ProgramHandle assembleShaders(const std::string& fragmentShader = {},
                                            const std::string& vertexShader = {});

    void setMarginX(double value) { m_marginX = value; }
    void setMarginY(double value) { m_marginY = value; }
    // Not checked: callers keep it at least 1.
    void setNumPasses(std::int32_t value) { m_numPasses = value; }
    std::int32_t vertexPosAtID() const { return m_vertexPosAtID; }
    void setVertexPosAtID(std::int32_t value) { m_vertexPosAtID = value; }
    std::int32_t texCoordsAtID() const { return m_texCoordsAtID; }
    void setTexCoordsAtID(std::int32_t value) { m_texCoordsAtID = value; }
    std::int32_t baseTextureID() const { return m_baseTextureID; }
    void setBaseTextureID(std::int32_t value) { m_baseTextureID = value; }
    std::int32_t mvpConstantID() const { return m_mvpConstantID; }
    void setMvpConstantID(std::int32_t value) { m_mvpConstantID = value; }

private:
    std::shared_ptr<QuadBatch> renderPasses(DisplayObject& object, RenderSupport& support, double parentAlpha,
                                            bool intoCache);
    void updateBuffers(platform::GpuContext& context, const Rectangle& bounds);
    void updatePassTextures(std::int32_t width, std::int32_t height, double scale);
    Texture& getPassTexture(std::int32_t pass) { return *m_passTextures[static_cast<std::size_t>(pass % 2)]; }
    void disposePassTextures();
    void disposeCache();
    void forgetBuffers();
    void releaseRetired();

    std::int32_t m_vertexPosAtID = 0;
    std::int32_t m_texCoordsAtID = 1;
    std::int32_t m_baseTextureID = 0;
    std::int32_t m_mvpConstantID = 0;
    std::int32_t m_numPasses;
    bool m_cacheRequested = false;
    std::vector<std::shared_ptr<Texture>> m_passTextures;
    std::string m_mode = "replace";
    // x, y, u, v for each corner; the texture coordinates never change.
    std::array<float, 16> m_vertexData{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1};
    platform::VertexBufferHandle m_vertexBuffer;
    static constexpr std::array<std::uint16_t, 6> kIndexData{0, 1, 2, 1, 3, 2};
    platform::IndexBufferHandle m_indexBuffer;
    // The host and context generation the buffers were made on; a stale pair is made again.
    HostLink m_bufferHost;
    HostLink m_listenerHost;
    std::shared_ptr<QuadBatch> m_cache;
    // What a new context made stale, kept until the next render (see onContextCreated).
    std::vector<std::shared_ptr<Texture>> m_retiredTextures;
    std::shared_ptr<QuadBatch> m_retiredCache;
    Matrix m_projMatrix;
    double m_resolution;
    double m_marginX = 0;
    double m_marginY = 0;
    double m_offsetX = 0;
    double m_offsetY = 0;
};

} // namespace kv::scene
