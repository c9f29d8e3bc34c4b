// The dialogue band and a speech bubble built from the demo content's layouts and atlases, drawn on headless
// Mesa and compared with stored images (2/255 per channel). After a deliberate change, regenerate and look at
// them:
//   KV_UPDATE_GOLDEN=1 build/test/tests/battle_tests --gtest_filter='PlotPixel*'
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/plot/PlotBubbleDialogUI.h"
#include "battle/plot/PlotDialogUI.h"
#include "battle/plot/PlotPlayer.h"
#include "engine/core/JugglerManager.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Stage.h"
#include "tests/battle/DemoScreenFixture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"

#include <rapidjson/document.h>

namespace kv::battle {
namespace {

constexpr int kWidth = 1152;
constexpr int kHeight = 768;

TEST(PlotPixel, TheDialogueBandAndASpeechBubble)
{
    test::GpuScene gpu;
    kv::test::UiRun caseRun;
    KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
    test::UiClean clean;
    test::UiResources resources;
    ASSERT_TRUE(test::addDemoLayouts({"PlotDialogUIMC", "bubbleDialogUIMC"}));
    for (std::string_view res : {PlotDialogUI::UI_RES, PlotBubbleDialogUI::UI_RES})
        ASSERT_TRUE(test::addDemoAtlas(res));
    engine::JugglerManager::initJuggler();
    // The run's plot player: the heads and pictures draw from its texture cache.
    std::optional<PlotPlayer> plot(std::in_place);
    auto stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x30405A);
    auto root = std::make_shared<scene::Sprite>();
    stage->addChild(root);
    {
        auto dialog = ui::KvUIBase::create<PlotDialogUI>();
        root->addChild(dialog);
        dialog->showDialog(0, "向导艾琳", "小心，史莱姆冲过来了！", "");
        EXPECT_TRUE(test::matchesGolden(stage->drawToBitmapData(false), "battle/plotDialog.png"));
        root->removeChildren(0, -1, true);

        auto bubbles = ui::KvUIBase::create<PlotBubbleDialogUI>();
        root->addChild(bubbles);
        rapidjson::Document config;
        config.Parse(R"({"bubbleType":1,"speaker":"史莱姆","dialog":"咕噜！不许过来！","autoClear":true})");
        ASSERT_TRUE(bubbles->showBubbleDialog(&config, 576, 300));
        engine::JugglerManager::plotJuggler()->advanceTime(0.6);
        EXPECT_TRUE(test::matchesGolden(stage->drawToBitmapData(false), "battle/plotBubble.png"));
        root->removeChildren(0, -1, true);
    }
    plot.reset();
}

} // namespace
} // namespace kv::battle
