// The skill timeline on creatures standing on a map: phases and points, events, numbers, projectiles and the
// map's reactions, stepped by hand (the creature's step and the effect juggler).
#include "engine/skill/SkillController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>

#include "base/LooseJson.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/KvCreature.h"
#include "engine/map/KvMap.h"
#include "engine/map/KvMapLayer.h"
#include "engine/skill/SkillConfig.h"
#include "engine/skill/SkillControlEvent.h"
#include "engine/sound/GameSoundManager.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

using Strings = std::vector<std::string>;

// A battle role: records its hooks.
class Role : public KvCreature {
public:
    Role(Strings& log, std::int32_t sex)
        : KvCreature("body")
        , m_log(log)
    {
        setSex(sex);
    }
    // Writes the value as text, so a list leaves nothing after the equals sign. Sharing one log
    // with the listeners makes the order of hook and events visible.
    void onSkillControl(std::string_view controlName, const base::JsonValue& controlObj) override
    {
        m_log.push_back("hook " + std::string(controlName) + "=" + base::loose::toText(&controlObj));
    }
    void onSkillDone() override { m_log.push_back("done"); }

private:
    // A reference to the fixture's log, which therefore has to outlive the role.
    Strings& m_log;
};

// Nothing here runs by itself. A test starts a skill on the caster and moves it on with
// advanceTime in seconds, while the controller counts in milliseconds. Launched projectiles follow
// the effect juggler instead and need their own steps.
class SkillControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SkillConfig::installSkillServices();
        // The parsed table is a temporary that is gone at the end of this statement. It defines
        // "fx", the one effect code the skills below refer to.
        KvEffectManager::init(*base::JSONUtil::parseOwned(R"([
            {"effectCode":"fx","effectImages":[{"textureRes":"fx/a","transTimePoint":[
                {"timeMS":0,"timeLimit":300},{"timeMS":300}]}]}])"));
        fixture.addMapConfig("arena", R"({"mapWidth":2000,"mapHeight":768})");
        map = KvMap::create("arena");
        caster = role("caster", 100, 400, 0);
        first = role("t1", 500, 400, 1);
        second = role("t2", 600, 420, 1);
    }
    void TearDown() override
    {
        // Goes over pointers to the members because a test may have reset one of them, as the test
        // of repeated launches does with the first target. Creatures are destroyed before the map
        // they stand on.
        for (auto* creature : {&caster, &first, &second}) {
            if (*creature)
                (*creature)->destroy();
        }
        map->destroy();
    }
    std::shared_ptr<Role> role(const std::string& id, double x, double y, std::int32_t sex)
    {
        auto creature = std::make_shared<Role>(log, sex);
        creature->init();
        creature->setId(id);
        creature->setRootPX(x);
        creature->setRootPY(y);
        map->addGamePlayer(*creature);
        return creature;
    }
    // Registers one skill "S" with the given sing and cast lists.
    std::shared_ptr<const SkillRecord> skill(const std::string& sing, const std::string& cast,
                                             const std::string& code = "S")
    {
        // The lists are pasted in as raw JSON, so both must be complete arrays, "[]" at the least.
        // A second call adds to the registry: a test can register S, then T, and still use S.
        auto doc = base::JSONUtil::parseOwned(R"([{"skillCode":")" + code + R"(","visual":{"sing":)" + sing +
                                              R"(,"cast":)" + cast + "}}]");
        EXPECT_TRUE(doc);
        SkillConfig::init(*doc);
        return SkillConfig::getSkillConfig(code);
    }
    // Asks the caster anew on each call, so it follows a caster that was replaced. A destroyed
    // caster has no controller, and the result must not be used then.
    SkillController& controller() { return *static_cast<SkillController*>(caster->skillController()); }
    // Logs every event: "Other k", "Control k", "Number t1 d/heap h/heap", "Complete".
    void listen()
    {
        for (std::string_view type : {SkillControlEvent::SKILL_CONTROL_OTHER, SkillControlEvent::SKILL_CONTROL,
                                      SkillControlEvent::NUMBER_EFFECT, SkillControlEvent::COMPLETE}) {
            // The listeners belong to the controller the caster has at this moment; a caster
            // created later needs its own listen call.
            controller().addEventListener(
                type, scene::Listener::wrap([this](scene::Event& e) {
                    auto& event = static_cast<SkillControlEvent&>(e);
                    if (event.type() == SkillControlEvent::NUMBER_EFFECT) {
                        // The number before each slash is what this point shows, the one after it
                        // the running total for that target.
                        log.push_back("Number " + event.numberTarget->id() + " " + std::to_string(event.damageNumber) +
                                      "/" + std::to_string(event.heapDamageNumber) + " " +
                                      std::to_string(event.healthNumber) + "/" +
                                      std::to_string(event.heapHealthNumber));
                    } else if (event.type() == SkillControlEvent::COMPLETE) {
                        // Read inside the listener on purpose: the target list is dropped once
                        // completion has been announced.
                        log.push_back("Complete targets=" + std::to_string(controller().skillTarget().size()));
                    } else {
                        const bool control = event.type() == SkillControlEvent::SKILL_CONTROL;
                        // The time key is announced as a control event as well. Leaving it out
                        // keeps the expected logs to the keys under test.
                        if (control && event.controlName == "timeP")
                            return;
                        std::string line = (control ? "Control " : "Other ") + event.controlName;
                        // These two numbers are sums over all targets, unlike those of the Number
                        // lines, which are for one target.
                        if (control && event.controlName == "numberEffect")
                            line += " " + std::to_string(event.damageNumber) + " " + std::to_string(event.healthNumber);
                        log.push_back(line);
                    }
                }));
        }
    }
    // Only the lines that start with `prefix`.
    Strings only(const std::string& prefix) const
    {
        Strings out;
        for (const std::string& line : log)
            if (line.starts_with(prefix))
                out.push_back(line);
        return out;
    }
    // Counts what lies on the map's upper effect layer, which is where launched projectiles
    // appear.
    std::int32_t upper() const { return map->effectConUp()->numChildren(); }

    test::MapFixture fixture;
    platform::LogCapture capture;
    // Declared before the roles that refer to it, so it is destroyed after them.
    Strings log;
    std::shared_ptr<KvMap> map;
    std::shared_ptr<Role> caster;
    std::shared_ptr<Role> first;
    std::shared_ptr<Role> second;
    GameSound sound;
};

