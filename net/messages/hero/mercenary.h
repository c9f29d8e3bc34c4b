/*
 * Declares the mercenary messages, their command codes and the functions that list and register
 * them. Each message ties a wire name and a code to a list of fields, and the larger payloads are
 * shared pointers to MercenaryInfo and MercCopyRecord from the records headers. The codes run from
 * 1537 to 1586 with gaps, and FIGHT_MERCENARY_REQ and UPGRADE_DEAR_REQ have no message class here,
 * so a code in the enum does not imply a class.
 */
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

KV_MESSAGE_CLASS(MercenaryCheckNotify, "game.net.mercenary.MercenaryCheckNotify",
                 CommandCodeMercenary::MERCENARY_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<MercenaryInfo>>, mercenaryList, "array(game.mercenary.MercenaryInfo)"));

// Carries plain strings, where MercenaryCheckNotify carries whole records.
KV_MESSAGE_CLASS(FightMercenaryNotify, "game.net.mercenary.FightMercenaryNotify",
                 CommandCodeMercenary::FIGHT_MERCENARY_NOTIFY,
                 (std::vector<std::string>, fightMercenary, "array(string)"));

// This and the next two requests have the same single field, so the command code is what tells
// them apart; pairing a class with another's code would still compile.
KV_MESSAGE_CLASS(MercenaryUpgradeReq, "game.net.mercenary.MercenaryUpgradeReq",
                 CommandCodeMercenary::UPGRADE_MERCENARY_REQ, (std::string, mercenaryId, "string"));

KV_MESSAGE_CLASS(MercenaryUpgradeRankReq, "game.net.mercenary.MercenaryUpgradeRankReq",
                 CommandCodeMercenary::UPGRADE_MERCENARY_RANK_REQ, (std::string, mercenaryId, "string"));

KV_MESSAGE_CLASS(MercenaryUpgradeStarReq, "game.net.mercenary.MercenaryUpgradeStarReq",
                 CommandCodeMercenary::UPGRADE_MERCENARY_STAR_REQ, (std::string, mercenaryId, "string"));

// oldInfo is the one record in this answer, so a receiver that wants the state after the upgrade
// has to take it from elsewhere.
KV_MESSAGE_CLASS(MercenaryUpgradeStarAnswer, "game.net.mercenary.MercenaryUpgradeStarAnswer",
                 CommandCodeMercenary::UPGRADE_MERCENARY_STAR_ANSWER, (std::string, mercenaryId, "string"),
                 (std::shared_ptr<MercenaryInfo>, oldInfo, "game.mercenary.MercenaryInfo"));

// The index travels as a ushort, so 65535 is the largest it can carry, although memory holds 32
// bits.
KV_MESSAGE_CLASS(MercenaryFitRequest, "game.net.mercenary.MercenaryFitRequest", CommandCodeMercenary::MERCENARY_FIT_REQ,
                 (std::string, mercenaryId, "string"), (std::uint32_t, fitItemBagIndex, "ushort"));

// newGrow is a double in memory under the wire type name float: each field entry states its C++
// type and its wire type separately, and both need checking when one is changed.
KV_MESSAGE_CLASS(MercenaryFitAnswer, "game.net.mercenary.MercenaryFitAnswer",
                 CommandCodeMercenary::MERCENARY_FIT_ANSWER, (bool, isDone, "boolean"), (double, newGrow, "float"),
                 (std::uint32_t, fitType, "ubyte"), (std::string, fittedMercId, "string"));

// attr is a signed byte on the wire, from -128 to 127, unlike the ubyte fields of other messages,
// which is why it is held in a signed integer.
KV_MESSAGE_CLASS(MercenaryAttrIntChangeNotify, "game.net.mercenary.MercenaryAttrIntChangeNotify",
                 CommandCodeMercenary::MERCENARY_ATTR_INT_CHANGE_NOTIFY, (std::string, mId, "string"),
                 (std::int32_t, attr, "byte"), (std::int32_t, valueChanged, "int"),
                 (std::int32_t, valueCurrent, "int"));

// skillCode comes before mercenaryId, and both are strings, so swapping them by mistake gives no
// compile error.
KV_MESSAGE_CLASS(PlayerLearnMercenarySkillRequest, "game.net.mercenary.PlayerLearnMercenarySkillRequest",
                 CommandCodeMercenary::PLAYER_LEARN_MERCENARY_SKILL_REQUEST, (std::string, skillCode, "string"),
                 (std::string, mercenaryId, "string"));

KV_MESSAGE_CLASS(MercenaryFitScoreRequest, "game.net.mercenary.MercenaryFitScoreRequest",
                 CommandCodeMercenary::MERCENARY_FIT_SCORE_REQUEST, (std::string, mercenaryId, "string"));

// Holds the score alone, without the mercenaryId of the request, so the receiver has to know which
// mercenary it asked about.
KV_MESSAGE_CLASS(MercenaryFitScoreAnswer, "game.net.mercenary.MercenaryFitScoreAnswer",
                 CommandCodeMercenary::MERCENARY_FIT_SCORE_ANSWER, (std::int32_t, score, "int"));

// Bag indexes are signed ints here but a ushort in MercenaryFitRequest, so the two messages do not
// accept the same range.
KV_MESSAGE_CLASS(ResolveMercenaryRequest, "game.net.mercenary.ResolveMercenaryRequest",
                 CommandCodeMercenary::RESOLVE_MERCENARY_REQUEST,
                 (std::vector<std::int32_t>, bagIndexList, "array(int)"));

KV_MESSAGE_CLASS(MercCopyChallengeRequest, "game.net.mercenary.MercCopyChallengeRequest",
                 CommandCodeMercenary::MERC_COPY_CHALLENGE_REQUEST, (std::uint32_t, copyCode, "ushort"),
                 (bool, isClear, "boolean"));

// The class name and its wire name are both spelled MerCopy, while the code and the neighbouring
// classes use Merc; a search for MercCopy misses this one.
KV_MESSAGE_CLASS(MerCopyBuyTimesRequest, "game.net.mercenary.MerCopyBuyTimesRequest",
                 CommandCodeMercenary::MERC_COPY_BUY_TIMES_REQUEST, (std::uint32_t, copyCode, "ushort"));

KV_MESSAGE_CLASS(MercCopyCheckNotify, "game.net.mercenary.MercCopyCheckNotify",
                 CommandCodeMercenary::MERC_COPY_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<MercCopyRecord>>, records, "array(game.mercenaryCopy.MercCopyRecord)"));

KV_MESSAGE_CLASS(MercenaryViewRequest, "game.net.mercenary.MercenaryViewRequest",
                 CommandCodeMercenary::MERCENARY_VIEW_REQUEST, (std::string, playerId, "string"),
                 (std::uint32_t, mercenaryType, "ubyte"));

// Returns the playerId of the request but has no mercenaryType field of its own. info is a shared
// pointer and can be null, so test it before use.
KV_MESSAGE_CLASS(MercenaryViewAnswer, "game.net.mercenary.MercenaryViewAnswer",
                 CommandCodeMercenary::MERCENARY_VIEW_ANSWER, (std::string, playerId, "string"),
                 (std::shared_ptr<MercenaryInfo>, info, "game.mercenary.MercenaryInfo"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& mercenaryMessageClasses();
void registerMercenaryMessages(CommandSet& commands);

} // namespace kv::net::messages
