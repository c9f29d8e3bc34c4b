#include "net/NetClient.h"

#include "base/Debugger.h"
#include "base/Errors.h"
#include "net/AMF3Codec.h"
#include "net/DIYCodec.h"

namespace kv::net {

NetClient::NetClient(platform::EventLoop& loop, std::string host, std::int32_t port, std::string cmdCodecMode)
    : m_loop(loop)
    , _port(port)
    , _socket(loop)
    , _host(std::move(host))
    , _commandSet(std::make_shared<CommandSet>())
    , _commandCodecMode(std::move(cmdCodecMode))
{
    _socket.onConnect = [this] { onConnect(); };
    _socket.onData = [this](std::span<const std::uint8_t> bytes) { onData(bytes); };
    _socket.onClose = [this] { onClose(); };
    _socket.onError = [this](const std::string& detail) { onError(detail); };

    if (_commandCodecMode == "amf3")
        _commandCodec = std::make_unique<AMF3Codec>(_commandSet);
    else if (_commandCodecMode == "diy")
        _commandCodec = std::make_unique<DIYCodec>(_commandSet);
    else
        throw base::Error("Invalid command codec mode: " + _commandCodecMode);
}

NetClient::~NetClient() { *m_alive = false; }

void NetClient::reInit(std::string host, std::int32_t port)
{
    _host = std::move(host);
    _port = port;
    close();
}

void NetClient::connect()
{
    _commandCodec->reset();
    _socket.connect(_host, _port, CONNECT_TIMEOUT_MS);
}

void NetClient::close()
{
    if (_socket.state() != platform::TcpSocket::State::Closed)
        _socket.close();
}

void NetClient::sendCommand(const NetCommand& cmd)
{
    if (!isConnected())
        return;
    ByteArrayEx frame = _commandCodec->encode(cmd);
    _socket.write(std::move(frame.storage()));
}

void NetClient::onConnect()
{
    NetEvent event(NetEvent::CONNECT_SUCCESS);
    dispatchEvent(event);
}

void NetClient::onClose()
{
    NetEvent event(NetEvent::DISCONNECTED);
    dispatchEvent(event);
}

void NetClient::onError(const std::string& detail)
{
    NetEvent event(NetEvent::CONNECT_FAILURE);
    event.detail = detail;
    dispatchEvent(event);
    base::Debugger::log("error: " + detail);
}

void NetClient::onData(std::span<const std::uint8_t> bytes)
{
    std::optional<CommandList> list = _commandCodec->decode(bytes);
    const bool broken = _commandCodec->streamBroken();
    const std::weak_ptr<bool> alive = m_alive;
    if (list) {
        for (const NetCommandPtr& cmd : *list) {
            if (!execCommandFilter(cmd))
                continue;
            NetEvent event(NetEvent::COMMAND, cmd);
            dispatchEvent(event);
            if (alive.expired())
                return;
        }
    }
    if (broken && _socket.connected()) {
        // Nothing behind a broken frame can be trusted: end the connection as an I/O error would.
        _socket.close();
        onError("broken stream");
    }
}

bool NetClient::execCommandFilter(const NetCommandPtr&) { return true; }

} // namespace kv::net