TEST_F(SkillControllerTest, IdleBeforeTheFirstStartAndStoppedAfterCompletion)
{
    listen();
    EXPECT_FALSE(controller().isCompleted());
    // Time passing without a skill must not move the phase from -1 or count as completion.
    caster->advanceTime(0.1);
    EXPECT_EQ(controller().skillPhase(), -1);
    controller().startSkill(std::shared_ptr<const SkillRecord>(), first.get());
    EXPECT_EQ(controller().skillPhase(), -1) << "no configuration: not even a reset";

    caster->useSkill("S", first.get(), 100, 100);
    EXPECT_EQ(controller().skillPhase(), -1) << "an unknown code does nothing";
    skill("[]", "[]");
    caster->useSkill("S", first.get(), 100, 100);
    EXPECT_EQ(controller().skillPhase(), 1);
    // Each phase lasts 100 ms and each step 110 ms, so the first step ends the sing phase and the
    // second the cast. The third finds a finished skill and must not add a second "done" or
    // "Complete".
    for (int i = 0; i < 3; ++i)
        caster->advanceTime(0.11);
    EXPECT_TRUE(controller().isCompleted());
    EXPECT_EQ(log, (Strings{"done", "Complete targets=1"})) << "completion listeners still see the targets";
    EXPECT_FALSE(controller().hasTargetList());
}

