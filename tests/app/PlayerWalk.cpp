#include "tests/app/PlayerWalk.h"

#include <cstdlib>
#include <random>

#include "base/CryptoUtil.h"
#include "base/Environment.h"
#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"

namespace kv::test {

namespace {

void collectTexts(const scene::DisplayObject* object, std::vector<std::string>& texts)
{
    if (!object->visible() || object->alpha() <= 0)
        return;
    if (const auto* field = dynamic_cast<const scene::TextField*>(object); field && !field->text().empty())
        texts.push_back(field->text());
    if (const auto* container = dynamic_cast<const scene::DisplayObjectContainer*>(object))
        for (std::int32_t i = 0; i < container->numChildren(); ++i)
            collectTexts(container->getChildAt(i), texts);
}

} // namespace

PlayerWalk::PlayerWalk(bool createAccounts)
    : m_state(std::make_unique<world::WorldState>(m_dir.path() / "world", 64))
{
    // The client's running time is the walk's clock, as the client's main gives it the loop's: countdowns and
    // timed animations then draw the same in every run.
    base::Environment::setAppClock([this] { return m_loop.now(); });
    EXPECT_EQ(base::Settings::load(fixturePath("settings.dev.json")), "");
    net::DigestSettings digest;
    EXPECT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
    net::DigestSettings::install(std::move(digest));
    // Chance repeats from walk to walk (random names, the login map's pans).
    auto random = std::make_shared<std::mt19937_64>(7);
    base::Environment::setRandomSource([random] { return std::uniform_real_distribution<double>(0, 1)(*random); });

    std::filesystem::create_directories(m_dir.path() / "world");
    EXPECT_EQ(m_state->load(), "");
    m_config.createAccounts = createAccounts;
    m_config.content = sourceDir() / "demo" / "world" / "content";
    m_config.clockSeconds = [] { return std::int64_t{1700000000}; };
    startGameServer();

    world::ResourceHost::Config host;
    host.content = sourceDir() / "demo" / "world" / "content";
    host.gamePort = m_game->port();
    m_host = std::make_unique<world::ResourceHost>(host);
    EXPECT_TRUE(m_host->start()) << m_host->error();

    const auto demo = sourceDir() / "demo";
    const auto appDir = m_dir.path() / "app";
    std::filesystem::create_directories(appDir / "logo");
    for (const char* file : {"config.inf", "diversity.inf", "logo/ruvologo.png"})
        std::filesystem::copy_file(demo / file, appDir / file);
    m_options.appDir = appDir.string();
    m_options.storageDir = (m_dir.path() / "storage").string();
    std::filesystem::create_directories(m_options.storageDir);
    m_options.headless = true;
    m_options.fixedFps = kFps;
    m_options.resourceUrl = m_host->baseUrl() + "/res/resourceUrl?v=";
}

PlayerWalk::~PlayerWalk()
{
    stopClient();
    m_game.reset();
    m_host.reset();
    base::Environment::reset();
}

void PlayerWalk::startClient()
{
    stopClient();
    m_quit = false;
    m_client = std::make_unique<app::ClientApp>(m_loop, m_options);
    m_client->setDrivenFrames(true);
    m_client->start([this](int) { m_quit = true; });
    m_runner = std::make_unique<app::FixedStepRunner>(m_loop, *m_client, kFps);
}

void PlayerWalk::stopClient()
{
    m_runner.reset();
    m_client.reset();
}

bool PlayerWalk::play(app::PlayerScript& script, std::int64_t maxFrames)
{
    m_why.clear();
    // The script runs in the client's frames, like the platform's own input.
    auto shared = std::shared_ptr<app::PlayerScript>(&script, [](app::PlayerScript*) {});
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

void PlayerWalk::frames(std::int64_t count)
{
    for (std::int64_t i = 0; i < count && !m_quit; ++i)
        m_runner->step();
}

void PlayerWalk::addAccount(const std::string& user, const std::string& password, const std::string& roleName)
{
    ASSERT_NE(m_state->login(user, base::CryptoUtil::md5Str(password), true), world::WorldState::Login::Refused);
    if (!roleName.empty())
        m_state->createRole(user, m_serverId, roleName, 0);
}

void PlayerWalk::stopGameServer() { m_game->stop(); }

void PlayerWalk::startGameServer()
{
    if (!m_game) {
        m_game = std::make_unique<world::GameServer>(m_loop, *m_state, m_config);
        m_game->onLog = [log = m_worldLog](const std::string& line) { log->push_back(line); };
    }
    ASSERT_TRUE(m_game->start()) << m_game->error();
}

void PlayerWalk::restartWorld()
{
    m_config.port = m_game->port();
    m_game.reset();
    m_state.reset();
    m_state = std::make_unique<world::WorldState>(m_dir.path() / "world", 64);
    ASSERT_EQ(m_state->load(), "");
    m_worldLog->push_back("-- the world restarted --");
    startGameServer();
}

std::vector<std::string> PlayerWalk::visibleTexts()
{
    std::vector<std::string> texts;
    if (m_client && m_client->sceneGraph() && m_client->sceneGraph()->stage())
        collectTexts(m_client->sceneGraph()->stage(), texts);
    return texts;
}

bool PlayerWalk::showsText(std::string_view text)
{
    for (const std::string& shown : visibleTexts())
        if (shown.find(text) != std::string::npos)
            return true;
    return false;
}

std::string PlayerWalk::shotPath(const std::string& name) const
{
    const char* keep = std::getenv("KV_WALK_SHOTS");
    const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : m_dir.path();
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

void PlayerWalk::tapBesideTheWindows(app::PlayerScript& script)
{
    auto pressed = std::make_shared<bool>(false);
    script.step("a tap beside the windows", [pressed](app::ClientApp& client, std::string&) {
        platform::NativeTouch touch;
        touch.primary = true;
        touch.x = 30;
        touch.y = client.stage()->stageHeight() / 2.0;
        if (*pressed) {
            touch.kind = platform::NativeTouch::Kind::MouseUp;
            client.stage()->touch(touch);
            return app::PlayerScript::Status::Done;
        }
        *pressed = true;
        touch.kind = platform::NativeTouch::Kind::MouseMove;
        client.stage()->touch(touch);
        touch.kind = platform::NativeTouch::Kind::MouseDown;
        client.stage()->touch(touch);
        return app::PlayerScript::Status::Waiting;
    });
}

} // namespace kv::test
