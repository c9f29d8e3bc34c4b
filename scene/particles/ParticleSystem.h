#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Numbers.h"
#include "platform/gpu/GpuTypes.h"
#include "scene/animation/IAnimatable.h"
#include "scene/core/QuadBuffers.h"
#include "scene/core/RenderHost.h"
#include "scene/display/DisplayObject.h"
#include "scene/particles/Particle.h"
#include "scene/particles/SinCos.h"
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
    // The same walk handing the living to `pair` two at a time (to `one` when a single one is left), for a
    // derived class that ages two particles in the lanes of one vector.
    template <class AdvanceOne, class AdvancePair>
    std::int32_t ageParticlesInPairs(double passedTime, AdvanceOne one, AdvancePair pair);
#if defined(__SSE2__)
    // What a pair of particles draws with, the first in the low lane (colour channels as bytes 0 … 255). A pair
    // advance that returns them, rather than nothing, has its quads written from them directly.
    struct QuadLanes {
        __m128d x;
        __m128d y;
        __m128d scale;
        __m128d rotation;
        __m128d alpha;
        __m128i red;
        __m128i green;
        __m128i blue;
    };
    // The quads of two particles from their lanes (the particles themselves for the sizes writeQuad clamps).
    void writeQuadPair(std::int32_t slot, const QuadLanes& lanes, const Particle& first, const Particle& second,
                       double textureWidth, double textureHeight);
#endif

    bool initialized() const { return m_initialized; }
    // Where the pending first capacity of init comes from; derived classes may set it before init.
    std::int32_t m_initialCapacity = 128;

private:
    // Makes `slot` hold a living particle, the dead it finds there going behind the living; false when no
    // living particle is left from `slot` on.
    bool settleLiving(std::int32_t slot);
    void prefetchParticle(std::int32_t slot) const;
    void emit(double passedTime);
    void dispatchComplete();
    // Out of line: the header only declares Texture.
    double textureWidth() const;
    double textureHeight() const;
    void writeQuad(std::int32_t slot, const Particle& particle, double textureWidth, double textureHeight);
    // The quads of `first` in `slot` and `second` in the slot after it, as writeQuad writes them.
    void writeQuads(std::int32_t slot, const Particle& first, const Particle& second, double textureWidth,
                    double textureHeight);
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

#if defined(__SSE2__)
namespace particle_quads {

// The four corners of a quad centred at [x, y] with half sizes [hw, hh], upright or turned by [cos, sin]: the
// centre -/+ (c hw, s hw) +/- (s hh, -c hh), summed in that order.
inline void quadCorners(__m128d centre, __m128d half, bool upright, __m128d turn, __m128 corners[4])
{
    if (upright) {
        const __m128 leftTop = _mm_cvtpd_ps(_mm_sub_pd(centre, half));
        const __m128 rightBottom = _mm_cvtpd_ps(_mm_add_pd(centre, half));
        corners[0] = leftTop;
        corners[1] = _mm_move_ss(leftTop, rightBottom);
        corners[2] = _mm_move_ss(rightBottom, leftTop);
        corners[3] = rightBottom;
        return;
    }
    const __m128d across = _mm_mul_pd(turn, _mm_unpacklo_pd(half, half));
    const __m128d down =
        _mm_xor_pd(_mm_mul_pd(_mm_shuffle_pd(turn, turn, 1), _mm_unpackhi_pd(half, half)), _mm_setr_pd(0.0, -0.0));
    const __m128d back = _mm_sub_pd(centre, across);
    const __m128d ahead = _mm_add_pd(centre, across);
    corners[0] = _mm_cvtpd_ps(_mm_add_pd(back, down));
    corners[1] = _mm_cvtpd_ps(_mm_add_pd(ahead, down));
    corners[2] = _mm_cvtpd_ps(_mm_sub_pd(back, down));
    corners[3] = _mm_cvtpd_ps(_mm_sub_pd(ahead, down));
}

// Each vertex is two stores: its corner with [r, g] (the low half of `tint`), then [b, a]; the texture
// coordinates stay as they were made.
inline void storeQuad(float* vertex, const __m128 corners[4], __m128 tint, __m128 rest)
{
    for (int k = 0; k < 4; ++k, vertex += VertexData::ELEMENTS_PER_VERTEX) {
        _mm_storeu_ps(vertex, _mm_movelh_ps(corners[k], tint));
        _mm_storel_pi(reinterpret_cast<__m64*>(vertex + 4), rest);
    }
}

} // namespace particle_quads
#endif

