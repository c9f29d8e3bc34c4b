// Three effects on a character mid-play, drawn on headless Mesa: a fading slash moving across above the body,
// a glow whose texture window slides under it, and a burst of particles; read back and compared with a golden
// image (2/255 per channel). After a deliberate change, regenerate and look at it:
//     KV_UPDATE_GOLDEN=1 build/test/tests/engine_tests --gtest_filter='KvEffectPixel*'
#include <gtest/gtest.h>

#include "base/Environment.h"
#include "engine/core/KvComplex.h"
#include "engine/effect/KvEffectImageBase.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/particleEffect/KvParticleEffect.h"
#include "platform/image/BitmapData.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Stage.h"
#include "tests/engine/EngineCharTestSupport.h"
#include "tests/engine/EngineGolden.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// The right part takes whatever the left leaves, so an odd width is covered too: 5 pixels split
// into 2 and 3. Two different colours make sliding or turning of the texture visible in the image.
std::shared_ptr<scene::Texture> solid(int w, int h, std::uint32_t left, std::uint32_t right)
{
    auto bitmap = std::make_shared<platform::BitmapData>(w, h, true, 0);
    bitmap->fillRect(0, 0, w / 2, h, left);
    bitmap->fillRect(w / 2, 0, w - w / 2, h, right);
    return scene::Texture::fromBitmapData(bitmap, false);
}

class KvEffectPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because the stage and the textures need an open GPU context; without one the
        // test is skipped.
        KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
        stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x000000);
        rapidjson::Document models;
        ASSERT_EQ(base::JSONUtil::parse(models, R"([{"modelId":"body","modelResDir":"role/body/","depth":5,
            "rootPX":6,"rootPY":24,"action":{"stand":{"actTime":1000,"framePoint":[{"frame":0,"timeP":0}]}}}])"),
                  "");
        // The model has to be registered before the test creates a KvComplex of that name.
        KvModelConfig::init(models);
        // Fixes the random draws, so the particles fall in the same places on each run. A change
        // in how many draws are made, or in their order, changes the image.
        kv::test::drawInTurn({0.1, 0.9, 0.35, 0.65, 0.5, 0.2, 0.8});
    }
    void TearDown() override
    {
        // The stage, and with it the displayed objects, is released before the manager that owns
        // their textures.
        stage.reset();
        base::Environment::reset();
        manager.reset();
    }

    // Declared first and so destroyed last: the other members may still hold GPU resources when
    // they go.
    kv::test::GpuScene gpu;
    kv::test::EngineRun m_run;
    platform::LogCapture log;
    std::unique_ptr<KvTextureManager> manager = std::make_unique<KvTextureManager>(10);
    std::shared_ptr<scene::Stage> stage;
    scene::Juggler juggler;
};

TEST_F(KvEffectPixelTest, ThreeEffectsOnACharacterMidPlayMatchTheGolden)
{
    // The picture is taken at 200 of 400 ms, halfway on each track. The slash is then at x = 0
    // with alpha 0.6 and rotation 0.25, and the glow's window starts at uvX = 16, across the
    // border between its two colours.
    auto effects = base::JSONUtil::parseOwned(R"([
        {"effectCode":"slash","pivotX":16,"pivotY":4,"effectImages":[{"textureRes":"fx/slash","transTimePoint":[
            {"timeMS":0,"timeLimit":400,"x":-20,"y":-30,"alpha":1},
            {"timeMS":400,"x":20,"y":-30,"alpha":0.2,"rotation":0.5}]}]},
        {"effectCode":"glow","pivotX":8,"pivotY":8,"effectImages":[{"textureRes":"fx/glow","uvTimePoint":[
            {"timeMS":0,"timeLimit":400,"uvX":0,"uvWidth":16,"uvHeight":16},
            {"timeMS":400,"uvX":32,"uvWidth":16,"uvHeight":16}]}]}])");
    KvEffectManager::init(*effects);
    auto particles = base::JSONUtil::parseOwned(R"([{"code":"spark","timeLimit":1000,
        "blendFactorSource":"sourceAlpha","blendFactorDestination":"one","timePoint":[
        {"atTimeMS":0,"timeLimitMS":1000,"maxNumParticles":12,"eruptParticleCount":12,"lifespan":1,"speed":60,
         "emitAngle":270,"emitAngleVariance":90,"startSize":4,"endSize":2,"startColorArgb":"0xFFFFE040",
         "y":-20}]}])");
    KvEffectManager::initParticle(*particles);

    auto body = std::make_shared<KvComplex>("body", manager.get());
    body->setDefaultAction("stand", 1000);
    body->setX(48);
    body->setY(56);
    stage->addChild(body);
    // The name is made of the model's directory, the action and the direction, so this is the
    // texture the body shows when standing.
    auto bodyTexture = manager->createKvTexture("role/body/stand_3.atf", false, false);
    bodyTexture->setTexture(solid(24, 24, 0xFFC03020, 0xFFC03020));
    bodyTexture->setFrameTexture(test::atlasXml(1, 12, 24));

    auto slash = KvEffectManager::getEffectByCode("slash", 3, manager.get());
    auto glow = KvEffectManager::getEffectByCode("glow", 3, manager.get());
    auto spark = KvEffectManager::getEffectByCode("spark", 3, manager.get());
    ASSERT_TRUE(slash && glow && spark);
    // The effects are already built at this point. Asking for the same names reaches the handles
    // their layers use, so the images appear in them.
    manager->createKvTexture("fx/slash", false, false)->setTexture(solid(32, 8, 0xFFF0F0FF, 0xFF80C0FF));
    manager->createKvTexture("fx/glow", false, false)->setTexture(solid(64, 16, 0xFF20E060, 0xFF2060E0));
    // Depth 1 puts the slash and the sparks in front of the body, and depth 0 puts the glow behind
    // it.
    ASSERT_TRUE(KvEffectManager::addKvEffectOn(slash, body.get(), 1));
    ASSERT_TRUE(KvEffectManager::addKvEffectOn(glow, body.get(), 0));
    ASSERT_TRUE(KvEffectManager::addKvEffectOn(spark, body.get(), 1));
    for (const auto& e : {slash, glow, spark})
        e->playEffect(-1, 0, &juggler);
    // The body is not on the juggler, so it is advanced separately by the same 200 ms.
    body->advanceTime(0.2);
    for (int i = 0; i < 12; ++i) // 200 ms of 60 Hz frames
        juggler.advanceTime(1.0 / 60.0);
    // Twelve frames of 1/60 s must add up to 200 ms. Cutting each frame to 16 ms would give only
    // 192.
    EXPECT_EQ(slash->currentTimeMS(), 200);

    const platform::PixelBuffer pixels = stage->drawToBitmapData(false);
    using kv::test::pixelNear;
    // A corner that nothing covers must show the stage's black, so a wrong background is reported
    // before the whole image is compared.
    EXPECT_TRUE(pixelNear(pixels, 2, 2, 0x000000FF));
    kv::test::expectMatchesGolden(pixels, kv::test::fixturePath("engine/effects_mid_play.png"));
}

} // namespace
} // namespace kv::engine
