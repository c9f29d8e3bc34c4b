/*
 * Turns a tween's time ratio into progress through easing curves that are looked up by name. One
 * map per process holds them; it is filled with the built-in curves on first use, and lookup,
 * registration and reset all work on that same map. Built-in curves start at 0 and end at 1, apart
 * from rounding, which lets the two-part ones be joined from two simpler curves.
 */
#include "scene/animation/Transitions.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "base/Errors.h"

namespace kv::scene {
namespace {

using Registry = std::map<std::string, TransitionFunc, std::less<>>;

void fillDefaults(Registry& registry)
{
    // emplace leaves an existing key alone, so without this clear a replaced built-in would
    // survive a reset.
    registry.clear();
    const std::pair<std::string_view, double (*)(double)> defaults[] = {
        {Transitions::LINEAR, &Transitions::linear},
        {Transitions::EASE_IN, &Transitions::easeIn},
        {Transitions::EASE_OUT, &Transitions::easeOut},
        {Transitions::EASE_IN_OUT, &Transitions::easeInOut},
        {Transitions::EASE_OUT_IN, &Transitions::easeOutIn},
        {Transitions::EASE_IN_BACK, &Transitions::easeInBack},
        {Transitions::EASE_OUT_BACK, &Transitions::easeOutBack},
        {Transitions::EASE_IN_OUT_BACK, &Transitions::easeInOutBack},
        {Transitions::EASE_OUT_IN_BACK, &Transitions::easeOutInBack},
        {Transitions::EASE_IN_ELASTIC, &Transitions::easeInElastic},
        {Transitions::EASE_OUT_ELASTIC, &Transitions::easeOutElastic},
        {Transitions::EASE_IN_OUT_ELASTIC, &Transitions::easeInOutElastic},
        {Transitions::EASE_OUT_IN_ELASTIC, &Transitions::easeOutInElastic},
        {Transitions::EASE_IN_BOUNCE, &Transitions::easeInBounce},
        {Transitions::EASE_OUT_BOUNCE, &Transitions::easeOutBounce},
        {Transitions::EASE_IN_OUT_BOUNCE, &Transitions::easeInOutBounce},
        {Transitions::EASE_OUT_IN_BOUNCE, &Transitions::easeOutInBounce},
    };
    for (const auto& [name, func] : defaults)
        registry.emplace(std::string(name), func);
}

Registry& registry()
{
    // The program's easing functions by name: code registers them, no run's data.
    static Registry transitions = [] {
        // Filled as a local map: calling registry() from here would re-enter the initialisation of
        // its own static.
        Registry filled;
        fillDefaults(filled);
        return filled;
    }();
    return transitions;
}

// Plays startFunc squeezed into the first half and endFunc into the second. With easeIn and
// easeOut, t = 0.25 gives 0.5 * 0.125 = 0.0625 and t = 0.75 gives 0.5 * 0.875 + 0.5 = 0.9375. The
// halves meet at 0.5 only if startFunc(1) is 1 and endFunc(0) is 0.
double combined(double (*startFunc)(double), double (*endFunc)(double), double t)
{
    if (t < 0.5)
        return 0.5 * startFunc(t * 2.0);
    return 0.5 * endFunc((t - 0.5) * 2.0) + 0.5;
}

constexpr double kBack = 1.70158;
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticShift = kElasticPeriod / 4.0;

} // namespace

Transitions::Transitions() { throw base::AbstractClassError(); }

TransitionFunc Transitions::getTransition(std::string_view name)
{
    const Registry& transitions = registry();
    auto found = transitions.find(name);
    // The caller gets a copy, so registering the name again does not change a tween that already
    // took its function.
    return found == transitions.end() ? TransitionFunc() : found->second;
}

void Transitions::register_(std::string_view name, TransitionFunc func)
{
    Registry& transitions = registry();
    auto found = transitions.find(name);
    if (found == transitions.end())
        transitions.emplace(std::string(name), std::move(func));
    else
        found->second = std::move(func);
}

void Transitions::resetToDefaults() { fillDefaults(registry()); }

double Transitions::linear(double t) { return t; }

double Transitions::easeIn(double t) { return t * t * t; }

double Transitions::easeOut(double t)
{
    const double u = t - 1.0;
    return u * u * u + 1.0;
}

double Transitions::easeInOut(double t) { return combined(&easeIn, &easeOut, t); }

double Transitions::easeOutIn(double t) { return combined(&easeOut, &easeIn, t); }

// Dips below 0 until t passes kBack / (kBack + 1), about 0.63: t = 0.5 gives about -0.088.
// Progress outside 0 to 1 is therefore normal here.
double Transitions::easeInBack(double t) { return t * t * ((kBack + 1.0) * t - kBack); }

double Transitions::easeOutBack(double t)
{
    const double u = t - 1.0;
    return u * u * ((kBack + 1.0) * u + kBack) + 1.0;
}

double Transitions::easeInOutBack(double t) { return combined(&easeInBack, &easeOutBack, t); }

double Transitions::easeOutInBack(double t) { return combined(&easeOutBack, &easeInBack, t); }

double Transitions::easeInElastic(double t)
{
    // The formula misses 0 at the start by about -0.0005, so both ends are returned exactly.
    if (t == 0.0 || t == 1.0)
        return t;
    const double u = t - 1.0;
    return -std::pow(2.0, 10.0 * u) * std::sin((u - kElasticShift) * (2.0 * std::numbers::pi) / kElasticPeriod);
}

double Transitions::easeOutElastic(double t)
{
    if (t == 0.0 || t == 1.0)
        return t;
    return std::pow(2.0, -10.0 * t) * std::sin((t - kElasticShift) * (2.0 * std::numbers::pi) / kElasticPeriod) + 1.0;
}

double Transitions::easeInOutElastic(double t) { return combined(&easeInElastic, &easeOutElastic, t); }

double Transitions::easeOutInElastic(double t) { return combined(&easeOutElastic, &easeInElastic, t); }

double Transitions::easeInBounce(double t) { return 1.0 - easeOutBounce(1.0 - t); }

double Transitions::easeOutBounce(double t)
{
    constexpr double s = 7.5625;
    constexpr double p = 2.75;
    if (t < 1.0 / p)
        return s * t * t;
    if (t < 2.0 / p) {
        const double u = t - 1.5 / p;
        return s * u * u + 0.75;
    }
    if (t < 2.5 / p) {
        const double u = t - 2.25 / p;
        return s * u * u + 0.9375;
    }
    const double u = t - 2.625 / p;
    return s * u * u + 0.984375;
}

double Transitions::easeInOutBounce(double t) { return combined(&easeInBounce, &easeOutBounce, t); }

double Transitions::easeOutInBounce(double t) { return combined(&easeOutBounce, &easeInBounce, t); }

} // namespace kv::scene
