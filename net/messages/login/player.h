#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/player.h"

// Messages of the game.net.player package.
namespace kv::net::messages {

// Command codes of the game.net.player module.
KV_COMMAND_CODES(CommandCodePlayer, "game.net.player", (PLAYER_ENTER_WORLD_REQ, 257), (PLAYER_ENTER_WORLD_ANW, 258),
                 (PLAYER_LEVEL_UP_NOTIFY, 260), (GOLD_CHECK_NOTIFY, 261), (EXP_CHECK_NOTIFY, 262),
                 (SP_CHECK_NOTIFY, 263), (PLAYER_ATTRIBUTE_CHECK_NOTIFY, 273),
                 (PLAYER_ATTRIBUTE_POINT_CHECK_NOTIFY, 276), (PLAYER_ATTRIBUTE_POINT_SET_REQ, 277),
                 (PLAYER_ATTRIBUTE_POINT_RESET_REQ, 278), (PLAYER_EQUIP_CHECK_NOTIFY, 289),
                 (PLAYER_EQUIP_UPGRADE_REQUEST, 290), (PLAYER_LEARNED_SKILL_NOTIFY, 352),
                 (PLAYER_LEARNED_SKILLS_CHECK_NOTIFY, 353), (PLAYER_SKILL_UPGRADE_REQUEST, 354),
                 (PLAYER_SKILL_EXP_NOTIFY, 355), (PLAYER_LEARNED_TALENT_NOTIFY, 368),
                 (PLAYER_LEARNED_TALENTS_CHECK_NOTIFY, 369), (PLAYER_TALENT_UPGRADE_REQUEST, 370),
                 (PLAYER_TALENT_EXP_NOTIFY, 371), (COIN_CHECK_NOTIFY, 384), (PLAYER_MONEY_CHANGE_NOTIFY, 385),
                 (PLAYER_LEADER_CHANGE_NOTIFY, 265), (PLAYER_COUNTER_CHECK_NOTIFY, 1280), (PLAYER_BUY_SP_REQUEST, 1281),
                 (PLAYER_RECYCLE_SP_REQUEST, 1282), (PLAYER_FETCH_SP_REQUEST, 1283), (PLAYER_FETCH_SP_ANSWER, 1284),
                 (PLAYER_BUY_MATCH_SP_REQUEST, 1285), (CHANGE_HEAD_ICON_REQUEST, 400), (CHANGE_HEAD_ICON_NOTIFY, 401),
                 (PLAYER_SCORE_CHANGE_NOTIFY, 264), (SERVER_TIME_NOTIFY, 1328), (PLAYER_COUNTDOWN_CHECK_NOTIFY, 1333),
                 (PLAYER_VIEW_REMOTE_REQUEST, 581), (PLAYER_VIEW_REMOTE_ANSWER, 582), (EQUIPMENT_UP_RANK_ANSWER, 1077),
                 (PLAYER_VIP_CHECK_NOTIFY, 691), (PLAYER_DO_CLIENT_MACRO_NOTIFY, 304),
                 (WORLD_CLIENT_SAVE_CONFIG_REQ, 50));

KV_MESSAGE_CLASS(WorldClientSaveConfigRequest, "game.net.player.WorldClientSaveConfigRequest",
                 CommandCodePlayer::WORLD_CLIENT_SAVE_CONFIG_REQ, (std::string, config, "string"));

KV_MESSAGE_CLASS(EnterWorldRequest, "game.net.player.EnterWorldRequest", CommandCodePlayer::PLAYER_ENTER_WORLD_REQ);

KV_MESSAGE_CLASS(EnterWorldAnswer, "game.net.player.EnterWorldAnswer", CommandCodePlayer::PLAYER_ENTER_WORLD_ANW,
                 (std::shared_ptr<LocalPlayerInfo>, playerInfo, "game.player.LocalPlayerInfo"),
                 (std::string, failureReason, "string"), (std::string, clientConfig, "string"));

KV_MESSAGE_CLASS(PlayerLevelUpNotify, "game.net.player.PlayerLevelUpNotify", CommandCodePlayer::PLAYER_LEVEL_UP_NOTIFY,
                 (std::uint32_t, newLevel, "ubyte"));

KV_MESSAGE_CLASS(PlayerGoldCheckNotify, "game.net.player.PlayerGoldCheckNotify", CommandCodePlayer::GOLD_CHECK_NOTIFY,
                 (std::int32_t, gold, "int"), (std::int32_t, goldChange, "int"));

KV_MESSAGE_CLASS(PlayerExpCheckNotify, "game.net.player.PlayerExpCheckNotify", CommandCodePlayer::EXP_CHECK_NOTIFY,
                 (std::int32_t, exp, "int"), (std::int32_t, expChange, "int"));

KV_MESSAGE_CLASS(PlayerSpCheckNotify, "game.net.player.PlayerSpCheckNotify", CommandCodePlayer::SP_CHECK_NOTIFY,
                 (std::uint32_t, sp, "ushort"), (std::uint32_t, maxSP, "ushort"), (std::int32_t, spChange, "short"),
                 (std::uint32_t, spInSlot, "ushort"));

KV_MESSAGE_CLASS(PlayerScoreChangeNotify, "game.net.player.PlayerScoreChangeNotify",
                 CommandCodePlayer::PLAYER_SCORE_CHANGE_NOTIFY, (std::int32_t, totalScore, "int"),
                 (std::int32_t, changeScore, "int"), (std::int32_t, equipScore, "int"),
                 (std::int32_t, weaponScore, "int"), (std::int32_t, soulScore, "int"),
                 (std::int32_t, mercenaryScore, "int"));

KV_MESSAGE_CLASS(PlayerLeaderChangeNotify, "game.net.player.PlayerLeaderChangeNotify",
                 CommandCodePlayer::PLAYER_LEADER_CHANGE_NOTIFY, (std::string, leaderMerId, "string"));

KV_MESSAGE_CLASS(PlayerAttributeCheckNotify, "game.net.player.PlayerAttributeCheckNotify",
                 CommandCodePlayer::PLAYER_ATTRIBUTE_CHECK_NOTIFY, (KeyedMap<std::int32_t>, attrMap, "map(ubyte,int)"));

KV_MESSAGE_CLASS(PlayerAttributePointCheckNotify, "game.net.player.PlayerAttributePointCheckNotify",
                 CommandCodePlayer::PLAYER_ATTRIBUTE_POINT_CHECK_NOTIFY, (std::uint32_t, strength, "ushort"),
                 (std::uint32_t, vitality, "ushort"), (std::uint32_t, wisdom, "ushort"),
                 (std::uint32_t, agility, "ushort"), (std::uint32_t, freePoint, "ushort"));

KV_MESSAGE_CLASS(PlayerAttributePointSetReq, "game.net.player.PlayerAttributePointSetReq",
                 CommandCodePlayer::PLAYER_ATTRIBUTE_POINT_SET_REQ, (std::uint32_t, strength, "ushort"),
                 (std::uint32_t, vitality, "ushort"), (std::uint32_t, wisdom, "ushort"),
                 (std::uint32_t, agility, "ushort"));

KV_MESSAGE_CLASS(PlayerAttributePointResetReq, "game.net.player.PlayerAttributePointResetReq",
                 CommandCodePlayer::PLAYER_ATTRIBUTE_POINT_RESET_REQ);

KV_MESSAGE_CLASS(PlayerEquipCheckNotify, "game.net.player.PlayerEquipCheckNotify",
                 CommandCodePlayer::PLAYER_EQUIP_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<EquipmentItemInfo>>, equips, "array(game.equip.EquipmentItemInfo)"));

