// The world stops answering while a player is in the town (its process stopped, its connections open), or goes
// away altogether (nothing listens), and the player taps a building that asks it something. What the player
// sees is one thing at a time: the busy indicator, the reconnect screen darkening the whole window, then the
// "connection lost" box alone. Afterwards the request lost with the connection is either told (the session came
// back while the reconnect screen was up) or asked again by the player's next tap, and answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

#include "app/PlayerScript.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/SceneGraph.h"
#include "tests/app/PlayerWalk.h"
#include "ui/text/DiversityManager.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using Town = hud::MainMapFuncationTypeList;

const std::string kTown(PlayerScript::kTown);
constexpr std::string_view kRanks = ui::WindowName::rankUI;
constexpr std::string_view kBox = ui::WindowName::messageBoxUI;
constexpr std::string_view kScreen = ui::WindowName::reConnectUI;
constexpr std::string_view kBusy = ui::WindowName::answerWaitUI;

std::string text(const char* key) { return ui::DiversityManager::getString("LoginScene", key); }

// How many times the screen shows the text.
std::size_t timesShown(test::PlayerWalk& walk, const std::string& line)
{
    const auto texts = walk.visibleTexts();
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), line));
}

// Frost is in the town, past the login bonus, with the rank building in view.
void intoTheTown(test::PlayerWalk& walk, PlayerScript& script)
{
    walk.addPlayer("frost", "Frost", [](net::messages::LocalPlayerInfo& info) { info.level = 30; });
    walk.startClient();
    test::PlayerWalk::logIn(script, "frost");
    test::PlayerWalk::closeLoginBonus(script);
    script.drag(kTown, std::string(Town::RANKING), std::string(Town::GO), 12).waitFrames(test::PlayerWalk::kFps);
}

// The reconnect screen is up with its caption, alone: no busy indicator and no box beside it.
bool reconnectScreenAlone(test::PlayerWalk& walk, app::ClientApp& client)
{
    const std::string caption = text("reconnecting");
    return PlayerScript::isShown(client, kScreen) && !caption.empty() && walk.showsText(caption) &&
           !PlayerScript::isShown(client, kBusy) && !PlayerScript::isShown(client, kBox);
}

// The "connection lost" box is up, once, with nothing of the connection's beside it.
bool lostBoxAlone(test::PlayerWalk& walk, app::ClientApp& client)
{
    const std::string lost = text("beginTryConnect");
    return PlayerScript::isShown(client, kBox) && !lost.empty() && timesShown(walk, lost) == 1 &&
           !PlayerScript::isShown(client, kScreen) && !PlayerScript::isShown(client, kBusy);
}

// Each of the next `seconds` seconds ends with `holds` true of what the player sees; the first that does not
// fails the walk.
void holdsFor(PlayerScript& script, int seconds, const std::string& what,
              const std::function<bool(app::ClientApp&)>& holds)
{
    for (int second = 0; second < seconds; ++second) {
        script.waitFrames(test::PlayerWalk::kFps)
            .step(what, [holds, what, second](app::ClientApp& client, std::string& reason) {
                if (holds(client))
                    return PlayerScript::Status::Done;
                reason = "not " + what + " " + std::to_string(second + 1) + " s on";
                return PlayerScript::Status::Failed;
            });
    }
}

