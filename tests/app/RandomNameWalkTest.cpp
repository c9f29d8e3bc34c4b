#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "tests/app/PlayerWalk.h"

namespace kv {
namespace {

// The role name --auto-login's random-name button gives a new account in a walk (chance repeats from walk to
// walk), "" when the walk failed.
std::string firstRandomName()
{
    test::PlayerWalk walk;
    walk.startClient();
    auto script = app::PlayerScript::logIn("drawer", "drawer-password");
    EXPECT_TRUE(walk.play(*script)) << walk.why();
    const world::WorldState::Player* role = walk.state().roleOf("drawer", walk.serverId());
    return role ? role->info.playerName : std::string();
}

// Someone already has the name the random-name button gives first: the world refuses it, the box goes, the
// button draws another name, and that one enters the world.
TEST(RandomNameWalk, ATakenRandomNameIsDrawnAgain)
{
    KV_WALK_NEEDS_GPU();
    const std::string first = firstRandomName();
    ASSERT_FALSE(first.empty());

    test::PlayerWalk walk;
    walk.addAccount("earlier", "earlier-password", first);
    walk.startClient();
    auto script = app::PlayerScript::logIn("drawer", "drawer-password");
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_TRUE(app::PlayerScript::isIn(walk.client(), app::PlayerState::World));

    const world::WorldState::Player* role = walk.state().roleOf("drawer", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_NE(role->info.playerName, first);
    EXPECT_FALSE(role->info.playerName.empty());
    int refused = 0;
    for (const std::string& line : walk.worldLog())
        refused += line.find("role refused") != std::string::npos;
    EXPECT_GE(refused, 1) << "the first draw was not the taken name: the walk no longer shows the redraw";
}

} // namespace
} // namespace kv
