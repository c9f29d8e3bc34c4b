// The campaign screen over the demo layouts on a manual juggler and clock: the function-advance slots (which
// features show, their progress, the open bar's tap, spin and the slots moving up), the prompt column, the
// tutorial's four-hero flag, the gains' flights and swells, and the walkers on the stage path.
#include <gtest/gtest.h>
#include <optional>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/ActMapManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "kit/ProgressBar.h"
#include "net/GameClient.h"
#include "net/NetClient.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "net/messages/records/remotePlayer.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Stage.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "tests/net/GameClientTestHost.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/IUiEffects.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "world/ActMapStagePath.h"
#include "world/ActMapUI.h"
#include "world/FuncAdvanceBar.h"
#include "world/GameActPlayer.h"
#include "world/WorldServices.h"

namespace kv::world {
namespace {

using namespace net::messages;

// One level map with four stages in a row, 200 apart. The least and the greatest move time are
// both 1000, so walkers move at a fixed interval that the walker cases match with their clock
// steps. The robots' leader list holds one hero, which lets a robot keep its figure when it is
// drawn anew.
constexpr const char* TABLE = R"({"friendsSetting":{"openShow":true,"showNum":3,"roleMoveTime":1,"roleMoveMin":1000,
  "roleMoveMax":1000,"moveTimes":[{"distance":1,"moveTime":0,"maxTime":0}]},
  "robotRandomleader":["h1"],
  "worldMap":[{"areaCode":"A","areaName":"A","levelMapList":[
  {"levelMapCode":"L0","groundType":1,"mapWidth":1152,"mapHeight":768,"actMapList":[
    {"actMapCode":"p0","actType":1,"mapPieceX":100,"mapPieceY":500},
    {"actMapCode":"p1","actType":1,"mapPieceX":300,"mapPieceY":500},
    {"actMapCode":"p2","actType":1,"mapPieceX":500,"mapPieceY":500},
    {"actMapCode":"p3","actType":1,"mapPieceX":700,"mapPieceY":500}]}]}]})";

// Effects that exist for every code: a plain effect object the screen can fly.
class AnyEffects : public ui::IUiEffects {
public:
    // Logs each request, repeated ones too, and returns a new object each time. Cases use the log
    // to count effects and the address to tell whether an effect was kept or made again.
    std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view code, std::int32_t,
                                                          engine::KvTextureManager*) override
    {
        codes.emplace_back(code);
        return std::make_shared<engine::KvEffect>(3);
    }
    // Does nothing, so an effect's own playback adds nothing to the juggler.
    void playEffect(const std::shared_ptr<scene::DisplayObject>&, std::int32_t, scene::Juggler*) override { }
    std::vector<std::string> codes;
};

// Plain fields behind the overrides: a case changes one after the screen is built and expects the
// screen's next question to get the new answer.
struct Surroundings : ActMapSurroundings {
    std::int32_t formation = 0;
    std::int32_t summoned = 0;
    std::int32_t arenaLevel = 0;
    std::int32_t openArenaLevel() override { return arenaLevel; }
    std::int32_t campaignFormationHeroes() override { return formation; }
    std::int32_t summonedHeroes() override { return summoned; }
    std::string leader = "h1";
    std::string leaderMerId() override { return leader; }
};

class ActMapScreenTest : public ::testing::Test {
protected:
    // Outlives the windows, whose tweens run on it until the run drops them.
    scene::Juggler juggler;
    // The stage has the same size as the table's level map, 1152 by 768.
    kv::test::HeadlessStageFixture m_stage{1152, 768};
    kv::test::FeatureRun<world::WorldServices> m_caseRun;

