// The particle system on the recording backend: emission, ageing, capacity, vertices, drawing and contexts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Errors.h"
#include "scene/animation/Juggler.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Sprite.h"
#include "scene/particles/ParticleSystem.h"
#include "scene/textures/Texture.h"
#include "tests/scene/particles/ParticleTestSupport.h"

using namespace kv::scene;

namespace {

// Checks the particle system without a screen, by counting births and reading slots, vertex data
// and the counters of a recording context. Small subclasses replace single virtual steps, to count
// births, to hold particles still or to let them only age, so that positions and swaps can be
// worked out by hand. The usual path is to make a system, start or populate it and advance it;
// start needs a rate that can emit, while populate fills slots at once. Counters are reset right
// before the calls to be counted.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Counts births and "complete".
class CountingSystem : public ParticleSystem {
public:
    using ParticleSystem::ParticleSystem;
    int births = 0;
    int completes = 0;
    // The listener is added after the base has set itself up, and it captures a plain this, so the
    // system does not keep itself alive through its own listener.
    void init() override
    {
        ParticleSystem::init();
        addEventListener(Event::COMPLETE, [this] { ++completes; });
    }

protected:
    void initParticle(Particle& particle) override
    {
        ParticleSystem::initParticle(particle);
        ++births;
    }
};

// Particles that stay where and as they are born, for checking the quads.
class StillSystem : public ParticleSystem {
public:
    using ParticleSystem::ParticleSystem;
    double scale = 1;
    double rotation = 0;

protected:
    // The base call comes first, and the fixed values then overwrite what it set. scale and
    // rotation are copied into the particle at birth, so a test has to set them before populate.
    void initParticle(Particle& particle) override
    {
        ParticleSystem::initParticle(particle);
        particle.x = 100;
        particle.y = 50;
        particle.scale = scale;
        particle.rotation = rotation;
        particle.color = 0xFF8000;
        particle.alpha = 0.5;
    }
    void advanceParticle(Particle& particle, double passedTime) override { particle.currentTime += passedTime; }
};

// A particle type the system does not know, carrying a field of its own.
struct TaggedParticle : Particle {
    int tag = -1;
};

// Particles that only age; optionally of a type the system does not know.
class AgeingSystem : public ParticleSystem {
public:
    AgeingSystem(std::shared_ptr<Texture> texture, bool tagged)
        : ParticleSystem(std::move(texture), 10.0)
        , m_tagged(tagged)
    {
    }

protected:
    // A virtual call made while the base constructor runs would not reach this override, so the
    // slots have to be filled after construction; only then can they hold the tagged type.
    std::unique_ptr<Particle> createParticle() override
    {
        if (m_tagged)
            return std::make_unique<TaggedParticle>();
        return ParticleSystem::createParticle();
    }
    void advanceParticle(Particle& particle, double passedTime) override { particle.currentTime += passedTime; }

private:
    bool m_tagged;
};

class ParticleSystemTest : public kv::test::ParticleTest {
protected:
    std::shared_ptr<Texture> texture(double width = 30, double height = 20, bool premultipliedAlpha = true)
    {
        return Texture::empty(width, height, premultipliedAlpha, false);
    }
    // Frames of 1/20 s until `seconds` have passed; `each` runs after every frame with the time so far.
    template <class F>
    void run(ParticleSystem& system, double seconds, F each)
    {
        const int frames = static_cast<int>(std::lround(seconds * 20));
        for (int i = 1; i <= frames; ++i) {
            system.advanceTime(0.05);
            each(i * 0.05);
        }
    }
    void run(ParticleSystem& system, double seconds)
    {
        run(system, seconds, [](double) {});
    }
    void draw(ParticleSystem& system)
    {
        RenderSupport support;
        support.setOrthographicProjection(0, 0, 800, 600);
        system.render(support, 1.0);
        support.finishQuadBatch();
    }
};

} // namespace

// At 10 a second for 2 s about 20 particles are born, and the last of them lives about 1 s, which
// puts the event near 3 s. The run goes on to 4 s, so a second event would be counted.
TEST_F(ParticleSystemTest, EmitsForTheDurationAndCompletesOnceWhenTheLastParticleDies)
{
    auto system = ParticleSystem::make<CountingSystem>(texture(), 10.0, 4);
    system->start(2.0);
    EXPECT_TRUE(system->isEmitting());
    double completedAt = -1;
    run(*system, 4.0, [&](double time) {
        if (system->completes == 1 && completedAt < 0)
            completedAt = time;
    });
    EXPECT_GE(system->births, 19);
    EXPECT_LE(system->births, 21);
    EXPECT_EQ(system->completes, 1);
    EXPECT_GE(completedAt, 2.95);
    EXPECT_LE(completedAt, 3.15);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_EQ(system->numParticles(), 0);
}

