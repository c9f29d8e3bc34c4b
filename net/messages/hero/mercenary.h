#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/mercenaryCopy.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.mercenary package.
namespace kv::net::messages {

// Command codes of the game.net.mercenary module.
struct CommandCodeMercenary {
    static constexpr std::int32_t MERCENARY_CHECK_NOTIFY = 1537;
    static constexpr std::int32_t FIGHT_MERCENARY_REQ = 1538;
    static constexpr std::int32_t FIGHT_MERCENARY_NOTIFY = 1539;
    static constexpr std::int32_t UPGRADE_MERCENARY_REQ = 1553;
    static constexpr std::int32_t UPGRADE_MERCENARY_RANK_REQ = 1554;
    static constexpr std::int32_t UPGRADE_MERCENARY_STAR_REQ = 1555;
    static constexpr std::int32_t UPGRADE_MERCENARY_STAR_ANSWER = 1556;
    static constexpr std::int32_t UPGRADE_DEAR_REQ = 1557;
    static constexpr std::int32_t MERCENARY_FIT_REQ = 1558;
    static constexpr std::int32_t MERCENARY_FIT_ANSWER = 1559;
    static constexpr std::int32_t MERCENARY_ATTR_INT_CHANGE_NOTIFY = 1568;
    static constexpr std::int32_t PLAYER_LEARN_MERCENARY_SKILL_REQUEST = 1569;
    static constexpr std::int32_t MERCENARY_FIT_SCORE_REQUEST = 1570;
    static constexpr std::int32_t MERCENARY_FIT_SCORE_ANSWER = 1571;
    static constexpr std::int32_t RESOLVE_MERCENARY_REQUEST = 1573;
    static constexpr std::int32_t MERC_COPY_CHALLENGE_REQUEST = 1575;
    static constexpr std::int32_t MERC_COPY_BUY_TIMES_REQUEST = 1576;
    static constexpr std::int32_t MERC_COPY_CHECK_NOTIFY = 1584;
    static constexpr std::int32_t MERCENARY_VIEW_REQUEST = 1585;
    static constexpr std::int32_t MERCENARY_VIEW_ANSWER = 1586;

    static constexpr std::array<CommandCodeEntry, 20> entries()
    {
        return {{
            {"MERCENARY_CHECK_NOTIFY", MERCENARY_CHECK_NOTIFY},
            {"FIGHT_MERCENARY_REQ", FIGHT_MERCENARY_REQ},
            {"FIGHT_MERCENARY_NOTIFY", FIGHT_MERCENARY_NOTIFY},
            {"UPGRADE_MERCENARY_REQ", UPGRADE_MERCENARY_REQ},
            {"UPGRADE_MERCENARY_RANK_REQ", UPGRADE_MERCENARY_RANK_REQ},
            {"UPGRADE_MERCENARY_STAR_REQ", UPGRADE_MERCENARY_STAR_REQ},
            {"UPGRADE_MERCENARY_STAR_ANSWER", UPGRADE_MERCENARY_STAR_ANSWER},
            {"UPGRADE_DEAR_REQ", UPGRADE_DEAR_REQ},
            {"MERCENARY_FIT_REQ", MERCENARY_FIT_REQ},
            {"MERCENARY_FIT_ANSWER", MERCENARY_FIT_ANSWER},
            {"MERCENARY_ATTR_INT_CHANGE_NOTIFY", MERCENARY_ATTR_INT_CHANGE_NOTIFY},
            {"PLAYER_LEARN_MERCENARY_SKILL_REQUEST", PLAYER_LEARN_MERCENARY_SKILL_REQUEST},
            {"MERCENARY_FIT_SCORE_REQUEST", MERCENARY_FIT_SCORE_REQUEST},
            {"MERCENARY_FIT_SCORE_ANSWER", MERCENARY_FIT_SCORE_ANSWER},
            {"RESOLVE_MERCENARY_REQUEST", RESOLVE_MERCENARY_REQUEST},
            {"MERC_COPY_CHALLENGE_REQUEST", MERC_COPY_CHALLENGE_REQUEST},
            {"MERC_COPY_BUY_TIMES_REQUEST", MERC_COPY_BUY_TIMES_REQUEST},
            {"MERC_COPY_CHECK_NOTIFY", MERC_COPY_CHECK_NOTIFY},
            {"MERCENARY_VIEW_REQUEST", MERCENARY_VIEW_REQUEST},
            {"MERCENARY_VIEW_ANSWER", MERCENARY_VIEW_ANSWER},
        }};
    }
};

class MercenaryCheckNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<MercenaryInfo>> mercenaryList;
    KV_MESSAGE(MercenaryCheckNotify, "game.net.mercenary.MercenaryCheckNotify",
               CommandCodeMercenary::MERCENARY_CHECK_NOTIFY,
               KV_FIELD(mercenaryList, "array(game.mercenary.MercenaryInfo)"))
    KV_ANCHOR(MercenaryCheckNotify)
};

