/*
 * Runs a tower of numbered floors, fought in order under a daily limit on losses. Each request
 * loads the player's state, lets one helper fight a floor, buy another allowed loss or pay a star
 * award, then saves the state and sends all of it again, even after a refusal. The helpers change
 * the state they are handed and leave the saving to their caller. The rules come from the served
 * table, and the clears of all players are counted in a table of the store.
 */
#include "server/features/HeroChallengeFeature.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/map/heroChallenge.h"
#include "net/messages/records/battleInfo.h"
#include "server/features/BagFeature.h"
#include "server/features/BattleFeature.h"
#include "server/features/BattleResolver.h"

namespace kv::world {

using namespace net::messages;

namespace {

// One row for each player and floor cleared. The key makes a second clear of the same floor a
// conflict, so counting a floor's rows counts players, not wins.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS hero_challenge_clears(floor INTEGER NOT NULL, player_id TEXT NOT NULL, "
    "PRIMARY KEY(floor, player_id)) WITHOUT ROWID;";

// fails and bought count for the current day; everything else stays. special holds the floors won
// without losing a team member, and fetched the star counts whose award has been paid.
struct State {
    std::int64_t day = -1;
    std::set<std::int32_t> finished;
    std::map<std::int32_t, std::int32_t> stars;
    std::set<std::int32_t> special;
    std::set<std::int32_t> fetched;
    std::int32_t fails = 0;
    std::int32_t bought = 0;
    std::int32_t current = 0;

