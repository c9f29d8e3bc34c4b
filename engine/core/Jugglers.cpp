#include "engine/core/Jugglers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Numbers.h"
#include "scene/animation/Juggler.h"

namespace kv::engine {

Jugglers::~Jugglers() = default;

std::vector<Jugglers::Entry>::iterator Jugglers::find(std::string_view name)
{
    return std::find_if(m_allJugglers.begin(), m_allJugglers.end(),
                        [name](const Entry& entry) { return entry.first == name; });
}

scene::Juggler* Jugglers::addJuggler(std::string_view name)
{
    if (auto it = find(name); it != m_allJugglers.end())
        return it->second.get();
    m_allJugglers.emplace_back(std::string(name), std::make_shared<scene::Juggler>());
    return m_allJugglers.back().second.get();
}

scene::Juggler* Jugglers::getJuggler(std::string_view name)
{
    auto it = find(name);
    return it == m_allJugglers.end() ? nullptr : it->second.get();
}

void Jugglers::deleteJuggler(std::string_view name)
{
    auto it = find(name);
    if (it == m_allJugglers.end())
        return;
    // Keep the juggler alive past the erase: it may be the one being advanced.
    std::shared_ptr<scene::Juggler> juggler = it->second;
    m_allJugglers.erase(it);
    juggler->purge();
}

void Jugglers::controlTimeMultiple(double mul, std::int32_t inTimeMS)
{
    if (mul == 0 || std::isnan(mul) || inTimeMS == 0)
        return;
    m_controlTimeMultiple = mul;
    m_controlTimeMS = inTimeMS;
}

void Jugglers::clear()
{
    m_timeMultiple = 1;
    m_controlTimeMultiple = 1;
    m_controlTimeMS = 0;
    // Moved out first: a purged juggler's animatables may ask for the named jugglers again.
    auto jugglers = std::move(m_allJugglers);
    m_allJugglers.clear();
    jugglers.clear();
}

void Jugglers::advanceTime(double time)
{
    if (m_controlTimeMS >= 0) {
        m_controlTimeMS = base::toInt32(m_controlTimeMS - time * 1000 * m_timeMultiple);
        if (m_controlTimeMS < 0)
            m_controlTimeMultiple = 1;
    }
    const double step = time * m_timeMultiple * m_controlTimeMultiple;
    // A juggler's animatables may add or delete named jugglers: walk a snapshot, on the stack for the few a
    // game keeps, so a frame allocates nothing.
    constexpr std::size_t kOnStack = 16;
    const std::size_t count = m_allJugglers.size();
    if (count <= kOnStack) {
        std::array<std::shared_ptr<scene::Juggler>, kOnStack> jugglers;
        for (std::size_t i = 0; i < count; ++i)
            jugglers[i] = m_allJugglers[i].second;
        for (std::size_t i = 0; i < count; ++i)
            jugglers[i]->advanceTime(step);
        return;
    }
    std::vector<std::shared_ptr<scene::Juggler>> jugglers;
    jugglers.reserve(count);
    for (const Entry& entry : m_allJugglers)
        jugglers.push_back(entry.second);
    for (const auto& juggler : jugglers)
        juggler->advanceTime(step);
}

} // namespace kv::engine
