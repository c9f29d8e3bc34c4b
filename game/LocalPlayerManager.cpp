/*
 * Holds one shared player record, filled by the enter-world answer and then updated in place by
 * later notifications. Handlers get a base command pointer and cast it, ignoring a command of
 * another type. The server time is handled apart from the record and needs none.
 */
#include "game/LocalPlayerManager.h"

#include "base/Environment.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"

namespace kv::game {
namespace {

std::shared_ptr<net::messages::LocalPlayerInfo>& record()
{
    // Made on first use and shared by all the static members; empty until a player has entered the
    // world.
    static std::shared_ptr<net::messages::LocalPlayerInfo> info;
    return info;
}

} // namespace

void LocalPlayerManager::init(net::GameClient& client)
{
    using namespace net::messages;
    // EnterWorldAnswer is the game context's own registration: the login flow waits for it.
    client.regNetCommand<PlayerSpCheckNotify, ServerTimeNotify, PlayerVipCheckNotify>();
    client.addCommandEventListener(CommandCodePlayer::PLAYER_ENTER_WORLD_ANW, &onPlayerEnterWorld, 0);
    client.addCommandEventListener(CommandCodePlayer::SP_CHECK_NOTIFY, &onPlayerSpCheck, 0);
    client.addCommandEventListener(CommandCodePlayer::SERVER_TIME_NOTIFY, &timeNotifyFun, 0);
    client.addCommandEventListener(CommandCodePlayer::PLAYER_VIP_CHECK_NOTIFY, &onVipLevelChange, 0);
}

const std::shared_ptr<net::messages::LocalPlayerInfo>& LocalPlayerManager::localPlayerInfo() { return record(); }

void LocalPlayerManager::clearLocalPlayerInfo() { record().reset(); }

void LocalPlayerManager::clearAll() { record().reset(); }

void LocalPlayerManager::onPlayerEnterWorld(const net::NetCommandPtr& cmd)
{
    const auto answer = std::dynamic_pointer_cast<net::messages::EnterWorldAnswer>(cmd);
    // The record shares the answer's object and does not copy it. An answer without player info
    // leaves the previous record in place.
    if (answer && answer->playerInfo)
        record() = answer->playerInfo;
}

void LocalPlayerManager::onPlayerSpCheck(const net::NetCommandPtr& cmd)
{
    const auto notify = std::dynamic_pointer_cast<net::messages::PlayerSpCheckNotify>(cmd);
    // Without a record there is nothing to update, so the notification is dropped and not kept for
    // later.
    if (!notify || !record())
        return;
    record()->sp = static_cast<std::int32_t>(notify->sp);
    record()->maxSP = static_cast<std::int32_t>(notify->maxSP);
    record()->spInSlot = static_cast<std::int32_t>(notify->spInSlot);
}

void LocalPlayerManager::timeNotifyFun(const net::NetCommandPtr& cmd)
{
    // Stores a difference, not a quotient: with now() at 5000500 and a notified time of 5000, the
    // result is 500.
    if (const auto notify = std::dynamic_pointer_cast<net::messages::ServerTimeNotify>(cmd))
        base::Environment::setServerTimeRatio(base::Environment::now() - static_cast<double>(notify->time) * 1000.0);
}

void LocalPlayerManager::onVipLevelChange(const net::NetCommandPtr& cmd)
{
    const auto notify = std::dynamic_pointer_cast<net::messages::PlayerVipCheckNotify>(cmd);
    if (notify && record())
        record()->vipLevel = notify->vipLevel;
}

} // namespace kv::game
