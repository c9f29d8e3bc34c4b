/*
 * Keeps the counts that tasks are measured by, and decides claims of tasks and achievements
 * against the served tables. Other features report through count; claims arrive through handle;
 * entry and tick bring the state up to the current day. All paths load the saved state into a
 * Saved, change that copy and write it back whole with store, so a change not stored is lost. A
 * finished task is marked and stored before its awards are paid, and the list of current main
 * tasks is worked out anew whenever it is sent.
 */
#include "server/features/TaskFeature.h"

#include <algorithm>
#include <map>
#include <set>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/success.h"
#include "net/messages/mail/task.h"
#include "net/messages/mail/vars.h"
#include "net/messages/records/player.h"
#include "net/messages/records/playerBag.h"
#include "server/Currency.h"
#include "server/WorldBag.h"
#include "server/features/BagFeature.h"
#include "server/features/PlayerLevel.h"

namespace kv::world {

using namespace net::messages;

namespace {

// The values of a task row's "kind" that can be claimed; a row of another kind is refused as not
// on offer.
constexpr std::int32_t kMainKind = 1;
constexpr std::int32_t kDailyKind = 0;
// The names that count accepts. sendCounts and turnDay walk the same list, so a new name here is
// sent and restarted daily without further code.
const std::array<std::string_view, 5> kCounted{TaskFeature::WINS, TaskFeature::ARENA, TaskFeature::PURCHASES,
                                               TaskFeature::PRAISES, TaskFeature::LOGINS};

// For "Wins" the two names are "taskWins" and "taskDayWins". They serve as keys of the saved
// counts, as names of the variables sent, and as the names that conditions in the table look up.
std::string lifetimeVar(std::string_view what) { return "task" + std::string(what); }
std::string dayVar(std::string_view what) { return "taskDay" + std::string(what); }

// The player's saved task state, with the members it needs made.
struct Saved {
    std::map<std::string, std::int32_t> counts; // by variable name, both kinds
    // -1 until a day has been stored.
    std::int64_t today = -1;
    // Main and daily tasks together; turnDay takes the daily ones out again.
    std::vector<std::int32_t> done;
    std::vector<std::int32_t> successes;

