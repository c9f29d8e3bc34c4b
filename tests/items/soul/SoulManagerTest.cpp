/*
 * Checks the soul model with no network, sound or screen behind it. SetUp loads a small table and
 * registers the model's conditions; a case then pushes notifications through check() and equips()
 * and reads back levels, costs, attributes and equips. What the model asks of the outside lands in
 * the lists of FakeSurroundings, so a refusal shows as an empty list. Sending a request does not
 * change ownership, which is why cases follow up with another notification.
 */
#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "game/player/ConditionManager.h"
#include "items/soul/SoulManager.h"
#include "net/messages/records/soul.h"
#include "net/messages/shop/soul.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestJson.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using namespace net::messages;

using kv::test::json;

struct FakeSurroundings : SoulSurroundings {
    std::vector<net::NetCommandPtr> sent;
    std::vector<std::string> sounds;
    std::vector<std::string> boxes;
    void send(const net::NetCommandPtr& command) override { sent.push_back(command); }
    void playEffectSound(std::string_view sound) override { sounds.emplace_back(sound); }
    void showMessageBox(const std::string& text) override { boxes.push_back(text); }
};

// Per-level lists start at level 1. soulLevelAttr has two rows against a maxSoulLevel of 3, which
// leaves level 3 without attributes. s1 needs 10 fragments and no condition, while s3 needs 5 and
// soul level 2, so the guards of activation can fail one at a time.
constexpr std::string_view kTable = R"({"openLevel": 10, "maxSoulLevel": 3, "maxStars": 4,
    "soulLevelExp": [100, 200, 300], "soulLevelUpCoin": [5, 6, 7], "soulExpItems": ["stoneA", "stoneB"],
    "soulEquipList": [
        {"soulEquipCode": "s1", "soulEquipName": "One", "soulEquipRank": 1, "modelId": "m1", "fragmentItemCode": "f1",
         "enableSoulEquipFragmentCount": 10},
        {"soulEquipCode": "s3", "soulEquipRank": 3, "modelId": "m3", "fragmentItemCode": "f3",
         "enableSoulEquipFragmentCount": 5, "enableSoulEquipCon": {"soulLevelGE": 2}}],
    "soulLevelAttr": [
        {"baseAttr": [{"attr": 170, "value": 10}, {"attr": 170, "value": 5}, {"attr": 140, "value": 2}],
         "eachStarAttr": [{"attr": 170, "value": 1}, {"attr": 220, "value": 3}]},
        {"baseAttr": [{"attr": 170, "value": 30}]}]})";

std::shared_ptr<SoulEquipInfo> record(const char* code, std::int32_t fragments, bool has)
{
    auto r = std::make_shared<SoulEquipInfo>();
    r->soulEquipCode = code;
    r->fragmentCount = fragments;
    r->hasSoulEquip = has;
    return r;
}

// Members are built in the order written, so env must stay above the model that is constructed
// from it.
struct SoulManagerTest : ::testing::Test {
    // The run whose tables the case fills.
    kv::test::FeatureRun<> m_caseRun;

    FakeSurroundings env;
    SoulManager model{env};
    void SetUp() override
    {
        const auto doc = json(kTable);
        model.initConfig(&doc);
        model.regCondition();
        // _%0_ is replaced by the required value, so a failed soulLevelGE of 2 reads "soul 2". A
        // condition without a template here, such as soulEquipFragmentLE, is expected to fail with
        // an empty detail.
        ui::DiversityManager::init(std::make_shared<rapidjson::Document>(
            json(R"({"Condition": {"soulLevelGE": "soul _%0_", "hasAnySoulEquip": "any", "soulEquipFragmentGE": "frag",
                     "enableSoulCountGE": "count _%0_"}})")));
    }
    // Each call states the whole soul state. Leaving out used sends an empty code, which takes off
    // whatever was worn, so a case that wants s1 kept on must name it again.
    void check(std::int32_t level, std::int32_t star, std::int32_t exp = 0, const char* used = "")
    {
        SoulCheckNotify n;
        n.soulLevel = level;
        n.starLevel = star;
        n.soulExp = exp;
        n.usedSoulEquipCode = used;
        model.onSoulCheck(n);
    }
    void equips(std::vector<std::shared_ptr<SoulEquipInfo>> list)
    {
        SoulEquipCheckNotify n;
        n.soulEquips = std::move(list);
        model.onSoulEquipCheck(n);
    }
};

