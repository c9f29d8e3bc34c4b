#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "net/CommandSubscription.h"
#include "net/NetCommand.h"

namespace kv::net {
class GameClient;
}

namespace kv::game {

// The run's gift-code redemption: where the typed codes go and the listener of the answers. The run makes it
// with its game context and drops it before the context; while it lives it fills its slot of the game context,
// current(), which MiscManager forwards to.
class GiftCodes {
public:
    using Sender = std::function<void(const net::NetCommandPtr&)>;

    // Requests go to `send`, or to the game connection when it is empty.
    explicit GiftCodes(Sender send = {});
    ~GiftCodes();
    GiftCodes(const GiftCodes&) = delete;
    GiftCodes& operator=(const GiftCodes&) = delete;

    static GiftCodes* current();

    // Registers the answer and listens to it at the head of its list, handing each one's result code to
    // `onAnswer`; a second call replaces the first.
    void listen(net::GameClient& client, std::function<void(std::int32_t resultCode)> onAnswer);
    void send(std::string_view key) const;

private:
    Sender m_send;
    net::CommandSubscription m_answers;
};

} // namespace kv::game
