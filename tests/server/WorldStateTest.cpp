#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "base/ValueJson.h"
#include "server/PasswordHash.h"
#include "server/WorldState.h"
#include "server/WorldStore.h"
#include "tests/support/TestSupport.h"

using kv::world::PasswordHash;
using kv::world::WorldState;
using kv::world::WorldStore;

namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string jsonOf(const kv::net::messages::LocalPlayerInfo& info)
{
    rapidjson::Document json;
    kv::base::ValueJson::toJson(info.toValue(), json);
    return kv::base::JSONUtil::toText(json);
}

} // namespace

TEST(WorldState, AccountsAreSaltedAndCheckedAfterAReload)
{
    kv::test::TempDir dir;
    {
        WorldState state(dir.path(), 32);
        ASSERT_EQ(state.load(), "");
        EXPECT_EQ(state.login("ann", "digest", true), WorldState::Login::Created);
        EXPECT_EQ(state.login("ben", "digest", true), WorldState::Login::Created);
        // The same password gives different keys under different salts.
        EXPECT_NE(state.account("ann")->salt, state.account("ben")->salt);
        EXPECT_NE(state.account("ann")->hash, state.account("ben")->hash);
        state.createRole("ann", "1", "Ann", 1);
    }
    EXPECT_EQ(readFile(dir.path() / WorldState::kFileName).find("digest"), std::string::npos);
    WorldState state(dir.path(), 32);
    ASSERT_EQ(state.load(), "");
    EXPECT_EQ(state.login("ann", "digest", false), WorldState::Login::Accepted);
    EXPECT_EQ(state.login("ann", "other", false), WorldState::Login::WrongPassword);
    EXPECT_EQ(state.login("nobody", "digest", false), WorldState::Login::WrongPassword);
    ASSERT_TRUE(state.roleOf("ann", "1"));
    EXPECT_EQ(state.roleOf("ann", "1")->info.playerName, "Ann");
    // The whole record comes back, not only the name.
    EXPECT_EQ(state.roleOf("ann", "1")->info.sex, 1u);
    EXPECT_EQ(state.roleOf("ann", "1")->info.level, 1u);
    EXPECT_EQ(state.roleOf("ann", "1")->info.maxSP, 100);
    EXPECT_EQ(state.roleOf("ann", "1")->info.accountId, "ann");
    EXPECT_EQ(state.roleOf("ann", "2"), nullptr);
    EXPECT_TRUE(state.nameTaken("Ann"));
    // Player ids keep counting after the reload.
    EXPECT_NE(state.createRole("ben", "1", "Ben", 0).info.playerId, state.roleOf("ann", "1")->info.playerId);
}

// Members at 0 or empty are not stored, and read back as they were; set ones, and one set back to 0, too.
TEST(WorldState, ARecordComesBackWholeWithoutItsBlankMembers)
{
    kv::test::TempDir dir;
    WorldState::Player changed;
    {
        WorldState state(dir.path(), 32);
        ASSERT_EQ(state.load(), "");
        state.login("ann", "digest", true);
        const std::string id = state.createRole("ann", "1", "Ann", 1).info.playerId;
        state.updateRecord(id, [](kv::net::messages::LocalPlayerInfo& info) {
            info.gold = 0;
            info.coin = -3;
            info.headRes = "head/7";
            info.lastFetchSpTime = "";
        });
        changed = *state.roleOf("ann", "1");
    }
    const std::string file = readFile(dir.path() / WorldState::kFileName);
    EXPECT_EQ(file.find("\"strength\":0"), std::string::npos) << "blank members are stored";
    WorldState state(dir.path(), 32);
    ASSERT_EQ(state.load(), "");
    const WorldState::Player* back = state.roleOf("ann", "1");
    ASSERT_TRUE(back);
    EXPECT_EQ(jsonOf(back->info), jsonOf(changed.info));
    EXPECT_EQ(back->info.coin, -3);
    EXPECT_EQ(back->info.gold, 0);
    EXPECT_EQ(back->info.headRes, "head/7");
    EXPECT_EQ(back->info.maxSP, 100);
}

