#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv::scene {

// What the program runs on (platform code, desktop or not), whether it runs as an installed application and
// whether that is active; work that needs an active application waits for the next activation.
//
// Every answer is the installed application's (the kept work too), so nothing here outlives an application or
// reaches one that no longer is the program's.
class SystemUtil {
public:
    SystemUtil() = delete;

    // Nothing to do: kept for the callers that start with it.
    static void initialize();
    static void executeWhenApplicationIsActive(std::function<void()> call);
    static bool isApplicationActive();
    static bool isInstalledApp();
    static bool isDesktop();
    static const std::string& platform();
};

} // namespace kv::scene