TEST_F(SoulManagerTest, StarChangesSoundOnlyFromALitStar)
{
    struct Case {
        std::int32_t from, to;
        bool sound;
    };
    // A change sounds when the old star count is above zero, up or down: 3 to 4 and 4 to 0 do, 0
    // to 3 starts with nothing lit, and 4 to 4 is no change.
    const Case cases[] = {{0, 3, false}, {3, 4, true}, {4, 0, true}, {4, 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        check(1, c.from);
        env.sounds.clear();
        check(1, c.to);
        EXPECT_EQ(env.sounds.size(), c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_EQ(env.sounds.front(), SoulManager::COMMON_SOULUI_STARLEVEL);
        }
        EXPECT_EQ(model.starLevel(), c.to);
    }
}

TEST_F(SoulManagerTest, PerLevelListsCountFromOne)
{
    struct Case {
        std::int32_t lv, exp, coin;
    };
    // A level reads entry level minus 1, so level 3 gives 300 and 7. Levels 0, -1 and 4 fall
    // outside the three entries and give 0.
    const Case cases[] = {{0, 0, 0}, {-1, 0, 0}, {4, 0, 0}, {3, 300, 7}, {1, 100, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lv);
        EXPECT_EQ(model.getSoulUpNeedExp(c.lv), c.exp);
        EXPECT_EQ(model.getSoulUpNeedCoin(c.lv), c.coin);
    }
    EXPECT_EQ(model.maxSoulLevel(), 3);
    EXPECT_EQ(model.maxStarLevel(), 4);
    EXPECT_EQ(model.openLevel(), 10);
    EXPECT_EQ(model.soulExpItems(), (std::vector<std::string>{"stoneA", "stoneB"}));
}

TEST_F(SoulManagerTest, AttributesAddBaseOnceAndStarsPerStar)
{
    // Null means there is no attribute row: level 0 lies before the first and level 3 after the
    // second.
    EXPECT_EQ(model.getSoulAttrConfig(0), nullptr);
    EXPECT_EQ(model.getSoulAttrObj(0, 2), nullptr);
    EXPECT_EQ(model.getSoulAttrObj(3, 0), nullptr);
    const auto star0 = model.getSoulAttrObj(1, 0);
    ASSERT_NE(star0, nullptr);
    // Repeated base entries add up, 10 + 5 = 15 for 170. Attribute 220 comes from the star list
    // alone and still gets a key at zero stars. Three stars then make 15 + 3 = 18 and 3 * 3 = 9.
    EXPECT_EQ(*star0, (SoulManager::AttrMap{{"170", 15}, {"140", 2}, {"220", 0}}));
    const auto star3 = model.getSoulAttrObj(1, 3);
    EXPECT_EQ(*star3, (SoulManager::AttrMap{{"170", 18}, {"140", 2}, {"220", 9}}));
    EXPECT_EQ(*model.getSoulAttrObj(2, 4), (SoulManager::AttrMap{{"170", 30}}));
}

TEST_F(SoulManagerTest, EquipRecordsUpdateInPlaceAndStay)
{
    equips({record("s1", 3, false), record("s3", 1, false)});
    const auto kept = model.getSoulEquipInfo("s1");
    equips({record("s1", 10, true)});
    // The record must be updated in place, since a holder such as kept would otherwise go on
    // showing 3 fragments.
    EXPECT_EQ(model.getSoulEquipInfo("s1"), kept);
    EXPECT_EQ(kept->fragmentCount, 10);
    EXPECT_TRUE(model.hasSoulEquip("s1"));
    EXPECT_EQ(model.getSoulEquipFragmentCount("s3"), 1);
    EXPECT_EQ(model.getSoulEquipFragmentCount("nope"), 0);
    EXPECT_EQ(model.getSoulEquipModelId("s3"), "m3");
    EXPECT_EQ(model.getSoulEquipFragmentItemCode("nope"), "");
    EXPECT_EQ(model.soulEquipOfFragment("f3"), "s3");
}

TEST_F(SoulManagerTest, ANewSoulIsOneWhoseFragmentsJustSuffice)
{
    struct Case {
        const char* code;
        std::int32_t fragments;
        bool has, isNew;
    };
    // s1 needs 10 fragments; "gone" has a record but no table row, so it needs none.
    const Case cases[] = {{"s1", 9, false, false},
                          {"s1", 10, false, true},
                          {"s1", 12, false, true},
                          {"s1", 10, true, false},
                          {"gone", 0, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.fragments) + (c.has ? " owned" : ""));
        // Each round updates the record left by earlier rounds, so ownership has to be sent every
        // time.
        equips({record(c.code, c.fragments, c.has)});
        EXPECT_EQ(model.checkIsNewSoul(c.code), c.isNew);
    }
    EXPECT_FALSE(model.checkIsNewSoul("s3")) << "no record";
    EXPECT_FALSE(model.checkIsNewSoul("f1")) << "a fragment's item code is no soul equip";
}

