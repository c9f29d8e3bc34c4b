#include "server/features/RankingFeature.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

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
#include "server/features/ArenaFeature.h"
#include "server/features/FormationFeature.h"
#include "server/features/FriendFeature.h"
#include "server/features/HeroRosterFeature.h"

namespace kv::world {

using namespace net::messages;

namespace {

constexpr std::int32_t ROLE_LEVEL = 0, GOLD = 1, ARENA = 2, TOTAL_SCORE = 3, MERCENARY_SCORE = 4, MAX_HIT_COMBO = 5,
                       MAX_HIT_COMBO_DAMAGE = 6, FRIENDS_MADE = 7;
// The kinds the world ranks; society contributions have nothing kept to rank by.
constexpr std::array<std::int32_t, 8> kRanked{
    ROLE_LEVEL, GOLD, ARENA, TOTAL_SCORE, MERCENARY_SCORE, MAX_HIT_COMBO, MAX_HIT_COMBO_DAMAGE, FRIENDS_MADE};

// The rows the lists rank by: the record (level, gold, name, head), the heroes and formation states (team power,
// best hero), friend links and the combos.
static_assert(HeroRosterFeature::NAME == "heroes" && FormationFeature::NAME == "formation");

// Each account's best battle: the most hits and the most damage of one chain, each the best of any battle.
constexpr std::string_view kCombos =
    "CREATE TABLE IF NOT EXISTS battle_combos(player_id TEXT PRIMARY KEY REFERENCES players(player_id), "
    "hits INTEGER NOT NULL DEFAULT 0, damage INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;";

// A write to a table the lists rank by marks the players whose rows it touched (NEW, OLD or both).
struct MarkingTrigger {
    std::string_view name;
    std::string_view event; // "INSERT", "UPDATE OF name, ..." or "DELETE"
    std::string_view table;
    // Which of the written rows must be a team row (the heroes' or the formation's among every feature's rows).
    enum class Team { Any, New, Old, NewOrOld } team;
    bool markNew;
    bool markOld;
};

using Team = MarkingTrigger::Team;
constexpr std::string_view kTeamRow = "feature IN ('heroes', 'formation')";
constexpr std::array<MarkingTrigger, 12> kMarkingTriggers{{
    {"ranking_player_added", "INSERT", "players", Team::Any, true, false},
    {"ranking_player_changed", "UPDATE OF name, level, record", "players", Team::Any, true, false},
    {"ranking_player_removed", "DELETE", "players", Team::Any, false, true},
    {"ranking_team_added", "INSERT", "feature_rows", Team::New, true, false},
    {"ranking_team_changed", "UPDATE", "feature_rows", Team::NewOrOld, true, true},
    {"ranking_team_removed", "DELETE", "feature_rows", Team::Old, false, true},
    {"ranking_friend_added", "INSERT", "friends", Team::Any, true, false},
    {"ranking_friend_changed", "UPDATE", "friends", Team::Any, true, true},
    {"ranking_friend_removed", "DELETE", "friends", Team::Any, false, true},
    {"ranking_combo_added", "INSERT", "battle_combos", Team::Any, true, false},
    {"ranking_combo_changed", "UPDATE", "battle_combos", Team::Any, true, true},
    {"ranking_combo_removed", "DELETE", "battle_combos", Team::Any, false, true},
}};

// Each account's ranked values as the lists last read them (v0..v7 by kind; the best hero's id), so a start
// reads these narrow rows instead of every account in full.
constexpr std::string_view kValues =
    "CREATE TABLE IF NOT EXISTS ranking_values(player_id TEXT PRIMARY KEY, name TEXT NOT NULL, level INTEGER NOT NULL, "
    "head INTEGER NOT NULL, hero TEXT NOT NULL, v0 INTEGER NOT NULL, v1 INTEGER NOT NULL, v2 INTEGER NOT NULL, "
    "v3 INTEGER NOT NULL, v4 INTEGER NOT NULL, v5 INTEGER NOT NULL, v6 INTEGER NOT NULL, v7 INTEGER NOT NULL) "
    "WITHOUT ROWID;";
static_assert(kRanked.size() == 8, "one column a kind");
// The meta row saying ranking_values holds every account (a store from before it was kept is read once whole).
constexpr std::string_view kValuesKept = "rankingValues";

// The combos' table, the kept values, then the marks of the players whose ranked rows changed since their values
// were kept: written by triggers in the transaction of the change that marks, so a change undone takes its mark
// back and one committed keeps it through a crash. A mark never conflicts: the conflict clause of the statement
// that fires a trigger (an upsert's) overrides the trigger's own.
const std::string& rankingSchema()
{
    static const std::string sql = [] {
        std::string out(kCombos);
        out += kValues;
        out += "CREATE TABLE IF NOT EXISTS ranking_moved(player_id TEXT PRIMARY KEY) WITHOUT ROWID;";
        const auto mark = [&out](std::string_view row) {
            out.append("INSERT INTO ranking_moved SELECT ").append(row).append(".player_id WHERE NOT EXISTS(");
            out.append("SELECT 1 FROM ranking_moved WHERE player_id = ").append(row).append(".player_id);");
        };
        for (const MarkingTrigger& trigger : kMarkingTriggers) {
            out.append("CREATE TRIGGER IF NOT EXISTS ").append(trigger.name);
            out.append(" AFTER ").append(trigger.event).append(" ON ").append(trigger.table);
            if (trigger.team == Team::New)
                out.append(" WHEN NEW.").append(kTeamRow);
            else if (trigger.team == Team::Old)
                out.append(" WHEN OLD.").append(kTeamRow);
            else if (trigger.team == Team::NewOrOld)
                out.append(" WHEN NEW.").append(kTeamRow).append(" OR OLD.").append(kTeamRow);
            out += " BEGIN ";
            if (trigger.markNew)
                mark("NEW");
            if (trigger.markOld)
                mark("OLD");
            out += " END;";
        }
        return out;
    }();
    return sql;
}

using Row = std::shared_ptr<RankingInfo>;

std::int32_t maxSize(WorldPlayer& player)
{
    const rapidjson::Document* numbers = contentTable(player.content(), "numberSetting.inf");
    if (!numbers)
        return 0;
    return std::max(0, base::JSONUtil::getInt(numbers, {"rankingSetting", "maxRankingSize"}));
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
    const rapidjson::Document* items = contentTable(player.content(), "itemMercenary.inf");
    if (!items || !items->IsArray())
        return cards;
    for (const auto& item : items->GetArray()) {
        const std::string hero = base::JSONUtil::getStr(&item, {"properties", "mercenaryId"});
        const std::string code = base::JSONUtil::getStr(&item, {"code"});
        // A card named after its hero is the hero's own; any other card of it stands in until one is.
        if (!hero.empty() && !code.empty() && (code == hero || !cards.contains(hero)))
            cards[hero] = code;
    }
    return cards;
}

// The arena's rows in ladder order.
std::vector<Row> ladderOf(WorldPlayer& player)
{
    std::vector<Row> rows;
    player.store().each("SELECT rank, player_id, name, level, head FROM arena_ladder WHERE rank > 0 ORDER BY rank", {},
                        [&rows](const WorldStore::Row& r) {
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

// The kinds ranked over the accounts (the arena has its ladder).
bool overAccounts(std::int32_t kind)
{
    return kind != ARENA && std::find(kRanked.begin(), kRanked.end(), kind) != kRanked.end();
}

// Nobody is ranked for nothing: a player without heroes, combos or friends is left out of those lists.
bool listed(std::int32_t kind, std::int32_t value) { return value > 0 || kind == ROLE_LEVEL || kind == GOLD; }

std::int32_t placeOf(const std::vector<Row>& rows, const std::string& playerId)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->objectId == playerId)
            return static_cast<std::int32_t>(i) + 1;
    return 0;
}

} // namespace

// Every account's ranked values, and each kind's order over them: best first, ties in the directory's order (the
// player ids'), so the standing is the same on every request.
struct RankingFeature::Standings {
    struct Entry {
        std::string name;
        std::int32_t level = 0;
        std::int32_t head = 0;
        std::array<std::int32_t, kRanked.size()> values{};
        // The best hero's card.
        std::string hero;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;
    struct Key {
        std::int32_t value;
        // The entry's own id: entries stay where they are while listed.
        const std::string* id;
    };
    struct Before {
        bool operator()(const Key& a, const Key& b) const
        {
            return a.value != b.value ? a.value > b.value : *a.id < *b.id;
        }
    };
    // Ordered with each node's count below it: a place is found in the logarithm of the accounts.
    using Order = __gnu_pbds::tree<Key, __gnu_pbds::null_type, Before, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