TEST_F(ParticleSystemTest, StopWithClearingRemovesEveryParticleWithoutComplete)
{
    auto system = ParticleSystem::make<CountingSystem>(texture(), 10.0);
    system->start();
    run(*system, 0.5);
    ASSERT_GT(system->numParticles(), 0);
    system->stop(true);
    EXPECT_EQ(system->numParticles(), 0);
    run(*system, 2.0);
    EXPECT_EQ(system->completes, 0);
}

// The time between births is 1 / rate: it is 0 for an infinite rate, so a loop that stepped by it
// would not end, and NaN would stay in a clock once added. start leaves such a system not
// emitting, so it needs a second start once the rate is good.
TEST_F(ParticleSystemTest, RatesThatCannotEmitEmitNothing)
{
    const double rates[] = {0.0, -5.0, kNaN, std::numeric_limits<double>::infinity(), -0.0};
    for (double rate : rates) {
        SCOPED_TRACE(rate);
        auto system = ParticleSystem::create(texture(), rate);
        system->start();
        EXPECT_FALSE(system->isEmitting());
        run(*system, 1.0); // must end
        EXPECT_EQ(system->numParticles(), 0);
        // A good rate set later still emits: the emission clock was not broken meanwhile.
        system->setEmissionRate(10.0);
        system->start();
        run(*system, 0.5);
        EXPECT_GE(system->numParticles(), 4);
    }
}

TEST_F(ParticleSystemTest, MaxCapacityLimitsLivingParticlesWhileTheClockRunsOn)
{
    auto system = ParticleSystem::make<CountingSystem>(texture(), 100.0, 2, 5);
    system->start();
    int most = 0;
    run(*system, 3.0, [&](double) {
        most = std::max(most, system->numParticles());
        EXPECT_LE(system->capacity(), 5);
    });
    EXPECT_EQ(most, 5);
    // Births only replace the dead: about 5 a second, not a catch-up of the 300 the rate asked for.
    EXPECT_LE(system->births, 20);
}

// Doubling from 1 passes 32 and stops at 64, the first size that holds the 45 living; from 3 it
// goes 6, 12, 24 and then 40, because 48 is over the limit. An initial 0 still grows to 64, and
// 100 is already enough, so it stays.
TEST_F(ParticleSystemTest, CapacityDoublesUpToTheLimit)
{
    struct Case {
        int initialCapacity;
        int maxCapacity;
        int expectedCapacity;
    };
    const Case cases[] = {{1, 8192, 64}, {0, 8192, 64}, {3, 40, 40}, {100, 8192, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initialCapacity);
        auto system = ParticleSystem::create(texture(), 50.0, c.initialCapacity, c.maxCapacity);
        system->start();
        run(*system, 0.9); // about 45 living
        EXPECT_EQ(system->capacity(), c.expectedCapacity);
        EXPECT_GE(system->bufferCapacity(), system->numParticles());
    }
}

// Half sizes are cut to whole pixels: 30 * 0.5 / 2 is 7.5 and becomes 7, so around x = 100 the
// quad spans 93 to 107. Corners run top left, top right, bottom left, bottom right before turning.
// A quarter turn takes the offset (-7, -5) to (5, -7), which is (105, 43).
TEST_F(ParticleSystemTest, QuadsHaveWholeHalfSizesAndTurnWithTheParticle)
{
    struct Case {
        const char* what;
        double scale;
        double rotation;
        float corners[8];
    };
    const Case cases[] = {
        {"30 x 20 at 0.5: half sizes 7 and 5", 0.5, 0, {93, 45, 107, 45, 93, 55, 107, 55}},
        {"not a number is no rotation", 0.5, kNaN, {93, 45, 107, 45, 93, 55, 107, 55}},
        {"16.5 x 11 truncated: 8 and 5", 0.55, 0, {92, 45, 108, 45, 92, 55, 108, 55}},
        {"a quarter turn", 0.5, M_PI / 2, {105, 43, 105, 57, 95, 43, 95, 57}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto system = ParticleSystem::make<StillSystem>(texture(30, 20), 10.0, 4);
        system->scale = c.scale;
        system->rotation = c.rotation;
        system->populate(1);
        system->advanceTime(0.0);
        // Each vertex has eight floats: x, y, red, green, blue, alpha and two texture coordinates.
        // The colour is not multiplied by alpha here, as red stays 1 beside an alpha of 0.5.
        const std::vector<float>& raw = system->vertexData().rawData();
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(raw[k * 8], c.corners[2 * k], 1e-4) << "vertex " << k;
            EXPECT_NEAR(raw[k * 8 + 1], c.corners[2 * k + 1], 1e-4) << "vertex " << k;
            EXPECT_NEAR(raw[k * 8 + 2], 1.0, 1e-6);
            EXPECT_NEAR(raw[k * 8 + 3], 128 / 255.0, 1e-6);
            EXPECT_NEAR(raw[k * 8 + 4], 0.0, 1e-6);
            EXPECT_NEAR(raw[k * 8 + 5], 0.5, 1e-6);
        }
    }
}