TEST_F(SoulManagerTest, WearAndActivateGuardThemselves)
{
    check(1, 0, 0, "s1");
    equips({record("s1", 0, true), record("s3", 4, false), record("orphan", 50, false)});
    model.useSoulEquip("s1"); // already worn
    model.useSoulEquip("s3"); // not activated
    model.useSoulEquip("nope");
    EXPECT_TRUE(env.sent.empty());
    EXPECT_FALSE(model.enableSoulEquip("s1", true)); // already activated
    EXPECT_FALSE(model.enableSoulEquip("s3", true)); // too few fragments: no message
    EXPECT_FALSE(model.enableSoulEquip("orphan", true)); // no table row
    EXPECT_FALSE(model.enableSoulEquip("nope", true));
    EXPECT_TRUE(env.boxes.empty());
    // With 5 of 5 fragments only the level condition still blocks s3, 1 against the needed 2. The
    // second argument decides whether that refusal opens a message box.
    equips({record("s3", 5, false)});
    EXPECT_FALSE(model.enableSoulEquip("s3", false)); // soulLevelGE 2 fails, no tips
    EXPECT_TRUE(env.boxes.empty());
    EXPECT_FALSE(model.enableSoulEquip("s3", true));
    EXPECT_EQ(env.boxes, (std::vector<std::string>{"soul 2"}));
    EXPECT_TRUE(env.sent.empty());
    check(2, 0, 0, "s1");
    EXPECT_TRUE(model.enableSoulEquip("s3", true));
    ASSERT_EQ(env.sent.size(), 1u);
    const auto* request = dynamic_cast<const SoulEquipGetRequest*>(env.sent[0].get());
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->soulEquipCode, "s3");
    EXPECT_EQ(model.hasSoulEquip("s3"), false); // the server's notification activates it
    // s1 is still worn here, so this sends nothing; the second command comes from the call after
    // s1 is taken off.
    model.useSoulEquip("s1");
    check(2, 0, 0, "");
    model.useSoulEquip("s1");
    ASSERT_EQ(env.sent.size(), 2u);
    EXPECT_EQ(dynamic_cast<const SoulEquipUseRequest&>(*env.sent[1]).soulEquipCode, "s1");
}

TEST_F(SoulManagerTest, ClearAllLeavesLevelOne)
{
    check(5, 3, 40, "s1");
    equips({record("s1", 3, true)});
    model.clearAll();
    EXPECT_EQ(model.soulLevel(), 1);
    EXPECT_EQ(model.starLevel(), 0);
    EXPECT_EQ(model.soulExp(), 0);
    EXPECT_EQ(model.usedSoulEquipCode(), "");
    EXPECT_EQ(model.getSoulEquipInfo("s1"), nullptr);
    // clearAll drops the records but keeps the table, so the config is still found.
    EXPECT_NE(model.getSoulEquipConfig("s1"), nullptr);
}

TEST_F(SoulManagerTest, ConditionsAnswerFromTheModel)
{
    check(2, 1, 0, "s1");
    equips({record("s1", 4, true), record("s3", 2, false), record("orphan", 0, true)});
    struct Case {
        const char* name;
        const char* value;
        bool result;
        const char* detail;
    };
    // Requiring all of an empty list holds, requiring any of it fails. A code without a record
    // counts 0 fragments, so nope passes a need of 0 and fails 1. In the failing
    // soulEquipFragmentLE case s1 passes with 4 of 4, but s3 has 2 against a limit of 1, and one
    // miss fails the whole condition.
    const Case cases[] = {
        {"soulLevelLE", "2", true, ""},
        {"soulLevelGE", "3", false, "soul 3"},
        {"soulLevelGE", "2", true, ""},
        {"isUsingSoulCode", R"("s1")", true, ""},
        {"isNotUsingSoulCode", R"("s3")", true, ""},
        {"hasSoulEquips", "[]", true, ""},
        {"hasSoulEquips", "null", true, ""},
        {"hasSoulEquips", R"(["s1", "s3"])", false, ""},
        {"hasAnySoulEquip", "[]", false, "any"},
        {"hasAnySoulEquip", R"(["s3", "s1"])", true, ""},
        {"soulEquipFragmentGE", R"({"nope": 0})", true, ""},
        {"soulEquipFragmentGE", R"({"nope": 1})", false, "frag"},
        {"soulEquipFragmentGE", "{}", true, ""},
        {"soulEquipFragmentLE", R"({"s1": 4, "s3": 1})", false, ""},
        {"soulEquipFragmentLE", "null", true, ""},
        // The orphan record is activated but the table does not list it.
        {"enableSoulCountGE", "2", false, "count 2"},
        {"enableSoulCountLE", "1", true, ""},
        {"unknownSoulName", "1", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        const auto value = json(c.value);
        const auto answer = game::ConditionManager::checkCondition(c.name, value);
        if (std::string_view(c.name) == "unknownSoulName") {
            // The manager's answer is left unread for this name; the case is about what the model
            // itself returns for a name it does not know.
            const auto direct = model.soulConditionFun(c.name, value);
            EXPECT_FALSE(direct.result);
            EXPECT_EQ(direct.failDetail, "");
            continue;
        }
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->result, c.result);
        EXPECT_EQ(answer->failDetail, c.detail);
    }
    // The list above asked about s3 while s1 was worn; this asks about s1 with nothing worn.
    check(2, 1, 0, "");
    const auto code = json(R"("s1")");
    EXPECT_TRUE(model.soulConditionFun("isNotUsingSoulCode", code).result);
}

} // namespace
} // namespace kv::items
