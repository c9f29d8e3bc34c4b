/*
 * Sells stamina for money and moves stamina from a character's reserve into the current pool,
 * counting both kinds of deal per day. Each request reads the rules from the content afresh, takes
 * today's counts and checks the deal, then ends either in refuse, which reports the figures as
 * they stand, or in settleDeal, which changes the record, saves the counts and reports. The counts
 * live in the player's saved state; stamina, reserve and money live in the player record.
 */
#include "server/features/StaminaFeature.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "server/features/BagFeature.h"

namespace kv::world {

using base::JSONUtil;
using namespace net::messages;

namespace {

// The record's stamina fields are shorts on the wire.
constexpr std::int64_t kMaxSp = 32767;
constexpr std::int32_t kFromOthers = -1;

struct State {
    // -1 means that no day has been saved yet.
    std::int64_t day = -1;
    std::int32_t buys = 0;
    std::int32_t recycles = 0;
};

State load(const WorldPlayer& player)
{
    State state;
    rapidjson::Document doc;
    if (!player.readState(StaminaFeature::NAME, doc))
        return state;
    state.day = static_cast<std::int64_t>(JSONUtil::getNumber(&doc, {"day"}, -1));
    // A negative saved count is raised to 0, and a missing one reads as 0.
    state.buys = std::max(0, JSONUtil::getInt(&doc, {"buys"}));
    state.recycles = std::max(0, JSONUtil::getInt(&doc, {"recycles"}));
    return state;
}

void save(WorldPlayer& player, const State& state)
{
    player.setNumbers(StaminaFeature::NAME, {{"day", state.day}, {"buys", state.buys}, {"recycles", state.recycles}});
}

// A new day counts its deals from 0.
void restartDay(State& state) { state = State{state.day, 0, 0}; }

// Ties the three functions above into one daily state: the deals work on what today() returns, and
// tick sends the counters when turned() yields a state.
constexpr DailyState<State> kStaminaDays{load, restartDay, save};

// Reads a price list. A missing list or one that is not an array gives an empty vector, which
// price() answers with 0.
std::vector<std::int32_t> ints(const base::JsonValue* list)
{
    std::vector<std::int32_t> out;
    if (list && list->IsArray())
        for (const auto& v : list->GetArray()) {
            // A bad entry becomes 0 instead of being dropped, because the position in the list is
            // the number of deals already made. The clamp to 1e9 keeps the cast within 32 bits.
            const double n = JSONUtil::toNumber(v);
            out.push_back(std::isfinite(n) ? static_cast<std::int32_t>(std::clamp(n, 0.0, 1e9)) : 0);
        }
    return out;
}

// Reports the stamina as the record holds it now, so a deal must update the record before calling
// this; `change` is merely passed along. Negative figures are sent as 0, since the cast to
// unsigned would turn them into huge numbers.
void sendSp(WorldPlayer& player, std::int32_t change)
{
    const LocalPlayerInfo& info = player.player().info;
    PlayerSpCheckNotify sp;
    sp.sp = static_cast<std::uint32_t>(std::max(0, info.sp));
    sp.maxSP = static_cast<std::uint32_t>(std::max(0, info.maxSP));
    sp.spChange = change;
    sp.spInSlot = static_cast<std::uint32_t>(std::max(0, info.spInSlot));
    player.send(sp);
}

void sendCounters(WorldPlayer& player, const State& state)
{
    sendPeriodCounts(player, {{std::string(StaminaFeature::BUY_COUNTER), state.buys},
                              {std::string(StaminaFeature::RECYCLE_COUNTER), state.recycles}});
}

// Logs the reason and answers with two notices of change 0, so the client gets an answer although
// nothing moved.
void refuse(WorldPlayer& player, const std::string& why)
{
    player.log("stamina: " + why);
    sendSp(player, 0);
    sendMoneyChange(player, 0);
}

// A deal struck, its count in `state` already raised: `cost` money for `gain` stamina, `fromReserve` of it taken
// out of the reserve. Saves the day's counts and tells the player the stamina, the counters and the money.
void settleDeal(WorldPlayer& player, const State& state, std::int32_t cost, std::int32_t gain, std::int32_t fromReserve,
                const std::string& done)
{
    // The record is changed first because sendSp reads it. The sum is formed in 64 bits and then
    // capped: 32760 stamina plus 50 gives 32767.
    player.updateRecord([cost, gain, fromReserve](LocalPlayerInfo& record) {
        record.money -= cost;
        record.spInSlot -= fromReserve;
        record.sp = static_cast<std::int32_t>(std::min<std::int64_t>(kMaxSp, std::int64_t{record.sp} + gain));
    });
    save(player, state);
    player.log("stamina: " + done);
    sendSp(player, gain);
    sendCounters(player, state);
    sendMoneyChange(player, -cost);
}

} // namespace

// Without the table every rule stays 0 or empty, and both deals are then refused: maxBuys gives 0,
// and recycle finds nothing to move.
StaminaFeature::Rules StaminaFeature::loadRules(const ContentFolder& content)
{
    Rules rules;
    const rapidjson::Document* doc = contentTable(content, "numberSetting.inf");
    if (!doc)
        return rules;
    const base::JsonValue* sp = JSONUtil::getObject(doc, {"spSetting"});
    rules.buyCost = ints(JSONUtil::getObject(sp, {"buyCostGold"}));
    rules.recycleCost = ints(JSONUtil::getObject(sp, {"recycleCostGold"}));
    rules.maxBuyTimes = std::max(0, JSONUtil::getInt(sp, {"maxBuyTimes"}));
    rules.buyGainSp = std::max(0, JSONUtil::getInt(sp, {"buyGainSp"}));
    rules.recycleSp = std::max(0, JSONUtil::getInt(sp, {"recycleSp"}));
    rules.initSp = JSONUtil::getInt(sp, {"initSp"});
    rules.startReserve = std::max(0, JSONUtil::getInt(sp, {"startSpInSlot"}));
    rules.buyItems = BagFeature::itemsOf(JSONUtil::getObject(sp, {"buySpMacro", "receiveItems"}));
    // Each row adds an entry, 0 when it names no extra, so that the entry at index n belongs to
    // VIP level n + 1.
    if (const base::JsonValue* rows = JSONUtil::getObject(doc, {"vipSetting", "vipLevelArray"});
        rows && rows->IsArray())
        for (const auto& row : rows->GetArray())
            rules.vipExtraBuys.push_back(std::max(0, JSONUtil::getInt(&row, {"addSpBuyTime"})));
    return rules;
}

// With the list {10, 20, 50}, the first deal (made = 0) costs 10, the third costs 50, and so does
// every later one.
std::int32_t StaminaFeature::price(const std::vector<std::int32_t>& list, std::int32_t made)
{
    if (list.empty())
        return 0;
    return list[static_cast<std::size_t>(
        std::clamp<std::int64_t>(made, 0, static_cast<std::int64_t>(list.size()) - 1))];
}

// With 2 basic purchases and extras {1, 3}, VIP level 2 may buy 5 times; level 0, or a level past
// the rows, stays at 2. A basic number of 0 closes purchases for all levels, whatever their
// extras.
std::int32_t StaminaFeature::maxBuys(const Rules& rules, std::uint32_t vipLevel)
{
    if (rules.maxBuyTimes == 0)
        return 0;
    const bool hasRow = vipLevel >= 1 && vipLevel <= rules.vipExtraBuys.size();
    return rules.maxBuyTimes + (hasRow ? rules.vipExtraBuys[vipLevel - 1] : 0);
}

std::vector<net::CommandClass> StaminaFeature::requests() const
{
    return {net::CommandClass::of<PlayerBuySpRequest>(), net::CommandClass::of<PlayerRecycleSpRequest>()};
}

void StaminaFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const Rules rules = loadRules(player.content());
    if (dynamic_cast<const PlayerBuySpRequest*>(&request))
        buy(player, rules);
    else if (dynamic_cast<const PlayerRecycleSpRequest*>(&request))
        recycle(player, rules);
}

