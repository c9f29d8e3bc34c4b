#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/PlayerState.h"
#include "platform/stage/NativeInput.h"
#include "scene_events/geom/Point.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::app {

class ClientApp;

// Where a script's input enters the client. This one raises it on the native stage as a backend raises what
// its event queue holds; a walk in a real window hands it to the window system instead, which delivers it
// to the window as it delivers a mouse's and a keyboard's. A failure throws, and fails the script.
class PlayerInput {
public:
    virtual ~PlayerInput() = default;
    // Mouse events only (the script has no touch screen).
    virtual void touch(ClientApp& client, const platform::NativeTouch& touch);
    // Presses and releases the key (platform::KeyCode), with Ctrl held when asked.
    virtual void key(ClientApp& client, std::uint32_t keyCode, bool ctrl);
    // Commits text to the focused input.
    virtual void text(ClientApp& client, const std::string& text);
    // The player gives the window another size (a headless stage takes it at once).
    virtual void resize(ClientApp& client, std::int32_t width, std::int32_t height);
};

// What a player does, written down: the script plays it into a running client through the platform's input
// path only (taps at the stage position of a named child of a shown window, typed text, keys, the
// application losing and regaining the focus) and looks only at what is on the screen (which windows are
// shown, which scene the client is in). It never calls into a flow or a window. One step runs at a time, at
// most one input per frame; a step that waits gives up after timeoutFrames frames and the script fails with
// a line saying what it waited for.
//
//     PlayerScript script;
//     script.waitFor(PlayerState::Login).tap(WindowName::loginScene, "inputUser").type("alice")
//         .tap(WindowName::serveceListUI, "BTN_begin").waitFor(PlayerState::CreateRole).screenshot("create.png");
//
// The client plays the script it was given once per frame (ClientApp::setPlayerScript).
class PlayerScript {
public:
    enum class Status { Waiting, Done, Failed };
    // A step returns Done to go on, Waiting to be asked again next frame, Failed (with a reason) to stop.
    using Step = std::function<Status(ClientApp& client, std::string& reason)>;

    static constexpr std::int32_t kDefaultTimeoutFrames = 1800;
    // A state counts as settled after this many frames in it with no download under way (the logo: once its
    // animation has ended).
    static constexpr std::int32_t kSettleFrames = 30;

    // Whether the client shows that scene now.
    static bool isIn(ClientApp& client, PlayerState state);
    // Whether the window registered under `window` is shown (on the stage, visible).
    static bool isShown(ClientApp& client, std::string_view window);
    // The native stage position of the middle of a window's child (a member of its layout, by name), when
    // the window is shown and the child visible on the stage.
    static std::optional<scene::Point> positionOf(ClientApp& client, std::string_view window, std::string_view child);
    // The same child's bounds in the native stage's pixels (an empty child: everything the window draws).
    static std::optional<scene::Rectangle> boundsOf(ClientApp& client, std::string_view window, std::string_view child);
    // The text a player reads in a shown window's child (every visible text field, text input and scrolling
    // text under it, markup laid out, one per line in display order); an empty child reads the whole window.
    // Nothing when the window is not shown or the child not visible. A panel another window puts on the screen
    // (the top bar) reads as positionOf finds it.
    static std::optional<std::string> textOf(ClientApp& client, std::string_view window, std::string_view child = {});
    // Whether the shown window (or its child) reads `text` somewhere.
    static bool reads(ClientApp& client, std::string_view window, std::string_view text, std::string_view child = {});
    // How many children of that name a shown window shows (each visible on the stage): the rows of a list, the
    // boxes on a field. 0 when the window is not shown.
    static std::int32_t countOf(ClientApp& client, std::string_view window, std::string_view child);

    // Waits until the client shows the scene.
    PlayerScript& waitFor(PlayerState state);
    // Waits until the scene has been shown for kSettleFrames frames with no download under way.
    PlayerScript& waitSettled(PlayerState state);
    PlayerScript& waitForWindow(std::string_view window);
    // Waits until the shown window (or its child) reads `text`.
    PlayerScript& waitForText(std::string_view window, std::string text, std::string child = {});
    PlayerScript& waitUntil(std::string what, std::function<bool(ClientApp&)> condition);
    PlayerScript& waitFrames(std::int32_t frames);
    // The town map's name for tap: its children are the buildings, by feature code.
    static constexpr std::string_view kTown = "mainMap";
    // The layer of a story's tap marks, above every window, for tap: its children are "clickEffect0", ...
    static constexpr std::string_view kStoryTaps = "plotUserClick";

    // While a wait step waits and a story (a plot) asks for a tap (its dialogue, a speech bubble, a tap mark),
    // the script taps it, as a player reads on while heading somewhere. On by default; a walk that plays the
    // story itself turns it off.
    PlayerScript& setTapsThroughStory(bool on);

