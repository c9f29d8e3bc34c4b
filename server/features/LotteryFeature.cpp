/*
 * Shows and spins a lottery reel for a player, keeping the day's spin count and the drawn views in
 * the player's saved state. Each request reads the price table afresh, loads the state for today,
 * finds the table entry for the player's level and takes the level's view, drawing and saving one
 * if none is kept. A spin then checks the price, draws its targets, hands over the items, and only
 * after that charges the player, counts the spin and drops the view. The notices go out last, so
 * they carry the updated record and count.
 */
#include "server/features/LotteryFeature.h"

#include <algorithm>
#include <cmath>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/shop/lottery.h"
#include "server/Currency.h"
#include "server/WorldState.h"
#include "server/features/BagFeature.h"
#include "server/features/OpenServerFeature.h"

namespace kv::world {

using namespace net::messages;

namespace {

// What a player sees of one lottery level until it is spun. A view that is kept has at least one
// item: load skips those without, and viewOf draws none from an empty pool. The spin relies on
// this when it draws from items. An empty award2 or award3 means that no such award is paid.
struct View {
    std::vector<std::string> items;
    std::string award2, award3;
};

// The saved state of one player. The day of -1 stands for a player with nothing saved yet, and
// views is keyed by the lottery level index the client sends.
struct State {
    std::int64_t day = -1;
    std::int32_t spins = 0;
    std::map<std::uint32_t, View> views;
};

// Keeps the non-empty strings of an array and gives an empty list for null or for another type.
// Pools read through here hold no empty code, so an empty award in a view can only mean that its
// pool was empty.
std::vector<std::string> strings(const rapidjson::Value* array)
{
    std::vector<std::string> out;
    if (array && array->IsArray())
        for (const auto& v : array->GetArray())
            if (v.IsString() && v.GetStringLength() > 0)
                out.emplace_back(v.GetString(), v.GetStringLength());
    return out;
}

// Rebuilds what save wrote; the key names in the two must stay the same. A missing or damaged part
// falls back to its default instead of failing the whole load, and a negative spin count is read
// as 0.
State load(const WorldPlayer& player)
{
    State state;
    rapidjson::Document doc;
    if (!player.readState(LotteryFeature::NAME, doc))
        return state;
    state.day = static_cast<std::int64_t>(base::JSONUtil::getNumber(&doc, {"day"}, -1));
    state.spins = std::max(0, base::JSONUtil::getInt(&doc, {"spins"}));
    if (const auto it = doc.FindMember("views"); it != doc.MemberEnd() && it->value.IsObject())
        for (const auto& entry : it->value.GetObject()) {
            // The fallback is NAN so that a name that is no number is skipped instead of being
            // taken for level 0. The range test comes before the cast below, which would be
            // undefined for a negative or huge value.
            const double index = base::JSONUtil::parseNumber(entry.name.GetString(), NAN);
            if (!std::isfinite(index) || index < 0 || index > 255)
                continue;
            View view;
            view.items = strings(base::JSONUtil::getObject(&entry.value, {"items"}, nullptr));
            view.award2 = base::JSONUtil::getStr(&entry.value, {"award2"});
            view.award3 = base::JSONUtil::getStr(&entry.value, {"award3"});
            if (!view.items.empty())
                state.views[static_cast<std::uint32_t>(index)] = std::move(view);
        }
    return state;
}

// Writes the whole state each time, so a caller must pass one that came from load or kLotteryDays,
// with its views in place; a freshly made State would wipe the views kept for other levels.
void save(WorldPlayer& player, const State& state)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    const auto str = [&writer](const std::string& s) {
        writer.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
    };
    writer.StartObject();
    writer.Key("day");
    writer.Int64(state.day);
    writer.Key("spins");
    writer.Int(state.spins);
    writer.Key("views");
    writer.StartObject();
    for (const auto& [index, view] : state.views) {
        str(std::to_string(index));
        writer.StartObject();
        writer.Key("items");
        writer.StartArray();
        for (const std::string& code : view.items)
            str(code);
        writer.EndArray();
        writer.Key("award2");
        str(view.award2);
        writer.Key("award3");
        str(view.award3);
        writer.EndObject();
    }
    writer.EndObject();
    writer.EndObject();
    player.setState(LotteryFeature::NAME, buffer.GetString());
}

// A new day starts the day's count again.
void restartDay(State& state) { state.spins = 0; }

// The day's reset goes through restartDay, which touches the spin count alone. Views therefore
// outlive midnight: a reel shown yesterday and not yet spun is still the one a spin uses today.
constexpr DailyState<State> kLotteryDays{load, restartDay, save};

void sendCounter(WorldPlayer& player, const State& state)
{
    sendPeriodCounts(player, {{std::string(LotteryFeature::COUNTER), state.spins}});
}

// Finds the entry for the player's present level, or null when the table is empty or the index is
// past the bracket's list. The pointer leads into brackets, which the caller must keep alive while
// using it.
const LotteryFeature::Entry* entryOf(WorldPlayer& player, const std::vector<LotteryFeature::Bracket>& brackets,
                                     std::uint32_t index)
{
    const LotteryFeature::Bracket* bracket =
        LotteryFeature::bracketOf(brackets, static_cast<std::int32_t>(player.player().info.level));
    if (!bracket || index >= bracket->levels.size())
        return nullptr;
    return &bracket->levels[index];
}

// The level's view: the one kept, or a new one drawn from the player's stream and kept.
const View* viewOf(WorldPlayer& player, State& state, const LotteryFeature::Entry& entry, std::uint32_t index)
{
    // A kept view is returned as it was drawn, so asking again cannot reroll the reel.
    if (const auto it = state.views.find(index); it != state.views.end())
        return &it->second;
    if (entry.itemPool.empty())
        return nullptr;
    View view;
    std::vector<std::string> pool = entry.itemPool;
    // A pool shorter than the reel gives a shorter reel: with a reelSize of 6 and 4 codes in the
    // pool, 4 items are shown.
    const std::size_t size = std::min(entry.reelSize, pool.size());
    for (std::size_t i = 0; i < size; ++i) {
        // A partial shuffle: step i picks from positions i to the end and swaps the pick into
        // place i, so no position is drawn twice. With 5 codes, step 2 draws from 3 and picks
        // position 2, 3 or 4. A code listed twice in the pool can still show twice.
        const std::size_t pick = i + static_cast<std::size_t>(player.draw("lotteryView", pool.size() - i));
        std::swap(pool[i], pool[pick]);
        view.items.push_back(pool[i]);
    }
    if (!entry.award2.empty())
        view.award2 = entry.award2[player.draw("lotteryView", entry.award2.size())];
    if (!entry.award3.empty())
        view.award3 = entry.award3[player.draw("lotteryView", entry.award3.size())];
    // Saved before the client hears of it, so the spin that follows draws from the same reel. The
    // pointer returned leads into state.views and dies when that level's view is erased.
    auto& kept = state.views[index] = std::move(view);
    save(player, state);
    return &kept;
}

} // namespace