    std::optional<ui::CommonSkins> skins;
    void SetUp() override
    {
        // The app clock is the clock member and stands still until a case adds to it. The random
        // source returns 0, so each run draws the same.
        base::Environment::setAppClock([this] { return clock; });
        base::Environment::setRandomSource([] { return 0.0; });
        // The engine has to be started before its scene graph is asked for the stage two lines on.
        kv::test::startEngine(m_stage);
        layer = std::make_shared<scene::Sprite>();
        engine::KvEng::instance().sceneGraph()->stage()->addChild(layer);
        ui::KvUIManager::initUI(layer);
        // A fatal assertion inside the helper ends just the helper; this wrapper ends SetUp too,
        // so no screen is built over absent layouts.
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoLayouts({"ActMapUIMC", "funcAdvanceUIMC"}));
        ASSERT_EQ(base::JSONUtil::parse(table, TABLE), "");
        model.initConfig(&table);
        ASSERT_EQ(base::JSONUtil::parse(heroes, R"([{"id":"h1","type":1,"name":"One","modelId":"x"}])"), "");
        game::MercenaryManager::initConfig(&heroes);
        // Six features five levels apart for three slots. At level 10 the slots show 15, 20 and
        // 25, and 30 is left as the one that follows. Each remark names its level, so a test can
        // tell which feature a bar shows.
        ASSERT_EQ(base::JSONUtil::parse(settings, R"({"defaultLeaderMerId":"h1","functionAdvance":[
            {"openLevel":5,"iconSource":"icon/funcAdvance.atf#faTask","functionRemark":"r5"},
            {"openLevel":10,"iconSource":"icon/funcAdvance.atf#faEquip","functionRemark":"r10"},
            {"openLevel":15,"iconSource":"icon/funcAdvance.atf#faWeapon","functionRemark":"r15"},
            {"openLevel":20,"iconSource":"icon/funcAdvance.atf#faGem","functionRemark":"r20"},
            {"openLevel":25,"iconSource":"icon/funcAdvance.atf#faArena","functionRemark":"r25"},
            {"openLevel":30,"iconSource":"icon/funcAdvance.atf#faTask","functionRemark":"r30"}]})"),
                  "");
        game::NumberSetting::init(&settings);
        auto context = std::make_shared<base::ResourceLoaderContext>();
        context->setPlatform(m_stage.loop, nullptr);
        base::ResourceManager::initializeInstance(R"({"baseURL":"","isReleaseVersion":false,"resources":[]})", context);
        // The atlases have to be registered before the skins and the screen are created below.
        for (const std::string res : {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/actMap/actMap.atf"}) {
            const std::string bytes = kv::test::demoContent(res);
            ASSERT_FALSE(bytes.empty()) << res;
            kv::test::UiResources::add(res, std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
            kv::test::UiResources::add(res + ".xml", kv::test::demoContent(res + ".xml"));
        }
        skins.emplace();
        // The screen asks for effects through this global pointer to a member of the fixture,
        // which is why TearDown clears it.
        ui::KvUIManager::setUiEffects(&effects);
        // Both clocks run on the test's juggler. The client is null, so no messages reach this
        // screen; the case about listeners builds a second screen with a client.
        screen = ui::KvUIBase::create<ActMapUI>(model, around, nullptr, StagePassClocks{&juggler, &juggler, nullptr});
        // Registered under its name so that showUI can find it.
        ui::KvUIManager::regUI(ActMapUI::REG_UI_NAME, screen);
    }
    void TearDown() override
    {
        // The layer holds the shown screen: it goes before the juggler the screen's tweens are on.
        layer->removeChildren();
        screen.reset();
        layer.reset();
        ui::KvUIManager::setUiEffects(nullptr);
        base::ResourceManager::clearInstance();
    }
    // Cases that need a certain stamina or gold set it on the local player after this call.
    static void playerOfLevel(std::uint32_t level)
    {
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) { info.level = level; });
    }
    // Lists the opening levels by slot index, not by height on the screen. Slots without a bar are
    // left out, so two entries mean that one slot is empty.
    std::vector<std::int32_t> shownLevels() const
    {
        std::vector<std::int32_t> out;
        for (std::int32_t i = 0; i < 3; ++i)
            if (FuncAdvanceBar* bar = screen->advanceBar(i))
                out.push_back(bar->information().openLevel);
        return out;
    }
    // Advances in steps of 0.1 s and not in one jump, so what a finished tween starts gets its
    // time too. The added 0.5 rounds the step count, since the cast alone would cut a product that
    // falls just below a whole number.
    void run(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i)
            juggler.advanceTime(0.1);
    }
    // Sends the event straight to the target without a hit test. Every call makes a new Touch with
    // id 0, so a tap is a BEGAN call followed by an ENDED call on the same target.
    static void touch(scene::DisplayObject* target, std::string_view phase)
    {
        auto t = std::make_shared<scene::Touch>(0);
        t->setPhase(phase);
        t->setTarget(target);
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {t});
        target->dispatchEvent(event);
    }
    // Tells the model which stage the player is at; the cases that need the role on a stage call
    // it before they show the screen.
    void standAt(const std::string& code)
    {
        ActMapInfoCheckNotify n;
        n.playerAtActMapCode = code;
        model.onActMapInfo(n);
    }

    // In milliseconds. It is separate from the juggler, so a case about walkers has to move both.
    std::int64_t clock = 0;
    std::shared_ptr<scene::Sprite> layer;
    // Members and not locals, because the model and the managers are handed pointers to these
    // documents.
    rapidjson::Document table, heroes, settings;
    game::CampaignModel model{{}, 7};
    Surroundings around;
    AnyEffects effects;
    std::shared_ptr<ActMapUI> screen;
};

