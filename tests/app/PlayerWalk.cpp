/*
 * Runs a world, its resource host and a real client in one process for the tests, stepped frame by
 * frame on one shared loop. The constructor brings up the game server and then the host and fills
 * the client's options; startClient, startClientInWindow or runAutoLogin then launches a client,
 * and play attaches a script to it and steps frames until the script ends. The world's state is
 * kept under the walk's own directory, so restartWorld can drop and reload it while the client
 * stays up. The helpers that take a script append steps to it, and nothing happens on the screen
 * until it is played.
 */
#include "tests/app/PlayerWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <stdexcept>

#include "app/FixedRunChance.h"
#include "base/CryptoUtil.h"
#include "base/Environment.h"
#include "base/Settings.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/DigestSettings.h"
#include "net/messages/social/friend.h"
#include "platform/image/Image.h"
#include "platform/stage/NativeInput.h"
#include "platform/stage/NativeStage.h"
#include "platform/stage/SdlStage.h"
#include "platform/stage/SyntheticInput.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "server/PasswordHash.h"
#include "server/StoreService.h"
#include "server/WorldBag.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"

namespace kv::test {

namespace {

// Goes depth first, so a parent's text comes before its children's and siblings keep their child
// order. Position and overlap are not looked at: a text outside the screen or under another window
// is collected too.
void collectTexts(const scene::DisplayObject* object, std::vector<std::string>& texts)
{
    // Returning here drops the whole branch, since children of a hidden or fully transparent
    // parent are not seen either, whatever their own flags say.
    if (!object->visible() || object->alpha() <= 0)
        return;
    if (const auto* field = dynamic_cast<const scene::TextField*>(object); field && !field->text().empty())
        texts.push_back(field->text());
    if (const auto* container = dynamic_cast<const scene::DisplayObjectContainer*>(object))
        for (std::int32_t i = 0; i < container->numChildren(); ++i)
            collectTexts(container->getChildAt(i), texts);
}

// A script's input handed to the X server, which delivers it to the client's window. The server has delivered
// it when a call returns, and the window's own event pump hands it to the stage at once: it lands in the same
// frame as a headless walk's input, and the script sees its effect as soon.
class WindowInput final : public app::PlayerInput {
public:
    explicit WindowInput(std::unique_ptr<platform::SyntheticInput> input)
        : m_input(std::move(input))
    {
    }

    // The pointer moves before the button changes, so a press or release lands at the touch's own
    // point; any other mouse kind is a bare move.
    void touch(app::ClientApp& client, const platform::NativeTouch& touch) override
    {
        if (!touch.isMouse())
            throw std::runtime_error("a walk in a window has a mouse, no touch screen");
        m_input->moveTo(touch.x, touch.y);
        if (touch.kind == platform::NativeTouch::Kind::MouseDown)
            m_input->press();
        else if (touch.kind == platform::NativeTouch::Kind::MouseUp)
            m_input->release();
        client.stage()->pumpEvents();
    }

    void key(app::ClientApp& client, std::uint32_t keyCode, bool ctrl) override
    {
        if (!m_input->key(keyCode, ctrl))
            throw std::runtime_error("the keyboard has no key for the key code " + std::to_string(keyCode));
        client.stage()->pumpEvents();
    }

