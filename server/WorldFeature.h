#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/CommandSet.h"
#include "net/NetCommand.h"
#include "server/ServerConfig.h"
#include "server/WorldState.h"

namespace kv::world {

class SessionHost;

// Where a player's answers go: its session, after any state write pending.
class AnswerSink {
public:
    virtual void send(const net::NetCommand& answer) = 0;
    // Spends one of the connection's allowance for reaching other players; false past it.
    virtual bool spendReach() { return true; }
    // Whether the player's login proved a game master's credential.
    virtual bool gameMaster() const { return false; }

protected:
    ~AnswerSink() = default;
};

// Answers through the player's session while the player is in the world, dropped otherwise: for work on a
// player that no request of theirs started (a payment notice, a role made by a tool). An offline player hears
// what matters at the next entry.
class DirectorySink final : public AnswerSink {
public:
    DirectorySink(SessionHost& host, std::string playerId);
    void send(const net::NetCommand& answer) override;

private:
    SessionHost& m_host;
    std::string m_playerId;
};

// What a feature of the world sees while it answers one logged-in player: the player's record, the feature's
// own saved state (a JSON text kept in the store under the feature's name), the store's tables, the other
// players, the answer path and the clock. Valid only during the call it is handed to.
class WorldPlayer {
public:
    WorldPlayer(SessionHost& host, AnswerSink& answers, std::string playerId);

    const WorldState::Player& player() const;
    const std::string& playerId() const { return m_playerId; }
    // The feature's saved JSON text, "" when it saved nothing yet.
    const std::string& state(std::string_view feature) const;
    // The feature's saved state as a JSON object; false, `doc` then an empty object, when it saved none or it
    // does not read as one.
    bool readState(std::string_view feature, rapidjson::Document& doc) const;
    // Saves the feature's JSON text with the next batch; the answers sent after it wait for that write.
    void setState(std::string_view feature, std::string json);
    // Saves a state of whole numbers only: a JSON object of these members, in this order.
    void setNumbers(std::string_view feature, std::initializer_list<std::pair<std::string_view, std::int64_t>> members);
    // Changes the player's record (gold, experience, level) in the same batch.
    void updateRecord(const std::function<void(net::messages::LocalPlayerInfo&)>& change);
    void send(const net::NetCommand& answer);
    // The store, for the feature's own tables and the shared ones; writes join the turn's batch.
    WorldStore& store() const;

    // Other players. Anything that reaches one spends the connection's allowance first (mayReachOthers()).
    bool mayReachOthers();
    // Another player's record, or nothing.
    std::optional<WorldState::Player> other(std::string_view playerId) const;
    std::string playerNamed(std::string_view name) const;
    // Other players nearest in level, by the SQL condition on their row (WorldState::nearestInLevel).
    std::vector<std::string> nearestInLevel(std::string_view table, std::int64_t level, std::size_t count,
                                            std::string_view condition, std::span<const WorldStore::Value> args) const;
    bool isOnline(std::string_view playerId) const;
    // Sends the message to the player's connection when the player is in the world; false when not (the
    // feature keeps in its rows what must wait and sends it from enterWorld()).
    bool deliver(std::string_view playerId, const net::NetCommand& message) const;

    // The next number of the player's random stream of that name, below `bound` (> 0): seeded once per player
    // by the world and advanced in the store with the turn's batch, so a client cannot draw again by
    // reconnecting, and a request that is undone gives its draws back.
    std::uint64_t draw(std::string_view stream, std::uint64_t bound);