KV_MESSAGE_CLASS(PlayerDoClientMacroNotify, "game.net.player.PlayerDoClientMacroNotify",
                 CommandCodePlayer::PLAYER_DO_CLIENT_MACRO_NOTIFY,
                 (std::vector<std::string>, macroList, "array(string)"));

KV_MESSAGE_CLASS(PlayerLearnedSkillNotify, "game.net.player.PlayerLearnedSkillNotify",
                 CommandCodePlayer::PLAYER_LEARNED_SKILL_NOTIFY, (std::string, skillCode, "string"),
                 (std::uint32_t, skillLevel, "ubyte"), (std::uint32_t, skillExp, "ubyte"));

KV_MESSAGE_CLASS(PlayerLearnedSkillsCheckNotify, "game.net.player.PlayerLearnedSkillsCheckNotify",
                 CommandCodePlayer::PLAYER_LEARNED_SKILLS_CHECK_NOTIFY,
                 (KeyedMap<std::uint32_t>, learnedSkills, "map(string,ubyte)"),
                 (KeyedMap<std::uint32_t>, skillExps, "map(string,ubyte)"));

KV_MESSAGE_CLASS(PlayerMoneyChangeNotify, "game.net.player.PlayerMoneyChangeNotify",
                 CommandCodePlayer::PLAYER_MONEY_CHANGE_NOTIFY, (std::int32_t, moneyChanged, "int"),
                 (std::int32_t, moneyCurrent, "int"));

