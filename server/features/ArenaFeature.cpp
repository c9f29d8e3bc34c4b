/*
 * Runs the arena ladder, where each rank is one row in the store held by a player or by a robot
 * from the content. Entry puts a player of sufficient level at the bottom, pays the daily award by
 * mail and sends the current state. A challenge is checked against the ladder as it stands, fought
 * from both sides' saved teams, and on a win swaps the two ranks. Its counters are then saved, and
 * the replay and messages are stored for both players, so an absent defender finds them later.
 * Ladder rows keep the name and level from the moment of joining; lists and battles take a
 * player's current ones from its record.
 */
#include "server/features/ArenaFeature.h"

#include <algorithm>
#include <map>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/BattleConfigForm.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/map/arena.h"
#include "net/messages/records/countDown.h"
#include "net/messages/records/player.h"
#include "net/messages/records/remotePlayer.h"
#include "server/Currency.h"
#include "server/features/BattleResolver.h"
#include "server/features/BattleSeats.h"
#include "server/features/FighterFigures.h"
#include "server/features/FormationFeature.h"
#include "server/features/HeroRosterFeature.h"
#include "server/features/MailFeature.h"
#include "server/features/RankingFeature.h"
#include "server/features/TaskFeature.h"

namespace kv::world {

using namespace net::messages;

namespace {

// Both rank and player_id are unique in the ladder, which is why a swap needs a spare rank. Ranks
// in use start at 1, leaving 0 free for that. The messages carry the id of their battle, under
// which kept_wars holds the replay once for each player who took part.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS arena_ladder(rank INTEGER PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, "
    "robot INTEGER NOT NULL, name TEXT NOT NULL, level INTEGER NOT NULL, head INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS arena_messages(id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, "
    "type INTEGER NOT NULL, at INTEGER NOT NULL, war_id TEXT NOT NULL, rank_from INTEGER NOT NULL, "
    "rank_to INTEGER NOT NULL, attack_name TEXT NOT NULL, defend_name TEXT NOT NULL, sent INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS arena_messages_of ON arena_messages(player_id, sent);"
    "CREATE TABLE IF NOT EXISTS kept_wars(player_id TEXT NOT NULL, war_id TEXT NOT NULL, at INTEGER NOT NULL, "
    "form TEXT NOT NULL, PRIMARY KEY(player_id, war_id));";

// The SELF types go to the challenger and the TARGET types to the defender, but both name the
// challenger's result: a defender who lost its rank gets TARGET_WIN. FIRST_CHANGE goes to both
// when the first place changes hands.
constexpr std::uint32_t SELF_WIN = 1, SELF_FAIL = 2, TARGET_WIN = 3, TARGET_FAIL = 4, FIRST_CHANGE = 5;

// Attribute code of the points the points shop takes.
constexpr const char* kPointsAttr = "46";

// The number of the UTC day. Counters and the award turn over when it changes, the same moment
// sendRank counts down to.
std::int64_t dayOf(const WorldPlayer& player) { return player.nowSeconds() / 86400; }

// The arena table the client reads too; a world without content plays by small demo numbers.
struct Rules {
    const rapidjson::Value& arena;
    const rapidjson::Value& numbers;
    explicit Rules(const ContentFolder& content)
        : arena(contentObject(content, "arenaConfig.inf"))
        , numbers(contentObject(content, "numberSetting.inf"))
    {
    }
    std::int32_t get(const char* key, std::int32_t def = 0) const { return base::JSONUtil::getInt(&arena, {key}, def); }
    std::vector<std::int32_t> list(const char* key) const
    {
        // An entry that is not a number becomes 0 instead of being skipped, since the position in
        // the list stands for a rank or a purchase count.
        std::vector<std::int32_t> out;
        if (const auto* value = base::JSONUtil::getObject(&arena, {key}); value && value->IsArray())
            for (const auto& entry : value->GetArray())
                out.push_back(entry.IsNumber() ? static_cast<std::int32_t>(entry.GetDouble()) : 0);
        return out;
    }
    // Ranks count from 1: with values 500, 300 and 100, rank 2 gets 300, while rank 4 and rank 0
    // get 0.
    static std::int32_t at(const std::vector<std::int32_t>& values, std::int32_t rank)
    {
        return rank >= 1 && static_cast<std::size_t>(rank) <= values.size() ? values[static_cast<std::size_t>(rank) - 1]
                                                                            : 0;
    }
    // The last price repeats once the list runs out: with prices 10, 20 and 50, the sixth purchase
    // still costs 50. The number of purchases is limited in buy, not here. Without a list the
    // price is 0.
    std::int32_t price(std::int32_t bought) const
    {
        const std::vector<std::int32_t> prices = list("buyNumCost");
        if (prices.empty())
            return 0;
        return prices[std::min<std::size_t>(static_cast<std::size_t>(std::max(0, bought)), prices.size() - 1)];
    }
    std::int32_t vipExtra(std::uint32_t vipLevel) const
    {
        const auto* rows = base::JSONUtil::getObject(&numbers, {"vipSetting", "vipLevelArray"});
        // VIP levels count from 1, so level 0 has no row and must be ruled out before 1 is
        // subtracted from the unsigned value.
        if (!rows || !rows->IsArray() || vipLevel < 1 || vipLevel > rows->Size())
            return 0;
        return base::JSONUtil::getInt(&(*rows)[vipLevel - 1], {"addArenaBuyTime"}, 0);
    }
};

// The day's counters and the cool-down; a new day starts the counts again.
struct State : NumberState {
    explicit State(const WorldPlayer& player)
        : NumberState(player, ArenaFeature::NAME)
    {
        // Only the day's counts are reset. The cool-down, the award's day and rank, and the
        // running number of battles carry over midnight. The reset lives in memory until a caller
        // saves the state.
        const std::int64_t today = dayOf(player);
        if (get("day") != today) {
            set("day", today);
            set("used", 0);
            set("bought", 0);
            set("granted", 0);
        }
    }
    // With 5 challenges a day, 2 bought, 1 granted and 6 used, 5 + 2 + 1 - 6 = 2 are left.
    std::int64_t left(const Rules& rules) const
    {
        return rules.get("challengeNum") + get("bought") + get("granted") - get("used");
    }
};

// The ladder's rows from rank `from` to `to`, on the rank's own key: a list costs the rows it shows.
std::vector<ArenaFeature::Entry> loadLadder(WorldPlayer& player, std::int64_t from, std::int64_t to)
{
    // Score and leader are not columns of the table and keep their defaults here; sendList works
    // them out. An upper rank below the lower one simply gives no rows, which sendList makes use
    // of.
    std::vector<ArenaFeature::Entry> ladder;
    player.store().each("SELECT rank, player_id, robot, name, level, head FROM arena_ladder WHERE rank BETWEEN ? AND ? "
                        "ORDER BY rank",
                        {from, to}, [&ladder](const WorldStore::Row& row) {
                            ArenaFeature::Entry entry;
                            entry.rank = static_cast<std::int32_t>(row.integer(0));
                            entry.playerId = row.text(1);
                            entry.robot = row.integer(2) != 0;
                            entry.name = row.text(3);
                            entry.level = static_cast<std::int32_t>(row.integer(4));
                            entry.head = static_cast<std::int32_t>(row.integer(5));
                            ladder.push_back(std::move(entry));
                        });
    return ladder;
}

// The content's robots fill an empty ladder, best first; their scores follow their levels.
void seedRobots(WorldPlayer& player, const Rules& rules)
{
    // Any row at all stops the seeding, so it happens once per ladder. It has to run before the
    // first player is inserted, or the robots would never get their places at the top.
    if (player.store().integer("SELECT 1 FROM arena_ladder LIMIT 1"))
        return;
    const auto* robots = base::JSONUtil::getObject(&rules.arena, {"robots"});
    if (!robots || !robots->IsArray())
        return;
    std::int32_t rank = 0;
    for (const auto& robot : robots->GetArray()) {
        ++rank;
        // The text values are bound as views; the temporary strings behind them live until run
        // returns, so building them inside the call is fine.
        player.store().run("INSERT INTO arena_ladder VALUES(?, ?, 1, ?, ?, ?)",
                           {std::int64_t{rank}, "robot" + std::to_string(rank),
                            base::JSONUtil::getStr(&robot, {"name"}),
                            std::int64_t{std::max(1, base::JSONUtil::getInt(&robot, {"level"}, 1))},
                            std::int64_t{base::JSONUtil::getInt(&robot, {"head"}, -1)}});
    }
}

// Joins the player at the bottom once the arena is open for its level; answers its rank (0: not on it).
std::int32_t join(WorldPlayer& player, const Rules& rules)
{
    seedRobots(player, rules);
    // A player already on the ladder keeps its place whatever the level rule says now, and calling
    // join again adds no second row.
    if (const std::int32_t rank = ArenaFeature::rankOf(player, player.playerId()); rank > 0)
        return rank;
    const LocalPlayerInfo& info = player.player().info;
    if (static_cast<std::int32_t>(info.level) < rules.get("openArenaLevel"))
        return 0;
    // MAX over an empty table is null, which COALESCE turns into 0, so the first to join a ladder
    // without robots gets rank 1.
    const std::int64_t bottom = player.store().integer("SELECT COALESCE(MAX(rank), 0) FROM arena_ladder").value_or(0);
    player.store().run(
        "INSERT INTO arena_ladder VALUES(?, ?, 0, ?, ?, ?)",
        {bottom + 1, info.playerId, info.playerName, std::int64_t{info.level}, std::int64_t{info.currHeadIndex}});
    return static_cast<std::int32_t>(bottom + 1);
}

// A saved team: the leader's record and the heroes of its default formation, each with the figures the world
// shows for it.
std::vector<BattleFighter> teamOf(WorldPlayer& player, const WorldState::Player& who, std::int32_t preferKind = 0)
{
    // The leader always comes first and the formation's heroes follow. sendList depends on this
    // when it takes the second fighter as the team's leading hero.
    std::vector<BattleFighter> side;
    BattleFighter leader;
    leader.id = who.info.playerId;
    leader.name = who.info.playerName;
    leader.level = std::max(1, static_cast<std::int32_t>(who.info.level));
    leader.sex = static_cast<std::int32_t>(who.info.sex);
    FighterFigures::ofKeptRole(player.content(), who).fight(leader);
    side.push_back(leader);
    // A feature the player has never saved reads as empty text, so a player without heroes or
    // formation still fields its leader.
    const auto saved = [&who](std::string_view feature) {
        const auto it = who.features.find(feature);
        return it == who.features.end() ? std::string() : it->second;
    };
    std::map<std::string, std::int32_t> levels;
    // Formation sites store a hero's type, not its id, so the owned heroes are indexed by type
    // first. If two of them share a type, the later one in the saved list is used.
    std::map<std::int32_t, std::string> byType;
    const std::vector<HeroRosterFeature::Hero> table = HeroRosterFeature::heroTable(player.content());
    rapidjson::Document heroes;
    if (base::JSONUtil::parse(heroes, saved(HeroRosterFeature::NAME)).empty() && heroes.IsArray())
        for (const auto& entry : heroes.GetArray()) {
            const std::string id = base::JSONUtil::getStr(&entry, {"id"});
            // A missing star count reads as 1 and passes; an entry saved with less than one star
            // does not fight.
            if (base::JSONUtil::getInt(&entry, {"starNum"}, 1) < 1)
                continue;
            for (const auto& row : table)
                if (row.id == id) {
                    byType[row.type] = id;
                    levels[id] = std::max(1, base::JSONUtil::getInt(&entry, {"level"}, 1));
                }
        }
    rapidjson::Document formation;
    if (!base::JSONUtil::parse(formation, saved(FormationFeature::NAME)).empty() || !formation.IsObject())
        return side;
    const std::string kind = std::to_string(base::JSONUtil::getInt(&formation, {"default"}, 1));
    const std::string preferred = std::to_string(preferKind);
    // The preferred formation is used only if it exists and has at least one site; otherwise the
    // player's default one is taken. With preferKind 0 the default is used directly.
    const auto* chosen = preferKind > 0 ? base::JSONUtil::getObject(&formation, {"kinds", preferred.c_str()}) : nullptr;
    if (!chosen || !chosen->IsObject() || chosen->MemberCount() == 0)
        chosen = base::JSONUtil::getObject(&formation, {"kinds", kind.c_str()});
    if (!chosen || !chosen->IsObject())
        return side;
    for (const auto& site : chosen->GetObject()) {
        // A site that holds no whole number, or a type the player has no hero for, is left empty
        // rather than ending the team.
        const auto hero = site.value.IsInt() ? byType.find(site.value.GetInt()) : byType.end();
        if (hero == byType.end())
            continue;
        BattleFighter fighter;
        // The owner's id is part of the fighter's id because both sides may field the same hero in
        // one battle.
        fighter.id = who.info.playerId + "_" + hero->second;
        fighter.roleType = 1;
        fighter.roleId = hero->second;
        fighter.name = hero->second;
        fighter.level = levels[hero->second];
        if (const auto figures = FighterFigures::ofKept(player.content(), who, hero->second))
            figures->fight(fighter);
        side.push_back(std::move(fighter));
    }
    return side;
}

// The score a row shows: the team's levels, as the robots' scores are their leaders'.
std::int32_t scoreOf(const std::vector<BattleFighter>& team)
{
    // A leader of level 30 with heroes of level 20 and 10 scores 100 * (30 + 20 + 10) = 6000.
    std::int32_t score = 0;
    for (const BattleFighter& fighter : team)
        score += 100 * fighter.level;
    return score;
}

// A robot of the ladder: a role of its row's level that wears nothing.
std::vector<BattleFighter> robotTeam(const ContentFolder& content, const ArenaFeature::Entry& robot)
{
    BattleFighter leader;
    leader.id = robot.playerId;
    leader.name = robot.name;
    leader.level = std::max(1, robot.level);
    FighterFigures::ofRole(content, leader.level, 0, {}).fight(leader);
    return {leader};
}

// Only copies, so score and leader must already be filled in by the caller.
RemotePlayerInfo remoteOf(const ArenaFeature::Entry& entry)
{
    RemotePlayerInfo info;
    info.isRobot = entry.robot;
    info.vServerId = "1";
    info.playerId = entry.playerId;
    info.name = entry.name;
    info.level = static_cast<std::uint32_t>(std::max(1, entry.level));
    info.arenaRank = entry.rank;
    info.currHeadIndex = entry.head;
    info.totalScore = entry.score;
    info.leaderMerId = entry.leader;
    return info;
}

// Sends to the acting player directly and to anyone else through deliver. The time to the next
// award runs to the next UTC midnight: at 23:59:00 it is 60 seconds, at midnight itself the full
// 86400.
void sendRank(WorldPlayer& player, const std::string& to, std::int32_t rank, std::int32_t awardRank)
{
    PlayerArenaRankNotify notify;
    notify.arenaRanking = rank;
    notify.arenaAwardRanking = awardRank;
    notify.nextGettime = static_cast<std::int32_t>(86400 - player.nowSeconds() % 86400);
    if (to == player.playerId())
        player.send(notify);
    else
        player.deliver(to, notify);
}

void sendList(WorldPlayer& player, std::int32_t ownRank)
{
    // Only the rows the list shows: the top three, the opponents above the player and its own.
    constexpr std::int64_t kTop = 3;
    // The two loads must not overlap, or a row would be listed twice. If five opponents are
    // offered, rank 10 loads 5 to 10 plus the top 1 to 3, rank 7 loads 2 to 7 plus rank 1, and
    // rank 4 loads 1 to 4 and nothing more. A player not on the ladder loads only the top three.
    const std::int64_t from = std::max<std::int64_t>(1, ownRank - std::int64_t{ArenaFeature::OPPONENTS});
    std::vector<ArenaFeature::Entry> ladder = loadLadder(player, 1, ownRank > 0 ? std::min(kTop, from - 1) : kTop);
    if (ownRank > 0)
        for (ArenaFeature::Entry& entry : loadLadder(player, from, ownRank))
            ladder.push_back(std::move(entry));
    // Players show their current level and name; robots their table's.
    const std::vector<HeroRosterFeature::Hero> heroes = HeroRosterFeature::heroTable(player.content());
    for (auto& entry : ladder) {
        if (entry.robot) {
            entry.score = 100 * entry.level;
            // Robots own no heroes, so the one shown is picked by rank. The same rank shows the
            // same hero each time the list is sent.
            if (!heroes.empty())
                entry.leader = heroes[static_cast<std::size_t>(entry.rank) % heroes.size()].id;
            continue;
        }
        // The player's own record is at hand; the others are looked up. A row whose record cannot
        // be found stays in the list with the values stored in the ladder.
        const std::optional<WorldState::Player> other =
            entry.playerId == player.playerId() ? std::optional(player.player()) : player.other(entry.playerId);
        if (!other)
            continue;
        entry.level = static_cast<std::int32_t>(other->info.level);
        entry.name = other->info.playerName;
        entry.head = other->info.currHeadIndex;
        const std::vector<BattleFighter> team = teamOf(player, *other);
        entry.score = scoreOf(team);
        if (team.size() > 1)
            entry.leader = team[1].roleId;
    }
    PlayerArenaListNotify list;
    ArenaFeature::fillList(ladder, ownRank, ArenaFeature::OPPONENTS, list);
    player.send(list);
}

void sendCounters(WorldPlayer& player, const State& state)
{
    sendPeriodCounts(player, {{"$arenaConut", state.get("used")},
                              {"$buyArenaCount", state.get("bought")},
                              {"$ArenaCountInCount", state.get("granted")}});
}

void sendCoolDown(WorldPlayer& player, const State& state)
{
    PlayerCountDownCheckNotify notify;
    auto item = std::make_shared<CDItemInfo>();
    item->code = "$arenacdtime";
    // An expired cool-down is sent as 0 milliseconds, which tells the client that none is running.
    item->cdTimeLeftInMS =
        static_cast<std::int32_t>(std::max<std::int64_t>(0, state.get("cdUntil") - player.nowSeconds()) * 1000);
    item->checkCD = true;
    notify.cdItems.push_back(std::move(item));
    player.send(notify);
}

// Sends one battle message to a player and stores it. It is stored even when delivered at once,
// because sendMessages shows the kept ones again at each entry.
std::shared_ptr<WarMsg> recordMessage(WorldPlayer& player, const std::string& to, std::uint32_t type,
                                      const std::string& warId, std::int32_t from, std::int32_t rankTo,
                                      const std::string& attacker, const std::string& defender)
{
    auto msg = std::make_shared<WarMsg>();
    msg->msgType = type;
    msg->atTime = static_cast<std::int32_t>(player.nowSeconds());
    msg->warId = warId;
    msg->rankFrom = from;
    msg->rankTo = rankTo;
    msg->attackName = attacker;
    msg->defendName = defender;
    PlayerArenaMsgNotify notify;
    notify.arenaMsgs.push_back(msg);
    // The comma expression sends to the acting player and counts that as delivered; for anyone
    // else deliver tells whether the player was reached, which goes into the sent column.
    const bool delivered = to == player.playerId() ? (player.send(notify), true) : player.deliver(to, notify);
    // What an absent player has not seen waits for its next entry; the newest five are kept.
    player.store().run("INSERT INTO arena_messages(player_id, type, at, war_id, rank_from, rank_to, attack_name, "
                       "defend_name, sent) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {to, std::int64_t{type}, std::int64_t{msg->atTime}, warId, std::int64_t{from},
                        std::int64_t{rankTo}, attacker, defender, std::int64_t{delivered ? 1 : 0}});
    player.store().run("DELETE FROM arena_messages WHERE player_id = ? AND id NOT IN (SELECT id FROM arena_messages "
                       "WHERE player_id = ? ORDER BY id DESC LIMIT 5)",
                       {to, to});
    return msg;
}

// Sends all kept messages, newest first, including those already marked as sent, so the client
// gets its whole list back at the entry. With nothing kept, no message goes out.
void sendMessages(WorldPlayer& player)
{
    PlayerArenaMsgNotify notify;
    player.store().each("SELECT type, at, war_id, rank_from, rank_to, attack_name, defend_name FROM arena_messages "
                        "WHERE player_id = ? ORDER BY id DESC",
                        {player.playerId()}, [&notify](const WorldStore::Row& row) {
                            auto msg = std::make_shared<WarMsg>();
                            msg->msgType = static_cast<std::uint32_t>(row.integer(0));
                            msg->atTime = static_cast<std::int32_t>(row.integer(1));
                            msg->warId = row.text(2);
                            msg->rankFrom = static_cast<std::int32_t>(row.integer(3));
                            msg->rankTo = static_cast<std::int32_t>(row.integer(4));
                            msg->attackName = row.text(5);
                            msg->defendName = row.text(6);
                            notify.arenaMsgs.push_back(std::move(msg));
                        });
    player.store().run("UPDATE arena_messages SET sent = 1 WHERE player_id = ?", {player.playerId()});
    if (!notify.arenaMsgs.empty())
        player.send(notify);
}

// The day's award, once a day by the rank held when the day's first visit fixed it.
void payAward(WorldPlayer& player, State& state, const Rules& rules, std::int32_t rank)
{
    // Pays for the rank stored at the last award day, then stores the current one for the next. A
    // player who joins on day 100 at rank 8 gets nothing; entering on day 101 at rank 5 pays rank
    // 8 and stores 5. Only the state in memory is changed, so the caller must save it, or the same
    // day would pay again.
    const std::int64_t today = dayOf(player);
    if (state.get("awardDay") == today || rank < 1)
        return;
    // The day a player joins earns nothing yet: the award is for the rank held when a day starts.
    if (state.get("awardDay") == 0) {
        state.set("awardDay", today);
        state.set("awardRank", rank);
        return;
    }
    const std::int32_t awardRank =
        state.get("awardRank") > 0 ? static_cast<std::int32_t>(state.get("awardRank")) : rank;
    // The day is marked before the amounts are looked up, so a rank that earns nothing is also
    // done for today.
    state.set("awardDay", today);
    state.set("awardRank", rank);
    const std::int32_t gold = Rules::at(rules.list("gainGolds"), awardRank);
    const std::int32_t points = Rules::at(rules.list("gainCoins"), awardRank);
    if (gold <= 0 && points <= 0)
        return;
    MailFeature::Mail mail;
    mail.type = MailFeature::ARENA_AWARD;
    mail.title = "arenaDayTitle";
    // The mail carries only the rank as text, together with a title key, and no finished sentence.
    mail.content = std::to_string(awardRank);
    mail.gold = gold;
    mail.integral = points;
    MailFeature::post(player, player.playerId(), mail);
}

// `always`: the cool-down goes even when none runs (after a challenge); at the entry only a running one.
void sendAll(WorldPlayer& player, const State& state, std::int32_t rank, bool always = true)
{
    // The award rank is the one fixed for the next payment and can differ from the current rank;
    // until one is fixed, the current rank stands in.
    sendRank(player, player.playerId(), rank,
             state.get("awardRank") > 0 ? static_cast<std::int32_t>(state.get("awardRank")) : rank);
    sendCounters(player, state);
    if (always || state.get("cdUntil") > player.nowSeconds())
        sendCoolDown(player, state);
    sendList(player, rank);
}

void attack(WorldPlayer& player, State& state, const Rules& rules, const PlayerArenaAttackRequest& request)
{
    const std::int32_t own = join(player, rules);
    // Every refusal below comes before the first change to the state, so there is nothing to take
    // back. The player is sent the current list, which replaces one that may be out of date.
    const auto refuse = [&](const std::string& why) {
        player.log("arena: challenge of " + request.playerId + " refused: " + why);
        sendAll(player, state, own);
    };
    if (own < 1)
        return refuse("not on the ladder");
    if (state.left(rules) < 1)
        return refuse("no challenges left");
    const std::int32_t target = static_cast<std::int32_t>(request.arenaRank);
    const std::optional<std::string> holder =
        player.store().text("SELECT player_id FROM arena_ladder WHERE rank = ?", {std::int64_t{target}});
    // The request names both the rank and the player seen there. If someone else has taken that
    // rank since the list was sent, the challenge is refused rather than fought against a
    // stranger.
    if (!holder || *holder != request.playerId)
        return refuse("the rank changed hands");
    if (request.playerId == player.playerId())
        return refuse("self");
    // Only the ranks the list offers, those just above the player's own (fillList): a challenge of any rank
    // let a player at the bottom take the first place in one win. A list the player holds from before its rank
    // moved is answered with the current one.
    if (target >= own || target < own - static_cast<std::int32_t>(ArenaFeature::OPPONENTS))
        return refuse("not offered");
    // The price of skipping the cool-down is only noted here and charged once the battle is
    // fought, so the refusals that follow cost nothing. Asking to pay while no cool-down runs
    // leaves it at 0.
    std::int32_t spent = 0;
    if (state.get("cdUntil") > player.nowSeconds()) {
        const std::int32_t cost = std::max(0, rules.get("cdTimeCost"));
        if (!request.isSpend || player.player().info.money < cost)
            return refuse("cooling down");
        spent = cost;
    }
    std::vector<ArenaFeature::Entry> ladder = loadLadder(player, target, target);
    if (ladder.empty())
        return refuse("the rank changed hands");
    const auto defender = ladder.begin();
    // Stays empty for a robot. From here on, having a value means that the defender is a player
    // who gets a replay copy, messages and a new rank.
    std::optional<WorldState::Player> them;
    if (!defender->robot) {
        them = player.other(defender->playerId);
        if (!them)
            return refuse("unknown defender");
    }
    // This number is not reset with the day, which keeps battle ids apart: the replay table is
    // keyed by player and battle id, and a repeated id would overwrite an older replay.
    const std::int64_t wars = state.get("wars") + 1;
    state.set("wars", wars);
    BattleSetup setup;
    setup.battleID = "arena_" + player.playerId() + "_" + std::to_string(wars);
    setup.battleType = ArenaFeature::ARENA_BATTLE_TYPE;
    setup.leftName = player.player().info.playerName;
    setup.leftLevel = std::max(1, static_cast<std::int32_t>(player.player().info.level));
    setup.left = teamOf(player, player.player());
    const std::string defenderName = them ? them->info.playerName : defender->name;
    setup.rightName = defenderName;
    setup.leftHead = player.player().info.currHeadIndex;
    setup.rightLevel = them ? static_cast<std::int32_t>(them->info.level) : defender->level;
    setup.rightHead = them ? them->info.currHeadIndex : defender->head;
    setup.waves.push_back(them ? teamOf(player, *them) : robotTeam(player.content(), *defender));
    const BattleSeats seats = BattleSeats::of(player.content());
    BattleSeats::seat(setup.left, seats.left);
    BattleSeats::seat(setup.waves[0], seats.right);
    // Seeded by the account's own stream: a reconnect does not roll the same challenge again.
    setup.seed = static_cast<std::uint32_t>(player.draw("arena", 0xffffffffu));
    std::shared_ptr<PlayBattleNotify> war = resolveBattle(setup);
    // An arena battle pays no gold or experience, so the result shown must not announce any. The
    // points for a win are added separately below.
    war->gold = 0;
    war->exp = 0;
    const bool won = war->battleWin;
    const bool climbs = won && target < own;
    if (climbs) {
        // Swap through a free rank: both ranks are unique.
        player.store().run("UPDATE arena_ladder SET rank = 0 WHERE rank = ?", {std::int64_t{own}});
        player.store().run("UPDATE arena_ladder SET rank = ? WHERE rank = ?",
                           {std::int64_t{own}, std::int64_t{target}});
        player.store().run("UPDATE arena_ladder SET rank = ? WHERE rank = 0", {std::int64_t{target}});
    }
    const std::int32_t nowRank = climbs ? target : own;
    // A challenge is used up and the cool-down starts whether it was won or lost.
    state.set("used", state.get("used") + 1);
    state.set("cdUntil", player.nowSeconds() + std::max(0, rules.get("cdTime", 600)));
    state.save(player);
    // The battle is turned into text once, and the same text is kept for both players, so both
    // watch the same replay.
    const std::string form = [&] {
        const rapidjson::Document doc = battleConfigOf(*war);
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        doc.Accept(writer);
        return std::string(buffer.GetString());
    }();
    WarArchive::keep(player, player.playerId(), war->battleID, form);
    if (them)
        WarArchive::keep(player, them->info.playerId, war->battleID, form);
    // This comes after the new cool-down was set: the payment skips the old one only, and the next
    // challenge has to wait or pay again.
    if (spent > 0)
        addMoney(player, -spent);
    RankingFeature::keepCombos(player, *war);
    player.send(*war);
    const std::string& me = player.player().info.playerName;
    recordMessage(player, player.playerId(), won ? SELF_WIN : SELF_FAIL, war->battleID, own, nowRank, me, defenderName);
    if (them) {
        // Seen from the defender's side: it starts at the target rank and, after losing, ends at
        // the attacker's old one. If it held, both ranks in the message are the same.
        recordMessage(player, them->info.playerId, won ? TARGET_WIN : TARGET_FAIL, war->battleID, target,
                      climbs ? own : target, me, defenderName);
        // The attacker's old rank is now the defender's, so an online defender sees its new place
        // without asking.
        if (climbs)
            sendRank(player, them->info.playerId, own, own);
    }
    // Taking the first place adds a second message for each player, on top of the one for the
    // result.
    if (climbs && target == 1) {
        recordMessage(player, player.playerId(), FIRST_CHANGE, war->battleID, own, 1, me, defenderName);
        if (them)
            recordMessage(player, them->info.playerId, FIRST_CHANGE, war->battleID, own, 1, me, defenderName);
    }
    if (won) {
        const std::int32_t points = std::max(0, rules.get("winGainCoin"));
        player.updateRecord(
            [points](LocalPlayerInfo& info) { info.lotteryIntegral = addCapped(info.lotteryIntegral, points); });
        PlayerAttributeCheckNotify attributes;
        // The message carries the new total, not the gain, and so must be filled after the record
        // is updated.
        attributes.attrMap.set(kPointsAttr, player.player().info.lotteryIntegral);
        player.send(attributes);
    }
    sendAll(player, state, nowRank);
    // The tasks count every challenge fought, won or lost.
    TaskFeature::count(player, TaskFeature::ARENA);
    player.log("arena " + war->battleID + " against " + defenderName + (won ? " won" : " lost") + ", rank " +
               std::to_string(nowRank));
}

// Sells one more challenge for today. The counters go back in either case, so a refused client is
// corrected too.
void buy(WorldPlayer& player, State& state, const Rules& rules)
{
    const std::int64_t used = state.get("used");
    const std::int64_t bought = state.get("bought");
    const std::int32_t price = rules.price(static_cast<std::int32_t>(bought));
    const LocalPlayerInfo& info = player.player().info;
    // Nothing is sold while the player still has at least a full day's challenges. With 2 bought
    // and none granted, 5 used allows a purchase, but 2 used does not, because the extras already
    // cover them.
    const bool full = used == 0 || bought + state.get("granted") >= used;
    // VIP levels raise the daily limit: with a limit of 3 and 2 more from VIP, the sixth purchase
    // is refused.
    const bool limit = bought >= rules.get("maxBuyTimes") + rules.vipExtra(info.vipLevel);
    if (full || limit || info.money < price) {
        player.log("arena: purchase refused");
    } else {
        state.set("bought", bought + 1);
        state.save(player);
        if (price > 0)
            addMoney(player, -price);
    }
    sendCounters(player, state);
}

} // namespace