// The ageing loop and the quad writing live here, inline, so that the loop of a derived system inlines its
// own advanceParticle and the vertex writing alike.
inline void ParticleSystem::prefetchParticle(std::int32_t slot) const
{
    // A particle of the emitter spans four cache lines; fetch a few particles ahead of the walk.
    if (slot < m_numParticles) {
        const char* bytes = reinterpret_cast<const char*>(m_particles[static_cast<std::size_t>(slot)].get());
        for (int line = 0; line < 4; ++line)
            __builtin_prefetch(bytes + line * 64);
    }
}

inline bool ParticleSystem::settleLiving(std::int32_t slot)
{
    while (slot < m_numParticles) {
        Particle& particle = *m_particles[static_cast<std::size_t>(slot)];
        if (particle.currentTime < particle.totalTime)
            return true;
        const std::int32_t last = m_numParticles - 1;
        if (slot != last) {
            Particle& other = *m_particles[static_cast<std::size_t>(last)];
            if (!swapParticleStates(particle, other))
                std::swap(m_particles[static_cast<std::size_t>(slot)], m_particles[static_cast<std::size_t>(last)]);
        }
        --m_numParticles;
        // A listener may make particles again: the walk goes on through them.
        if (m_numParticles == 0 && m_emissionTime == 0)
            dispatchComplete();
    }
    return false;
}

template <class Advance>
std::int32_t ParticleSystem::ageParticlesWith(double passedTime, Advance advance)
{
    constexpr std::int32_t prefetchAhead = 4;
    const double textureWidth = this->textureWidth();
    const double textureHeight = this->textureHeight();
    std::int32_t i = 0;
    while (settleLiving(i)) {
        prefetchParticle(i + prefetchAhead);
        Particle& particle = *m_particles[static_cast<std::size_t>(i)];
        advance(particle, passedTime);
        writeQuad(i, particle, textureWidth, textureHeight);
        ++i;
    }
    return i;
}

