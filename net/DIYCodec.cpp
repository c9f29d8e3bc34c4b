#include "net/DIYCodec.h"

#include <optional>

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

DIYCodec::Ready DIYCodec::isCommandDataReady(FrameHead& head)
{
    const std::size_t available = m_commandDataBuffer.bytesAvailable();
    if (available == 0)
        return Ready::No;
    const std::uint8_t* p = m_commandDataBuffer.data() + m_commandDataBuffer.position();
    std::uint64_t length = 0;
    std::size_t fieldBytes = 0;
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
    if (length < kHeaderAfterLength) {
        breakStream("frame length " + std::to_string(length) + " below 4");
        return Ready::Broken;
    }
    if (length > m_maxFrameLength) {
        breakStream("frame length " + std::to_string(length) + " above the limit of " +
                    std::to_string(m_maxFrameLength));
        return Ready::Broken;
    }
    head = FrameHead{fieldBytes, length};
    return available - fieldBytes >= length ? Ready::Yes : Ready::No;
}

const std::shared_ptr<DIYCommand>* DIYCodec::newCommand(std::uint32_t code)
{
    if (m_poolIndex.empty())
        m_poolIndex.resize(std::size_t{kCompressedFlag});
    std::uint16_t& index = m_poolIndex[code];
    if (index == 0) {
        // Only a found class is remembered: a code may be registered later.
        const CommandClass* found = m_commandSet->find(static_cast<std::int32_t>(code));
        if (!found || !found->createFieldList)
            return nullptr;
        m_pools.push_back(CodePool{found->createFieldList, found->renew, {}, 0});
        index = static_cast<std::uint16_t>(m_pools.size());
    }
    CodePool& pool = m_pools[index - 1];
    auto& items = pool.items;
    if (pool.renew) {
        // A few tries round the ring: messages that are still held are passed over. The cursor stays on a
        // message that was free, so a handler that keeps nothing gets the same (cache-warm) one every time.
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
    if (pool.renew && items.size() < kMaxPooledPerCode) {
        items.push_back(std::move(m_unpooled));
        return &items.back();
    }
    return &m_unpooled;
}

DIYCodec::ReadResult DIYCodec::readOneCommand()
{
    // Unknown codes are skipped in this loop, not by recursion: their number is up to the peer.
    while (true) {
        FrameHead head;
        if (isCommandDataReady(head) != Ready::Yes)
            return {};
        const std::uint32_t frameStart = m_commandDataBuffer.position();
        const std::uint8_t* header = m_commandDataBuffer.data() + frameStart + head.fieldBytes;
        std::uint32_t code = (std::uint32_t{header[0]} << 8) | header[1];
        const std::int32_t digest = static_cast<std::int32_t>((std::uint32_t{header[2]} << 8) | header[3]);
        const auto bodyStart = static_cast<std::uint32_t>(frameStart + head.fieldBytes + kHeaderAfterLength);
        const auto bodyLength = static_cast<std::uint32_t>(head.length - kHeaderAfterLength);
        const std::uint32_t frameEnd = bodyStart + bodyLength;
        // The frame is consumed whatever becomes of it.
        m_commandDataBuffer.setPosition(frameEnd);

        const bool compressed = (code & kCompressedFlag) != 0;
        code &= ~kCompressedFlag;
        // Made only for a compressed body: building and dropping a buffer per frame shows on a steady stream.
        std::optional<ByteArrayEx> inflated;
        if (compressed) {
            inflated.emplace(m_commandDataBuffer.data() + bodyStart, bodyLength);
            try {
                inflated->uncompress(m_maxFrameLength);
            } catch (const base::RangeError& e) {
                breakStream(e.what());
                return {};
            } catch (const base::Error&) {
                base::Debugger::log("==== DIYCodec.readOneCommand() uncompress error!");
                return {nullptr, true};
            }
        }

        const std::shared_ptr<DIYCommand>* made = newCommand(code);
        if (!made) {
            base::Debugger::log("command read error, invalid command code: " + std::to_string(code));
            continue;
        }
        DIYCommand* command = made->get();
        try {
            if (compressed) {
                command->fromBytes(*inflated);
            } else {
                // Read in place: the fields stop at the body's end, as they would at the end of a copy.
                m_commandDataBuffer.setPosition(bodyStart);
                const std::size_t outerLimit = m_commandDataBuffer.setReadLimit(frameEnd);
                try {
                    command->readBody(m_commandDataBuffer);
                } catch (...) {
                    m_commandDataBuffer.setReadLimit(outerLimit);
                    throw;
                }
                m_commandDataBuffer.setReadLimit(outerLimit);
            }
        } catch (const std::exception&) {
            m_commandDataBuffer.setPosition(frameEnd);
            return {nullptr, true};
        }
        m_commandDataBuffer.setPosition(frameEnd);
        const std::int32_t key = command->getDigestKey();
        if (key != 0) {
            // On the body as it arrived (compressed or not).
            const std::span<const std::uint8_t> raw(m_commandDataBuffer.data() + bodyStart, bodyLength);
            if (ByteArrayEx::digestOf(raw, key) != digest) {
                base::Debugger::log("command crc error!");
                return {nullptr, true};
            }
        }
        return {made, false};
    }
}

void DIYCodec::shrinkByteArray()
{
    auto& storage = m_commandDataBuffer.storage();
    storage.erase(storage.begin(), storage.begin() + m_commandDataBuffer.position());
    m_commandDataBuffer.setPosition(0);
}

} // namespace kv::net