TEST(WorldState, NamesAndPasswordsOutsideTheLimitsAreRefused)
{
    kv::test::TempDir dir;
    WorldState state(dir.path(), 32);
    const std::pair<std::string, std::string> cases[] = {
        {"", "pw"},
        {"user", ""},
        {std::string(65, 'u'), "pw"},
        {"user", std::string(129, 'p')},
        {"us\ner", "pw"},
        {std::string("u\0s", 3), "pw"},
    };
    for (const auto& [user, password] : cases)
        EXPECT_EQ(state.login(user, password, true), WorldState::Login::Refused) << user;
    EXPECT_EQ(state.accountCount(), 0u);
}

TEST(WorldState, AnUnreadableStateFileIsReportedAndKept)
{
    kv::test::TempDir dir;
    const std::string broken = "{\"format\":1,\"accounts\":{";
    {
        std::ofstream out(dir.path() / WorldState::kLegacyFileName, std::ios::binary);
        out << broken;
    }
    WorldState state(dir.path(), 32);
    EXPECT_NE(state.load(), "");
    EXPECT_EQ(readFile(dir.path() / WorldState::kLegacyFileName), broken);
    // No store is made from a file that could not be read: the next start tries the import again.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / WorldState::kFileName));
    EXPECT_EQ(state.login("late", "pw", true), WorldState::Login::Refused);
    {
        std::ofstream out(dir.path() / WorldState::kLegacyFileName, std::ios::binary);
        out << R"({"format":99})";
    }
    EXPECT_NE(state.load(), "");
    // Nesting that a recursive parser would follow to the end of the stack.
    {
        std::ofstream out(dir.path() / WorldState::kLegacyFileName, std::ios::binary);
        out << "{\"format\":1,\"accounts\":" << std::string(200000, '[') << std::string(200000, ']') << "}";
    }
    EXPECT_NE(state.load().find("nested deeper than"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / WorldState::kFileName));
    // A store that is not one is reported and left alone.
    const std::string garbage(4096, 'x');
    {
        std::ofstream out(dir.path() / WorldState::kFileName, std::ios::binary);
        out << garbage;
    }
    EXPECT_NE(state.load(), "");
    EXPECT_EQ(state.login("late", "pw", true), WorldState::Login::Refused);
    state.flush();
    EXPECT_EQ(readFile(dir.path() / WorldState::kFileName), garbage);
}

// Changes are committed in one batch by flush(), not one write each; what is left is committed on destruction.
TEST(WorldState, ChangesAreWrittenInBatches)
{
    kv::test::TempDir dir;
    {
        WorldState state(dir.path(), 32);
        ASSERT_EQ(state.load(), "");
        int changes = 0;
        state.onChange = [&] { ++changes; };
        for (const char* user : {"a1", "a2", "a3"})
            EXPECT_EQ(state.login(user, "pw", true), WorldState::Login::Created);
        state.createRole("a1", "1", "Ann", 0);
        EXPECT_EQ(changes, 4);
        EXPECT_TRUE(state.dirty());
        EXPECT_EQ(state.writes(), 0u);
        {
            // Another reader of the file sees nothing of the batch before it is committed (a store of its own:
            // a second world would not start on the folder).
            WorldStore reader;
            ASSERT_EQ(reader.open(dir.path() / WorldState::kFileName), "");
            EXPECT_EQ(reader.integer("SELECT COUNT(*) FROM accounts"), 0);
        }
        EXPECT_EQ(state.flush(), "");
        EXPECT_EQ(state.writes(), 1u);
        EXPECT_EQ(state.flush(), ""); // nothing changed: nothing written
        EXPECT_EQ(state.writes(), 1u);
        EXPECT_EQ(state.login("a1", "pw", true), WorldState::Login::Accepted);
        EXPECT_FALSE(state.dirty());
        state.createRole("a2", "1", "Ben", 0); // left for the destructor
    }
    {
        WorldState state(dir.path(), 32);
        ASSERT_EQ(state.load(), "");
        EXPECT_EQ(state.accountCount(), 3u);
        EXPECT_EQ(state.playerCount(), 2u);
    }
}

