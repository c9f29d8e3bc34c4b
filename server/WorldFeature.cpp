/*
 * Gives a feature its view of one player: WorldPlayer passes calls on to the SessionHost, its
 * WorldState or the AnswerSink, filling in the player's id where one is needed. Feature state is
 * JSON text, read through readState or NumberState and written back whole through setState.
 * Content tables take another path: contentTable asks the ContentTables cache shared by copies of
 * a ContentFolder, which parses a table on first use, and the other content functions build on the
 * pointer it returns. The gold and money helpers change the record first and then send the new
 * total.
 */
#include "server/WorldFeature.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"

#include "server/Currency.h"
#include "server/PasswordHash.h"
#include "server/SessionHost.h"

namespace kv::world {

DirectorySink::DirectorySink(SessionHost& host, std::string playerId)
    : m_host(host)
    , m_playerId(std::move(playerId))
{
}

// A player who is not in the world gets nothing: the false from deliverTo is dropped, and nothing
// is queued here.
void DirectorySink::send(const net::NetCommand& answer) { m_host.deliverTo(m_playerId, answer); }

WorldPlayer::WorldPlayer(SessionHost& host, AnswerSink& answers, std::string playerId)
    : m_host(host)
    , m_answers(answers)
    , m_playerId(std::move(playerId))
{
}

const WorldState::Player& WorldPlayer::player() const
{
    // The session checked the player before handing this out, and features do not delete players; the world's
    // own context (worldOpened) has none, and asking it for one is a fault of the feature, not a crash.
    const WorldState::Player* p = m_host.state().player(m_playerId);
    if (!p)
        throw std::logic_error("no player " + m_playerId + " in this context");
    return *p;
}

// Refers to the stored text itself, or to one shared empty string when the feature has stored
// nothing, so callers need no null check.
const std::string& WorldPlayer::state(std::string_view feature) const
{
    static const std::string none;
    const auto& features = player().features;
    const auto it = features.find(feature);
    return it == features.end() ? none : it->second;
}

void WorldPlayer::setState(std::string_view feature, std::string json)
{
    m_host.state().setFeatureState(m_playerId, feature, std::move(json));
}

// State that does not parse, or parses to something other than an object, leaves doc as an empty
// object, so callers can look up and add members whatever the result.
bool WorldPlayer::readState(std::string_view feature, rapidjson::Document& doc) const
{
    if (base::JSONUtil::parse(doc, state(feature)).empty() && doc.IsObject())
        return true;
    doc.SetObject();
    return false;
}

// Replaces the feature's whole state: members not listed here are gone afterwards. The pairs
// ("day", 3) and ("won", 2) are stored as {"day":3,"won":2}.
void WorldPlayer::setNumbers(std::string_view feature,
                             std::initializer_list<std::pair<std::string_view, std::int64_t>> members)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [name, value] : members) {
        writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
        writer.Int64(value);
    }
    writer.EndObject();
    setState(feature, std::string(buffer.GetString(), buffer.GetSize()));
}

void WorldPlayer::updateRecord(const std::function<void(net::messages::LocalPlayerInfo&)>& change)
{
    m_host.state().updateRecord(m_playerId, change);
}

void WorldPlayer::send(const net::NetCommand& answer) { m_answers.send(answer); }

const ServerConfig& WorldPlayer::config() const { return m_host.config(); }

WorldStore& WorldPlayer::store() const { return m_host.state().store(); }

bool WorldPlayer::mayReachOthers() { return m_answers.spendReach(); }

std::optional<WorldState::Player> WorldPlayer::other(std::string_view playerId) const
{
    return m_host.state().peek(playerId);
}

std::vector<std::string> WorldPlayer::nearestInLevel(std::string_view table, std::int64_t level, std::size_t count,
                                                     std::string_view condition,
                                                     std::span<const WorldStore::Value> args) const
{
    return m_host.state().nearestInLevel(table, level, count, condition, args);
}

std::string WorldPlayer::playerNamed(std::string_view name) const { return m_host.state().playerNamed(name); }

bool WorldPlayer::isOnline(std::string_view playerId) const { return m_host.isOnline(playerId); }

bool WorldPlayer::deliver(std::string_view playerId, const net::NetCommand& message) const
{
    return m_host.deliverTo(playerId, message);
}