    // The set is ordered, so its last element is the highest floor. An empty set gives 0, which
    // makes floor 1 the next one to fight.
    std::int32_t highest() const { return finished.empty() ? 0 : *finished.rbegin(); }
    // A special floor is worth one star more. Stars of 3 on floor 1 and 2 on floor 2, with floor 1
    // special, make 6.
    std::int32_t total() const
    {
        std::int32_t sum = static_cast<std::int32_t>(special.size());
        for (const auto& [floor, n] : stars)
            sum += n;
        return sum;
    }
};

std::vector<std::int32_t> intsOf(const rapidjson::Value* list)
{
    std::vector<std::int32_t> out;
    if (list && list->IsArray())
        for (const auto& v : list->GetArray())
            out.push_back(static_cast<std::int32_t>(base::JSONUtil::toNumber(v)));
    return out;
}

// Reads the stored state, or starts from an empty one, and turns it to the current day. It doesn't
// write the result back, so its callers save afterwards.
State load(WorldPlayer& player)
{
    State state;
    rapidjson::Document doc;
    if (player.readState(HeroChallengeFeature::NAME, doc)) {
        state.day = static_cast<std::int64_t>(base::JSONUtil::getNumber(&doc, {"day"}, -1));
        for (const std::int32_t f : intsOf(base::JSONUtil::getObject(&doc, {"finished"})))
            if (f >= 1)
                state.finished.insert(f);
        // JSON names are text, so save writes the floors as strings and they are parsed back to
        // numbers here.
        if (const auto* stars = base::JSONUtil::getObject(&doc, {"stars"}); stars && stars->IsObject())
            for (const auto& entry : stars->GetObject())
                state.stars[base::JSONUtil::parseIntValue(entry.name.GetString())] =
                    std::max(0, static_cast<std::int32_t>(base::JSONUtil::toNumber(entry.value)));
        for (const std::int32_t f : intsOf(base::JSONUtil::getObject(&doc, {"special"})))
            state.special.insert(f);
        for (const std::int32_t s : intsOf(base::JSONUtil::getObject(&doc, {"fetched"})))
            state.fetched.insert(s);
        state.fails = std::max(0, base::JSONUtil::getInt(&doc, {"fails"}));
        state.bought = std::max(0, base::JSONUtil::getInt(&doc, {"bought"}));
        state.current = std::max(0, base::JSONUtil::getInt(&doc, {"current"}));
    }
    // A new day clears only the losses and the purchases; floors, stars and paid awards are kept.
    if (turnToToday(player, state.day))
        state.fails = state.bought = 0;
    return state;
}

// Writes the whole state in the shape load reads. A field added to one must be added to the other,
// or it is lost at the next request.
void save(WorldPlayer& player, const State& state)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    const auto ints = [&w](const char* key, const std::set<std::int32_t>& values) {
        w.Key(key);
        w.StartArray();
        for (const std::int32_t v : values)
            w.Int(v);
        w.EndArray();
    };
    w.StartObject();
    w.Key("day");
    w.Int64(state.day);
    ints("finished", state.finished);
    w.Key("stars");
    w.StartObject();
    for (const auto& [floor, n] : state.stars) {
        w.Key(std::to_string(floor).c_str());
        w.Int(n);
    }
    w.EndObject();
    ints("special", state.special);
    ints("fetched", state.fetched);
    for (const auto& [key, value] :
         {std::pair{"fails", state.fails}, {"bought", state.bought}, {"current", state.current}}) {
        w.Key(key);
        w.Int(value);
    }
    w.EndObject();
    player.setState(HeroChallengeFeature::NAME, buffer.GetString());
}

// A view of the challenge table that holds only a reference, so it must not outlive the content it
// was read from; one is built for each request. A missing list reads as null, which the methods
// turn into no floors, no thresholds or no price.
struct Rules {
    const rapidjson::Value& table;
    explicit Rules(WorldPlayer& player)
        : table(contentObject(player.content(), "heroChallenge.inf"))
    {
    }
    const rapidjson::Value* list(const char* key) const
    {
        const auto* v = base::JSONUtil::getObject(&table, {key});
        return v && v->IsArray() ? v : nullptr;
    }
    std::int32_t floors() const { return list("floors") ? static_cast<std::int32_t>(list("floors")->Size()) : 0; }
    // Floors count from 1 and the list from 0, so floor 1 is entry 0. Numbers outside the list
    // give null.
    const rapidjson::Value* floor(std::int32_t n) const
    {
        if (n < 1 || n > floors())
            return nullptr;
        return &(*list("floors"))[static_cast<rapidjson::SizeType>(n - 1)];
    }
    std::vector<double> percents() const
    {
        std::vector<double> out;
        if (const auto* p = list("clearHpPercent"))
            for (const auto& v : p->GetArray())
                out.push_back(base::JSONUtil::toNumber(v));
        return out;
    }
    // The price of the next purchase after this many. With costs 50 and 100, bought 0 gives 50,
    // bought 1 gives 100 and bought 2 gives -1, meaning no more are sold. 0 is a real price and
    // means free.
    std::int32_t price(std::int32_t bought) const
    {
        const auto* costs = list("buyTimesCosts");
        if (!costs || bought < 0 || bought >= static_cast<std::int32_t>(costs->Size()))
            return -1;
        return std::max(0, static_cast<std::int32_t>(base::JSONUtil::toNumber((*costs)[bought])));
    }
    std::int32_t maxBuy() const
    {
        const auto* costs = list("buyTimesCosts");
        return costs ? static_cast<std::int32_t>(costs->Size()) : 0;
    }
    const rapidjson::Value* award(std::int32_t stars) const
    {
        const rapidjson::Value* found = nullptr;
        if (const auto* awards = list("specialAward"))
            for (const auto& a : awards->GetArray())
                if (a.IsObject() && base::JSONUtil::getInt(&a, {"starNum"}) == stars)
                    found = &a; // the later entry of a star count wins, as in the client
        return found;
    }
};

// How many more losses today allows. With failTimes 3, one purchase and two losses, 3 + 1 - 2
// leaves 2.
std::int32_t left(const Rules& rules, const State& state)
{
    return base::JSONUtil::getInt(&rules.table, {"failTimes"}) + state.bought - state.fails;
}

// Counts the floors that have a star for every threshold in the table and are special too. Without
// thresholds no floor counts.
std::int32_t fullFloors(const Rules& rules, const State& state)
{
    const auto full = static_cast<std::int32_t>(rules.percents().size());
    std::int32_t count = 0;
    for (const auto& [floor, n] : state.stars)
        if (full > 0 && n >= full && state.special.contains(floor))
            ++count;
    return count;
}

// The world's own reading of a condition object: every name must be one it knows and hold.
bool conditionsHold(WorldPlayer& player, const Rules& rules, const State& state, const rapidjson::Value* conditions)
{
    // An entry without conditions is open to everyone.
    if (!conditions || !conditions->IsObject())
        return true;
    // The start of a name picks the value and its end the comparison. "heroFloorGE" with 5 holds
    // once the highest cleared floor is 5 or more. A name whose start isn't listed here fails the
    // whole object, so a new kind of condition in the table keeps its floor or award shut until it
    // gets a branch.
    for (const auto& entry : conditions->GetObject()) {
        const std::string name = entry.name.GetString();
        const double check = base::JSONUtil::toNumber(entry.value);
        double value = 0;
        if (name.starts_with("heroFloor"))
            value = state.highest();
        else if (name.starts_with("heroTotalStar"))
            value = state.total();
        else if (name.starts_with("hero3Star"))
            value = fullFloors(rules, state);
        else if (name.starts_with("playerLevel"))
            value = player.player().info.level;
        else
            return false;
        // True here means the condition failed. GE fails when the value is below the limit, LE
        // when it is above, and any other ending fails outright.
        if (name.ends_with("GE") ? value < check : name.ends_with("LE") ? value > check : true)
            return false;
    }
    return true;
}

void sendCounters(WorldPlayer& player, const State& state)
{
    sendPeriodCounts(player, {{"$heroFail", state.fails}, {"$heroBuyTimes", state.bought}});
}

// Sends the complete picture rather than the change: progress, paid awards, clear counts and the
// day's counters.
void sendAll(WorldPlayer& player, const State& state, std::int32_t floors)
{
    HeroChallengeNotify progress;
    progress.currentChallenge = static_cast<std::uint32_t>(state.current);
    for (const std::int32_t f : state.finished)
        progress.heroFinishedFloors.push_back(static_cast<std::uint32_t>(f));
    for (const auto& [floor, n] : state.stars)
        progress.heroStars.set(std::to_string(floor), static_cast<std::uint32_t>(n));
    for (const std::int32_t f : state.special)
        progress.heroSpecialStars.push_back(static_cast<std::uint32_t>(f));
    progress.heroTotalStars = static_cast<std::uint32_t>(state.total());
    player.send(progress);
    HeroGetAwardNotify awards;
    for (const std::int32_t s : state.fetched)
        awards.specialHeroFetched.push_back(static_cast<std::uint32_t>(s));
    player.send(awards);
    HeroClearPeopleNotify clears;
    std::map<std::int32_t, std::int32_t> counts;
    // Leaves out rows of floors beyond the current table. A floor nobody has cleared has no row
    // and so doesn't appear in the map.
    player.store().each("SELECT floor, COUNT(*) FROM hero_challenge_clears WHERE floor BETWEEN 1 AND ? GROUP BY floor",
                        {std::int64_t{floors}}, [&counts](const WorldStore::Row& row) {
                            counts[static_cast<std::int32_t>(row.integer(0))] =
                                static_cast<std::int32_t>(row.integer(1));
                        });
    for (const auto& [floor, n] : counts)
        clears.heroClearMap.set(std::to_string(floor), n);
    player.send(clears);
    sendCounters(player, state);
}

std::vector<std::string> monstersOf(const rapidjson::Value* floor)
{
    std::vector<std::string> codes;
    if (const auto* list = base::JSONUtil::getObject(floor, {"monsters"}); list && list->IsArray())
        for (const auto& code : list->GetArray())
            codes.push_back(base::JSONUtil::toText(code));
    return codes;
}

// Checks the request, fights the floor and records the outcome. Refusals return before the state
// is touched.
void challenge(WorldPlayer& player, const Rules& rules, State& state, std::int32_t floor)
{
    const rapidjson::Value* entry = rules.floor(floor);
    const auto refuse = [&](const char* why) {
        player.log("hero floor " + std::to_string(floor) + " refused: " + why);
    };
    // Must stay the first check, since the condition, the rewards and the monsters are read from
    // this entry.
    if (!entry)
        return refuse("no such floor");
    // With floor 4 as the highest cleared, floor 5 may be fought and floor 6 may not. Lower floors
    // stay open for better stars.
    if (floor > state.highest() + 1)
        return refuse("not reached");
    if (static_cast<std::int64_t>(player.player().info.level) < base::JSONUtil::getInt(&rules.table, {"openLevel"}))
        return refuse("below the open level");
    if (left(rules, state) < 1)
        return refuse("no losses left");
    if (!conditionsHold(player, rules, state, base::JSONUtil::getObject(entry, {"challengeCondition"})))
        return refuse("condition");
    // A cleared floor may be fought again for better stars, but its rewards are the first clear's: a win
    // that paid each time made a cleared floor an endless mine of gold, experience and items.
    const bool firstClear = !state.finished.contains(floor);
    // firstClear has to be taken before the floor joins the finished set below. On a repeat the
    // macro is null, so gold, experience and items all come out as nothing.
    const rapidjson::Value* macro = firstClear ? base::JSONUtil::getObject(entry, {"winMacro"}) : nullptr;
    CampaignStage stage;
    stage.code = "hero" + std::to_string(floor);
    stage.battleType = HeroChallengeFeature::BATTLE_TYPE;
    stage.monsters = monstersOf(entry);
    stage.passGold = std::max(0, base::JSONUtil::getInt(macro, {"gold"}));
    stage.passExp = std::max(0, base::JSONUtil::getInt(macro, {"exp"}));
    stage.earnsBonusDraw = firstClear;
    // Set before the fight, so it names the floor last fought whether it was won or lost.
    state.current = floor;
    const auto battle = BattleFeature::fightStage(player, stage, 0);
    if (battle.war && battle.war->battleWin) {
        state.finished.insert(floor);
        const std::int32_t hp = HeroChallengeFeature::hpLeftPercent(*battle.war);
        std::int32_t stars = 0;
        // One star for each threshold reached. With thresholds 1, 50 and 80, a team left with 62
        // percent earns 2.
        for (const double p : rules.percents())
            if (hp >= p)
                ++stars;
        // Keeps the best result, so a weaker repeat takes no stars away. The special mark below
        // also stays once it is earned.
        state.stars[floor] = std::max(state.stars[floor], stars);
        if (!HeroChallengeFeature::sideLost(*battle.war))
            state.special.insert(floor);
        // A repeated win meets the existing row and is ignored, so the clear counts stay right
        // without asking whether this is the first clear.
        player.store().run("INSERT OR IGNORE INTO hero_challenge_clears VALUES(?, ?)",
                           {std::int64_t{floor}, player.playerId()});
        const auto items = BagFeature::itemsOf(base::JSONUtil::getObject(macro, {"receiveItems"}));
        if (!items.empty() && !BagFeature::give(player, items, HeroChallengeFeature::FROM_CHALLENGE))
            player.log("hero floor " + std::to_string(floor) + ": no room for the rewards");
    } else {
        // Only a fight that isn't won uses up an attempt; wins cost none.
        ++state.fails;
    }
    BattleFeature::settleStage(player, battle);
    player.log("hero floor " + std::to_string(floor) + (battle.war && battle.war->battleWin ? " won" : " lost"));
}

// Sells one more allowed loss for gold.
void buy(WorldPlayer& player, const Rules& rules, State& state)
{
    const std::int32_t price = rules.price(state.bought);
    // A purchase only refills what was lost. With failTimes 3 and no losses, 3 are left and
    // nothing is sold; after one loss 2 are left, and a purchase brings it back to 3.
    const bool offered =
        left(rules, state) < base::JSONUtil::getInt(&rules.table, {"failTimes"}) && state.bought < rules.maxBuy();
    if (!offered || price < 0 || player.player().info.gold < price) {
        player.log("hero challenge: purchase refused");
        return;
    }
    // The price was looked up before this count goes up, so the next purchase moves on to the next
    // entry of the cost list.
    ++state.bought;
    if (price > 0)
        addGold(player, -price);
}

// Pays the award for a star count once. Stars are compared, not spent, so a total of 12 can claim
// both an award at 5 and one at 10.
void fetch(WorldPlayer& player, const Rules& rules, State& state, std::int32_t stars)
{
    const rapidjson::Value* award = rules.award(stars);
    if (!award || stars < 1 || state.fetched.contains(stars) || state.total() < stars ||
        !conditionsHold(player, rules, state, base::JSONUtil::getObject(award, {"awardCondition"}))) {
        player.log("hero star award " + std::to_string(stars) + " refused");
        return;
    }
    const rapidjson::Value* macro = base::JSONUtil::getObject(award, {"awardMacro"});
    const auto items = BagFeature::itemsOf(base::JSONUtil::getObject(macro, {"receiveItems"}));
    // Items go first because they are the part that can fail. Without room the award is neither
    // paid in gold nor marked as fetched, and can be asked for again.
    if (!items.empty() && !BagFeature::give(player, items, HeroChallengeFeature::FROM_CHALLENGE)) {
        player.log("hero star award " + std::to_string(stars) + ": no room");
        return;
    }
    if (const std::int32_t gold = base::JSONUtil::getInt(macro, {"gold"}); gold > 0)
        addGold(player, gold);
    state.fetched.insert(stars);
    player.log("hero star award " + std::to_string(stars) + " paid");
}

} // namespace

