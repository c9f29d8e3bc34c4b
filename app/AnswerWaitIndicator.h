#pragma once

#include "platform/EventLoop.h"

namespace kv::net {
class NetClient;
}

namespace kv::app {

// A request the server is slow to answer shows the busy indicator, so a tap on a frozen world is not met with
// nothing for the half minute before the answer time-out; it goes when the answer comes, or when the reconnect
// screen takes over. The indicator ignores touches: a player may go on tapping.
struct AnswerWaitIndicator {
    static constexpr platform::TimeMs SHOW_AFTER_MS = 1500;

    // Registers the indicator's window; the window layer and the common atlas must be there.
    static void registerWindow();
    // Once a frame, with the game connection of the moment (null before the first one).
    static void onFrame(net::NetClient* client);
};

} // namespace kv::app