class FightMercenaryNotify : public DIYCommand {
public:
    std::vector<std::string> fightMercenary;
    KV_MESSAGE(FightMercenaryNotify, "game.net.mercenary.FightMercenaryNotify",
               CommandCodeMercenary::FIGHT_MERCENARY_NOTIFY, KV_FIELD(fightMercenary, "array(string)"))
    KV_ANCHOR(FightMercenaryNotify)
};

class MercenaryUpgradeReq : public DIYCommand {
public:
    std::string mercenaryId;
    KV_MESSAGE(MercenaryUpgradeReq, "game.net.mercenary.MercenaryUpgradeReq",
               CommandCodeMercenary::UPGRADE_MERCENARY_REQ, KV_FIELD(mercenaryId, "string"))
    KV_ANCHOR(MercenaryUpgradeReq)
};

class MercenaryUpgradeRankReq : public DIYCommand {
public:
    std::string mercenaryId;
    KV_MESSAGE(MercenaryUpgradeRankReq, "game.net.mercenary.MercenaryUpgradeRankReq",
               CommandCodeMercenary::UPGRADE_MERCENARY_RANK_REQ, KV_FIELD(mercenaryId, "string"))
    KV_ANCHOR(MercenaryUpgradeRankReq)
};

class MercenaryUpgradeStarReq : public DIYCommand {
public:
    std::string mercenaryId;
    KV_MESSAGE(MercenaryUpgradeStarReq, "game.net.mercenary.MercenaryUpgradeStarReq",
               CommandCodeMercenary::UPGRADE_MERCENARY_STAR_REQ, KV_FIELD(mercenaryId, "string"))
    KV_ANCHOR(MercenaryUpgradeStarReq)
};

class MercenaryUpgradeStarAnswer : public DIYCommand {
public:
    std::string mercenaryId;
    std::shared_ptr<MercenaryInfo> oldInfo;
    KV_MESSAGE(MercenaryUpgradeStarAnswer, "game.net.mercenary.MercenaryUpgradeStarAnswer",
               CommandCodeMercenary::UPGRADE_MERCENARY_STAR_ANSWER, KV_FIELD(mercenaryId, "string"),
               KV_FIELD(oldInfo, "game.mercenary.MercenaryInfo"))
    KV_ANCHOR(MercenaryUpgradeStarAnswer)
};

class MercenaryFitRequest : public DIYCommand {
public:
    std::string mercenaryId;
    std::uint32_t fitItemBagIndex = 0;
    KV_MESSAGE(MercenaryFitRequest, "game.net.mercenary.MercenaryFitRequest", CommandCodeMercenary::MERCENARY_FIT_REQ,
               KV_FIELD(mercenaryId, "string"), KV_FIELD(fitItemBagIndex, "ushort"))
    KV_ANCHOR(MercenaryFitRequest)
};

class MercenaryFitAnswer : public DIYCommand {
public:
    bool isDone = false;
    double newGrow = 0;
    std::uint32_t fitType = 0;
    std::string fittedMercId;
    KV_MESSAGE(MercenaryFitAnswer, "game.net.mercenary.MercenaryFitAnswer", CommandCodeMercenary::MERCENARY_FIT_ANSWER,
               KV_FIELD(isDone, "boolean"), KV_FIELD(newGrow, "float"), KV_FIELD(fitType, "ubyte"),
               KV_FIELD(fittedMercId, "string"))
    KV_ANCHOR(MercenaryFitAnswer)
};

class MercenaryAttrIntChangeNotify : public DIYCommand {
public:
    std::string mId;
    std::int32_t attr = 0;
    std::int32_t valueChanged = 0;
    std::int32_t valueCurrent = 0;
    KV_MESSAGE(MercenaryAttrIntChangeNotify, "game.net.mercenary.MercenaryAttrIntChangeNotify",
               CommandCodeMercenary::MERCENARY_ATTR_INT_CHANGE_NOTIFY, KV_FIELD(mId, "string"), KV_FIELD(attr, "byte"),
               KV_FIELD(valueChanged, "int"), KV_FIELD(valueCurrent, "int"))
    KV_ANCHOR(MercenaryAttrIntChangeNotify)
};

