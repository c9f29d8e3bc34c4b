#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "net/ByteArray.h"
#include "net/ByteArrayEx.h"
#include "net/NetCommand.h"

namespace kv::net {

// How the network client turns messages into bytes and received bytes into messages.
//
// A codec keeps the bytes of a partly received frame between arrivals. When the stream cannot be a valid one
// (a frame length outside its bounds, say) the codec drops everything it holds, reports streamBroken() and
// ignores further data: the owner closes the connection. reset() empties the codec for a new connection.
class ICommandCodec {
public:
    virtual ~ICommandCodec() = default;

    // One complete frame. Throws base::Error for a message this codec cannot encode.
    virtual ByteArrayEx encode(const NetCommand& cmd) = 0;
    // The messages completed by these bytes, in stream order; nullopt when none was completed.
    virtual std::optional<CommandList> decode(std::span<const std::uint8_t> dataReceivedNow) = 0;
    std::optional<CommandList> decode(const ByteArray& rawDataBuffer) { return decode(rawDataBuffer.bytes()); }

    virtual void reset() = 0;
    virtual bool streamBroken() const = 0;
};

} // namespace kv::net
