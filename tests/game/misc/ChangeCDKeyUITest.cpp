/*
 * One input dialog serves two purposes, redeeming a gift code and entering a friend's name, and
 * these cases check where the entered text goes. The fixture loads the real layout and a small
 * text table, registers the dialog, and collects the codes that leave through GiftCodes. A
 * hand-driven loop stands for the clock, so the pause between two submits can be tested to the
 * millisecond. In friend mode the text goes to the run's name receiver instead, and closing the
 * dialog ends that mode.
 */
#include "game/misc/ChangeCDKeyUI.h"
#include "game/misc/IFriendNameSubmit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "game/misc/GiftCodes.h"
#include "game/misc/MiscManager.h"
#include "kit/TextInput.h"
#include "net/messages/shop/misc.h"
#include "platform/EventLoop.h"
#include "scene/display/Sprite.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {
namespace {

using namespace net::messages;

class ChangeCDKeyUITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The UI root, the layout and the texts must be ready before the dialog is created,
        // because the dialog is expected to be parsed, with its input field present, straight
        // after creation.
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        // The layout the world serves.
        std::ifstream in(kv::test::sourceDir() / "demo" / "world" / "content" / "ui" / "layout" /
                         "ChangeCDKeyUIMC.json");
        std::stringstream text;
        text << in.rdbuf();
        ui::LayoutLibrary::add("ChangeCDKeyUIMC", text.str());
        auto pack = std::make_shared<rapidjson::Document>();
        ASSERT_EQ(base::JSONUtil::parse(*pack, R"({"MiscPrompt": {"please_input": "Type a code"},
            "shopUI": {"txtDeyMake": "Gift code", "cmdNo": "Cancel", "cmdcdk": "Redeem"},
            "FriendNewUI": {"pleaseInput": "A name", "addFriend": "Add"}})"),
                  "");
        ui::DiversityManager::init(pack);
        dialog = ui::KvUIBase::create<ChangeCDKeyUI>();
        ASSERT_TRUE(dialog->isParsed());
        ASSERT_NE(dialog->txtKey(), nullptr);
        // Registering under its name lets showUI and closeUI reach this same dialog, which the
        // closing case depends on.
        ui::KvUIManager::regUI(ChangeCDKeyUI::REG_UI_NAME, std::static_pointer_cast<ui::KvUIBase>(dialog));
    }
    kv::test::UiRun m_run;
    // Focus comes first, as it does for a user: it removes the placeholder, and the text is set
    // after that.
    void type(const std::string& code)
    {
        dialog->onFocusIn();
        dialog->txtKey()->setText(code);
    }

    kv::test::UiClean clean;
    // The run whose loop the throttle counts on.
    platform::ManualLoop loop;
    // The run holds the address of the loop, so the loop is declared before it and is destroyed
    // after it.
    game::test::TestRunContext run{nullptr, &loop};
    std::shared_ptr<ChangeCDKeyUI> dialog;
    std::vector<std::string> sent;
    // Only gift code requests are recorded, and of these only the code. The list is declared
    // before this object because the callback writes to it.
    GiftCodes codes{[this](const net::NetCommandPtr& cmd) {
        if (const auto* request = dynamic_cast<const UseGiftCdkeyRequest*>(cmd.get()))
            sent.push_back(request->cdkey);
    }};
};

TEST_F(ChangeCDKeyUITest, ThePlaceholderIsNotSentAndFocusClearsIt)
{
    EXPECT_EQ(dialog->keyText(), "Type a code");
    // The field is not empty here, yet nothing may be sent: the prompt text must not be taken for
    // a code.
    dialog->onClickKey();
    EXPECT_TRUE(sent.empty());
    dialog->onFocusIn();
    EXPECT_EQ(dialog->keyText(), "");
    dialog->onFocusOut();
    EXPECT_EQ(dialog->keyText(), "Type a code");
    type("");
    dialog->onClickKey();
    EXPECT_TRUE(sent.empty()) << "an empty code sends nothing";
}

TEST_F(ChangeCDKeyUITest, SubmitsAreThrottled)
{
    // The leading space must arrive unchanged in the request, so the dialog does not trim the
    // code.
    type(" KVWELCOME");
    dialog->onClickKey();
    dialog->onClickKey();
    // One millisecond before the interval ends a click is still refused, and one millisecond later
    // it is accepted. The refused clicks therefore do not start the interval again.
    loop.advance(ChangeCDKeyUI::SUBMIT_INTERVAL_MS - 1);
    dialog->onClickKey();
    EXPECT_EQ(sent, (std::vector<std::string>{" KVWELCOME"}));
    loop.advance(1);
    dialog->onClickKey();
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(ChangeCDKeyUITest, FriendModeHandsTheNameToTheFriendsFeature)
{
    struct Names : IFriendNameSubmit {
        std::vector<std::string> names;
        void submitFriendName(const std::string& name) override { names.push_back(name); }
    } friends;
    // The receiver is registered with the run before the dialog is used; the name must reach it
    // once and must not also be sent as a gift code.
    run->setFriendNameSubmit(&friends);
    const std::vector<std::string>& names = friends.names;
    dialog->setOpenFromFriendNewUI(true);
    EXPECT_EQ(dialog->keyText(), "A name");
    type("bob");
    dialog->onClickKey();
    EXPECT_EQ(names, (std::vector<std::string>{"bob"}));
    EXPECT_TRUE(sent.empty());
    dialog->setOpenFromFriendNewUI(false);
    EXPECT_EQ(dialog->keyText(), "Type a code");
}

TEST_F(ChangeCDKeyUITest, ClosingEndsTheFriendMode)
{
    dialog->setOpenFromFriendNewUI(true);
    ui::KvUIManager::showUI(ChangeCDKeyUI::REG_UI_NAME, true, true);
    // Closing has to reset both the mode and the prompt, otherwise a code typed after the next
    // opening would be handed over as a friend's name.
    ui::KvUIManager::closeUI(ChangeCDKeyUI::REG_UI_NAME);
    EXPECT_FALSE(dialog->isOpenFromFriendNewUI());
    EXPECT_EQ(dialog->keyText(), "Type a code");
    // The next opener that sets no mode redeems a code.
    ui::KvUIManager::showUI(ChangeCDKeyUI::REG_UI_NAME, true, true);
    type("GIFT1");
    dialog->onClickKey();
    EXPECT_EQ(sent, (std::vector<std::string>{"GIFT1"}));
}

} // namespace
} // namespace kv::game
