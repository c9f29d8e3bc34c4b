#include "hud/town/MainMapDisplayObject.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Environment.h"
#include "engine/core/JugglerManager.h"
#include "game/player/LocalPlayerManager.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/bag/gem.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/game/TestRunContext.h"
#include "tests/hud/TestHud.h"
#include "tests/support/TestRun.h"
#include "ui/KvUIManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureUses.h"

namespace kv::hud {
namespace {

using List = MainMapFuncationTypeList;

// The friends building at (300, 500) of a town as wide as the stage; its picture stands above that point.
constexpr const char* kTown = R"({"mapName":"town","mapWidth":1024,"mapHeight":768,"bgLayer3":{"scroll":false,
    "layerWidth":1024,"layerHeight":768,"layerContent":[{"effCode":"F_mainFun_Friend","x":300,"y":500},
    {"effCode":"F_mainFun_Gem","x":700,"y":500}]}})";

// The friends window the building opens; counts how often it is shown.
class FriendWindow : public ui::KvUIBase {
public:
    FriendWindow() { addChild(std::make_shared<scene::Quad>(100, 100)); }
    void onShowUI() override
    {
        ++shows;
        KvUIBase::onShowUI();
    }
    int shows = 0;
};

class TownBuildingTest : public ::testing::Test {
protected:
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;
    test::TestHud m_hud;

    void SetUp() override
    {
        fixture.addMapConfig("x00", kTown);
        // A building opens for a player in the world only.
        auto enter = std::make_shared<net::messages::EnterWorldAnswer>();
        enter->playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        enter->playerInfo->level = 1;
        game::LocalPlayerManager::onPlayerEnterWorld(*enter);
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        window = std::make_shared<FriendWindow>();
        ui::KvUIManager::regUI("FriendNewUI", window);
        m_hud.now = [this] { return fixture.stage.loop.now(); };
        town = MainMap::create("x00", std::make_pair(1024.0, 768.0));
        engine::KvEng::instance().sceneGraph()->stage()->addChild(town);
    }
    void TearDown() override
    {
        if (town)
            town->removeFromParent();
        town.reset();
        game::LocalPlayerManager::clearLocalPlayerInfo();
    }

    void mouse(platform::NativeTouch::Kind kind, double x, double y)
    {
        platform::NativeTouch touch;
        touch.kind = kind;
        touch.x = x;
        touch.y = y;
        fixture.stage.stage.touch(touch);
        fixture.stage.stage.enterFrame();
    }
    // A press on the friends building held `ms`, moving a little on the way when `moves`.
    void press(std::int64_t ms, bool moves)
    {
        using Kind = platform::NativeTouch::Kind;
        mouse(Kind::MouseDown, 300, 450);
        if (moves)
            mouse(Kind::MouseMove, 302, 450);
        fixture.stage.loop.advance(ms);
        mouse(Kind::MouseUp, 302, 450);
    }
    void waitUi(double seconds) { engine::JugglerManager::uiJuggler()->advanceTime(seconds); }

    engine::test::MapFixture fixture;
    kv::test::UiRun m_run;
    std::shared_ptr<FriendWindow> window;
    std::shared_ptr<MainMap> town;
};

// No window lists the town's atlas: each building counts it while it stands, on the stage or off it (the town
// leaves the stage for every battle), and gives it back when it goes.
TEST_F(TownBuildingTest, EachBuildingCountsTheTownsAtlasWhileItStands)
{
    const auto uses = [] { return ui::UITextureUses::useCount(MainMapDisplayObject::PICTURES); };
    EXPECT_EQ(uses(), 2);
    town->removeFromParent();
    EXPECT_EQ(uses(), 2);
    std::weak_ptr<MainMap> left = town;
    town->destroy(true);
    town.reset();
    ASSERT_TRUE(left.expired());
    EXPECT_EQ(uses(), 0);
}

