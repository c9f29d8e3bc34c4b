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

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.player package.
namespace kv::net::messages {

// Command codes of the game.net.player module.
struct CommandCodePlayer {
    static constexpr std::int32_t PLAYER_ENTER_WORLD_REQ = 257;
    static constexpr std::int32_t PLAYER_ENTER_WORLD_ANW = 258;
    static constexpr std::int32_t PLAYER_LEVEL_UP_NOTIFY = 260;
    static constexpr std::int32_t GOLD_CHECK_NOTIFY = 261;
    static constexpr std::int32_t EXP_CHECK_NOTIFY = 262;
    static constexpr std::int32_t SP_CHECK_NOTIFY = 263;
    static constexpr std::int32_t PLAYER_ATTRIBUTE_CHECK_NOTIFY = 273;
    static constexpr std::int32_t PLAYER_ATTRIBUTE_POINT_CHECK_NOTIFY = 276;
    static constexpr std::int32_t PLAYER_ATTRIBUTE_POINT_SET_REQ = 277;
    static constexpr std::int32_t PLAYER_ATTRIBUTE_POINT_RESET_REQ = 278;
    static constexpr std::int32_t PLAYER_EQUIP_CHECK_NOTIFY = 289;
    static constexpr std::int32_t PLAYER_EQUIP_UPGRADE_REQUEST = 290;
    static constexpr std::int32_t PLAYER_LEARNED_SKILL_NOTIFY = 352;
    static constexpr std::int32_t PLAYER_LEARNED_SKILLS_CHECK_NOTIFY = 353;
    static constexpr std::int32_t PLAYER_SKILL_UPGRADE_REQUEST = 354;
    static constexpr std::int32_t PLAYER_SKILL_EXP_NOTIFY = 355;
    static constexpr std::int32_t PLAYER_LEARNED_TALENT_NOTIFY = 368;
    static constexpr std::int32_t PLAYER_LEARNED_TALENTS_CHECK_NOTIFY = 369;
    static constexpr std::int32_t PLAYER_TALENT_UPGRADE_REQUEST = 370;
    static constexpr std::int32_t PLAYER_TALENT_EXP_NOTIFY = 371;
    static constexpr std::int32_t COIN_CHECK_NOTIFY = 384;
    static constexpr std::int32_t PLAYER_MONEY_CHANGE_NOTIFY = 385;
    static constexpr std::int32_t PLAYER_LEADER_CHANGE_NOTIFY = 265;
    static constexpr std::int32_t PLAYER_COUNTER_CHECK_NOTIFY = 1280;
    static constexpr std::int32_t PLAYER_BUY_SP_REQUEST = 1281;
    static constexpr std::int32_t PLAYER_RECYCLE_SP_REQUEST = 1282;
    static constexpr std::int32_t PLAYER_FETCH_SP_REQUEST = 1283;
    static constexpr std::int32_t PLAYER_FETCH_SP_ANSWER = 1284;
    static constexpr std::int32_t PLAYER_BUY_MATCH_SP_REQUEST = 1285;
    static constexpr std::int32_t CHANGE_HEAD_ICON_REQUEST = 400;
    static constexpr std::int32_t CHANGE_HEAD_ICON_NOTIFY = 401;
    static constexpr std::int32_t PLAYER_SCORE_CHANGE_NOTIFY = 264;
    static constexpr std::int32_t SERVER_TIME_NOTIFY = 1328;
    static constexpr std::int32_t PLAYER_COUNTDOWN_CHECK_NOTIFY = 1333;
    static constexpr std::int32_t PLAYER_VIEW_REMOTE_REQUEST = 581;
    static constexpr std::int32_t PLAYER_VIEW_REMOTE_ANSWER = 582;
    static constexpr std::int32_t EQUIPMENT_UP_RANK_ANSWER = 1077;
    static constexpr std::int32_t PLAYER_VIP_CHECK_NOTIFY = 691;
    static constexpr std::int32_t PLAYER_DO_CLIENT_MACRO_NOTIFY = 304;
    static constexpr std::int32_t WORLD_CLIENT_SAVE_CONFIG_REQ = 50;

