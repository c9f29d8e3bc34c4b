#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/ByteArrayEx.h"
#include "net/CommandSet.h"
#include "net/ICommandCodec.h"

namespace kv::net {

class DIYCommand;

// The frame codec of the game protocol. A frame is:
//   length  LEB128, 1..5 bytes: the bytes that follow it (4 + body length)
//   code    16 bits; bit 15 set when the body is zlib-compressed
//   digest  16 bits: the body's keyed digest, or 0 when the message has no key
//   body    the message's fields in field-list order
// Received bytes are appended to one buffer and frames are cut in place; consumed bytes are dropped when the
// buffer reaches MAX_BUFFER_SIZE.
class DIYCodec : public ICommandCodec {
public:
    static constexpr std::int32_t MAX_BUFFER_SIZE = 524288;
    static constexpr std::size_t kDefaultMaxFrameLength = 16u * 1024 * 1024;

    // `maxFrameLength` bounds a frame's length field and a body's inflated size.
    explicit DIYCodec(std::shared_ptr<CommandSet> cmdSet, std::size_t maxFrameLength = kDefaultMaxFrameLength);

    ByteArrayEx encode(const NetCommand& cmd) override;
    using ICommandCodec::decode;
    std::optional<CommandList> decode(std::span<const std::uint8_t> dataReceivedNow) override;

    const ByteArrayEx& receiveBuffer() const { return _commandDataBuffer; }
    const std::shared_ptr<CommandSet>& commandSet() const { return _commandSet; }

private:
    enum class Ready { No, Yes, Broken };
    struct ReadResult {
        std::shared_ptr<DIYCommand> command;
        bool dropped = false;
    };

    Ready isCommandDataReady();
    ReadResult readOneCommand();
    void shrinkByteArray();
    void dropHeld() override;

    std::shared_ptr<CommandSet> _commandSet;
    ByteArrayEx _commandDataBuffer;
    std::size_t m_maxFrameLength;
};

} // namespace kv::net