    bool isDone(std::int32_t id) const { return std::find(done.begin(), done.end(), id) != done.end(); }
    bool successDone(std::int32_t id) const
    {
        return std::find(successes.begin(), successes.end(), id) != successes.end();
    }
};

// Reads a list of ids from the saved state. A missing list gives an empty one, and entries that
// are not integers are skipped.
std::vector<std::int32_t> idsOf(const rapidjson::Value& state, const char* key)
{
    std::vector<std::int32_t> ids;
    const auto found = state.FindMember(key);
    if (found != state.MemberEnd() && found->value.IsArray())
        for (const auto& id : found->value.GetArray())
            if (id.IsInt())
                ids.push_back(id.GetInt());
    return ids;
}

// Each member is checked for its type on its own, so a damaged one falls back to its default
// without losing the others.
Saved load(WorldPlayer& player)
{
    Saved saved;
    rapidjson::Document state;
    if (!player.readState(TaskFeature::NAME, state))
        return saved;
    if (const auto counts = state.FindMember("counts"); counts != state.MemberEnd() && counts->value.IsObject())
        for (const auto& entry : counts->value.GetObject())
            if (entry.value.IsInt())
                saved.counts[entry.name.GetString()] = entry.value.GetInt();
    if (const auto today = state.FindMember("today"); today != state.MemberEnd() && today->value.IsInt64())
        saved.today = today->value.GetInt64();
    saved.done = idsOf(state, "done");
    saved.successes = idsOf(state, "successes");
    return saved;
}

// Replaces the whole saved state, so a member added to Saved must be written here as well as read
// in load.
void store(WorldPlayer& player, const Saved& saved)
{
    rapidjson::Document state(rapidjson::kObjectType);
    auto& a = state.GetAllocator();
    rapidjson::Value counts(rapidjson::kObjectType);
    // Names are copied into the document's allocator, while the two list keys below are literals
    // and may be referenced without a copy.
    for (const auto& [name, value] : saved.counts)
        counts.AddMember(rapidjson::Value(name.c_str(), a), rapidjson::Value(value), a);
    state.AddMember("counts", counts, a);
    state.AddMember("today", rapidjson::Value(static_cast<std::int64_t>(saved.today)), a);
    for (const auto& [key, ids] : {std::pair{"done", &saved.done}, std::pair{"successes", &saved.successes}}) {
        rapidjson::Value list(rapidjson::kArrayType);
        for (const std::int32_t id : *ids)
            list.PushBack(rapidjson::Value(id), a);
        state.AddMember(rapidjson::StringRef(key), list, a);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    state.Accept(writer);
    player.setState(TaskFeature::NAME, buffer.GetString());
}

// A table of the served content: the rows by id, in the order of the text.
struct Table {
    rapidjson::Document doc;
    // The pointers lead into doc, so doc must stay unchanged and alive as long as the rows are
    // used.
    std::vector<std::pair<std::int32_t, const rapidjson::Value*>> rows;

    // The first row wins when an id occurs twice; an unknown id gives nullptr.
    const rapidjson::Value* row(std::int32_t id) const
    {
        for (const auto& [rowId, value] : rows)
            if (rowId == id)
                return value;
        return nullptr;
    }
};

// Fills the table in place, since its rows point into its own document. When the file can't be
// read or is not an array, the table stays empty and each claim against it is refused. Rows
// without an integer id from 1 to 65535 are left out.
void loadTable(WorldPlayer& player, std::string_view file, const char* idKey, Table& table)
{
    if (!readContentTable(player.content(), file, table.doc) || !table.doc.IsArray())
        return;
    for (const auto& row : table.doc.GetArray()) {
        if (!row.IsObject())
            continue;
        const auto id = row.FindMember(idKey);
        if (id == row.MemberEnd() || !id->value.IsInt() || id->value.GetInt() <= 0 || id->value.GetInt() > 0xFFFF)
            continue;
        table.rows.emplace_back(id->value.GetInt(), &row);
    }
}

// A missing or non-integer kind gives -1, which is neither main nor daily.
std::int32_t kindOf(const rapidjson::Value& row)
{
    const auto kind = row.FindMember("kind");
    return kind != row.MemberEnd() && kind->value.IsInt() ? kind->value.GetInt() : -1;
}

// With `all`, every id must be done; without it, one is enough. An empty list therefore holds for
// `all` and fails otherwise. An entry that is not an integer counts as not done.
bool idsDone(const rapidjson::Value& ids, const Saved& saved, bool all)
{
    if (!ids.IsArray())
        return false;
    for (const auto& id : ids.GetArray()) {
        const bool done = id.IsInt() && saved.isDone(id.GetInt());
        if (all && !done)
            return false;
        if (!all && done)
            return true;
    }
    return all;
}

// The world's own reading of a condition map: only the names it can answer from its records; any other name
// fails, so a table the world cannot check never pays.
bool holds(const rapidjson::Value* condition, const Saved& saved, const WorldState::Player& player)
{
    // No condition at all is a condition that holds; one of the wrong type fails.
    if (!condition || condition->IsNull())
        return true;
    if (!condition->IsObject())
        return false;
    for (const auto& entry : condition->GetObject()) {
        const std::string_view name = entry.name.GetString();
        // Each named count must reach its number: {"taskDayWins": 3} fails at 2 wins today. A
        // count not kept yet reads as 0.
        if (name == "playerIntGE" && entry.value.IsObject()) {
            for (const auto& need : entry.value.GetObject()) {
                const auto count = saved.counts.find(need.name.GetString());
                const std::int32_t have = count == saved.counts.end() ? 0 : count->second;
                if (!need.value.IsInt() || have < need.value.GetInt())
                    return false;
            }
        } else if (name == "playerLevelGE" && entry.value.IsInt()) {
            // The level is widened to a signed 64-bit number so that a negative requirement
            // compares correctly.
            if (static_cast<std::int64_t>(player.info.level) < entry.value.GetInt())
                return false;
        } else if (name == "finishedTaskIds") {
            if (!idsDone(entry.value, saved, true))
                return false;
        } else if (name == "finishedAnyTaskIds") {
            if (!idsDone(entry.value, saved, false))
                return false;
        } else {
            // A known name whose value has the wrong type, such as a text for playerLevelGE, also
            // ends up here.
            return false;
        }
    }
    return true;
}

const rapidjson::Value* member(const rapidjson::Value& row, const char* key)
{
    const auto found = row.FindMember(key);
    return found == row.MemberEnd() ? nullptr : &found->value;
}

// The main tasks the player is on: the first of the chain (in table order) not yet done and receivable.
std::vector<std::int32_t> doingMain(const Table& tasks, const Saved& saved, const WorldState::Player& player)
{
    // The search goes on past a task that is not done but can't be received yet. With task 1 done,
    // task 2 waiting for a level and task 3 free, the result is task 3. The list holds one id at
    // most.
    for (const auto& [id, row] : tasks.rows)
        if (kindOf(*row) == kMainKind && !saved.isDone(id) && holds(member(*row, "receiveCondition"), saved, player))
            return {id};
    return {};
}

// Sends both variables of each counted name, with 0 for those not kept yet, so that after the day
// turns the client's old daily figures are overwritten.
void sendCounts(WorldPlayer& player, const Saved& saved)
{
    PlayerDynamicVarChangeNotify vars;
    for (const std::string_view what : kCounted) {
        for (const std::string& name : {lifetimeVar(what), dayVar(what)}) {
            const auto found = saved.counts.find(name);
            vars.intVars.set(name, found == saved.counts.end() ? 0 : found->second);
        }
    }
    player.send(vars);
}

// The check and the sync notices carry the same two lists, so one body builds either. The done
// list includes the daily tasks finished today.
template <class Notify>
void sendLists(WorldPlayer& player, const Table& tasks, const Saved& saved)
{
    Notify notify;
    for (const std::int32_t id : doingMain(tasks, saved, player.player()))
        notify.doingTasks.push_back(static_cast<std::uint32_t>(id));
    for (const std::int32_t id : saved.done)
        notify.doneTasks.push_back(static_cast<std::uint32_t>(id));
    player.send(notify);
}

// A new day of the world's clock: the daily counts and the daily tasks start over. True when it turned.
bool turnDay(WorldPlayer& player, const Table& tasks, Saved& saved)
{
    // Changes `saved` alone; the caller has to store it. Callers turn the day before reading or
    // raising counts, so that yesterday's figures don't leak into today.
    if (!turnToToday(player, saved.today))
        return false;
    for (const std::string_view what : kCounted)
        saved.counts[dayVar(what)] = 0;
    // A done task whose row has left the table is kept, since its kind can no longer be told.
    std::erase_if(saved.done, [&](std::int32_t id) {
        const rapidjson::Value* row = tasks.row(id);
        return row && kindOf(*row) == kDailyKind;
    });
    return true;
}

// Puts the items into the main bag; what finds no room is lost, as the bag's own rules have it.
void giveItems(WorldPlayer& player, const rapidjson::Value& items)
{
    if (!items.IsObject())
        return;
    // Only entries with a positive whole number are given.
    std::vector<std::pair<std::string, std::uint32_t>> list;
    for (const auto& entry : items.GetObject())
        if (entry.value.IsInt() && entry.value.GetInt() > 0)
            list.emplace_back(entry.name.GetString(), static_cast<std::uint32_t>(entry.value.GetInt()));
    if (!BagFeature::give(player, list))
        player.log("tasks: no room in the bag for the task's items");
}

void pay(WorldPlayer& player, const rapidjson::Value& row)
{
    const rapidjson::Value* awards = member(row, "onFinished");
    if (!awards || !awards->IsObject())
        return;
    // Negative awards are treated as 0, so finishing a task can't take anything away.
    const std::int32_t money = std::max(0, base::JSONUtil::getInt(*awards, {"addMoney"}, 0));
    const std::int32_t gold = std::max(0, base::JSONUtil::getInt(*awards, {"addGold"}, 0));
    const std::int32_t exp = std::max(0, base::JSONUtil::getInt(*awards, {"addRoleExp"}, 0));
    // The record takes all three sums in one update before any notice goes out. The experience
    // must be in it before settleExpGain is called.
    player.updateRecord([&](LocalPlayerInfo& info) {
        info.money = addCapped(info.money, money);
        info.gold = addCapped(info.gold, gold);
        info.exp = addCapped(info.exp, exp);
    });
    if (money > 0)
        sendMoneyChange(player, money);
    if (gold > 0)
        sendGoldChange(player, gold);
    if (exp > 0)
        settleExpGain(player, exp);
    if (const rapidjson::Value* items = member(*awards, "receiveItems"))
        giveItems(player, *items);
}

void finishTask(WorldPlayer& player, std::int32_t taskId)
{
    Table tasks;
    loadTable(player, "taskList.inf", "taskId", tasks);
    Saved saved = load(player);
    // Turning the day first makes yesterday's daily tasks claimable again and measures their
    // conditions on today's counts.
    turnDay(player, tasks, saved);
    const rapidjson::Value* row = tasks.row(taskId);
    const WorldState::Player& record = player.player();
    // Stays empty while the claim stands; otherwise it holds the first rule that failed.
    std::string refusal;
    // The client offers tasks from this level on; a claim below it is one the client was never offered.
    if (!levelOpens(player, {"taskOpenLevel"}))
        refusal = "below the task level";
    else if (!row)
        refusal = "no such task";
    else if (saved.isDone(taskId))
        refusal = "already done";
    else if (kindOf(*row) == kMainKind) {
        // A main task must be the very one doingMain picks, so the chain can't be claimed out of
        // order.
        const auto doing = doingMain(tasks, saved, record);
        if (std::find(doing.begin(), doing.end(), taskId) == doing.end())
            refusal = "not the current main task";
    } else if (kindOf(*row) != kDailyKind || !holds(member(*row, "receiveCondition"), saved, record))
        refusal = "not on offer";
    // An empty refusal also guarantees that row is not null here.
    if (refusal.empty() && !holds(member(*row, "condition"), saved, record))
        refusal = "not achieved";
    if (!refusal.empty()) {
        // No refusal message exists: the client's row gives up waiting by itself.
        player.log("task " + std::to_string(taskId) + " refused: " + refusal);
        // Nothing is stored on this path; if the day was turned above, the next load still sees
        // the old day and turns it again.
        return;
    }
    // Marked and stored before paying, so a repeated claim meets "already done" and is not paid
    // twice.
    saved.done.push_back(taskId);
    store(player, saved);
    pay(player, *row);
    PlayerFinishTaskNotify finished;
    finished.taskId = static_cast<std::uint32_t>(taskId);
    player.send(finished);
    // The finished task is already in the done list, so doingMain moves on to the next one. At the
    // end of the chain the list is empty and no notice is sent.
    if (kindOf(*row) == kMainKind) {
        PlayerNextTaskNotify next;
        // The level may have risen with the awards: the chain is read on the record as it is now.
        for (const std::int32_t id : doingMain(tasks, saved, player.player()))
            next.nextTaskIds.push_back(static_cast<std::uint32_t>(id));
        if (!next.nextTaskIds.empty())
            player.send(next);
    }
    player.log("task " + std::to_string(taskId) + " finished");
}

void finishSuccess(WorldPlayer& player, std::int32_t successId)
{
    Table successes;
    loadTable(player, "successList.inf", "successId", successes);
    Saved saved = load(player);
    const rapidjson::Value* row = successes.row(successId);
    // The test for a null row must stay first, as the others read from it. Only rows of kind
    // "IconShow" that are not disabled can be claimed, each once.
    if (!row || base::JSONUtil::getStr(*row, {"kind"}) != "IconShow" ||
        base::JSONUtil::getBoolean(*row, {"isDisabled"}, false) || saved.successDone(successId) ||
        !holds(member(*row, "condition"), saved, player.player())) {
        player.log("achievement " + std::to_string(successId) + " refused");
        return;
    }
    saved.successes.push_back(successId);
    store(player, saved);
    PlayerFinishSuccessNotify notify;
    notify.successId = static_cast<std::uint32_t>(successId);
    player.send(notify);
    player.log("achievement " + std::to_string(successId) + " done");
}

} // namespace

// An unknown name or an amount below 1 is ignored, so the counts can only grow within a day.
void TaskFeature::count(WorldPlayer& player, std::string_view what, std::int32_t by)
{
    if (by <= 0 || std::find(kCounted.begin(), kCounted.end(), what) == kCounted.end())
        return;
    Table tasks;
    loadTable(player, "taskList.inf", "taskId", tasks);
    Saved saved = load(player);
    // The day turns before the count rises, so the event belongs to the new day: after 4 wins
    // yesterday, the first win today leaves taskDayWins at 1 while taskWins grows by 1.
    const bool turned = turnDay(player, tasks, saved);
    for (const std::string& name : {lifetimeVar(what), dayVar(what)})
        saved.counts[name] = addCapped(saved.counts[name], by);
    store(player, saved);
    sendCounts(player, saved);
    // The reset goes out before the lists, which then show the daily tasks as open again.
    if (turned) {
        PlayerTaskResetNotify reset;
        reset.resetFlg = true;
        player.send(reset);
    }
    sendLists<PlayerTaskSyncNotify>(player, tasks, saved);
}

std::vector<net::CommandClass> TaskFeature::requests() const
{
    return {net::CommandClass::of<PlayerFinishTaskRequest>(), net::CommandClass::of<PlayerFinishSuccessRequest>()};
}

void TaskFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    if (const auto* task = dynamic_cast<const PlayerFinishTaskRequest*>(&request))
        finishTask(player, static_cast<std::int32_t>(task->taskId));
    else if (const auto* success = dynamic_cast<const PlayerFinishSuccessRequest*>(&request))
        finishSuccess(player, static_cast<std::int32_t>(success->successId));
}

void TaskFeature::enterWorld(WorldPlayer& player)
{
    Table tasks;
    loadTable(player, "taskList.inf", "taskId", tasks);
    Saved saved = load(player);
    turnDay(player, tasks, saved);
    // A login counts once a day: entering again the same day would otherwise raise the count without end.
    if (saved.counts[dayVar(LOGINS)] == 0)
        for (const std::string& name : {lifetimeVar(LOGINS), dayVar(LOGINS)})
            saved.counts[name] = addCapped(saved.counts[name], 1);
    // Stored even when neither the day nor the login count changed.
    store(player, saved);
    sendCounts(player, saved);
    sendLists<PlayerTaskCheckNotify>(player, tasks, saved);
    sendLists<PlayerTaskSyncNotify>(player, tasks, saved);
    PlayerSuccessInfoNotify records;
    // The recorder is made even without achievements, so the client receives an empty list and not
    // a missing one.
    records.successRecorder = std::make_shared<SuccessRecorder>();
    for (const std::int32_t id : saved.successes)
        records.successRecorder->doneSuccesses.push_back(static_cast<std::uint32_t>(id));
    player.send(records);
}

void TaskFeature::tick(WorldPlayer& player)
{
    // Cheap on most ticks: only the day number is compared before anything is read or written.
    Saved saved = load(player);
    // On the same day tick stops here, before the task table is parsed.
    if (saved.today == worldDay(player))
        return;
    Table tasks;
    loadTable(player, "taskList.inf", "taskId", tasks);
    turnDay(player, tasks, saved);
    // Storing the new day is what makes the next tick stop early; without it each tick would turn
    // the day and send the notices again.
    store(player, saved);
    sendCounts(player, saved);
    PlayerTaskResetNotify reset;
    reset.resetFlg = true;
    player.send(reset);
    sendLists<PlayerTaskSyncNotify>(player, tasks, saved);
}

} // namespace kv::world
