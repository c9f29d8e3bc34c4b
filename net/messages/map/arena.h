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

// Messages of the game.net.arena package.
namespace kv::net::messages {

// Command codes of the game.net.arena module.
KV_COMMAND_CODES(CommandCodePlayerArena, "game.net.arena", (PLAYER_ARENA_MSG_NOTIFY, 2048),
                 (PLAYER_ARENA_LIST_NOTIFY, 2049), (PLAYER_ARENA_RANK_NOTIFY, 2050),
                 (PLAYER_ARENA_GET_AWARD_REQUEST, 2051), (PLAYER_ARENA_BUY_TIMES_REQUEST, 2052),
                 (PLAYER_ARENA_ATTACK_REQUEST, 2053), (PLAYER_ARENA_REFRESH_LIST_REQUEST, 2054));

KV_MESSAGE_CLASS(PlayerArenaMsgNotify, "game.net.arena.PlayerArenaMsgNotify",
                 CommandCodePlayerArena::PLAYER_ARENA_MSG_NOTIFY,
                 (std::vector<std::shared_ptr<WarMsg>>, arenaMsgs, "array(game.arena.WarMsg)"));

KV_MESSAGE_CLASS(
    PlayerArenaListNotify, "game.net.arena.PlayerArenaListNotify", CommandCodePlayerArena::PLAYER_ARENA_LIST_NOTIFY,
    (std::vector<std::shared_ptr<RemotePlayerInfo>>, challengeList, "array(game.remotePlayer.RemotePlayerInfo)"),
    (std::vector<std::shared_ptr<RemotePlayerInfo>>, topList, "array(game.remotePlayer.RemotePlayerInfo)"));

KV_MESSAGE_CLASS(PlayerArenaRankNotify, "game.net.arena.PlayerArenaRankNotify",
                 CommandCodePlayerArena::PLAYER_ARENA_RANK_NOTIFY, (std::int32_t, arenaRanking, "int"),
                 (std::int32_t, arenaAwardRanking, "int"), (std::int32_t, nextGettime, "int"));

KV_MESSAGE_CLASS(PlayerArenaGetAwardRequest, "game.net.arena.PlayerArenaGetAwardRequest",
                 CommandCodePlayerArena::PLAYER_ARENA_GET_AWARD_REQUEST);

KV_MESSAGE_CLASS(PlayerArenaBuyTimesRequest, "game.net.arena.PlayerArenaBuyTimesRequest",
                 CommandCodePlayerArena::PLAYER_ARENA_BUY_TIMES_REQUEST);

KV_MESSAGE_CLASS(PlayerArenaAttackRequest, "game.net.arena.PlayerArenaAttackRequest",
                 CommandCodePlayerArena::PLAYER_ARENA_ATTACK_REQUEST, (std::string, playerId, "string"),
                 (std::uint32_t, arenaRank, "ushort"), (bool, isRobot, "boolean"), (bool, isSpend, "boolean"));

KV_MESSAGE_CLASS(PlayerArenaRefreshListRequest, "game.net.arena.PlayerArenaRefreshListRequest",
                 CommandCodePlayerArena::PLAYER_ARENA_REFRESH_LIST_REQUEST);

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& arenaMessageClasses();
void registerArenaMessages(CommandSet& commands);

} // namespace kv::net::messages
