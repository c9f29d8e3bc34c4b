// The skill registry: registration by code, pre-parsed points and the preload lists of effects and sounds.
#include "engine/skill/SkillConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "base/LooseJson.h"
#include "engine/basic/KvEng.h"
#include "platform/Log.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"

namespace kv::engine {
namespace {

using Strings = std::vector<std::string>;

// The fixture holds only the input table and the log. SkillConfig is static, so whatever init
// registers is visible to the later lookups of a test without an object being handed on.
class SkillConfigTest : public ::testing::Test {
protected:
    kv::test::EngineRun m_run;
    // A failing ASSERT returns from this helper only, not from the calling test, which then goes
    // on without the new registration and reports its own failures too.
    void init(const std::string& json)
    {
        document = base::JSONUtil::parseOwned(json);
        ASSERT_TRUE(document) << json;
        SkillConfig::init(*document);
    }
    std::shared_ptr<rapidjson::Document> document;
    platform::LogCapture log;
};

TEST_F(SkillConfigTest, RegistersByCodeTheLaterDuplicateWinsAndBadEntriesAreSkipped)
{
    // By index: 0 registers A, 1 is a bare number, 2 has no code, 3 has the number 12 as its code
    // and text as its time, 4 is the second A. The log checks below count from 0 in the same way.
    init(R"([{"skillCode":"A","castTime":100},7,{"castTime":5},{"skillCode":12,"singTime":"40"},
             {"skillCode":"A","castTime":200}])");
    ASSERT_NE(SkillConfig::getSkillConfig("A"), nullptr);
    EXPECT_EQ(SkillConfig::getSkillConfig("A")->castTime, 200);
    ASSERT_NE(SkillConfig::getSkillConfig("12"), nullptr) << "a numeric code is registered as its text";
    EXPECT_EQ(SkillConfig::getSkillConfig("12")->singTime, 40);
    EXPECT_EQ(SkillConfig::getSkillConfig("B"), nullptr);
    EXPECT_TRUE(log.contains("skill entry 1")) << "the number is skipped with a log line";
    EXPECT_TRUE(log.contains("skill entry 2")) << "the entry without a code is skipped with a log line";
    // The registry keeps its own copy: the table may go.
    document.reset();
    // Reads the record's own JSON object after the table was freed. A record that only pointed
    // into the table would read released memory here.
    EXPECT_EQ(base::loose::intAt(SkillConfig::getSkillConfig("A")->object(), "castTime"), 200);
}

TEST_F(SkillConfigTest, EffectListsKeepFirstAppearanceAndLeaveAbsentCodesOut)
{
    // Traced for S: sing gives A and B, and the null point is passed over. The first cast point
    // adds M, while its B and the arrival effect A are already listed. The second adds N, as an
    // entry with no code or an empty one gives no name.
    init(R"([
        {"skillCode":"S","visual":{
            "sing":[{"timeP":0,"effect":[{"effCode":"A"},{"effCode":"B"}]},null,{"timeP":5,"effect":[]}],
            "cast":[{"timeP":0,"moveEffect":[{"effCode":"M","endEffCode":"A"}],"effect":[{"effCode":"B"}],
                     "playSound":[{"soundRes":"s1"},{"sex0Res":"s0"},{"soundRes":"s1"}]},
                    {"timeP":10,"effect":[{"target":"self"},{"effCode":""}],"moveEffect":[{"effCode":"N"}],
                     "playSound":[{"soundRes":"s2"}]}]}},
        {"skillCode":"E","visual":{}},
        {"skillCode":"X"}])");
    EXPECT_EQ(SkillConfig::getSkillEffectList("S"), (Strings{"A", "B", "M", "N"}))
        << "per point: effects, then projectiles with their arrival effects";
    EXPECT_EQ(SkillConfig::getSkillSoundResList("S"), (Strings{"s1", "s2"})) << "sex resources are not listed";
    // A registered skill without points answers with an empty list. Only an unregistered code
    // answers nullopt, so callers can tell the two apart.
    for (const char* code : {"E", "X"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(SkillConfig::getSkillEffectList(code), Strings{});
        EXPECT_EQ(SkillConfig::getSkillSoundResList(code), Strings{});
    }
    EXPECT_EQ(SkillConfig::getSkillEffectList("nothing"), std::nullopt);
    EXPECT_EQ(SkillConfig::getSkillSoundResList("nothing"), std::nullopt);
}

TEST_F(SkillConfigTest, PointsAreParsedOnceIntoTypedKeys)
{
    // The three points differ in their time: a number, a number written as text, and none. The
    // last must come out as nullopt and not as 0, which would be a valid time.
    init(R"([{"skillCode":"S","visual":{"cast":[
        {"timeP":20,"effect":[{"effCode":"A"}],"playSound":[],"addBuff":1,"numberEffect":{"damageNumber":30}},
        {"timeP":"60","numberEffect":{"damageNumber":"x","healthNumber":40}},
        {"numberEffect":{"damageNumber":70}}]}}])");
    const auto record = SkillConfig::getSkillConfig("S");
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->cast.size(), 3u);
    const SkillPoint& first = record->cast[0];
    ASSERT_EQ(first.keys.size(), 5u);
    // Keys keep the order of the JSON object. The kind depends on the value as well as the name:
    // playSound is Other here because its list is empty.
    const SkillKey expected[] = {SkillKey::TimeP, SkillKey::Effect, SkillKey::Other, SkillKey::Other,
                                 SkillKey::NumberEffect};
    for (std::size_t i = 0; i < first.keys.size(); ++i)
        EXPECT_EQ(first.keys[i].kind, expected[i]) << first.keys[i].name;
    EXPECT_EQ(first.keys[2].name, "playSound") << "an empty list is a key the controller does not handle";
    EXPECT_EQ(first.timeP, 20);
    EXPECT_EQ(record->cast[1].timeP, 60);
    EXPECT_EQ(record->cast[1].damageNumber, 0) << "a share that is no number hands out nothing";
    EXPECT_EQ(record->cast[2].timeP, std::nullopt);
    // Compares addresses, not values: both pointers lead into the record's own cast vector, so
    // they hold only while that vector keeps its elements in place. Health ends one point earlier
    // because the third point has no healthNumber.
    EXPECT_EQ(record->lastDamagePoint, &record->cast[2]);
    EXPECT_EQ(record->lastHealthPoint, &record->cast[1]);
    EXPECT_EQ(SkillRecord::kindOf("Effect", rapidjson::Value(1)), SkillKey::Other) << "names match exactly";
}

