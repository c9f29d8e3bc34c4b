// A served demo skill end to end: the demo world's effect, particle and skill tables and atlases loaded through
// the resource manager from a loopback host over the demo content, two creatures on a map, the caster's
// useSkill as battle playback calls it, and frames stepped on the manual clock and drawn on headless Mesa. The
// bolt is seen in flight between the two, the hit and the damage number on the target mid-skill (held to a
// golden), and "SkillComplete" arrives. After a deliberate change, regenerate and look at it:
//     KV_UPDATE_GOLDEN=1 build/test/tests/engine_tests --gtest_filter='SkillPixel*'
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <optional>

#include "base/Environment.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/particleEffect/KvEmitterParticleSystem.h"
#include "engine/effect/particleEffect/KvParticleEffect.h"
#include "engine/map/KvCreature.h"
#include "engine/map/KvMap.h"
#include "engine/map/KvMapLayer.h"
#include "engine/map/KvSkillServices.h"
#include "engine/skill/SkillConfig.h"
#include "engine/skill/SkillControlEvent.h"
#include "engine/skill/SkillController.h"
#include "engine/sound/GameSoundManager.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/files/FileRoot.h"
#include "platform/http/HttpClient.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "tests/engine/EngineGolden.h"
#include "tests/engine/ServedTexturesSupport.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"

namespace kv::engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 320;

using test::demoFile;

// Shows its viewport on the test's small scene.
class Arena : public KvMap {
public:
    using KvMap::KvMap;

protected:
    double sceneWidth() const override { return kWidth; }
    double sceneHeight() const override { return kHeight; }
};

class SkillPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
        gpu.host->setEventLoop(&loop);
        base::ResourceManager& rm = test::serveDemoContent(server, loop, http, app.path(), storage.path());
        auto record = std::make_shared<base::ResourceRecord>();
        record->id = record->url = "mapConfig/arena.inf";
        record->type = "txt";
        const std::string map = R"({"mapWidth":320,"mapHeight":320})";
        record->content = std::make_shared<base::Bytes>(map.begin(), map.end());
        rm.addResource(record);

        auto effects = base::JSONUtil::parseOwned(demoFile("config/effectConfig.inf"));
        auto particles = base::JSONUtil::parseOwned(demoFile("config/particleEffectConfig.inf"));
        auto skills = base::JSONUtil::parseOwned(demoFile("config/skillConfig.inf"));
        ASSERT_TRUE(effects && particles && skills);
        KvEffectManager::init(*effects);
        KvEffectManager::initParticle(*particles);
        SkillConfig::init(*skills);
        SkillConfig::installSkillServices();
        JugglerManager::initJuggler();
        sound.emplace(audio);
        kv::test::drawInTurn({0.5, 0.25, 0.75, 0.4, 0.6});
    }
    void TearDown() override
    {
        base::Environment::reset();
        sound.reset();
        base::ResourceManager::clearInstance();
        if (gpu.host)
            gpu.host->setEventLoop(nullptr);
    }

    // Runs transfers and the manual clock until every named effect texture has loaded (or gives up).
    bool settleTextures(std::initializer_list<const char*> names)
    {
        return test::settleTextures(loop, *http, KvEffect::effectKvTextureManager(), names, true);
    }
    std::shared_ptr<KvCreature> role(const std::string& id, double x, std::uint32_t color)
    {
        auto creature = KvCreature::create("demo");
        creature->setId(id);
        auto body = std::make_shared<scene::Quad>(20, 40, color);
        body->setX(-10);
        body->setY(-40);
        creature->modelCon().addChild(body);
        creature->setRootPX(x);
        creature->setRootPY(290);
        return creature;
    }

    kv::test::GpuScene gpu;
    kv::test::EngineRun m_run;
    platform::ManualLoop loop;
    std::shared_ptr<platform::HttpClient> http = std::make_shared<platform::HttpClient>(loop);
    kv::test::HttpTestServer server;
    kv::test::TempDir app;
    kv::test::TempDir storage;
    platform::LogCapture log;
    std::shared_ptr<platform::RecordingAudio> audio = std::make_shared<platform::RecordingAudio>();
    std::optional<GameSound> sound;
};

TEST_F(SkillPixelTest, AServedBoltSkillPlaysFromCasterToTargetAndCompletes)
{
    ASSERT_TRUE(settleTextures({"effect/orb.atf", "effect/aura.atf", "effect/spark.atf"}));
    auto stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x182028);
    auto map = std::make_shared<Arena>("arena");
    map->init();
    auto caster = role("caster", 60, 0x3070C0);
    auto target = role("target", 260, 0xC04030);
    target->setDir(7);
    map->addGamePlayer(*caster);
    map->addGamePlayer(*target);
    map->setMapViewPort(160, 160);
    stage->addChild(map);

    // What battle playback does for a skill step: start it with the configured times, fill in the numbers.
    const auto skill = SkillConfig::getSkillConfig("10003");
    ASSERT_NE(skill, nullptr);
    auto* controller = static_cast<SkillController*>(caster->skillController());
    ASSERT_NE(controller, nullptr);
    std::vector<std::string> events;
    for (std::string_view type : {SkillControlEvent::NUMBER_EFFECT, SkillControlEvent::COMPLETE}) {
        controller->addEventListener(type, scene::Listener::wrap([&events](scene::Event& e) {
                                         auto& event = static_cast<SkillControlEvent&>(e);
                                         events.push_back(std::string(event.type()) + " " +
                                                          std::to_string(event.damageNumber));
                                     }));
    }
    caster->useSkill("10003", target.get(), skill->singTime, skill->castTime);
    controller->setDamageNumberValue("target", 250);

    scene::Juggler* effects = JugglerManager::effectJuggler();
    std::int32_t elapsed = 0;
    const auto frames = [&](std::int32_t untilMS) {
        for (; elapsed < untilMS; elapsed += 20) {
            caster->advanceTime(0.02);
            target->advanceTime(0.02);
            effects->advanceTime(0.02);
        }
    };
    // Sing 300 ms, then the bolt leaves at the cast's start and flies 400 ms.
    frames(560);
    platform::PixelBuffer pixels = stage->drawToBitmapData(false);
    int violet = 0;
    for (int x = 90; x < 240; ++x) {
        for (int y = 220; y < 280; ++y) {
            const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 4;
            violet += pixels.rgba[at] > 150 && pixels.rgba[at + 1] < 170 && pixels.rgba[at + 2] > 200;
        }
    }
    EXPECT_GE(violet, 10) << "the bolt in flight between caster and target";

    frames(860); // the hit at 60 % of the cast, the number rising over the target
    EXPECT_EQ(events, std::vector<std::string>{"SkillControl_Number 250"});
    pixels = stage->drawToBitmapData(false);
    EXPECT_GT(kv::test::pixelsOtherThan(pixels, 0x182028), 800);
    kv::test::expectMatchesGolden(pixels, kv::test::fixturePath("engine/skill_mid_cast.png"));

    frames(1100);
    EXPECT_EQ(events, (std::vector<std::string>{"SkillControl_Number 250", "SkillComplete 0"}));
    EXPECT_TRUE(controller->isCompleted());
    const std::deque<std::string> sounds(GameSoundManager::effectSoundList());
    EXPECT_EQ(sounds, (std::deque<std::string>{"sound/effect/cast0.wav", "sound/effect/bolt.wav"}))
        << "the caster's voice by its sex, then the bolt";
    caster->destroy();
    target->destroy();
    map->destroy();
}

} // namespace
} // namespace kv::engine
