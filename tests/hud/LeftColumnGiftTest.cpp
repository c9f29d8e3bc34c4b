// The left column's gift button over the demo world's layouts: the dialog always opens for a gift code.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/misc/ChangeCDKeyUI.h"
#include "hud/left/LeftUI.h"
#include "scene/display/Sprite.h"
#include "scene_events/Event.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/controls/KvButton.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::hud {
namespace {

TEST(LeftColumnGift, TheGiftButtonOpensTheDialogForAGiftCodeWhateverModeItWasLeftIn)
{
    engine::test::MapFixture fixture;
    kv::test::UiRun caseRun;
    for (const char* layout : {"leftUIMC", "ChangeCDKeyUIMC"}) {
        std::ifstream in(kv::test::sourceDir() / "demo/world/content/ui/layout" / (std::string(layout) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(ui::LayoutLibrary::add(layout, text.str())) << layout;
    }
    auto dialog = ui::KvUIBase::create<game::ChangeCDKeyUI>();
    ui::KvUIManager::regUI(ui::WindowName::cdKeyUI, dialog);
    auto column = ui::KvUIBase::create<LeftUI>();
    // The friend screen asked for a name last.
    dialog->setOpenFromFriendNewUI(true);
    column->button("shopbutton")->dispatchEventWith(scene::Event::TRIGGERED);
    EXPECT_FALSE(dialog->isOpenFromFriendNewUI());
    ui::KvUIManager::closeUI(ui::WindowName::cdKeyUI);
    column.reset();
    dialog.reset();
}

} // namespace
} // namespace kv::hud
