/*
 * Exercises the three parts that let item icons reach the game: table lookups, player state with
 * requests, and upgrade routes. Each part makes itself the current one of its ui interface when
 * constructed and withdraws when destroyed, so the first test builds them in an inner block and
 * checks both sides of it. The second test takes the request path end to end: log in to a local
 * world, create a role, enter, then sell through the player part and read the world's notifies.
 * Its steps must run in that order, each waiting on the loop for the answer to the one before.
 */
#include "app/IconSources.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "app/GameSession.h"
#include "base/CryptoUtil.h"
#include "base/JSONUtil.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/records/playerBag.h"
#include "platform/EventLoop.h"
#include "tests/game/TestRunContext.h"
#include "tests/game/TestWorld.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"

namespace kv::app {
namespace {

using namespace net::messages;
using Route = ui::IconRoutes::Route;

// The client's icon parts answer from the game's managers and lend themselves to the window system only
// while they live; without the equipment and weapon setups their routes are not offered.
TEST(IconSources, EachPartIsLentForItsLifeAndAnswersFromTheRun)
{
    game::test::TestRunContext run;
    GameSession session;
    ui::WindowSystem windows;
    rapidjson::Document table;
    // The parser returns an error text, so an empty string means the table was read.
    ASSERT_EQ(base::JSONUtil::parse(table, R"([{"code":"potionRed","name":"Red"}])"), "");
    game::GameItemManager::addItemConfig(&table);
    {
        // These live in their own block so that their destructors run before the null checks
        // below.
        RunIconTables tables;
        RunIconPlayer player;
        RunIconRoutes routes;
        ASSERT_EQ(ui::IconTables::current(), &tables);
        ASSERT_EQ(ui::IconPlayer::current(), &player);
        ASSERT_EQ(ui::IconRoutes::current(), &routes);
        EXPECT_EQ(tables.itemConfig("potionRed"), game::GameItemManager::getItemConfig("potionRed"));
        // Needed beside the comparison above, which two null pointers would also pass.
        EXPECT_NE(tables.itemConfig("potionRed"), nullptr);
        EXPECT_EQ(tables.equipAbsorbExpRate(), 1); // the setting's default
        EXPECT_EQ(player.localPlayerLevel(), 0); // nobody in the world yet
        EXPECT_FALSE(player.hasEquipedById("i1"));
        EXPECT_FALSE(player.hasWeapon("w1"));
        player.sendNetComamnd(std::make_shared<PlayerSellItemRequest>()); // no connection: nothing breaks
        EXPECT_TRUE(routes.offers(Route::upgradeItem));
        EXPECT_FALSE(routes.offers(Route::upgradeEquipment)) << "no equipment setup";
        EXPECT_FALSE(routes.offers(Route::upgradeWeapon)) << "no weapon setup";
        routes.upgradeWeapon("w1"); // not offered: nothing happens
    }
    EXPECT_EQ(ui::IconTables::current(), nullptr);
    EXPECT_EQ(ui::IconPlayer::current(), nullptr);
    EXPECT_EQ(ui::IconRoutes::current(), nullptr);
}

// The icons' sale goes out on the game connection and the local world answers it with the cell and the gold.
TEST(IconSources, ASaleFromTheIconsReachesTheWorldAndIsAnswered)
{
    // Declared before the world that is built on it, so it is destroyed after it.
    platform::ManualLoop loop;
    game::test::TestRunContext run;
    game::test::TestWorld world(loop);
    ASSERT_TRUE(world.started());
    game::GameContext::createGameClient("127.0.0.1", world.server().port(), "1", 843);
    net::GameClient* client = game::GameContext::gameClient();
    ASSERT_NE(client, nullptr);
    client->regNetCommand<CreateRoleAnswer, EnterWorldAnswer, PlayerBagItemCheckNotify, PlayerGoldCheckNotify>();
    std::vector<std::shared_ptr<PlayerBagItemCheckNotify>> cells;
    std::int32_t gold = 0;
    bool created = false;
    bool entered = false;
    client->addCommandEventListener(CommandCodeLogin::CREATE_ROLE_ANSWER, [&](const auto&) { created = true; });
    client->addCommandEventListener(CommandCodePlayer::PLAYER_ENTER_WORLD_ANW, [&](const auto&) { entered = true; });
    // The casts in these listeners are unchecked, so each command code must be paired with its own
    // message type. They also write to locals by reference, which must outlive the dispatching.
    client->addCommandEventListener(CommandCodePlayerBag::BAG_ITEM_CHECK_NOTIFY, [&](const net::NetCommandPtr& cmd) {
        cells.push_back(std::static_pointer_cast<PlayerBagItemCheckNotify>(cmd));
    });
    client->addCommandEventListener(CommandCodePlayer::GOLD_CHECK_NOTIFY, [&](const net::NetCommandPtr& cmd) {
        gold = std::static_pointer_cast<PlayerGoldCheckNotify>(cmd)->gold;
    });
    client->connect("seller", base::CryptoUtil::md5Str("Secret1"));
    ASSERT_TRUE(loop.runUntil([&] { return !client->sessionId().empty(); }));
    auto create = std::make_shared<CreateRoleRequest>();
    create->name = "Seller";
    create->serverId = "1";
    client->sendNetComamnd(create);
    ASSERT_TRUE(loop.runUntil([&] { return created; }));
    client->sendNetComamnd(std::make_shared<EnterWorldRequest>());
    // Waiting for a first bag notify as well keeps the cells sent on entry out of the count taken
    // before the sale.
    ASSERT_TRUE(loop.runUntil([&] { return entered && !cells.empty(); }));

    auto request = std::make_shared<PlayerSellItemRequest>();
    request->itemIndex = 12;
    request->itemNum = 5;
    const std::size_t before = cells.size();
    RunIconPlayer player;
    // The part is given no client, yet its request goes out on the one created through GameContext
    // above.
    player.sendNetComamnd(request);
    // The cell and the gold arrive as separate notifies, so both are awaited.
    ASSERT_TRUE(loop.runUntil([&] { return cells.size() > before && gold != 0; }));
    ASSERT_EQ(cells.back()->items.size(), 1u);
    EXPECT_EQ(cells.back()->items[0]->bagIndex, 12u);
    // Selling 5 leaves 3, so cell 12 held 8 on entry.
    EXPECT_EQ(cells.back()->items[0]->itemInfo->itemCount, 3u);
    EXPECT_EQ(gold, 625);
    // Ended here while the locals captured by the listeners still exist; at scope exit they would
    // go before the run, which was declared earlier.
    run.end();
}

} // namespace
} // namespace kv::app
