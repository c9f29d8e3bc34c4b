#pragma once

#include <memory>

#include "net/NetCommand.h"

namespace kv::net {
class GameClient;
}

namespace kv::net::messages {
class LocalPlayerInfo;
}

namespace kv::game {

// The local player's record and the server's clock, kept from what the world says right after the player
// enters it: the enter-world answer's record, then the server time, the stamina and the VIP level.
// The player's other notifications (gold, experience, levels, items, ...) join as their features arrive.
class LocalPlayerManager {
public:
    LocalPlayerManager() = delete;

    // Makes the notifications decodable and listens to them on the given connection; once per connection.
    static void init(net::GameClient& client);

    // Null before entering the world and after clearLocalPlayerInfo.
    static const std::shared_ptr<net::messages::LocalPlayerInfo>& localPlayerInfo();
    static void clearLocalPlayerInfo();
    static void clearAll();

    static void onPlayerEnterWorld(const net::NetCommandPtr& cmd);
    static void onPlayerSpCheck(const net::NetCommandPtr& cmd);
    static void timeNotifyFun(const net::NetCommandPtr& cmd);
    static void onVipLevelChange(const net::NetCommandPtr& cmd);
};

} // namespace kv::game
