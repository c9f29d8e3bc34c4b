#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/basic/SceneStageScaleMode.h"
#include "engine/core/DeferredCalls.h"
#include "engine/core/Jugglers.h"
#include "engine/texture/TextureStore.h"
#include "platform/stage/Signal.h"
#include "scene/core/SceneSettings.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::platform {
class NativeStage;
}

namespace kv::scene {
class SceneGraph;
}

namespace kv::engine {

class EffectStore;
class GameSound;
class IEffectFactory;
class ISkillScreens;
class ISkillServices;
class KvNumberEffect;

class IKvWindowSystem;
class KvRootScene;
class MapConfigs;
struct KvModelRecord;
struct SkillRecord;

// The engine singleton: starts the scene graph on the native stage with a design size and a stage scale mode,
// fits the viewport on every native resize, starts rendering, sets up the named jugglers and calls back once
// the root scene exists. Everything runs on the loop's thread.
//
// Lifetime: the instance lives for the run; tests call clearAll() (before their native stage goes) to start
// clean. The native stage must outlive the started engine.
class KvEng {
public:
    static KvEng& instance();
    // Disposes the scene graph and forgets the singleton with everything of the run it holds.
    static void clearAll();

    KvEng();
    ~KvEng();
    KvEng(const KvEng&) = delete;
    KvEng& operator=(const KvEng&) = delete;

    // `resUrl` is accepted and not used.
    void start(platform::NativeStage* stage, std::string hostUrl, std::int32_t sceneWidth, std::int32_t sceneHeight,
               std::function<void()> startedCallback = {}, std::string_view resUrl = "", std::int32_t scaleModel = 0,
               std::int32_t osType = 0);
    void startDisplayOnly(platform::NativeStage* stage, std::function<void()> startedCallback = {});
    // Fits the viewport to the native stage by the scale mode; nothing before the scene graph exists.
    void setViewPort();
    // The viewport setViewPort() gives for a W × H stage (exposed for the window system and tests).
    static scene::Rectangle fitViewPort(std::int32_t width, std::int32_t height, std::uint32_t sceneWidth,
                                        std::uint32_t sceneHeight, std::int32_t scaleMode);
    void setRootScene(KvRootScene* root) { m_rootScene = root; }

    std::uint32_t sceneWidth() const { return m_sceneWidth; }
    std::uint32_t sceneHeight() const { return m_sceneHeight; }
    std::int32_t scaleMode() const { return m_scaleMode; }
    std::int32_t osType() const { return m_osType; }
    const std::string& hostUrl() const { return m_hostUrl; }
    // Nominal frame time: 1000 ÷ the frame rate, truncated (40 at 25 fps, 16 at 60).
    std::int32_t frameTimeMS() const;
    // The native stage's frame rate; the platform stage has no notion of one, so the shell sets it (60 by default).
    double frameRate() const { return m_frameRate; }
    void setFrameRate(double value) { m_frameRate = value; }
    platform::NativeStage* flashStage() const { return m_flashStage; }
    scene::SceneGraph* sceneGraph() const { return m_sceneGraph.get(); }
    // What the scene graph is made with (it handles lost contexts whatever this says); read when the engine
    // starts.
    void setSceneSettings(scene::SceneSettings settings) { m_sceneSettings = settings; }
    KvRootScene* rootScene() const { return m_rootScene; }

    // The current run's window system; null: none (the calls are skipped), and setting it without a current
    // engine does nothing. Not owned: the window system empties its slot as it goes.
    static void setWindowSystem(IKvWindowSystem* windowSystem);
    static IKvWindowSystem* windowSystem();
    // The run's instance when there is one (instance() makes one).
    static KvEng* current();

    // The run's sound, filled by the sound as it is made and emptied as it goes. Not owned.
    GameSound* sound() const { return m_sound; }
    void setSound(GameSound* sound) { m_sound = sound; }

