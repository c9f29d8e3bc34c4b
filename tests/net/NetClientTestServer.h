#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/CommandSet.h"
#include "net/DIYCodec.h"
#include "net/DIYCommand.h"
#include "net/messages/login/login.h"
#include "platform/EventLoop.h"
#include "tests/support/LoopbackGameServer.h"

// The login messages are the catalogue's; a few requests of the tests' own.
namespace kv::net::test {

using messages::CreateAccountAnswer;
using messages::LoginAnswer;
using messages::LoginRequest;
using messages::ReLoginAnswer;
using messages::ReLoginRequest;
using messages::WelcomeNotify;

// A numbered message for ordering and soak tests; the same class serves three codes.
template <std::int32_t Code>
class SeqMessage : public DIYCommand {
    KV_MESSAGE(SeqMessage, "test.net.SeqMessage", Code, (std::int32_t, seq, "int"), (std::string, text, "string"))
};
using SeqA = SeqMessage<700>;
using SeqB = SeqMessage<701>;
using SeqC = SeqMessage<702>;

// The loopback server speaking the frame codec: frames from the client are decoded into `received`, and
// send() encodes a message into one frame.
class FramedServer {
public:
    explicit FramedServer(platform::EventLoop& loop)
        : server(loop)
        , commands(std::make_shared<CommandSet>())
        , codec(commands)
    {
        commands->addCommandClasses<LoginRequest, ReLoginRequest, SeqA, SeqB, SeqC>();
        server.start();
        server.onClientConnected = [this] {
            codec.reset();
            if (greet) {
                WelcomeNotify welcome;
                welcome.key = "k";
                send(welcome);
            }
        };
        server.setFraming(&frameLength, [this](std::span<const std::uint8_t> frame) {
            if (auto list = codec.decode(frame)) {
                for (auto& cmd : *list) {
                    received.push_back(cmd);
                    answer(cmd);
                    if (onCommand)
                        onCommand(cmd);
                }
            }
        });
    }

    // The frame's length: its LEB128 length field plus what that field counts.
    static std::size_t frameLength(std::span<const std::uint8_t> buffered)
    {
        std::uint32_t length = 0;
        for (std::size_t i = 0; i < buffered.size() && i < 5; ++i) {
            length |= static_cast<std::uint32_t>(buffered[i] & 0x7F) << (7 * i);
            if (!(buffered[i] & 0x80)) {
                const std::size_t total = i + 1 + length;
                return total <= buffered.size() ? total : 0;
            }
        }
        return 0;
    }

    // The login exchange: a welcome on every connection, answers to login and re-login.
    void playLogin(std::vector<std::string> sessionIds)
    {
        greet = true;
        m_sessionIds = std::move(sessionIds);
    }

    std::vector<std::uint8_t> frameOf(const NetCommand& cmd) { return codec.encode(cmd).storage(); }
    bool send(const NetCommand& cmd) { return server.send(frameOf(cmd)); }

    template <class T>
    std::vector<std::shared_ptr<T>> receivedOf() const
    {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& cmd : received) {
            if (auto typed = std::dynamic_pointer_cast<T>(cmd))
                out.push_back(typed);
        }
        return out;
    }

    void answer(const NetCommandPtr& cmd)
    {
        if (!greet)
            return;
        if (std::dynamic_pointer_cast<LoginRequest>(cmd)) {
            LoginAnswer reply;
            reply.sessionId = m_logins < m_sessionIds.size() ? m_sessionIds[m_logins] : "";
            ++m_logins;
            reply.hasRole = true;
            send(reply);
        } else if (std::dynamic_pointer_cast<ReLoginRequest>(cmd)) {
            ReLoginAnswer reply;
            reply.result = reLoginResult;
            send(reply);
        }
    }

    kv::test::LoopbackGameServer server;
    bool greet = false;
    std::uint32_t reLoginResult = 0;
    std::shared_ptr<CommandSet> commands;
    DIYCodec codec;
    CommandList received;
    std::function<void(const NetCommandPtr&)> onCommand;

private:
    std::vector<std::string> m_sessionIds;
    std::size_t m_logins = 0;
};

} // namespace kv::net::test
