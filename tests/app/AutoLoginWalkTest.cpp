#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/PlayerWalk.h"

namespace kv {
namespace {

int countLines(const std::vector<std::string>& log, const std::string& text)
{
    int count = 0;
    for (const std::string& line : log)
        count += line.find(text) != std::string::npos;
    return count;
}

// --auto-login run after run on one world and one client storage, as the README's example is run twice. After
// a login the scene remembers the account and hides its fields: the same account goes on with start, another
// one takes the scene's "change account" and is typed in.
TEST(AutoLoginWalk, EachRunReachesTheWorldWhicheverAccountTheSceneRemembers)
{
    KV_WALK_NEEDS_GPU();
    const struct {
        const char* name;
        std::vector<std::string> users;
    } cases[] = {
        {"same-account", {"demo2", "demo2"}},
        {"another-account", {"first", "second", "first"}},
    };
    for (const auto& [name, users] : cases) {
        SCOPED_TRACE(name);
        test::PlayerWalk walk;
        for (std::size_t run = 0; run < users.size(); ++run) {
            const std::string& user = users[run];
            SCOPED_TRACE("run " + std::to_string(run + 1) + " as " + user);
            const std::string shot = walk.shotPath(std::string(name) + "-" + std::to_string(run + 1));
            ASSERT_EQ(walk.runAutoLogin(user, user + "-password", shot), 0);
            EXPECT_TRUE(std::filesystem::exists(shot));
            EXPECT_NE(walk.state().roleOf(user, walk.serverId()), nullptr);
        }
        for (const std::string& user : users) {
            const auto runs = std::count(users.begin(), users.end(), user);
            EXPECT_EQ(countLines(walk.worldLog(), ": new account " + user + " ("), 1) << user;
            EXPECT_EQ(countLines(walk.worldLog(), ": login of " + user + " ("), runs - 1) << user;
        }
    }
}

// Many players, each on their own machine, start the README's command for new accounts on one world: each run
// seeds chance from its account, so each draws its own role names (seeded alike, the k-th account would first
// ask for the k-1 names already taken) and every one creates a role. Three accounts show it: seeded alike, the
// second would be refused once and the third twice.
TEST(AutoLoginWalk, NewAccountsOnOneWorldEachDrawTheirOwnRoleNames)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    test::TempDir machines;
    // The later runs start minutes into the walk's clock, as a client started late does.
    for (int i = 1; i <= 3; ++i) {
        const std::string user = "newcomer" + std::to_string(i);
        SCOPED_TRACE(user);
        ASSERT_EQ(walk.runAutoLogin(user, user + "-password", walk.shotPath("newcomer"), 30000, machines.path() / user),
                  0);
        EXPECT_NE(walk.state().roleOf(user, walk.serverId()), nullptr);
    }
    EXPECT_EQ(countLines(walk.worldLog(), "role refused"), 0) << "accounts drew names others had";
}

// A run that starts when the walk's clock has gone on for longer than a script waits for the login scene.
TEST(AutoLoginWalk, AClientStartedLateOnTheWalksClockReachesTheWorld)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.loop().advance(600000);
    ASSERT_EQ(walk.runAutoLogin("latecomer", "latecomer-password", walk.shotPath("latecomer")), 0);
    EXPECT_NE(walk.state().roleOf("latecomer", walk.serverId()), nullptr);
}

} // namespace
} // namespace kv
