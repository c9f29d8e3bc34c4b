#include "engine/core/JugglerManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Numbers.h"
#include "scene/animation/Juggler.h"
#include "scene/core/SceneGraph.h"

namespace kv::engine {

double JugglerManager::timeMultiple = 1;
double JugglerManager::s_controlTimeMultiple = 1;
std::int32_t JugglerManager::s_controlTimeMS = 0;
std::vector<JugglerManager::Entry> JugglerManager::s_allJugglers;

void JugglerManager::initJuggler()
{
    if (scene::Juggler* main = scene::SceneGraph::currentJuggler())
        main->add(std::make_shared<JugglerManager>());
    for (std::string_view name : {EFFECT, EFFECT_OTHER, ROLE, BATTLE, MAP, UI, PLOT})
        addJuggler(name);
}

std::vector<JugglerManager::Entry>::iterator JugglerManager::find(std::string_view name)
{
    return std::find_if(s_allJugglers.begin(), s_allJugglers.end(),
                        [name](const Entry& entry) { return entry.first == name; });
}

scene::Juggler* JugglerManager::addJuggler(std::string_view name)
{
    if (auto it = find(name); it != s_allJugglers.end())
        return it->second.get();
    s_allJugglers.emplace_back(std::string(name), std::make_shared<scene::Juggler>());
    return s_allJugglers.back().second.get();
}

scene::Juggler* JugglerManager::getJuggler(std::string_view name)
{
    auto it = find(name);
    return it == s_allJugglers.end() ? nullptr : it->second.get();
}

void JugglerManager::deleteJuggler(std::string_view name)
{
    auto it = find(name);
    if (it == s_allJugglers.end())
        return;
    // Keep the juggler alive past the erase: it may be the one being advanced.
    std::shared_ptr<scene::Juggler> juggler = it->second;
    s_allJugglers.erase(it);
    juggler->purge();
}

void JugglerManager::controlTimeMultiple(double mul, std::int32_t inTimeMS)
{
    if (mul == 0 || std::isnan(mul) || inTimeMS == 0)
        return;
    s_controlTimeMultiple = mul;
    s_controlTimeMS = inTimeMS;
}

void JugglerManager::clearAll()
{
    timeMultiple = 1;
    s_controlTimeMultiple = 1;
    s_controlTimeMS = 0;
    s_allJugglers.clear();
}

void JugglerManager::advanceTime(double time)
{
    if (s_controlTimeMS >= 0) {
        s_controlTimeMS = base::toInt32(s_controlTimeMS - time * 1000 * timeMultiple);
        if (s_controlTimeMS < 0)
            s_controlTimeMultiple = 1;
    }
    const double step = time * timeMultiple * s_controlTimeMultiple;
    // A juggler's animatables may add or delete named jugglers: walk a snapshot, on the stack for the few a
    // game keeps, so a frame allocates nothing.
    constexpr std::size_t kOnStack = 16;
    const std::size_t count = s_allJugglers.size();
    if (count <= kOnStack) {
        std::array<std::shared_ptr<scene::Juggler>, kOnStack> jugglers;
        for (std::size_t i = 0; i < count; ++i)
            jugglers[i] = s_allJugglers[i].second;
        for (std::size_t i = 0; i < count; ++i)
            jugglers[i]->advanceTime(step);
        return;
    }
    std::vector<std::shared_ptr<scene::Juggler>> jugglers;
    jugglers.reserve(count);
    for (const Entry& entry : s_allJugglers)
        jugglers.push_back(entry.second);
    for (const auto& juggler : jugglers)
        juggler->advanceTime(step);
}

} // namespace kv::engine
