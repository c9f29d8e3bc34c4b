/*
 * Plays small battles written as JSON text, frame by frame, and checks what skill steps do to
 * energy, hit points, the pace of time and the numbers on screen. skillStep() writes one step,
 * play() joins steps with the fixed teams and starts the battle, and runUntil() then advances it
 * until a given state is reached. Results are read through static calls on BattleManager,
 * BattlePointControlSkill, JugglerManager and HeapNumberEffect, so all battles of a case share
 * that state. A case that plays several battles therefore disposes of each before starting the
 * next.
 */
#include "battle/playback/steps/BattlePointControlSkill.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "battle/config/BattleTables.h"
#include "battle/config/BuffManager.h"
#include "battle/config/MonsterManager.h"
#include "battle/playback/BattleController.h"
#include "battle/playback/BattleEnvironment.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleMap.h"
#include "battle/playback/BattleSession.h"
#include "battle/roles/HeapNumberEffect.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/KvMapLayer.h"
#include "engine/map/KvSkillServices.h"
#include "engine/map/MapManager.h"
#include "engine/skill/SkillConfig.h"
#include "game/map/GameRole.h"
#include "scene/display/Quad.h"
#include "tests/battle/BattleSessionFixture.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"

namespace kv::battle {
namespace {

// Skills of the tests: numbers split 30/70 or in thirds, a link point half-way, a plain one-number skill.
constexpr const char* kSkills = R"([
    {"skillCode":"S2","castTime":1000,"visual":{"cast":[
        {"timeP":20,"numberEffect":{"target":"target","damageNumber":30}},
        {"timeP":80,"numberEffect":{"target":"target","damageNumber":70}}]}},
    {"skillCode":"S3","castTime":900,"visual":{"cast":[
        {"timeP":10,"numberEffect":{"target":"target","damageNumber":33}},
        {"timeP":40,"numberEffect":{"target":"target","damageNumber":33}},
        {"timeP":70,"numberEffect":{"target":"target","damageNumber":33}}]}},
    {"skillCode":"L","castTime":1000,"visual":{"cast":[
        {"timeP":10,"numberEffect":{"target":"target","damageNumber":100}},
        {"timeP":50,"skillJunction":0}]}},
    {"skillCode":"P","castTime":500,"visual":{"cast":[
        {"timeP":50,"numberEffect":{"target":"target","damageNumber":100}}]}}])";

// A fragment without outer braces; play() adds them. Role a starts at 100 of 1000 hp, which leaves
// room for the largest heal here, 300. Role m is the sole enemy, so a total of 1000 kills the last
// one, and its roleId has to match the monsterCode configured in the fixture.
constexpr const char* kTeams =
    R"("leftTeam":{"teamMember":[{"id":"a","roleType":0,"maxHp":1000,"hp":100,"seat":0},
                                 {"id":"b","roleType":0,"maxHp":1000,"hp":1000,"seat":1},
                                 {"id":"c","roleType":0,"maxHp":1000,"hp":1000,"seat":2}]},
       "rightTeam":{"teamMember":[{"id":"m","roleType":2,"roleId":"slime","maxHp":1000,"hp":1000}]})";

