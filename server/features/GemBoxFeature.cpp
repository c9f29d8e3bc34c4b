/*
 * Runs the gold and premium draw boxes. Entering the world and the turn of a day push the current
 * counters and timers, while a request goes through handle, which checks it, draws the codes,
 * fills the bag, charges the price and stores the new state, in that order. The state passed
 * between the helpers is a local copy, so a refusal on the way leaves the stored one as it was.
 * Prices and pools are read from their files for each request and are not kept between requests.
 */
#include "server/features/GemBoxFeature.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/messages/bag/gem.h"
#include "net/messages/login/player.h"
#include "server/Currency.h"
#include "server/features/BagFeature.h"
#include "server/features/OpenServerFeature.h"

namespace kv::world {

using namespace net::messages;

namespace {

// Used when the world has no pool file that reads.
constexpr const char* kDemoPools = R"({
    "gold": {"cooldown": 600, "pool": [{"code": "potionRed", "weight": 6}, {"code": "potionBlue", "weight": 5},
        {"code": "oreIron", "weight": 5}, {"code": "m02", "weight": 2}, {"code": "m09", "weight": 1}]},
    "premium": {"cooldown": 86400, "first": "m09", "pool": [{"code": "potionGreat", "weight": 3}, {"code": "gemRuby", "weight": 3},
        {"code": "m02", "weight": 2}, {"code": "m09", "weight": 2}]}})";

// Caps one row's weight: 2500000 in the file counts as 1000000. drawOne adds the weights up in 64
// bits, so a long list of capped rows does not overflow the sum.
constexpr std::uint32_t MAX_WEIGHT = 1000000;

// usedFree and nextFree belong to the current day and are cleared by restartDay. drawn, drawnGem
// and nextGemFree run on across days, so the premium cooldown does not end early at a day change.
// A drawn count of 0 also marks a box whose first draw is still to come.
struct State {
    std::int64_t day = -1;
    std::int32_t usedFree = 0;
    std::int32_t drawn = 0;
    std::int32_t drawnGem = 0;
    std::int64_t nextFree = 0;
    std::int64_t nextGemFree = 0;
};

// Each field stays 0 when its entry is absent or negative. With freeTimes at 0 the gold box has no
// free draws at all.
struct Prices {
    std::int32_t gold = 0, tenGold = 0, gem = 0, tenGem = 0, freeTimes = 0;
};

// Builds one box's pool from its section of the table. A section without a prize list gives a pool
// with no prizes, which loadPools takes as a sign that the file can't be used.
GemBoxFeature::Pool poolOf(const rapidjson::Value& table, const char* box)
{
    GemBoxFeature::Pool pool;
    const base::JsonValue* section = base::JSONUtil::getObject(&table, {box});
    pool.cooldown = std::max<std::int64_t>(0, base::JSONUtil::getInt(section, {"cooldown"}));
    pool.first = base::JSONUtil::getStr(section, {"first"});
    const base::JsonValue* list = base::JSONUtil::getObject(section, {"pool"});
    if (!list || !list->IsArray())
        return pool;
    for (const auto& row : list->GetArray()) {
        GemBoxFeature::Prize prize;
        prize.code = base::JSONUtil::getStr(row, {"code"});
        const std::int32_t weight = base::JSONUtil::getInt(row, {"weight"}, 1);
        // A row without a weight counts as 1, but a weight of 0 or less drops the row. The test
        // has to come before the cast below, where a negative weight would turn into a huge
        // unsigned one.
        if (prize.code.empty() || weight <= 0)
            continue;
        prize.weight = std::min<std::uint32_t>(static_cast<std::uint32_t>(weight), MAX_WEIGHT);
        pool.prizes.push_back(std::move(prize));
    }
    return pool;
}

GemBoxFeature::Pools poolsOf(const rapidjson::Value& table)
{
    return {poolOf(table, "gold"), poolOf(table, "premium")};
}

Prices pricesOf(const ContentFolder& content)
{
    Prices prices;
    const rapidjson::Document* table = contentTable(content, "gemConfig.inf");
    if (!table || !table->IsObject())
        return prices;
    // Reads one price and lifts negative values to 0, so a charge can't turn into a gain.
    const auto read = [table](const char* section, const char* key) {
        return std::max(0, base::JSONUtil::getInt(table, {section, key}));
    };
    prices.gold = read("goldConfig", "goldNum");
    prices.tenGold = read("goldConfig", "tenGoldNum");
    prices.freeTimes = read("goldConfig", "freeTimes");
    prices.gem = read("gemConfig", "gemNum");
    prices.tenGem = read("gemConfig", "tengemNum");
    return prices;
}