    void text(app::ClientApp& client, const std::string& text) override
    {
        if (!m_input->type(text))
            throw std::runtime_error("the keyboard cannot type \"" + text + "\"");
        client.stage()->pumpEvents();
    }

private:
    std::unique_ptr<platform::SyntheticInput> m_input;
};

// Given to the world again in restartWorld, so a restarted world's streams are seeded as at the
// walk's start.
constexpr std::uint64_t kStreamSeed = 7;
// The world's clock when a walk starts (it moves only when the walk moves it).
constexpr std::int64_t kWorldEpochSeconds = 1700000000;

} // namespace

// The order matters: settings are loaded before the digest is built from them, the state is loaded
// and the config filled before the game server starts, and the host comes after the server because
// it needs its port. The EXPECT checks record a failure and let construction go on, so a broken
// fixture may show up first as a later step that fails.
PlayerWalk::PlayerWalk(bool createAccounts)
    : m_state(std::make_unique<world::WorldState>(m_dir.path() / "world", 64))
{
    // The client's running time is the walk's clock, as the client's main gives it the loop's: countdowns and
    // timed animations then draw the same in every run.
    base::Environment::setAppClock([this] { return m_loop.now(); });
    // The device's clock starts at the world's and runs with the walk's (a phone's clock, set by its network):
    // the time of day the client shows draws the same in every run.
    base::Environment::setWallClock([this, offset = m_clockOffset] {
        // In milliseconds: with an offset of 60 s and the loop at 2500, this gives 1700000060 *
        // 1000 + 2500 = 1700000062500. The offset is read through the captured pointer at each
        // call, so a later change to it is seen.
        return static_cast<double>(kWorldEpochSeconds + *offset) * 1000.0 + static_cast<double>(m_loop.now());
    });
    EXPECT_EQ(base::Settings::load(fixturePath("settings.dev.json")), "");
    net::DigestSettings digest;
    EXPECT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
    net::DigestSettings::install(std::move(digest));
    // Chance repeats from walk to walk (random names, the login map's pans).
    auto random = std::make_shared<std::mt19937_64>(7);
    // The generator sits behind a shared pointer so that copies of this function draw from one
    // sequence instead of each repeating it from its start. Values lie from 0 up to, but not
    // including, 1.
    base::Environment::setRandomSource([random] { return std::uniform_real_distribution<double>(0, 1)(*random); });

    std::filesystem::create_directories(m_dir.path() / "world");
    EXPECT_EQ(m_state->load(), "");
    // The world's rolls (draws, drops) repeat too, so the screens that show them match their goldens.
    m_state->seedStreams(kStreamSeed);
    m_config.createAccounts = createAccounts;
    m_config.content = sourceDir() / "demo" / "world" / "content";
    // Unlike the device's clock above, this one leaves out the loop's time: after 30 s of frames
    // the client's clock reads 30 s more, while the world's stays put until the offset changes.
    m_config.clockSeconds = [offset = m_clockOffset] { return kWorldEpochSeconds + *offset; };
    // The walks that drive battles and the console through GM lines play these accounts.
    // Each logs in with its walk's password, the account's name and "-password".
    for (const char* account : {"fighter", "striker", "victor", "bonnie", "stager", "racer", "keeper", "duelist"})
        m_config.gameMasters.push_back({account, world::PasswordHash::credential(
                                                     base::CryptoUtil::md5Str(std::string(account) + "-password"), 1)});
    // The world's store and game server share it; the client never holds it. Fixed, so a restarted world
    // checks what the running store signs.
    m_config.storeKey = "walk-store-key-3c1f9e27";
    startGameServer();

    world::ResourceHost::Config host;
    host.content = sourceDir() / "demo" / "world" / "content";
    // Taken from the started server. restartWorld reuses the same port, so the host's copy of it
    // stays right without restarting the host.
    host.gamePort = m_game->port();
    // Orders and payment reports reach whichever game server runs when they arrive, on the walk's loop.
    host.payNotice = world::storeReceiver(m_loop, [this] { return m_game.get(); });
    host.storeKey = m_config.storeKey;
    m_host = std::make_unique<world::ResourceHost>(host);
    EXPECT_TRUE(m_host->start()) << m_host->error();

    const auto demo = sourceDir() / "demo";
    const auto appDir = m_dir.path() / "app";
    std::filesystem::create_directories(appDir / "logo");
    // copy_file throws if a source is missing or the target already exists, so this relies on the
    // walk's directory being its own.
    for (const char* file : {"config.inf", "diversity.inf", "logo/ruvologo.png"})
        std::filesystem::copy_file(demo / file, appDir / file);
    m_options.appDir = appDir.string();
    m_options.storageDir = (m_dir.path() / "storage").string();
    std::filesystem::create_directories(m_options.storageDir);
    m_options.headless = true;
    m_options.fixedFps = kFps;
    m_options.resourceUrl = m_host->baseUrl() + "/res/resourceUrl?v=";
}

// The client goes before the servers it talks to. The environment is reset while m_loop still
// exists, because the clock functions installed by the constructor capture this walk and would
// otherwise outlive it.
PlayerWalk::~PlayerWalk()
{
    stopClient();
    m_game.reset();
    m_host.reset();
    base::Environment::reset();
}

std::string PlayerWalk::resourceHostUrl() const { return m_host->baseUrl(); }

void PlayerWalk::startClient()
{
    stopClient();
    launch(nullptr);
}

// On false no client is running, as the former one was stopped first, and the reason is filled in.
// The changed options stay in m_options, so a later startClient on this walk launches with them as
// well.
bool PlayerWalk::startClientInWindow(std::string& reason)
{
    stopClient();
    m_options.headless = false;
    m_options.vsync = false;
    // A window keeps each presented frame readable only for a run that writes screenshots.
    m_options.screenshot = (m_dir.path() / "window.png").string();
    // The stage is opened ahead of the client because the input needs its native window; launch
    // then hands the same stage to the client. Any stage that is not an SDL one, or none at all,
    // ends in the failure below.
    auto stage = app::ClientApp::openStage(m_loop, m_options);
    auto* window = dynamic_cast<platform::SdlStage*>(stage.get());
    if (!window) {
        reason = "no window opened on the display";
        return false;
    }
    auto input = platform::SyntheticInput::forWindow(window->nativeWindow(), &reason);
    if (!input)
        return false;
    m_windowInput = std::make_shared<WindowInput>(std::move(input));
    launch(std::move(stage));
    return true;
}

// A null stage is passed for a headless client. The quit flag and exit code are reset before
// start, so a quit reported while start is still running is not lost.
void PlayerWalk::launch(std::unique_ptr<platform::NativeStage> stage)
{
    m_quit = false;
    m_client = std::make_unique<app::ClientApp>(m_loop, m_options, std::move(stage));
    m_client->setDrivenFrames(true);
    m_exitCode = -1;
    m_client->start([this](int code) {
        m_quit = true;
        m_exitCode = code;
    });
    m_runner = std::make_unique<app::FixedStepRunner>(m_loop, *m_client, kFps);
}

void PlayerWalk::stopClient()
{
    // The runner works on the client by reference, so it must go first. With no client running,
    // all three resets do nothing, which lets startClient and the destructor call this at any
    // time.
    m_runner.reset();
    // The window's input talks on the window's display connection, which goes with the client.
    m_windowInput.reset();
    m_client.reset();
}

// True needs both a finished script and a client still running: if the client quits in the very
// frame the script finishes, the result is false and the reason is "the client quit". A script's
// own failure is reported ahead of a quit, and a quit ahead of running out of frames. A client
// must have been launched before.
bool PlayerWalk::play(app::PlayerScript& script, std::int64_t maxFrames)
{
    m_why.clear();
    // The script runs in the client's frames, like the platform's own input.
    auto shared = std::shared_ptr<app::PlayerScript>(&script, [](app::PlayerScript*) {});
    // In a window this replaces an input the script was given earlier; a headless walk leaves the
    // script's input as it is.
    if (m_windowInput)
        script.setInput(m_windowInput);
    // The caller owns the script, hence the deleter that does nothing. The client is told to let
    // go of it below, before play returns and the caller may destroy it.
    m_client->setPlayerScript(shared);
    const bool ended =
        m_runner->runUntil([&] { return m_quit || script.done() || script.failed(); }, maxFrames) && !m_quit;
    m_client->setPlayerScript(nullptr);
    if (script.failed())
        m_why = script.failure();
    else if (m_quit)
        m_why = "the client quit";
    else if (!ended)
        m_why = "ran out of frames waiting for " + script.current();
    return ended && script.done();
}

// Call it before a client is launched, since launch is where the options are handed over.
void PlayerWalk::useWorldAt(const std::string& baseUrl) { m_options.resourceUrl = baseUrl + "/res/resourceUrl?v="; }

// Gives the client's exit code, or -1 if it did not quit within maxFrames. The client is left in
// place afterwards, so its last screen can still be read; the next start stops it.
int PlayerWalk::runAutoLogin(const std::string& user, const std::string& password, const std::string& shot,
                             std::int64_t maxFrames, const std::filesystem::path& storage)
{
    // The whole set is copied and put back at the end, so the login, the stop condition, the
    // screenshot and the storage of this run do not carry over to the next launch.
    const app::ClientOptions plain = m_options;
    // An empty path keeps the walk's own storage. Passing the same path to two runs gives the
    // second what the first left there.
    if (!storage.empty()) {
        std::filesystem::create_directories(storage);
        m_options.storageDir = storage;
    }
    m_options.autoLoginUser = user;
    m_options.until = "world";
    m_options.screenshot = shot;
    ::setenv("KV_AUTO_LOGIN_PASSWORD", password.c_str(), 1);
    // As the client program seeds each run.
    app::seedFixedRunChance(user);
    startClient();
    m_runner->runUntil([this] { return m_quit; }, maxFrames);
    ::unsetenv("KV_AUTO_LOGIN_PASSWORD");
    m_options = plain;
    return m_quit ? m_exitCode : -1;
}

// Stops early once the client quits. It steps the runner directly, so a client must have been
// launched.
void PlayerWalk::frames(std::int64_t count)
{
    for (std::int64_t i = 0; i < count && !m_quit; ++i)
        m_runner->step();
}

// With an empty role name the account is left without a role, as a new player's is. A refused
// login returns at the ASSERT, before any role is made. The state is given the MD5 of the
// password, not its plain text.
void PlayerWalk::addAccount(const std::string& user, const std::string& password, const std::string& roleName)
{
    ASSERT_NE(m_state->login(user, base::CryptoUtil::md5Str(password), true), world::WorldState::Login::Refused);
    if (roleName.empty())
        return;
    // Set up by the world's features as a role the player creates is.
    m_game->roleCreated(m_state->createRole(user, m_serverId, roleName, 0).info.playerId);
}

// The password is the account's name and "-password", which is what logIn and newPlayer type. The
// record callback runs after the features have set up the role, so its values win over theirs.
std::string PlayerWalk::addPlayer(const std::string& user, const std::string& roleName,
                                  const std::function<void(net::messages::LocalPlayerInfo&)>& record)
{
    addAccount(user, user + "-password", roleName);
    const world::WorldState::Player* role = m_state->roleOf(user, m_serverId);
    // A role the world did not make fails the case rather than the walk's process.
    EXPECT_NE(role, nullptr) << user;
    if (!role)
        return {};
    if (record)
        m_state->updateRecord(role->info.playerId, record);
    return role->info.playerId;
}

void PlayerWalk::stopGameServer() { m_game->stop(); }

// After stopGameServer the same server object is started again; a new one is made at first and
// after restartWorld has dropped the old. The log function holds the shared log itself, so lines
// from before and after a restart end up in one list.
void PlayerWalk::startGameServer()
{
    if (!m_game) {
        m_game = std::make_unique<world::GameServer>(m_loop, *m_state, m_config);
        m_game->onLog = [log = m_worldLog](const std::string& line) { log->push_back(line); };
    }
    ASSERT_TRUE(m_game->start()) << m_game->error();
}

// Role pointers obtained from roleOf before this call belong to the old state and must be fetched
// again. The clock offset, the resource host and the client are left as they are.
void PlayerWalk::restartWorld()
{
    // Read before the server is dropped, so the new one listens where the client and the host
    // expect it.
    m_config.port = m_game->port();
    // The server was built on a reference to the state, so it must be gone before the state is.
    m_game.reset();
    m_state.reset();
    m_state = std::make_unique<world::WorldState>(m_dir.path() / "world", 64);
    ASSERT_EQ(m_state->load(), "");
    m_state->seedStreams(kStreamSeed);
    m_worldLog->push_back("-- the world restarted --");
    startGameServer();
}

// Empty when no client runs or it has no stage yet, so a check that a text is absent also passes
// then.
std::vector<std::string> PlayerWalk::visibleTexts()
{
    std::vector<std::string> texts;
    if (m_client && m_client->sceneGraph() && m_client->sceneGraph()->stage())
        collectTexts(m_client->sceneGraph()->stage(), texts);
    return texts;
}

// Looks for a part of a single field's text; a phrase split over two fields is not found. An empty
// text matches as soon as any text is on the screen.
bool PlayerWalk::showsText(std::string_view text)
{
    for (const std::string& shown : visibleTexts())
        if (shown.find(text) != std::string::npos)
            return true;
    return false;
}

// Searches the log of the walk's whole life, including lines from before a restart; the restart's
// marker line in worldLog tells the two apart.
bool PlayerWalk::logged(std::string_view text) const
{
    for (const std::string& line : *m_worldLog)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// Checks once, in the frame the step runs, and fails instead of waiting, so a text that needs time
// to appear wants a wait before this step. An empty text fails, because showsText would accept it
// on any screen with text.
app::PlayerScript::Step PlayerWalk::shows(std::string text)
{
    return [this, text](app::ClientApp&, std::string& why) {
        if (!text.empty() && showsText(text))
            return app::PlayerScript::Status::Done;
        why = "the screen does not show \"" + text + "\"";
        return app::PlayerScript::Status::Failed;
    };
}

// Starts from the town. The top bar is not shown by name, so the steps around the menu count
// frames: kFps * 2 is two seconds of the client's time.
void PlayerWalk::openRoster(app::PlayerScript& script)
{
    // The menu is a part of the top bar.
    script.waitFrames(kFps * 2);
    script.tap(ui::WindowName::commonTopSprite, "clickImg").waitFrames(kFps);
    script.tap(ui::WindowName::commonTopSprite, "btn_mercenary").waitForWindow(ui::WindowName::mercenaryNewUI);
    script.waitFrames(kFps * 2);
}

// The row is the name of a child of the roster window, and the steps start from the town, as
// openRoster's do.
void PlayerWalk::openHero(app::PlayerScript& script, const std::string& row)
{
    openRoster(script);
    script.tap(ui::WindowName::mercenaryNewUI, row).waitForWindow(ui::WindowName::mercenaryNewInfoUI);
    script.waitFrames(kFps * 2);
}

std::string PlayerWalk::shotPath(const std::string& name) const
{
    // Unset and empty both fall back to the walk's directory. In a kept directory the path holds
    // nothing of the walk, so two walks using the same shot name overwrite each other's picture.
    const char* keep = std::getenv("KV_WALK_SHOTS");
    const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : m_dir.path();
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// Ends with the role named; the caller adds the wait for the world.
void PlayerWalk::newPlayer(app::PlayerScript& script, const std::string& user, const std::string& name)
{
    script.waitFor(app::PlayerState::Login).dismissNotice().typeAccount(user, user + "-password").nameRole(name);
}

// The statement names no columns, so the values must follow the table's own column order. A row
// already there under the same key is replaced instead of making the insert fail.
void PlayerWalk::giveStartingBag(const std::string& playerId)
{
    for (const auto& [cell, item] : world::WorldBag::starting(playerId))
        m_state->store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                             {playerId, std::int64_t{cell}, item.itemId, item.itemCode, std::int64_t{item.count},
                              std::int64_t{item.level}});
}

namespace {

// What the player keeps of `feature`: empty without the player or that state.
std::string walkFeatureKept(const world::WorldState::Player* player, const std::string& feature)
{
    if (!player)
        return {};
    const auto found = player->features.find(feature);
    return found == player->features.end() ? std::string() : found->second;
}

} // namespace

std::string PlayerWalk::featureOf(const std::string& user, const std::string& feature)
{
    return walkFeatureKept(m_state->roleOf(user, m_serverId), feature);
}

// A user without a role counts 0, the same as a role without the item.
std::int64_t PlayerWalk::bagCount(const std::string& user, const std::string& code)
{
    const auto* role = m_state->roleOf(user, m_serverId);
    return role ? itemsOf(role->info.playerId, code) : 0;
}

// Adds up all cells holding the item: stacks of 20 and 5 give 25. SUM over no rows is NULL in SQL,
// which COALESCE turns into 0.
std::int64_t PlayerWalk::itemsOf(const std::string& playerId, const std::string& code)
{
    return m_state->store()
        .integer("SELECT COALESCE(SUM(count), 0) FROM bag_items WHERE player_id = ? AND item_code = ?",
                 {playerId, code})
        .value_or(0);
}

// Pass changeAccount when the login scene already holds another account, as after a first player's
// session in the same client.
void PlayerWalk::logIn(app::PlayerScript& script, const std::string& user, bool changeAccount)
{
    script.waitFor(app::PlayerState::Login).dismissNotice();
    if (changeAccount)
        script.changeAccount(user, user + "-password");
    else
        script.typeAccount(user, user + "-password");
    script.waitSettled(app::PlayerState::World);
}

// Expects the bonus to open, so the script does not get past it for a player who is shown none.
// Waiting until it has closed keeps the next tap from falling on it.
void PlayerWalk::closeLoginBonus(app::PlayerScript& script)
{
    script.waitForWindow(ui::WindowName::LoginBonusUI).waitFrames(4).tap(ui::WindowName::LoginBonusUI, "backButton");
    script.waitUntil("the login bonus closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::LoginBonusUI);
    });
}

void PlayerWalk::enterTown(app::PlayerScript& script, const std::string& user, bool changeAccount)
{
    logIn(script, user, changeAccount);
    script.waitForWindow(ui::WindowName::headUI).waitFrames(kFps);
    closeLoginBonus(script);
}

// The user must be one of the game masters listed in the constructor. The field is cleared before
// typing, so leftovers do not join the line, and again after ENTER. The window's name is copied
// into the last step because that step runs long after this function has returned.
void PlayerWalk::gmLine(app::PlayerScript& script, const std::string& line)
{
    const std::string console(ui::WindowName::GmconsoleUI);
    script.key('P')
        .waitForWindow(console)
        .tap(console, "textimport")
        .clearInput()
        .type(line)
        .key(platform::KeyCode::ENTER)
        .clearInput()
        .tap(console, "backButton")
        .waitUntil("the console closed",
                   [console](app::ClientApp& client) { return !app::PlayerScript::isShown(client, console); });
}

::testing::AssertionResult shotMatchesGolden(const std::string& shot, const std::string& relative)
{
    // A file that cannot be opened gives no bytes here and raises no error of its own; the check
    // comes with decodeImage.
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto image = platform::decodeImage(bytes, error);
    if (!image)
        return ::testing::AssertionFailure() << shot << ": " << error;
    platform::PixelBuffer pixels;
    pixels.width = image->width;
    pixels.height = image->height;
    pixels.rgba = image->pixels;
    return matchesGolden(pixels, relative);
}

// Returns nothing, with the reason set, when there is no scene graph or its context is lost. The
// stage's overlays are laid over the pixels read back, so the picture holds them as well as the
// scene.
std::optional<platform::PixelBuffer> shownFrame(app::ClientApp& client, std::string& reason)
{
    scene::SceneGraph* graph = client.sceneGraph();
    if (!graph || !graph->contextValid()) {
        reason = "no GPU context to read the frame from";
        return std::nullopt;
    }
    platform::PixelBuffer frame = graph->context()->readBackBuffer();
    client.stage()->compositeOverlays(frame);
    return frame;
}

app::PlayerScript::Step frameMatchesGolden(std::string relative, FrameArea unchecked)
{
    // Pictures arrive over the loopback resource host in real time while frames run as fast as they can: the
    // frame is compared once no download has run for a few frames, so a loaded machine shows the same screen.
    auto idleFrames = std::make_shared<std::int32_t>(0);
    // The count is shared because a step may be copied and its captures are constant inside the
    // call; each copy then goes on with the same count.
    return [relative = std::move(relative), idleFrames, unchecked](app::ClientApp& client, std::string& reason) {
        constexpr std::int32_t kIdleFrames = 3;
        *idleFrames = client.networkIdle() ? *idleFrames + 1 : 0;
        // A busy frame starts the count again: idle, idle, busy, idle, idle, idle compares on the
        // sixth frame.
        if (*idleFrames < kIdleFrames)
            return app::PlayerScript::Status::Waiting;
        std::optional<platform::PixelBuffer> shown = shownFrame(client, reason);
        if (!shown)
            return app::PlayerScript::Status::Failed;
        platform::PixelBuffer& frame = *shown;
        // The area is clipped to the frame: x -5 with width 20 blackens columns 0 to 14, and an
        // empty area blackens nothing. The stored picture has to be black there too.
        for (std::int32_t y = std::max(unchecked.y, 0); y < std::min(unchecked.y + unchecked.height, frame.height); ++y)
            for (std::int32_t x = std::max(unchecked.x, 0); x < std::min(unchecked.x + unchecked.width, frame.width);
                 ++x) {
                // Rows follow one another at 4 bytes a pixel: in a frame 800 wide, the pixel at x
                // 10, y 2 starts at (2 * 800 + 10) * 4 = 6440.
                std::uint8_t* pixel = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
                pixel[0] = pixel[1] = pixel[2] = 0;
                pixel[3] = 255;
            }
        const ::testing::AssertionResult same = matchesGolden(frame, relative, true);
        if (same)
            return app::PlayerScript::Status::Done;
        reason = same.message();
        return app::PlayerScript::Status::Failed;
    };
}

// Worked out from what the world keeps for the role and its content files, not from the client's
// screen; empty without a role.
std::optional<world::FighterFigures> heroFiguresOf(PlayerWalk& walk, const std::string& user, const std::string& heroId)
{
    const world::WorldState::Player* role = walk.state().roleOf(user, walk.serverId());
    if (!role)
        return std::nullopt;
    return world::FighterFigures::ofKept(sourceDir() / "demo" / "world" / "content", *role, heroId);
}

// The level is raised to 10 and the campaign's kept state is replaced whole. The stage name goes
// into the JSON as it stands, so it must hold no quotes or backslashes.
std::string standOnStage(PlayerWalk& walk, const std::string& user, const std::string& name, int open,
                         const std::string& at)
{
    walk.addAccount(user, user + "-password", name);
    const std::string id = walk.state().roleOf(user, walk.serverId())->info.playerId;
    walk.state().updateRecord(id, [](net::messages::LocalPlayerInfo& info) { info.level = 10; });
    walk.state().setFeatureState(id, "campaign",
                                 R"({"open":)" + std::to_string(open) + R"(,"at":")" + at +
                                     R"(","day":0,"today":0,"fetched":[],"canFetch":[]})");
    return id;
}

