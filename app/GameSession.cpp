/*
 * Builds, publishes and takes down the state of one client run. The constructor enters the session
 * under the App layer, where current() looks it up, and the destructor takes it out. The lifecycle
 * and the game context start later, on request, and starting either again drops the earlier one
 * first.
 */
#include "app/GameSession.h"

#include "app/RunRoleTables.h"
#include "base/CurrentRun.h"

namespace kv::app {

GameSession* GameSession::current() { return base::CurrentRun::get<GameSession>(base::RunLayer::App); }

GameSession::GameSession()
    : m_roleTables(std::make_unique<RunRoleTables>(weaponTable, soul))
{
    base::CurrentRun::set(base::RunLayer::App, this);
}

GameSession::~GameSession() { base::CurrentRun::leave(base::RunLayer::App, this); }

shell::AppLifecycle& GameSession::startLifecycle(std::unique_ptr<shell::LifecycleEnvironment> environment,
                                                 shell::IUserConfig* userConfig, const platform::Files* files)
{
    // The old lifecycle refers to the old environment, so it has to go before the assignment below
    // destroys that environment.
    m_lifecycle.reset();
    m_lifecycleEnvironment = std::move(environment);
    m_lifecycle = std::make_unique<shell::AppLifecycle>(*m_lifecycleEnvironment, userConfig, files);
    return *m_lifecycle;
}

game::RunContext& GameSession::startGameContext(const platform::FileRoot* storage, platform::EventLoop* loop,
                                                net::GameClientHost host)
{
    endGameContext();
    m_context = std::make_unique<game::RunContext>(storage, loop, std::move(host));
    // The campaign and the bag are made with the session, before any context: each new context is handed them.
    m_context->setCampaign(&m_campaign);
    m_context->setRoleTables(m_roleTables.get());
    m_context->setBag(&m_bag);
    m_vars = std::make_unique<game::DynamicVarStore>();
    m_countDowns = std::make_unique<game::CountDowns>();
    m_player = std::make_unique<game::LocalPlayer>();
    m_macros = std::make_unique<game::MacroRunner>(loop);
    m_giftCodes = std::make_unique<game::GiftCodes>();
    return *m_context;
}

void GameSession::endGameContext()
{
    // Reverse order of making: the player goes before the countdowns and variables he uses, and
    // the context last. Resetting an empty pointer does nothing, so the first start can call this
    // too.
    m_giftCodes.reset();
    m_macros.reset();
    m_player.reset();
    m_countDowns.reset();
    m_vars.reset();
    m_context.reset();
}

} // namespace kv::app