// A log lengthened ahead of its commits takes them in place, and a copy of the files taken at any moment (what a
// crash leaves) reads back every commit made before it: the zeros past the log's frames are never read as one.
TEST(WorldStore, AReservedLogTakesCommitsInPlaceAndLosesNoneToACrash)
{
    kv::test::TempDir dir;
    const auto file = dir.path() / "w.sqlite";
    const auto wal = [](const std::filesystem::path& db) { return std::filesystem::path(db.string() + "-wal"); };
    WorldStore store;
    ASSERT_EQ(store.open(file), "");
    store.script("CREATE TABLE t(k INTEGER PRIMARY KEY, v TEXT NOT NULL)");
    store.run("INSERT INTO t VALUES(1, 'one')");
    EXPECT_FALSE(store.reserveLog()); // never inside a transaction
    ASSERT_EQ(store.commit(), "");
    const std::int64_t reserved =
        32 + *store.integer("PRAGMA wal_autocheckpoint") * (*store.integer("PRAGMA page_size") + 24);
    const auto crashCopy = [&](const std::string& name) {
        const auto copy = dir.path() / name;
        std::filesystem::copy_file(file, copy);
        std::filesystem::copy_file(wal(file), wal(copy));
        return copy;
    };
    const auto rowsIn = [](const std::filesystem::path& copy) {
        WorldStore reader;
        EXPECT_EQ(reader.open(copy), "");
        return std::pair(*reader.integer("SELECT count(*) FROM t"), *reader.text("SELECT group_concat(v) FROM t"));
    };
    struct Case {
        const char* name;
        bool truncateFirst; // the log emptied before it is lengthened: zeros only, else the first commit's frames
        int commitsAfter;
    };
    for (const Case& c : {Case{"frames", false, 0}, Case{"empty", true, 0}, Case{"after", false, 40}}) {
        SCOPED_TRACE(c.name);
        if (c.truncateFirst)
            store.script("PRAGMA wal_checkpoint(TRUNCATE)");
        ASSERT_TRUE(store.reserveLog());
        EXPECT_GE(static_cast<std::int64_t>(std::filesystem::file_size(wal(file))), reserved);
        const auto before = std::filesystem::file_size(wal(file));
        ASSERT_TRUE(store.reserveLog()); // lengthened once: nothing more to write
        EXPECT_EQ(std::filesystem::file_size(wal(file)), before);
        const std::int64_t rows = *store.integer("SELECT count(*) FROM t");
        for (int i = 0; i < c.commitsAfter; ++i) {
            store.run("INSERT INTO t VALUES(?, 'x')", {rows + 1 + i});
            ASSERT_EQ(store.commit(), "");
        }
        EXPECT_EQ(std::filesystem::file_size(wal(file)), before);
        const auto [count, values] = rowsIn(crashCopy(c.name));
        EXPECT_EQ(count, rows + c.commitsAfter);
        EXPECT_TRUE(values.starts_with("one"));
    }
}

// A reader that keeps what it read (the ranking lists) reads again when the generation moves on: the file opened
// anew, or a transaction SQLite gave up, whose writes it may have read.
TEST(WorldStore, TheGenerationMovesOnWithAReopenOrALostTransactionOnly)
{
    kv::test::TempDir dir;
    WorldStore store;
    ASSERT_EQ(store.open(dir.path() / "w.sqlite"), "");
    const std::size_t opened = store.generation();
    store.script("CREATE TABLE t(v INTEGER NOT NULL)");
    store.run("INSERT INTO t VALUES(1)");
    ASSERT_EQ(store.commit(), "");
    {
        WorldStore::Savepoint undone(store);
        store.run("INSERT INTO t VALUES(2)");
    }
    EXPECT_EQ(store.generation(), opened) << "a commit, a request undone alone";

    store.run("INSERT INTO t VALUES(3)");
    // What SQLite does on a full disk or an I/O error: the transaction is gone, its writes with it.
    store.script("ROLLBACK");
    EXPECT_NE(store.commit(), "");
    EXPECT_TRUE(store.rolledBack());
    EXPECT_EQ(store.integer("SELECT COUNT(*) FROM t"), 1);
    const std::size_t lost = store.generation();
    EXPECT_GT(lost, opened);

    store.close();
    ASSERT_EQ(store.open(dir.path() / "w.sqlite"), "");
    EXPECT_GT(store.generation(), lost);
}