// Unlike enterTown, this does not close a login bonus. It waits for the GO button to have a
// position, not just for the window to show, so the caller can tap it next.
app::PlayerScript& openCampaign(app::PlayerScript& script, const std::string& user)
{
    const std::string town(app::PlayerScript::kTown);
    const std::string campaign(ui::WindowName::actMapUI);
    script.waitFor(app::PlayerState::Login).dismissNotice().typeAccount(user, user + "-password");
    script.waitSettled(app::PlayerState::World).waitForWindow(ui::WindowName::headUI);
    script.tap(town, std::string(hud::MainMapFuncationTypeList::GO)).waitForWindow(campaign);
    return script.waitUntil("the campaign's GO", [campaign](app::ClientApp& c) {
        return app::PlayerScript::positionOf(c, campaign, "goButton").has_value();
    });
}

// Looks the player up by id, where featureOf goes by account. The text is returned as a copy, so
// it stays valid once the peeked player is gone.
std::string PlayerWalk::featureOfPlayer(const std::string& playerId, const std::string& feature)
{
    const auto player = m_state->peek(playerId);
    return walkFeatureKept(player ? &*player : nullptr, feature);
}

void PlayerWalk::askFriend(world::test::WorldTestClient& other, const std::string& name)
{
    using namespace net::messages;
    auto ask = std::make_shared<PlayerAddFriendRequest>();
    ask->targetPlayerName = name;
    other.client.sendNetComamnd(ask);
    // Counted before entering again, so an earlier answer does not end the wait: with 1 so far, it
    // runs until there are 2. The request goes out after the friend's ask, and its answer marks
    // the point up to which the loop has to run.
    const std::size_t entries = other.count<EnterWorldAnswer>();
    other.enterWorld();
    EXPECT_TRUE(m_loop.runUntil([&] { return other.count<EnterWorldAnswer>() > entries; })) << name;
}

