/*
 * Drives a running game server through real client connections on the test's own event loop, then
 * compares the answers with what the world's state holds. Each test logs in before it creates a
 * role or enters the world, and each fixture helper sends a request and waits until the count of
 * its answers has grown. Clients often live in an inner block, so that they are gone before the
 * world is started again or the server renewed. What is read after that must come from the store,
 * not from memory. Two small features defined here plug into the server to show how saved state
 * and failed writes behave.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/CryptoUtil.h"
#include "net/NetClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/social/msg.h"
#include "server/GameServer.h"
#include "server/WorldFeature.h"
#include "server/WorldSession.h"
#include "server/WorldState.h"
#include "tests/server/GameServerFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::GameServer;
using kv::world::WorldState;
using kv::world::test::GameServerTest;
using kv::world::test::WorldTestClient;

namespace {

TEST_F(GameServerTest, NewAccountCreatesItsRoleAndEntersTheWorld)
{
    WorldTestClient alice(loop, server->port());
    const auto answer = login(alice, "alice", "secret");
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->sessionId.empty());
    EXPECT_FALSE(answer->hasRole);
    EXPECT_EQ(answer->failureReason, "");
    // The client keeps the id from the answer as its own; a reconnecting client has to present it,
    // as the re-login test does.
    EXPECT_EQ(alice.client.sessionId(), answer->sessionId);

    // Without a role there is no world to enter.
    const auto early = enterWorld(alice, false);
    // The false passed above makes the helper wait for the answer alone. By default it would also
    // wait for the notices that follow a successful entry, and return null here.
    ASSERT_TRUE(early);
    EXPECT_EQ(early->failureReason, "noRoleOnServer") << "a code the language pack names";
    EXPECT_FALSE(early->playerInfo);

    // One refused creation and the result code the client is to get for it.
    struct Case {
        std::string name;
        std::uint32_t sex;
        std::uint32_t result;
    };
    // An ASCII letter weighs 1 and a Chinese character 2, so the six characters weigh 12. 11 is
    // already too heavy, while "Alice01" with 7 passes below. The last row has a plain name, so
    // its code 3 comes from the sex.
    const Case refused[] = {
        {"", 0, 1}, // NULL_NAME
        {"a b", 0, 2}, // a space
        {"a_b", 0, 2}, // an underscore
        {"x", 0, 2}, // weight 1
        {"abcdefghijk", 0, 2}, // weight 11
        {"六个汉字太长", 0, 2}, // weight 12
        {"\xe9\xbe\xa1", 0, 2}, // U+9FA1
        {"Alice", 2, 3}, // NULL_SEX
    };
    for (const Case& c : refused)
        EXPECT_EQ(createRole(alice, c.name, c.sex), c.result) << c.name;
    // All refusals ran on one session and none left a role behind, so the valid request that
    // follows still finds the account free.
    EXPECT_EQ(state->playerCount(), 0u);

    EXPECT_EQ(createRole(alice, "Alice01", 1), 0u);
    // The name is free and the sex valid, so the refusal can come from the account's existing role
    // alone.
    EXPECT_EQ(createRole(alice, "Other", 0), 5u); // ACCOUNT_HAS_ROLE

    const auto entered = enterWorld(alice);
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->failureReason, "");
    ASSERT_TRUE(entered->playerInfo);
    EXPECT_EQ(entered->playerInfo->playerName, "Alice01");
    EXPECT_EQ(entered->playerInfo->accountId, "alice");
    EXPECT_EQ(entered->playerInfo->sex, 1u);
    EXPECT_EQ(entered->playerInfo->level, 1u);
    EXPECT_FALSE(entered->playerInfo->playerId.empty());
    // No extra wait here: the helper returned after PlayerVipCheckNotify, so this relies on the
    // server sending the time and sp notices before that one.
    ASSERT_TRUE(alice.last<ServerTimeNotify>());
    EXPECT_EQ(alice.last<ServerTimeNotify>()->time, kServerTime);
    ASSERT_TRUE(alice.last<PlayerSpCheckNotify>());
    EXPECT_EQ(alice.last<PlayerSpCheckNotify>()->sp, static_cast<std::uint32_t>(entered->playerInfo->sp));
}

// Counts the player's sort requests in its saved state and answers each with the count (as a time notice, a
// message the test client decodes); says the count on world entry too.
class SortCounter : public world::WorldFeature {
public:
    // The name is also the key under which the count is saved, so a restarted world finds it again
    // only while the name stays the same.
    std::string_view name() const override { return "sortCounter"; }
    // Sort requests are the one class asked for, which is why handle() can ignore the command it
    // is given.
    std::vector<net::CommandClass> requests() const override { return {net::CommandClass::of<PlayerBagSortRequest>()}; }
    void handle(world::WorldPlayer& player, const net::NetCommand&) override
    {
        // Empty state means no request yet: "" gives 1, then "1" gives 2. std::stoi throws on text
        // that is not a number, so nothing but a count may be saved under this key.
        const std::int32_t count = player.state(name()).empty() ? 1 : std::stoi(player.state(name())) + 1;
        player.setState(name(), std::to_string(count));
        // Copies the count into the player's record as well, so a test can read it there without a
        // client. Both writes come before the answer: whoever receives count 2 knows they were
        // made.
        player.updateRecord([count](LocalPlayerInfo& info) { info.gold = count; });
        tell(player, count);
    }
    // Runs after the server's own clock notice, so an entering client gets two time notices: the
    // clock, then the count, or 0 if nothing was ever saved.
    void enterWorld(world::WorldPlayer& player) override
    {
        tell(player, player.state(name()).empty() ? 0 : std::stoi(player.state(name())));
    }
    static void tell(world::WorldPlayer& player, std::int32_t count)
    {
        ServerTimeNotify answer;
        answer.time = count;
        player.send(answer);
    }
};

TEST_F(GameServerTest, AFeatureAnswersItsRequestsAndItsStateSurvivesARestart)
{
    // A factory rather than a list, since each start of the world needs features of its own.
    // SortCounter has no fields, so a count that outlives the restart must come from the saved
    // state.
    const auto withCounter = [](GameServer::Config& config) {
        config.features = [] {
            std::vector<std::unique_ptr<world::WorldFeature>> features;
            features.push_back(std::make_unique<SortCounter>());
            return features;
        };
    };
    startWorld(true, withCounter);
    {
        WorldTestClient carol(loop, server->port());
        ASSERT_TRUE(login(carol, "carol", "secret"));
        ASSERT_EQ(createRole(carol, "Carol"), 0u);
        ASSERT_TRUE(enterWorld(carol));
        // Waits for the value and not just for a notice, because the latest one may still be the
        // server's clock.
        ASSERT_TRUE(waitFor([&] { return carol.last<ServerTimeNotify>()->time == 0; }));
        for (int i = 0; i < 2; ++i)
            carol.client.sendNetComamnd(std::make_shared<PlayerBagSortRequest>());
        // The two requests go out together and are answered with 1 and then 2, so seeing 2 means
        // both were handled.
        ASSERT_TRUE(waitFor([&] { return carol.last<ServerTimeNotify>()->time == 2; }));
    }
    startWorld(true, withCounter);
    // Looked up before anyone logs in again, so the gold is what the store kept: 2, one for each
    // sort request.
    const WorldState::Player* player = state->roleOf("carol", "1");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->info.gold, 2);
    WorldTestClient again(loop, server->port());
    ASSERT_TRUE(login(again, "carol", "secret"));
    ASSERT_TRUE(enterWorld(again));
    ASSERT_TRUE(waitFor([&] { return again.count<ServerTimeNotify>() == 2; })); // the entry's clock, then ours
    // A lost count would show as 0 here.
    EXPECT_EQ(again.last<ServerTimeNotify>()->time, 2);
}

// Names are unique across accounts, not just within one. The refusal costs the second account
// nothing: it can create a role under another name right away.
TEST_F(GameServerTest, ANameTakenByAnotherPlayerIsRefused)
{
    WorldTestClient a(loop, server->port());
    WorldTestClient b(loop, server->port());
    ASSERT_TRUE(login(a, "a1", "pw"));
    ASSERT_TRUE(login(b, "b1", "pw"));
    EXPECT_EQ(createRole(a, "Same"), 0u);
    EXPECT_EQ(createRole(b, "Same"), 4u); // HAS_ROLE
    EXPECT_EQ(createRole(b, "中文名"), 0u);
}

// Sets up a new role in two writes and fails between them while `failing` holds, as a full disk or a fault of
// one feature would.
class HalfSetUp : public world::WorldFeature {
public:
    // Holds a reference, so the test can switch the failure off while the world runs. The flag
    // must stay alive for as long as roles can be created.
    explicit HalfSetUp(bool& failing)
        : m_failing(failing)
    {
    }
    std::string_view name() const override { return "halfSetUp"; }
    std::vector<net::CommandClass> requests() const override { return {}; }
    void handle(world::WorldPlayer&, const net::NetCommand&) override { }
    // Runs as part of the creation, before the client is answered. When it throws, both writes
    // above the throw have to be undone along with the role itself.
    void roleCreated(world::WorldPlayer& player) override
    {
        player.setState(name(), "{\"bag\":1}");
        player.updateRecord([](LocalPlayerInfo& info) { info.gold = 9999; });
        if (m_failing)
            throw world::StoreError("disk full");
    }

private:
    bool& m_failing;
};

TEST_F(GameServerTest, ARoleWhoseSetUpFailsLeavesNothingHalfMade)
{
    bool failing = true;
    const auto withHalfSetUp = [&failing](GameServer::Config& config) {
        config.features = [&failing] {
            std::vector<std::unique_ptr<world::WorldFeature>> features;
            features.push_back(std::make_unique<HalfSetUp>(failing));
            return features;
        };
    };
    startWorld(true, withHalfSetUp);
    WorldTestClient dave(loop, server->port());
    // Must come before the request, or the prompt could arrive without being counted.
    dave.record<PlayerReceiveSysPromptNotify>();
    ASSERT_TRUE(login(dave, "dave", "pw"));
    // Calls the client directly, because the fixture's createRole() waits for a CreateRoleAnswer
    // and would report a failure when none comes.
    dave.createRole("Dave");
    ASSERT_TRUE(waitFor([&] { return dave.count<PlayerReceiveSysPromptNotify>() == 1; }));
    EXPECT_EQ(dave.last<PlayerReceiveSysPromptNotify>()->promptIndex, world::WorldSession::PROMPT_NOT_KEPT);
    EXPECT_EQ(dave.count<CreateRoleAnswer>(), 0u) << "no creation acknowledged";
    // The role has to be gone from the lookups in memory as well as from the feature's rows in the
    // store. A name left taken, for example, would make the retry below fail with 4.
    EXPECT_EQ(state->playerCount(), 0u);
    EXPECT_FALSE(state->roleOf("dave", "1"));
    EXPECT_FALSE(state->nameTaken("Dave"));
    EXPECT_EQ(state->store().integer("SELECT COUNT(*) FROM feature_rows"), 0);

    // Nothing of the failed attempt turns up kept after the next write, or in the next player's id.
    failing = false;
    // The same connection tries again without a new login, so the failed creation must not have
    // ended its session.
    EXPECT_EQ(createRole(dave, "Dave"), 0u);
    const WorldState::Player* made = state->roleOf("dave", "1");
    ASSERT_TRUE(made);
    // The first id of this world. Had the failed attempt used one up, the id would be a later one.
    EXPECT_EQ(made->info.playerId, "100001");
    startWorld(true, withHalfSetUp);
    EXPECT_EQ(state->playerCount(), 1u);
    ASSERT_TRUE(state->roleOf("dave", "1"));
    // The role is looked up afresh after the restart. 9999 is the second write of the set-up, so
    // the successful attempt was kept to its end.
    EXPECT_EQ(state->roleOf("dave", "1")->info.gold, 9999);
}

TEST_F(GameServerTest, TheSameAccountLogsInAgainAndFindsItsRole)
{
    WorldTestClient first(loop, server->port());
    const auto created = login(first, "bob", "pw1");
    ASSERT_TRUE(created);
    ASSERT_EQ(createRole(first, "Bob"), 0u);

    // A second login of the account: its role is there, and the older connection is closed.
    WorldTestClient second(loop, server->port());
    const auto again = login(second, "bob", "pw1");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->hasRole);
    EXPECT_NE(again->sessionId, created->sessionId);
    // The closing reaches the older client through the event loop, so it has to be waited for and
    // not checked at once.
    EXPECT_TRUE(waitFor([&] { return first.disconnected; }));
    ASSERT_TRUE(enterWorld(second));
    EXPECT_EQ(second.last<EnterWorldAnswer>()->playerInfo->playerName, "Bob");

    // A wrong password is refused with a reason and no session.
    WorldTestClient intruder(loop, server->port());
    const auto refused = login(intruder, "bob", "guess");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->sessionId, "");
    EXPECT_NE(refused->failureReason, "");
    // New accounts are allowed in this world, yet a wrong password for a known name must be
    // refused and not lead to a second account.
    EXPECT_EQ(state->accountCount(), 1u);
}

TEST_F(GameServerTest, WithoutNewAccountsOnlyKnownOnesLogIn)
{
    {
        // Logging in is enough to create the account; no role is needed. The block closes the
        // connection before the world restarts with creation switched off.
        WorldTestClient known(loop, server->port());
        ASSERT_TRUE(login(known, "hal", "pw"));
    }
    startWorld(false);
    WorldTestClient stranger(loop, server->port());
    const auto refused = login(stranger, "ivy", "pw");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->sessionId, "");
    // The count is still 1: the refused stranger was not stored, and the account from before the
    // restart was.
    EXPECT_EQ(state->accountCount(), 1u);
    // An unknown account and a wrong password get the same code: the answer does not tell which exist.
    WorldTestClient guesser(loop, server->port());
    const auto wrong = login(guesser, "hal", "guess");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(refused->failureReason, "wrongAccountOrPassword");
    EXPECT_EQ(wrong->failureReason, refused->failureReason);
    WorldTestClient known(loop, server->port());
    const auto accepted = login(known, "hal", "pw");
    ASSERT_TRUE(accepted);
    EXPECT_NE(accepted->sessionId, "");
}

TEST_F(GameServerTest, ReLoginNeedsTheCurrentSessionId)
{
    WorldTestClient owner(loop, server->port());
    const auto answer = login(owner, "carol", "pw");
    ASSERT_TRUE(answer);
    // The raw request below carries the digest itself, the same form in which the fixture's
    // login() passes a password on.
    const std::string digest = base::CryptoUtil::md5Str("pw");

    struct Case {
        std::string sessionId;
        std::string password;
        std::uint32_t result;
    };
    // The first two rows each have one thing wrong, which shows that session id and password are
    // both required. The valid pair comes last, so it also shows that refused attempts leave the
    // session usable.
    const Case cases[] = {{"wrong-session", digest, 1},
                          {answer->sessionId, base::CryptoUtil::md5Str("x"), 1},
                          {answer->sessionId, digest, 0}};
    for (const Case& c : cases) {
        // The request a reconnecting client sends, on a connection of its own.
        net::NetClient raw(loop, "127.0.0.1", server->port());
        // A bare client has to be told which messages to decode; these are the two expected here.
        raw.commandSet().addCommandClasses<WelcomeNotify, ReLoginAnswer>();
        std::vector<net::NetCommandPtr> got;
        raw.addEventListener(net::NetEvent::COMMAND,
                             [&](scene::Event& e) { got.push_back(static_cast<net::NetEvent&>(e).command()); });
        raw.connect();
        // The server speaks first. The request is sent after its welcome has arrived, so got[0] is
        // the welcome and got[1] the answer.
        ASSERT_TRUE(waitFor([&] { return !got.empty(); }));
        ASSERT_TRUE(std::dynamic_pointer_cast<WelcomeNotify>(got[0]));
        EXPECT_FALSE(std::static_pointer_cast<WelcomeNotify>(got[0])->key.empty());
        ReLoginRequest request;
        request.user = "carol";
        request.password = c.password;
        request.serverId = "1";
        request.sessionId = c.sessionId;
        raw.sendCommand(request);
        ASSERT_TRUE(waitFor([&] { return got.size() == 2; }));
        const auto relogin = std::dynamic_pointer_cast<ReLoginAnswer>(got[1]);
        ASSERT_TRUE(relogin);
        EXPECT_EQ(relogin->result, c.result) << c.sessionId;
    }
}

TEST_F(GameServerTest, StateSurvivesARestartOfTheWorld)
{
    // Kept outside the block so the id can be compared across the restart.
    std::string playerId;
    {
        WorldTestClient dave(loop, server->port());
        ASSERT_TRUE(login(dave, "dave", "hunter2"));
        ASSERT_EQ(createRole(dave, "Dave"), 0u);
        const auto entered = enterWorld(dave);
        ASSERT_TRUE(entered);
        playerId = entered->playerInfo->playerId;
        auto save = std::make_shared<WorldClientSaveConfigRequest>();
        save->config = R"({"isVoiceOpen":true})";
        dave.client.sendNetComamnd(save);
        ASSERT_TRUE(enterWorld(dave)); // requests are handled in order: the config is stored by now
        EXPECT_EQ(dave.last<EnterWorldAnswer>()->clientConfig, save->config);
    }
    // The files hold no password digest, only a salted key.
    for (const char* suffix : {"", "-wal"}) {
        // SQLite can hold recent commits in the "-wal" file until it moves them into the main one,
        // so both are searched, and while the world is still running. A file that does not exist
        // reads as an empty string.
        std::ifstream in(state->file().string() + suffix, std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(file.find(base::CryptoUtil::md5Str("hunter2")), std::string::npos) << suffix;
    }
    EXPECT_EQ(state->account("dave")->salt.size(), 32u);

    startWorld();
    // Checked before the login, because this world allows new accounts: a lost one would simply be
    // created again with the same password.
    EXPECT_EQ(state->accountCount(), 1u);
    WorldTestClient again(loop, server->port());
    const auto answer = login(again, "dave", "hunter2");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->hasRole);
    const auto entered = enterWorld(again);
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->playerInfo->playerId, playerId);
    EXPECT_EQ(entered->playerInfo->playerName, "Dave");
    EXPECT_EQ(entered->clientConfig, R"({"isVoiceOpen":true})");
    WorldTestClient wrong(loop, server->port());
    EXPECT_EQ(login(wrong, "dave", "hunter3")->sessionId, "");
}

TEST_F(GameServerTest, SellingFromTheBagPaysGoldAndKeepsTheRestAcrossARestart)
{
    // Sells from one cell and returns the bag the server reports afterwards. A refused sale is
    // answered with the bag too, so the same wait serves both outcomes.
    auto sell = [this](WorldTestClient& c, std::uint32_t cell, std::uint32_t num) {
        const std::size_t before = c.count<PlayerBagItemCheckNotify>();
        auto request = std::make_shared<PlayerSellItemRequest>();
        request->itemIndex = cell;
        request->itemNum = num;
        c.client.sendNetComamnd(request);
        EXPECT_TRUE(waitFor([&] { return c.count<PlayerBagItemCheckNotify>() > before; }));
        return c.lastBag();
    };
    // Finds an item by the cell number it carries, since its place in the list says nothing about
    // its cell. Null means the cell is empty.
    auto cellOf = [](const std::shared_ptr<PlayerBagItemCheckNotify>& notify, std::uint32_t cell) {
        for (const auto& item : notify->items)
            if (item && item->bagIndex == cell)
                return item->itemInfo;
        return std::shared_ptr<GameItemInfo>();
    };
    {
        WorldTestClient erin(loop, server->port());
        ASSERT_TRUE(login(erin, "erin", "pw"));
        ASSERT_EQ(createRole(erin, "Erin"), 0u);
        ASSERT_TRUE(enterWorld(erin));
        ASSERT_TRUE(waitFor([&] { return erin.count<PlayerBagItemCheckNotify>() > 0; }));
        const auto start = cellOf(erin.lastBag(), 12);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->itemCount, 8u);

        const auto sold = sell(erin, 12, 5);
        // The notice's bagIndex stands for the bag as a whole; the field of the same name on each
        // item is its cell.
        EXPECT_EQ(sold->bagIndex, 1u);
        ASSERT_TRUE(cellOf(sold, 12));
        EXPECT_EQ(cellOf(sold, 12)->itemCount, 3u);
        ASSERT_TRUE(waitFor([&] { return erin.count<PlayerGoldCheckNotify>() > 0; }));
        // 5 items for 125 gold is 25 each, and a total of 625 means the player began with 500. 3
        // of the 8 items remain.
        EXPECT_EQ(erin.last<PlayerGoldCheckNotify>()->goldChange, 125);
        EXPECT_EQ(erin.last<PlayerGoldCheckNotify>()->gold, 625);

        // More than the cell holds, an item the shop does not buy and an empty cell change nothing.
        for (const auto& [cell, num] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{{12, 4}, {2, 1}, {30, 1}})
            sell(erin, cell, num);
        // Asking for 4 when 3 are left sells nothing rather than the 3. Each of these sales was
        // answered with a bag, and the one gold notice is still that of the first sale.
        EXPECT_EQ(erin.count<PlayerGoldCheckNotify>(), 1u);
        EXPECT_FALSE(cellOf(erin.lastBag(), 30));

        // Selling the rest empties the cell.
        EXPECT_FALSE(cellOf(sell(erin, 12, 3), 12));
    }
    startWorld();
    WorldTestClient again(loop, server->port());
    ASSERT_TRUE(login(again, "erin", "pw"));
    ASSERT_TRUE(enterWorld(again));
    ASSERT_TRUE(waitFor([&] { return again.count<PlayerBagItemCheckNotify>() > 0; }));
    const auto bag = again.lastBag();
    // Entering again must not hand out the starting items a second time, which would put 8 back in
    // this cell. Cell 4, which no sale touched, keeps its 12.
    EXPECT_FALSE(cellOf(bag, 12));
    ASSERT_TRUE(cellOf(bag, 4));
    EXPECT_EQ(cellOf(bag, 4)->itemCount, 12u);
    // 500 at the start plus 8 items at 25 each: 125 from the first sale and 75 from the last.
    EXPECT_EQ(again.last<EnterWorldAnswer>()->playerInfo->gold, 700);
}

TEST_F(GameServerTest, TheLogNamesAccountsButNeverSecrets)
{
    WorldTestClient c(loop, server->port());
    const auto answer = login(c, "frank", "topsecret");
    ASSERT_TRUE(answer);
    // Without this flag an empty log would pass, as the loop would have nothing to check.
    bool named = false;
    for (const std::string& line : log) {
        named = named || line.find("frank") != std::string::npos;
        // The digest is the form of the password that the client is given to log in with, so it
        // must stay out of the log like the session id.
        EXPECT_EQ(line.find(base::CryptoUtil::md5Str("topsecret")), std::string::npos) << line;
        EXPECT_EQ(line.find(answer->sessionId), std::string::npos) << line;
    }
    EXPECT_TRUE(named);
}

// A player who left, or a login that failed, leaves nothing of the account in the world's memory; the store
// keeps the player for the next entry.
TEST_F(GameServerTest, PlayersWhoLeftAreForgotten)
{
    // Creates the account directly in the state, with no connection, then drops it from memory. It
    // has to remain in the store, or the wrong password below would create it anew instead of
    // being refused.
    ASSERT_EQ(state->login("jay", base::CryptoUtil::md5Str("pw"), true), WorldState::Login::Created);
    state->forgetAccount("jay");
    {
        WorldTestClient ivy(loop, server->port());
        ASSERT_TRUE(login(ivy, "ivy", "pw"));
        ASSERT_EQ(createRole(ivy, "Ivy"), 0u);
        ASSERT_TRUE(enterWorld(ivy));
        EXPECT_EQ(state->cachedPlayers(), 1u);
        // Checking this password brings the account back into memory though no session follows, so
        // the refusal itself has to let go of it.
        WorldTestClient wrong(loop, server->port());
        const auto refused = login(wrong, "jay", "not his password");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->failureReason, "wrongAccountOrPassword");
    }
    // The server learns of closed connections through the event loop, so the caches can be checked
    // only once its last session has ended.
    ASSERT_TRUE(waitFor([&] { return server->sessionCount() == 0; }));
    EXPECT_EQ(state->cachedPlayers(), 0u);
    EXPECT_EQ(state->cachedAccounts(), 0u);
    WorldTestClient again(loop, server->port());
    ASSERT_TRUE(login(again, "ivy", "pw"));
    const auto entered = enterWorld(again);
    ASSERT_TRUE(entered && entered->playerInfo);
    EXPECT_EQ(entered->playerInfo->playerName, "Ivy");
}

// A server renewed in place is as a new one on the same port: no session, session id or password back-off of
// before holds, and the store keeps what was committed.
TEST_F(GameServerTest, ARenewedServerIsAsANewOne)
{
    std::string sessionId;
    {
        WorldTestClient kim(loop, server->port());
        ASSERT_TRUE(login(kim, "kim", "pw"));
        ASSERT_EQ(createRole(kim, "Kim"), 0u);
        sessionId = kim.client.sessionId();
        // Past the account's free wrong passwords: the next attempt waits.
        for (int i = 0; i <= GameServer::Config{}.freeWrongPasswordsPerAccount; ++i) {
            // The loop runs once more than the free number, so with 3 free there would be 4 wrong
            // attempts. Each uses a connection of its own, and the assertion asks just for an
            // answer, not for success.
            WorldTestClient guess(loop, server->port());
            ASSERT_TRUE(login(guess, "kim", "guess"));
        }
        WorldTestClient held(loop, server->port());
        // The password is right, so this refusal shows that the waiting time is in force. Without
        // it the successful login after renew() would prove nothing.
        ASSERT_EQ(login(held, "kim", "pw")->failureReason, "wrongAccountOrPassword") << "the account waits";
    }
    ASSERT_FALSE(sessionId.empty());
    const std::int32_t port = server->port();
    server->renew();
    // Nothing has run the loop since the clients above went away, so the 0 has to come from
    // renew() itself and not from noticing closed connections.
    EXPECT_EQ(server->sessionCount(), 0u);
    EXPECT_EQ(server->sessionIdOf("kim"), "");
    EXPECT_EQ(server->port(), port);
    WorldTestClient back(loop, server->port());
    const auto answer = login(back, "kim", "pw");
    ASSERT_TRUE(answer);
    // The right password is accepted at once, so the waiting time is forgotten, while the role
    // below still comes from the store.
    EXPECT_EQ(answer->failureReason, "");
    EXPECT_TRUE(answer->hasRole);
    EXPECT_NE(answer->sessionId, sessionId);
    const auto entered = enterWorld(back);
    ASSERT_TRUE(entered && entered->playerInfo);
    EXPECT_EQ(entered->playerInfo->playerName, "Kim");
}

} // namespace