// Every pixel along the window's four edges is darkened by the screen's mask, as the player sees the frame.
PlayerScript::Step edgesDarkened(std::string size)
{
    return [size = std::move(size)](app::ClientApp& client, std::string& reason) {
        const std::optional<platform::PixelBuffer> shown = test::shownFrame(client, reason);
        if (!shown)
            return PlayerScript::Status::Failed;
        const platform::PixelBuffer& frame = *shown;
        const std::int32_t w = frame.width;
        const std::int32_t h = frame.height;
        if (w != static_cast<std::int32_t>(client.stage()->stageWidth()) ||
            h != static_cast<std::int32_t>(client.stage()->stageHeight())) {
            reason = "the frame is " + std::to_string(w) + " x " + std::to_string(h) + ", not the window's size";
            return PlayerScript::Status::Failed;
        }
        // Under the mask nothing of the town is brighter than a dim grey.
        auto bright = [&frame](std::int32_t x, std::int32_t y) {
            const std::uint32_t p = frame.pixel(x, y);
            return std::max({(p >> 24) & 0xFF, (p >> 16) & 0xFF, (p >> 8) & 0xFF}) > 110;
        };
        for (std::int32_t x = 0; x < w; ++x)
            for (const std::int32_t y : {0, 1, h - 2, h - 1})
                if (bright(x, y)) {
                    reason = "at " + size + " the pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                             ") is not under the mask";
                    return PlayerScript::Status::Failed;
                }
        for (std::int32_t y = 0; y < h; ++y)
            for (const std::int32_t x : {0, 1, w - 2, w - 1})
                if (bright(x, y)) {
                    reason = "at " + size + " the pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                             ") is not under the mask";
                    return PlayerScript::Status::Failed;
                }
        return PlayerScript::Status::Done;
    };
}

// The rankings' level tab tapped, and its list read once no box or reconnect screen covers it.
void readTheLevelList(PlayerScript& script)
{
    script.tap(kRanks, "taberButton0");
    script.waitUntil("the level list read", [](app::ClientApp& client) {
        return PlayerScript::reads(client, kRanks, "Frost") && !PlayerScript::isShown(client, kBox) &&
               !PlayerScript::isShown(client, kScreen);
    });
}

// The world freezes, the player opens the rankings (which asks the world for the level list), waits through
// the busy indicator into the reconnect screen and resizes the window; the world answers again while the screen
// is up: the session comes back, the screen goes, and a toast says that the last action may not have been done
// (it was sent and never answered, and is not sent twice). The player asks again and reads the list.
TEST(FrozenWorldWalk, TheReconnectScreenCoversEachWindowAndTheLostRequestIsTold)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    auto script = walk.script();
    intoTheTown(walk, *script);
    script->then([&walk] { walk.game().setFrozen(true); });
    script->tap(kTown, std::string(Town::RANK)).waitForWindow(kRanks);
    script->waitUntil("the busy indicator with its caption", [&walk](app::ClientApp& client) {
        const std::string caption = text("waitingAnswer");
        return PlayerScript::isShown(client, kBusy) && !caption.empty() && walk.showsText(caption);
    });
    script->screenshot(walk.shotPath("frozen-busy"));
    script->waitUntil("the reconnect screen alone",
                      [&walk](app::ClientApp& client) { return reconnectScreenAlone(walk, client); });
    script->waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("frozen-reconnect"))
        .step("the mask over the whole window", edgesDarkened("the start size"))
        .step("the reconnect screen", test::frameMatchesGolden("app/frozen/reconnect.png"));
    for (const auto& [name, width, height] : {std::tuple{"16x9", 1280, 720}, std::tuple{"4x3", 1024, 768}}) {
        script->resizeWindow(width, height)
            .waitFrames(2)
            .screenshot(walk.shotPath(std::string("frozen-reconnect-") + name))
            .step(std::string("the mask over the whole window at ") + name, edgesDarkened(name))
            .step(std::string("the reconnect screen at ") + name,
                  test::frameMatchesGolden(std::string("app/frozen/reconnect-") + name + ".png"));
    }
    script->step("still the reconnect screen", [&walk](app::ClientApp& client, std::string& reason) {
        if (reconnectScreenAlone(walk, client))
            return PlayerScript::Status::Done;
        reason = "the reconnect screen went before the world answered";
        return PlayerScript::Status::Failed;
    });
    script->then([&walk] { walk.game().setFrozen(false); });
    script->waitUntil("the lost request told once the session is back", [&walk](app::ClientApp& client) {
        const std::string told = text("answerLost");
        return !told.empty() && walk.showsText(told) && !PlayerScript::isShown(client, kScreen) &&
               !PlayerScript::isShown(client, kBusy) && !PlayerScript::isShown(client, kBox);
    });
    script->waitFrames(8).screenshot(walk.shotPath("frozen-told"));
    script->waitFrames(test::PlayerWalk::kFps * 4);
    readTheLevelList(*script);
    script->screenshot(walk.shotPath("frozen-ranks"));
    ASSERT_TRUE(walk.play(*script, 30000)) << walk.why();
    EXPECT_TRUE(PlayerScript::isIn(walk.client(), PlayerState::World));
}

