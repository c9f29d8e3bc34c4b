/*
 * Finds the run's game connection for a panel's listeners; when there is none it logs the
 * command's code and returns null, and the caller then skips the subscription.
 */
#include "hud/ClientListeners.h"

#include "game/GameContext.h"
#include "platform/Log.h"

namespace kv::hud {

net::GameClient* ClientListeners::connection(std::int32_t code)
{
    net::GameClient* client = game::GameContext::gameClient();
    if (!client)
        platform::logWarning("hud: no game connection to listen to command " + std::to_string(code) + " on");
    return client;
}

} // namespace kv::hud
