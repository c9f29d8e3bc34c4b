/*
 * Checks gift code redemption and game master command lines by sending each as a request and
 * comparing the answer with the notifications it causes. No world runs until a test starts one, so
 * that call must come before a client enters. Starting a world a second time keeps the accounts,
 * which is how the tests show what is stored and what depends on the configuration alone. Rewards
 * and grants arrive as separate messages, so the tests wait for them before reading their values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/login/player.h"
#include "net/messages/mail/vars.h"
#include "net/messages/shop/GM.h"
#include "net/messages/shop/misc.h"
#include "net/messages/shop/soul.h"
#include "net/messages/social/msg.h"
#include "server/GameServer.h"
#include "server/features/GiftCodeFeature.h"
#include "server/features/GmFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::GameServer;
using kv::world::GiftCodeFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class GiftCodeAndGmFeatureTest : public WorldFeatureFixture {
protected:
    // Each test starts its world with the features it checks.
    void SetUp() override { installDigestKeys(); }
    // Hides the base method of the same name. Without arguments the world still answers gift
    // codes, and no extra accounts are listed as game masters.
    void startWorld(std::function<std::vector<std::unique_ptr<world::WorldFeature>>()> features = {},
                    std::vector<std::string> gameMasters = {})
    {
        // The callback holds the parameters by reference and moves `features` out, so it has to
        // run once, before this method returns.
        WorldFeatureFixture::startWorld([&](GameServer::Config& config) {
            config.features = std::move(features);
            config.gameMasters = gameMastersOf(gameMasters);
        });
    }
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create, const std::string& password = "pw")
    {
        // The gold notify is the test client's own.
        auto c = client<UseGiftCdkeyAnswer, GM_CommandAnswer, PlayerReceiveSysPromptNotify,
                        PlayerDynamicVarChangeNotify, SoulEquipFragmentAddedNotify>();
        // A new role needs a name, so "ann" becomes "Braveann"; an existing one enters with an
        // empty name. The password has to be the account's own, as for the demo's "gm".
        enter<PlayerVipCheckNotify>(*c, user, create ? "Brave" + user : "", {}, password);
        return c;
    }
    std::int32_t redeem(WorldTestClient& c, const std::string& code)
    {
        auto request = std::make_shared<UseGiftCdkeyRequest>();
        request->cdkey = code;
        // Returns the bare result code, which the tests compare with the feature's enumerators.
        return ask<UseGiftCdkeyAnswer>(c, request)->resultCode;
    }
    std::string gm(WorldTestClient& c, const std::string& line)
    {
        auto request = std::make_shared<GM_CommandRequest>();
        request->cmdLine = line;
        return ask<GM_CommandAnswer>(c, request)->result;
    }
};

TEST_F(GiftCodeAndGmFeatureTest, ACodeRewardsOnceAndItsCampaignOncePerAccountAcrossRestarts)
{
    startWorld();
    std::int32_t goldAfter = 0;
    {
        auto c = player("ann", true);
        EXPECT_EQ(redeem(*c, "KVSPRING1"), GiftCodeFeature::Redeemed);
        // The gold notification is not part of the answer, so it may still be on its way when
        // redeem returns.
        ASSERT_TRUE(waitFor([&] { return c->count<PlayerGoldCheckNotify>() == 1; }));
        EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, 200);
        // Kept for the check after the restart, where the next reward has to add to exactly this
        // balance.
        goldAfter = c->last<PlayerGoldCheckNotify>()->gold;
        ASSERT_TRUE(waitFor([&] { return c->count<PlayerReceiveSysPromptNotify>() == 1; }));
        EXPECT_EQ(c->last<PlayerReceiveSysPromptNotify>()->promptIndex, GiftCodeFeature::REDEEMED_PROMPT);
        struct Case {
            const char* code;
            std::int32_t result;
        };
        // KVSPRING2 is a different code of the campaign KVSPRING1 already rewarded, hence
        // Participated and not Used. The leading space in " KVWELCOME" isn't trimmed, and this
        // failed try must not spend the real code, which is redeemed further down.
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
    // The new client starts counting from zero, so this one notification is the KVWELCOME reward
    // of 500, and the refused KVSPRING1 gave none.
    ASSERT_TRUE(waitFor([&] { return again->count<PlayerGoldCheckNotify>() == 1; }));
    EXPECT_EQ(again->last<PlayerGoldCheckNotify>()->gold, goldAfter + 500);
    auto other = player("bob", true);
    EXPECT_EQ(redeem(*other, "KVSPRING1"), GiftCodeFeature::Redeemed) << "another account has its own codes";
}

// Only the accounts the world lists are game masters, in every build (a test build is a debug build).
TEST_F(GiftCodeAndGmFeatureTest, GmLinesAreAnsweredOnlyForListedAccounts)
{
    // A factory and not a ready list: the features are held by unique_ptr, so each of the two
    // worlds needs newly made ones.
    const auto gmOnly = [] {
        std::vector<std::unique_ptr<world::WorldFeature>> features;
        features.push_back(std::make_unique<world::GmFeature>());
        return features;
    };
    startWorld(gmOnly, {"pat"});
    {
        auto c = player("pat", true);
        EXPECT_EQ(gm(*c, "showUI bagUI true"), "ok showUI");
        EXPECT_EQ(gm(*c, "tfb"), "ok tfb");
        // The reply is kept first and compared after the notification arrives, since the expected
        // text is built from the balance that message carries.
        const std::string gold = gm(*c, "gold 25");
        ASSERT_TRUE(waitFor([&] { return c->count<PlayerGoldCheckNotify>() == 1; }));
        EXPECT_EQ(gold, "ok gold " + std::to_string(c->last<PlayerGoldCheckNotify>()->gold));
        EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, 25);
        EXPECT_EQ(gm(*c, "gold -5"), "gold: give an amount from 1 to 1000000");
        EXPECT_EQ(gm(*c, "dance"), "unknown command: dance");
        // A soul equip's activating fragments, granted as a chest grants them; an unknown code, or one that is
        // no plain word, is refused and grants nothing.
        EXPECT_EQ(gm(*c, "soulEquip soulFrost"), "ok soulEquip soulFrost +20");
        ASSERT_TRUE(waitFor([&] { return c->count<SoulEquipFragmentAddedNotify>() == 1; }));
        EXPECT_EQ(c->last<SoulEquipFragmentAddedNotify>()->soulEquipCode, "soulFrost");
        EXPECT_EQ(c->last<SoulEquipFragmentAddedNotify>()->fragmentCount, 20);
        // The cases are a missing code, a path, markup and an unknown code. They share one reply,
        // which doesn't repeat the text that was typed.
        for (const char* bad : {"soulEquip", "soulEquip ../x", "soulEquip <b>", "soulEquip se_01"})
            EXPECT_EQ(gm(*c, bad), "soulEquip: give the code of a soul equip") << bad;
        EXPECT_EQ(c->count<SoulEquipFragmentAddedNotify>(), 1u);
    }
    // The same account enters a world that no longer lists it. The right comes from the
    // configuration and isn't stored with the role.
    startWorld(gmOnly);
    auto c = player("pat", false);
    EXPECT_EQ(gm(*c, "gold 25"), "GM commands are off in this world");
    auto stranger = player("sam", true);
    EXPECT_EQ(gm(*stranger, "fight"), "GM commands are off in this world");
    EXPECT_EQ(c->count<PlayerGoldCheckNotify>(), 0u);
    // The $isGM mark comes in this message, so a count of 0 shows that neither account was marked
    // on entry.
    EXPECT_EQ(c->count<PlayerDynamicVarChangeNotify>(), 0u);
    // The world's game masters (gmAccounts.json, the demo's "gm" with "gm-password") are marked on entry and
    // answered in any build.
    auto master = player("gm", true, "gm-password");
    ASSERT_TRUE(waitFor([&] { return master->count<PlayerDynamicVarChangeNotify>() == 1; }));
    const bool* mark = master->last<PlayerDynamicVarChangeNotify>()->boolVars.find("$isGM");
    // find gives a null pointer when the variable is absent, so this must stop the test before the
    // value is read.
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(*mark);
    // "unknown command" shows the line reached the command lookup; an account without the right
    // would get the "off" reply instead.
    EXPECT_EQ(gm(*master, "dance"), "unknown command: dance");
}

// Gold near the top of an int stays at the top: it never wraps to a debt.
TEST_F(GiftCodeAndGmFeatureTest, GoldSaturatesAtTheTop)
{
    startWorld({}, {"rich"});
    auto c = client<GM_CommandAnswer>();
    // Ten below the top, so the first grant of 1000000 can add just 10 and the next two add
    // nothing. A plain int addition would overflow here.
    enter<PlayerVipCheckNotify>(*c, "rich", "Rich", [](LocalPlayerInfo& info) { info.gold = INT32_MAX - 10; });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(gm(*c, "gold 1000000"), "ok gold " + std::to_string(INT32_MAX));
    // A grant that adds nothing is still notified, so three lines give three messages.
    ASSERT_TRUE(waitFor([&] { return c->count<PlayerGoldCheckNotify>() == 3; }));
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, INT32_MAX);
    // goldChange tells what was really added, not the amount asked for: 0 on the last grant.
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, 0);
    EXPECT_EQ(state->roleOf("rich", c->client.serverId())->info.gold, INT32_MAX);
}

} // namespace
