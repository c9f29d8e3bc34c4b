#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.friendNew package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class RobFriendSpInfo : public DIYObject {
    KV_RECORD(RobFriendSpInfo, "game.friendNew.RobFriendSpInfo", (std::string, warId, "string"),
              (bool, isWin, "boolean"), (std::int32_t, robTimeValue, "int"), (std::uint32_t, robFriendSp, "ushort"),
              (std::string, robRoleId, "string"), (std::string, robRoleName, "string"))
    KV_ANCHOR(RobFriendSpInfo)
};

class PraisedFriendInfo : public DIYObject {
    KV_RECORD(PraisedFriendInfo, "game.friendNew.PraisedFriendInfo", (std::string, praObjectId, "string"),
              (std::int32_t, praTimeValue, "int"), (std::string, praRoleName, "string"))
    KV_ANCHOR(PraisedFriendInfo)
};

} // namespace kv::net::messages