// Gives code outside this namespace block the same team the arena fights with; a preferKind of 0
// means the player's default formation.
std::vector<BattleFighter> ArenaFeature::savedTeam(WorldPlayer& player, const WorldState::Player& who,
                                                   std::int32_t preferKind)
{
    return teamOf(player, who, preferKind);
}

// Stores a battle for its owner and drops all but the owner's five newest. The first argument only
// lends its store and clock, so the owner need not be in the world.
void WarArchive::keep(WorldPlayer& anyone, const std::string& owner, const std::string& warId, const std::string& form)
{
    anyone.store().run("INSERT OR REPLACE INTO kept_wars VALUES(?, ?, ?, ?)",
                       {owner, warId, anyone.nowSeconds(), form});
    // Battles kept within the same second have equal times; the rowid then decides which is newer.
    anyone.store().run("DELETE FROM kept_wars WHERE player_id = ? AND war_id NOT IN (SELECT war_id FROM kept_wars "
                       "WHERE player_id = ? ORDER BY at DESC, rowid DESC LIMIT 5)",
                       {owner, owner});
}

// Looks only among the player's own kept battles, so another player's id finds nothing, and
// neither does a battle already pushed out by newer ones.
std::optional<std::string> WarArchive::find(WorldPlayer& player, const std::string& warId)
{
    return player.store().text("SELECT form FROM kept_wars WHERE player_id = ? AND war_id = ?",
                               {player.playerId(), warId});
}

