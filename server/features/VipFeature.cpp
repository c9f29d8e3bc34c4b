/*
 * Credits reported payments, sells the gift of each VIP level, pays login bonuses and the month
 * card, and keeps the first-charge gift until the bag can take it. A payment enters through
 * payNotice, is checked and written to the vip_payments table, and then changes the player record;
 * player requests enter through handle. countDay, reached from entry and from tick, does what is
 * due once a day. What was given or fetched lives in the saved State, which each path loads,
 * changes and saves whole, so two loaded copies must not be saved over each other.
 */
#include "server/features/VipFeature.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/vars.h"
#include "net/messages/shop/loginBonus.h"
#include "net/messages/shop/vipCharge.h"
#include "platform/ValueText.h"
#include "platform/sdk/PayNotice.h"
#include "server/SessionHost.h"
#include "server/WorldState.h"
#include "server/features/BagFeature.h"

namespace kv::world {

using namespace net::messages;

namespace {

// The player record's attribute ids the client reads from 273.
constexpr std::int32_t kVipExp = 47;
constexpr std::int32_t kChargeMoneyTotal = 48;
constexpr std::int32_t kMonthCardDays = 50;
constexpr std::int32_t kChargeTimes = 56;

struct State {
    // The VIP levels whose gift has been bought.
    std::set<std::int32_t> gifts;
    // Set once the gift for the first payment has been handed out.
    bool firstGift = false;
    // The gift is owed but found no room in the bag; countDay tries again.
    bool pendingFirstGift = false;
    // Days on which the player was seen, with gaps allowed; at most 255.
    std::int32_t days = 0;
    // The day last counted, -1 before the first.
    std::int64_t lastDay = -1;
    // The login-bonus days already paid.
    std::set<std::int32_t> fetched;
    // The calendar day the month card last paid.
    std::int64_t cardDay = -1;
};

// A missing or ill-typed list gives an empty set, and a player without saved state gets the
// defaults. The sets drop ids that are stored twice.
State load(const WorldPlayer& player)
{
    State state;
    rapidjson::Document doc;
    if (!player.readState(VipFeature::NAME, doc))
        return state;
    const auto ints = [&doc](const char* key, std::set<std::int32_t>& out) {
        if (const auto it = doc.FindMember(key); it != doc.MemberEnd() && it->value.IsArray())
            for (const auto& v : it->value.GetArray())
                if (v.IsInt())
                    out.insert(v.GetInt());
    };
    ints("gifts", state.gifts);
    ints("fetched", state.fetched);
    state.firstGift = base::JSONUtil::getBoolean(&doc, {"firstGift"});
    state.pendingFirstGift = base::JSONUtil::getBoolean(&doc, {"pendingFirstGift"});
    state.days = std::max(0, base::JSONUtil::getInt(&doc, {"days"}));
    state.lastDay = static_cast<std::int64_t>(base::JSONUtil::getNumber(&doc, {"lastDay"}, -1));
    state.cardDay = static_cast<std::int64_t>(base::JSONUtil::getNumber(&doc, {"cardDay"}, -1));
    return state;
}

// Writes the full state over the old one. A field left out here would return to its default at the
// next load.
void save(WorldPlayer& player, const State& state)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    const auto ints = [&writer](const char* key, const std::set<std::int32_t>& values) {
        writer.Key(key);
        writer.StartArray();
        for (const std::int32_t v : values)
            writer.Int(v);
        writer.EndArray();
    };
    ints("gifts", state.gifts);
    writer.Key("firstGift");
    writer.Bool(state.firstGift);
    writer.Key("pendingFirstGift");
    writer.Bool(state.pendingFirstGift);
    writer.Key("days");
    writer.Int(state.days);
    writer.Key("lastDay");
    writer.Int64(state.lastDay);
    writer.Key("cardDay");
    writer.Int64(state.cardDay);
    ints("fetched", state.fetched);
    writer.EndObject();
    player.setState(VipFeature::NAME, buffer.GetString());
}

// False when the file can't be opened; an empty file succeeds with an empty text.
bool readText(const std::filesystem::path& file, std::string& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Brings a 64-bit sum back into 32 bits without wrapping: 2147483000 + 1000 becomes 2147483647.
// The operands must be widened before they are added, as the callers do.
std::int32_t clampInt(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void sendVars(WorldPlayer& player, const std::string& name, std::int32_t value)
{
    PlayerDynamicVarChangeNotify vars;
    vars.intVars.set(name, value);
    player.send(vars);
}

void sendBonus(WorldPlayer& player, const State& state)
{
    LoginBonusGetNotify notify;
    // The day count is held within 0 to 255 before it is sent.
    notify.loginDays = static_cast<std::uint32_t>(std::clamp(state.days, 0, 255));
    for (const std::int32_t day : state.fetched)
        notify.loginGetDays.push_back(static_cast<std::uint32_t>(day));
    player.send(notify);
}

// While days remain, the month card pays its day's money once a calendar day, and each payment spends a day.
bool payMonthCard(WorldPlayer& player, State& state, const VipFeature::Tables& tables)
{
    // Returns true when it changed `state`, which the caller must then save, or the same day would
    // be paid again. The check of the remaining days also keeps the unsigned counter from being
    // lowered below 0.
    const std::int64_t today = worldDay(player);
    if (player.player().info.monthCardDays < 1 || state.cardDay == today)
        return false;
    // The daily sum comes from the first month-card product in the price list as it stands today,
    // not from the payment that bought the card. Without such a product it is 0.
    const auto card = std::find_if(tables.products.begin(), tables.products.end(),
                                   [](const VipFeature::Product& p) { return p.actType == VipFeature::MONTH_CARD; });
    const std::int32_t money = card == tables.products.end() ? 0 : card->dayCoin;
    state.cardDay = today;
    player.updateRecord([money](LocalPlayerInfo& info) {
        info.money = clampInt(std::int64_t{info.money} + money);
        --info.monthCardDays;
    });
    sendMoneyChange(player, money);
    PlayerAttributeCheckNotify attributes;
    attributes.attrMap.set(std::to_string(kMonthCardDays),
                           static_cast<std::int32_t>(player.player().info.monthCardDays));
    player.send(attributes);
    player.log("month card paid " + std::to_string(money) + ", " + std::to_string(player.player().info.monthCardDays) +
               " days left");
    return true;
}

// All conditions must hold, and an empty map holds. A name other than the two handled here fails,
// so a bonus with an unknown condition is not paid.
bool conditionsHold(const WorldPlayer& player, const std::map<std::string, std::int32_t>& conditions)
{
    const auto& info = player.player().info;
    for (const auto& [name, value] : conditions) {
        if (name == "playerLevelGE" && static_cast<std::int64_t>(info.level) >= value)
            continue;
        if (name == "vipLevelGE" && static_cast<std::int64_t>(info.vipLevel) >= value)
            continue;
        return false;
    }
    return true;
}

} // namespace

// Reads four sources independently; one that is missing or unreadable leaves its part of the
// tables empty, and what depends on it is refused or not given.
VipFeature::Tables VipFeature::loadTables(const ContentFolder& content)
{
    Tables tables;
    rapidjson::Document doc;
    if (readContentTable(content, "numberSetting.inf", doc)) {
        const base::JsonValue* rows = base::JSONUtil::getObject(&doc, {"vipSetting", "vipLevelArray"});
        if (rows && rows->IsArray())
            for (const auto& row : rows->GetArray()) {
                VipRow vip;
                vip.paidMoney = base::JSONUtil::getInt(&row, {"paidMoney"});
                // The amount may be written as a charge, so the sign is dropped: -50 and 50 both
                // mean a price of 50. Working in 64 bits keeps the negation from overflowing.
                const std::int64_t money = base::JSONUtil::getInt(&row, {"vipGiftMacro", "addMoney"});
                vip.giftMoney = clampInt(money < 0 ? -money : money);
                vip.giftItems = BagFeature::itemsOf(base::JSONUtil::getObject(&row, {"vipGiftMacro", "receiveItems"}));
                // Each row is kept, since its position is its meaning: the row at index n belongs
                // to VIP level n + 1.
                tables.vipRows.push_back(std::move(vip));
            }
    }
    rapidjson::Document bonus;
    if (readContentTable(content, "loginBonus.inf", bonus)) {
        const base::JsonValue* days = base::JSONUtil::getObject(&bonus, {"loginAwards"});
        if (days && days->IsArray())
            for (const auto& entry : days->GetArray()) {
                BonusDay day;
                day.day = base::JSONUtil::getInt(&entry, {"loginDays"});
                day.items = BagFeature::itemsOf(base::JSONUtil::getObject(&entry, {"doMacro", "receiveItems"}));
                if (const base::JsonValue* c = base::JSONUtil::getObject(&entry, {"condition"}); c && c->IsObject())
                    for (const auto& cond : c->GetObject())
                        day.conditions[std::string(cond.name.GetString(), cond.name.GetStringLength())] =
                            clampInt(static_cast<std::int64_t>(base::JSONUtil::toNumber(cond.value)));
                tables.bonusDays.push_back(std::move(day));
            }
    }
    rapidjson::Document openServer;
    if (readContentTable(content, "openServerConfig.inf", openServer))
        tables.firstGift = BagFeature::itemsOf(base::JSONUtil::getObject(&openServer, {"firstGift", "items"}));
    std::string remote;
    rapidjson::Document remoteDoc;
    // parse returns an error text, so an empty one means success.
    if (!content.empty() && readText(content / "res" / "remoteUrl", remote) &&
        base::JSONUtil::parse(remoteDoc, remote).empty()) {
        const base::JsonValue* products = base::JSONUtil::getObject(&remoteDoc, {"priceConfig"});
        if (products && products->IsArray())
            for (const auto& row : products->GetArray()) {
                // A price or coin figure that is no number becomes NaN, which the finite check
                // below rejects.
                const double price = base::JSONUtil::parseNumber(base::JSONUtil::getStr(&row, {"price"}),
                                                                 std::numeric_limits<double>::quiet_NaN());
                const double coin = base::JSONUtil::parseNumber(base::JSONUtil::getStr(&row, {"coin"}),
                                                                std::numeric_limits<double>::quiet_NaN());
                // A product the store could not sell is no product of the world either.
                if (!std::isfinite(price) || price <= 0 || !std::isfinite(coin) || coin < 1 || coin > 1e9)
                    continue;
                // A figure that is no number is kept as 0 instead of being skipped, because the
                // position says which purchase of the product it belongs to.
                std::vector<std::int32_t> back;
                if (const base::JsonValue* list = base::JSONUtil::getObject(&row, {"backList"});
                    list && list->IsArray())
                    for (const auto& figure : list->GetArray())
                        back.push_back(figure.IsNumber()
                                           ? std::clamp(base::toInt32Clamped(figure.GetDouble()), 0, 1000000000)
                                           : 0);
                tables.products.push_back(
                    {price, static_cast<std::int32_t>(coin), base::JSONUtil::getInt(&row, {"actType"}),
                     std::clamp(base::JSONUtil::getInt(&row, {"dayCoin"}), 0, 1000000000), std::move(back)});
            }
    }
    return tables;
}

std::string_view VipFeature::schema() const
{
    // The primary key allows one row per trade. The price is kept as text in the form
    // platform::toText gives, and the queries by price depend on that same form.
    return "CREATE TABLE IF NOT EXISTS vip_payments(trade_id TEXT PRIMARY KEY, player_id TEXT NOT NULL, "
           "price TEXT NOT NULL, at INTEGER NOT NULL);"
           "CREATE INDEX IF NOT EXISTS vip_payments_player ON vip_payments(player_id);";
}

std::vector<net::CommandClass> VipFeature::requests() const
{
    return {net::CommandClass::of<PlayerVipChargeRequest>(), net::CommandClass::of<LoginBonusGetRequest>()};
}

// Each check returns before anything is written, so a refused or repeated report leaves the world
// as it was. The reported signature is verified before the trade id, role or price is used.
VipFeature::Payment VipFeature::payNotice(SessionHost& host, const std::string& body)
{
    const auto refused = [](std::string why) { return Payment{Payment::Refused, "payment refused: " + why}; };
    const std::optional<platform::PayNotice> notice = platform::PayNotice::parse(body);
    if (!notice)
        return refused("not a payment report");
    // The key is the world's store's, never the client's; a world without one credits nothing.
    if (!notice->verify(host.config().storeKey))
        return refused("bad signature");
    if (notice->tradeId.empty() || notice->tradeId.size() > 128)
        return refused("bad trade id");
    WorldState& world = host.state();
    const WorldState::Player* role = world.roleOf(notice->roleId, notice->gameServer);
    if (!role)
        return refused("no such role");
    const Tables tables = loadTables(host.config().content);
    // An unreadable price becomes NaN, which equals no product's price and is refused below.
    const double price = base::JSONUtil::parseNumber(notice->price, std::numeric_limits<double>::quiet_NaN());
    // The price alone identifies the product, by exact comparison; of two products at one price,
    // the first in the list is taken.
    const auto product = std::find_if(tables.products.begin(), tables.products.end(),
                                      [price](const Product& p) { return p.price == price; });
    if (product == tables.products.end())
        return refused("no product at price " + notice->price);
    bool known = false;
    world.store().each("SELECT 1 FROM vip_payments WHERE trade_id = ?", {notice->tradeId},
                       [&known](const WorldStore::Row&) { known = true; });
    // A trade already in the table is answered as known and not credited again, so the same report
    // may arrive repeatedly.
    if (known)
        return {Payment::Known, "payment " + notice->tradeId + " was credited before"};
    const std::string playerId = role->info.playerId;
    DirectorySink sink(host, playerId);
    WorldPlayer player(host, sink, playerId);
    // The trade is recorded before the record is credited. From here on the table includes this
    // payment, which the two counts below take into account.
    world.store().run("INSERT INTO vip_payments VALUES(?, ?, ?, ?)",
                      {notice->tradeId, playerId, platform::toText(price), host.nowSeconds()});
    // Both are read before the update, which raises the charge count and may raise the level.
    const bool first = player.player().info.chargeTimes <= 0;
    const std::uint32_t levelBefore = player.player().info.vipLevel;
    // The bonus the product's row promises for this purchase: by the purchases of the product before it.
    std::int64_t before = 0;
    // Leaves out the trade just inserted, so the first purchase of a product counts 0 before it.
    world.store().each("SELECT COUNT(*) FROM vip_payments WHERE player_id = ? AND price = ? AND trade_id != ?",
                       {playerId, platform::toText(price), notice->tradeId},
                       [&before](const WorldStore::Row& row) { before = row.integer(0); });
    // With bonuses {100, 50, 0}, the first purchase adds 100, the second 50, and the third and all
    // later ones 0. The last entry stands for everything past the end.
    const std::int32_t bonus = product->back.empty()
                                   ? 0
                                   : product->back[static_cast<std::size_t>(std::min<std::int64_t>(
                                         before, static_cast<std::int64_t>(product->back.size()) - 1))];
    player.updateRecord([&](LocalPlayerInfo& info) {
        // The bonus goes into the money alone; VIP experience and the charged total grow by the
        // product's coins.
        info.money = clampInt(std::int64_t{info.money} + product->coin + bonus);
        info.vipExp = clampInt(std::int64_t{info.vipExp} + product->coin);
        info.chargeMoneyTotal = clampInt(std::int64_t{info.chargeMoneyTotal} + product->coin);
        info.chargeTimes = clampInt(std::int64_t{info.chargeTimes} + 1);
        // A further card adds its days to those left, up to 255 in all.
        if (product->actType == MONTH_CARD)
            info.monthCardDays = std::min<std::uint32_t>(255, info.monthCardDays + MONTH_CARD_DAYS);
        // The row at index vipLevel is the one for the next level. With thresholds 100, 500 and
        // 1000 and 600 experience, a player of level 0 rises to 1 and then 2, and stops because
        // 600 is below 1000. One payment can thus pass several levels.
        while (info.vipLevel < tables.vipRows.size() && info.vipExp >= tables.vipRows[info.vipLevel].paidMoney)
            ++info.vipLevel;
    });
    const auto& info = player.player().info;
    sendMoneyChange(player, product->coin + bonus);
    PlayerAttributeCheckNotify attributes;
    attributes.attrMap.set(std::to_string(kVipExp), info.vipExp);
    attributes.attrMap.set(std::to_string(kChargeMoneyTotal), info.chargeMoneyTotal);
    attributes.attrMap.set(std::to_string(kMonthCardDays), static_cast<std::int32_t>(info.monthCardDays));
    attributes.attrMap.set(std::to_string(kChargeTimes), info.chargeTimes);
    // The purchase count comes first: the product texts that 273 refreshes read it.
    std::int32_t times = 0;
    // This count includes the current payment, unlike the one for the bonus.
    world.store().each("SELECT COUNT(*) FROM vip_payments WHERE player_id = ? AND price = ?",
                       {playerId, platform::toText(price)},
                       [&times](const WorldStore::Row& row) { times = static_cast<std::int32_t>(row.integer(0)); });
    // The name ends in the same price text as the table column, so entry later sends the same
    // variable.
    sendVars(player, std::string(PAY_TIMES_VAR) + platform::toText(price), times);
    player.send(attributes);
    PlayerVipCheckNotify vip;
    vip.vipLevel = info.vipLevel;
    player.send(vip);
    // A new card pays its first day at once. If a card has already paid today, the saved cardDay
    // prevents a second payment and the added days simply wait.
    if (product->actType == MONTH_CARD) {
        State state = load(player);
        if (payMonthCard(player, state, tables))
            save(player, state);
    }
    std::string done = "payment " + notice->tradeId + " credited " + std::to_string(product->coin) + " and " +
                       std::to_string(bonus) + " bonus, VIP " + std::to_string(levelBefore) + " -> " +
                       std::to_string(info.vipLevel);
    if (first) {
        // Loaded again because the month card may have saved a new state just above; an older copy
        // would undo its payment day.
        State state = load(player);
        if (!state.firstGift) {
            if (BagFeature::give(player, tables.firstGift)) {
                state.firstGift = true;
                done += ", first-charge gift paid";
            } else {
                // A full bag doesn't hold up the payment: the coins are credited and the gift is
                // noted as owed.
                state.pendingFirstGift = true;
                done += ", first-charge gift waits for bag room";
            }
            save(player, state);
        }
    }
    host.log("player " + playerId + ": " + done);
    return {Payment::Credited, done};
}

void VipFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    // The tables are read anew for each request, so changed content takes effect at the next one.
    const Tables tables = loadTables(player.content());
    State state = load(player);
    if (const auto* buy = dynamic_cast<const PlayerVipChargeRequest*>(&request)) {
        const std::uint32_t level = buy->vipLevel;
        const auto& info = player.player().info;
        std::string refused;
        // The range check must come first, since the price check below uses the level as an index.
        if (level < 1 || level > tables.vipRows.size())
            refused = "no such level";
        else if (info.vipLevel < level)
            refused = "level not reached";
        else if (state.gifts.contains(static_cast<std::int32_t>(level)))
            refused = "already bought";
        else if (info.money < tables.vipRows[level - 1].giftMoney)
            refused = "not enough money";
        if (!refused.empty()) {
            player.log("VIP gift " + std::to_string(level) + " refused: " + refused);
            return;
        }
        const VipRow& row = tables.vipRows[level - 1];
        // The items go in before the money is taken, so a full bag costs the player nothing and
        // the gift can still be bought later.
        if (!BagFeature::give(player, row.giftItems)) {
            player.log("VIP gift " + std::to_string(level) + " refused: bag full");
            return;
        }
        player.updateRecord([&row](LocalPlayerInfo& record) { record.money -= row.giftMoney; });
        state.gifts.insert(static_cast<std::int32_t>(level));
        save(player, state);
        sendMoneyChange(player, -row.giftMoney);
        // Setting the level's variable to 1 tells the client that this gift is bought; entry sends
        // it again for a new session.
        sendVars(player, std::string(GIFT_VAR) + std::to_string(level), 1);
        player.log("VIP gift " + std::to_string(level) + " bought");
        return;
    }
    if (const auto* get = dynamic_cast<const LoginBonusGetRequest*>(&request)) {
        const auto day = static_cast<std::int32_t>(get->getDays);
        const auto entry = std::find_if(tables.bonusDays.begin(), tables.bonusDays.end(),
                                        [day](const BonusDay& d) { return d.day == day; });
        // The branches run from cheap checks to the one with an effect: give is reached once all
        // others have passed, and a bonus is thus never handed out and then refused.
        std::string refused;
        if (entry == tables.bonusDays.end())
            refused = "no such day";
        else if (day > state.days)
            refused = "day not reached";
        else if (state.fetched.contains(day))
            refused = "already fetched";
        else if (!conditionsHold(player, entry->conditions))
            refused = "condition fails";
        else if (!BagFeature::give(player, entry->items))
            refused = "bag full";
        if (refused.empty()) {
            // Recorded and saved right after the items are given, which is what stops a second
            // fetch of the same day.
            state.fetched.insert(day);
            save(player, state);
        }
        player.log("login bonus day " + std::to_string(day) + (refused.empty() ? " paid" : " refused: " + refused));
        // The state is sent after a refusal too, so the client can correct its view.
        sendBonus(player, state);
    }
}

// Does the work of a day: counts it, pays the month card and retries an owed gift. `sendAlways` is
// set on entry, where the client needs the login days even if no new day began.
void VipFeature::countDay(WorldPlayer& player, bool sendAlways)
{
    State state = load(player);
    // Days need not be consecutive: a player seen on days 10, 11 and 15 has 3 login days, as a
    // turn adds one however long the gap was.
    const bool newDay = turnToToday(player, state.lastDay);
    if (newDay)
        state.days = std::min(state.days + 1, 255);
    bool changed = newDay;
    const Tables tables = loadTables(player.content());
    // Has its own day mark, so calling it again on a day already paid does nothing.
    if (payMonthCard(player, state, tables))
        changed = true;
    // Tried each time this runs, which is on entry and when the day turns, until the bag has room.
    // Clearing the pending mark and setting the paid one together ends the retries.
    if (state.pendingFirstGift && BagFeature::give(player, tables.firstGift)) {
        state.pendingFirstGift = false;
        state.firstGift = true;
        changed = true;
        player.log("first-charge gift paid");
    }
    // One save covers all three steps, each of which has only changed the local state so far.
    if (changed)
        save(player, state);
    if (newDay || sendAlways)
        sendBonus(player, state);
}

void VipFeature::enterWorld(WorldPlayer& player)
{
    const State state = load(player);
    // The variables the gift conditions and product texts read: a fresh client knows none of them.
    if (!state.gifts.empty()) {
        PlayerDynamicVarChangeNotify vars;
        for (const std::int32_t level : state.gifts)
            vars.intVars.set(std::string(GIFT_VAR) + std::to_string(level), 1);
        player.send(vars);
    }
    // The counts are rebuilt from the payments table, one variable for each price paid, so they
    // need no place in the saved state.
    PlayerDynamicVarChangeNotify payTimes;
    std::map<std::string, std::int32_t> counts;
    player.store().each(
        "SELECT price, COUNT(*) FROM vip_payments WHERE player_id = ? GROUP BY price", {player.playerId()},
        [&counts](const WorldStore::Row& row) { counts[row.text(0)] = static_cast<std::int32_t>(row.integer(1)); });
    for (const auto& [price, count] : counts)
        payTimes.intVars.set(std::string(PAY_TIMES_VAR) + price, count);
    if (!counts.empty())
        player.send(payTimes);
    // Comes last and loads the state itself, so the copy above must not be saved afterwards.
    countDay(player, true);
}

void VipFeature::tick(WorldPlayer& player)
{
    const State state = load(player);
    // Once countDay has saved today as the last day, further ticks stop at this comparison. A
    // player who stays on past the turn of the day gets the new login day without entering again.
    if (worldDay(player) != state.lastDay)
        countDay(player, false);
}

} // namespace kv::world