TEST_F(SkillConfigTest, TheNextEngineKnowsNoSkillOfTheLast)
{
    init(R"([{"skillCode":"A","castTime":100}])");
    ASSERT_NE(SkillConfig::getSkillConfig("A"), nullptr);
    // Ends the run by hand in the middle of the test, so the lookups below see the static registry
    // as a following engine would.
    kv::test::EngineRun::end();
    EXPECT_EQ(SkillConfig::getSkillConfig("A"), nullptr);
    EXPECT_EQ(SkillConfig::getSkillEffectList("A"), std::nullopt);
}

TEST_F(SkillConfigTest, AMissingTimePIsLoggedOncePerSkill)
{
    // S has three points without a usable time, spread over both phases: absent, text that is no
    // number, and an empty point. T has none and must not be logged.
    init(R"([{"skillCode":"S","visual":{"sing":[{"effect":[]}],"cast":[{"timeP":"soon"},{}]}},
             {"skillCode":"T","visual":{"cast":[{"timeP":0}]}}])");
    // Counts matching lines instead of only looking for one, since logging per point would give 3
    // here.
    const auto lines = std::count_if(log.lines().begin(), log.lines().end(),
                                     [](const std::string& line) { return line.find("timeP") != std::string::npos; });
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.contains("skill S"));
}

TEST_F(SkillConfigTest, TheDemoSkillsUseEveryHandledKey)
{
    std::ifstream in(kv::test::sourceDir() / "demo/world/content/config/skillConfig.inf", std::ios::binary);
    init(std::string(std::istreambuf_iterator<char>(in), {}));
    std::set<SkillKey> kinds;
    std::size_t skills = 0;
    for (int code = 10001; code <= 10012; ++code) {
        const auto record = SkillConfig::getSkillConfig(std::to_string(code));
        ASSERT_NE(record, nullptr) << code;
        EXPECT_FALSE(record->blockedPoint) << code;
        ++skills;
        for (const auto* phase : {&record->sing, &record->cast})
            for (const SkillPoint& point : *phase)
                for (const SkillPointKey& key : point.keys)
                    kinds.insert(key.kind);
        // The list is dereferenced unchecked below. That holds because the record was found above,
        // and a registered code always yields a list, even if empty.
        const auto effects = SkillConfig::getSkillEffectList(std::to_string(code));
        for (const std::string& effect : *effects)
            EXPECT_TRUE(effect.starts_with("E_") || effect.starts_with("P_")) << effect;
    }
    EXPECT_EQ(skills, 12u);
    // Relies on Other being the last enumerator and on values running up from 0. A kind added
    // before Other raises the expected count, so the demo table must then use the new key too.
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(SkillKey::Other) + 1) << "every key kind, an own key too";
}

} // namespace
} // namespace kv::engine
