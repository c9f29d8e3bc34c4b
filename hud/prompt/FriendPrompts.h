#pragma once

#include <string>
#include <vector>

#include "game/friend/FriendModel.h"

namespace kv::hud {

// The friends' praises and raids waiting for the player's acknowledgement, as the server pushed them.
class FriendPrompts {
public:
    using Praise = game::FriendModel::Praise;
    using Rob = game::FriendModel::Rob;

    // The run's friend model fills the queues ahead of the panels' listeners; without a run they are empty.
    static const std::vector<Praise>& bPraisedObj();
    static const std::vector<Rob>& bRobdObj();
    static Praise bPraisedObjInfo();
    static void setBPraisedObjInfo(Praise value);
    static Rob bRobdObjInfo();
    static void setBRobdObjInfo(Rob value);
    static void onRemovePlayerPraisedCheck(const std::string& praObjectId);
    static void onRemoveRobFriendSpCheck(const std::string& robRoleId);
    // The queues and the offered records emptied.
    static void clearAll();
    // Offers the first waiting praise (raid); whether one waits, for the button that answers it.
    static bool offerNextPraise();
    static bool offerNextRob();
    // Answers the offered praise (raid): the message, the queue and the server told; false when none is offered.
    // The prompt strip and the function bar answer alike.
    static bool acceptPraise();
    static bool acceptRob();
};

} // namespace kv::hud
