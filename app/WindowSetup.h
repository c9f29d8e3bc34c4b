#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kv::app {

// The window system's shared set-up after the tables are dispatched, as steps run in a fixed order. The parts
// of the window system install their step at start-up; a step nobody installed is skipped.
class WindowSetup {
public:
    static constexpr std::array<std::string_view, 6> kSteps{"restoreOverlay", "skins", "initUI",
                                                            "messageManager", "fonts", "touchTips"};

    // False for a name that is not a step.
    bool setStep(std::string_view name, std::function<void()> step);
    void run();

private:
    std::map<std::string, std::function<void()>, std::less<>> m_steps;
};

} // namespace kv::app
