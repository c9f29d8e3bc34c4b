#include "game/misc/IconRules.h"

#include <gtest/gtest.h>

#include "base/CryptoUtil.h"
#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "engine/effect/KvEffectManager.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/records/playerBag.h"
#include "platform/EventLoop.h"
#include "scene/display/Image.h"
#include "tests/game/TestRunContext.h"
#include "tests/game/TestWorld.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "ui/effect/NumberEffects.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconServices.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::game {
namespace {

TEST(IconRules, TheManagerStartRegistersTheNumbersAndTheRunEndDropsTheHooks)
{
    kv::test::UiRun caseRun;
    test::TestRunContext run;
    installIconRules();
    ui::IconServices& hooks = ui::IconServices::current();
    ASSERT_TRUE(hooks.equipAbsorbExpRate && hooks.localPlayerLevel && hooks.sendNetComamnd);
    EXPECT_EQ(hooks.equipAbsorbExpRate(), 1); // the setting's default
    EXPECT_EQ(hooks.localPlayerLevel(), 0); // nobody in the world yet
    hooks.sendNetComamnd(nullptr); // no connection: nothing to send on, nothing breaks
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::NormalDamageNumberEffect>(
        engine::KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS(1)));
    GameContext::initGameManager();
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::NormalDamageNumberEffect>(
        engine::KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS(1)));
    clearIconRules();
    EXPECT_FALSE(hooks.equipAbsorbExpRate);
}

// The tips window's star bar of an item: the lit stars capped at five, the unreachable ones left out.
TEST(IconRules, AnItemsTipsShowTheStarBarOfWhatItCanReach)
{
    kv::test::HeadlessStageFixture stage{1152, 768};
    kv::test::UiRun caseRun;
    engine::KvEng::instance().start(&stage.stage, "host", 1152, 768, {}, "", engine::SceneStageScaleMode::FULL_UI_RATIO,
                                    0);
    stage.loop.advance(0); // the GPU context comes on the loop
    test::TestRunContext run;
    installIconRules();
    rapidjson::Document table;
    ASSERT_EQ(base::JSONUtil::parse(table, R"([{"code":"sevenStars","starNum":7},
        {"code":"twoOfThree","starNum":2,"properties":{"maxStarNum":3}},
        {"code":"noStars","starNum":0}])"),
              "");
    GameItemManager::addItemConfig(&table);
    struct Case {
        const char* code;
        int lit;
        int drawn;
    };
    for (const Case& c : {Case{"sevenStars", 5, 5}, Case{"twoOfThree", 2, 3}, Case{"noStars", 0, 5}}) {
        SCOPED_TRACE(c.code);
        auto bar = std::dynamic_pointer_cast<ui::StarBarUI>(ui::IconItem::create(c.code)->getTopTipsFunctionDisplay());
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->starNum(), 5);
        int lit = 0;
        int drawn = 0;
        for (std::size_t i = 0; i < 5; ++i) {
            lit += bar->starLightImgList()[i]->visible() ? 1 : 0;
            drawn += bar->starLightImgList()[i]->visible() || bar->starImgList()[i]->visible() ? 1 : 0;
        }
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(drawn, c.drawn);
    }
    clearIconRules();
    run.end();
}

} // namespace
} // namespace kv::game

namespace kv::game {
namespace {

using namespace net::messages;

// The icons' sale goes out on the game connection and the local world answers it with the cell and the gold.
TEST(IconRulesWorld, ASaleFromTheIconsReachesTheWorldAndIsAnswered)
{
    platform::ManualLoop loop;
    test::TestRunContext run;
    test::TestWorld world(loop);
    ASSERT_TRUE(world.started());
    installIconRules();
    GameContext::createGameClient("127.0.0.1", world.server().port(), "1", 843);
    net::GameClient* client = GameContext::gameClient();
    ASSERT_NE(client, nullptr);
    client->regNetCommand<CreateRoleAnswer, EnterWorldAnswer, PlayerBagItemCheckNotify, PlayerGoldCheckNotify>();
    std::vector<std::shared_ptr<PlayerBagItemCheckNotify>> cells;
    std::int32_t gold = 0;
    bool created = false;
    bool entered = false;
    client->addCommandEventListener(CommandCodeLogin::CREATE_ROLE_ANSWER, [&](const auto&) { created = true; });
    client->addCommandEventListener(CommandCodePlayer::PLAYER_ENTER_WORLD_ANW, [&](const auto&) { entered = true; });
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
    ASSERT_TRUE(loop.runUntil([&] { return entered && !cells.empty(); }));

    auto request = std::make_shared<PlayerSellItemRequest>();
    request->itemIndex = 12;
    request->itemNum = 5;
    const std::size_t before = cells.size();
    ui::IconServices::current().sendNetComamnd(request);
    ASSERT_TRUE(loop.runUntil([&] { return cells.size() > before && gold != 0; }));
    ASSERT_EQ(cells.back()->items.size(), 1u);
    EXPECT_EQ(cells.back()->items[0]->bagIndex, 12u);
    EXPECT_EQ(cells.back()->items[0]->itemInfo->itemCount, 3u);
    EXPECT_EQ(gold, 625);

    clearIconRules();
    run.end();
}

} // namespace
} // namespace kv::game
