/*
 * Plays a scripted player: builder calls such as tap(), type() and waitFor() queue steps, and each
 * advance() runs the front step once. A step answers Done, Waiting or Failed; a waiting one is
 * asked again until it finishes or runs out of time, and a failure empties the queue and ends the
 * script. Targets are found by window and child name, measured in native stage pixels and pressed
 * through the PlayerInput in force. Steps that span frames keep their progress in shared state
 * held by their lambdas, and a step can put others ahead of the queue with insertNext().
 */
#include "app/PlayerScript.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/ClientApp.h"
#include "app/GameLoginScreens.h"
#include "app/MainUIManager.h"
#include "app/PlayerScriptInternal.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapDisplayObject.h"
#include "kit/ScrollText.h"
#include "kit/TextInput.h"
#include "platform/Log.h"
#include "platform/overlay/NativeClip.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "shell/PhoneShellStore.h"
#include "social/chat/TextRenderer.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/controls/KvSTLTextField.h"

namespace kv::app {

namespace {

constexpr std::string_view kNotice = ui::WindowName::NoticeUI;

// On the stage and drawn: every ancestor visible and not transparent.
bool visibleOnStage(const scene::DisplayObject* object)
{
    if (!object || !object->stage())
        return false;
    // The walk starts at the object itself, so its own visibility and alpha count like those of
    // its parents.
    for (const scene::DisplayObject* at = object; at; at = at->parent())
        if (!at->visible() || at->alpha() <= 0)
            return false;
    return true;
}

// Depth first: a child and all beneath it are searched before its next sibling. Visibility is not
// looked at, so callers check that themselves, and the parent's own name is not compared.
scene::DisplayObject* findNamed(const scene::DisplayObject* parent, std::string_view name)
{
    const auto* container = dynamic_cast<const scene::DisplayObjectContainer*>(parent);
    if (!container)
        return nullptr;
    for (std::int32_t i = 0; i < container->numChildren(); ++i) {
        scene::DisplayObject* child = container->getChildAt(i);
        if (child->name() == name)
            return child;
        if (scene::DisplayObject* found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

bool shownNow(const ui::KvUIBase* window)
{
    return window && window->thisUiIsShow() && window->isParsed() && visibleOnStage(window);
}

// The window shown under that name: the registered instance, or one a class registration made (those go on
// the window layer under their registered name), topmost first.
ui::KvUIBase* shownWindow(ClientApp& client, std::string_view window)
{
    // Without a scene graph nothing can be shown, and the window manager is not asked.
    if (!client.sceneGraph())
        return nullptr;
    auto instance = ui::KvUIManager::getRegedUIInstance(window);
    // The pointer handed out does not own the window; callers use it within the same call and do
    // not keep it.
    if (shownNow(instance.get()))
        return instance.get();
    scene::Sprite* layer = ui::KvUIManager::uiSprite();
    // Later children are drawn above earlier ones, so counting down finds the topmost first.
    // Without a layer the count starts at -1 and the loop does not run.
    for (std::int32_t i = layer ? layer->numChildren() - 1 : -1; i >= 0; --i) {
        auto* shown = dynamic_cast<ui::KvUIBase*>(layer->getChildAt(i));
        if (shown && shown->name() == window && shownNow(shown))
            return shown;
    }
    return nullptr;
}

// The shown window of that name or, when none, a panel another window put straight on the layer (the top bar):
// never shown by name, yet on the screen.
ui::KvUIBase* onScreen(ClientApp& client, std::string_view window)
{
    if (ui::KvUIBase* shown = shownWindow(client, window))
        return shown;
    // The same tests as for a shown window, less thisUiIsShow(), which is not required of such a
    // panel.
    auto registered = ui::KvUIManager::getRegedUIInstance(window);
    return registered && registered->isParsed() && visibleOnStage(registered.get()) ? registered.get() : nullptr;
}

// A child of the window by its layout name: the window's member, else the first descendant of that name.
scene::DisplayObject* childOf(ui::KvUIBase& window, std::string_view child) { return window.findChild(child); }

// Appends what a player reads under `object` (visible texts only), one text per line.
void readTexts(scene::DisplayObject* object, std::string& out)
{
    // A hidden or fully transparent object hides everything beneath it, so the whole branch is
    // skipped.
    if (!object || !object->visible() || object->alpha() <= 0)
        return;
    const std::string* text = nullptr;
    // Holds the text of the types copied below, so that `text` has something to point at until it
    // is appended.
    std::string input;
    if (auto* stl = dynamic_cast<ui::KvSTLTextField*>(object))
        text = &stl->tempText();
    else if (auto* field = dynamic_cast<scene::TextField*>(object))
        text = &field->text();
    else if (auto* scroll = dynamic_cast<kit::ScrollText*>(object))
        text = &scroll->text();
    else if (auto* typed = dynamic_cast<kit::TextInput*>(object)) {
        input = typed->text();
        text = &input;
    } else if (auto* rich = dynamic_cast<social::TextRenderer*>(object)) {
        // The chat's own text engine (its lines and its input).
        input = rich->text();
        text = &input;
    }
    if (text) {
        if (!text->empty()) {
            // The line break goes only between texts that are not empty: "A", "" and "B" read as
            // "A", a break and "B".
            if (!out.empty())
                out += '\n';
            out += *text;
        }
        // A text object ends its branch, even when empty; whatever it is built from is not read as
        // well.
        return;
    }
    // Children are read in their order in the container, which need not be their order on the
    // screen.
    if (auto* container = dynamic_cast<scene::DisplayObjectContainer*>(object))
        for (std::int32_t i = 0; i < container->numChildren(); ++i)
            readTexts(container->getChildAt(i), out);
}

bool serverListOpen(ClientApp& client)
{
    ui::KvUIBase* list = shownWindow(client, kServerList);
    // The window being shown is not enough: the list counts as open only while its "bg_all0" is
    // drawn.
    return list && visibleOnStage(childOf(*list, "bg_all0"));
}

} // namespace

std::string rememberedAccount(ClientApp& client)
{
    ui::KvUIBase* scene = shownWindow(client, kLoginScene);
    const auto* field = scene ? dynamic_cast<const kit::TextInput*>(childOf(*scene, "inputUser")) : nullptr;
    // Empty both when the login scene or its input is not there and when the input holds nothing.
    return field ? field->text() : std::string();
}

bool PlayerScript::isShown(ClientApp& client, std::string_view window)
{
    return shownWindow(client, window) != nullptr;
}

bool PlayerScript::isIn(ClientApp& client, PlayerState state)
{
    switch (state) {
    case PlayerState::Logo: {
        // The logo has played and stands on the start-up screen.
        shell::PhoneShellStore* shell = client.shell();
        const auto& logo = shell ? shell->logoMc() : nullptr;
        return logo && logo->parent() && !logo->isPlaying();
    }
    case PlayerState::Login:
        // The login scene can still be shown while the server list or the role creation is up, so
        // both are ruled out here.
        return isShown(client, kLoginScene) && !serverListOpen(client) && !isIn(client, PlayerState::CreateRole);
    case PlayerState::ServerList:
        return serverListOpen(client);
    case PlayerState::CreateRole:
        return isShown(client, kCreateRole);
    case PlayerState::World:
        return client.loginScreens() && client.loginScreens()->inWorld();
    }
    return false;
}

std::optional<scene::Point> PlayerScript::positionOf(ClientApp& client, std::string_view window, std::string_view child)
{
    const std::optional<scene::Rectangle> bounds = boundsOf(client, window, child);
    if (!bounds)
        return std::nullopt;
    // The middle of the bounds: with x 100 and width 40 the point lies at 120.
    return scene::Point{bounds->x + bounds->width / 2, bounds->y + bounds->height / 2};
}

// Finds the target in a window, among the story marks or in the town, and returns its box in
// native stage pixels. No value means it cannot be tapped now: not found, not drawn or without
// size.
std::optional<scene::Rectangle> PlayerScript::boundsOf(ClientApp& client, std::string_view window,
                                                       std::string_view child)
{
    ui::KvUIBase* instance = onScreen(client, window);
    scene::SceneGraph* graph = client.sceneGraph();
    platform::NativeStage* stage = client.stage();
    // The town is no window: its buildings are found by their feature codes.
    hud::MainMap* town = window == kTown ? MainUIManager::mainMap() : nullptr;
    // The story's tap marks are no window either: they lie above every window, found by name.
    scene::DisplayObject* storyTaps =
        window == kStoryTaps && graph && graph->stage() ? findNamed(graph->stage(), kStoryTaps) : nullptr;
    // One of the three places is enough, but the stage sizes must be above zero because they are
    // divisors below.
    if ((!instance && !town && !storyTaps) || !graph || !stage || graph->stageWidth() <= 0 || graph->stageHeight() <= 0)
        return std::nullopt;
    // An empty child stands for the whole window. That holds for windows only; the story marks and
    // the town are searched for the child as given.
    scene::DisplayObject* target = instance    ? (child.empty() ? instance : childOf(*instance, child))
                                   : storyTaps ? findNamed(storyTaps, child)
                                               : town->getFuncationObject(child);
    if (!visibleOnStage(target))
        return std::nullopt;
    const scene::Rectangle bounds = target->getBounds(graph->stage());
    if (bounds.width <= 0 || bounds.height <= 0)
        return std::nullopt;
    // Stage coordinates to the native stage's pixels, the inverse of what the scene graph does with a touch.
    const scene::Rectangle& view = graph->viewPort();
    // For example, a stage 1152 wide shown in a view at x 100 with width 576 gives a scale of 0.5:
    // a target at x 200 with width 40 becomes x 200 with width 20.
    const double sx = view.width / graph->stageWidth();
    const double sy = view.height / graph->stageHeight();
    return scene::Rectangle{view.x + bounds.x * sx, view.y + bounds.y * sy, bounds.width * sx, bounds.height * sy};
}

std::optional<std::string> PlayerScript::textOf(ClientApp& client, std::string_view window, std::string_view child)
{
    ui::KvUIBase* instance = onScreen(client, window);
    // No value means nothing readable is on the screen, while an empty string means the target is
    // there without text.
    if (!instance)
        return std::nullopt;
    scene::DisplayObject* target = child.empty() ? instance : childOf(*instance, child);
    if (!visibleOnStage(target))
        return std::nullopt;
    std::string text;
    readTexts(target, text);
    return text;
}

bool PlayerScript::reads(ClientApp& client, std::string_view window, std::string_view text, std::string_view child)
{
    const std::optional<std::string> shown = textOf(client, window, child);
    // A part of the text is enough. An empty text matches as soon as the target is on the screen.
    return shown && shown->find(text) != std::string::npos;
}

PlayerScript& PlayerScript::step(std::string what, Step run)
{
    // The step takes the time limit in force now, so setTimeoutFrames() changes only the steps
    // queued after it.
    m_steps.push_back(Entry{std::move(what), std::move(run), m_timeoutFrames});
    return *this;
}

// Marks the step queued last as a wait, during which advance() may tap a story away. Ordinary taps
// are left unmarked, and so are waitFrames(), drag() and the typing steps.
PlayerScript& PlayerScript::markWait()
{
    if (!m_steps.empty())
        m_steps.back().waits = true;
    return *this;
}

PlayerScript& PlayerScript::setTapsThroughStory(bool on)
{
    m_tapsThroughStory = on;
    return *this;
}

// Queues one tap on the first target that is on the screen, ahead of the waiting step, and tells
// whether there was one.
bool PlayerScript::tapStory(ClientApp& client)
{
    // What a story waits for, in the order a player sees it: the dialogue band, a speech bubble, a tap mark.
    static constexpr std::pair<std::string_view, std::string_view> kTargets[] = {
        {ui::WindowName::battlePlotDialogUI, "plotBgImage"},
        {ui::WindowName::plotBubbleDialogUI, "txtSpeakerContent"},
        {kStoryTaps, "clickEffect0"},
    };
    for (const auto& [window, child] : kTargets) {
        if (!positionOf(client, window, child))
            continue;
        // The tap is built in a script of its own so that insertNext() can put it in front;
        // calling tap() here would append it behind the wait. It carries that script's time limit,
        // not this one's.
        PlayerScript taps;
        taps.tap(std::string(window), std::string(child));
        insertNext(taps);
        return true;
    }
    return false;
}

PlayerScript& PlayerScript::setInput(std::shared_ptr<PlayerInput> input)
{
    m_input = std::move(input);
    return *this;
}

std::shared_ptr<PlayerInput> PlayerScript::inputOf(ClientApp& client)
{
    // The input comes from the script the client is playing, not from the one a step was built in,
    // so steps moved over from a temporary script use it too.
    PlayerScript* playing = client.playerScript();
    if (playing && playing->m_input)
        return playing->m_input;
    // The plain input through the stage holds nothing: one for the call.
    return std::make_shared<PlayerInput>();
}

// Moves the pointer to the place and then presses there. The release is left to the caller, which
// sends it on a later call.
void PlayerScript::press(ClientApp& client, platform::NativeTouch& touch, scene::Point at)
{
    touch.x = at.x;
    touch.y = at.y;
    touch.kind = platform::NativeTouch::Kind::MouseMove;
    inputOf(client)->touch(client, touch);
    touch.kind = platform::NativeTouch::Kind::MouseDown;
    inputOf(client)->touch(client, touch);
}

PlayerScript& PlayerScript::setPace(std::function<std::int64_t()> clockMs, std::int32_t fps)
{
    // A rate of zero or less drops the clock, and without a clock outOfTime() returns before it
    // divides by the rate.
    m_clockMs = fps > 0 ? std::move(clockMs) : nullptr;
    m_paceFps = fps;
    return *this;
}

bool PlayerScript::outOfTime(Entry& entry) const
{
    // Counts this wait. With a limit of 300 the first 300 waits pass and the 301st is too many.
    if (++entry.waited <= entry.timeoutFrames)
        return false;
    if (!m_clockMs)
        return true;
    // With a clock the matching time must have passed as well: 600 frames at 60 a second need
    // 10000 ms. A client running faster than its pace is thus not cut off early. The widening
    // comes before the multiplication so that the product cannot overflow 32 bits.
    return m_clockMs() - entry.waitingSince >= static_cast<std::int64_t>(entry.timeoutFrames) * 1000 / m_paceFps;
}

PlayerScript& PlayerScript::setTimeoutFrames(std::int32_t frames)
{
    m_timeoutFrames = frames;
    return *this;
}

PlayerScript& PlayerScript::waitFor(PlayerState state)
{
    step("the " + std::string(nameOf(state)) + " scene",
         [state](ClientApp& client, std::string&) { return isIn(client, state) ? Status::Done : Status::Waiting; });
    return markWait();
}

PlayerScript& PlayerScript::waitSettled(PlayerState state)
{
    // The count lives outside the lambda, which cannot change what it captured by value, and so
    // lasts from one call to the next.
    auto frames = std::make_shared<std::int32_t>(0);
    // The logo has settled once its animation ended: the start-up goes on beneath it at once.
    const std::int32_t settle = state == PlayerState::Logo ? 1 : kSettleFrames;
    step("the " + std::string(nameOf(state)) + " scene, settled",
         [state, frames, settle](ClientApp& client, std::string&) {
             *frames = isIn(client, state) && client.networkIdle() ? *frames + 1 : 0;
             // The frames must follow each other: one outside the state, or with the network busy,
             // sets the count back to 0.
             return *frames >= settle ? Status::Done : Status::Waiting;
         });
    return markWait();
}

PlayerScript& PlayerScript::waitForWindow(std::string_view windowName)
{
    std::string window(windowName);
    step("the window " + window + " shown", [window](ClientApp& client, std::string&) {
        return isShown(client, window) ? Status::Done : Status::Waiting;
    });
    return markWait();
}

PlayerScript& PlayerScript::waitForText(std::string_view windowName, std::string text, std::string child)
{
    std::string window(windowName);
    // Put together first, since the strings are moved into the step next.
    std::string what = "the window " + window + (child.empty() ? "" : " " + child) + " reading \"" + text + "\"";
    step(std::move(what), [window = std::move(window), text = std::move(text),
                           child = std::move(child)](ClientApp& client, std::string&) {
        return reads(client, window, text, child) ? Status::Done : Status::Waiting;
    });
    return markWait();
}

PlayerScript& PlayerScript::waitUntil(std::string what, std::function<bool(ClientApp&)> condition)
{
    step(std::move(what), [condition = std::move(condition)](ClientApp& client, std::string&) {
        return condition(client) ? Status::Done : Status::Waiting;
    });
    return markWait();
}

PlayerScript& PlayerScript::waitFrames(std::int32_t frames)
{
    // With 3 the calls see 3, 2, 1 and wait, and the fourth sees 0 and is done; with 0 the first
    // call is done. The step's time limit holds here too, so a longer wait than that gives up.
    auto left = std::make_shared<std::int32_t>(frames);
    return step(std::to_string(frames) + " frames",
                [left](ClientApp&, std::string&) { return (*left)-- <= 0 ? Status::Done : Status::Waiting; });
}

PlayerScript& PlayerScript::tap(std::string_view windowName, std::string child)
{
    std::string window(windowName);
    // Empty until the press is sent, then the place where the release has to go.
    auto pressedAt = std::make_shared<std::optional<scene::Point>>();
    return step("a tap on " + child + " of " + window, [window, child, pressedAt](ClientApp& client, std::string&) {
        platform::NativeTouch touch;
        touch.primary = true;
        // The release comes on the call after the press and at the same point, even if the target
        // has moved or gone since. A tap thus takes at least two frames.
        if (*pressedAt) {
            touch.kind = platform::NativeTouch::Kind::MouseUp;
            touch.x = (*pressedAt)->x;
            touch.y = (*pressedAt)->y;
            pressedAt->reset();
            inputOf(client)->touch(client, touch);
            return Status::Done;
        }
        const auto at = positionOf(client, window, child);
        // Nothing is sent until the target is on the screen.
        if (!at)
            return Status::Waiting;
        *pressedAt = at;
        press(client, touch, *at);
        return Status::Waiting;
    });
}

PlayerScript& PlayerScript::drag(std::string_view windowName, std::string fromChild, std::string toChild,
                                 std::int32_t frames)
{
    std::string window(windowName);
    struct Path {
        scene::Point from;
        scene::Point to;
        std::int32_t done = -1; // -1: not pressed yet
    };
    auto path = std::make_shared<Path>();
    // At least one move, which also keeps the division below from dividing by zero.
    const std::int32_t steps = std::max(frames, 1);
    return step("a drag of " + fromChild + " onto " + toChild + " of " + window,
                [window, fromChild, toChild, path, steps](ClientApp& client, std::string&) {
                    platform::NativeTouch touch;
                    touch.primary = true;
                    if (path->done < 0) {
                        // Both ends are measured before the press and then kept; a target that
                        // moves during the drag is not followed.
                        const auto from = positionOf(client, window, fromChild);
                        const auto to = positionOf(client, window, toChild);
                        if (!from || !to)
                            return Status::Waiting;
                        path->from = *from;
                        path->to = *to;
                        path->done = 0;
                        touch.x = from->x;
                        touch.y = from->y;
                        touch.kind = platform::NativeTouch::Kind::MouseMove;
                        inputOf(client)->touch(client, touch);
                        touch.kind = platform::NativeTouch::Kind::MouseDown;
                        inputOf(client)->touch(client, touch);
                        return Status::Waiting;
                    }
                    // With 4 frames the moves go to 0.25, 0.5, 0.75 and 1 of the way. The next
                    // call stays at 1 through the min() and releases there, so the whole drag
                    // takes six calls with the press.
                    const double t = static_cast<double>(std::min(++path->done, steps)) / steps;
                    touch.x = path->from.x + (path->to.x - path->from.x) * t;
                    touch.y = path->from.y + (path->to.y - path->from.y) * t;
                    touch.kind = path->done > steps ? platform::NativeTouch::Kind::MouseUp
                                                    : platform::NativeTouch::Kind::MouseMove;
                    inputOf(client)->touch(client, touch);
                    return path->done > steps ? Status::Done : Status::Waiting;
                });
}

PlayerScript& PlayerScript::dismissNotice()
{
    // The notice may come after the login scene, so its absence counts only once the client has
    // settled.
    waitSettled(PlayerState::Login);
    // The step belongs to this script, which runs it: `this` outlives every call.
    return step("the notice closed", [this](ClientApp& client, std::string&) {
        if (!isShown(client, kNotice))
            return Status::Done;
        PlayerScript taps;
        taps.tap(std::string(kNotice), "closebutton").waitUntil("the notice gone", [](ClientApp& c) {
            return !isShown(c, kNotice);
        });
        // The closing steps go in front of what the script has queued already, so the notice is
        // gone before the next step runs.
        insertNext(taps);
        return Status::Done;
    });
}

PlayerScript& PlayerScript::type(std::string text)
{
    return step("typing into a focused input", [text](ClientApp& client, std::string&) {
        // The text goes to whatever input has the focus, so the step waits until one has it;
        // usually a tap() comes before.
        if (!client.stage()->isTextInputActive())
            return Status::Waiting;
        inputOf(client)->text(client, text);
        return Status::Done;
    });
}

PlayerScript& PlayerScript::resizeWindow(std::int32_t width, std::int32_t height)
{
    return step("the window at " + std::to_string(width) + " x " + std::to_string(height),
                [width, height](ClientApp& client, std::string&) {
                    inputOf(client)->resize(client, width, height);
                    return Status::Done;
                });
}

PlayerScript& PlayerScript::key(std::uint32_t keyCode, bool ctrl)
{
    return step("the key " + std::to_string(keyCode), [keyCode, ctrl](ClientApp& client, std::string&) {
        // Sent at once, without waiting for a focused input; clearInput() puts that wait in front.
        inputOf(client)->key(client, keyCode, ctrl);
        return Status::Done;
    });
}

PlayerScript& PlayerScript::clearInput()
{
    step("a focused input", [](ClientApp& client, std::string&) {
        return client.stage()->isTextInputActive() ? Status::Done : Status::Waiting;
    });
    // Ctrl+A selects the whole text and the backspace then deletes it, whatever its length.
    key('A', true);
    return key(platform::KeyCode::BACKSPACE);
}

PlayerScript& PlayerScript::typeAccount(const std::string& user, const std::string& password)
{
    // Each input is tapped, emptied and then typed into, so text left from before does not mix
    // with the new. The last tap names another window because the button is looked up in the
    // server list, not in the login scene.
    return tap(std::string(kLoginScene), "inputUser")
        .clearInput()
        .type(user)
        .tap(std::string(kLoginScene), "inputPassword")
        .clearInput()
        .type(password)
        .tap(std::string(kServerList), "BTN_begin");
}

PlayerScript& PlayerScript::changeAccount(const std::string& user, const std::string& password)
{
    // The tap on "inputUser" that follows waits until that input is drawn.
    return tap(std::string(kLoginScene), "changeUser").typeAccount(user, password);
}

PlayerScript& PlayerScript::nameRole(const std::string& name)
{
    // Waits for the scene as a marked wait, so a story in front of it can be tapped away when that
    // is switched on.
    return waitFor(PlayerState::CreateRole)
        .tap(std::string(kCreateRole), "txtName")
        .clearInput()
        .type(name)
        .tap(std::string(kCreateRole), "buttonRegister");
}

PlayerScript& PlayerScript::deactivate()
{
    // Leaving and coming back are steps of their own, so at least one frame lies between them.
    return step("the application in the background", [](ClientApp& client, std::string&) {
        client.application().deactivate();
        return Status::Done;
    });
}

PlayerScript& PlayerScript::activate()
{
    return step("the application in the foreground", [](ClientApp& client, std::string&) {
        client.application().activate();
        return Status::Done;
    });
}

PlayerScript& PlayerScript::screenshot(std::string file)
{
    return step("a screenshot to " + file, [file](ClientApp& client, std::string& reason) {
        if (client.saveScreenshot(file))
            return Status::Done;
        // A file that cannot be written ends the script at once; it is not tried again.
        reason = "the screenshot " + file + " could not be written";
        return Status::Failed;
    });
}

PlayerScript& PlayerScript::then(std::function<void()> action)
{
    return step("an action of the walk", [action = std::move(action)](ClientApp&, std::string&) {
        // A standard exception thrown by the action is caught in advance() and fails the script
        // with its message.
        action();
        return Status::Done;
    });
}

// Puts the given steps ahead of the queue in their own order and leaves the given script empty,
// since its entries have been moved from.
void PlayerScript::insertNext(PlayerScript& steps)
{
    m_steps.insert(m_steps.begin(), std::make_move_iterator(steps.m_steps.begin()),
                   std::make_move_iterator(steps.m_steps.end()));
    steps.m_steps.clear();
}

void PlayerScript::advance(ClientApp& client)
{
    ++m_frames;
    // A failed script stays failed: later calls only count the frame.
    if (!m_failure.empty())
        return;
    if (m_steps.empty()) {
        if (!m_finished) {
            // Set before the callback, so onDone runs once even if it leads back into advance().
            m_finished = true;
            m_current.clear();
            if (onDone)
                onDone();
        }
        return;
    }
    // Taken out of the queue before it runs, so the step can insert others without disturbing the
    // entry in use.
    Entry entry = std::move(m_steps.front());
    m_steps.pop_front();
    m_current = entry.what;
    // Compared with the size after the run to tell how many steps this one put in front.
    const std::size_t before = m_steps.size();
    std::string reason;
    Status status = Status::Failed;
    // A standard exception leaves the status at Failed, as set above, and gives its text as the
    // reason.
    try {
        status = entry.step(client, reason);
    } catch (const std::exception& error) {
        reason = error.what();
    }
    // The clock starts at the step's first wait, not when it was queued, so time spent on earlier
    // steps does not count against it.
    if (status == Status::Waiting && entry.waitingSince < 0 && m_clockMs)
        entry.waitingSince = m_clockMs();
    if (status == Status::Waiting && outOfTime(entry)) {
        status = Status::Failed;
        reason = "gave up after " + std::to_string(entry.timeoutFrames) + " frames waiting for " + entry.what;
    }
    if (status == Status::Waiting) {
        // Steps it added run first; then it is asked again.
        const std::size_t added = m_steps.size() - before;
        // With B and C queued, a waiting A that inserted X and Y has added 2 and goes back at
        // index 2: the order is X, Y, A, B, C.
        m_steps.insert(m_steps.begin() + static_cast<std::ptrdiff_t>(added), std::move(entry));
        // The front is the step just put back. Only a marked wait that added nothing itself is
        // helped; the story tap goes ahead of it, and the frames the tap takes are not counted as
        // its waits.
        if (added == 0 && m_steps.front().waits && m_tapsThroughStory)
            tapStory(client);
        return;
    }
    // The first failure drops the remaining steps, because they build on the one that failed. The
    // reason is stored before the callback gets it.
    if (status == Status::Failed) {
        m_failure = reason.empty() ? "the step failed: " + entry.what : reason;
        m_steps.clear();
        platform::logError("player script: " + m_failure);
        if (onFailure)
            onFailure(m_failure);
    }
}

PlayerScript& PlayerScript::tapUntil(std::string_view windowName, std::string child, std::string what,
                                     std::function<bool(ClientApp&)> condition, std::int32_t everyFrames)
{
    std::string window(windowName);
    struct Taps {
        std::optional<scene::Point> pressedAt;
        std::int32_t wait = 0;
    };
    auto taps = std::make_shared<Taps>();
    // At least 1, so the pause set after a release does not start below zero.
    const std::int32_t every = std::max(everyFrames, 1);
    step(std::move(what) + " (tapping " + child + " of " + window + ")",
         [window = std::move(window), child = std::move(child), condition = std::move(condition), taps,
          every](ClientApp& client, std::string&) {
             platform::NativeTouch touch;
             touch.primary = true;
             // A held press is released before the condition is asked, so the step cannot end with
             // the pointer still down.
             if (taps->pressedAt) {
                 touch.kind = platform::NativeTouch::Kind::MouseUp;
                 touch.x = taps->pressedAt->x;
                 touch.y = taps->pressedAt->y;
                 taps->pressedAt.reset();
                 inputOf(client)->touch(client, touch);
                 // The next press `every` frames after this one.
                 taps->wait = every - 1;
                 return Status::Waiting;
             }
             // Asked before each press: if it holds already, nothing is tapped.
             if (condition(client))
                 return Status::Done;
             // With 10, a press on frame 0 is released on frame 1, which sets the wait to 9;
             // frames 2 to 9 count it down to 1 and frame 10 presses again. The first press does
             // not wait, and a target not on the screen is looked for on each following call.
             if (--taps->wait > 0)
                 return Status::Waiting;
             const auto at = positionOf(client, window, child);
             if (!at)
                 return Status::Waiting;
             taps->pressedAt = at;
             press(client, touch, *at);
             return Status::Waiting;
         });
    return markWait();
}

PlayerScript& PlayerScript::comeBackUntil(std::string_view windowName, std::int32_t everyFrames)
{
    std::string window(windowName);
    struct Away {
        std::int32_t wait = 0;
        bool away = false;
    };
    const std::int32_t every = std::max(everyFrames, 1);
    // Starts with a full wait, so the window gets a chance to show by itself: with 5 the first
    // leave comes on the fifth call.
    auto away = std::make_shared<Away>(Away{every, false});
    step("back in the client until " + window + " shows",
         [window = std::move(window), away, every](ClientApp& client, std::string&) {
             // Back one frame after leaving, as deactivate() and activate() do.
             if (away->away) {
                 // The return comes before the window is looked for, so the step cannot end with
                 // the application in the background.
                 away->away = false;
                 away->wait = every;
                 client.application().activate();
                 return Status::Waiting;
             }
             if (isShown(client, window))
                 return Status::Done;
             // Counts the frames in the foreground; the one spent away is not part of them.
             if (--away->wait > 0)
                 return Status::Waiting;
             away->away = true;
             client.application().deactivate();
             return Status::Waiting;
         });
    return markWait();
}

namespace {

std::int32_t countNamed(const scene::DisplayObject* parent, std::string_view name)
{
    const auto* container = dynamic_cast<const scene::DisplayObjectContainer*>(parent);
    std::int32_t count = 0;
    for (std::int32_t i = 0; container && i < container->numChildren(); ++i) {
        const scene::DisplayObject* child = container->getChildAt(i);
        // Only matches that are drawn count.
        if (child->name() == name && visibleOnStage(child))
            ++count;
        // The search goes on beneath a match too, so one named child inside another counts as two.
        count += countNamed(child, name);
    }
    return count;
}

} // namespace

std::int32_t PlayerScript::countOf(ClientApp& client, std::string_view window, std::string_view child)
{
    // Only a window that is shown is counted in. A panel put straight on the layer gives 0 here,
    // although textOf() and boundsOf() find it.
    ui::KvUIBase* instance = shownWindow(client, window);
    return instance ? countNamed(instance, child) : 0;
}

} // namespace kv::app
