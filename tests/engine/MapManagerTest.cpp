#include "engine/map/MapManager.h"

#include <gtest/gtest.h>

#include "engine/basic/KvEng.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

std::int32_t widthOf(const std::shared_ptr<const rapidjson::Document>& config)
{
    return config && config->HasMember("mapWidth") ? (*config)["mapWidth"].GetInt() : -1;
}

// What one engine parsed and was asked for is not the next one's: it reads the configuration again.
TEST(MapManagerTest, TheNextEngineKeepsNothingOfTheLastConfigurations)
{
    test::MapFixture fixture;
    fixture.addMapConfig("m01", R"({"mapWidth":5})");
    EXPECT_EQ(widthOf(MapManager::getMapConfig("m01", true)), 5);
    EXPECT_TRUE(MapManager::mapConfigIsLoaded());

    kv::test::EngineRun::end();
    EXPECT_FALSE(MapManager::mapConfigIsLoaded()) << "nothing was asked for yet";
    fixture.addMapConfig("m01", R"({"mapWidth":7})");
    EXPECT_EQ(widthOf(MapManager::getMapConfig("m01", true)), 7);
    EXPECT_TRUE(MapManager::mapConfigIsLoaded());
    MapManager::clearAll();
    EXPECT_FALSE(MapManager::mapConfigIsLoaded());
}

} // namespace
} // namespace kv::engine
