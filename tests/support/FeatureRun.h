#pragma once
// The run of one case in a feature folder's tests, built as ClientApp builds one: UiRun's engine and window
// system, the feature layers' services the folder reaches (world::WorldServices, social::SocialServices,
// events::EventServices), made as app::GameSession makes them before any instance that fills their slots, and
// the run's game context and player state (the tables of items, heroes, conditions and numbers; the player's
// counters and countdowns). At the case's end the windows go first, then the game state, the services and the
// engine, as ClientApp ends its setups, its session and its ground: the next case starts as a new run does and
// no case keeps a list of what to clear. Declared, like UiRun, after the stage the case stands on (and what the
// windows stand on) and before the windows, environments and models that reach the run.

#include <optional>
#include <tuple>

#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"

namespace kv::test {

template <class... Services>
class FeatureRun : public UiRun {
public:
    FeatureRun() { make(); }
    ~FeatureRun()
    {
        endWindows();
        drop();
    }

    game::test::TestRunContext& context() { return *m_context; }
    template <class S>
    S& services()
    {
        return *std::get<std::optional<S>>(m_services);
    }
    // Ends this run and starts the next in its place, for a case that plays several runs one after the other.
    void restart()
    {
        endWindows();
        drop();
        UiRun::restart();
        make();
    }

private:
    void make()
    {
        (std::get<std::optional<Services>>(m_services).emplace(), ...);
        m_context.emplace();
    }
    void drop()
    {
        m_context.reset();
        std::apply([](auto&... services) { (services.reset(), ...); }, m_services);
    }

    std::tuple<std::optional<Services>...> m_services;
    std::optional<game::test::TestRunContext> m_context;
};

} // namespace kv::test
