/*
 * Runs one TCP connection: socket callbacks come in, the codec turns bytes into messages and
 * messages into frames, and the outcome leaves as events. Beside that runs a count of owed
 * answers: connecting and sending raise it, received messages lower it, and one timer watches it.
 * Closing, failing and timing out zero the count, and the paths that report an event copy it into
 * that event first.
 */
#include "net/NetClient.h"

#include "base/Debugger.h"
#include "base/Errors.h"
#include "base/Settings.h"
#include "net/AMF3Codec.h"
#include "net/DIYCodec.h"

namespace kv::net {

NetClient::NetClient(platform::EventLoop& loop, std::string host, std::int32_t port, std::string cmdCodecMode)
    : m_loop(loop)
    , m_port(port)
    , m_socket(loop)
    , m_host(std::move(host))
    , m_commandSet(std::make_shared<CommandSet>())
    , m_commandCodecMode(std::move(cmdCodecMode))
    , m_answerTimeoutMs(
          base::Settings::current().getInt("net.answerTimeoutMs", static_cast<std::int32_t>(DEFAULT_ANSWER_TIMEOUT_MS)))
    , m_answerTimer(loop)
{
    // A negative setting falls back to the default, so -5 becomes 30000, while 0 is kept and
    // leaves the timer off.
    if (m_answerTimeoutMs < 0)
        m_answerTimeoutMs = DEFAULT_ANSWER_TIMEOUT_MS;
    m_socket.onConnect = [this] { onConnect(); };
    m_socket.onData = [this](std::span<const std::uint8_t> bytes) { onData(bytes); };
    m_socket.onClose = [this] { onClose(); };
    m_socket.onError = [this](const std::string& detail) { onError(detail); };

    if (m_commandCodecMode == "amf3")
        m_commandCodec = std::make_unique<AMF3Codec>(m_commandSet);
    else if (m_commandCodecMode == "diy")
        m_commandCodec = std::make_unique<DIYCodec>(m_commandSet);
    else
        throw base::Error("Invalid command codec mode: " + m_commandCodecMode);
}

NetClient::~NetClient() { *m_alive = false; }

void NetClient::reInit(std::string host, std::int32_t port)
{
    m_host = std::move(host);
    m_port = port;
    close();
}

void NetClient::connect()
{
    forgetAnswers();
    m_commandCodec->reset();
    m_socket.connect(m_host, m_port, CONNECT_TIMEOUT_MS);
}

void NetClient::close()
{
    forgetAnswers();
    if (m_socket.state() != platform::TcpSocket::State::Closed)
        m_socket.close();
}

void NetClient::sendCommand(const NetCommand& cmd)
{
    if (!isConnected())
        return;
    ByteArrayEx frame = m_commandCodec->encode(cmd);
    // Only a frame the socket accepted, of a code not marked unanswered, adds to the debt;
    // counting a failed write would start the clock for a request that never left.
    if (m_socket.write(std::move(frame.storage())) && !m_unanswered.contains(cmd.code()))
        oweAnswer();
}

void NetClient::onConnect()
{
    // The server greets every connection.
    oweAnswer();
    NetEvent event(NetEvent::CONNECT_SUCCESS);
    dispatchEvent(event);
}

void NetClient::onClose()
{
    NetEvent event(NetEvent::DISCONNECTED);
    // Copied before the reset zeroes it; the reset precedes the dispatch so that answers owed
    // through a listener's own calls are not wiped.
    event.unanswered = m_owedAnswers;
    forgetAnswers();
    dispatchEvent(event);
}

void NetClient::onError(const std::string& detail) { fail(detail, false); }

void NetClient::fail(const std::string& detail, bool streamBroken)
{
    NetEvent event(NetEvent::CONNECT_FAILURE);
    event.detail = detail;
    event.streamBroken = streamBroken;
    event.unanswered = m_owedAnswers;
    forgetAnswers();
    dispatchEvent(event);
    base::Debugger::log("error: " + detail);
}

void NetClient::onData(std::span<const std::uint8_t> bytes)
{
    // The kept list, taken for this arrival: one that comes while its messages are dispatched (a listener
    // that pumps the socket) decodes into a list of its own.
    CommandList list = std::move(m_decoded);
    list.clear();
    m_commandCodec->decodeInto(bytes, list);
    const bool broken = m_commandCodec->streamBroken();
    const std::weak_ptr<bool> alive = m_alive;
    for (const NetCommandPtr& cmd : list) {
        // Settled before the filter and the dispatch, so a request the listener sends owes afresh:
        // 1 drops to 0, the timer stops, and the send makes it 1 with a full time-out.
        settleAnswer();
        if (!execCommandFilter(cmd))
            continue;
        NetEvent event(NetEvent::COMMAND, cmd);
        dispatchEvent(event);
        if (alive.expired())
            return;
    }
    // Emptied, so the codec may hand the same messages out again, and put back with its room.
    list.clear();
    // A nested arrival may have put its list back already; the one with more room stays.
    if (list.capacity() > m_decoded.capacity())
        m_decoded = std::move(list);
    // A listener may have closed the connection already, and then no failure is reported. The
    // socket is closed directly because close() would zero the owed count before fail() copies it.
    if (broken && m_socket.connected()) {
        // Nothing behind a broken frame can be trusted: end the connection as an I/O error would.
        m_socket.close();
        fail("broken stream: " + m_commandCodec->brokenReason(), true);
    }
}

bool NetClient::execCommandFilter(const NetCommandPtr&) { return true; }

void NetClient::oweAnswer()
{
    // The clock runs from the oldest owed answer: a later request does not give the server more time.
    if (m_owedAnswers++ > 0)
        return;
    m_owedSince = m_loop.now();
    if (m_answerTimeoutMs > 0)
        m_answerTimer.startOnce(m_answerTimeoutMs, [this] { onAnswerTimeout(); });
}

void NetClient::settleAnswer()
{
    if (m_owedAnswers <= 0)
        return;
    // With a 30000 ms time-out and requests sent at 0 and 20000 ms, a message at 25000 ms leaves
    // one owed and moves the deadline from 30000 to 55000 ms.
    m_owedSince = m_loop.now();
    if (--m_owedAnswers == 0)
        m_answerTimer.stop();
    else if (m_answerTimeoutMs > 0)
        m_answerTimer.startOnce(m_answerTimeoutMs, [this] { onAnswerTimeout(); });
}

void NetClient::forgetAnswers()
{
    m_owedAnswers = 0;
    m_answerTimer.stop();
}

void NetClient::onAnswerTimeout()
{
    const std::int32_t owed = m_owedAnswers;
    forgetAnswers();
    // A socket already closed has nothing left to end, so no event is raised.
    if (m_socket.state() == platform::TcpSocket::State::Closed)
        return;
    m_socket.close();
    const std::string detail = "no answer from the server in " + std::to_string(m_answerTimeoutMs) + " ms";
    NetEvent event(NetEvent::CONNECT_FAILURE);
    event.detail = detail;
    event.answerTimedOut = true;
    event.unanswered = owed;
    dispatchEvent(event);
    base::Debugger::log("error: " + detail);
}

} // namespace kv::net
