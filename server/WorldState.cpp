/*
 * Keeps a world's accounts and players in an SQLite database, with those in use cached in memory.
 * The first call that needs the store opens it through ready(), which takes the folder's lock,
 * then opens the store, makes a new one or imports the older JSON state file. Lookups try the
 * caches before the tables. A change to an account or player runs its statement, updates memory
 * and calls onChange if one is set, and the rows wait in an open transaction until flush() commits
 * them. When that commit fails, the transaction is rolled back and both caches are emptied, so the
 * next lookup reads what the database really holds.
 */
#include "server/WorldState.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>

#include "base/JSONUtil.h"
#include "base/ValueJson.h"
#include "platform/files/FileRoot.h"

namespace kv::world {
namespace {

// The one "format" that importLegacy() accepts. A state file without the member reads as 0 and is
// refused like any other format.
constexpr std::int32_t kLegacyFormat = 1;
// Used for both sp and maxSP, so a new role starts with sp at its maximum.
constexpr std::int32_t kStartSp = 100;
// What a new character starts with, so the first screens have something to spend.
constexpr std::int32_t kStartGold = 500;

// The tables every world has; a feature adds its own (WorldFeature::schema()). Rows a player owns are keyed by
// the player first, so one player's change touches its own rows only.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS accounts(name TEXT PRIMARY KEY, salt TEXT NOT NULL, hash TEXT NOT NULL,
  iterations INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS login_keys(account TEXT NOT NULL, key INTEGER NOT NULL, seq INTEGER NOT NULL,
  PRIMARY KEY(account, key)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS login_keys_by_seq ON login_keys(account, seq);
CREATE TABLE IF NOT EXISTS players(player_id TEXT PRIMARY KEY, account TEXT NOT NULL REFERENCES accounts(name),
  server_id TEXT NOT NULL, name TEXT NOT NULL UNIQUE, level INTEGER NOT NULL, record TEXT NOT NULL,
  client_config TEXT NOT NULL DEFAULT '') WITHOUT ROWID;
CREATE UNIQUE INDEX IF NOT EXISTS players_of_account ON players(account, server_id);
CREATE INDEX IF NOT EXISTS players_by_level ON players(level);
CREATE TABLE IF NOT EXISTS feature_rows(player_id TEXT NOT NULL REFERENCES players(player_id),
  feature TEXT NOT NULL, data TEXT NOT NULL, PRIMARY KEY(player_id, feature)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS feature_rows_by_feature ON feature_rows(feature);
CREATE TABLE IF NOT EXISTS bag_items(player_id TEXT NOT NULL REFERENCES players(player_id), cell INTEGER NOT NULL,
  item_id TEXT NOT NULL, item_code TEXT NOT NULL, count INTEGER NOT NULL, level INTEGER NOT NULL,
  PRIMARY KEY(player_id, cell)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS friends(player_id TEXT NOT NULL REFERENCES players(player_id),
  friend_id TEXT NOT NULL REFERENCES players(player_id), state INTEGER NOT NULL, since INTEGER NOT NULL,
  PRIMARY KEY(player_id, friend_id)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS friends_of ON friends(friend_id, state);
CREATE TABLE IF NOT EXISTS mail(mail_id INTEGER PRIMARY KEY, to_player TEXT NOT NULL REFERENCES players(player_id),
  from_player TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL, attachments TEXT NOT NULL DEFAULT '',
  sent_at INTEGER NOT NULL, read INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS mail_to ON mail(to_player, sent_at);
CREATE TABLE IF NOT EXISTS chat(channel TEXT NOT NULL, seq INTEGER NOT NULL, from_player TEXT NOT NULL,
  text TEXT NOT NULL, sent_at INTEGER NOT NULL, PRIMARY KEY(channel, seq)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS boards(board TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players(player_id),
  score INTEGER NOT NULL, data TEXT NOT NULL DEFAULT '', updated_at INTEGER NOT NULL,
  PRIMARY KEY(board, player_id)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS boards_by_score ON boards(board, score DESC, updated_at);
CREATE TABLE IF NOT EXISTS random_streams(player_id TEXT NOT NULL REFERENCES players(player_id),
  stream TEXT NOT NULL, seed INTEGER NOT NULL, drawn INTEGER NOT NULL, PRIMARY KEY(player_id, stream)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS arena(rank INTEGER PRIMARY KEY, player_id TEXT NOT NULL UNIQUE REFERENCES
  players(player_id), defence TEXT NOT NULL DEFAULT '', since INTEGER NOT NULL);
)";

// Accepts 1 to maxBytes bytes without ASCII control characters. The limit counts bytes, not
// characters: a name of four three-byte UTF-8 characters uses 12 of them.
bool validText(std::string_view text, std::size_t maxBytes)
{
    if (text.empty() || text.size() > maxBytes)
        return false;
    for (const char c : text) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 character are negative and would
        // fall under 0x20. As unsigned they are 0x80 and above, and pass.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

// A missing member and one of another type both read as "". The value must be a JSON object, as
// FindMember() requires one. The length is passed along, so a zero byte inside the text does not
// cut it short.
std::string text(const rapidjson::Value& object, const char* name)
{
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString()
               ? std::string(it->value.GetString(), it->value.GetStringLength())
               : std::string();
}

// Gives defValue when the member is missing or is not a whole number in the signed 64-bit range. 5
// is read as 5, while "5" and 5.0 both give the default, since the parser holds the latter as a
// double.
std::int64_t number(const rapidjson::Value& object, const char* name, std::int64_t defValue = 0)
{
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsInt64() ? it->value.GetInt64() : defValue;
}

// The text, whole-number and boolean members as a dynamic object, for a record to pick its fields from.
base::Value scalarMembers(const rapidjson::Value& object)
{
    base::Value values = base::Value::object();
    // Nested objects match no branch and are dropped. That is why importLegacy() looks up a
    // player's "features" and "bag" itself.
    for (const auto& member : object.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        if (member.value.IsString())
            values.objectEntries()->set(name, std::string(member.value.GetString(), member.value.GetStringLength()));
        else if (member.value.IsInt64())
            values.objectEntries()->set(name, member.value.GetInt64());
        else if (member.value.IsBool())
            values.objectEntries()->set(name, member.value.GetBool());
    }
    return values;
}

std::string toJson(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// A record's members that read back as they are when missing (0, "", false) are left out: most of a new role's
// fifty-odd members are, and each change rewrites the record. Fractions stay: a missing one would read as NaN.
std::string recordJson(const net::messages::LocalPlayerInfo& info)
{
    rapidjson::Document record;
    base::ValueJson::toJson(info.toValue(), record);
    if (record.IsObject()) {
        // Erasing moves the later members down and returns the place of the next one, so the
        // iterator steps on only when nothing was erased, and the end is asked for again each
        // round. With {"gold":0,"level":1}, gold goes and the iterator already stands on level,
        // which stays.
        for (auto it = record.MemberBegin(); it != record.MemberEnd();) {
            const rapidjson::Value& v = it->value;
            const bool blank = (v.IsInt64() && v.GetInt64() == 0) || (v.IsUint64() && v.GetUint64() == 0) ||
                               (v.IsString() && v.GetStringLength() == 0) || v.IsFalse();
            it = blank ? record.EraseMember(it) : it + 1;
        }
    }
    return toJson(record);
}

// Statements bind signed 64-bit integers. Values up to 2^63-1 pass unchanged; a larger one would
// be stored as a negative number.
std::int64_t sqlInt(std::uint64_t value) { return static_cast<std::int64_t>(value); }

} // namespace

// Touches no file: the folder is made and locked at the first load. The iteration count applies to
// accounts created from now on, as existing ones are checked with the count stored in their own
// row.
WorldState::WorldState(std::filesystem::path dataDir, std::int32_t iterations)
    : m_dataDir(std::move(dataDir))
    , m_iterations(iterations)
{
}

WorldState::~WorldState()
{
    // The last batch, when the server did not flush it (a test, or a shutdown between two turns).
    flush();
    // The store closes before the lock is let go; the other way round, another process could open
    // the file while this one still has it open.
    m_store.close();
    unlock();
}

// Loads at the first call only. load() marks itself done even when it fails, so a store that would
// not open is not tried again at each request: this stays false until load() or loadInMemory() is
// called directly.
bool WorldState::ready()
{
    if (!m_loaded)
        load();
    return m_store.isOpen() && !m_loadFailed;
}

// Starts over from the disk and returns the error text, empty on success. Whatever memory held of
// an earlier store is dropped first, including the list of added tables, so features have to add
// theirs again after a new load.
std::string WorldState::load()
{
    m_loaded = true;
    m_tablesAdded.clear();
    // With no commit count noted, the shortcut in clearAll() cannot match, so a store from the
    // disk is never taken for one that is still as made.
    m_madeAtCommits.reset();
    m_accounts.clear();
    m_players.clear();
    m_imported.clear();
    std::string error = open();
    m_loadFailed = !error.empty();
    // A failed load lets go of the folder too, so another process can use it while this one lives
    // on without a world.
    if (m_loadFailed) {
        m_store.close();
        unlock();
    }
    return error;
}

std::string WorldState::lock()
{
    // A repeated load keeps the descriptor it has. Opening the file anew would make a second lock
    // holder, and flock() would then refuse this process because of its own first lock.
    if (m_lock >= 0)
        return {};
    const std::filesystem::path path = m_dataDir / kLockFileName;
    // O_CLOEXEC keeps the descriptor out of programs this process executes; one that inherited it
    // would hold the lock on after the server had ended.
    m_lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_lock < 0)
        return "cannot open " + path.string() + ": " + std::strerror(errno);
    // Held for the world's life and let go by the kernel however the process ends: a second world on the folder
    // would write the same file under the first one's cached state.
    if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        // Copied first, because the close() in unlock() may overwrite errno before the message is
        // made.
        const int error = errno;
        unlock();
        if (error == EWOULDBLOCK)
            return "another world is running on the data folder " + m_dataDir.string() + " (it holds " +
                   std::string(kLockFileName) + "): one world per folder";
        return "cannot lock " + path.string() + ": " + std::strerror(error);
    }
    return {};
}

// Closing the descriptor releases the lock. The lock file stays on the disk, which does no harm,
// as the flock() on it counts and not its presence. A second call finds -1 and does nothing.
void WorldState::unlock()
{
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

std::string WorldState::open()
{
    std::error_code ec;
    // As the state file did, the store makes its folder.
    std::filesystem::create_directories(m_dataDir, ec);
    // Locked before anything in the folder is examined, so the checks below and the import do not
    // race with another world starting on the same files.
    if (std::string error = lock(); !error.empty())
        return error;
    const bool existed = std::filesystem::exists(file(), ec);
    const std::filesystem::path marker = m_dataDir / kNewWorldMarker;
    // SQLite writes a new file's first page only with its first table: a file of no bytes is a new world that
    // stopped before that (the marker says so) or a store that lost what it held, which is never started empty.
    if (existed && std::filesystem::file_size(file(), ec) == 0 && !ec && !std::filesystem::exists(marker, ec))
        return "the world's store " + file().string() +
               " is empty (0 bytes) and no new world was being made there: restore it from a backup, or remove it "
               "to start a new world";
    // The older state file matters only while there is no store. After an import both lie in the
    // folder, and the store is the one opened from then on.
    const bool legacy = !existed && std::filesystem::exists(m_dataDir / kLegacyFileName, ec);
    if (legacy) {
        // Read before the store exists: a file that cannot be read leaves the folder as it was. The store is
        // renamed into place whole, so it needs no marker.
        if (std::string error = importLegacy(); !error.empty())
            return error;
        return {};
    }
    // Written before the store is opened, since opening may leave a file of 0 bytes. If the
    // process dies there, the next start finds the empty file together with the marker and goes on
    // making the new world.
    if (!existed)
        std::ofstream(marker).put('\n');
    if (std::string error = m_store.open(file()); !error.empty())
        return error + " (" + file().string() + "): restore it from a backup, or move it away to start a new world";
    try {
        m_store.script(kSchema);
    } catch (const StoreError& e) {
        return e.what();
    }
    // The tables exist now, so the file is no longer empty. Were the marker to stay, a store later
    // cut to 0 bytes would pass for an unfinished new world and be started empty.
    std::filesystem::remove(marker, ec);
    return {};
}

// Turns the JSON state file into a store and opens it as m_store. Returns the error text, or ""
// when done. The state file is only read, and until the rename all writing goes to the temporary
// store, so a failure before that leaves the folder ready for another try.
std::string WorldState::importLegacy()
{
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = platform::FileRoot(m_dataDir, false).read(kLegacyFileName);
    } catch (const std::exception& e) {
        return std::string("cannot read the state file: ") + e.what();
    }
    if (!bytes)
        return "cannot read the state file";
    rapidjson::Document doc;
    if (const std::string error =
            base::JSONUtil::parse(doc, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        !error.empty())
        return "the state file is not JSON: " + error;
    if (!doc.IsObject() || number(doc, "format") != kLegacyFormat)
        return "the state file has an unknown format";

    // Built under a temporary name and renamed when complete: a crash mid-import leaves no half store.
    const std::filesystem::path building = m_dataDir / (std::string(kFileName) + ".import");
    std::error_code ec;
    // Clears what an interrupted import left, along with SQLite's two side files: a stale log must
    // not meet the new database built under the same name.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(building.string() + suffix, ec);
    std::size_t accounts = 0;
    std::size_t players = 0;
    {
        // This block ends the temporary store's life before its file is renamed.
        WorldStore store;
        if (std::string error = store.open(building); !error.empty())
            return error;
        try {
            store.script(kSchema);
            // The counter continues where the state file stood, so new roles do not get the ids of
            // imported ones. A missing or smaller number becomes 1.
            store.run("INSERT OR REPLACE INTO meta VALUES('nextPlayer', ?)",
                      {std::to_string(std::max<std::int64_t>(1, number(doc, "nextPlayer", 1)))});
            // Accounts go in before players, whose rows refer to them. Salt, hash and iteration
            // count are copied as they are, so the old passwords can still be verified.
            if (const auto a = doc.FindMember("accounts"); a != doc.MemberEnd() && a->value.IsObject()) {
                for (const auto& entry : a->value.GetObject()) {
                    if (!entry.value.IsObject())
                        continue;
                    store.run("INSERT OR IGNORE INTO accounts VALUES(?, ?, ?, ?)",
                              {std::string_view(entry.name.GetString(), entry.name.GetStringLength()),
                               text(entry.value, "salt"), text(entry.value, "hash"),
                               number(entry.value, "iterations")});
                    ++accounts;
                }
            }
            if (const auto p = doc.FindMember("players"); p != doc.MemberEnd() && p->value.IsObject()) {
                for (const auto& entry : p->value.GetObject()) {
                    if (!entry.value.IsObject())
                        continue;
                    const rapidjson::Value& v = entry.value;
                    net::messages::LocalPlayerInfo info;
                    info.fromValue(scalarMembers(v));
                    // The id is the member's name in "players", and it replaces any playerId among
                    // the record's own members. Set before the insert, as both the row's key and
                    // the record text are made from it.
                    info.playerId = std::string(entry.name.GetString(), entry.name.GetStringLength());
                    store.run("INSERT OR IGNORE INTO players VALUES(?, ?, ?, ?, ?, ?, ?)",
                              {info.playerId, info.accountId, text(v, "serverId"), info.playerName, sqlInt(info.level),
                               recordJson(info), text(v, "clientConfig")});
                    if (const auto f = v.FindMember("features"); f != v.MemberEnd() && f->value.IsObject()) {
                        // A feature whose state is a JSON string is stored as the bare text
                        // without quotes; any other value is stored as its JSON text. The column
                        // then holds the same kind of text that setFeatureState() writes.
                        for (const auto& feature : f->value.GetObject())
                            store.run("INSERT OR REPLACE INTO feature_rows VALUES(?, ?, ?)",
                                      {info.playerId,
                                       std::string_view(feature.name.GetString(), feature.name.GetStringLength()),
                                       feature.value.IsString() ? std::string(feature.value.GetString())
                                                                : toJson(feature.value)});
                    }
                    if (const auto bag = v.FindMember("bag"); bag != v.MemberEnd() && bag->value.IsObject()) {
                        for (const auto& cell : bag->value.GetObject()) {
                            // A cell is kept when its index is 0 to 255 and its count 1 to 255;
                            // otherwise it is skipped and the rest of the bag goes on. The level
                            // is pulled into range instead: 300 becomes 255.
                            const std::int64_t index = base::JSONUtil::parseIntValue(cell.name.GetString(), -1);
                            const std::int64_t count = cell.value.IsObject() ? number(cell.value, "count") : 0;
                            if (index < 0 || index > 255 || count <= 0 || count > 255)
                                continue;
                            store.run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                                      {info.playerId, index, text(cell.value, "itemId"), text(cell.value, "itemCode"),
                                       count, std::clamp<std::int64_t>(number(cell.value, "level"), 0, 255)});
                        }
                    }
                    ++players;
                }
            }
            store.run("INSERT OR REPLACE INTO meta VALUES('importedFrom', ?)", {kLegacyFileName});
        } catch (const StoreError& e) {
            return std::string("cannot import the state file: ") + e.what();
        }
        if (std::string error = store.commit(); !error.empty())
            return error;
        // One file again before the rename: the log is folded into the database.
        try {
            store.script("PRAGMA wal_checkpoint(TRUNCATE)");
        } catch (const StoreError& e) {
            return std::string("cannot import the state file: ") + e.what();
        }
    }
    std::filesystem::rename(building, file(), ec);
    if (ec)
        return "cannot import the state file: " + ec.message();
    // The database has its new name, so side files under the temporary name belong to nothing any
    // more.
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(building.string() + suffix, ec);
    if (std::string error = m_store.open(file()); !error.empty())
        return error;
    m_imported = "imported " + std::to_string(accounts) + " accounts and " + std::to_string(players) +
                 " players from " + std::string(kLegacyFileName) + " (kept as it was; the world now lives in " +
                 std::string(kFileName) + ")";
    return {};
}

// Commits the changes gathered since the last flush and returns the error text. With no store open
// or no transaction running it returns "" at once and leaves m_saveError as the last commit set
// it.
std::string WorldState::flush()
{
    if (!m_store.isOpen() || !m_store.inTransaction())
        return {};
    m_saveError = m_store.commit();
    // A commit that failed is given up whole, not tried again with the next change: its requests are refused,
    // and a later commit must not keep what they were told was not done. What memory holds is read again.
    if (!m_saveError.empty()) {
        m_store.rollback();
        forgetAll();
    }
    return m_saveError;
}

// Drops an account and its players from memory only. Their changes have already gone to the store
// as statements, so nothing is lost, and the next lookup reads them again. Pointers got earlier
// from account() or player() for this user end here.
void WorldState::forgetAccount(std::string_view user)
{
    if (const auto account = m_accounts.find(user); account != m_accounts.end())
        m_accounts.erase(account);
    // An account can have one role per server, so several cached players may belong to it.
    std::erase_if(m_players, [user](const auto& entry) { return entry.second.info.accountId == user; });
}

// Runs a feature's schema once per distinct text. A repeat of the same text returns at once.
std::string WorldState::addTables(std::string_view sql)
{
    if (!ready())
        return "the world's store is not open";
    if (std::ranges::find(m_tablesAdded, sql) != m_tablesAdded.end())
        return {};
    try {
        m_store.script(sql);
    } catch (const StoreError& e) {
        return e.what();
    }
    // Noted only after it ran, so a schema that failed can be tried again. The order is kept
    // because clearAll() runs the schemas again in the same sequence.
    m_tablesAdded.emplace_back(sql);
    return {};
}

// Makes a world without a folder, lock or state file. Marking it loaded keeps ready() from opening
// the store on the disk in its place.
std::string WorldState::loadInMemory()
{
    m_loaded = true;
    m_accounts.clear();
    m_players.clear();
    m_tablesAdded.clear();
    std::string error = m_store.open(std::filesystem::path(WorldStore::kInMemory));
    if (error.empty()) {
        try {
            m_store.script(kSchema);
        } catch (const StoreError& e) {
            error = e.what();
        }
    }
    m_loadFailed = !error.empty();
    if (m_loadFailed)
        m_store.close();
    // Taken after the schema ran, as the mark for "still as made" that clearAll() compares with.
    m_madeAtCommits = m_store.commits();
    return error;
}

// Empties the world but keeps its tables. Uncommitted changes go with the rollback; committed rows
// need the deletes below.
void WorldState::clearAll()
{
    forgetAll();
    if (!m_store.isOpen())
        return;
    m_store.rollback();
    // An input writes in commits (a schema's own rows are written by script(), with no commit): with none since
    // the world was last as made, it is as made still, as most of a fuzzing process's inputs leave it, and
    // making it again would cost more than the input.
    if (m_madeAtCommits == m_store.commits())
        return;
    // The names come from the database itself, so the tables that features added are emptied too.
    // They are gathered first, so no row is deleted while the query is still walking.
    std::vector<std::string> tables;
    m_store.each("SELECT name FROM sqlite_master WHERE type = 'table'", {},
                 [&tables](const WorldStore::Row& row) { tables.push_back(row.text(0)); });
    // Rows refer to each other's: the checks are off while every table empties.
    std::string sql = "PRAGMA foreign_keys=OFF; BEGIN;";
    for (const std::string& table : tables)
        sql += " DELETE FROM \"" + table + "\";";
    sql += " COMMIT; PRAGMA foreign_keys=ON;";
    m_store.script(sql);
    // The rows a new world has from its schemas (a feature's marker in meta): the schemas again, in their order.
    m_store.script(kSchema);
    for (const std::string& schema : m_tablesAdded)
        m_store.script(schema);
    // The world counts as freshly made again: another call with no commit in between stops after
    // the rollback.
    m_madeAtCommits = m_store.commits();
}

// Ends every pointer and reference into the caches, such as those from account(), player() and
// createRole(). Code that keeps one across a flush() has to look it up again, since a failed
// commit comes through here.
void WorldState::forgetAll()
{
    m_players.clear();
    m_accounts.clear();
}

// Checks a password, or creates the account when the name is unknown and allowCreate is set. An
// unknown name without allowCreate gets the same answer as a wrong password. Refused means that a
// text was empty, too long or held control characters, or that the store is not open.
WorldState::Login WorldState::login(std::string_view user, std::string_view password, bool allowCreate)
{
    if (!validText(user, kMaxAccountName) || !validText(password, kMaxPassword) || !ready())
        return Login::Refused;
    // Read without keeping it: only an account that logs in is held (and forgotten when its player leaves).
    std::optional<Account> known;
    if (const auto it = m_accounts.find(user); it != m_accounts.end())
        known = it->second;
    else
        known = readAccount(user);
    if (known) {
        // Verified with the iteration count stored beside the hash, so changing the count for new
        // accounts leaves older ones able to log in.
        if (!PasswordHash::verify(password, known->salt, known->iterations, known->hash))
            return Login::WrongPassword;
        // Does nothing when the account is already held, so its cached roles stay as they are.
        m_accounts.try_emplace(std::string(user), std::move(*known));
        return Login::Accepted;
    }
    if (!allowCreate)
        return Login::WrongPassword;
    Account created;
    created.salt = PasswordHash::newSalt();
    created.iterations = m_iterations;
    created.hash = PasswordHash::derive(password, created.salt, created.iterations);
    // The row comes first: if the insert throws, memory does not hold an account the store lacks.
    // The account lasts only once a later flush() has committed it.
    m_store.run("INSERT INTO accounts VALUES(?, ?, ?, ?)", {user, created.salt, created.hash, created.iterations});
    m_accounts.emplace(std::string(user), std::move(created));
    if (onChange)
        onChange();
    return Login::Created;
}

// Reads an account and its roles, mapped from server id to player id, without caching them. The
// roles are queried only when the account exists.
std::optional<WorldState::Account> WorldState::readAccount(std::string_view user)
{
    std::optional<Account> found;
    m_store.each("SELECT salt, hash, iterations FROM accounts WHERE name = ?", {user},
                 [&found](const WorldStore::Row& row) {
                     found = Account{row.text(0), row.text(1), static_cast<std::int32_t>(row.integer(2)), {}};
                 });
    if (found)
        m_store.each("SELECT server_id, player_id FROM players WHERE account = ?", {user},
                     [&found](const WorldStore::Row& row) { found->roles[row.text(0)] = row.text(1); });
    return found;
}

// A held account is answered from memory; otherwise the query gives a value exactly when the row
// exists. Nothing is added to the cache.
bool WorldState::hasAccount(std::string_view user)
{
    return m_accounts.contains(user) ||
           (ready() && m_store.integer("SELECT 1 FROM accounts WHERE name = ?", {user}).has_value());
}

// Unlike login() with a wrong password, a lookup here keeps the account it read. The pointer leads
// into m_accounts and ends with forgetAccount() or forgetAll(); null means no such account or no
// open store.
const WorldState::Account* WorldState::account(std::string_view user)
{
    if (const auto it = m_accounts.find(user); it != m_accounts.end())
        return &it->second;
    if (!ready())
        return nullptr;
    std::optional<Account> found = readAccount(user);
    return found ? &m_accounts.emplace(std::string(user), std::move(*found)).first->second : nullptr;
}

// There is at most one role per account and server, which the unique index players_of_account
// enforces. Null when the account or the role is missing.
const WorldState::Player* WorldState::roleOf(std::string_view user, std::string_view serverId)
{
    const Account* a = account(user);
    if (!a)
        return nullptr;
    const auto it = a->roles.find(std::string(serverId));
    return it == a->roles.end() ? nullptr : player(it->second);
}

const WorldState::Player* WorldState::player(std::string_view playerId) { return loadPlayer(playerId); }

// The cached player, read from the store at the first request. The setters change it through this
// pointer, while player() hands it out as const so that changes go through them and reach the
// store.
WorldState::Player* WorldState::loadPlayer(std::string_view playerId)
{
    if (const auto it = m_players.find(playerId); it != m_players.end())
        return &it->second;
    std::optional<Player> found = readPlayer(playerId);
    if (!found)
        return nullptr;
    return &m_players.emplace(std::string(playerId), std::move(*found)).first->second;
}

// Returns a copy and leaves the cache as it was, so looking at many players does not fill memory
// with them.
std::optional<WorldState::Player> WorldState::peek(std::string_view playerId)
{
    if (const auto it = m_players.find(playerId); it != m_players.end())
        return it->second;
    return readPlayer(playerId);
}

std::optional<WorldState::Player> WorldState::readPlayer(std::string_view playerId)
{
    if (!ready())
        return std::nullopt;
    std::optional<Player> found;
    m_store.each("SELECT record, server_id, client_config FROM players WHERE player_id = ?", {playerId},
                 [&found, playerId](const WorldStore::Row& row) {
                     found.emplace();
                     rapidjson::Document record;
                     if (base::JSONUtil::parse(record, row.text(0)).empty() && record.IsObject())
                         found->info.fromValue(scalarMembers(record));
                     // The id comes from the key asked for, whatever the record says.
                     // writeRecord() later finds the row by it.
                     found->info.playerId = playerId;
                     found->serverId = row.text(1);
                     found->clientConfig = row.text(2);
                 });
    // The features are loaded with the player, so setFeatureState() can tell an unchanged state
    // without another query.
    if (found)
        m_store.each("SELECT feature, data FROM feature_rows WHERE player_id = ?", {playerId},
                     [&found](const WorldStore::Row& row) { found->features.emplace(row.text(0), row.text(1)); });
    return found;
}

// Names are unique, so at most one id matches; "" when there is none. This is an exact comparison.
std::string WorldState::playerNamed(std::string_view name)
{
    if (!ready())
        return {};
    return m_store.text("SELECT player_id FROM players WHERE name = ?", {name}).value_or(std::string());
}

// Up to count player ids, nearest level first. The table needs the columns player_id and level.
// Table and condition become part of the SQL text; only args, level and count are bound, so values
// that come from a request belong in args.
std::vector<std::string> WorldState::nearestInLevel(std::string_view table, std::int64_t level, std::size_t count,
                                                    std::string_view condition, std::span<const WorldStore::Value> args)
{
    struct Near {
        std::string id;
        std::int64_t distance;
    };
    std::vector<Near> found;
    if (count == 0 || !ready())
        return {};
    // The placeholders are filled in order of appearance: those of the condition first, then the
    // level, then the limit.
    std::vector<WorldStore::Value> values(args.begin(), args.end());
    values.push_back(level);
    values.push_back(static_cast<std::int64_t>(count));
    // Each side in the index's own order (the id follows the level in it): the walk stops at the count.
    const std::string where =
        "SELECT player_id, level FROM " + std::string(table) + " WHERE (" + std::string(condition) + ") AND level ";
    // Each side fetches up to count rows, as all the nearest may lie on one side. A row at the
    // level itself belongs to the upper side only. For level 10, count 2 and rows at 7, 9, 10 and
    // 14, the sides give 10, 14 and 9, 7, and the result is 10, 9.
    for (const char* side :
         {">= ? ORDER BY level, player_id LIMIT ?", "< ? ORDER BY level DESC, player_id DESC LIMIT ?"})
        m_store.each(where + side, values, [&](const WorldStore::Row& row) {
            found.push_back({row.text(0), std::abs(row.integer(1) - level)});
        });
    // Stable, so at equal distance the higher level comes first: for level 10, 11 goes before 9.
    std::stable_sort(found.begin(), found.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < found.size() && i < count; ++i)
        ids.push_back(std::move(found[i].id));
    return ids;
}

// Name and level are stored twice, inside the record and in columns of their own for the unique
// name and the level index. Writing them in one statement keeps the two in step.
void WorldState::writeRecord(const Player& p)
{
    m_store.run("UPDATE players SET name = ?, level = ?, record = ? WHERE player_id = ?",
                {p.info.playerName, sqlInt(p.info.level), recordJson(p.info), p.info.playerId});
    if (onChange)
        onChange();
}

// Adds a level 1 role and returns the cached player. It returns a reference and so cannot answer
// "none": a store that is not open throws. Name and server are not checked here beyond the table's
// constraints, which refuse a taken name or a second role on the same server.
const WorldState::Player& WorldState::createRole(std::string_view user, std::string_view serverId,
                                                 std::string_view name, std::uint32_t sex)
{
    if (!ready())
        throw StoreError("the world's store is not open");
    // The counter lives in meta as text; a missing one counts as 1. With 1 the new player's id is
    // "100001" and the counter is stored as 2.
    const std::int64_t next = std::max<std::int64_t>(
        1, std::stoll(m_store.text("SELECT value FROM meta WHERE key = 'nextPlayer'").value_or("1")));
    Player p;
    p.info.playerId = std::to_string(100000 + next);
    p.info.playerName = name;
    p.info.accountId = user;
    p.info.sex = sex;
    p.info.level = 1;
    p.info.sp = kStartSp;
    p.info.maxSP = kStartSp;
    p.serverId = serverId;
    p.info.gold = kStartGold;
    m_store.run("INSERT OR REPLACE INTO meta VALUES('nextPlayer', ?)", {std::to_string(next + 1)});
    m_store.run("INSERT INTO players VALUES(?, ?, ?, ?, ?, ?, '')",
                {p.info.playerId, user, serverId, name, sqlInt(p.info.level), recordJson(p.info)});
    // Only an account already in memory needs the new role added; any other finds it in the
    // players table when it is next read.
    if (const auto it = m_accounts.find(user); it != m_accounts.end())
        it->second.roles[std::string(serverId)] = p.info.playerId;
    // Copied before p is moved from, so the key does not depend on what the move leaves in p.
    const std::string id = p.info.playerId;
    auto [placed, inserted] = m_players.insert_or_assign(id, std::move(p));
    if (onChange)
        onChange();
    return placed->second;
}

// An unknown player, a text over the limit and an unchanged text are passed over silently, with no
// write and no onChange.
void WorldState::setClientConfig(std::string_view playerId, std::string config)
{
    Player* p = loadPlayer(playerId);
    if (!p || config.size() > kMaxClientConfig || p->clientConfig == config)
        return;
    // The statement needs the text before it is moved into the cache, and if it throws, the cached
    // value is still the old one.
    m_store.run("UPDATE players SET client_config = ? WHERE player_id = ?", {config, playerId});
    p->clientConfig = std::move(config);
    if (onChange)
        onChange();
}

// The state is compared as text, so the same JSON with other spacing counts as a change and is
// written. An unknown player is ignored.
void WorldState::setFeatureState(std::string_view playerId, std::string_view feature, std::string json)
{
    Player* p = loadPlayer(playerId);
    if (!p)
        return;
    auto& features = p->features;
    const auto known = features.find(feature);
    if (known != features.end() && known->second == json)
        return;
    m_store.run("INSERT OR REPLACE INTO feature_rows VALUES(?, ?, ?)", {playerId, feature, json});
    if (known != features.end())
        known->second = std::move(json);
    else
        features.emplace(std::string(feature), std::move(json));
    if (onChange)
        onChange();
}

// Lets the caller edit the cached record in place, then rewrites the whole row, even when nothing
// was changed. The callback must leave playerId alone, because the update finds its row by it.
void WorldState::updateRecord(std::string_view playerId,
                              const std::function<void(net::messages::LocalPlayerInfo&)>& change)
{
    Player* p = loadPlayer(playerId);
    if (!p)
        return;
    change(p->info);
    writeRecord(*p);
}

// Counts the rows in the store, not the cached accounts, and gives 0 when the store is not open.
std::size_t WorldState::accountCount()
{
    return ready() ? static_cast<std::size_t>(m_store.integer("SELECT COUNT(*) FROM accounts").value_or(0)) : 0;
}

std::size_t WorldState::playerCount()
{
    return ready() ? static_cast<std::size_t>(m_store.integer("SELECT COUNT(*) FROM players").value_or(0)) : 0;
}

} // namespace kv::world
