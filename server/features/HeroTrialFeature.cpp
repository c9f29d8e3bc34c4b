/*
 * Runs the trials a player takes on with a summoned hero: a request is checked, stamina and an
 * attempt are charged, and then a wave is fought or the waves reached so far are swept for pay.
 * Progress and the day's counts live in one JSON text in the player's state. Each request works on
 * a copy in memory, so a change lasts once that copy is saved. A trial's code is also the type of
 * the hero it needs. After an accepted request the trial's record and counts go to the client.
 */
#include "server/features/HeroTrialFeature.h"

#include <algorithm>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/mercenaryCopy.h"
#include "server/features/BagFeature.h"
#include "server/features/BattleFeature.h"
#include "server/features/HeroRosterFeature.h"

namespace kv::world {

using namespace net::messages;

namespace {

// One trial's progress and day counts. max is the highest difficulty reached, doing the one whose
// stamina cost applies, wave how far the wins have led, and value the progress measured against
// the difficulties' thresholds. used and bought start again at 0 on a new day.
struct Trial {
    std::int32_t max = 0;
    std::int32_t doing = 0;
    std::int32_t wave = 0;
    std::int32_t value = 0;
    std::int32_t used = 0;
    std::int32_t bought = 0;
};

// day is the day the counts belong to, with -1 when none was saved; trials is keyed by trial code.
struct State {
    std::int64_t day = -1;
    std::map<std::int32_t, Trial> trials;
};

// Without saved state the result has no trials. The reset for a new day is made in the returned
// copy, so the caller must save to store it.
State load(WorldPlayer& player)
{
    State state;
    rapidjson::Document doc;
    if (!player.readState(HeroTrialFeature::NAME, doc))
        return state;
    state.day = static_cast<std::int64_t>(base::JSONUtil::getNumber(&doc, {"day"}, -1));
    if (const auto* trials = base::JSONUtil::getObject(&doc, {"trials"}); trials && trials->IsObject())
        for (const auto& entry : trials->GetObject()) {
            Trial t;
            const auto* v = &entry.value;
            // Negative saved numbers are raised to 0, since sendRecords casts several of them to
            // unsigned, where -1 would become a huge count.
            t.max = std::max(0, base::JSONUtil::getInt(v, {"max"}));
            t.doing = std::max(0, base::JSONUtil::getInt(v, {"doing"}));
            t.wave = std::max(0, base::JSONUtil::getInt(v, {"wave"}));
            t.value = std::max(0, base::JSONUtil::getInt(v, {"value"}));
            t.used = std::max(0, base::JSONUtil::getInt(v, {"used"}));
            t.bought = std::max(0, base::JSONUtil::getInt(v, {"bought"}));
            state.trials[base::JSONUtil::parseIntValue(entry.name.GetString())] = t;
        }
    // A new day: the attempts come back.
    if (turnToToday(player, state.day))
        for (auto& [code, t] : state.trials)
            t.used = t.bought = 0;
    return state;
}

// Writes the day and, under trials, one object per code, such as "12" with its six numbers. The
// names must stay those that load reads, or the saved values are lost at the next load.
void save(WorldPlayer& player, const State& state)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("day");
    w.Int64(state.day);
    w.Key("trials");
    w.StartObject();
    for (const auto& [code, t] : state.trials) {
        w.Key(std::to_string(code).c_str());
        w.StartObject();
        for (const auto& [key, value] : {std::pair{"max", t.max},
                                         {"doing", t.doing},
                                         {"wave", t.wave},
                                         {"value", t.value},
                                         {"used", t.used},
                                         {"bought", t.bought}}) {
            w.Key(key);
            w.Int(value);
        }
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    player.setState(HeroTrialFeature::NAME, buffer.GetString());
}

// The result points into the table, so the document must outlive it; handle keeps its own for
// that. Null means that no row has the code.
const rapidjson::Value* rowOf(const rapidjson::Document& table, std::int32_t code)
{
    const rapidjson::Value* found = nullptr;
    if (const auto* items = base::JSONUtil::getObject(&table, {"mercCopyItems"}); items && items->IsArray())
        for (const auto& row : items->GetArray())
            if (base::JSONUtil::getInt(&row, {"copyCode"}) == code)
                found = &row; // the later row of a code wins, as in the client
    return found;
}

// Gives null for a rank outside the list, which reachedRank relies on to end its loop.
const rapidjson::Value* difficultyOf(const rapidjson::Value* row, std::int32_t rank)
{
    const auto* list = base::JSONUtil::getObject(row, {"difficultySetting"});
    if (!list || !list->IsArray() || rank < 0 || rank >= static_cast<std::int32_t>(list->Size()))
        return nullptr;
    return &(*list)[static_cast<rapidjson::SizeType>(rank)];
}

std::int32_t daily(WorldPlayer& player, const rapidjson::Document& table)
{
    std::int32_t total = base::JSONUtil::getInt(&table, {"restoreTimesEachDay"});
    rapidjson::Document numbers;
    const std::int32_t vip = static_cast<std::int32_t>(player.player().info.vipLevel);
    // VIP levels count from 1 and the array from 0, so VIP 3 reads entry 2. VIP 0 has no entry and
    // adds no attempts.
    if (vip >= 1 && readContentTable(player.content(), "numberSetting.inf", numbers))
        total += base::JSONUtil::getInt(&numbers, {"vipSetting", "vipLevelArray", vip - 1, "addMercCopyTime"});
    return total;
}

// Without the settings table this gives 0, and the level and VIP checks that compare against it
// then pass.
std::int32_t numberSetting(WorldPlayer& player, std::initializer_list<base::JsonStep> path)
{
    const rapidjson::Document* numbers = contentTable(player.content(), "numberSetting.inf");
    if (!numbers)
        return 0;
    return base::JSONUtil::getInt(numbers, base::JsonPath(path));
}

// Sends two messages for the same codes, the progress records and then the day's counts. A code
// without a trial goes out as zeros.
void sendRecords(WorldPlayer& player, const State& state, const std::vector<std::int32_t>& codes)
{
    MercCopyCheckNotify notify;
    for (const std::int32_t code : codes) {
        const auto found = state.trials.find(code);
        const Trial t = found == state.trials.end() ? Trial{} : found->second;
        auto record = std::make_shared<MercCopyRecord>();
        record->copyCode = code;
        record->maxDifficultyRank = static_cast<std::uint32_t>(t.max);
        record->doneDifficultyRank = static_cast<std::uint32_t>(t.max);
        record->doingDifficultyRank = static_cast<std::uint32_t>(t.doing);
        record->maxMonsterWave = static_cast<std::uint32_t>(t.wave);
        // The cap applies to the number sent; the saved progress is not cut to it.
        record->currFinishedValue = static_cast<std::uint32_t>(std::min(t.value, 65535));
        notify.records.push_back(std::move(record));
    }
    player.send(notify);
    std::vector<PeriodCount> counts;
    for (const std::int32_t code : codes) {
        const auto found = state.trials.find(code);
        const Trial t = found == state.trials.end() ? Trial{} : found->second;
        // For trial 12 the counts are named $challenge_12 and $buy_12.
        counts.push_back({"$challenge_" + std::to_string(code), t.used});
        counts.push_back({"$buy_" + std::to_string(code), t.bought});
    }
    sendPeriodCounts(player, counts);
}

// Every entry must hold, and a row without a condition object has no limit. A name other than the
// two tested here counts as not met, so a new kind of condition in the table closes the trial
// until it is added here.
bool conditionsHold(WorldPlayer& player, const rapidjson::Value* row)
{
    const auto* conditions = base::JSONUtil::getObject(row, {"condition"});
    if (!conditions || !conditions->IsObject())
        return true;
    const auto& info = player.player().info;
    for (const auto& entry : conditions->GetObject()) {
        const std::string name = entry.name.GetString();
        const double value = base::JSONUtil::toNumber(entry.value);
        if (name == "playerLevelGE" && info.level >= value)
            continue;
        if (name == "vipLevelGE" && info.vipLevel >= value)
            continue;
        return false;
    }
    return true;
}

// The highest difficulty whose threshold the progress passed, stopping at a disabled one.
std::int32_t reachedRank(const rapidjson::Value* row, std::int32_t value)
{
    std::int32_t rank = 0;
    // Thresholds are taken to rise with the rank, as the first one above the value ends the
    // search. With 100 at rank 1 and 300 at rank 2, a value of 250 gives 1, exactly 300 gives 2,
    // and 50 leaves 0.
    for (std::int32_t r = 1; const auto* d = difficultyOf(row, r); ++r) {
        if (base::JSONUtil::getBoolean(d, {"isDisabled"}) ||
            base::JSONUtil::getNumber(d, {"needFinishedValue"}) > value)
            break;
        rank = r;
    }
    return rank;
}

// Joins the wave's lists in the order of the keys below; a list that is missing adds nothing.
std::vector<std::string> waveMonsters(const rapidjson::Value* row, std::int32_t wave)
{
    std::vector<std::string> codes;
    // Waves count from 1 and the entries from 0, so wave 3 reads entry 2. Wave 0, a trial not yet
    // won, reads the first entry.
    const auto* entry = base::JSONUtil::getObject(row, {"monsterCodes", std::max(0, wave - 1)});
    for (const char* key : {"monsters", "middleMonsters", "backMonsters"})
        if (const auto* list = base::JSONUtil::getObject(entry, {key}); list && list->IsArray())
            for (const auto& code : list->GetArray())
                codes.push_back(base::JSONUtil::toText(code));
    return codes;
}

// Gives 0 for a row without a wave list, which handle raises to 1 for its cap.
std::int32_t waveCount(const rapidjson::Value* row)
{
    const auto* list = base::JSONUtil::getObject(row, {"monsterCodes"});
    return list && list->IsArray() ? static_cast<std::int32_t>(list->Size()) : 0;
}

} // namespace

std::vector<net::CommandClass> HeroTrialFeature::requests() const
{
    return {net::CommandClass::of<MercCopyChallengeRequest>()};
}

void HeroTrialFeature::enterWorld(WorldPlayer& player)
{
    if (!contentTable(player.content(), "soulTempleConfig.inf"))
        return;
    State state = load(player);
    std::vector<std::int32_t> codes;
    for (const auto& [code, t] : state.trials)
        codes.push_back(code);
    // Stores the reset that load makes on a new day.
    save(player, state);
    // Sent even when empty: the client knows the day's count from it.
    sendRecords(player, state, codes);
}

// All refusals come before the first charge, so a refused request costs nothing, and since it
// returns before the save, the state it loaded isn't stored.
void HeroTrialFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const auto* ask = dynamic_cast<const MercCopyChallengeRequest*>(&request);
    if (!ask)
        return;
    rapidjson::Document table;
    readContentTable(player.content(), "soulTempleConfig.inf", table);
    const auto code = static_cast<std::int32_t>(ask->copyCode);
    // When no object was read, row stays null and the request is refused as not a trial.
    const rapidjson::Value* row = table.IsObject() ? rowOf(table, code) : nullptr;
    State state = load(player);
    // Makes an empty trial on first use. Changes to other map entries leave the reference valid,
    // but the erase below ends it.
    Trial& t = state.trials[code];
    const auto refuse = [&](const std::string& why) {
        player.log("trial " + std::to_string(code) + " refused: " + why);
        if (row)
            sendRecords(player, state, {code});
    };
    if (!row) {
        // Takes out the entry just made for an unknown code. The reference is dead from here, so
        // refuse must not use it; without a row it logs and sends nothing.
        state.trials.erase(code);
        return refuse("not a trial");
    }
    const auto heroes = HeroRosterFeature::heroesOf(player);
    if (std::none_of(heroes.begin(), heroes.end(), [code](const auto& h) { return h.type == code; }))
        return refuse("hero not summoned");
    const auto& info = player.player().info;
    if (static_cast<std::int64_t>(info.level) < numberSetting(player, {"mercCopyOpenLevel"}))
        return refuse("level");
    // With 3 daily attempts, 1 bought and 4 used, 3 + 1 - 4 = 0 and the request is refused.
    if (daily(player, table) + t.bought - t.used < 1)
        return refuse("no attempts left");
    if (!conditionsHold(player, row))
        return refuse("condition");
    if (ask->isClear &&
        static_cast<std::int64_t>(info.vipLevel) < numberSetting(player, {"vipSetting", "clearMercCopyVipLv"}))
        return refuse("VIP level");
    if (ask->isClear && t.value == 0)
        return refuse("no progress to sweep");
    // The cost belongs to the difficulty in doing. A negative one is taken as 0, so it can't add
    // stamina.
    const std::int32_t cost = std::max(0, base::JSONUtil::getInt(difficultyOf(row, t.doing), {"needSpCost"}));
    if (info.sp < cost)
        return refuse("stamina");
    // Stamina and the attempt are spent before the outcome is known, so a lost fight costs as much
    // as a won one.
    player.updateRecord([cost](LocalPlayerInfo& record) { record.sp -= cost; });
    PlayerSpCheckNotify sp;
    sp.sp = static_cast<std::uint32_t>(std::max(0, player.player().info.sp));
    sp.maxSP = static_cast<std::uint32_t>(std::max(0, player.player().info.maxSP));
    sp.spChange = -cost;
    player.send(sp);
    ++t.used;

