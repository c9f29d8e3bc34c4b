#pragma once
// The run's game context for one test: made with the test (or anew by restart(), which drops the one before
// first) and dropped by end() or with the test, so every case starts with no record, no server list, no
// connection and no registered start steps, as a new run does.

#include <optional>
#include <utility>

#include "game/RunContext.h"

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
        m_context.reset();
        return m_context.emplace(storage, loop, std::move(host));
    }
    // Ends the context before the test's loop and servers go, as the run ends it before its ground.
    void end() { m_context.reset(); }

    RunContext& operator*() { return *m_context; }
    RunContext* operator->() { return &*m_context; }

private:
    std::optional<RunContext> m_context;
};

} // namespace kv::game::test
