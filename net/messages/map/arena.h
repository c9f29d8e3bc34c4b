#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/arena.h"
#include "net/messages/records/remotePlayer.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.arena package.
namespace kv::net::messages {

// Command codes of the game.net.arena module.
struct CommandCodePlayerArena {
    static constexpr std::int32_t PLAYER_ARENA_MSG_NOTIFY = 2048;
    static constexpr std::int32_t PLAYER_ARENA_LIST_NOTIFY = 2049;
    static constexpr std::int32_t PLAYER_ARENA_RANK_NOTIFY = 2050;
    static constexpr std::int32_t PLAYER_ARENA_GET_AWARD_REQUEST = 2051;
    static constexpr std::int32_t PLAYER_ARENA_BUY_TIMES_REQUEST = 2052;
    static constexpr std::int32_t PLAYER_ARENA_ATTACK_REQUEST = 2053;
    static constexpr std::int32_t PLAYER_ARENA_REFRESH_LIST_REQUEST = 2054;

    static constexpr std::array<CommandCodeEntry, 7> entries()
    {
        return {{
            {"PLAYER_ARENA_MSG_NOTIFY", PLAYER_ARENA_MSG_NOTIFY},
            {"PLAYER_ARENA_LIST_NOTIFY", PLAYER_ARENA_LIST_NOTIFY},
            {"PLAYER_ARENA_RANK_NOTIFY", PLAYER_ARENA_RANK_NOTIFY},
            {"PLAYER_ARENA_GET_AWARD_REQUEST", PLAYER_ARENA_GET_AWARD_REQUEST},
            {"PLAYER_ARENA_BUY_TIMES_REQUEST", PLAYER_ARENA_BUY_TIMES_REQUEST},
            {"PLAYER_ARENA_ATTACK_REQUEST", PLAYER_ARENA_ATTACK_REQUEST},
            {"PLAYER_ARENA_REFRESH_LIST_REQUEST", PLAYER_ARENA_REFRESH_LIST_REQUEST},
        }};
    }
};

class PlayerArenaMsgNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<WarMsg>> arenaMsgs;
    KV_MESSAGE(PlayerArenaMsgNotify, "game.net.arena.PlayerArenaMsgNotify",
               CommandCodePlayerArena::PLAYER_ARENA_MSG_NOTIFY, KV_FIELD(arenaMsgs, "array(game.arena.WarMsg)"))
    KV_ANCHOR(PlayerArenaMsgNotify)
};

class PlayerArenaListNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<RemotePlayerInfo>> challengeList;
    std::vector<std::shared_ptr<RemotePlayerInfo>> topList;
    KV_MESSAGE(PlayerArenaListNotify, "game.net.arena.PlayerArenaListNotify",
               CommandCodePlayerArena::PLAYER_ARENA_LIST_NOTIFY,
               KV_FIELD(challengeList, "array(game.remotePlayer.RemotePlayerInfo)"),
               KV_FIELD(topList, "array(game.remotePlayer.RemotePlayerInfo)"))
    KV_ANCHOR(PlayerArenaListNotify)
};

class PlayerArenaRankNotify : public DIYCommand {
public:
    std::int32_t arenaRanking = 0;
    std::int32_t arenaAwardRanking = 0;
    std::int32_t nextGettime = 0;
    KV_MESSAGE(PlayerArenaRankNotify, "game.net.arena.PlayerArenaRankNotify",
               CommandCodePlayerArena::PLAYER_ARENA_RANK_NOTIFY, KV_FIELD(arenaRanking, "int"),
               KV_FIELD(arenaAwardRanking, "int"), KV_FIELD(nextGettime, "int"))
    KV_ANCHOR(PlayerArenaRankNotify)
};

class PlayerArenaGetAwardRequest : public DIYCommand {
public:
    KV_MESSAGE(PlayerArenaGetAwardRequest, "game.net.arena.PlayerArenaGetAwardRequest",
               CommandCodePlayerArena::PLAYER_ARENA_GET_AWARD_REQUEST)
    KV_ANCHOR(PlayerArenaGetAwardRequest)
};

class PlayerArenaBuyTimesRequest : public DIYCommand {
public:
    KV_MESSAGE(PlayerArenaBuyTimesRequest, "game.net.arena.PlayerArenaBuyTimesRequest",
               CommandCodePlayerArena::PLAYER_ARENA_BUY_TIMES_REQUEST)
    KV_ANCHOR(PlayerArenaBuyTimesRequest)
};

class PlayerArenaAttackRequest : public DIYCommand {
public:
    std::string playerId;
    std::uint32_t arenaRank = 0;
    bool isRobot = false;
    bool isSpend = false;
    KV_MESSAGE(PlayerArenaAttackRequest, "game.net.arena.PlayerArenaAttackRequest",
               CommandCodePlayerArena::PLAYER_ARENA_ATTACK_REQUEST, KV_FIELD(playerId, "string"),
               KV_FIELD(arenaRank, "ushort"), KV_FIELD(isRobot, "boolean"), KV_FIELD(isSpend, "boolean"))
    KV_ANCHOR(PlayerArenaAttackRequest)
};

class PlayerArenaRefreshListRequest : public DIYCommand {
public:
    KV_MESSAGE(PlayerArenaRefreshListRequest, "game.net.arena.PlayerArenaRefreshListRequest",
               CommandCodePlayerArena::PLAYER_ARENA_REFRESH_LIST_REQUEST)
    KV_ANCHOR(PlayerArenaRefreshListRequest)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& arenaMessageClasses();
void registerArenaMessages(CommandSet& commands);

} // namespace kv::net::messages
