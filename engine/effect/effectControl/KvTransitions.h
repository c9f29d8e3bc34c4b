/*
 * Forwards the names of easing curves, their lookup and their registration to scene::Transitions,
 * and keeps no table of its own. A curve registered through this class is therefore also found by
 * KvTween::setTransition, which asks the scene registry directly.
 */
#pragma once

#include <string_view>

#include "scene/animation/Transitions.h"

namespace kv::engine {

// The effects' names for the scene graph's one registry of easing curves: the same seventeen functions, the
// same registrations. Static only; constructing it throws AbstractClassError.
class KvTransitions {
public:
    // Each constant is taken from the scene's own, so a name cannot drift from the key it stands
    // for.
    static constexpr std::string_view LINEAR = scene::Transitions::LINEAR;
    static constexpr std::string_view EASE_IN = scene::Transitions::EASE_IN;
    static constexpr std::string_view EASE_OUT = scene::Transitions::EASE_OUT;
    static constexpr std::string_view EASE_IN_OUT = scene::Transitions::EASE_IN_OUT;
    static constexpr std::string_view EASE_OUT_IN = scene::Transitions::EASE_OUT_IN;
    static constexpr std::string_view EASE_IN_BACK = scene::Transitions::EASE_IN_BACK;
    static constexpr std::string_view EASE_OUT_BACK = scene::Transitions::EASE_OUT_BACK;
    static constexpr std::string_view EASE_IN_OUT_BACK = scene::Transitions::EASE_IN_OUT_BACK;
    static constexpr std::string_view EASE_OUT_IN_BACK = scene::Transitions::EASE_OUT_IN_BACK;
    static constexpr std::string_view EASE_IN_ELASTIC = scene::Transitions::EASE_IN_ELASTIC;
    static constexpr std::string_view EASE_OUT_ELASTIC = scene::Transitions::EASE_OUT_ELASTIC;
    static constexpr std::string_view EASE_IN_OUT_ELASTIC = scene::Transitions::EASE_IN_OUT_ELASTIC;
    static constexpr std::string_view EASE_OUT_IN_ELASTIC = scene::Transitions::EASE_OUT_IN_ELASTIC;
    static constexpr std::string_view EASE_IN_BOUNCE = scene::Transitions::EASE_IN_BOUNCE;
    static constexpr std::string_view EASE_OUT_BOUNCE = scene::Transitions::EASE_OUT_BOUNCE;
    static constexpr std::string_view EASE_IN_OUT_BOUNCE = scene::Transitions::EASE_IN_OUT_BOUNCE;
    static constexpr std::string_view EASE_OUT_IN_BOUNCE = scene::Transitions::EASE_OUT_IN_BOUNCE;

    // Defined in the source file, which keeps the error header out of this one.
    KvTransitions();

    // The function registered under `name`, or an empty function.
    static scene::TransitionFunc getTransition(std::string_view name)
    {
        // Test the result before calling it; KvTween::setTransition turns an empty one into an
        // ArgumentError.
        return scene::Transitions::getTransition(name);
    }
    // The trailing underscore is needed because register is a reserved word in C++.
    static void register_(std::string_view name, scene::TransitionFunc func)
    {
        scene::Transitions::register_(name, std::move(func));
    }
};

} // namespace kv::engine