TEST_F(SkillControllerTest, PointsFireAtTheirShareOfThePhaseAndTheSingRestIsDropped)
{
    listen();
    skill(R"([{"timeP":20,"p20":1},{"timeP":40,"p40":1},{"timeP":60,"p60":1},{"timeP":80,"p80":1},
              {"timeP":100,"p100":1},{"timeP":120,"p120":1},{"timeP":130,"p130":1}])",
          R"([{"timeP":0,"c0":1}])");
    // With a sing time of 500 ms, each step of 100 ms is 20 percent, which lines the points up
    // with the steps.
    caster->useSkill("S", first.get(), 500, 300);
    const Strings fired[] = {{"Other p20"}, {"Other p40"},  {"Other p60"},
                             {"Other p80"}, {"Other p100"}, {"Other p120"}};
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step + 1);
        log.clear();
        caster->advanceTime(0.1);
        // After five steps the elapsed time equals the phase time, yet the phase goes on: it ends
        // only when the time goes beyond it. The sixth step therefore reaches 120 percent and
        // still fires p120, while p130 is dropped with the rest of the phase.
        EXPECT_EQ(controller().lastPercent(), 20 * (step + 1));
        EXPECT_EQ(only("Other"), fired[step]);
    }
    EXPECT_EQ(controller().skillPhase(), 2) << "the 600 ms step ended the sing phase";
    EXPECT_EQ(controller().currentTimeMS(), 0) << "the 100 ms beyond it are not carried";
    EXPECT_EQ(controller().currentPhaseTimeMS(), 300);
    log.clear();
    // The cast's zero point did not fire in the step that ended the sing phase; it takes a step of
    // its own.
    caster->advanceTime(0.05);
    EXPECT_EQ(only("Other"), Strings{"Other c0"});
}

TEST_F(SkillControllerTest, APhaseOfNoTimeFiresOnlyItsZeroPoints)
{
    listen();
    auto record = skill(R"([{"timeP":0,"s0":1},{"timeP":10,"s10":1}])", R"([{"timeP":0,"c0":1},{"timeP":50,"c50":1}])");
    controller().startSkill(record, first.get()); // sing 0 ms, cast 1000 ms
    // A share of zero milliseconds cannot be computed, so the percentage stays at 0 however long
    // the step is, and s10 is never reached.
    caster->advanceTime(0.1);
    EXPECT_EQ(only("Other"), Strings{"Other s0"});
    EXPECT_EQ(controller().skillPhase(), 2);
    log.clear();
    caster->advanceTime(0.1);
    EXPECT_EQ(only("Other"), Strings{"Other c0"}) << "cast points are looked at from the step after";

    log.clear();
    // Times passed here replace those of the record. The step of 150 ms is 150 percent of the sing
    // phase and fires both of its points; the cast of no time then fires only c0.
    controller().startSkill(record, first.get(), 100, 0);
    caster->advanceTime(0.15);
    caster->advanceTime(0.01);
    EXPECT_EQ(only("Other"), (Strings{"Other s0", "Other s10", "Other c0"}));
    EXPECT_TRUE(controller().isCompleted()) << "a cast of no time completes in its first step";
}

TEST_F(SkillControllerTest, APointWaitsForTheOnesBeforeItAndAPointWithoutTimeBlocksTheRest)
{
    listen();
    // Points are taken strictly in list order. At 30 percent "early" is due but stands behind
    // "late"; at 60 percent both fire in one step. The point without a time never becomes due, so
    // "after" is held back although its own time is 0.
    skill(R"([{"timeP":50,"late":1},{"timeP":10,"early":1},{"blocked":1},{"timeP":0,"after":1}])", "[]");
    caster->useSkill("S", first.get(), 100, 50);
    caster->advanceTime(0.03);
    EXPECT_EQ(only("Other"), Strings{});
    caster->advanceTime(0.03);
    EXPECT_EQ(only("Other"), (Strings{"Other late", "Other early"}));
    // The four steps bring the sing phase to 110 of 100 ms, then the cast to 50 and 100 of 50 ms,
    // with one step to spare.
    for (int i = 0; i < 4; ++i)
        caster->advanceTime(0.05);
    EXPECT_EQ(only("Other"), (Strings{"Other late", "Other early"}));
    EXPECT_TRUE(controller().isCompleted()) << "the phase still ends on time";
}

