#pragma once

#include "net/NetCommand.h"

namespace kv::social {

// What the news list and its rows need of the run: the game connection's send.
class NewsEnvironment {
public:
    virtual void send(net::NetCommandPtr request) = 0;

protected:
    ~NewsEnvironment() = default;
};

} // namespace kv::social
