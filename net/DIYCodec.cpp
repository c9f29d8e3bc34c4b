#include "net/DIYCodec.h"

#include <optional>
#include <string>

#include "base/Debugger.h"
#include "net/DIYCommand.h"

namespace kv::net {
namespace {

constexpr std::uint32_t kCompressedFlag = 0x8000;
constexpr std::size_t kHeaderAfterLength = 4;
// A length field is at most five LEB128 groups (32 bits); a sender never writes more.
constexpr std::size_t kMaxLengthFieldBytes = 5;

} // namespace

DIYCodec::DIYCodec(std::shared_ptr<CommandSet> cmdSet, std::size_t maxFrameLength)
    : ICommandCodec("DIYCodec")
    , m_commandSet(std::move(cmdSet))
    , m_maxFrameLength(maxFrameLength)
{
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
    const std::int32_t threshold = message->getCompressThreshold();
    if (threshold > 0 && body.length() >= static_cast<std::uint32_t>(threshold)) {
        body.compress();
        code |= kCompressedFlag;
    }
    const std::int32_t key = message->getDigestKey();
    const std::int32_t digest = key != 0 ? body.getDigest(key) : 0;

    ByteArrayEx frame;
    frame.storage().reserve(body.length() + kMaxLengthFieldBytes + kHeaderAfterLength);
    frame.writeVariableInt(static_cast<std::int32_t>(body.length() + kHeaderAfterLength));
    frame.writeShort(static_cast<std::int32_t>(code));
    frame.writeShort(digest);
    frame.writeRaw(body.data(), body.length());
    return frame;
}

std::optional<CommandList> DIYCodec::decode(std::span<const std::uint8_t> dataReceivedNow)
{
    CommandList list;
    decodeEach(dataReceivedNow, [&list](const std::shared_ptr<DIYCommand>& command) { list.push_back(command); });
    if (list.empty())
        return std::nullopt;
    return list;
}

bool DIYCodec::receive(std::span<const std::uint8_t> dataReceivedNow)
{
    if (streamBroken())
        return false;
    auto& storage = m_commandDataBuffer.storage();
    storage.insert(storage.end(), dataReceivedNow.begin(), dataReceivedNow.end());
    return true;
}

void DIYCodec::afterDecoding()
{
    if (m_commandDataBuffer.length() >= static_cast<std::uint32_t>(MAX_BUFFER_SIZE))
        shrinkByteArray();
}

void DIYCodec::dropHeld() { m_commandDataBuffer.clear(); }

inline DIYCodec::Ready DIYCodec::isCommandDataReady(FrameHead& head)
{
    const std::size_t available = m_commandDataBuffer.bytesAvailable();
    if (available == 0)
        return Ready::No;
    const std::uint8_t* p = m_commandDataBuffer.data() + m_commandDataBuffer.position();
    std::uint64_t length = p[0];
    std::size_t fieldBytes = 1;
    // Most frames are short enough for a one-byte length.
    if (length >= 0x80) {
        length &= 0x7F;
        while (true) {
            if (fieldBytes == available)
                return Ready::No;
            if (fieldBytes == kMaxLengthFieldBytes) {
                breakStream("frame length field longer than 5 bytes");
                return Ready::Broken;
            }
            const std::uint8_t b = p[fieldBytes];
            length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * fieldBytes);
            ++fieldBytes;
            if (b < 0x80)
                break;
        }
    }
    if (length < kHeaderAfterLength || length > m_maxFrameLength)
        return refuseFrame(length);
    head = FrameHead{fieldBytes, length};
    return available - fieldBytes >= length ? Ready::Yes : Ready::No;
}

DIYCodec::Ready DIYCodec::refuseFrame(std::uint64_t length)
{
    if (length < kHeaderAfterLength)
        breakStream("frame length " + std::to_string(length) + " below 4");
    else
        breakStream("frame length " + std::to_string(length) + " above the limit of " +
                    std::to_string(m_maxFrameLength));
    return Ready::Broken;
}

