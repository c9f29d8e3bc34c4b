#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Numbers.h"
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
    // Swaps the states of two particles in place and says whether it could (false when either is of a type it
    // does not know). The dead are moved behind the living this way rather than by swapping the slots'
    // pointers: slots then keep the memory order they were made in, so ageing walks memory forwards instead of
    // jumping to wherever earlier deaths left each particle.
    virtual bool swapParticleStates(Particle& first, Particle& second);
    virtual void raiseCapacity(std::int32_t byAmount);
    virtual void createProgram();
    // Ages the living particles and writes their quads (the dead are swapped behind the living); returns how
    // many slots it walked. A derived class whose advanceParticle is final overrides it with
    // ageParticlesWith and a direct call, so the hot loop makes no virtual call per particle.
    virtual std::int32_t ageParticles(double passedTime);
    template <class Advance>
    std::int32_t ageParticlesWith(double passedTime, Advance advance);

    bool initialized() const { return m_initialized; }
    // Where the pending first capacity of init comes from; derived classes may set it before init.
    std::int32_t m_initialCapacity = 128;

private:
    void emit(double passedTime);
    void dispatchComplete();
    // Out of line: the header only declares Texture.
    double textureWidth() const;
    double textureHeight() const;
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

// The ageing loop and the quad writing live here, inline, so that the loop of a derived system inlines its
// own advanceParticle and the vertex writing alike.
template <class Advance>
std::int32_t ParticleSystem::ageParticlesWith(double passedTime, Advance advance)
{
    // A particle of the emitter spans four cache lines; fetch a few particles ahead of the walk.
    constexpr std::int32_t prefetchAhead = 4;
    const double textureWidth = this->textureWidth();
    const double textureHeight = this->textureHeight();
    std::int32_t i = 0;
    while (i < m_numParticles) {
        if (i + prefetchAhead < m_numParticles) {
            const char* bytes =
                reinterpret_cast<const char*>(m_particles[static_cast<std::size_t>(i + prefetchAhead)].get());
            for (int line = 0; line < 4; ++line)
                __builtin_prefetch(bytes + line * 64);
        }
        Particle& particle = *m_particles[static_cast<std::size_t>(i)];
        if (particle.currentTime < particle.totalTime) {
            advance(particle, passedTime);
            writeQuad(i, particle, textureWidth, textureHeight);
            ++i;
            continue;
        }
        const std::int32_t last = m_numParticles - 1;
        if (i != last) {
            Particle& other = *m_particles[static_cast<std::size_t>(last)];
            if (!swapParticleStates(particle, other))
                std::swap(m_particles[static_cast<std::size_t>(i)], m_particles[static_cast<std::size_t>(last)]);
        }
        --m_numParticles;
        if (m_numParticles == 0 && m_emissionTime == 0)
            dispatchComplete();
    }
    return i;
}

inline void ParticleSystem::writeQuad(std::int32_t slot, const Particle& particle, double textureWidth,
                                      double textureHeight)
{
    // The vertex data's own lower limit, so that a quad never vanishes from the colour maths by accident.
    constexpr double minAlpha = 0.001;
    const double x = particle.x;
    const double y = particle.y;
    // Whole-pixel half sizes keep the quads from shimmering.
    const double hw = base::toInt32Clamped(textureWidth * particle.scale) >> 1;
    const double hh = base::toInt32Clamped(textureHeight * particle.scale) >> 1;
    double alpha = particle.alpha;
    if (!(alpha >= minAlpha))
        alpha = minAlpha;
    else if (alpha > 1.0)
        alpha = 1.0;
    const std::uint32_t color = particle.color;
    const float red = static_cast<float>((color >> 16) & 0xFF) * (1.0f / 255.0f);
    const float green = static_cast<float>((color >> 8) & 0xFF) * (1.0f / 255.0f);
    const float blue = static_cast<float>(color & 0xFF) * (1.0f / 255.0f);
    const auto a = static_cast<float>(alpha);

    float corners[8];
    const double rotation = particle.rotation;
    if (rotation == 0 || std::isnan(rotation)) {
        corners[0] = static_cast<float>(x - hw);
        corners[1] = static_cast<float>(y - hh);
        corners[2] = static_cast<float>(x + hw);
        corners[3] = static_cast<float>(y - hh);
        corners[4] = static_cast<float>(x - hw);
        corners[5] = static_cast<float>(y + hh);
        corners[6] = static_cast<float>(x + hw);
        corners[7] = static_cast<float>(y + hh);
    } else {
        // Single precision is plenty for a corner offset of a few hundred pixels, and far cheaper.
        const auto angle = static_cast<float>(rotation);
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const double cw = c * hw;
        const double ch = c * hh;
        const double sw = s * hw;
        const double sh = s * hh;
        corners[0] = static_cast<float>(x - cw + sh);
        corners[1] = static_cast<float>(y - sw - ch);
        corners[2] = static_cast<float>(x + cw + sh);
        corners[3] = static_cast<float>(y + sw - ch);
        corners[4] = static_cast<float>(x - cw - sh);
        corners[5] = static_cast<float>(y - sw + ch);
        corners[6] = static_cast<float>(x + cw - sh);
        corners[7] = static_cast<float>(y + sw + ch);
    }
    constexpr int stride = VertexData::ELEMENTS_PER_VERTEX;
    float* vertex = m_vertexData.rawData().data() + static_cast<std::size_t>(slot) * 4 * stride;
    for (int k = 0; k < 4; ++k, vertex += stride) {
        vertex[0] = corners[2 * k];
        vertex[1] = corners[2 * k + 1];
        vertex[2] = red;
        vertex[3] = green;
        vertex[4] = blue;
        vertex[5] = a;
    }
}

} // namespace kv::scene