    // The effects' tables, their shared texture managers and pools (KvEffectManager, KvEffect,
    // KvParticleEffect, KvEmitterParticleSystem and KvTween forward to them).
    EffectStore& effects() { return *m_effects; }
    // What creatures, maps and skills need of the layers above, handed in by the client at start-up; null:
    // none (creatures have no skill timeline, map effect entries add nothing, skills show no screen effects).
    ISkillServices* skillServices() const { return m_skillServices.get(); }
    void setSkillServices(std::unique_ptr<ISkillServices> services);
    IEffectFactory* effectFactory() const { return m_effectFactory.get(); }
    void setEffectFactory(std::unique_ptr<IEffectFactory> factory);
    ISkillScreens* skillScreens() const { return m_skillScreens.get(); }
    void setSkillScreens(std::unique_ptr<ISkillScreens> screens);

    // What the engine remembers for the run beside the scene: the texture names whose load failed (when to try
    // each again, and the wait after the next failure) and the floating numbers waiting to be shown again.
    struct TextureFailure {
        std::int64_t retryAt = 0;
        std::int64_t wait = 0;
    };
    std::unordered_map<std::string, TextureFailure>& textureFailures() { return m_textureFailures; }
    std::vector<std::shared_ptr<KvNumberEffect>>& numberEffectPool() { return m_numberEffectPool; }
    // The run's named jugglers (JugglerManager forwards to them).
    Jugglers& jugglers() { return m_jugglers; }
    // The pool of calls left on those jugglers for later.
    DeferredCalls& deferredCalls() { return m_deferredCalls; }
    // The textures' shared loaders and manager (KvTexture and KvTextureManager forward to them).
    TextureStore& textures() { return m_textures; }
    // The map configurations parsed and asked for (MapManager forwards to them).
    MapConfigs& mapConfigs() { return *m_mapConfigs; }
    // The unknown effect transitions the run has logged (firstUnknownTransition()).
    std::set<std::string, std::less<>>& unknownTransitions() { return m_unknownTransitions; }
    // The content's skill and model tables, filled from the configuration and only read after (SkillConfig and
    // KvModelConfig forward to them).
    using SkillTable = std::map<std::string, std::shared_ptr<const SkillRecord>, std::less<>>;
    using ModelTable = std::map<std::string, std::shared_ptr<const KvModelRecord>, std::less<>>;
    SkillTable& skillTable() { return m_skillTable; }
    ModelTable& modelTable() { return m_modelTable; }

private:
    void end();
    void disconnectStage();

    // Before the jugglers, so it ends after them: a call waiting on a juggler holds only its slot's address.
    DeferredCalls m_deferredCalls;
    // First: the jugglers end after the scene graph the body of the destructor disposes.
    Jugglers m_jugglers;
    TextureStore m_textures;
    // After the textures: the effects' managers hand their handles back to them as they go.
    std::unique_ptr<EffectStore> m_effects;
    std::unique_ptr<ISkillServices> m_skillServices;
    std::unique_ptr<IEffectFactory> m_effectFactory;
    std::unique_ptr<ISkillScreens> m_skillScreens;
    std::unique_ptr<MapConfigs> m_mapConfigs;
    std::set<std::string, std::less<>> m_unknownTransitions;
    SkillTable m_skillTable;
    ModelTable m_modelTable;
    std::uint32_t m_sceneWidth = 0;
    std::uint32_t m_sceneHeight = 0;
    std::int32_t m_scaleMode = 0;
    std::int32_t m_osType = 0;
    platform::NativeStage* m_flashStage = nullptr;
    KvRootScene* m_rootScene = nullptr;
    IKvWindowSystem* m_windowSystem = nullptr;
    GameSound* m_sound = nullptr;
    std::unique_ptr<scene::SceneGraph> m_sceneGraph;
    scene::SceneSettings m_sceneSettings;
    std::string m_hostUrl;
    std::function<void()> m_startedCallback;
    double m_frameRate = 60;
    platform::Signal<>::Id m_resizeSlot = 0;
    std::unordered_map<std::string, TextureFailure> m_textureFailures;
    std::vector<std::shared_ptr<KvNumberEffect>> m_numberEffectPool;
};

} // namespace kv::engine
