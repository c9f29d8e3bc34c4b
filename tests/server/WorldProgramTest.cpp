/*
 * Runs the world executable as a child process and checks it from outside, by its printed lines,
 * exit codes, ports and the store file it leaves. The kill tests drive many clients through one
 * loop, send SIGKILL from inside an answer listener, then start the program again on the same data
 * folder and compare gold, bag and mail with what the clients had seen answered. They install the
 * digest settings before a client connects, and open the store directly only once the program has
 * ended.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/mail/mail.h"
#include "net/messages/records/playerBag.h"
#include "platform/EventLoop.h"
#include "server/WorldStore.h"
#include "tests/server/WorldTestClient.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WorldProcess.h"

namespace {

using kv::test::WorldProcess;

std::string settingsFile() { return kv::test::fixturePath("settings.dev.json").string(); }

// The game port a started world printed, or 0.
std::int32_t gamePort(WorldProcess& world) { return world.readPorts().game; }

// The demo's first bag: 20 iron ores in cell 3 at 4 gold each, and 500 gold.
constexpr std::uint32_t kOreCell = 3;
// One sale of one ore adds 4 gold and takes one ore, so gold must equal 500 + 4 * (20 - ores) as
// long as nothing else pays the player.
constexpr std::int32_t kOrePrice = 4;
constexpr std::int32_t kStartGold = 500;
// Passed to each runUntil separately, so it bounds a single wait and not a whole test.
constexpr int kKillTimeoutMs = 60000;

// A world program on the folder, without content, as the kill tests run it.
std::vector<std::string> killedWorldArgs(const kv::test::TempDir& dir)
{
    // Each start in a test gets these same arguments, so a restarted world finds the store the
    // killed one left.
    return {"--content", dir.path().string(), "--data", (dir.path() / "data").string(), "--settings", settingsFile()};
}

// The protocol's digest keys from the settings the world reads too.
void installDigest()
{
    // A failed ASSERT returns from this function only, which is why the tests call it through
    // ASSERT_NO_FATAL_FAILURE. The load comes first because the digest is built from the current
    // settings.
    ASSERT_EQ(kv::base::Settings::load(settingsFile()), "");
    kv::net::DigestSettings digest;
    ASSERT_TRUE(kv::net::DigestSettings::fromSettings(kv::base::Settings::current(), digest));
    kv::net::DigestSettings::install(std::move(digest));
}

} // namespace

TEST(WorldProgram, PrintsItsPortsAndDataThenServesUntilInterrupted)
{
    kv::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "content" / "res");
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the program starts.
    std::ofstream(dir.path() / "content" / "res" / "notice.txt") << "hello";
    WorldProcess world(KV_WORLD_EXE, {"--content", (dir.path() / "content").string(), "--data",
                                      (dir.path() / "data").string(), "--settings", settingsFile()});
    std::map<std::string, std::string> lines;
    for (int i = 0; i < 3; ++i) {
        const std::string line = world.readLine();
        // Splitting at the first equals sign keeps one that occurs in the data path as part of the
        // value.
        const auto eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << line;
        lines[line.substr(0, eq)] = line.substr(eq + 1);
    }
    // A key printed twice would overwrite its own entry and leave fewer than three. The order of
    // the lines does not matter.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines["data"], (dir.path() / "data" / "world.sqlite").string());
    const std::string http = lines["http"];
    const std::string game = lines["game"];
    // rfind from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(http.rfind("127.0.0.1:", 0), 0u) << http;
    ASSERT_EQ(game.rfind("127.0.0.1:", 0), 0u) << game;

    httplib::Client client("http://" + http);
    const auto notice = client.Get("/res/notice.txt");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->body, "hello");
    // The server list points at the game port the program printed.
    const auto list = client.Get("/res/data3?x1");
    ASSERT_TRUE(list);
    EXPECT_NE(list->body.find("\"port\":" + game.substr(game.find(':') + 1)), std::string::npos) << list->body;

    // The host logs a request just after answering it, so wait for the line before stopping the program.
    std::string logged;
    // The search covers everything read so far, as other lines may come first. An empty line ends
    // the loop and leaves the expectation below to fail with the collected text.
    for (std::string line; logged.find("GET /res/notice.txt 200") == std::string::npos;) {
        line = world.readLine(true);
        if (line.empty())
            break;
        logged += line + "\n";
    }
    EXPECT_NE(logged.find("GET /res/notice.txt 200"), std::string::npos) << logged;
    // Exit code 0 means the program handled the signal and ended by itself; the default action of
    // SIGTERM would have killed it.
    EXPECT_EQ(world.stop(SIGTERM), 0);
    const std::string log = world.readAll(true);
    EXPECT_NE(log.find("stopped"), std::string::npos) << log;
}

TEST(WorldProgram, RefusesToStartOverAnUnreadableState)
{
    kv::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "data");
    // The old state file is imported into a new store: one that does not read stops the start.
    std::ofstream(dir.path() / "data" / "world-state.json") << "{not json";
    WorldProcess world(KV_WORLD_EXE, {"--content", dir.path().string(), "--data", (dir.path() / "data").string(),
                                      "--settings", settingsFile()});
    EXPECT_EQ(world.wait(), 1);
    EXPECT_NE(world.readAll(true).find("not JSON"), std::string::npos);
}

// A second world on a folder another one serves refuses to start and says why; the first, holding a connection
// that sends nothing and a request head cut in half, still ends on SIGTERM, and cleanly.
TEST(WorldProgram, OneWorldPerDataFolderAndATerminationThatEndsWhateverWaits)
{
    kv::test::TempDir dir;
    const std::vector<std::string> args{"--content",  dir.path().string(), "--data", (dir.path() / "data").string(),
                                        "--settings", settingsFile()};
    WorldProcess first(KV_WORLD_EXE, args);
    // Reading the ports waits until the first world is serving. Without that, either of the two
    // could be the one that gets the folder.
    const WorldProcess::Ports ports = first.readPorts();
    ASSERT_GT(ports.game, 0);
    WorldProcess second(KV_WORLD_EXE, args);
    EXPECT_EQ(second.wait(), 1);
    const std::string refused = second.readAll(true);
    EXPECT_NE(refused.find("another world is running on the data folder"), std::string::npos) << refused;

    // Opens a blocking loopback connection and returns its descriptor, which the caller closes.
    // The check is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    const auto connect = [](int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        return fd;
    };
    const int silent = connect(ports.game);
    const int halfHead = connect(ports.http);
    // The blank line that ends a request head is left out, so the server has an unfinished request
    // on this connection.
    const std::string head = "GET /res/notice.txt HTTP/1.1\r\nHost: x\r\n";
    // MSG_NOSIGNAL turns a closed connection into a failed send; a SIGPIPE would end the whole
    // test program.
    EXPECT_EQ(::send(halfHead, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
    // Both sockets are still open here, so the world has to end with them connected and cannot
    // count on the peers leaving first.
    EXPECT_EQ(first.stop(SIGTERM), 0);
    EXPECT_NE(first.readAll(true).find("stopped"), std::string::npos);
    ::close(silent);
    ::close(halfHead);
}

TEST(WorldProgram, HelpAndBadOptions)
{
    WorldProcess help(KV_WORLD_EXE, {"--help"});
    EXPECT_EQ(help.wait(), 0);
    EXPECT_NE(help.readAll(false).find("--game-port"), std::string::npos);
    WorldProcess bad(KV_WORLD_EXE, {"--frobnicate"});
    // Arguments that cannot be parsed give exit code 2, while a start that fails later, as with
    // the missing settings file below, gives 1.
    EXPECT_EQ(bad.wait(), 2);
    EXPECT_NE(bad.readAll(true).find("unknown option"), std::string::npos);
    WorldProcess noSettings(KV_WORLD_EXE, {"--settings", "/nonexistent/settings.json"});
    EXPECT_EQ(noSettings.wait(), 1);
}

// The world killed outright in the middle of a burst of sales from 20 players, then started again on its data:
// every sale a player saw answered is kept, each player's gold and bag agree (no sale half-written), and the
// players log in again and go on selling.
TEST(WorldProgram, KeepsEveryAnsweredChangeThroughAKill)
{
    using namespace kv::net::messages;
    using kv::world::test::WorldTestClient;
    ASSERT_NO_FATAL_FAILURE(installDigest());
    constexpr int kPlayers = 20;
    // Ten sales per player stay below the 20 ores of the first bag, so no sale is refused for want
    // of ore, even with the one made after the restart.
    constexpr int kSales = 10;
    constexpr int kTimeoutMs = kKillTimeoutMs;

    kv::test::TempDir dir;
    const std::vector<std::string> args = killedWorldArgs(dir);
    kv::platform::ManualLoop loop;
    auto sell = [] {
        auto request = std::make_shared<PlayerSellItemRequest>();
        request->itemIndex = kOreCell;
        request->itemNum = 1;
        return request;
    };
    // Takes one player through login, role creation if asked for, and world entry, waiting for
    // each answer before the next request. It ends once the bag has arrived, as the callers read
    // the bag afterwards. The user name depends only on i, so the same player returns after the
    // restart.
    auto enter = [&](WorldTestClient& c, int i, bool create) {
        c.client.connect("crash" + std::to_string(i), kv::base::CryptoUtil::md5Str("pw"));
        ASSERT_TRUE(loop.runUntil([&] { return c.count<LoginAnswer>() > 0; }, kTimeoutMs)) << i;
        if (create) {
            c.createRole("Crash" + std::to_string(i));
            ASSERT_TRUE(loop.runUntil([&] { return c.count<CreateRoleAnswer>() > 0; }, kTimeoutMs)) << i;
        }
        c.enterWorld();
        ASSERT_TRUE(loop.runUntil([&] { return c.count<PlayerBagItemCheckNotify>() > 0; }, kTimeoutMs)) << i;
    };

    // The highest gold each player has seen in an answer, starting from a new role's 500. After
    // the restart it is the least the store may hold.
    std::vector<std::int32_t> answeredGold(kPlayers, kStartGold);
    {
        // Declared before the players, so the clients, whose listeners refer to this process, are
        // destroyed first.
        auto world = std::make_unique<WorldProcess>(KV_WORLD_EXE, args);
        const std::int32_t port = gamePort(*world);
        ASSERT_GT(port, 0);
        std::vector<std::unique_ptr<WorldTestClient>> players;
        for (int i = 0; i < kPlayers; ++i) {
            players.push_back(std::make_unique<WorldTestClient>(loop, port));
            enter(*players.back(), i, true);
        }
        int answered = 0;
        for (int i = 0; i < kPlayers; ++i) {
            players[i]->client.addCommandEventListener(
                CommandCodePlayer::GOLD_CHECK_NOTIFY, [&, i](const kv::net::NetCommandPtr& cmd) {
                    // The cast holds because the listener is registered for this command code
                    // alone.
                    const auto& gold = static_cast<const PlayerGoldCheckNotify&>(*cmd);
                    answeredGold[i] = std::max(answeredGold[i], gold.gold);
                    // Answers of all players count together: 20 * 10 / 3 is 66 in integer
                    // division, so the 66th one kills the world. Testing for equality makes the
                    // kill happen once, though answers already on their way may still raise the
                    // count.
                    if (++answered == kPlayers * kSales / 3)
                        world->stop(SIGKILL);
                });
            for (int n = 0; n < kSales; ++n)
                players[i]->client.sendNetComamnd(sell());
        }
        ASSERT_TRUE(loop.runUntil(
            [&] {
                // Clients see the kill as the end of their connection. Waiting for all of them
                // lets the answers handled before that raise answeredGold.
                return std::all_of(players.begin(), players.end(),
                                   [](const auto& c) { return c->connectionsEnded > 0; });
            },
            kTimeoutMs));
        EXPECT_GE(answered, kPlayers * kSales / 3);
    }

    WorldProcess world(KV_WORLD_EXE, args);
    const std::int32_t port = gamePort(world);
    ASSERT_GT(port, 0);
    int kept = 0;
    for (int i = 0; i < kPlayers; ++i) {
        WorldTestClient c(loop, port);
        // No role is created this time, so entering works only if the store kept the one from
        // before the kill.
        enter(c, i, false);
        ASSERT_TRUE(c.last<LoginAnswer>()->hasRole) << i;
        const auto entered = c.last<EnterWorldAnswer>();
        ASSERT_TRUE(entered && entered->playerInfo) << i;
        const std::int32_t gold = entered->playerInfo->gold;
        // Stays 0 if the cell is missing, which the gold check below then reads as all 20 sold.
        std::uint32_t ores = 0;
        for (const auto& cell : c.lastBag()->items)
            if (cell && cell->bagIndex == kOreCell && cell->itemInfo)
                ores = cell->itemInfo->itemCount;
        // More gold than was answered is allowed, as a sale may be committed and its answer lost
        // in the kill. Less would mean an answered sale was lost.
        EXPECT_GE(gold, answeredGold[i]) << i;
        // With 13 ores left, 7 were sold and the gold must be 500 + 4 * 7 = 528. A sale stored
        // only in the bag or only in the gold breaks this.
        EXPECT_EQ(gold, kStartGold + kOrePrice * static_cast<std::int32_t>(20 - ores)) << i;
        // At most the ten sales sent can have been applied, so 540 is the ceiling.
        EXPECT_LE(gold, kStartGold + kOrePrice * kSales) << i;
        // Turns gold back into a number of sales, for example 528 into 7.
        kept += (gold - kStartGold) / kOrePrice;
        c.client.sendNetComamnd(sell());
        // The client is new in each pass, so the first gold notice it counts belongs to the sale
        // just sent.
        ASSERT_TRUE(loop.runUntil([&] { return c.count<PlayerGoldCheckNotify>() > 0; }, kTimeoutMs)) << i;
        EXPECT_EQ(c.last<PlayerGoldCheckNotify>()->gold, gold + kOrePrice) << i;
    }
    EXPECT_GE(kept, kPlayers * kSales / 3);
    EXPECT_EQ(world.stop(SIGTERM), 0);
    kv::world::WorldStore store;
    ASSERT_EQ(store.open(dir.path() / "data" / "world.sqlite"), "");
    // SQLite answers with the single row ok when it finds no damage in the file.
    EXPECT_EQ(store.text("PRAGMA integrity_check"), "ok");
}

// Three kills in a row, each in the middle of a burst in which every player sells and claims the welcome mail
// (again, once it is claimed): after each start every sale and claim a player saw answered is kept, gold, bag
// and mailbox agree (no change half-written) and the mail's gift was granted at most once.
TEST(WorldProgram, KeepsEveryAnsweredChangeThroughKillsInARow)
{
    using namespace kv::net::messages;
    using kv::world::test::WorldTestClient;
    ASSERT_NO_FATAL_FAILURE(installDigest());
    // The demo's first bag also holds 5 red potions; the welcome mail holds 100 gold and a red potion.
    constexpr std::uint32_t kStartPotions = 5;
    constexpr std::int32_t kGiftGold = 100;
    constexpr int kPlayers = 8;
    // Three bursts of three sales use at most 9 of the 20 ores, so the stack outlasts all the
    // rounds.
    constexpr int kSales = 3;
    constexpr int kKills = 3;
    constexpr int kTimeoutMs = kKillTimeoutMs;

    kv::test::TempDir dir;
    const std::vector<std::string> args = killedWorldArgs(dir);
    kv::platform::ManualLoop loop;
    // This and claimAnswered live outside the loop: they carry what one round saw answered into
    // the checks after the next start.
    std::vector<std::int32_t> answeredGold(kPlayers, kStartGold);
    std::vector<bool> claimAnswered(kPlayers, false);
    // Three kills need four starts. Rounds 0 to 2 check the state and then kill the world during a
    // burst; round 3 only checks what the last kill left and stops the world normally.
    for (int round = 0; round <= kKills; ++round) {
        SCOPED_TRACE("start " + std::to_string(round));
        auto world = std::make_unique<WorldProcess>(KV_WORLD_EXE, args);
        const std::int32_t port = gamePort(*world);
        ASSERT_GT(port, 0);
        std::vector<std::unique_ptr<WorldTestClient>> players;
        std::vector<std::string> welcome;
        for (int i = 0; i < kPlayers; ++i) {
            players.push_back(std::make_unique<WorldTestClient>(loop, port));
            WorldTestClient& c = *players.back();
            // Set up before connecting, so that the mail list that comes with entering the world
            // is counted.
            c.record<PlayerMailNotify, PlayerMailFetchAnswer>();
            c.client.connect("loop" + std::to_string(i), kv::base::CryptoUtil::md5Str("pw"));
            ASSERT_TRUE(loop.runUntil([&] { return c.count<LoginAnswer>() > 0; }, kTimeoutMs)) << i;
            if (round == 0) {
                c.createRole("Loop" + std::to_string(i));
                ASSERT_TRUE(loop.runUntil([&] { return c.count<CreateRoleAnswer>() > 0; }, kTimeoutMs)) << i;
            }
            c.enterWorld();
            ASSERT_TRUE(loop.runUntil(
                [&] { return c.count<PlayerBagItemCheckNotify>() > 0 && c.count<PlayerMailNotify>() > 0; }, kTimeoutMs))
                << i;
            const auto entered = c.last<EnterWorldAnswer>();
            ASSERT_TRUE(entered && entered->playerInfo) << i;
            const auto mails = c.last<PlayerMailNotify>()->mails;
            ASSERT_EQ(mails.size(), 1u) << i;
            welcome.push_back(mails[0]->mailId);
            // A claimed mail stays in the mailbox with its gold and items emptied, so the list
            // still has one entry and blank contents mean claimed.
            const bool claimed = mails[0]->gold == 0 && mails[0]->items.entries().empty();
            std::uint32_t ores = 0;
            std::uint32_t potions = 0;
            for (const auto& cell : c.lastBag()->items) {
                if (cell && cell->bagIndex == kOreCell && cell->itemInfo)
                    ores = cell->itemInfo->itemCount;
                // Potions are summed over the whole bag, so the count does not depend on which
                // cell the gift went into.
                if (cell && cell->itemInfo && cell->itemInfo->itemCode == "potionRed")
                    potions += cell->itemInfo->itemCount;
            }
            const std::int32_t gold = entered->playerInfo->gold;
            EXPECT_GE(gold, answeredGold[i]) << i;
            // A claim may be stored without its answer having arrived, but an answered claim must
            // be found stored.
            EXPECT_TRUE(claimed || !claimAnswered[i]) << i;
            // With 17 ores left and the mail claimed, the gold must be 500 + 12 + 100 = 612. A
            // gift granted twice would make it 712.
            EXPECT_EQ(gold, kStartGold + kOrePrice * static_cast<std::int32_t>(20 - ores) + (claimed ? kGiftGold : 0))
                << i;
            EXPECT_EQ(potions, kStartPotions + (claimed ? 1u : 0u)) << i;
            // What the store holds now becomes the floor for the next round, including changes
            // whose answers were lost in the kill.
            answeredGold[i] = gold;
            claimAnswered[i] = claimed;
        }
        if (round == kKills) {
            EXPECT_EQ(world->stop(SIGTERM), 0);
            break;
        }
        // The kill comes at a different point of each burst: after a quarter, a half, three quarters of it.
        const int killAfter = kPlayers * kSales * (round + 1) / (kKills + 1);
        // For 8 players with 3 sales each, killAfter is 6, 12 and 18 in rounds 0, 1 and 2. The
        // count starts again with each burst.
        int answered = 0;
        for (int i = 0; i < kPlayers; ++i) {
            WorldTestClient& c = *players[i];
            c.client.addCommandEventListener(CommandCodePlayer::GOLD_CHECK_NOTIFY,
                                             [&, i](const kv::net::NetCommandPtr& cmd) {
                                                 const auto& gold = static_cast<const PlayerGoldCheckNotify&>(*cmd);
                                                 answeredGold[i] = std::max(answeredGold[i], gold.gold);
                                                 if (++answered == killAfter)
                                                     world->stop(SIGKILL);
                                             });
            // Any answer to the claim sets the flag, also one to a repeated claim in a later
            // round, when the flag may be set already.
            c.client.addCommandEventListener(CommandCodeMail::PLAYER_MAIL_FETCH_ANSWER,
                                             [&, i](const kv::net::NetCommandPtr&) { claimAnswered[i] = true; });
            auto claim = std::make_shared<PlayerMailFetchRequest>();
            claim->mailId = welcome[i];
            // Half claim before their sales, half after: the kill finds some claims answered and some not.
            if (i % 2 == 0)
                c.client.sendNetComamnd(claim);
            for (int n = 0; n < kSales; ++n) {
                auto sale = std::make_shared<PlayerSellItemRequest>();
                sale->itemIndex = kOreCell;
                sale->itemNum = 1;
                c.client.sendNetComamnd(sale);
            }
            if (i % 2 != 0)
                c.client.sendNetComamnd(claim);
        }
        ASSERT_TRUE(loop.runUntil(
            [&] {
                return std::all_of(players.begin(), players.end(),
                                   [](const auto& c) { return c->connectionsEnded > 0; });
            },
            kTimeoutMs));
        // Shows that the connections ended because of the planned kill and not before enough
        // answers had come.
        EXPECT_GE(answered, killAfter);
    }
    kv::world::WorldStore store;
    ASSERT_EQ(store.open(dir.path() / "data" / "world.sqlite"), "");
    EXPECT_EQ(store.text("PRAGMA integrity_check"), "ok");
}