TEST_F(ParticleSystemTest, BoundsAreTheOriginHoweverFarParticlesFly)
{
    auto parent = std::make_shared<Sprite>();
    auto system = ParticleSystem::create(texture(), 20.0);
    system->setX(100);
    system->setY(50);
    parent->addChild(system);
    system->start();
    run(*system, 1.0);
    ASSERT_GT(system->numParticles(), 0);
    const Rectangle bounds = system->getBounds(parent.get());
    EXPECT_EQ(bounds.x, 100);
    EXPECT_EQ(bounds.y, 50);
    EXPECT_EQ(bounds.width, 0);
    EXPECT_EQ(bounds.height, 0);
    EXPECT_EQ(system->getBounds(system.get()).x, 0);
}

TEST_F(ParticleSystemTest, NullTextureIsRefused)
{
    try {
        ParticleSystem::create(nullptr, 10.0);
        FAIL() << "no error";
    } catch (const kv::base::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "texture must not be null");
    }
}

TEST_F(ParticleSystemTest, NeedsAContext)
{
    kv::scene::RenderHost::makeCurrentNone();
    std::shared_ptr<Texture> tex;
    {
        // The texture is made under a temporary scene that is gone at the end of the block, while
        // tex lives on. create then fails for want of a context and not for want of a texture.
        kv::test::RecordingScene other;
        tex = texture();
    }
    EXPECT_THROW(ParticleSystem::create(tex, 10.0), kv::base::MissingContextError);
}

// Lowering maxCapacity below the slots in use must not shrink the buffers under the living particles.
TEST_F(ParticleSystemTest, BuffersNeverShrinkBelowTheParticlesDrawn)
{
    auto system = ParticleSystem::create(texture(), 10.0, 8, 8);
    system->populate(8);
    ASSERT_EQ(system->numParticles(), 8);
    system->setMaxCapacity(2);
    scene.host.contextCreated(); // rebuilds the buffers
    EXPECT_EQ(system->capacity(), 8);
    EXPECT_GE(system->bufferCapacity(), 8);
    system->populate(3); // nothing: already above the limit
    EXPECT_EQ(system->numParticles(), 8);
    scene.context.resetCounters();
    draw(*system);
    // All eight particles are still drawn, at two triangles and four vertices each, although the
    // limit is now 2.
    EXPECT_EQ(scene.context.counters().triangles, 16);
    EXPECT_EQ(scene.context.counters().verticesUploaded, 32);
}

// The region is the upper right quarter of a 64 × 64 atlas, so u runs from 0.5 to 1 and v from 0
// to 0.5. The atlas is not premultiplied, which turns a source factor that was not given from
// "one" to "sourceAlpha".
TEST_F(ParticleSystemTest, ChangingTheTextureRefitsEverySlotAndTheDefaultSourceFactor)
{
    auto atlas = Texture::empty(64, 64, false, false);
    const Rectangle region{32, 0, 32, 32};
    auto regionTexture = Texture::fromTexture(atlas, &region);
    struct Case {
        const char* what;
        const char* sourceGiven;
        const char* expectedSource;
    };
    const Case cases[] = {{"default follows the texture", "", "sourceAlpha"},
                          {"a given factor stays", "destinationColor", "destinationColor"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto system = ParticleSystem::create(texture(30, 20, true), 10.0, 4, 8192, c.sourceGiven);
        EXPECT_EQ(system->blendFactorSource(), *c.sourceGiven ? c.sourceGiven : "one");
        system->populate(2);
        system->setTexture(regionTexture);
        EXPECT_EQ(system->blendFactorSource(), c.expectedSource);
        const std::vector<float>& raw = system->vertexData().rawData();
        const float expected[4][2] = {{0.5f, 0}, {1, 0}, {0.5f, 0.5f}, {1, 0.5f}};
        // The loop covers the capacity of 4 and not just the 2 living, because later births take
        // the other slots and need the new coordinates there too.
        for (int slot = 0; slot < system->capacity(); ++slot) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_FLOAT_EQ(raw[(slot * 4 + k) * 8 + 6], expected[k][0]) << "slot " << slot;
                EXPECT_FLOAT_EQ(raw[(slot * 4 + k) * 8 + 7], expected[k][1]) << "slot " << slot;
            }
        }
    }
}

