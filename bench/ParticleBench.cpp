// Emitters holding 8,192 living particles, advanced one 60 Hz frame per iteration: ageing, the births that
// replace the dead, and the vertex writing (with and without rotating quads). "ns/particle" is the CPU time per
// living particle per frame (shown against 25 ns; the checked figure is the ratio to a hand-built fountain timed
// in turn, EmitterVsHandBuilt: the emitter must be no slower than it); "allocs/frame" must stay 0 after warm-up.
// FourSystems also draws the four on the recording backend (one draw call each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/CpuClock.h"
#include "bench/support/Targets.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/particles/EmitterParticleSystem.h"
#include "scene/textures/Texture.h"

using namespace kv::scene;

namespace {

constexpr double kTargetNs = 25.0;
constexpr double kTargetRatio = 1.0;
// Length of a frame in seconds, the step both fountains are advanced by.
constexpr double kFrame = 1.0 / 60.0;

// Writes the emitter configuration as XML; the flag changes the rotation values and nothing else.
// HandBuiltFountain repeats these numbers in its own code, so a change to life, speed, size,
// colour or gravity here has to be made there too, or the ratio would compare different work.
std::string fountain(bool rotating)
{
    const std::string rotation = rotating ? "<rotationStart value=\"0\"/><rotationStartVariance value=\"180\"/>"
                                            "<rotationEnd value=\"360\"/><rotationEndVariance value=\"90\"/>"
                                          : "<rotationStart value=\"0\"/><rotationStartVariance value=\"0\"/>"
                                            "<rotationEnd value=\"0\"/><rotationEndVariance value=\"0\"/>";
    return "<particleEmitterConfig><sourcePositionVariance x=\"20\" y=\"5\"/><gravity x=\"0\" y=\"80\"/>"
           "<emitterType value=\"0\"/><maxParticles value=\"8192\"/><particleLifeSpan value=\"2\"/>"
           "<particleLifespanVariance value=\"0.5\"/><startParticleSize value=\"16\"/>"
           "<startParticleSizeVariance value=\"4\"/><finishParticleSize value=\"4\"/>"
           "<FinishParticleSizeVariance value=\"1\"/><angle value=\"270\"/><angleVariance value=\"25\"/>" +
           rotation +
           "<speed value=\"120\"/><speedVariance value=\"30\"/><radialAcceleration value=\"5\"/>"
           "<radialAccelVariance value=\"1\"/><tangentialAcceleration value=\"3\"/>"
           "<tangentialAccelVariance value=\"1\"/><maxRadius value=\"0\"/><maxRadiusVariance value=\"0\"/>"
           "<minRadius value=\"0\"/><rotatePerSecond value=\"0\"/><rotatePerSecondVariance value=\"0\"/>"
           "<startColor red=\"1\" green=\"0.7\" blue=\"0.2\" alpha=\"1\"/>"
           "<startColorVariance red=\"0\" green=\"0.1\" blue=\"0.1\" alpha=\"0\"/>"
           "<finishColor red=\"1\" green=\"0\" blue=\"0\" alpha=\"0\"/>"
           "<finishColorVariance red=\"0\" green=\"0\" blue=\"0\" alpha=\"0\"/>"
           "<blendFuncSource value=\"770\"/><blendFuncDestination value=\"1\"/></particleEmitterConfig>";
}

struct Bench {
    // The context is declared before the host because the host is built with its address. Members
    // are destroyed in reverse order, so the systems go first and the context last.
    kv::platform::RecordingGpuContext context{nullptr, 1152, 768};
    RenderHost host{&context};
    std::vector<std::shared_ptr<EmitterParticleSystem>> systems;