// The right-side menu the run hands the screen stands inside its controls' layer, left of the right edge and
// level with the stamina button; a name only the menu knows is its answer to the guide, and only while it is open.
TEST_F(ActMapScreenTest, TheRightMenuStandsByTheStaminaButtonAndAnswersTheGuideOnlyWhileOpen)
{
    class Menu : public ui::KvUIBase {
    public:
        Menu()
            : KvUIBase(std::string_view("rightShowUIMC"))
        {
        }
        // Gives the point both as the return value and through the optional pointer, and knows one
        // name only. That name belongs to no child of the campaign screen, so an answer to it must
        // have come from the menu.
        std::optional<scene::Point> getElementPoint(std::string_view name, scene::Point* result) override
        {
            if (name != "btn_task")
                return std::nullopt;
            const scene::Point at{7, 9};
            if (result)
                *result = at;
            return at;
        }
    };
    struct MenuSurroundings : Surroundings {
        std::shared_ptr<ui::KvUIBase> menu = ui::KvUIBase::create<Menu>();
        bool open = false;
        std::shared_ptr<ui::KvUIBase> makeRightMenu() override { return menu; }
        // True just for this very menu object, and only while the flag is set.
        bool rightMenuOpen(const ui::KvUIBase& asked) override { return &asked == menu.get() && open; }
    } withMenu;
    EXPECT_EQ(screen->right(), nullptr) << "a run that hands no menu leaves the screen without one";
    // Needs a screen of its own, because the fixture's screen was built with surroundings that
    // hand out no menu. It is declared after withMenu, so it is destroyed first.
    auto campaign =
        ui::KvUIBase::create<ActMapUI>(model, withMenu, nullptr, StagePassClocks{&juggler, &juggler, nullptr});
    ASSERT_EQ(campaign->right(), withMenu.menu.get());
    EXPECT_EQ(withMenu.menu->parent(), campaign->uiSprite().get());
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    EXPECT_DOUBLE_EQ(withMenu.menu->x(), ActMapUI::GAME_SIZE - view.x - ActMapUI::RIGHT_MENU_INSET);
    const scene::DisplayObject* sp = campaign->findChild("spButton");
    ASSERT_NE(sp, nullptr);
    EXPECT_DOUBLE_EQ(withMenu.menu->y(), sp->y());

    EXPECT_FALSE(campaign->getElementPoint("btn_task").has_value()) << "closed, the menu is not asked";
    withMenu.open = true;
    scene::Point filled;
    const auto point = campaign->getElementPoint("btn_task", &filled);
    ASSERT_TRUE(point.has_value());
    EXPECT_DOUBLE_EQ(filled.x, 7);
    EXPECT_DOUBLE_EQ(filled.y, 9);
    EXPECT_FALSE(campaign->getElementPoint("nothing").has_value());
    EXPECT_TRUE(campaign->getElementPoint("goButton").has_value()) << "the screen's own children stay its own";
}

TEST_F(ActMapScreenTest, TheSlotsShowTheNextThreeFeaturesAboveThePlayersLevel)
{
    struct Case {
        std::uint32_t level;
        std::vector<std::int32_t> shown;
    };
    // A feature that opens at the player's own level counts as already open: level 10 starts at
    // 15. Near the end of the table fewer slots fill, two at level 24 and none at 30.
    const Case cases[] = {{10, {15, 20, 25}}, {30, {}}, {24, {25, 30}}, {4, {5, 10, 15}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        playerOfLevel(k.level);
        // The same screen serves every row, so the slots are put back before they are filled
        // again.
        screen->recoveryToInit();
        screen->onWordConfig("");
        EXPECT_EQ(shownLevels(), k.shown);
        EXPECT_FALSE(screen->isFlushAdvance());
        for (std::int32_t i = 0; i < 3; ++i)
            EXPECT_LE(screen->advanceSlot(i)->numChildren(), 1) << "a rebuild clears the slot first";
    }
    // Below the opening level: the level against it.
    playerOfLevel(12);
    screen->recoveryToInit();
    screen->onWordConfig("");
    FuncAdvanceBar* bar = screen->advanceBar(0);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->information().openLevel, 15);
    EXPECT_EQ(bar->txtProgress()->text(), "12/15");
    // 12 of 15 levels is 80 percent.
    EXPECT_DOUBLE_EQ(bar->progressBar()->value(), 80);
    EXPECT_EQ(bar->advanceTipsFun(), "r15");
    // The feature is not open yet, so the bar takes no taps.
    EXPECT_FALSE(bar->listening());
}