std::vector<net::CommandClass> HeroChallengeFeature::requests() const
{
    return {net::CommandClass::of<HeroChallengeRequest>(), net::CommandClass::of<HeroBuyFailTimesRequest>(),
            net::CommandClass::of<HeroGetAwardRequest>()};
}

std::string_view HeroChallengeFeature::schema() const { return kSchema; }

void HeroChallengeFeature::enterWorld(WorldPlayer& player)
{
    const Rules rules(player);
    State state = load(player);
    // load may have cleared the day's counters, and saving here stores that before the client is
    // told.
    save(player, state);
    sendAll(player, state, rules.floors());
}

// The three kinds of request share one load, one save and one full report. The client therefore
// gets its state back after a refusal too, which the helpers only write to the log.
void HeroChallengeFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const Rules rules(player);
    State state = load(player);
    if (const auto* fight = dynamic_cast<const HeroChallengeRequest*>(&request))
        challenge(player, rules, state, static_cast<std::int32_t>(fight->floor));
    else if (dynamic_cast<const HeroBuyFailTimesRequest*>(&request))
        buy(player, rules, state);
    else if (const auto* award = dynamic_cast<const HeroGetAwardRequest*>(&request))
        fetch(player, rules, state, static_cast<std::int32_t>(award->stars));
    save(player, state);
    sendAll(player, state, rules.floors());
}

