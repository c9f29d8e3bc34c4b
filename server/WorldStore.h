#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kv::world {

// A statement the store could not run (the message names the statement's error, never its values).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The world's SQLite file: write-ahead log, a synced commit, statements prepared once and kept.
//
// Writes open a transaction that stays open until commit(): the game server commits once at the end of the
// loop turn that wrote, and answers wait for that commit. Reads inside the turn see its writes. A request
// that fails part-way is undone alone with a savepoint (see Savepoint).
class WorldStore {
public:
    // One value bound to a statement's next `?`.
    using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string_view>;

    // One result row; columns from 0.
    class Row {
    public:
        explicit Row(sqlite3_stmt* statement)
            : m_statement(statement)
        {
        }
        std::int64_t integer(int column) const;
        double real(int column) const;
        std::string text(int column) const;
        bool null(int column) const;

    private:
        sqlite3_stmt* m_statement;
    };

    // Undoes the writes made since its construction unless release()d: a request that throws changes nothing.
    class Savepoint {
    public:
        explicit Savepoint(WorldStore& store);
        ~Savepoint();
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        void release();

    private:
        WorldStore& m_store;
        bool m_active;
        bool m_opened = false;
        bool m_wroteBefore = false;
    };

    WorldStore() = default;
    ~WorldStore();
    WorldStore(const WorldStore&) = delete;
    WorldStore& operator=(const WorldStore&) = delete;

    // The file name of a store held in memory only, gone when it is closed.
    static constexpr std::string_view kInMemory = ":memory:";
    // Opens (or creates) the file, checking it (quick_check); an error text or "".
    std::string open(const std::filesystem::path& file);
    bool isOpen() const { return m_db != nullptr; }
    void close();

    // Runs a statement that writes, inside the turn's transaction (started when none is open). Throws StoreError.
    void run(std::string_view sql, std::initializer_list<Value> args = {});
    // Runs a query and calls `row` for each result row. Throws StoreError.
    void each(std::string_view sql, std::initializer_list<Value> args, const std::function<void(const Row&)>& row);
    // The same, with values a caller put together.
    void each(std::string_view sql, std::span<const Value> args, const std::function<void(const Row&)>& row);
    // The first column of the first row, or nothing.
    std::optional<std::int64_t> integer(std::string_view sql, std::initializer_list<Value> args = {});
    std::optional<std::string> text(std::string_view sql, std::initializer_list<Value> args = {});
    // Statements with no results and no binding (schema), outside the batching. Throws StoreError.
    void script(std::string_view sql);
    // The same for a script that only makes what is missing (CREATE ... IF NOT EXISTS), skipped when this very
    // script was committed with the tables as they are now: none made or dropped since. Each new server on a
    // store makes its features' tables again, and a fuzzing process makes a server per input.
    void scriptOnce(std::string_view sql);
    // The rowid the last insert made.
    std::int64_t lastInsertId() const;

    // Commits the open transaction; an error text or "". When the commit fails with the transaction still
    // open, the next commit tries again; when SQLite rolled it back, rolledBack() tells.
    std::string commit();
    // Gives the open transaction up, its writes with it (a commit that failed is not tried again later, so
    // what was refused never turns up kept).
    void rollback();
    bool inTransaction() const { return m_inTransaction; }
    // How long a statement waits for another program's lock on the file before it fails.
    static constexpr int kBusyTimeoutMs = 1000;
    // Lengthens the write-ahead log to what it holds between two checkpoints (never shortens it; not inside a
    // transaction), so commits overwrite the log in place: a commit that lengthens the file makes its sync
    // journal the file's new size as well, which costs about as much again. False when the log is out of reach.
    bool reserveLog();
    // Something was written since the last commit.
    bool wrote() const { return m_wrote; }
    bool rolledBack() const { return m_rolledBack; }
    // Called on the first write of a transaction (the game server schedules its commit).
    std::function<void()> onWrite;
    std::size_t commits() const { return m_commits; }
    // Moves on when what was read from the store may no longer hold as a whole: the file opened again, or a
    // transaction that SQLite gave up (its writes gone, those read inside it as well).
    std::size_t generation() const { return m_generation; }

private:
    sqlite3_stmt* prepare(std::string_view sql);
    sqlite3_stmt* bound(std::string_view sql, std::span<const Value> args);
    [[noreturn]] void fail(std::string_view what) const;
    // One statement of the transaction's own (BEGIN, COMMIT, a savepoint), prepared once: the SQLite result.
    int step(std::string_view sql);
    // The same, throwing StoreError when it fails.
    void control(std::string_view sql);
    void begin();

    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> m_statements;
    // Per script scriptOnce ran outside a transaction: the schema's version it left.
    std::map<std::string, std::int64_t, std::less<>> m_scriptsRun;
    bool m_inTransaction = false;
    bool m_wrote = false;
    bool m_rolledBack = false;
    std::size_t m_commits = 0;
    std::size_t m_generation = 0;
};

} // namespace kv::world
