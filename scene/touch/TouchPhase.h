/*
 * Defines the phase strings that TouchProcessor gives to touches and compares by value; the class
 * holds constants only and cannot be constructed.
 */
#pragma once

#include <string_view>

namespace kv::scene {

// The phases of a touch.
class TouchPhase {
public:
    TouchPhase() = delete;

    static constexpr std::string_view HOVER = "hover";
    static constexpr std::string_view BEGAN = "began";
    static constexpr std::string_view MOVED = "moved";
    static constexpr std::string_view STATIONARY = "stationary";
    static constexpr std::string_view ENDED = "ended";
};

} // namespace kv::scene
