#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kv::platform {
class NativeOverlay;
}
namespace kv::ui {
class RestoreEnvironment;
class RestoreOverlay;
class WindowSystem;
} // namespace kv::ui

namespace kv::app {

// The run's window system, and its shared set-up after the tables are dispatched, as steps run in a fixed
// order. The parts of the window system install their step at start-up; a step nobody installed is skipped.
// The window system is the current one from the making of this until endWindows() (or the end of this).
class WindowSetup {
public:
    WindowSetup();
    ~WindowSetup();
    WindowSetup(const WindowSetup&) = delete;
    WindowSetup& operator=(const WindowSetup&) = delete;

    static constexpr std::array<std::string_view, 6> kSteps{"restoreOverlay", "skins", "initUI",
                                                            "messageManager", "fonts", "touchTips"};

    // False for a name that is not a step.
    bool setStep(std::string_view name, std::function<void()> step);
    void run();

    // Null once ended.
    ui::WindowSystem* windows() const { return m_windows.get(); }
    // Ends every window, the UI layer's hold and the effects of the run.
    void endWindows();
    // The restore overlay on the native stage, with what it asks of the program; a second start replaces the
    // first.
    ui::RestoreOverlay& startRestoreOverlay(std::unique_ptr<ui::RestoreEnvironment> environment,
                                            platform::NativeOverlay* nativeStage);
    void endRestoreOverlay();

private:
    std::unique_ptr<ui::WindowSystem> m_windows;
    std::unique_ptr<ui::RestoreEnvironment> m_restoreEnvironment;
    std::unique_ptr<ui::RestoreOverlay> m_restoreOverlay;
    std::map<std::string, std::function<void()>, std::less<>> m_steps;
};

} // namespace kv::app