// Splits the rows into the top three and the challenge list, keeping their order. A row can be in
// both: with own rank 5 and 3 opponents, ranks 2 to 5 go to the challenge list, and 2 and 3 also
// to the top. With own rank 0 the challenge list stays empty.
void ArenaFeature::fillList(const std::vector<Entry>& ladder, std::int32_t ownRank, std::size_t opponents,
                            PlayerArenaListNotify& list)
{
    list.challengeList.clear();
    list.topList.clear();
    for (const Entry& entry : ladder) {
        if (entry.rank >= 1 && entry.rank <= 3)
            list.topList.push_back(std::make_shared<RemotePlayerInfo>(remoteOf(entry)));
        // The count is cast to a signed type first; unsigned arithmetic would wrap around for a
        // player near the top, where the difference is negative.
        const bool above = entry.rank < ownRank && entry.rank >= ownRank - static_cast<std::int32_t>(opponents);
        if (above || (ownRank > 0 && entry.rank == ownRank))
            list.challengeList.push_back(std::make_shared<RemotePlayerInfo>(remoteOf(entry)));
    }
}

// Answers 0 for a player not on the ladder, which cannot be mistaken for a place since ranks start
// at 1.
std::int32_t ArenaFeature::rankOf(WorldPlayer& player, const std::string& playerId)
{
    return static_cast<std::int32_t>(
        player.store().integer("SELECT rank FROM arena_ladder WHERE player_id = ?", {playerId}).value_or(0));
}

