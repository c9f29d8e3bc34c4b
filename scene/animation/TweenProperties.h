#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "scene_events/EventDispatcher.h"

namespace kv::scene {

// The object a tween animates, held weakly and without its type: a tween never keeps its target alive, so a
// window that tweens itself through its own juggler forms no cycle. Made from a std::shared_ptr of any type;
// properties are then found through TweenProperties.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) { }
    template <class T>
    TweenTarget(const std::shared_ptr<T>& object)
    {
        if (!object)
            return;
        using Plain = std::remove_cv_t<T>;
        Plain* plain = const_cast<Plain*>(object.get());
        m_type = &typeid(Plain);
        m_identity = identityOf(plain);
        if constexpr (std::is_base_of_v<EventDispatcher, Plain>)
            m_dispatcher = static_cast<EventDispatcher*>(plain);
        m_object = std::shared_ptr<void>(object, static_cast<void*>(plain));
    }

    // The address that names an object whatever base it is seen through: the most derived object's address
    // for polymorphic types, the address itself otherwise. Jugglers compare targets by it.
    template <class T>
    static const void* identityOf(const T* object)
    {
        if constexpr (std::is_polymorphic_v<T>)
            return object ? dynamic_cast<const void*>(object) : nullptr;
        else
            return object;
    }

    // True when made from an object, also after that object has died.
    explicit operator bool() const { return m_identity != nullptr; }
    // True when made from an object that has died since.
    bool expired() const { return m_identity && m_object.expired(); }
    // The object, kept alive while the result is held; null when there is none or it has died.
    std::shared_ptr<void> lock() const { return m_object.lock(); }
    const void* identity() const { return m_identity; }
    // The static type the target was made from.
    const std::type_info* type() const { return m_type; }
    // The target as an event dispatcher, when it is one. Only valid while the object lives (see lock).
    EventDispatcher* dispatcher() const { return m_dispatcher; }
    // True when `object` is this target and still alive.
    template <class T>
    bool is(const T* object) const
    {
        return !expired() && m_identity && identityOf(object) == m_identity;
    }

    // The target as T when it is alive and a dispatcher of that type or was made from a std::shared_ptr<T>;
    // else null.
    template <class T>
    std::shared_ptr<T> as() const
    {
        std::shared_ptr<void> alive = m_object.lock();
        if (!alive)
            return nullptr;
        if (*m_type == typeid(T))
            return std::shared_ptr<T>(alive, static_cast<T*>(alive.get()));
        if constexpr (std::is_polymorphic_v<T>) {
            if (m_dispatcher) {
                if (T* cast = dynamic_cast<T*>(m_dispatcher))
                    return std::shared_ptr<T>(alive, cast);
            }
        }
        return nullptr;
    }

private:
    std::weak_ptr<void> m_object; // points at the object as its static type
    const void* m_identity = nullptr;
    const std::type_info* m_type = nullptr;
    EventDispatcher* m_dispatcher = nullptr;
};

// The numeric properties that tweens may animate, by type and name; C++ has no reflection to find them.
//
// A property belongs to a type T and is read and written through a getter and a setter. Lookup for a target:
// - a target that is an EventDispatcher (every display object) sees the properties of every registered type
//   it can be cast to, so a subclass inherits its bases' properties without registering anything. When two
//   of those types register the same name, the later registration wins: register bases first;
// - any other target sees the properties registered for exactly the type it was made from.
// Setters that call virtual member functions reach overrides, so subclasses rarely need registrations.
//
// The scene graph's own properties are registered before the first lookup (TweenProperties.cpp): every
// display object's x, y, scaleX, scaleY, rotation, alpha, pivotX, pivotY, width, height, skewX and skewY,
// Quad's color and Rectangle's x, y, width and height. A Rectangle target is tweened through a
// std::shared_ptr<Rectangle> that its owner keeps (the tween does not keep it). Other types register their own:
//     TweenProperties::registerProperty<Gauge>("value", &Gauge::value, &Gauge::setValue);
class TweenProperties {
public:
    using Getter = std::function<double(const void*)>;
    using Setter = std::function<void(void*, double)>;

    struct Property {
        std::string name;
        Getter get;
        Setter set;
    };

    // `get` is callable as get(const T&) -> number (a const member function works), `set` as set(T&, double)
    // (a member function taking a double works). Registering a name again for the same type replaces it.
    template <class T, class Get, class Set>
    static void registerProperty(std::string_view name, Get get, Set set)
    {
        static_assert(std::is_invocable_v<Get&, const T&>, "getter takes const T&");
        static_assert(std::is_invocable_v<Set&, T&, double>, "setter takes T& and a double");
        Getter getter = [get = std::move(get)](const void* object) {
            return static_cast<double>(std::invoke(get, *static_cast<const T*>(object)));
        };
        Setter setter = [set = std::move(set)](void* object, double value) {
            std::invoke(set, *static_cast<T*>(object), value);
        };
        void* (*fromDispatcher)(EventDispatcher*) = nullptr;
        if constexpr (std::is_base_of_v<EventDispatcher, T>)
            fromDispatcher = [](EventDispatcher* d) -> void* { return dynamic_cast<T*>(d); };
        add(typeid(T), fromDispatcher, name, std::move(getter), std::move(setter));
    }

    // A property reached on one object: what a tween stores for each animated name.
    struct Accessor {
        const Property* property = nullptr;
        void* object = nullptr;

        explicit operator bool() const { return property != nullptr; }
        double get() const { return property->get(object); }
        void set(double value) const { property->set(object, value); }
    };

    // The accessor of `name` on the target, or an empty one when the target has no such property or has died.
    // The accessor points at the object: use it only while the target is known to be alive.
    static Accessor find(const TweenTarget& target, std::string_view name);
    static bool has(const TweenTarget& target, std::string_view name) { return static_cast<bool>(find(target, name)); }

    // Drops every registration but the scene graph's own. For tests; no tween may be running.
    static void clearAll();

private:
    static void add(const std::type_info& type, void* (*fromDispatcher)(EventDispatcher*), std::string_view name,
                    Getter get, Setter set);
};

} // namespace kv::scene