    // Presses and releases the mouse (one frame apart) over the middle of the child, once it is shown.
    PlayerScript& tap(std::string_view window, std::string child);
    // Presses the mouse over the middle of one child, moves it in `frames` even steps (one a frame) to the
    // middle of another child of the same window, and releases it there.
    PlayerScript& drag(std::string_view window, std::string fromChild, std::string toChild, std::int32_t frames = 8);
    // Commits text to the focused text input, once one has the focus (tap it first).
    PlayerScript& type(std::string text);
    // Presses and releases a key (platform::KeyCode), with Ctrl when asked.
    PlayerScript& key(std::uint32_t keyCode, bool ctrl = false);
    // The player gives the client's window another size.
    PlayerScript& resizeWindow(std::int32_t width, std::int32_t height);
    // Select-all and delete in the focused input.
    PlayerScript& clearInput();
    // Types the account and password into the login scene's fields, each cleared first, and presses the server
    // list's start button.
    PlayerScript& typeAccount(const std::string& user, const std::string& password);
    // On a login scene that remembers the last account: its "change account" button, then typeAccount.
    PlayerScript& changeAccount(const std::string& user, const std::string& password);
    // Once character creation shows: the name typed over the drawn one, and the role created.
    PlayerScript& nameRole(const std::string& name);
    // Once the login scene has settled, closes the notice with its button when the server sent one, as a
    // player does before anything else on that screen.
    PlayerScript& dismissNotice();
    // The application goes to the background and comes back.
    PlayerScript& deactivate();
    PlayerScript& activate();
    // Writes the frame shown now as PNG; fails when it cannot.
    PlayerScript& screenshot(std::string file);
    // Taps the child, and again every `everyFrames` frames while `condition` does not hold, as a player who
    // sees nothing happen taps again (a button that ignores taps while its screen is busy).
    PlayerScript& tapUntil(std::string_view window, std::string child, std::string what,
                           std::function<bool(ClientApp&)> condition, std::int32_t everyFrames = kSettleFrames);
    // The application goes to the background and comes back every `everyFrames` frames until the window
    // shows, as a player who finds the client unchanged looks away and back again.
    PlayerScript& comeBackUntil(std::string_view window, std::int32_t everyFrames = kSettleFrames);
    // Anything else that happens at that point of the walk outside the client (a test stopping its world).
    PlayerScript& then(std::function<void()> action);
    PlayerScript& step(std::string what, Step step);

    // Where the input goes (by default onto the native stage). Set before the script runs.
    PlayerScript& setInput(std::shared_ptr<PlayerInput> input);

    // Gives up each waiting step after this many frames (from the next step added on).
    PlayerScript& setTimeoutFrames(std::int32_t frames);
    // Waits count time as well: a waiting step gives up only once its frames are over and the time they take
    // at `fps` has passed on `clockMs` too. A fixed-step run on a loaded machine races through frames while
    // the world it waits for answers late; without a clock, frames alone count.
    PlayerScript& setPace(std::function<std::int64_t()> clockMs, std::int32_t fps);

    // The steps of another script, taken from it, to run before the rest (for steps that decide what comes
    // next).
    void insertNext(PlayerScript& steps);

    // Runs the script one frame on.
    void advance(ClientApp& client);
    bool done() const { return m_steps.empty() && m_failure.empty(); }
    bool failed() const { return !m_failure.empty(); }
    const std::string& failure() const { return m_failure; }
    // The step being run ("" when none).
    const std::string& current() const { return m_current; }
    std::int64_t frames() const { return m_frames; }
    std::function<void(const std::string& failure)> onFailure;
    std::function<void()> onDone;

    // A player's login road: the account and password typed into the login scene (where the scene remembers
    // an account from the last login: that account goes straight on, another one is typed after the scene's
    // "change account"), the server list's start button, and, when the account has no role, a random name
    // drawn (again while it is taken) and the role created, until the player is in the world.
    static std::shared_ptr<PlayerScript> logIn(const std::string& user, const std::string& password);
    // Steps that take the client to `state` from start-up (logging in with the account when the state is
    // past the login scene), settle there and write the screenshot.
    static std::shared_ptr<PlayerScript> until(PlayerState state, const std::string& user, const std::string& password,
                                               const std::string& screenshot);

private:
    struct Entry {
        std::string what;
        Step step;
        std::int32_t timeoutFrames;
        std::int32_t waited = 0;
        std::int64_t waitingSince = -1;
        bool waits = false;
    };
    bool outOfTime(Entry& entry) const;
    PlayerScript& markWait();
    // Taps the next thing a story waits for, before the step asked again.
    bool tapStory(ClientApp& client);
    // The input of the script the client plays now: steps may have come from another script.
    static std::shared_ptr<PlayerInput> inputOf(ClientApp& client);
    // The finger moved onto `at` and pressed there (the release is the caller's, a frame later).
    static void press(ClientApp& client, platform::NativeTouch& touch, scene::Point at);
    std::deque<Entry> m_steps;
    std::shared_ptr<PlayerInput> m_input;
    std::int32_t m_timeoutFrames = kDefaultTimeoutFrames;
    std::function<std::int64_t()> m_clockMs;
    std::int32_t m_paceFps = 0;
    bool m_tapsThroughStory = true;
    std::string m_failure;
    std::string m_current;
    std::int64_t m_frames = 0;
    bool m_finished = false;
};

} // namespace kv::app
