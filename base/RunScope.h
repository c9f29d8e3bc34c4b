#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kv::base {

// The end of one run of the client. Services that keep their state class-wide (texture caches, window and
// sound managers) register how they end at the moment they start holding something; the run's owner ends them
// all, the last started first, while what they hold (GPU textures, sound channels) still has its context. So a
// second run in the same process, a second account and the next test start with nothing left over, and
// nothing of a run dies in static destruction after the GPU context.
class RunScope {
public:
    RunScope() = delete;

    // Registers `end` under `name`; a name already registered in this run is not registered again, so a
    // service may call this each time it starts something.
    static void atEnd(std::string_view name, std::function<void()> end);
    // Runs every registered end, the last registered first, and forgets them. An end that starts a service
    // again registers it for the next run's end.
    static void end();
    static bool registered(std::string_view name);
    // True while end() runs the ends: work that would start a service only to show something (an effect on a
    // closing window) can skip it instead of leaving the service to the next run.
    static bool ending();
    static std::size_t size();
};

} // namespace kv::base