TEST_F(ActMapScreenTest, AnOpenedBarGlowsAndItsTapSpinsItAwayMovesTheOthersUpAndBringsTheNextFeature)
{
    playerOfLevel(14);
    // Filling the slots hangs on this call, and an empty configuration is enough for it.
    screen->onWordConfig("");
    ASSERT_EQ(shownLevels(), (std::vector<std::int32_t>{15, 20, 25}));
    playerOfLevel(15);
    // Updates the bars where they are. A rebuild at level 15 would start with feature 20 and lose
    // the bar that has just opened.
    screen->updateAdvance();
    FuncAdvanceBar* bar = screen->advanceBar(0);
    ASSERT_TRUE(bar);
    EXPECT_DOUBLE_EQ(bar->progressBar()->value(), 100);
    EXPECT_EQ(bar->txtProgress()->text(), ui::DiversityManager::getString("actMapUI", "hasOpen"));
    ASSERT_TRUE(bar->eff());
    EXPECT_EQ(effects.codes.back(), FuncAdvanceBar::MATRIX_SITE_EFF);
    EXPECT_TRUE(bar->listening());

    // A touch that moves is a drag: the bar stays.
    touch(bar->backImg(), scene::TouchPhase::BEGAN);
    touch(bar->backImg(), scene::TouchPhase::MOVED);
    touch(bar->backImg(), scene::TouchPhase::ENDED);
    EXPECT_EQ(screen->advanceBar(0), bar);
    // Gives a wrongly started spin the time to finish, so the bar must still be there a second
    // after the drag.
    run(1.0);
    EXPECT_EQ(screen->advanceBar(0), bar);

    // Read before the tap, since the slots move afterwards.
    const double y1 = screen->advanceSlot(1)->y(), y2 = screen->advanceSlot(2)->y();
    touch(bar->backImg(), scene::TouchPhase::BEGAN);
    touch(bar->backImg(), scene::TouchPhase::ENDED);
    run(0.5);
    // Spun away: the slot went to the bottom with the next feature of the table; the others move up.
    ASSERT_TRUE(screen->advanceBar(0));
    EXPECT_EQ(screen->advanceBar(0)->information().openLevel, 30);
    // Slot 0 takes over the bottom place while the other two are still to move up. Its rotation
    // and scale must be reset, or the new bar would show the end of the spin.
    EXPECT_DOUBLE_EQ(screen->advanceSlot(0)->y(), y2);
    EXPECT_DOUBLE_EQ(screen->advanceSlot(0)->rotation(), 0);
    EXPECT_DOUBLE_EQ(screen->advanceSlot(0)->scaleX(), 1);
    run(0.7);
    EXPECT_DOUBLE_EQ(screen->advanceSlot(1)->y(), y1 - ActMapUI::ADVANCE_STEP);
    EXPECT_DOUBLE_EQ(screen->advanceSlot(2)->y(), y2 - ActMapUI::ADVANCE_STEP);
    // The slots keep their index when they change places: slot 0 now stands lowest and holds
    // feature 30, so the list no longer runs in level order.
    EXPECT_EQ(shownLevels(), (std::vector<std::int32_t>{30, 20, 25}));
    EXPECT_TRUE(screen->advanceSlot(0)->visible());
}

TEST_F(ActMapScreenTest, ATapOnABarWhoseSlotIsGoneKeepsTheOtherBarsTappable)
{
    playerOfLevel(20);
    screen->onWordConfig("");
    playerOfLevel(25);
    screen->updateAdvance();
    ASSERT_TRUE(screen->advanceBar(0) && screen->advanceBar(0)->listening());
    // Index 99 belongs to no slot. doneOne must leave the open bar listening and the slots as they
    // were.
    FuncAdvanceInfo gone;
    gone.index = 99;
    screen->doneOne(gone);
    EXPECT_TRUE(screen->advanceBar(0)->listening());
    EXPECT_EQ(shownLevels(), (std::vector<std::int32_t>{25, 30}));
}

TEST_F(ActMapScreenTest, PromptsStackUnderOneAnotherAndRestackAfterARemoval)
{
    screen->addPrompt("F_mainFun_Arena");
    screen->addPrompt("F_mainFun_Gem");
    screen->addPrompt("F_mainFun_Gem");
    ASSERT_EQ(screen->promptArray().size(), 2u) << "a prompt already shown is not built twice";
    // References into the screen's array, used just until the removal below changes it; after that
    // the array is read anew.
    const auto& arena = screen->promptArray()[0];
    const auto& gem = screen->promptArray()[1];
    EXPECT_DOUBLE_EQ(gem->y(), arena->y() + gem->height() + ActMapUI::PROMPT_GAP);
    screen->removePrompt("F_mainFun_Arena");
    ASSERT_EQ(screen->promptArray().size(), 1u);
    // The prompt that is left moves up to the top of the column.
    EXPECT_DOUBLE_EQ(screen->promptArray()[0]->y(), 0);
    // Removing a prompt that is no longer there changes nothing.
    screen->removePrompt("F_mainFun_Arena");
    EXPECT_EQ(screen->promptArray().size(), 1u);
}