    if (ask->isClear) {
        // Each shown item counts as one piece per wave; the values beside the names aren't read.
        std::vector<std::pair<std::string, std::uint32_t>> awards;
        if (const auto* shown = base::JSONUtil::getObject(row, {"showAwardItems"}); shown && shown->IsObject())
            for (const auto& entry : shown->GetObject())
                awards.emplace_back(entry.name.GetString(), 1);
        // Pays once for each wave reached and at least once, so a wave of 4 gives four
        // settlements. The trial's progress stays as it was.
        for (std::int32_t wave = 1; wave <= std::max(1, t.wave); ++wave) {
            auto pay = std::make_shared<PlayBattleNotify>();
            pay->battleWin = false; // pays gold and experience only: nothing fought
            pay->gold = WAVE_GOLD;
            pay->exp = WAVE_EXP;
            BattleFeature::settleStage(player, BattleFeature::StageBattle{pay, std::nullopt});
            // The wave's gold and experience are settled by now. Items that can't be given are
            // logged, and the loop goes on with the next wave.
            if (!awards.empty() && !BagFeature::give(player, awards, FROM_CHEST))
                player.log("trial " + std::to_string(code) + ": no room for wave " + std::to_string(wave));
        }
    } else {
        CampaignStage stage;
        stage.code = "trial" + std::to_string(code);
        stage.battleType = BATTLE_TYPE;
        stage.monsters = waveMonsters(row, t.wave);
        const auto battle = BattleFeature::fightStage(player, stage, 0);
        // The battle may carry no war, so that is tested before the outcome. Without a win the
        // progress stays unchanged.
        if (battle.war && battle.war->battleWin) {
            const std::int32_t total = base::JSONUtil::getInt(row, {"totalFinishedValue"});
            // A total of 100 holds the progress at 100 however many wins follow.
            t.value = std::min(std::max(total, 0), t.value + WIN_VALUE);
            // Needs the value raised just above. The rank can't fall here, and the next challenge
            // costs what the rank kept in doing asks.
            t.max = std::max(t.max, reachedRank(row, t.value));
            t.doing = t.max;
            // With 5 waves the count stops at 5, and the last wave is fought again from then on.
            t.wave = std::min(std::max(1, waveCount(row)), t.wave + 1);
        }
        // Runs for a loss as well as a win.
        BattleFeature::settleStage(player, battle);
    }
    // The single save of an accepted request, for sweeps and fights alike; without it the used
    // attempt would come back at the next load.
    save(player, state);
    sendRecords(player, state, {code});
    player.log("trial " + std::to_string(code) + (ask->isClear ? " swept" : " challenged"));
}

} // namespace kv::world
