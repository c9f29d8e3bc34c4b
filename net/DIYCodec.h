#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/ByteArrayEx.h"
#include "net/CommandSet.h"
#include "net/DIYCommand.h"
#include "net/ICommandCodec.h"

namespace kv::net {

// The frame codec of the game protocol. A frame is:
//   length  LEB128, 1..5 bytes: the bytes that follow it (4 + body length)
//   code    16 bits; bit 15 set when the body is zlib-compressed
//   digest  16 bits: the body's keyed digest, or 0 when the message has no key
//   body    the message's fields in field-list order
// Received bytes are appended to one buffer and frames are cut in place; consumed bytes are dropped when the
// buffer reaches MAX_BUFFER_SIZE. An uncompressed body is read where it lies, without a copy.
//
// Decoded messages come from per-code pools: a message is handed out again (made fresh first) only once no
// shared_ptr holds it, so a listener may keep what it receives. Up to kMaxPooledPerCode messages of a code
// are kept for reuse.
class DIYCodec : public ICommandCodec {
public:
    static constexpr std::int32_t MAX_BUFFER_SIZE = 524288;
    static constexpr std::size_t kDefaultMaxFrameLength = 16u * 1024 * 1024;
    static constexpr std::size_t kMaxPooledPerCode = 4096;
    static constexpr std::uint32_t kCompressedFlag = 0x8000;
    static constexpr std::size_t kHeaderAfterLength = 4;
    // A length field is at most five LEB128 groups (32 bits); a sender never writes more.
    static constexpr std::size_t kMaxLengthFieldBytes = 5;

    // `maxFrameLength` bounds a frame's length field and a body's inflated size.
    explicit DIYCodec(std::shared_ptr<CommandSet> cmdSet, std::size_t maxFrameLength = kDefaultMaxFrameLength);

    // Outgoing bodies of at least this many bytes are compressed, unless the message sets its own threshold;
    // 0 (the default): never. A setting of the connection, so two clients in one process may differ.
    void setCompressThreshold(std::int32_t bytes) { m_compressThreshold = bytes; }
    std::int32_t compressThreshold() const { return m_compressThreshold; }

    ByteArrayEx encode(const NetCommand& cmd) override;
    void decodeInto(std::span<const std::uint8_t> dataReceivedNow, CommandList& out) override;
    // The same without a list: `handler` sees each message as it is completed, in stream order. A message
    // nobody keeps a reference to is made fresh and handed out again for a later frame of its code, so a
    // steady stream reuses one object per code. The handler must not call back into the codec.
    using MessageHandler = std::function<void(const std::shared_ptr<DIYCommand>&)>;
    void decodeEach(std::span<const std::uint8_t> dataReceivedNow, const MessageHandler& handler)
    {
        decodeEach<const MessageHandler&>(dataReceivedNow, handler);
    }
    // The same with the handler called directly rather than through a std::function: one message costs a
    // few dozen instructions, so an indirect call more is worth saving on a steady stream.
    template <class Handler>
    requires std::invocable < Handler&, const std::shared_ptr<DIYCommand>
    & > void decodeEach(std::span<const std::uint8_t> dataReceivedNow, Handler&& handler)
    {
        if (!receive(dataReceivedNow))
            return;
        while (!streamBroken()) {
            const ReadResult result = readOneCommand();
            if (result.command)
                handler(*result.command);
            else if (!result.dropped)
                break;
            // A dropped frame costs only itself: the complete frames behind it are still decoded in this pass.
        }
        afterDecoding();
    }

