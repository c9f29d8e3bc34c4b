/*
 * Finds the getter and setter behind a property name for whatever object a tween targets.
 * Registration goes through add into one table with an entry per C++ type, and find searches that
 * table and pairs the property with the object's address. The scene's own properties are
 * registered the first time the table is needed. Targets that are event dispatchers are matched by
 * trying each type's cast, other targets by their exact type.
 */
#include "scene/animation/TweenProperties.h"

#include <typeindex>
#include <vector>

#include "base/Numbers.h"
#include "scene/display/DisplayObject.h"
#include "scene/display/Quad.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::scene {
namespace {

struct TypeEntry {
    std::type_index type;
    // Gives the object as this entry's type, or null when the dispatcher is not one. It is itself
    // null for types that are not reached through a dispatcher; find skips those for dispatcher
    // targets.
    void* (*fromDispatcher)(EventDispatcher*);
    // Pointers to properties are kept by running tweens, so each one has a stable address.
    std::vector<std::unique_ptr<TweenProperties::Property>> properties;

    const TweenProperties::Property* find(std::string_view name) const
    {
        for (const auto& property : properties) {
            if (property->name == name)
                return property.get();
        }
        return nullptr;
    }
};

void registerSceneProperties();

// What a display class can animate is the program's, not a run's: one table for the process.
struct Registered {
    std::vector<TypeEntry> types;
    bool builtIn = false;
};

std::vector<TypeEntry>& entries()
{
    static Registered registered;
    if (!registered.builtIn) {
        // Set before registering, because add calls entries() again and would otherwise recurse
        // without end.
        registered.builtIn = true;
        registerSceneProperties();
    }
    return registered.types;
}

// The scene graph's own animatable properties, there before anyone asks, so no start-up step can be forgotten.
void registerSceneProperties()
{
    using P = TweenProperties;
    P::registerProperty<DisplayObject>("x", &DisplayObject::x, &DisplayObject::setX);
    P::registerProperty<DisplayObject>("y", &DisplayObject::y, &DisplayObject::setY);
    P::registerProperty<DisplayObject>("scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX);
    P::registerProperty<DisplayObject>("scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY);
    P::registerProperty<DisplayObject>("rotation", &DisplayObject::rotation, &DisplayObject::setRotation);
    P::registerProperty<DisplayObject>("alpha", &DisplayObject::alpha, &DisplayObject::setAlpha);
    P::registerProperty<DisplayObject>("pivotX", &DisplayObject::pivotX, &DisplayObject::setPivotX);
    P::registerProperty<DisplayObject>("pivotY", &DisplayObject::pivotY, &DisplayObject::setPivotY);
    P::registerProperty<DisplayObject>("width", &DisplayObject::width, &DisplayObject::setWidth);
    P::registerProperty<DisplayObject>("height", &DisplayObject::height, &DisplayObject::setHeight);
    P::registerProperty<DisplayObject>("skewX", &DisplayObject::skewX, &DisplayObject::setSkewX);
    P::registerProperty<DisplayObject>("skewY", &DisplayObject::skewY, &DisplayObject::setSkewY);
    // Comes after DisplayObject because find tries later types first. The colour is tweened as one
    // number, not per channel: halfway from 0x0000FF to 0xFF0000 is 8355967.5 before conversion.
    P::registerProperty<Quad>(
        "color", [](const Quad& q) { return static_cast<double>(q.color()); },
        [](Quad& q, double v) { q.setColor(base::toUint32(v)); });
    P::registerProperty<Rectangle>(
        "x", [](const Rectangle& r) { return r.x; }, [](Rectangle& r, double v) { r.x = v; });
    P::registerProperty<Rectangle>(
        "y", [](const Rectangle& r) { return r.y; }, [](Rectangle& r, double v) { r.y = v; });
    P::registerProperty<Rectangle>(
        "width", [](const Rectangle& r) { return r.width; }, [](Rectangle& r, double v) { r.width = v; });
    P::registerProperty<Rectangle>(
        "height", [](const Rectangle& r) { return r.height; }, [](Rectangle& r, double v) { r.height = v; });
}

} // namespace

void TweenProperties::add(const std::type_info& type, void* (*fromDispatcher)(EventDispatcher*), std::string_view name,
                          Getter get, Setter set)
{
    auto& all = entries();
    TypeEntry* entry = nullptr;
    for (TypeEntry& candidate : all) {
        if (candidate.type == std::type_index(type))
            entry = &candidate;
    }
    if (!entry) {
        all.push_back({std::type_index(type), fromDispatcher, {}});
        entry = &all.back();
    }
    // A known name is replaced inside its existing Property, so the address held by running tweens
    // stays valid and they pick up the new functions.
    for (auto& property : entry->properties) {
        if (property->name == name) {
            property->get = std::move(get);
            property->set = std::move(set);
            return;
        }
    }
    entry->properties.push_back(
        std::make_unique<Property>(Property{std::string(name), std::move(get), std::move(set)}));
}

// The accessor carries a plain object pointer and the lock ends on return, so a caller must hold
// the target itself while using it, as Tween::applyProgress does.
TweenProperties::Accessor TweenProperties::find(const TweenTarget& target, std::string_view name)
{
    const std::shared_ptr<void> alive = target.lock();
    if (!alive)
        return {};
    const auto& all = entries();
    if (EventDispatcher* dispatcher = target.dispatcher()) {
        // Newest type first, so a subclass registered after its base can override a property. For
        // "x" on a Quad, the Quad entry has no such name and the search goes on to DisplayObject.
        for (auto entry = all.rbegin(); entry != all.rend(); ++entry) {
            if (!entry->fromDispatcher)
                continue;
            const Property* property = entry->find(name);
            if (!property)
                continue;
            if (void* object = entry->fromDispatcher(dispatcher))
                return {property, object};
        }
        return {};
    }
    for (const TypeEntry& entry : all) {
        if (entry.type == std::type_index(*target.type())) {
            if (const Property* property = entry.find(name))
                return {property, alive.get()};
            // add keeps a single entry per type, so no later one can match.
            return {};
        }
    }
    return {};
}

void TweenProperties::clearAll()
{
    // Destroys every Property, so accessors found earlier must not be used afterwards. The builtIn
    // flag stays set, which is why the scene properties are registered again by hand.
    entries().clear();
    registerSceneProperties();
}

} // namespace kv::scene
