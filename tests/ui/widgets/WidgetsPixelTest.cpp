// The common list and the image progress bars drawn with the demo content's common atlas on headless Mesa and
// compared with stored images (2/255 per channel). After a deliberate change, regenerate and look at them:
//   KV_UPDATE_GOLDEN=1 build/test/tests/ui_tests --gtest_filter='WidgetsPixel*'
#include <gtest/gtest.h>
#include <optional>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvProgressBar.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvListBar.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::ui {
namespace {

using CCM = CommonComponentManager;

// Registers an atlas of the demo content under its resource name, the image as bytes and the frame
// list beside it as the same name plus ".xml". A file that cannot be read comes out empty and
// fails with its path. The return type has to stay void, as ASSERT macros return without a value.
void addDemoAtlas(std::string_view res)
{
    const auto path = test::sourceDir() / "demo" / "world" / "content" / res;
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(text.empty()) << path;
    test::UiResources::add(std::string(res), std::make_shared<base::Bytes>(text.begin(), text.end()));
    std::ifstream xml(path.string() + ".xml", std::ios::binary);
    test::UiResources::add(std::string(res) + ".xml", std::string{std::istreambuf_iterator<char>(xml), {}});
}

class WidgetsPixel : public ::testing::Test {
protected:
    // Called by the cases and not from SetUp, because the stage size differs per case and a
    // machine without a usable GPU must lead to a skip. When it returns false, skipReason is set,
    // and stage and skins are still empty.
    bool open(int width, int height)
    {
        std::string reason;
        if (!gpu.open(width, height, reason)) {
            skipReason = reason;
            return false;
        }
        // Both atlases are registered before they are held, and held before the skins are built.
        addDemoAtlas(CCM::UI_RES);
        addDemoAtlas(CCM::UI_RES_2X);
        // Held for the run, as the client's common setup holds them: nothing else counts them here.
        UITextureCache::holdAtlas(CCM::UI_RES);
        UITextureCache::holdAtlas(CCM::UI_RES_2X);
        skins.emplace();
        stage = std::make_shared<scene::Stage>(width, height, 0x181818);
        return true;
    }
    void TearDown() override
    {
        // The stage is null when open() failed. Otherwise its widgets are removed before the skins
        // are dropped.
        if (stage)
            stage->removeChildren(0, -1, true);
        skins.reset();
    }

    // First member, so destroyed last: the stage and the resources below go while the GPU scene is
    // still there.
    test::GpuScene gpu;
    test::UiClean clean;
    test::UiResources resources;
    std::shared_ptr<scene::Stage> stage;
    std::optional<CommonSkins> skins;
    std::string skipReason;
};

// A macro because FAIL and GTEST_SKIP return from the function they stand in; inside a helper they
// would end the helper and let the case run on. With KV_REQUIRE_GPU set the skip becomes a
// failure, so a machine meant to draw cannot pass by skipping.
#define OPEN_OR_SKIP(w, h)                                                                                             \
    if (!open(w, h)) {                                                                                                 \
        if (std::getenv("KV_REQUIRE_GPU"))                                                                             \
            FAIL() << skipReason;                                                                                      \
        GTEST_SKIP() << skipReason;                                                                                    \
    }

// A row of the list: a tab skin (pressed skin when selected), an icon in its slot and a label.
std::shared_ptr<KvListBar> iconRow(int i)
{
    auto row = std::make_shared<KvListBar>(CommonAtlas::getCommonTexture("tabButton"),
                                           CommonAtlas::getCommonTexture("tabButton_down"));
    auto slot = CommonAtlas::getCommonImage("iconBag");
    slot->setWidth(48);
    slot->setHeight(48);
    slot->setX(76);
    slot->setY(4);
    row->addChild(slot);
    auto icon = CommonAtlas::getCommonImage(i % 2 == 0 ? "bigYellowStar" : "prompt");
    // Centres the icon in the 40 by 40 area that lies 4 inside the 48 by 48 slot. An icon 20 wide
    // lands at 80 + 10 = 90.
    icon->setX(80 + (40 - icon->width()) / 2);
    icon->setY(8 + (40 - icon->height()) / 2);
    row->addChild(icon);
    auto label = std::make_shared<scene::TextField>(90, 20, "ROW " + std::to_string(i), "mini", 10, 0xFFFFFF);
    label->setHAlign("left");
    label->setX(132);
    label->setY(18);
    row->addChild(label);
    return row;
}

TEST_F(WidgetsPixel, AListOfTenIconRowsScrolledHalfARow)
{
    // Comes first because the rows take their textures from the atlases that open() registers.
    OPEN_OR_SKIP(260, 200);
    LayoutSettings settings;
    settings.gap = 4;
    auto list = std::make_shared<KvCommonList>(nullptr, 230, 170, settings);
    for (int i = 0; i < 10; ++i)
        list->addItem(iconRow(i));
    list->setX(15);
    list->setY(15);
    stage->addChild(list);
    list->setSelectBar(2);
    // Lays the rows out now, before the scroll. Ten rows of 56 with nine gaps of 4 are 596 high
    // against a view of 170, so a scroll of 30 stays far from the end.
    list->validate();
    list->scrollToPosition(NAN, 30); // rows are 56 high and 4 apart: half a row
    EXPECT_EQ(list->viewPort()->y(), -30);
    EXPECT_TRUE(test::matchesGolden(stage->drawToBitmapData(false), "ui/widgetsList.png"));
}

LayoutChild barPlaceholder(std::string_view type, double width, double height,
                           std::map<std::string, ParamValue, std::less<>> params = {})
{
    // The type doubles as the placeholder's name.
    return test::progressBarPlaceholder(std::string(type), type, width, height, std::move(params));
}

TEST_F(WidgetsPixel, TheThreeBarLooks)
{
    OPEN_OR_SKIP(340, 150);
    auto normal = std::make_shared<KvProgressBar>("normalBar", barPlaceholder("normalBar", 300, 30));
    normal->setProgress(60);
    auto grid = std::make_shared<KvProgressBar>("gridBar", barPlaceholder("gridBar", 300, 24));
    grid->setGridProgress(6);
    // Multiplying by 1.0 turns the colour into a double, the same kind of parameter value as
    // bright.
    auto color = std::make_shared<KvProgressBar>(
        "colorBar", barPlaceholder("colorBar", 300, 24, {{"color", 0x33CC66 * 1.0}, {"bright", 0.2}}));
    color->setProgress(45);
    // The bars start at 15, 60 and 105; the last is 24 high and ends at 129, inside the stage's
    // 150.
    double y = 15;
    for (const auto& bar : {normal, grid, color}) {
        bar->setX(20);
        bar->setY(y);
        stage->addChild(bar);
        y += 45;
    }
    EXPECT_TRUE(test::matchesGolden(stage->drawToBitmapData(false), "ui/widgetsBars.png"));
}

} // namespace
} // namespace kv::ui