TEST_F(SkillControllerTest, AnUnknownKeyReachesTheHookThenBothEvents)
{
    listen();
    // An empty effect list has nothing to show, so it is passed on like a key of unknown name.
    skill(R"([{"timeP":0,"addBuff":5,"effect":[]}])", "[]");
    caster->useSkill("S", first.get(), 100, 100);
    caster->advanceTime(0.01);
    // One key goes through hook, Other and Control before the next key begins. The time key calls
    // no hook.
    EXPECT_EQ(log, (Strings{"hook addBuff=5", "Other addBuff", "Control addBuff", "hook effect=", "Other effect",
                            "Control effect"}));
}

TEST_F(SkillControllerTest, NumbersSplitEachTargetsTotalAndTheLastPointShowsTheRest)
{
    struct Case {
        const char* what;
        const char* sing;
        const char* cast;
        std::int32_t total;
        Strings numbers;
    };
    // Traced for 999: 30 percent is 299.7, cut to 299. After the second point the running total is
    // 599, from 599.4, although only 298 plus 300 or 299 plus 299 could be shown. The last point
    // shows what is left, 999 - 299 - 299 = 401, so the shown numbers add up to the full amount.
    const Case cases[] = {
        {"30/30/40 of 1000",
         "[]",
         R"([{"timeP":0,"numberEffect":{"target":"target","damageNumber":30}},
             {"timeP":40,"numberEffect":{"target":"target","damageNumber":30}},
             {"timeP":80,"numberEffect":{"target":"target","damageNumber":40}}])",
         1000,
         {"Number t1 300/300 0/0", "Number t1 300/600 0/0", "Number t1 400/1000 0/0"}},
        {"of 999 the last shows the rest",
         "[]",
         R"([{"timeP":0,"numberEffect":{"target":"target","damageNumber":30}},
             {"timeP":40,"numberEffect":{"target":"target","damageNumber":30}},
             {"timeP":80,"numberEffect":{"target":"target","damageNumber":40}}])",
         999,
         {"Number t1 299/299 0/0", "Number t1 299/599 0/0", "Number t1 401/999 0/0"}},
        {"points in both phases: the rest goes to the skill's last",
         R"([{"timeP":0,"numberEffect":
             {"target":"target","damageNumber":50}}])",
         R"([{"timeP":0,"numberEffect":{"target":"target","damageNumber":50}}])",
         999,
         {"Number t1 499/499 0/0", "Number t1 500/999 0/0"}},
        {"a share that is absent hands out nothing",
         R"([{"timeP":0,"numberEffect":{"target":"target"}}])",
         R"([{"timeP":0,"numberEffect":{"target":"target","damageNumber":"x"}},
             {"timeP":40,"numberEffect":{"target":"target","damageNumber":50}},
             {"timeP":80,"numberEffect":{"target":"target","damageNumber":50}}])",
         200,
         {"Number t1 0/0 0/0", "Number t1 0/0 0/0", "Number t1 100/100 0/0", "Number t1 100/200 0/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // Disposes the caster's own controller and empties the registry, so that only this case's
        // skill and the controller made below are in play. From the second case on, dispose runs
        // on a controller already disposed.
        caster->skillController()->dispose();
        SkillConfig::clearAll();
        auto record = skill(c.sing, c.cast);
        auto controller = std::make_unique<SkillController>(*caster);
        std::vector<std::string> numbers;
        // The listener holds a reference to this pass's list, so the controller is created, used
        // and disposed within the same pass.
        controller->addEventListener(
            SkillControlEvent::NUMBER_EFFECT, scene::Listener::wrap([&](scene::Event& e) {
                auto& event = static_cast<SkillControlEvent&>(e);
                numbers.push_back("Number " + event.numberTarget->id() + " " + std::to_string(event.damageNumber) +
                                  "/" + std::to_string(event.heapDamageNumber) + " " +
                                  std::to_string(event.healthNumber) + "/" + std::to_string(event.heapHealthNumber));
            }));
        controller->startSkill(record, first.get(), 100, 100);
        // Totals go in after startSkill, because starting a skill clears the numbers of the
        // targets.
        controller->setDamageNumberValue("t1", c.total);
        // Steps of 60 ms against phases of 100 ms: two steps per phase and one to spare. In the
        // cast, the first step reaches 60 percent and fires the points at 0 and 40, the second
        // fires the one at 80.
        for (int i = 0; i < 5; ++i)
            controller->advanceTime(0.06);
        EXPECT_TRUE(controller->isCompleted());
        EXPECT_EQ(numbers, c.numbers);
        controller->dispose();
    }
}

