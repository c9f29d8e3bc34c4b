#pragma once

#include <cstdint>

#include "net/NetCommand.h"

namespace kv::game {
class GemManager;
}
namespace kv::net {
class GameClient;
}

namespace kv::items {

// What the draw-box windows ask of the rest of the game: the bag's free-space check and the purse checks
// (each shows its own message when it fails), the road of a request, and what showing the box window does to
// the windows around it (the top bar, the town's hint, the gained-items pop-up).
class GemBoxSurroundings {
public:
    virtual ~GemBoxSurroundings() = default;
    virtual bool checkEmptyBagCount(std::int32_t count) = 0;
    virtual bool checkPlayerGold(std::int32_t gold) = 0;
    virtual bool checkPlayerMoney(std::int32_t money) = 0;
    virtual void send(const net::NetCommandPtr& command) = 0;
    // A gold draw was sent: the coming gold change is the draw's.
    virtual void recordGoldPurchase() { }
    virtual void boxWindowShown() { }
};

// What every draw-box window is made with.
struct GemBoxContext {
    game::GemManager& gems;
    GemBoxSurroundings& env;
    net::GameClient* client = nullptr;
};

} // namespace kv::items
