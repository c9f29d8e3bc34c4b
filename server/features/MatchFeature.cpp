/*
 * Runs the player's matches against the roster: builds opponent lists, resolves attacks, and sells
 * refreshes and stamina. No list is stored; opponents() rebuilds it from the player's level and
 * the saved "refreshes" count, so the list that was sent and the list an attack is checked against
 * agree as long as both use that count. Stamina, gold and experience belong to the player's
 * record, while the counters belong to State and are kept by its save(). Handlers change both
 * first and then send the new figures to the client.
 */
#include "server/features/MatchFeature.h"

#include <algorithm>
#include <array>
#include <limits>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/records/remotePlayer.h"
#include "server/Currency.h"
#include "server/features/BattleResolver.h"
#include "server/features/FighterFigures.h"
#include "server/features/PlayerLevel.h"
#include "server/features/RankingFeature.h"

namespace kv::world {

namespace {

using namespace net::messages;

// Attribute codes of the player record the client updates from an attribute check.
constexpr const char* kBattleCountAttr = "41";
constexpr const char* kMatchSpAttr = "45";

// One roster entry. levelOffset is added to the asking player's level, so a rival has no level of
// its own and keeps pace with the player.
struct Rival {
    const char* name;
    std::int32_t levelOffset;
    std::int32_t sex;
    std::int32_t head;
};

// The order matters: a rival's id is its position counted from one, and a list takes four
// neighbours. Eight entries make two lists that alternate. Moving or inserting an entry changes
// whom an id names, and a size that is not a multiple of four makes the blocks drift: with nine,
// the third list would be positions 8, 0, 1 and 2.
constexpr std::array<Rival, 8> kRoster{{
    {"铁拳阿福", -1, 1, 2},
    {"飞燕", 0, 0, 5},
    {"青锋", 1, 1, -1},
    {"石敢当", -2, 1, 7},
    {"小蛮", 0, 0, 3},
    {"夜枭", 2, 1, 1},
    {"赤焰", -1, 1, 8},
    {"云舒", 1, 0, 4},
}};

struct State : NumberState {
    explicit State(const WorldPlayer& player)
        : NumberState(player, MatchFeature::NAME)
    {
    }
    // The counts are ints on the wire.
    std::int32_t get(const char* key) const
    {
        // Clamped before the cast, so a stored 3000000000 reads as 2147483647 instead of wrapping
        // to a negative count.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            NumberState::get(key), std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
};

// The content's settings the world's rules follow (each with the demo's value when the table is missing).
struct Rules {
    rapidjson::Document numbers;
    rapidjson::Document battle;
    explicit Rules(const ContentFolder& content)
    {
        // An unreadable table becomes an empty object, so the lookups below still have an object
        // to search and fall back to their defaults.
        if (!readContentTable(content, "numberSetting.inf", numbers))
            numbers.SetObject();
        if (!readContentTable(content, "battleConfig.inf", battle))
            battle.SetObject();
    }
    std::int32_t maxMatchSp() const { return base::JSONUtil::getInt(&numbers, {"spSetting", "maxMatchSp"}, 10); }
    std::int32_t spCost() const { return base::JSONUtil::getInt(&battle, {"battleCost", "spCost"}, 1); }
    std::int32_t refreshCost() const { return base::JSONUtil::getInt(&battle, {"refreshListCostGold"}, 10); }
    // The prices of one day's purchases in order; the length of the list is also the daily limit.
    // There is no default here: without the setting the list is empty and nothing can be bought.
    // An entry that is not an integer keeps its place at price 0, since dropping it would shift
    // the later prices and lower the limit.
    std::vector<std::int32_t> buyPrices() const
    {
        std::vector<std::int32_t> prices;
        const rapidjson::Value* list = base::JSONUtil::getObject(&numbers, {"spSetting", "buyMatchSpCostGold"});
        if (list && list->IsArray())
            for (const auto& price : list->GetArray())
                prices.push_back(price.IsInt() ? price.GetInt() : 0);
        return prices;
    }
};

// Reads the record at the moment of the call, so it has to follow the updateRecord() whose result
// it should show.
void sendAttributes(WorldPlayer& player)
{
    const LocalPlayerInfo& info = player.player().info;
    PlayerAttributeCheckNotify notify;
    notify.attrMap.set(kMatchSpAttr, info.matchSp);
    notify.attrMap.set(kBattleCountAttr, info.battleCount);
    player.send(notify);
}

void sendBuyCounter(WorldPlayer& player, std::int32_t buys)
{
    sendPeriodCounts(player, {{std::string(MatchFeature::BUY_MATCH_SP_FLAG), buys}});
}

// Takes the level from the record as it is now, but the count from the caller, who must pass the
// saved one: attack() looks for its target in the list of the saved count.
void sendList(WorldPlayer& player, std::int32_t refreshes)
{
    ListBattlePlayerNotify list;
    for (RemotePlayerInfo& rival :
         MatchFeature::opponents(static_cast<std::int32_t>(player.player().info.level), refreshes))
        list.players.push_back(std::make_shared<RemotePlayerInfo>(std::move(rival)));
    player.send(list);
}

// Purchases counted today; a new day starts the count again.
std::int32_t buysToday(WorldPlayer& player, State& state)
{
    // Any different day resets the count, an earlier one too. The reset is made in `state` only,
    // so the caller has to save it.
    const auto day = static_cast<std::int32_t>(player.nowSeconds() / 86400);
    if (state.get("buyDay") != day) {
        state.set("buyDay", day);
        state.set("buys", 0);
    }
    return state.get("buys");
}

// Checks the target and the stamina, resolves the battle, saves the counters, and only then
// charges the stamina and pays the rewards.
void attack(WorldPlayer& player, State& state, const BattleAttackPlayerRequest& request, const Rules& rules)
{
    const LocalPlayerInfo& info = player.player().info;
    const std::int32_t refreshes = state.get("refreshes");
    const std::vector<RemotePlayerInfo> rivals =
        MatchFeature::opponents(static_cast<std::int32_t>(info.level), refreshes);
    // Only the id comes from the request; the rival's name, level and head come from the list
    // rebuilt here.
    const auto rival = std::find_if(rivals.begin(), rivals.end(),
                                    [&request](const RemotePlayerInfo& r) { return r.playerId == request.playerId; });
    if (rival == rivals.end() || info.matchSp < rules.spCost()) {
        // Not an opponent of the current list, or no stamina: the list and the stamina as they are.
        player.log("match: attack on " + request.playerId + " refused");
        sendAttributes(player);
        sendList(player, refreshes);
        return;
    }
    const std::int32_t battles = state.get("battles") + 1;
    BattleSetup setup;
    setup.battleID = "pvp" + std::to_string(battles);
    setup.battleType = MatchFeature::MATCH_BATTLE_TYPE;
    setup.leftName = info.playerName;
    setup.leftLevel = std::max(1, static_cast<std::int32_t>(info.level));
    BattleFighter me;
    me.id = info.playerId;
    me.name = info.playerName;
    me.level = setup.leftLevel;
    me.sex = static_cast<std::int32_t>(info.sex);
    FighterFigures::ofRole(player).fight(me);
    me.seat = 0;
    setup.left.push_back(me);
    BattleFighter them;
    them.id = rival->playerId;
    them.name = rival->name;
    them.level = std::max(1, static_cast<std::int32_t>(rival->level));
    them.sex = static_cast<std::int32_t>(rival->sex);
    // The list's opponents are of no account: roles of their level that wear nothing.
    FighterFigures::ofRole(player.content(), them.level, 0, {}).fight(them);
    them.seat = 0;
    setup.rightName = rival->name;
    setup.rightLevel = them.level;
    setup.leftHead = info.currHeadIndex;
    setup.rightHead = rival->currHeadIndex;
    setup.waves.push_back({them});
    // An FNV-1a hash over both ids, with the battle number added below, so a rematch of the same
    // pair gets another seed. The unsigned arithmetic wraps by definition, and the cast to
    // unsigned char keeps bytes above 127 from being sign-extended into the hash.
    std::uint32_t seed = 2166136261u;
    for (char c : info.playerId + rival->playerId)
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    setup.seed = seed + static_cast<std::uint32_t>(battles);
    const std::shared_ptr<PlayBattleNotify> notify = resolveBattle(setup);
    const PlayBattleNotify& war = *notify;
    state.set("battles", battles);
    // A match draws a new list.
    state.set("refreshes", refreshes + 1);
    state.save(player);
    const std::int32_t cost = rules.spCost();
    player.updateRecord([cost](LocalPlayerInfo& record) {
        record.matchSp = std::max(0, record.matchSp - cost);
        record.battleCount += 1;
    });
    RankingFeature::keepCombos(player, war);
    if (notify)
        player.send(*notify);
    sendAttributes(player);
    const std::int32_t gold = std::max(0, war.gold);
    const std::int32_t exp = std::max(0, war.exp);
    if (gold > 0)
        addGold(player, gold);
    if (exp > 0) {
        // Settled as every other gain is: a match's experience that covers the level's need raises the level
        // (it used to pile up in the record, the player never levelling by matches).
        player.updateRecord([exp](LocalPlayerInfo& record) { record.exp = addCapped(record.exp, exp); });
        // Comes after the gain is in the record and before sendList(), so that a raised level
        // already shows in the new opponents.
        settleExpGain(player, exp);
    }
    sendList(player, refreshes + 1);
    player.log("match " + setup.battleID + " against " + rival->name + (war.battleWin ? " won" : " lost"));
}

} // namespace

// For level 5 and refreshes 1 the indexes are 4 to 7: rival5 to rival8 at levels 5, 7, 4 and 6.
// With refreshes 2 the index wraps to 0 and the first block returns. A negative count is taken as
// 0, because the cast to size_t would make it huge, and a level never falls below 1.
std::vector<RemotePlayerInfo> MatchFeature::opponents(std::int32_t playerLevel, std::int32_t refreshes)
{
    std::vector<RemotePlayerInfo> list;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t index = (static_cast<std::size_t>(std::max(0, refreshes)) * 4 + i) % kRoster.size();
        const Rival& rival = kRoster[index];
        RemotePlayerInfo info;
        info.isRobot = true;
        info.playerId = "rival" + std::to_string(index + 1);
        info.name = rival.name;
        info.vServerId = "1";
        info.level = static_cast<std::uint32_t>(std::max(1, playerLevel + rival.levelOffset));
        info.sex = static_cast<std::uint32_t>(rival.sex);
        info.currHeadIndex = rival.head;
        list.push_back(std::move(info));
    }
    return list;
}

std::vector<net::CommandClass> MatchFeature::requests() const
{
    return {net::CommandClass::of<ListBattlePlayerReq>(), net::CommandClass::of<BattleAttackPlayerRequest>(),
            net::CommandClass::of<PlayerBuyMatchSpRequest>()};
}

void MatchFeature::enterWorld(WorldPlayer& player)
{
    State state(player);
    // The mark makes the free fill happen once; without it each entry would refill the stamina.
    if (state.get("started") == 0) {
        const std::int32_t full = Rules(player.content()).maxMatchSp();
        player.updateRecord([full](LocalPlayerInfo& record) { record.matchSp = full; });
        state.set("started", 1);
    }
    const std::int32_t buys = buysToday(player, state);
    state.save(player);
    sendAttributes(player);
    sendBuyCounter(player, buys);
    sendList(player, state.get("refreshes"));
}

void MatchFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    State state(player);
    const Rules rules(player.content());
    if (const auto* attackRequest = dynamic_cast<const BattleAttackPlayerRequest*>(&request)) {
        attack(player, state, *attackRequest, rules);
        return;
    }
    if (dynamic_cast<const ListBattlePlayerReq*>(&request)) {
        const std::int32_t cost = rules.refreshCost();
        std::int32_t refreshes = state.get("refreshes");
        // Without enough gold the count stays, and the same list is sent again at no cost.
        if (player.player().info.gold >= cost) {
            refreshes += 1;
            state.set("refreshes", refreshes);
            state.save(player);
            addGold(player, -cost);
        }
        sendList(player, refreshes);
        return;
    }
    if (dynamic_cast<const PlayerBuyMatchSpRequest*>(&request)) {
        const std::vector<std::int32_t> prices = rules.buyPrices();
        const std::int32_t buys = buysToday(player, state);
        // With prices 10, 20 and 30, the first purchase of the day costs 10 and the third 30; at
        // three purchases the index stays on the last price, inside the list, and the check below
        // refuses.
        const std::int32_t price =
            prices.empty() ? 0 : prices[std::min<std::size_t>(static_cast<std::size_t>(buys), prices.size() - 1)];
        if (buys < static_cast<std::int32_t>(prices.size()) && player.player().info.gold >= price) {
            state.set("buys", buys + 1);
            const std::int32_t full = rules.maxMatchSp();
            player.updateRecord([full](LocalPlayerInfo& record) { record.matchSp = full; });
            addGold(player, -price);
        }
        // Saved on a refusal too, because buysToday() may have started a new day.
        state.save(player);
        sendAttributes(player);
        sendBuyCounter(player, state.get("buys"));
    }
}

} // namespace kv::world
