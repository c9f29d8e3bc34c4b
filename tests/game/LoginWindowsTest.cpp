// The login windows drawn from their layouts: what the login scene shows of a remembered account, its buttons,
// the server list's pages, rows and scrolls, and the reconnect screen's pace on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/CryptoUtil.h"
#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/Settings.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/KvMap.h"
#include "game/CredentialStore.h"
#include "game/GameContext.h"
#include "game/ServerTypeList.h"
#include "game/login/LoginList.h"
#include "game/login/LoginScene.h"
#include "game/login/ReConnectUI.h"
#include "game/login/ServerListBar.h"
#include "game/login/ServerListUI.h"
#include "game/login/ServerSelectBar.h"
#include "kit/TextInput.h"
#include "net/DigestSettings.h"
#include "net/GameClient.h"
#include "net/messages/login/login.h"
#include "platform/EventLoop.h"
#include "platform/files/FileRoot.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene_events/Event.h"
#include "scene_events/geom/Point.h"
#include "server/GameServer.h"
#include "server/WorldState.h"
#include "tests/game/LoginWindowsTestSupport.h"
#include "tests/game/TestRunContext.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"

namespace kv::game::test {
namespace {

// Sends the event straight to the control, past touches and visibility, so a hidden button can be
// triggered too. On null the ASSERT leaves just this helper: the test is marked as failed but runs
// on.
void trigger(scene::DisplayObject* target)
{
    ASSERT_NE(target, nullptr);
    scene::Event event(scene::Event::TRIGGERED);
    target->dispatchEvent(event);
}

// What the scene hands on; an accepted login closes and destroys the scene as the client does.
struct ClosingViews : ILoginViews {
    // Each call is recorded in order under a short name, and a failure together with its reason,
    // so a test can compare the whole sequence and also see that a call did not come.
    void showReconnect() override { calls.push_back("showReconnect"); }
    void closeReconnect() override { calls.push_back("closeReconnect"); }
    void showFailure(const std::string& reason) override { calls.push_back("failure:" + reason); }
    // The call is recorded before the scene is closed. The pointer held here keeps the object in
    // memory while it is being destroyed from within its own login flow; without a scene the call
    // is just recorded.
    void closeLoginScene() override
    {
        calls.push_back("closeLoginScene");
        if (scene)
            ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(scene), true);
    }
    void showResReady() override { calls.push_back("resReady"); }
    void reAddMainScene() override { calls.push_back("mainScene"); }
    void showCreateRolePlot() override { calls.push_back("createRolePlot"); }
    // Compares whole entries, so a failure is found by its full text including the reason, not by
    // "failure:" alone.
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    std::shared_ptr<LoginScene> scene;
    std::vector<std::string> calls;
};

class LoginWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_windows.setUp();
        kv::test::startEngine(m_fixture);
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        GameContext::setStorage(&m_storage);
        // The app clock reads m_now, so a test moves time by assigning to it. The lambda holds
        // this fixture's address, which is why TearDown resets the environment.
        base::Environment::setAppClock([this] { return m_now; });
        // A constant 0.5 makes random choices repeatable; the camera test derives its leg length
        // from it.
        base::Environment::setRandomSource([] { return 0.5; });
    }
    void TearDown() override
    {
        // The views own the scene through this pointer, so it is released before the run that the
        // scene belongs to is ended.
        m_views.scene.reset();
        m_windows.run.end();
        base::Environment::reset();
        m_windows.tearDown();
    }

    // Servers "s0", "s1", ... numbered 1, 2, ... and named "Server 1", "Server 2", ...
    static void setServers(std::int32_t count, std::int32_t port = 7000)
    {
        // Builds the list as JSON text and sends it through the same initServerList as a real
        // list. The comma goes before every entry but the first, so a count of 0 gives a valid
        // empty array. Port 0 is used by tests that want an entry the login refuses.
        std::string json = "[";
        for (std::int32_t i = 0; i < count; ++i)
            json += std::string(i ? "," : "") + R"({"sid":"s)" + std::to_string(i) + R"(","serverIndex":)" +
                    std::to_string(i + 1) + R"(,"name":"Server )" + std::to_string(i + 1) +
                    R"(","host":"127.0.0.1","port":)" + std::to_string(port) + "}";
        rapidjson::Document doc;
        ASSERT_EQ(base::JSONUtil::parse(doc, json + "]"), "");
        GameContext::initServerList(doc);
    }
    static void remember(const std::string& key, const std::string& value)
    {
        auto& config = GameContext::userConfig();
        // AddMember of rapidjson does not look for an existing key, so the old one is removed
        // first; otherwise a second value would stand beside it. Key and value are copied with the
        // document's allocator, because the strings passed in may be gone before the document.
        config.RemoveMember(key.c_str());
        config.AddMember(rapidjson::Value(key.c_str(), config.GetAllocator()),
                         rapidjson::Value(value.c_str(), config.GetAllocator()), config.GetAllocator());
    }
    // A fresh run for the next case of a table.
    void restart()
    {
        // The caller must have dropped its own scene pointer. Windows and views go first, while
        // the run still exists; then the user record and the credentials are deleted, so that an
        // account remembered by one case does not appear in the next; then a new run starts on the
        // same storage.
        m_run.windows().clear();
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        m_views = ClosingViews();
        m_windows.run.end();
        m_storage.remove(std::string(GameContext::USER_RECORD));
        m_credentials.clear();
        m_windows.run.restart(&m_storage);
        // The version is set again for the new run, since the next case expects the label "v1.2.3"
        // as the first did.
        GameContext::setGameVer("1.2.3");
    }
    // The scene as the client shows it: a pop-up whose mask opens the server list.
    std::shared_ptr<LoginScene> showScene()
    {
        auto scene = ui::KvUIBase::create<LoginScene>(m_views, &m_credentials);
        // showUI finds the scene by its name, so it has to be registered before it is shown.
        ui::KvUIManager::regUI(LoginScene::REG_UI_NAME, scene);
        ui::KvUIManager::showUI(LoginScene::REG_UI_NAME, true);
        scene->setpopUpBGEvent();
        // Lets ClosingViews close this scene when the flow accepts a login. It is a second owner
        // beside the caller's pointer.
        m_views.scene = scene;
        return scene;
    }

    // The storage is built from the directory and the credentials take the storage's address, so
    // these members must keep their order.
    kv::test::HeadlessStageFixture m_fixture{1152, 768};
    kv::test::UiRun m_run;
    LoginWindowsFixture m_windows;
    kv::test::TempDir m_storageDir;
    platform::FileRoot m_storage{m_storageDir.path(), true};
    CredentialStore m_credentials{&m_storage};
    ClosingViews m_views;
    // In milliseconds. The reconnect test counts its first step from this value.
    std::int64_t m_now = 1000;
};

