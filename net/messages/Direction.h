#pragma once

#include <string_view>

namespace kv::net::messages {

// Who sends a message, told by the last word of its class name.
enum class Direction {
    // Request, Req, and Reply (the player's reply to something the server announced).
    ToServer,
    // Answer, Anw, Anwer, Notify, CheckNotify.
    FromServer,
    // Not a message class name.
    Unknown,
};

// Takes a class name or a dotted class path.
Direction directionOf(std::string_view className);

} // namespace kv::net::messages
