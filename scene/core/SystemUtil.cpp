/*
 * Each answer starts from NativeApplication::current(). When that is null, the program counts as
 * active, not installed and on platform "LNX".
 */
#include "scene/core/SystemUtil.h"

#include <regex>

#include "platform/stage/NativeApplication.h"

namespace kv::scene {

// Nothing to bind: every answer is the installed application's, asked when needed, so none outlives it.
void SystemUtil::initialize() { }

// With no application there is no activation to wait for, so the call runs before this returns.
void SystemUtil::executeWhenApplicationIsActive(std::function<void()> call)
{
    if (platform::NativeApplication* app = platform::NativeApplication::current())
        app->whenActive(std::move(call));
    else
        call();
}

bool SystemUtil::isApplicationActive()
{
    const platform::NativeApplication* app = platform::NativeApplication::current();
    return !app || app->active();
}

bool SystemUtil::isInstalledApp() { return platform::NativeApplication::current() != nullptr; }

bool SystemUtil::isDesktop()
{
    // Built once and searched for anywhere in the code, so a longer code that contains "WIN" also
    // matches.
    static const std::regex pattern("(WIN|MAC|LNX)");
    return std::regex_search(platform(), pattern);
}

const std::string& SystemUtil::platform()
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string withoutApplication = "LNX";
    const platform::NativeApplication* app = platform::NativeApplication::current();
    return app ? app->platformFamily() : withoutApplication;
}

} // namespace kv::scene
