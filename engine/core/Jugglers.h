#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::scene {
class Juggler;
}

namespace kv::engine {

// The run's named jugglers (effects, roles, battle, map, UI, plot) under one time scale: each frame advances
// every named juggler by the frame's time × the battle speed × a temporary multiplier that counts itself
// down in milliseconds of game time. The run's engine (KvEng) owns it; JugglerManager forwards to it.
class Jugglers {
public:
    Jugglers() = default;
    Jugglers(const Jugglers&) = delete;
    Jugglers& operator=(const Jugglers&) = delete;
    ~Jugglers();

    // The existing juggler of the name, or a new one.
    scene::Juggler* addJuggler(std::string_view name);
    scene::Juggler* getJuggler(std::string_view name);
    // Purges and forgets it; nothing for an unknown name.
    void deleteJuggler(std::string_view name);
    // Only when mul is neither 0 nor NaN and inTimeMS is not 0; a negative time keeps mul until the next call.
    void controlTimeMultiple(double mul, std::int32_t inTimeMS);

    double timeMultiple() const { return m_timeMultiple; }
    void setTimeMultiple(double value) { m_timeMultiple = value; }
    double controlTimeMultipleValue() const { return m_controlTimeMultiple; }
    std::int32_t controlTimeMS() const { return m_controlTimeMS; }

    // Forgets every juggler and the time scale (a new start of the same run).
    void clear();
    void advanceTime(double time);

private:
    using Entry = std::pair<std::string, std::shared_ptr<scene::Juggler>>;
    std::vector<Entry>::iterator find(std::string_view name);

    double m_timeMultiple = 1;
    double m_controlTimeMultiple = 1;
    std::int32_t m_controlTimeMS = 0;
    // The named jugglers in the order they were added, which is the order they advance in. Every added
    // juggler is enabled, so one list serves as both maps.
    std::vector<Entry> m_allJugglers;
};

} // namespace kv::engine