    Bench(int count, bool rotating)
    {
        // The host is made current before the texture and the systems are created on it.
        host.makeCurrent();
        auto texture = Texture::empty(16, 16, true, false);
        for (int i = 0; i < count; ++i) {
            auto system = EmitterParticleSystem::create(fountain(rotating), texture);
            // Emitters stand 200 apart, at x = 200, 400, 600 and 800 for four systems. The first
            // one sits at (200, 600), where the hand-built fountain has its source.
            system->setEmitterX(200.0 + 200.0 * i);
            system->setEmitterY(600);
            // Full from the start, then long enough for births and deaths to settle into their steady rate.
            system->populate(ParticleSystem::MAX_CAPACITY);
            system->start();
            systems.push_back(system);
        }
        // 180 frames are 3 seconds, longer than the longest life of 2.5 seconds, so the particles
        // put in by populate have been replaced by normal births before measuring begins.
        for (int i = 0; i < 180; ++i)
            advance();
    }
    void advance()
    {
        for (auto& system : systems)
            system->advanceTime(kFrame);
    }
    // Summed over all systems. The callers that pass it to report read it once before their loop
    // and treat it as the count for each frame, which relies on the steady state reached in the
    // constructor.
    double living() const
    {
        double total = 0;
        for (const auto& system : systems)
            total += system->numParticles();
        return total;
    }
};

// Takes the allocations of the whole run and the particles of one frame. The time is divided by
// frames times particles: 100 frames of 8,192 particles make 819,200 particle steps.
void report(benchmark::State& state, std::uint64_t allocations, double particlesPerFrame)
{
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns/particle"] = kv::bench::nanosecondsPer(frames * particlesPerFrame);
    kv::bench::atMost(state, "ns/particle", kv::bench::Kind::Time, kTargetNs);
    state.counters["particles"] = particlesPerFrame;
    kv::bench::atMost(state, "allocs/frame", kv::bench::Kind::Count, 0, static_cast<double>(allocations) / frames);
    // Tests the total, not the average: a single allocation in 10,000 frames shows as only 0.0001
    // per frame but still fails the run.
    if (allocations != 0)
        state.SkipWithError("a frame allocated on the heap after warm-up");
}

// One emitter: arg 0 upright quads, arg 1 rotating quads.
void EmitterFrame(benchmark::State& state)
{
    Bench bench(1, state.range(0) != 0);
    const double living = bench.living();
    // Read after Bench has been built, so the setup and the 180 warm-up frames are not counted.
    const auto allocationsBefore = kv::bench::allocationCount();
    for (auto _ : state)
        bench.advance();
    report(state, kv::bench::allocationCount() - allocationsBefore, living);
}
BENCHMARK(EmitterFrame)->ArgName("rotating")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same fountain written by hand, the yardstick an emitter is checked against: plain particles in one array
// (no per-particle objects), the same births, motion, colour and size maths and the same vertex layout.
class HandBuiltFountain {
public:
    // Allocates both arrays at full size, with six floats for each of the four corners of a
    // particle, so advance needs no memory later. It then fills all slots and runs the same 180
    // warm-up frames as Bench.
    explicit HandBuiltFountain(bool rotating)
        : m_rotating(rotating)
        , m_particles(8192)
        , m_vertices(8192 * 4 * 6)
    {
        for (Particle& particle : m_particles) {
            born(particle);
            // Moves each new particle forward by a random part of its life, so that ages are
            // spread from the start. Born at the same age, they would die in waves and the work
            // per frame would swing.
            step(particle, random01() * particle.total);
        }
        m_count = 8192;
        for (int i = 0; i < 180; ++i)
            advance(kFrame);
    }

    // Ages and writes the living first, closing gaps as it goes, then adds the births that are
    // due. Living particles stay packed in slots 0 to m_count - 1, and their vertices lie in the
    // same slots.
    void advance(double time)
    {
        int i = 0;
        while (i < m_count) {
            Particle& particle = m_particles[static_cast<std::size_t>(i)];
            // step stops the age at the total life, so a particle is still written in the frame in
            // which it runs out and is removed in a later one.
            if (particle.current < particle.total) {
                step(particle, time);
                write(i, particle);
                ++i;
                continue;
            }
            // The last living particle fills the gap, so removal costs one copy and order is not
            // kept. The index stays where it is, because the particle moved in has not been
            // advanced yet.
            particle = m_particles[static_cast<std::size_t>(--m_count)];
        }
        // 8,192 particles living two seconds each: 4,096 births a second.
        m_owed += time * 4096;
        // A frame of 1/60 second owes about 68.27 births: 68 are made and the 0.27 is carried to
        // the next frame. Births also stop when all slots are taken.
        while (m_owed >= 1 && m_count < 8192) {
            Particle& particle = m_particles[static_cast<std::size_t>(m_count)];
            born(particle);
            // Gives the newborn the time since it was due, so births are spread across the frame:
            // with 68.27 owed, the first is moved by 1/60 second and the last, at 1.27, by about
            // 0.0003.
            step(particle, m_owed / 4096);
            write(m_count++, particle);
            m_owed -= 1;
        }
        // While the array is full the debt would keep growing and later come out as one burst, so
        // at most one birth is carried over.
        m_owed = std::min(m_owed, 1.0);
    }

    int count() const { return m_count; }
    const float* vertices() const { return m_vertices.data(); }

private:
    // Positions are in pixels and times in seconds. The fields ending in Delta are changes per
    // second, since step multiplies them by the elapsed time. startX and startY hold the source,
    // from which the radial direction is measured.
    struct Particle {
        double x, y, startX, startY, velocityX, velocityY, radial, tangential;
        double scale, scaleDelta, rotation, rotationDelta;
        double red, green, blue, alpha, redDelta, greenDelta, blueDelta, alphaDelta;
        double current, total;
    };