    std::int64_t nowSeconds() const;
    void log(const std::string& line) const;
    // Where the world's content (the client's tables) lives, for rules that read them; may be empty in tests.
    const ContentFolder& content() const;
    // How the world runs (its limits, its game masters).
    const ServerConfig& config() const;
    // Whether this player's login proved a game master's credential (answers reaching the player otherwise, as
    // a payment notice does, are no game master's).
    bool gameMaster() const { return m_answers.gameMaster(); }

private:
    SessionHost& m_host;
    AnswerSink& m_answers;
    std::string m_playerId;
};

// One feature of the local world (formations, battles, ...): the requests it answers and what it sends on
// world entry. A feature is a class in server/features/ listed once in WorldFeatures.cpp; what it keeps is
// either one JSON text per player (WorldPlayer::state()) or rows of tables it declares in schema(), keyed by
// the player first so one player's change stays one player's cost.
class WorldFeature {
public:
    virtual ~WorldFeature() = default;
    // The name its state is saved under.
    virtual std::string_view name() const = 0;
    // The request classes it answers (`net::CommandClass::of<Request>()`); a code belongs to one feature.
    virtual std::vector<net::CommandClass> requests() const = 0;
    // Answers one request. A request that throws is undone whole: its writes are rolled back.
    virtual void handle(WorldPlayer& player, const net::NetCommand& request) = 0;
    // The feature's tables: CREATE TABLE/INDEX IF NOT EXISTS statements, run when the server starts.
    virtual std::string_view schema() const { return {}; }
    // Once when the server starts, before any player: what the feature keeps in memory over every player is
    // built here, not in the first request. `world` answers nobody and its player id is empty.
    virtual void worldOpened(WorldPlayer& /*world*/) { }
    // Once, when the player is created, in the same batch.
    virtual void roleCreated(WorldPlayer&) { }
    // After the world entry's answer and the player state sent with it.
    virtual void enterWorld(WorldPlayer&) { }
    // A re-login took the player's client back into the world on a new connection: what the feature keeps
    // for the players in the world (whom it delivers to) holds this one again, as after an entry. The client
    // kept what the entry sent, so nothing of that needs sending again.
    virtual void rejoined(WorldPlayer&) { }
    // Once a second of the world's loop for each player in the world, from the entry on.
    virtual void tick(WorldPlayer&) { }
    // The player's connection ended: what the feature holds in memory for the player goes.
    virtual void left(std::string_view /*playerId*/) { }
};

// The served content's table config/`name`, read and parsed once for the folder's life; null when there is no
// content folder, no such file or it does not parse.
const rapidjson::Document* contentTable(const ContentFolder& content, std::string_view name);
// The table when it reads as a JSON object, else an empty object.
const rapidjson::Value& contentObject(const ContentFolder& content, std::string_view name);
// The table as it parsed (array, object, ...), else a null value: for reading in place, without a copy.
const rapidjson::Value& contentValue(const ContentFolder& content, std::string_view name);
// A copy of it in `table` (which the caller may change); false, `table` untouched, without it.
bool readContentTable(const ContentFolder& content, std::string_view name, rapidjson::Document& table);

// Whether the player's level reaches a feature's opening level in the number settings (config/numberSetting.inf,
// the value the client's level gates read): `fallback` when the settings lack it, open without content.
bool levelOpens(const WorldPlayer& player, std::initializer_list<base::JsonStep> key, std::int32_t fallback = 0);

// Entry `level` of the library `code` in the number settings' group `libs` ("goldLibs", "expLibs"), the
// library's last entry past its end; 0 for a negative level, a negative entry or a library the settings lack.
std::int32_t libraryEntry(const rapidjson::Value& settings, const char* libs, const std::string& code,
                          std::int32_t level);

// A counter the client keeps by its flag (1280's items): the times it was used in its period.
struct PeriodCount {
    std::string flag;
    std::int64_t times = 0;
};
// Tells the player these counters in one 1280. Each count is held to what the message carries (0 to 65535): a
// negative or overflowing count would otherwise reach the client as a wrapped number.
void sendPeriodCounts(WorldPlayer& player, const std::vector<PeriodCount>& counts);

// Tells the player their gold or money as the record now holds it, after a change of `change`.
void sendGoldChange(WorldPlayer& player, std::int32_t change);
void sendMoneyChange(WorldPlayer& player, std::int32_t change);
// Changes the record's gold or money by `change`, saturating (addCapped), and tells the player.
void addGold(WorldPlayer& player, std::int32_t change);
void addMoney(WorldPlayer& player, std::int32_t change);

// The world's day, the one every daily counter and limit turns at: whole days of the world's clock (UTC).
constexpr std::int64_t DAY_SECONDS = 86400;
inline std::int64_t worldDay(const WorldPlayer& player) { return player.nowSeconds() / DAY_SECONDS; }
// Moves `day`, the world day a feature's counts belong to, to today: true when it was another, the counts then
// to start again.
inline bool turnToToday(const WorldPlayer& player, std::int64_t& day)
{
    const std::int64_t today = worldDay(player);
    if (day == today)
        return false;
    day = today;
    return true;
}

// A feature's counts of the day, `State` keeping the world day they count for in `day`: read by `load` and,
// when the world's day turned since, started again by `restart` and saved by `save` at once, so an entry, a
// tick and a request all see today's counts and the client is told no stale one.
template <class State>
struct DailyState {
    State (*load)(const WorldPlayer&);
    void (*restart)(State&);
    void (*save)(WorldPlayer&, const State&);

    State today(WorldPlayer& player) const
    {
        State state = load(player);
        turn(player, state);
        return state;
    }
    // Today's state when the day turned (and it was saved) in this call, else nothing: for a tick, which tells
    // the client only then.
    std::optional<State> turned(WorldPlayer& player) const
    {
        State state = load(player);
        if (!turn(player, state))
            return std::nullopt;
        return state;
    }
    bool turn(WorldPlayer& player, State& state) const
    {
        if (!turnToToday(player, state.day))
            return false;
        restart(state);
        save(player, state);
        return true;
    }
};

// Every feature of the world, in the order their entry messages go out.
std::vector<std::unique_ptr<WorldFeature>> makeWorldFeatures();

// A feature's state kept as a JSON object whose members are read and changed one by one (counters of the
// day, cool-downs); a missing or unreadable state reads as an empty object, a missing member as 0.
class NumberState {
public:
    NumberState(const WorldPlayer& player, std::string_view feature);
    std::int64_t get(const char* key) const;
    void set(const char* key, std::int64_t value);
    void save(WorldPlayer& player) const;

private:
    std::string m_feature;
    rapidjson::Document m_doc;
};

} // namespace kv::world
