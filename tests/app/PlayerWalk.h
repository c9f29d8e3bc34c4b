#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ClientApp.h"
#include "app/FixedStepRunner.h"
#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "platform/EventLoop.h"
#include "platform/gpu/GlesContext.h"
#include "server/GameServer.h"
#include "server/ResourceHost.h"
#include "server/WorldState.h"
#include "server/features/FighterFigures.h"
#include "tests/server/WorldTestClient.h"
#include "tests/support/TestSupport.h"
#include "ui/WindowName.h"

namespace kv::test {

// The whole client walked as a player: the local world (its resource host serving the demo content exactly
// as scripts/run-client serves it, and its game server) and the client in one process, on one fixed-step
// clock. Tests write what
// the player does as an app::PlayerScript and play it; nothing reaches into a flow or a window.
//
//     PlayerWalk walk;
//     walk.startClient();
//     auto script = walk.script();
//     script->waitFor(app::PlayerState::Login).tap("loginScene", "inputUser").type("alice") ...;
//     ASSERT_TRUE(walk.play(*script)) << walk.why();
class PlayerWalk {
public:
    static constexpr std::int32_t kFps = 15;

    explicit PlayerWalk(bool createAccounts = true);
    ~PlayerWalk();
    PlayerWalk(const PlayerWalk&) = delete;
    PlayerWalk& operator=(const PlayerWalk&) = delete;

    // Starts a client on the world (a second call, after stopClient, starts a new run with the same storage).
    void startClient();
    // Starts the client in a real window on the X display DISPLAY names instead; every script it plays then
    // goes through the X server as a mouse's and a keyboard's input does. False, with the reason, when no
    // window opens or the server cannot take made-up input. The walk's later clients open windows too.
    bool startClientInWindow(std::string& reason);
    void stopClient();
    // The clients started from now on take their content, server list and game server from the resource host
    // at `baseUrl` (http://HOST:PORT: a world program of its own) instead of the walk's world.
    void useWorldAt(const std::string& baseUrl);
    app::ClientApp& client() { return *m_client; }
    // The client's writable folder (kept between its runs).
    std::filesystem::path storage() const { return m_options.storageDir; }

    // Runs the client as `client --fixed-fps 15 --until world --auto-login USER --screenshot SHOT` runs (the
    // password in KV_AUTO_LOGIN_PASSWORD; chance seeded for the account as that program seeds it), on the walk's
    // world and storage (or another client storage: another player's machine), to its end: its exit code, -1
    // when it did not end in maxFrames.
    int runAutoLogin(const std::string& user, const std::string& password, const std::string& shot,
                     std::int64_t maxFrames = 30000, const std::filesystem::path& storage = {});

    std::shared_ptr<app::PlayerScript> script() { return std::make_shared<app::PlayerScript>(); }
    // startClient, and a script that begins with the player logging in as `user` (logIn).
    std::shared_ptr<app::PlayerScript> startLoggingIn(const std::string& user);
    // The same, the player going on into the town (enterTown).
    std::shared_ptr<app::PlayerScript> startEnteringTown(const std::string& user);
    // Plays the script to its end (false when it failed or maxFrames ran out; why() says which).
    bool play(app::PlayerScript& script, std::int64_t maxFrames = 20000);
    std::string why() const { return m_why; }
    // Frames on the fixed-step clock (for waits outside a script).
    void frames(std::int64_t count);

