#pragma once

#include <cstdint>
#include <functional>

namespace kv::net::messages {

// The per-object random value that LoginRequest, ReLoginRequest and StoreBuyItemRequest carry in their
// "ssKey:short" field. Drawn once by the constructor; the sender never sets it.
class SsKey {
public:
    // Values lie in [0, RANGE): non-negative and within a signed 16-bit field.
    static constexpr std::int32_t RANGE = 32767;

    // A uniform double in [0, 1).
    using Source = std::function<double()>;

    static std::int32_t draw();
    // Replaces the current run's random source (BaseServices; tests install a fixed sequence); an empty source
    // restores the default. Without a run the default draws, and this is logged and ignored.
    static void setSource(Source source);
};

} // namespace kv::net::messages