// The world stays frozen past every attempt: the "connection lost" box comes once and stays alone (no
// reconnect screen over it, no second box) however long the player waits. The world answers again; the player
// confirms the box, asks again, and the answer is shown.
TEST(FrozenWorldWalk, AWorldFrozenPastTheRetriesShowsOneBoxAndTheNextTapIsAnswered)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    auto script = walk.script();
    intoTheTown(walk, *script);
    script->then([&walk] { walk.game().setFrozen(true); });
    script->tap(kTown, std::string(Town::RANK)).waitForWindow(kRanks);
    script->waitForWindow(kBusy);
    script->waitUntil("the reconnect screen alone",
                      [&walk](app::ClientApp& client) { return reconnectScreenAlone(walk, client); });
    script->setTimeoutFrames(test::PlayerWalk::kFps * 60);
    script->waitUntil("the connection-lost box alone",
                      [&walk](app::ClientApp& client) { return lostBoxAlone(walk, client); });
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("frozen-lost"))
        .step("the connection-lost box", test::frameMatchesGolden("app/frozen/connection-lost.png"));
    // Longer than a whole reconnection: nothing starts over the box.
    holdsFor(*script, 40, "the box still alone",
             [&walk](app::ClientApp& client) { return lostBoxAlone(walk, client); });
    script->then([&walk] { walk.game().setFrozen(false); });
    script->tap(kBox, "buttonOK");
    script->waitUntil("the box gone", [](app::ClientApp& client) { return !PlayerScript::isShown(client, kBox); });
    readTheLevelList(*script);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("frozen-answered"));
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();
    EXPECT_TRUE(PlayerScript::isIn(walk.client(), PlayerState::World));
}

// The world's server goes away (connections dropped, nothing listens): the player's tap brings the reconnect
// screen at once, and it stays through the refused attempts until the box says the connection is lost. The
// server comes back; the player's next tap is kept, sent after the re-login and answered.
TEST(FrozenWorldWalk, AWorldThatIsGoneAnswersTheTapAtOnceWithTheReconnectScreen)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    auto script = walk.script();
    intoTheTown(walk, *script);
    script->then([&walk] { walk.stopGameServer(); });
    script->waitFrames(test::PlayerWalk::kFps);
    script->tap(kTown, std::string(Town::RANK)).waitForWindow(kRanks);
    script->setTimeoutFrames(test::PlayerWalk::kFps * 2);
    script->waitUntil("the reconnect screen within two seconds",
                      [&walk](app::ClientApp& client) { return reconnectScreenAlone(walk, client); });
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    holdsFor(*script, 15, "the reconnect screen through the refused attempts",
             [&walk](app::ClientApp& client) { return reconnectScreenAlone(walk, client); });
    script->waitUntil("the connection-lost box alone",
                      [&walk](app::ClientApp& client) { return lostBoxAlone(walk, client); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("gone-lost"));
    script->then([&walk] { walk.startGameServer(); });
    script->tap(kBox, "buttonOK");
    script->waitUntil("the box gone", [](app::ClientApp& client) { return !PlayerScript::isShown(client, kBox); });
    script->tap(kRanks, "taberButton0");
    script->waitUntil("the level list read", [](app::ClientApp& client) {
        return PlayerScript::reads(client, kRanks, "Frost") && !PlayerScript::isShown(client, kScreen);
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("gone-answered"));
    ASSERT_TRUE(walk.play(*script, 30000)) << walk.why();
}

} // namespace
} // namespace kv
