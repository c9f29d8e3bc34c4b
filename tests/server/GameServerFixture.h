#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/CryptoUtil.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "server/GameServer.h"
#include "tests/server/WorldFeatureFixture.h"

namespace kv::world::test {

// The world's protocol itself, over both test files of the game server: login, role and entry, each waited for.
class GameServerTest : public WorldFeatureFixture {
protected:
    // No content: the server as it speaks the protocol.
    GameServerTest()
        : WorldFeatureFixture({.content = false})
    {
    }

    void startWorld(bool createAccounts = true, const std::function<void(GameServer::Config&)>& tweak = {})
    {
        WorldFeatureFixture::startWorld([&](GameServer::Config& config) {
            if (tweak)
                tweak(config);
            config.createAccounts = createAccounts;
        });
    }

    // Logs in and waits for the answer.
    std::shared_ptr<net::messages::LoginAnswer> login(WorldTestClient& c, const std::string& user,
                                                      const std::string& password)
    {
        const std::size_t before = c.count<net::messages::LoginAnswer>();
        c.client.connect(user, base::CryptoUtil::md5Str(password));
        if (!waitFor([&] { return c.count<net::messages::LoginAnswer>() > before; }))
            return nullptr;
        return c.last<net::messages::LoginAnswer>();
    }
    std::uint32_t createRole(WorldTestClient& c, const std::string& name, std::uint32_t sex = 0)
    {
        const std::size_t before = c.count<net::messages::CreateRoleAnswer>();
        c.createRole(name, sex);
        EXPECT_TRUE(waitFor([&] { return c.count<net::messages::CreateRoleAnswer>() > before; })) << name;
        return c.last<net::messages::CreateRoleAnswer>() ? c.last<net::messages::CreateRoleAnswer>()->result : 99;
    }
    // withState: a successful entry, so wait for the notifications behind the answer too.
    std::shared_ptr<net::messages::EnterWorldAnswer> enterWorld(WorldTestClient& c, bool withState = true)
    {
        const std::size_t before = c.count<net::messages::EnterWorldAnswer>();
        const std::size_t notified = c.count<net::messages::PlayerVipCheckNotify>();
        c.enterWorld();
        if (!waitFor([&] {
                return c.count<net::messages::EnterWorldAnswer>() > before &&
                       (!withState || c.count<net::messages::PlayerVipCheckNotify>() > notified);
            }))
            return nullptr;
        return c.last<net::messages::EnterWorldAnswer>();
    }
};

} // namespace kv::world::test
