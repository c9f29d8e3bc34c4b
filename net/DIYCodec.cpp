/*
 * Builds outgoing frames and does the less frequent work of decoding incoming ones, around the
 * inline loop in the header. That loop appends bytes through receive, cuts and reads one frame
 * after another, then lets afterDecoding trim the buffer. Failures come in two grades: a faulty
 * body or unknown code costs one frame, while an unusable length or an inflated size over the
 * limit breaks the stream. Messages are passed along as pointers into a pool or to m_unpooled, so
 * each must be used before the next is made.
 */
#include "net/DIYCodec.h"

#include <algorithm>

#include <optional>
#include <string>

#include "base/Debugger.h"
#include "net/DIYCommand.h"

namespace kv::net {

DIYCodec::DIYCodec(std::shared_ptr<CommandSet> cmdSet, std::size_t maxFrameLength)
    : ICommandCodec("DIYCodec")
    , m_commandSet(std::move(cmdSet))
    , m_maxFrameLength(maxFrameLength)
{
    // A null set becomes an empty one, so m_commandSet is used without checks; classes can still
    // be added through commandSet().
    if (!m_commandSet)
        m_commandSet = std::make_shared<CommandSet>();
}

ByteArrayEx DIYCodec::encode(const NetCommand& cmd)
{
    const auto* message = dynamic_cast<const DIYCommand*>(&cmd);
    if (!message)
        throw base::Error("DIYCodec.encode(): not a field-list message, code " + std::to_string(cmd.code()));
    ByteArrayEx body = message->toBytes();
    auto code = static_cast<std::uint32_t>(message->code());
    const std::int32_t own = message->getCompressThreshold();
    // The message's own threshold wins only when positive. With 100 set there and 0 on the
    // connection, a body of 100 bytes is compressed and one of 99 is not.
    const std::int32_t threshold = own > 0 ? own : m_compressThreshold;
    if (threshold > 0 && body.length() >= static_cast<std::uint32_t>(threshold)) {
        body.compress();
        code |= kCompressedFlag;
    }
    const std::int32_t key = message->getDigestKey();
    // Computed after compression, over the bytes that are sent, because checkDigest hashes the
    // body as it arrived. Swapping the two steps would make compressed frames fail that check.
    const std::int32_t digest = key != 0 ? body.getDigest(key) : 0;

    ByteArrayEx frame;
    frame.storage().reserve(body.length() + kMaxLengthFieldBytes + kHeaderAfterLength);
    // The length also counts the code and digest: a 10-byte body is announced as 14.
    frame.writeVariableInt(static_cast<std::int32_t>(body.length() + kHeaderAfterLength));
    frame.writeShort(static_cast<std::int32_t>(code));
    frame.writeShort(digest);
    frame.writeRaw(body.data(), body.length());
    return frame;
}

void DIYCodec::decodeInto(std::span<const std::uint8_t> dataReceivedNow, CommandList& out)
{
    decodeEach(dataReceivedNow, [&out](const std::shared_ptr<DIYCommand>& command) { out.push_back(command); });
}

bool DIYCodec::receive(std::span<const std::uint8_t> dataReceivedNow)
{
    if (streamBroken())
        return false;
    auto& storage = m_commandDataBuffer.storage();
    // Appending leaves the read position alone, so an incomplete frame from an earlier call is
    // completed here. The storage may move, which invalidates pointers into it.
    storage.insert(storage.end(), dataReceivedNow.begin(), dataReceivedNow.end());
    return true;
}

void DIYCodec::afterDecoding()
{
    // Waiting for this size avoids moving the unread tail to the front after every pass.
    if (m_commandDataBuffer.length() >= static_cast<std::uint32_t>(MAX_BUFFER_SIZE))
        shrinkByteArray();
}

void DIYCodec::dropHeld() { m_commandDataBuffer.clear(); }

DIYCodec::Ready DIYCodec::readLongLength(FrameHead& head, const std::uint8_t* p, std::size_t available)
{
    // Seven bits per byte, lowest group first: 0x96 0x01 gives 22 + (1 << 7) = 150.
    std::uint64_t length = p[0] & 0x7F;
    std::size_t fieldBytes = 1;
    while (true) {
        // Nothing has been consumed yet, so the field is read again from its first byte once more
        // data arrives.
        if (fieldBytes == available)
            return Ready::No;
        if (fieldBytes == kMaxLengthFieldBytes) {
            breakStream("frame length field longer than 5 bytes");
            return Ready::Broken;
        }
        const std::uint8_t b = p[fieldBytes];
        // Five groups carry up to 35 bits; the 64-bit value keeps the top ones, so an excessive
        // length reaches the limit check instead of wrapping to a small one.
        length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * fieldBytes);
        ++fieldBytes;
        if (b < 0x80)
            break;
    }
    return checkedHead(head, fieldBytes, length, available);
}

