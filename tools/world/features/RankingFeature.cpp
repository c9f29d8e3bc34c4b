#include "tools/world/features/RankingFeature.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "base/JSONUtil.h"
#include "base/LooseJson.h"
#include "net/messages/hero/battle.h"
#include "net/messages/mail/rank.h"
#include "net/messages/records/rank.h"
#include "tools/world/features/FriendFeature.h"

namespace kv::world {

using namespace net::messages;

namespace {

constexpr std::int32_t ROLE_LEVEL = 0, GOLD = 1, ARENA = 2, TOTAL_SCORE = 3, MERCENARY_SCORE = 4, MAX_HIT_COMBO = 5,
                       MAX_HIT_COMBO_DAMAGE = 6, FRIENDS_MADE = 7;
// The kinds the world ranks; society contributions have nothing kept to rank by.
constexpr std::array<std::int32_t, 8> kRanked{
    ROLE_LEVEL, GOLD, ARENA, TOTAL_SCORE, MERCENARY_SCORE, MAX_HIT_COMBO, MAX_HIT_COMBO_DAMAGE, FRIENDS_MADE};

// Each account's best battle: the most hits and the most damage of one chain, each the best of any battle.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS battle_combos(player_id TEXT PRIMARY KEY REFERENCES players(player_id), "
    "hits INTEGER NOT NULL DEFAULT 0, damage INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;";

using Row = std::shared_ptr<RankingInfo>;

std::int32_t maxSize(WorldPlayer& player)
{
    rapidjson::Document numbers;
    if (!readContentTable(player.content(), "numberSetting.inf", numbers))
        return 0;
    return std::max(0, base::JSONUtil::getInt(&numbers, {"rankingSetting", "maxRankingSize"}));
}

// The ranked value of one player in a kind over the directory, with the hero it names (hero score only).
std::int32_t valueOf(WorldPlayer& player, const WorldState::Player& who, std::int32_t kind, std::string& hero)
{
    switch (kind) {
    case GOLD:
        return who.info.gold;
    case TOTAL_SCORE:
        return FriendFeature::teamScoreOf(player, who);
    case MERCENARY_SCORE: {
        const FriendFeature::BestHero best = FriendFeature::bestHeroOf(player, who);
        hero = best.code;
        return best.score;
    }
    case FRIENDS_MADE:
        return FriendFeature::friendCountOf(player, who.info.playerId);
    case MAX_HIT_COMBO:
        return RankingFeature::combosOf(player, who.info.playerId).hits;
    case MAX_HIT_COMBO_DAMAGE:
        return RankingFeature::combosOf(player, who.info.playerId).damage;
    default:
        return static_cast<std::int32_t>(who.info.level);
    }
}

// The hero card that stands for each hero in the item tables (hero id to item code), for the hero list's icons.
std::map<std::string, std::string> heroCards(WorldPlayer& player)
{
    std::map<std::string, std::string> cards;
    rapidjson::Document items;
    if (!readContentTable(player.content(), "itemMercenary.inf", items) || !items.IsArray())
        return cards;
    for (const auto& item : items.GetArray()) {
        const std::string hero = base::JSONUtil::getStr(&item, {"properties", "mercenaryId"});
        const std::string code = base::JSONUtil::getStr(&item, {"code"});
        // A card named after its hero is the hero's own; any other card of it stands in until one is.
        if (!hero.empty() && !code.empty() && (code == hero || !cards.contains(hero)))
            cards[hero] = code;
    }
    return cards;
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
    if (std::find(kRanked.begin(), kRanked.end(), kind) == kRanked.end())
        return rows;
    std::vector<std::string> ids;
    player.store().each("SELECT player_id FROM players ORDER BY player_id", {},
                        [&ids](const WorldStore::Row& r) { ids.push_back(r.text(0)); });
    const std::map<std::string, std::string> cards =
        kind == MERCENARY_SCORE ? heroCards(player) : std::map<std::string, std::string>();
    for (const std::string& id : ids) {
        const auto other = id == player.playerId() ? std::optional(player.player()) : player.other(id);
        if (!other)
            continue;
        auto row = std::make_shared<RankingInfo>();
        row->objectId = other->info.playerId;
        row->name = other->info.playerName;
        row->level = static_cast<std::int32_t>(other->info.level);
        row->headIndex = other->info.currHeadIndex;
        row->intValue = valueOf(player, *other, kind, row->strValue);
        if (const auto card = cards.find(row->strValue); card != cards.end())
            row->strValue = card->second;
        // Nobody is ranked for nothing: a player without heroes, combos or friends is left out of those lists.
        if (row->intValue <= 0 && kind != ROLE_LEVEL && kind != GOLD)
            continue;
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

RankingFeature::Places placesOf(WorldPlayer& player)
{
    RankingFeature::Places places;
    for (const std::int32_t kind : kRanked)
        if (const std::int32_t place = placeOf(listOf(player, kind), player.playerId()); place > 0)
            places[kind] = place;
    return places;
}

} // namespace

std::vector<net::CommandClass> RankingFeature::requests() const
{
    return {net::CommandClass::of<RankingListViewRequest>()};
}

std::string_view RankingFeature::schema() const { return kSchema; }

RankingFeature::SkillHits RankingFeature::skillHits(const std::filesystem::path& content)
{
    SkillHits hits;
    rapidjson::Document skills;
    if (!readContentTable(content, "skillConfig.inf", skills) || !skills.IsArray())
        return hits;
    for (const auto& row : skills.GetArray()) {
        if (!row.IsObject())
            continue;
        if (std::string code = base::loose::textAt(row, "skillCode"); !code.empty())
            hits[std::move(code)] = base::loose::intAt(row, "hits");
    }
    return hits;
}

RankingFeature::Combo RankingFeature::comboOf(const PlayBattleNotify& battle, const SkillHits& hits)
{
    auto clamped = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    Combo best;
    std::int64_t chainHits = 0;
    std::int64_t chainDamage = 0;
    for (const auto& step : battle.battleInfo) {
        if (!step || step->battlePointType != BattlePointType::SKILL || !step->skillInfo)
            continue;
        const BattlePointSkillInfo& skill = *step->skillInfo;
        if (const auto found = hits.find(skill.skillCode); found != hits.end())
            chainHits += found->second;
        for (const auto& target : skill.targets)
            if (target)
                chainDamage += target->damageNumber;
        if (skill.junctionIndex < 0) {
            best.hits = std::max(best.hits, clamped(chainHits));
            best.damage = std::max(best.damage, clamped(chainDamage));
            chainHits = chainDamage = 0;
        }
    }
    return best;
}

void RankingFeature::keepCombos(WorldPlayer& player, std::string_view playerId, const PlayBattleNotify& battle)
{
    const Combo combo = comboOf(battle, skillHits(player.content()));
    if (combo.hits <= 0 && combo.damage <= 0)
        return;
    // Each number only rises: a weaker battle leaves the row as it is.
    try {
        player.store().run("INSERT INTO battle_combos(player_id, hits, damage) VALUES(?, ?, ?) "
                           "ON CONFLICT(player_id) DO UPDATE SET hits = max(hits, excluded.hits), "
                           "damage = max(damage, excluded.damage) "
                           "WHERE excluded.hits > hits OR excluded.damage > damage",
                           {playerId, std::int64_t{std::max(0, combo.hits)}, std::int64_t{std::max(0, combo.damage)}});
    } catch (const StoreError& e) {
        // A world without the rankings has no table for them; the battle itself stands.
        player.log(std::string("combos not kept: ") + e.what());
    }
}

RankingFeature::Combo RankingFeature::combosOf(WorldPlayer& player, std::string_view playerId)
{
    Combo kept;
    player.store().each(
        "SELECT hits, damage FROM battle_combos WHERE player_id = ?", {playerId}, [&kept](const WorldStore::Row& r) {
            kept.hits = static_cast<std::int32_t>(std::clamp<std::int64_t>(r.integer(0), 0, INT32_MAX));
            kept.damage = static_cast<std::int32_t>(std::clamp<std::int64_t>(r.integer(1), 0, INT32_MAX));
        });
    return kept;
}

void RankingFeature::sendPlaces(WorldPlayer& player, Places places)
{
    SelfRankInfoNotify notify;
    for (const auto& [kind, place] : places)
        notify.selfRankInfo.set(std::to_string(kind), place);
    player.send(notify);
    m_sent[player.playerId()] = std::move(places);
}

void RankingFeature::enterWorld(WorldPlayer& player) { sendPlaces(player, placesOf(player)); }

void RankingFeature::tick(WorldPlayer& player)
{
    // Another player's level, gold, heroes or friends move this one's places: told when they do. The lists go
    // over every account, so they are made again only after the store changed, once for all the players in the
    // world, not for each of them every second.
    const std::size_t commits = player.store().commits();
    if (commits != m_listedAt || m_lists.empty()) {
        m_lists.clear();
        for (const std::int32_t kind : kRanked)
            m_lists[kind] = listOf(player, kind);
        m_listedAt = commits;
    }
    Places places;
    for (const auto& [kind, rows] : m_lists)
        if (const std::int32_t place = placeOf(rows, player.playerId()); place > 0)
            places[kind] = place;
    const auto sent = m_sent.find(player.playerId());
    if (sent == m_sent.end() || sent->second != places)
        sendPlaces(player, std::move(places));
}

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
    sendPlaces(player, placesOf(player));
}

} // namespace kv::world
