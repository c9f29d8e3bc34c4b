/*
 * Answers elite requests from the content tables and the player's saved JSON, both read afresh for
 * each request. handle finds the stage by its area and level map index and passes it to challenge,
 * sweep or clearCooldown. These run their checks first, then spend, save the State copy they were
 * given and send it out with sendState. A change to State that no save follows is lost when the
 * request ends. Refusals share one callback, which logs the reason and sends the state again.
 */
#include "server/features/EliteFeature.h"

#include <algorithm>
#include <map>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/countDown.h"
#include "net/messages/records/player.h"
#include "server/features/BagFeature.h"
#include "server/features/BattleFeature.h"
#include "server/features/CampaignProgress.h"

namespace kv::world {

namespace {

using namespace net::messages;
using base::JSONUtil;

// One elite stage of the table, in table order.
struct Stage {
    std::string code;
    std::string levelMapCode;
    // Positions in the raw "worldMap" and "levelMapList" arrays, counted over all entries and not
    // just those with an elite stage. Requests name a stage by this pair.
    std::uint32_t areaIndex = 0;
    std::uint32_t levelMapIndex = 0;
    // Both point into the Table's campaign document and are valid only while that document lives
    // and is not parsed again.
    const rapidjson::Value* levelMap = nullptr;
    const rapidjson::Value* elite = nullptr;
};

struct Table {
    rapidjson::Document campaign;
    rapidjson::Document numbers;
    std::vector<Stage> stages;
};

// Fills t.stages in table order, which is also the order in which stages open. A missing or
// misshapen campaign table leaves the list empty; handle then refuses any stage and sendState
// reports none open.
void readTables(WorldPlayer& player, Table& t)
{
    readContentTable(player.content(), "numberSetting.inf", t.numbers);
    if (!readContentTable(player.content(), "actMapConfig.inf", t.campaign))
        return;
    const rapidjson::Value* areas = JSONUtil::getObject(&t.campaign, {"worldMap"});
    if (!areas || !areas->IsArray())
        return;
    std::uint32_t a = 0;
    for (const auto& area : areas->GetArray()) {
        // l restarts in each area and counts maps without an elite stage too. With maps [plain,
        // elite, elite] in area 0 the stages get the pairs 0-1 and 0-2.
        std::uint32_t l = 0;
        if (const rapidjson::Value* maps = JSONUtil::getObject(&area, {"levelMapList"}); maps && maps->IsArray()) {
            for (const auto& map : maps->GetArray()) {
                const rapidjson::Value* elite = JSONUtil::getObject(&map, {"eliteAct"});
                const std::string code = JSONUtil::getStr(elite, {"eliteActCode"});
                if (!code.empty())
                    t.stages.push_back({code, JSONUtil::getStr(&map, {"levelMapCode"}), a, l, &map, elite});
                ++l;
            }
        }
        ++a;
    }
}

// The player's elite progress as a working copy: load builds it, the request functions edit it,
// save writes it back whole. beaten and cd last across days, while used, challenges and cdBought
// belong to one day.
struct State {
    std::vector<std::string> beaten;
    std::string at;
    std::int64_t day = 0;
    std::map<std::string, std::int32_t> used;
    std::int32_t challenges = 0;
    std::int32_t cdBought = 0;
    // End times on the clock of nowSeconds, not remaining times, so a cooldown runs on while the
    // player is away. An entry may lie in the past and then counts as finished.
    std::map<std::string, std::int64_t> cd;
};

// Entries of the wrong type are skipped and negative counts raised to zero. load itself does not
// save: counters cleared by a new day reach the saved state with the next save.
State load(WorldPlayer& player)
{
    State s;
    rapidjson::Document doc;
    if (player.readState(EliteFeature::NAME, doc)) {
        if (const auto* list = JSONUtil::getObject(&doc, {"beaten"}); list && list->IsArray())
            for (const auto& code : list->GetArray())
                if (code.IsString())
                    s.beaten.emplace_back(code.GetString());
        s.at = JSONUtil::getStr(&doc, {"at"});
        s.day = static_cast<std::int64_t>(JSONUtil::getNumber(&doc, {"day"}));
        s.challenges = std::max(0, JSONUtil::getInt(&doc, {"challenges"}));
        s.cdBought = std::max(0, JSONUtil::getInt(&doc, {"cdBought"}));
        for (const char* key : {"used", "cd"})
            if (const auto* map = JSONUtil::getObject(&doc, {key}); map && map->IsObject())
                for (const auto& entry : map->GetObject())
                    if (entry.value.IsNumber()) {
                        // The clamp comes before the cast because converting a double outside the
                        // target's range is undefined. A stored 5e9 becomes 1000000 in used, and a
                        // negative number becomes 0.
                        if (key[0] == 'u')
                            s.used[entry.name.GetString()] =
                                static_cast<std::int32_t>(std::clamp(entry.value.GetDouble(), 0.0, 1e6));
                        else
                            s.cd[entry.name.GetString()] =
                                static_cast<std::int64_t>(std::clamp(entry.value.GetDouble(), 0.0, 1e12));
                    }
    }
    // A new day: the day's attempts and purchases start again.
    if (turnToToday(player, s.day)) {
        s.used.clear();
        s.challenges = 0;
        s.cdBought = 0;
    }
    return s;
}

// Writes the whole State under the names load reads, so a new field has to be added in both. Codes
// are copied into the document's allocator.
void save(WorldPlayer& player, const State& s)
{
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& a = doc.GetAllocator();
    rapidjson::Value beaten(rapidjson::kArrayType);
    for (const std::string& code : s.beaten)
        beaten.PushBack(rapidjson::Value(code.c_str(), a), a);
    doc.AddMember("beaten", beaten, a);
    doc.AddMember("at", rapidjson::Value(s.at.c_str(), a), a);
    doc.AddMember("day", s.day, a);
    rapidjson::Value used(rapidjson::kObjectType);
    for (const auto& [code, n] : s.used)
        used.AddMember(rapidjson::Value(code.c_str(), a), rapidjson::Value(n), a);
    doc.AddMember("used", used, a);
    doc.AddMember("challenges", s.challenges, a);
    doc.AddMember("cdBought", s.cdBought, a);
    rapidjson::Value cd(rapidjson::kObjectType);
    for (const auto& [code, until] : s.cd)
        cd.AddMember(rapidjson::Value(code.c_str(), a), rapidjson::Value(static_cast<std::int64_t>(until)), a);
    doc.AddMember("cd", cd, a);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    player.setState(EliteFeature::NAME, buffer.GetString());
}

bool contains(const std::vector<std::string>& list, const std::string& code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

// How far the campaign has taken the player: the walking-order index of the furthest act.
std::int32_t campaignOpen(WorldPlayer& player)
{
    rapidjson::Document doc;
    if (!player.readState("campaign", doc))
        return 0;
    return std::max(0, JSONUtil::getInt(&doc, {"open"}));
}

// The first act of the level map decides. With open at 4, a map whose first act has index 4 is
// reached and one starting at 5 is not. A code that no act carries counts as not reached.
bool levelMapReached(WorldPlayer& player, const std::vector<CampaignStage>& acts, const std::string& levelMapCode)
{
    const std::int32_t open = campaignOpen(player);
    for (std::size_t i = 0; i < acts.size(); ++i)
        if (acts[i].levelMapCode == levelMapCode)
            return static_cast<std::int32_t>(i) <= open;
    return false;
}

// The index of the furthest open stage; -1 when none is open.
std::int32_t openIndex(WorldPlayer& player, const Table& t, const State& s)
{
    const std::vector<CampaignStage> acts = CampaignProgress::stages(player.content());
    std::int32_t open = -1;
    // The walk stops at the first closed stage, so a later one cannot be open past a gap. With
    // stages A, B, C, all maps reached and only A beaten, it passes A and B, stops at C because B
    // is not beaten, and returns 1.
    for (std::size_t i = 0; i < t.stages.size(); ++i) {
        if (i > 0 && !contains(s.beaten, t.stages[i - 1].code))
            break;
        if (!levelMapReached(player, acts, t.stages[i].levelMapCode))
            break;
        open = static_cast<std::int32_t>(i);
    }
    return open;
}

// The name under which the client gets both the attempt count and the cooldown of a stage, for
// example $eltact0-2 for area 0, map 2.
std::string counterFlag(const Stage& stage)
{
    return "$eltact" + std::to_string(stage.areaIndex) + "-" + std::to_string(stage.levelMapIndex);
}

void sendState(WorldPlayer& player, const Table& t, const State& s)
{
    const std::int32_t open = openIndex(player, t, s);
    EliteActInfoCheckNotify info;
    if (open >= 0) {
        const Stage& stage = t.stages[static_cast<std::size_t>(open)];
        info.openEliteAreaIndex = std::min<std::uint32_t>(stage.areaIndex, 255);
        // The stage's place among the area's elite stages, as the list shows them.
        std::uint32_t inArea = 0;
        for (std::int32_t i = 0; i < open; ++i)
            if (t.stages[static_cast<std::size_t>(i)].areaIndex == stage.areaIndex)
                ++inArea;
        info.openEliteActIndex = std::min<std::uint32_t>(inArea, 255);
        info.openEliteActCode = stage.code;
        info.arrivedEliteActCode = stage.code;
    }
    info.atEliteActCode = !s.at.empty() ? s.at : info.openEliteActCode;
    info.fetchedEliteActs = s.beaten;
    player.send(info);

    std::vector<PeriodCount> counts{{"$eltclgtms", s.challenges}, {"$eltclgbuytms", 0}, {"$eltclecdtms", s.cdBought}};
    for (const Stage& stage : t.stages)
        if (const auto used = s.used.find(stage.code); used != s.used.end())
            counts.push_back({counterFlag(stage), used->second});
    sendPeriodCounts(player, counts);

    PlayerCountDownCheckNotify countdowns;
    for (const Stage& stage : t.stages) {
        const auto until = s.cd.find(stage.code);
        const std::int64_t left =
            until == s.cd.end() ? 0 : std::max<std::int64_t>(0, until->second - player.nowSeconds());
        if (until == s.cd.end())
            continue;
        auto item = std::make_shared<CDItemInfo>();
        item->code = counterFlag(stage);
        // left is in seconds and the field in milliseconds: an end 60 seconds away gives 60000.
        // The cap keeps longer waits inside 32 bits, which hold about 24 days. A finished cooldown
        // is still listed, with 0.
        item->cdTimeLeftInMS = static_cast<std::int32_t>(std::min<std::int64_t>(left * 1000, 2147483647));
        item->checkCD = true;
        countdowns.cdItems.push_back(std::move(item));
    }
    player.send(countdowns);
}

void sendSp(WorldPlayer& player, std::int32_t change)
{
    player.updateRecord([change](LocalPlayerInfo& record) { record.sp += change; });
    PlayerSpCheckNotify sp;
    sp.sp = static_cast<std::uint32_t>(std::max(0, player.player().info.sp));
    sp.maxSP = static_cast<std::uint32_t>(std::max(0, player.player().info.maxSP));
    sp.spChange = change;
    player.send(sp);
}

std::vector<std::string> codesAt(const rapidjson::Value* elite, const char* key)
{
    std::vector<std::string> out;
    if (const auto* list = JSONUtil::getObject(elite, {key}); list && list->IsArray())
        for (const auto& code : list->GetArray())
            if (code.IsString())
                out.emplace_back(code.GetString());
    return out;
}

// The refusals come before the first spending. Stamina, the attempt and the cooldown are then
// charged for a lost fight as for a won one; only a win adds the stage to beaten.
void challenge(WorldPlayer& player, const Table& t, State& s, const Stage& stage, std::int32_t index,
               const std::function<void(const std::string&)>& refuse)
{
    if (index > openIndex(player, t, s))
        return refuse("not open");
    const std::int32_t maxTimes = std::max(0, JSONUtil::getInt(stage.elite, {"maxTimes"}));
    const std::int32_t budget = std::max(0, JSONUtil::getInt(&t.campaign, {"eliteActChallengeNum"}));
    // With maxTimes 3 the counts 0, 1 and 2 pass and 3 is refused. The brackets add a zero entry
    // for a stage not tried today, which sendState then reports as 0.
    if (s.used[stage.code] >= maxTimes)
        return refuse("no attempts left on the stage today");
    if (s.challenges >= budget)
        return refuse("no attempts left today");
    if (const auto until = s.cd.find(stage.code); until != s.cd.end() && until->second > player.nowSeconds())
        return refuse("cooling down");
    const std::int32_t cost = std::max(0, JSONUtil::getInt(stage.elite, {"spCost"}));
    if (player.player().info.sp < cost)
        return refuse("stamina");
    if (cost > 0)
        sendSp(player, -cost);
    ++s.used[stage.code];
    ++s.challenges;
    s.at = stage.code;
    CampaignStage fight;
    fight.code = stage.code;
    fight.battleType = EliteFeature::ELITE_BATTLE_TYPE;
    for (const char* row : {"monsterCodes", "middleMonsterCodes", "backMonsterCodes"})
        for (std::string& code : codesAt(stage.elite, row))
            fight.monsters.push_back(std::move(code));
    if (fight.monsters.empty())
        fight.monsters.push_back("slime");
    fight.passExp = std::max(0, JSONUtil::getInt(stage.elite, {"passExp"}, 60));
    fight.passGold = std::max(0, JSONUtil::getInt(stage.elite, {"passGold"}, 100));
    const auto battle = BattleFeature::fightStage(player, fight, CampaignProgress::loseRate(player.content()));
    // A missing war counts as a loss. The contains test below keeps a code in beaten once, however
    // often the stage is won.
    const bool won = battle.war && battle.war->battleWin;
    if (won && !contains(s.beaten, stage.code))
        s.beaten.push_back(stage.code);
    const std::int32_t rest = std::max(0, JSONUtil::getInt(stage.elite, {"cdTime"}));
    if (rest > 0)
        s.cd[stage.code] = player.nowSeconds() + rest;
    save(player, s);
    BattleFeature::settleStage(player, battle);
    sendState(player, t, s);
    player.log("elite " + stage.code + (won ? " beaten" : " lost"));
}

// Repeats a beaten stage's rewards without a fight. The daily attempts and the cooldown are
// neither checked nor changed, so the limits here are stamina, VIP level and tickets or money.
void sweep(WorldPlayer& player, const Table& t, State& s, const Stage& stage, std::uint32_t rounds,
           const std::function<void(const std::string&)>& refuse)
{
    if (rounds != 1 && rounds != 10)
        return refuse("a sweep is one or ten rounds");
    if (!contains(s.beaten, stage.code))
        return refuse("never beaten");
    const LocalPlayerInfo& info = player.player().info;
    const std::int32_t vip =
        JSONUtil::getInt(&t.numbers, {"vipSetting", rounds == 10 ? "clearEliteTenVipLv" : "clearEliteVipLv"});
    if (static_cast<std::int64_t>(info.vipLevel) < vip)
        return refuse("VIP level");
    const auto n = static_cast<std::int32_t>(rounds);
    const std::int64_t cost = static_cast<std::int64_t>(std::max(0, JSONUtil::getInt(stage.elite, {"spCost"}))) * n;
    if (info.sp < cost)
        return refuse("stamina");
    const std::string ticket = JSONUtil::getStr(&t.numbers, {"clearSetting", "needItemCode"});
    const std::int64_t needed =
        static_cast<std::int64_t>(std::max(0, JSONUtil::getInt(&t.numbers, {"clearSetting", "needItemCount"}))) * n;
    // Tickets may lie in several cells, so the counts are added up. Without a ticket code held
    // stays 0 and the full number is paid in money.
    std::int64_t held = 0;
    if (!ticket.empty())
        for (const auto& [cell, item] : BagFeature::bagOf(player))
            if (item.itemCode == ticket)
                held += item.count;
    // Ten rounds at one ticket each, with 7 in the bag and needMoney 5: needed is 10, fromBag 7,
    // and price (10 - 7) * 5 = 15.
    const std::int64_t fromBag = std::min(held, needed);
    const std::int64_t price =
        (needed - fromBag) * std::max(0, JSONUtil::getInt(&t.numbers, {"clearSetting", "needMoney"}));
    if (price > info.money)
        return refuse("money for the missing tickets");
    std::vector<std::pair<std::string, std::uint32_t>> drops;
    for (const std::string& code : codesAt(stage.elite, "showItems"))
        drops.emplace_back(code, 1);
    // Taking the tickets is the one payment whose failure is still handled here, so it comes
    // before money and stamina are spent.
    if (fromBag > 0 && !BagFeature::take(player, {{ticket, static_cast<std::uint32_t>(fromBag)}}))
        return refuse("tickets");
    if (price > 0)
        addMoney(player, -static_cast<std::int32_t>(price));
    if (cost > 0)
        sendSp(player, -static_cast<std::int32_t>(cost));
    for (std::uint32_t round = 1; round <= rounds; ++round) {
        auto pay = std::make_shared<PlayBattleNotify>();
        pay->battleWin = false; // gold and experience only: nothing is fought
        pay->gold = std::max(0, JSONUtil::getInt(stage.elite, {"passGold"}, 100));
        pay->exp = std::max(0, JSONUtil::getInt(stage.elite, {"passExp"}, 60));
        BattleFeature::settleStage(player, BattleFeature::StageBattle{pay, std::nullopt});
        // Items that do not fit cost the round its drops only: its gold and experience are already
        // settled, and the loop goes on.
        if (!drops.empty() && !BagFeature::give(player, drops, EliteFeature::FROM_CLEAR))
            player.log("elite " + stage.code + ": no room for round " + std::to_string(round));
    }
    save(player, s);
    sendState(player, t, s);
    player.log("elite " + stage.code + " swept " + std::to_string(rounds) + " times");
}

// Refuses when the cooldown has already ended, so the player does not pay for nothing. cdBought
// goes up with the purchase and picks the next price of the day.
void clearCooldown(WorldPlayer& player, const Table& t, State& s, const Stage& stage,
                   const std::function<void(const std::string&)>& refuse)
{
    const auto until = s.cd.find(stage.code);
    if (until == s.cd.end() || until->second <= player.nowSeconds())
        return refuse("no cooldown");
    const rapidjson::Value* prices = JSONUtil::getObject(&t.campaign, {"eliteActBuyClearCd"});
    std::int32_t price = 0;
    if (prices && prices->IsArray() && !prices->Empty()) {
        // Purchases past the end of the list pay the last price: with [10, 20, 50], cdBought 0
        // gives 10, 2 gives 50 and 7 gives 50. The Empty test above matters because Size() - 1 is
        // unsigned and would wrap.
        const auto at = std::min<rapidjson::SizeType>(static_cast<rapidjson::SizeType>(s.cdBought), prices->Size() - 1);
        price = std::max(0, JSONUtil::getInt(prices, {static_cast<std::size_t>(at)}));
    }
    if (player.player().info.money < price)
        return refuse("money");
    if (price > 0)
        addMoney(player, -price);
    s.cd.erase(until);
    ++s.cdBought;
    save(player, s);
    sendState(player, t, s);
    player.log("elite " + stage.code + " cooldown bought for " + std::to_string(price));
}

} // namespace

std::vector<net::CommandClass> EliteFeature::requests() const
{
    return {net::CommandClass::of<EliteActSelectRequest>(), net::CommandClass::of<EliteActClearCdTimeRequest>()};
}

void EliteFeature::enterWorld(WorldPlayer& player)
{
    Table t;
    readTables(player, t);
    sendState(player, t, load(player));
}

void EliteFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    Table t;
    readTables(player, t);
    State s = load(player);
    std::uint32_t area = 0, map = 0;
    if (const auto* select = dynamic_cast<const EliteActSelectRequest*>(&request)) {
        area = select->eliteAreaIndex;
        map = select->eliteActIndex;
    } else if (const auto* clear = dynamic_cast<const EliteActClearCdTimeRequest*>(&request)) {
        area = clear->eliteAreaIndex;
        map = clear->eliteActIndex;
    } else {
        return;
    }
    const auto found = std::find_if(t.stages.begin(), t.stages.end(), [area, map](const Stage& stage) {
        return stage.areaIndex == area && stage.levelMapIndex == map;
    });
    const auto refuse = [&](const std::string& why) {
        player.log("elite " + std::to_string(area) + "-" + std::to_string(map) + " refused: " + why);
        sendState(player, t, s);
    };
    if (found == t.stages.end())
        return refuse("no elite stage there");
    const Stage& stage = *found;
    // Clearing a cooldown leaves before the level check, which applies to challenges and sweeps.
    if (const auto* clear = dynamic_cast<const EliteActClearCdTimeRequest*>(&request)) {
        (void)clear;
        return clearCooldown(player, t, s, stage, refuse);
    }
    const auto* select = static_cast<const EliteActSelectRequest*>(&request);
    if (static_cast<std::int64_t>(player.player().info.level) < JSONUtil::getInt(stage.levelMap, {"playerLevel"}))
        return refuse("level");
    if (select->isClear)
        return sweep(player, t, s, stage, select->clearTime, refuse);
    // The position in the stage list, not the map's index, because openIndex counts in stages.
    challenge(player, t, s, stage, static_cast<std::int32_t>(found - t.stages.begin()), refuse);
}

} // namespace kv::world
