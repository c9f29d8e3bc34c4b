/*
 * Sends gift codes and GM command lines from a real client to an in-process server and checks the
 * result codes, texts and gold that come back. The tests start the world themselves, as one of
 * them chooses the server's features, and both restart it over the same temporary directory.
 * redeem() and gm() send one request, run the shared loop until its answer is in and return the
 * part to compare. Gold changes and prompts arrive as separate notifies, so the tests wait for
 * those on their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/vars.h"
#include "net/messages/shop/GM.h"
#include "net/messages/shop/misc.h"
#include "net/messages/social/msg.h"
#include "tests/support/TestSupport.h"
#include "tests/world/WorldTestClient.h"
#include "tools/world/GameServer.h"
#include "tools/world/WorldState.h"
#include "tools/world/features/GiftCodeFeature.h"
#include "tools/world/features/GmFeature.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::GameServer;
using kv::world::GiftCodeFeature;
using kv::world::WorldState;
using kv::world::test::WorldTestClient;

namespace {

class GiftCodeAndGmFeatureTest : public ::testing::Test {
protected:
    // Starts no world: a test calls startWorld() before player(), which needs the server's port.
    void SetUp() override
    {
        ASSERT_EQ(base::Settings::load(kv::test::fixturePath("settings.dev.json")), "");
        net::DigestSettings digest;
        ASSERT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
        net::DigestSettings::install(std::move(digest));
    }
    // Without an argument the server gets an empty std::function, and gift codes are answered in
    // that setup. The features come as a function that builds them because a vector of unique_ptr
    // would make the config holding it uncopyable.
    void startWorld(std::function<std::vector<std::unique_ptr<world::WorldFeature>>()> features = {})
    {
        // The old server was built over the state replaced next, so it goes first. The new state
        // loads from the same directory, which carries redeemed codes and gold across.
        server.reset();
        state = std::make_unique<WorldState>(dir.path(), 64);
        ASSERT_EQ(state->load(), "");
        GameServer::Config config;
        config.createAccounts = true;
        config.content = kv::test::sourceDir() / "demo" / "world" / "content";
        config.clockSeconds = [] { return std::int64_t{1700000000}; };
        config.features = std::move(features);
        server = std::make_unique<GameServer>(loop, *state, config);
        ASSERT_TRUE(server->start()) << server->error();
    }
    bool waitFor(const std::function<bool()>& done) { return loop.runUntil(done); }
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create)
    {
        auto c = std::make_unique<WorldTestClient>(loop, server->port());
        // The gold notify is the test client's own.
        c->client.regNetCommand<UseGiftCdkeyAnswer, GM_CommandAnswer, PlayerReceiveSysPromptNotify,
                                PlayerDynamicVarChangeNotify>();
        // Listening starts before connecting, so notifies pushed during entry are recorded, such
        // as the mark a game master gets.
        for (std::int32_t code : {CommandCodeMisc::USE_GIFT_CDKEY_ANSWER, CommandCodeGM::GM_COMMAND_ANSWER,
                                  msg::CommandCodeMessage::PLAYER_RECEIVE_SYS_PROMPT_NOTIFY,
                                  CommandCodeVars::PLAYER_DYNAMIC_VAR_CHANGE_NOTIFY})
            c->client.addCommandEventListener(
                code, [raw = c.get()](const net::NetCommandPtr& cmd) { raw->received.push_back(cmd); });
        c->client.connect(user, base::CryptoUtil::md5Str("pw"));
        EXPECT_TRUE(waitFor([&] { return c->count<LoginAnswer>() == 1; }));
        if (create) {
            c->createRole("Brave" + user);
            EXPECT_TRUE(waitFor([&] { return c->count<CreateRoleAnswer>() == 1; }));
        }
        c->enterWorld();
        EXPECT_TRUE(waitFor([&] { return c->count<PlayerVipCheckNotify>() == 1; }));
        return c;
    }
    std::int32_t redeem(WorldTestClient& c, const std::string& code)
    {
        // Answers to earlier codes stay counted, so waiting for one more keeps a repeated code
        // from reading an old result.
        const std::size_t before = c.count<UseGiftCdkeyAnswer>();
        auto request = std::make_shared<UseGiftCdkeyRequest>();
        request->cdkey = code;
        c.client.sendNetComamnd(request);
        EXPECT_TRUE(waitFor([&] { return c.count<UseGiftCdkeyAnswer>() > before; }));
        return c.last<UseGiftCdkeyAnswer>()->resultCode;
    }
    std::string gm(WorldTestClient& c, const std::string& line)
    {
        const std::size_t before = c.count<GM_CommandAnswer>();
        auto request = std::make_shared<GM_CommandRequest>();
        request->cmdLine = line;
        c.client.sendNetComamnd(request);
        EXPECT_TRUE(waitFor([&] { return c.count<GM_CommandAnswer>() > before; }));
        return c.last<GM_CommandAnswer>()->result;
    }

    // Destroyed from the bottom up, so the server goes before the state and loop it was built
    // with.
    kv::test::TempDir dir;
    platform::ManualLoop loop;
    std::unique_ptr<WorldState> state;
    std::unique_ptr<GameServer> server;
};

TEST_F(GiftCodeAndGmFeatureTest, ACodeRewardsOnceAndItsCampaignOncePerAccountAcrossRestarts)
{
    startWorld();
    // Kept outside the block, since the client that received the balance is gone after the
    // restart.
    std::int32_t goldAfter = 0;
    {
        auto c = player("ann", true);
        EXPECT_EQ(redeem(*c, "KVSPRING1"), GiftCodeFeature::Redeemed);
        ASSERT_TRUE(waitFor([&] { return c->count<PlayerGoldCheckNotify>() == 1; }));
        EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, 200);
        goldAfter = c->last<PlayerGoldCheckNotify>()->gold;
        ASSERT_TRUE(waitFor([&] { return c->count<PlayerReceiveSysPromptNotify>() == 1; }));
        EXPECT_EQ(c->last<PlayerReceiveSysPromptNotify>()->promptIndex, GiftCodeFeature::REDEEMED_PROMPT);
        struct Case {
            const char* code;
            std::int32_t result;
        };
        // KVSPRING1 belongs to a campaign the account has joined, yet answers Used and not
        // Participated, so the code's own check comes before the campaign's. KVSPRING2 is unused
        // and fails on the campaign. The leading space is not trimmed off.
        const Case cases[] = {
            {"KVSPRING1", GiftCodeFeature::Used},    {"KVSPRING2", GiftCodeFeature::Participated},
            {"kvspring1", GiftCodeFeature::BadKey}, // codes are taken as typed
            {" KVWELCOME", GiftCodeFeature::BadKey}, {"KVOLDYEAR", GiftCodeFeature::Unavailable},
        };
        for (const Case& k : cases)
            EXPECT_EQ(redeem(*c, k.code), k.result) << k.code;
        EXPECT_EQ(c->count<PlayerGoldCheckNotify>(), 1u) << "a refused code gives nothing";
    }
    startWorld();
    auto again = player("ann", false);
    EXPECT_EQ(redeem(*again, "KVSPRING1"), GiftCodeFeature::Used) << "the redemption survives a restart";
    EXPECT_EQ(redeem(*again, "KVWELCOME"), GiftCodeFeature::Redeemed);
    ASSERT_TRUE(waitFor([&] { return again->count<PlayerGoldCheckNotify>() == 1; }));
    // Exactly 500 above the balance before the restart: the gold was saved, and the refused codes
    // added nothing.
    EXPECT_EQ(again->last<PlayerGoldCheckNotify>()->gold, goldAfter + 500);
    auto other = player("bob", true);
    EXPECT_EQ(redeem(*other, "KVSPRING1"), GiftCodeFeature::Redeemed) << "another account has its own codes";
}

TEST_F(GiftCodeAndGmFeatureTest, GmLinesAreAnsweredOnlyWhenTheWorldAllowsThem)
{
    // The flag given to GmFeature decides whether an ordinary player's lines are carried out; the
    // second world passes false.
    startWorld([] {
        std::vector<std::unique_ptr<world::WorldFeature>> features;
        features.push_back(std::make_unique<world::GmFeature>(true));
        return features;
    });
    {
        auto c = player("pat", true);
        EXPECT_EQ(gm(*c, "showUI bagUI true"), "ok showUI");
        EXPECT_EQ(gm(*c, "tfb"), "ok tfb");
        const std::string gold = gm(*c, "gold 25");
        ASSERT_TRUE(waitFor([&] { return c->count<PlayerGoldCheckNotify>() == 1; }));
        // The answer states the new balance and not the amount added, so it is compared with the
        // notify's gold.
        EXPECT_EQ(gold, "ok gold " + std::to_string(c->last<PlayerGoldCheckNotify>()->gold));
        EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, 25);
        EXPECT_EQ(gm(*c, "gold -5"), "gold: give an amount from 1 to 1000000");
        EXPECT_EQ(gm(*c, "dance"), "unknown command: dance");
    }
    startWorld([] {
        std::vector<std::unique_ptr<world::WorldFeature>> features;
        features.push_back(std::make_unique<world::GmFeature>(false));
        return features;
    });
    auto c = player("pat", false);
    EXPECT_EQ(gm(*c, "gold 25"), "GM commands are off in this world");
    // These zeros cover entry as well: an ordinary player gets neither a gold notify nor a GM mark
    // on the way in.
    EXPECT_EQ(c->count<PlayerGoldCheckNotify>(), 0u);
    EXPECT_EQ(c->count<PlayerDynamicVarChangeNotify>(), 0u);
    // The world's game masters (gmAccounts.json) are marked on entry and answered in any build.
    auto master = player("gm", true);
    ASSERT_TRUE(waitFor([&] { return master->count<PlayerDynamicVarChangeNotify>() == 1; }));
    const bool* mark = master->last<PlayerDynamicVarChangeNotify>()->boolVars.find("$isGM");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(*mark);
    // The same world told pat that commands are off. Being told the command is unknown shows that
    // this account's line was looked up.
    EXPECT_EQ(gm(*master, "dance"), "unknown command: dance");
}

} // namespace
