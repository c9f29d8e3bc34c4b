/*
 * Opens, fills, replaces and closes the notice window on a headless stage. The text is set through
 * a static function that passes it to the window currently registered, so registering and
 * unregistering decide who receives it and how long it lasts. The fixture loads the layout and the
 * language texts first, then creates the window and registers it.
 */
#include "ui/notice/NoticeUI.h"

#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "kit/ScrollText.h"
#include "scene/display/Quad.h"
#include "scene_events/Event.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"

namespace kv::ui {
namespace {

class NoticeUITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer = kv::test::startWindowLayer(fixture);
        test::fixtureLayout("noticeUIMC");
        uiEnvironment.component = [](const LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
            // Both stretchable image bases become plain quads; these are what the background layer
            // is later counted by.
            if (child.base == LayoutBase::Scale9Image || child.base == LayoutBase::Scale3Image)
                return std::make_shared<scene::Quad>(child.width, child.height);
            return nullptr;
        };
        auto doc = std::make_shared<rapidjson::Document>();
        ASSERT_EQ(base::JSONUtil::parse(*doc, R"({"notice": {"butOK": "Close", "title": "News"}})"), "");
        DiversityManager::init(doc);
        uiEnvironment.boxSounds = [this](const std::string& res) { sounds.push_back(res); };
        // The last test reads the title and the button label without showing the window, so the
        // language texts have to be loaded before it is created.
        notice = KvUIBase::create<NoticeUI>();
        KvUIManager::regUI(NoticeUI::REG_UI_NAME, notice);
    }
    bool shown() const { return notice->parent() == layer.get(); }

    test::HeadlessStageFixture fixture{1152, 768};
    kv::test::UiRun m_run;
    test::UiClean clean;
    test::TestUiEnvironment uiEnvironment;
    std::shared_ptr<scene::Sprite> layer;
    std::shared_ptr<NoticeUI> notice;
    std::vector<std::string> sounds;
};

TEST_F(NoticeUITest, ShowsTheTextOfTheMomentAndALateTextAtOnce)
{
    KvUIManager::showUI(NoticeUI::REG_UI_NAME, true, true);
    ASSERT_TRUE(notice->content());
    EXPECT_EQ(notice->content()->text(), ""); // opened before any text arrived
    // The window is open at this point and has to take the new text at once, without being shown
    // again.
    NoticeUI::setNoticContent("Server maintenance at 5");
    EXPECT_EQ(notice->content()->text(), "Server maintenance at 5");
    KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(notice));
    // Set while the window is closed; the text is kept and appears with the next show.
    NoticeUI::setNoticContent("later");
    KvUIManager::showUI(NoticeUI::REG_UI_NAME, true, true);
    EXPECT_EQ(notice->content()->text(), "later");
}

// The text is the registered window's: it goes with the window at the end of the login screens, so the next
// run's window opens empty, and a text with no window to take it is dropped.
TEST_F(NoticeUITest, TheNextWindowKnowsNothingOfTheLastNotice)
{
    NoticeUI::setNoticContent("first run");
    EXPECT_EQ(NoticeUI::noticContent(), "first run");
    // Takes the window out of the registry, but the fixture's pointer keeps it alive, so its text
    // can still be checked at the end.
    KvUIManager::unregUI(NoticeUI::REG_UI_NAME);
    EXPECT_EQ(NoticeUI::noticContent(), "");
    // Nobody is registered, so the text is not stored for a later window either: the next one
    // starts empty.
    NoticeUI::setNoticContent("nobody listens");
    EXPECT_EQ(NoticeUI::noticContent(), "");

    auto next = KvUIBase::create<NoticeUI>();
    KvUIManager::regUI(NoticeUI::REG_UI_NAME, next);
    EXPECT_EQ(NoticeUI::noticContent(), "");
    KvUIManager::showUI(NoticeUI::REG_UI_NAME, true, true);
    ASSERT_TRUE(next->content());
    EXPECT_EQ(next->content()->text(), "");
    NoticeUI::setNoticContent("second run");
    EXPECT_EQ(next->content()->text(), "second run");
    // The new text went to the registered window alone; the old one keeps what it had.
    EXPECT_EQ(notice->content()->text(), "first run");
}

TEST_F(NoticeUITest, BackgroundsAndTitleAreOneFlatLayerAndTheCloseButtonCloses)
{
    EXPECT_EQ(notice->title()->text(), "News");
    EXPECT_EQ(notice->closebutton()->label(), "Close");
    scene::Sprite* background = notice->backgroundLayer();
    EXPECT_TRUE(background->isFlattened());
    EXPECT_EQ(background->numChildren(), 5); // four images and the title; the content stays out
    // The content can change while the window is open, so it hangs directly on the window and not
    // in the flattened layer.
    EXPECT_EQ(notice->content()->parent(), notice.get());

    KvUIManager::showUI(NoticeUI::REG_UI_NAME, true, true);
    scene::Event triggered(scene::Event::TRIGGERED);
    notice->closebutton()->dispatchEvent(triggered);
    EXPECT_FALSE(shown());
    // A single entry: the button closes the window once, with one sound.
    EXPECT_EQ(sounds, (std::vector<std::string>{"effectSound/ui/closeUI.mp3"}));
}

} // namespace
} // namespace kv::ui
