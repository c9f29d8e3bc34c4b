/*
 * Checks how payments, VIP gifts, login bonuses and month cards change a player's record and bag,
 * and which notices tell the client. Payments enter as signed text bodies, either handed directly
 * to the world or sent over HTTP through a resource host that passes them on to it. Gifts and
 * bonuses are asked for by the client and awaited through the world's log or its answer. To turn a
 * day, a test sets the shared clock and then advances the loop or enters a player, which gives the
 * world its chance to act on the new date.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/vars.h"
#include "net/messages/shop/loginBonus.h"
#include "net/messages/shop/vipCharge.h"
#include "platform/http/HttpClient.h"
#include "platform/sdk/PayNotice.h"
#include "server/ResourceHost.h"
#include "server/StoreService.h"
#include "server/features/BagFeature.h"
#include "server/features/VipFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::VipFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world's side of recharges, VIP gifts, the first-charge gift and the login bonus, over the protocol and
// the payment reports the resource host hands over, against the demo content.
class VipFeatureTest : public WorldFeatureFixture {
protected:
    std::unique_ptr<WorldTestClient> player(const std::string& user,
                                            const std::function<void(LocalPlayerInfo&)>& record = {})
    {
        auto c = client<LoginBonusGetNotify, PlayerMoneyChangeNotify, PlayerVipCheckNotify, PlayerAttributeCheckNotify,
                        PlayerDynamicVarChangeNotify, PlayerBagItemCheckNotify>();
        enter<LoginBonusGetNotify>(*c, user, state->roleOf(user, "1") ? "" : user, record);
        return c;
    }

    // The world's store key: the game server's own, never the client's settings.
    std::string key() const { return server->config().storeKey; }

    // Builds a complete, correctly signed report. The price serves twice, as the amount and in the
    // title, "6" giving "6RMB", and the trade id is what marks two reports as the same payment.
    platform::PayNotice order(const std::string& user, const std::string& tradeId, const std::string& price)
    {
        platform::PayNotice notice;
        notice.tradeId = tradeId;
        notice.gameServer = "1";
        notice.roleId = user;
        notice.price = price;
        notice.billTitle = price + "RMB";
        // Signed last: the signature is computed from the fields set above, so a price changed
        // afterwards no longer matches it.
        notice.sign = platform::PayNotice::signatureOf(key(), notice);
        return notice;
    }

    // The report as the resource host hands it over, then the loop's turn that sends the answers.
    std::string report(const std::string& body)
    {
        const std::string done = VipFeature::payNotice(*server, body).line;
        loop.poll();
        return done;
    }

    // Sends the request and waits for the world's log line about it.
    void askAndLog(WorldTestClient& c, net::NetCommandPtr request, const std::string& about)
    {
        EXPECT_TRUE(askAndLogged(c, std::move(request), about)) << about;
    }
};

TEST_F(VipFeatureTest, OnlyAPaymentTheWorldVerifiesIsCredited)
{
    auto c = player("payer");
    const std::size_t vipNotices = c->count<PlayerVipCheckNotify>();
    const std::size_t attributeNotices = c->count<PlayerAttributeCheckNotify>();
    struct Case {
        const char* what;
        std::function<std::string()> body;
        std::int32_t money;
    };
    // A product's first purchase pays the bonus its row promises (its backList: as much again).
    const Case cases[] = {
        {"a signed order of a product", [this] { return order("payer", "1_payer_1", "6").toBody(); }, 120},
        {"the same trade id again", [this] { return order("payer", "1_payer_1", "6").toBody(); }, 120},
        {"a price the world does not sell", [this] { return order("payer", "1_payer_2", "7").toBody(); }, 120},
        {"an amount changed after signing",
         [this] {
             platform::PayNotice n = order("payer", "1_payer_3", "6");
             n.price = "648";
             return n.toBody();
         },
         120},
        {"signed with another key",
         [this] {
             platform::PayNotice n = order("payer", "1_payer_4", "6");
             n.sign = platform::PayNotice::signatureOf("guess", n);
             return n.toBody();
         },
         120},
        {"no signature", [] { return std::string("tradeId=x&gameServer=1&roleId=payer&price=6&billTitle=6RMB"); }, 120},
        {"a role nobody has", [this] { return order("nobody", "1_nobody_1", "6").toBody(); }, 120},
        {"a second product", [this] { return order("payer", "1_payer_5", "30").toBody(); }, 720},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The rows run in order on one player, so the expected money is a running total. Price 6
        // gives 60 and a first bonus of 60, then price 30 gives 300 and 300, so 120 grows to 720.
        // The rejected rows between them have to leave the 120 alone.
        report(k.body());
        EXPECT_EQ(record("payer").money, k.money);
    }
    const LocalPlayerInfo& info = record("payer");
    // The bonus does not count towards VIP: 60 + 300 make 360, though 720 was paid out. Only the
    // two credited orders raise the number of charges.
    EXPECT_EQ(info.vipExp, 360);
    EXPECT_EQ(info.chargeTimes, 2);
    EXPECT_EQ(info.vipLevel, 2u);
    ASSERT_TRUE(waitFor([&] { return c->count<PlayerAttributeCheckNotify>() == attributeNotices + 2; }));
    EXPECT_GE(c->count<PlayerVipCheckNotify>(), vipNotices + 2);
    EXPECT_EQ(c->last<PlayerVipCheckNotify>()->vipLevel, 2u);
    EXPECT_EQ(c->last<PlayerMoneyChangeNotify>()->moneyCurrent, 720);
    const std::int32_t* times = c->last<PlayerDynamicVarChangeNotify>()->intVars.find("$payTimes30");
    ASSERT_TRUE(times);
    EXPECT_EQ(*times, 1);
}

TEST_F(VipFeatureTest, TheFirstCreditedPaymentPaysTheFirstChargeGiftOnceAndAnOfflinePlayerKeepsIt)
{
    {
        // The client is closed at the end of the block, so the payments below reach a player who
        // is offline.
        auto c = player("first");
    }
    const std::int64_t before = bagItems("first");
    constexpr std::int64_t kFirstGift = 10 + 5 + 1;
    EXPECT_NE(report(order("first", "t1", "6").toBody()).find("first-charge gift paid"), std::string::npos);
    EXPECT_EQ(bagItems("first"), before + kFirstGift);
    // A new trade id, so the order is credited; the gift depends on the player having been paid
    // before, not on the id.
    report(order("first", "t2", "6").toBody());
    EXPECT_EQ(bagItems("first"), before + kFirstGift);
    startWorld();
    // 60 and the first purchase's bonus of 60, then 60 and the next ones' bonus of 6.
    EXPECT_EQ(record("first").money, 186);
    EXPECT_EQ(record("first").vipLevel, 1u);
    EXPECT_EQ(bagItems("first"), before + kFirstGift);
}

TEST_F(VipFeatureTest, AVipGiftIsSoldOncePerReachedLevelAtItsPrice)
{
    auto c = player("buyer", [](LocalPlayerInfo& info) {
        info.vipLevel = 1;
        info.money = 100;
    });
    const auto buy = [&](std::uint32_t level) {
        auto request = std::make_shared<PlayerVipChargeRequest>();
        request->vipLevel = level;
        // The prefix fits a sale and a refusal alike, so the wait says nothing about the outcome;
        // money and bag do.
        askAndLog(*c, request, "VIP gift " + std::to_string(level));
    };
    const std::int64_t items = bagItems("buyer");
    constexpr std::int64_t kLevelOneGift = 5 + 10;
    buy(2); // not reached
    EXPECT_EQ(record("buyer").money, 100);
    buy(1);
    EXPECT_EQ(record("buyer").money, 70);
    EXPECT_EQ(bagItems("buyer"), items + kLevelOneGift);
    const std::int32_t* bought = c->last<PlayerDynamicVarChangeNotify>()->intVars.find("$vipGift1");
    ASSERT_TRUE(bought);
    EXPECT_EQ(*bought, 1);
    buy(1); // once only
    // Level 0 is below the player's level, so a plain comparison with the reached level would let
    // it through; 200 is far above it.
    buy(0);
    buy(200);
    EXPECT_EQ(record("buyer").money, 70);
    EXPECT_EQ(bagItems("buyer"), items + kLevelOneGift);
}

TEST_F(VipFeatureTest, AGiftNeedsItsPriceAndRoomForEveryItem)
{
    auto poor = player("poor", [](LocalPlayerInfo& info) {
        info.vipLevel = 2;
        info.money = 59;
    });
    auto request = std::make_shared<PlayerVipChargeRequest>();
    request->vipLevel = 2;
    askAndLog(*poor, request, "VIP gift 2 refused: not enough money");
    EXPECT_EQ(record("poor").money, 59);

    auto full = player("full", [](LocalPlayerInfo& info) {
        info.vipLevel = 2;
        info.money = 500;
    });
    // Two free cells for a gift of three items.
    const std::string id = record("full").playerId;
    // Fills cells from 0 until two open ones are left, replacing what the new character had there.
    // One piece per cell makes the number of pieces equal the number of cells, which the last
    // check relies on.
    for (std::uint32_t cell = 0; cell < world::BagFeature::DEFAULT_OPEN - 2; ++cell)
        state->store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                           {id, std::int64_t{cell}, id + "-f" + std::to_string(cell), "filler", 1, 0});
    askAndLog(*full, request, "VIP gift 2 refused: bag full");
    // The gift goes out whole or not at all: two of its three items would have fitted, yet none is
    // placed and nothing is charged.
    EXPECT_EQ(record("full").money, 500);
    EXPECT_EQ(bagItems("full"), world::BagFeature::DEFAULT_OPEN - 2);
}

TEST_F(VipFeatureTest, LoginDaysAreCountedPerCalendarDayAndPaidOnceUpToTheCount)
{
    auto c = player("signer");
    ASSERT_TRUE(c->last<LoginBonusGetNotify>());
    EXPECT_EQ(c->last<LoginBonusGetNotify>()->loginDays, 1u);
    EXPECT_TRUE(c->last<LoginBonusGetNotify>()->loginGetDays.empty());
    // The world answers a refused day too, with the days fetched so far, so each call returns a
    // state to compare.
    const auto fetch = [&](std::uint32_t day) {
        auto request = std::make_shared<LoginBonusGetRequest>();
        request->getDays = day;
        return ask<LoginBonusGetNotify>(*c, request);
    };
    const std::int64_t items = bagItems("signer");
    constexpr std::int64_t kFirstDay = 2 + 5;
    EXPECT_EQ(fetch(2)->loginGetDays, std::vector<std::uint32_t>{}); // not reached
    EXPECT_EQ(fetch(1)->loginGetDays, std::vector<std::uint32_t>{1});
    EXPECT_EQ(bagItems("signer"), items + kFirstDay);
    EXPECT_EQ(fetch(1)->loginGetDays, std::vector<std::uint32_t>{1}); // once
    EXPECT_EQ(fetch(9)->loginGetDays, std::vector<std::uint32_t>{1}); // no such day
    EXPECT_EQ(bagItems("signer"), items + kFirstDay);

    // The same day again counts nothing; the next calendar day counts while the player stays.
    const std::size_t notices = c->count<LoginBonusGetNotify>();
    // One hour must stay within the calendar day, so the clock may not start in a day's last hour.
    now += 3600;
    // Without time passing on the loop, the missing notice would only show that the world had no
    // chance to look.
    loop.advance(2000);
    EXPECT_EQ(c->count<LoginBonusGetNotify>(), notices);
    now += VipFeature::SECONDS_PER_DAY;
    loop.advance(1000);
    ASSERT_TRUE(waitFor([&] { return c->last<LoginBonusGetNotify>()->loginDays == 2; }));
    EXPECT_EQ(fetch(2)->loginGetDays, (std::vector<std::uint32_t>{1, 2}));

    c.reset();
    startWorld();
    auto again = player("signer");
    EXPECT_EQ(again->last<LoginBonusGetNotify>()->loginDays, 2u);
    EXPECT_EQ(again->last<LoginBonusGetNotify>()->loginGetDays, (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(VipFeatureTest, AMonthCardPaysItsDayMoneyOnceACalendarDayWhileItsDaysLast)
{
    auto c = player("carder");
    // The card's price in money, and its first day's money the day it is bought.
    report(order("carder", "card1", "25").toBody());
    EXPECT_EQ(record("carder").money, 250 + 100);
    EXPECT_EQ(record("carder").monthCardDays, VipFeature::MONTH_CARD_DAYS - 1);
    ASSERT_TRUE(waitFor([&] {
        const std::int32_t* days = c->last<PlayerAttributeCheckNotify>()->attrMap.find("50");
        return days && *days == static_cast<std::int32_t>(VipFeature::MONTH_CARD_DAYS - 1);
    }));
    now += 3600;
    loop.advance(2000);
    EXPECT_EQ(record("carder").money, 350) << "once a day";
    now += VipFeature::SECONDS_PER_DAY;
    loop.advance(1000);
    ASSERT_TRUE(waitFor([&] { return record("carder").money == 450; }));
    EXPECT_EQ(c->last<PlayerMoneyChangeNotify>()->moneyCurrent, 450);
    // Kept across a restart: the next day's entry pays that day.
    c.reset();
    startWorld();
    // The day turns while the player is away, so it is the entry that has to pay: 450 becomes 550.
    // Three days of the card are used by then: the day of purchase, the next one and this one.
    now += VipFeature::SECONDS_PER_DAY;
    auto again = player("carder");
    EXPECT_EQ(record("carder").money, 550);
    EXPECT_EQ(record("carder").monthCardDays, VipFeature::MONTH_CARD_DAYS - 3);

    // The last day pays, then nothing.
    auto last = player("lastday", [](LocalPlayerInfo& info) { info.monthCardDays = 1; });
    EXPECT_EQ(record("lastday").money, 100);
    EXPECT_EQ(record("lastday").monthCardDays, 0u);
    now += VipFeature::SECONDS_PER_DAY;
    loop.advance(1000);
    // Unchanged money proves something only once the new day has been handled, and the second
    // login day shows that it has.
    ASSERT_TRUE(waitFor([&] { return last->last<LoginBonusGetNotify>()->loginDays == 2; }));
    EXPECT_EQ(record("lastday").money, 100);
}

TEST_F(VipFeatureTest, PayNoticeBodiesRoundTripAndRefuseWhatIsNotAReport)
{
    // Space, &, = and % have a meaning of their own in such a body, so they must be escaped and
    // come back unchanged.
    platform::PayNotice n = order("a b&c=d", "x%y", "6");
    const auto back = platform::PayNotice::parse(n.toBody());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->roleId, "a b&c=d");
    EXPECT_EQ(back->tradeId, "x%y");
    EXPECT_TRUE(back->verify(key()));
    EXPECT_FALSE(back->verify(""));
    // Among the rules broken here: a field is missing, tradeId comes twice, an escape is not
    // hexadecimal or is cut short, a name is unknown. The %G1 body has the six expected names, so
    // the bad escape is what condemns it.
    for (const char* bad : {"", "tradeId=1", "tradeId=1&tradeId=2&gameServer=&roleId=&price=&billTitle=&sign=",
                            "tradeId=%G1&gameServer=&roleId=&price=&billTitle=&sign=", "tradeId=%4",
                            "other=1&gameServer=&roleId=&price=&billTitle=&sign=&tradeId="})
        EXPECT_FALSE(platform::PayNotice::parse(bad)) << bad;
}

// The store service over HTTP, as the client's store sandbox and a forger reach it: an order is signed by the
// store and credited once; a report signed with any other key credits nothing; each answer comes only once
// what it says is committed.
TEST_F(VipFeatureTest, TheStoreServiceCreditsAnOrderOnceAndAForgedReportNothing)
{
    auto c = player("shopper");
    world::ResourceHost::Config config;
    config.content = world::test::demoContent();
    // Hands over a function that looks up the current server, not a pointer to it, because
    // startWorld may replace the server object.
    config.payNotice = world::storeReceiver(loop, [this] { return server.get(); });
    config.storeKey = key();
    world::ResourceHost host(config);
    ASSERT_TRUE(host.start()) << host.error();
    world::ResourceHost::Config closedConfig;
    closedConfig.content = world::test::demoContent();
    world::ResourceHost closed(closedConfig);
    ASSERT_TRUE(closed.start()) << closed.error();

    platform::HttpClient http(loop);
    // Status 0 means no answer yet. The other two fields hold the state of the store at the moment
    // the answer came, which later reads could no longer tell.
    struct Answer {
        std::int32_t status = 0;
        std::size_t commitsThen = 0;
        bool pendingThen = false;
    };
    const auto post = [&](const std::string& url, const std::string& body) {
        Answer answer;
        auto request = http.createRequest(url);
        request->setPostBody(body);
        const auto seen = [&](std::int32_t s) { answer = {s, state->writes(), state->dirty()}; };
        request->onComplete = [seen](std::int32_t s, std::vector<std::uint8_t>&) { seen(s); };
        // A failure without a status becomes -1; a 0 would look like no answer and keep the loop
        // waiting.
        request->onError = [seen](const platform::HttpError& e) { seen(e.status ? e.status : -1); };
        request->send();
        EXPECT_TRUE(loop.runUntil([&answer] { return answer.status != 0; }));
        return answer;
    };
    platform::PayNotice asked = order("shopper", "1_shopper_1", "6");
    // The order goes to the store unsigned; the store adds the signature with the key from its
    // config.
    asked.sign.clear();
    const std::size_t commits = state->writes();
    const Answer paid = post(host.baseUrl() + "/store/order", asked.toBody());
    EXPECT_EQ(paid.status, 200);
    // The product's money and its first purchase's bonus.
    EXPECT_GT(paid.commitsThen, commits) << "answered after the credit's commit";
    // Both values were taken inside the callback: a commit must have happened by then and nothing
    // may be left unwritten, so the credit is stored before the 200 arrives.
    EXPECT_FALSE(paid.pendingThen);
    EXPECT_EQ(record("shopper").money, 120);
    // A repeated order gets the same 200 though it adds nothing, so a client that missed the first
    // answer can ask again.
    EXPECT_EQ(post(host.baseUrl() + "/store/order", asked.toBody()).status, 200) << "paid before";
    EXPECT_EQ(record("shopper").money, 120) << "credited once";

    struct Forgery {
        const char* what;
        std::string body;
    };
    platform::PayNotice forged = order("shopper", "1_shopper_2", "30");
    forged.sign = platform::PayNotice::signatureOf("dev-pay-notify-5e0c9a7b41d2f386", forged);
    platform::PayNotice bare = forged;
    bare.sign.clear();
    const Forgery forgeries[] = {
        {"signed with the client's old key", forged.toBody()}, {"unsigned", bare.toBody()}, {"no report", "price=30"}};
    for (const Forgery& f : forgeries) {
        SCOPED_TRACE(f.what);
        // The payment address answers 403 to a body that is no report as well as to a wrong
        // signature; the store address below answers such a body with 400.
        EXPECT_EQ(post(host.baseUrl() + "/pay/notify", f.body).status, 403);
        EXPECT_EQ(record("shopper").money, 120);
    }
    EXPECT_EQ(post(host.baseUrl() + "/store/order", "price=30").status, 400);
    // The store's report itself, signed with its key, is what the payment address takes.
    EXPECT_EQ(post(host.baseUrl() + "/pay/notify", order("shopper", "1_shopper_3", "30").toBody()).status, 200);
    // The first purchase of this product: 120 + 300 + 300 make 720. The bonus is still due because
    // the forged orders for the same product were not counted.
    EXPECT_EQ(record("shopper").money, 720);
    // This host was given neither a receiver nor a key, so both addresses answer 404.
    EXPECT_EQ(post(closed.baseUrl() + "/pay/notify", forged.toBody()).status, 404);
    EXPECT_EQ(post(closed.baseUrl() + "/store/order", asked.toBody()).status, 404);
}

} // namespace