KV_MESSAGE_CLASS(ChangeHeadIconRequest, "game.net.player.ChangeHeadIconRequest",
                 CommandCodePlayer::CHANGE_HEAD_ICON_REQUEST, (std::int32_t, headIndex, "byte"),
                 (std::string, headRes, "string"));

KV_MESSAGE_CLASS(ChangeHeadIconNotify, "game.net.player.ChangeHeadIconNotify",
                 CommandCodePlayer::CHANGE_HEAD_ICON_NOTIFY, (std::int32_t, currHeadIndex, "byte"),
                 (std::string, headRes, "string"));

KV_MESSAGE_CLASS(PlayerViewRemoteRequest, "game.net.player.PlayerViewRemoteRequest",
                 CommandCodePlayer::PLAYER_VIEW_REMOTE_REQUEST, (std::int32_t, viewType, "byte"),
                 (std::string, remotePlayerId, "string"));

KV_MESSAGE_CLASS(PlayerViewRemoteAnswer, "game.net.player.PlayerViewRemoteAnswer",
                 CommandCodePlayer::PLAYER_VIEW_REMOTE_ANSWER, (std::uint32_t, viewType, "ubyte"),
                 (std::shared_ptr<RemotePlayerViewInfo>, remotePlayerInfo, "game.player.RemotePlayerViewInfo"));

KV_MESSAGE_CLASS(PlayerVipCheckNotify, "game.net.player.PlayerVipCheckNotify",
                 CommandCodePlayer::PLAYER_VIP_CHECK_NOTIFY, (std::uint32_t, vipLevel, "ubyte"));

KV_MESSAGE_CLASS(EquipmentUpRankAnswer, "game.net.player.EquipmentUpRankAnswer",
                 CommandCodePlayer::EQUIPMENT_UP_RANK_ANSWER, (std::string, ownerId, "string"),
                 (std::uint32_t, ownerType, "ubyte"), (bool, isSuccess, "boolean"));

KV_MESSAGE_CLASS(PlayerCounterCheckNotify, "game.net.player.PlayerCounterCheckNotify",
                 CommandCodePlayer::PLAYER_COUNTER_CHECK_NOTIFY, (bool, isCheckAll, "boolean"),
                 (std::vector<std::shared_ptr<PeriodCounterItemInfo>>, counterItems,
                  "array(game.counter.PeriodCounterItemInfo)"));

KV_MESSAGE_CLASS(PlayerBuySpRequest, "game.net.player.PlayerBuySpRequest", CommandCodePlayer::PLAYER_BUY_SP_REQUEST);

KV_MESSAGE_CLASS(PlayerRecycleSpRequest, "game.net.player.PlayerRecycleSpRequest",
                 CommandCodePlayer::PLAYER_RECYCLE_SP_REQUEST);

KV_MESSAGE_CLASS(PlayerFetchSpRequest, "game.net.player.PlayerFetchSpRequest",
                 CommandCodePlayer::PLAYER_FETCH_SP_REQUEST);

KV_MESSAGE_CLASS(PlayerFetchSpAnswer, "game.net.player.PlayerFetchSpAnswer", CommandCodePlayer::PLAYER_FETCH_SP_ANSWER,
                 (std::string, lastFetchTime, "string"), (std::uint32_t, fetchedSp, "ushort"));

KV_MESSAGE_CLASS(PlayerBuyMatchSpRequest, "game.net.player.PlayerBuyMatchSpRequest",
                 CommandCodePlayer::PLAYER_BUY_MATCH_SP_REQUEST);

KV_MESSAGE_CLASS(ServerTimeNotify, "game.net.player.ServerTimeNotify", CommandCodePlayer::SERVER_TIME_NOTIFY,
                 (std::int32_t, time, "int"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& playerMessageClasses();
void registerPlayerMessages(CommandSet& commands);

} // namespace kv::net::messages
