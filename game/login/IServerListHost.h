#pragma once

#include <cstdint>

namespace kv::game {

// What the server list asks of the login scene that opens it; the list finds it under the scene's registered
// name, so it does not reach up to the scene itself.
class IServerListHost {
public:
    virtual ~IServerListHost() = default;
    // -1: none chosen yet.
    virtual std::int32_t loginServerIndex() const = 0;
    virtual void setLoginServerIndex(std::int32_t value) = 0;
    virtual void onClickLogin() = 0;
};

} // namespace kv::game
