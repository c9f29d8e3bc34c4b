#include "server/WorldStore.h"

#include <algorithm>

#include <sqlite3.h>

namespace kv::world {

std::int64_t WorldStore::Row::integer(int column) const { return sqlite3_column_int64(m_statement, column); }

double WorldStore::Row::real(int column) const { return sqlite3_column_double(m_statement, column); }

std::string WorldStore::Row::text(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                 : std::string();
}

bool WorldStore::Row::null(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

WorldStore::Savepoint::Savepoint(WorldStore& store)
    : m_store(store)
    , m_active(store.isOpen())
{
    if (!m_active)
        return;
    m_opened = !m_store.m_inTransaction;
    m_wroteBefore = m_store.m_wrote;
    m_store.begin();
    m_store.control("SAVEPOINT request");
}

WorldStore::Savepoint::~Savepoint()
{
    if (!m_active)
        return;
    // Undoes the request's writes and keeps the turn's others.
    try {
        m_store.control("ROLLBACK TO request");
        m_store.control("RELEASE request");
        m_store.m_wrote = m_wroteBefore;
        if (m_opened)
            m_store.commit();
    } catch (const StoreError&) {
        if (sqlite3_get_autocommit(m_store.m_db) && m_store.m_inTransaction) {
            m_store.m_inTransaction = m_store.m_wrote = false;
            ++m_store.m_generation;
        }
    }
}

void WorldStore::Savepoint::release()
{
    if (!m_active)
        return;
    m_active = false;
    m_store.control("RELEASE request");
    // A request that only read leaves no transaction behind.
    if (m_opened && !m_store.m_wrote)
        m_store.commit();
}
WorldStore::~WorldStore() { close(); }

std::string WorldStore::open(const std::filesystem::path& file)
{
    close();
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        close();
        return "cannot open the world's store: " + error;
    }
    try {
        std::string mode;
        each("PRAGMA journal_mode=WAL", {}, [&mode](const Row& row) { mode = row.text(0); });
        // A store in memory (a fuzzing process's world) has no file to log beside.
        if (mode != "wal" && !(file == std::filesystem::path(kInMemory) && mode == "memory"))
            throw StoreError("no write-ahead log (" + mode + ")");
        // A commit is on the disk when it returns: the answers it releases acknowledge nothing a crash loses.
        script("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON");
        // The pages read stay in memory up to 64 MiB (2 MiB by default): a world of ten thousand accounts answers
        // from memory rather than with a read of the file per page, and its requests cost what a small one's do.
        script("PRAGMA cache_size=-65536");
        // Another program reading the file (a backup, a look with the sqlite3 shell) makes a write wait this
        // long, not fail at once; the loop stalls no longer than that.
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        // A damaged file is refused before anything is read from it or written over it.
        std::string check;
        each("PRAGMA quick_check", {}, [&check](const Row& row) {
            if (check.size() < 200)
                check += (check.empty() ? "" : "; ") + row.text(0);
        });
        if (check != "ok")
            throw StoreError("the file is damaged (" + check + ")");
    } catch (const StoreError& e) {
        close();
        return std::string("cannot open the world's store: ") + e.what();
    }
    ++m_generation;
    return {};
}

void WorldStore::close()
{
    for (auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement);
    m_statements.clear();
    m_scriptsRun.clear();
    if (m_db) {
        // Whatever the last turn did not commit was never acknowledged.
        if (m_inTransaction)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    m_db = nullptr;
    m_inTransaction = m_wrote = false;
}

void WorldStore::fail(std::string_view what) const
{
    throw StoreError(std::string(what) + ": " + (m_db ? sqlite3_errmsg(m_db) : "the store is not open"));
}

sqlite3_stmt* WorldStore::prepare(std::string_view sql)
{
    if (!m_db)
        fail("no store");
    if (const auto it = m_statements.find(sql); it != m_statements.end())
        return it->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr) != SQLITE_OK)
        fail("cannot prepare a statement");
    m_statements.emplace(std::string(sql), statement);
    return statement;
}

sqlite3_stmt* WorldStore::bound(std::string_view sql, std::span<const Value> args)
{
    sqlite3_stmt* statement = prepare(sql);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    int index = 1;
    for (const Value& arg : args) {
        int result = SQLITE_OK;
        if (const auto* i = std::get_if<std::int64_t>(&arg))
            result = sqlite3_bind_int64(statement, index, *i);
        else if (const auto* d = std::get_if<double>(&arg))
            result = sqlite3_bind_double(statement, index, *d);
        else if (const auto* s = std::get_if<std::string_view>(&arg))
            result = sqlite3_bind_text64(statement, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        else
            result = sqlite3_bind_null(statement, index);
        if (result != SQLITE_OK)
            fail("cannot bind a value");
        ++index;
    }
    return statement;
}

void WorldStore::begin()
{
    if (m_inTransaction)
        return;
    control("BEGIN");
    m_inTransaction = true;
    m_rolledBack = false;
}

void WorldStore::run(std::string_view sql, std::initializer_list<Value> args)
{
    begin();
    if (!m_wrote) {
        m_wrote = true;
        if (onWrite)
            onWrite();
    }
    sqlite3_stmt* statement = bound(sql, std::span<const Value>(args.begin(), args.size()));
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (result != SQLITE_DONE && result != SQLITE_ROW)
        fail("cannot write");
}

void WorldStore::each(std::string_view sql, std::initializer_list<Value> args,
                      const std::function<void(const Row&)>& row)
{
    each(sql, std::span<const Value>(args.begin(), args.size()), row);
}

void WorldStore::each(std::string_view sql, std::span<const Value> args, const std::function<void(const Row&)>& row)
{
    sqlite3_stmt* statement = bound(sql, args);
    // Reset even when the caller throws: a statement left stepping would hold the transaction's read.
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() { sqlite3_reset(s); }
    } reset{statement};
    for (;;) {
        const int result = sqlite3_step(statement);
        if (result == SQLITE_DONE)
            return;
        if (result != SQLITE_ROW)
            fail("cannot read");
        row(Row(statement));
    }
}