TEST_F(ParticleSystemTest, BlendFactorsAndTheirDefaults)
{
    auto straight = ParticleSystem::create(texture(30, 20, false), 10.0);
    EXPECT_EQ(straight->blendFactorSource(), "sourceAlpha");
    EXPECT_EQ(straight->blendFactorDestination(), "oneMinusSourceAlpha");
    auto additive = ParticleSystem::create(texture(), 10.0, 4, 8192, "sourceAlpha", "one");
    additive->populate(1);
    draw(*additive);
    EXPECT_EQ(scene.context.sourceFactor(), kv::platform::BlendFactor::SOURCE_ALPHA);
    EXPECT_EQ(scene.context.destinationFactor(), kv::platform::BlendFactor::ONE);
    EXPECT_THROW(additive->setBlendFactorDestination("most"), kv::base::ArgumentError);
    EXPECT_EQ(additive->blendFactorDestination(), "one");
}

// With 200 births a second and lives of about 1 s, about 200 particles can live at once, well
// under the 512 slots, so no buffer has to grow while counting.
TEST_F(ParticleSystemTest, OneDrawPerSystemAndNoBuffersMadePerFrame)
{
    auto first = ParticleSystem::create(texture(), 200.0, 512);
    auto second = ParticleSystem::create(texture(), 200.0, 512);
    first->start();
    second->start();
    RenderSupport support;
    support.setOrthographicProjection(0, 0, 800, 600);
    auto frame = [&] {
        first->advanceTime(1 / 60.0);
        second->advanceTime(1 / 60.0);
        first->render(support, 1.0);
        second->render(support, 1.0);
        support.finishQuadBatch();
        support.nextFrame();
    };
    for (int i = 0; i < 10; ++i)
        frame();
    scene.context.resetCounters();
    for (int i = 0; i < 30; ++i)
        frame();
    const auto& counters = scene.context.counters();
    EXPECT_EQ(counters.drawCalls, 60);
    EXPECT_EQ(counters.buffersCreated, 0);
    EXPECT_EQ(counters.programsCreated, 0);
    EXPECT_EQ(counters.staleHandleUses, 0);
    EXPECT_EQ(counters.indexUploads, 0);
}

TEST_F(ParticleSystemTest, ProgramsAreNamedAndSharedAndSmoothingWaitsForTheTexture)
{
    auto plain = texture();
    auto system = ParticleSystem::create(plain, 10.0);
    EXPECT_EQ(system->programName(), "ext.ParticleSystem.bgra/b");
    EXPECT_TRUE(scene.host.hasProgram("ext.ParticleSystem.bgra/b"));
    const auto created = scene.context.counters().programsCreated;
    auto other = ParticleSystem::create(plain, 10.0);
    EXPECT_EQ(scene.context.counters().programsCreated, created);

    // The new smoothing does not change the program until a texture is set; setting the same
    // texture again is enough.
    system->setSmoothing("none");
    EXPECT_EQ(system->programName(), "ext.ParticleSystem.bgra/b");
    system->setTexture(plain);
    EXPECT_EQ(system->programName(), "ext.ParticleSystem.bgra/n");
    system->setTexture(Texture::empty(16, 16, true, true));
    EXPECT_EQ(system->programName(), "ext.ParticleSystem.bgra/n+mm");
}

TEST_F(ParticleSystemTest, ARunningSystemDrawsAgainAfterTheContextComesBack)
{
    RenderHost::current()->setHandleLostContext(true); // so that the texture comes back too
    auto system = ParticleSystem::create(texture(), 30.0);
    system->start();
    run(*system, 0.5);
    const int living = system->numParticles();
    ASSERT_GT(living, 0);
    draw(*system);

    scene.context.loseContext();
    draw(*system); // nothing while lost
    // Restoring the context only makes it usable again; contextCreated then tells the host, and
    // the buffers are rebuilt. The particles themselves do not live in the context, so their
    // number is unchanged.
    scene.context.restoreContext();
    scene.host.contextCreated();
    EXPECT_EQ(system->numParticles(), living);
    scene.context.resetCounters();
    draw(*system);
    EXPECT_EQ(scene.context.counters().drawCalls, 1);
    EXPECT_EQ(scene.context.counters().triangles, living * 2);
    EXPECT_EQ(scene.context.counters().staleHandleUses, 0);
}

