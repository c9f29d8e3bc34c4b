#pragma once

#include "platform/overlay/NativeSprite.h"
#include "platform/stage/Signal.h"
#include "scene_events/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kv::platform {
class NativeOverlay;
}

namespace kv::ui {

// The restore overlay: a picture on the native layer, above the GPU stage, shown at suspension and whenever
// the GPU context is created again, until the engine has uploaded its textures again. It waits a grace period
// of 30 frames for re-uploads to begin and closes on the first later frame with none in progress.
class RestoreLoadingFUI : public platform::NativeSprite {
public:
    static constexpr std::int32_t GRACE_FRAMES = 30;

    // Whether the application is suspended (no frames count then); never unless installed.
    static std::function<bool()> isSuspend;
    // The number of textures being uploaded again; the engine's count unless a test installs another.
    static std::function<std::int32_t()> reuploadCount;

    // Shows the overlay on `nativeStage` whenever the scene graph's context is created.
    static void init(platform::NativeOverlay* nativeStage);
    static void onContextCreate();
    static void showRestoreLoadingUI();
    static RestoreLoadingFUI* currentFUI() { return s_currentFUI.get(); }
    // Tests: closes the overlay and forgets the native stage.
    static void clearAll();

    RestoreLoadingFUI();
    ~RestoreLoadingFUI() override;

    virtual void onResize();
    virtual void onEnterFrame();
    virtual void close();

private:
    static std::shared_ptr<RestoreLoadingFUI> s_currentFUI;
    static bool s_isNew;
    static std::int32_t s_sleepInv;
    static platform::NativeOverlay* s_nativeStage;
    static scene::Subscription s_contextCreated;

    platform::NativeOverlay* m_stage = nullptr;
    platform::Signal<>::Id m_frameSlot = 0;
    platform::Signal<>::Id m_resizeSlot = 0;
};

} // namespace kv::ui
