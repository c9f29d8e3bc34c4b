/*
 * Takes battle records through their two forms, the bytes sent over the net and the configured
 * JSON, and checks the rules a record must meet before it is played. The byte tests encode a
 * filled record, decode it into a new one and compare both the bytes and chosen fields. The JSON
 * tests go through BattleRecord::createFromJSON with a player who entered the world in the
 * fixture's constructor, because templates and some defaults are filled from that player. The last
 * tests call validate and getPlayerMemberInfo on records built by hand.
 */
#include "battle/playback/BattleRecord.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "game/player/LocalPlayerManager.h"
#include "net/ByteArrayEx.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/records/remotePlayer.h"
#include "tests/game/TestRunContext.h"

namespace kv::battle {
namespace {

using net::messages::RemotePlayerInfo;

// Copies the content into a plain vector, which can be compared directly and can feed a second,
// independent buffer for decoding.
std::vector<std::uint8_t> bytesOf(const net::ByteArrayEx& b) { return {b.bytes().begin(), b.bytes().end()}; }

// Builds a member whose fields differ from one another, so that swapped fields show: member("p",
// 0, 900) has maxHp 900 and hp 899. Level 300 does not fit in one byte, and 65535 is the largest
// value of two.
std::shared_ptr<BattleMemberInfo> member(std::string id, std::uint32_t roleType, std::int32_t hp)
{
    auto m = std::make_shared<BattleMemberInfo>();
    m->id = std::move(id);
    // The parameter was moved from on the line before, so the name and the role id are built from
    // m->id.
    m->name = "名" + m->id;
    m->roleType = roleType;
    m->roleId = "r" + m->id;
    m->maxHp = hp;
    m->hp = hp - 1;
    m->seat = 2;
    m->row = 1;
    m->level = 300;
    m->useWeapon = {"w1", "w2"};
    m->buffs = {7, 65535};
    return m;
}

TEST(BattleRecordTest, PlayBattleNotifyRoundTripsWithEveryEmbeddedRecord)
{
    PlayBattleNotify record;
    record.battleID = "b-1";
    record.battleType = 90;
    record.battleWin = true;
    record.exp = -5;
    record.gold = 1234567;
    record.awardItemMap.set("item1", 3);
    // 255 is the largest value one unsigned byte can hold, and the -128 given to the right team's
    // head index below is the smallest of a signed one.
    record.awardItemMap.set("item2", 255);
    record.awardHpItems.set("1", "drop");
    record.leftTeam = std::make_shared<BattleTeamInfo>();
    record.leftTeam->teamName = "左";
    record.leftTeam->currHeadIndex = -1;
    record.leftTeam->maxEnergy = 4;
    record.leftTeam->buffs = {1, 2};
    record.leftTeam->teamMember = {member("p", 0, 900), member("h", 1, 500)};
    record.rightTeam = std::make_shared<BattleTeamInfo>();
    record.rightTeam->teamMember = {member("m", 2, 100)};
    record.rightTeam->currHeadIndex = -128;
    auto skill = std::make_shared<BattlePointInfo>();
    skill->battlePointType = BattlePointType::SKILL;
    skill->pointTarget = "p";
    skill->skillInfo = std::make_shared<BattlePointSkillInfo>();
    skill->skillInfo->skillCode = "slash";
    skill->skillInfo->junctionIndex = -1;
    skill->skillInfo->suckBlood = -7;
    auto target = std::make_shared<BattlePointSkillTargetInfo>();
    target->skillTarget = "m";
    target->damageNumber = 77;
    target->isCS = true;
    target->isBlock = true;
    // The same object is listed twice. Encoding writes it out for each entry, so the decoded list
    // must have two targets again.
    skill->skillInfo->targets = {target, target};
    auto buff = std::make_shared<BattlePointInfo>();
    buff->battlePointType = BattlePointType::BUFF;
    // A negative entry and a zero make sure that the sign survives and that zero does not end the
    // list or get dropped.
    buff->changeBuffs = {3, -3, 0};
    auto join = std::make_shared<BattlePointInfo>();
    join->battlePointType = BattlePointType::MEMBER;
    join->addMember = member("n", 2, 50);
    join->movableAddOrRemove = true;
    join->immDamageNumber = -2;
    join->changeWeaponItemCode = "武器";
    record.battleInfo = {skill, buff, join};
    record.traceInfo = "trace";

    const net::ByteArrayEx bytes = record.toBytes();
    // Decoding reads from a new buffer made of the same bytes, which leaves the first one
    // untouched for the comparison below.
    net::ByteArrayEx wire(bytesOf(bytes));
    PlayBattleNotify decoded;
    decoded.fromBytes(wire);
    // Equal bytes show that decoding kept all that was encoded, but a field that is never written
    // would pass unnoticed. The field checks that follow cover that case for the values most
    // easily lost.
    EXPECT_EQ(bytesOf(decoded.toBytes()), bytesOf(bytes));
    ASSERT_TRUE(decoded.leftTeam && decoded.rightTeam);
    EXPECT_EQ(decoded.rightTeam->currHeadIndex, -128);
    EXPECT_EQ(decoded.leftTeam->teamMember[1]->buffs, (std::vector<std::uint32_t>{7, 65535}));
    ASSERT_EQ(decoded.battleInfo.size(), 3u);
    ASSERT_TRUE(decoded.battleInfo[0]->skillInfo);
    EXPECT_EQ(decoded.battleInfo[0]->skillInfo->junctionIndex, -1);
    EXPECT_EQ(decoded.battleInfo[0]->skillInfo->targets.size(), 2u);
    EXPECT_TRUE(decoded.battleInfo[0]->skillInfo->targets[1]->isBlock);
    EXPECT_EQ(decoded.battleInfo[1]->changeBuffs, (std::vector<std::int32_t>{3, -3, 0}));
    ASSERT_TRUE(decoded.battleInfo[2]->addMember);
    EXPECT_EQ(decoded.battleInfo[2]->addMember->id, "n");
    EXPECT_EQ(decoded.battleInfo[2]->changeWeaponItemCode, "武器");
    EXPECT_EQ(decoded.awardItemMap.size(), 2u);
    // Decoding from bytes must leave this flag off.
    EXPECT_FALSE(decoded._isconfigBa);
}

TEST(BattleRecordTest, RemotePlayerInfoRoundTripsAllTwentyThreeFields)
{
    RemotePlayerInfo info;
    info.isRobot = true;
    info.vServerId = "3";
    info.regionCode = "东";
    info.playerId = "id";
    info.name = "name";
    info.sex = 1;
    info.level = 65535;
    info.weaponEquipCode = "we";
    info.strength = 1;
    info.vitality = 2;
    info.wisdom = 3;
    info.agility = 4;
    info.arenaRank = -9;
    info.currHeadIndex = -1;
    info.headRes = "head";
    info.soulEquipCode = "soul";
    info.totalScore = 123456;
    info.openAreaIndex = 5;
    info.openLevelMapIndex = 6;
    info.openActMapIndex = 255;
    info.vipLevel = 9;
    info.leaderMerId = "lead";
    info.matrix.set("1", 10);
    info.matrix.set("2", 20);
    info.matrix.set("9", 255);
    // Fails when a field is added to or taken from the list, a reminder to give the new field a
    // value above.
    EXPECT_EQ(info.getFieldList().size(), 23u);
    const net::ByteArrayEx bytes = info.toBytes();
    net::ByteArrayEx wire(bytesOf(bytes));
    RemotePlayerInfo decoded;
    decoded.fromBytes(wire);
    EXPECT_EQ(decoded.currHeadIndex, -1);
    EXPECT_EQ(decoded.arenaRank, -9);
    EXPECT_EQ(decoded.level, 65535u);
    // The keys 1, 2 and 9 leave a gap, and all three entries must still come back.
    EXPECT_EQ(decoded.matrix.size(), 3u);
    EXPECT_EQ(decoded.leaderMerId, "lead");
    EXPECT_TRUE(decoded.isRobot);
    EXPECT_EQ(bytesOf(decoded.toBytes()), bytesOf(bytes));
}

class ConfigFormTest : public ::testing::Test {
protected:
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;

