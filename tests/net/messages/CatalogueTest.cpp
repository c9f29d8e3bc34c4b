#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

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
#include "tests/net/messages/CatalogueTables.h"

namespace kv::net::messages {
namespace {

std::vector<std::uint8_t> bytesOf(const ByteArray& b) { return {b.bytes().begin(), b.bytes().end()}; }

std::shared_ptr<DIYCommand> newMessage(const CommandSet& commands, std::int32_t code)
{
    return std::dynamic_pointer_cast<DIYCommand>(commands.newCommandClass(code));
}

CommandSet wholeCatalogue()
{
    CommandSet commands;
    registerAllMessages(commands);
    return commands;
}

TEST(Catalogue, CommandCodesAreTheTablesDistinctAndInRange)
{
    std::vector<const CommandCodeEntry*> declared;
    std::vector<std::pair<std::string, std::string>> owners;
    for (const auto& codeClass : allCommandCodeClasses()) {
        for (const auto& entry : codeClass.entries) {
            declared.push_back(&entry);
            owners.emplace_back(std::string(codeClass.name), std::string(codeClass.package));
        }
    }
    EXPECT_EQ(allCommandCodeClasses().size(), 33u);
    ASSERT_EQ(declared.size(), std::size(test::kExpectedCodes));
    ASSERT_EQ(declared.size(), 264u);

    std::set<std::int32_t> values;
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const auto& expected = test::kExpectedCodes[i];
        SCOPED_TRACE(expected.constant);
        EXPECT_EQ(owners[i].first, expected.codeClass);
        EXPECT_EQ(owners[i].second, expected.package);
        EXPECT_EQ(declared[i]->name, expected.constant);
        EXPECT_EQ(declared[i]->value, expected.value);
        EXPECT_GE(declared[i]->value, 16);
        EXPECT_LE(declared[i]->value, 12067);
        values.insert(declared[i]->value);
    }
    EXPECT_EQ(values.size(), 264u);
}

TEST(Catalogue, EveryMessageClassMapsToItsCode)
{
    platform::LogCapture log;
    const CommandSet commands = wholeCatalogue();
    // Every registration succeeds: no two classes compete for a code.
    EXPECT_EQ(commands.size(), 247u);
    EXPECT_EQ(allMessageClasses().size(), 247u);
    EXPECT_FALSE(log.contains("addCommandClass() error"));

    for (const auto& expected : test::kExpectedMessages) {
        SCOPED_TRACE(expected.classPath);
        const auto registered = commands.classOf(expected.code);
        ASSERT_TRUE(registered);
        EXPECT_EQ(registered->classPath, expected.classPath);
        const auto message = newMessage(commands, expected.code);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->code(), expected.code);
        EXPECT_EQ(message->classPath(), expected.classPath);
        EXPECT_EQ(message->getFieldList().size(), static_cast<std::size_t>(expected.fieldCount));
        EXPECT_EQ(message->getCompressThreshold(), DIYCommand::globalCompressThreshold);
        EXPECT_EQ(directionOf(expected.classPath), expected.toServer ? Direction::ToServer : Direction::FromServer);
    }
}

TEST(Catalogue, CodesWithoutAClassFindNone)
{
    const CommandSet commands = wholeCatalogue();
    std::set<std::int32_t> withClass;
    for (const auto& expected : test::kExpectedMessages)
        withClass.insert(expected.code);
    std::set<std::int32_t> without;
    for (const auto& code : test::kExpectedCodes) {
        if (!withClass.count(code.value))
            without.insert(code.value);
    }
    EXPECT_EQ(without, (std::set<std::int32_t>{19, 20, 23, 355, 368, 369, 370, 371, 384, 534, 625, 1538, 1557, 5392,
                                               8195, 8960, 12067}));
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
    for (const auto& c : allMessageClasses())
        (directionOf(c.classPath) == Direction::ToServer ? toServer : fromServer)++;
    EXPECT_EQ(toServer, 104);
    EXPECT_EQ(fromServer, 143);
    EXPECT_EQ(directionOf("PlayerProcessAddFriendRequestReply"), Direction::ToServer);
    EXPECT_EQ(directionOf("game.net.lottery.ViewLotteryAnwer"), Direction::FromServer);
    EXPECT_EQ(directionOf("MailInfo"), Direction::Unknown);
}

