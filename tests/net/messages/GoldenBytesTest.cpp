/*
 * Compares message bodies with bytes written by hand, so a change in field order, width or byte
 * order fails even when encoder and decoder still agree with each other. The helpers text, nested
 * and cat assemble the expected bytes, and expectBody checks both directions for one message. The
 * large battle test builds its expectation from the innermost record outwards, and the last test
 * takes one message for each wire type. No frame header or digest appears here, as toBytes and
 * fromBytes handle the body alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "net/CommandSet.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/hero/Martix.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/success.h"
#include "net/messages/mail/vars.h"
#include "net/messages/map/actMap.h"
#include "net/messages/map/expedition.h"
#include "net/messages/map/heroChallenge.h"
#include "net/messages/shop/GM.h"
#include "net/messages/shop/misc.h"
#include "net/messages/social/msg.h"

// Bodies written out byte by byte: strings are a LEB128 length and UTF-8, integers big-endian, nested records a
// 16-bit length and their body, arrays and maps a LEB128 count and their items.
namespace kv::net::messages {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const ByteArray& b) { return {b.bytes().begin(), b.bytes().end()}; }

// Joins the parts in order, which lets an expected body be laid out field by field.
Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Writes the length as a single byte, which matches LEB128 only up to 127 bytes; a longer string
// would need a continuation byte. "u1" gives 02 75 31.
Bytes text(const std::string& s)
{
    Bytes out{static_cast<std::uint8_t>(s.size())};
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

// Puts the body's size in front, high byte first: the 22-byte member body below gets the prefix 00
// 16. Two bytes can describe at most 65535.
Bytes nested(const Bytes& body)
{
    return cat({{static_cast<std::uint8_t>(body.size() >> 8), static_cast<std::uint8_t>(body.size() & 0xFF)}, body});
}

// Encodes the message, checks the bytes, decodes them into a fresh instance and checks it encodes the same.
template <class M>
void expectBody(const M& message, const Bytes& expected)
{
    const ByteArrayEx body = message.toBytes();
    EXPECT_EQ(bytesOf(body), expected) << message.classPath();
    // Decoding starts from the hand-written bytes and not from the encoder's output, so the
    // decoder is tested even if the encoder is wrong.
    ByteArrayEx wire(expected);
    M decoded;
    decoded.fromBytes(wire);
    // Comparing the second encoding covers the decoded fields without naming them; a value lost or
    // put in the wrong field changes the bytes.
    EXPECT_EQ(bytesOf(decoded.toBytes()), expected) << message.classPath();
}

TEST(CatalogueGolden, LoginRequest)
{
    LoginRequest request;
    request.user = "u1";
    request.password = "p";
    request.serverId = "s9";
    request.clientVersion = "1.0";
    request.platId = "ios";
    // Set explicitly because each new request draws its own value, which would make the last two
    // bytes unpredictable.
    request.ssKey = 0x1234;
    // sessionId before the first login answer and deviceId stay empty: one zero byte each.
    expectBody(request,
               cat({text("u1"), text("p"), text("s9"), {0x00}, text("1.0"), text("ios"), {0x00}, {0x12, 0x34}}));
}

TEST(CatalogueGolden, PassActMapRequest)
{
    PassActMapRequest request;
    request.actMapCode = "A1";
    request.costGold = true;
    // The text takes three bytes and costGold one; the closing zero belongs to a field left at its
    // default.
    expectBody(request, {0x02, 'A', '1', 0x01, 0x00});
}

TEST(CatalogueGolden, PlayBattleNotifyWithTeamsAndSteps)
{
    // Records are filled from the inside out, as each one is held by pointer in the next. Fields
    // not set here keep their defaults and appear as zeros in the expected bytes, where they still
    // take up their place.
    auto member = std::make_shared<BattleMemberInfo>();
    member->seat = 1;
    member->row = 2;
    member->id = "m";
    member->level = 10;
    member->sex = 1;
    member->maxHp = 100;
    member->hp = 90;
    auto team = std::make_shared<BattleTeamInfo>();
    team->buffs = {7};
    team->maxEnergy = 100;
    team->teamMember = {member};
    team->teamName = "L";
    team->level = 5;
    team->currHeadIndex = -2;
    auto target = std::make_shared<BattlePointSkillTargetInfo>();
    target->skillTarget = "e";
    target->damageNumber = 120;
    target->isCS = true;
    auto skill = std::make_shared<BattlePointSkillInfo>();
    skill->skillCode = "k";
    skill->junctionIndex = -1;
    skill->skillDamageNumber = 120;
    skill->targets = {target};
    auto step = std::make_shared<BattlePointInfo>();
    step->battlePointType = 1;
    step->pointTarget = "m";
    step->skillInfo = skill;
    step->roundCount = 1;
    step->waveCount = 2;

    // rightTeam is left null on purpose, to show how an absent record is written.
    PlayBattleNotify battle;
    battle.battleID = "b";
    battle.battleType = 11;
    battle.battleWin = true;
    battle.exp = 300;
    battle.gold = -1;
    battle.awardItemMap.set("i", 2);
    battle.awardHpItems.set("3", "h");
    battle.leftTeam = team;
    battle.battleInfo = {step};
    battle.traceInfo = "t";

    // Seat and row are one byte each, level two bytes (10 is 00 0A), and maxHp and hp four bytes
    // each (100 is 64, 90 is 5A at the end).
    const Bytes memberBody = cat({{0x01, 0x02},
                                  text("m"),
                                  {0x00},
                                  {0x00, 0x0A},
                                  {0x01},
                                  {0x00},
                                  {0x00},
                                  {0x00, 0x00, 0x00, 0x64},
                                  {0x00, 0x00, 0x00, 0x5A},
                                  {0x00},
                                  {0x00},
                                  {0x00},
                                  {0x00}});
    // Confirms the hand-made layout itself: 2 + 2 + 1 + 2 + 3 + 8 + 4 bytes. An error here would
    // otherwise surface only as a mismatch deep inside the full message.
    ASSERT_EQ(memberBody.size(), 22u);
    // One buff in two bytes, energy 100, a member count of 1 and the member, then name and level.
    // The head index -2 is a signed byte, FE, and an empty string closes the team.
    const Bytes teamBody =
        cat({{0x01, 0x00, 0x07}, {0x64}, {0x01}, nested(memberBody), text("L"), {0x05}, {0xFE}, {0x00}});
    // The damage of 120 is a four-byte 78, followed by a zero int and three one-byte values, the
    // first of them isCS. That makes 13 bytes.
    const Bytes targetBody = cat({text("e"), {0x00, 0x00, 0x00, 0x78}, {0x00, 0x00, 0x00, 0x00}, {0x01, 0x00, 0x00}});
    // FF is the junction index -1 as a signed byte. The damage of 120 appears here as well as in
    // the target, because skill and target each have their own field for it.
    const Bytes skillBody = cat({text("k"),
                                 {0xFF},
                                 {0x00},
                                 {0x00, 0x00, 0x00, 0x00},
                                 {0x00, 0x00, 0x00, 0x78},
                                 {0x00, 0x00, 0x00, 0x00},
                                 {0x01},
                                 nested(targetBody)});
    // The type and "m" come first, then the skill with its length prefix. Near the end 01 and 02
    // are the round and wave counts; the zeros between are fields that this step leaves unset.
    const Bytes stepBody = cat({{0x01},
                                text("m"),
                                nested(skillBody),
                                {0x00},
                                {0x00, 0x00, 0x00, 0x00},
                                {0x00},
                                {0x00},
                                {0x00, 0x00},
                                {0x00},
                                {0x00},
                                {0x00},
                                {0x00, 0x00, 0x00, 0x00},
                                {0x00, 0x00, 0x00, 0x00},
                                {0x01},
                                {0x02},
                                {0x00},
                                {0x00}});
    // 300 is written as 00 00 01 2C and the gold of -1 as four FF bytes. The key "3" of
    // awardHpItems is text in memory but a single byte 03 on the wire. After the left team, 00 00
    // is the missing right team: a length of zero and no body.
    const Bytes expected = cat({text("b"),
                                {0x0B},
                                {0x01},
                                {0x00, 0x00, 0x01, 0x2C},
                                {0xFF, 0xFF, 0xFF, 0xFF},
                                {0x01},
                                text("i"),
                                {0x02},
                                {0x01, 0x03},
                                text("h"),
                                {0x00},
                                nested(teamBody),
                                {0x00, 0x00},
                                {0x01},
                                nested(stepBody),
                                text("t")});
    expectBody(battle, expected);

    // Decoded through the registry, as the codec does.
    CommandSet commands;
    // Only the battle group is registered, which is enough for code 513 to produce a
    // PlayBattleNotify.
    registerBattleMessages(commands);
    auto decoded = std::dynamic_pointer_cast<PlayBattleNotify>(commands.newCommandClass(513));
    ASSERT_TRUE(decoded);
    ByteArrayEx wire(expected);
    decoded->fromBytes(wire);
    EXPECT_FALSE(decoded->_isconfigBa);
    ASSERT_TRUE(decoded->leftTeam);
    // A record length of zero decodes to a null pointer and not to an empty team, so callers have
    // to check before using it.
    EXPECT_FALSE(decoded->rightTeam);
    ASSERT_EQ(decoded->leftTeam->teamMember.size(), 1u);
    EXPECT_EQ(decoded->leftTeam->teamMember[0]->hp, 90);
    EXPECT_EQ(decoded->leftTeam->currHeadIndex, -2);
    ASSERT_EQ(decoded->battleInfo.size(), 1u);
    ASSERT_TRUE(decoded->battleInfo[0]->skillInfo);
    EXPECT_EQ(decoded->battleInfo[0]->skillInfo->junctionIndex, -1);
    ASSERT_EQ(decoded->battleInfo[0]->skillInfo->targets.size(), 1u);
    EXPECT_TRUE(decoded->battleInfo[0]->skillInfo->targets[0]->isCS);
    // The key crossed the wire as the number 3 and is text again after decoding, so lookups use
    // "3".
    ASSERT_TRUE(decoded->awardHpItems.find("3"));
    EXPECT_EQ(*decoded->awardHpItems.find("3"), "h");
}

// A battle's step count is checked before its steps are decoded: a hostile count costs nothing to refuse.
TEST(CatalogueGolden, PlayBattleNotifyStepsAreBoundedWhileDecoding)
{
    // Encoding applies no bound, which is what allows this helper to produce a body that the
    // decoder must refuse.
    const auto encodedWithSteps = [](std::size_t steps) {
        PlayBattleNotify battle;
        for (std::size_t i = 0; i < steps; ++i)
            battle.battleInfo.push_back(std::make_shared<BattlePointInfo>());
        return battle.toBytes();
    };
    {
        // The bound is inclusive: exactly MAX_BATTLE_STEPS steps still decode, and one more is too
        // many.
        ByteArrayEx wire(bytesOf(encodedWithSteps(MAX_BATTLE_STEPS)));
        PlayBattleNotify decoded;
        decoded.fromBytes(wire);
        EXPECT_EQ(decoded.battleInfo.size(), static_cast<std::size_t>(MAX_BATTLE_STEPS));
    }
    {
        ByteArrayEx wire(bytesOf(encodedWithSteps(MAX_BATTLE_STEPS + 1)));
        PlayBattleNotify decoded;
        try {
            decoded.fromBytes(wire);
            // Reached only if fromBytes returns normally; without it a decoder that accepted the
            // extra step would pass this part unnoticed.
            ADD_FAILURE() << "a record over the bound was decoded";
        } catch (const base::Error& e) {
            EXPECT_NE(std::string(e.what()).find("at most 20000"), std::string::npos) << e.what();
        }
        // The refusal must not leave a partly filled list in the message.
        EXPECT_TRUE(decoded.battleInfo.empty());
    }
}

TEST(CatalogueGolden, OneMessagePerFieldType)
{
    // Holds an encoder function next to its expected bytes, since every case uses a different
    // message class and they could not share one typed value.
    struct Case {
        const char* type;
        std::function<Bytes()> encode;
        Bytes expected;
    };
    const Case cases[] = {
        {"byte",
         [] {
             UseGiftCdkeyAnswer m;
             // A signed byte in two's complement: 256 - 2 is 254, or FE.
             m.resultCode = -2;
             return bytesOf(m.toBytes());
         },
         {0xFE}},
        {"ubyte",
         [] {
             PlayerLevelUpNotify m;
             // 200 lies above the signed byte limit of 127, so a field read as signed would show
             // up as -56.
             m.newLevel = 200;
             return bytesOf(m.toBytes());
         },
         {0xC8}},
        {"short",
         [] {
             PlayerReceiveSysPromptNotify m;
             m.promptIndex = -2;
             return bytesOf(m.toBytes());
         },
         {0xFF, 0xFE}},
        {"ushort",
         [] {
             HeroChallengeRequest m;
             m.floor = 65535;
             return bytesOf(m.toBytes());
         },
         {0xFF, 0xFF}},
        {"int",
         [] {
             ServerTimeNotify m;
             m.time = 0x12345678;
             return bytesOf(m.toBytes());
         },
         {0x12, 0x34, 0x56, 0x78}},
        {"uint",
         [] {
             RobFragmentInfoCheckNotify m;
             // Above the signed 32-bit limit of 2147483647. The value is B2 D0 5E 00; the zero in
             // front of it comes from another field.
             m.protecteTime = 3000000000u;
             return bytesOf(m.toBytes());
         },
         {0x00, 0xB2, 0xD0, 0x5E, 0x00}},
        {"vint",
         [] {
             PlayerDynamicVarChangeNotify m;
             // Negative numbers are treated as unsigned 32-bit values, so -1 takes the longest
             // form of five bytes, FF FF FF FF 0F. 300 needs two: the low seven bits, 2C, with the
             // continuation bit set give AC, and the remaining 300 >> 7 gives 02.
             m.intVars.set("a", -1);
             m.intVars.set("b", 300);
             return bytesOf(m.toBytes());
         },
         {0x00, 0x02, 0x01, 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x01, 'b', 0xAC, 0x02, 0x00}},
        {"float",
         [] {
             MercenaryFitAnswer m;
             m.isDone = true;
             // 1.5 has an exact single-precision form, 3F C0 00 00, so the comparison involves no
             // rounding.
             m.newGrow = 1.5;
             m.fitType = 3;
             return bytesOf(m.toBytes());
         },
         {0x01, 0x3F, 0xC0, 0x00, 0x00, 0x03, 0x00}},
        {"boolean",
         [] {
             ExpeditionResetAnswer m;
             m.isSuccess = true;
             return bytesOf(m.toBytes());
         },
         {0x01}},
        {"string",
         [] {
             GM_CommandRequest m;
             // One character of three UTF-8 bytes: the length in front is 3 because it counts
             // bytes and not characters.
             m.cmdLine = "\xe4\xb8\xad";
             return bytesOf(m.toBytes());
         },
         {0x03, 0xE4, 0xB8, 0xAD}},
        {"array",
         [] {
             FetchLevleMapAwardNotify m;
             m.fetchedLevelMaps = {"a"};
             return bytesOf(m.toBytes());
         },
         {0x01, 0x01, 'a', 0x00}},
        {"map",
         [] {
             PlayerMatrixCheckNotify m;
             m.matrixType = 1;
             // After the matrix type come the count 1, the key "2" as the number 02 and the value
             // 03.
             m.matrix.set("2", 3);
             return bytesOf(m.toBytes());
         },
         {0x01, 0x01, 0x02, 0x03}},
        {"nested record",
         [] {
             PlayerSuccessInfoNotify m;
             m.successRecorder = std::make_shared<SuccessRecorder>();
             // 258 is 01 02 in two bytes, which shows the byte order. With the item count in front
             // the record has 3 bytes, hence the prefix 00 03.
             m.successRecorder->doneSuccesses = {258};
             return bytesOf(m.toBytes());
         },
         {0x00, 0x03, 0x01, 0x01, 0x02}},
        {"map of records",
         [] {
             TargetPlayerInfoCheckNotify m;
             auto target = std::make_shared<TargetPlayerInfo>();
             target->index = 1;
             m.targetPlayerInfos.set("4", target);
             return bytesOf(m.toBytes());
         },
         // key 4 as ushort, then the record: 16-bit length 12, index 1, three empty texts, three zero ushorts and
         // an empty map.
         {0x01, 0x00, 0x04, 0x00, 0x0C, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    // The type name is printed on failure, as the byte lists alone do not tell which case differs.
    for (const auto& c : cases)
        EXPECT_EQ(c.encode(), c.expected) << c.type;
}

} // namespace
} // namespace kv::net::messages
