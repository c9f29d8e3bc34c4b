// A battle's roles on the recording backend (no device): 12 roles with HP bars standing, being knocked up and
// bouncing, walking back to their seats and losing hit points, beside 20 live effects, at double speed. One
// iteration is one 60 Hz frame of the role and effect jugglers (each advanced by 2/60 s). Targets: <= 200 us
// of CPU per frame; no allocation per frame in steady state apart from the HP bars' redraws, which this
// benchmark leaves out by changing hit points only outside the measured frames. The roles' action pictures are
// loaded first, as a battle's preparation leaves them.
#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "base/res/ResourceRecord.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvModelConfig.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureLoader.h"
#include "engine/texture/KvTextureManager.h"
#include "game/map/GameRole.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/image/Image.h"
#include "scene/animation/Juggler.h"
#include "scene/core/RenderHost.h"
#include "scene/display/Sprite.h"
#include "scene/textures/Texture.h"

using namespace kv;

namespace {

constexpr int kRoles = 12;
constexpr int kEffects = 20;
constexpr double kSpeed = 2;
constexpr double kFrame = kSpeed / 60;

constexpr const char* kModels = R"([{"modelId":"body","modelResDir":"model/body/","rootPX":46,"rootPY":120,
    "action":{"stand":{"actTime":1200,"framePoint":[{"frame":0,"timeP":0},{"frame":0,"timeP":50,"scaleY":0.98}]},
              "walk":{"actTime":420,"framePoint":[{"frame":1,"timeP":0},{"frame":2,"timeP":50}]},
              "stricken":{"actTime":300,"framePoint":[{"frame":5,"timeP":0}]},
              "floatUp":{"actTime":300,"framePoint":[{"frame":5,"timeP":0,"rotation":-20}]},
              "floatDown":{"actTime":300,"framePoint":[{"frame":5,"timeP":0,"rotation":-55}]},
              "fall":{"actTime":500,"framePoint":[{"frame":5,"timeP":0,"rotation":-90}]}}}])";

constexpr const char* kModelFrames = R"(<TextureAtlas>
    <SubTexture name="0" x="0" y="0" width="64" height="64"/><SubTexture name="1" x="64" y="0" width="64" height="64"/>
    <SubTexture name="2" x="128" y="0" width="64" height="64"/><SubTexture name="3" x="0" y="64" width="64" height="64"/>
    <SubTexture name="4" x="64" y="64" width="64" height="64"/><SubTexture name="5" x="128" y="64" width="64" height="64"/>
    </TextureAtlas>)";

