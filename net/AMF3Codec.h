#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/amf3/AMF3Scanner.h"
#include "net/ByteArrayEx.h"
#include "net/CommandSet.h"
#include "net/ICommandCodec.h"

namespace kv::net {

// The codec of mode "amf3": the stream is a plain sequence of AMF3 values, one per message, each the
// message's `fields` object. No length prefix, no compression, no digest.
//
// A value cut across arrivals waits for the rest: the read position stays at its start, and the value is read
// once, when its last byte has arrived (finding that end costs one walk over its bytes in all). A value that cannot
// be read at all, or an unfinished one that grows beyond maxValueLength, breaks the stream (everything held
// is dropped and streamBroken() answers true; the owner closes the connection). So does a value whose memory
// cannot be allocated.
class AMF3Codec : public ICommandCodec {
public:
    static constexpr std::int32_t MAX_BUFFER_SIZE = 65536;
    static constexpr std::size_t kDefaultMaxValueLength = 16u * 1024 * 1024;

    explicit AMF3Codec(std::shared_ptr<CommandSet> cmdSet, std::size_t maxValueLength = kDefaultMaxValueLength);

    // Throws base::Error unless the message is an AMF3Command.
    ByteArrayEx encode(const NetCommand& cmd) override;
    void decodeInto(std::span<const std::uint8_t> dataReceivedNow, CommandList& out) override;

    const ByteArrayEx& receiveBuffer() const { return m_objectStream; }

private:
    // Reads every complete value held in the receive buffer into `list`.
    void decodeHeld(CommandList& list);
    void shrinkByteArray();
    void dropHeld() override;

    ByteArrayEx m_objectStream;
    // Where the value at the read position ends, found across arrivals.
    base::AMF3Scanner m_scanner;
    std::shared_ptr<CommandSet> m_commandSet;
    std::size_t m_maxValueLength;
};

} // namespace kv::net