    double random01()
    {
        // A linear congruential generator; the unsigned product wraps modulo 2^64 by design. The
        // upper 53 bits are divided by 2^53, which gives a double from 0 up to but not including
        // 1.
        m_seed = m_seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_seed >> 11) * (1.0 / 9007199254740992.0);
    }
    // Spreads a value around its middle, from -1 up to 1: a life of 2 + 0.5 * random11() lies
    // between 1.5 and 2.5 seconds.
    double random11() { return random01() * 2 - 1; }

    // Sets all fields of the slot, so nothing of the particle that used it before remains.
    void born(Particle& particle)
    {
        constexpr double degrees = 3.14159265358979323846 / 180;
        const double life = 2 + 0.5 * random11();
        particle.current = 0;
        particle.total = life;
        particle.startX = 200;
        particle.startY = 600;
        particle.x = 200 + 20 * random11();
        particle.y = 600 + 5 * random11();
        // y grows downwards here, so 270 degrees points up: the sine is -1 and velocityY starts
        // negative, until the gravity of 80 turns the particle back.
        const double angle = (270 + 25 * random11()) * degrees;
        const double speed = 120 + 30 * random11();
        particle.velocityX = speed * std::cos(angle);
        particle.velocityY = speed * std::sin(angle);
        particle.radial = 5 + random11();
        particle.tangential = 3 + random11();
        const double startSize = 16 + 4 * random11();
        const double endSize = 4 + random11();
        // Sizes are stored relative to the 16-pixel texture, so a start size of 20 is a scale of
        // 1.25, and the change is spread evenly over the life.
        particle.scale = startSize / 16;
        particle.scaleDelta = (endSize - startSize) / life / 16;
        particle.red = 1;
        particle.green = 0.7 + 0.1 * random11();
        particle.blue = 0.2 + 0.1 * random11();
        particle.alpha = 1;
        particle.redDelta = 0;
        // Green, blue and alpha reach 0 exactly when the life ends, while red stays at 1, matching
        // the finish colour in fountain().
        particle.greenDelta = -particle.green / life;
        particle.blueDelta = -particle.blue / life;
        particle.alphaDelta = -1 / life;
        const double startRotation = m_rotating ? 180 * random11() * degrees : 0;
        const double endRotation = m_rotating ? (360 + 90 * random11()) * degrees : 0;
        particle.rotation = startRotation;
        particle.rotationDelta = (endRotation - startRotation) / life;
    }

    // Advances one particle, velocity before position, so the new speed already applies to this
    // step's movement.
    static void step(Particle& particle, double time)
    {
        // The step is cut to the life that is left, so sizes and colours do not run past their end
        // values.
        const double dt = std::min(time, particle.total - particle.current);
        particle.current += dt;
        const double dx = particle.x - particle.startX;
        const double dy = particle.y - particle.startY;
        // A particle lying on the source has no direction; the floor of 0.01 keeps the division
        // defined and the acceleration near zero there.
        const double distance = std::max(0.01, std::sqrt(dx * dx + dy * dy));
        const double radialX = dx / distance;
        const double radialY = dy / distance;
        // The tangential direction is the radial one turned by a quarter, (-radialY, radialX),
        // which is why the two components are crossed and one has a minus sign.
        particle.velocityX += dt * (radialX * particle.radial - radialY * particle.tangential);
        particle.velocityY += dt * (80 + radialY * particle.radial + radialX * particle.tangential);
        particle.x += particle.velocityX * dt;
        particle.y += particle.velocityY * dt;
        particle.scale += particle.scaleDelta * dt;
        particle.rotation += particle.rotationDelta * dt;
        particle.red += particle.redDelta * dt;
        particle.green += particle.greenDelta * dt;
        particle.blue += particle.blueDelta * dt;
        particle.alpha += particle.alphaDelta * dt;
    }