    const ByteArrayEx& receiveBuffer() const { return m_commandDataBuffer; }
    const std::shared_ptr<CommandSet>& commandSet() const { return m_commandSet; }

private:
    enum class Ready { No, Yes, Broken };
    // The length field of the frame at the read position: its size in bytes and its value.
    struct FrameHead {
        std::size_t fieldBytes = 0;
        std::uint64_t length = 0;
    };
    struct ReadResult {
        // Into the pool (or m_unpooled): valid until the next message is made.
        const std::shared_ptr<DIYCommand>* command = nullptr;
        // The frame was consumed without a message: faulty, or of a code with no class.
        bool dropped = false;
    };
    // The messages of one code, reused once nobody holds them any more.
    struct CodePool {
        // The class's ways to make and renew a message, copied here to save a dependent load per message.
        std::shared_ptr<DIYCommand> (*create)() = nullptr;
        void (*renew)(DIYCommand&) = nullptr;
        // Whether the class may have a digest key to check.
        bool keyed = true;
        // The class's field table, known once a message was made, with what each frame asks of it.
        const FieldTable* table = nullptr;
        BodyScanFn bodyScanner = nullptr;
        std::size_t fieldCount = 0;
        std::vector<std::shared_ptr<DIYCommand>> items;
        std::size_t next = 0;
    };

    // Appends the bytes to the receive buffer; false when the stream is broken (nothing is decoded then).
    bool receive(std::span<const std::uint8_t> dataReceivedNow);
    void afterDecoding();
    // The per-frame path is inline (below the class) so that a steady stream of small frames runs in the
    // caller's loop; what most frames never need stays out of line.
    Ready isCommandDataReady(FrameHead& head);
    Ready readLongLength(FrameHead& head, const std::uint8_t* p, std::size_t available);
    Ready checkedHead(FrameHead& head, std::size_t fieldBytes, std::uint64_t length, std::size_t available);
    Ready refuseFrame(std::uint64_t length);
    ReadResult readOneCommand();
    // The pool of the code's class (`code` below kCompressedFlag); null without a field-list class.
    CodePool* poolFor(std::uint32_t code);
    CodePool* findPool(std::uint32_t code);
    // A fresh message of the pool's class (a pooled one made new again, or a new one); null when none could
    // be made.
    const std::shared_ptr<DIYCommand>* newCommand(CodePool& pool);
    const std::shared_ptr<DIYCommand>* newCommandSlow(CodePool& pool);
    // Out of line from the tries above, which a list's decoding takes for every message.
    [[gnu::noinline]] const std::shared_ptr<DIYCommand>* createCommand(CodePool& pool);
    ReadResult dropUnknown(std::uint32_t code);
    // The fields from `first` on with the checked readers, from `at` to the frame's end; false (the message
    // is dropped) when they fail.
    bool readRest(DIYCommand& command, std::size_t first, std::uint32_t at, std::uint32_t frameEnd);
    // The frame whose body is zlib-compressed, inflated then read.
    ReadResult readCompressed(std::uint32_t code, std::uint32_t bodyStart, std::uint32_t frameEnd, std::int32_t digest);
    // The message read, unless its digest (for a class that has a key) does not match the body as it arrived.
    ReadResult checkDigest(const std::shared_ptr<DIYCommand>* made, std::uint32_t bodyStart, std::uint32_t frameEnd,
                           std::int32_t digest);
    void shrinkByteArray();
    void dropHeld() override;

