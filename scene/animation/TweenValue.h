#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "scene/animation/AnimationCallback.h"
#include "scene/animation/Transitions.h"

namespace kv::scene {

class Tween;

// One value of the properties map that Juggler::tween turns into a tween: a number, a bool, a text, a
// callback, an easing function, an argument list, a tween, or null.
//
// A callable is taken as an easing function when it maps a double to a double, and as a callback otherwise.
class TweenValue {
public:
    using Data = std::variant<std::nullptr_t, double, bool, std::string, AnimationCallback, TransitionFunc,
                              AnimationArgs, std::shared_ptr<Tween>>;

    TweenValue(std::nullptr_t = nullptr) { }
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) TweenValue(N number)
        : m_data(static_cast<double>(number))
    {
    }
    TweenValue(bool value)
        : m_data(value)
    {
    }
    TweenValue(const char* text)
        : m_data(std::string(text ? text : ""))
    {
    }
    TweenValue(std::string_view text)
        : m_data(std::string(text))
    {
    }
    TweenValue(std::string text)
        : m_data(std::move(text))
    {
    }
    TweenValue(AnimationCallback callback)
        : m_data(std::move(callback))
    {
    }
    TweenValue(TransitionFunc func)
        : m_data(std::move(func))
    {
    }
    TweenValue(AnimationArgs args)
        : m_data(std::move(args))
    {
    }
    TweenValue(std::shared_ptr<Tween> tween)
        : m_data(std::move(tween))
    {
    }
    template <class F>
    requires(std::is_class_v<std::decay_t<F>> && !std::is_same_v<std::decay_t<F>, TweenValue> &&
             !std::is_convertible_v<F, std::string_view> && !std::is_convertible_v<F, std::shared_ptr<Tween>> &&
             (std::is_invocable_v<std::decay_t<F>&> || std::is_invocable_v<std::decay_t<F>&, const AnimationArgs&> ||
              std::is_invocable_r_v<double, std::decay_t<F>&, double>)) TweenValue(F&& fn)
    {
        if constexpr (std::is_invocable_r_v<double, std::decay_t<F>&, double> && !std::is_invocable_v<std::decay_t<F>&>)
            m_data = TransitionFunc(std::forward<F>(fn));
        else
            m_data = AnimationCallback(std::forward<F>(fn));
    }

    const Data& data() const { return m_data; }
    bool isNull() const { return std::holds_alternative<std::nullptr_t>(m_data); }
    // The number, or null when the value is not a number.
    const double* number() const { return std::get_if<double>(&m_data); }

private:
    Data m_data;
};

// One entry of the properties map: a tween property ("delay", "onComplete", ...) or a property of the target.
struct TweenProperty {
    std::string name;
    TweenValue value;
};

} // namespace kv::scene
