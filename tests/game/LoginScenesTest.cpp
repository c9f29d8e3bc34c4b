/*
 * Checks what a player sees between a login without a role and the world's entry answer: the
 * opening plot, the character creation window, the ready scene and the main scene. SceneHost
 * builds the stage and window layer these stand on and clears the static state they share, so one
 * case does not leak into the next. Some cases hand an answer object straight to a window or
 * scene; LoginScenesTest logs in against a local game server and turns a manual loop until the
 * answers arrive. A case that expects an object to be destroyed first drops its own shared pointer
 * to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/Settings.h"
#include "base/WordFilter.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "game/CredentialStore.h"
#include "game/GameContext.h"
#include "game/LoginFlow.h"
#include "game/RunContext.h"
#include "game/createrole/CreateRoleUI.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PlayerState.h"
#include "game/scenes/CreateRolePlotScene.h"
#include "game/scenes/GameMainScene.h"
#include "game/scenes/IOpeningBattle.h"
#include "game/scenes/ResReadyScene.h"
#include "game/scenes/SceneStack.h"
#include "kit/TextInput.h"
#include "net/DigestSettings.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/bag/gem.h"
#include "net/messages/hero/Martix.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/mail.h"
#include "net/messages/mail/rank.h"
#include "net/messages/mail/success.h"
#include "net/messages/mail/task.h"
#include "net/messages/map/actMap.h"
#include "net/messages/map/activity.h"
#include "net/messages/map/arena.h"
#include "net/messages/map/expedition.h"
#include "net/messages/map/heroChallenge.h"
#include "net/messages/shop/loginBonus.h"
#include "net/messages/shop/openServer.h"
#include "net/messages/shop/shop.h"
#include "net/messages/shop/soul.h"
#include "net/messages/social/friend.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "platform/overlay/NativeOverlay.h"
#include "server/GameServer.h"
#include "server/WorldState.h"
#include "tests/game/TestRunContext.h"
#include "tests/game/TestWorld.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageBoxUI.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"

namespace kv::game::test {
namespace {

using namespace net::messages;

// The cases compare the name field and the message boxes with these words, so a change here has to
// be made in the expectations too. The two similar keys differ on purpose of the check: an
// INVALID_NAME answer is expected to show "bad name" from MessageTitle, not "forbidden word" from
// CreateRolePage.
constexpr const char* kTexts = R"({
    "CreateRolePage": {"enterName": "enter a name", "invalidRoleName": "forbidden word"},
    "MessageTitle": {"invalliRoleName": "bad name", "RoleNameLeast": "too short", "RoleNameMost": "too long",
                     "selectSex": "choose", "hasRoleName": "name taken", "accountHasRole": "has a role"}})";

// The scenes' surroundings: the engine's root scene, a native stage, the window layer with the message boxes
// and the language pack; class-wide state is cleared on both ends.
class SceneHost {
public:
    // The order matters: old static state goes first, then the root scene and window layer exist
    // before initUI is given the layer, and the language pack and layouts are in place before a
    // case creates a window.
    SceneHost()
    {
        reset();
        m_root = engine::KvRootScene::create();
        m_uiLayer = std::make_shared<scene::Sprite>();
        // The window layer is the root's one child at the start. A ready scene added at index 0
        // therefore lies beneath the windows, and a child count of 1 later means that the ready
        // scene has gone.
        m_root->addChild(m_uiLayer);
        ui::KvUIManager::initUI(m_uiLayer);
        GameMainScene::setFlashStage(&m_overlay.root());
        auto texts = std::make_shared<rapidjson::Document>();
        // This is an EXPECT because gtest's ASSERT macros return from the function they stand in,
        // which a constructor does not allow.
        EXPECT_EQ(base::JSONUtil::parse(*texts, kTexts), "");
        ui::DiversityManager::init(texts);
        for (const char* layout : {"MessageBoxUIMC", "MsgRegisterUI", "ConfirmBoxUIMC"})
            kv::test::fixtureLayout(layout);
        ui::LayoutLibrary::add(CreateRoleUI::LAYOUT, kv::test::readFixture("game/layout/CreateRoleUIMC.json"));
        ui::MessageManager::init();
    }
    ~SceneHost() { reset(); }

    // Runs before the host is built and again in the destructor's body, when the overlay, root
    // scene and window layer still exist as members. The ready scene is closed while the engine is
    // still up; the engine run ends afterwards.
    static void reset()
    {
        ResReadyScene::closeReadyScene();
        ResReadyScene::setSources(nullptr);
        // The battle is registered as a plain pointer, and a case may pass one that lives on its
        // own stack, so it must not stay registered past that case.
        CreateRolePlotScene::setBattle(nullptr);
        kv::test::EngineRun::end();
        base::ResourceManager::clearInstance();
        GameContext::setEnterWorldPlot(false);
    }

    // Looks the window up by its registered name and gives null once it is unregistered. The
    // result is an owning pointer: a caller that keeps it also keeps the window alive.
    std::shared_ptr<CreateRoleUI> window() const
    {
        return std::dynamic_pointer_cast<CreateRoleUI>(ui::KvUIManager::getRegedUIInstance(CreateRoleUI::REG_UI_NAME));
    }
    // The text of the message box on the window layer, "" when none is shown.
    std::string messageBox() const
    {
        // Returns at the first message box in child order. The "?" stands for a box without a
        // content field, so that such a box cannot pass for "no box", which is the empty string.
        for (std::int32_t i = 0; i < m_uiLayer->numChildren(); ++i)
            if (auto* box = dynamic_cast<ui::MessageBoxUI*>(m_uiLayer->getChildAt(i)))
                return box->txtContent() ? box->txtContent()->text() : "?";
        return "";
    }
    // Index 0 is the bottom of the drawing order. The null check comes first because there may be
    // no ready scene at all, and the count check because getChildAt(0) needs a child.
    bool readySceneAtBottom() const
    {
        return ResReadyScene::sceneIns() && m_root->numChildren() > 0 &&
               m_root->getChildAt(0) == ResReadyScene::sceneIns();
    }
    bool mainSceneOnStage() { return GameMainScene::inc()->parent() == &m_overlay.root(); }

    platform::NativeOverlay m_overlay;
    // The run's scenes, dropped before the native stage they stand on.
    SceneStack m_scenes;
    std::shared_ptr<engine::KvRootScene> m_root;
    std::shared_ptr<scene::Sprite> m_uiLayer;
};

// Character creation's window shows what each answer of the server means, drawn: the next scene, a modal box
// or nothing at all.
TEST(CreateRoleUITest, EachResultCodeHasItsReactionInTheWindow)
{
    // One row holds the server's result, where the login came from, and the state expected
    // afterwards. The field closed stands for three things at once: window destroyed, window
    // unregistered and the enter-world plot flag set.
    struct Case {
        std::uint32_t result;
        std::int32_t loginFromType;
        bool closed;
        bool readyScene;
        bool mainScene;
        std::string box;
    };
    // The three SUCCESS rows differ just in loginFromType: 0 leads to the ready scene and the main
    // scene, 1 to the main scene alone, 2 to neither. The refusals keep the window open under a
    // box, and 99, a result without a reaction, leaves the window open and shows nothing.
    const Case cases[] = {
        {CreateRoleFlow::SUCCESS, 0, true, true, true, ""}, // no resources to wait for: straight on to the world
        {CreateRoleFlow::SUCCESS, 1, true, false, true, ""},
        {CreateRoleFlow::SUCCESS, 2, true, false, false, ""},
        {CreateRoleFlow::NULL_NAME, 0, false, false, false, "enter a name"},
        {CreateRoleFlow::INVALID_NAME, 0, false, false, false, "bad name"},
        {CreateRoleFlow::NULL_SEX, 0, false, false, false, "choose"},
        {CreateRoleFlow::HAS_ROLE, 0, false, false, false, "name taken"},
        {CreateRoleFlow::ACCOUNT_HAS_ROLE, 0, false, false, false, "has a role"},
        {99, 0, false, false, false, ""},
    };
    platform::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "result " << c.result << ", from " << c.loginFromType);
        // Both are made anew for each row, so the windows, the box and the plot flag of one row
        // cannot satisfy the next. The host is declared second and is therefore destroyed first,
        // while the run still exists.
        TestRunContext run;
        SceneHost host;
        LoginFlow::setLoginFromType(c.loginFromType);
        ui::KvUIManager::regUI(CreateRoleUI::REG_UI_NAME, ui::KvUIBase::create<CreateRoleUI>());
        auto window = host.window();
        ASSERT_TRUE(window);
        ui::KvUIManager::showUI(CreateRoleUI::REG_UI_NAME);
        ASSERT_EQ(window->parent(), host.m_uiLayer.get());
        // A weak pointer observes the window without keeping it alive. It has to be taken before
        // the strong one is dropped below.
        std::weak_ptr<CreateRoleUI> watch = window;
        auto answer = std::make_shared<CreateRoleAnswer>();
        answer->result = c.result;
        window->onCreateRoleAnswer(*answer);
        // Without this the test's own reference would keep the window alive, and watch.expired()
        // would be false even after a success.
        window.reset();

        EXPECT_EQ(watch.expired(), c.closed) << "a success destroys the window";
        EXPECT_EQ(host.window() == nullptr, c.closed) << "and unregisters it";
        // In the success rows watch.lock() gives null, so the parent may be read just where the
        // window is expected to have stayed.
        if (!c.closed) {
            EXPECT_EQ(watch.lock()->parent(), host.m_uiLayer.get());
        }
        EXPECT_EQ(host.readySceneAtBottom(), c.readyScene);
        EXPECT_EQ(host.mainSceneOnStage(), c.mainScene);
        // The host's reset set this flag to false, so a true value here comes from this row's
        // answer.
        EXPECT_EQ(GameContext::isEnterWorldPlot(), c.closed);
        EXPECT_EQ(host.messageBox(), c.box);
    }
}

// The window is called directly, without real focus or touches. The hint is ordinary text in the
// field: focus removes it when it is untouched and puts it back when the field is left empty,
// while a typed name such as "Bob" survives the focus.
TEST(CreateRoleUITest, TheHintTextComesAndGoesWithTheFocusAndTheChecksComeInOrder)
{
    TestRunContext run;
    SceneHost host;
    auto window = ui::KvUIBase::create<CreateRoleUI>();
    ASSERT_TRUE(window->txtName());
    EXPECT_EQ(window->nameText(), "enter a name");
    window->onFocusIn();
    EXPECT_EQ(window->nameText(), "");
    window->onFocusOut();
    EXPECT_EQ(window->nameText(), "enter a name");
    window->setNameText("Bob");
    window->onFocusIn();
    EXPECT_EQ(window->nameText(), "Bob");

    // The untouched hint, then a bad character before a bad length; no connection, so nothing is sent.
    struct Case {
        const char* name;
        std::int32_t weight;
    };
    // By the expected weights a Latin letter counts one, the three-byte character two and a space
    // nothing. "enter a name" has 12 characters, 2 of them spaces, which gives 10; "a b" gives 2.
    // So "x" and the three-byte character are one character each but weigh 1 and 2.
    const Case cases[] = {{"enter a name", 10}, {"a b", 2}, {"x", 1}, {"\xe4\xb8\x80", 2}, {"abcdefghijk", 11}};
    for (const Case& c : cases) {
        window->setNameText(c.name);
        window->onClickRegister();
        EXPECT_EQ(window->nameLength(), c.weight) << c.name;
    }
    // The window was created directly and not registered under its name, so the manager does not
    // know it by that name and the test destroys it itself.
    window->destory();
}

// A name the world answered was taken is not offered again: the random-name button draws until it has
// another, so a player is never stuck pressing it.
TEST(CreateRoleUITest, TheRandomNameButtonDrawsAgainOverANameThatWasTaken)
{
    SceneHost host;
    auto texts = std::make_shared<rapidjson::Document>();
    ASSERT_EQ(base::JSONUtil::parse(*texts, R"({"CreateRolePage": {"enterName": "enter a name",
        "randomNameSex_1": "甲,乙", "randomNameSex_2": "丙", "randomNameSex_3": "", "randomName": "_%0__%1__%2_"}})"),
              "");
    // Replaces the pack that SceneHost installed, and so must come after the host and before the
    // window is created. The third list is empty and adds nothing to the name: 甲 or 乙 from the
    // first and 丙 from the second make "甲丙" or "乙丙".
    ui::DiversityManager::init(texts);
    // Three draws a name: the first list's pick, then the two single-entry lists.
    std::vector<double> draws{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.9, 0.0, 0.0};
    // Taken in threes, the first nine draws give "甲丙" three times: once for the first click and
    // twice as repeats that have to be thrown away. The tenth draw, 0.9, falls in the upper half
    // of a list of two and picks 乙.
    std::size_t next = 0;
    base::Environment::setRandomSource([&] { return next < draws.size() ? draws[next++] : 0.0; });
    // The loop is declared before the run and the world that use it, so it is destroyed after
    // both.
    platform::ManualLoop loop;
    TestRunContext run;
    TestWorld world(loop);
    ASSERT_TRUE(world.started());
    // A client exists here, unlike in the hint test, so that the register button has something to
    // send the name with. The test does not turn the loop afterwards; the world's answer is handed
    // in by hand below.
    GameContext::createGameClient("127.0.0.1", world.server().port(), "1", 843);

    auto window = ui::KvUIBase::create<CreateRoleUI>();
    window->onClickRandomName();
    EXPECT_EQ(window->nameText(), "甲丙");
    // The answer built below carries a result and no name, so the name it rules out has to be the
    // one registered with this click.
    window->onClickRegister();
    auto taken = std::make_shared<CreateRoleAnswer>();
    taken->result = CreateRoleFlow::HAS_ROLE;
    window->onCreateRoleAnswer(*taken);
    // Another text in the field shows that the taken name is remembered apart from what the field
    // holds at the moment of the next draw.
    window->setNameText("Bob");
    window->onClickRandomName();
    EXPECT_EQ(window->nameText(), "乙丙");
    window->destory();
    // The random source refers to the local draws and next, so it must be dropped before they go
    // out of scope.
    base::Environment::reset();
}

// The numbers follow from a design area of 1152 x 768 and a bar 118 high, whose top is at 650. The
// 220 wide name field is centred at 576, so it runs from 466 to 686, where the random-name button
// starts. Its y is 768 - 55 - 31.5 = 681.5, which centres it in the bar at 709.
TEST(CreateRoleUITest, ItsControlsSitOnTheBottomBarOfTheVisibleArea)
{
    TestRunContext run;
    SceneHost host;
    auto window = ui::KvUIBase::create<CreateRoleUI>();
    ASSERT_TRUE(window->txtName() && window->buttonName() && window->buttonRegister() && window->bg1() &&
                window->bg2() && window->pointGoEffect());
    // No skins in this test: the stand-ins keep the placeholders' sizes.
    EXPECT_DOUBLE_EQ(window->txtName()->width(), 220);
    EXPECT_DOUBLE_EQ(window->txtName()->height(), 55);
    EXPECT_DOUBLE_EQ(window->txtName()->x(), 576 - 110);
    EXPECT_DOUBLE_EQ(window->txtName()->y(), 768 - 55 - (118 - 55) * 0.5);
    EXPECT_DOUBLE_EQ(window->buttonName()->x(), 576 + 110);
    EXPECT_DOUBLE_EQ(window->buttonRegister()->x(), 1152 - 160);
    EXPECT_DOUBLE_EQ(window->buttonRegister()->y(), 768 - 150);
    EXPECT_DOUBLE_EQ(window->bg1()->y(), 768 - 118);
    EXPECT_DOUBLE_EQ(window->bg2()->x(), window->txtName()->x());
    // Child order is drawing order: the background at 0 and the two bars at 1 and 2 leave the
    // controls above them.
    EXPECT_EQ(window->getChildIndex(window->background()), 0);
    EXPECT_EQ(window->getChildIndex(window->bg1()), 1) << "the bars lie beneath the controls";
    EXPECT_EQ(window->getChildIndex(window->bg2()), 2);
    window->destory();
}

// The opening battle of a new account, with a stand-in battle system.
struct ScriptedBattle : IOpeningBattle {
    // Starts nothing by itself. It keeps the callback, so the battle lasts until the test calls
    // end(), and the state in between can be looked at. The name is copied because a string_view
    // does not own its characters.
    bool playBattleInfoConfig(std::string_view name, std::function<void()> onComplete) override
    {
        played = std::string(name);
        end = std::move(onComplete);
        return true;
    }
    void clearBattleMap() override { ++cleared; }
    void disposeBattleTexture() override { ++disposed; }
    std::string played;
    std::function<void()> end;
    // Counters instead of flags, so that a second clearing or disposal would show as well.
    int cleared = 0;
    int disposed = 0;
};

TEST(CreateRolePlotSceneTest, TheBattlesEndTakesTheSceneOffBeforeCharacterCreationShows)
{
    // Both ways must end in the same place: with a battle the window waits for end(), without one
    // it is there as soon as the plot stands on the stage.
    for (bool withBattle : {true, false}) {
        SCOPED_TRACE(withBattle ? "with a battle" : "nothing to play");
        TestRunContext run;
        SceneHost host;
        ScriptedBattle battle;
        if (withBattle)
            CreateRolePlotScene::setBattle(&battle);
        auto plot = CreateRolePlotScene::create();
        host.m_overlay.root().addChild(plot);
        if (withBattle) {
            EXPECT_EQ(battle.played, "Tstart00");
            // While the battle runs the plot stays on the stage and character creation is not yet
            // registered.
            EXPECT_EQ(plot->parent(), &host.m_overlay.root());
            EXPECT_FALSE(host.window());
            battle.end();
            EXPECT_EQ(battle.cleared, 1);
            EXPECT_EQ(battle.disposed, 1);
        }
        EXPECT_EQ(plot->parent(), nullptr);
        auto window = host.window();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->parent(), host.m_uiLayer.get());

        // Another plot in the same run replaces the window instead of leaving a second one listening.
        std::weak_ptr<CreateRoleUI> first = window;
        // Drops the test's reference, so that first expires if the second plot really destroys the
        // old window.
        window.reset();
        // With no battle set the second plot goes straight on to character creation. It also
        // unregisters the battle of this pass before that object ends with the loop body.
        CreateRolePlotScene::setBattle(nullptr);
        host.m_overlay.root().addChild(CreateRolePlotScene::create());
        EXPECT_TRUE(first.expired());
        ASSERT_TRUE(host.window());
        // A count of one shows that the replaced window left the layer as well as the registry.
        EXPECT_EQ(host.m_uiLayer->numChildren(), 1);
        host.window()->destory();
    }
}

// The whole way of a new account against the local world's game server: character creation, the resource-ready
// scene, the main scene's world entry and the ready scene's close a second later.
class LoginScenesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The world is made here and not as a member initialiser, because a failed start can end
        // SetUp with the server's own error. The two plain pointers below belong to m_world and
        // are valid as long as it is.
        m_world = std::make_unique<test::TestWorld>(m_loop);
        ASSERT_TRUE(m_world->started()) << m_world->server().error();
        m_state = &m_world->state();
        m_server = &m_world->server();
        m_world->listInGameContext();
    }
    // The scenes go first, while the run they belong to still exists. The run is then ended by
    // hand, since as a member declared before m_world it would otherwise outlive the server its
    // connection leads to.
    void TearDown() override
    {
        m_host.reset();
        m_run.end();
    }

    // Keeps the failure reason and shows the plot; the other calls are empty because the test
    // reads their effects from the scenes. The stage must be set before the login starts, as
    // showCreateRolePlot uses it without a check.
    struct Views : ILoginViews {
        void showReconnect() override { }
        void closeReconnect() override { }
        void showFailure(const std::string& reason) override { failure = reason; }
        void closeLoginScene() override { }
        void showResReady() override { }
        void reAddMainScene() override { }
        void showCreateRolePlot() override
        {
            plot = CreateRolePlotScene::create();
            stage->addChild(plot);
        }
        platform::NativeSprite* stage = nullptr;
        std::shared_ptr<CreateRolePlotScene> plot;
        std::string failure;
    };

    // The order of the members is needed: the storage is built on the directory's path, and the
    // credentials and the run take the storage's address.
    kv::test::TempDir m_storageDir;
    platform::FileRoot m_storage{m_storageDir.path(), true};
    CredentialStore m_credentials{&m_storage};
    platform::ManualLoop m_loop;
    TestRunContext m_run{&m_storage};
    std::unique_ptr<test::TestWorld> m_world;
    world::WorldState* m_state = nullptr;
    world::GameServer* m_server = nullptr;
    std::unique_ptr<SceneHost> m_host = std::make_unique<SceneHost>();
};

TEST_F(LoginScenesTest, ANewRoleEntersTheWorldAndTheReadySceneClosesASecondAfterTheAnswer)
{
    platform::LogCapture log;
    base::Environment::setServerTimeRatio(std::nan("")); // unknown until the world tells its time
    // The player state's managers, which take the rest of what the world says at the entry.
    installPlayerState();
    // A local object clears the player state on an early return from a failed ASSERT too. Declared
    // before the views and the flow, it acts after they are gone but before TearDown removes the
    // host.
    struct Cleared {
        ~Cleared() { clearPlayerState(); }
    } cleared;
    Views views;
    views.stage = &m_host->m_overlay.root();
    LoginFlow flow(views, &m_credentials);
    flow.setLoginServerIndex(0);
    flow.inputUser = "newbie";
    flow.inputPassword = "Secret1";
    flow.onClickLogin();
    // A failure ends the wait as well, so a refused login does not run into the time limit; the
    // check for the window below then stops the test.
    ASSERT_TRUE(m_loop.runUntil([&] { return m_host->window() || !views.failure.empty(); })) << views.failure;
    auto window = m_host->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(views.plot->parent(), nullptr);

    // The world also lists the player's heroes, formations, skills, bonus draws, campaign progress, PvP
    // opponents, mailbox, friends, tasks, achievements, login days, weapons, rob records, the arena, draw boxes,
    // the campaign map's walkers, the role's worn equipment, the soul, the hero challenge, the own ranks, the
    // stamina presents and the expedition on entry; the feature libraries and the campaign model decode them in
    // the whole client.
    GameContext::gameClient()
        ->regNetCommand<net::messages::MercenaryCheckNotify, net::messages::FightMercenaryNotify,
                        net::messages::MercenaryEquipmentCheckNotify, net::messages::PlayerMatrixCheckNotify,
                        net::messages::SetDefaultMatrixAnswer, net::messages::PlayerLearnedSkillsCheckNotify,
                        net::messages::BattleBonusTimesCheckNotify, net::messages::ActMapInfoCheckNotify,
                        net::messages::FetchLevleMapAwardNotify, net::messages::EveryDayPassActNumNotify,
                        net::messages::ListBattlePlayerNotify, net::messages::PlayerMailNotify,
                        net::messages::PlayerFriendCheckNotify, net::messages::PlayerTaskCheckNotify,
                        net::messages::PlayerTaskSyncNotify, net::messages::PlayerSuccessInfoNotify,
                        net::messages::LoginBonusGetNotify, net::messages::WeaponCheckNotify,
                        net::messages::UpgradeWeaponSlotAnswer, net::messages::ShopItemsCheckNotify,
                        net::messages::ActivityCheckAllNotify, net::messages::ActivityContentCheckNotify,
                        net::messages::RobFragmentInfoCheckNotify, net::messages::RobTimesCheckNotify,
                        net::messages::PlayerArenaListNotify, net::messages::PlayerArenaRankNotify,
                        net::messages::ActMapFriendsNotify, net::messages::EliteActInfoCheckNotify,
                        net::messages::PlayerEquipCheckNotify, net::messages::SoulCheckNotify,
                        net::messages::SoulEquipCheckNotify, net::messages::HeroChallengeNotify,
                        net::messages::HeroGetAwardNotify, net::messages::HeroClearPeopleNotify,
                        net::messages::SelfRankInfoNotify, net::messages::ExpeditionCheckNotify,
                        net::messages::TargetPlayerInfoCheckNotify, net::messages::PlayerPresentSpNotify,
                        net::messages::PlayerPresentFriendsNotify,

                        net::messages::BuyGemAnswer>();
    int answers = 0;
    int accepted = 0;
    // The listener counts arrivals and, separately, those that carry player data, which is how an
    // accepted entry is told from a refused one. It writes to locals by reference, so it has to be
    // removed before they go; the key is kept for that.
    const auto key = GameContext::gameClient()->addCommandEventListener(
        CommandCodePlayer::PLAYER_ENTER_WORLD_ANW, [&](const net::NetCommandPtr& cmd) {
            ++answers;
            if (auto answer = std::dynamic_pointer_cast<EnterWorldAnswer>(cmd); answer && answer->playerInfo)
                ++accepted;
        });

    window->setNameText("Alice01");
    window->onClickRegister();
    // Releases the test's hold on the window, so that a successful creation can really destroy it.
    window.reset();
    ASSERT_TRUE(m_loop.runUntil([&] { return answers == 1; }));
    // What the world says right after the entry reaches the player state: the record and the server's clock.
    ASSERT_TRUE(m_loop.runUntil([&] { return !std::isnan(base::Environment::serverTimeRatio()); }));
    ASSERT_TRUE(LocalPlayerManager::localPlayerInfo());
    EXPECT_EQ(LocalPlayerManager::localPlayerInfo()->playerName, "Alice01");
    // Server time is in milliseconds: 1700000000 seconds times 1000, with one minute of tolerance
    // for the time that passes during the test.
    EXPECT_NEAR(base::Environment::serverTime(), 1700000000.0 * 1000, 60000);
    EXPECT_FALSE(log.contains("invalid command code")) << ::testing::PrintToString(log.lines());
    EXPECT_FALSE(log.contains("already exists")) << ::testing::PrintToString(log.lines());
    EXPECT_FALSE(m_host->window()) << "the window closed on success";
    EXPECT_TRUE(GameContext::isEnterWorldPlot());
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(GameMainScene::inc()->requestsSent(), 1);
    EXPECT_EQ(GameMainScene::inc()->parent(), nullptr) << "the main scene leaves the stage on success";
    // The town's windows show on this answer: the cover goes with it, not drawn under them for a while.
    EXPECT_EQ(ResReadyScene::sceneIns(), nullptr);
    EXPECT_EQ(m_host->m_root->numChildren(), 1) << "only the window layer is left";

    // Back on the stage later in the run: another request, and the answer is handled once.
    m_host->m_overlay.root().addChild(GameMainScene::inc());
    // Putting the main scene on the stage is what sends the request, so adding it again must give
    // exactly one more answer. A listener left over from the first entry could handle the second
    // answer twice.
    ASSERT_TRUE(m_loop.runUntil([&] { return answers == 2; }));
    EXPECT_EQ(GameMainScene::inc()->requestsSent(), 2);
    EXPECT_EQ(GameMainScene::inc()->parent(), nullptr);
    // Must happen before answers and accepted go out of scope. The static time ratio is then set
    // back to a plain number, since it would otherwise stay as the world set it for later tests.
    GameContext::gameClient()->removeCommandEventListener(CommandCodePlayer::PLAYER_ENTER_WORLD_ANW, key);
    base::Environment::setServerTimeRatio(0);
}

TEST(GameMainSceneTest, ARefusedEntryShowsTheReasonAndLeavesTheReadySceneUp)
{
    platform::ManualLoop loop;
    TestRunContext run(nullptr, &loop);
    SceneHost host;
    auto ready = ResReadyScene::create();
    host.m_root->addChildAt(ready, 0);
    // The host has set the ready scene's sources to null, so adding that scene is enough to bring
    // the main scene onto the stage at once.
    ASSERT_TRUE(host.mainSceneOnStage()) << "nothing to load: on to the main scene";
    // There is no player data in this answer, just a reason; it goes directly to the handler, so
    // no server takes part.
    auto refusal = std::make_shared<EnterWorldAnswer>();
    refusal->failureReason = "the world is full";
    GameMainScene::inc()->onCommand(*refusal);
    // Two seconds on the manual clock give a delayed close of the ready scene the time to happen,
    // so its presence below means that none was started.
    loop.advance(2000);
    EXPECT_TRUE(host.readySceneAtBottom());
    EXPECT_TRUE(host.mainSceneOnStage());
    EXPECT_EQ(host.messageBox(), "the world is full");
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error here,
// so the caller has to notice it when parsing.
std::string readDemo(const std::string& relative)
{
    std::ifstream in(kv::test::sourceDir() / "demo" / "world" / "content" / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The world refuses an account without a role by a code; the player reads the language pack's words for it.
TEST(GameMainSceneTest, ARefusalCodeShowsTheLanguagePacksWords)
{
    kv::test::UiRun caseRun;
    platform::ManualLoop loop;
    TestRunContext run(nullptr, &loop);
    SceneHost host;
    auto pack = std::make_shared<rapidjson::Document>();
    ASSERT_EQ(base::JSONUtil::parse(*pack, readDemo("config/idc.json")), "");
    // Has to come after the host, whose constructor installs the short test pack.
    ui::DiversityManager::init(pack);
    const std::string words = ui::DiversityManager::getString("LoginRefusal", "noRoleOnServer");
    // An empty text would make the last check pass without a box, because messageBox() also gives
    // an empty string when none is shown.
    ASSERT_NE(words, "");
    auto ready = ResReadyScene::create();
    host.m_root->addChildAt(ready, 0);
    ASSERT_TRUE(host.mainSceneOnStage());
    auto refusal = std::make_shared<EnterWorldAnswer>();
    // A code, not a sentence. The reason in the test above, "the world is full", is shown as it
    // came; this one must be replaced by the pack's words.
    refusal->failureReason = "noRoleOnServer";
    GameMainScene::inc()->onCommand(*refusal);
    EXPECT_EQ(host.messageBox(), words);
}

} // namespace
} // namespace kv::game::test