// Reads the table into brackets sorted by level, the order bracketOf needs. A missing table or
// list gives no brackets, and each request is then refused as having no such level.
std::vector<LotteryFeature::Bracket> LotteryFeature::loadTable(const ContentFolder& content)
{
    std::vector<Bracket> brackets;
    const rapidjson::Document* table = contentTable(content, "lotteryConfig.inf");
    if (!table || !table->IsObject())
        return brackets;
    const rapidjson::Value* levels = base::JSONUtil::getObject(table, {"playerLevels"}, nullptr);
    if (!levels || !levels->IsArray())
        return brackets;
    for (const auto& row : levels->GetArray()) {
        Bracket bracket;
        bracket.level = base::JSONUtil::getInt(&row, {"level"});
        if (bracket.level <= 0)
            continue;
        if (const rapidjson::Value* entries = base::JSONUtil::getObject(&row, {"lotteryLevel"}, nullptr);
            entries && entries->IsArray())
            for (const auto& e : entries->GetArray()) {
                Entry entry;
                entry.goldCost = std::max(0, base::JSONUtil::getInt(&e, {"goldCost"}));
                entry.addIntegral = std::max(0, base::JSONUtil::getInt(&e, {"addIntegral"}));
                if (const rapidjson::Value* coin = base::JSONUtil::getObject(&e, {"coinCost"}, nullptr);
                    coin && coin->IsArray())
                    for (const auto& c : coin->GetArray()) {
                        const double v = base::JSONUtil::toNumber(c);
                        // A bad or negative price becomes 0 but keeps its place, since the
                        // position is the number of spins made today. Dropping it would move the
                        // later prices one spin forward. The cap of 1e9 keeps the cast within 32
                        // bits.
                        entry.coinCost.push_back(std::isfinite(v) && v > 0 ? static_cast<std::int32_t>(std::min(v, 1e9))
                                                                           : 0);
                    }
                entry.itemPool = strings(base::JSONUtil::getObject(&e, {"itemPool"}, nullptr));
                entry.award2 = strings(base::JSONUtil::getObject(&e, {"award2"}, nullptr));
                entry.award3 = strings(base::JSONUtil::getObject(&e, {"award3"}, nullptr));
                entry.reelSize =
                    static_cast<std::size_t>(std::clamp(base::JSONUtil::getInt(&e, {"reelSize"}, 6), 1, 40));
                // Added even when its pools are empty, because the client's index is the position
                // in this list; skipping one would shift the levels after it. viewOf refuses an
                // entry without an item pool.
                bracket.levels.push_back(std::move(entry));
            }
        brackets.push_back(std::move(bracket));
    }
    // Brackets and their entries move together: sorting only the levels would pair a level with the wrong prices.
    std::stable_sort(brackets.begin(), brackets.end(),
                     [](const Bracket& a, const Bracket& b) { return a.level < b.level; });
    return brackets;
}