    static constexpr std::array<CommandCodeEntry, 40> entries()
    {
        return {{
            {"PLAYER_ENTER_WORLD_REQ", PLAYER_ENTER_WORLD_REQ},
            {"PLAYER_ENTER_WORLD_ANW", PLAYER_ENTER_WORLD_ANW},
            {"PLAYER_LEVEL_UP_NOTIFY", PLAYER_LEVEL_UP_NOTIFY},
            {"GOLD_CHECK_NOTIFY", GOLD_CHECK_NOTIFY},
            {"EXP_CHECK_NOTIFY", EXP_CHECK_NOTIFY},
            {"SP_CHECK_NOTIFY", SP_CHECK_NOTIFY},
            {"PLAYER_ATTRIBUTE_CHECK_NOTIFY", PLAYER_ATTRIBUTE_CHECK_NOTIFY},
            {"PLAYER_ATTRIBUTE_POINT_CHECK_NOTIFY", PLAYER_ATTRIBUTE_POINT_CHECK_NOTIFY},
            {"PLAYER_ATTRIBUTE_POINT_SET_REQ", PLAYER_ATTRIBUTE_POINT_SET_REQ},
            {"PLAYER_ATTRIBUTE_POINT_RESET_REQ", PLAYER_ATTRIBUTE_POINT_RESET_REQ},
            {"PLAYER_EQUIP_CHECK_NOTIFY", PLAYER_EQUIP_CHECK_NOTIFY},
            {"PLAYER_EQUIP_UPGRADE_REQUEST", PLAYER_EQUIP_UPGRADE_REQUEST},
            {"PLAYER_LEARNED_SKILL_NOTIFY", PLAYER_LEARNED_SKILL_NOTIFY},
            {"PLAYER_LEARNED_SKILLS_CHECK_NOTIFY", PLAYER_LEARNED_SKILLS_CHECK_NOTIFY},
            {"PLAYER_SKILL_UPGRADE_REQUEST", PLAYER_SKILL_UPGRADE_REQUEST},
            {"PLAYER_SKILL_EXP_NOTIFY", PLAYER_SKILL_EXP_NOTIFY},
            {"PLAYER_LEARNED_TALENT_NOTIFY", PLAYER_LEARNED_TALENT_NOTIFY},
            {"PLAYER_LEARNED_TALENTS_CHECK_NOTIFY", PLAYER_LEARNED_TALENTS_CHECK_NOTIFY},
            {"PLAYER_TALENT_UPGRADE_REQUEST", PLAYER_TALENT_UPGRADE_REQUEST},
            {"PLAYER_TALENT_EXP_NOTIFY", PLAYER_TALENT_EXP_NOTIFY},
            {"COIN_CHECK_NOTIFY", COIN_CHECK_NOTIFY},
            {"PLAYER_MONEY_CHANGE_NOTIFY", PLAYER_MONEY_CHANGE_NOTIFY},
            {"PLAYER_LEADER_CHANGE_NOTIFY", PLAYER_LEADER_CHANGE_NOTIFY},
            {"PLAYER_COUNTER_CHECK_NOTIFY", PLAYER_COUNTER_CHECK_NOTIFY},
            {"PLAYER_BUY_SP_REQUEST", PLAYER_BUY_SP_REQUEST},
            {"PLAYER_RECYCLE_SP_REQUEST", PLAYER_RECYCLE_SP_REQUEST},
            {"PLAYER_FETCH_SP_REQUEST", PLAYER_FETCH_SP_REQUEST},
            {"PLAYER_FETCH_SP_ANSWER", PLAYER_FETCH_SP_ANSWER},
            {"PLAYER_BUY_MATCH_SP_REQUEST", PLAYER_BUY_MATCH_SP_REQUEST},
            {"CHANGE_HEAD_ICON_REQUEST", CHANGE_HEAD_ICON_REQUEST},
            {"CHANGE_HEAD_ICON_NOTIFY", CHANGE_HEAD_ICON_NOTIFY},
            {"PLAYER_SCORE_CHANGE_NOTIFY", PLAYER_SCORE_CHANGE_NOTIFY},
            {"SERVER_TIME_NOTIFY", SERVER_TIME_NOTIFY},
            {"PLAYER_COUNTDOWN_CHECK_NOTIFY", PLAYER_COUNTDOWN_CHECK_NOTIFY},
            {"PLAYER_VIEW_REMOTE_REQUEST", PLAYER_VIEW_REMOTE_REQUEST},
            {"PLAYER_VIEW_REMOTE_ANSWER", PLAYER_VIEW_REMOTE_ANSWER},
            {"EQUIPMENT_UP_RANK_ANSWER", EQUIPMENT_UP_RANK_ANSWER},
            {"PLAYER_VIP_CHECK_NOTIFY", PLAYER_VIP_CHECK_NOTIFY},
            {"PLAYER_DO_CLIENT_MACRO_NOTIFY", PLAYER_DO_CLIENT_MACRO_NOTIFY},
            {"WORLD_CLIENT_SAVE_CONFIG_REQ", WORLD_CLIENT_SAVE_CONFIG_REQ},
        }};
    }
};

class WorldClientSaveConfigRequest : public DIYCommand {
public:
    std::string config;
    KV_MESSAGE(WorldClientSaveConfigRequest, "game.net.player.WorldClientSaveConfigRequest",
               CommandCodePlayer::WORLD_CLIENT_SAVE_CONFIG_REQ, KV_FIELD(config, "string"))
    KV_ANCHOR(WorldClientSaveConfigRequest)
};

class EnterWorldRequest : public DIYCommand {
public:
    KV_MESSAGE(EnterWorldRequest, "game.net.player.EnterWorldRequest", CommandCodePlayer::PLAYER_ENTER_WORLD_REQ)
    KV_ANCHOR(EnterWorldRequest)
};

class EnterWorldAnswer : public DIYCommand {
public:
    std::shared_ptr<LocalPlayerInfo> playerInfo;
    std::string failureReason;
    std::string clientConfig;
    KV_MESSAGE(EnterWorldAnswer, "game.net.player.EnterWorldAnswer", CommandCodePlayer::PLAYER_ENTER_WORLD_ANW,
               KV_FIELD(playerInfo, "game.player.LocalPlayerInfo"), KV_FIELD(failureReason, "string"),
               KV_FIELD(clientConfig, "string"))
    KV_ANCHOR(EnterWorldAnswer)
};

class PlayerLevelUpNotify : public DIYCommand {
public:
    std::uint32_t newLevel = 0;
    KV_MESSAGE(PlayerLevelUpNotify, "game.net.player.PlayerLevelUpNotify", CommandCodePlayer::PLAYER_LEVEL_UP_NOTIFY,
               KV_FIELD(newLevel, "ubyte"))
    KV_ANCHOR(PlayerLevelUpNotify)
};

class PlayerGoldCheckNotify : public DIYCommand {
public:
    std::int32_t gold = 0;
    std::int32_t goldChange = 0;
    KV_MESSAGE(PlayerGoldCheckNotify, "game.net.player.PlayerGoldCheckNotify", CommandCodePlayer::GOLD_CHECK_NOTIFY,
               KV_FIELD(gold, "int"), KV_FIELD(goldChange, "int"))
    KV_ANCHOR(PlayerGoldCheckNotify)
};

class PlayerExpCheckNotify : public DIYCommand {
public:
    std::int32_t exp = 0;
    std::int32_t expChange = 0;
    KV_MESSAGE(PlayerExpCheckNotify, "game.net.player.PlayerExpCheckNotify", CommandCodePlayer::EXP_CHECK_NOTIFY,
               KV_FIELD(exp, "int"), KV_FIELD(expChange, "int"))
    KV_ANCHOR(PlayerExpCheckNotify)
};

class PlayerSpCheckNotify : public DIYCommand {
public:
    std::uint32_t sp = 0;
    std::uint32_t maxSP = 0;
    std::int32_t spChange = 0;
    std::uint32_t spInSlot = 0;
    KV_MESSAGE(PlayerSpCheckNotify, "game.net.player.PlayerSpCheckNotify", CommandCodePlayer::SP_CHECK_NOTIFY,
               KV_FIELD(sp, "ushort"), KV_FIELD(maxSP, "ushort"), KV_FIELD(spChange, "short"),
               KV_FIELD(spInSlot, "ushort"))
    KV_ANCHOR(PlayerSpCheckNotify)
};

class PlayerScoreChangeNotify : public DIYCommand {
public:
    std::int32_t totalScore = 0;
    std::int32_t changeScore = 0;
    std::int32_t equipScore = 0;
    std::int32_t weaponScore = 0;
    std::int32_t soulScore = 0;
    std::int32_t mercenaryScore = 0;
    KV_MESSAGE(PlayerScoreChangeNotify, "game.net.player.PlayerScoreChangeNotify",
               CommandCodePlayer::PLAYER_SCORE_CHANGE_NOTIFY, KV_FIELD(totalScore, "int"), KV_FIELD(changeScore, "int"),
               KV_FIELD(equipScore, "int"), KV_FIELD(weaponScore, "int"), KV_FIELD(soulScore, "int"),
               KV_FIELD(mercenaryScore, "int"))
    KV_ANCHOR(PlayerScoreChangeNotify)
};

class PlayerLeaderChangeNotify : public DIYCommand {
public:
    std::string leaderMerId;
    KV_MESSAGE(PlayerLeaderChangeNotify, "game.net.player.PlayerLeaderChangeNotify",
               CommandCodePlayer::PLAYER_LEADER_CHANGE_NOTIFY, KV_FIELD(leaderMerId, "string"))
    KV_ANCHOR(PlayerLeaderChangeNotify)
};

class PlayerAttributeCheckNotify : public DIYCommand {
public:
    KeyedMap<std::int32_t> attrMap;
    KV_MESSAGE(PlayerAttributeCheckNotify, "game.net.player.PlayerAttributeCheckNotify",
               CommandCodePlayer::PLAYER_ATTRIBUTE_CHECK_NOTIFY, KV_FIELD(attrMap, "map(ubyte,int)"))
    KV_ANCHOR(PlayerAttributeCheckNotify)
};

class PlayerAttributePointCheckNotify : public DIYCommand {
public:
    std::uint32_t strength = 0;
    std::uint32_t vitality = 0;
    std::uint32_t wisdom = 0;
    std::uint32_t agility = 0;
    std::uint32_t freePoint = 0;
    KV_MESSAGE(PlayerAttributePointCheckNotify, "game.net.player.PlayerAttributePointCheckNotify",
               CommandCodePlayer::PLAYER_ATTRIBUTE_POINT_CHECK_NOTIFY, KV_FIELD(strength, "ushort"),
               KV_FIELD(vitality, "ushort"), KV_FIELD(wisdom, "ushort"), KV_FIELD(agility, "ushort"),
               KV_FIELD(freePoint, "ushort"))
    KV_ANCHOR(PlayerAttributePointCheckNotify)
};

class PlayerAttributePointSetReq : public DIYCommand {
public:
    std::uint32_t strength = 0;
    std::uint32_t vitality = 0;
    std::uint32_t wisdom = 0;
    std::uint32_t agility = 0;
    KV_MESSAGE(PlayerAttributePointSetReq, "game.net.player.PlayerAttributePointSetReq",
               CommandCodePlayer::PLAYER_ATTRIBUTE_POINT_SET_REQ, KV_FIELD(strength, "ushort"),
               KV_FIELD(vitality, "ushort"), KV_FIELD(wisdom, "ushort"), KV_FIELD(agility, "ushort"))
    KV_ANCHOR(PlayerAttributePointSetReq)
};

class PlayerAttributePointResetReq : public DIYCommand {
public:
    KV_MESSAGE(PlayerAttributePointResetReq, "game.net.player.PlayerAttributePointResetReq",
               CommandCodePlayer::PLAYER_ATTRIBUTE_POINT_RESET_REQ)
    KV_ANCHOR(PlayerAttributePointResetReq)
};

class PlayerEquipCheckNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<EquipmentItemInfo>> equips;
    KV_MESSAGE(PlayerEquipCheckNotify, "game.net.player.PlayerEquipCheckNotify",
               CommandCodePlayer::PLAYER_EQUIP_CHECK_NOTIFY, KV_FIELD(equips, "array(game.equip.EquipmentItemInfo)"))
    KV_ANCHOR(PlayerEquipCheckNotify)
};