// Each player and stream has a stored seed and a count of draws made. A call reads both, picks a
// seed if there is no row yet, stores the raised count and mixes the number from the two, so a
// stream goes on where it stopped when the row is read again.
std::uint64_t WorldPlayer::draw(std::string_view stream, std::uint64_t bound)
{
    WorldStore& store = m_host.state().store();
    std::optional<std::uint64_t> seed;
    std::uint64_t drawn = 0;
    store.each("SELECT seed, drawn FROM random_streams WHERE player_id = ? AND stream = ?", {m_playerId, stream},
               [&](const WorldStore::Row& row) {
                   seed = static_cast<std::uint64_t>(row.integer(0));
                   drawn = static_cast<std::uint64_t>(row.integer(1));
               });
    if (!seed) {
        std::uint64_t fresh = 0;
        // With a pinned seed, the same player and stream give the same sequence in every run. The
        // slash keeps player "ab" with stream "c" apart from player "a" with stream "bc".
        if (const auto pinned = m_host.state().streamSeed()) {
            // FNV-1a over the player and the stream, from the pinned seed.
            fresh = *pinned ^ 0xCBF29CE484222325ull;
            for (const std::string_view part : {std::string_view(m_playerId), std::string_view("/"), stream})
                for (const char c : part)
                    fresh = (fresh ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        } else {
            // Lower-case hex digits are folded in from the left, four bits each: "3f" becomes 3 *
            // 16 + 15 = 63.
            for (const char c : PasswordHash::randomHex(8))
                fresh = fresh * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        seed = fresh;
    }
    // The casts keep all 64 bits: a seed of 2^63 or more is stored as a negative integer and reads
    // back as the same unsigned value.
    store.run("INSERT OR REPLACE INTO random_streams VALUES(?, ?, ?, ?)",
              {m_playerId, stream, static_cast<std::int64_t>(*seed), static_cast<std::int64_t>(drawn + 1)});
    // SplitMix64 of the seed and the draw's number: any draw can be recomputed from the two.
    std::uint64_t z = *seed + (drawn + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The result lies in 0..bound-1: z = 20 with a bound of 6 gives 2. A bound of 0 gives 0 but
    // still uses up a draw, as the count is already stored.
    return bound ? z % bound : 0;
}

std::int64_t WorldPlayer::nowSeconds() const { return m_host.nowSeconds(); }

void WorldPlayer::log(const std::string& line) const
{
    m_host.logOfPlayer(m_playerId, "player " + m_playerId + ": " + line);
}

const ContentFolder& WorldPlayer::content() const { return m_host.config().content; }

void sendPeriodCounts(WorldPlayer& player, const std::vector<PeriodCount>& counts)
{
    net::messages::PlayerCounterCheckNotify notify;
    for (const PeriodCount& count : counts) {
        auto item = std::make_shared<net::messages::PeriodCounterItemInfo>();
        item->itemFlag = count.flag;
        // Counts outside 0..65535 are pinned to the nearer end: -3 is sent as 0 and 70000 as
        // 65535. The day's count below repeats the same value.
        item->numOfTiming = static_cast<std::uint32_t>(std::clamp<std::int64_t>(count.times, 0, 65535));
        item->numOfDay = item->numOfTiming;
        notify.counterItems.push_back(std::move(item));
    }
    player.send(notify);
}

// Reads the total from the record, so the record must be changed before this is called; called
// first, it would send the old total beside the change.
void sendGoldChange(WorldPlayer& player, std::int32_t change)
{
    net::messages::PlayerGoldCheckNotify notify;
    notify.gold = player.player().info.gold;
    notify.goldChange = change;
    player.send(notify);
}

void sendMoneyChange(WorldPlayer& player, std::int32_t change)
{
    net::messages::PlayerMoneyChangeNotify notify;
    notify.moneyChanged = change;
    notify.moneyCurrent = player.player().info.money;
    player.send(notify);
}

void addGold(WorldPlayer& player, std::int32_t change)
{
    player.updateRecord([change](net::messages::LocalPlayerInfo& info) { info.gold = addCapped(info.gold, change); });
    sendGoldChange(player, change);
}

void addMoney(WorldPlayer& player, std::int32_t change)
{
    player.updateRecord([change](net::messages::LocalPlayerInfo& info) { info.money = addCapped(info.money, change); });
    sendMoneyChange(player, change);
}

// A level past the end of the list takes the last entry: with [10, 20, 30], level 1 gives 20 and
// level 5 gives 30. A missing or empty list, a negative level and a negative entry all give 0.
std::int32_t libraryEntry(const rapidjson::Value& settings, const char* libs, const std::string& code,
                          std::int32_t level)
{
    const rapidjson::Value* list = base::JSONUtil::getObject(&settings, {libs, code});
    // Both checks must come before the index is worked out: an empty list would make Size() - 1
    // wrap around, and a negative level would turn into a huge unsigned one.
    if (!list || !list->IsArray() || list->Empty() || level < 0)
        return 0;
    const auto i = std::min<rapidjson::SizeType>(static_cast<rapidjson::SizeType>(level), list->Size() - 1);
    return std::max(0, base::JSONUtil::getInt(&(*list)[i], {}));
}

// Without the number table nothing is locked. With the table but no such key, fallback is the
// opening level: for 10, level 9 is refused and level 10 passes.
bool levelOpens(const WorldPlayer& player, std::initializer_list<base::JsonStep> key, std::int32_t fallback)
{
    const rapidjson::Document* numbers = contentTable(player.content(), "numberSetting.inf");
    if (!numbers)
        return true;
    const std::int64_t open = base::JSONUtil::getInt(numbers, base::JsonPath(key), fallback);
    return static_cast<std::int64_t>(player.player().info.level) >= open;
}

// What a content folder's tables read as, kept for the world's life: a table missing or unparsable is kept
// as such too, so it is not looked for again on every request.
class ContentTables {
public:
    const rapidjson::Document* find(const std::filesystem::path& folder, std::string_view name)
    {
        // Held while the file is read as well, so two threads asking for a new table at once read
        // it one after the other, and the second finds the first one's entry.
        const std::lock_guard lock(m_mutex);
        auto found = m_read.find(name);
        if (found == m_read.end())
            found = m_read.emplace(std::string(name), read(folder, name)).first;
        return found->second.get();
    }
    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_read.clear();
    }

private:
    static std::unique_ptr<rapidjson::Document> read(const std::filesystem::path& folder, std::string_view name)
    {
        std::ifstream in(folder / "config" / name, std::ios::binary);
        if (!in)
            return nullptr;
        std::stringstream text;
        text << in.rdbuf();
        auto table = std::make_unique<rapidjson::Document>();
        if (!base::JSONUtil::parse(*table, text.str()).empty())
            return nullptr;
        return table;
    }

    // Tests run worlds on threads of their own that may share one configuration.
    std::mutex m_mutex;
    // Nodes stay put: what find() handed out lives as long as the folder.
    std::map<std::string, std::unique_ptr<rapidjson::Document>, std::less<>> m_read;
};

// The constructors stand below ContentTables because make_shared needs the complete type. Even an
// empty folder gets a cache, so tables() and reload() have an object to work on.
ContentFolder::ContentFolder()
    : m_tables(std::make_shared<ContentTables>())
{
}

ContentFolder::ContentFolder(std::filesystem::path folder)
    : std::filesystem::path(std::move(folder))
    , m_tables(std::make_shared<ContentTables>())
{
}

ContentFolder::ContentFolder(const char* folder)
    : ContentFolder(std::filesystem::path(folder))
{
}

ContentFolder::ContentFolder(const std::string& folder)
    : ContentFolder(std::filesystem::path(folder))
{
}

// Destroys the parsed documents, for copies of this folder too: pointers and references obtained
// from the content functions before this call must not be used after it.
void ContentFolder::reload() const { m_tables->clear(); }

const rapidjson::Document* contentTable(const ContentFolder& content, std::string_view name)
{
    // An empty folder is stopped here, since joining it with "config" would give a path relative
    // to the working directory.
    return content.empty() ? nullptr : content.tables().find(content, name);
}

// A table that is missing or is not an object reads as one shared empty object, so FindMember can
// be called on the result without a check.
const rapidjson::Value& contentObject(const ContentFolder& content, std::string_view name)
{
    static const rapidjson::Value kNone(rapidjson::kObjectType);
    const rapidjson::Document* read = contentTable(content, name);
    return read && read->IsObject() ? *read : kNone;
}

// Keeps whatever type the table's root has, such as an array; a missing table reads as a JSON
// null, so callers check the type first.
const rapidjson::Value& contentValue(const ContentFolder& content, std::string_view name)
{
    static const rapidjson::Value kNone;
    const rapidjson::Document* read = contentTable(content, name);
    return read ? *read : kNone;
}

bool readContentTable(const ContentFolder& content, std::string_view name, rapidjson::Document& table)
{
    const rapidjson::Document* read = contentTable(content, name);
    if (!read)
        return false;
    // Copied into the caller's own allocator, so the caller may change the table without touching
    // the kept one. When false is returned, table is left as it was.
    table.CopyFrom(*read, table.GetAllocator());
    return true;
}

// Works on a copy of the state taken here: set() changes only that copy, and nothing reaches the
// player until save(). State written by others in between is overwritten by save().
NumberState::NumberState(const WorldPlayer& player, std::string_view feature)
    : m_feature(feature)
{
    player.readState(feature, m_doc);
}

std::int64_t NumberState::get(const char* key) const
{
    // FindMember needs an object, which readState ensures even for absent state. A missing member,
    // a fraction or a string reads as 0.
    const auto found = m_doc.FindMember(key);
    return found != m_doc.MemberEnd() && found->value.IsInt64() ? found->value.GetInt64() : 0;
}

void NumberState::set(const char* key, std::int64_t value)
{
    // AddMember does not look for duplicates, so without the removal the old member would stay in
    // front and get() would keep finding it.
    m_doc.RemoveMember(key);
    m_doc.AddMember(rapidjson::Value(key, m_doc.GetAllocator()), rapidjson::Value(value), m_doc.GetAllocator());
}

// Writes the whole document, so members that were read but never set, including those that are not
// numbers, are kept.
void NumberState::save(WorldPlayer& player) const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    m_doc.Accept(writer);
    player.setState(m_feature, std::string(buffer.GetString(), buffer.GetSize()));
}

} // namespace kv::world