class PlayerLearnMercenarySkillRequest : public DIYCommand {
public:
    std::string skillCode;
    std::string mercenaryId;
    KV_MESSAGE(PlayerLearnMercenarySkillRequest, "game.net.mercenary.PlayerLearnMercenarySkillRequest",
               CommandCodeMercenary::PLAYER_LEARN_MERCENARY_SKILL_REQUEST, KV_FIELD(skillCode, "string"),
               KV_FIELD(mercenaryId, "string"))
    KV_ANCHOR(PlayerLearnMercenarySkillRequest)
};

class MercenaryFitScoreRequest : public DIYCommand {
public:
    std::string mercenaryId;
    KV_MESSAGE(MercenaryFitScoreRequest, "game.net.mercenary.MercenaryFitScoreRequest",
               CommandCodeMercenary::MERCENARY_FIT_SCORE_REQUEST, KV_FIELD(mercenaryId, "string"))
    KV_ANCHOR(MercenaryFitScoreRequest)
};

class MercenaryFitScoreAnswer : public DIYCommand {
public:
    std::int32_t score = 0;
    KV_MESSAGE(MercenaryFitScoreAnswer, "game.net.mercenary.MercenaryFitScoreAnswer",
               CommandCodeMercenary::MERCENARY_FIT_SCORE_ANSWER, KV_FIELD(score, "int"))
    KV_ANCHOR(MercenaryFitScoreAnswer)
};

class ResolveMercenaryRequest : public DIYCommand {
public:
    std::vector<std::int32_t> bagIndexList;
    KV_MESSAGE(ResolveMercenaryRequest, "game.net.mercenary.ResolveMercenaryRequest",
               CommandCodeMercenary::RESOLVE_MERCENARY_REQUEST, KV_FIELD(bagIndexList, "array(int)"))
    KV_ANCHOR(ResolveMercenaryRequest)
};

class MercCopyChallengeRequest : public DIYCommand {
public:
    std::uint32_t copyCode = 0;
    bool isClear = false;
    KV_MESSAGE(MercCopyChallengeRequest, "game.net.mercenary.MercCopyChallengeRequest",
               CommandCodeMercenary::MERC_COPY_CHALLENGE_REQUEST, KV_FIELD(copyCode, "ushort"),
               KV_FIELD(isClear, "boolean"))
    KV_ANCHOR(MercCopyChallengeRequest)
};

class MerCopyBuyTimesRequest : public DIYCommand {
public:
    std::uint32_t copyCode = 0;
    KV_MESSAGE(MerCopyBuyTimesRequest, "game.net.mercenary.MerCopyBuyTimesRequest",
               CommandCodeMercenary::MERC_COPY_BUY_TIMES_REQUEST, KV_FIELD(copyCode, "ushort"))
    KV_ANCHOR(MerCopyBuyTimesRequest)
};

class MercCopyCheckNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<MercCopyRecord>> records;
    KV_MESSAGE(MercCopyCheckNotify, "game.net.mercenary.MercCopyCheckNotify",
               CommandCodeMercenary::MERC_COPY_CHECK_NOTIFY,
               KV_FIELD(records, "array(game.mercenaryCopy.MercCopyRecord)"))
    KV_ANCHOR(MercCopyCheckNotify)
};

class MercenaryViewRequest : public DIYCommand {
public:
    std::string playerId;
    std::uint32_t mercenaryType = 0;
    KV_MESSAGE(MercenaryViewRequest, "game.net.mercenary.MercenaryViewRequest",
               CommandCodeMercenary::MERCENARY_VIEW_REQUEST, KV_FIELD(playerId, "string"),
               KV_FIELD(mercenaryType, "ubyte"))
    KV_ANCHOR(MercenaryViewRequest)
};

class MercenaryViewAnswer : public DIYCommand {
public:
    std::string playerId;
    std::shared_ptr<MercenaryInfo> info;
    KV_MESSAGE(MercenaryViewAnswer, "game.net.mercenary.MercenaryViewAnswer",
               CommandCodeMercenary::MERCENARY_VIEW_ANSWER, KV_FIELD(playerId, "string"),
               KV_FIELD(info, "game.mercenary.MercenaryInfo"))
    KV_ANCHOR(MercenaryViewAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& mercenaryMessageClasses();
void registerMercenaryMessages(CommandSet& commands);

} // namespace kv::net::messages
