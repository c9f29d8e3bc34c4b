/*
 * Runs the events whose windows count from the world's opening day, and pays their rows. The
 * opening day is one value for the whole world in the database; login days, spending and claims
 * are kept for each player as JSON. runningEvents() decides what is open both for the content sent
 * and for a claim, so the two follow the same rules. Entry sends the variables and the content in
 * full, and tick() afterwards sends only what has changed. A claim is recorded once its items are
 * in the bag.
 */
#include "server/features/OpenServerFeature.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/mail/vars.h"
#include "net/messages/shop/openServer.h"
#include "server/Currency.h"
#include "server/WorldState.h"
#include "server/features/BagFeature.h"

namespace kv::world {

using namespace net::messages;

namespace {

// One player's progress. lastDay starts at -1, which stands for no day counted yet; claimed holds
// keys in the form of claimKey().
struct State {
    std::int32_t days = 0;
    std::int64_t lastDay = -1;
    std::int32_t spent = 0;
    std::set<std::string> claimed;
};

// Missing fields take the starting values, and negative counts are raised to 0. An entry of
// "claimed" that is not a string is skipped, and so is gone after the next save().
State load(const WorldPlayer& player)
{
    State state;
    rapidjson::Document doc;
    if (!player.readState(OpenServerFeature::NAME, doc))
        return state;
    state.days = std::max(0, base::JSONUtil::getInt(&doc, {"days"}));
    state.lastDay = static_cast<std::int64_t>(base::JSONUtil::getNumber(&doc, {"lastDay"}, -1));
    state.spent = std::max(0, base::JSONUtil::getInt(&doc, {"spent"}));
    if (const auto it = doc.FindMember("claimed"); it != doc.MemberEnd() && it->value.IsArray())
        for (const auto& v : it->value.GetArray())
            if (v.IsString())
                state.claimed.insert(v.GetString());
    return state;
}

// Writes the whole state each time, so a field added to State has to be added both here and in
// load(), or it is lost on the next save.
void save(WorldPlayer& player, const State& state)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("days");
    writer.Int(state.days);
    writer.Key("lastDay");
    writer.Int64(state.lastDay);
    writer.Key("spent");
    writer.Int(state.spent);
    writer.Key("claimed");
    writer.StartArray();
    for (const std::string& key : state.claimed)
        writer.String(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
    writer.EndArray();
    writer.EndObject();
    player.setState(OpenServerFeature::NAME, buffer.GetString());
}

// Must equal DONE_VAR followed by claimKey(): sendVars() builds the name from the stored key, and
// a claim builds it here. For code "12" and index 3 both end in "12_3".
std::string doneVar(std::string_view code, std::uint32_t index)
{
    return std::string(OpenServerFeature::DONE_VAR) + std::string(code) + "_" + std::to_string(index);
}

// Names a row by its position, so reordering an event's "actList" moves existing claims to other
// rows. An event that reuses an old code also inherits the claims made under it.
std::string claimKey(std::string_view code, std::uint32_t index)
{
    return std::string(code) + "_" + std::to_string(index);
}

// The content may write the code as text or as an integer; both become text, so 12 and "12" match
// the same request.
std::string codeOf(const rapidjson::Value& activity)
{
    const auto it = activity.FindMember("activityCode");
    if (it == activity.MemberEnd())
        return {};
    if (it->value.IsString())
        return it->value.GetString();
    if (it->value.IsInt64())
        return std::to_string(it->value.GetInt64());
    return {};
}

std::string utcText(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &tm);
    return out;
}

// The activity's window in seconds, [from, to], from the opening day and its "days" (at least one).
std::pair<std::int64_t, std::int64_t> windowOf(const rapidjson::Value& activity, std::int64_t openingDay)
{
    // "days" defaults to 7 when absent, and 0 or less counts as 1. The end is inclusive, hence the
    // -1: an event of 2 days runs through the opening day and the day after it, up to that day's
    // last second.
    const std::int64_t days = std::max<std::int64_t>(1, base::JSONUtil::getInt(&activity, {"days"}, 7));
    const std::int64_t from = openingDay * OpenServerFeature::SECONDS_PER_DAY;
    return {from, from + days * OpenServerFeature::SECONDS_PER_DAY - 1};
}

// The events of the content that run now, each with its date window, in the content's order.
rapidjson::Document runningEvents(WorldPlayer& player)
{
    rapidjson::Document out;
    out.SetObject();
    rapidjson::Value list(rapidjson::kArrayType);
    if (const rapidjson::Document* doc = contentTable(player.content(), OpenServerFeature::EVENTS_FILE);
        doc && doc->IsObject()) {
        const std::int64_t opening = OpenServerFeature::openingDay(player);
        const std::int64_t now = player.nowSeconds();
        if (const auto it = doc->FindMember("activityList"); it != doc->MemberEnd() && it->value.IsArray()) {
            for (const auto& activity : it->value.GetArray()) {
                if (!activity.IsObject())
                    continue;
                const auto [from, to] = windowOf(activity, opening);
                if (now < from || now > to)
                    continue;
                // A deep copy into the allocator of `out`: the content's table stays untouched,
                // and the result can be returned without pointing into it. "days" is taken out of
                // the copy and replaced by the window as text.
                rapidjson::Value copy(activity, out.GetAllocator());
                copy.RemoveMember("days");
                const std::string limit = utcText(from) + "~" + utcText(to);
                copy.AddMember("dateLimit", rapidjson::Value(limit.c_str(), out.GetAllocator()), out.GetAllocator());
                list.PushBack(copy, out.GetAllocator());
            }
        }
    }
    // Added even when nothing runs or the table is missing, because handle() indexes
    // "activityList" without checking for it.
    out.AddMember("activityList", list, out.GetAllocator());
    return out;
}

// A row's condition on the world's own records; a name the world does not keep refuses.
bool conditionHolds(WorldPlayer& player, const State& state, const rapidjson::Value* condition)
{
    // A row without a condition object is open to everyone. Otherwise all entries must hold, and
    // the first that fails ends the check.
    if (!condition || !condition->IsObject())
        return true;
    const LocalPlayerInfo& info = player.player().info;
    for (const auto& entry : condition->GetObject()) {
        const std::string name = entry.name.GetString();
        if (name == "playerLevelGE" || name == "vipLevelGE") {
            const double want = base::JSONUtil::toNumber(entry.value);
            const double have = name == "playerLevelGE" ? info.level : info.vipLevel;
            // The finite check is needed because a comparison with NaN is false, so `have < want`
            // alone would let such a threshold pass.
            if (!std::isfinite(want) || have < want)
                return false;
        } else if (name == "playerIntGE" && entry.value.IsObject()) {
            for (const auto& var : entry.value.GetObject()) {
                const std::string varName = var.name.GetString();
                const double want = base::JSONUtil::toNumber(var.value);
                double have = 0;
                if (varName == OpenServerFeature::LOGIN_DAYS_VAR)
                    have = state.days;
                else if (varName == OpenServerFeature::SPENT_VAR)
                    have = state.spent;
                else
                    return false;
                if (!std::isfinite(want) || have < want)
                    return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

// The claims are needed only at entry; later each one is sent by itself when it is paid.
void sendVars(WorldPlayer& player, const State& state, bool claimedToo)
{
    PlayerDynamicVarChangeNotify vars;
    vars.intVars.set(std::string(OpenServerFeature::LOGIN_DAYS_VAR), state.days);
    vars.intVars.set(std::string(OpenServerFeature::SPENT_VAR), state.spent);
    if (claimedToo)
        for (const std::string& key : state.claimed)
            vars.intVars.set(std::string(OpenServerFeature::DONE_VAR) + key, 1);
    player.send(vars);
}

// Counts a calendar day (UTC) once; true when one was counted.
bool countDay(WorldPlayer& player, State& state)
{
    if (!turnToToday(player, state.lastDay))
        return false;
    state.days += 1;
    return true;
}

} // namespace

// One row per named value, shared by all players; IF NOT EXISTS lets the statement run again on a
// database that already has the table.
std::string_view OpenServerFeature::schema() const
{
    return "CREATE TABLE IF NOT EXISTS open_server_world (name TEXT PRIMARY KEY, value INTEGER NOT NULL);";
}

std::vector<net::CommandClass> OpenServerFeature::requests() const
{
    return {net::CommandClass::of<ActivityFetchRequest>()};
}

// The first call on a new world fixes today as the opening day, and later calls return the stored
// value. Even a plain read can therefore write once, and the windows of all events depend on that
// row.
std::int64_t OpenServerFeature::openingDay(WorldPlayer& player)
{
    WorldStore& store = player.store();
    if (const auto day = store.integer("SELECT value FROM open_server_world WHERE name = 'openingDay'"))
        return *day;
    const std::int64_t today = worldDay(player);
    store.run("INSERT INTO open_server_world (name, value) VALUES ('openingDay', ?)", {today});
    return today;
}

std::string OpenServerFeature::contentFor(WorldPlayer& player)
{
    const rapidjson::Document events = runningEvents(player);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    events.Accept(writer);
    return buffer.GetString();
}

void OpenServerFeature::sendContent(WorldPlayer& player, bool always)
{
    std::string content = contentFor(player);
    std::string& last = m_sent[player.playerId()];
    // Comparing the text is enough to notice an event that starts or ends, since the windows in it
    // are fixed dates and nothing in it moves with the clock.
    if (!always && content == last)
        return;
    // Has to come before the move below, which leaves `content` unspecified.
    last = content;
    ActivityContentCheckNotify notify;
    notify.content = std::move(content);
    notify.isActivityOpen = false;
    player.send(notify);
}

void OpenServerFeature::enterWorld(WorldPlayer& player)
{
    State state = load(player);
    if (countDay(player, state))
        save(player, state);
    // The variables the rows' conditions read come before the content that names them.
    sendVars(player, state, true);
    // Sent even if the text equals the last one: m_sent may still hold it from an earlier entry,
    // while the client entering now needs it.
    sendContent(player, true);
}

// Lets a player who stays in the world past midnight UTC get the new day counted and see events
// open or close without entering again.
void OpenServerFeature::tick(WorldPlayer& player)
{
    State state = load(player);
    if (countDay(player, state)) {
        save(player, state);
        sendVars(player, state, false);
    }
    sendContent(player, false);
}

// Amounts of 0 or less are ignored, so the total never goes down. The content is not sent again,
// because it does not contain the total.
void OpenServerFeature::addSpent(WorldPlayer& player, std::int32_t money)
{
    if (money <= 0)
        return;
    State state = load(player);
    state.spent = addCapped(state.spent, money);
    save(player, state);
    sendVars(player, state, false);
}

// Pays one row of one event. The checks run from the event to its row, the earlier claim and the
// condition; a refusal is logged and leaves the state unchanged.
void OpenServerFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const auto* fetch = dynamic_cast<const ActivityFetchRequest*>(&request);
    if (!fetch)
        return;
    const std::string about = "event claim " + fetch->activityCode + "_" + std::to_string(fetch->activityIndex);
    const rapidjson::Document events = runningEvents(player);
    const rapidjson::Value* found = nullptr;
    for (const auto& activity : events["activityList"].GetArray())
        if (codeOf(activity) == fetch->activityCode) {
            found = &activity;
            break;
        }
    // A disabled event is still part of the content sent to the client; only its claims are
    // refused.
    if (!found || base::JSONUtil::getBoolean(found, {"isDisabled"})) {
        player.log(about + " refused: no such running event");
        return;
    }
    const rapidjson::Value* row =
        base::JSONUtil::getObject(found, {"actList", static_cast<std::int32_t>(fetch->activityIndex)}, nullptr);
    if (!row || !row->IsObject()) {
        player.log(about + " refused: no such row");
        return;
    }
    State state = load(player);
    const std::string key = claimKey(fetch->activityCode, fetch->activityIndex);
    if (state.claimed.contains(key)) {
        player.log(about + " refused: already claimed");
        return;
    }
    if (!conditionHolds(player, state, base::JSONUtil::getObject(row, {"condition"}, nullptr))) {
        player.log(about + " refused: the condition does not hold");
        return;
    }
    // The last check, because it is also the step that changes the bag. The claim is recorded only
    // after it succeeds, so a player whose bag is full can make room and ask again.
    if (!BagFeature::give(player,
                          BagFeature::itemsOf(base::JSONUtil::getObject(row, {"onFinished", "receiveItems"}, nullptr)),
                          BagFeature::FROM_GIFT)) {
        player.log(about + " refused: the items do not fit in the bag");
        return;
    }
    state.claimed.insert(key);
    save(player, state);
    PlayerDynamicVarChangeNotify vars;
    vars.intVars.set(doneVar(fetch->activityCode, fetch->activityIndex), 1);
    player.send(vars);
    ActivityFetchAnswer answer;
    answer.activityCode = fetch->activityCode;
    answer.activityIndex = fetch->activityIndex;
    player.send(answer);
    player.log(about + " paid");
}

} // namespace kv::world