    static float channel(double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); }

    // Writes the quad of one particle into its slot; the corners come in the order top left, top
    // right, bottom left, bottom right, in both branches.
    void write(int slot, const Particle& particle)
    {
        // Half the size in whole pixels, rounded down twice: a scale of 1.25 gives 20 and then 10,
        // a scale of 0.3 gives 4.8, then 4, then 2.
        const double hw = static_cast<int>(16 * particle.scale) >> 1;
        const double hh = hw;
        float corners[8];
        // Without rotation both the angle and its change are exactly 0, so the upright fountain
        // stays on this branch and needs no sine or cosine.
        if (particle.rotation == 0) {
            const float left = static_cast<float>(particle.x - hw), right = static_cast<float>(particle.x + hw);
            const float top = static_cast<float>(particle.y - hh), bottom = static_cast<float>(particle.y + hh);
            const float quad[8] = {left, top, right, top, left, bottom, right, bottom};
            std::copy(quad, quad + 8, corners);
        } else {
            const float angle = static_cast<float>(particle.rotation);
            const double c = std::cos(angle), s = std::sin(angle);
            const double cw = c * hw, ch = c * hh, sw = s * hw, sh = s * hh;
            const double x = particle.x, y = particle.y;
            // Turns the offsets of each corner by the angle around the centre; an angle of 0 would
            // give the same corners as the branch above.
            const float quad[8] = {static_cast<float>(x - cw + sh), static_cast<float>(y - sw - ch),
                                   static_cast<float>(x + cw + sh), static_cast<float>(y + sw - ch),
                                   static_cast<float>(x - cw - sh), static_cast<float>(y - sw + ch),
                                   static_cast<float>(x + cw - sh), static_cast<float>(y + sw + ch)};
            std::copy(quad, quad + 8, corners);
        }
        const float red = channel(particle.red), green = channel(particle.green), blue = channel(particle.blue);
        // Alpha has a floor of 0.001 where the colour channels may reach 0, so a particle at the
        // end of its life is still not fully transparent.
        const float alpha = static_cast<float>(std::clamp(particle.alpha, 0.001, 1.0));
        // Four corners of six floats make 24 per slot, so slot 3 starts at float 72.
        float* vertex = m_vertices.data() + static_cast<std::size_t>(slot) * 24;
        for (int k = 0; k < 4; ++k, vertex += 6) {
            vertex[0] = corners[2 * k];
            vertex[1] = corners[2 * k + 1];
            vertex[2] = red;
            vertex[3] = green;
            vertex[4] = blue;
            vertex[5] = alpha;
        }
    }

    bool m_rotating;
    std::vector<Particle> m_particles;
    std::vector<float> m_vertices;
    int m_count = 0;
    // Births that are due but not yet made, between 0 and 1 after each call of advance.
    double m_owed = 0;
    // A fixed seed, so each run draws the same sequence of particles.
    std::uint64_t m_seed = 42;
};

// One emitter against the hand-built fountain, a frame of each in turn on the thread's CPU clock. Under load the
// absolute cost per particle moves by half; the ratio does not (target: emitter / hand-built <= 1.0).
void EmitterVsHandBuilt(benchmark::State& state)
{
    const bool rotating = state.range(0) != 0;
    Bench bench(1, rotating);
    HandBuiltFountain peer(rotating);
    using Clock = kv::bench::CpuClock;
    Clock::duration ours{};
    Clock::duration theirs{};
    double oursParticles = 0;
    double theirParticles = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // Only the advance lies between the clock readings; counting the living comes after, so
        // neither side pays for it. Each side also sums its own particles, because the two counts
        // need not be equal.
        bench.advance();
        ours += Clock::now() - start;
        oursParticles += bench.living();
        start = Clock::now();
        peer.advance(kFrame);
        theirs += Clock::now() - start;
        theirParticles += peer.count();
        benchmark::DoNotOptimize(peer.vertices());
    }
    // Total time over total particle steps; the floor of 1 keeps the division defined if no
    // particle was counted.
    const double oursNs = static_cast<double>(ours.count()) / std::max(1.0, oursParticles);
    const double theirNs = static_cast<double>(theirs.count()) / std::max(1.0, theirParticles);
    state.counters["ns/particle ours"] = oursNs;
    state.counters["ns/particle hand-built"] = theirNs;
    kv::bench::atMost(state, "ours_vs_hand_built", kv::bench::Kind::Ratio, kTargetRatio, oursNs / theirNs);
}
BENCHMARK(EmitterVsHandBuilt)->ArgName("rotating")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Four emitters advanced and drawn every frame.
void FourSystems(benchmark::State& state)
{
    Bench bench(4, state.range(0) != 0);
    RenderSupport support;
    support.setOrthographicProjection(0, 0, 1152, 768);
    // One full frame: advance, render all systems, flush the quads still batched, then close the
    // frame. The flush has to come before nextFrame so that the last quads belong to this frame.
    auto frame = [&] {
        bench.advance();
        for (auto& system : bench.systems)
            system->render(support, 1.0);
        support.finishQuadBatch();
        support.nextFrame();
    };
    // The warm-up in Bench advances but does not draw, so one frame is drawn here first. What
    // drawing has to set up once then falls before the allocation baseline.
    frame();
    const double living = bench.living();
    // Clears the draw calls of the warm-up frame, so that the sum divided by the iterations is the
    // count for one measured frame.
    bench.context.resetCounters();
    const auto allocationsBefore = kv::bench::allocationCount();
    for (auto _ : state)
        frame();
    report(state, kv::bench::allocationCount() - allocationsBefore, living);
    state.counters["draws/frame"] =
        static_cast<double>(bench.context.counters().drawCalls) / static_cast<double>(state.iterations());
}
BENCHMARK(FourSystems)->ArgName("rotating")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
