#pragma once

#include "scene_events/Subscription.h"
#include "ui/restore/RestoreLoadingFUI.h"

#include <cstdint>
#include <memory>

namespace kv::platform {
class NativeOverlay;
}

namespace kv::ui {

// What the restore overlay asks of the program.
class RestoreEnvironment {
public:
    virtual ~RestoreEnvironment() = default;
    // Whether the application is suspended (no frames count then).
    virtual bool isSuspended() const = 0;
    // The number of textures being uploaded again.
    virtual std::int32_t reuploadCount() const = 0;
};

// The restore overlay of one run: shows RestoreLoadingFUI on the native stage whenever the scene graph's context
// is created (and when asked), and counts its grace. The run owns it (app::WindowSetup); while it lives it fills
// the window system's slot that RestoreLoadingFUI's class-wide calls reach. Dropping it closes the overlay and stops
// listening.
class RestoreOverlay final : private RestoreLoadingOwner {
public:
    // The environment and the native stage outlive this; a null stage shows nothing.
    RestoreOverlay(const RestoreEnvironment& environment, platform::NativeOverlay* nativeStage);
    ~RestoreOverlay();
    RestoreOverlay(const RestoreOverlay&) = delete;
    RestoreOverlay& operator=(const RestoreOverlay&) = delete;

    // The current window system's; null between runs.
    static RestoreOverlay* current();

    void show();
    RestoreLoadingFUI* shown() const { return m_fui.get(); }

private:
    // RestoreLoadingOwner.
    bool frameStays() override;
    void closed(const RestoreLoadingFUI& fui) override;

    const RestoreEnvironment& m_environment;
    platform::NativeOverlay* m_nativeStage = nullptr;
    std::shared_ptr<RestoreLoadingFUI> m_fui;
    bool m_isNew = false;
    std::int32_t m_sleepInv = 0;
    scene::Subscription m_contextCreated;
};

} // namespace kv::ui
