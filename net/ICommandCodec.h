#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/ByteArray.h"
#include "net/ByteArrayEx.h"
#include "net/NetCommand.h"

namespace kv::net {

// How the network client turns messages into bytes and received bytes into messages.
//
// A codec keeps the bytes of a partly received frame between arrivals. When the stream cannot be a valid one
// (a frame length outside its bounds, say) the codec drops everything it holds, reports streamBroken() and
// ignores further data: the owner closes the connection. reset() empties the codec for a new connection.
// The broken state lives here, once for every codec.
class ICommandCodec {
public:
    virtual ~ICommandCodec() = default;
    ICommandCodec(const ICommandCodec&) = delete;
    ICommandCodec& operator=(const ICommandCodec&) = delete;

    // One complete frame. Throws base::Error for a message this codec cannot encode.
    virtual ByteArrayEx encode(const NetCommand& cmd) = 0;
    // The messages completed by these bytes, in stream order, appended to `out`: a list the caller keeps and
    // empties between arrivals keeps its room.
    virtual void decodeInto(std::span<const std::uint8_t> dataReceivedNow, CommandList& out) = 0;
    // The same in a list of its own; nullopt when none was completed.
    std::optional<CommandList> decode(std::span<const std::uint8_t> dataReceivedNow);
    std::optional<CommandList> decode(const ByteArray& rawDataBuffer) { return decode(rawDataBuffer.bytes()); }

    // Drops what the codec holds and clears the broken state.
    void reset();
    bool streamBroken() const { return m_broken; }
    const std::string& brokenReason() const { return m_brokenReason; }
    // Called once when the stream breaks, after the log line. The handler may replace or clear itself.
    void setBrokenStreamHandler(std::function<void(const std::string& reason)> handler)
    {
        m_onBroken = std::move(handler);
    }

protected:
    // `name` opens the log line of a break ("DIYCodec: broken stream, ...").
    explicit ICommandCodec(std::string_view name)
        : m_name(name)
    {
    }

    // Logs, drops what the codec holds, marks the stream broken and calls the handler; a second break
    // before reset() does nothing.
    void breakStream(std::string reason);
    // Forgets every received byte (and any state built on them).
    virtual void dropHeld() = 0;

private:
    std::string_view m_name;
    bool m_broken = false;
    std::string m_brokenReason;
    std::function<void(const std::string&)> m_onBroken;
};

} // namespace kv::net
