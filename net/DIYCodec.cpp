#include "net/DIYCodec.h"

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
    , _commandSet(std::move(cmdSet))
    , m_maxFrameLength(maxFrameLength)
{
    if (!_commandSet)
        _commandSet = std::make_shared<CommandSet>();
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
    if (streamBroken())
        return std::nullopt;
    auto& storage = _commandDataBuffer.storage();
    storage.insert(storage.end(), dataReceivedNow.begin(), dataReceivedNow.end());

    CommandList list;
    while (!streamBroken()) {
        ReadResult result = readOneCommand();
        if (result.command)
            list.push_back(std::move(result.command));
        else if (!result.dropped)
            break;
        // A dropped frame costs only itself: the complete frames behind it are still decoded in this pass.
    }
    if (_commandDataBuffer.length() >= static_cast<std::uint32_t>(MAX_BUFFER_SIZE))
        shrinkByteArray();
    if (list.empty())
        return std::nullopt;
    return list;
}

void DIYCodec::dropHeld() { _commandDataBuffer.clear(); }

DIYCodec::Ready DIYCodec::isCommandDataReady()
{
    const std::size_t available = _commandDataBuffer.bytesAvailable();
    if (available == 0)
        return Ready::No;
    const std::uint8_t* p = _commandDataBuffer.data() + _commandDataBuffer.position();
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
    return available - fieldBytes >= length ? Ready::Yes : Ready::No;
}

DIYCodec::ReadResult DIYCodec::readOneCommand()
{
    // Unknown codes are skipped in this loop, not by recursion: their number is up to the peer.
    while (true) {
        if (isCommandDataReady() != Ready::Yes)
            return {};
        const std::int32_t length = _commandDataBuffer.readVariableInt();
        std::uint32_t code = _commandDataBuffer.readUnsignedShort();
        const std::int32_t digest = static_cast<std::int32_t>(_commandDataBuffer.readUnsignedShort());
        const auto bodyLength = static_cast<std::uint32_t>(length) - kHeaderAfterLength;
        ByteArrayEx body;
        if (bodyLength > 0)
            _commandDataBuffer.readBytes(body, 0, static_cast<std::uint32_t>(bodyLength));

        const bool compressed = (code & kCompressedFlag) != 0;
        ByteArrayEx raw;
        if (compressed) {
            raw = body.clone();
            code &= ~kCompressedFlag;
            try {
                body.uncompress(m_maxFrameLength);
            } catch (const base::RangeError& e) {
                breakStream(e.what());
                return {};
            } catch (const base::Error&) {
                base::Debugger::log("==== DIYCodec.readOneCommand() uncompress error!");
                return {nullptr, true};
            }
        }

        auto command = std::dynamic_pointer_cast<DIYCommand>(_commandSet->newCommandClass(static_cast<std::int32_t>(code)));
        if (!command) {
            base::Debugger::log("command read error, invalid command code: " + std::to_string(code));
            continue;
        }
        try {
            command->fromBytes(body);
        } catch (const std::exception&) {
            return {nullptr, true};
        }
        const std::int32_t key = command->getDigestKey();
        if (key != 0 && (compressed ? raw : body).getDigest(key) != digest) {
            base::Debugger::log("command crc error!");
            return {nullptr, true};
        }
        return {std::move(command), false};
    }
}

void DIYCodec::shrinkByteArray()
{
    auto& storage = _commandDataBuffer.storage();
    storage.erase(storage.begin(), storage.begin() + _commandDataBuffer.position());
    _commandDataBuffer.setPosition(0);
}

} // namespace kv::net
