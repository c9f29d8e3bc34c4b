/*
 * Runs a tower of numbered floors, each guarded by a stored team that the player fights with the
 * expedition formation. Entering the world and handling a request both load the saved state, pick
 * targets if there are none and the player's level is high enough, then save the state and send
 * it. The request functions work on that loaded state by reference and return an answer, or null
 * when there is none. A won floor raises the passed count, which lets its box be opened, and a
 * reset starts the tower again with new targets. Hero hit points carry over between fights as
 * ratios.
 */
#include "server/features/ExpeditionFeature.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/map/expedition.h"
#include "net/messages/records/battleInfo.h"
#include "server/Currency.h"
#include "server/features/ArenaFeature.h"
#include "server/features/BagFeature.h"
#include "server/features/BattleResolver.h"
#include "server/features/BattleSeats.h"
#include "server/features/FighterFigures.h"
#include "server/features/HeroRosterFeature.h"
#include "server/features/PlayerLevel.h"
#include "server/features/RankingFeature.h"

namespace kv::world {

using namespace net::messages;
using base::JSONUtil;

namespace {

// Attribute code of the expedition currency.
constexpr const char* kExpeGoldAttr = "55";

// One member of a stored target team: the battle figures plus what the client is shown of a hero.
// It is kept in the player's saved state, so a later fight uses the figures from the time the
// target was picked.
struct Fighter {
    BattleFighter f;
    std::int32_t type = 0; // hero type; 0 for a leader
    std::int32_t rank = 1;
    std::int32_t stars = 1;
};

// The opponent of one floor. It is a copy, not a link to an account, so it stays the same until
// targets are picked again, even if the account it came from changes.
struct Target {
    std::string name;
    std::string leaderId;
    std::int32_t level = 1;
    std::int32_t head = 0;
    std::int32_t score = 0;
    std::string soul;
    std::vector<Fighter> team;
};

// A player's whole expedition progress, loaded and saved as one JSON text. The counters used and
// bought belong to the day; pass, award, the ratios and the targets stay over a day change and are
// cleared or replaced by a reset. Award never exceeds pass, since a box opens only for a floor
// already won.
struct State {
    std::int64_t day = -1;
    std::int32_t used = 0;
    std::int32_t bought = 0;
    std::int32_t pass = 0;
    std::int32_t award = 0;
    // Share of maximum hit points left, from 0 to 1, by hero type and not hero id. A type without
    // an entry has not fought since the last reset and starts with its figures unchanged; 0 means
    // dead.
    std::map<std::int32_t, double> hp;
    // The same ratios for the heroes of the next floor's target only. They let a lost fight be
    // continued against a weakened team, and are emptied once the floor is won.
    std::map<std::int32_t, double> targetHp;
    std::map<std::int32_t, Target> targets;
};

// Reads a ratio map back from JSON, whose keys are hero types written as text. Values are clamped
// to 0..1, so a stored 1.2 comes back as 1 and a negative one as 0, which counts as dead. A
// missing or non-object value gives an empty map, meaning nobody is hurt.
std::map<std::int32_t, double> ratiosOf(const rapidjson::Value* object)
{
    std::map<std::int32_t, double> out;
    if (object && object->IsObject())
        for (const auto& entry : object->GetObject())
            out[JSONUtil::parseIntValue(entry.name.GetString())] =
                std::clamp(JSONUtil::toNumber(entry.value), 0.0, 1.0);
    return out;
}

// Rebuilds one target from its saved object. The field names must match those that save writes: a
// renamed field would be read as its default from states saved before. Lower limits keep the
// figures usable, for example a maximum of at least 1 hit point.
Target targetOf(const rapidjson::Value& v)
{
    Target t;
    t.name = JSONUtil::getStr(&v, {"name"});
    t.leaderId = JSONUtil::getStr(&v, {"leaderId"});
    t.level = std::max(1, JSONUtil::getInt(&v, {"level"}, 1));
    t.head = JSONUtil::getInt(&v, {"head"});
    t.score = std::max(0, JSONUtil::getInt(&v, {"score"}));
    t.soul = JSONUtil::getStr(&v, {"soul"});
    if (const auto* team = JSONUtil::getObject(&v, {"team"}); team && team->IsArray())
        for (const auto& m : team->GetArray()) {
            Fighter f;
            f.f.id = JSONUtil::getStr(&m, {"id"});
            f.f.name = JSONUtil::getStr(&m, {"name"});
            f.f.roleType = JSONUtil::getInt(&m, {"roleType"});
            f.f.roleId = JSONUtil::getStr(&m, {"roleId"});
            f.f.level = std::max(1, JSONUtil::getInt(&m, {"level"}, 1));
            f.f.sex = JSONUtil::getInt(&m, {"sex"});
            f.f.maxHp = std::max(1, JSONUtil::getInt(&m, {"maxHp"}, 100));
            f.f.attack = std::max(1, JSONUtil::getInt(&m, {"attack"}, 10));
            f.type = JSONUtil::getInt(&m, {"type"});
            f.rank = std::max(1, JSONUtil::getInt(&m, {"rank"}, 1));
            f.stars = std::clamp(JSONUtil::getInt(&m, {"stars"}, 1), 0, 5);
            t.team.push_back(std::move(f));
        }
    return t;
}

// Turns the saved text into a State. Text that does not parse to an object leaves the defaults,
// with day -1 and no targets, and the callers then pick new targets if the expedition is open.
State load(WorldPlayer& player)
{
    State state;
    rapidjson::Document doc;
    if (JSONUtil::parse(doc, player.state(ExpeditionFeature::NAME)).empty() && doc.IsObject()) {
        state.day = static_cast<std::int64_t>(JSONUtil::getNumber(&doc, {"day"}, -1));
        state.used = std::max(0, JSONUtil::getInt(&doc, {"used"}));
        state.bought = std::max(0, JSONUtil::getInt(&doc, {"bought"}));
        state.pass = std::max(0, JSONUtil::getInt(&doc, {"pass"}));
        // Read after pass because pass is the upper limit here: a saved award of 4 with pass 3
        // becomes 3.
        state.award = std::clamp(JSONUtil::getInt(&doc, {"award"}), 0, state.pass);
        state.hp = ratiosOf(JSONUtil::getObject(&doc, {"hp"}));
        state.targetHp = ratiosOf(JSONUtil::getObject(&doc, {"targetHp"}));
        if (const auto* targets = JSONUtil::getObject(&doc, {"targets"}); targets && targets->IsObject())
            for (const auto& entry : targets->GetObject())
                if (entry.value.IsObject())
                    state.targets[JSONUtil::parseIntValue(entry.name.GetString())] = targetOf(entry.value);
    }
    // Done for every load, so both daily counters are already right before any request looks at
    // them. Only they start over with the day; floors won and hit points stay.
    if (turnToToday(player, state.day))
        state.used = state.bought = 0;
    return state;
}

// Writes the state under the feature's name, replacing the earlier text. Changes made to a State
// are lost unless this runs after them. Map keys are written as text because JSON object names
// must be strings, and the readers parse them back to numbers.
void save(WorldPlayer& player, const State& state)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    const auto ratios = [&w](const char* key, const std::map<std::int32_t, double>& values) {
        w.Key(key);
        w.StartObject();
        for (const auto& [type, hp] : values) {
            w.Key(std::to_string(type).c_str());
            w.Double(hp);
        }
        w.EndObject();
    };
    w.StartObject();
    w.Key("day");
    w.Int64(state.day);
    for (const auto& [key, value] :
         {std::pair{"used", state.used}, {"bought", state.bought}, {"pass", state.pass}, {"award", state.award}}) {
        w.Key(key);
        w.Int(value);
    }
    ratios("hp", state.hp);
    ratios("targetHp", state.targetHp);
    w.Key("targets");
    w.StartObject();
    for (const auto& [floor, t] : state.targets) {
        w.Key(std::to_string(floor).c_str());
        w.StartObject();
        w.Key("name");
        w.String(t.name.c_str());
        w.Key("leaderId");
        w.String(t.leaderId.c_str());
        w.Key("soul");
        w.String(t.soul.c_str());
        for (const auto& [key, value] : {std::pair{"level", t.level}, {"head", t.head}, {"score", t.score}}) {
            w.Key(key);
            w.Int(value);
        }
        w.Key("team");
        w.StartArray();
        for (const Fighter& m : t.team) {
            w.StartObject();
            // The pairs hold pointers so that the strings are not copied into the list.
            for (const auto& [key, value] : {std::pair{"id", &m.f.id}, {"name", &m.f.name}, {"roleId", &m.f.roleId}}) {
                w.Key(key);
                w.String(value->c_str());
            }
            for (const auto& [key, value] : {std::pair{"roleType", m.f.roleType},
                                             {"level", m.f.level},
                                             {"sex", m.f.sex},
                                             {"maxHp", m.f.maxHp},
                                             {"attack", m.f.attack},
                                             {"type", m.type},
                                             {"rank", m.rank},
                                             {"stars", m.stars}}) {
                w.Key(key);
                w.Int(value);
            }
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    player.setState(ExpeditionFeature::NAME, buffer.GetString());
}

// Gives access to the content tables the expedition is set up by. It holds references into the
// player's content, not copies, so it is built anew for each request and should not be kept beyond
// it.
struct Rules {
    const rapidjson::Value& table;
    const rapidjson::Value& numbers;
    explicit Rules(WorldPlayer& player)
        : table(contentObject(player.content(), "expeditionConfig.inf"))
        , numbers(contentObject(player.content(), "numberSetting.inf"))
    {
    }
    std::int32_t floors() const
    {
        const auto* list = JSONUtil::getObject(&table, {"expeMapList"});
        return list && list->IsArray() ? static_cast<std::int32_t>(list->Size()) : 0;
    }
    // Floors count from 1 and the list from 0, so floor 1 reads element 0. Numbers outside the
    // list give null, which callers must test.
    const rapidjson::Value* floor(std::int32_t n) const
    {
        if (n < 1 || n > floors())
            return nullptr;
        return &(*JSONUtil::getObject(&table, {"expeMapList"}))[static_cast<rapidjson::SizeType>(n - 1)];
    }
    std::int32_t openLevel() const { return JSONUtil::getInt(&numbers, {"expeditionOpenLevel"}); }
    // VIP level 1 reads the first row. Level 0, or a level beyond the last row, adds nothing.
    std::int32_t vipExtra(std::uint32_t vipLevel) const
    {
        const auto* rows = JSONUtil::getObject(&numbers, {"vipSetting", "vipLevelArray"});
        if (!rows || !rows->IsArray() || vipLevel < 1 || vipLevel > rows->Size())
            return 0;
        return JSONUtil::getInt(&(*rows)[vipLevel - 1], {"addExpeResetTime"}, 0);
    }
    // Resets the player may still make today: the daily number, plus the VIP extra, plus those
    // bought, less those used. With 1 daily, 2 for VIP, 1 bought and 3 used, 1 is left.
    std::int32_t resetsLeft(const WorldPlayer& player, const State& state) const
    {
        return JSONUtil::getInt(&table, {"restoreTimesEachDay"}) + vipExtra(player.player().info.vipLevel) +
               state.bought - state.used;
    }
};

// Measures a team by levels alone: levels 20, 18 and 18 give 5600. Gear and stars do not count.
// robotOf applies the same formula to its own team, so the two must be changed together.
std::int32_t scoreOf(const std::vector<BattleFighter>& team)
{
    std::int32_t score = 0;
    for (const BattleFighter& f : team)
        score += 100 * f.level;
    return score;
}

// The stars of each hero the account owns, by hero id.
std::map<std::string, std::int32_t> starsOf(const WorldState::Player& who)
{
    std::map<std::string, std::int32_t> stars;
    const auto saved = who.features.find(HeroRosterFeature::NAME);
    rapidjson::Document heroes;
    if (saved != who.features.end() && JSONUtil::parse(heroes, saved->second).empty() && heroes.IsArray())
        for (const auto& entry : heroes.GetArray())
            stars[JSONUtil::getStr(&entry, {"id"})] = JSONUtil::getInt(&entry, {"starNum"}, 1);
    return stars;
}

// Copies another account's expedition team into a target. Heroes get type and rank from the
// content table and stars from the account's saved roster, with 1 star if the roster has no entry.
// The hero shown as leader is the first hero in the team, not the role's own fighter.
Target snapshotOf(WorldPlayer& player, const WorldState::Player& who, const std::vector<HeroRosterFeature::Hero>& table)
{
    Target t;
    t.name = who.info.playerName;
    t.level = std::max(1, static_cast<std::int32_t>(who.info.level));
    t.head = who.info.currHeadIndex;
    const std::vector<BattleFighter> team =
        ArenaFeature::savedTeam(player, who, ExpeditionFeature::EXPEDITION_FORMATION);
    t.score = scoreOf(team);
    const auto stars = starsOf(who);
    for (const BattleFighter& f : team) {
        Fighter m;
        m.f = f;
        if (f.roleType == 1)
            for (const auto& row : table)
                if (row.id == f.roleId) {
                    m.type = row.type;
                    m.rank = row.rank;
                    const auto found = stars.find(row.id);
                    m.stars = found == stars.end() ? 1 : std::clamp(found->second, 0, 5);
                }
        if (f.roleType == 1 && t.leaderId.empty())
            t.leaderId = f.roleId;
        t.team.push_back(std::move(m));
    }
    return t;
}

// Makes up a target for a floor that no account fills. Its level follows the player's and rises
// with the floor: for a player of level 20, floor 1 gives 15 and floor 10 gives 24, never below 1.
Target robotOf(WorldPlayer& player, std::int32_t floor, std::int32_t ownLevel,
               const std::vector<HeroRosterFeature::Hero>& table)
{
    static constexpr const char* kNames[] = {"Grim", "Vesk", "Orla", "Brann", "Tovi", "Maren", "Kael", "Ysra"};
    Target t;
    t.name = kNames[player.draw("expedition", std::size(kNames))];
    t.level = std::max(1, ownLevel - 6 + floor);
    t.head = static_cast<std::int32_t>(player.draw("expedition", 6));
    Fighter leader;
    leader.f.id = "expeRobot" + std::to_string(floor);
    leader.f.name = t.name;
    leader.f.level = t.level;
    // A robot fights with the figures of a role and heroes of its level that wear nothing.
    FighterFigures::ofRole(player.content(), t.level, 0, {}).fight(leader.f);
    t.team.push_back(leader);
    // One hero to begin with and another every fifth floor: floor 4 has 1, floor 5 has 2, floor 10
    // has 3. An empty hero table gives none, which also keeps the draw below from indexing into
    // nothing.
    const std::size_t heroes = table.empty() ? 0 : 1 + floor / 5;
    for (std::size_t i = 0; i < heroes; ++i) {
        const auto& row = table[player.draw("expedition", table.size())];
        Fighter m;
        // The same row can be drawn twice, so the position is part of the id. Ids must differ
        // within a team because hit points after the battle are looked up by id.
        m.f.id = leader.f.id + "_" + std::to_string(i) + "_" + row.id;
        m.f.roleType = 1;
        m.f.roleId = row.id;
        m.f.name = row.id;
        m.f.level = std::max(1, t.level - 2);
        m.type = row.type;
        m.rank = row.rank;
        m.stars = 1 + static_cast<std::int32_t>(player.draw("expedition", 3));
        // The table row is copied before level and stars are set, because the figures are worked
        // out from a hero that carries them and the table must stay unchanged for the next draws.
        HeroRosterFeature::Hero hero = row;
        hero.level = m.f.level;
        hero.starNum = m.stars;
        FighterFigures::ofHero(player.content(), hero, {}).fight(m.f);
        if (t.leaderId.empty())
            t.leaderId = row.id;
        t.team.push_back(std::move(m));
    }
    t.score = 0;
    for (const Fighter& m : t.team)
        t.score += 100 * m.f.level;
    return t;
}

// The tower's targets: other accounts nearest the player's power first, robots after.
void pickTargets(WorldPlayer& player, const Rules& rules, State& state)
{
    // Replaces every floor's target. The hit points kept in targetHp belong to the old team, so a
    // caller that changes targets in mid-tower must clear them too, as reset does.
    state.targets.clear();
    const std::vector<HeroRosterFeature::Hero> table = HeroRosterFeature::heroTable(player.content());
    const std::int32_t own =
        scoreOf(ArenaFeature::savedTeam(player, player.player(), ExpeditionFeature::EXPEDITION_FORMATION));
    std::vector<std::string> ids;
    // At most 64 accounts are considered, the first by player id, without the player's own. The
    // ids are gathered first and the accounts read after the query has ended.
    player.store().each("SELECT player_id FROM players WHERE player_id <> ? ORDER BY player_id LIMIT 64",
                        {player.playerId()}, [&ids](const WorldStore::Row& row) { ids.push_back(row.text(0)); });
    std::vector<std::pair<std::int32_t, Target>> others;
    for (const std::string& id : ids)
        if (const auto other = player.other(id)) {
            Target t = snapshotOf(player, *other, table);
            others.emplace_back(std::abs(t.score - own), std::move(t));
        }
    // Orders by distance from the player's score, not by strength. With an own score of 5600, an
    // account of 6000 (400 away) takes floor 1 ahead of one of 5000 (600 away). Equal distances
    // keep the player id order.
    std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::int32_t ownLevel = std::max(1, static_cast<std::int32_t>(player.player().info.level));
    for (std::int32_t floor = 1; floor <= rules.floors(); ++floor) {
        const auto k = static_cast<std::size_t>(floor - 1);
        state.targets[floor] =
            k < others.size() ? std::move(others[k].second) : robotOf(player, floor, ownLevel, table);
    }
}

bool isOpen(WorldPlayer& player, const Rules& rules)
{
    return static_cast<std::int32_t>(player.player().info.level) >= rules.openLevel();
}

// Sends the client the full picture: targets, then progress with both ratio maps, then the daily
// counters. Fighters that are not heroes, and heroes whose type is unknown, are left out of the
// target's hero list, though they still fight.
void sendAll(WorldPlayer& player, const State& state)
{
    TargetPlayerInfoCheckNotify targets;
    for (const auto& [floor, t] : state.targets) {
        auto info = std::make_shared<TargetPlayerInfo>();
        info->index = static_cast<std::uint32_t>(floor);
        info->name = t.name;
        info->leaderId = t.leaderId;
        info->level = static_cast<std::uint32_t>(t.level);
        // The message fields are unsigned, so negative values are raised to 0 before the cast;
        // otherwise they would turn into huge numbers.
        info->headIndex = static_cast<std::uint32_t>(std::max(0, t.head));
        info->score = static_cast<std::uint32_t>(std::clamp(t.score, 0, 65535));
        info->soulCode = t.soul;
        for (const Fighter& m : t.team) {
            if (m.f.roleType != 1 || m.type <= 0)
                continue;
            auto hero = std::make_shared<TargetPlayerMercInfo>();
            hero->type = static_cast<std::uint32_t>(m.type);
            hero->rank = static_cast<std::uint32_t>(m.rank);
            hero->starNum = static_cast<std::uint32_t>(m.stars);
            info->mercInfo.set(std::to_string(m.type), hero);
        }
        targets.targetPlayerInfos.set(std::to_string(floor), info);
    }
    player.send(targets);
    ExpeditionCheckNotify check;
    check.passMaxIndex = static_cast<std::uint32_t>(state.pass);
    check.awardMaxIndex = static_cast<std::uint32_t>(state.award);
    for (const auto& [type, hp] : state.hp)
        check.mercHpInfo.set(std::to_string(type), hp);
    for (const auto& [type, hp] : state.targetHp)
        check.targetMercHpInfo.set(std::to_string(type), hp);
    player.send(check);
    sendPeriodCounts(player, {{"$expeclgtms", state.used}, {"$expeclgbuytms", state.bought}});
}

// Each fighter's HP at the end, from its starting HP and the battle's steps.
HpById endHp(const PlayBattleNotify& battle)
{
    HpById hp;
    for (const auto* team : {battle.leftTeam.get(), battle.rightTeam.get()})
        if (team)
            for (const auto& m : team->teamMember)
                if (m)
                    hp[m->id] = {m->hp, std::max(1, m->maxHp)};
    playSteps(battle, hp);
    return hp;
}

std::int32_t typeOfHero(const std::vector<HeroRosterFeature::Hero>& table, const std::string& id)
{
    for (const auto& row : table)
        if (row.id == id)
            return row.type;
    return 0;
}

// Fights the next floor and records the result in the state. A refusal is logged, returns null and
// leaves the state as it was. The battle is sent from here, ahead of the state and the answer that
// handle sends.
net::NetCommandPtr challenge(WorldPlayer& player, const Rules& rules, State& state, std::int32_t floor)
{
    const auto refuse = [&](const char* why) -> net::NetCommandPtr {
        player.log("expedition floor " + std::to_string(floor) + " refused: " + why);
        return nullptr;
    };
    if (!isOpen(player, rules))
        return refuse("not open");
    // Floors are won strictly in order: with pass at 3 only floor 4 can be fought. The second test
    // stops a player who has won the last floor.
    if (floor != state.pass + 1 || floor > rules.floors())
        return refuse("not the next floor");
    const auto found = state.targets.find(floor);
    if (found == state.targets.end())
        return refuse("no target");
    const std::vector<HeroRosterFeature::Hero> table = HeroRosterFeature::heroTable(player.content());
    BattleSetup setup;
    setup.battleType = ExpeditionFeature::BATTLE_TYPE;
    setup.battleID = "expe_" + player.playerId() + "_" + std::to_string(floor) + "_" +
                     std::to_string(player.draw("expeditionWar", 1000000));
    setup.leftName = player.player().info.playerName;
    setup.leftLevel = std::max(1, static_cast<std::int32_t>(player.player().info.level));
    // Both sides at the HP they carry; the dead stay out.
    for (BattleFighter f : ArenaFeature::savedTeam(player, player.player(), ExpeditionFeature::EXPEDITION_FORMATION)) {
        // Only heroes carry damage from fight to fight; the role's own fighter has no stored ratio
        // and joins every battle.
        if (f.roleType == 1) {
            const auto hp = state.hp.find(typeOfHero(table, f.roleId));
            if (hp != state.hp.end()) {
                if (hp->second <= 0)
                    continue;
                // The ratio is applied to the present maximum, so a hero at 0.25 whose maximum
                // grew from 600 to 800 starts with 200, not 150. The lower limit of 1 keeps a
                // living hero from being rounded down to dead: 300 at 0.001 would give 0.
                f.hp = std::max(1, static_cast<std::int32_t>(std::lround(f.maxHp * hp->second)));
            }
        }
        setup.left.push_back(std::move(f));
    }
    const Target& target = found->second;
    setup.rightName = target.name;
    std::vector<BattleFighter> right;
    std::map<std::string, std::int32_t> typeOfId;
    for (const Fighter& m : target.team) {
        BattleFighter f = m.f;
        if (m.f.roleType == 1) {
            // Noted before the check for the dead, so the map covers the whole team. A hero left
            // out as dead has no entry in the battle's result, and its stored 0 therefore stays.
            typeOfId[f.id] = m.type;
            const auto hp = state.targetHp.find(m.type);
            if (hp != state.targetHp.end()) {
                if (hp->second <= 0)
                    continue;
                f.hp = std::max(1, static_cast<std::int32_t>(std::lround(f.maxHp * hp->second)));
            }
        }
        right.push_back(std::move(f));
    }
    setup.waves.push_back(std::move(right));
    const BattleSeats seats = BattleSeats::of(player.content());
    // Seats are given after the dead have been dropped, so they go only to fighters who take part.
    BattleSeats::seat(setup.left, seats.left);
    BattleSeats::seat(setup.waves[0], seats.right);
    setup.seed = static_cast<std::uint32_t>(player.draw("expedition", 0xffffffffu));
    std::shared_ptr<PlayBattleNotify> war = resolveBattle(setup);
    // A fight itself pays nothing; the rewards come from the floor's box. This has to be set
    // before the battle is sent.
    war->gold = 0;
    war->exp = 0;
    const auto hp = endHp(*war);
    // Stored after a win and a loss alike, so damage builds up until a reset. A hero ending with
    // 150 of 600 is kept as 0.25.
    for (const BattleFighter& f : setup.left)
        if (f.roleType == 1)
            if (const auto it = hp.find(f.id); it != hp.end())
                state.hp[typeOfHero(table, f.roleId)] =
                    static_cast<double>(it->second.first) / static_cast<double>(it->second.second);
    // Tells whether anyone on the right side, its leader included, still has hit points. It is
    // worked out apart from the win, and both go into the answer.
    bool allDie = true;
    for (const BattleFighter& f : setup.waves[0])
        if (const auto it = hp.find(f.id); it != hp.end() && it->second.first > 0)
            allDie = false;
    const bool won = war->battleWin;
    if (won) {
        ++state.pass;
        // The next floor has another team, and the ratios are kept by hero type, so old entries
        // would hurt heroes of the same type there.
        state.targetHp.clear();
    } else {
        for (const auto& [id, type] : typeOfId)
            if (const auto it = hp.find(id); it != hp.end())
                state.targetHp[type] = static_cast<double>(it->second.first) / static_cast<double>(it->second.second);
    }
    RankingFeature::keepCombos(player, *war);
    player.send(*war);
    auto answer = std::make_shared<ExpeditionChallengeAnswer>();
    answer->expeMapIndex = static_cast<std::uint32_t>(floor);
    answer->isWin = won;
    answer->isAllDie = allDie;
    player.log("expedition floor " + std::to_string(floor) + (won ? " won" : " lost") + " against " + target.name);
    return answer;
}

// Opens the box of a won floor. Boxes open in order and once each: with pass 5 and award 3 only
// box 4 is accepted. Items are drawn by chance, while the currencies come as fixed amounts from
// the floor's row.
net::NetCommandPtr openBox(WorldPlayer& player, const Rules& rules, State& state, std::int32_t floor)
{
    const rapidjson::Value* entry = rules.floor(floor);
    if (!entry || floor != state.award + 1 || floor > state.pass) {
        player.log("expedition box " + std::to_string(floor) + " refused");
        return nullptr;
    }
    std::vector<std::pair<std::string, std::uint32_t>> items;
    if (const auto* pool = JSONUtil::getObject(entry, {"awardItems"}); pool && pool->IsArray() && !pool->Empty()) {
        const std::int32_t count = std::max(1, JSONUtil::getInt(entry, {"awardItemCount"}, 1));
        std::map<std::string, std::uint32_t> drawn;
        for (std::int32_t i = 0; i < count; ++i) {
            const auto& pick = (*pool)[static_cast<rapidjson::SizeType>(player.draw("expedition", pool->Size()))];
            const std::string code = JSONUtil::getStr(&pick, {"code"});
            const auto n = static_cast<std::uint32_t>(std::clamp(JSONUtil::getInt(&pick, {"count"}, 1), 1, 255));
            // The same code can be drawn more than once, and its counts are added up to a limit of
            // 255: 200 and then 100 give 255. The bag and the answer thus get one entry per code.
            if (!code.empty())
                drawn[code] = std::min<std::uint32_t>(255, drawn[code] + n);
        }
        items.assign(drawn.begin(), drawn.end());
    }
    // Items go in before any currency is paid or the award counter moves. If the bag refuses, the
    // function leaves with the box still closed, so the player can try again, with a new draw.
    if (!items.empty() && !BagFeature::give(player, items, ExpeditionFeature::FROM_EXPEDITION)) {
        player.log("expedition box " + std::to_string(floor) + ": no room in the bag");
        return nullptr;
    }
    const rapidjson::Value* macro = JSONUtil::getObject(entry, {"awardMacro"});
    const std::int32_t expeGold = std::max(0, JSONUtil::getInt(macro, {"addExpeGold"}));
    const std::int32_t gold = std::max(0, JSONUtil::getInt(macro, {"addGold"}));
    const std::int32_t exp = std::max(0, JSONUtil::getInt(macro, {"addRoleExp"}));
    player.updateRecord([&](LocalPlayerInfo& info) {
        info.expeGold = addCapped(info.expeGold, expeGold);
        info.gold = addCapped(info.gold, gold);
        info.exp = addCapped(info.exp, exp);
    });
    ++state.award;
    auto answer = std::make_shared<ExpeditionGetAwardAnswer>();
    answer->expeMapIndex = static_cast<std::uint32_t>(floor);
    for (const auto& [code, n] : items)
        answer->awardInfo.set(code, n);
    // Sent after the record is updated, because this message carries the new total and not the
    // amount gained.
    if (expeGold > 0) {
        PlayerAttributeCheckNotify attributes;
        attributes.attrMap.set(kExpeGoldAttr, player.player().info.expeGold);
        player.send(attributes);
    }
    if (gold > 0)
        sendGoldChange(player, gold);
    if (exp > 0)
        settleExpGain(player, exp);
    player.log("expedition box " + std::to_string(floor) + " opened");
    return answer;
}

// Starts the tower again at floor 1 for one of the day's resets. Hit points are restored by
// emptying both ratio maps. Boxes of won floors that were not opened are given up, as pass and
// award both return to 0. The answer is sent for a refusal too, with isSuccess false.
net::NetCommandPtr reset(WorldPlayer& player, const Rules& rules, State& state)
{
    const bool allowed = isOpen(player, rules) && rules.resetsLeft(player, state) >= 1;
    if (allowed) {
        ++state.used;
        state.pass = state.award = 0;
        state.hp.clear();
        state.targetHp.clear();
        pickTargets(player, rules, state);
    }
    auto answer = std::make_shared<ExpeditionResetAnswer>();
    answer->isSuccess = allowed;
    player.log(allowed ? "expedition reset" : "expedition reset refused");
    return answer;
}

// One more reset today, at the price of the next one bought ("buyTimesCostMoney"), while the list has one left.
// Nothing answers but the counters and the money that changed.
void buyTimes(WorldPlayer& player, const Rules& rules, State& state)
{
    const auto* prices = JSONUtil::getObject(&rules.table, {"buyTimesCostMoney"});
    std::string refused;
    std::int32_t price = 0;
    if (!isOpen(player, rules))
        refused = "not open";
    else if (!prices || !prices->IsArray() || state.bought >= static_cast<std::int32_t>(prices->Size()))
        refused = "no more to buy today";
    else if (price = std::max(0, JSONUtil::getInt(&(*prices)[static_cast<rapidjson::SizeType>(state.bought)], {}));
             player.player().info.money < price)
        refused = "not enough money";
    if (!refused.empty()) {
        player.log("expedition reset purchase refused: " + refused);
        return;
    }
    ++state.bought;
    addMoney(player, -price);
    player.log("expedition reset bought for " + std::to_string(price));
}

} // namespace

std::vector<net::CommandClass> ExpeditionFeature::requests() const
{
    return {net::CommandClass::of<ExpeditionChallengeRequest>(), net::CommandClass::of<ExpeditionGetAwardRequest>(),
            net::CommandClass::of<ExpeditionResetRequest>(), net::CommandClass::of<ExpeditionBuyTimesRequest>()};
}

// Saved even when no target was picked, since loading may have moved the state to a new day.
void ExpeditionFeature::enterWorld(WorldPlayer& player)
{
    const Rules rules(player);
    State state = load(player);
    if (state.targets.empty() && isOpen(player, rules))
        pickTargets(player, rules, state);
    save(player, state);
    sendAll(player, state);
}

void ExpeditionFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const Rules rules(player);
    State state = load(player);
    // Targets may still be missing here, for instance when the player reached the opening level
    // after entering the world.
    if (state.targets.empty() && isOpen(player, rules))
        pickTargets(player, rules, state);
    net::NetCommandPtr answer;
    if (const auto* fight = dynamic_cast<const ExpeditionChallengeRequest*>(&request))
        answer = challenge(player, rules, state, static_cast<std::int32_t>(fight->expeMapIndex));
    else if (const auto* box = dynamic_cast<const ExpeditionGetAwardRequest*>(&request))
        answer = openBox(player, rules, state, static_cast<std::int32_t>(box->expeMapIndex));
    else if (dynamic_cast<const ExpeditionResetRequest*>(&request))
        answer = reset(player, rules, state);
    else if (dynamic_cast<const ExpeditionBuyTimesRequest*>(&request))
        buyTimes(player, rules, state);
    // Runs after refusals too, because the load or the picking of targets may have changed the
    // state. A purchase sets no answer, so the counters sent next are how the client learns of the
    // extra reset.
    save(player, state);
    // The state first: the screen handles the answer against the model the state updated.
    sendAll(player, state);
    if (answer)
        player.send(*answer);
}

} // namespace kv::world
