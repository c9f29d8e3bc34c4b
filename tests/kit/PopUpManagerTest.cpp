/*
 * Puts pop-ups on a layer that also holds a button, and reads the result from the layer's children
 * and from how often the button was triggered. The fixture makes the layer the manager's root
 * before a test body starts, so tests need no set-up of their own. Touches go through a
 * TouchProcessor on the same stage, and a count that stays put after a tap shows that something
 * above the button took the touch.
 */
#include <gtest/gtest.h>

#include "kit/Button.h"
#include "kit/KitEventType.h"
#include "kit/PopUpManager.h"
#include "scene/display/Sprite.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "tests/kit/KitTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::kit {
namespace {

using scene::TouchPhase;

class PopUpManagerTest : public ::testing::Test {
protected:
    PopUpManagerTest()
    {
        kit.stage->addChild(layer);
        popUps.setRoot(layer);
        // The 10 x 10 overlay is far smaller than the stage on purpose: the size checks can hold
        // only if the manager resizes it.
        popUps.setOverlayFactory([this] {
            ++overlaysMade;
            return test::skin(0x000000, 10, 10);
        });
        below->setSize(200, 100);
        layer->addChild(below);
        below->addEventListener(KitEventType::TRIGGERED, [this] { ++belowTriggered; });
    }

    // Both phases are queued before one advance of 1/60 s, so a whole tap is handled in a single
    // step.
    void tap(double x, double y)
    {
        processor.enqueue(1, TouchPhase::BEGAN, x, y);
        processor.enqueue(1, TouchPhase::ENDED, x, y);
        processor.advanceTime(1.0 / 60);
    }

    test::KitScene kit;
    kv::test::BaseRun m_run;
    PopUpManager popUps;
    // Declared after the kit because it takes the kit's stage as a raw pointer; members are
    // destroyed in reverse order, so it also goes before the stage.
    scene::TouchProcessor processor{kit.stage.get()};
    std::shared_ptr<scene::Sprite> layer = std::make_shared<scene::Sprite>();
    std::shared_ptr<Button> below = std::make_shared<Button>();
    std::shared_ptr<scene::Quad> popUp = test::skin(0xFFFFFF, 300, 200);
    int overlaysMade = 0;
    int belowTriggered = 0;
};

TEST_F(PopUpManagerTest, AModalPopUpSitsCentredOverTheFactorysOverlayWhichBlocksTouchesBelow)
{
    tap(50, 50);
    ASSERT_EQ(belowTriggered, 1) << "the button works before the pop-up";

    popUps.addPopUp(popUp);
    EXPECT_EQ(overlaysMade, 1);
    scene::DisplayObject* overlay = popUps.overlayOf(popUp.get());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parent(), layer.get());
    EXPECT_EQ(layer->getChildIndex(overlay) + 1, layer->getChildIndex(popUp.get())) << "right below the pop-up";
    EXPECT_EQ(overlay->width(), test::KitScene::kWidth) << "covers the stage";
    EXPECT_EQ(overlay->height(), test::KitScene::kHeight);
    // On the 960 x 640 stage the 300 x 200 pop-up lands at (330, 220).
    EXPECT_EQ(popUp->x(), (960 - 300) / 2);
    EXPECT_EQ(popUp->y(), (640 - 200) / 2);
    EXPECT_TRUE(popUps.isTopLevelPopUp(popUp.get()));

    tap(50, 50);
    EXPECT_EQ(belowTriggered, 1) << "the overlay takes the touch";

    popUps.removePopUp(popUp.get());
    EXPECT_EQ(popUp->parent(), nullptr);
    EXPECT_EQ(layer->numChildren(), 1) << "the overlay went with it";
    EXPECT_FALSE(popUps.isPopUp(popUp.get()));
    tap(50, 50);
    EXPECT_EQ(belowTriggered, 2);
}

TEST_F(PopUpManagerTest, ANonModalPopUpHasNoOverlayAndTakingItOffTheListCleansUp)
{
    // With both flags false no overlay is made and the pop-up stays at x 0, where its 300 x 200
    // area hides the 200 x 100 button.
    popUps.addPopUp(popUp, false, false);
    EXPECT_EQ(overlaysMade, 0);
    EXPECT_EQ(popUp->x(), 0);
    tap(50, 50);
    EXPECT_EQ(belowTriggered, 0) << "the pop-up itself covers the button";
    // This point lies below both the pop-up and the button.
    tap(50, 450);
    EXPECT_EQ(belowTriggered, 0);

    auto second = test::skin(0xFF0000, 50, 50);
    popUps.addPopUp(second);
    // Removed through the display list, not the manager, which must still forget the pop-up and
    // take its overlay away: four children become two.
    second->removeFromParent();
    EXPECT_FALSE(popUps.isPopUp(second.get()));
    EXPECT_EQ(layer->numChildren(), 2) << "button and the first pop-up only";
}

TEST_F(PopUpManagerTest, AControlIsCentredByItsLaidOutSize)
{
    auto dialog = std::make_shared<Button>();
    dialog->setDefaultSkin(test::skin(0x808080, 120, 80)); // measured, never sized by hand
    popUps.addPopUp(dialog);
    EXPECT_EQ(dialog->x(), (960 - 120) / 2);
    EXPECT_EQ(dialog->y(), (640 - 80) / 2);
}

// The next run finds neither the last run's pop-ups nor their overlays: they go with their manager.
TEST_F(PopUpManagerTest, ThePopUpsEndWithTheirManager)
{
    {
        PopUpManager run;
        run.setRoot(layer);
        // This manager was given no overlay factory, yet an overlay is still counted below.
        run.addPopUp(popUp);
        ASSERT_EQ(run.numPopUps(), 1u);
        ASSERT_EQ(layer->numChildren(), 3) << "below, the overlay, the pop-up";
    }
    // The fixture's own pointer keeps the pop-up alive, so its missing parent can be checked after
    // the manager has gone.
    EXPECT_EQ(popUp->parent(), nullptr);
    EXPECT_EQ(layer->numChildren(), 1) << "the overlay went too";
    EXPECT_EQ(popUps.numPopUps(), 0u) << "another manager shows none of them";
}

TEST_F(PopUpManagerTest, WithoutARootNothingIsAdded)
{
    popUps.setRoot(nullptr);
    EXPECT_EQ(popUps.addPopUp(popUp), nullptr);
    EXPECT_EQ(popUps.numPopUps(), 0u);
}

} // namespace
} // namespace kv::kit
