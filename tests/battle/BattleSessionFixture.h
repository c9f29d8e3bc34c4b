#pragma once
// A battle session on a map fixture's stage, in a run of its own: the battle tables, the game context and the
// named jugglers, with frames on the manual clock.

#include <cstdint>
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "battle/config/BattleTables.h"
#include "battle/config/BuffManager.h"
#include "battle/config/MonsterManager.h"
#include "battle/playback/BattleSession.h"
#include "engine/core/JugglerManager.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/game/TestRoleTables.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"

namespace kv::test {

// A map of the design size with three seats a side, all in the front row.
constexpr const char* kBattleSeats = R"({"mapWidth":1152,"mapHeight":768,"battle":{
    "leftSeat":[{"x":200,"y":500,"row":0},{"x":300,"y":560,"row":0},{"x":200,"y":620,"row":0}],
    "rightSeat":[{"x":900,"y":500,"row":0},{"x":820,"y":560,"row":0},{"x":900,"y":620,"row":0}]}})";

// `Environment` is what the session asks of the program; `step` is a frame's length in milliseconds and
// `limit` how long runUntil waits at the most, unless a call names its own.
template <class Environment>
class BattleSessionFixture : public ::testing::Test {
protected:
    BattleSessionFixture(std::int32_t step, std::int32_t limit)
        : m_step(step)
        , m_limit(limit)
    {
        engine::JugglerManager::initJuggler();
        roles.buffRows = [](std::int32_t id) { return battle::BuffManager::getBuffConfig(id); };
        roles.monsterRows = [](std::string_view code) { return battle::MonsterManager::getMonsterConfig(code); };
    }
    ~BattleSessionFixture() override
    {
        session.reset();
        engine::JugglerManager::setTimeMultiple(1);
        run.end();
    }
    void startSession()
    {
        session = std::make_unique<battle::BattleSession>(environment, nullptr, &fixture.stage.loop);
    }
    // One frame: timers on the loop, then the named jugglers.
    void frame(std::int32_t ms = 0)
    {
        ms = ms > 0 ? ms : m_step;
        fixture.stage.loop.advance(ms);
        jugglers.advanceTime(ms / 1000.0);
    }
    // Frames until the condition holds; false when it does not within the limit of game time.
    bool runUntil(const std::function<bool()>& done, std::int32_t limitMs = 0, std::int32_t step = 0)
    {
        limitMs = limitMs > 0 ? limitMs : m_limit;
        step = step > 0 ? step : m_step;
        for (std::int32_t t = 0; t < limitMs; t += step) {
            if (done())
                return true;
            frame(step);
        }
        return done();
    }

    // The run's battle tables, fresh for each case.
    battle::BattleTables tables;
    engine::test::MapFixture fixture;
    UiRun m_run;
    game::test::TestRunContext run;
    // The roles read buffs and monsters from the session's tables, as the client's do.
    game::test::TestRoleTables roles;
    engine::JugglerManager jugglers;
    // The tables the case loads, kept while the session may read them.
    std::shared_ptr<rapidjson::Document> monsters;
    std::shared_ptr<rapidjson::Document> skills;
    Environment environment;
    std::unique_ptr<battle::BattleSession> session;

private:
    std::int32_t m_step;
    std::int32_t m_limit;
};

} // namespace kv::test
