#pragma once

#include <memory>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/records/friend.h"
#include "net/messages/social/friend.h"

// Messages of the game.net.friend.nearBy package.
namespace kv::net::messages {

KV_MESSAGE_CLASS(PlayerGetNearByPlayerRequest, "game.net.friend.nearBy.PlayerGetNearByPlayerRequest",
                 CommandCodeFriend::PLAYER_GET_NEARBY_PLAYER_REQUEST);

KV_MESSAGE_CLASS(PlayerGetNearByPlayerAnswer, "game.net.friend.nearBy.PlayerGetNearByPlayerAnswer",
                 CommandCodeFriend::PLAYER_GET_NEARBY_PLAYER_ANSWER,
                 (std::vector<std::shared_ptr<NearByInfo>>, roleList, "array(game.friend.NearByInfo)"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& friendNearByMessageClasses();
void registerFriendNearByMessages(CommandSet& commands);

} // namespace kv::net::messages
