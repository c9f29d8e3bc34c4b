#pragma once

#include "platform/overlay/NativeSprite.h"
#include "platform/stage/Signal.h"

#include <cstdint>

namespace kv::platform {
class NativeOverlay;
}

namespace kv::ui {

class RestoreLoadingFUI;

// What the overlay asks of the one that shows it and counts its frames: ui::RestoreOverlay gives it.
class RestoreLoadingOwner {
public:
    // One frame of the shown overlay: false once it should close.
    virtual bool frameStays() = 0;
    virtual void closed(const RestoreLoadingFUI& fui) = 0;

protected:
    ~RestoreLoadingOwner() = default;
};

// The restore overlay: a picture on the native layer, above the GPU stage, shown at suspension and whenever
// the GPU context is created again, until the engine has uploaded its textures again. It waits a grace period
// of 30 frames for re-uploads to begin and closes on the first later frame with none in progress. The run's
// ui::RestoreOverlay shows it and counts; the class-wide calls reach that one and do nothing without it (they
// are defined with it, in RestoreOverlay.cpp).
class RestoreLoadingFUI : public platform::NativeSprite {
public:
    static constexpr std::int32_t GRACE_FRAMES = 30;

    static void onContextCreate();
    static void showRestoreLoadingUI();
    static RestoreLoadingFUI* currentFUI();

    RestoreLoadingFUI(RestoreLoadingOwner& owner, platform::NativeOverlay* stage);
    ~RestoreLoadingFUI() override;

    virtual void onResize();
    virtual void onEnterFrame();
    virtual void close();

private:
    RestoreLoadingOwner* m_owner = nullptr; // null once closed
    platform::NativeOverlay* m_stage = nullptr;
    platform::Signal<>::Id m_frameSlot = 0;
    platform::Signal<>::Id m_resizeSlot = 0;
};

} // namespace kv::ui
