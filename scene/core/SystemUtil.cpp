#include "scene/core/SystemUtil.h"

#include <cstdint>
#include <regex>

#include "platform/stage/NativeApplication.h"

namespace kv::scene {
namespace {
struct State {
    bool initialized = false;
    bool applicationActive = true;
    bool installedApp = false;
    std::vector<std::function<void()>> waitingCalls;
    std::string platform;
    // The serial of the application bound to; 0: none.
    std::uint64_t applicationSerial = 0;
};

State& state()
{
    static State s;
    return s;
}

void runWaitingCalls()
{
    State& s = state();
    auto calls = std::move(s.waitingCalls);
    s.waitingCalls.clear();
    for (auto& call : calls)
        call();
}
} // namespace

void SystemUtil::initialize()
{
    State& s = state();
    platform::NativeApplication* app = platform::NativeApplication::current();
    const std::uint64_t serial = app ? app->serial() : 0;
    if (s.initialized && serial == s.applicationSerial)
        return;
    s.initialized = true;
    s.applicationSerial = serial;
    s.platform = app ? app->platformCode().substr(0, 3) : std::string("LNX");
    s.installedApp = app != nullptr;
    s.applicationActive = app ? app->active() : true;
    if (app) {
        // An earlier application's handlers stay connected (it may be gone, so nobody disconnects them) and
        // do nothing once another one is bound.
        app->onActivate.connect([serial] {
            if (state().applicationSerial != serial)
                return;
            state().applicationActive = true;
            runWaitingCalls();
        });
        app->onDeactivate.connect([serial] {
            if (state().applicationSerial == serial)
                state().applicationActive = false;
        });
    }
    if (s.applicationActive)
        runWaitingCalls();
}

void SystemUtil::executeWhenApplicationIsActive(std::function<void()> call)
{
    initialize();
    if (state().applicationActive)
        call();
    else
        state().waitingCalls.push_back(std::move(call));
}

bool SystemUtil::isApplicationActive()
{
    initialize();
    return state().applicationActive;
}

bool SystemUtil::isInstalledApp()
{
    initialize();
    return state().installedApp;
}

bool SystemUtil::isDesktop()
{
    initialize();
    static const std::regex pattern("(WIN|MAC|LNX)");
    return std::regex_search(state().platform, pattern);
}

const std::string& SystemUtil::platform()
{
    initialize();
    return state().platform;
}

} // namespace kv::scene
