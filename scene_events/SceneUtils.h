#pragma once

#include <cstdint>
#include <numbers>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/ValueText.h"

// Small helpers of the scene graph.
namespace kv::scene {

// Text formatting lives in platform/, below base/ and the scene; scene code names it unqualified.
using platform::formatString;
using platform::formatStringList;
using platform::toText;

// 1 for 0 and negatives; the number itself when it is a power of two; otherwise the next one.
// Defined up to 2^30.
std::int32_t getNextPowerOfTwo(std::int32_t number);

constexpr double deg2rad(double degrees) { return degrees / 180.0 * std::numbers::pi; }

// Calls fn with as many of the arguments as it takes: surplus arguments are dropped, missing ones are
// value-initialised. Does nothing when fn is empty (a null function pointer or an empty std::function).
namespace detail {
template <class F>
struct CallableArgs : CallableArgs<decltype(&F::operator())> {
};
template <class R, class... A>
struct CallableArgs<R (*)(A...)> {
    using Types = std::tuple<std::decay_t<A>...>;
};
template <class R, class... A>
struct CallableArgs<R(A...)> : CallableArgs<R (*)(A...)> {
};
template <class C, class R, class... A>
struct CallableArgs<R (C::*)(A...) const> : CallableArgs<R (*)(A...)> {
};
template <class C, class R, class... A>
struct CallableArgs<R (C::*)(A...)> : CallableArgs<R (*)(A...)> {
};

template <class F>
bool isEmptyCallable(const F& fn)
{
    if constexpr (std::is_pointer_v<F> || std::is_constructible_v<bool, const F&>)
        return !static_cast<bool>(fn);
    else
        return false;
}

template <class Params, std::size_t I, class ArgTuple>
auto argumentAt(ArgTuple& given)
{
    using P = std::tuple_element_t<I, Params>;
    if constexpr (I < std::tuple_size_v<ArgTuple>)
        return P(std::get<I>(given));
    else
        return P{};
}

template <class F, class Params, class ArgTuple, std::size_t... I>
void callWith(F& fn, ArgTuple& given, std::index_sequence<I...>)
{
    fn(argumentAt<Params, I>(given)...);
}
} // namespace detail

template <class F, class... Args>
void execute(F&& fn, Args&&... args)
{
    using Fn = std::remove_cvref_t<F>;
    if (detail::isEmptyCallable(fn))
        return;
    using Params = typename detail::CallableArgs<std::remove_pointer_t<Fn>>::Types;
    auto given = std::forward_as_tuple(args...);
    detail::callWith<Fn, Params>(fn, given, std::make_index_sequence<std::tuple_size_v<Params>>());
}

} // namespace kv::scene
