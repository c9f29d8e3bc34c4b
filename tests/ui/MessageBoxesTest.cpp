/*
 * Drives the OK box, the yes/no box and the toast through MessageManager on a headless stage. A
 * test makes a request, then plays the user by sending events to the buttons or the mask, or moves
 * time by advancing a juggler, and finally looks at the layer, the callbacks and the recorded
 * sounds. OK boxes are separate windows that can stack, whereas the yes/no box and the toast are
 * looked up in the UI registry by name and a new request reuses the one box. Closing comes before
 * the callback, and a number of the tests rest on that order.
 */
#include "ui/box/MessageManager.h"

#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "net/GameClient.h"
#include "net/NetClient.h"
#include "net/messages/social/msg.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Quad.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "tests/net/GameClientTestHost.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"

#include <stdexcept>

namespace kv::ui {
namespace {

class MessageBoxesTest : public ::testing::Test {
protected:
    // Layouts, language texts and environment hooks are set up before MessageManager::init(). The
    // swap test takes the confirm box from the registry without making a request first, so init
    // has to leave it registered and built.
    void SetUp() override
    {
        layer = kv::test::startWindowLayer(fixture);
        for (const char* layout : {"ConfirmBoxUIMC", "MessageBoxUIMC", "MsgRegisterUI"})
            test::fixtureLayout(layout);
        // The common conversion stand-in: every background is a plain quad of its size.
        uiEnvironment.component = [](const LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
            // Just these two bases are replaced by quads; for anything else the hook returns null.
            if (child.base == LayoutBase::Scale9Image || child.base == LayoutBase::Image)
                return std::make_shared<scene::Quad>(child.width, child.height);
            return nullptr;
        };
        auto doc = std::make_shared<rapidjson::Document>();
        // parse returns the error text, so an empty string means success. The prompts are keyed by
        // their number written as a string, which is how prompt 12 finds "twelve".
        ASSERT_EQ(base::JSONUtil::parse(*doc, R"({"Common": {"buttonYes": "Yes", "buttonNo": "No"},
            "ItemAddNewUI": {"btnOK": "OK"}, "sysPrompt": {"12": "twelve", "1": "one"}})"),
                  "");
        DiversityManager::init(doc);
        uiEnvironment.boxSounds = [this](const std::string& res) { sounds.push_back(res); };
        // The toast takes its time from this juggler, so nothing in its course moves until a test
        // calls run().
        uiEnvironment.clock = [this] { return &juggler; };
        MessageManager::init();
    }

    // Sends the event straight to the button, with no touch or hit test, so it works whatever lies
    // above the button.
    static void trigger(scene::DisplayObject* button)
    {
        scene::Event event(scene::Event::TRIGGERED);
        button->dispatchEvent(event);
    }
    // Null if nothing is registered under the name or if it is of another type; shown() accepts
    // that null.
    std::shared_ptr<ConfirmBoxUI> confirm() const
    {
        return std::dynamic_pointer_cast<ConfirmBoxUI>(KvUIManager::getRegedUIInstance(ConfirmBoxUI::REG_UI_NAME));
    }
    std::shared_ptr<MsgRegisterFrameUI> toast() const
    {
        return std::dynamic_pointer_cast<MsgRegisterFrameUI>(
            KvUIManager::getRegedUIInstance(MsgRegisterFrameUI::REG_UI_NAME));
    }
    bool shown(const KvUIBase* window) const { return window && window->parent() == layer.get(); }
    // Advances the toast's clock in 1/60-second frames.
    void run(double seconds)
    {
        // Adding 1/60 repeatedly drifts by tiny amounts. The slack of 1e-9 keeps the count whole:
        // 0.05 seconds are 3 frames, while a sum landing just under 0.05 would otherwise add a
        // fourth.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
            juggler.advanceTime(1.0 / 60);
    }