TEST_F(ActMapScreenTest, AnotherFeaturesPromptStandsOnTheRunsScreenAndLeavesIt)
{
    // A static call that names no screen: it has to find the one of this run by itself.
    ActMapUI::showPrompt("F_mainFun_Activity", true);
    ASSERT_EQ(screen->promptArray().size(), 1u);
    EXPECT_EQ(screen->promptArray()[0]->name(), "F_mainFun_Activity");
    EXPECT_NE(screen->promptArray()[0]->parent(), nullptr);
    ActMapUI::showPrompt("F_mainFun_Activity", false);
    EXPECT_TRUE(screen->promptArray().empty());
}

// Hands a message to the client as if it had just arrived.
void deliver(net::GameClient& client, net::NetCommandPtr cmd)
{
    // Enters through the net client's own event, so the screen's listeners run as they would for a
    // received message, without a connection.
    net::NetEvent event(net::NetEvent::COMMAND, std::move(cmd));
    client.netClient().dispatchEvent(event);
}

TEST_F(ActMapScreenTest, ItsListenersHearTheirMessagesWhileTheScreenIsClosed)
{
    net::test::RecordingHost host;
    net::GameClient client(m_stage.loop, "127.0.0.1", 1, "s", host.host());
    // A second screen, this time with a client, which is never shown. Host and client are declared
    // before it and so outlive it.
    auto heard = ui::KvUIBase::create<ActMapUI>(model, around, &client, StagePassClocks{&juggler, &juggler, nullptr});
    ASSERT_FALSE(heard->thisUiIsShow());
    playerOfLevel(7);
    // The notices below are sent with their default contents, so the texts expected afterwards
    // must come from the local player's record.
    game::LocalPlayerManager::localPlayerInfo()->gold = 1234567;
    game::LocalPlayerManager::localPlayerInfo()->sp = 3;
    // Gives "(none)" for a child that is absent or not a text field, so the case fails on a
    // readable comparison and not on a null pointer.
    const auto text = [&heard](std::string_view name) {
        auto* field = dynamic_cast<ui::KvTextField*>(heard->findChild(name));
        return field ? field->text() : std::string("(none)");
    };
    deliver(client, std::make_shared<PlayerLevelUpNotify>());
    EXPECT_EQ(text("txtPlayerLevel"), "7");
    EXPECT_TRUE(heard->flow().showLvEffect()) << "a level-up waits for its effect";
    deliver(client, std::make_shared<PlayerGoldCheckNotify>());
    EXPECT_EQ(text("txtGold"), ActMapUI::goldText(1234567));
    deliver(client, std::make_shared<PlayerSpCheckNotify>());
    // Compares just the current stamina in front of the slash and leaves the maximum out.
    EXPECT_EQ(text("txtSP").substr(0, 2), "3/");
    ActLevelMapPassNotify passed;
    // L9 is not in the table, whose only level map is L0.
    passed.levelMapCode = "L9";
    deliver(client, std::make_shared<ActLevelMapPassNotify>(passed));
    EXPECT_FALSE(heard->flow().passedActLevelMap()) << "another level map's pass teleports at once";
    EnterWorldAnswer entered;
    entered.clientConfig = R"({"y0094a":true})";
    deliver(client, std::make_shared<EnterWorldAnswer>(entered));
    ASSERT_TRUE(heard->userConfig().IsObject());
    EXPECT_TRUE(heard->userConfig()["y0094a"].GetBool());
    ASSERT_FALSE(heard->thisUiIsShow());
}

