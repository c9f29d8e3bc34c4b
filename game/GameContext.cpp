#include "game/GameContext.h"

#include "platform/Log.h"

namespace kv::game {

rapidjson::Document& GameContext::userConfig()
{
    if (RunContext* c = context())
        return c->userConfig();
    // Between runs there is no record: callers read an empty one, and what they write is gone at the next call.
    thread_local rapidjson::Document detached;
    detached.SetObject();
    return detached;
}

void GameContext::createGameClient(const std::string& host, std::int32_t port, const std::string& serverId,
                                   std::int32_t polPort)
{
    if (RunContext* c = context())
        c->createGameClient(host, port, serverId, polPort);
    else
        platform::logError("game context: no run to make the game connection in");
}

} // namespace kv::game
