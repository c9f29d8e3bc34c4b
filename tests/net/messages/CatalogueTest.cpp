/*
 * Checks the message catalogue as a whole: its code constants, its message classes, its record
 * classes and a few defaults that reach the wire. Most tests walk the lists returned by
 * allCommandCodeClasses(), allMessageClasses() and allRecordClasses() and compare them with what
 * registration makes available through CommandSet and DIYUtil. The totals are exact, so adding or
 * removing a message means updating the counts here together with the catalogue. Digest settings
 * and the SsKey source are shared between tests, and a test that replaces them puts them back.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "base/BaseServices.h"
#include "net/CommandSet.h"
#include "net/DIYCommand.h"
#include "net/DIYUtil.h"
#include "net/DigestSettings.h"
#include "net/messages/AllMessages.h"
#include "net/messages/Direction.h"
#include "net/messages/SsKey.h"
#include "net/messages/bag/assemble.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/login/login.h"
#include "net/messages/shop/shop.h"
#include "platform/Log.h"

namespace kv::net::messages {
namespace {

std::vector<std::uint8_t> bytesOf(const ByteArray& b) { return {b.bytes().begin(), b.bytes().end()}; }

// Builds a fresh set for each caller, so no test depends on registrations made by another.
CommandSet wholeCatalogue()
{
    CommandSet commands;
    registerAllMessages(commands);
    return commands;
}

TEST(Catalogue, CommandCodesAreDistinctAndInRange)
{
    std::set<std::int32_t> values;
    std::size_t declared = 0;
    for (const auto& codeClass : allCommandCodeClasses()) {
        for (const auto& entry : codeClass.entries) {
            SCOPED_TRACE(entry.name);
            ++declared;
            EXPECT_GE(entry.value, 16);
            EXPECT_LE(entry.value, 12067);
            // insert() reports false in second when the value is already present, which exposes
            // two constants sharing a code even across different code classes.
            EXPECT_TRUE(values.insert(entry.value).second) << "code " << entry.value << " is taken twice";
        }
    }
    EXPECT_EQ(allCommandCodeClasses().size(), 33u);
    EXPECT_EQ(declared, 264u);
}

TEST(Catalogue, EveryMessageClassMapsToItsCode)
{
    // Capturing has to begin before registration, since a refused class is reported only by a log
    // line at that moment.
    platform::LogCapture log;
    const CommandSet commands = wholeCatalogue();
    // Every registration succeeds: no two classes compete for a code.
    EXPECT_EQ(commands.size(), 248u);
    EXPECT_EQ(allMessageClasses().size(), 248u);
    EXPECT_FALSE(log.contains("addCommandClass() error"));

    std::set<std::int32_t> codes;
    for (const auto& codeClass : allCommandCodeClasses()) {
        for (const auto& entry : codeClass.entries)
            codes.insert(entry.value);
    }
    // Ties the three views of a message together: the code reported by an instance must have a
    // constant, must lead back to the same class in the set, and the instance must report the path
    // it was listed under.
    for (const auto& c : allMessageClasses()) {
        SCOPED_TRACE(c.classPath);
        const auto message = std::dynamic_pointer_cast<DIYCommand>(c.create());
        ASSERT_TRUE(message);
        EXPECT_TRUE(codes.count(message->code())) << "code " << message->code() << " has no constant";
        const auto registered = commands.classOf(message->code());
        ASSERT_TRUE(registered);
        EXPECT_EQ(registered->classPath, c.classPath);
        EXPECT_EQ(message->classPath(), c.classPath);
        EXPECT_EQ(message->getCompressThreshold(), 0) << "the connection's threshold applies";
        EXPECT_NE(directionOf(c.classPath), Direction::Unknown);
    }
}

// Lists the codes that have a constant but no class: 264 constants less 248 classes leaves these
// 16. Giving one of them a class means removing it from the set below.
TEST(Catalogue, CodesWithoutAClassFindNone)
{
    const CommandSet commands = wholeCatalogue();
    std::set<std::int32_t> without;
    for (const auto& codeClass : allCommandCodeClasses()) {
        for (const auto& entry : codeClass.entries) {
            if (!commands.classOf(entry.value))
                without.insert(entry.value);
        }
    }
    EXPECT_EQ(without, (std::set<std::int32_t>{19, 20, 23, 355, 368, 369, 370, 371, 384, 534, 625, 1538, 1557, 5392,
                                               8195, 12067}));
    for (const std::int32_t code : without)
        EXPECT_FALSE(commands.newCommandClass(code)) << code;
    // Received with a code whose constant is named as a request.
    const auto notEnough = commands.classOf(1856);
    ASSERT_TRUE(notEnough);
    EXPECT_EQ(notEnough->classPath, "game.net.friendNew.PlayerRobFriendSpNotEnoughNotify");
}

TEST(Catalogue, DirectionCounts)
{
    int toServer = 0;
    int fromServer = 0;
    // Whatever is not ToServer is counted as FromServer, Unknown included;
    // EveryMessageClassMapsToItsCode rules Unknown out for these classes. The two totals add up to
    // the 248 classes.
    for (const auto& c : allMessageClasses())
        (directionOf(c.classPath) == Direction::ToServer ? toServer : fromServer)++;
    EXPECT_EQ(toServer, 105);
    EXPECT_EQ(fromServer, 143);
    // Names without a package are accepted too. This one contains Request but ends in Reply and
    // still goes to the server, the next ends in the spelling "Anwer", and a plain record has no
    // direction.
    EXPECT_EQ(directionOf("PlayerProcessAddFriendRequestReply"), Direction::ToServer);
    EXPECT_EQ(directionOf("game.net.lottery.ViewLotteryAnwer"), Direction::FromServer);
    EXPECT_EQ(directionOf("MailInfo"), Direction::Unknown);
}

TEST(Catalogue, OnlyTheFiveKeyedMessagesCarryADigestKey)
{
    const DigestSettings saved = DigestSettings::current();
    DigestSettings settings;
    settings.keys = {{"LoginRequest", 0x1357},
                     {"PlayerAddFriendRequest", 0x2468},
                     {"PlayerSendMsgRequest", 0x0F0F},
                     {"PlayerFinishSuccessRequest", 0x7001}};
    DigestSettings::install(settings);

    // Maps code to key for the messages that have one; a key of 0 means the message is sent
    // without a digest.
    std::map<std::int32_t, std::int32_t> keyed;
    for (const auto& c : allMessageClasses()) {
        const auto message = std::dynamic_pointer_cast<DIYCommand>(c.create());
        if (message->getDigestKey() != 0)
            keyed[message->code()] = message->getDigestKey();
    }
    // Four configured names give five keyed messages, because codes 17 and 21 both use the
    // LoginRequest entry.
    EXPECT_EQ(keyed, (std::map<std::int32_t, std::int32_t>{
                         {17, 0x1357}, {21, 0x1357}, {1793, 0x2468}, {6145, 0x0F0F}, {6400, 0x7001}}));
    DigestSettings::install(saved);
}

TEST(Catalogue, SsKeyIsDrawnPerObjectWithinASignedShort)
{
    base::BaseServices run; // holds the source
    std::vector<double> draws{0.0, 0.5, 0.999999, 0.25};
    std::size_t next = 0;
    // The lambda refers to local variables, so it must be replaced before they go out of scope;
    // nullptr brings back the default source. Construction order decides which draw an object
    // gets.
    SsKey::setSource([&] { return draws[next++ % draws.size()]; });
    LoginRequest first;
    LoginRequest second;
    ReLoginRequest relogin;
    StoreBuyItemRequest buy;
    SsKey::setSource(nullptr);

    // The results match draw times 32767 with the fraction cut off: 0.5 gives 16383.5, stored as
    // 16383, and 0.25 gives 8191.75, stored as 8191. The largest result, 32766, still fits a
    // signed short.
    EXPECT_EQ(first.ssKey, 0);
    EXPECT_EQ(second.ssKey, 16383);
    EXPECT_EQ(relogin.ssKey, 32766);
    EXPECT_EQ(buy.ssKey, 8191);
    // Sending the same object twice sends the same value.
    EXPECT_EQ(bytesOf(buy.toBytes()), bytesOf(buy.toBytes()));

    // The default source: values stay in range and normally differ.
    std::set<std::int32_t> seen;
    // Twenty draws from such a wide range are practically certain to contain two different values,
    // so the check below does not depend on luck.
    for (int i = 0; i < 20; ++i) {
        const LoginRequest request;
        EXPECT_GE(request.ssKey, 0);
        EXPECT_LT(request.ssKey, SsKey::RANGE);
        seen.insert(request.ssKey);
    }
    EXPECT_GT(seen.size(), 1u);

    // A source that strays outside [0, 1) still gives a value the field can carry.
    SsKey::setSource([] { return 1.0; });
    // Both stray draws end as 0: 1.0 would otherwise reach the excluded upper end of the range,
    // and -0.5 would turn negative.
    EXPECT_EQ(LoginRequest().ssKey, 0);
    SsKey::setSource([] { return -0.5; });
    EXPECT_EQ(LoginRequest().ssKey, 0);
    SsKey::setSource(nullptr);
}

TEST(Catalogue, OwnerTypeStartsAtTwo)
{
    EXPECT_EQ(AssembleItemRequest().ownerType, 2u);
    EXPECT_EQ(EquipmentUpRankRequest().ownerType, 2u);
    EXPECT_EQ(PlayerEquipUpgradeRequest().ownerType, 2u);
    // ownerId (empty string, one byte), then ownerType.
    EXPECT_EQ(bytesOf(EquipmentUpRankRequest().toBytes()), (std::vector<std::uint8_t>{0x00, 0x02}));
}

TEST(Catalogue, RecordsAreFoundByTheirPaths)
{
    std::set<std::string_view> declared;
    for (const auto& record : allRecordClasses()) {
        auto instance = record.create();
        EXPECT_EQ(instance->classPath(), record.classPath);
        EXPECT_TRUE(declared.insert(record.classPath).second) << record.classPath << " is declared twice";
    }
    // Called before the lookups so that they do not rely on another test having registered the
    // records.
    registerRecordClasses();
    EXPECT_TRUE(DIYUtil::isTransportableClass("game.net.mail.MailInfo"));
    EXPECT_TRUE(DIYUtil::isTransportableClass("game.player.LocalPlayerInfo"));
}

TEST(Catalogue, ShopTypes)
{
    ShopRefreshRequest refresh;
    refresh.shopType = ShopType::INTEGRAL;
    // The shop type takes one byte, and INTEGRAL is 0, the first of four consecutive values.
    EXPECT_EQ(bytesOf(refresh.toBytes()), (std::vector<std::uint8_t>{0x00}));
    EXPECT_EQ(ShopType::COIN, 1);
    EXPECT_EQ(ShopType::BEER, 2);
    EXPECT_EQ(ShopType::EXPEDITION, 3);
}

} // namespace
} // namespace kv::net::messages