    // The world.
    world::WorldState& state() { return *m_state; }
    // The loop the world and the client run on, for other players' protocol clients.
    platform::ManualLoop& loop() { return m_loop; }
    world::GameServer& game() { return *m_game; }
    // The walk's resource host (http://HOST:PORT), where its store service and payment address are.
    std::string resourceHostUrl() const;
    const std::string& serverId() const { return m_serverId; }
    // An account with that password (as the client sends it) and, when a name is given, its role.
    void addAccount(const std::string& user, const std::string& password, const std::string& roleName = {});
    // addAccount of `user` with the password user + "-password" and the role `roleName`, whose record `record`
    // then changes (a player past the novice guide, say): the role's player id.
    std::string addPlayer(const std::string& user, const std::string& roleName,
                          const std::function<void(net::messages::LocalPlayerInfo&)>& record = {});
    // Another player on the walk's world, as a protocol client that records those classes besides its own:
    // `user` (password user + "-password") logged in and entered, the entry done once `entered` holds (by default
    // once the world's answer arrived). A world that does not answer fails the case.
    template <class... Recorded>
    std::unique_ptr<world::test::WorldTestClient>
    otherPlayer(const std::string& user, const std::function<bool(world::test::WorldTestClient&)>& entered = {})
    {
        using namespace net::messages;
        auto other = std::make_unique<world::test::WorldTestClient>(m_loop, m_game->port(), m_serverId);
        if constexpr (sizeof...(Recorded) > 0)
            other->template record<Recorded...>();
        other->client.connect(user, base::CryptoUtil::md5Str(user + "-password"));
        EXPECT_TRUE(m_loop.runUntil([&] { return other->template count<LoginAnswer>() == 1; })) << user;
        other->enterWorld();
        EXPECT_TRUE(m_loop.runUntil([&] {
            return entered ? entered(*other) : other->template count<EnterWorldAnswer>() == 1;
        })) << user;
        return other;
    }
    // The protocol client `other` asks the player named `name` to be friends; done once the world has answered
    // a later request of its.
    void askFriend(world::test::WorldTestClient& other, const std::string& name);
    // How many accepted friend links join the players of those ids (either way round), as the world keeps them.
    std::int64_t friendLinks(const std::string& a, const std::string& b);
    // The record of the role of `user` as the world keeps it (the role must exist).
    const net::messages::LocalPlayerInfo& record(const std::string& user)
    {
        return m_state->roleOf(user, m_serverId)->info;
    }
    // The first bag the world's role creation gives, put in the store for a role made there directly.
    void giveStartingBag(const std::string& playerId);
    // The game server goes down (every connection drops, nothing listens) and comes back on the same port.
    void stopGameServer();
    void startGameServer();
    // The world's process restarts: the game server and its state go, and a new server over the state file
    // listens on the same port. Only what the file holds survives (accounts and roles, no session ids).
    void restartWorld();
    const std::vector<std::string>& worldLog() const { return *m_worldLog; }
    // Whether a line of the world's log holds `text`.
    bool logged(std::string_view text) const;
    // What the world keeps of `feature` for the role of `user` (empty without that role or state).
    std::string featureOf(const std::string& user, const std::string& feature);
    // The same for the player of that id.
    std::string featureOfPlayer(const std::string& playerId, const std::string& feature);
    // How many of the item `code` the bag of the role of `user` holds, as the world keeps it.
    std::int64_t bagCount(const std::string& user, const std::string& code);
    // The same for the player of that id.
    std::int64_t itemsOf(const std::string& playerId, const std::string& code);
    // The item code and count in each cell of the bag of the player of that id, by cell.
    using BagCells = std::map<std::int64_t, std::pair<std::string, std::int64_t>>;
    BagCells bagCells(const std::string& playerId);
    // The world's clock moves on by that many seconds (it stands still otherwise).
    void advanceWorldClock(std::int64_t seconds) { *m_clockOffset += seconds; }

    // Texts drawn on the stage now (visible text fields, in display order).
    std::vector<std::string> visibleTexts();
    bool showsText(std::string_view text);
    // A script step that passes while a text on the stage holds `text`.
    app::PlayerScript::Step shows(std::string text);
    // Where screenshots of named states go: the test's folder, kept in KV_WALK_SHOTS when that is set.
    std::string shotPath(const std::string& name) const;
    // From the login scene: a new account `user` (password user + "-password") typed, and its role named `name`.
    static void newPlayer(app::PlayerScript& script, const std::string& user, const std::string& name);
    // From the login scene: the account `user` (password user + "-password") logs in, typed or, where the scene
    // remembers another account, changed to, and the world settles.
    static void logIn(app::PlayerScript& script, const std::string& user, bool changeAccount = false);
    // The login bonus that greets a player of its level on the day's first entry: closed with its back button.
    static void closeLoginBonus(app::PlayerScript& script);
    // logIn, the head bar shown a second, and the login bonus closed: the town as a walk's player finds it.
    static void enterTown(app::PlayerScript& script, const std::string& user, bool changeAccount = false);
    // In the town: the menu of the top bar opened, and the hero roster from it.
    static void openRoster(app::PlayerScript& script);
    // openRoster, and the detail of the hero on the roster's child `row` ("hero1" the first).
    static void openHero(app::PlayerScript& script, const std::string& row);
    // In the world: the GM console opened with its key, `line` typed and sent with Enter, the input emptied and
    // the console closed with its back button (a debug build's player does this to ask the world for a fight).
    static void gmLine(app::PlayerScript& script, const std::string& line);

private:
    void launch(std::unique_ptr<platform::NativeStage> stage);