// Expects brackets sorted by level. With levels 10, 20 and 30, a player of level 15 gets bracket
// 20, one of level 20 gets 20 too, and one of level 35 gets the last, 30.
const LotteryFeature::Bracket* LotteryFeature::bracketOf(const std::vector<Bracket>& brackets, std::int32_t playerLevel)
{
    if (brackets.empty())
        return nullptr;
    for (const Bracket& bracket : brackets)
        if (bracket.level >= playerLevel)
            return &bracket;
    return &brackets.back();
}

// With prices 0, 10 and 20, the first spin (spins 0) costs 0, the second 10, and any from the
// third on 20. The empty list is tested first because size() - 1 would wrap around on it.
std::int32_t LotteryFeature::coinCost(const Entry& entry, std::int32_t spins)
{
    if (entry.coinCost.empty())
        return 0;
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(0, spins)), entry.coinCost.size() - 1);
    return entry.coinCost[at];
}

std::vector<net::CommandClass> LotteryFeature::requests() const
{
    return {net::CommandClass::of<ViewLotteryReq>(), net::CommandClass::of<GetLotteryReq>()};
}

void LotteryFeature::enterWorld(WorldPlayer& player)
{
    State state = kLotteryDays.today(player);
    sendCounter(player, state);
}

// Tells a player who stays online over the change of day about the new count; a tick on which
// turned gives no state sends nothing.
void LotteryFeature::tick(WorldPlayer& player)
{
    if (const std::optional<State> state = kLotteryDays.turned(player))
        sendCounter(player, *state);
}

void LotteryFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    // Must live to the end of the request, as the entry pointers below lead into it.
    const std::vector<Bracket> brackets = loadTable(player.content());
    State state = kLotteryDays.today(player);
    if (const auto* view = dynamic_cast<const ViewLotteryReq*>(&request)) {
        const Entry* entry = entryOf(player, brackets, view->viewLotteryIndex);
        const View* shown = entry ? viewOf(player, state, *entry, view->viewLotteryIndex) : nullptr;
        if (!shown) {
            player.log("lottery view " + std::to_string(view->viewLotteryIndex) + " refused: no such level");
            return;
        }
        ViewLotteryAnwer answer;
        answer.baseItems = shown->items;
        answer.awardItem2 = shown->award2;
        answer.awardItem3 = shown->award3;
        answer.viewLotteryIndex = view->viewLotteryIndex;
        player.send(answer);
        return;
    }
    const auto* spin = dynamic_cast<const GetLotteryReq*>(&request);
    if (!spin)
        return;
    const std::string about = "lottery spin " + std::to_string(spin->getLotteryIndex);
    const Entry* entry = entryOf(player, brackets, spin->getLotteryIndex);
    const View* shown = entry ? viewOf(player, state, *entry, spin->getLotteryIndex) : nullptr;
    if (!shown) {
        player.log(about + " refused: no such level");
        return;
    }
    // A copy: the kept view goes with this spin.
    const View current = *shown;
    // Taken from the count before this spin is added, so the day's first spin pays the first
    // price.
    const std::int32_t price = coinCost(*entry, state.spins);
    const LocalPlayerInfo& info = player.player().info;
    if (info.money < price || info.gold < entry->goldCost) {
        player.log(about + " refused: not enough money");
        return;
    }
    std::vector<std::string> targets;
    // Drawn with replacement, unlike the reel itself, so the same item can come up two or three
    // times.
    for (std::size_t i = 0; i < REELS; ++i)
        targets.push_back(current.items[player.draw("lotterySpin", current.items.size())]);
    std::map<std::string, std::uint32_t> counts;
    for (const std::string& code : targets)
        ++counts[code];
    std::uint32_t most = 0;
    for (const auto& [code, n] : counts)
        most = std::max(most, n);
    std::vector<std::pair<std::string, std::uint32_t>> items(counts.begin(), counts.end());
    // Targets a, a, b give counts a=2 and b=1, so the player gets two a, one b and one award2.
    // Three equal targets pay award3 and not award2 as well. The tests for 2 and 3 are tied to
    // REELS being 3.
    if (most == 2 && !current.award2.empty())
        items.emplace_back(current.award2, 1);
    if (most == 3 && !current.award3.empty())
        items.emplace_back(current.award3, 1);
    // Comes before the charge and the count: on refusal the function returns with the price
    // unpaid, the spin uncounted and the view still in place for another try.
    if (!BagFeature::give(player, items, BagFeature::FROM_GIFT)) {
        player.log(about + " refused: the items do not fit in the bag");
        return;
    }
    const std::int32_t integral = entry->addIntegral;
    player.updateRecord([&](LocalPlayerInfo& record) {
        record.money = addCapped(record.money, -std::int64_t{price});
        record.gold = addCapped(record.gold, -std::int64_t{entry->goldCost});
        record.lotteryIntegral = addCapped(record.lotteryIntegral, integral);
    });
    ++state.spins;
    // The next view of the level is a new draw.
    state.views.erase(spin->getLotteryIndex);
    save(player, state);
    if (price > 0) {
        sendMoneyChange(player, -price);
        OpenServerFeature::addSpent(player, price);
    }
    if (entry->goldCost > 0)
        sendGoldChange(player, -entry->goldCost);
    PlayerAttributeCheckNotify attributes;
    // Read from the record again after the update, so the client gets the new total and not the
    // points added.
    attributes.attrMap.set(std::to_string(INTEGRAL_ATTR), player.player().info.lotteryIntegral);
    player.send(attributes);
    sendCounter(player, state);
    GetLotteryAnwer answer;
    answer.baseItems = targets;
    answer.awardItem2 = current.award2;
    answer.awardItem3 = current.award3;
    answer.getLotteryIndex = spin->getLotteryIndex;
    player.send(answer);
    player.log(about + " paid " + std::to_string(price));
}

} // namespace kv::world
