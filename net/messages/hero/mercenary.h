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
KV_COMMAND_CODES(CommandCodeMercenary, "game.net.mercenary", (MERCENARY_CHECK_NOTIFY, 1537),
                 (FIGHT_MERCENARY_REQ, 1538), (FIGHT_MERCENARY_NOTIFY, 1539), (UPGRADE_MERCENARY_REQ, 1553),
                 (UPGRADE_MERCENARY_RANK_REQ, 1554), (UPGRADE_MERCENARY_STAR_REQ, 1555),
                 (UPGRADE_MERCENARY_STAR_ANSWER, 1556), (UPGRADE_DEAR_REQ, 1557), (MERCENARY_FIT_REQ, 1558),
                 (MERCENARY_FIT_ANSWER, 1559), (MERCENARY_ATTR_INT_CHANGE_NOTIFY, 1568),
                 (PLAYER_LEARN_MERCENARY_SKILL_REQUEST, 1569), (MERCENARY_FIT_SCORE_REQUEST, 1570),
                 (MERCENARY_FIT_SCORE_ANSWER, 1571), (RESOLVE_MERCENARY_REQUEST, 1573),
                 (MERC_COPY_CHALLENGE_REQUEST, 1575), (MERC_COPY_BUY_TIMES_REQUEST, 1576),
                 (MERC_COPY_CHECK_NOTIFY, 1584), (MERCENARY_VIEW_REQUEST, 1585), (MERCENARY_VIEW_ANSWER, 1586));

class MercenaryCheckNotify : public DIYCommand {
    KV_MESSAGE(MercenaryCheckNotify, "game.net.mercenary.MercenaryCheckNotify",
               CommandCodeMercenary::MERCENARY_CHECK_NOTIFY,
               (std::vector<std::shared_ptr<MercenaryInfo>>, mercenaryList, "array(game.mercenary.MercenaryInfo)"))
    KV_ANCHOR(MercenaryCheckNotify)
};

class FightMercenaryNotify : public DIYCommand {
    KV_MESSAGE(FightMercenaryNotify, "game.net.mercenary.FightMercenaryNotify",
               CommandCodeMercenary::FIGHT_MERCENARY_NOTIFY,
               (std::vector<std::string>, fightMercenary, "array(string)"))
    KV_ANCHOR(FightMercenaryNotify)
};

class MercenaryUpgradeReq : public DIYCommand {
    KV_MESSAGE(MercenaryUpgradeReq, "game.net.mercenary.MercenaryUpgradeReq",
               CommandCodeMercenary::UPGRADE_MERCENARY_REQ, (std::string, mercenaryId, "string"))
    KV_ANCHOR(MercenaryUpgradeReq)
};

class MercenaryUpgradeRankReq : public DIYCommand {
    KV_MESSAGE(MercenaryUpgradeRankReq, "game.net.mercenary.MercenaryUpgradeRankReq",
               CommandCodeMercenary::UPGRADE_MERCENARY_RANK_REQ, (std::string, mercenaryId, "string"))
    KV_ANCHOR(MercenaryUpgradeRankReq)
};

class MercenaryUpgradeStarReq : public DIYCommand {
    KV_MESSAGE(MercenaryUpgradeStarReq, "game.net.mercenary.MercenaryUpgradeStarReq",
               CommandCodeMercenary::UPGRADE_MERCENARY_STAR_REQ, (std::string, mercenaryId, "string"))
    KV_ANCHOR(MercenaryUpgradeStarReq)
};

class MercenaryUpgradeStarAnswer : public DIYCommand {
    KV_MESSAGE(MercenaryUpgradeStarAnswer, "game.net.mercenary.MercenaryUpgradeStarAnswer",
               CommandCodeMercenary::UPGRADE_MERCENARY_STAR_ANSWER, (std::string, mercenaryId, "string"),
               (std::shared_ptr<MercenaryInfo>, oldInfo, "game.mercenary.MercenaryInfo"))
    KV_ANCHOR(MercenaryUpgradeStarAnswer)
};

class MercenaryFitRequest : public DIYCommand {
    KV_MESSAGE(MercenaryFitRequest, "game.net.mercenary.MercenaryFitRequest", CommandCodeMercenary::MERCENARY_FIT_REQ,
               (std::string, mercenaryId, "string"), (std::uint32_t, fitItemBagIndex, "ushort"))
    KV_ANCHOR(MercenaryFitRequest)
};

class MercenaryFitAnswer : public DIYCommand {
    KV_MESSAGE(MercenaryFitAnswer, "game.net.mercenary.MercenaryFitAnswer", CommandCodeMercenary::MERCENARY_FIT_ANSWER,
               (bool, isDone, "boolean"), (double, newGrow, "float"), (std::uint32_t, fitType, "ubyte"),
               (std::string, fittedMercId, "string"))
    KV_ANCHOR(MercenaryFitAnswer)
};

