// The confirm box and the toast built from their JSON layouts with skins from the generated atlas, drawn on
// headless Mesa and compared with stored images (2/255 per channel). After a deliberate change, regenerate
// and look at them:
//   KV_UPDATE_GOLDEN=1 build/test/tests/ui_tests --gtest_filter='BoxesPixel*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "kit/KitMobileTheme.h"
#include "kit/KitSkinAtlas.h"
#include "kit/Scale9Image.h"
#include "kit/Scale9Textures.h"
#include "platform/gpu/PngWriter.h"
#include "platform/image/Image.h"
#include "scene/display/Stage.h"
#include "scene/textures/Texture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxUI.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"

namespace kv::ui {
namespace {

// The size of both the GPU scene and the stage. The stored images depend on it: matchesGolden
// turns down a picture of another size before it compares any pixel.
constexpr int kWidth = 560;
constexpr int kHeight = 300;

void expectGolden(const platform::PixelBuffer& pixels, const char* name)
{
    // An expectation, not an assertion, so a confirm box that differs does not keep the toast from
    // being compared.
    EXPECT_TRUE(test::matchesGolden(pixels, std::string("ui/") + name));
}

TEST(BoxesPixel, ConfirmBoxAndToastFromTheirJsonLayouts)
{
    test::GpuScene gpu;
    // Declared after the scene and before the window environment. Locals go in reverse order, so
    // the environment goes first, then the run with its engine, and the scene they draw on last.
    kv::test::UiRun caseRun;
    KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
    test::UiClean clean;
    test::TestUiEnvironment uiEnvironment;
    // The layouts have to be in place before create() below builds the windows from them.
    for (const char* layout : {"ConfirmBoxUIMC", "MsgRegisterUI"})
        test::fixtureLayout(layout);
    auto stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x202020);
    auto root = std::make_shared<scene::Sprite>();
    stage->addChild(root);
    {
        // The theme, the atlas and skin live only in this block. The hook and the initializers
        // below capture by reference, so every window must be built and removed before the block
        // closes.
        kit::KitMobileTheme theme(root, false);
        auto atlas = scene::Texture::fromBitmapData(kit::KitSkinAtlas::draw(), false);
        auto skin = [&](std::string_view frameName) {
            // The lookup is dereferenced directly, so the name must be one of the atlas's own
            // frames.
            const scene::Rectangle& frame = kit::KitSkinAtlas::frames().find(frameName)->second;
            scene::Rectangle grid;
            // The middle cell runs from (8, 8) to (16, 16) and is what stretches; the corners
            // around it keep their size when a panel is widened.
            grid.setTo(8, 8, 8, 8);
            return std::make_shared<kit::Scale9Image>(
                std::make_shared<kit::Scale9Textures>(scene::Texture::fromTexture(atlas, &frame), grid));
        };
        // The common skins stand-in: every background a scale-9 panel, every button type the kit's button.
        uiEnvironment.component = [&](const LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
            // Only the two image bases get a panel here; buttons take their skins from the theme
            // initializers below.
            if (child.base != LayoutBase::Scale9Image && child.base != LayoutBase::Image)
                return nullptr;
            // The name decides the frame, and the layout the size, so renaming or resizing a
            // background in the JSON changes the stored image.
            auto panel = skin(child.name == "bg_9s4" ? kit::KitSkinAtlas::BUTTON_DOWN : kit::KitSkinAtlas::BUTTON_UP);
            panel->setWidth(child.width);
            panel->setHeight(child.height);
            return panel;
        };
        // One registration for each button type name. Every call of skin() makes a new image, so
        // no two buttons, and no two states of one button, share a display object.
        for (const char* type : {"redButton", "greenButton"})
            theme.setInitializerForClass<KvButton>(
                [&](KvButton& button) {
                    button.setDefaultSkin(skin(kit::KitSkinAtlas::BUTTON_UP));
                    button.setDownSkin(skin(kit::KitSkinAtlas::BUTTON_DOWN));
                },
                type);
        uiEnvironment.font = "mini";

        auto confirm = KvUIBase::create<ConfirmBoxUI>();
        confirm->txtContent()->setText("CONTINUE?");
        confirm->buttonYes()->setLabel("YES");
        confirm->buttonNo()->setLabel("NO");
        // 560 / 2 = 280 and 300 / 2 = 150: the box's origin goes to the middle of the stage.
        confirm->setX(kWidth / 2);
        confirm->setY(kHeight / 2);
        root->addChild(confirm);
        // Draws the stage as it stands now, so the texts, labels and position have to be set
        // before this.
        expectGolden(stage->drawToBitmapData(false), "confirmBox.png");
        // 0 to -1 covers all children. Without this the confirm box would still be in the toast's
        // picture.
        root->removeChildren(0, -1, true);

        auto toast = KvUIBase::create<MsgRegisterFrameUI>();
        toast->setMsgResgiterText("SAVED");
        toast->setX(kWidth / 2);
        toast->setY(kHeight / 2);
        root->addChild(toast);
        expectGolden(stage->drawToBitmapData(false), "toast.png");
        // Takes the toast off the stage while the theme and the atlas behind its skins are still
        // there.
        root->removeChildren(0, -1, true);
    }
}

} // namespace
} // namespace kv::ui
