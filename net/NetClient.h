#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "net/CommandSet.h"
#include "net/ICommandCodec.h"
#include "net/NetCommand.h"
#include "platform/EventLoop.h"
#include "platform/tcp/TcpSocket.h"
#include "scene_events/EventDispatcher.h"

namespace kv::net {

// What the network client reports. Not bubbling; `detail` is set on a connection failure only.
class NetEvent : public scene::Event {
public:
    static constexpr std::string_view CONNECT_SUCCESS = "connectSuccess";
    static constexpr std::string_view CONNECT_FAILURE = "connectFailure";
    static constexpr std::string_view DISCONNECTED = "disconnected";
    static constexpr std::string_view COMMAND = "command";

    explicit NetEvent(std::string_view type, NetCommandPtr command = nullptr)
        : scene::Event(type)
        , m_command(std::move(command))
    {
    }

    const NetCommandPtr& command() const { return m_command; }

    std::string detail;
    // The failure is the answer time-out: the connection was open but the server fell silent.
    bool answerTimedOut = false;
    // The failure is a stream the codec refused (a frame over the limit, a broken header); `detail` says why.
    bool streamBroken = false;
    // On a failure or a close: the answers the server still owed (the greeting included) when it ended.
    std::int32_t unanswered = 0;

protected:
    std::string_view className() const override { return "NetEvent"; }

private:
    NetCommandPtr m_command;
};

// The transport of the game connection: one TCP socket to one server, one command registry, one codec.
// Events ("connectSuccess", "connectFailure", "disconnected", and one "command" per received message) are
// dispatched synchronously on the loop thread. All messages completed by one arrival are dispatched in stream
// order before the next socket event; a listener may send or close in between and the rest still follow.
//
// The registry and the codec live as long as the client, so registrations survive reconnections; the
// codec's receive buffer is emptied whenever a new connection starts, so the tail of a dropped stream never
// prefixes the next one. A stream the codec finds broken is closed and reported as "connectFailure".
//
// A server that stops answering must not hold the game forever: while an answer is owed (the greeting the
// server sends on every connection, or an answer to a request sent), the whole answer must arrive within the
// answer time-out. Bytes that do not finish a message do not restart it, so a server dripping a frame one byte
// at a time cannot hold the client; every message received settles one owed answer and gives the next owed
// one the whole time-out again. When the time-out passes the connection is closed and reported as
// "connectFailure" with `answerTimedOut` set. Requests of codes marked unanswered owe nothing.
// The client must not be destroyed from inside one of its own event listeners.
class NetClient : public scene::EventDispatcher {
public:
    // How long one connection attempt may take before it is reported as a failure.
    static constexpr platform::TimeMs CONNECT_TIMEOUT_MS = 10000;
    // The answer time-out unless the setting "net.answerTimeoutMs" names another (0 turns it off).
    static constexpr platform::TimeMs DEFAULT_ANSWER_TIMEOUT_MS = 30000;

    // Modes "diy" and "amf3", compared exactly; anything else throws base::Error
    // "Invalid command codec mode: " + mode.
    NetClient(platform::EventLoop& loop, std::string host, std::int32_t port, std::string cmdCodecMode = "diy");
    ~NetClient() override;

    // Takes a new host and port and closes the connection; does not connect.
    virtual void reInit(std::string host, std::int32_t port);
    CommandSet& commandSet() { return *m_commandSet; }
    ICommandCodec& commandCodec() { return *m_commandCodec; }
    // Starts connecting (an attempt in progress is abandoned); the outcome arrives as an event.
    virtual void connect();
    // Closes the connection if there is one; raises no event.
    virtual void close();
    // Encodes the message into one frame and writes it when connected; otherwise drops it silently.
    virtual void sendCommand(const NetCommand& cmd);
    void sendCommand(const NetCommandPtr& cmd)
    {
        if (cmd)
            sendCommand(*cmd);
    }
    virtual bool isConnected() const { return m_socket.connected(); }

    // 0 turns the answer time-out off; it applies from the next owed answer on.
    void setAnswerTimeout(platform::TimeMs ms) { m_answerTimeoutMs = ms < 0 ? 0 : ms; }
    platform::TimeMs answerTimeout() const { return m_answerTimeoutMs; }
    // Requests of this code get no answer of their own (the server keeps them quietly).
    void setUnanswered(std::int32_t cmdCode) { m_unanswered.insert(cmdCode); }
    // Answers owed by the server right now.
    std::int32_t owedAnswers() const { return m_owedAnswers; }
    // How long the server has owed an answer without sending a message (0 while nothing is owed).
    platform::TimeMs answerWaitMs() const { return m_owedAnswers > 0 ? m_loop.now() - m_owedSince : 0; }

    const std::string& host() const { return m_host; }
    std::int32_t port() const { return m_port; }
    platform::EventLoop& loop() { return m_loop; }

protected:
    virtual void onConnect();
    virtual void onClose();
    virtual void onError(const std::string& detail);
    virtual void onData(std::span<const std::uint8_t> bytes);
    // The hook through which a derived client could hold messages back; accepts all.
    virtual bool execCommandFilter(const NetCommandPtr& cmd);

private:
    void oweAnswer();
    void settleAnswer();
    void forgetAnswers();
    void onAnswerTimeout();
    void fail(const std::string& detail, bool streamBroken);

    platform::EventLoop& m_loop;
    std::int32_t m_port;
    platform::TcpSocket m_socket;
    std::string m_host;
    std::shared_ptr<CommandSet> m_commandSet;
    std::string m_commandCodecMode;
    std::unique_ptr<ICommandCodec> m_commandCodec;
    // What an arrival decodes into, kept between arrivals.
    CommandList m_decoded;
    platform::TimeMs m_answerTimeoutMs;
    std::unordered_set<std::int32_t> m_unanswered;
    std::int32_t m_owedAnswers = 0;
    platform::TimeMs m_owedSince = 0;
    platform::Timer m_answerTimer;
    // Set while alive; onData checks it between dispatches.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kv::net
