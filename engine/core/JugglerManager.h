#pragma once

#include <cstdint>
#include <string_view>

#include "scene/animation/IAnimatable.h"

namespace kv::scene {
class EventDispatcher;
class Juggler;
} // namespace kv::scene

namespace kv::engine {

// The class-wide front end of the run's named jugglers (engine::Jugglers, owned by the run's KvEng): each call
// forwards to them and holds nothing. A JugglerManager object is the animatable that sits in the scene
// graph's main juggler and advances them by the frame's time. Without an engine the reads answer nothing (no
// juggler, speed 1); what sets something makes the engine, as KvEng::instance() does.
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
    static scene::Juggler* addJuggler(std::string_view name);
    static scene::Juggler* getJuggler(std::string_view name);
    static void deleteJuggler(std::string_view name);
    static void controlTimeMultiple(double mul, std::int32_t inTimeMS);

    static scene::Juggler* effectJuggler() { return getJuggler(EFFECT); }
    static scene::Juggler* roleJuggler() { return getJuggler(ROLE); }
    static scene::Juggler* battleJuggler() { return getJuggler(BATTLE); }
    static scene::Juggler* mapJuggler() { return getJuggler(MAP); }
    static scene::Juggler* uiJuggler() { return getJuggler(UI); }
    static scene::Juggler* plotJuggler() { return getJuggler(PLOT); }

    // The battle speed.
    static double timeMultiple();
    static void setTimeMultiple(double value);
    static double controlTimeMultipleValue();
    static std::int32_t controlTimeMS();

    // Makes on `object` the list of the listener a juggler puts on what it runs, so that a juggler taking it
    // the first time allocates nothing: for animations made before the frames that start them.
    static void prepareToRun(scene::EventDispatcher& object);

    // Forgets the run's jugglers and time scale; the engine stays.
    static void clearAll();

    void advanceTime(double time) override;
};

} // namespace kv::engine
