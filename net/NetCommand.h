#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kv::net {

// A message of the game protocol, identified on the wire by its command code.
class NetCommand {
public:
    virtual ~NetCommand() = default;
    virtual std::int32_t code() const = 0;
};

using NetCommandPtr = std::shared_ptr<NetCommand>;
using CommandList = std::vector<NetCommandPtr>;

} // namespace kv::net
