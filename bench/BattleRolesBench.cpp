// A battle's roles on the recording backend (no device): 12 roles with HP bars standing, being knocked up and
// bouncing, walking back to their seats and losing hit points, beside 20 live effects, at double speed. One
// iteration is one 60 Hz frame of the role and effect jugglers (each advanced by 2/60 s). Targets: <= 200 us
// of CPU per frame; no allocation per frame in steady state apart from the HP bars' redraws, which this
// benchmark leaves out by changing hit points only outside the measured frames. The roles' action pictures are
// loaded first, as a battle's preparation leaves them. A second benchmark draws the same battle under its HUD.
#include <benchmark/benchmark.h>

#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "base/res/ResourceRecord.h"
#include "battle/screens/BattleScreenRes.h"
#include "battle/screens/BattleUI.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoTexts.h"
#include "bench/support/DrawFrame.h"
#include "bench/support/Resources.h"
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
#include "scene/core/RenderSupport.h"
#include "scene/display/Sprite.h"
#include "scene/textures/Texture.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/texture/UITextureCache.h"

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

using bench::addResource;
using bench::demoFile;

constexpr std::array<const char*, 6> kActions = {"stand", "walk", "stricken", "floatUp", "floatDown", "fall"};

// The battle both benchmarks play: the roles knocked up, bouncing and walking back, and the live effects.
class Battle {
public:
    Battle()
        : m_host(&m_context)
    {
        m_host.makeCurrent();
        auto resources = std::make_shared<base::ResourceLoaderContext>();
        resources->setBrowserEnvironment("http://127.0.0.1:1/");
        resources->setPlatform(m_loop, nullptr);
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
        for (const char* action : kActions) {
            const std::string res = std::string("model/body/") + action + "_3.atf";
            addResource(res, picture, "img");
            addResource(res + ".xml", std::string(kModelFrames), "txt");
        }
        for (int i = 0; i < kRoles; ++i) {
            auto role = game::GameRole::create("body", game::RoleType::MONSTER);
            role->setId("r" + std::to_string(i));
            role->enableHpBar();
            role->setMaxHp(100000);
            role->setHp(100000);
            const bool left = i < kRoles / 2;
            role->setBattleSeat(left ? 200 + i % 3 * 90 : 950 - i % 3 * 90, 420 + i % 6 * 40, left ? 3 : 7);
            role->addToJuggler(engine::JugglerManager::roleJuggler());
            m_stage->addChild(role);
            m_roles.push_back(role);
        }
        for (int i = 0; i < kEffects; ++i) {
            auto effect = engine::KvEffectManager::getEffectByCode("fx", 3, nullptr);
            if (auto* kvEffect = dynamic_cast<engine::KvEffect*>(effect.get())) {
                kvEffect->setX(100 + i * 50);
                kvEffect->setY(400);
                m_stage->addChild(effect);
                kvEffect->playEffect(-1, 0, engine::JugglerManager::effectJuggler(), false);
            }
        }
    }
    ~Battle()
    {
        for (auto& role : m_roles)
            role->destroy();
        m_stage->dispose();
        engine::KvEffectManager::clearAll();
        engine::KvEffect::clearAll();
        engine::KvModelConfig::clearAll();
        engine::JugglerManager::clearAll();
        engine::KvTextureManager::clearAll();
        engine::KvTexture::clearAll();
        base::ResourceManager::clearInstance();
    }

    // Every role is knocked up once every 2 s of battle time, staggered, and walks back to its seat 1 s later.
    void frame()
    {
        for (int i = 0; i < kRoles; ++i) {
            game::GameRole& role = *m_roles[static_cast<std::size_t>(i)];
            const std::int64_t phase = (m_frameNo + i * 5) % 60;
            if (phase == 0)
                role.doStricken("knock", 0, 6, INT_MAX, 9.8, 2, 1, 200);
            else if (phase == 30)
                role.moveBack("move", 300);
            else if (phase == 45)
                role.doStricken("normal", 200);
        }
        engine::JugglerManager::roleJuggler()->advanceTime(kFrame);
        engine::JugglerManager::effectJuggler()->advanceTime(kFrame);
        ++m_frameNo;
    }
    // Warms up, letting the pictures load; false when they did not (every action change would ask again).
    bool warmUp()
    {
        for (int i = 0; i < 240; ++i) {
            frame();
            m_loop.advance(16);
        }
        for (const char* action : kActions) {
            const engine::KvTextureLoader* loader =
                engine::KvTexture::sharedLoader(std::string("model/body/") + action + "_3.atf");
            if (!loader || !loader->textureLoaded() || !loader->texture())
                return false;
        }
        return true;
    }
    void hitAll()
    {
        for (auto& role : m_roles)
            role->addHp(-1);
    }
    scene::Sprite& stage() { return *m_stage; }
    platform::ManualLoop& loop() { return m_loop; }
    platform::RecordingGpuContext& context() { return m_context; }

private:
    platform::LogCapture m_quiet; // the effect's texture is fed by hand
    platform::ManualLoop m_loop;
    platform::RecordingGpuContext m_context{nullptr, 1152, 768};
    scene::RenderHost m_host;
    std::shared_ptr<scene::Sprite> m_stage = std::make_shared<scene::Sprite>();
    std::vector<std::shared_ptr<game::GameRole>> m_roles;
    std::int64_t m_frameNo = 0;
};

