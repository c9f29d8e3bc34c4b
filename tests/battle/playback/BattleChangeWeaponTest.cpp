/*
 * Runs the change-weapon step against a real battle map and one seated player. The fixture fills
 * the item and body tables, creates the player with a sword and seats it; change() builds a step
 * aimed at that player. Each case starts the step through the map's controller and then reads the
 * weapon, the body and the action from the player. The tables must be in place before the player
 * is created, and the juggler before the map.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/JSONUtil.h"
#include "battle/playback/BattleController.h"
#include "battle/playback/BattleMap.h"
#include "battle/playback/steps/BattlePointControls.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/MapManager.h"
#include "game/map/GameRole.h"
#include "net/messages/records/battleInfo.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/game/TestRoleTables.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"

namespace kv::battle {
namespace {

using net::messages::BattlePointInfo;

// The change-weapon step on a real battle map: the player takes the step's weapon once standing by, a new
// body only for a weapon of another model, and the step lasts the change action unless it is a fast one.
class ChangeWeaponTest : public ::testing::Test {
protected:
    // The run whose tables the case fills.
    kv::game::test::TestRunContext m_tablesRun;
    kv::game::test::TestRoleTables roles;

    ChangeWeaponTest()
    {
        engine::JugglerManager::initJuggler();
        fixture.addMapConfig("arena", R"({"mapWidth":1152,"mapHeight":768,"battle":{
            "leftSeat":[{"x":100,"y":300,"row":0}],"rightSeat":[{"x":900,"y":300,"row":0}]}})");
        items = base::JSONUtil::parseOwned(R"({"wpSword":{"properties":{"weaponId":"sword"}},
            "wpBlade":{"properties":{"weaponId":"blade"}},"wpAxe":{"properties":{"weaponId":"axe"}}})");
        roles.items = items;
        // Swords and blades share a body; the axe has its own.
        roles.bodyModel = [](std::string_view weapon, std::int32_t sex) {
            // With sex 1, sword and blade both give "body_1" and the axe gives "body_axe_1", so
            // only the axe counts as another model.
            return std::string(weapon == "axe" ? "body_axe_" : "body_") + std::to_string(sex);
        };
        map = BattleMap::create("arena");
        player = game::GamePlayer::create("sword", 1);
        // The step names its actor by this id in pointTarget, so the player gets it before taking
        // its seat on the map.
        player->setId("p");
        map->addRoleToSeat(*player, 0, 0);
    }
    // Runs before any member is destroyed, so the map is taken down while the tables and the run
    // still exist.
    ~ChangeWeaponTest() override { map->destroy(); }
    std::shared_ptr<BattlePointControlChangeWeapon> change(const char* code, bool fast)
    {
        auto info = std::make_shared<BattlePointInfo>();
        info->battlePointType = net::messages::BattlePointType::CHANGE_WEAPON;
        info->pointTarget = "p";
        info->changeWeaponItemCode = code;
        info->fastChangeWeapon = fast;
        return std::make_shared<BattlePointControlChangeWeapon>(info);
    }
    engine::test::MapFixture fixture;
    kv::test::UiRun m_run;
    std::shared_ptr<rapidjson::Document> items;
    std::shared_ptr<BattleMap> map;
    std::shared_ptr<game::GamePlayer> player;
};

TEST_F(ChangeWeaponTest, ABodyForAnotherModelAndTheSameBodyForTheSameModel)
{
    // The address is compared, not the model id: a rebuilt body with the same id would still fail
    // the check below.
    const auto* body = player->bodyModel().get();
    auto same = change("wpBlade", true);
    ASSERT_TRUE(same->start(map->battleController()));
    EXPECT_EQ(player->usingWeaponCode(), "wpBlade");
    EXPECT_EQ(player->bodyModel().get(), body) << "the same model keeps the body";
    EXPECT_TRUE(same->isDone()) << "a fast change goes on at the next tick";

    auto other = change("wpAxe", true);
    ASSERT_TRUE(other->start(map->battleController()));
    EXPECT_EQ(player->bodyModelId(), "body_axe_1");
    EXPECT_NE(player->bodyModel().get(), body);
}

TEST_F(ChangeWeaponTest, WaitsForTheActorToStandByAndLastsTheChangeAction)
{
    player->setRoleFettle("moveToTarget");
    auto step = change("wpAxe", false);
    // False means not started yet, not failed: the same step object is started again once the
    // actor stands by.
    EXPECT_FALSE(step->start(map->battleController()));
    EXPECT_EQ(player->usingWeaponCode(), "") << "nothing changes before the actor stands by";
    EXPECT_FALSE(step->isDone());

    player->setRoleFettle(game::GameRole::FETTLE_STAND_BY);
    ASSERT_TRUE(step->start(map->battleController()));
    EXPECT_EQ(player->usingWeaponCode(), "wpAxe");
    // Weapon and action change within start() itself; no time has passed here, which is why the
    // step is still not done.
    EXPECT_EQ(player->currentAction(), game::RoleAction::CHANGE_WEAPON);
    EXPECT_FALSE(step->isDone()) << "the slow change plays its action first";
}

} // namespace
} // namespace kv::battle
