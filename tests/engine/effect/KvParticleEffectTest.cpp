/*
 * Checks how emitter systems and time points read their JSON, how a track of time points drives
 * the emitter's speed, and what becomes of emitter and texture once the effect is gone. Parser and
 * pool tests build a KvEmitterParticleSystem directly, while tests of a whole effect go through
 * particleEffect(). Lifetime tests step the fixture's juggler in seconds; the tween test sets
 * absolute milliseconds with AdvTimeInv().
 */
#include "engine/effect/particleEffect/KvParticleEffect.h"

#include <cmath>
#include <numbers>

#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "scene/display/Sprite.h"
#include "scene/particles/EmitterParticle.h"
#include "scene/textures/Texture.h"
#include "tests/engine/effect/EffectTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

using test::EffectTest;
using test::json;

class KvParticleEffectTest : public EffectTest {
protected:
    kv::test::EngineRun m_run;
    void TearDown() override { EffectTest::TearDown(); }

    std::shared_ptr<KvParticleEffect> particleEffect(const std::string& body)
    {
        // `body` follows a comma, so it must be non-empty and hold key-value pairs without the
        // outer braces.
        auto doc = json(R"({"code":"P",)" + body + "}");
        return KvEffect::make<KvParticleEffect>(doc.get(), 3, manager.get());
    }
};

TEST_F(KvParticleEffectTest, ConfigurationKeysParseByTheirRule)
{
    struct Case {
        const char* config;
        double (*read)(const KvEmitterParticleSystem&);
        double expected;
    };
    // The "x" key is cut to a whole number toward zero, so "-3.5" gives -3, while speed keeps its
    // fraction. Angles come in as degrees and are held as radians. A start color of 0 falls back
    // to opaque white, but a missing end color stays 0.
    const Case cases[] = {
        {R"({"x":10.9})", [](const KvEmitterParticleSystem& s) { return s.x(); }, 10},
        {R"({"x":"-3.5"})", [](const KvEmitterParticleSystem& s) { return s.x(); }, -3},
        {R"({"speed":10.9})", [](const KvEmitterParticleSystem& s) { return s.speed(); }, 10.9},
        {R"({"emitAngle":90})", [](const KvEmitterParticleSystem& s) { return s.emitAngle(); }, std::numbers::pi / 2},
        {R"({"rotatePerSecond":180})", [](const KvEmitterParticleSystem& s) { return s.rotatePerSecond(); },
         std::numbers::pi},
        {R"({"startColorArgb":"0xFF00FF00"})",
         [](const KvEmitterParticleSystem& s) { return double(s.startColorArgb()); }, double(0xFF00FF00u)},
        {R"({"startColorArgb":0})", [](const KvEmitterParticleSystem& s) { return double(s.startColorArgb()); },
         double(0xFFFFFFFFu)},
        {R"({})", [](const KvEmitterParticleSystem& s) { return double(s.endColorArgb()); }, 0},
        {R"({})", [](const KvEmitterParticleSystem& s) { return s.lifespan(); }, 1},
        {R"({})", [](const KvEmitterParticleSystem& s) { return s.emissionRate(); }, 0},
    };
    for (const Case& c : cases) {
        auto system = KvEmitterParticleSystem::create(nullptr);
        auto doc = json(c.config);
        system->setParticleByConfig(doc.get());
        EXPECT_NEAR(c.read(*system), c.expected, 1e-9) << c.config;
    }
}

