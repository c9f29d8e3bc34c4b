/*
 * Checks what KitMobileTheme does to controls added under its root: sizes scaled by density, skins
 * per kind and name, and batching of the drawn result. Each test builds the theme first and adds
 * controls afterwards, so that styling happens during addChild. Some values can be read at once,
 * while measured ones need validate() or a frame first.
 */
#include <gtest/gtest.h>

#include "kit/Button.h"
#include "kit/KitMobileTheme.h"
#include "kit/ProgressBar.h"
#include "kit/Scale9Image.h"
#include "kit/TextFieldTextRenderer.h"
#include "kit/ToggleButton.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "tests/kit/KitTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::kit {
namespace {

// The root hangs on the stage before any theme is built, so controls added to it are drawn by
// kit.frame().
class KitMobileThemeTest : public ::testing::Test {
protected:
    KitMobileThemeTest() { kit.stage->addChild(root); }

    test::KitScene kit;
    kv::test::BaseRun m_run;
    std::shared_ptr<scene::Sprite> root = std::make_shared<scene::Sprite>();
};

TEST_F(KitMobileThemeTest, ScalingToScreenDensityIsASwitch)
{
    struct Case {
        bool scaleToDPI;
        double density;
        double scale;
    };
    // With the switch off, density 2 is ignored and the scale stays 1. With it on at 1.5, the
    // minimum height is 44 * 1.5 = 66 and the left padding 16 * 1.5 = 24.
    const Case cases[] = {{false, 2, 1}, {true, 2, 2}, {true, 1.5, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.density);
        KitMobileTheme theme(root, c.scaleToDPI, c.density);
        EXPECT_EQ(theme.scale(), c.scale);
        auto button = std::make_shared<Button>();
        root->addChild(button);
        EXPECT_EQ(button->minHeight(), 44 * c.scale);
        EXPECT_EQ(button->paddingLeft(), 16 * c.scale);
        auto* skin = dynamic_cast<Scale9Image*>(button->defaultSkin().get());
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->textureScale(), c.scale);
        // Empties the root while this iteration's theme still exists, so the next theme does not
        // start with an old button.
        root->removeChildren(0, -1, true);
    }
}

TEST_F(KitMobileThemeTest, StylesEachKindAndTheTabName)
{
    KitMobileTheme theme(root, false);
    auto button = std::make_shared<Button>();
    auto tab = std::make_shared<Button>();
    tab->nameList().add(KitMobileTheme::TAB_STYLE_NAME);
    auto toggle = std::make_shared<ToggleButton>();
    auto bar = std::make_shared<ProgressBar>();
    // The element type is spelled out because a braced list of different shared_ptr types cannot
    // be deduced.
    for (const auto& control : std::initializer_list<std::shared_ptr<Control>>{button, tab, toggle, bar})
        root->addChild(control);
    EXPECT_NE(button->downSkin(), nullptr);
    EXPECT_NE(button->disabledSkin(), nullptr);
    EXPECT_EQ(button->defaultSelectedSkin(), nullptr);
    EXPECT_NE(tab->defaultSelectedSkin(), nullptr);
    EXPECT_EQ(tab->minWidth(), 88);
    EXPECT_NE(toggle->defaultSelectedSkin(), nullptr);
    EXPECT_NE(bar->backgroundSkin(), nullptr);
    // The width is measured during validation, so it is read only after this call.
    bar->validate();
    EXPECT_EQ(bar->actualWidth(), 200);
    EXPECT_EQ(theme.popUps().root(), root);
}

TEST_F(KitMobileThemeTest, DefaultButtonsWithLabelsDrawInOneCall)
{
    KitMobileTheme theme(root, false);
    for (int i = 0; i < 12; ++i) {
        auto button = std::make_shared<Button>();
        button->setLabel("Button " + std::to_string(i));
        // Four columns by three rows: i = 5 lands at x = 200, y = 80, and the last button at x =
        // 600, y = 160.
        button->setX((i % 4) * 200);
        button->setY((i / 4) * 80);
        root->addChild(button);
    }
    // The frame must come before the checks below, which read the label renderer and the measured
    // width it produces.
    EXPECT_EQ(kit.frame(), 1);
    // The static_cast holds because the loop adds nothing but Button objects.
    auto* first = static_cast<Button*>(root->getChildAt(0));
    ASSERT_NE(first->labelTextRenderer(), nullptr);
    EXPECT_FALSE(first->labelTextRenderer()->textField()->isRenderedText()) << "the atlas's pixel font";
    EXPECT_GE(first->actualWidth(), 66);
}

} // namespace
} // namespace kv::kit