TEST_F(TownBuildingTest, AMovedPressOpensOnlyWhenShort)
{
    struct Case {
        const char* what;
        std::int64_t ms;
        bool moves;
        int shows;
    };
    const Case cases[] = {
        {"a still press of 150 ms opens", 150, false, 1},
        {"a press that moved for 80 ms still opens", 80, true, 1},
        {"a press that moved for 150 ms is a drag", 150, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->shows = 0;
        press(c.ms, c.moves);
        waitUi(0.2);
        EXPECT_EQ(window->shows, c.shows);
        ui::KvUIManager::closeUI("FriendNewUI");
    }
}

TEST_F(TownBuildingTest, TheMovedMarkIsClearedAtTouchDown)
{
    MainMapDisplayObject* friends = town->getFuncationObject(List::FRIEND);
    ASSERT_NE(friends, nullptr);
    // A short press that wobbled opens, and leaves its moved mark behind ...
    press(80, true);
    waitUi(0.2);
    EXPECT_EQ(window->shows, 1);
    EXPECT_TRUE(friends->moved());
    ui::KvUIManager::closeUI("FriendNewUI");
    // ... which the next press, long and still, must not inherit.
    press(150, false);
    EXPECT_FALSE(friends->moved());
    waitUi(0.2);
    EXPECT_EQ(window->shows, 2);
}

// The gem building's window is not registered here: the tap still answers, with the language pack's toast naming it.
TEST_F(TownBuildingTest, ABuildingWithoutItsFeatureSaysItIsNotOpenYet)
{
    auto pack = std::make_shared<rapidjson::Document>();
    pack->Parse(
        R"({"Common":{"funcNotOpen":"_%0_ not open yet"},"MainMapFuncationTypeList":{"F_mainFun_Gem":"Gems"}})");
    ui::DiversityManager::init(pack);
    auto toast = ui::KvUIBase::create<ui::MsgRegisterFrameUI>();
    ui::KvUIManager::regUI(ui::MsgRegisterFrameUI::REG_UI_NAME, toast);
    using Kind = platform::NativeTouch::Kind;
    mouse(Kind::MouseDown, 700, 450);
    fixture.stage.loop.advance(50);
    mouse(Kind::MouseUp, 700, 450);
    waitUi(0.2);
    EXPECT_EQ(toast->textvalue(), "Gems not open yet") << "the toast was given the text";
    EXPECT_EQ(window->shows, 0);
}

TEST_F(TownBuildingTest, ADoubleTapOpensOnceAfterTheLastTap)
{
    // Quick taps: no frame time passes inside them, the waits are the UI juggler's alone.
    press(0, false);
    waitUi(0.1);
    EXPECT_EQ(window->shows, 0);
    press(0, false);
    waitUi(0.14);
    EXPECT_EQ(window->shows, 0);
    waitUi(0.02);
    EXPECT_EQ(window->shows, 1);
    waitUi(1);
    EXPECT_EQ(window->shows, 1);
}

class FreeDrawTest : public TownBuildingTest {
protected:
    void SetUp() override
    {
        TownBuildingTest::SetUp();
        base::Environment::setWallClock([this] { return serverNow; });
        m_hud.dayFree = [] { return true; };
        m_hud.dayFreeTimes = [] { return 5; };
        gem = town->getFuncationObject(List::GEM);
        ASSERT_NE(gem, nullptr);
    }
    static net::messages::BuyGemAnswer answer(std::uint32_t used, std::int32_t next, std::int32_t nextGem)
    {
        net::messages::BuyGemAnswer cmd;
        cmd.usedFreeTimes = used;
        cmd.nextFreeTime = next;
        cmd.nextGemFreeTime = nextGem;
        return cmd;
    }
    double serverNow = 1.7e12;
    MainMapDisplayObject* gem = nullptr;
};

TEST_F(FreeDrawTest, AFreeDrawWaitsForServerTimeNotJugglerTime)
{
    gem->onBuyGemAnswer(answer(0, 30, 600));
    EXPECT_FALSE(gem->freeDrawShown());
    EXPECT_FALSE(gem->getRedPoint()->visible());
    // The UI juggler ran 30 s (a sped-up game), the server's clock only 10 s: not yet.
    serverNow += 10000;
    waitUi(30);
    EXPECT_FALSE(gem->freeDrawShown());
    EXPECT_FALSE(gem->getRedPoint()->visible());
    // The wait goes on for what is left in server time.
    serverNow += 20000;
    waitUi(19.9);
    EXPECT_FALSE(gem->freeDrawShown());
    waitUi(0.2);
    EXPECT_TRUE(gem->freeDrawShown());
    EXPECT_TRUE(gem->getRedPoint()->visible());
}

TEST_F(FreeDrawTest, AFreePremiumDrawShowsAtOnceAndADrawHidesIt)
{
    gem->onBuyGemAnswer(answer(5, 30, 0));
    EXPECT_TRUE(gem->freeDrawShown());
    EXPECT_TRUE(gem->getRedPoint()->visible());
    // All gold draws used: only the premium wait counts.
    gem->onBuyGemAnswer(answer(5, 1, 600));
    EXPECT_FALSE(gem->freeDrawShown());
    EXPECT_FALSE(gem->getRedPoint()->visible());
    serverNow += 1000;
    waitUi(2);
    EXPECT_FALSE(gem->freeDrawShown());
}

} // namespace
} // namespace kv::hud