    TempDir m_dir;
    platform::ManualLoop m_loop;
    std::unique_ptr<world::WorldState> m_state;
    world::GameServer::Config m_config;
    std::unique_ptr<world::GameServer> m_game;
    std::shared_ptr<std::vector<std::string>> m_worldLog = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::int64_t> m_clockOffset = std::make_shared<std::int64_t>(0);
    std::unique_ptr<world::ResourceHost> m_host;
    std::string m_serverId = "1";
    app::ClientOptions m_options;
    std::unique_ptr<app::ClientApp> m_client;
    std::unique_ptr<app::FixedStepRunner> m_runner;
    std::shared_ptr<app::PlayerInput> m_windowInput;
    bool m_quit = false;
    int m_exitCode = -1;
    std::string m_why;
};

// A screenshot the walk wrote against the golden at `relative` under tests/fixtures/ (KV_UPDATE_GOLDEN=1 writes it).
::testing::AssertionResult shotMatchesGolden(const std::string& shot, const std::string& relative);
// The frame as the player sees it (the native layers over the scene); nothing, and why, without a GPU context.
std::optional<platform::PixelBuffer> shownFrame(app::ClientApp& client, std::string& reason);
// A part of the frame, in the frame's pixels.
struct FrameArea {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
// A step comparing the frame as the player sees it (the native layers over the scene) with that golden. The
// `unchecked` area is painted black before the comparison (and so stands black in the golden): for a part of
// the town that moves on with the real time a step waited on the loopback store or host.
app::PlayerScript::Step frameMatchesGolden(std::string relative, FrameArea unchecked = {});

// The relative luminance of an RGBA pixel (its alpha ignored), and the contrast ratio of two: 1 for the same
// colour, 21 for black on white.
double luminance(std::uint32_t rgba);
double contrast(std::uint32_t rgba, std::uint32_t otherRgba);
// A step reading the text field `child` of the shown `window` as the player sees it: its ink (the field's colour)
// against the colour the frame shows most over the field's box, the backdrop the text stands on, at least
// `ratio` apart. Waits while the field is not shown or holds no text.
app::PlayerScript::Step textStandsOut(std::string_view window, std::string child, double ratio = 3.0);
// A step checking the frame is dimmed below the shown `window`'s child `frame` (its outer frame): the middle
// third of the strip of 32 pixels under it, where the town shows, is no brighter than a dim grey.
app::PlayerScript::Step dimmedBelow(std::string_view window, std::string frame);
// A step reading the shown `window` where its child `page` meets what lies right of it: over the rows of `page`
// (its rounded ends left out) the strip of 8 pixels about its right edge shows the colour the sheet shows 20
// pixels to either side, on most rows; a border or a fold drawn there fails it.
app::PlayerScript::Step noSeamRightOf(std::string_view window, std::string page);
// A step checking the boxes of two children of the shown `window` do not meet: each names a child, or a child
// within a named child as "outer/inner" (a list row's own label).
app::PlayerScript::Step apart(std::string_view window, std::string one, std::string other);
// A step checking the child `path` of the shown `window` (named as for apart) lies whole inside the clip of every
// container above it: nothing of it is cut off.
app::PlayerScript::Step shownWhole(std::string_view window, std::string path);

// The figures the world gives the hero `heroId` of the role of `user`, counted from what it keeps of the role;
// none without that role or hero.
std::optional<world::FighterFigures> heroFiguresOf(PlayerWalk& walk, const std::string& user,
                                                   const std::string& heroId);

// An account past the novice guide (level 10) whose campaign stands on `at`, the stage `open` of the walking
// order the furthest opened; its player id.
std::string standOnStage(PlayerWalk& walk, const std::string& user, const std::string& name, int open,
                         const std::string& at);

// The player logs in, taps the camp and waits for the campaign screen's GO.
app::PlayerScript& openCampaign(app::PlayerScript& script, const std::string& user);

} // namespace kv::test

// Ends a walk without a GPU context to draw with: skipped, or failed when a GPU is required.
#define KV_WALK_NEEDS_GPU()                                                                                            \
    do {                                                                                                               \
        std::string kvReason;                                                                                          \
        KV_GPU_OR_SKIP(::kv::platform::GlesContext::createHeadless(16, 16, &kvReason) != nullptr, kvReason);           \
    } while (false)