    // The run context is a member, so it exists before this body enters the player. The player's
    // head index 5 and heads#5 differ from what the JSON below writes, so a test can tell which of
    // the two was taken.
    ConfigFormTest()
    {
        auto enter = std::make_shared<net::messages::EnterWorldAnswer>();
        enter->playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        enter->playerInfo->playerName = "阿良";
        enter->playerInfo->playerId = "P42";
        enter->playerInfo->sex = 1;
        enter->playerInfo->currHeadIndex = 5;
        enter->playerInfo->headRes = "heads#5";
        game::LocalPlayerManager::onPlayerEnterWorld(*enter);
    }
    // Without withPlayer a null player is passed, as when a battle is read before any player
    // exists.
    std::shared_ptr<PlayBattleNotify> fromJSON(const std::string& json, bool withPlayer = true)
    {
        return BattleRecord::createFromJSON(json, withPlayer ? player() : nullptr);
    }
    // Reads the current player at each call. The pointer belongs to LocalPlayerManager and should
    // not be kept across another onPlayerEnterWorld.
    static const net::messages::LocalPlayerInfo* player() { return game::LocalPlayerManager::localPlayerInfo().get(); }
};

TEST_F(ConfigFormTest, QuirksOfTheConfigurationForm)
{
    // The odd values are deliberate: numbers written as text or with fractions, a null member, a
    // step that is plain text, and fields left out. The checks below follow them in order.
    auto record = fromJSON(R"({"battleID":"Tstart00","battleType":90,"awardItems":{"a":2},
        "leftTeam":{"name":"%playerName%","teamName":"%playerName%","currHeadIndex":3,"headRes":"x","maxEnergy":"4x",
            "teamMember":[{"id":"%playerId%","name":"%playerName%的影","sex":-1,"roleType":0,"maxHp":"90","hp":90.9,
                           "buffs":[],"soulEquipCode":""},
                          null,
                          {"id":"h1","roleId":0,"roleType":1,"sex":0}]},
        "rightTeam":{"teamMember":[{"id":"m1","roleId":"wolf","roleType":2}]},
        "battleInfo":[{"battlePointType":1,"pointTarget":"%playerId%","skillInfo":{"skillCode":"s",
                          "targets":[{"skillTarget":"m1","skillDamageNumber":120,"restoreNumber":0,"isCS":true,
                                      "damageNumber":5,"healthNumber":6}]}},
                      {"battlePointType":1,"skillInfo":{"junctionIndex":0,"targets":[]}},
                      "junk",
                      {"battlePointType":25,"addMember":{"id":"%playerId%2","sex":-1}}]})");
    ASSERT_TRUE(record);
    const BattleTeamInfo& left = *record->leftTeam;
    EXPECT_EQ(left.teamName, "%playerName%") << "team names take no templates";
    // The written index 3 and headRes x give way to the player's own, although the team name
    // itself stays unexpanded.
    EXPECT_EQ(left.currHeadIndex, 5) << "a team named %playerName% shows the player's head";
    EXPECT_EQ(left.headRes, "heads#5");
    // The text 4x is read up to its first character that is not a digit, which gives 4. In the
    // same way hp 90.9 loses its fraction and becomes 90.
    EXPECT_EQ(left.maxEnergy, 4u);
    // The null between the two members is skipped, so h1 moves up to index 1.
    ASSERT_EQ(left.teamMember.size(), 2u);
    EXPECT_EQ(left.teamMember[0]->id, "P42");
    EXPECT_EQ(left.teamMember[0]->name, "阿良的影");
    // A sex of -1 stands for the player's own, here 1. The 0 written for h1 is a value of its own
    // and stays 0.
    EXPECT_EQ(left.teamMember[0]->sex, 1u);
    EXPECT_EQ(left.teamMember[0]->maxHp, 90);
    EXPECT_EQ(left.teamMember[0]->hp, 90);
    EXPECT_EQ(left.teamMember[1]->roleId, "") << "a false role id is empty";
    EXPECT_EQ(left.teamMember[1]->sex, 0u);
    // The right team writes no head index, and the default is -2, not the -1 that other fields
    // use.
    EXPECT_EQ(record->rightTeam->currHeadIndex, -2);
    // Four entries are written and the text "junk" is dropped, so the step that adds a member is
    // found at index 2.
    ASSERT_EQ(record->battleInfo.size(), 3u);
    EXPECT_EQ(record->battleInfo[0]->pointTarget, "P42");
    const auto& target = *record->battleInfo[0]->skillInfo->targets.at(0);
    // The result comes from skillDamageNumber and restoreNumber; the 5 and 6 written as
    // damageNumber and healthNumber do not show. The written restoreNumber of 0 counts as given,
    // so healthNumber is 0 and not 6.
    EXPECT_EQ(target.damageNumber, 120);
    EXPECT_EQ(target.healthNumber, 0);
    EXPECT_TRUE(target.isCS);
    // A missing index becomes -1, while the 0 written in the next step is kept as a real index.
    EXPECT_EQ(record->battleInfo[0]->skillInfo->junctionIndex, -1);
    EXPECT_EQ(record->battleInfo[1]->skillInfo->junctionIndex, 0);
    EXPECT_TRUE(record->battleInfo[1]->skillInfo->targets.empty());
    // The template is replaced inside the text and the 2 behind it stays, so P42 becomes P422.
    EXPECT_EQ(record->battleInfo[2]->addMember->id, "P422");
    EXPECT_EQ(record->battleInfo[2]->addMember->sex, 1u);
    EXPECT_EQ(record->awardItemMap.size(), 1u);
}

// The record's texts go through the client's one template expander: one pass, names in any letter case, and the
// player's own name is never expanded again.
TEST_F(ConfigFormTest, TemplatesExpandInOnePassLikeEveryOtherText)
{
    struct Case {
        std::string playerName, written, shown;
    };
    // The second case lacks its closing percent sign and stays as written. In the third the
    // player's name is itself a template: the result holds %playerId% as plain text, where a
    // second pass would have put P42 there.
    for (const Case& c : {Case{"阿良", "%PLAYERNAME%", "阿良"}, Case{"阿良", "%playerName", "%playerName"},
                          Case{"%playerId%", "%playerName%的影", "%playerId%的影"}}) {
        auto enter = std::make_shared<net::messages::EnterWorldAnswer>();
        // Copies the whole current player and changes only the name, so the id stays P42 for the
        // check in every case.
        enter->playerInfo = std::make_shared<net::messages::LocalPlayerInfo>(*player());
        enter->playerInfo->playerName = c.playerName;
        game::LocalPlayerManager::onPlayerEnterWorld(*enter);
        // The written name is put into the JSON as it is, so a case must not contain quotes or
        // backslashes.
        auto record = fromJSON(R"({"leftTeam":{"teamMember":[{"id":"%playerId%","name":")" + c.written +
                               R"(","roleType":0}]},"rightTeam":{}})");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->leftTeam->teamMember.at(0)->name, c.shown) << c.written;
        EXPECT_EQ(record->leftTeam->teamMember.at(0)->id, "P42");
    }
    // Before the player exists (a new account's story battle) the ids keep their templates and still match.
    auto story = fromJSON(R"({"leftTeam":{"teamMember":[{"id":"%playerId%","roleType":0}]},"rightTeam":{},
        "battleInfo":[{"battlePointType":1,"pointTarget":"%playerId%","skillInfo":{"skillCode":"s","targets":[]}}]})",
                          false);
    ASSERT_TRUE(story);
    EXPECT_EQ(story->leftTeam->teamMember.at(0)->id, story->battleInfo.at(0)->pointTarget);
}