// An account with nothing stored gets the defaults: day -1, no draws made and both free draws'
// times at 0, which is already past.
State load(const WorldPlayer& player)
{
    State state;
    rapidjson::Document doc;
    if (!player.readState(GemBoxFeature::NAME, doc))
        return state;
    // The day and the two times go through a double rather than getInt's 32 bits. A double holds
    // whole seconds exactly far beyond any real clock value.
    const auto number = [&doc](const char* key, double def) { return base::JSONUtil::getNumber(&doc, {key}, def); };
    state.day = static_cast<std::int64_t>(number("day", -1));
    state.usedFree = std::max(0, base::JSONUtil::getInt(&doc, {"usedFree"}));
    state.drawn = std::max(0, base::JSONUtil::getInt(&doc, {"drawn"}));
    state.drawnGem = std::max(0, base::JSONUtil::getInt(&doc, {"drawnGem"}));
    state.nextFree = static_cast<std::int64_t>(std::max(0.0, number("nextFree", 0)));
    state.nextGemFree = static_cast<std::int64_t>(std::max(0.0, number("nextGemFree", 0)));
    return state;
}

// The keys must stay the same as those load reads, since a key missing on either side falls back
// to its default at the next load.
void save(WorldPlayer& player, const State& state)
{
    player.setNumbers(GemBoxFeature::NAME, {{"day", state.day},
                                            {"usedFree", state.usedFree},
                                            {"drawn", state.drawn},
                                            {"drawnGem", state.drawnGem},
                                            {"nextFree", state.nextFree},
                                            {"nextGemFree", state.nextGemFree}});
}

// A new day by the world's clock gives the day's free gold draws again.
void restartDay(State& state)
{
    state.usedFree = 0;
    state.nextFree = 0;
}

// Bundles loading, the day reset and saving. handle and enterWorld take their state from today and
// tick takes it from turned, so none of them has to compare days itself.
constexpr DailyState<State> kGemBoxDays{load, restartDay, save};

void sendCounter(WorldPlayer& player, const State& state)
{
    sendPeriodCounts(player, {{std::string(GemBoxFeature::COUNTER), state.usedFree}});
}

// Tells the client where both boxes stand, with the codes just drawn or an empty list. The times
// go out as seconds still to wait, not as clock times: nextFree 1000 at now 400 is sent as 600,
// and at now 1200 as 0.
void sendAnswer(WorldPlayer& player, const State& state, const Prices& prices, std::vector<std::string> codes)
{
    const std::int64_t now = player.nowSeconds();
    BuyGemAnswer answer;
    answer.usedFreeTimes = static_cast<std::uint32_t>(std::clamp(state.usedFree, 0, 255));
    answer.drawedTimes = state.drawn;
    answer.drawedGemTimes = state.drawnGem;
    // No cooldown is told for the gold box once the day's free draws are gone.
    const bool goldLeft = state.usedFree < prices.freeTimes;
    answer.nextFreeTime = goldLeft ? static_cast<std::int32_t>(std::max<std::int64_t>(0, state.nextFree - now)) : 0;
    answer.nextGemFreeTime = static_cast<std::int32_t>(std::max<std::int64_t>(0, state.nextGemFree - now));
    answer.receiveItemCodes = std::move(codes);
    player.send(answer);
}

// Picks a prize with a chance in proportion to its weight. The pool must not be empty, because the
// last line reads its back element; handle refuses an empty pool before it gets here.
std::string drawOne(WorldPlayer& player, const GemBoxFeature::Pool& pool)
{
    std::uint64_t total = 0;
    for (const auto& prize : pool.prizes)
        total += prize.weight;
    // With the demo gold weights 6, 5, 5, 2, 1 the total is 19. A pick of 12 passes potionRed (12
    // - 6 = 6) and potionBlue (6 - 5 = 1), then stops at oreIron because 1 is below 5.
    std::uint64_t pick = player.draw("gemBox", total);
    for (const auto& prize : pool.prizes) {
        if (pick < prize.weight)
            return prize.code;
        pick -= prize.weight;
    }
    return pool.prizes.back().code;
}

} // namespace

