#include "net/AMF3Codec.h"

#include <cstdlib>
#include <cxxabi.h>
#include <new>
#include <typeinfo>

#include "base/Debugger.h"
#include "base/Errors.h"
#include "base/amf3/AMF3Reader.h"
#include "base/amf3/AMF3Writer.h"
#include "net/AMF3Command.h"

namespace kv::net {
namespace {

// "[object LoginRequest]": the message's text form in the traces.
std::string textOf(const NetCommand& cmd)
{
    const char* mangled = typeid(cmd).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (const auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return "[object " + name + "]";
}

} // namespace

AMF3Codec::AMF3Codec(std::shared_ptr<CommandSet> cmdSet, std::size_t maxValueLength)
    : ICommandCodec("AMF3Codec")
    , m_commandSet(std::move(cmdSet))
    , m_maxValueLength(maxValueLength)
{
    if (!m_commandSet)
        m_commandSet = std::make_shared<CommandSet>();
}

ByteArrayEx AMF3Codec::encode(const NetCommand& cmd)
{
    const auto* message = dynamic_cast<const AMF3Command*>(&cmd);
    if (!message) {
        base::Debugger::log("amf3 command encode error: " + textOf(cmd));
        throw base::Error("amf3 command encode error: " + textOf(cmd));
    }
    ByteArrayEx buffer(base::AMF3Writer::encode(message->fields));
    base::Debugger::log("amf3 encode length: " + std::to_string(buffer.length()));
    return buffer;
}

void AMF3Codec::decodeInto(std::span<const std::uint8_t> dataReceivedNow, CommandList& out)
{
    if (streamBroken())
        return;
    try {
        auto& storage = m_objectStream.storage();
        storage.insert(storage.end(), dataReceivedNow.begin(), dataReceivedNow.end());
        decodeHeld(out);
    } catch (const std::bad_alloc&) {
        // The messages completed before the failure still go out; the stream cannot go on.
        breakStream("out of memory");
    }
}

void AMF3Codec::decodeHeld(CommandList& list)
{
    while (m_objectStream.position() < m_objectStream.length()) {
        const auto unread = m_objectStream.bytes().subspan(m_objectStream.position());
        // The scanner resumes where the last arrival left it, so a value in many pieces is walked once; it
        // is read only when all of it is here.
        const auto framing = m_scanner.scan(unread);
        if (framing == base::AMF3Scanner::Status::Incomplete) {
            if (unread.size() > m_maxValueLength)
                breakStream("value longer than " + std::to_string(m_maxValueLength) + " bytes");
            break;
        }
        if (framing == base::AMF3Scanner::Status::Malformed) {
            breakStream(m_scanner.error()); // taken as a copy: breaking resets the scanner
            break;
        }
        const std::size_t length = m_scanner.scanned();
        m_scanner.reset();
        const auto result = base::AMF3Reader::read(unread.first(length));
        if (result.status != base::AMF3Reader::Status::Complete || result.consumed != length) {
            breakStream(result.status == base::AMF3Reader::Status::Malformed ? result.error
                                                                             : "value framing disagrees");
            break;
        }
        m_objectStream.setPosition(m_objectStream.position() + static_cast<std::uint32_t>(length));
        // A null value carries no message; the values behind it are still read.
        if (result.value.isNullish())
            continue;
        const base::Value& code = result.value["code"];
        NetCommandPtr cmd = m_commandSet->newCommandClass(code.toInt32());
        auto message = std::dynamic_pointer_cast<AMF3Command>(cmd);
        if (!message || !result.value.isObject()) {
            base::Debugger::log("unable to decode command, code = " + code.toString());
            continue;
        }
        message->fields = result.value;
        list.push_back(std::move(cmd));
    }
    if (!streamBroken())
        shrinkByteArray();
}

void AMF3Codec::dropHeld()
{
    m_objectStream.clear();
    m_scanner.reset();
}

void AMF3Codec::shrinkByteArray()
{
    // Only read bytes are dropped, in place: the unread tail moves at most once per value (the position stays
    // at a value's start until all of it has come), and the held buffer keeps its room for the next arrival.
    // Copying the held bytes on every arrival would make a value in many pieces cost the square of its size.
    auto& storage = m_objectStream.storage();
    const std::size_t read = m_objectStream.position();
    if (read == 0 || storage.size() < static_cast<std::size_t>(MAX_BUFFER_SIZE))
        return;
    storage.erase(storage.begin(), storage.begin() + static_cast<std::ptrdiff_t>(read));
    m_objectStream.setPosition(0);
    // The room a large value needed is given back once it is gone.
    if (storage.capacity() > 4 * static_cast<std::size_t>(MAX_BUFFER_SIZE) && storage.size() < storage.capacity() / 4)
        storage.shrink_to_fit();
}

} // namespace kv::net
