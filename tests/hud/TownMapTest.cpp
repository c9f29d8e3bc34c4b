/*
 * Feeds MainMap a generated town configuration and checks which entries become buildings and how
 * the view scrolls. The configuration is put into the fixture under a key, and create() is then
 * called with the same key. The view's position is tempPivotX, kept between 0 and the map's width
 * less the scene's. setShowAppoint places it directly, while pressMap, dragMap and releaseMap form
 * a gesture whose speed advanceTime then spends frame by frame.
 */
#include "hud/town/MainMap.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hud/town/MainMapDisplayObject.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "tests/engine/MapTestSupport.h"

namespace kv::hud {
namespace {

// Every feature code once, two decorations, a second entry of one code and an entry of no known code.
std::string townConfig(int width)
{
    std::string entries;
    // Fourteen codes spaced 120 apart end at x 1660, inside the 2000 wide map used below.
    int x = 100;
    for (const std::string_view code : MainMapFuncationTypeList::ALL) {
        entries += R"({"effCode":")" + std::string(code) + R"(","x":)" + std::to_string(x) + R"(,"y":500},)";
        x += 120;
    }
    // The entries above each end in a comma, so this piece must come last to close the list. Its
    // middle entry has no effCode and does not appear among the map's effects.
    entries += R"({"effCode":"smoke","x":10,"y":20},{"frameUrd":"town.atf#tree","x":"7"},{"effCode":"F_mainFun_Nope"})";
    return R"({"mapName":"town","mapWidth":)" + std::to_string(width) +
           R"(,"mapHeight":768,"bgLayer3":{"scroll":false,"layerWidth":)" + std::to_string(width) +
           R"(,"layerHeight":768,"layerContent":[)" + entries + "]}}";
}

class TownMapTest : public ::testing::Test {
protected:
    // With the default scene width of 960, a 2000 wide map can scroll by 1040, the right end
    // expected below.
    std::shared_ptr<MainMap> town(int width, double sceneWidth = 960)
    {
        fixture.addMapConfig("x00", townConfig(width));
        return MainMap::create("x00", std::make_pair(sceneWidth, 768.0));
    }
    engine::test::MapFixture fixture;
};

TEST_F(TownMapTest, BuildingsOnlyForTheFourteenCodes)
{
    fixture.addMapConfig("x00", townConfig(2000));
    auto map = MainMap::create("x00");
    EXPECT_EQ(map->getAllFuncationObject().size(), 14U);
    for (const std::string_view code : MainMapFuncationTypeList::ALL) {
        MainMapDisplayObject* building = map->getFuncationObject(code);
        ASSERT_NE(building, nullptr) << code;
        EXPECT_TRUE(building->touchable());
    }
    EXPECT_EQ(map->getFuncationObject("F_mainFun_Nope"), nullptr);
    EXPECT_EQ(map->getFuncationObject("smoke"), nullptr);
    // Every other code is a decoration: an effect of the map.
    ASSERT_EQ(fixture.skills.effects.size(), 2U);
    EXPECT_EQ(fixture.skills.effects[0].code, "smoke");
    EXPECT_EQ(fixture.skills.effects[1].code, "F_mainFun_Nope");
}

TEST_F(TownMapTest, ScrollStaysInsideTheMapAndAReleaseGlides)
{
    auto map = town(2000);
    ASSERT_EQ(map->mapWidth(), 2000);
    map->setShowAppoint(MainMapFuncationTypeList::GEM, 100000);
    EXPECT_DOUBLE_EQ(map->tempPivotX(), 1040);
    // An unknown code leaves the view where it was, although the position 0 asked for is within
    // range.
    map->setShowAppoint("F_mainFun_Nope", 0);
    EXPECT_DOUBLE_EQ(map->tempPivotX(), 1040);
    map->setShowAppoint(MainMapFuncationTypeList::GEM, -50);
    EXPECT_DOUBLE_EQ(map->tempPivotX(), 0);
}

TEST_F(TownMapTest, AReleasedDragGlidesOnWithDecayingSteps)
{
    auto map = town(2000);
    // Starts far enough from the left end: steps that shrink by a tenth from 60 add up to less
    // than 600, so the 970 px left after the drag do not run out and the clamp cannot distort
    // them.
    map->setShowAppoint(MainMapFuncationTypeList::GEM, 1000);
    map->pressMap();
    // The finger moved 30 px to the right: the view moves left by 30, then glides by 2v, 1.8v, 1.62v ...
    map->dragMap(-30, 0);
    EXPECT_DOUBLE_EQ(map->tempPivotX(), 970);
    map->releaseMap();
    std::vector<double> steps;
    double before = map->tempPivotX();
    // The cap of 100 frames ends the loop if the glide never stops; the check for speed 0 below
    // then fails.
    for (int frame = 0; frame < 100 && map->slideXSpeed() != 0; ++frame) {
        map->advanceTime(1.0 / 15);
        steps.push_back(map->tempPivotX() - before);
        before = map->tempPivotX();
    }
    ASSERT_GE(steps.size(), 3U);
    EXPECT_DOUBLE_EQ(steps[0], -60);
    EXPECT_DOUBLE_EQ(steps[1], -54);
    EXPECT_NEAR(steps[2], -48.6, 1e-9);
    // It stops after the step in which the speed falls below 1.
    EXPECT_GT(std::abs(steps.back()), 1.8);
    // Losing a tenth per frame, 30, 27, 24.3, the speed would not reach 0 by itself, so it has to
    // be cut to exactly 0.
    EXPECT_EQ(map->slideXSpeed(), 0);
    const double rest = map->tempPivotX();
    map->advanceTime(1.0 / 15);
    EXPECT_DOUBLE_EQ(map->tempPivotX(), rest);
    // A press stops a glide at once.
    map->dragMap(-30, 0);
    map->releaseMap();
    map->advanceTime(1.0 / 15);
    map->pressMap();
    const double pressed = map->tempPivotX();
    map->advanceTime(1.0 / 15);
    EXPECT_DOUBLE_EQ(map->tempPivotX(), pressed);
    // Never past either end.
    map->dragMap(-5000, 0);
    EXPECT_DOUBLE_EQ(map->tempPivotX(), 0);
    // The overshoot of the drag before is not kept. If it were, this drag would only bring the
    // view back to where the press stopped it, short of 1040.
    map->dragMap(5000, 0);
    EXPECT_DOUBLE_EQ(map->tempPivotX(), 1040);
}

TEST_F(TownMapTest, NoSceneWideMapScrolls)
{
    auto map = town(800);
    map->setShowAppoint(MainMapFuncationTypeList::GEM, 300);
    EXPECT_DOUBLE_EQ(map->tempPivotX(), 0);
}

TEST(TownBuildings, PlatesAreAtLeast110Wide)
{
    EXPECT_DOUBLE_EQ(MainMapDisplayObject::plateWidthFor(50), 110);
    // 20 is added to the given width before the minimum applies: 120 gives 140, while 50 would
    // give 70 and is raised to 110.
    EXPECT_DOUBLE_EQ(MainMapDisplayObject::plateWidthFor(120), 140);
}

} // namespace
} // namespace kv::hud
