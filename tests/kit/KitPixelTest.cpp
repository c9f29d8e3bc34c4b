// Stretched skins and the default theme drawn on headless Mesa, compared with stored images (2/255 per channel).
// After a deliberate change, regenerate and look at them:
//   KV_UPDATE_GOLDEN=1 build/test/tests/kit_tests --gtest_filter='KitPixel*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "kit/Button.h"
#include "kit/KitMobileTheme.h"
#include "kit/KitSkinAtlas.h"
#include "kit/ProgressBar.h"
#include "kit/Scale3Image.h"
#include "kit/Scale9Image.h"
#include "kit/ToggleButton.h"
#include "platform/gpu/PngWriter.h"
#include "platform/image/Image.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/textures/Texture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"

namespace kv::kit {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 120;

// Callers pass the bare image name; the folder and extension are added here.
void expectGolden(scene::Stage& stage, const std::string& name)
{
    EXPECT_TRUE(test::matchesGolden(stage.drawToBitmapData(false), "kit/" + name + ".png"));
}

// Draws two nine-part images from one atlas region, one far larger than the other, and a
// three-part image from another region.
TEST(KitPixel, StretchedScale9AndScale3Skins)
{
    test::GpuScene gpu;
    // The GPU scene is opened before the stage and the atlas texture are created, and the test is
    // skipped if it cannot be opened.
    KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
    auto stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x202020);
    auto atlas = scene::Texture::fromBitmapData(KitSkinAtlas::draw(), false);
    const auto& frames = KitSkinAtlas::frames();
    // The iterator is dereferenced without comparing it to end(), so both names must be present in
    // the frame map. The references stay bound to entries of that map.
    const scene::Rectangle& up = frames.find(KitSkinAtlas::BUTTON_UP)->second;
    const scene::Rectangle& fill = frames.find(KitSkinAtlas::PROGRESS_FILL)->second;
    scene::Rectangle grid;
    // The centre cell starts at 8, 8 and is 8 by 8, so the cuts fall at 8 and 16 on both axes.
    grid.setTo(8, 8, 8, 8);
    auto nine =
        std::make_shared<Scale9Image>(std::make_shared<Scale9Textures>(scene::Texture::fromTexture(atlas, &up), grid));
    // This image covers x 10 to 190 and y 10 to 70. The small one starts at y 80, so the two never
    // overlap.
    nine->setX(10);
    nine->setY(10);
    nine->setWidth(180);
    nine->setHeight(60);
    stage->addChild(nine);
    auto small =
        std::make_shared<Scale9Image>(std::make_shared<Scale9Textures>(scene::Texture::fromTexture(atlas, &up), grid));
    small->setX(10);
    small->setY(80);
    // A narrow case: the left column alone is 8 wide in the source, which would leave 4 of these
    // 12 units for the rest.
    small->setWidth(12);
    small->setHeight(30);
    stage->addChild(small);
    auto three = std::make_shared<Scale3Image>(
        std::make_shared<Scale3Textures>(scene::Texture::fromTexture(atlas, &fill), 4, 16), 2);
    three->setX(30);
    three->setY(85);
    // Only the width is set, so the height is left to the image itself.
    three->setWidth(160);
    stage->addChild(three);

    expectGolden(*stage, "scale9_scale3");
}

// Covers a plain button, a disabled one, a selected toggle and a partly filled bar in a single
// picture.
TEST(KitPixel, DefaultThemeButtonsAndProgressBar)
{
    test::GpuScene gpu;
    kv::test::BaseRun caseRun;
    KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
    auto stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x202020);
    auto root = std::make_shared<scene::Sprite>();
    stage->addChild(root);
    {
        // The theme must exist before the controls are added below, or they would be drawn without
        // its skins. The inner block also ends its life before the root and stage go.
        KitMobileTheme theme(root, false);
        auto plain = std::make_shared<Button>();
        plain->setLabel("OK");
        plain->setX(8);
        plain->setY(8);
        auto disabled = std::make_shared<Button>();
        disabled->setLabel("Off");
        disabled->setIsEnabled(false);
        disabled->setX(104);
        disabled->setY(8);
        auto toggle = std::make_shared<ToggleButton>();
        toggle->setLabel("Tab");
        toggle->setIsSelected(true);
        toggle->setX(8);
        toggle->setY(60);
        auto bar = std::make_shared<ProgressBar>();
        bar->setValue(0.6);
        // From x = 104 the bar ends at 192, leaving the same margin of 8 on the right as the left
        // column has.
        bar->setWidth(88);
        bar->setX(104);
        bar->setY(76);
        for (const auto& control : std::initializer_list<std::shared_ptr<Control>>{plain, disabled, toggle, bar})
            root->addChild(control);
        expectGolden(*stage, "theme_controls");
        // Runs after the picture is taken and while the theme is still alive.
        root->removeChildren(0, -1, true);
    }
}

} // namespace
} // namespace kv::kit
