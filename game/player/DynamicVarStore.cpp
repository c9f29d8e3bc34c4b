/*
 * Keeps two variable sets, the player's and the server's, up to date from one connection. listen
 * subscribes a lambda per notification: player ones write straight to m_playerVars, while system
 * ones first call enterServer with the client's current server id and then write to m_systemVars.
 * The constructor and destructor enter this object in RunContext and take it out again, which is
 * where current() looks.
 */
#include "game/player/DynamicVarStore.h"

#include "game/RunContext.h"
#include "net/GameClient.h"
#include "net/messages/mail/vars.h"
#include "net/messages/records/dynamicVars.h"

namespace kv::game {

DynamicVarStore::DynamicVarStore() { RunContext::join(&RunContext::setVars, this); }

DynamicVarStore::~DynamicVarStore() { RunContext::leave(&RunContext::vars, &RunContext::setVars, this); }

DynamicVarStore* DynamicVarStore::current() { return RunContext::slot(&RunContext::vars); }

void DynamicVarStore::enterServer(std::string_view serverId)
{
    if (m_hasServer && m_serverId == serverId)
        return;
    // The first id clears nothing, so system variables set before it are kept. Going from server A
    // to B clears A's; A to A has already returned.
    if (m_hasServer)
        m_systemVars.clear();
    m_serverId = serverId;
    m_hasServer = true;
}

void DynamicVarStore::listen(net::GameClient& client)
{
    using namespace net::messages;
    m_listeners.clear();
    m_listeners.push_back(client.on<PlayerDynamicVarCheckNotify>(
        [this](const PlayerDynamicVarCheckNotify& n) {
            // A snapshot without a record keeps what is known.
            if (n.playerVars)
                m_playerVars.copyFrom(*n.playerVars);
        },
        0));
    m_listeners.push_back(client.on<PlayerDynamicVarChangeNotify>(
        [this](const PlayerDynamicVarChangeNotify& n) { m_playerVars.setVarsByCmd(n.boolVars, n.intVars, n.strVars); },
        0));
    m_listeners.push_back(client.on<PlayerDynamicVarClearNotify>(
        [this](const PlayerDynamicVarClearNotify& n) { m_playerVars.clearVarsByCmd(n.boolVars, n.intVars, n.strVars); },
        0));
    // The client's server is read when the notification comes: the connection may have moved since listen.
    net::GameClient* source = &client;
    m_listeners.push_back(client.on<SystemDynamicVarChangeNotify>(
        [this, source](const SystemDynamicVarChangeNotify& n) {
            // Must come before the write: afterwards it would wipe the values just set.
            enterServer(source->serverId());
            m_systemVars.setVarsByCmd(n.boolVars, n.intVars, n.strVars);
        },
        0));
    m_listeners.push_back(client.on<SystemDynamicVarClearNotify>(
        [this, source](const SystemDynamicVarClearNotify& n) {
            enterServer(source->serverId());
            m_systemVars.clearVarsByCmd(n.boolVars, n.intVars, n.strVars);
        },
        0));
}

} // namespace kv::game
