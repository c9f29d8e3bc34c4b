// A seeded emitter on headless Mesa, one second after it started, against a golden image.
#include <gtest/gtest.h>

#include "base/Environment.h"
#include "platform/image/BitmapData.h"
#include "scene/display/Stage.h"
#include "scene/particles/EmitterParticleSystem.h"
#include "scene/textures/Texture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/scene/particles/ParticleTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace kv::scene;

namespace {

// Renders one seeded particle fountain on a graphics context and compares the picture with a
// stored image. The fixture opens the context, seeds the random numbers and makes a black 64 × 64
// stage; the test then adds the emitter, runs it for one second and draws the stage once. Seeding
// has to come before the emitter is made, and the steps must stay the same, or the sparks land
// elsewhere and the image no longer matches.
constexpr int kSize = 64;

// A fountain: orange sparks thrown upwards, pulled down, fading to transparent red, added onto the background.
const char* const kFountain = R"(<particleEmitterConfig>
  <sourcePositionVariance x="4" y="0"/>
  <gravity x="0" y="60"/>
  <emitterType value="0"/>
  <maxParticles value="40"/>
  <particleLifeSpan value="1.2"/>
  <particleLifespanVariance value="0.3"/>
  <startParticleSize value="8"/>
  <startParticleSizeVariance value="2"/>
  <finishParticleSize value="3"/>
  <FinishParticleSizeVariance value="0"/>
  <angle value="270"/>
  <angleVariance value="30"/>
  <rotationStart value="0"/>
  <rotationStartVariance value="45"/>
  <rotationEnd value="90"/>
  <rotationEndVariance value="0"/>
  <speed value="50"/>
  <speedVariance value="15"/>
  <radialAcceleration value="0"/>
  <radialAccelVariance value="0"/>
  <tangentialAcceleration value="0"/>
  <tangentialAccelVariance value="0"/>
  <maxRadius value="0"/><maxRadiusVariance value="0"/><minRadius value="0"/>
  <rotatePerSecond value="0"/><rotatePerSecondVariance value="0"/>
  <startColor red="1" green="0.6" blue="0.1" alpha="1"/>
  <startColorVariance red="0" green="0.2" blue="0" alpha="0"/>
  <finishColor red="1" green="0" blue="0" alpha="0"/>
  <finishColorVariance red="0" green="0" blue="0" alpha="0"/>
  <blendFuncSource value="770"/>
  <blendFuncDestination value="1"/>
</particleEmitterConfig>)";

class ParticlePixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KV_OPEN_GPU_OR_SKIP(gpu, kSize, kSize);
        kv::test::seedRandom(7);
        stage = std::make_shared<Stage>(kSize, kSize, 0x000000);
    }
    void TearDown() override { kv::base::Environment::reset(); }

    // Members are destroyed in reverse order, so stage goes before the graphics context it was
    // drawn with.
    kv::test::GpuScene gpu;
    std::shared_ptr<Stage> stage;
};

} // namespace

TEST_F(ParticlePixelTest, SeededFountainAfterOneSecondMatchesTheGolden)
{
    // A soft 8 × 8 dot: opaque white inside, half transparent at the rim.
    auto dot = std::make_shared<kv::platform::BitmapData>(8, 8, true, 0x80FFFFFF);
    dot->fillRect(2, 2, 4, 4, 0xFFFFFFFF);
    auto system = EmitterParticleSystem::create(kFountain, Texture::fromBitmapData(dot, false));
    system->setEmitterX(32);
    system->setEmitterY(56);
    stage->addChild(system);
    system->start();
    // 1/32 is exact in binary, so the steps add up to exactly one second, with 40 / 1.2 or about
    // 33 particles due by then.
    for (int i = 0; i < 32; ++i)
        system->advanceTime(1.0 / 32);
    ASSERT_GT(system->numParticles(), 20);

    gpu.context->resetCounters();
    const kv::platform::PixelBuffer pixels = stage->drawToBitmapData(false);
    EXPECT_EQ(gpu.context->counters().drawCalls, 1);

    // Sparks above the emitter, nothing far below it.
    int lit = 0;
    // Pixels are packed with red in the top byte and alpha in the lowest: the untouched corner
    // reads 0x000000FF, opaque black. The shift therefore takes red, which the sparks keep at 1
    // from birth to death.
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < kSize; ++x)
            lit += (pixels.pixel(x, y) >> 24) > 40;
    EXPECT_GT(lit, 100);
    EXPECT_EQ(pixels.pixel(2, 62), 0x000000FFu);

    EXPECT_TRUE(kv::test::matchesGolden(pixels, "particles/fountain_1s.png"));
}