    // The mask test expects this width of 1152 and half of it, 576, as the pivot.
    test::HeadlessStageFixture fixture{1152, 768};
    kv::test::UiRun m_run;
    test::UiClean clean;
    test::TestUiEnvironment uiEnvironment;
    std::shared_ptr<scene::Sprite> layer;
    scene::Juggler juggler;
    std::vector<std::string> sounds;
};

// The tests compare the whole list of sounds with this entry, so a close that plays twice fails
// just like a silent one.
const std::string CLOSE = "effectSound/ui/closeUI.mp3";

TEST_F(MessageBoxesTest, TwoOkBoxesStackAndEachClosesOnItsOwnOk)
{
    std::vector<std::string> calls;
    // any_cast needs the exact type. The payload is therefore wrapped as std::string("pa"); a bare
    // literal would be stored as const char* and the cast would throw.
    auto a = MessageManager::showMessageBox(
        "a", "", [&](const std::any& p) { calls.push_back("a:" + std::any_cast<std::string>(p)); }, std::string("pa"));
    // No payload is given, and the callback receives an std::any without a value rather than one
    // holding an empty string.
    auto b = MessageManager::showMessageBox(
        "b", "", [&](const std::any& p) { calls.push_back(p.has_value() ? "b:set" : "b:unset"); });
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->txtContent()->text(), "a");
    EXPECT_EQ(b->buttonOK()->label(), "OK");
    // A higher child index is drawn later, so the newer box lies on top.
    EXPECT_GT(layer->getChildIndex(b.get()), layer->getChildIndex(a.get()));

    trigger(b->buttonOK());
    EXPECT_FALSE(shown(b.get()));
    EXPECT_TRUE(shown(a.get()));
    trigger(a->buttonOK());
    EXPECT_FALSE(shown(a.get()));
    // The order follows the clicks, b before a, not the order of the requests.
    EXPECT_EQ(calls, (std::vector<std::string>{"b:unset", "a:pa"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{CLOSE, CLOSE}));
}

TEST_F(MessageBoxesTest, ConfirmRequestReplacesTheOpenOne)
{
    std::vector<std::string> calls;
    auto first = MessageManager::showConfirmMessage("a", "", [&](ConfirmBoxReturnInfo&) { calls.push_back("f"); });
    auto second = MessageManager::showConfirmMessage(
        "b", "",
        [&](ConfirmBoxReturnInfo& info) {
            calls.push_back(std::string("g ") + (info.confirm ? "yes" : "no") + " " +
                            std::any_cast<std::string>(info.pars));
        },
        std::string("p"));
    // There is one confirm box. The second request takes it over with its own text, callback and
    // payload, and the first request's callback is dropped without an answer, which is why "f" is
    // missing from the calls below.
    ASSERT_EQ(first, second);
    EXPECT_EQ(ConfirmBoxUI::ins(), first.get());
    EXPECT_EQ(second->txtContent()->text(), "b");
    EXPECT_EQ(second->buttonYes()->label(), "Yes");
    EXPECT_EQ(second->buttonNo()->label(), "No");
    trigger(second->buttonYes());
    EXPECT_FALSE(shown(second.get()));
    EXPECT_EQ(calls, (std::vector<std::string>{"g yes p"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{CLOSE}));
}

// Both answers close before calling back, so a request made from the callback stays on screen.
TEST_F(MessageBoxesTest, ARequestFromEitherCallbackStaysOpen)
{
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        std::vector<std::string> order;
        auto box = MessageManager::showConfirmMessage("first", "", [&](ConfirmBoxReturnInfo& info) {
            // Notes whether the box was still in the layer when the callback ran. If closing came
            // after the callback, this would say "open", and the close would also take the new
            // request off the screen.
            order.push_back(std::string(info.confirm ? "yes" : "no") + (shown(confirm().get()) ? " open" : " closed"));
            MessageManager::showConfirmMessage("again");
        });
        trigger(yes ? box->buttonYes() : box->buttonNo());
        EXPECT_EQ(order, (std::vector<std::string>{yes ? "yes closed" : "no closed"}));
        EXPECT_TRUE(shown(box.get()));
        EXPECT_EQ(box->txtContent()->text(), "again");
        // Closes the "again" request, which nothing has answered, so that the pass for "no" starts
        // from a closed box.
        KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(box));
    }
}

