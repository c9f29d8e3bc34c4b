/*
 * Drives the login and role creation flows against a game server in the same process, with
 * recorders in place of the windows. A test fills in the flow's fields and taps login; the flow
 * sends its request through GameContext's client, and the test runs m_loop until the recorder has
 * seen the expected call. Answers are handled while the loop runs, so the recorded calls can be
 * checked in exact order. The last test needs no server: it runs RoleName::check over a table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/CryptoUtil.h"
#include "base/JSONUtil.h"
#include "base/Settings.h"
#include "base/WordFilter.h"
#include "game/CreateRoleFlow.h"
#include "game/CredentialStore.h"
#include "game/GameContext.h"
#include "game/LoginFlow.h"
#include "game/RoleName.h"
#include "net/DIYCodec.h"
#include "net/DigestSettings.h"
#include "net/GameClient.h"
#include "net/NetClient.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "platform/EventLoop.h"
#include "platform/files/FileRoot.h"
#include "server/GameServer.h"
#include "server/WorldState.h"
#include "tests/game/TestRunContext.h"
#include "tests/game/TestWorld.h"
#include "tests/support/LoopbackGameServer.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"

namespace kv::game::test {
namespace {

using namespace net::messages;

// Keeps the calls in the order they came. has compares whole entries, so a failure, whose entry
// carries the reason after the prefix, has to be searched for by its prefix.
struct RecordingViews : ILoginViews {
    void showReconnect() override { calls.push_back("showReconnect"); }
    void closeReconnect() override { calls.push_back("closeReconnect"); }
    void showFailure(const std::string& reason) override { calls.push_back("failure:" + reason); }
    void closeLoginScene() override { calls.push_back("closeLoginScene"); }
    void showResReady() override { calls.push_back("resReady"); }
    void reAddMainScene() override { calls.push_back("mainScene"); }
    void showCreateRolePlot() override { calls.push_back("createRolePlot"); }
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    std::vector<std::string> calls;
};

// The login flow against the local world's game server, run in this process on the test's loop.
class LoginFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_world = std::make_unique<test::TestWorld>(m_loop);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a world
        // that did not start.
        ASSERT_TRUE(m_world->started()) << m_world->server().error();
        m_state = &m_world->state();
        m_server = &m_world->server();
        m_world->listInGameContext();
    }
    // m_world is declared after m_run and so destroyed before it. Ending the run here lets go of
    // the game client while the server and the loop still exist.
    void TearDown() override { m_run.end(); }

    static void setServers(const std::string& json)
    {
        rapidjson::Document doc;
        ASSERT_EQ(base::JSONUtil::parse(doc, json), "");
        GameContext::initServerList(doc);
    }

    // The player picks the first server, types the account and taps login.
    static void logIn(LoginFlow& flow, const std::string& user, const std::string& password)
    {
        flow.setLoginServerIndex(0);
        flow.inputUser = user;
        flow.inputPassword = password;
        flow.onClickLogin();
    }

    // Runs the loop until the views saw the call.
    bool waitFor(const RecordingViews& views, const std::string& call)
    {
        // A failure also ends the wait, so a refused login fails the test at once instead of
        // waiting for a call that will not come. The second look at the views then tells the
        // wanted call from a failure.
        return m_loop.runUntil([&] {
            return views.has(call) || std::any_of(views.calls.begin(), views.calls.end(),
                                                  [](const std::string& c) { return c.rfind("failure:", 0) == 0; });
        }) && views.has(call);
    }

    // The listener is added before the request goes out so that the answer cannot be missed, and
    // removed before returning because it writes to a local by reference. An answer of another
    // type casts to null and the wait goes on; the result is null if none came.
    template <class Answer>
    std::shared_ptr<Answer> request(const net::NetCommandPtr& request, std::int32_t code)
    {
        std::shared_ptr<Answer> answer;
        net::GameClient* client = GameContext::gameClient();
        const auto key = client->addCommandEventListener(
            code, [&](const net::NetCommandPtr& cmd) { answer = std::dynamic_pointer_cast<Answer>(cmd); });
        client->sendNetComamnd(request);
        m_loop.runUntil([&] { return answer != nullptr; });
        client->removeCommandEventListener(code, key);
        return answer;
    }

    kv::test::TempDir m_storageDir;
    platform::FileRoot m_storage{m_storageDir.path(), true};
    CredentialStore m_credentials{&m_storage};
    platform::ManualLoop m_loop;
    TestRunContext m_run{&m_storage};
    std::unique_ptr<test::TestWorld> m_world;
    // Both point into m_world and are valid only while it lives.
    world::WorldState* m_state = nullptr;
    world::GameServer* m_server = nullptr;
};

TEST_F(LoginFlowTest, ANewPlayerLogsInCreatesARoleAndEntersTheWorld)
{
    RecordingViews views;
    auto flow = std::make_unique<LoginFlow>(views, &m_credentials);
    EXPECT_TRUE(flow->fieldsVisible());
    EXPECT_TRUE(flow->changeUserVisible());
    EXPECT_EQ(flow->loginServerIndex(), -1);
    logIn(*flow, "newbie", "Secret1");
    EXPECT_EQ(flow->loginMD5(), base::CryptoUtil::md5Str("Secret1"));
    EXPECT_TRUE(CredentialStore::isDigest(flow->loginMD5()));
    ASSERT_TRUE(waitFor(views, "createRolePlot")) << ::testing::PrintToString(views.calls);
    EXPECT_EQ(views.calls,
              (std::vector<std::string>{"showReconnect", "closeReconnect", "closeLoginScene", "createRolePlot"}));
    // The login flow is gone before the role is made; the connection is not, as GameContext holds
    // the client that the next steps use.
    flow.reset();

    // What is remembered: server and account in the record, the digest in the credential file only.
    EXPECT_EQ(base::JSONUtil::getStr(GameContext::userConfig(), {"serverId"}), "1");
    EXPECT_EQ(base::JSONUtil::getStr(GameContext::userConfig(), {"userName"}), "newbie");
    // Read from the file itself, so the two searches cover what was saved and not just the record
    // in memory. Neither the password nor its digest may appear there.
    const auto record = m_storage.read(GameContext::USER_RECORD);
    ASSERT_TRUE(record);
    const std::string recordText(record->begin(), record->end());
    EXPECT_EQ(recordText.find("Secret1"), std::string::npos);
    EXPECT_EQ(recordText.find(base::CryptoUtil::md5Str("Secret1")), std::string::npos);
    const auto remembered = m_credentials.read();
    ASSERT_TRUE(remembered);
    EXPECT_EQ(remembered->passMD5, base::CryptoUtil::md5Str("Secret1"));

    struct RoleViews : ICreateRoleViews {
        void showLiteMessage(const std::string&, const std::string& key) override { calls.push_back(key); }
        void showMessageBox(const std::string&, const std::string& key) override { calls.push_back(key); }
        void closeCreateRole() override { calls.push_back("close"); }
        void showResReady() override { calls.push_back("resReady"); }
        void reAddMainScene() override { calls.push_back("mainScene"); }
        std::vector<std::string> calls;
    } roleViews;
    {
        CreateRoleFlow createRole(roleViews);
        // The second argument is the field's placeholder text; a name equal to it would count as
        // not entered.
        ASSERT_TRUE(createRole.onClickRegister("Newbie01", "输入名字"));
        ASSERT_TRUE(m_loop.runUntil([&] { return !roleViews.calls.empty(); }));
    }
    EXPECT_EQ(roleViews.calls, (std::vector<std::string>{"close", "resReady"}));
    EXPECT_TRUE(GameContext::isEnterWorldPlot());
    const auto entered =
        request<EnterWorldAnswer>(std::make_shared<EnterWorldRequest>(), CommandCodePlayer::PLAYER_ENTER_WORLD_ANW);
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->failureReason, "");
    ASSERT_TRUE(entered->playerInfo);
    EXPECT_EQ(entered->playerInfo->playerName, "Newbie01");
}

TEST_F(LoginFlowTest, AnAcceptedLoginWithARoleGoesWhereLoginFromTypeSays)
{
    {
        RecordingViews views;
        LoginFlow flow(views, &m_credentials);
        logIn(flow, "old", "pw");
        ASSERT_TRUE(waitFor(views, "createRolePlot"));
        // Sent directly, without CreateRoleFlow, just to give the account a role for the logins
        // below; result 0 means it was made.
        auto create = std::make_shared<CreateRoleRequest>();
        create->name = "Oldie";
        create->serverId = "1";
        ASSERT_EQ(request<CreateRoleAnswer>(create, CommandCodeLogin::CREATE_ROLE_ANSWER)->result, 0u);
    }
    struct Case {
        std::int32_t loginFromType;
        const char* next;
    };
    for (const Case c : {Case{0, "resReady"}, Case{1, "mainScene"}}) {
        SCOPED_TRACE(c.loginFromType);
        // The type is class-wide, not part of a flow. For the same accepted login, 0 ends in
        // showResReady and 1 in reAddMainScene.
        LoginFlow::setLoginFromType(c.loginFromType);
        RecordingViews views;
        // Remembered: the fields stay hidden and the remembered digest logs in.
        LoginFlow flow(views, &m_credentials);
        EXPECT_FALSE(flow.fieldsVisible());
        // The index comes from the server id saved at the first login: id 1 is found at position
        // 0.
        EXPECT_EQ(flow.loginServerIndex(), 0);
        EXPECT_EQ(flow.inputUser, "old");
        flow.onClickLogin();
        ASSERT_TRUE(waitFor(views, c.next)) << ::testing::PrintToString(views.calls);
        EXPECT_FALSE(views.has("createRolePlot"));
    }
}

TEST_F(LoginFlowTest, ARefusedLoginShowsTheReasonAndTheSceneStaysUsable)
{
    net::GameClientHost host;
    host.login = gameClientLoginClasses();
    // A client outside GameContext, so the flow under test still starts without one.
    net::GameClient other(m_loop, "127.0.0.1", m_server->port(), "1", host);
    {
        // The account is made by a client of its own with the digest of "right": the flow below gets in with
        // the typed password only if what it sends is that same lower-case hex MD5.
        bool answered = false;
        other.addCommandEventListener(CommandCodeLogin::ACCOUNT_LOGIN_ANSWER,
                                      [&](const net::NetCommandPtr&) { answered = true; });
        other.connect("carol", "7c4f29407893c334a6cb7a87bf045c0d"); // MD5 of "right"
        ASSERT_TRUE(m_loop.runUntil([&] { return answered; }));
    }
    RecordingViews views;
    LoginFlow flow(views, &m_credentials);
    flow.setLoginServerIndex(0);
    // Changing the user brings the fields back and clears the digest, so the next click has to use
    // the typed password.
    flow.onChangeUser();
    EXPECT_TRUE(flow.fieldsVisible());
    EXPECT_EQ(flow.loginMD5(), "");
    flow.inputUser = "carol";
    flow.inputPassword = "wrong";
    flow.onClickLogin();
    ASSERT_TRUE(m_loop.runUntil([&] { return views.has("closeReconnect"); }));
    // The three calls are showReconnect, closeReconnect and the failure. The last must be longer
    // than the 8 characters of its prefix, so that a reason is really shown.
    ASSERT_EQ(views.calls.size(), 3u) << ::testing::PrintToString(views.calls);
    EXPECT_EQ(views.calls[2].rfind("failure:", 0), 0u);
    EXPECT_GT(views.calls[2].size(), std::string("failure:").size());
    EXPECT_FALSE(views.has("closeLoginScene"));
    net::GameClient* client = GameContext::gameClient();
    ASSERT_NE(client, nullptr);

    // Needed before waiting again: waitFor stops on any recorded failure, and the one from the
    // first try is still in the list.
    views.calls.clear();
    flow.inputPassword = "right";
    flow.onClickLogin();
    ASSERT_TRUE(waitFor(views, "createRolePlot"));
    EXPECT_EQ(GameContext::gameClient(), client);
}

// An answer of another class never reaches the flow: the typed listener takes only LoginAnswer.
TEST_F(LoginFlowTest, AnAnswerWithoutASessionShowsAFailureAndKeepsTheScene)
{
    RecordingViews views;
    LoginFlow flow(views, &m_credentials);
    LoginAnswer empty;
    empty.failureReason = "密码错误";
    // Called directly with an answer that has a reason but no session, so no server takes part.
    flow.onNetCommand(empty);
    EXPECT_EQ(views.calls.back(), "failure:密码错误");
    EXPECT_FALSE(views.has("closeLoginScene"));
}

// A game server that sends 4 MB of a 16 MB frame and falls silent: the login does not wait forever on
// "Connecting": after the answer time-out the reconnect window closes and the failure is shown.
TEST_F(LoginFlowTest, AServerSilentInTheMiddleOfItsGreetingFailsTheLoginWithAMessage)
{
    kv::test::LoopbackGameServer stalled(m_loop);
    ASSERT_TRUE(stalled.start());
    setServers(R"([{"sid":"1","host":"127.0.0.1","port":)" + std::to_string(stalled.port()) + "}]");
    RecordingViews views;
    LoginFlow flow(views, &m_credentials);
    logIn(flow, "erin", "pw");
    ASSERT_TRUE(m_loop.runUntil([&] { return stalled.hasClient(); }));
    std::vector<std::uint8_t> part{0xF8, 0xFF, 0xFF, 0x07}; // a frame of 16 MB - 8 bytes
    // resize keeps the four header bytes and pads with 0x5A to 4,194,304 bytes in total.
    part.resize(4u * 1024 * 1024, 0x5A);
    stalled.send(part);
    net::GameClient* client = GameContext::gameClient();
    ASSERT_NE(client, nullptr);
    const auto& codec = static_cast<const net::DIYCodec&>(client->netClient().commandCodec());
    // Waits until the whole part has arrived, so that the server is truly silent when the clock is
    // moved.
    ASSERT_TRUE(m_loop.runUntil([&] { return codec.receiveBuffer().bytesAvailable() >= part.size(); }));
    // The clock is moved by hand: at 29,999 ms the reconnect window is still open, and one further
    // millisecond brings the time-out.
    m_loop.advance(net::NetClient::DEFAULT_ANSWER_TIMEOUT_MS - 1);
    EXPECT_EQ(views.calls, std::vector<std::string>{"showReconnect"});

    m_loop.advance(1);
    EXPECT_EQ(views.calls, (std::vector<std::string>{"showReconnect", "closeReconnect",
                                                     "failure:connection failed: no answer from the server in "
                                                     "30000 ms"}));
    EXPECT_FALSE(client->isConnected());
    EXPECT_TRUE(m_loop.runUntil([&] { return !stalled.hasClient(); }));
}

TEST_F(LoginFlowTest, AServerEntryWithoutAUsableHostOrPortIsNotConnected)
{
    // Ports 0 and 70000 lie outside 1..65535 and the second host holds a space. Such an entry is
    // refused before a client exists, so the single view call is one other than showReconnect.
    for (const char* list : {R"([{"sid":"1","host":"127.0.0.1","port":0}])", R"([{"sid":"1","host":"a b","port":80}])",
                             R"([{"sid":"1","host":"127.0.0.1","port":70000}])"}) {
        SCOPED_TRACE(list);
        setServers(list);
        RecordingViews views;
        LoginFlow flow(views, &m_credentials);
        logIn(flow, "dave", "pw");
        EXPECT_EQ(GameContext::gameClient(), nullptr);
        EXPECT_FALSE(views.has("showReconnect"));
        EXPECT_EQ(views.calls.size(), 1u);
    }
}

TEST_F(LoginFlowTest, NothingHappensWithoutAnAccountOrAServer)
{
    RecordingViews views;
    LoginFlow flow(views, &m_credentials);
    // Unlike an unusable entry, which gives one view call, a missing account or server ends the
    // click without any.
    flow.setLoginServerIndex(0);
    flow.onClickLogin(); // empty account field
    flow.inputUser = "erin";
    flow.setLoginServerIndex(5);
    flow.onClickLogin(); // no entry at that index
    EXPECT_TRUE(views.calls.empty());
    EXPECT_EQ(GameContext::gameClient(), nullptr);
}

TEST(RoleName, ChecksInTheOrderThePlayerIsTold)
{
    kv::test::UiRun caseRun;
    base::WordFilter::init({"badword"});
    struct Case {
        const char* name;
        std::int32_t sex;
        const char* key;
    };
    // Width decides the length limits: a Chinese character counts as two and a Latin one as one,
    // with 2 to 10 allowed. So 汉 passes alone while x is too short; five Chinese characters make
    // 10 and pass, six make 12 and fail. The key for a filtered word and the key for a bad
    // character differ by a single letter and are not interchangeable. Sex 0 and 1 are accepted, 2
    // asks the player to choose.
    const Case cases[] = {
        {"xbadwordx", 0, "invalidRoleName"},
        {"输入名字", 0, "enterName"},
        {"a b", 0, "invalliRoleName"},
        {"a_b", 0, "invalliRoleName"},
        {"x", 0, "RoleNameLeast"},
        {"", 0, "RoleNameLeast"},
        {"ab", 0, ""},
        {"汉", 1, ""},
        {"abcdefghij", 0, ""},
        {"五个汉字名", 0, ""},
        {"abcdefghijk", 0, "RoleNameMost"},
        {"六个汉字太长", 0, "RoleNameMost"},
        {"\xe9\xbe\xa1\xe9\xbe\xa1", 0, "invalliRoleName"}, // U+9FA1, past the allowed range
        {"ab", 2, "selectSex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoleName::check(c.name, "输入名字", c.sex).key, c.key);
    }
}

} // namespace
} // namespace kv::game::test