std::optional<std::int64_t> WorldStore::integer(std::string_view sql, std::initializer_list<Value> args)
{
    std::optional<std::int64_t> value;
    each(sql, args, [&value](const Row& row) {
        if (!value && !row.null(0))
            value = row.integer(0);
    });
    return value;
}

std::optional<std::string> WorldStore::text(std::string_view sql, std::initializer_list<Value> args)
{
    std::optional<std::string> value;
    each(sql, args, [&value](const Row& row) {
        if (!value && !row.null(0))
            value = row.text(0);
    });
    return value;
}

int WorldStore::step(std::string_view sql)
{
    // Commits run from destructors: a statement that cannot be prepared is a failed step, not a throw.
    sqlite3_stmt* statement = nullptr;
    try {
        statement = prepare(sql);
    } catch (const StoreError&) {
        return SQLITE_ERROR;
    }
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    return result;
}

void WorldStore::control(std::string_view sql)
{
    if (step(sql) != SQLITE_DONE)
        fail("cannot run a statement");
}

void WorldStore::script(std::string_view sql)
{
    if (!m_db)
        fail("no store");
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("cannot run a statement: " + message);
    }
}

void WorldStore::scriptOnce(std::string_view sql)
{
    // Every committed change of the tables moves the version on, and an undone one takes it back to a committed
    // state's: a script committed at a version is in force whenever the version is that again. One run inside a
    // transaction or savepoint could still be undone, so it is not taken for run.
    const auto version = [this] { return integer("PRAGMA schema_version").value_or(-1); };
    if (const auto ran = m_scriptsRun.find(sql); ran != m_scriptsRun.end() && ran->second == version())
        return;
    script(sql);
    if (sqlite3_get_autocommit(m_db))
        m_scriptsRun.insert_or_assign(std::string(sql), version());
    else
        m_scriptsRun.erase(std::string(sql));
}

std::int64_t WorldStore::lastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

bool WorldStore::reserveLog()
{
    if (!m_db || m_inTransaction)
        return false;
    const std::int64_t pageSize = integer("PRAGMA page_size").value_or(0);
    const std::int64_t pages = integer("PRAGMA wal_autocheckpoint").value_or(0);
    sqlite3_file* log = nullptr;
    if (pageSize <= 0 || pages <= 0 ||
        sqlite3_file_control(m_db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log || !log->pMethods)
        return false;
    // The log's header, then each page behind a frame header.
    constexpr std::int64_t kLogHeader = 32;
    constexpr std::int64_t kFrameHeader = 24;
    const sqlite3_int64 wanted = kLogHeader + pages * (pageSize + kFrameHeader);
    sqlite3_int64 size = 0;
    if (log->pMethods->xFileSize(log, &size) != SQLITE_OK)
        return false;
    if (size >= wanted)
        return true;
    // Zeros are never a valid frame: reading the log after a crash stops where its own frames end.
    const std::vector<char> zeros(64 << 10);
    for (sqlite3_int64 at = size; at < wanted;) {
        const int n = static_cast<int>(std::min<sqlite3_int64>(static_cast<sqlite3_int64>(zeros.size()), wanted - at));
        if (log->pMethods->xWrite(log, zeros.data(), n, at) != SQLITE_OK)
            return false;
        at += n;
    }
    return log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

void WorldStore::rollback()
{
    if (!m_db || !m_inTransaction)
        return;
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_inTransaction = m_wrote = false;
    m_rolledBack = true;
    ++m_generation;
}

std::string WorldStore::commit()
{
    if (!m_inTransaction || !m_db)
        return {};
    if (step("COMMIT") == SQLITE_DONE) {
        m_inTransaction = false;
        m_commits += m_wrote;
        m_wrote = false;
        return {};
    }
    std::string error = std::string("cannot commit the world's changes: ") + sqlite3_errmsg(m_db);
    if (sqlite3_get_autocommit(m_db)) {
        m_inTransaction = m_wrote = false;
        m_rolledBack = true;
        ++m_generation;
    }
    return error;
}

} // namespace kv::world
