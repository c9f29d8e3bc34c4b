/*
 * Classifies a message by the ending of its class name alone, case-sensitively; no registry is
 * consulted.
 */
#include "net/messages/Direction.h"

namespace kv::net::messages {

Direction directionOf(std::string_view className)
{
    // "game.net.gem.BuyGemAnswer" becomes "BuyGemAnswer"; a path ending in a dot leaves an empty
    // name, which ends as Unknown.
    if (const auto dot = className.rfind('.'); dot != std::string_view::npos)
        className.remove_prefix(dot + 1);
    for (const std::string_view end : {"Request", "Req", "Reply"}) {
        if (className.ends_with(end))
            return Direction::ToServer;
    }
    for (const std::string_view end : {"Answer", "Anw", "Anwer", "Notify"}) {
        if (className.ends_with(end))
            return Direction::FromServer;
    }
    return Direction::Unknown;
}

} // namespace kv::net::messages