void BattleRolesAtDoubleSpeed(benchmark::State& state)
{
    Battle battle;
    if (!battle.warmUp()) {
        state.SkipWithError("the roles' action pictures did not load");
        return;
    }
    std::uint64_t allocations = 0;
    std::int64_t measured = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        battle.frame();
        allocations += bench::allocationCount() - before;
        ++measured;
        if (measured % 30 == 0) {
            // A hit every half second of frames: its bar redraw is left out of the count.
            state.PauseTiming();
            battle.hitAll();
            state.ResumeTiming();
        }
    }
    bench::atMost(state, "cpu_time", bench::Kind::Time, 200);
    bench::atMost(state, "allocs/frame", bench::Kind::Count, 0,
                  static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["live_effects"] = kEffects;
    state.SetItemsProcessed(state.iterations() * kRoles);
}
BENCHMARK(BattleRolesAtDoubleSpeed)->Unit(benchmark::kMicrosecond);

// The same battle under its HUD, built from the demo content's layouts and atlas: each frame advances the
// battle and the HUD's juggler and draws the battle with the HUD over it; every half second a hit lowers both
// bars and counts on the hit counter. Target: <= 1000 us of CPU per frame.
void BattleRolesUnderTheHud(benchmark::State& state)
{
    Battle fight;
    for (const char* layout : {"BattleUIMC", "BattleUIHpMC", "BattleEnergyUIMC", "BattleComboUIMC"})
        ui::LayoutLibrary::add(layout, demoFile(std::string("ui/layout/") + layout + ".json"));
    for (std::string_view res : {battle::BattleScreenRes::HUD, std::string_view("ui/Common/common.atf")}) {
        const std::string bytes = demoFile(std::string(res));
        addResource(std::string(res), std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
        addResource(std::string(res) + ".xml", demoFile(std::string(res) + ".xml"), "txt");
    }
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    auto hud = ui::KvUIBase::create<battle::BattleUI>();
    hud->battleType(0, {});
    hud->setTeamMaxHP(true, kRoles / 2 * 100000);
    hud->setTeamMaxHP(false, kRoles / 2 * 100000);
    hud->resetEnergy();
    hud->setOpenEnergy(4, true);
    hud->setOpenEnergy(4, false);
    if (!hud->speedButtonX1() || !hud->battleHpBar() || hud->numChildren() == 0) {
        state.SkipWithError("the HUD was not built from the demo content");
        return;
    }
    fight.stage().addChild(hud);
    if (!fight.warmUp()) {
        state.SkipWithError("the roles' action pictures did not load");
        return;
    }
    scene::RenderSupport support;
    const auto draw = [&] {
        engine::JugglerManager::uiJuggler()->advanceTime(kFrame);
        bench::drawFrame(support, fight.stage());
    };
    for (int i = 0; i < 10; ++i)
        draw();
    fight.context().resetCounters();
    std::int64_t measured = 0;
    for (auto _ : state) {
        fight.frame();
        if (++measured % 30 == 0) {
            fight.hitAll();
            hud->setTeamHP(false, -kRoles / 2);
            hud->setTeamHitNubmer(1, 1);
        }
        draw();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draws/frame"] = static_cast<double>(fight.context().counters().drawCalls) / frames;
    bench::atMost(state, "cpu_time", bench::Kind::Time, 1000);
    hud->removeFromParent();
    hud->dispose();
    ui::KvUIManager::clearAll();
    ui::LayoutLibrary::clearAll();
    ui::UITextureCache::clearAll();
}
BENCHMARK(BattleRolesUnderTheHud)->Unit(benchmark::kMicrosecond);

} // namespace