TEST_F(KvParticleEffectTest, EruptionIsCappedAndAged)
{
    auto system = KvEmitterParticleSystem::create(nullptr);
    // Five particles are asked for and the pool holds three, so two are dropped. The three start
    // with 0.1 already on their clocks instead of 0.
    auto doc = json(R"({"maxNumParticles":3,"lifespan":2,"eruptParticleCount":5})");
    system->setParticleByConfig(doc.get());
    ASSERT_EQ(system->numParticles(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(system->particleAt(i).currentTime, 0.1, 1e-9);
}

TEST_F(KvParticleEffectTest, NewTextureRescalesThePool)
{
    auto system = KvEmitterParticleSystem::create(nullptr, scene::Texture::empty(32, 32, true, false));
    auto doc = json(R"({"maxNumParticles":4,"startSize":32,"endSize":64,"eruptParticleCount":4})");
    system->setParticleByConfig(doc.get());
    // Scales are recorded after a swap between textures of equal size, so the later difference
    // comes from the change of 32 to 64 alone. A texture twice as wide needs half the scale to
    // draw a particle at the same size.
    system->setTexture(scene::Texture::empty(32, 32, true, false));
    std::vector<double> before;
    for (int i = 0; i < system->capacity(); ++i)
        before.push_back(system->particleAt(i).scale);
    system->setTexture(scene::Texture::empty(64, 64, true, false));
    for (int i = 0; i < system->capacity(); ++i)
        EXPECT_DOUBLE_EQ(system->particleAt(i).scale, before[static_cast<std::size_t>(i)] / 2) << i;
}

TEST_F(KvParticleEffectTest, ChannelWritesReplaceTheByte)
{
    struct Case {
        std::uint32_t word;
        int shift;
        double value;
        std::uint32_t expected;
    };
    // A value from 0 to 1 is multiplied by 255 and its fraction cut off: 0.5 gives 127.5 and is
    // stored as 0x7F. The other three bytes of the word stay as they are.
    const Case cases[] = {
        {0x80FFFFFF, 24, 1.0, 0xFFFFFFFF},
        {0x00000000, 16, 0.5, 0x007F0000},
        {0xFFFFFFFF, 24, 0.0, 0x00FFFFFF}, // an OR alone would keep the old bits
        {0xFF00FF00, 8, 0.0, 0xFF000000},
    };
    for (const Case& c : cases) {
        std::uint32_t word = c.word;
        KvParticleTimePoint::setChannel(word, c.shift, c.value);
        EXPECT_EQ(word, c.expected) << std::hex << c.word;
    }
    // 2164260863 is 0x80FFFFFF, and startColorA then replaces its top byte with 0xFF. Without
    // endColorArgb the end color starts from 0, so just the red byte is set. Speed is cut to 10
    // here, unlike in the emitter's own configuration, which keeps 10.9.
    auto doc = json(R"({"startColorArgb":2164260863,"startColorA":1,"endColorR":0.5,"speed":10.9})");
    KvParticleTimePoint point(doc.get());
    EXPECT_EQ(point.startColorArgb, 0xFFFFFFFFu);
    EXPECT_EQ(point.endColorArgb, 0x007F0000u);
    EXPECT_EQ(point.speed, 10);
}

TEST_F(KvParticleEffectTest, TimePointsTweenAndStep)
{
    // A point's speed is the value at the start of its window, and the tween heads for the next
    // point's: 300 of 500 ms between 0 and 100 gives 60, and 1 of 700 ms between 100 and 50 gives
    // 100 - 50/700. The last point has no successor, so speed stays at 50.
    auto e = particleEffect(R"("timeLimit":1600,"timePoint":[
        {"atTimeMS":0,"timeLimitMS":500,"speed":0},
        {"atTimeMS":500,"timeLimitMS":700,"speed":100},
        {"atTimeMS":1200,"timeLimitMS":400,"speed":50}])");
    e->playEffect(-1, 0, &juggler);
    struct Step {
        std::int32_t time;
        double speed;
        std::int32_t atTime;
    };
    // 500 is inside the first window and the tween writes nothing at its end; after the wrap to 100 the
    // selection steps back to the first point and its tween writes again.
    const Step steps[] = {{300, 60, 0}, {500, 60, 0}, {501, 100 - 50.0 / 700, 500}, {1300, 50, 1200}, {100, 20, 0}};
    for (const Step& s : steps) {
        e->AdvTimeInv(s.time, 1);
        EXPECT_NEAR(e->particle()->speed(), s.speed, 1e-9) << s.time;
        ASSERT_NE(e->currentTimePoint(), nullptr);
        EXPECT_EQ(e->currentTimePoint()->atTimeMS, s.atTime) << s.time;
    }
}

TEST_F(KvParticleEffectTest, AutoDisposeOffIsHonoured)
{
    auto holder = std::make_shared<scene::Sprite>();
    auto e = particleEffect(R"("timeLimit":100,"timePoint":[{"atTimeMS":0}])");
    holder->addChild(e);
    e->playEffect(1, 0, &juggler, false);
    juggler.advanceTime(0.2);
    EXPECT_FALSE(e->isDisposed());
    EXPECT_FALSE(juggler.contains(e));
    EXPECT_EQ(e->parent(), holder.get());
}

TEST_F(KvParticleEffectTest, OneTextureUseReleasedOnDisposal)
{
    auto e = particleEffect(R"("timeLimit":100,"particleTextureFrame":"spark#f00","timePoint":[{"atTimeMS":0}])");
    EXPECT_EQ(manager->useCount("spark"), 1);
    e->dispose();
    EXPECT_EQ(manager->useCount("spark"), 0);
    // A texture path that leads upwards is refused; the effect is still built, but without a
    // particle texture.
    auto refused = particleEffect(R"("particleTextureFrame":"../up#f00")");
    EXPECT_EQ(refused->particleTexture(), nullptr);
}

TEST_F(KvParticleEffectTest, LateDisposalHandsTheEmitterToTheParentOrDisposesAtOnce)
{
    {
        // Without a parent there is nowhere to leave the emitter, so it goes together with the
        // effect.
        auto e = particleEffect(R"("timeLimit":100,"timePoint":[{"atTimeMS":0,"lifespan":1.5,"maxNumParticles":5}])");
        e->playEffect(1, 0, &juggler);
        auto emitter = e->particle();
        e->dispose();
        EXPECT_EQ(emitter->parent(), nullptr);
        EXPECT_FALSE(juggler.contains(emitter));
    }
    {
        auto holder = std::make_shared<scene::Sprite>();
        // With a parent, the emitter outlives the effect so that particles in flight can finish.
        // It moves to the holder at the effect's position, is still there 1.0 s later and is gone
        // after 1.6 s, once the 1.5 s lifespan has passed.
        auto e = particleEffect(R"("timeLimit":100,"timePoint":[{"atTimeMS":0,"lifespan":1.5,"maxNumParticles":5}])");
        holder->addChild(e);
        e->setX(30);
        e->playEffect(1, 0, &juggler);
        auto emitter = e->particle();
        juggler.advanceTime(0.2); // the pass ends, the effect goes
        EXPECT_TRUE(e->isDisposed());
        EXPECT_EQ(emitter->parent(), holder.get());
        EXPECT_DOUBLE_EQ(emitter->x(), 30);
        juggler.advanceTime(1.0);
        EXPECT_EQ(emitter->parent(), holder.get());
        juggler.advanceTime(0.6);
        EXPECT_EQ(emitter->parent(), nullptr);
    }
}

TEST_F(KvParticleEffectTest, GlobalModeKeepsParticlesInPlaceUnderAMirroredHost)
{
    for (double mirror : {1.0, -1.0}) {
        auto root = std::make_shared<scene::Sprite>();
        auto host = std::make_shared<scene::Sprite>();
        root->addChild(host);
        host->setScaleX(mirror);
        auto doc = json(R"({"isGlobalParticle":true})");
        auto system = KvEmitterParticleSystem::create(doc.get());
        host->addChild(system);
        system->advanceTime(0.016);
        const double before = system->pivotX();
        host->setX(host->x() + 50);
        system->advanceTime(0.016);
        // Moving the host by 50 would carry live particles along, so the pivot shifts by the same
        // distance to hold them in place. Under a scale of -1 a shift of +50 in the root is -50 in
        // the host's own coordinates, hence the factor.
        EXPECT_DOUBLE_EQ(system->pivotX() - before, 50 * mirror) << mirror;
        EXPECT_DOUBLE_EQ(system->emitterX(), system->pivotX());
        EXPECT_NEAR(system->totlePassedTime(), 0.032, 1e-12);
    }
}

} // namespace
} // namespace kv::engine