class PlayerDoClientMacroNotify : public DIYCommand {
public:
    std::vector<std::string> macroList;
    KV_MESSAGE(PlayerDoClientMacroNotify, "game.net.player.PlayerDoClientMacroNotify",
               CommandCodePlayer::PLAYER_DO_CLIENT_MACRO_NOTIFY, KV_FIELD(macroList, "array(string)"))
    KV_ANCHOR(PlayerDoClientMacroNotify)
};

class PlayerLearnedSkillNotify : public DIYCommand {
public:
    std::string skillCode;
    std::uint32_t skillLevel = 0;
    std::uint32_t skillExp = 0;
    KV_MESSAGE(PlayerLearnedSkillNotify, "game.net.player.PlayerLearnedSkillNotify",
               CommandCodePlayer::PLAYER_LEARNED_SKILL_NOTIFY, KV_FIELD(skillCode, "string"),
               KV_FIELD(skillLevel, "ubyte"), KV_FIELD(skillExp, "ubyte"))
    KV_ANCHOR(PlayerLearnedSkillNotify)
};

class PlayerLearnedSkillsCheckNotify : public DIYCommand {
public:
    KeyedMap<std::uint32_t> learnedSkills;
    KeyedMap<std::uint32_t> skillExps;
    KV_MESSAGE(PlayerLearnedSkillsCheckNotify, "game.net.player.PlayerLearnedSkillsCheckNotify",
               CommandCodePlayer::PLAYER_LEARNED_SKILLS_CHECK_NOTIFY, KV_FIELD(learnedSkills, "map(string,ubyte)"),
               KV_FIELD(skillExps, "map(string,ubyte)"))
    KV_ANCHOR(PlayerLearnedSkillsCheckNotify)
};