// A schema script that each new server on the store runs again is skipped only while what it made stands as it
// was committed; after anything that may have dropped or undone its tables, it runs again.
TEST(WorldStore, AScriptRunOnceRunsAgainWhenItsTablesMayBeGone)
{
    // The script's second statement counts its runs.
    static constexpr std::string_view kScript = "CREATE TABLE IF NOT EXISTS t(v INTEGER); INSERT INTO runs VALUES(1)";
    struct Case {
        const char* name;
        std::function<void(WorldStore&)> between;
        std::int64_t runs;
    };
    const std::vector<Case> cases = {
        {"nothing between", [](WorldStore&) {}, 1},
        {"rows written and committed",
         [](WorldStore& s) {
             s.run("INSERT INTO t VALUES(1)");
             EXPECT_EQ(s.commit(), "");
         },
         1},
        {"its table dropped", [](WorldStore& s) { s.script("DROP TABLE t"); }, 2},
        {"another table made", [](WorldStore& s) { s.script("CREATE TABLE u(v)"); }, 2},
        {"reopened",
         [](WorldStore& s) {
             s.close();
             EXPECT_EQ(s.open(std::filesystem::path(WorldStore::kInMemory)), "");
         },
         1},
        // First run inside a transaction that is then given up: the table goes with it.
        {"made in a transaction undone",
         [](WorldStore& s) {
             s.script("DROP TABLE t");
             s.run("INSERT INTO runs VALUES(0)");
             s.scriptOnce(kScript);
             s.rollback();
             s.script("CREATE TABLE u(v)");
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldStore store;
        ASSERT_EQ(store.open(std::filesystem::path(WorldStore::kInMemory)), "");
        store.script("CREATE TABLE runs(v INTEGER)");
        store.scriptOnce(kScript);
        c.between(store);
        if (!store.isOpen() || !store.integer("SELECT 1 FROM sqlite_master WHERE name = 'runs'"))
            store.script("CREATE TABLE runs(v INTEGER)");
        store.scriptOnce(kScript);
        EXPECT_EQ(store.integer("SELECT COUNT(*) FROM sqlite_master WHERE name = 't'"), 1) << "the table stands";
        EXPECT_EQ(store.integer("SELECT COUNT(*) FROM runs WHERE v = 1"), c.runs);
    }
}

TEST(WorldState, MakesItsDataFolder)
{
    kv::test::TempDir dir;
    WorldState state(dir.path() / "data" / "world", 32);
    ASSERT_EQ(state.load(), "");
    EXPECT_EQ(state.login("ann", "pw", true), WorldState::Login::Created);
    EXPECT_EQ(state.flush(), "");
    EXPECT_TRUE(std::filesystem::exists(state.file()));
}

TEST(PasswordHash, DerivesTheSameKeyOnlyFromTheSameInputs)
{
    const std::string salt = PasswordHash::newSalt();
    EXPECT_EQ(salt.size(), 32u);
    const std::string key = PasswordHash::derive("pw", salt, 10);
    EXPECT_EQ(key.size(), 64u);
    EXPECT_TRUE(PasswordHash::verify("pw", salt, 10, key));
    EXPECT_FALSE(PasswordHash::verify("pw", salt, 11, key));
    EXPECT_FALSE(PasswordHash::verify("pv", salt, 10, key));
    EXPECT_FALSE(PasswordHash::verify("pw", PasswordHash::newSalt(), 10, key));
    EXPECT_EQ(PasswordHash::derive("pw", "not hex", 10), "");
    EXPECT_EQ(PasswordHash::derive("pw", salt, 0), "");
    EXPECT_FALSE(PasswordHash::verify("pw", "zz", 10, ""));
    // RFC 6070-style check of the primitive (PBKDF2-HMAC-SHA256, "password"/"salt", 1 round).
    EXPECT_EQ(PasswordHash::derive("password", "73616c74", 1),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
}
