// Skills in battle on the recording backend (no device): 20 creatures on a map, each casting a skill of 30
// points over 2 s (a 500 ms sing, a 1,500 ms cast) again and again at staggered starts, every point showing an
// effect, a damage number, an action or a key of the battle roles' own, some launching projectiles. One
// iteration is one 60 Hz frame: the creatures' steps (their skill timelines) and the effect juggler.
// Target: <= 300 us of CPU per frame. "allocs/frame" counts what the points build (effects and numbers);
// the timelines themselves read pre-parsed points and look nothing up by name.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/KvCreature.h"
#include "engine/map/KvMap.h"
#include "engine/map/KvMapLayer.h"
#include "engine/map/KvSkillServices.h"
#include "engine/skill/SkillConfig.h"
#include "engine/skill/SkillController.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/animation/Juggler.h"
#include "scene/core/RenderHost.h"
#include "scene/textures/Texture.h"

using namespace kv;

namespace {

constexpr int kCreatures = 20;
constexpr double kFrame = 1.0 / 60;

// Fixes the visible area at 1152 by 768, the same size as the recording context and the map
// configuration below, so the map needs no real stage to measure.
class Arena : public engine::KvMap {
public:
    using KvMap::KvMap;

protected:
    double sceneWidth() const override { return 1152; }
    double sceneHeight() const override { return 768; }
};

// 30 points: 6 in the sing phase, 24 in the cast phase.
std::string skillTable()
{
    std::string sing;
    std::string cast;
    for (int i = 0; i < 30; ++i) {
        // Times start again from 0 in each phase: the sing points lie at 0, 16, up to 80, and the
        // cast points at 0, 4, up to 92. Point 7, for example, is the second cast point and gets
        // 4.
        std::string point = "{\"timeP\":" + std::to_string(i < 6 ? i * 16 : (i - 6) * 4);
        // Each of the five kinds occurs six times in the 30 points. The last kind is split by i %
        // 10: points 4, 14 and 24 launch a projectile, while 9, 19 and 29 set the alpha.
        switch (i % 5) {
        case 0:
            point += R"(,"effect":[{"effCode":"fx","target":"self","effDepth":1}])";
            break;
        case 1:
            point +=
                R"(,"numberEffect":{"target":"target","damageNumber":5},"effect":[{"effCode":"fx","target":"target"}])";
            break;
        case 2:
            point += R"(,"playAction":[{"target":"self","action":"attack","actTimeP":10}],"addBuff":{"id":1})";
            break;
        case 3:
            point +=
                R"(,"faceToTarget":{"target":"self","faceTarget":"target"},"effect":[{"effCode":"fx","target":"map_target"}])";
            break;
        default:
            point +=
                i % 10 == 4
                    ? R"(,"moveEffect":[{"effCode":"fx","moveType":"line","moveTime":300,"from":"self","target":"target"}])"
                    : R"(,"setAlpha":{"target":"self","toAlpha":1,"timeMS":0})";
        }
        point += "}";
        std::string& phase = i < 6 ? sing : cast;
        // The comma goes in front of every point but the first of its phase, which keeps both JSON
        // arrays free of stray commas.
        phase += (phase.empty() ? "" : ",") + point;
    }
    // The sing and cast times must agree with the 500 and 1500 passed to useSkill in the frame
    // function.
    return R"([{"skillCode":"S30","singTime":500,"castTime":1500,"visual":{"sing":[)" + sing + "],\"cast\":[" + cast +
           "]}}]";
}

void SkillsInBattle(benchmark::State& state)
{
    platform::LogCapture quiet; // textures are fed by hand
    platform::RecordingGpuContext context(nullptr, 1152, 768);
    scene::RenderHost host(&context);
    host.makeCurrent();
    {
        // This block ends before the clearAll calls, so its shared pointers to the map, the
        // creatures and the texture are gone by the time the static managers are emptied.
        auto resources = std::make_shared<base::ResourceLoaderContext>();
        resources->setBrowserEnvironment("http://127.0.0.1:1/");
        base::ResourceManager& rm = base::ResourceManager::initializeInstance(
            R"({"baseURL":"","isReleaseVersion":false,"resources":[]})", resources);
        // The map configuration is placed in the resource manager as a finished record, so it
        // needs no download. Its file name matches the name given to Arena, and it has to be there
        // before the map's init.
        auto record = std::make_shared<base::ResourceRecord>();
        record->id = record->url = "mapConfig/arena.inf";
        record->type = "txt";
        const std::string mapConfig = R"({"mapWidth":1152,"mapHeight":768})";
        record->content = std::make_shared<base::Bytes>(mapConfig.begin(), mapConfig.end());
        rm.addResource(record);

        engine::JugglerManager::initJuggler();
        // All effect entries in the skill table use this one code. It fades from alpha 1 to 0 over
        // 200 ms, about 12 frames.
        engine::KvEffectManager::init(*base::JSONUtil::parseOwned(R"([{"effectCode":"fx","effectImages":[
            {"textureRes":"fx/a","transTimePoint":[{"timeMS":0,"timeLimit":200,"alpha":1},{"timeMS":200,"alpha":0}],
             "frameTimePoint":[{"timeMS":0,"timeLimit":200,"frame":0},{"timeMS":200,"frame":3}]}]}])"));
        engine::SkillConfig::init(*base::JSONUtil::parseOwned(skillTable()));
        engine::SkillConfig::installSkillServices();
        engine::KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS = [](std::int32_t) { return nullptr; };
        // The key equals the textureRes of the effect above. Filling the texture here, before any
        // skill point fires, gives the effects a picture without loading a file.
        auto texture = engine::KvEffect::effectKvTextureManager().createKvTexture("fx/a", true, false);
        texture->setTexture(scene::Texture::empty(128, 32, true, false));
        texture->setFrameTexture(
            "<TextureAtlas><SubTexture name=\"f0\" x=\"0\" y=\"0\" width=\"32\" height=\"32\"/>"
            "<SubTexture name=\"f1\" x=\"32\" y=\"0\" width=\"32\" height=\"32\"/></TextureAtlas>");

