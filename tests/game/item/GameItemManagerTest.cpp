/*
 * Loads item tables from JSON text and reads rows back by code. The first case runs over the demo
 * world's real table files, the second over small tables with malformed rows. The rows live in
 * state shared by the whole process, so the fixture winds up the run after each case.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/JSONUtil.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/misc/IconRules.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestSupport.h"

namespace kv::game {
namespace {

class GameItemManagerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        clearIconRules();
        m_run.end();
    }
    // Parses into a document that dies on return, so the rows read later cannot depend on it. A
    // failed ASSERT here leaves only this helper, not the calling test.
    static void add(const std::string& json)
    {
        rapidjson::Document table;
        ASSERT_EQ(base::JSONUtil::parse(table, json), "");
        GameItemManager::addItemConfig(&table);
    }

    test::TestRunContext m_run;
};

// Every table the client loads, as the world serves it: each item's row by its code, icons included.
TEST_F(GameItemManagerTest, TheDemoTablesGiveEveryItemItsRow)
{
    // Walks the manager's own list of table names, so a table added there is loaded here too.
    for (const std::string_view name : GameItemManager::TABLES) {
        std::ifstream in(kv::test::sourceDir() / "demo" / "world" / "content" / name, std::ios::binary);
        add(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    struct Case {
        const char* code;
        const char* icon;
    };
    for (const Case& c :
         {Case{"potionRed", "icon/item.atf#potionRed"}, Case{"swordBronze", "icon/item.atf#swordBronze"},
          Case{"oreIron", "icon/item.atf#oreIron"}, Case{"cardKnight", "icon/item.atf#cardKnight"}}) {
        SCOPED_TRACE(c.code);
        const base::JsonValue* row = GameItemManager::getItemConfig(c.code);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(base::JSONUtil::getStr(row, {"icon"}), c.icon);
    }
    EXPECT_EQ(GameItemManager::getItemConfig("noSuchItem"), nullptr);
}

TEST_F(GameItemManagerTest, ALaterRowReplacesACodeAndOddRowsAreLeftOut)
{
    // Only the first row counts. The others have no code, are not an object, or have an empty
    // code.
    add(R"([{"code":"a","name":"first"},{"name":"no code"},7,{"code":""}])");
    add(R"([{"code":"a","name":"second"}])");
    // A single object in place of an array adds nothing, even with a valid code.
    add(R"({"code":"b"})");
    // A null table is accepted and leaves the rows as they were.
    GameItemManager::addItemConfig(nullptr);
    ASSERT_NE(GameItemManager::getItemConfig("a"), nullptr);
    EXPECT_EQ(base::JSONUtil::getStr(GameItemManager::getItemConfig("a"), {"name"}), "second");
    EXPECT_EQ(GameItemManager::getItemConfig("b"), nullptr);
    EXPECT_EQ(GameItemManager::getItemConfig(""), nullptr);
    GameItemManager::clearAll();
    EXPECT_EQ(GameItemManager::getItemConfig("a"), nullptr);
}

} // namespace
} // namespace kv::game