DIYCodec::Ready DIYCodec::refuseFrame(std::uint64_t length)
{
    // Without a believable length the start of the next frame cannot be found, so the whole stream
    // is given up, not just this frame.
    if (length < kHeaderAfterLength)
        breakStream("frame length " + std::to_string(length) + " below 4");
    else
        breakStream("frame length " + std::to_string(length) + " above the limit of " +
                    std::to_string(m_maxFrameLength));
    return Ready::Broken;
}

DIYCodec::CodePool* DIYCodec::findPool(std::uint32_t code)
{
    // make_unique zeroes the array. It has a slot for every code without bit 15, which callers
    // strip first, so the lookup needs no bounds check.
    if (!m_poolIndex)
        m_poolIndex = std::make_unique<std::uint16_t[]>(std::size_t{kCompressedFlag});
    std::uint16_t& index = m_poolIndex[code];
    if (index == 0) {
        // Only a found class is remembered: a code may be registered later.
        const CommandClass* found = m_commandSet->find(static_cast<std::int32_t>(code));
        if (!found || !found->createFieldList)
            return nullptr;
        CodePool pool;
        pool.create = found->createFieldList;
        pool.renew = found->renew;
        pool.keyed = found->digestKeyed;
        m_pools.push_back(std::move(pool));
        index = static_cast<std::uint16_t>(m_pools.size());
    }
    // Adding another pool may relocate the vector, so this pointer holds only until the next new
    // code is found.
    return &m_pools[index - 1];
}

const std::shared_ptr<DIYCommand>* DIYCodec::newCommandSlow(CodePool& pool)
{
    auto& items = pool.items;
    if (pool.renew) {
        // newCommand found the one under the cursor held; a few more round the ring are tried, so messages
        // that are still held (a list keeps each) are passed over.
        for (std::size_t tries = 1; tries < 4 && tries < items.size(); ++tries) {
            pool.next = pool.next + 1 == items.size() ? 0 : pool.next + 1;
            std::shared_ptr<DIYCommand>& candidate = items[pool.next];
            // A count of 1 means the pool's own pointer is the sole holder.
            if (candidate.use_count() == 1) {
                pool.renew(*candidate);
                return &candidate;
            }
        }
    }
    return createCommand(pool);
}

const std::shared_ptr<DIYCommand>* DIYCodec::createCommand(CodePool& pool)
{
    auto& items = pool.items;
    try {
        m_unpooled = pool.create();
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!m_unpooled)
        return nullptr;
    // Filled from the first message made. readOneCommand dereferences the table unchecked, relying
    // on every message of a pool having first come through here.
    if (!pool.table) {
        pool.table = &m_unpooled->fieldTable();
        pool.bodyScanner = pool.table->bodyScanner();
        pool.fieldCount = pool.table->bindings().size();
    }
    // A class that cannot be renewed, or a pool already full, leaves its message in m_unpooled.
    // The next one made replaces it there, and a listener's own shared_ptr keeps the old one
    // alive.
    if (pool.renew && items.size() < kMaxPooledPerCode) {
        items.push_back(std::move(m_unpooled));
        return &items.back();
    }
    return &m_unpooled;
}