TEST_F(SkillControllerTest, TwoTargetsEachGetTheirOwnRestAndTheEventsComeInOrder)
{
    listen();
    skill("[]", R"([{"timeP":0,"numberEffect":{"target":"target","damageNumber":30,"healthNumber":50}},
                   {"timeP":50,"numberEffect":{"target":"target","damageNumber":70,"healthNumber":50}}])");
    caster->useSkill("S", first.get(), 0, 100);
    controller().addSkillTarget(second.get());
    // The first target gets no health total and so shows 0/0 throughout. For the second, 30
    // percent of 101 is cut to 30, leaving 71, and half of 9 is cut to 4, leaving 5. The control
    // events add up both targets: 299 + 30 = 329, then 700 + 71 = 771.
    controller().setDamageNumberValue("t1", 999);
    controller().setDamageNumberValue("t2", 101);
    controller().setHealthNumberValue("t2", 9);
    caster->advanceTime(0.01); // sing of no time ends
    caster->advanceTime(0.01);
    caster->advanceTime(0.05);
    EXPECT_EQ(log, (Strings{"Number t1 299/299 0/0", "Number t2 30/30 4/4", "Control numberEffect 329 4",
                            "Number t1 700/999 0/0", "Number t2 71/101 5/9", "Control numberEffect 771 5"}));
    // An id that was never set reads as 0, and a number can be stored for an id that is not among
    // the targets.
    EXPECT_EQ(controller().getNumberValue("x", "damage"), 0);
    controller().setNubmerValue("x", "damage", 700);
    // The share is taken in floating point and cut, not rounded: 700 * 0.7 comes out just below
    // 490.
    EXPECT_EQ(controller().getNumberValue("x", "damage", 70), 489);
}