TEST_F(ActMapScreenTest, TheArenaPromptOpensTheArenaFromItsOpeningLevelOnly)
{
    class Arena : public ui::KvUIBase { };
    auto arena = std::make_shared<Arena>();
    ui::KvUIManager::regUI(ui::WindowName::ArenaUI, arena);
    auto toast = ui::KvUIBase::create<ui::MsgRegisterFrameUI>();
    ui::KvUIManager::regUI(ui::MsgRegisterFrameUI::REG_UI_NAME, toast);
    around.arenaLevel = 10;
    screen->addPrompt("F_mainFun_Arena");
    // The opening level itself is enough: with arenaLevel 10, level 9 is refused and level 10 gets
    // in.
    const struct {
        std::uint32_t level;
        bool opens;
    } cases[] = {{9, false}, {10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Closes the window and empties the toast, so that what a row finds was caused by that
        // row.
        ui::KvUIManager::closeUI(ui::WindowName::ArenaUI);
        toast->setTextvalue("");
        playerOfLevel(c.level);
        // Calls the prompt's tap handler directly with the prompt that was added above.
        screen->promptEvent(screen->promptArray()[0].get());
        EXPECT_EQ(arena->thisUiIsShow(), c.opens);
        // The refusal carries the required level, 10, which comes from the surroundings.
        EXPECT_EQ(toast->textvalue(), c.opens ? ""
                                              : ui::DiversityManager::getString("Condition", "playerLevelGE",
                                                                                std::vector<std::string>{"10"}));
    }
}

TEST_F(ActMapScreenTest, AFormationWithoutALeaderKeepsTheRole)
{
    playerOfLevel(3);
    screen->checkPieceRole();
    game::GameMercenary* role = screen->playerRole();
    ASSERT_NE(role, nullptr);
    around.leader.clear();
    // With no leader named, the second check must keep the very same role object and neither drop
    // nor rebuild it.
    screen->checkPieceRole();
    EXPECT_EQ(screen->playerRole(), role);
}

TEST_F(ActMapScreenTest, TheStaminaButtonGlowsWhileAStageCostsMoreThanThePlayerHas)
{
    // Overwrites the document the model was set up with, so initConfig has to run again. A stage
    // now costs 5 stamina.
    ASSERT_EQ(base::JSONUtil::parse(table, R"({"spCost":5,"worldMap":[]})"), "");
    model.initConfig(&table);
    playerOfLevel(3);
    const struct {
        std::int32_t sp;
        // Having exactly the cost is enough, so 5 does not glow. The repeated 4 checks that a
        // second notice keeps the running glow; 0 comes after the glow has ended and needs a new
        // one.
        bool glows;
    } cases[] = {{4, true}, {4, true}, {5, false}, {0, true}, {6, false}};
    scene::DisplayObject* first = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sp);
        game::LocalPlayerManager::localPlayerInfo()->sp = c.sp;
        screen->writeHeader();
        EXPECT_EQ(screen->spEffect() != nullptr, c.glows);
        // Restricted to the rows with 4, because the row with 0 shows a different effect object.
        if (c.glows && first && c.sp == 4) {
            EXPECT_EQ(screen->spEffect(), first) << "one glow, not one per notice";
        }
        if (c.glows && !first)
            first = screen->spEffect();
    }
    // Two requests over five rows: one for the first 4 and one for the 0.
    EXPECT_EQ(std::count(effects.codes.begin(), effects.codes.end(), std::string(ActMapUI::ACTSP_EFFECT)), 2);
}

TEST_F(ActMapScreenTest, TheFourHeroCheckAndItsSavedFlag)
{
    // Four heroes are summoned for the whole case, so here the level alone decides: 8 passes and 7
    // does not. Saving the flag further down depends on the heroes in the formation instead.
    around.summoned = 4;
    playerOfLevel(8);
    EXPECT_TRUE(screen->checkHas4Mer());
    playerOfLevel(7);
    EXPECT_FALSE(screen->checkHas4Mer());

    screen->onWordConfig(R"({"other":1})");
    around.formation = 3;
    screen->closeCheckHas4Mer2();
    EXPECT_FALSE(screen->userConfig().HasMember("y0094a")) << "three heroes save nothing";
    around.formation = 4;
    screen->closeCheckHas4Mer2();
    EXPECT_TRUE(base::JSONUtil::getBoolean(&screen->userConfig(), {"y0094a"}));
    EXPECT_EQ(base::JSONUtil::getInt(&screen->userConfig(), {"other"}), 1) << "the other flags are kept";
    // Flags that do not parse leave the saved ones.
    screen->onWordConfig("{not json");
    EXPECT_TRUE(base::JSONUtil::getBoolean(&screen->userConfig(), {"y0094a"}));
}

