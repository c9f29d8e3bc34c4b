#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "net/messages/social/playerMsg.h"
#include "tests/support/TestSupport.h"
#include "tests/world/WorldTestClient.h"
#include "tools/world/GameServer.h"
#include "tools/world/WorldState.h"
#include "tools/world/features/HudFeature.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::GameServer;
using kv::world::HudFeature;
using kv::world::WorldState;
using kv::world::test::WorldTestClient;

namespace {

// The world's scrolling announcements: at world entry, then again every minute while the player stays.
TEST(HudFeature, AnnouncementsComeRoundOnTheWorldsClock)
{
    ASSERT_EQ(base::Settings::load(kv::test::fixturePath("settings.dev.json")), "");
    net::DigestSettings digest;
    ASSERT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
    net::DigestSettings::install(std::move(digest));
    kv::test::TempDir dir;
    platform::ManualLoop loop;
    WorldState state(dir.path(), 64);
    ASSERT_EQ(state.load(), "");
    GameServer::Config config;
    config.clockSeconds = [] { return std::int64_t{1700000000}; };
    config.content = kv::test::sourceDir() / "demo" / "world" / "content";
    GameServer server(loop, state, config);
    ASSERT_TRUE(server.start()) << server.error();

    WorldTestClient player(loop, server.port());
    player.client.regNetCommand<PlayerReceiveMsgNotify>();
    player.client.addCommandEventListener(playerMsg::CommandCodeMessage::PLAYER_RECEIVE_MSG_NOTIFY,
                                          [&player](const net::NetCommandPtr& cmd) { player.received.push_back(cmd); });
    player.client.connect("herald", base::CryptoUtil::md5Str("pw"));
    ASSERT_TRUE(loop.runUntil([&] { return player.count<LoginAnswer>() == 1; }));
    player.createRole("herald");
    ASSERT_TRUE(loop.runUntil([&] { return player.count<CreateRoleAnswer>() == 1; }));
    player.enterWorld();
    ASSERT_TRUE(loop.runUntil([&] { return player.count<PlayerReceiveMsgNotify>() >= 2; }));
    const std::size_t perRound = player.count<PlayerReceiveMsgNotify>();
    for (const auto& cmd : player.received) {
        if (const auto notify = std::dynamic_pointer_cast<PlayerReceiveMsgNotify>(cmd)) {
            EXPECT_EQ(notify->scope, HudFeature::SCROLL_SYSTEM);
        }
    }

    loop.advance((HudFeature::ANNOUNCE_EVERY_S - 1) * 1000);
    loop.poll();
    EXPECT_EQ(player.count<PlayerReceiveMsgNotify>(), perRound);
    loop.advance(1000);
    ASSERT_TRUE(loop.runUntil([&] { return player.count<PlayerReceiveMsgNotify>() == 2 * perRound; }));
    loop.advance(HudFeature::ANNOUNCE_EVERY_S * 1000);
    ASSERT_TRUE(loop.runUntil([&] { return player.count<PlayerReceiveMsgNotify>() == 3 * perRound; }));
}

} // namespace
