// The soul walked from the town: the soul building opens the soul screen, the player feeds the soul with the
// bag's experience items until the world raises a level (stars, the flying stars and the comparison), then
// activates the soul equip whose fragments a new character holds and wears it on the leader's preview; every
// step answered and kept by the world, and a second account holds none of it.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "server/WorldStore.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

// The top bar's extra count over the soul screen: the bag's soul-experience items.
app::PlayerScript::Step topBarCounts(test::PlayerWalk& walk, std::string count)
{
    return [&walk, count](app::ClientApp&, std::string& why) {
        for (const std::string& text : walk.visibleTexts())
            if (text == count)
                return app::PlayerScript::Status::Done;
        why = "the top bar does not count " + count + " soul-experience items";
        return app::PlayerScript::Status::Failed;
    };
}

// The world's draw n (from 1) of a stream seeded with `seed`, as the world computes it.
std::uint64_t drawOf(std::uint64_t seed, std::uint64_t n, std::uint64_t bound)
{
    std::uint64_t z = seed + n * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z % bound;
}

TEST(SoulWalk, FeedsTheSoulActivatesAndWearsASoulEquipFromTheTown)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const auto record = [](net::messages::LocalPlayerInfo& info) {
        // Not twenty: the top bar's twenty iron ores must not be the head panel's level.
        info.level = 21;
        info.money = 100;
    };
    // The roles were made in the store, not through the world's role creation: their first bag too.
    walk.giveStartingBag(walk.addPlayer("souler", "Souler", record));
    walk.giveStartingBag(walk.addPlayer("second", "Second", record));
    // A seed whose first two feeds are plain (a roll of 25 or more): the second feed passes the first level.
    std::uint64_t seed = 1;
    while (drawOf(seed, 1, 100) < 25 || drawOf(seed, 2, 100) < 25)
        ++seed;
    walk.state().store().run("INSERT OR REPLACE INTO random_streams VALUES(?, ?, ?, ?)",
                             {walk.state().roleOf("souler", walk.serverId())->info.playerId, std::string("soul"),
                              static_cast<std::int64_t>(seed), std::int64_t{0}});
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.startEnteringTown("souler");
    script->tap(std::string(app::PlayerScript::kTown), std::string(hud::MainMapFuncationTypeList::SOUL));
    script->waitForWindow(ui::WindowName::soulUI).waitFrames(fps);
    script->screenshot(walk.shotPath("soul")).step("the soul screen", test::frameMatchesGolden("items/soul.png"));
    script->step("twenty iron ores on the top bar", topBarCounts(walk, "20"));

    // Five iron ores a feed, each worth 5: the second plain feed passes the first level's 50.
    for (int feed = 1; feed <= 2; ++feed) {
        script->tap(ui::WindowName::soulUI, "upgradeSoulButton");
        script->waitUntil("the world's feed " + std::to_string(feed), [&walk, feed](app::ClientApp&) {
            return walk.bagCount("souler", "oreIron") == 20 - 5 * feed;
        });
        script->waitFrames(fps);
    }
    script->step("ten left on the top bar", topBarCounts(walk, "10"));
    script->waitForWindow(ui::WindowName::fullAttrUI).waitFrames(fps / 2);
    script->screenshot(walk.shotPath("soul-level-up"))
        .step("the comparison", test::frameMatchesGolden("items/soul-level-up.png"));
    script->tap(ui::WindowName::fullAttrUI, "uiImage").waitUntil("the comparison closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::fullAttrUI);
    });

    // The first tap previews the equip, the second asks the world to activate it.
    script->tap(ui::WindowName::soulUI, "soulEquipBar_soulFlame").waitFrames(fps / 2);
    script->tap(ui::WindowName::soulUI, "soulEquipBar_soulFlame");
    script->waitUntil("the world's activation", [&walk](app::ClientApp&) {
        return walk.featureOf("souler", "soul").find(R"("soulFlame":{"fragments":0,"has":true})") != std::string::npos;
    });
    script->waitForWindow(ui::WindowName::AddNewItemUI).waitFrames(fps);
    script->screenshot(walk.shotPath("soul-activated"));
    script->tap(ui::WindowName::AddNewItemUI, "btn_ok").waitUntil("the showcase closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::AddNewItemUI);
    });
    script->tap(ui::WindowName::soulUI, "soulEquipBar_soulFlame");
    script->waitUntil("the world's worn soul", [&walk](app::ClientApp&) {
        return walk.featureOf("souler", "soul").find(R"("used":"soulFlame")") != std::string::npos;
    });
    script->waitFrames(fps * 2);
    script->screenshot(walk.shotPath("soul-worn"))
        .step("the worn soul", test::frameMatchesGolden("items/soul-worn.png"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_EQ(walk.featureOf("souler", "soul").find(R"("level":1,)"), std::string::npos)
        << walk.featureOf("souler", "soul");

    // After a restart the second account sees its own soul, none of the first one's.
    walk.stopClient();
    walk.restartWorld();
    walk.startClient();
    auto again = walk.script();
    test::PlayerWalk::enterTown(*again, "second", true);
    again->tap(std::string(app::PlayerScript::kTown), std::string(hud::MainMapFuncationTypeList::SOUL));
    again->waitForWindow(ui::WindowName::soulUI)
        .waitFrames(fps)
        .step("the second soul", [&walk](app::ClientApp&, std::string& why) {
            if (!walk.showsText("等级 1") || walk.showsText("等级 2")) {
                why = "the second account's soul is not at its first level";
                return app::PlayerScript::Status::Failed;
            }
            return app::PlayerScript::Status::Done;
        });
    ASSERT_TRUE(walk.play(*again)) << walk.why();
    EXPECT_NE(walk.featureOf("souler", "soul").find(R"("used":"soulFlame")"), std::string::npos)
        << "the first account's soul survived the restart";
}

} // namespace
} // namespace kv