TEST_F(ActMapScreenTest, ExperienceAndGoldFlyAsBallsAndTheIconsSwell)
{
    // The role has to stand on a stage before the gains are shown, as the assertion below makes
    // sure.
    standAt("p0");
    playerOfLevel(3);
    ui::KvUIManager::showUI(ActMapUI::REG_UI_NAME);
    ASSERT_TRUE(screen->playerRole());
    // Counts requests and not effects still on the screen, so the number can only grow.
    const auto balls = [this](std::string_view code) {
        return static_cast<std::size_t>(std::count(effects.codes.begin(), effects.codes.end(), code));
    };
    screen->showAddExpEffect(0);
    EXPECT_EQ(balls("C_UIExpBall"), 5u);
    // The two steps stand on either side of 0.8 s: nothing has swollen at 0.79, and the badge is
    // at full swell at 0.81.
    juggler.advanceTime(0.79);
    EXPECT_DOUBLE_EQ(screen->imageLevelStar()->scaleX(), 1);
    juggler.advanceTime(0.02);
    EXPECT_DOUBLE_EQ(screen->imageLevelStar()->scaleX(), ActMapUI::SWELL_SCALE) << "the badge swells at 0.8 s";

    screen->showAddGoldEffect(55);
    EXPECT_EQ(balls("C_UIGoldBall"), 0u);
    // The gold balls come one every 0.1 s: none at 0.09, one at 0.11, nine at 0.91 and ten at
    // 1.01. The checks sit 0.01 beside each mark, so rounding cannot tip them.
    juggler.advanceTime(0.09);
    EXPECT_EQ(balls("C_UIGoldBall"), 0u);
    juggler.advanceTime(0.02);
    EXPECT_EQ(balls("C_UIGoldBall"), 1u) << "the first ball at 0.1 s";
    juggler.advanceTime(0.8);
    EXPECT_EQ(balls("C_UIGoldBall"), 9u);
    juggler.advanceTime(0.1);
    EXPECT_EQ(balls("C_UIGoldBall"), 10u) << "the last at 1.0 s";
    // A further second shows that no eleventh ball follows.
    run(1.0);
    EXPECT_EQ(balls("C_UIGoldBall"), 10u);
    // A swell that starts while one runs starts again from full size and shrinks back within a second.
    auto badge = screen->imageLevelStar()->shared_from_this();
    screen->showImageExpandEff(badge, screen->levelStarIconTween());
    run(0.5);
    EXPECT_LT(badge->scaleX(), ActMapUI::SWELL_SCALE);
    // Started halfway through the first swell: the scale must jump back to the full value, and a
    // second later be exactly 1 again.
    screen->showImageExpandEff(badge, screen->levelStarIconTween());
    EXPECT_DOUBLE_EQ(badge->scaleX(), ActMapUI::SWELL_SCALE);
    run(1.0);
    EXPECT_DOUBLE_EQ(badge->scaleX(), 1);
}

TEST_F(ActMapScreenTest, APositionNoticeOfAStageTheTableDoesNotHoldIsRefusedAndTheScreenGoesOn)
{
    standAt("p1");
    playerOfLevel(3);
    ui::KvUIManager::showUI(ActMapUI::REG_UI_NAME);
    ASSERT_EQ(screen->roleAtPieceCode(), "p1");
    // Each notice reaches the model first (it keeps what it heard), then the screen's flow.
    const auto notice = [this](const std::string& code) {
        ActMapPassCheckNotify n;
        n.playerAtActMapCode = code;
        model.onActMapPassCheck(n);
        screen->flow().onActMapCheck(n);
    };
    // A code that looks valid but is unknown, an empty one, and one of a hundred thousand
    // characters.
    for (const std::string& unknown : {std::string("ghost"), std::string(), std::string(100000, 'x')}) {
        notice(unknown);
        EXPECT_EQ(screen->roleAtPieceCode(), "p1");
        // The model has kept the unknown code, so these calls, which also deal with the player's
        // place, must leave the role on p1 as well.
        screen->flow().checkActMap(false);
        screen->checkNextPath(unknown);
        EXPECT_EQ(screen->roleAtPieceCode(), "p1");
    }
    // p0 lies before p1, so the role can also be moved back, and the refused notices have not
    // blocked later ones.
    notice("p0");
    EXPECT_EQ(screen->roleAtPieceCode(), "p0") << "a known stage still moves the role";
}