// Counts rows in state 1 in both directions: one row each way gives 2, a single row 1, none 0.
// Swapping the two players gives the same result.
std::int64_t PlayerWalk::friendLinks(const std::string& a, const std::string& b)
{
    return m_state->store()
        .integer("SELECT COUNT(*) FROM friends WHERE state = 1 AND ((player_id = ? AND friend_id = ?) OR "
                 "(player_id = ? AND friend_id = ?))",
                 {a, b, b, a})
        .value_or(0);
}

// The client is already started, replacing one that runs, but the script is not played yet: the
// caller may add steps and then passes it to play.
std::shared_ptr<app::PlayerScript> PlayerWalk::startLoggingIn(const std::string& user)
{
    startClient();
    auto loggingIn = script();
    logIn(*loggingIn, user);
    return loggingIn;
}

PlayerWalk::BagCells PlayerWalk::bagCells(const std::string& playerId)
{
    BagCells cells;
    // The columns are read by their place in the SELECT: 0 is the cell, 1 the item's code, 2 its
    // count. A player without items gives an empty map.
    m_state->store().each("SELECT cell, item_code, count FROM bag_items WHERE player_id = ?", {playerId},
                          [&cells](const world::WorldStore::Row& row) {
                              cells[row.integer(0)] = {row.text(1), row.integer(2)};
                          });
    return cells;
}

std::shared_ptr<app::PlayerScript> PlayerWalk::startEnteringTown(const std::string& user)
{
    // enterTown's steps after its logIn.
    auto entering = startLoggingIn(user);
    entering->waitForWindow(ui::WindowName::headUI).waitFrames(kFps);
    closeLoginBonus(*entering);
    return entering;
}

} // namespace kv::test