template <class AdvanceOne, class AdvancePair>
std::int32_t ParticleSystem::ageParticlesInPairs(double passedTime, AdvanceOne one, AdvancePair pair)
{
    const double textureWidth = this->textureWidth();
    const double textureHeight = this->textureHeight();
    std::int32_t i = 0;
    // Ageing one particle never changes whether another lives, so settling the second slot of a pair before
    // ageing the first leaves the slots as the walk one at a time does.
    while (settleLiving(i)) {
        Particle& first = *m_particles[static_cast<std::size_t>(i)];
        if (!settleLiving(i + 1)) {
            one(first, passedTime);
            writeQuad(i, first, textureWidth, textureHeight);
            return i + 1;
        }
        Particle& second = *m_particles[static_cast<std::size_t>(i + 1)];
        using Result = decltype(pair(first, second, passedTime));
#if defined(__SSE2__)
        if constexpr (std::is_same_v<Result, QuadLanes>) {
            writeQuadPair(i, pair(first, second, passedTime), first, second, textureWidth, textureHeight);
        } else
#endif
        {
            pair(first, second, passedTime);
            writeQuads(i, first, second, textureWidth, textureHeight);
        }
        i += 2;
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
    const double width = textureWidth * particle.scale;
    const double height = textureHeight * particle.scale;
    // Inside the 32-bit range (the usual case) a plain conversion; outside it, or NaN, the clamping one.
    const double hw = (width > -2147483648.0 && width < 2147483647.0 ? static_cast<std::int32_t>(width)
                                                                     : base::toInt32Clamped(width)) >>
                      1;
    const double hh = (height > -2147483648.0 && height < 2147483647.0 ? static_cast<std::int32_t>(height)
                                                                       : base::toInt32Clamped(height)) >>
                      1;
    // NaN gives the lower limit (std::max keeps its first argument then).
    const double alpha = std::min(1.0, std::max(minAlpha, particle.alpha));
    const std::uint32_t color = particle.color;
    const float red = static_cast<float>((color >> 16) & 0xFF) * (1.0f / 255.0f);
    const float green = static_cast<float>((color >> 8) & 0xFF) * (1.0f / 255.0f);
    const float blue = static_cast<float>(color & 0xFF) * (1.0f / 255.0f);
    const auto a = static_cast<float>(alpha);
    constexpr int stride = VertexData::ELEMENTS_PER_VERTEX;
    float* vertex = m_vertexData.rawData().data() + static_cast<std::size_t>(slot) * 4 * stride;
    const double rotation = particle.rotation;
    // Zero and NaN are no rotation.
    const bool upright = !(rotation < 0 || rotation > 0);
#if defined(__SSE2__)
    __m128d turn = _mm_setzero_pd();
    if (!upright) {
        // Single precision is plenty for a corner offset of a few hundred pixels, and far cheaper.
        double s;
        double c;
        sinCos(static_cast<float>(rotation), s, c);
        turn = _mm_setr_pd(c, s);
    }
    __m128 corners[4];
    particle_quads::quadCorners(_mm_setr_pd(x, y), _mm_setr_pd(hw, hh), upright, turn, corners);
    particle_quads::storeQuad(vertex, corners, _mm_setr_ps(red, green, 0, 0), _mm_setr_ps(blue, a, 0, 0));
#else
    float corners[8];
    if (upright) {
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
        double s;
        double c;
        sinCos(static_cast<float>(rotation), s, c);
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
    for (int k = 0; k < 4; ++k, vertex += stride) {
        vertex[0] = corners[2 * k];
        vertex[1] = corners[2 * k + 1];
        vertex[2] = red;
        vertex[3] = green;
        vertex[4] = blue;
        vertex[5] = a;
    }
#endif
}

inline void ParticleSystem::writeQuads(std::int32_t slot, const Particle& first, const Particle& second,
                                       double textureWidth, double textureHeight)
{
#if defined(__SSE2__)
    QuadLanes lanes;
    lanes.x = _mm_setr_pd(first.x, second.x);
    lanes.y = _mm_setr_pd(first.y, second.y);
    lanes.scale = _mm_setr_pd(first.scale, second.scale);
    lanes.rotation = _mm_setr_pd(first.rotation, second.rotation);
    lanes.alpha = _mm_setr_pd(first.alpha, second.alpha);
    const __m128i colors = _mm_setr_epi32(static_cast<int>(first.color), static_cast<int>(second.color), 0, 0);
    const __m128i mask = _mm_set1_epi32(0xFF);
    lanes.red = _mm_and_si128(_mm_srli_epi32(colors, 16), mask);
    lanes.green = _mm_and_si128(_mm_srli_epi32(colors, 8), mask);
    lanes.blue = _mm_and_si128(colors, mask);
    writeQuadPair(slot, lanes, first, second, textureWidth, textureHeight);
#else
    writeQuad(slot, first, textureWidth, textureHeight);
    writeQuad(slot + 1, second, textureWidth, textureHeight);
#endif
}

#if defined(__SSE2__)
inline void ParticleSystem::writeQuadPair(std::int32_t slot, const QuadLanes& lanes, const Particle& first,
                                          const Particle& second, double textureWidth, double textureHeight)
{
    const __m128d width = _mm_mul_pd(_mm_set1_pd(textureWidth), lanes.scale);
    const __m128d height = _mm_mul_pd(_mm_set1_pd(textureHeight), lanes.scale);
    const __m128d low = _mm_set1_pd(-2147483648.0);
    const __m128d high = _mm_set1_pd(2147483647.0);
    const __m128d inRange = _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(width, low), _mm_cmplt_pd(width, high)),
                                       _mm_and_pd(_mm_cmpgt_pd(height, low), _mm_cmplt_pd(height, high)));
    // Sizes beyond the 32-bit range or NaN one at a time.
    if (_mm_movemask_pd(inRange) != 3) {
        writeQuad(slot, first, textureWidth, textureHeight);
        writeQuad(slot + 1, second, textureWidth, textureHeight);
        return;
    }
    // Zero and NaN are no rotation.
    const int turned = _mm_movemask_pd(
        _mm_or_pd(_mm_cmplt_pd(lanes.rotation, _mm_setzero_pd()), _mm_cmpgt_pd(lanes.rotation, _mm_setzero_pd())));
    __m128 sines = _mm_setzero_ps();
    __m128 cosines = _mm_setzero_ps();
    if (turned != 0)
        sinCos4(_mm_cvtpd_ps(lanes.rotation), sines, cosines);
    // [c, s] of each particle, in double as writeQuad multiplies them.
    const __m128 turns = _mm_unpacklo_ps(cosines, sines);
    const __m128d turnFirst = _mm_cvtps_pd(turns);
    const __m128d turnSecond = _mm_cvtps_pd(_mm_movehl_ps(turns, turns));
    // Whole-pixel half sizes: truncated, halved downwards; [hw, hh] of each particle.
    const __m128i halves =
        _mm_unpacklo_epi32(_mm_srai_epi32(_mm_cvttpd_epi32(width), 1), _mm_srai_epi32(_mm_cvttpd_epi32(height), 1));
    const __m128d halfFirst = _mm_cvtepi32_pd(halves);
    const __m128d halfSecond = _mm_cvtepi32_pd(_mm_srli_si128(halves, 8));
    // Alpha as writeQuad clamps it; NaN gives the lower limit.
    const __m128 alphas = _mm_cvtpd_ps(_mm_min_pd(_mm_max_pd(lanes.alpha, _mm_set1_pd(0.001)), _mm_set1_pd(1.0)));
    const __m128 toUnit = _mm_set1_ps(1.0f / 255.0f);
    const __m128 reds = _mm_mul_ps(_mm_cvtepi32_ps(lanes.red), toUnit);
    const __m128 greens = _mm_mul_ps(_mm_cvtepi32_ps(lanes.green), toUnit);
    const __m128 blues = _mm_mul_ps(_mm_cvtepi32_ps(lanes.blue), toUnit);
    // [r, g] and [b, a] of the first particle in the low half, of the second in the high half.
    const __m128 redGreen = _mm_unpacklo_ps(reds, greens);
    const __m128 blueAlpha = _mm_unpacklo_ps(blues, alphas);
    constexpr int stride = VertexData::ELEMENTS_PER_VERTEX;
    float* vertex = m_vertexData.rawData().data() + static_cast<std::size_t>(slot) * 4 * stride;
    const auto write = [&vertex](__m128d centre, __m128d half, bool upright, __m128d turn, __m128 tint, __m128 rest) {
        __m128 corners[4];
        particle_quads::quadCorners(centre, half, upright, turn, corners);
        particle_quads::storeQuad(vertex, corners, tint, rest);
        vertex += 4 * stride;
    };
    write(_mm_unpacklo_pd(lanes.x, lanes.y), halfFirst, (turned & 1) == 0, turnFirst, redGreen, blueAlpha);
    write(_mm_unpackhi_pd(lanes.x, lanes.y), halfSecond, (turned & 2) == 0, turnSecond,
          _mm_movehl_ps(redGreen, redGreen), _mm_movehl_ps(blueAlpha, blueAlpha));
}
#endif

} // namespace kv::scene
