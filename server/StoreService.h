#pragma once

#include <functional>

#include "platform/EventLoop.h"
#include "server/ResourceHost.h"

namespace kv::world {

class GameServer;

// The payment side of the local world as a store's servers would see it: the resource host's /store/order takes
// a player's order from the client's store sandbox and signs its report with the store's key, and /pay/notify
// takes reports; both hand them to this receiver. It checks and credits each report on the game server's loop
// (VipFeature::payNotice, undone whole when it fails part-way) and answers once the credit is committed: an
// answer never acknowledges a payment a crash could lose. The client holds no key; it hears the credit from
// the world.
//
// `game` gives the game server running when a report arrives (none: not answered, the host gives up).
ResourceHost::PayReceiver storeReceiver(platform::EventLoop& loop, std::function<GameServer*()> game);

} // namespace kv::world
