#pragma once

#include <memory>

#include "scene/animation/TweenProperties.h"
#include "scene_events/EventDispatcher.h"

namespace kv::scene::test {

// A display-object stand-in: an event dispatcher with a few numeric properties.
class Probe : public EventDispatcher {
public:
    double x = 0.0;
    double y = 0.0;
    double alpha = 1.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

// A subclass that registers one property of its own and inherits the rest.
class TintedProbe : public Probe {
public:
    double color = 0.0;
};

// A plain value type (not a dispatcher): properties of exactly its own type.
struct Box {
    double width = 0.0;
};

inline void registerTestProperties()
{
    TweenProperties::registerProperty<Probe>(
        "x", [](const Probe& p) { return p.x; }, [](Probe& p, double v) { p.x = v; });
    TweenProperties::registerProperty<Probe>(
        "y", [](const Probe& p) { return p.y; }, [](Probe& p, double v) { p.y = v; });
    TweenProperties::registerProperty<Probe>(
        "alpha", [](const Probe& p) { return p.alpha; }, [](Probe& p, double v) { p.alpha = v; });
    TweenProperties::registerProperty<Probe>(
        "scaleX", [](const Probe& p) { return p.scaleX; }, [](Probe& p, double v) { p.scaleX = v; });
    TweenProperties::registerProperty<Probe>(
        "scaleY", [](const Probe& p) { return p.scaleY; }, [](Probe& p, double v) { p.scaleY = v; });
    TweenProperties::registerProperty<TintedProbe>(
        "color", [](const TintedProbe& p) { return p.color; }, [](TintedProbe& p, double v) { p.color = v; });
    TweenProperties::registerProperty<Box>(
        "width", [](const Box& b) { return b.width; }, [](Box& b, double v) { b.width = v; });
}

} // namespace kv::scene::test
