/*
 * Checks how PlayBattleNotify is built from a JSON battle configuration and how battleConfigOf
 * writes that form. Most tests go through battleOf, which parses a literal and passes it to
 * createFromConfig; the round-trip test starts from a filled record instead. Together they fix the
 * key names, the lenient conversions, the defaults for absent keys and the cases where no battle
 * is returned. Values of the wrong kind are mostly skipped or converted, but a missing team
 * refuses the whole battle.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "net/messages/hero/BattleConfigForm.h"
#include "net/messages/hero/battle.h"
#include "platform/Log.h"
#include "tests/net/messages/SampleFiller.h"

namespace kv::net::messages {
namespace {

// A parse error fails the test and shows the text, yet the document is still returned, so the
// caller's own checks run as well.
rapidjson::Document parse(const char* json)
{
    rapidjson::Document doc;
    doc.Parse(json);
    EXPECT_FALSE(doc.HasParseError()) << json;
    return doc;
}

// The document is destroyed on return, so the record must own its strings and lists and not point
// into the JSON.
std::shared_ptr<PlayBattleNotify> battleOf(const char* json)
{
    const auto doc = parse(json);
    return PlayBattleNotify::createFromConfig(doc);
}

// The local world stores its wars in the configuration form: every field of the form comes back as it was
// written (the trace is not part of the form).
TEST(PlayBattleNotifyConfig, TheWrittenFormReadsBackIntoTheSameRecord)
{
    PlayBattleNotify filled;
    test::fillSample(filled);
    const rapidjson::Document form = battleConfigOf(filled);
    const auto read = PlayBattleNotify::createFromConfig(form);
    ASSERT_TRUE(read);
    // Walking the field table means a field added to the message is compared here without a change
    // to the test; one that the form leaves out then shows up as a difference in bytes.
    for (const auto& binding : filled.fieldTable().bindings()) {
        SCOPED_TRACE(binding.field.fieldName);
        if (binding.field.fieldName == "traceInfo")
            continue;
        EXPECT_EQ(test::fieldBytes(*read, binding), test::fieldBytes(filled, binding));
    }
    // A battle without its teams still writes both, so the form can be played.
    const auto bare = PlayBattleNotify::createFromConfig(battleConfigOf(PlayBattleNotify()));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->leftTeam && bare->rightTeam);
}

TEST(PlayBattleNotifyConfig, ReadsTheListedKeys)
{
    // Mixes kinds on purpose: a number for a text field, numeric strings for integers, 1 for a
    // boolean, and 12.9, which is cut to 12 and not rounded.
    const auto battle = battleOf(R"({"battleID": 42, "battleType": "11", "battleWin": 1, "exp": 12.9, "gold": -3,
        "awardItems": {"item1": 2, "item2": "3"}, "fixBattleId": "fix1", "awardHpItems": {"1": "hp"},
        "traceInfo": "ignored", "unknown": true,
        "leftTeam": {"teamName": "L", "maxEnergy": "5", "buffs": [1, 2],
                     "teamMember": [{"seat": 1, "id": "a", "roleId": "", "soulEquipCode": 0}, null, 7]},
        "rightTeam": {"currHeadIndex": 3, "headRes": "h"},
        "battleInfo": [{"battlePointType": 1}, {"battlePointType": 2}, "skip", {"battlePointType": 3}]})");
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->code(), 513);
    EXPECT_EQ(battle->battleID, "42");
    EXPECT_EQ(battle->battleType, 11u);
    EXPECT_TRUE(battle->battleWin);
    EXPECT_EQ(battle->exp, 12);
    EXPECT_EQ(battle->gold, -3);
    ASSERT_EQ(battle->awardItemMap.size(), 2u);
    EXPECT_EQ(*battle->awardItemMap.find("item1"), 2u);
    EXPECT_EQ(*battle->awardItemMap.find("item2"), 3u);
    EXPECT_EQ(battle->fixBattleId, "fix1");
    EXPECT_EQ(*battle->awardHpItems.find("1"), "hp");
    // The key is present in the input, but its value is not taken over.
    EXPECT_EQ(battle->traceInfo, "");
    EXPECT_FALSE(battle->_isconfigBa);

    ASSERT_TRUE(battle->leftTeam);
    EXPECT_EQ(battle->leftTeam->teamName, "L");
    EXPECT_EQ(battle->leftTeam->maxEnergy, 5u);
    EXPECT_EQ(battle->leftTeam->buffs, (std::vector<std::uint32_t>{1, 2}));
    // The left team has no currHeadIndex and gets -2, not 0, so that a real index 0 stays distinct
    // from none; the right team's 3 is read as given.
    EXPECT_EQ(battle->leftTeam->currHeadIndex, -2) << "absent head index";
    ASSERT_EQ(battle->leftTeam->teamMember.size(), 1u) << "members that are not objects are left out";
    EXPECT_EQ(battle->leftTeam->teamMember[0]->id, "a");
    EXPECT_EQ(battle->rightTeam->currHeadIndex, 3);
    EXPECT_EQ(battle->rightTeam->headRes, "h");

    // The string "skip" is dropped without leaving a gap, so types 1, 2 and 3 end up at indexes 0,
    // 1 and 2.
    ASSERT_EQ(battle->battleInfo.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(battle->battleInfo[i]->battlePointType, i + 1) << "steps keep their order";
}

TEST(PlayBattleNotifyConfig, MissingOptionalKeysGiveZeros)
{
    // Empty objects are enough for the teams; what counts is that both keys hold an object.
    const auto battle = battleOf(R"({"fixBattleId": "", "leftTeam": {}, "rightTeam": {}})");
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->battleID, "");
    EXPECT_EQ(battle->battleType, 0u);
    EXPECT_FALSE(battle->battleWin);
    EXPECT_TRUE(battle->awardItemMap.empty());
    EXPECT_TRUE(battle->awardHpItems.empty());
    EXPECT_EQ(battle->fixBattleId, "");
    EXPECT_TRUE(battle->battleInfo.empty());
    // A battle built from config encodes like any other.
    EXPECT_GT(battle->toBytes().length(), 0u);
}

TEST(PlayBattleNotifyConfig, NoBattleWithoutBothTeams)
{
    // null and an array are treated like a missing team, and the log names the key at fault. A
    // root that is not an object is refused with a message of its own.
    const struct {
        const char* json;
        const char* logged;
    } cases[] = {
        {R"({"rightTeam": {}})", "no battle without \"leftTeam\""},
        {R"({"leftTeam": {}})", "no battle without \"rightTeam\""},
        {R"({"leftTeam": null, "rightTeam": {}})", "no battle without \"leftTeam\""},
        {R"({"leftTeam": {}, "rightTeam": [1]})", "no battle without \"rightTeam\""},
        {R"([1, 2])", "the battle config is not an object"},
        {R"("battle")", "the battle config is not an object"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a message logged by an earlier one from satisfying
        // this check.
        platform::LogCapture log;
        EXPECT_FALSE(battleOf(c.json)) << c.json;
        EXPECT_TRUE(log.contains(c.logged)) << c.json;
    }
}

TEST(PlayBattleNotifyConfig, StepRecordsFollowTheirKeyTables)
{
    // damageNumber and healthNumber are decoys set to 9: the record fields with these names are
    // filled from skillDamageNumber and restoreNumber, so a 9 in the result would mean the wrong
    // key was read.
    const auto battle = battleOf(R"({"leftTeam": {}, "rightTeam": {},
        "battleInfo": [{"skillInfo": {"skillCode": "s", "targets": [{"skillTarget": "t", "skillDamageNumber": 120,
                           "restoreNumber": 0, "isCS": true, "damageNumber": 9, "healthNumber": 9}, false]},
                        "addMember": {"sex": 1, "useWeapon": ["w1", "w2"], "roleId": "r"},
                        "changeBuffs": [-1, 3], "roundCount": 2, "fastChangeWeapon": "yes"},
                       {"skillInfo": {"junctionIndex": 0}, "addMember": 0}]})");
    ASSERT_TRUE(battle);
    ASSERT_EQ(battle->battleInfo.size(), 2u);
    const auto& first = *battle->battleInfo[0];
    ASSERT_TRUE(first.skillInfo);
    EXPECT_EQ(first.skillInfo->junctionIndex, -1) << "absent junction index";
    // The false after the first target is not an object and is dropped.
    ASSERT_EQ(first.skillInfo->targets.size(), 1u);
    const auto& target = *first.skillInfo->targets[0];
    EXPECT_EQ(target.skillTarget, "t");
    EXPECT_EQ(target.damageNumber, 120) << "read from skillDamageNumber";
    EXPECT_EQ(target.healthNumber, 0) << "read from restoreNumber";
    EXPECT_TRUE(target.isCS);
    ASSERT_TRUE(first.addMember);
    EXPECT_EQ(first.addMember->useWeapon, (std::vector<std::string>{"w1", "w2"}));
    EXPECT_EQ(first.addMember->roleId, "r");
    EXPECT_EQ(first.changeBuffs, (std::vector<std::int32_t>{-1, 3}));
    EXPECT_EQ(first.roundCount, 2u);
    EXPECT_TRUE(first.fastChangeWeapon);

    const auto& second = *battle->battleInfo[1];
    ASSERT_TRUE(second.skillInfo);
    // An explicit 0 is kept, unlike the absent index in the first step, which becomes -1.
    EXPECT_EQ(second.skillInfo->junctionIndex, 0);
    // The 0 given for addMember is not an object, so the pointer stays null instead of holding an
    // empty member.
    EXPECT_FALSE(second.addMember);
}

} // namespace
} // namespace kv::net::messages
