#pragma once
// The run's game context and player state (variables, countdowns, local player, macros, gift codes) for one
// test: made with the test (or anew by restart(), which drops the ones before first) and dropped by end() or with
// the test, so every case starts with no record, no server list, no connection, no registered start steps and
// no player, as a new run does.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "game/RunContext.h"
#include "game/macro/MacroRunner.h"
#include "game/misc/GiftCodes.h"
#include "game/player/CountDowns.h"
#include "game/player/DynamicVarStore.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/login/player.h"

namespace kv::game::test {

class TestRunContext {
public:
    explicit TestRunContext(const platform::FileRoot* storage = nullptr, platform::EventLoop* loop = nullptr,
                            net::GameClientHost host = {})
    {
        restart(storage, loop, std::move(host));
    }

    RunContext& restart(const platform::FileRoot* storage = nullptr, platform::EventLoop* loop = nullptr,
                        net::GameClientHost host = {})
    {
        end();
        RunContext& context = m_context.emplace(storage, loop, std::move(host));
        m_vars.emplace();
        m_countDowns.emplace();
        m_player.emplace();
        m_macros.emplace(loop);
        m_giftCodes.emplace();
        return context;
    }
    // Ends the player and the context before the test's loop and servers go, as the run ends them before its
    // ground.
    void end()
    {
        m_giftCodes.reset();
        m_macros.reset();
        m_player.reset();
        m_countDowns.reset();
        m_vars.reset();
        m_context.reset();
    }
    LocalPlayer& player() { return *m_player; }
    MacroRunner& macros() { return *m_macros; }
    DynamicVarStore& vars() { return *m_vars; }
    CountDowns& countDowns() { return *m_countDowns; }

    RunContext& operator*() { return *m_context; }
    RunContext* operator->() { return &*m_context; }

private:
    std::optional<RunContext> m_context;
    std::optional<DynamicVarStore> m_vars;
    std::optional<CountDowns> m_countDowns;
    std::optional<LocalPlayer> m_player;
    std::optional<MacroRunner> m_macros;
    std::optional<GiftCodes> m_giftCodes;
};

// The run's player enters the world with the record `fill` writes (the rest as a new record has it), as the world's
// answer to the entry gives it.
inline void enterWorld(const std::function<void(net::messages::LocalPlayerInfo&)>& fill = {})
{
    net::messages::EnterWorldAnswer answer;
    answer.playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
    if (fill)
        fill(*answer.playerInfo);
    LocalPlayerManager::onPlayerEnterWorld(answer);
}

} // namespace kv::game::test