void StaminaFeature::roleCreated(WorldPlayer& player)
{
    // The reserve is set, not added to, and the record is left alone when the content grants none.
    const std::int32_t reserve = loadRules(player.content()).startReserve;
    if (reserve > 0)
        player.updateRecord([reserve](LocalPlayerInfo& info) { info.spInSlot = reserve; });
}

void StaminaFeature::enterWorld(WorldPlayer& player)
{
    State state = kStaminaDays.today(player);
    // The entry's stamina notify already carries the reserve.
    sendCounters(player, state);
}

void StaminaFeature::tick(WorldPlayer& player)
{
    if (const std::optional<State> state = kStaminaDays.turned(player))
        sendCounters(player, *state);
}

void StaminaFeature::buy(WorldPlayer& player, const Rules& rules)
{
    // The counts must be today's before they are used: they pick the price and are compared with
    // the day's limit.
    State state = kStaminaDays.today(player);
    const LocalPlayerInfo& info = player.player().info;
    const std::int32_t cost = price(rules.buyCost, state.buys);
    if (state.buys >= maxBuys(rules, info.vipLevel))
        return refuse(player, "purchase refused: none left in the period");
    if (info.sp >= rules.initSp)
        return refuse(player, "purchase refused: stamina is full");
    if (info.money < cost)
        return refuse(player, "purchase refused: " + std::to_string(cost) + " money asked");
    // Handing out the items is the last step that can refuse. It changes the bag, so a check
    // placed after it could refuse a purchase whose items were already given.
    if (!rules.buyItems.empty() && !BagFeature::give(player, rules.buyItems, kFromOthers))
        return refuse(player, "purchase refused: no room for its items");
    const std::int32_t gain = rules.buyGainSp;
    ++state.buys;
    settleDeal(player, state, cost, gain, 0, "bought " + std::to_string(gain) + " for " + std::to_string(cost));
}

// Unlike purchases, recycling has no daily limit; the day's count just moves the price along its
// list. What bounds it is the reserve, the stamina cap and the money.
void StaminaFeature::recycle(WorldPlayer& player, const Rules& rules)
{
    State state = kStaminaDays.today(player);
    const LocalPlayerInfo& info = player.player().info;
    const std::int32_t cost = price(rules.recycleCost, state.recycles);
    const std::int32_t moved = rules.recycleSp;
    // A rule of 0 is refused as well, otherwise the player would pay for moving nothing.
    if (moved <= 0 || info.spInSlot < moved)
        return refuse(player, "recycle refused: the reserve holds too little");
    if (info.sp >= rules.initSp)
        return refuse(player, "recycle refused: stamina is full");
    if (info.money < cost)
        return refuse(player, "recycle refused: " + std::to_string(cost) + " money asked");
    ++state.recycles;
    // The same amount is both gain and reserve taken: moving 30 out of a reserve of 100 leaves 70
    // there and adds 30 to the stamina.
    settleDeal(player, state, cost, moved, moved, "recycled " + std::to_string(moved) + " for " + std::to_string(cost));
}

} // namespace kv::world