GemBoxFeature::Pools GemBoxFeature::loadPools(const ContentFolder& content)
{
    rapidjson::Document table;
    if (!content.empty()) {
        // Beside the content folder, so the resource host never serves it.
        const std::filesystem::path folder =
            content.has_filename() ? std::filesystem::path(content) : content.parent_path();
        // A content path with a trailing slash has no filename, so its parent_path only drops the
        // slash. Both "world/content" and "world/content/" therefore lead to
        // "world/gemBoxes.json".
        std::ifstream in(folder.parent_path() / "gemBoxes.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The stream is tested after reading, so a file that didn't open ends up at the demo
        // pools. parse returns an error text, and an empty one means success.
        if (in && base::JSONUtil::parse(table, text.str()).empty() && table.IsObject()) {
            Pools pools = poolsOf(table);
            // Both boxes must have at least one usable prize. If either has none, both come from
            // the demo table, so the two sources are not mixed.
            if (!pools.gold.prizes.empty() && !pools.premium.prizes.empty())
                return pools;
        }
    }
    base::JSONUtil::parse(table, kDemoPools);
    return poolsOf(table);
}

std::vector<net::CommandClass> GemBoxFeature::requests() const { return {net::CommandClass::of<BuyGemRequest>()}; }

void GemBoxFeature::enterWorld(WorldPlayer& player)
{
    State state = kGemBoxDays.today(player);
    sendCounter(player, state);
    sendAnswer(player, state, pricesOf(player.content()), {});
}

// Does nothing until turned yields a state, then sends the same two messages as a world entry, so
// a player who stays in past the day change sees the new free draws.
void GemBoxFeature::tick(WorldPlayer& player)
{
    const std::optional<State> state = kGemBoxDays.turned(player);
    if (!state)
        return;
    sendCounter(player, *state);
    sendAnswer(player, *state, pricesOf(player.content()), {});
}

// Every check comes before the draw, and the bag is filled before anything is charged or saved.
void GemBoxFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const auto* buy = dynamic_cast<const BuyGemRequest*>(&request);
    if (!buy)
        return;
    const Prices prices = pricesOf(player.content());
    State state = kGemBoxDays.today(player);
    const bool premium = buy->buyType == 1;
    const std::string about = std::string(premium ? "premium" : "gold") + " box draw of " +
                              std::to_string(buy->buyTimes) + (buy->isFree ? " (free)" : "");
    // Answers with the state as loaded and no codes. It holds state by reference, so it is meant
    // for the stretch before the counters below change.
    const auto refuse = [&](const std::string& why) {
        player.log(about + " refused: " + why);
        sendAnswer(player, state, prices, {});
    };
    // The town opens the boxes at this level; a draw below it is one the client was never offered.
    if (!levelOpens(player, {"gemOpenLevel"}))
        return refuse("below the boxes' level");
    if (buy->buyType > 1 || (buy->buyTimes != 1 && buy->buyTimes != 10))
        return refuse("no such box or count");
    if (buy->isFree && buy->buyTimes != 1)
        return refuse("only one draw is free");
    const std::int64_t now = player.nowSeconds();
    // The gold box needs both a free draw left today and its cooldown over, the premium box only
    // its cooldown. A new account's nextGemFree is 0, so its first premium draw is free at once.
    if (buy->isFree) {
        const bool due =
            premium ? now >= state.nextGemFree : state.usedFree < prices.freeTimes && now >= state.nextFree;
        if (!due)
            return refuse("the free draw is not due");
    }
    // Ten draws have a price of their own in the table; it is not worked out as ten times the
    // single price.
    const bool ten = buy->buyTimes == 10;
    const std::int32_t price = buy->isFree ? 0
                               : premium   ? (ten ? prices.tenGem : prices.gem)
                                           : (ten ? prices.tenGold : prices.gold);
    const LocalPlayerInfo& info = player.player().info;
    if ((premium ? info.money : info.gold) < price)
        return refuse("not enough currency");
    const Pools pools = loadPools(player.content());
    const Pool& pool = premium ? pools.premium : pools.gold;
    if (pool.prizes.empty())
        return refuse("the box is empty");
    std::vector<std::string> codes;
    std::map<std::string, std::uint32_t> counts;
    std::vector<std::pair<std::string, std::uint32_t>> items;
    // Taken before the counters go up below. Free and paid draws both raise them, so either kind
    // uses up the box's special first prize.
    const bool firstEver = (premium ? state.drawnGem : state.drawn) == 0;
    // codes keeps every draw in order for the answer, while items gets each code once, in the
    // order first seen. Draws A, B, A give codes A, B, A and items A and B, with the amounts
    // filled in afterwards as 2 and 1.
    for (std::uint32_t i = 0; i < buy->buyTimes; ++i) {
        codes.push_back(i == 0 && firstEver && !pool.first.empty() ? pool.first : drawOne(player, pool));
        if (counts[codes.back()]++ == 0)
            items.emplace_back(codes.back(), 0);
    }
    for (auto& [code, count] : items)
        count = counts[code];
    // A bag without room ends the request here, so it costs neither currency nor the free draw.
    if (!BagFeature::give(player, items, FROM_GEM))
        return refuse("the items do not fit in the bag");
    if (price > 0)
        player.updateRecord([&](LocalPlayerInfo& record) {
            if (premium)
                record.money = addCapped(record.money, -std::int64_t{price});
            else
                record.gold = addCapped(record.gold, -std::int64_t{price});
        });
    // The wait runs from the moment of the free draw: with a cooldown of 600, one taken at 5000
    // makes the next due at 5600. Paid draws leave both timers alone.
    if (buy->isFree && premium)
        state.nextGemFree = now + pools.premium.cooldown;
    if (buy->isFree && !premium) {
        ++state.usedFree;
        state.nextFree = now + pools.gold.cooldown;
    }
    (premium ? state.drawnGem : state.drawn) += static_cast<std::int32_t>(buy->buyTimes);
    save(player, state);
    // The notices carry the change, not the new balance, hence the minus sign. Only premium
    // currency is reported as spent to OpenServerFeature.
    if (price > 0 && premium) {
        sendMoneyChange(player, -price);
        OpenServerFeature::addSpent(player, price);
    }
    if (price > 0 && !premium)
        sendGoldChange(player, -price);
    // usedFree moves only on a free gold draw, so other draws have no new count to send.
    if (buy->isFree && !premium)
        sendCounter(player, state);
    sendAnswer(player, state, prices, std::move(codes));
    player.log(about + " paid " + std::to_string(price));
}

} // namespace kv::world