// The two extras are spliced in right after a finished value, so each must begin with its own
// comma. extra lands in the step object (energy costs and gains), skillExtra inside skillInfo
// (suckBlood, junctionIndex). The target is fixed to m.
std::string skillStep(const std::string& actor, const std::string& code, std::int32_t damage,
                      const std::string& extra = "", const std::string& skillExtra = "")
{
    return R"({"battlePointType":1,"pointTarget":")" + actor + R"(")" + extra + R"(,"skillInfo":{"skillCode":")" +
           code + R"(")" + skillExtra + R"(,"targets":[{"skillTarget":"m","skillDamageNumber":)" +
           std::to_string(damage) + "}]}}";
}

class SkillStepTest : public kv::test::BattleSessionFixture<BattleEnvironment> {
protected:
    // Map, monsters and skills are configured before the session starts. The parsed documents are
    // stored in members rather than locals, so the pointer and reference handed to the configs
    // stay valid after the constructor returns.
    SkillStepTest()
        : BattleSessionFixture(16, 20000)
    {
        fixture.addMapConfig("m00", kv::test::kBattleSeats);
        monsters = base::JSONUtil::parseOwned(R"([{"monsterCode":"slime","modelId":"mon_slime","hp":1000}])");
        MonsterManager::initConfig(monsters.get());
        skills = base::JSONUtil::parseOwned(kSkills);
        engine::SkillConfig::init(*skills);
        engine::SkillConfig::installSkillServices();
        startSession();
    }
    // A failed ASSERT in here leaves play() but not the calling test, which then runs on without a
    // started battle. On return the battle is playing and none of its steps has been waited for.
    void play(const std::vector<std::string>& steps)
    {
        std::string list;
        for (const auto& s : steps)
            list += (list.empty() ? "" : ",") + s;
        auto doc = base::JSONUtil::parseOwned(std::string("{") + kTeams + R"(,"battleInfo":[)" + list + "]}");
        ASSERT_TRUE(doc);
        BattleManager::onPlayBattle(BattleRecord::createFromConfig(*doc, nullptr));
        BattleManager::setBattleSpeed(1);
        // The battle starts itself behind its loading screen; steps begin at the next tick.
        ASSERT_TRUE(runUntil([] { return BattleManager::currentBattleMap() && controller()->isPlaying(); }, 5000, 10));
    }
    // Dereferences the current map unchecked, so test currentBattleMap() first wherever the battle
    // may be gone, as ended() does with the order of its two conditions.
    static battle::BattleController* controller() { return BattleManager::currentBattleMap()->battleController(); }
    static game::GameRole& role(const char* id) { return *BattleManager::getBattleRoleById(id); }
    static const BattleHudState& hud() { return BattleManager::defaultHud(); }
    static bool ended() { return !BattleManager::currentBattleMap() || !controller()->isPlaying(); }
    // Null while the background carries no mask. The layer owns the quad, so fetch it anew after
    // each frame instead of keeping the pointer.
    static scene::Quad* mask() { return BattleManager::currentBattleMap()->bgLayer()->layerMask().get(); }
};

TEST_F(SkillStepTest, TheEnergyCostIsTakenOnceWhileTheActorIsBusyAndTheGainAtTheEnd)
{
    play({skillStep("a", "P", 100, R"(,"energyRemoveL":2,"energyAddL":1)")});
    // An actor on its way back cannot begin its skill. The ten frames give a cost charged on each
    // attempt the chance to show up as more than the single 2.
    role("a").setRoleFettle(game::GameRoleFettle::MOVE_BACK);
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(hud().left().energy, -2);
    EXPECT_EQ(role("m").hp(), 1000) << "the skill waits for its actor to stand by";
    role("a").setRoleFettle(game::GameRoleFettle::STAND_BY);
    ASSERT_TRUE(runUntil(ended));
    // The gain arrives with the end of the skill: -2 + 1 = -1. The HUD's energy may be negative,
    // as nothing clamps it at zero.
    EXPECT_EQ(hud().left().energy, -1);
    EXPECT_EQ(role("m").hp(), 900);
    EXPECT_EQ(hud().left().hits, 1) << "one hit per damage point";
}

TEST_F(SkillStepTest, SuckBloodIsSplitByTheNumberPointsAndThePartsAddUpToTheTotal)
{
    struct Case {
        const char* skill;
        std::int32_t suck;
        std::vector<std::int32_t> heals;
    };
    // S2 splits 300 by 30 and 70 percent into 90 and 210. For S3, 33 percent of 10 gives 3 twice,
    // and the last point takes what is left, 10 - 6 = 4, so rounding loses nothing.
    const Case cases[] = {{"S2", 300, {90, 210}}, {"S3", 10, {3, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        play({skillStep("a", c.skill, 100, "", R"(,"suckBlood":)" + std::to_string(c.suck))});
        std::vector<std::int32_t> heals;
        std::int32_t last = role("a").hp();
        // Hit points are compared at every check, so each heal appears as one difference. This
        // relies on the number points lying in different frames; for S2 they are at 200 and 800 ms
        // of the cast.
        ASSERT_TRUE(runUntil([&] {
            if (role("a").hp() != last)
                heals.push_back(role("a").hp() - last);
            last = role("a").hp();
            return ended();
        }));
        EXPECT_EQ(heals, c.heals);
        BattleManager::clearAndDisposeBattle();
    }
}

TEST_F(SkillStepTest, APaidLinkSlowsTimeDarkensTheMapAndClearsItAfterASecond)
{
    // L reaches its junction 0 half-way through the cast, and junctionIndex 0 selects it. The
    // energy cost on the following step is what makes the link a paid one.
    play({skillStep("a", "L", 100, "", R"(,"junctionIndex":0)"), skillStep("b", "P", 50, R"(,"energyRemoveL":2)")});
    ASSERT_TRUE(runUntil([] { return BattlePointControlSkill::isJunction(); }));
    EXPECT_DOUBLE_EQ(engine::JugglerManager::controlTimeMultipleValue(), 0.02);
    EXPECT_EQ(hud().energyEffects(), 1);
    ASSERT_NE(mask(), nullptr);
    EXPECT_DOUBLE_EQ(mask()->alpha(), 0.8);
    EXPECT_EQ(BattlePointControlSkill::skillContNum(), 1);
    ASSERT_TRUE(runUntil([] { return mask() == nullptr; }));
    EXPECT_DOUBLE_EQ(engine::JugglerManager::controlTimeMultipleValue(), 1.0);
}

TEST_F(SkillStepTest, AnUnpaidLinkSlowsTimeToATenthForAShortWhile)
{
    play({skillStep("a", "L", 100, "", R"(,"junctionIndex":0)"), skillStep("b", "P", 50)});
    ASSERT_TRUE(runUntil([] { return BattlePointControlSkill::isJunction(); }));
    EXPECT_DOUBLE_EQ(engine::JugglerManager::controlTimeMultipleValue(), 0.1);
    // The slow-down starts at 800 ms and is read just after the link, so some of it may already
    // have run off; hence a range instead of an exact value.
    EXPECT_LE(engine::JugglerManager::controlTimeMS(), 800);
    EXPECT_GT(engine::JugglerManager::controlTimeMS(), 700);
    EXPECT_EQ(hud().energyEffects(), 0);
    ASSERT_TRUE(runUntil(ended));
    EXPECT_EQ(role("m").hp(), 850);
}

TEST_F(SkillStepTest, ThreeHeroesChainAndTheTotalSumsTheChain)
{
    play({skillStep("a", "L", 100, "", R"(,"junctionIndex":0)"), skillStep("b", "L", 200, "", R"(,"junctionIndex":0)"),
          skillStep("c", "P", 300)});
    std::vector<std::int32_t> counts;
    ASSERT_TRUE(runUntil([&] {
        // Records changes, not frames, so equal readings in a row collapse into one entry. Three
        // skills have two links between them, giving 0, 1, 2; a reset before the end would add a
        // fourth entry.
        if (counts.empty() || counts.back() != BattlePointControlSkill::skillContNum())
            counts.push_back(BattlePointControlSkill::skillContNum());
        // The end of the battle and the total are separate events, so both are awaited. The total
        // is 100 + 200 + 300 = 600.
        return ended() && BattlePointControlSkill::heapTotle();
    }));
    EXPECT_EQ(counts, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(BattlePointControlSkill::heapTotleDamage(), 600);
    EXPECT_EQ(BattlePointControlSkill::heapTotle()->parent(), &role("c")) << "the total stands over the last link";
}

TEST_F(SkillStepTest, TheLastSkillKillingTheLastEnemyShowsTheKoOnceAtItsFinalNumber)
{
    play({skillStep("a", "S2", 1000)});
    // The first number is 30 percent of 1000, leaving 700. The remaining 700 falls at the second
    // point, and the KO must not show before then.
    ASSERT_TRUE(runUntil([] { return role("m").hp() < 1000; }));
    EXPECT_EQ(role("m").hp(), 700);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(hud().koShown(), 0) << "not before the enemy's total is reached";
    ASSERT_TRUE(runUntil([] { return hud().koShown() > 0; }));
    EXPECT_TRUE(role("m").isDying());
    EXPECT_DOUBLE_EQ(engine::JugglerManager::controlTimeMultipleValue(), 0.01);
    ASSERT_TRUE(runUntil(ended));
    EXPECT_EQ(hud().koShown(), 1);
}

TEST_F(SkillStepTest, TearingTheBattleDownLeavesNoSlowMotionBehind)
{
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::function<bool()> when;
    };
    const Case cases[] = {
        {"link",
         {skillStep("a", "L", 100, "", R"(,"junctionIndex":0)"), skillStep("b", "P", 50, R"(,"energyRemoveL":2)")},
         [] { return BattlePointControlSkill::isJunction(); }},
        // Torn down between the final number and the KO it schedules.
        {"ko", {skillStep("a", "S2", 1000)}, [] { return role("m").hp() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c.steps);
        ASSERT_TRUE(runUntil(c.when));
        BattleManager::clearAndDisposeBattle();
        // Frames after the teardown give any delayed call that survived it time to fire, so a late
        // KO or a returning slow-down would be caught.
        for (int i = 0; i < 30; ++i)
            frame();
        EXPECT_DOUBLE_EQ(engine::JugglerManager::controlTimeMultipleValue(), 1.0);
        EXPECT_EQ(hud().koShown(), 0);
        EXPECT_TRUE(HeapNumberEffect::shown()->empty());
    }
}

TEST_F(SkillStepTest, ASkipPastALinkSetsThePaceBackAndClearsTheMask)
{
    play({skillStep("a", "L", 100, "", R"(,"junctionIndex":0)"), skillStep("b", "S2", 50, R"(,"energyRemoveL":2)"),
          R"({"battlePointType":16,"waveCount":2})"});
    ASSERT_TRUE(runUntil([] { return BattlePointControlSkill::isJunction(); }));
    controller()->addActivityCount();
    // No frame runs between the skip and these checks: pace and mask must be restored inside
    // addActivityCount() itself.
    EXPECT_DOUBLE_EQ(engine::JugglerManager::controlTimeMultipleValue(), 1.0);
    EXPECT_EQ(mask(), nullptr);
}

TEST_F(SkillStepTest, ShownNumbersAreReplacedPerRoleAndLeaveTheirTableWhenDisposed)
{
    play({skillStep("a", "S2", 500)});
    ASSERT_TRUE(runUntil([] { return HeapNumberEffect::shown()->contains("m"); }));
    // Holding a shared pointer keeps the first number alive after its replacement. Its parent can
    // still be read, and no new object can take its address and pass for it in the comparison
    // below.
    const std::shared_ptr<HeapNumberEffect> first = HeapNumberEffect::shown()->at("m");
    EXPECT_GT(first->numberText()->scaleX(), 1.9) << "a new number starts at twice its size";
    ASSERT_TRUE(runUntil(
        [&] { return HeapNumberEffect::shown()->contains("m") && HeapNumberEffect::shown()->at("m") != first; }));
    EXPECT_EQ(first->parent(), nullptr) << "the newer number replaces the older one";
    EXPECT_GE(HeapNumberEffect::keptCount(), 1u) << "the older one waits to be shown again";
    ASSERT_TRUE(runUntil([] { return HeapNumberEffect::shown()->empty(); }));
}

} // namespace
} // namespace kv::battle
