#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/rank.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.rank package.
namespace kv::net::messages {

// Command codes of the game.net.rank module.
struct CommandCodeRanking {
    static constexpr std::int32_t RANKING_LIST_VIEW_REQUEST = 6465;
    static constexpr std::int32_t RANKING_LIST_VIEW_ANSWER = 6466;
    static constexpr std::int32_t SELF_RANK_INFO_NOTIFY = 6467;

    static constexpr std::array<CommandCodeEntry, 3> entries()
    {
        return {{
            {"RANKING_LIST_VIEW_REQUEST", RANKING_LIST_VIEW_REQUEST},
            {"RANKING_LIST_VIEW_ANSWER", RANKING_LIST_VIEW_ANSWER},
            {"SELF_RANK_INFO_NOTIFY", SELF_RANK_INFO_NOTIFY},
        }};
    }
};

class RankingListViewRequest : public DIYCommand {
public:
    std::int32_t rankingListType = 0;
    KV_MESSAGE(RankingListViewRequest, "game.net.rank.RankingListViewRequest",
               CommandCodeRanking::RANKING_LIST_VIEW_REQUEST, KV_FIELD(rankingListType, "byte"))
    KV_ANCHOR(RankingListViewRequest)
};

class RankingListViewAnswer : public DIYCommand {
public:
    std::int32_t rankingListType = 0;
    std::int32_t selfRank = 0;
    std::vector<std::shared_ptr<RankingInfo>> rankingList;
    std::shared_ptr<RankingInfo> selfRankInfo;
    KV_MESSAGE(RankingListViewAnswer, "game.net.rank.RankingListViewAnswer",
               CommandCodeRanking::RANKING_LIST_VIEW_ANSWER, KV_FIELD(rankingListType, "byte"),
               KV_FIELD(selfRank, "byte"), KV_FIELD(rankingList, "array(game.rank.RankingInfo)"),
               KV_FIELD(selfRankInfo, "game.rank.RankingInfo"))
    KV_ANCHOR(RankingListViewAnswer)
};

class SelfRankInfoNotify : public DIYCommand {
public:
    KeyedMap<std::int32_t> selfRankInfo;
    KV_MESSAGE(SelfRankInfoNotify, "game.net.rank.SelfRankInfoNotify", CommandCodeRanking::SELF_RANK_INFO_NOTIFY,
               KV_FIELD(selfRankInfo, "map(int,int)"))
    KV_ANCHOR(SelfRankInfoNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& rankMessageClasses();
void registerRankMessages(CommandSet& commands);

} // namespace kv::net::messages
