#pragma once

#include <cstdint>
#include <string_view>

namespace kv::net::messages {
class PlayerBagItemCheckNotify;
}

namespace kv::game {

// What the player state hands the main bag's window (registered as "bagUI"): the cells the server reports
// and the number of open cells. The window keeps applying them while hidden.
class IPlayerBag {
public:
    virtual ~IPlayerBag() = default;
    virtual void onBagItemCheck(const net::messages::PlayerBagItemCheckNotify& notify) = 0;
    virtual void setEnabledBagCount(std::int32_t count) = 0;
};

} // namespace kv::game