    std::shared_ptr<CommandSet> m_commandSet;
    ByteArrayEx m_commandDataBuffer;
    std::size_t m_maxFrameLength;
    std::int32_t m_compressThreshold = 0;
    // Code -> 1 + index into m_pools; 0 until a class was found for the code. Null until the first frame;
    // zeroed in one memset, not element by element (a fuzzer's coverage counts each of those 32768 steps on every
    // connection it makes).
    std::unique_ptr<std::uint16_t[]> m_poolIndex;
    std::vector<CodePool> m_pools;
    std::shared_ptr<DIYCommand> m_unpooled;
    // The unknown codes already logged: a peer repeating one (or sending many) cannot flood the log.
    std::vector<std::uint32_t> m_unknownLogged;
};

inline DIYCodec::Ready DIYCodec::checkedHead(FrameHead& head, std::size_t fieldBytes, std::uint64_t length,
                                             std::size_t available)
{
    if (length < kHeaderAfterLength || length > m_maxFrameLength)
        return refuseFrame(length);
    head = FrameHead{fieldBytes, length};
    return available - fieldBytes >= length ? Ready::Yes : Ready::No;
}

inline DIYCodec::Ready DIYCodec::isCommandDataReady(FrameHead& head)
{
    const std::size_t available = m_commandDataBuffer.bytesAvailable();
    if (available == 0)
        return Ready::No;
    const std::uint8_t* p = m_commandDataBuffer.data() + m_commandDataBuffer.position();
    // Most frames are short enough for a one-byte length.
    if (p[0] >= 0x80)
        return readLongLength(head, p, available);
    return checkedHead(head, 1, p[0], available);
}

inline DIYCodec::CodePool* DIYCodec::poolFor(std::uint32_t code)
{
    if (m_poolIndex) {
        const std::uint16_t index = m_poolIndex[code];
        if (index != 0)
            return &m_pools[index - 1];
    }
    return findPool(code);
}

inline const std::shared_ptr<DIYCommand>* DIYCodec::newCommand(CodePool& pool)
{
    // The cursor stays on a message that was free, so a handler that keeps nothing gets the same
    // (cache-warm) one every time.
    if (pool.renew && pool.next < pool.items.size()) {
        std::shared_ptr<DIYCommand>& candidate = pool.items[pool.next];
        if (candidate.use_count() == 1) {
            pool.renew(*candidate);
            return &candidate;
        }
    }
    return newCommandSlow(pool);
}

// Forced: left to itself the compiler keeps it out of line, at a tenth more time per small frame.
[[gnu::always_inline]] inline DIYCodec::ReadResult DIYCodec::readOneCommand()
{
    FrameHead head;
    if (isCommandDataReady(head) != Ready::Yes)
        return {};
    const std::uint32_t frameStart = m_commandDataBuffer.position();
    const std::uint8_t* const base = m_commandDataBuffer.data();
    const std::uint8_t* header = base + frameStart + head.fieldBytes;
    const std::uint32_t code = (std::uint32_t{header[0]} << 8) | header[1];
    const std::int32_t digest = static_cast<std::int32_t>((std::uint32_t{header[2]} << 8) | header[3]);
    const auto bodyStart = static_cast<std::uint32_t>(frameStart + head.fieldBytes + kHeaderAfterLength);
    const auto frameEnd = static_cast<std::uint32_t>(bodyStart + head.length - kHeaderAfterLength);
    // The frame is consumed whatever becomes of it; an unknown code is dropped like a faulty frame, and the
    // caller's loop goes on to the next.
    m_commandDataBuffer.setPosition(frameEnd);
    if ((code & kCompressedFlag) != 0)
        return readCompressed(code & ~kCompressedFlag, bodyStart, frameEnd, digest);

    CodePool* pool = poolFor(code);
    const std::shared_ptr<DIYCommand>* made = pool ? newCommand(*pool) : nullptr;
    if (!made)
        return dropUnknown(code);
    // Read in place: the fields stop at the body's end, as they would at the end of a copy. The fast readers
    // go first; the first field they cannot read and all after it go through the checked readers.
    DIYCommand& command = **made;
    const std::uint8_t* p = base + bodyStart;
    const std::size_t scanned = pool->bodyScanner ? pool->bodyScanner(command, p, base + frameEnd)
                                                  : command.scanFields(*pool->table, p, base + frameEnd);
    if (scanned != pool->fieldCount && !readRest(command, scanned, static_cast<std::uint32_t>(p - base), frameEnd))
        return {nullptr, true};
    if (!pool->keyed)
        return {made, false};
    return checkDigest(made, bodyStart, frameEnd, digest);
}

} // namespace kv::net