        auto map = std::make_shared<Arena>("arena");
        map->init();
        std::vector<std::shared_ptr<engine::KvCreature>> creatures;
        for (int i = 0; i < kCreatures; ++i) {
            auto creature = engine::KvCreature::create("body");
            creature->setId("c" + std::to_string(i));
            // Creatures stand in two rows of ten. Creature 13, for example, gets x = 100 + 3 * 100
            // = 400 and y = 300 + 1 * 200 = 500.
            creature->setRootPX(100 + i % 10 * 100);
            creature->setRootPY(300 + i / 10 * 200);
            map->addGamePlayer(*creature);
            creatures.push_back(creature);
        }
        scene::Juggler* effects = engine::JugglerManager::effectJuggler();
        // Warm-up and measurement share this function. The creatures step first and the effect
        // juggler last, so an effect that a skill point has just added to the juggler can take its
        // first step in the same frame.
        const auto frame = [&] {
            for (int i = 0; i < kCreatures; ++i) {
                engine::KvCreature& creature = *creatures[static_cast<std::size_t>(i)];
                // The cast is unchecked and relies on the creature carrying a SkillController,
                // which is why installSkillServices runs before any creature is created.
                auto* controller = static_cast<engine::SkillController*>(creature.skillController());
                // A phase of 0 or below means that no skill is running, so the creature casts
                // again at once and the load never dries up.
                if (controller->skillPhase() <= 0) {
                    // The target is the creature in the same column of the other row: 3 aims at
                    // 13, and 13 aims at (13 + 10) % 20 = 3.
                    engine::KvCreature& target = *creatures[static_cast<std::size_t>((i + 10) % kCreatures)];
                    creature.useSkill("S30", &target, 500, 1500);
                    controller->setDamageNumberValue(target.id(), 1000);
                }
                creature.advanceTime(kFrame);
            }
            effects->advanceTime(kFrame);
        };
        // Stagger the starts over the first 2 s, then warm up.
        for (int i = 0; i < 240; ++i)
            frame();

        std::uint64_t allocations = 0;
        for (auto _ : state) {
            // The counter is read right around the frame, so allocations made by the benchmark
            // loop itself stay out of the sum.
            const std::uint64_t before = bench::allocationCount();
            frame();
            allocations += bench::allocationCount() - before;
        }
        bench::atMost(state, "cpu_time", bench::Kind::Time, 300);
        state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
        // A snapshot after the last frame, not an average. It must be read before the map is
        // destroyed.
        state.counters["living_effects"] =
            static_cast<double>(map->effectConUp()->numChildren() + map->effectConDown()->numChildren());
        state.SetItemsProcessed(state.iterations() * kCreatures);
        // Creatures go before the map they stand on. The vector still owns them, so each object is
        // alive during its destroy call.
        for (auto& creature : creatures)
            creature->destroy();
        map->destroy();
    }
    // Static state is cleared in the reverse order of its set-up, with the resource manager last,
    // so that a repeated call of this benchmark starts afresh. The render host and the context
    // still exist here, because they were declared outside the block.
    engine::KvSkillServices::clearAll();
    engine::SkillConfig::clearAll();
    engine::KvEffectManager::clearAll();
    engine::KvEffect::clearAll();
    engine::JugglerManager::clearAll();
    engine::KvTextureManager::clearAll();
    engine::KvTexture::clearAll();
    base::ResourceManager::clearInstance();
}
BENCHMARK(SkillsInBattle)->Unit(benchmark::kMicrosecond);

} // namespace
