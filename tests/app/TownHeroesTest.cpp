/*
 * Checks which heroes of the default formation stand on the town map and where, and how many
 * stamina balls a given value shows. The map and hero tables are loaded first, a formation is
 * stored under a kind, and MainUIManager then places its heroes on the map's seats. The cases read
 * the result back as "id@x,y" strings, so one comparison covers who stands, in what order and on
 * which seat. The stamina case needs no map and works on plain images.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "app/BattleSetup.h"
#include "app/MainUIManager.h"
#include "base/JSONUtil.h"
#include "battle/formation/ContinualSkillManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/GameRole.h"
#include "hud/HudServices.h"
#include "hud/town/MainMap.h"
#include "net/messages/hero/Martix.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"

namespace kv::app {
namespace {

// The three seats differ in both x and y, so a hero's position tells which seat it took.
constexpr const char* kTown = R"({"mapName":"x00","mapWidth":2000,"mapHeight":768,"battle":{"leftSeat":[
    {"id":"s0","x":100,"y":700,"row":0},{"id":"s1","x":300,"y":710,"row":0},{"id":"s2","x":500,"y":720,"row":0}]}})";

class TownHeroes : public ::testing::Test {
protected:
    // The run whose tables the case fills.
    kv::game::test::TestRunContext m_tablesRun;

    // Both tables must be in place before a case calls createMainMap. The four heroes share one
    // model and differ in id and type.
    void SetUp() override
    {
        fixture.addMapConfig(std::string(MainUIManager::MAIN_MAP_CODE), kTown);
        rapidjson::Document heroes;
        ASSERT_EQ(base::JSONUtil::parse(heroes, R"([{"id":"m01","type":1,"modelId":"hero"},
            {"id":"m02","type":2,"modelId":"hero"},{"id":"m03","type":3,"modelId":"hero"},
            {"id":"m07","type":7,"modelId":"hero"}])"),
                  "");
        game::MercenaryManager::initConfig(&heroes);
    }
    void TearDown() override { town.reset(); }
    // Stores the formation under the kind, then makes that kind the default. It does not rebuild
    // the town's heroes itself.
    static void defaultFormation(const battle::Formation& formation, std::int32_t kind = 1)
    {
        battle::ContinualSkillManager::saveOneMatrix(kind, &formation);
        battle::ContinualSkillManager::setDefutMatrixIndex(kind);
    }
    // The heroes on the town map: id and where they stand.
    static std::vector<std::string> standing()
    {
        std::vector<std::string> out;
        // Each listed hero must also be the very object the map finds under its id. The casts drop
        // any fraction of the position.
        for (const auto& hero : MainUIManager::mainMap()->mainMercenaryList()) {
            EXPECT_EQ(MainUIManager::mainMap()->getObjectById(hero->id()), hero.get()) << hero->id();
            out.push_back(hero->id() + "@" + std::to_string(static_cast<int>(hero->rootPX())) + "," +
                          std::to_string(static_cast<int>(hero->rootPY())));
        }
        return out;
    }

    engine::test::MapFixture fixture;
    kv::test::UiRun m_run;
    FormationRefresh refresh;
    battle::BattleServices services;
    battle::FormationModel formations{&refresh};
    // The HUD's run services the town fills its slot of.
    hud::HudServices hud;
    // Optional, so that TearDown can destroy the town while the other members still live.
    std::optional<MainTown> town{std::in_place};
};

// Sites 0, 2 and 7 hold heroes: those of 0 and 2 take seats 0 and 1 in site order, the one of site 7 stays off.
TEST_F(TownHeroes, TheDefaultFormationsHeroesTakeTheSeatsInSiteOrder)
{
    defaultFormation({{0, "m01"}, {2, "m02"}, {7, "m07"}});
    MainUIManager::createMainMap();
    ASSERT_NE(MainUIManager::mainMap(), nullptr);
    // Seat s2 at 500,720 stays free, so m07 is left out for its site and not for want of a seat.
    EXPECT_EQ(standing(), (std::vector<std::string>{"m01@100,700", "m02@300,710"}));
    // Again: rebuilt, one figure per hero.
    MainUIManager::setMainMapMercenary();
    EXPECT_EQ(standing(), (std::vector<std::string>{"m01@100,700", "m02@300,710"}));
}

// The formation model's refresh reaches the town: a new stored formation, then another default kind.
TEST_F(TownHeroes, ANewFormationOrDefaultKindRebuildsTheTownsHeroes)
{
    MainUIManager::init();
    MainUIManager::createMainMap();
    EXPECT_TRUE(standing().empty()) << "no formation yet";
    battle::ContinualSkillManager::setDefutMatrixIndex(1);
    net::messages::PlayerMatrixCheckNotify pushed;
    pushed.matrixType = 1;
    // The keys are sites and the values match the table's hero types. Site 1 is set first, yet m02
    // of site 0 gets the first seat.
    pushed.matrix.set("1", 3);
    pushed.matrix.set("0", 2);
    battle::ContinualSkillManager::applyMatrixCheck(pushed);
    EXPECT_EQ(standing(), (std::vector<std::string>{"m02@100,700", "m03@300,710"}));
    battle::ContinualSkillManager::saveOneMatrix(
        2, std::make_unique<battle::Formation>(battle::Formation{{0, "m07"}}).get());
    // Storing kind 2 left kind 1 the default; this call switches. The heroes are then read without
    // a call to setMainMapMercenary.
    battle::ContinualSkillManager::applySetDefault(2);
    EXPECT_EQ(standing(), (std::vector<std::string>{"m07@100,700"}));
    // A hero id the table does not know stays off the town, and the others still stand.
    defaultFormation({{0, "ghost"}, {1, "m01"}}, 2);
    MainUIManager::setMainMapMercenary();
    // The unknown hero uses up no seat: m01 of site 1 moves up to 100,700.
    EXPECT_EQ(standing(), (std::vector<std::string>{"m01@100,700"}));
}

// Ball i, counted from 0, shows from 20 * i + 5 stamina. With 37 the second ball shows (from 25)
// and the third does not (from 45); 250 still shows just the five. Only visibility is compared, so
// 5 and 20 expect the same row.
TEST_F(TownHeroes, StaminaShowsAsBallsOfTwentyInQuarters)
{
    struct Case {
        std::int32_t sp;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {0, {false, false, false, false, false}}, {4, {false, false, false, false, false}},
        {5, {true, false, false, false, false}},  {10, {true, false, false, false, false}},
        {15, {true, false, false, false, false}}, {20, {true, false, false, false, false}},
        {37, {true, true, false, false, false}},  {100, {true, true, true, true, true}},
        {250, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sp);
        // New images for each value, so no visibility carries over from the case before.
        std::vector<std::shared_ptr<scene::Image>> balls;
        for (int i = 0; i < 5; ++i)
            balls.push_back(std::make_shared<scene::Image>(scene::Texture::empty(8, 8)));
        balls.push_back(nullptr); // not an image: skipped
        MainUIManager::setSpBallShow(c.sp, balls);
        // The null entry must go before the loop below dereferences every ball.
        balls.pop_back();
        std::vector<bool> shown;
        for (const auto& ball : balls)
            shown.push_back(ball->visible());
        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
} // namespace kv::app