class PlayerMoneyChangeNotify : public DIYCommand {
public:
    std::int32_t moneyChanged = 0;
    std::int32_t moneyCurrent = 0;
    KV_MESSAGE(PlayerMoneyChangeNotify, "game.net.player.PlayerMoneyChangeNotify",
               CommandCodePlayer::PLAYER_MONEY_CHANGE_NOTIFY, KV_FIELD(moneyChanged, "int"),
               KV_FIELD(moneyCurrent, "int"))
    KV_ANCHOR(PlayerMoneyChangeNotify)
};

class ChangeHeadIconRequest : public DIYCommand {
public:
    std::int32_t headIndex = 0;
    std::string headRes;
    KV_MESSAGE(ChangeHeadIconRequest, "game.net.player.ChangeHeadIconRequest",
               CommandCodePlayer::CHANGE_HEAD_ICON_REQUEST, KV_FIELD(headIndex, "byte"), KV_FIELD(headRes, "string"))
    KV_ANCHOR(ChangeHeadIconRequest)
};

class ChangeHeadIconNotify : public DIYCommand {
public:
    std::int32_t currHeadIndex = 0;
    std::string headRes;
    KV_MESSAGE(ChangeHeadIconNotify, "game.net.player.ChangeHeadIconNotify", CommandCodePlayer::CHANGE_HEAD_ICON_NOTIFY,
               KV_FIELD(currHeadIndex, "byte"), KV_FIELD(headRes, "string"))
    KV_ANCHOR(ChangeHeadIconNotify)
};

