// The world_session target's world, kept for the fuzzing process: after an input and its reset it is as a new
// one, so an input's outcome never depends on the inputs before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/entries/FuzzWorld.h"
#include "server/WorldStore.h"

namespace {

using kv::world::WorldStore;

std::vector<std::uint8_t> seed(std::string_view name)
{
    std::ifstream in(std::filesystem::path(KV_FUZZ_DIR) / "corpus" / "world_session" / name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every table's definition and rows, sorted. An account's salt and key are drawn at random for each world.
std::vector<std::string> dump(WorldStore& store)
{
    std::vector<std::string> lines;
    std::vector<std::string> tables;
    store.each("SELECT type, name, sql FROM sqlite_master ORDER BY type, name", {}, [&](const WorldStore::Row& r) {
        lines.push_back(r.text(0) + " " + r.text(1) + ": " + r.text(2));
        if (r.text(0) == "table")
            tables.push_back(r.text(1));
    });
    for (const std::string& table : tables) {
        std::vector<std::string> columns;
        store.each("SELECT name FROM pragma_table_info(?)", {table},
                   [&](const WorldStore::Row& r) { columns.push_back(r.text(0)); });
        std::string select = "SELECT ";
        for (std::size_t i = 0; i < columns.size(); ++i)
            select += (i ? ", " : "") +
                      (columns[i] == "salt" || columns[i] == "hash" ? "''" : "quote(\"" + columns[i] + "\")");
        select += " FROM \"" + table + "\"";
        std::vector<std::string> rows;
        store.each(select, {}, [&](const WorldStore::Row& r) {
            std::string line = table + ":";
            for (std::size_t i = 0; i < columns.size(); ++i)
                line += " " + r.text(static_cast<int>(i));
            rows.push_back(line);
        });
        std::sort(rows.begin(), rows.end());
        lines.insert(lines.end(), rows.begin(), rows.end());
    }
    return lines;
}

// The lines one dump has and the other lacks ("" when alike), for a failure that names them.
std::string differences(std::vector<std::string> got, std::vector<std::string> want)
{
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    std::vector<std::string> extra;
    std::vector<std::string> missing;
    std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
    std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
    std::string text;
    for (const std::string& line : extra)
        text += "+ " + line + "\n";
    for (const std::string& line : missing)
        text += "- " + line + "\n";
    return text;
}

std::size_t rowsOf(const std::vector<std::string>& dumped, std::string_view table)
{
    std::size_t rows = 0;
    for (const std::string& line : dumped)
        rows += line.starts_with(std::string(table) + ":");
    return rows;
}

TEST(FuzzWorld, AfterAnInputAndItsResetTheWorldIsAsANewOne)
{
    kv::fuzz::FuzzWorld used;
    const std::vector<std::string> fresh = dump(used.state.store());
    // Every seed, those that write (an account, a role, a saved option) and those that do not.
    for (const char* name : {"login-role-enter-save", "login", "enter-before-login", "half-a-frame"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> input = seed(name);
        ASSERT_FALSE(input.empty());
        used.play(input);
        used.reset();
        EXPECT_EQ(differences(dump(used.state.store()), fresh), "");
        EXPECT_EQ(used.server->sessionCount(), 0u);
        EXPECT_EQ(used.server->acceptedCount(), 0u);
        EXPECT_EQ(used.server->sessionIdOf("fuzzer"), "");
    }

    // The same input plays alike on the reset world and on a new one: no guard, replayed-login key, count or
    // feature's memory of before changes its course.
    const std::vector<std::uint8_t> input = seed("login-role-enter-save");
    kv::fuzz::FuzzWorld made;
    made.play(input);
    used.play(input);
    const std::vector<std::string> onNew = dump(made.state.store());
    EXPECT_EQ(rowsOf(onNew, "accounts"), 1u);
    EXPECT_EQ(rowsOf(onNew, "players"), 1u) << "the seed makes a role";
    EXPECT_EQ(differences(dump(used.state.store()), onNew), "");
    used.reset();
    made.reset();
}

} // namespace
