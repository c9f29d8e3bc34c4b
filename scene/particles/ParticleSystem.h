#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gpu/GpuTypes.h"
#include "scene/animation/IAnimatable.h"
#include "scene/core/QuadBuffers.h"
#include "scene/core/RenderHost.h"
#include "scene/display/DisplayObject.h"
#include "scene/particles/Particle.h"
#include "scene/utils/VertexData.h"

namespace kv::scene {

class Texture;

// Emits, ages and draws up to MAX_CAPACITY particles: quads of one texture drawn with one program, one pair of
// blend factors and one draw call. Add it to a juggler to make it move; every advanceTime ages the living
// particles (the dead are swapped behind them), emits new ones at the emission rate while the emission time
// lasts and writes the living quads into the vertex data that render uploads and draws. When the last particle
// dies while nothing is being emitted, the system dispatches "complete".
//
// Slots 0 … numParticles − 1 hold the living particles, the rest are idle ones ready for reuse; slots, their
// quads and indices are made once and never freed, and the capacity grows by doubling up to maxCapacity.
//
// Construction is two-phase so that createParticle reaches a derived class: use create, or make<T>(…) for a
// derived class; both need a current render host with a context. The program is registered on the host
// as "ext.ParticleSystem.<format>/<first letter of smoothing>[+mm]" and shared by every system that uses it.
class ParticleSystem : public DisplayObject, public IAnimatable {
public:
    static constexpr std::int32_t MAX_CAPACITY = 8192;
    static constexpr double EMIT_UNTIL_STOPPED = std::numeric_limits<double>::max();

    // ArgumentError "texture must not be null"; ArgumentError for a blend factor name that is not one.
    ParticleSystem(std::shared_ptr<Texture> texture, double emissionRate, std::int32_t initialCapacity = 128,
                   std::int32_t maxCapacity = MAX_CAPACITY, std::string_view blendFactorSource = {},
                   std::string_view blendFactorDest = {});
    ~ParticleSystem() override;

    static std::shared_ptr<ParticleSystem> create(std::shared_ptr<Texture> texture, double emissionRate,
                                                  std::int32_t initialCapacity = 128,
                                                  std::int32_t maxCapacity = MAX_CAPACITY,
                                                  std::string_view blendFactorSource = {},
                                                  std::string_view blendFactorDest = {});
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args)
    {
        auto system = std::make_shared<T>(std::forward<Args>(args)...);
        system->init();
        return system;
    }

    // The second phase: builds the program and the first slots and listens for new contexts. Runs once.
    virtual void init();

    void dispose() override;
    using DisplayObject::getBounds;
    // The system's origin in targetSpace, as a rectangle of size 0: particles do not count.
    void getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const override;
    void render(RenderSupport& support, double parentAlpha) override;

    virtual void start(double duration = EMIT_UNTIL_STOPPED);
    virtual void stop(bool clearParticles = false);
    // Every living particle becomes idle at once, without "complete".
    virtual void clear();
    void advanceTime(double passedTime) override;
    // Makes up to `count` particles living at once, each advanced by a random part of its life.
    virtual void populate(std::int32_t count);

    virtual bool isEmitting() const;
    std::int32_t capacity() const { return m_vertexData.numVertices() / 4; }
    std::int32_t numParticles() const { return m_numParticles; }
    std::int32_t maxCapacity() const { return m_maxCapacity; }
    // Clamped to 0 … MAX_CAPACITY; the capacity never shrinks.
    virtual void setMaxCapacity(std::int32_t value);
    double emissionRate() const { return m_emissionRate; }
    // Anything but a positive finite rate emits nothing.
    virtual void setEmissionRate(double value) { m_emissionRate = value; }
    double emitterX() const { return m_emitterX; }
    virtual void setEmitterX(double value) { m_emitterX = value; }
    double emitterY() const { return m_emitterY; }
    virtual void setEmitterY(double value) { m_emitterY = value; }
    const std::string& blendFactorSource() const { return m_blendFactorSource; }
    // An empty name goes back to the default for the texture.
    virtual void setBlendFactorSource(std::string_view value);
    const std::string& blendFactorDestination() const { return m_blendFactorDestination; }
    virtual void setBlendFactorDestination(std::string_view value);
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    // Refits every slot's texture coordinates to the new texture and makes the program again.
    virtual void setTexture(std::shared_ptr<Texture> value);
    const std::string& smoothing() const { return m_smoothing; }
    // Takes effect when the program is made again (texture change or new context).
    virtual void setSmoothing(std::string_view value) { m_smoothing = value; }

    const std::string& programName() const { return m_programName; }
    // Names used by the blend factor properties, and their GPU values; false for an unknown name.
    static bool toBlendFactor(std::string_view name, platform::BlendFactor& result);
    // The particle in `slot` (living or idle), for tests and derived classes.
    Particle& particleAt(std::int32_t slot) { return *m_particles[static_cast<std::size_t>(slot)]; }
    const VertexData& vertexData() const { return m_vertexData; }
    // Slots the GPU buffers were made for (0 without buffers).
    std::int32_t bufferCapacity() const { return m_bufferCapacity; }

protected:
    virtual void onContextCreated();
    virtual std::unique_ptr<Particle> createParticle();
    virtual void initParticle(Particle& particle);
    virtual void advanceParticle(Particle& particle, double passedTime);
    virtual void raiseCapacity(std::int32_t byAmount);
    virtual void createProgram();

    bool initialized() const { return m_initialized; }
    // Where the pending first capacity of init comes from; derived classes may set it before init.
    std::int32_t m_initialCapacity = 128;

private:
    void emit(double passedTime);
    void writeQuad(std::int32_t slot, const Particle& particle, double textureWidth, double textureHeight);
    void adjustTexCoords(std::int32_t fromSlot, std::int32_t toSlot);
    void createBuffers();
    void destroyBuffers();
    void listenForContexts();
    void updateDefaultBlendFactorSource();

    std::shared_ptr<Texture> m_texture;
    std::vector<std::unique_ptr<Particle>> m_particles;
    double m_frameTime = 0;
    platform::ProgramHandle m_program;
    std::string m_programName;
    platform::SamplerState m_sampler;
    VertexData m_vertexData;
    QuadBuffers m_buffers;
    // Slots the GPU buffers hold; draws and uploads never go past it.
    std::int32_t m_bufferCapacity = 0;
    std::vector<std::uint16_t> m_indices;
    std::int32_t m_numParticles = 0;
    std::int32_t m_maxCapacity = MAX_CAPACITY;
    double m_emissionRate = 0;
    double m_emissionTime = 0;
    double m_emitterX = 0;
    double m_emitterY = 0;
    bool m_premultipliedAlpha = false;
    std::string m_blendFactorSource;
    std::string m_blendFactorDestination;
    // Whether the source factor was chosen by the caller rather than derived from the texture.
    bool m_blendFactorSourceGiven = false;
    platform::BlendFactor m_sourceFactor = platform::BlendFactor::ONE;
    platform::BlendFactor m_destinationFactor = platform::BlendFactor::ONE_MINUS_SOURCE_ALPHA;
    std::string m_smoothing = "bilinear";
    bool m_initialized = false;
    HostLink m_listenerHost;
    HostLink m_programHost;
};

} // namespace kv::scene
