#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "platform/EventLoop.h"

namespace kv::world::test {

// A game client of the net library pointed at a loopback world, recording every message it receives.
class WorldTestClient {
public:
    WorldTestClient(platform::EventLoop& loop, std::int32_t port, std::string serverId = "1",
                    net::GameClientHost gameHost = host())
        : client(loop, "127.0.0.1", port, std::move(serverId), std::move(gameHost))
    {
        using namespace net::messages;
        // The login classes come with the host.
        for (const std::int32_t code :
             {CommandCodeLogin::ACCOUNT_LOGIN_ANSWER, CommandCodeLogin::ACCOUNT_RELOGOUT_ANSWER})
            listen(code);
        record<CreateRoleAnswer, EnterWorldAnswer, ServerTimeNotify, PlayerSpCheckNotify, PlayerVipCheckNotify,
               PlayerBagItemCheckNotify, PlayerGoldCheckNotify>();
        client.netClient().addEventListener(net::NetEvent::DISCONNECTED, [this](scene::Event&) {
            disconnected = true;
            ++connectionsEnded;
        });
        client.netClient().addEventListener(net::NetEvent::CONNECT_FAILURE,
                                            [this](scene::Event&) { ++connectionsEnded; });
    }

    static net::GameClientHost host()
    {
        net::GameClientHost h;
        h.login = net::messages::gameClientLoginClasses();
        return h;
    }

    // Decodes the messages of these classes too and records them.
    template <class... T>
    void record()
    {
        client.regNetCommand<T...>();
        (listen(T().code()), ...);
    }
    // Records what arrives under the code (its class registered elsewhere).
    void listen(std::int32_t code)
    {
        client.addCommandEventListener(code, [this](const net::NetCommandPtr& cmd) { received.push_back(cmd); });
    }

    // How many messages of the class arrived, and the last one.
    template <class T>
    std::size_t count() const
    {
        std::size_t n = 0;
        for (const auto& cmd : received)
            n += std::dynamic_pointer_cast<T>(cmd) != nullptr;
        return n;
    }
    // The last cells sent of one bag (the main bag 1 unless told): the world sends the weapon bags too.
    std::shared_ptr<net::messages::PlayerBagItemCheckNotify> lastBag(std::uint32_t bagIndex = 1) const
    {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (auto typed = std::dynamic_pointer_cast<net::messages::PlayerBagItemCheckNotify>(*it);
                typed && typed->bagIndex == bagIndex)
                return typed;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> last() const
    {
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (auto typed = std::dynamic_pointer_cast<T>(*it))
                return typed;
        }
        return nullptr;
    }

    void createRole(const std::string& name, std::uint32_t sex = 0)
    {
        auto request = std::make_shared<net::messages::CreateRoleRequest>();
        request->name = name;
        request->sex = sex;
        request->serverId = client.serverId();
        client.sendNetComamnd(request);
    }
    void enterWorld() { client.sendNetComamnd(std::make_shared<net::messages::EnterWorldRequest>()); }

    net::GameClient client;
    std::vector<net::NetCommandPtr> received;
    bool disconnected = false;
    // Connections and attempts that ended, by a close or a failure.
    int connectionsEnded = 0;
};

} // namespace kv::world::test
