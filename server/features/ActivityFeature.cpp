/*
 * Decides from the content table and the world's clock which timed activities are open, fights
 * challenges against them and sells extra challenges. A request builds a State from the player's
 * saved numbers, starts the counts again if the day has changed, and checks every condition before
 * anything is charged or counted. One function works out whether an item is open, and the entry,
 * the tick and the challenge all rely on it. The entry remembers per player which open states it
 * sent; the tick compares with that record and sends only what differs, so it does nothing for a
 * player without one.
 */
#include "server/features/ActivityFeature.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/map/activity.h"
#include "net/messages/records/countDown.h"
#include "net/messages/records/player.h"
#include "server/features/BagFeature.h"
#include "server/features/BattleFeature.h"
#include "server/features/CampaignProgress.h"

namespace kv::world {

namespace {

using namespace net::messages;
using base::JSONUtil;

constexpr const char* kUsedFlag = "$actclgtms";
constexpr const char* kBoughtFlag = "$actbuytms";
constexpr const char* kCdCode = "$activitycdtime";

// Days from 1970-01-01 to a calendar date, negative before it. The year is counted from March, so
// a leap day falls at the year's end and needs no case of its own. For 1970-1-1 the year becomes
// 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so a negative year is shifted by 399 first to land in the
    // 400-year era below it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// "Y-M-D" as days since 1970-01-01; nothing for any other text.
std::optional<std::int64_t> dayOf(const std::string& text)
{
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The trailing %c is there to fail: any character after the day makes the count 4 instead of
    // 3, so text with a tail is turned down.
    if (std::sscanf(text.c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) != 3 || m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    return daysFromCivil(y, m, d);
}

// "HH:MM-HH:MM" as the minutes of the day [from, to); nothing for any other text.
std::optional<std::pair<int, int>> hoursOf(const std::string& text)
{
    int h1 = 0, m1 = 0, h2 = 0, m2 = 0;
    char tail = 0;
    // Hour 24 is let through so that a range can end with the day: "22:00-24:00" gives 1320 to
    // 1440.
    if (std::sscanf(text.c_str(), "%d:%d-%d:%d%c", &h1, &m1, &h2, &m2, &tail) != 4 || h1 < 0 || h2 < 0 || m1 < 0 ||
        m2 < 0 || h1 > 24 || h2 > 24 || m1 > 59 || m2 > 59)
        return std::nullopt;
    return std::pair{h1 * 60 + m1, h2 * 60 + m2};
}

// A missing key and a value that is not an array both give null, so callers treat a malformed
// limit like one left out.
const rapidjson::Value* listAt(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* list = JSONUtil::getObject(&object, {key});
    return list && list->IsArray() ? list : nullptr;
}

// Reads the activity table in place. It holds a reference to the content's document and must not
// outlive it.
struct Table {
    const rapidjson::Value& doc;
    explicit Table(const ContentFolder& content)
        : doc(contentObject(content, "activityConfig.inf"))
    {
    }
    // The enabled item of that code (the last one listed), or null.
    const rapidjson::Value* item(const std::string& code) const
    {
        const rapidjson::Value* found = nullptr;
        if (const rapidjson::Value* items = listAt(doc, "actItems"))
            for (const auto& item : items->GetArray())
                if (item.IsObject() && JSONUtil::getStr(&item, {"actId"}) == code)
                    found = &item;
        // The disabled mark is looked at only after the scan: when a code is listed twice and the
        // last one is disabled, the earlier one is not used instead.
        return found && !JSONUtil::getBoolean(found, {"isDisabled"}) ? found : nullptr;
    }
    std::int32_t restore() const { return JSONUtil::getInt(&doc, {"restoreTimesEachDay"}, 0); }
    std::int32_t cdCost() const { return JSONUtil::getInt(&doc, {"cdTimeCost"}, 0); }
    std::int32_t cdSeconds() const { return JSONUtil::getInt(&doc, {"cdTime"}, ActivityFeature::DEFAULT_CD_SECONDS); }
    std::vector<std::int32_t> prices() const
    {
        // An entry that is not an integer keeps its place as price 0, because the position in this
        // list is the number of challenges already bought today.
        std::vector<std::int32_t> out;
        if (const rapidjson::Value* list = listAt(doc, "buyTimesCostCoin"))
            for (const auto& price : list->GetArray())
                out.push_back(price.IsInt() ? price.GetInt() : 0);
        return out;
    }
};

// The player's saved numbers, brought to the current day while being read. The constructor writes
// nothing back; whoever changes the state, or wants a new day kept, has to call save.
struct State {
    std::int64_t day = 0;
    std::int32_t used = 0;
    std::int32_t bought = 0;
    std::int64_t cdUntil = 0;
    // A saved day that has passed: the counters started again.
    bool renewed = false;

    explicit State(WorldPlayer& player)
    {
        rapidjson::Document doc;
        if (player.readState(ActivityFeature::NAME, doc)) {
            day = static_cast<std::int64_t>(JSONUtil::getNumber(&doc, {"day"}, 0));
            used = JSONUtil::getInt(&doc, {"used"}, 0);
            bought = JSONUtil::getInt(&doc, {"bought"}, 0);
            cdUntil = static_cast<std::int64_t>(JSONUtil::getNumber(&doc, {"cdUntil"}, 0));
        }
        // A new day grants the day's challenges again.
        const std::int64_t today = worldDay(player);
        if (day != today) {
            // Day 0 means nothing was saved yet, so a first visit gets fresh counters without
            // counting as a renewed day. The cooldown is left alone: one that started before
            // midnight runs on into the new day.
            renewed = day != 0;
            day = today;
            used = 0;
            bought = 0;
        }
    }
    void save(WorldPlayer& player) const
    {
        player.setNumbers(ActivityFeature::NAME,
                          {{"day", day}, {"used", used}, {"bought", bought}, {"cdUntil", cdUntil}});
    }
};

// Extra daily challenges of the player's VIP level. Levels count from 1 and rows from 0, so level
// 3 reads row 2; level 0 and a level past the last row add nothing.
std::int32_t vipExtra(WorldPlayer& player)
{
    const std::uint32_t vip = player.player().info.vipLevel;
    rapidjson::Document numbers;
    if (vip == 0 || !readContentTable(player.content(), "numberSetting.inf", numbers))
        return 0;
    const rapidjson::Value* rows = JSONUtil::getObject(&numbers, {"vipSetting", "vipLevelArray"});
    if (!rows || !rows->IsArray() || vip > rows->Size())
        return 0;
    return JSONUtil::getInt(&(*rows)[vip - 1], {"addEveDayAvtTime"}, 0);
}

// Challenges left today. With 3 a day, 1 bought, 2 from VIP and 4 used, 3 + 1 + 2 - 4 = 2 remain.
// The result can drop below zero when the table or the VIP level changes during the day, so
// callers compare with less than.
std::int32_t remaining(WorldPlayer& player, const Table& table, const State& state)
{
    return table.restore() + state.bought + vipExtra(player) - state.used;
}

void sendCounters(WorldPlayer& player, const State& state)
{
    sendPeriodCounts(player, {{kUsedFlag, state.used}, {kBoughtFlag, state.bought}});
}

void sendCooldown(WorldPlayer& player, const State& state)
{
    // A cooldown that has run out is sent as 0, never as a negative time. The multiplication stays
    // in 64 bits and is capped before the cast, since the message holds a 32-bit count of
    // milliseconds: 600 seconds left go out as 600000.
    const std::int64_t left = std::max<std::int64_t>(0, state.cdUntil - player.nowSeconds());
    PlayerCountDownCheckNotify notify;
    auto item = std::make_shared<CDItemInfo>();
    item->code = kCdCode;
    item->cdTimeLeftInMS = static_cast<std::int32_t>(std::min<std::int64_t>(left * 1000, INT32_MAX));
    item->checkCD = true;
    notify.cdItems.push_back(std::move(item));
    player.send(notify);
}

void sendStamina(WorldPlayer& player, std::int32_t change)
{
    PlayerSpCheckNotify check;
    // The message fields are unsigned; without the clamp a negative value would turn into a huge
    // one.
    check.sp = static_cast<std::uint32_t>(std::max(0, player.player().info.sp));
    check.maxSP = static_cast<std::uint32_t>(std::max(0, player.player().info.maxSP));
    check.spChange = change;
    player.send(check);
}

std::vector<std::string> textsOf(const rapidjson::Value* list)
{
    std::vector<std::string> out;
    if (list && list->IsArray())
        for (const auto& entry : list->GetArray())
            if (entry.IsString())
                out.emplace_back(entry.GetString());
    return out;
}

// Checks and fights one challenge; a refusal is logged and the player is told the counters and the cooldown
// as they stand.
void challenge(WorldPlayer& player, const ActivityChallengeRequest& request)
{
    const Table table(player.content());
    State state(player);
    // A refusal still saves, so counters that a new day has just reset are stored along with the
    // answer the player gets.
    const auto refuse = [&](const std::string& why) {
        player.log("activity " + request.activityCode + ": " + why);
        state.save(player);
        sendCounters(player, state);
        sendCooldown(player, state);
    };
    const rapidjson::Value* item = table.item(request.activityCode);
    if (!item)
        return refuse("no such activity");
    if (!ActivityFeature::isOpenAt(*item, player.nowSeconds()))
        return refuse("closed");
    // The difficulty has to match a row of the table exactly; a level the client made up finds no
    // row and is refused below.
    const rapidjson::Value* row = nullptr;
    if (const rapidjson::Value* rows = listAt(*item, "monsterLevelList"))
        for (const auto& candidate : rows->GetArray())
            if (JSONUtil::getInt(&candidate, {"atPlayerLevel"}, 0) == static_cast<std::int32_t>(request.atPlayerLevel))
                row = &candidate;
    const auto level = static_cast<std::int32_t>(player.player().info.level);
    if (!row || level < static_cast<std::int32_t>(request.atPlayerLevel) ||
        level < JSONUtil::getInt(item, {"playerLevel"}, 0))
        return refuse("level");
    if (remaining(player, table, state) < 1)
        return refuse("no challenge left");
    // Clamped so that a negative cost in the table cannot add stamina.
    const std::int32_t sp = std::max(0, JSONUtil::getInt(item, {"spCost"}, 0));
    if (player.player().info.sp < sp)
        return refuse("stamina");
    const bool cooling = player.nowSeconds() < state.cdUntil;
    const std::int32_t cdCost = std::max(0, table.cdCost());
    // During the cooldown the player must ask to pay and have the money. Asking to pay when no
    // cooldown runs costs nothing, because both charges below depend on cooling.
    if (cooling && !request.isSpend)
        return refuse("cooldown");
    if (cooling && player.player().info.money < cdCost)
        return refuse("money");

    // Every check has passed by here. Payment, stamina and the used count are all settled before
    // the fight, so a lost challenge costs as much as a won one.
    if (cooling && cdCost > 0)
        addMoney(player, -cdCost);
    if (sp > 0) {
        player.updateRecord([sp](LocalPlayerInfo& info) { info.sp -= sp; });
        sendStamina(player, -sp);
    }
    state.used += 1;
    // The new cooldown starts from now and replaces what was left of the one paid off; it is not
    // added to it.
    state.cdUntil = player.nowSeconds() + std::max(0, table.cdSeconds());
    state.save(player);

    CampaignStage stage;
    stage.code = request.activityCode;
    stage.battleType = ActivityFeature::BATTLE_TYPE;
    // Monsters and pay come from the matched difficulty row, while the stamina cost and the
    // required level came from the item around it.
    stage.monsters = textsOf(JSONUtil::getObject(row, {"monsterCodes"}));
    stage.passExp = JSONUtil::getInt(row, {"exp"}, 0);
    stage.passGold = JSONUtil::getInt(row, {"gold"}, 0);
    const BattleFeature::StageBattle battle = BattleFeature::fightStage(player, stage, 0.0);
    BattleFeature::settleStage(player, battle);
    // A battle without a war result counts as lost.
    const bool won = battle.war && battle.war->battleWin;
    if (won) {
        // What the result screen shows as won is what the bag gets.
        std::vector<std::pair<std::string, std::uint32_t>> awards;
        for (const auto& [code, count] : battle.war->awardItemMap)
            awards.emplace_back(code, count);
        // A bag without room is only logged: the challenge stays won and used, and the answer
        // below still reports the win.
        if (!awards.empty() && !BagFeature::give(player, awards, BagFeature::FROM_GIFT))
            player.log("activity " + request.activityCode + ": the bag has no room for the awards");
    }
    ActivityChallengeAnswer answer;
    answer.activityCode = request.activityCode;
    answer.atPlayerLevel = request.atPlayerLevel;
    answer.isWin = won;
    player.send(answer);
    sendCounters(player, state);
    sendCooldown(player, state);
    player.log("activity " + request.activityCode + (won ? " won" : " lost"));
}

// Sells one more challenge for today. A refusal changes no count, but the state is saved and the
// counters are sent either way.
void buy(WorldPlayer& player)
{
    const Table table(player.content());
    State state(player);
    const std::vector<std::int32_t> prices = table.prices();
    // VIP challenges have to be used up first. With 3 a day and 2 from VIP, after 2 fights 3 are
    // left and the purchase is refused; after the third, 2 are left and it goes through.
    const bool missing = remaining(player, table, state) < table.restore();
    // The price list is also the daily limit: with prices 10 and 20 the first purchase costs 10,
    // the second 20, and a third is refused.
    const bool left = state.bought >= 0 && static_cast<std::size_t>(state.bought) < prices.size();
    const std::int32_t price = left ? std::max(0, prices[static_cast<std::size_t>(state.bought)]) : 0;
    if (missing && left && player.player().info.money >= price) {
        if (price > 0)
            addMoney(player, -price);
        state.bought += 1;
    } else {
        player.log("activity: purchase refused");
    }
    state.save(player);
    sendCounters(player, state);
}

} // namespace

bool ActivityFeature::isOpenAt(const rapidjson::Value& item, std::int64_t nowSeconds)
{
    if (!item.IsObject() || JSONUtil::getBoolean(&item, {"isDisabled"}))
        return false;
    // Rounds down for times before 1970 too: second -1 belongs to day -1, where plain division
    // would give day 0.
    const std::int64_t today =
        nowSeconds >= 0 ? nowSeconds / DAY_SECONDS : (nowSeconds - DAY_SECONDS + 1) / DAY_SECONDS;
    if (const rapidjson::Value* dates = listAt(item, "dateLimit")) {
        // One matching entry is enough, but a list that is present and empty matches nothing and
        // keeps the activity closed. The weekday and hour lists below work the same way.
        bool inside = false;
        for (const auto& entry : dates->GetArray()) {
            const std::string text = entry.IsString() ? entry.GetString() : "";
            const std::size_t tilde = text.find('~');
            const auto from = dayOf(text.substr(0, tilde));
            // A single date is a range of one day, and both ends of a range count as open. If
            // either side cannot be read, the entry matches nothing.
            const auto to = tilde == std::string::npos ? from : dayOf(text.substr(tilde + 1));
            if (from && to && today >= *from && today <= *to)
                inside = true;
        }
        if (!inside)
            return false;
    }
    if (const rapidjson::Value* days = listAt(item, "dayLimitInWeek")) {
        // Day 0 was a Thursday: (0 + 3) % 7 + 1 = 4. Day 4, the first Monday, gives (4 + 3) % 7 +
        // 1 = 1. The inner remainder is made positive for days before 1970.
        const std::int64_t weekday = ((today % 7 + 7) % 7 + 3) % 7 + 1;
        const auto found = std::find_if(days->Begin(), days->End(), [weekday](const rapidjson::Value& d) {
            return d.IsInt64() && d.GetInt64() == weekday;
        });
        if (found == days->End())
            return false;
    }
    if (const rapidjson::Value* hours = listAt(item, "timeLimitInDay")) {
        const std::int64_t minute = (nowSeconds - today * DAY_SECONDS) / 60;
        bool inside = false;
        for (const auto& entry : hours->GetArray()) {
            const auto range = entry.IsString() ? hoursOf(entry.GetString()) : std::nullopt;
            // "12:00-14:00" covers minutes 720 to 839, so 13:59 is open and 14:00 closed. A range
            // whose end lies before its start holds no minute; hours across midnight take two
            // entries.
            if (range && minute >= range->first && minute < range->second)
                inside = true;
        }
        if (!inside)
            return false;
    }
    return true;
}

// Disabled items are listed as closed rather than dropped, so clients hear about them. For a code
// listed twice the last one decides, as it does in Table::item.
std::map<std::string, bool> ActivityFeature::openStates(const ContentFolder& content, std::int64_t nowSeconds)
{
    std::map<std::string, bool> states;
    const Table table(content);
    if (const rapidjson::Value* items = listAt(table.doc, "actItems"))
        for (const auto& item : items->GetArray())
            if (item.IsObject())
                states[JSONUtil::getStr(&item, {"actId"})] = isOpenAt(item, nowSeconds);
    return states;
}

std::vector<net::CommandClass> ActivityFeature::requests() const
{
    return {net::CommandClass::of<ActivityChallengeRequest>(), net::CommandClass::of<ActivityBuyTimesRequest>()};
}

void ActivityFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    if (const auto* challengeRequest = dynamic_cast<const ActivityChallengeRequest*>(&request))
        challenge(player, *challengeRequest);
    else if (dynamic_cast<const ActivityBuyTimesRequest*>(&request))
        buy(player);
}

void ActivityFeature::enterWorld(WorldPlayer& player)
{
    const std::map<std::string, bool> states = openStates(player.content(), player.nowSeconds());
    ActivityCheckAllNotify all;
    for (const auto& [code, open] : states)
        all.activities.set(code, open);
    player.send(all);
    // This record is what makes tick work for the player; it must match what was just sent, or the
    // tick would repeat changes or miss them.
    m_sent[player.playerId()] = states;
    const State state(player);
    sendCounters(player, state);
    sendCooldown(player, state);
}

void ActivityFeature::tick(WorldPlayer& player)
{
    const auto sent = m_sent.find(player.playerId());
    if (sent == m_sent.end())
        return;
    const std::map<std::string, bool> states = openStates(player.content(), player.nowSeconds());
    for (const auto& [code, open] : states) {
        const auto before = sent->second.find(code);
        // A code that was not in the record, such as one new in the table, is sent like a changed
        // one.
        if (before != sent->second.end() && before->second == open)
            continue;
        ActivityCheckOneNotify one;
        one.activityCode = code;
        one.isActive = open;
        player.send(one);
    }
    // A new day starts the counters again.
    const State state(player);
    // Saving stores today's date, so the next tick no longer finds a renewed day and the reset is
    // sent once. The entry only reads the state and leaves the saving to this step.
    if (state.renewed) {
        state.save(player);
        sendCounters(player, state);
    }
    sent->second = states;
}

void ActivityFeature::left(std::string_view playerId)
{
    // Dropping the record stops the ticks for this player until the next entry writes a new one.
    if (const auto found = m_sent.find(playerId); found != m_sent.end())
        m_sent.erase(found);
}

} // namespace kv::world
