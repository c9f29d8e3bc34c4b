// A window built from a JSON layout and a generated atlas, drawn on headless Mesa and compared with a stored
// image (2/255 per channel). After a deliberate change, regenerate and look at it:
//   KV_UPDATE_GOLDEN=1 build/test/tests/ui_tests --gtest_filter='UiPixel*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "kit/Button.h"
#include "kit/KitMobileTheme.h"
#include "kit/KitSkinAtlas.h"
#include "kit/Scale9Image.h"
#include "platform/gpu/PngWriter.h"
#include "platform/image/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene/textures/Texture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/KvButton.h"

namespace kv::ui {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

class DialogWindow : public KvUIBase {
public:
    DialogWindow()
        : KvUIBase(LayoutLibrary::get("DialogUIMC"))
    {
        member("btnOk", btnOk);
    }
    std::shared_ptr<kit::Button> btnOk;
};

TEST(UiPixel, DialogFromAJsonLayout)
{
    test::GpuScene gpu;
    kv::test::UiRun caseRun;
    KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
    test::UiClean clean;
    test::TestUiEnvironment uiEnvironment;
    test::fixtureLayout("DialogUIMC");
    auto stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x202020);
    auto root = std::make_shared<scene::Sprite>();
    stage->addChild(root);
    {
        kit::KitMobileTheme theme(root, false);
        // The common skins stand-in: scale-9 panels from the generated atlas.
        auto atlas = scene::Texture::fromBitmapData(kit::KitSkinAtlas::draw(), false);
        const scene::Rectangle& up = kit::KitSkinAtlas::frames().find(kit::KitSkinAtlas::BUTTON_UP)->second;
        uiEnvironment.component = [&](const LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
            if (child.base != LayoutBase::Scale9Image)
                return nullptr;
            scene::Rectangle grid;
            grid.setTo(8, 8, 8, 8);
            auto panel = std::make_shared<kit::Scale9Image>(
                std::make_shared<kit::Scale9Textures>(scene::Texture::fromTexture(atlas, &up), grid));
            panel->setWidth(child.width);
            panel->setHeight(child.height);
            return panel;
        };
        // The text input stand-in shows the background the conversion made for it.
        uiEnvironment.kit.textInput = [](const KitControlFactories::Input& input) {
            auto box = std::make_shared<scene::Sprite>();
            box->addChild(input.background);
            return box;
        };
        // The common skins stand-in for the themed button: registered by kind and style name, as the theme
        // styles by exact kind.
        const scene::Rectangle& down = kit::KitSkinAtlas::frames().find(kit::KitSkinAtlas::BUTTON_DOWN)->second;
        auto skin = [&](const scene::Rectangle& frame) {
            scene::Rectangle grid;
            grid.setTo(8, 8, 8, 8);
            return std::make_shared<kit::Scale9Image>(
                std::make_shared<kit::Scale9Textures>(scene::Texture::fromTexture(atlas, &frame), grid));
        };
        theme.setInitializerForClass<KvButton>(
            [&](KvButton& button) {
                button.setDefaultSkin(skin(up));
                button.setDownSkin(skin(down));
            },
            "greenButton");
        uiEnvironment.font = "mini";
        auto window = KvUIBase::create<DialogWindow>();
        ASSERT_TRUE(window->btnOk);
        window->setX(10);
        window->setY(10);
        root->addChild(window);

        EXPECT_TRUE(test::matchesGolden(stage->drawToBitmapData(false), "ui/dialog.png"));
        root->removeChildren(0, -1, true);
    }
}

} // namespace
} // namespace kv::ui