class PlayerViewRemoteRequest : public DIYCommand {
public:
    std::int32_t viewType = 0;
    std::string remotePlayerId;
    KV_MESSAGE(PlayerViewRemoteRequest, "game.net.player.PlayerViewRemoteRequest",
               CommandCodePlayer::PLAYER_VIEW_REMOTE_REQUEST, KV_FIELD(viewType, "byte"),
               KV_FIELD(remotePlayerId, "string"))
    KV_ANCHOR(PlayerViewRemoteRequest)
};

class PlayerViewRemoteAnswer : public DIYCommand {
public:
    std::uint32_t viewType = 0;
    std::shared_ptr<RemotePlayerViewInfo> remotePlayerInfo;
    KV_MESSAGE(PlayerViewRemoteAnswer, "game.net.player.PlayerViewRemoteAnswer",
               CommandCodePlayer::PLAYER_VIEW_REMOTE_ANSWER, KV_FIELD(viewType, "ubyte"),
               KV_FIELD(remotePlayerInfo, "game.player.RemotePlayerViewInfo"))
    KV_ANCHOR(PlayerViewRemoteAnswer)
};

class PlayerVipCheckNotify : public DIYCommand {
public:
    std::uint32_t vipLevel = 0;
    KV_MESSAGE(PlayerVipCheckNotify, "game.net.player.PlayerVipCheckNotify", CommandCodePlayer::PLAYER_VIP_CHECK_NOTIFY,
               KV_FIELD(vipLevel, "ubyte"))
    KV_ANCHOR(PlayerVipCheckNotify)
};