TEST_F(LoginWindowsTest, TheAccountFieldsFollowTheRememberedAccountAndChangeAccountShowsThem)
{
    struct Case {
        const char* what;
        bool remembered;
        bool fieldsVisible;
        const char* userText;
    };
    // The first row runs with an empty store. The second needs both halves of a remembered
    // account: the name in the user config and the digest in the credential store.
    const Case cases[] = {
        {"first start: both fields to fill in", false, true, ""},
        {"remembered account and digest: fields hidden, the name kept", true, false, "alice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setServers(3);
        if (c.remembered) {
            remember("userName", "alice");
            ASSERT_TRUE(m_credentials.write("alice", base::CryptoUtil::md5Str("pw")));
        }
        auto scene = showScene();
        ASSERT_TRUE(scene->inputUser() && scene->inputPassword() && scene->changeUser());
        EXPECT_EQ(scene->inputUser()->visible(), c.fieldsVisible);
        EXPECT_EQ(scene->inputPassword()->visible(), c.fieldsVisible);
        EXPECT_EQ(scene->inputUser()->text(), c.userText);
        EXPECT_TRUE(scene->changeUser()->visible());
        EXPECT_EQ(scene->changeUser()->label(), "Switch");
        EXPECT_EQ(scene->txtVer()->text(), "v1.2.3");
        // The scene's own login button stays hidden, because the start button in the server list
        // does its work; tests still trigger it directly.
        EXPECT_FALSE(scene->buttonLogin()->visible());
        ASSERT_NE(ServerListUI::registered(), nullptr);

        // Changing the account must forget the name and the digest in the flow as well as show the
        // fields. A digest left behind could be sent with the next typed name.
        trigger(scene->changeUser());
        EXPECT_TRUE(scene->inputUser()->visible());
        EXPECT_TRUE(scene->inputPassword()->visible());
        EXPECT_EQ(scene->flow()->loginUser(), "");
        EXPECT_EQ(scene->flow()->loginMD5(), "");
        // The server list opens afresh with its start button for the account typed next.
        ASSERT_NE(ServerListUI::registered(), nullptr);
        // The list exists before this point too; having a parent is what tells that it is on
        // screen.
        EXPECT_NE(ServerListUI::registered()->parent(), nullptr);
        EXPECT_TRUE(ServerListUI::registered()->BTN_begin() && ServerListUI::registered()->BTN_begin()->visible());

        // The local pointer goes before restart, which ends the run the scene belongs to.
        scene.reset();
        restart();
    }
}

TEST_F(LoginWindowsTest, TheLoginButtonSendsOnlyTheDigestAndAnAcceptedLoginDestroysTheScene)
{
    // The digest settings are read from the current settings, so the file must be loaded first,
    // and both must be in place before the client connects.
    ASSERT_EQ(base::Settings::load(kv::test::fixturePath("settings.dev.json")), "");
    net::DigestSettings digest;
    ASSERT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
    net::DigestSettings::install(std::move(digest));
    kv::test::TempDir worldDir;
    world::WorldState state(worldDir.path(), 64);
    ASSERT_EQ(state.load(), "");
    platform::ManualLoop loop;
    // The connection goes before the loop it runs on.
    struct DropConnection {
        TestRunContext& run;
        ~DropConnection() { run.end(); }
    } dropConnection{m_windows.run};
    world::GameServer::Config config;
    // A fixed time keeps the server independent of the machine's clock.
    config.clockSeconds = [] { return std::int64_t{1700000000}; };
    // The one server of the list the scene shows.
    config.serverIds = {"s0"};
    world::GameServer server(loop, state, config);
    ASSERT_TRUE(server.start()) << server.error();
    net::GameClientHost host;
    host.login = net::messages::gameClientLoginClasses();
    GameContext::setNetwork(&loop, host);
    // The server has chosen its port by now, so the list can be filled only after a successful
    // start. Its single entry gets the sid "s0", the id the config above serves.
    setServers(1, server.port());

    auto scene = showScene();
    EXPECT_EQ(scene->loginServerIndex(), 0);
    scene->inputUser()->setText("newbie");
    scene->inputPassword()->setText("Secret1");
    // From here the flow takes the text out of the password field, so the checks below look at the
    // moment right after the click, before the loop has turned once.
    trigger(scene->buttonLogin());
    // The typed password is gone at once; the digest is what travels and what is remembered.
    EXPECT_EQ(scene->inputPassword()->text(), "");
    EXPECT_EQ(scene->flow()->inputPassword, "");
    EXPECT_EQ(scene->flow()->loginMD5(), base::CryptoUtil::md5Str("Secret1"));
    ASSERT_TRUE(m_credentials.read());
    EXPECT_EQ(m_credentials.read()->passMD5, base::CryptoUtil::md5Str("Secret1"));
    // A connection is under way: the reconnect screen shows and the server list is gone for good.
    EXPECT_TRUE(m_views.has("showReconnect"));
    // Once a connection is under way the list is destroyed, not hidden, so both ways of finding it
    // must give null.
    EXPECT_EQ(ServerListUI::registered(), nullptr);
    EXPECT_EQ(ui::KvUIManager::getRegedUIInstance(ServerListUI::REG_UI_NAME), nullptr);

    // The wait also ends when more than four calls have come, so a wrong sequence is printed
    // instead of running into the time limit.
    ASSERT_TRUE(loop.runUntil([&] { return m_views.has("createRolePlot") || m_views.calls.size() > 4; }))
        << ::testing::PrintToString(m_views.calls);
    // The order counts: the reconnect screen goes before the scene, and the scene before the
    // character creation plot appears.
    EXPECT_EQ(m_views.calls,
              (std::vector<std::string>{"showReconnect", "closeReconnect", "closeLoginScene", "createRolePlot"}));
    EXPECT_EQ(LoginScene::registered(), nullptr);
    // The object itself is still alive through the local pointer; the null flow shows that it was
    // destroyed as a window and not merely taken off the screen.
    EXPECT_EQ(scene->flow(), nullptr);
    EXPECT_EQ(ui::KvUIManager::getRegedUIInstance(LoginScene::REG_UI_NAME), nullptr);
}

TEST_F(LoginWindowsTest, AnUnusableOrRefusedServerShowsTheReasonAndTheSceneStaysUsable)
{
    // Port 0 makes both entries unusable, so the login is refused before a client is created and
    // no reconnect screen is shown.
    setServers(2, 0);
    auto scene = showScene();
    scene->inputUser()->setText("bob");
    scene->inputPassword()->setText("pw");
    trigger(scene->buttonLogin());
    EXPECT_EQ(m_views.calls, (std::vector<std::string>{"failure:server entry not usable"}));
    // Nothing was started: the server list is still there and the scene answers the next try.
    EXPECT_NE(ServerListUI::registered(), nullptr);
    EXPECT_EQ(LoginScene::registered(), scene);
    EXPECT_EQ(GameContext::gameClient(), nullptr);
    // An empty account name stops the login silently. The count of calls stays at 1, so not even a
    // second failure is reported.
    scene->inputUser()->setText("");
    trigger(scene->buttonLogin());
    EXPECT_EQ(m_views.calls.size(), 1u);
}

// A refusal code the language pack names shows the pack's text; words a server sends of its own (or a code
// the pack lacks, or a key of another section) are shown as they came.
TEST_F(LoginWindowsTest, ARefusalCodeShowsTheLanguagePacksText)
{
    auto texts = std::make_shared<rapidjson::Document>();
    ASSERT_EQ(base::JSONUtil::parse(*texts, R"({"LoginRefusal":{"wrongAccountOrPassword":"账号或密码错误"},)"
                                            R"("LoginScene":{"ver":"版本"}})"),
              "");
    ui::DiversityManager::init(texts);
    auto scene = showScene();
    // The key "ver" does exist in this pack, but in the section LoginScene, so a lookup that
    // ignored the section would show "版本". The empty reason must come through as empty and still
    // be reported.
    for (const char* reason : {"wrongAccountOrPassword", "the world is full", "noNewAccounts", "ver", ""})
        scene->showFailure(reason);
    EXPECT_EQ(m_views.calls, (std::vector<std::string>{"failure:账号或密码错误", "failure:the world is full",
                                                       "failure:noNewAccounts", "failure:ver", "failure:"}));
}

TEST_F(LoginWindowsTest, AServerThatDoesNotAnswerClosesTheReconnectScreenAndTheListOpensAgain)
{
    // The loop is declared before the guard, so the guard ends the run, and with it the
    // connection, while the loop still exists.
    platform::ManualLoop loop;
    struct DropConnection {
        TestRunContext& run;
        ~DropConnection() { run.end(); }
    } dropConnection{m_windows.run};
    // Filled inside the block below and used after it, when the server that held the port has been
    // destroyed.
    std::int32_t port = 0;
    {
        // A port that was just free: nothing listens there any more.
        kv::test::TempDir worldDir;
        world::WorldState state(worldDir.path(), 64);
        ASSERT_EQ(state.load(), "");
        world::GameServer server(loop, state, {});
        ASSERT_TRUE(server.start()) << server.error();
        port = server.port();
    }
    net::GameClientHost host;
    host.login = net::messages::gameClientLoginClasses();
    GameContext::setNetwork(&loop, host);
    setServers(1, port);
    auto scene = showScene();
    scene->inputUser()->setText("dave");
    scene->inputPassword()->setText("pw");
    trigger(scene->buttonLogin());
    ASSERT_TRUE(m_views.has("showReconnect"));
    // Three calls are enough: showing the reconnect screen, closing it and the failure.
    ASSERT_TRUE(loop.runUntil([&] { return m_views.calls.size() >= 3; })) << ::testing::PrintToString(m_views.calls);
    EXPECT_EQ(m_views.calls[1], "closeReconnect");
    // Comparing the position of the prefix with 0 is a "starts with" test. The rest of the reason
    // is left open.
    EXPECT_EQ(m_views.calls[2].rfind("failure:connection", 0), 0u) << m_views.calls[2];
    // The scene stays: the mask opens a new server list and the remembered digest is there for the retry.
    EXPECT_EQ(LoginScene::registered(), scene);
    EXPECT_EQ(ServerListUI::registered(), nullptr);
    // This is called directly in place of a tap on the mask. The list was destroyed when the login
    // began, so a new one has to be made.
    scene->onChangeServer();
    ASSERT_NE(ServerListUI::registered(), nullptr);
    // The password field was emptied by the first try; with the digest kept, the player need not
    // type the password again.
    EXPECT_EQ(scene->flow()->loginMD5(), base::CryptoUtil::md5Str("pw"));
}

TEST_F(LoginWindowsTest, TheServerListShowsThePageOfTheChosenServerAndScrollsToIt)
{
    struct Case {
        const char* what;
        std::int32_t servers;
        std::int32_t remembered; // -1: none
        std::int32_t chosen;
        std::vector<std::string> pages;
        std::int32_t page;
        std::int32_t firstRow;
        std::int32_t rows;
        std::int32_t selectedRow;
    };
    // With none remembered the last server is chosen. For 25 servers that is index 24: page 24 /
    // 10 = 2, whose rows start at 20, so 5 rows remain and 24 is row 4. Index 105 of 120 gives
    // page 10, first row 100 and row 5. An empty list of labels means that the labels are not
    // compared.
    const Case cases[] = {
        {"25 servers, none chosen", 25, -1, 24, {"1—10服", "11—20服", "21—30服"}, 2, 20, 5, 4},
        {"exactly 20, none chosen", 20, -1, 19, {"1—10服", "11—20服"}, 1, 10, 10, 9},
        {"index 37 of 120", 120, 37, 37, {}, 3, 30, 10, 7},
        {"index 105 of 120", 120, 105, 105, {}, 10, 100, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setServers(c.servers);
        if (c.remembered >= 0)
            remember("serverId", "s" + std::to_string(c.remembered));
        auto scene = showScene();
        ServerListUI* list = ServerListUI::registered().get();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(scene->loginServerIndex(), c.chosen);
        // Labels count from 1 while indices count from 0, so index 24 reads "25服".
        EXPECT_EQ(list->textIndex()->text(), std::to_string(c.chosen + 1) + "服");
        EXPECT_EQ(list->textNmae()->text(), "Server " + std::to_string(c.chosen + 1));
        EXPECT_FALSE(list->serverPanel()->visible());

        LoginList* pages = list->allSeverList();
        // Adding 9 before dividing rounds up: 25 servers need 34 / 10 = 3 pages, while exactly 20
        // need 29 / 10 = 2 and no empty third page.
        EXPECT_EQ(pages->numRows(), (c.servers + 9) / 10);
        for (std::size_t p = 0; p < c.pages.size(); ++p)
            EXPECT_EQ(static_cast<ServerSelectBar*>(pages->rowAt(static_cast<std::int32_t>(p)))->label()->text(),
                      c.pages[p]);
        EXPECT_EQ(pages->selectedIndex(), c.page);
        // Going through the whole list shows that one page has the selected skin "9s_2" and that
        // no other kept it.
        for (std::int32_t p = 0; p < pages->numRows(); ++p)
            EXPECT_EQ(static_cast<ServerSelectBar*>(pages->rowAt(p))->skin(), p == c.page ? "9s_2" : "9s_3");

        LoginList* rows = list->qflist();
        ASSERT_EQ(rows->numRows(), c.rows);
        for (std::int32_t i = 0; i < c.rows; ++i) {
            const auto* row = static_cast<ServerListBar*>(rows->rowAt(i));
            // A row carries the server's index in the whole list, not its place on the page; row 7
            // of page 3 holds 37.
            EXPECT_EQ(row->data, c.firstRow + i);
            EXPECT_EQ(row->skin(), i == c.selectedRow ? "9s_2" : "9s_3");
            // Every server shows as full except the last of the list, which shows as new.
            const bool last = c.firstRow + i == c.servers - 1;
            EXPECT_EQ(row->textStatus()->text(), last ? "new" : "full");
            EXPECT_EQ(row->textStatus()->color(), last ? 0x00FF00u : 0xFF0000u);
        }
        EXPECT_EQ(rows->selectedIndex(), c.selectedRow);

        const double rowHeight = rows->firstRowHeight();
        const double pageHeight = pages->firstRowHeight();
        // With a height of 0 the expected scroll positions would be 0 as well and prove nothing.
        ASSERT_GT(rowHeight, 0);
        const std::int32_t r = c.chosen % 10;
        // The first choice after the scene was made scrolls the rows, whoever made it.
        if (r > 4) {
            // Rows 0 to 4 need no scroll. Row 7 scrolls by 3 rows less 0.28 of a row, so 2.72 row
            // heights, cut to a whole number. Row 4 of the first case is the last that stays put.
            ASSERT_TRUE(rows->requestedVerticalScroll());
            EXPECT_EQ(*rows->requestedVerticalScroll(),
                      static_cast<std::int32_t>(rowHeight * (r - 4) - 0.28 * rowHeight));
        } else {
            EXPECT_FALSE(rows->requestedVerticalScroll());
        }
        if (c.page > 4) {
            // The same rule for pages but without cutting to a whole number. Of the cases above
            // just the last reaches it: page 10 gives 6 - 0.28 = 5.72 page heights.
            ASSERT_TRUE(pages->requestedVerticalScroll());
            EXPECT_DOUBLE_EQ(*pages->requestedVerticalScroll(), pageHeight * (c.page - 4) - 0.28 * pageHeight);
        } else {
            EXPECT_FALSE(pages->requestedVerticalScroll());
        }

        scene.reset();
        restart();
    }
}

TEST_F(LoginWindowsTest, ChoosingRowsAndPagesMovesTheChoiceAndTheStartButtonLogsInAndCloses)
{
    // The choice starts at the last server, index 24, so the list opens on page 2 with row 4
    // selected. Port 0 lets the start button be tested without a connection.
    setServers(25, 0);
    auto scene = showScene();
    ServerListUI* list = ServerListUI::registered().get();
    ASSERT_NE(list, nullptr);
    // A tap on the strip opens the panel (what the strip's touch handler does on "ended").
    list->serverPanel()->setVisible(true);

    // Row 1 of page 2 is index 2 x 10 + 1 = 21, shown as "22服"; row 4 must lose the selected skin.
    list->qflist()->setSelectedIndex(1);
    EXPECT_EQ(scene->loginServerIndex(), 21);
    EXPECT_EQ(list->textIndex()->text(), "22服");
    EXPECT_EQ(static_cast<ServerListBar*>(list->qflist()->rowAt(4))->skin(), "9s_3");

    // Choosing a page refills the rows, here from 5 to 10, so row pointers taken before this must
    // not be used after it.
    list->allSeverList()->setSelectedIndex(0);
    EXPECT_EQ(static_cast<ServerSelectBar*>(list->allSeverList()->rowAt(2))->skin(), "9s_3");
    EXPECT_EQ(static_cast<ServerSelectBar*>(list->allSeverList()->rowAt(0))->skin(), "9s_2");
    ASSERT_EQ(list->qflist()->numRows(), 10);
    EXPECT_EQ(static_cast<ServerListBar*>(list->qflist()->rowAt(0))->data, 0);
    // The same list now counts from page 0, so row 3 is index 3 and "Server 4". An offset left
    // from page 2 would give 23.
    list->qflist()->setSelectedIndex(3);
    EXPECT_EQ(scene->loginServerIndex(), 3);
    EXPECT_EQ(list->textNmae()->text(), "Server 4");

    // Start: the scene logs in with the choice (an entry without a port here), then the list closes.
    scene->inputUser()->setText("carol");
    trigger(list->BTN_begin());
    EXPECT_EQ(m_views.calls, (std::vector<std::string>{"failure:server entry not usable"}));
    // The list closes even though the login was refused, and no client was created.
    EXPECT_EQ(list->parent(), nullptr);
    EXPECT_EQ(GameContext::gameClient(), nullptr);
}

TEST_F(LoginWindowsTest, TheReconnectScreenStepsEvery500MsOfTheAppClockWhileShown)
{
    auto window = ui::KvUIBase::create<ReConnectUI>();
    ui::KvUIManager::regUI(ReConnectUI::REG_UI_NAME, window);
    ui::KvUIManager::centerShowUI(ReConnectUI::REG_UI_NAME, true);
    EXPECT_FALSE(window->touchable());
    std::vector<std::string> seen;
    // Sets the clock first and then sends the frame event by hand, so each entry shows the picture
    // and the dots as they are at exactly that time.
    auto frameAt = [&](std::int64_t now) {
        m_now = now;
        scene::Event frame(scene::Event::ENTER_FRAME);
        window->dispatchEvent(frame);
        seen.push_back(window->imageFrame() + "|" + window->conText()->text());
    };
    // Counted from 1000, the times 1100 and 1499 are too early and 1500 makes the first step. 1700
    // and 1999 lie within 500 ms of it, and 2000 steps again. The picture alternates between re1
    // and re2, while the dots run 1, 2, 3 and back to 1, as 3100 shows.
    for (std::int64_t t : {1100, 1499, 1500, 1700, 1999, 2000, 2600, 3100, 3600})
        frameAt(t);
    EXPECT_EQ(seen, (std::vector<std::string>{"re1|", "re1|", "re2|. ", "re2|. ", "re2|. ", "re1|. . ", "re2|. . . ",
                                              "re1|. ", "re2|. . "}));

    // Closed: no steps. Shown again: the dots start over, the image carries on.
    ui::KvUIManager::closeUI(ReConnectUI::REG_UI_NAME);
    seen.clear();
    // The frame comes 1400 ms after the last step but changes nothing, because the window is
    // closed.
    frameAt(5000);
    ui::KvUIManager::centerShowUI(ReConnectUI::REG_UI_NAME, true);
    // The first frame after reopening steps at once, to one dot and from re2 to re1; the frame 100
    // ms later is too early for another step.
    frameAt(5000);
    frameAt(5100);
    EXPECT_EQ(seen, (std::vector<std::string>{"re2|. . ", "re1|. ", "re1|. "}));
}

// The window is made before the common atlas loads: its picture's place stays empty, no bare square.
TEST_F(LoginWindowsTest, TheReconnectScreenWithoutTheCommonAtlasShowsNoSquare)
{
    auto window = ui::KvUIBase::create<ReConnectUI>();
    ui::KvUIManager::regUI(ReConnectUI::REG_UI_NAME, window);
    ui::KvUIManager::centerShowUI(ReConnectUI::REG_UI_NAME, true);
    ASSERT_NE(window->reImage(), nullptr);
    // The checks ask for the object's real type: something does stand in the picture's place as a
    // child of the window, but it is neither a coloured square nor an image.
    EXPECT_EQ(dynamic_cast<scene::Quad*>(window->reImage()), nullptr);
    EXPECT_EQ(dynamic_cast<scene::Image*>(window->reImage()), nullptr);
    EXPECT_EQ(window->reImage()->parent(), static_cast<scene::DisplayObjectContainer*>(window.get()));
    ui::KvUIManager::closeUI(ReConnectUI::REG_UI_NAME);
}

TEST_F(LoginWindowsTest, TheBackgroundCameraAlternatesEndsInLegsOf7To11Seconds)
{
    setServers(1);
    auto scene = showScene();
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    ASSERT_NE(juggler, nullptr);
    ASSERT_NE(scene->tween(), nullptr);
    // The view point is the middle of a screen 1152 wide, so 576 from either edge of the map is as
    // far as it may go without showing what lies beyond.
    const double right = (scene->loginMap() ? scene->loginMap()->mapWidth() : 0) - 576.0;
    std::vector<double> targets;
    for (int leg = 0; leg < 4; ++leg) {
        // The tween is fetched again for each leg, since the one of the last leg has ended by
        // then.
        scene::Tween* tween = scene->tween();
        EXPECT_DOUBLE_EQ(tween->totalTime(), 9); // 7 + 4 x 0.5
        targets.push_back(tween->getEndValue("x"));
        // Up to just before the end, then past it (what is left over runs on in the next leg).
        juggler->advanceTime(tween->totalTime() - tween->currentTime() - 0.05);
        EXPECT_EQ(targets.back(), tween->getEndValue("x"));
        juggler->advanceTime(0.1);
    }
    // The first leg goes to the right end, so four legs finish on the left at 576, and 0.05 s of
    // the fifth moves the view less than half a unit.
    EXPECT_EQ(targets, (std::vector<double>{right, 576, right, 576}));
    EXPECT_NEAR(scene->viewPoint()->x, 576, 0.5); // the fifth leg has only begun
    ASSERT_TRUE(juggler->contains(scene->tween()));

    // Closing with destruction must let go of the tween and the map too; a tween left running
    // would go on moving the view point of a destroyed scene.
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(scene), true);
    EXPECT_EQ(scene->tween(), nullptr);
    EXPECT_EQ(scene->loginMap(), nullptr);
}

} // namespace
} // namespace kv::game::test