TEST_F(ConfigFormTest, BadStoredBattlesGiveNothingAndNeverThrow)
{
    // The cases cover empty and cut-off text, roots that are not objects, a right team that is
    // missing or is a number, and a valid record with text after it.
    for (const char* json : {"", "{", "null", "[1,2]", "{\"leftTeam\":{}}", "{\"leftTeam\":{},\"rightTeam\":7}",
                             "\"text\"", "{\"leftTeam\":{},\"rightTeam\":{}} trailing"}) {
        EXPECT_NO_THROW(EXPECT_EQ(fromJSON(json), nullptr) << json);
    }
    // Two empty teams are enough for a record, even with no player, so the failures above come
    // from their bad input alone.
    EXPECT_NE(fromJSON(R"({"leftTeam":{},"rightTeam":{}})", false), nullptr);
}

TEST(BattleRecordChecks, BothTeamsAreRequiredAndThePlayerMemberIsTheFirstPlayer)
{
    PlayBattleNotify record;
    std::string why;
    // The left team is checked first, so with both missing the reason names leftTeam; rightTeam is
    // named only once the left one is there.
    EXPECT_FALSE(BattleRecord::validate(record, &why));
    EXPECT_NE(why.find("leftTeam"), std::string::npos);
    record.leftTeam = std::make_shared<BattleTeamInfo>();
    EXPECT_FALSE(BattleRecord::validate(record, &why));
    EXPECT_NE(why.find("rightTeam"), std::string::npos);
    record.rightTeam = std::make_shared<BattleTeamInfo>();
    EXPECT_TRUE(BattleRecord::validate(record));
    // Exactly MAX_STEPS steps are allowed and one more is refused. Resizing fills the list with
    // null steps, which validate accepts, so only the number counts here.
    record.battleInfo.resize(BattleRecord::MAX_STEPS);
    EXPECT_TRUE(BattleRecord::validate(record));
    record.battleInfo.resize(BattleRecord::MAX_STEPS + 1);
    EXPECT_FALSE(BattleRecord::validate(record, &why));
    EXPECT_NE(why.find("steps"), std::string::npos);

    BattleTeamInfo monsters;
    monsters.teamMember = {member("a", 2, 1), member("b", 2, 1)};
    EXPECT_EQ(BattleRecord::getPlayerMemberInfo(monsters), nullptr);
    BattleTeamInfo players;
    // Role type 0 marks the player. The member a comes first but has type 1, and c is also of type
    // 0 but comes later, so b is the answer; a team with no type 0 gives null, as above.
    players.teamMember = {member("a", 1, 1), member("b", 0, 1), member("c", 0, 1)};
    EXPECT_EQ(BattleRecord::getPlayerMemberInfo(players)->id, "b");
}

// The default must not be 0, because 0 is a valid index that the JSON form keeps as written.
TEST(BattleRecordChecks, ANewSkillRecordHasNoLink) { EXPECT_EQ(BattlePointSkillInfo().junctionIndex, -1); }

} // namespace
} // namespace kv::battle