class EquipmentUpRankAnswer : public DIYCommand {
public:
    std::string ownerId;
    std::uint32_t ownerType = 0;
    bool isSuccess = false;
    KV_MESSAGE(EquipmentUpRankAnswer, "game.net.player.EquipmentUpRankAnswer",
               CommandCodePlayer::EQUIPMENT_UP_RANK_ANSWER, KV_FIELD(ownerId, "string"), KV_FIELD(ownerType, "ubyte"),
               KV_FIELD(isSuccess, "boolean"))
    KV_ANCHOR(EquipmentUpRankAnswer)
};

class PlayerCounterCheckNotify : public DIYCommand {
public:
    bool isCheckAll = false;
    std::vector<std::shared_ptr<PeriodCounterItemInfo>> counterItems;
    KV_MESSAGE(PlayerCounterCheckNotify, "game.net.player.PlayerCounterCheckNotify",
               CommandCodePlayer::PLAYER_COUNTER_CHECK_NOTIFY, KV_FIELD(isCheckAll, "boolean"),
               KV_FIELD(counterItems, "array(game.counter.PeriodCounterItemInfo)"))
    KV_ANCHOR(PlayerCounterCheckNotify)
};

class PlayerBuySpRequest : public DIYCommand {
public:
    KV_MESSAGE(PlayerBuySpRequest, "game.net.player.PlayerBuySpRequest", CommandCodePlayer::PLAYER_BUY_SP_REQUEST)
    KV_ANCHOR(PlayerBuySpRequest)
};

class PlayerRecycleSpRequest : public DIYCommand {
public:
    KV_MESSAGE(PlayerRecycleSpRequest, "game.net.player.PlayerRecycleSpRequest",
               CommandCodePlayer::PLAYER_RECYCLE_SP_REQUEST)
    KV_ANCHOR(PlayerRecycleSpRequest)
};

class PlayerFetchSpRequest : public DIYCommand {
public:
    KV_MESSAGE(PlayerFetchSpRequest, "game.net.player.PlayerFetchSpRequest", CommandCodePlayer::PLAYER_FETCH_SP_REQUEST)
    KV_ANCHOR(PlayerFetchSpRequest)
};

class PlayerFetchSpAnswer : public DIYCommand {
public:
    std::string lastFetchTime;
    std::uint32_t fetchedSp = 0;
    KV_MESSAGE(PlayerFetchSpAnswer, "game.net.player.PlayerFetchSpAnswer", CommandCodePlayer::PLAYER_FETCH_SP_ANSWER,
               KV_FIELD(lastFetchTime, "string"), KV_FIELD(fetchedSp, "ushort"))
    KV_ANCHOR(PlayerFetchSpAnswer)
};

class PlayerBuyMatchSpRequest : public DIYCommand {
public:
    KV_MESSAGE(PlayerBuyMatchSpRequest, "game.net.player.PlayerBuyMatchSpRequest",
               CommandCodePlayer::PLAYER_BUY_MATCH_SP_REQUEST)
    KV_ANCHOR(PlayerBuyMatchSpRequest)
};

class ServerTimeNotify : public DIYCommand {
public:
    std::int32_t time = 0;
    KV_MESSAGE(ServerTimeNotify, "game.net.player.ServerTimeNotify", CommandCodePlayer::SERVER_TIME_NOTIFY,
               KV_FIELD(time, "int"))
    KV_ANCHOR(ServerTimeNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& playerMessageClasses();
void registerPlayerMessages(CommandSet& commands);

} // namespace kv::net::messages