std::vector<net::CommandClass> ArenaFeature::requests() const
{
    return {net::CommandClass::of<PlayerArenaAttackRequest>(), net::CommandClass::of<PlayerArenaBuyTimesRequest>(),
            net::CommandClass::of<PlayerArenaGetAwardRequest>(),
            net::CommandClass::of<PlayerArenaRefreshListRequest>()};
}

std::string_view ArenaFeature::schema() const { return kSchema; }

void ArenaFeature::enterWorld(WorldPlayer& player)
{
    const Rules rules(player.content());
    State state(player);
    const std::int32_t rank = join(player, rules);
    if (rank < 1)
        return;
    // The order matters: the award needs the rank from join, the save keeps the award day that
    // payAward has set, and sendAll then shows the new award rank.
    payAward(player, state, rules, rank);
    state.save(player);
    sendAll(player, state, rank, false);
    sendMessages(player);
}

void ArenaFeature::tick(WorldPlayer& player)
{
    // A player whose level opened the arena since the entry joins now.
    const Rules rules(player.content());
    // The level is compared first, so players below it cost no query. Once enterWorld has added
    // the player, the rank check ends each later tick here.
    if (static_cast<std::int32_t>(player.player().info.level) < rules.get("openArenaLevel") ||
        rankOf(player, player.playerId()) > 0)
        return;
    enterWorld(player);
}

// The state is loaded for every request, which also applies a new day's reset before any check
// looks at the counters.
void ArenaFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const Rules rules(player.content());
    State state(player);
    if (const auto* attackRequest = dynamic_cast<const PlayerArenaAttackRequest*>(&request)) {
        attack(player, state, rules, *attackRequest);
        return;
    }
    if (dynamic_cast<const PlayerArenaBuyTimesRequest*>(&request)) {
        buy(player, state, rules);
        return;
    }
    // The award goes by mail each day and the list follows every change: both requests get the state as it is.
    state.save(player);
    // Join runs here as well, so a player whose level has just become sufficient is placed by the
    // refresh itself. One still below it has rank 0 and sees only the top three.
    sendAll(player, state, join(player, rules));
}

} // namespace kv::world