// One system is disposed while still referenced, the other is destroyed. The host must no longer
// reach either, or contextCreated would rebuild buffers for the first and call into freed memory
// for the second.
TEST_F(ParticleSystemTest, DisposedAndDestroyedSystemsLeaveTheHostAlone)
{
    auto disposed = ParticleSystem::create(texture(), 30.0);
    disposed->dispose();
    {
        auto gone = ParticleSystem::create(texture(), 30.0);
    }
    scene.context.resetCounters();
    scene.host.contextCreated();
    EXPECT_EQ(scene.context.counters().buffersCreated, 0);
}

TEST_F(ParticleSystemTest, PopulateFillsAtOnceUpToTheLimit)
{
    auto system = ParticleSystem::create(texture(), 10.0, 2, 50);
    system->populate(30);
    EXPECT_EQ(system->numParticles(), 30);
    EXPECT_GE(system->capacity(), 30);
    // Of the 100 asked for, only 20 fit under the limit of 50; a negative number does nothing.
    system->populate(100);
    EXPECT_EQ(system->numParticles(), 50);
    system->populate(-3);
    EXPECT_EQ(system->numParticles(), 50);
}

TEST_F(ParticleSystemTest, AJugglerMovesItUntilItLeaves)
{
    Juggler juggler;
    auto system = ParticleSystem::create(texture(), 20.0);
    juggler.add(system);
    system->start();
    for (int i = 0; i < 10; ++i)
        juggler.advanceTime(0.05);
    EXPECT_GE(system->numParticles(), 9);
    // At 20 a second another frame of 0.05 s would bring one more birth, so an unchanged count
    // shows that the juggler has let go.
    juggler.remove(system);
    const int living = system->numParticles();
    juggler.advanceTime(0.05);
    EXPECT_EQ(system->numParticles(), living);
}

TEST_F(ParticleSystemTest, TheDeadMoveBehindTheLivingWithTheirWholeState)
{
    // Slot k holds particle k; the short-lived die in the second frame. Each dead one is swapped with the last
    // living, which is then checked in its place: 0 takes 5 (dead), then 4; 2 takes 3.
    const double lifetimes[] = {0.01, 1, 0.01, 1, 1, 0.01};
    for (const bool tagged : {false, true}) {
        SCOPED_TRACE(tagged ? "a particle type the system does not know" : "plain particles");
        auto system = ParticleSystem::make<AgeingSystem>(texture(), tagged);
        system->populate(6);
        ASSERT_EQ(system->numParticles(), 6);
        for (int k = 0; k < 6; ++k) {
            Particle& particle = system->particleAt(k);
            particle.x = k;
            particle.currentTime = 0;
            particle.totalTime = lifetimes[k];
            // With scale 0 the quad shrinks to a point, so its first vertex is at x itself and
            // tells which particle is in the slot.
            particle.scale = 0;
            if (tagged)
                dynamic_cast<TaggedParticle&>(particle).tag = 10 * k;
        }
        // The first frame ages all six to 0.05; the second finds 0, 2 and 5 past their 0.01. Slots
        // 0 and 5 are swapped, then 0 and 4, then 2 and 3, leaving 4, 1, 3 alive and 2, 5, 0
        // behind them.
        system->advanceTime(0.05);
        system->advanceTime(0.05);

        ASSERT_EQ(system->numParticles(), 3);
        const double order[] = {4, 1, 3, 2, 5, 0};
        const std::vector<float>& raw = system->vertexData().rawData();
        for (int k = 0; k < 6; ++k) {
            const Particle& particle = system->particleAt(k);
            EXPECT_EQ(particle.x, order[k]) << "slot " << k;
            if (tagged) {
                // The tag shows that the whole derived object has moved: copying only the Particle
                // part would leave the tag behind, and a slot of another type would make the cast
                // throw.
                EXPECT_EQ(dynamic_cast<const TaggedParticle&>(particle).tag, 10 * order[k]) << "slot " << k;
            }
            if (k < 3) {
                EXPECT_DOUBLE_EQ(particle.currentTime, 0.1) << "slot " << k;
                // The living slot's quad is the particle now in it.
                EXPECT_EQ(raw[static_cast<std::size_t>(k) * 4 * VertexData::ELEMENTS_PER_VERTEX], order[k]);
            }
        }
    }
}
