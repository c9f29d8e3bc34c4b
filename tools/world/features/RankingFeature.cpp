#include "tools/world/features/RankingFeature.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "base/JSONUtil.h"
#include "net/messages/mail/rank.h"
#include "net/messages/records/rank.h"

namespace kv::world {

using namespace net::messages;

namespace {

constexpr std::int32_t ROLE_LEVEL = 0, GOLD = 1, ARENA = 2;

using Row = std::shared_ptr<RankingInfo>;

std::int32_t maxSize(WorldPlayer& player)
{
    rapidjson::Document numbers;
    if (!readContentTable(player.content(), "numberSetting.inf", numbers))
        return 0;
    return std::max(0, base::JSONUtil::getInt(&numbers, {"rankingSetting", "maxRankingSize"}));
}

// Every ranked row of the kind, best first.
std::vector<Row> listOf(WorldPlayer& player, std::int32_t kind)
{
    std::vector<Row> rows;
    if (kind == ARENA) {
        player.store().each("SELECT rank, player_id, name, level, head FROM arena_ladder WHERE rank > 0 ORDER BY rank",
                            {}, [&rows](const WorldStore::Row& r) {
                                auto row = std::make_shared<RankingInfo>();
                                row->intValue = static_cast<std::int32_t>(r.integer(0));
                                row->objectId = r.text(1);
                                row->name = r.text(2);
                                row->level = static_cast<std::int32_t>(r.integer(3));
                                row->headIndex = static_cast<std::int32_t>(r.integer(4));
                                rows.push_back(std::move(row));
                            });
        return rows;
    }
    if (kind != ROLE_LEVEL && kind != GOLD)
        return rows;
    std::vector<std::string> ids;
    player.store().each("SELECT player_id FROM players ORDER BY player_id", {},
                        [&ids](const WorldStore::Row& r) { ids.push_back(r.text(0)); });
    for (const std::string& id : ids) {
        const auto other = player.other(id);
        if (!other)
            continue;
        auto row = std::make_shared<RankingInfo>();
        row->objectId = other->info.playerId;
        row->name = other->info.playerName;
        row->level = static_cast<std::int32_t>(other->info.level);
        row->headIndex = other->info.currHeadIndex;
        row->intValue = kind == GOLD ? other->info.gold : static_cast<std::int32_t>(other->info.level);
        rows.push_back(std::move(row));
    }
    // Ties keep the directory's order: the same standing on every request.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a->intValue > b->intValue; });
    return rows;
}

std::int32_t placeOf(const std::vector<Row>& rows, const std::string& playerId)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->objectId == playerId)
            return static_cast<std::int32_t>(i) + 1;
    return 0;
}

void sendSelfRanks(WorldPlayer& player)
{
    SelfRankInfoNotify notify;
    for (const std::int32_t kind : {ROLE_LEVEL, GOLD, ARENA})
        if (const std::int32_t place = placeOf(listOf(player, kind), player.playerId()); place > 0)
            notify.selfRankInfo.set(std::to_string(kind), place);
    player.send(notify);
}

} // namespace

std::vector<net::CommandClass> RankingFeature::requests() const
{
    return {net::CommandClass::of<RankingListViewRequest>()};
}

void RankingFeature::enterWorld(WorldPlayer& player) { sendSelfRanks(player); }

void RankingFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const auto* ask = dynamic_cast<const RankingListViewRequest*>(&request);
    if (!ask)
        return;
    const std::vector<Row> rows = listOf(player, ask->rankingListType);
    RankingListViewAnswer answer;
    answer.rankingListType = ask->rankingListType;
    const auto top = static_cast<std::size_t>(maxSize(player));
    answer.rankingList.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min(top, rows.size())));
    const std::int32_t place = placeOf(rows, player.playerId());
    answer.selfRank = place <= MAX_SELF_RANK ? place : 0;
    if (place > 0)
        answer.selfRankInfo = rows[static_cast<std::size_t>(place - 1)];
    player.send(answer);
    sendSelfRanks(player);
}

} // namespace kv::world