inline DIYCodec::CodePool* DIYCodec::poolFor(std::uint32_t code)
{
    if (code < m_poolIndex.size()) {
        const std::uint16_t index = m_poolIndex[code];
        if (index != 0)
            return &m_pools[index - 1];
    }
    return findPool(code);
}

DIYCodec::CodePool* DIYCodec::findPool(std::uint32_t code)
{
    if (m_poolIndex.empty())
        m_poolIndex.resize(std::size_t{kCompressedFlag});
    std::uint16_t& index = m_poolIndex[code];
    if (index == 0) {
        // Only a found class is remembered: a code may be registered later.
        const CommandClass* found = m_commandSet->find(static_cast<std::int32_t>(code));
        if (!found || !found->createFieldList)
            return nullptr;
        m_pools.push_back(CodePool{found->createFieldList, found->renew, found->digestKeyed, nullptr, {}, 0});
        index = static_cast<std::uint16_t>(m_pools.size());
    }
    return &m_pools[index - 1];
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

const std::shared_ptr<DIYCommand>* DIYCodec::newCommandSlow(CodePool& pool)
{
    auto& items = pool.items;
    if (pool.renew) {
        // A few tries round the ring: messages that are still held are passed over.
        for (std::size_t tries = 0; tries < 4 && tries < items.size(); ++tries) {
            std::shared_ptr<DIYCommand>& candidate = items[pool.next];
            if (candidate.use_count() == 1) {
                pool.renew(*candidate);
                return &candidate;
            }
            pool.next = pool.next + 1 == items.size() ? 0 : pool.next + 1;
        }
    }
    try {
        m_unpooled = pool.create();
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!m_unpooled)
        return nullptr;
    if (!pool.table)
        pool.table = &m_unpooled->fieldTable();
    if (pool.renew && items.size() < kMaxPooledPerCode) {
        items.push_back(std::move(m_unpooled));
        return &items.back();
    }
    return &m_unpooled;
}

DIYCodec::ReadResult DIYCodec::readOneCommand()
{
    FrameHead head;
    if (isCommandDataReady(head) != Ready::Yes)
        return {};
    const std::uint32_t frameStart = m_commandDataBuffer.position();
    const std::uint8_t* header = m_commandDataBuffer.data() + frameStart + head.fieldBytes;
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
    if (!made) {
        base::Debugger::log("command read error, invalid command code: " + std::to_string(code));
        return {nullptr, true};
    }
    DIYCommand* command = made->get();
    // Read in place: the fields stop at the body's end, as they would at the end of a copy. The fast readers
    // go first; the first field they cannot read and all after it go through the checked readers.
    const std::uint8_t* const base = m_commandDataBuffer.data();
    const std::uint8_t* p = base + bodyStart;
    const std::size_t scanned = command->scanFields(*pool->table, p, base + frameEnd);
    if (scanned != pool->table->scanners().size()) {
        try {
            m_commandDataBuffer.setPosition(static_cast<std::uint32_t>(p - base));
            const std::size_t outerLimit = m_commandDataBuffer.setReadLimit(frameEnd);
            try {
                command->readBody(m_commandDataBuffer, scanned);
            } catch (...) {
                m_commandDataBuffer.setReadLimit(outerLimit);
                throw;
            }
            m_commandDataBuffer.setReadLimit(outerLimit);
        } catch (const std::exception&) {
            m_commandDataBuffer.setPosition(frameEnd);
            return {nullptr, true};
        }
        m_commandDataBuffer.setPosition(frameEnd);
    }
    if (!pool->keyed)
        return {made, false};
    return checkDigest(made, bodyStart, frameEnd, digest);
}

DIYCodec::ReadResult DIYCodec::readCompressed(std::uint32_t code, std::uint32_t bodyStart, std::uint32_t frameEnd,
                                              std::int32_t digest)
{
    ByteArrayEx inflated(m_commandDataBuffer.data() + bodyStart, frameEnd - bodyStart);
    try {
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
    if (!made) {
        base::Debugger::log("command read error, invalid command code: " + std::to_string(code));
        return {nullptr, true};
    }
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
    storage.erase(storage.begin(), storage.begin() + m_commandDataBuffer.position());
    m_commandDataBuffer.setPosition(0);
}

} // namespace kv::net
