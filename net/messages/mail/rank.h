#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/rank.h"

// Messages of the game.net.rank package.
namespace kv::net::messages {

// Command codes of the game.net.rank module.
KV_COMMAND_CODES(CommandCodeRanking, "game.net.rank", (RANKING_LIST_VIEW_REQUEST, 6465),
                 (RANKING_LIST_VIEW_ANSWER, 6466), (SELF_RANK_INFO_NOTIFY, 6467));

KV_MESSAGE_CLASS(RankingListViewRequest, "game.net.rank.RankingListViewRequest",
                 CommandCodeRanking::RANKING_LIST_VIEW_REQUEST, (std::int32_t, rankingListType, "byte"));

KV_MESSAGE_CLASS(RankingListViewAnswer, "game.net.rank.RankingListViewAnswer",
                 CommandCodeRanking::RANKING_LIST_VIEW_ANSWER, (std::int32_t, rankingListType, "byte"),
                 (std::int32_t, selfRank, "byte"),
                 (std::vector<std::shared_ptr<RankingInfo>>, rankingList, "array(game.rank.RankingInfo)"),
                 (std::shared_ptr<RankingInfo>, selfRankInfo, "game.rank.RankingInfo"));

class SelfRankInfoNotify : public DIYCommand {
    KV_MESSAGE(SelfRankInfoNotify, "game.net.rank.SelfRankInfoNotify", CommandCodeRanking::SELF_RANK_INFO_NOTIFY,
               (KeyedMap<std::int32_t>, selfRankInfo, "map(int,int)"))
    KV_ANCHOR(SelfRankInfoNotify)
    // The rankings a player has a place in: kinds 0 to 8.
    static constexpr std::size_t kRankingKinds = 9;
    // A new player's first notice names none; the one after their first battle may name every kind.
    void reserveRoom() { selfRankInfo.reserve(kRankingKinds); }
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& rankMessageClasses();
void registerRankMessages(CommandSet& commands);

} // namespace kv::net::messages