// The targets' numbers and flags are the skill's: the next skill on the same controller starts from none, also
// for more targets than the controller has room for at first (its rows are kept and handed out again).
TEST_F(SkillControllerTest, TheNextSkillSeesNothingOfTheTargetsOfTheLastOne)
{
    skill("[]", R"([{"timeP":0,"numberEffect":{"target":"target","damageNumber":100}}])");
    for (int round = 0; round < 3; ++round) {
        caster->useSkill("S", first.get(), 0, 100);
        for (int i = 0; i < 6; ++i) {
            const std::string id = "r" + std::to_string(round) + "t" + std::to_string(i);
            EXPECT_EQ(controller().getNumberValue(id, "damage"), 0) << id;
            controller().setDamageNumberValue(id, 10 * (i + 1));
            controller().addCalcedNumberValue(id, "damage", i);
            // The two patterns differ, so rows that got mixed up would show: 0 has both flags, 1
            // neither, 2 only dodge, 3 only block.
            controller().setDodgeTarget(id, i % 2 == 0);
            controller().setBlockTarget(id, i % 3 == 0);
            controller().setIsCSDamageTarget(id, true);
        }
        // Reads back only after all six ids are written, so a row lost or moved while the storage
        // grew would be noticed.
        for (int i = 0; i < 6; ++i) {
            const std::string id = "r" + std::to_string(round) + "t" + std::to_string(i);
            EXPECT_EQ(controller().getNumberValue(id, "damage"), 10 * (i + 1)) << id;
            EXPECT_EQ(controller().getCalcedNumberValue(id, "damage"), i) << id;
            EXPECT_EQ(controller().getDodgeTarget(id), i % 2 == 0) << id;
            EXPECT_EQ(controller().getBlockTarget(id), i % 3 == 0) << id;
            EXPECT_TRUE(controller().getIsCSDamageTarget(id)) << id;
        }
        // Clears only the counted numbers: t5 had 5 counted and goes to 0, while its total of 10 *
        // 6 = 60 stays.
        controller().resetCalcedNumberValud();
        EXPECT_EQ(controller().getCalcedNumberValue("r" + std::to_string(round) + "t5", "damage"), 0);
        EXPECT_EQ(controller().getNumberValue("r" + std::to_string(round) + "t5", "damage"), 60);
        // No time has passed since the last start, so it is the start itself that must clear
        // numbers and flags, not completion.
        caster->useSkill("S", first.get(), 0, 100);
        for (const char* id : {"t1", "r0t0", "r1t3", "r2t5"}) {
            EXPECT_EQ(controller().getNumberValue(id, "damage"), 0) << id;
            EXPECT_FALSE(controller().getDodgeTarget(id)) << id;
            EXPECT_FALSE(controller().getBlockTarget(id)) << id;
            EXPECT_FALSE(controller().getIsCSDamageTarget(id)) << id;
        }
    }
}

TEST_F(SkillControllerTest, RepeatedLaunchesFollowTheEffectJugglerAndOutliveTheSkill)
{
    // The flight of 100000 ms is far longer than the test, so no projectile arrives and the
    // layer's child count equals the number of launches.
    skill("[]", R"([{"timeP":0,"moveEffect":[{"effCode":"fx","moveType":"line","moveTime":100000,
        "from":"self","target":"target","launchCount":3,"launchTimeInv":200}]}])");
    scene::Juggler* effects = JugglerManager::effectJuggler();
    ASSERT_NE(effects, nullptr);
    caster->useSkill("S", first.get(), 0, 1000);
    // The first step ends the sing phase of no time, the second fires the cast's zero point.
    caster->advanceTime(0.001);
    caster->advanceTime(0.001);
    EXPECT_EQ(upper(), 1) << "the first launch at once";
    controller().stopSkill();
    // 199 ms and then 1 ms pin the interval from both sides: no launch just before 200 ms, one
    // exactly at it.
    effects->advanceTime(0.199);
    EXPECT_EQ(upper(), 1);
    effects->advanceTime(0.001);
    EXPECT_EQ(upper(), 2) << "200 ms later, after stopSkill";
    effects->advanceTime(0.2);
    EXPECT_EQ(upper(), 3);
    effects->advanceTime(1);
    EXPECT_EQ(upper(), 3) << "three in all";

    struct Gone {
        const char* what;
        std::function<void()> go;
    };
    const Gone gone[] = {
        {"the caster destroyed", [this] { caster->destroy(); }},
        {"the target gone",
         [this] {
             // Taken off the map, destroyed, and then the fixture's reference is dropped as well,
             // so a pending launch must cope with a target that may no longer exist.
             map->removeGamePlayer(*first, true);
             first->destroy();
             first.reset();
         }},
    };
    for (const Gone& g : gone) {
        SCOPED_TRACE(g.what);
        if (!first)
            first = role("t1", 500, 400, 1);
        // A missing controller is the sign that an earlier case destroyed the caster. The old one
        // leaves the map before a new one with the same id joins it.
        if (!caster->skillController()) {
            map->removeGamePlayer(*caster, true);
            caster = role("caster", 100, 400, 0);
        }
        // Projectiles of the case before are still in flight and would spoil the count.
        map->effectConUp()->removeChildren(0, -1, true);
        caster->useSkill("S", first.get(), 0, 1000);
        caster->advanceTime(0.001);
        caster->advanceTime(0.001);
        ASSERT_EQ(upper(), 1);
        g.go();
        // 500 ms would cover both remaining launches, due at 200 and 400 ms.
        effects->advanceTime(0.5);
        EXPECT_EQ(upper(), 1) << "no further launch";
    }
}