TEST_F(MessageBoxesTest, IsChangeSwapsTheButtonsAndCloseSwapsThemBack)
{
    auto box = confirm();
    // Taken before any request, so these are the positions the layout gives.
    const double yesX = box->buttonYes()->x(), noX = box->buttonNo()->x();
    // Each step starts from the state the one before has left, open or closed, so the order of the
    // rows matters.
    struct Step {
        bool isChange;
        bool closeAfter;
        double yes, no;
    };
    const Step steps[] = {
        {true, false, noX, yesX}, // swapped
        {true, true, noX, yesX}, // a second swapped request keeps them swapped
        {false, true, yesX, noX}, // after a close, the layout places
        {true, false, noX, yesX}, // swapped again
        {false, false, yesX, noX}, // un-swapped while open
    };
    for (const Step& s : steps) {
        // The last argument asks for the swap. It sets a state and does not toggle one: the second
        // row repeats it on an open box, and a toggle would put the buttons back in their old
        // places.
        MessageManager::showConfirmMessage("x", "", {}, {}, false, s.isChange);
        EXPECT_EQ(box->buttonYes()->x(), s.yes);
        EXPECT_EQ(box->buttonNo()->x(), s.no);
        if (s.closeAfter) {
            // Closing alone restores the layout's places, even before the next request says what
            // it wants.
            trigger(box->buttonNo());
            EXPECT_EQ(box->buttonYes()->x(), yesX);
            EXPECT_FALSE(box->isChange());
        }
    }
}

TEST_F(MessageBoxesTest, TheMaskActsAsOk)
{
    int called = 0;
    auto box = MessageManager::showMessageBox(
        "m", "", [&](const std::any&) { ++called; }, {}, false, true);
    ASSERT_TRUE(box->maskImg());
    // As child 0 the mask lies beneath the box's other children, so it does not cover the OK
    // button.
    EXPECT_EQ(box->getChildAt(0), box->maskImg());
    EXPECT_EQ(box->maskImg()->width(), 1152);
    EXPECT_EQ(box->maskImg()->pivotX(), 576);
    // Fully transparent, yet it still has to react to the touches below.
    EXPECT_EQ(box->maskImg()->alpha(), 0);
    // Pressing must do nothing and releasing must close, so the box is expected to be shown after
    // BEGAN and gone after ENDED.
    for (auto phase : {scene::TouchPhase::BEGAN, scene::TouchPhase::ENDED}) {
        auto touch = std::make_shared<scene::Touch>(0);
        touch->setPhase(phase);
        touch->setTarget(box->maskImg());
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
        box->maskImg()->dispatchEvent(event);
        EXPECT_EQ(shown(box.get()), phase == scene::TouchPhase::BEGAN);
    }
    // One call for the whole press and release, and one close sound with it.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(sounds, (std::vector<std::string>{CLOSE}));
}

TEST_F(MessageBoxesTest, AFailingCallbackIsCaughtAndTheBoxStillCloses)
{
    auto box = MessageManager::showMessageBox("m", "", [](const std::any&) { throw std::runtime_error("boom"); });
    // If the exception got out of the handler, it would pass through dispatchEvent and end the
    // test here.
    trigger(box->buttonOK());
    EXPECT_FALSE(shown(box.get()));
    auto yesNo =
        MessageManager::showConfirmMessage("c", "", [](ConfirmBoxReturnInfo&) { throw std::runtime_error("x"); });
    trigger(yesNo->buttonNo());
    EXPECT_FALSE(shown(yesNo.get()));
    EXPECT_EQ(sounds, (std::vector<std::string>{CLOSE, CLOSE}));
}

