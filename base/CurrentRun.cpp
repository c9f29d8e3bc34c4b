#include "base/CurrentRun.h"

#include <utility>

namespace kv::base {

std::shared_ptr<void>& CurrentRun::slot(RunLayer layer)
{
    // The one table for the process, as there is one current run in it; constant-initialised, so it is there
    // before any run object is made and after the last one goes.
    static std::array<std::shared_ptr<void>, kLayers> slots;
    return slots[static_cast<std::size_t>(layer)];
}

void CurrentRun::set(RunLayer layer, void* object)
{
    // Held without ownership: an empty owner sharing nothing, pointing at the object.
    own(layer, std::shared_ptr<void>(std::shared_ptr<void>(), object));
}

void CurrentRun::leave(RunLayer layer, const void* object)
{
    if (slot(layer).get() == object)
        set(layer, nullptr);
}

void CurrentRun::own(RunLayer layer, std::shared_ptr<void> object)
{
    std::shared_ptr<void> before = std::exchange(slot(layer), std::move(object));
    before.reset();
}

CurrentRun::Held CurrentRun::held()
{
    Held now{};
    for (std::size_t i = 0; i < kLayers; ++i)
        now[i] = slot(static_cast<RunLayer>(i)).get();
    return now;
}

std::vector<RunLayer> CurrentRun::left(const Held& before)
{
    std::vector<RunLayer> layers;
    const Held now = held();
    for (std::size_t i = 0; i < kLayers; ++i)
        if (now[i] && now[i] != before[i])
            layers.push_back(static_cast<RunLayer>(i));
    return layers;
}

std::string CurrentRun::names(const std::vector<RunLayer>& layers)
{
    std::string out;
    for (const RunLayer layer : layers) {
        if (!out.empty())
            out += ", ";
        out += name(layer);
    }
    return out;
}

std::string_view CurrentRun::name(RunLayer layer)
{
    static constexpr std::array<std::string_view, kLayers> kNames = {
        "base services", "resource manager", "resource loader context", "render host",    "scene graph",
        "engine",        "window system",    "platform service",        "run context",    "battle services",
        "hud services",  "world services",   "social services",         "event services", "game session"};
    const auto i = static_cast<std::size_t>(layer);
    return i < kLayers ? kNames[i] : "?";
}

} // namespace kv::base