TEST_F(SkillControllerTest, AListenerMayStopOrRestartTheSkillInsideAPoint)
{
    listen();
    auto record = skill(R"([{"timeP":0,"a":1,"b":2},{"timeP":0,"c":3}])", "[]");
    auto other = skill(R"([{"timeP":0,"z":1}])", "[]", "T");
    bool restart = false;
    // Acts on the control event of "a", so the skill changes while its point still has "b" to run.
    // The flag is captured by reference, which lets one listener serve both halves of the test.
    controller().addEventListener(SkillControlEvent::SKILL_CONTROL, scene::Listener::wrap([&](scene::Event& e) {
                                      if (static_cast<SkillControlEvent&>(e).controlName != "a")
                                          return;
                                      if (restart)
                                          controller().startSkill(other, second.get(), 500, 500);
                                      else
                                          controller().stopSkill();
                                  }));
    caster->useSkill("S", first.get(), 100, 100);
    caster->advanceTime(0.01);
    // "c" is due at 0 as well but belongs to the next point, so it no longer runs after the stop.
    EXPECT_EQ(only("Other"), (Strings{"Other a", "Other b"})) << "the point's other keys still run, then the step ends";
    EXPECT_TRUE(controller().isCompleted());

    log.clear();
    restart = true;
    caster->useSkill("S", first.get(), 100, 100);
    caster->advanceTime(0.01);
    EXPECT_EQ(only("Other"), (Strings{"Other a", "Other b"}));
    EXPECT_EQ(controller().skillPhase(), 1);
    // The remainder of the interrupted step must not touch the new skill's state; 500 is the time
    // given to the restart, not the 100 of the skill it replaced.
    EXPECT_EQ(controller().currentPhaseTimeMS(), 500) << "the new skill's phase";
    log.clear();
    caster->advanceTime(0.01);
    EXPECT_EQ(only("Other"), Strings{"Other z"}) << "the restarted skill plays from its next step";
}

TEST_F(SkillControllerTest, MapAndPaceKeysAreHeldToSafeValues)
{
    skill(R"([{"timeP":0,"mapShake":{"timeMS":300,"shakeRangeX":-5,"shakeRangeY":7},
               "controlTime":{"timeMule":0,"timeMS":300}},
              {"timeP":50,"controlTime":{"timeMule":"fast","timeMS":300}},
              {"timeP":60,"controlTime":{"timeMule":0.5,"timeMS":300}}])",
          "[]");
    caster->useSkill("S", first.get(), 100, 100);
    caster->advanceTime(0.01);
    EXPECT_EQ(map->shakeTimeMS(), 300);
    // The range is compared as unsigned, where a -5 carried over unchanged would be a huge number.
    EXPECT_EQ(map->shakeRangeX(), 0u) << "a negative range is no range";
    EXPECT_EQ(map->shakeRangeY(), 7u);
    // Brings the phase to 55 percent, past the point with the text multiplier but short of the one
    // at 60, so both refused values are checked before the valid one applies.
    caster->advanceTime(0.045);
    EXPECT_EQ(JugglerManager::controlTimeMultipleValue(), 1) << "zero and text are refused";
    EXPECT_TRUE(capture.contains("timeMule"));
    caster->advanceTime(0.01);
    EXPECT_EQ(JugglerManager::controlTimeMultipleValue(), 0.5);
}

