#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace kv::scene {

// The argument list a tween or delayed call hands to its callbacks; empty stands for "no arguments".
using AnimationArgs = std::vector<std::any>;

// A callback of a tween or a delayed call. It is made from anything callable as f() or f(const AnimationArgs&)
// and is always called with the argument list stored beside it.
//
// A callable with at most 16 bytes of trivially copyable state (a lambda capturing a pointer or two) is
// stored without a heap allocation, which keeps the juggler's per-frame paths allocation-free.
class AnimationCallback {
public:
    AnimationCallback() = default;
    AnimationCallback(std::nullptr_t) { }

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, AnimationCallback> &&
             (std::is_invocable_v<std::decay_t<F>&> || std::is_invocable_v<std::decay_t<F>&, const AnimationArgs&>))
        AnimationCallback(F&& fn)
    {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || std::is_constructible_v<bool, const Fn&>) {
            if (!static_cast<bool>(fn))
                return;
        }
        if constexpr (std::is_invocable_v<Fn&, const AnimationArgs&>)
            m_fn = std::forward<F>(fn);
        else
            m_fn = [fn = Fn(std::forward<F>(fn))](const AnimationArgs&) mutable { fn(); };
    }

    // Calls `method` on `object` while the object lives; once it has been destroyed the callback does nothing.
    // Delayed calls on objects that may go away (windows, effects) use this, so they never touch a dead object.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    static AnimationCallback bind(const std::shared_ptr<T>& object, Method method)
    {
        return AnimationCallback([weak = std::weak_ptr<T>(object), method](const AnimationArgs& args) {
            if (std::shared_ptr<T> alive = weak.lock()) {
                if constexpr (std::is_invocable_v<Method, T&, const AnimationArgs&>)
                    (alive.get()->*method)(args);
                else
                    (alive.get()->*method)();
            }
        });
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    void operator()(const AnimationArgs& args) const
    {
        if (m_fn)
            m_fn(args);
    }
    void swap(AnimationCallback& other) noexcept { m_fn.swap(other.m_fn); }

private:
    std::function<void(const AnimationArgs&)> m_fn;
};

} // namespace kv::scene
