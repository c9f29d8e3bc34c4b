#include "scene/core/SystemUtil.h"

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
    platform::NativeApplication* application = nullptr;
    platform::Signal<>::Id activateSlot = 0;
    platform::Signal<>::Id deactivateSlot = 0;
    int initializeCount = 0;
};

State& state()
{
    static State s;
    return s;
}

void onActivate()
{
    State& s = state();
    s.applicationActive = true;
    auto calls = std::move(s.waitingCalls);
    s.waitingCalls.clear();
    for (auto& call : calls)
        call();
}

void onDeactivate() { state().applicationActive = false; }
} // namespace

void SystemUtil::initialize()
{
    State& s = state();
    if (s.initialized)
        return;
    s.initialized = true;
    ++s.initializeCount;
    platform::NativeApplication* app = platform::NativeApplication::current();
    s.platform = app ? app->platformCode().substr(0, 3) : std::string("LNX");
    if (app) {
        s.application = app;
        s.activateSlot = app->onActivate.connect(onActivate);
        s.deactivateSlot = app->onDeactivate.connect(onDeactivate);
        s.installedApp = true;
        s.applicationActive = app->active();
    }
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

void SystemUtil::resetForTests()
{
    State& s = state();
    if (s.application && s.application == platform::NativeApplication::current()) {
        s.application->onActivate.disconnect(s.activateSlot);
        s.application->onDeactivate.disconnect(s.deactivateSlot);
    }
    const int count = s.initializeCount;
    s = State{};
    s.initializeCount = count;
}

int SystemUtil::initializeCount() { return state().initializeCount; }

} // namespace kv::scene
