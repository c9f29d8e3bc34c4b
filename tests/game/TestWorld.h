#pragma once
// A local world's game server in the test's process, on the test's loop, with the game context's network
// pointed at that loop: what the login and scene tests log in against.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/CryptoUtil.h"
#include "base/JSONUtil.h"
#include "base/Settings.h"
#include "game/GameContext.h"
#include "net/DigestSettings.h"
#include "net/GameClient.h"
#include "net/messages/login/login.h"
#include "platform/EventLoop.h"
#include "server/GameServer.h"
#include "server/WorldState.h"
#include "tests/support/TestSupport.h"

namespace kv::game::test {

class TestWorld {
public:
    // Installs the development digest settings and starts the server on a free port with a fixed clock.
    explicit TestWorld(platform::EventLoop& loop)
    {
        EXPECT_EQ(base::Settings::load(kv::test::fixturePath("settings.dev.json")), "");
        net::DigestSettings digest;
        EXPECT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
        net::DigestSettings::install(std::move(digest));
        EXPECT_EQ(m_state.load(), "");
        world::GameServer::Config config;
        config.clockSeconds = [] { return std::int64_t{1700000000}; };
        m_server = std::make_unique<world::GameServer>(loop, m_state, config);
        m_started = m_server->start();
        net::GameClientHost host;
        host.login = net::messages::gameClientLoginClasses();
        GameContext::setNetwork(&loop, host);
    }

    bool started() const { return m_started; }
    // `client` logs in as the new account `user` (password "Secret1") and creates its role `name`, each answer
    // waited for on `loop`. Call it under ASSERT_NO_FATAL_FAILURE.
    static void newRole(net::GameClient& client, platform::ManualLoop& loop, const std::string& user,
                        const std::string& name)
    {
        using namespace net::messages;
        client.connect(user, base::CryptoUtil::md5Str("Secret1"));
        ASSERT_TRUE(loop.runUntil([&] { return !client.sessionId().empty(); }));
        bool created = false;
        const auto key = client.addCommandEventListener(CommandCodeLogin::CREATE_ROLE_ANSWER,
                                                        [&](const net::NetCommandPtr&) { created = true; });
        auto create = std::make_shared<CreateRoleRequest>();
        create->name = name;
        create->serverId = "1";
        client.sendNetComamnd(create);
        // The listener holds this frame's flag: it goes before a missing answer is reported.
        const bool answered = loop.runUntil([&] { return created; });
        client.removeCommandEventListener(CommandCodeLogin::CREATE_ROLE_ANSWER, key);
        ASSERT_TRUE(answered) << user;
    }
    // The game context's game client on this server, reading the role creation's answer; null (and the case
    // failed) when the context made none.
    net::GameClient* gameClient() const
    {
        GameContext::createGameClient("127.0.0.1", m_server->port(), "1", 843);
        net::GameClient* client = GameContext::gameClient();
        EXPECT_NE(client, nullptr);
        if (client)
            client->regNetCommand<net::messages::CreateRoleAnswer>();
        return client;
    }
    // The game context's server list: this one server.
    void listInGameContext() const
    {
        rapidjson::Document servers;
        EXPECT_EQ(base::JSONUtil::parse(servers, serverList()), "");
        GameContext::initServerList(servers);
    }
    world::WorldState& state() { return m_state; }
    world::GameServer& server() { return *m_server; }
    // The resource host's server list naming this one server.
    std::string serverList() const
    {
        return R"([{"sid":"1","name":"Local","host":"127.0.0.1","port":)" + std::to_string(m_server->port()) +
               R"(,"polPort":843}])";
    }

private:
    kv::test::TempDir m_dir;
    world::WorldState m_state{m_dir.path(), 64};
    std::unique_ptr<world::GameServer> m_server;
    bool m_started = false;
};

} // namespace kv::game::test