void BattleRolesAtDoubleSpeed(benchmark::State& state)
{
    platform::LogCapture quiet; // the effect's texture is fed by hand
    platform::ManualLoop loop;
    platform::RecordingGpuContext context(nullptr, 1152, 768);
    scene::RenderHost host(&context);
    host.makeCurrent();
    {
        auto resources = std::make_shared<base::ResourceLoaderContext>();
        resources->setBrowserEnvironment("http://127.0.0.1:1/");
        resources->setPlatform(loop, nullptr);
        base::ResourceManager::initializeInstance(R"({"baseURL":"","isReleaseVersion":false,"resources":[]})",
                                                  resources);
        engine::JugglerManager::initJuggler();
        engine::KvModelConfig::init(*base::JSONUtil::parseOwned(kModels));
        engine::KvEffectManager::init(*base::JSONUtil::parseOwned(R"([{"effectCode":"fx","effectImages":[
            {"textureRes":"fx/a","transTimePoint":[{"timeMS":0,"timeLimit":400,"alpha":1},{"timeMS":400,"alpha":0.2}],
             "frameTimePoint":[{"timeMS":0,"timeLimit":200,"frame":0},{"timeMS":200,"frame":1}]}]}])"));
        auto texture = engine::KvEffect::effectKvTextureManager().createKvTexture("fx/a", true, false);
        texture->setTexture(scene::Texture::empty(64, 32, true, false));
        texture->setFrameTexture(
            "<TextureAtlas><SubTexture name=\"f0\" x=\"0\" y=\"0\" width=\"32\" height=\"32\"/>"
            "<SubTexture name=\"f1\" x=\"32\" y=\"0\" width=\"32\" height=\"32\"/></TextureAtlas>");

        // The roles' action pictures are loaded, as a battle's preparation leaves them.
        auto picture = std::make_shared<platform::Image>();
        picture->width = 192;
        picture->height = 128;
        picture->pixels.assign(192 * 128 * 4, 0x80);
        for (const char* action : {"stand", "walk", "stricken", "floatUp", "floatDown", "fall"}) {
            const std::string res = std::string("model/body/") + action + "_3.atf";
            auto image = std::make_shared<base::ResourceRecord>();
            image->id = image->url = res;
            image->type = "img";
            image->content = picture;
            base::ResourceManager::instance()->addResource(image);
            auto frames = std::make_shared<base::ResourceRecord>();
            frames->id = frames->url = res + ".xml";
            frames->type = "txt";
            frames->content = std::string(kModelFrames);
            base::ResourceManager::instance()->addResource(frames);
        }
        auto stage = std::make_shared<scene::Sprite>();
        std::vector<std::shared_ptr<game::GameRole>> roles;
        for (int i = 0; i < kRoles; ++i) {
            auto role = game::GameRole::create("body", game::RoleType::MONSTER);
            role->setId("r" + std::to_string(i));
            role->enableHpBar();
            role->setMaxHp(100000);
            role->setHp(100000);
            const bool left = i < kRoles / 2;
            role->setBattleSeat(left ? 200 + i % 3 * 90 : 950 - i % 3 * 90, 420 + i % 6 * 40, left ? 3 : 7);
            role->addToJuggler(engine::JugglerManager::roleJuggler());
            stage->addChild(role);
            roles.push_back(role);
        }
        scene::Juggler* effects = engine::JugglerManager::effectJuggler();
        for (int i = 0; i < kEffects; ++i) {
            auto effect = engine::KvEffectManager::getEffectByCode("fx", 3, nullptr);
            if (auto* kvEffect = dynamic_cast<engine::KvEffect*>(effect.get())) {
                kvEffect->setX(100 + i * 50);
                kvEffect->setY(400);
                stage->addChild(effect);
                kvEffect->playEffect(-1, 0, effects, false);
            }
        }
        scene::Juggler* roleJuggler = engine::JugglerManager::roleJuggler();
        std::int64_t frameNo = 0;
        // Every role is knocked up once every 2 s of battle time, staggered, and walks back to its seat 1 s later.
        const auto frame = [&] {
            for (int i = 0; i < kRoles; ++i) {
                game::GameRole& role = *roles[static_cast<std::size_t>(i)];
                const std::int64_t phase = (frameNo + i * 5) % 60;
                if (phase == 0)
                    role.doStricken("knock", 0, 6, INT_MAX, 9.8, 2, 1, 200);
                else if (phase == 30)
                    role.moveBack("move", 300);
                else if (phase == 45)
                    role.doStricken("normal", 200);
            }
            roleJuggler->advanceTime(kFrame);
            effects->advanceTime(kFrame);
            ++frameNo;
        };
        for (int i = 0; i < 240; ++i) {
            frame();
            loop.advance(16);
        }
        for (const char* action : {"stand", "walk", "stricken", "floatUp", "floatDown", "fall"}) {
            const engine::KvTextureLoader* loader =
                engine::KvTexture::sharedLoader(std::string("model/body/") + action + "_3.atf");
            if (!loader || !loader->textureLoaded() || !loader->texture()) {
                // Unloaded pictures would be asked for again at every action change: not a battle's frame.
                state.SkipWithError("the roles' action pictures did not load");
                break;
            }
        }

        std::uint64_t allocations = 0;
        std::int64_t measured = 0;
        for (auto _ : state) {
            const std::uint64_t before = bench::allocationCount();
            frame();
            allocations += bench::allocationCount() - before;
            ++measured;
            if (measured % 30 == 0) {
                // A hit every half second of frames: its bar redraw is left out of the count.
                state.PauseTiming();
                for (auto& role : roles)
                    role->addHp(-1);
                state.ResumeTiming();
            }
        }
        bench::atMost(state, "cpu_time", bench::Kind::Time, 200);
        bench::atMost(state, "allocs/frame", bench::Kind::Count, 0,
                      static_cast<double>(allocations) / static_cast<double>(state.iterations()));
        state.counters["live_effects"] = kEffects;
        state.SetItemsProcessed(state.iterations() * kRoles);
        for (auto& role : roles)
            role->destroy();
        stage->dispose();
    }
    engine::KvEffectManager::clearAll();
    engine::KvEffect::clearAll();
    engine::KvModelConfig::clearAll();
    engine::JugglerManager::clearAll();
    engine::KvTextureManager::clearAll();
    engine::KvTexture::clearAll();
    base::ResourceManager::clearInstance();
}
BENCHMARK(BattleRolesAtDoubleSpeed)->Unit(benchmark::kMicrosecond);

} // namespace
