// Character creation drawn from its JSON layout on headless Mesa without its atlas or the common skins (the
// plain stand-ins show), at half the design size, and compared with a stored image (2/255 per channel). After
// a deliberate change, or once the skins exist, regenerate and look at it:
//   KV_UPDATE_GOLDEN=1 build/test/tests/game_tests --gtest_filter='CreateRolePixel*'
#include <gtest/gtest.h>

#include "engine/basic/KvEng.h"
#include "game/createrole/CreateRoleUI.h"
#include "kit/TextInput.h"
#include "scene/display/Stage.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {
namespace {

constexpr int kWidth = 576;
constexpr int kHeight = 384;

TEST(CreateRolePixel, CharacterCreationWithoutSkins)
{
    test::GpuScene gpu;
    KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
    kv::test::UiRun caseRun;
    test::UiClean clean;
    ui::LayoutLibrary::add(CreateRoleUI::LAYOUT, test::readFixture("game/layout/CreateRoleUIMC.json"));
    auto stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x000000);
    auto window = ui::KvUIBase::create<CreateRoleUI>();
    ASSERT_TRUE(window->txtName() && window->buttonName() && window->buttonRegister());
    window->setNameText("Alice01");
    window->setScaleX(0.5);
    window->setScaleY(0.5);
    stage->addChild(window);
    EXPECT_TRUE(test::matchesGolden(stage->drawToBitmapData(false), "game/createRole.png"));
    window->destory();
    stage->removeChildren(0, -1, true);
}

} // namespace
} // namespace kv::game
