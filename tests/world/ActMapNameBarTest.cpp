// The level map's name banner on a manual juggler: it slides in over a second, fades over three and leaves.
#include <gtest/gtest.h>

#include <memory>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/map/ActMapManager.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Sprite.h"
#include "scene/filters/BlurFilter.h"
#include "tests/scene/SceneTestSupport.h"
#include "ui/controls/KvTextField.h"
#include "world/ActMapNameBar.h"

namespace kv::world {
namespace {

TEST(ActMapNameBar, SlidesInForASecondFadesForThreeAndLeaves)
{
    test::RecordingScene scene;
    rapidjson::Document table;
    // The banner is given just "L", so the area's name has to come from the area that contains
    // this level map.
    ASSERT_EQ(base::JSONUtil::parse(table, R"({"worldMap":[{"areaCode":"A","areaName":"东原","levelMapList":[
        {"levelMapCode":"L","levelMapName":"小径","actMapList":[]}]}]})"),
              "");
    game::RunContext context;
    game::CampaignModel model({}, 7);
    model.initConfig(&table);
    // Time passes on this juggler only when the case advances it, so each stage of the banner can
    // be checked at a known moment.
    scene::Juggler juggler;
    auto bar = std::make_shared<ActMapNameBar>(model, nullptr, &juggler);
    scene::Sprite screen;
    bar->setAndShowMapName("nowhere", screen, 576, 284);
    EXPECT_EQ(bar->parent(), nullptr) << "an unknown level map shows nothing";
    bar->setAndShowMapName("L", screen, 576, 284);
    ASSERT_EQ(bar->parent(), &screen);
    EXPECT_EQ(bar->areaText()->text(), "东原");
    EXPECT_EQ(bar->levelMapText()->text(), "小径");
    for (const auto* text : {bar->areaText(), bar->levelMapText()})
        EXPECT_TRUE(std::dynamic_pointer_cast<scene::BlurFilter>(text->filter())) << "both names glow";
    // The starting offsets have opposite signs, so the two names come in from opposite sides and
    // meet at 0 after a second.
    EXPECT_DOUBLE_EQ(bar->areaText()->pivotY(), -64);
    EXPECT_DOUBLE_EQ(bar->levelMapText()->pivotY(), 32);
    for (int i = 0; i < 10; ++i)
        juggler.advanceTime(0.1);
    EXPECT_NEAR(bar->areaText()->pivotY(), 0, 1e-9);
    EXPECT_NEAR(bar->levelMapText()->pivotY(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(bar->alpha(), 1);
    // Another 1.5 s is half of the three-second fade. The tolerance of 0.05 is wider than the
    // 0.033 of alpha that one step of 0.1 s takes away.
    for (int i = 0; i < 15; ++i)
        juggler.advanceTime(0.1);
    EXPECT_NEAR(bar->alpha(), 0.5, 0.05);
    EXPECT_EQ(bar->parent(), &screen);
    // Sixteen steps, not fifteen: the total of 4.1 s lies one step past the end of the fade, so
    // rounding in the summed steps cannot leave it unfinished.
    for (int i = 0; i < 16; ++i)
        juggler.advanceTime(0.1);
    EXPECT_EQ(bar->parent(), nullptr) << "faded out, the banner leaves the screen";
    // Shown again, it starts over at full alpha.
    bar->setAndShowMapName("L", screen, 576, 284);
    EXPECT_EQ(bar->parent(), &screen);
    EXPECT_DOUBLE_EQ(bar->alpha(), 1);
    scene::RenderHost::makeCurrentNone();
}

} // namespace
} // namespace kv::world