// The checkpoints add up: at 0.05 s the toast is still more than 50 below its place, at 0.6 s it
// rests at 0 and is fully opaque, at 1.95 s it is still shown without a sound, and at 2.05 s it is
// gone.
TEST_F(MessageBoxesTest, ToastIsVisibleTwoSecondsThenClosesWithOneSound)
{
    MessageManager::showLiteMessage("hello");
    auto t = toast();
    ASSERT_TRUE(shown(t.get()));
    EXPECT_EQ(t->textmsgframe()->text(), "hello");
    run(0.05);
    EXPECT_GT(t->msgSprite()->y(), 50); // entering from below
    run(0.55);
    EXPECT_EQ(t->msgSprite()->y(), 0);
    EXPECT_EQ(t->msgSprite()->alpha(), 1);
    run(1.35);
    EXPECT_TRUE(shown(t.get()));
    EXPECT_TRUE(sounds.empty());
    run(0.1);
    EXPECT_FALSE(shown(t.get()));
    EXPECT_EQ(sounds, (std::vector<std::string>{CLOSE}));
    // Another three seconds pass to show that no leftover animation closes the toast a second
    // time.
    run(3);
    EXPECT_EQ(sounds.size(), 1u);
}

// A toast during the previous one's leave gets its full two seconds and one close sound.
TEST_F(MessageBoxesTest, AToastDuringTheLeaveStopsItAndGetsItsFullTime)
{
    MessageManager::showLiteMessage("one");
    run(1.75); // the leave is running
    MessageManager::showLiteMessage("two");
    auto t = toast();
    EXPECT_EQ(t->textmsgframe()->text(), "two");
    // This is 1.9 s after the second request but 3.65 s after the first. Had the earlier leave
    // kept running, the toast would have closed and made its sound long before.
    run(1.9);
    EXPECT_TRUE(shown(t.get()));
    EXPECT_TRUE(sounds.empty());
    // 2.1 s after the second request its own two seconds are over, and the list holds one sound
    // for both toasts.
    run(0.2);
    EXPECT_FALSE(shown(t.get()));
    EXPECT_EQ(sounds, (std::vector<std::string>{CLOSE}));
    run(2);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(MessageBoxesTest, PromptsShowTheLanguagePackText)
{
    MessageManager::onSysPromptNotify(12);
    EXPECT_EQ(toast()->textmsgframe()->text(), "twelve");
    MessageManager::onSysPromptNotify(99);
    // A number without an entry in the language pack gives an empty text and not an error.
    EXPECT_EQ(toast()->textmsgframe()->text(), "");
    MessageManager::onSystemDevelopNotify("<b>dev</b>");
    // Reads the text as it was handed over, markup included.
    EXPECT_EQ(toast()->textvalue(), "<b>dev</b>");
}

// The server's prompt notifications reach the toast through the game client.
TEST_F(MessageBoxesTest, NotificationsReachTheToastThroughTheGameClient)
{
    net::test::RecordingHost host;
    // The client is just constructed; the test puts commands in by dispatching events on its net
    // client, so no server has to answer.
    net::GameClient client(fixture.loop, "127.0.0.1", 1, "s", host.host());
    MessageManager::initListener(client);
    // The player-message notification is only decoded, so that it is not dropped as unknown.
    for (const std::int32_t code : {6144, 6146, 6297})
        EXPECT_NE(client.netClient().commandSet().find(code), nullptr) << code;
    auto deliver = [&](net::NetCommandPtr command) {
        net::NetEvent event(net::NetEvent::COMMAND, std::move(command));
        client.netClient().dispatchEvent(event);
    };
    auto prompt = std::make_shared<net::messages::PlayerReceiveSysPromptNotify>();
    prompt->promptIndex = 12;
    // Takes the same number as the direct call in the test above and must end in the same language
    // text, this time by way of the listener.
    deliver(prompt);
    EXPECT_EQ(toast()->textmsgframe()->text(), "twelve");
    auto develop = std::make_shared<net::messages::SystemDevelopMsgNotify>();
    develop->content = "maintenance at noon";
    deliver(develop);
    // This notification carries its text itself, which is shown as sent without a lookup in the
    // language pack.
    EXPECT_EQ(toast()->textmsgframe()->text(), "maintenance at noon");
    EXPECT_TRUE(shown(toast().get()));
}

} // namespace
} // namespace kv::ui