// Works out the left team's remaining health by replaying the battle's steps on its starting
// values. challenge compares the result with the star thresholds.
std::int32_t HeroChallengeFeature::hpLeftPercent(const PlayBattleNotify& battle)
{
    if (!battle.leftTeam)
        return 0;
    HpById hp;
    // Each member maps to its current and full health. One whose hp isn't positive starts at its
    // full health, and full health counts as at least 1.
    for (const auto& m : battle.leftTeam->teamMember)
        if (m)
            hp[m->id] = {m->hp > 0 ? m->hp : m->maxHp, std::max(1, m->maxHp)};
    playSteps(battle, hp);
    std::int64_t now = 0, max = 0;
    for (const auto& [id, v] : hp) {
        now += v.first;
        max += v.second;
    }
    // The share is taken over the whole team, not averaged by member. 200 of 200 and 50 of 200
    // make 250 * 100 / 400, cut down to 62. The sums are 64-bit, so multiplying by 100 doesn't
    // overflow, and a team without members gives 0 instead of a division by zero.
    return max > 0 ? static_cast<std::int32_t>(now * 100 / max) : 0;
}

// Looks for a death among the left team's own ids, so fallen enemies don't count. A battle without
// a left team counts as a loss, which withholds the special mark.
bool HeroChallengeFeature::sideLost(const PlayBattleNotify& battle)
{
    if (!battle.leftTeam)
        return true;
    std::set<std::string> ids;
    for (const auto& m : battle.leftTeam->teamMember)
        if (m)
            ids.insert(m->id);
    for (const auto& step : battle.battleInfo)
        if (step && step->battlePointType == BattlePointType::DIE && ids.contains(step->pointTarget))
            return true;
    return false;
}

} // namespace kv::world
