#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.friendNew package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class RobFriendSpInfo : public DIYObject {
public:
    std::string warId;
    bool isWin = false;
    std::int32_t robTimeValue = 0;
    std::uint32_t robFriendSp = 0;
    std::string robRoleId;
    std::string robRoleName;
    KV_RECORD(RobFriendSpInfo, "game.friendNew.RobFriendSpInfo", KV_FIELD(warId, "string"), KV_FIELD(isWin, "boolean"),
              KV_FIELD(robTimeValue, "int"), KV_FIELD(robFriendSp, "ushort"), KV_FIELD(robRoleId, "string"),
              KV_FIELD(robRoleName, "string"))
    KV_ANCHOR(RobFriendSpInfo)
};

class PraisedFriendInfo : public DIYObject {
public:
    std::string praObjectId;
    std::int32_t praTimeValue = 0;
    std::string praRoleName;
    KV_RECORD(PraisedFriendInfo, "game.friendNew.PraisedFriendInfo", KV_FIELD(praObjectId, "string"),
              KV_FIELD(praTimeValue, "int"), KV_FIELD(praRoleName, "string"))
    KV_ANCHOR(PraisedFriendInfo)
};

} // namespace kv::net::messages