TEST(Catalogue, OnlyTheFiveKeyedMessagesCarryADigestKey)
{
    const DigestSettings saved = DigestSettings::current();
    DigestSettings settings;
    settings.keys = {{"LoginRequest", 0x1357}, {"PlayerAddFriendRequest", 0x2468},
                     {"PlayerSendMsgRequest", 0x0F0F}, {"PlayerFinishSuccessRequest", 0x7001}};
    DigestSettings::install(settings);

    const CommandSet commands = wholeCatalogue();
    std::map<std::int32_t, std::int32_t> keyed;
    for (const auto& expected : test::kExpectedMessages) {
        const auto message = newMessage(commands, expected.code);
        if (message->getDigestKey() != 0)
            keyed[expected.code] = message->getDigestKey();
    }
    EXPECT_EQ(keyed, (std::map<std::int32_t, std::int32_t>{
                         {17, 0x1357}, {21, 0x1357}, {1793, 0x2468}, {6145, 0x0F0F}, {6400, 0x7001}}));
    DigestSettings::install(saved);
}

TEST(Catalogue, SsKeyIsDrawnPerObjectWithinASignedShort)
{
    std::vector<double> draws{0.0, 0.5, 0.999999, 0.25};
    std::size_t next = 0;
    SsKey::setSource([&] { return draws[next++ % draws.size()]; });
    LoginRequest first;
    LoginRequest second;
    ReLoginRequest relogin;
    StoreBuyItemRequest buy;
    SsKey::setSource(nullptr);

    EXPECT_EQ(first.ssKey, 0);
    EXPECT_EQ(second.ssKey, 16383);
    EXPECT_EQ(relogin.ssKey, 32766);
    EXPECT_EQ(buy.ssKey, 8191);
    // Sending the same object twice sends the same value.
    EXPECT_EQ(bytesOf(buy.toBytes()), bytesOf(buy.toBytes()));

    // The default source: values stay in range and normally differ.
    std::set<std::int32_t> seen;
    for (int i = 0; i < 20; ++i) {
        const LoginRequest request;
        EXPECT_GE(request.ssKey, 0);
        EXPECT_LT(request.ssKey, SsKey::RANGE);
        seen.insert(request.ssKey);
    }
    EXPECT_GT(seen.size(), 1u);

    // A source that strays outside [0, 1) still gives a value the field can carry.
    SsKey::setSource([] { return 1.0; });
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

TEST(Catalogue, RecordsAreTheTables)
{
    const auto& records = allRecordClasses();
    ASSERT_EQ(records.size(), std::size(test::kExpectedRecords));
    std::set<std::string_view> declared;
    for (const auto& record : records) {
        auto instance = record.create();
        EXPECT_EQ(instance->classPath(), record.classPath);
        declared.insert(record.classPath);
        for (const auto& expected : test::kExpectedRecords) {
            if (expected.classPath == record.classPath) {
                EXPECT_EQ(instance->getFieldList().size(), static_cast<std::size_t>(expected.fieldCount))
                    << record.classPath;
            }
        }
    }
    for (const auto& expected : test::kExpectedRecords)
        EXPECT_TRUE(declared.count(expected.classPath)) << expected.classPath;

    registerRecordClasses();
    EXPECT_TRUE(DIYUtil::isTransportableClass("game.net.mail.MailInfo"));
    EXPECT_TRUE(DIYUtil::isTransportableClass("game.player.LocalPlayerInfo"));
}

TEST(Catalogue, ShopTypes)
{
    ShopRefreshRequest refresh;
    refresh.shopType = ShopType::INTEGRAL;
    EXPECT_EQ(bytesOf(refresh.toBytes()), (std::vector<std::uint8_t>{0x00}));
    EXPECT_EQ(ShopType::COIN, 1);
    EXPECT_EQ(ShopType::BEER, 2);
    EXPECT_EQ(ShopType::EXPEDITION, 3);
}

} // namespace
} // namespace kv::net::messages