    std::size_t generation = 0;
    std::map<std::string, std::string> cards;
    Entries entries;
    std::array<Order, kRanked.size()> orders;

    void unlist(Entries::iterator it)
    {
        for (const std::int32_t kind : kRanked)
            if (overAccounts(kind) && listed(kind, it->second.values[kind]))
                orders[kind].erase(Key{it->second.values[kind], &it->first});
    }
    void list(Entries::iterator it)
    {
        for (const std::int32_t kind : kRanked)
            if (overAccounts(kind) && listed(kind, it->second.values[kind]))
                orders[kind].insert(Key{it->second.values[kind], &it->first});
    }
    std::string cardOf(const std::string& hero) const
    {
        const auto card = cards.find(hero);
        return card == cards.end() ? hero : card->second;
    }
    // Reads the player's ranked values again and keeps them; one the store no longer has leaves the lists.
    void read(WorldPlayer& player, const std::string& id)
    {
        auto it = entries.find(id);
        if (it != entries.end())
            unlist(it);
        const auto who = id == player.playerId() ? std::optional(player.player()) : player.other(id);
        if (!who) {
            if (it != entries.end())
                entries.erase(it);
            player.store().run("DELETE FROM ranking_values WHERE player_id = ?", {id});
            return;
        }
        if (it == entries.end())
            it = entries.emplace(id, Entry{}).first;
        Entry& entry = it->second;
        entry.name = who->info.playerName;
        entry.level = static_cast<std::int32_t>(who->info.level);
        entry.head = who->info.currHeadIndex;
        std::string hero;
        for (const std::int32_t kind : kRanked) {
            std::string named;
            entry.values[kind] = overAccounts(kind) ? valueOf(player, *who, kind, named) : 0;
            if (kind == MERCENARY_SCORE)
                hero = std::move(named);
        }
        entry.hero = cardOf(hero);
        const auto& v = entry.values;
        player.store().run("INSERT OR REPLACE INTO ranking_values VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {id, entry.name, std::int64_t{entry.level}, std::int64_t{entry.head}, hero,
                            std::int64_t{v[0]}, std::int64_t{v[1]}, std::int64_t{v[2]}, std::int64_t{v[3]},
                            std::int64_t{v[4]}, std::int64_t{v[5]}, std::int64_t{v[6]}, std::int64_t{v[7]}});
        list(it);
    }
    // The values kept of every account, as the last readings left them.
    void load(WorldStore& store)
    {
        store.each("SELECT player_id, name, level, head, hero, v0, v1, v2, v3, v4, v5, v6, v7 FROM ranking_values", {},
                   [this](const WorldStore::Row& r) {
                       const auto it = entries.emplace(r.text(0), Entry{}).first;
                       Entry& entry = it->second;
                       entry.name = r.text(1);
                       entry.level = static_cast<std::int32_t>(r.integer(2));
                       entry.head = static_cast<std::int32_t>(r.integer(3));
                       entry.hero = cardOf(r.text(4));
                       for (std::size_t kind = 0; kind < kRanked.size(); ++kind)
                           entry.values[kind] = static_cast<std::int32_t>(r.integer(5 + static_cast<int>(kind)));
                       list(it);
                   });
    }
    // The player's place in the kind (1 the first), 0 when not listed.
    std::int32_t placeOf(std::int32_t kind, std::string_view id) const
    {
        const auto it = entries.find(id);
        if (it == entries.end() || !listed(kind, it->second.values[kind]))
            return 0;
        return static_cast<std::int32_t>(orders[kind].order_of_key(Key{it->second.values[kind], &it->first})) + 1;
    }
    Row rowOf(std::int32_t kind, const Key& key) const
    {
        const Entry& entry = entries.find(*key.id)->second;
        auto row = std::make_shared<RankingInfo>();
        row->objectId = *key.id;
        row->name = entry.name;
        row->level = entry.level;
        row->headIndex = entry.head;
        row->intValue = key.value;
        if (kind == MERCENARY_SCORE)
            row->strValue = entry.hero;
        return row;
    }
};

RankingFeature::RankingFeature() = default;

RankingFeature::~RankingFeature() = default;

RankingFeature::Standings& RankingFeature::follow(WorldPlayer& player)
{
    WorldStore& store = player.store();
    if (!m_standings || m_standings->generation != store.generation()) {
        // The first look (at the start), a store opened again, or one that gave up a transaction (what was read
        // in it taken back): the kept values, then what moved since. A store from before the values were kept
        // has every account read once.
        store.scriptOnce(rankingSchema());
        auto standings = std::make_unique<Standings>();
        standings->generation = store.generation();
        standings->cards = heroCards(player);
        if (store.text("SELECT value FROM meta WHERE key = ?", {kValuesKept}).value_or("") == "1") {
            standings->load(store);
        } else if (store.integer("SELECT 1 FROM players LIMIT 1")) {
            store.run("DELETE FROM ranking_values");
            store.run("INSERT OR IGNORE INTO ranking_moved SELECT player_id FROM players");
        }
        m_standings = std::move(standings);
    }
    std::vector<std::string> moved;
    store.each("SELECT player_id FROM ranking_moved", {},
               [&moved](const WorldStore::Row& r) { moved.push_back(r.text(0)); });
    if (moved.empty())
        return *m_standings;
    try {
        for (const std::string& id : moved)
            m_standings->read(player, id);
    } catch (...) {
        // A player may be half read: the next look starts from the kept values again, and the marks, spent only
        // once every reading went through, bring the moved ones back.
        m_standings.reset();
        throw;
    }
    store.run("DELETE FROM ranking_moved");
    // The values kept stand for every account from now on (a new world says so with its first player's).
    store.run("INSERT OR REPLACE INTO meta VALUES(?, '1')", {kValuesKept});
    return *m_standings;
}

void RankingFeature::worldOpened(WorldPlayer& world) { follow(world); }

RankingFeature::Places RankingFeature::placesOf(WorldPlayer& player)
{
    const Standings& standings = follow(player);
    Places places;
    for (const std::int32_t kind : kRanked)
        if (const std::int32_t place = overAccounts(kind) ? standings.placeOf(kind, player.playerId()) : 0; place > 0)
            places[kind] = place;
    // The ladder's ranks run from 1 without a gap (a join takes the next one, a fight swaps two): a rank is the
    // place.
    if (const std::int32_t rank = ArenaFeature::rankOf(player, player.playerId()); rank > 0)
        places[ARENA] = rank;
    return places;
}

std::vector<net::CommandClass> RankingFeature::requests() const
{
    return {net::CommandClass::of<RankingListViewRequest>()};
}

std::string_view RankingFeature::schema() const { return rankingSchema(); }

RankingFeature::SkillHits RankingFeature::skillHits(const ContentFolder& content)
{
    SkillHits hits;
    const rapidjson::Document* skills = contentTable(content, "skillConfig.inf");
    if (!skills || !skills->IsArray())
        return hits;
    for (const auto& row : skills->GetArray()) {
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
    // Another player's level, gold, heroes or friends move this one's places: told when they do.
    Places places = placesOf(player);
    const auto sent = m_sent.find(player.playerId());
    if (sent == m_sent.end() || sent->second != places)
        sendPlaces(player, std::move(places));
}

void RankingFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const auto* ask = dynamic_cast<const RankingListViewRequest*>(&request);
    if (!ask)
        return;
    const std::int32_t kind = ask->rankingListType;
    RankingListViewAnswer answer;
    answer.rankingListType = kind;
    const auto top = static_cast<std::size_t>(maxSize(player));
    std::int32_t place = 0;
    Row own;
    if (kind == ARENA) {
        const std::vector<Row> rows = ladderOf(player);
        answer.rankingList.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min(top, rows.size())));
        place = placeOf(rows, player.playerId());
        if (place > 0)
            own = rows[static_cast<std::size_t>(place - 1)];
    } else if (overAccounts(kind)) {
        const Standings& standings = follow(player);
        const Standings::Order& order = standings.orders[kind];
        for (auto it = order.begin(); it != order.end() && answer.rankingList.size() < top; ++it)
            answer.rankingList.push_back(standings.rowOf(kind, *it));
        place = standings.placeOf(kind, player.playerId());
        if (place > 0)
            own = standings.rowOf(kind, *order.find_by_order(static_cast<std::size_t>(place - 1)));
    }
    answer.selfRank = place <= MAX_SELF_RANK ? place : 0;
    answer.selfRankInfo = own;
    player.send(answer);
    sendPlaces(player, placesOf(player));
}

} // namespace kv::world