DIYCodec::ReadResult DIYCodec::dropUnknown(std::uint32_t code)
{
    // Once a code, for the first few codes: a stream of unknown frames once wrote a line each, without end.
    constexpr std::size_t kLoggedCodes = 32;
    // The first 32 codes are logged by number. The 33rd still passes this test, grows the list to
    // 33 and logs the closing line; after that nothing is added.
    if (std::find(m_unknownLogged.begin(), m_unknownLogged.end(), code) == m_unknownLogged.end() &&
        m_unknownLogged.size() <= kLoggedCodes) {
        m_unknownLogged.push_back(code);
        base::Debugger::log(m_unknownLogged.size() > kLoggedCodes
                                ? "command read error: more invalid command codes, no longer logged"
                                : "command read error, invalid command code: " + std::to_string(code));
    }
    return {nullptr, true};
}

bool DIYCodec::readRest(DIYCommand& command, std::size_t first, std::uint32_t at, std::uint32_t frameEnd)
{
    bool read = true;
    try {
        m_commandDataBuffer.setPosition(at);
        // The limit stops a field from reading into the next frame. It is restored on both the
        // normal and the throwing path, or it would still bound the frames that follow.
        const std::size_t outerLimit = m_commandDataBuffer.setReadLimit(frameEnd);
        try {
            command.readBody(m_commandDataBuffer, first);
        } catch (...) {
            m_commandDataBuffer.setReadLimit(outerLimit);
            throw;
        }
        m_commandDataBuffer.setReadLimit(outerLimit);
    } catch (const std::exception&) {
        read = false;
    }
    // Set whatever the reader consumed, so unread trailing bytes or a failure midway cannot shift
    // the start of the next frame.
    m_commandDataBuffer.setPosition(frameEnd);
    return read;
}

DIYCodec::ReadResult DIYCodec::readCompressed(std::uint32_t code, std::uint32_t bodyStart, std::uint32_t frameEnd,
                                              std::int32_t digest)
{
    ByteArrayEx inflated(m_commandDataBuffer.data() + bodyStart, frameEnd - bodyStart);
    try {
        // A RangeError breaks the stream, and the empty result ends the decoding loop. Another
        // base::Error is reported as dropped, so the loop goes on.
        inflated.uncompress(m_maxFrameLength);
    } catch (const base::RangeError& e) {
        breakStream(e.what());
        return {};
    } catch (const base::Error&) {
        base::Debugger::log("==== DIYCodec.readOneCommand() uncompress error!");
        return {nullptr, true};
    }
    CodePool* pool = poolFor(code);
    const std::shared_ptr<DIYCommand>* made = pool ? newCommand(*pool) : nullptr;
    if (!made)
        return dropUnknown(code);
    try {
        (*made)->fromBytes(inflated);
    } catch (const std::exception&) {
        return {nullptr, true};
    }
    return checkDigest(made, bodyStart, frameEnd, digest);
}

DIYCodec::ReadResult DIYCodec::checkDigest(const std::shared_ptr<DIYCommand>* made, std::uint32_t bodyStart,
                                           std::uint32_t frameEnd, std::int32_t digest)
{
    // The key is asked of the message after its fields were read; 0 means the frame's digest is
    // ignored.
    const std::int32_t key = (*made)->getDigestKey();
    if (key != 0) {
        // On the body as it arrived (compressed or not).
        const std::span<const std::uint8_t> raw(m_commandDataBuffer.data() + bodyStart, frameEnd - bodyStart);
        if (ByteArrayEx::digestOf(raw, key) != digest) {
            base::Debugger::log("command crc error!");
            return {nullptr, true};
        }
    }
    return {made, false};
}

void DIYCodec::shrinkByteArray()
{
    auto& storage = m_commandDataBuffer.storage();
    // The unread tail moves to the front, so the position must return to 0 with it. With 524288
    // bytes held and the position at 524280, 8 bytes remain.
    storage.erase(storage.begin(), storage.begin() + m_commandDataBuffer.position());
    m_commandDataBuffer.setPosition(0);
}

} // namespace kv::net