TEST_F(SkillControllerTest, EffectsGoWhereTheirTargetSaysStretchedToTheirShareOfThePhase)
{
    skill("[]", R"([{"timeP":0,"effect":[
        {"effCode":"fx","target":"self","effDepth":1,"effTimeP":50},
        {"effCode":"fx","target":"target","effDepth":0},
        {"effCode":"fx","target":"map_self"},
        {"effCode":"fx","target":"map_target","effDepth":2},
        {"effCode":"fx","target":"nowhere"}]}])");
    caster->useSkill("S", first.get(), 0, 800);
    // Added after the start but before the cast's point fires, so the second target receives the
    // effects too.
    controller().addSkillTarget(second.get());
    caster->advanceTime(0.001);
    caster->advanceTime(0.001);
    ASSERT_EQ(caster->effectConUp().numChildren(), 1);
    // effTimeP is a share of the phase: 50 percent of 800 ms is 400 ms, in place of the effect's
    // own length.
    EXPECT_EQ(static_cast<KvEffect*>(caster->effectConUp().getChildAt(0))->showAtTime(), 400);
    EXPECT_EQ(first->effectConDown().numChildren(), 1);
    EXPECT_EQ(second->effectConDown().numChildren(), 1);
    EXPECT_EQ(map->effectConDown()->numChildren(), 1) << "map_self at depth 0";
    // Two children for two targets also shows that the unknown target "nowhere" put nothing on
    // this layer.
    ASSERT_EQ(upper(), 2) << "map_target on each target's map, at its place";
    EXPECT_EQ(map->effectConUp()->getChildAt(0)->x(), 500);
    EXPECT_EQ(map->effectConUp()->getChildAt(1)->x(), 600);
}

TEST_F(SkillControllerTest, SoundsFollowTheCastersSexAndFallSilentWhenEveryTargetDodged)
{
    skill("[]", R"([{"timeP":0,"playSound":[{"soundRes":"hit.wav","dodgeOff":1},
        {"soundRes":"any.wav","sex0Res":"voice0.wav","sex1Res":"voice1.wav"},{"sex1Res":"only1.wav"}]}])");
    caster->useSkill("S", first.get(), 0, 100);
    // The caster has one target, so this one flag means that all have dodged. It is set after
    // useSkill, which clears the flags.
    controller().setDodgeTarget("t1", true);
    caster->advanceTime(0.001);
    caster->advanceTime(0.001);
    EXPECT_EQ(GameSoundManager::effectSoundList(), std::deque<std::string>{"voice0.wav"})
        << "dodged: no hit; sex 0: its voice; an absent sex-0 sound plays nothing";
}

TEST_F(SkillControllerTest, SixtyFramesOfASixtiethMakeASecond)
{
    skill("[]", "[]");
    // The sing time of 5000 ms keeps the whole second within one phase, as a change of phase would
    // set the time back to 0.
    caster->useSkill("S", first.get(), 5000, 100);
    // A frame is 16.67 ms. Cutting each to 16 would give 960 in the end, and rounding each to 17
    // would give 1020.
    for (int i = 0; i < 60; ++i)
        caster->advanceTime(1.0 / 60.0);
    EXPECT_EQ(controller().currentTimeMS(), 1000) << "the fractions of milliseconds are carried, not dropped";
}

TEST_F(SkillControllerTest, DisposeStopsTheTimeline)
{
    skill("[]", "[]");
    caster->useSkill("S", first.get(), 100, 100);
    // Disposed before any step, in the sing phase. The 500 ms that follow would outlast both
    // phases, so a time still at 0 shows that the timeline no longer runs.
    controller().dispose();
    EXPECT_TRUE(controller().isCompleted());
    EXPECT_FALSE(controller().hasTargetList());
    caster->advanceTime(0.5);
    EXPECT_EQ(controller().currentTimeMS(), 0);
}

} // namespace
} // namespace kv::engine
