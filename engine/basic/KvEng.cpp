#include "engine/basic/KvEng.h"

#include <cmath>

#include "base/CurrentRun.h"
#include "base/Numbers.h"
#include "engine/basic/IKvWindowSystem.h"
#include "engine/basic/KvRootScene.h"
#include "engine/basic/UnknownTransitions.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/EffectStore.h"
#include "engine/effect/numberEffect/KvNumberEffect.h"
#include "engine/map/KvSkillServices.h"
#include "engine/map/MapConfigs.h"
#include "engine/skill/SkillBattleHooks.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/SceneGraph.h"
#include "scene_events/Event.h"

namespace kv::engine {

// Owned by the current run's slot until clearAll() drops it.
KvEng& KvEng::instance()
{
    if (KvEng* engine = current())
        return *engine;
    auto made = std::make_shared<KvEng>();
    base::CurrentRun::own(base::RunLayer::Engine, made);
    return *made;
}

KvEng* KvEng::current() { return base::CurrentRun::get<KvEng>(base::RunLayer::Engine); }

bool firstUnknownTransition(std::string_view name)
{
    KvEng* engine = KvEng::current();
    return !engine || engine->unknownTransitions().emplace(name).second;
}

void KvEng::clearAll()
{
    // Ended while still the current one, so what the scene does as it goes still finds the run's jugglers.
    if (KvEng* engine = current())
        engine->end();
    base::CurrentRun::drop(base::RunLayer::Engine);
}

KvEng::KvEng()
    : m_effects(std::make_unique<EffectStore>())
    , m_mapConfigs(std::make_unique<MapConfigs>())
{
}

KvEng::~KvEng() { end(); }

void KvEng::end()
{
    // The pooled numbers go while the scene they were drawn on is still there.
    auto pooled = std::move(m_numberEffectPool);
    m_numberEffectPool.clear();
    pooled.clear();
    // The effects' managers hand their handles back to the textures, which end before the scene graph, while
    // the GPU context they were uploaded to lives.
    m_effects->end();
    m_textures.end();
    disconnectStage();
    if (m_sceneGraph)
        m_sceneGraph->dispose();
    m_sceneGraph.reset();
    m_jugglers.clear();
}

void KvEng::disconnectStage()
{
    if (m_flashStage && m_resizeSlot)
        m_flashStage->onResize.disconnect(m_resizeSlot);
    m_resizeSlot = 0;
}

void KvEng::start(platform::NativeStage* stage, std::string hostUrl, std::int32_t sceneWidth, std::int32_t sceneHeight,
                  std::function<void()> startedCallback, std::string_view /*resUrl*/, std::int32_t scaleModel,
                  std::int32_t osType)
{
    m_sceneWidth = static_cast<std::uint32_t>(sceneWidth);
    m_sceneHeight = static_cast<std::uint32_t>(sceneHeight);
    m_startedCallback = startedCallback;
    m_scaleMode = scaleModel;
    m_flashStage = stage;
    m_osType = osType;
    m_hostUrl = std::move(hostUrl);
    startDisplayOnly(stage, std::move(startedCallback));
}

void KvEng::startDisplayOnly(platform::NativeStage* stage, std::function<void()> startedCallback)
{
    disconnectStage();
    m_startedCallback = std::move(startedCallback);
    m_flashStage = stage;
    // The engine's textures keep what they need to rebuild themselves after a context loss.
    scene::SceneSettings settings = m_sceneSettings;
    settings.handleLostContext = true;
    const scene::Rectangle viewPort{0, 0, static_cast<double>(m_sceneWidth), static_cast<double>(m_sceneHeight)};
    m_sceneGraph = std::make_unique<scene::SceneGraph>(
        scene::RootClass{"KvRootScene",
                         [] { return std::static_pointer_cast<scene::DisplayObject>(KvRootScene::create()); }},
        stage, &viewPort, "auto", base::Value("baselineConstrained"), settings);
    // Compressed refills of engine textures upload on a later turn of this loop.
    m_sceneGraph->setEventLoop(&stage->loop());
    m_resizeSlot = stage->onResize.connect([this] { setViewPort(); });
    m_sceneGraph->addEventListener(scene::Event::ROOT_CREATED, [this] {
        if (m_startedCallback)
            m_startedCallback();
    });
    setViewPort();
    m_sceneGraph->start();
    JugglerManager::initJuggler();
}

scene::Rectangle KvEng::fitViewPort(std::int32_t width, std::int32_t height, std::uint32_t sceneWidth,
                                    std::uint32_t sceneHeight, std::int32_t scaleMode)
{
    const double w = width;
    const double h = height;
    const double r = static_cast<double>(sceneWidth) / static_cast<double>(sceneHeight);
    const double s = w / h;
    // NaN ratios compare false and so take the wider-or-equal branch.
    const bool narrower = s < r;
    scene::Rectangle rect{0, 0, w, h};
    if (scaleMode == SceneStageScaleMode::SCALE) {
        if (narrower)
            rect.y = base::toInt32((h - w / r) * 0.5);
        else
            rect.x = base::toInt32((w - h * r) * 0.5);
        rect.width = w - 2 * rect.x;
        rect.height = h - 2 * rect.y;
        return rect;
    }
    if (narrower) {
        rect.width = base::toInt32(h * r);
        rect.x = (w - rect.width) * 0.5;
    } else {
        rect.height = base::toInt32(w / r);
        rect.y = (h - rect.height) * 0.5;
    }
    return rect;
}

void KvEng::setViewPort()
{
    if (!m_sceneGraph || !m_flashStage)
        return;
    m_sceneGraph->setViewPort(
        fitViewPort(m_flashStage->stageWidth(), m_flashStage->stageHeight(), m_sceneWidth, m_sceneHeight, m_scaleMode));
    // Both modes that fit the UI layer to the window fit it again: windows placed for the old size would
    // otherwise keep it, cut off or off the screen.
    const bool fitsUI = m_scaleMode == SceneStageScaleMode::FULL || m_scaleMode == SceneStageScaleMode::FULL_UI_RATIO;
    if (fitsUI && m_windowSystem)
        m_windowSystem->refreshUISpriteView();
}

std::int32_t KvEng::frameTimeMS() const
{
    if (!(m_frameRate > 0))
        return 0;
    return base::toInt32(1000.0 / m_frameRate);
}

void KvEng::setSkillServices(std::unique_ptr<ISkillServices> services) { m_skillServices = std::move(services); }

void KvEng::setEffectFactory(std::unique_ptr<IEffectFactory> factory) { m_effectFactory = std::move(factory); }

void KvEng::setSkillScreens(std::unique_ptr<ISkillScreens> screens) { m_skillScreens = std::move(screens); }

void KvEng::setWindowSystem(IKvWindowSystem* windowSystem)
{
    if (KvEng* engine = current())
        engine->m_windowSystem = windowSystem;
}

IKvWindowSystem* KvEng::windowSystem()
{
    const KvEng* engine = current();
    return engine ? engine->m_windowSystem : nullptr;
}

} // namespace kv::engine