TEST_F(ActMapScreenTest, WalkersShowOnePerStageWalkAndAreReplacedByRobotsAtThePathsEnd)
{
    standAt("p1");
    playerOfLevel(3);
    // The index is the walker's place on the path, counted from 0 for p0.
    auto friendAt = [](const char* id, std::uint32_t index) {
        auto info = std::make_shared<RemotePlayerInfo>();
        info->playerId = id;
        info->name = id;
        info->openActMapIndex = index;
        return info;
    };
    ActMapFriendsNotify notify;
    // The player stands at p1, index 1. f1 and f2 share index 0, and f3 at 3 is two ahead of the
    // player.
    notify.friends = {friendAt("f1", 0), friendAt("f2", 0), friendAt("f3", 3)};
    model.onActMapFriends(notify);
    ui::KvUIManager::showUI(ActMapUI::REG_UI_NAME);
    ASSERT_TRUE(screen->playerRole());
    screen->onFriendsNotify();
    screen->refreshMapFriends();
    std::vector<std::string> ids;
    for (const auto& [info, walker] : screen->friendRoles())
        ids.push_back(walker->id());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "f3"), 0) << "a friend at the player's index + 2 waits";
    // Both friends on stage 0 are in the list; the count below shows that just one of them is
    // visible.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "f1") + std::count(ids.begin(), ids.end(), "f2"), 2);
    std::int32_t visibleAt0 = 0;
    for (const auto& [info, walker] : screen->friendRoles())
        if (walker->currActMapIndex() == 0 && walker->visible())
            ++visibleAt0;
    EXPECT_EQ(visibleAt0, 1) << "one visible walker per stage";
    const std::size_t count = screen->friendRoles().size();
    // Walk them to the end of the path; each finished walker is replaced by a robot at or behind the player.
    for (int second = 0; second < 20; ++second) {
        // The app clock moves first, because advanceTime is given 0 and can learn of the passed
        // second only from the clock. The juggler then plays the moves that were started.
        clock += 1000;
        screen->advanceTime(0);
        run(1.0);
        EXPECT_EQ(screen->friendRoles().size(), count) << "the number of walkers never changes";
    }
    bool robot = false;
    for (const auto& [info, walker] : screen->friendRoles())
        if (info->isRobot) {
            robot = true;
            // Index 1 is the player's own stage, so a robot may stand there or on p0.
            EXPECT_LE(info->openActMapIndex, 1u);
        }
    EXPECT_TRUE(robot);
}

TEST_F(ActMapScreenTest, ARobotAtThePathsEndWalksInAgainAsANewRobotWithTheFigureItBuilt)
{
    standAt("p1");
    playerOfLevel(3);
    ActMapFriendsNotify notify;
    for (const char* id : {"f1", "f2"}) {
        auto info = std::make_shared<RemotePlayerInfo>();
        info->playerId = id;
        info->name = id;
        // The same hero the robots use, so a friend's figure will fit the robot that takes its
        // place.
        info->leaderMerId = "h1";
        notify.friends.push_back(info);
    }
    model.onActMapFriends(notify);
    ui::KvUIManager::showUI(ActMapUI::REG_UI_NAME);
    ASSERT_TRUE(screen->playerRole());
    screen->onFriendsNotify();
    screen->refreshMapFriends();
    ASSERT_GE(screen->friendRoles().size(), 2u);
    // Kept to compare addresses alone: a figure that was built anew would show up as a different
    // pointer.
    std::vector<const GameActPlayer*> walkers;
    std::vector<std::int32_t> lastAt;
    for (const auto& [info, walker] : screen->friendRoles()) {
        walkers.push_back(walker.get());
        lastAt.push_back(walker->currActMapIndex());
    }
    std::int32_t walkedInAgain = 0;
    for (int second = 0; second < 40; ++second) {
        clock += 1000;
        screen->advanceTime(0);
        run(1.0);
        const auto& roles = screen->friendRoles();
        // A fatal check, since the loop below uses the same index in walkers and lastAt.
        ASSERT_EQ(roles.size(), walkers.size());
        for (std::size_t i = 0; i < roles.size(); ++i) {
            const auto& [info, walker] = roles[i];
            EXPECT_EQ(walker.get(), walkers[i]) << "the robots' only hero keeps the figure built";
            // Walkers move forward along the path, so an index below that of the second before
            // means this one has started again.
            if (walker->currActMapIndex() < lastAt[i])
                ++walkedInAgain;
            lastAt[i] = walker->currActMapIndex();
        }
    }
    // A total over all walkers: on average each has come back at least once in the 40 seconds.
    EXPECT_GE(walkedInAgain, static_cast<std::int32_t>(walkers.size())) << "the walkers came back";
    for (const auto& [info, walker] : screen->friendRoles()) {
        EXPECT_TRUE(info->isRobot);
        // Compares the record pointers: a robot must have a record of its own and not write over
        // the friend's.
        EXPECT_NE(info, notify.friends[0]) << "the friends' records are left as they came";
        EXPECT_NE(info, notify.friends[1]);
        EXPECT_EQ(walker->label().text(), info->name) << "the label shows the robot drawn";
        EXPECT_EQ(walker->id(), info->playerId);
        // The robot drawn brings a new id while the figure stays, so the map has to find the old
        // figure under the new id.
        EXPECT_EQ(screen->pieceMap()->getRoleById(walker->id()), walker.get()) << "the map still knows it";
        EXPECT_NE(walker->parent(), nullptr);
    }
    EXPECT_EQ(notify.friends[0]->name, "f1");
}

} // namespace
} // namespace kv::world
