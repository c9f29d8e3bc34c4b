/*
 * Checks the player records as they go over the wire and the table that maps attribute identifiers
 * to their fields. Field lists pin names, types and order, and a round trip pins how values at the
 * edge of their type are encoded. Attribute updates are compared through the encoded bytes of
 * whole records, so a stray write to another encoded field shows up as well. The last case fixes
 * points on the curve that limits attribute values.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerAttributeEnum.h"
#include "net/ByteArrayEx.h"
#include "net/messages/records/player.h"
#include "net/messages/records/playerBag.h"

namespace kv::game {
namespace {

// Stands in for comparing two records field by field: records count as equal when they encode to
// the same bytes.
std::vector<std::uint8_t> bytesOf(const net::messages::LocalPlayerInfo& info)
{
    const net::ByteArrayEx b = info.toBytes();
    return {b.bytes().begin(), b.bytes().end()};
}

using net::messages::BagItemInfo;
using net::messages::LocalPlayerInfo;
using net::messages::RemotePlayerViewInfo;
using net::messages::RoleBaseInfo;

// Order needs its own check, because a round trip would still succeed if encoding and decoding
// swapped the same two fields.
TEST(PlayerRecord, FieldListsHaveTheirLengthsAndOrder)
{
    const auto base = RoleBaseInfo().getFieldList();
    EXPECT_EQ(base, (std::vector<std::string>{"playerId:string", "playerName:string", "accountId:string", "sex:ubyte",
                                              "level:ubyte"}));
    // The five base fields come first, so the local player's own fields start at index 5.
    const auto local = LocalPlayerInfo().getFieldList();
    ASSERT_EQ(local.size(), 56u);
    EXPECT_EQ(std::vector<std::string>(local.begin(), local.begin() + 5), base);
    EXPECT_EQ(local[5], "strength:int");
    EXPECT_EQ(local[26], "sp:short");
    EXPECT_EQ(local[37], "currHeadIndex:byte");
    // The wire puts lastRecoverySpTime before fetchFriendSpTotal.
    EXPECT_EQ(local[48], "lastRecoverySpTime:int");
    EXPECT_EQ(local[49], "fetchFriendSpTotal:int");
    EXPECT_EQ(local[53], "maxJunctionCnt:ubyte");
    EXPECT_EQ(local[55], "duritionOnlineDays:int");
    const auto remote = RemotePlayerViewInfo().getFieldList();
    ASSERT_EQ(remote.size(), 16u);
    EXPECT_EQ(remote[5], "equipments:array(game.equip.EquipmentItemInfo)");
    EXPECT_EQ(remote[15], "equipRank:map(ubyte,ubyte)");
    EXPECT_EQ(BagItemInfo().getFieldList(),
              (std::vector<std::string>{"bagIndex:ushort", "itemInfo:game.items.GameItemInfo"}));
}

TEST(PlayerRecord, ALocalPlayerRecordSurvivesEncodeAndDecode)
{
    // The values test width and sign. Level 200 and VIP level 255 would turn negative if read as
    // signed bytes, while sp and currHeadIndex must keep their minus sign in a short and a byte.
    // The name needs several bytes per character.
    LocalPlayerInfo sent;
    sent.playerId = "p1";
    sent.playerName = "勇者";
    sent.level = 200;
    sent.gold = -5;
    sent.sp = -2;
    sent.currHeadIndex = -1;
    sent.vipLevel = 255;
    sent.lastRecoverySpTime = 7;
    sent.fetchFriendSpTotal = 8;
    sent.duritionOnlineDays = 2147483647;
    net::ByteArrayEx bytes = sent.toBytes();
    // Reading begins at the current position, so the buffer is rewound to the start of the record.
    bytes.setPosition(0);
    LocalPlayerInfo got;
    got.fromBytes(bytes);
    // Nothing left over means that decoding consumed exactly what encoding wrote.
    EXPECT_EQ(bytes.bytesAvailable(), 0u);
    EXPECT_EQ(got.playerName, "勇者");
    EXPECT_EQ(got.level, 200u);
    EXPECT_EQ(got.gold, -5);
    EXPECT_EQ(got.sp, -2);
    EXPECT_EQ(got.currHeadIndex, -1);
    EXPECT_EQ(got.vipLevel, 255u);
    EXPECT_EQ(got.lastRecoverySpTime, 7);
    EXPECT_EQ(got.fetchFriendSpTotal, 8);
    EXPECT_EQ(got.duritionOnlineDays, 2147483647);
}

TEST(PlayerAttributeEnum, AttributeMapsSetOnlyKnownFields)
{
    // Keys are identifiers written as text. Only "41" reaches a field, battleCount; "99", "8" and
    // the non-numeric "x" are ignored without disturbing gold.
    LocalPlayerInfo info;
    info.gold = 3;
    net::KeyedMap<std::int32_t> map;
    map.set("41", 7);
    map.set("99", 5);
    map.set("8", 9);
    map.set("x", 4);
    PlayerAttributeEnum::setAttributeByMap(info, map);
    LocalPlayerInfo expected;
    expected.gold = 3;
    expected.battleCount = 7;
    EXPECT_EQ(bytesOf(info), bytesOf(expected));

    PlayerAttributeEnum::setAttributeByMap(info, {});
    EXPECT_EQ(bytesOf(info), bytesOf(expected));
}

TEST(PlayerAttributeEnum, EveryIdentifierReachesItsField)
{
    // The member pointer lets one loop check many fields, but it only accepts int32 members.
    struct Case {
        std::int32_t id;
        std::int32_t LocalPlayerInfo::*field;
    };
    const Case cases[] = {
        {0, &LocalPlayerInfo::strength},
        {7, &LocalPlayerInfo::agilityPlus},
        {21, &LocalPlayerInfo::hp},
        {29, &LocalPlayerInfo::firstSpeed},
        {30, &LocalPlayerInfo::maxAttackAddRate},
        {34, &LocalPlayerInfo::hitBackRate},
        {45, &LocalPlayerInfo::matchSp},
        {46, &LocalPlayerInfo::lotteryIntegral},
        {49, &LocalPlayerInfo::equipRank},
        {52, &LocalPlayerInfo::lastRecoverySpTime},
        {53, &LocalPlayerInfo::fetchFriendSpTotal},
        {59, &LocalPlayerInfo::duritionOnlineDays},
    };
    for (const Case& c : cases) {
        // A fresh record for each row keeps a value set by an earlier one from hiding a miss.
        LocalPlayerInfo info;
        EXPECT_TRUE(PlayerAttributeEnum::setAttribute(info, c.id, 1234)) << c.id;
        EXPECT_EQ(info.*c.field, 1234) << c.id;
    }
    // monthCardDays is compared as an unsigned value and is checked outside the table.
    LocalPlayerInfo info;
    EXPECT_TRUE(PlayerAttributeEnum::setAttribute(info, PlayerAttributeEnum::MONTH_CARD_DAYS, 30));
    EXPECT_EQ(info.monthCardDays, 30u);
    // Identifiers have gaps (7 is known, 8 is not), so the known ones are counted one by one and
    // must add up to COUNT. An identifier above 70 would need a wider scan.
    int known = 0;
    for (int id = -1; id <= 70; ++id)
        known += PlayerAttributeEnum::isKnown(id) ? 1 : 0;
    EXPECT_EQ(known, PlayerAttributeEnum::COUNT);
}

TEST(PlayerAttributeEnum, TheCapCurve)
{
    // The first argument is the level and the second a coefficient that scales the result. The
    // curve is not a straight line: level 100 gives the full coefficient, but level 10 gives 46 of
    // 1000 rather than 100. The last check allows for floating-point rounding.
    EXPECT_DOUBLE_EQ(PlayerAttributeEnum::getAttributeMaxValue(100, 1), 1.0);
    EXPECT_EQ(PlayerAttributeEnum::getAttributeMaxValue(0, 123), 0.0);
    EXPECT_NEAR(PlayerAttributeEnum::getAttributeMaxValue(10, 1000), 46.0, 1e-9);
}

} // namespace
} // namespace kv::game
