// A scroll container drawn on headless Mesa, compared with a stored image (2/255 per channel).
// After a deliberate change, regenerate and look at it:
//   KV_UPDATE_GOLDEN=1 build/test/tests/kit_tests --gtest_filter='KitScrollPixel*'
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/Button.h"
#include "kit/KitMobileTheme.h"
#include "kit/ScrollContainer.h"
#include "kit/VerticalLayout.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::kit {
namespace {

TEST(KitScrollPixel, TenLabelledRowsScrolledHalfARowAndClipped)
{
    test::GpuScene gpu;
    kv::test::BaseRun caseRun;
    KV_OPEN_GPU_OR_SKIP(gpu, 200, 120);
    auto stage = std::make_shared<scene::Stage>(200, 120, 0x202020);
    auto root = std::make_shared<scene::Sprite>();
    stage->addChild(root);
    {
        KitMobileTheme theme(root, false);
        auto container = std::make_shared<ScrollContainer>();
        auto layout = std::make_shared<VerticalLayout>();
        layout->setGap(2);
        container->setLayout(layout);
        container->setSize(160, 100);
        container->setX(20);
        container->setY(10);
        root->addChild(container);
        for (int i = 0; i < 10; ++i) {
            auto row = std::make_shared<Button>();
            row->setLabel("Row " + std::to_string(i));
            row->setSize(160, 24);
            container->addContent(row);
        }
        container->scrollToPosition(0, 13); // half of a 26-point row
        EXPECT_TRUE(test::matchesGolden(stage->drawToBitmapData(false), "kit/scroll_container_rows.png"));
        root->removeChildren(0, -1, true);
    }
}

} // namespace
} // namespace kv::kit
