#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv::scene {

// What the program runs on (platform code, desktop or not), whether it runs as an installed application and
// whether that is active; work that needs an active application waits for the next activation.
//
// It binds to the installed application on first use, and again whenever another one has been installed
// since (or the last one is gone), so it never listens to an application that no longer is the program's.
class SystemUtil {
public:
    SystemUtil() = delete;

    // Binds to the installed application unless already bound to it; reading operations call it first.
    static void initialize();
    static void executeWhenApplicationIsActive(std::function<void()> call);
    static bool isApplicationActive();
    static bool isInstalledApp();
    static bool isDesktop();
    static const std::string& platform();
};

} // namespace kv::scene
