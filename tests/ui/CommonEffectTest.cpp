/*
 * Covers the shared effect codes and sounds, the number effect classes and the repeated life-steal
 * flight. A recording mover takes the place of the real one, and the tests push the main juggler
 * forward by hand to see when each flight starts. The mover and the time multiple are shared state
 * outside the fixture, so they are put back after each test.
 */
#include "ui/effect/CommonEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/moveEffect/MoveEffectManager.h"
#include "engine/map/KvMapObject.h"
#include "scene/animation/Juggler.h"
#include "scene/core/SceneGraph.h"
#include "tests/support/TestRun.h"
#include "tests/ui/DragTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/effect/EffectMover.h"
#include "ui/effect/NumberEffects.h"

namespace kv::ui {
namespace {

using engine::KvEffectManager;
using engine::KvNumberEffect;

// A sum of 1 rules out both a path that is in neither list (0) and one that is listed twice (2).
TEST(CommonEffect, EverySoundPathIsInExactlyOneList)
{
    for (std::string_view path : CommonEffect::ALL_SOUND_PATHS) {
        const auto inBattle = std::count(CommonEffect::BATTLE_COMMON_SOUND_LIST.begin(),
                                         CommonEffect::BATTLE_COMMON_SOUND_LIST.end(), path);
        const auto inCommon = std::count(CommonEffect::COMMON_EFFECT_SOUND_LIST.begin(),
                                         CommonEffect::COMMON_EFFECT_SOUND_LIST.end(), path);
        EXPECT_EQ(inBattle + inCommon, 1) << path;
    }
    // And the lists name nothing else.
    EXPECT_EQ(CommonEffect::BATTLE_COMMON_SOUND_LIST.size() + CommonEffect::COMMON_EFFECT_SOUND_LIST.size(),
              CommonEffect::ALL_SOUND_PATHS.size());
    for (std::string_view code : CommonEffect::BATTLE_COMMON_EFFECT_LIST)
        EXPECT_EQ(code.substr(0, 2), "C_");
}

// Records each flight instead of flying it.
struct RecordingMover : EffectMover {
    // Must be set before a flight can start, because calling an empty std::function throws.
    std::function<void(const base::JsonValue&, engine::KvMapObject*, engine::KvMapObject*)> onMove;
    void move(const base::JsonValue& config, engine::KvMapObject* from, engine::KvMapObject* to) override
    {
        onMove(config, from, to);
    }
};

class CommonEffectTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The system holds a plain pointer to the mover member, so it is cleared before the
        // fixture is destroyed.
        KvUIManager::system().setEffectMover(nullptr);
        engine::JugglerManager::setTimeMultiple(1);
    }
    // The effect juggler's time, advanced through the main juggler as a frame does.
    void advance(double ms)
    {
        // Moves in steps of at most 5 ms, so 12 ms becomes 5, 5 and 2. The juggler takes seconds,
        // hence the division.
        for (double left = ms; left > 0; left -= 5)
            scene::SceneGraph::currentJuggler()->advanceTime(std::min(left, 5.0) / 1000);
    }

    test::DragScene world;
    RecordingMover mover;
};

TEST_F(CommonEffectTest, AfterInitEachNumberTypeMakesItsOwnClass)
{
    CommonEffect::init();
    // The factories return a base type, so the cast is what tells which class was made.
    EXPECT_TRUE(std::dynamic_pointer_cast<NormalDamageNumberEffect>(KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS(5)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CSDamageNumberEffect>(KvEffectManager::DAMAGE_CS_NUMBER_EFFECT_CLASS(5)));
    EXPECT_TRUE(std::dynamic_pointer_cast<HealthNumberEffect>(KvEffectManager::HEALTH_NUMBER_EFFECT_CLASS(5)));
}

TEST_F(CommonEffectTest, LifeStealFliesSixTimesFiftyMillisecondsApartInEffectTime)
{
    struct Flight {
        double at;
        std::string code;
        bool from, to;
    };
    std::vector<Flight> flights;
    double clock = 0;
    // Runs inside advance, before the clock is raised, so a flight is stamped with the start of
    // its step: one due at 50 ms may be recorded as 45.
    mover.onMove = [&](const base::JsonValue& config, engine::KvMapObject* from, engine::KvMapObject* to) {
        flights.push_back({clock, base::JSONUtil::getStr(&config, {"effCode"}), from != nullptr, to != nullptr});
    };
    KvUIManager::system().setEffectMover(&mover);
    auto from = std::make_shared<engine::KvMapObject>("a");
    auto to = std::make_shared<engine::KvMapObject>("b");
    CommonEffect::showSuckBloodEffect(from.get(), to.get());
    // Covers 500 ms although the last flight is due at 250, which leaves time for an unwanted
    // seventh to show up.
    for (int i = 0; i < 100; ++i) {
        advance(5);
        clock += 5;
    }
    ASSERT_EQ(flights.size(), 6u);
    for (std::size_t i = 0; i < flights.size(); ++i) {
        // The tolerance equals one step, to absorb the early stamp.
        EXPECT_NEAR(flights[i].at, 50.0 * i, 5.0) << i;
        EXPECT_EQ(flights[i].code, "C_SuckBloodMove");
        EXPECT_TRUE(flights[i].from && flights[i].to);
    }

    // At double speed the six leave within 125 ms; a role gone meanwhile gets nothing to fly from.
    flights.clear();
    clock = 0;
    engine::JugglerManager::setTimeMultiple(2);
    CommonEffect::showSuckBloodEffect(from.get(), to.get());
    // All flights in these 60 ms are stamped 0, since the clock moves afterwards. With gaps of 25
    // ms they are the ones due at 0, 25 and 50.
    advance(60);
    clock = 60;
    // Destroys the role between the third flight and the fourth, due at 75 ms. The effect was
    // given a raw pointer, yet the later flights must receive null and not the old address.
    from.reset();
    for (int i = 0; i < 40; ++i) {
        advance(5);
        clock += 5;
    }
    ASSERT_EQ(flights.size(), 6u);
    // Five gaps of 50 ms at double speed make 125 ms.
    EXPECT_LE(flights.back().at, 125);
    EXPECT_TRUE(flights[2].from);
    EXPECT_FALSE(flights[5].from);
}

TEST_F(CommonEffectTest, ARoleOnNoMapGetsNoFlight)
{
    // Registers the codes first, so that the null result below comes from the roles having no map
    // and not from an unknown effect.
    engine::KvEffectManager::init(
        *base::JSONUtil::parseOwned(R"([{"effectCode": "C_SuckBloodMove"}, {"effectCode": "C_SuckBlood"}])"));
    ASSERT_TRUE(KvEffectManager::getEffectByCode(CommonEffect::SUCK_MOVE_EFFECT_CODE)); // the code is known
    auto from = std::make_shared<engine::KvMapObject>("a");
    auto to = std::make_shared<engine::KvMapObject>("b");
    auto config = base::JSONUtil::parseOwned(R"({"effCode": "C_SuckBloodMove", "moveTime": 300})");
    EXPECT_EQ(engine::MoveEffectManager::showMoveEffectByConfig(config.get(), from.get(),
                                                                std::shared_ptr<scene::DisplayObject>(to)),
              nullptr);
    // Neither at once nor in the repetitions.
    CommonEffect::showSuckBloodEffect(from.get(), to.get());
    // Runs past 250 ms, when the last repetition is due, so all of them meet roles that are on no
    // map.
    advance(400);
}

} // namespace
} // namespace kv::ui
