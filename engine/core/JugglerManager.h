#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scene/animation/IAnimatable.h"

namespace kv::scene {
class Juggler;
}

namespace kv::engine {

// The named jugglers of the game (effects, roles, battle, map, UI, plot) under one time scale. One manager
// sits in the scene graph's main juggler and advances every named juggler by the frame's time × timeMultiple
// (the battle speed) × a temporary multiplier that counts itself down in milliseconds of game time.
//
// All state is class-wide; clearAll() starts clean (tests, and KvEng::clearAll).
class JugglerManager : public scene::IAnimatable {
public:
    static constexpr std::string_view EFFECT = "#Effect";
    static constexpr std::string_view EFFECT_OTHER = "#EffectOther";
    static constexpr std::string_view ROLE = "#Role";
    static constexpr std::string_view BATTLE = "#Battle";
    static constexpr std::string_view MAP = "#Map";
    static constexpr std::string_view UI = "#UI";
    static constexpr std::string_view PLOT = "#Plot";

    // Adds a manager to the current scene graph's main juggler (when there is one) and the seven jugglers.
    static void initJuggler();
    // The existing juggler of the name, or a new one.
    static scene::Juggler* addJuggler(std::string_view name);
    static scene::Juggler* getJuggler(std::string_view name);
    // Purges and forgets it; nothing for an unknown name.
    static void deleteJuggler(std::string_view name);
    // Only when mul is neither 0 nor NaN and inTimeMS is not 0; a negative time keeps mul until the next call.
    static void controlTimeMultiple(double mul, std::int32_t inTimeMS);

    static scene::Juggler* effectJuggler() { return getJuggler(EFFECT); }
    static scene::Juggler* roleJuggler() { return getJuggler(ROLE); }
    static scene::Juggler* battleJuggler() { return getJuggler(BATTLE); }
    static scene::Juggler* mapJuggler() { return getJuggler(MAP); }
    static scene::Juggler* uiJuggler() { return getJuggler(UI); }
    static scene::Juggler* plotJuggler() { return getJuggler(PLOT); }

    static double timeMultiple;
    static double controlTimeMultipleValue() { return s_controlTimeMultiple; }
    static std::int32_t controlTimeMS() { return s_controlTimeMS; }

    static void clearAll();

    void advanceTime(double time) override;

private:
    using Entry = std::pair<std::string, std::shared_ptr<scene::Juggler>>;
    static std::vector<Entry>::iterator find(std::string_view name);

    static double s_controlTimeMultiple;
    static std::int32_t s_controlTimeMS;
    // The named jugglers in the order they were added, which is the order they advance in. Every added
    // juggler is enabled, so one list serves as both maps.
    static std::vector<Entry> s_allJugglers;
};

} // namespace kv::engine