class MercenaryAttrIntChangeNotify : public DIYCommand {
    KV_MESSAGE(MercenaryAttrIntChangeNotify, "game.net.mercenary.MercenaryAttrIntChangeNotify",
               CommandCodeMercenary::MERCENARY_ATTR_INT_CHANGE_NOTIFY, (std::string, mId, "string"),
               (std::int32_t, attr, "byte"), (std::int32_t, valueChanged, "int"), (std::int32_t, valueCurrent, "int"))
    KV_ANCHOR(MercenaryAttrIntChangeNotify)
};

class PlayerLearnMercenarySkillRequest : public DIYCommand {
    KV_MESSAGE(PlayerLearnMercenarySkillRequest, "game.net.mercenary.PlayerLearnMercenarySkillRequest",
               CommandCodeMercenary::PLAYER_LEARN_MERCENARY_SKILL_REQUEST, (std::string, skillCode, "string"),
               (std::string, mercenaryId, "string"))
    KV_ANCHOR(PlayerLearnMercenarySkillRequest)
};

class MercenaryFitScoreRequest : public DIYCommand {
    KV_MESSAGE(MercenaryFitScoreRequest, "game.net.mercenary.MercenaryFitScoreRequest",
               CommandCodeMercenary::MERCENARY_FIT_SCORE_REQUEST, (std::string, mercenaryId, "string"))
    KV_ANCHOR(MercenaryFitScoreRequest)
};

class MercenaryFitScoreAnswer : public DIYCommand {
    KV_MESSAGE(MercenaryFitScoreAnswer, "game.net.mercenary.MercenaryFitScoreAnswer",
               CommandCodeMercenary::MERCENARY_FIT_SCORE_ANSWER, (std::int32_t, score, "int"))
    KV_ANCHOR(MercenaryFitScoreAnswer)
};

class ResolveMercenaryRequest : public DIYCommand {
    KV_MESSAGE(ResolveMercenaryRequest, "game.net.mercenary.ResolveMercenaryRequest",
               CommandCodeMercenary::RESOLVE_MERCENARY_REQUEST, (std::vector<std::int32_t>, bagIndexList, "array(int)"))
    KV_ANCHOR(ResolveMercenaryRequest)
};

class MercCopyChallengeRequest : public DIYCommand {
    KV_MESSAGE(MercCopyChallengeRequest, "game.net.mercenary.MercCopyChallengeRequest",
               CommandCodeMercenary::MERC_COPY_CHALLENGE_REQUEST, (std::uint32_t, copyCode, "ushort"),
               (bool, isClear, "boolean"))
    KV_ANCHOR(MercCopyChallengeRequest)
};

class MerCopyBuyTimesRequest : public DIYCommand {
    KV_MESSAGE(MerCopyBuyTimesRequest, "game.net.mercenary.MerCopyBuyTimesRequest",
               CommandCodeMercenary::MERC_COPY_BUY_TIMES_REQUEST, (std::uint32_t, copyCode, "ushort"))
    KV_ANCHOR(MerCopyBuyTimesRequest)
};

class MercCopyCheckNotify : public DIYCommand {
    KV_MESSAGE(MercCopyCheckNotify, "game.net.mercenary.MercCopyCheckNotify",
               CommandCodeMercenary::MERC_COPY_CHECK_NOTIFY,
               (std::vector<std::shared_ptr<MercCopyRecord>>, records, "array(game.mercenaryCopy.MercCopyRecord)"))
    KV_ANCHOR(MercCopyCheckNotify)
};

class MercenaryViewRequest : public DIYCommand {
    KV_MESSAGE(MercenaryViewRequest, "game.net.mercenary.MercenaryViewRequest",
               CommandCodeMercenary::MERCENARY_VIEW_REQUEST, (std::string, playerId, "string"),
               (std::uint32_t, mercenaryType, "ubyte"))
    KV_ANCHOR(MercenaryViewRequest)
};

class MercenaryViewAnswer : public DIYCommand {
    KV_MESSAGE(MercenaryViewAnswer, "game.net.mercenary.MercenaryViewAnswer",
               CommandCodeMercenary::MERCENARY_VIEW_ANSWER, (std::string, playerId, "string"),
               (std::shared_ptr<MercenaryInfo>, info, "game.mercenary.MercenaryInfo"))
    KV_ANCHOR(MercenaryViewAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& mercenaryMessageClasses();
void registerMercenaryMessages(CommandSet& commands);

} // namespace kv::net::messages
