#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv::scene {

// What the program runs on (platform code, desktop or not), whether it runs as an installed application and
// whether that is active; work that needs an active application waits for the next activation.
class SystemUtil {
public:
    SystemUtil() = delete;

    // Runs once; reading operations call it first.
    static void initialize();
    static void executeWhenApplicationIsActive(std::function<void()> call);
    static bool isApplicationActive();
    static bool isInstalledApp();
    static bool isDesktop();
    static const std::string& platform();

    // Forgets everything, so the next call initialises again. For tests.
    static void resetForTests();
    static int initializeCount();
};

} // namespace kv::scene
