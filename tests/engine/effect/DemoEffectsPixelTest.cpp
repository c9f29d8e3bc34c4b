// The demo world's own effects, end to end: the effect and particle tables as the world serves them, their
// atlases loaded through the resource manager from a loopback host over the demo content, played on a manual
// juggler and drawn on headless Mesa. Probes show each effect where its configuration puts it; the whole frame
// is held to a golden image. After a deliberate change to the art or the tables, regenerate and look at it:
//     KV_UPDATE_GOLDEN=1 build/test/tests/engine_tests --gtest_filter='DemoEffectsPixel*'
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/Environment.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvComplex.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/particleEffect/KvEmitterParticleSystem.h"
#include "engine/effect/particleEffect/KvParticleEffect.h"
#include "platform/EventLoop.h"
#include "platform/files/FileRoot.h"
#include "platform/http/HttpClient.h"
#include "platform/image/BitmapData.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Stage.h"
#include "tests/engine/EngineCharTestSupport.h"
#include "tests/engine/EngineGolden.h"
#include "tests/engine/ServedTexturesSupport.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr std::uint32_t kBackground = 0x101020;

using test::demoFile;

class DemoEffectsPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
        gpu.host->setEventLoop(&loop);
        test::serveDemoContent(server, loop, http, app.path(), storage.path());

        for (const auto& [table, particle] :
             {std::pair{"config/effectConfig.inf", false}, std::pair{"config/particleEffectConfig.inf", true}}) {
            auto doc = base::JSONUtil::parseOwned(demoFile(table));
            ASSERT_TRUE(doc && doc->IsArray()) << table;
            particle ? KvEffectManager::initParticle(*doc) : KvEffectManager::init(*doc);
        }
        rapidjson::Document models;
        ASSERT_EQ(base::JSONUtil::parse(models, R"([{"modelId":"body","modelResDir":"role/body/","depth":5,
            "rootPX":8,"rootPY":32,"action":{"stand":{"actTime":1000,"framePoint":[{"frame":0,"timeP":0}]}}}])"),
                  "");
        KvModelConfig::init(models);
        kv::test::drawInTurn({0.1, 0.9, 0.35, 0.65, 0.5, 0.2, 0.8, 0.45});
        stage = std::make_shared<scene::Stage>(kWidth, kHeight, kBackground);
        JugglerManager::initJuggler();
    }
    void TearDown() override
    {
        stage.reset();
        base::Environment::reset();
        manager.reset();
        base::ResourceManager::clearInstance();
        if (gpu.host)
            gpu.host->setEventLoop(nullptr);
    }

    // Runs transfers and the manual clock until every named texture has loaded (or gives up).
    bool settleTextures(std::initializer_list<const char*> names)
    {
        return test::settleTextures(loop, *http, *manager, names, false);
    }

    kv::test::GpuScene gpu;
    kv::test::EngineRun m_run;
    platform::ManualLoop loop;
    std::shared_ptr<platform::HttpClient> http = std::make_shared<platform::HttpClient>(loop);
    kv::test::HttpTestServer server;
    kv::test::TempDir app;
    kv::test::TempDir storage;
    platform::LogCapture log;
    std::unique_ptr<KvTextureManager> manager = std::make_unique<KvTextureManager>(10);
    std::shared_ptr<scene::Stage> stage;
};

TEST_F(DemoEffectsPixelTest, TheServedSlashAuraAndSparksPlayOnACharacter)
{
    auto body = std::make_shared<KvComplex>("body", manager.get());
    body->setDefaultAction("stand", 1000);
    body->setX(80);
    body->setY(90);
    stage->addChild(body);
    auto bodyTexture = manager->createKvTexture("role/body/stand_3.atf", false, false);
    auto bitmap = std::make_shared<platform::BitmapData>(16, 32, true, 0xFF604030);
    bodyTexture->setTexture(scene::Texture::fromBitmapData(bitmap, false));
    bodyTexture->setFrameTexture(test::atlasXml(1, 16, 32));

    auto slash = KvEffectManager::showEffectOn("E_slash", body.get(), 1, 0, -1);
    auto aura = KvEffectManager::showEffectOn("E_aura", body.get(), 0, 0, -1);
    auto sparks = KvEffectManager::showEffectOn("P_spark", body.get(), 1, 0, -1, 0, 0, 3, manager.get());
    ASSERT_TRUE(slash && aura && sparks);
    ASSERT_TRUE(settleTextures({"effect/slash.atf", "effect/aura.atf", "effect/particle.atf"}))
        << (log.lines().empty() ? "" : log.lines().back());
    for (int i = 0; i < 9; ++i) // 150 ms of 60 Hz frames: the slash at its third frame, sparks in flight
        JugglerManager::effectJuggler()->advanceTime(1.0 / 60.0);
    EXPECT_EQ(slash->currentTimeMS(), 150);

    const platform::PixelBuffer pixels = stage->drawToBitmapData(false);
    using kv::test::pixelNear;
    EXPECT_TRUE(pixelNear(pixels, 2, 2, (kBackground << 8) | 0xFF)) << "a corner far from every effect";
    // The aura's ring lies on the ground around the feet: golden pixels either side of the body at its feet.
    int gold = 0;
    for (int x = 36; x < 124; ++x) {
        const std::size_t at = (static_cast<std::size_t>(90) * kWidth + x) * 4;
        gold += pixels.rgba[at] > 150 && pixels.rgba[at + 1] > 110 && pixels.rgba[at + 2] < 120;
    }
    EXPECT_GE(gold, 2) << "the aura's ring crosses the feet line";
    // The slash's pale blade sweeps above the head.
    int blade = 0;
    for (int y = 20; y < 60; ++y) {
        for (int x = 32; x < 128; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 4;
            blade += pixels.rgba[at] > 200 && pixels.rgba[at + 1] > 200 && pixels.rgba[at + 2] > 220;
        }
    }
    EXPECT_GE(blade, 20) << "the slash's blade above the head";
    kv::test::expectMatchesGolden(pixels, kv::test::fixturePath("engine/demo_effects.png"));
}

} // namespace
} // namespace kv::engine
