// The game connection's own box on the client's window system: never two of them over each other, and gone
// when the reconnection takes it down; the player's confirmation leaves nothing for the connection to close.
#include "app/GameConnectionHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Quad.h"
#include "scene_events/Event.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/box/MessageManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"

namespace kv::app {
namespace {

// Each test runs against a real window layer on a headless stage and judges the host only by what
// ends up among that layer's children, since the host itself is never asked what it holds.
class ConnectionBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer = kv::test::startWindowLayer(fixture);
        for (const char* layout : {"ConfirmBoxUIMC", "MessageBoxUIMC", "MsgRegisterUI"})
            test::fixtureLayout(layout);
        // Image children become plain quads of the layout's own size, so the boxes can be built
        // without any pictures; for every other kind of child the hook answers null.
        uiEnvironment.component = [](const ui::LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
            if (child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Image)
                return std::make_shared<scene::Quad>(child.width, child.height);
            return nullptr;
        };
        auto doc = std::make_shared<rapidjson::Document>();
        // An empty string means the text parsed. A failed assertion here ends the setup, and
        // GoogleTest then skips the test body.
        ASSERT_EQ(base::JSONUtil::parse(*doc, R"({"ItemAddNewUI": {"btnOK": "OK"}})"), "");
        ui::DiversityManager::init(doc);
        uiEnvironment.boxSounds = [](const std::string&) {};
        // The clock handed out is the fixture's own juggler, which no test here advances.
        uiEnvironment.clock = [this] { return &juggler; };
        ui::MessageManager::init();
    }

    // The texts of the message boxes on the window layer, bottom first.
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> texts;
        // Children of other types are skipped, while a box without a text field still counts, as
        // an empty string, so the length of the result is the number of boxes up.
        for (std::int32_t i = 0; i < layer->numChildren(); ++i)
            if (auto* box = dynamic_cast<ui::MessageBoxUI*>(layer->getChildAt(i)))
                texts.push_back(box->txtContent() ? box->txtContent()->text() : "");
        return texts;
    }
    ui::MessageBoxUI* topBox() const
    {
        // Later children are drawn over earlier ones, so the search runs from the end. The index
        // is signed: on an empty layer it starts at -1 and the result is null.
        for (std::int32_t i = layer->numChildren() - 1; i >= 0; --i)
            if (auto* box = dynamic_cast<ui::MessageBoxUI*>(layer->getChildAt(i)))
                return box;
        return nullptr;
    }

    test::HeadlessStageFixture fixture{1152, 768};
    kv::test::UiRun m_run;
    test::UiClean clean;
    kv::test::TestUiEnvironment uiEnvironment;
    std::shared_ptr<scene::Sprite> layer;
    scene::Juggler juggler;
    // Declared last, so it is destroyed first, while the layer and the juggler still exist.
    GameConnectionHost host;
};

TEST_F(ConnectionBoxTest, ANewBoxReplacesTheOneUpAndTheConnectionTakesItDown)
{
    // Another feature's box stays: only the connection's own are one at a time.
    ui::MessageManager::showMessageBox("a feature's box");
    host.showMessageBox("lost", "", false, false);
    host.showMessageBox("lost again", "", false, false);
    // Three boxes were asked for and two remain: "lost" went when "lost again" came. The
    // comparison also fixes their order, the feature's box below.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"a feature's box", "lost again"}));
    host.closeMessageBox();
    EXPECT_EQ(boxes(), std::vector<std::string>{"a feature's box"});
    // A close that simply took the topmost box would remove the feature's here.
    host.closeMessageBox(); // nothing of the connection's is up
    EXPECT_EQ(boxes(), std::vector<std::string>{"a feature's box"});
}

TEST_F(ConnectionBoxTest, ABoxThePlayerConfirmedLeavesNothingToClose)
{
    host.showMessageBox("lost", "", false, false);
    ui::MessageBoxUI* box = topBox();
    ASSERT_NE(box, nullptr);
    scene::Event ok(scene::Event::TRIGGERED);
    // The event goes straight to the button, with no touch simulated. The press takes the box off
    // the layer, so the raw pointer is not used after this.
    box->buttonOK()->dispatchEvent(ok);
    EXPECT_TRUE(boxes().empty());
    ui::MessageManager::showMessageBox("a feature's box");
    // The player has already closed the connection's box, so this call must neither fail on it nor
    // take the feature's box instead.
    host.closeMessageBox();
    // The host must still be able to put up a new box after that empty close.
    host.showMessageBox("lost", "", false, false);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"a feature's box", "lost"}));
}

TEST_F(ConnectionBoxTest, TheToastIsTheCommonOne)
{
    host.showLiteMessage("the last action may not have been done");
    const auto toast = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
        ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
    // The cast gives null when nothing of this type is registered under the name, so the test
    // stops before reading the parent.
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->parent(), layer.get());
    EXPECT_TRUE(boxes().empty());
}

} // namespace
} // namespace kv::app
