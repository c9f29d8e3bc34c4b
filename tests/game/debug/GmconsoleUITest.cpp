/*
 * Runs the GM console against a recording host and a plain sprite that takes the place of the
 * keyboard stage. Lines reach the console in two ways, through sendMsg() as the button does or
 * through an Enter key event on the stage, and the host notes what was sent and what was played.
 * The cases compare those notes with the console's output, its input text and the windows shown. A
 * last case, without the fixture, checks which key events count as the opening key.
 */
#include "game/debug/GmconsoleUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "game/RunContext.h"
#include "game/macro/ClientActionMacro.h"
#include "game/macro/MacroRunner.h"
#include "kit/TextInput.h"
#include "net/messages/shop/GM.h"
#include "scene/display/Sprite.h"
#include "scene_events/KeyboardEvent.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {
namespace {

using namespace net::messages;

// An empty window, registered as bagUI, for the showUI and closeUI lines to act on.
class ProbeWindow : public ui::KvUIBase { };

// The run's side of the console: the lines it sends, the battles and plots it plays, the stage it listens on.
class RecordingHost : public IGmConsoleHost {
public:
    // Keeps a reference, so the stage has to outlive the host; the fixture declares it first.
    explicit RecordingHost(scene::EventDispatcher& stage)
        : m_stage(stage)
    {
    }
    void playBattle(const std::string& id) override { played.push_back("battle " + id); }
    void startPlot(const std::string& id) override { played.push_back("plot " + id); }
    // Notes the line of GM requests and ignores other commands, but reports success for both.
    bool send(const net::NetCommandPtr& cmd) override
    {
        if (const auto* request = dynamic_cast<const GM_CommandRequest*>(cmd.get()))
            sent.push_back(request->cmdLine);
        return true;
    }
    // The console listens on this dispatcher, which is how pressEnter() reaches it without a real
    // stage.
    scene::EventDispatcher* keyStage() override { return &m_stage; }

    std::vector<std::string> sent;
    std::vector<std::string> played;

private:
    scene::EventDispatcher& m_stage;
};

class GmconsoleUITest : public ::testing::Test {
protected:
    RunContext context;
    MacroRunner macros;
    void SetUp() override
    {
        // The UI root, layout and texts are in place before the console is created, as creation
        // parses the layout and the checks below depend on it. Registering comes last, since
        // showGMUI() finds the console by its registered name.
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        test::fixtureLayout("gmconsoleUIMC");
        auto pack = std::make_shared<rapidjson::Document>();
        ASSERT_EQ(base::JSONUtil::parse(*pack, R"({"GmconsoleUI": {"sendButton": "Send", "clearButton": "Clear",
                                                                   "testButton": "Quit"}})"),
                  "");
        ui::DiversityManager::init(pack);
        console = ui::KvUIBase::create<GmconsoleUI>(&host);
        ASSERT_TRUE(console->isParsed());
        ASSERT_NE(console->textimport(), nullptr);
        ui::KvUIManager::regUI(GmconsoleUI::REG_UI_NAME, std::static_pointer_cast<ui::KvUIBase>(console));
        bag = ui::KvUIBase::create<ProbeWindow>();
        ui::KvUIManager::regUI("bagUI", std::static_pointer_cast<ui::KvUIBase>(bag));
    }
    kv::test::UiRun m_run;
    void typeLine(const std::string& line) { console->textimport()->setText(line); }
    // The key goes to the stage and not to the console, so it has an effect only while the console
    // listens there.
    void pressEnter()
    {
        scene::KeyboardEvent enter(scene::KeyboardEvent::KEY_DOWN, 13, 13);
        stage->dispatchEvent(enter);
    }

    test::UiClean clean;
    std::shared_ptr<scene::Sprite> stage = std::make_shared<scene::Sprite>();
    RecordingHost host{*stage};
    // Short names for the host's own lists, so clearing them here clears the host's record too.
    std::vector<std::string>& sent = host.sent;
    std::vector<std::string>& played = host.played;
    std::shared_ptr<GmconsoleUI> console;
    std::shared_ptr<ProbeWindow> bag;
};

TEST_F(GmconsoleUITest, TheSendButtonCarriesOutClientWordsAndSendsTheRest)
{
    ASSERT_TRUE(GmconsoleUI::showGMUI());
    struct Case {
        const char* line;
        bool sent;
        const char* played;
    };
    // The word and its argument decide: "tfb 12" is played and not sent, "plot 7" is both played
    // and sent, and a bare "tfb" is sent like an unknown word. An empty line does neither.
    const Case cases[] = {
        {"tfb 12", false, "battle 12"}, // played here, not sent
        {"tfb", true, ""}, // no battle id: a GM line
        {"plot 7", true, "plot 7"},
        {"fight", true, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        // The host's lists add up over calls, so each row starts from empty ones.
        sent.clear();
        played.clear();
        typeLine(c.line);
        console->sendMsg();
        EXPECT_EQ(sent.size(), c.sent ? 1u : 0u) << c.line;
        EXPECT_EQ(played.empty() ? std::string() : played.front(), c.played) << c.line;
        EXPECT_EQ(console->inputText(), c.line) << "the input keeps its text";
    }
    // The output echoes the three lines that were sent; the one played here and the empty one
    // leave no trace.
    EXPECT_EQ(console->output(), "tfb\nplot 7\nfight\n");
}

// The pop-up flag is compared by case: TRUE shows the window as an ordinary one, true as a pop-up.
// The command word after "client" is not, as CLOSEUI still closes the window.
TEST_F(GmconsoleUITest, ShowUIIsAPopUpOnlyForTheExactWordTrue)
{
    typeLine("showUI bagUI TRUE");
    console->sendMsg();
    ASSERT_TRUE(bag->thisUiIsShow());
    EXPECT_FALSE(bag->isPopup());
    EXPECT_EQ(sent, (std::vector<std::string>{"showUI bagUI TRUE"}));
    typeLine("closeUI bagUI");
    console->sendMsg();
    EXPECT_FALSE(bag->thisUiIsShow());
    typeLine("showUI bagUI true");
    console->sendMsg();
    EXPECT_TRUE(bag->isPopup());
    typeLine("client CLOSEUI bagUI");
    console->sendMsg();
    EXPECT_FALSE(bag->thisUiIsShow()) << "the rest of the line ran as a macro";
    typeLine("showUI  bagUI");
    console->sendMsg();
    EXPECT_FALSE(bag->thisUiIsShow()) << "two blanks: an empty window name";
    // Window lines are carried out here and also sent, so all five reach the host, the one with
    // the empty name included.
    EXPECT_EQ(sent.size(), 5u);
}

// Enter sends the line as it stands, so "tfb 12", which the button would play, goes to the host.
// The input is not emptied, and a later Enter sends the same text again.
TEST_F(GmconsoleUITest, EnterSendsEveryLineOnlyWhileTheConsoleIsShown)
{
    ASSERT_TRUE(GmconsoleUI::showGMUI());
    typeLine("tfb 12");
    pressEnter();
    EXPECT_EQ(sent, (std::vector<std::string>{"tfb 12"})) << "Enter knows no client words";
    EXPECT_TRUE(played.empty());

    ui::KvUIManager::closeAllUI();
    // Closing through the manager does not go through the console's own button, yet has to end its
    // listening as well.
    EXPECT_FALSE(console->listensForKeys());
    pressEnter();
    EXPECT_EQ(sent.size(), 1u) << "closed by closing every window: no key reaches it";

    ASSERT_TRUE(GmconsoleUI::showGMUI());
    pressEnter();
    // Exactly one more: reopening attaches the key listener once, and none is left from the first
    // showing.
    EXPECT_EQ(sent.size(), 2u);
    console->closeUI();
    pressEnter();
    EXPECT_EQ(sent.size(), 2u) << "closed by its back button";
    EXPECT_FALSE(console->thisUiIsShow());
}

// The console is never shown in this case. Each answer is added with a line break, and its markup
// is kept as plain characters.
TEST_F(GmconsoleUITest, AnswersAddUpEvenWhileClosedUntilClearedOrTheAccountLeaves)
{
    auto answer = std::make_shared<GM_CommandAnswer>();
    answer->result = "ok w1";
    console->gmCmdAns(*answer);
    answer->result = "<b>bold</b>";
    console->gmCmdAns(*answer);
    EXPECT_EQ(console->output(), "ok w1\n<b>bold</b>\n");
    console->clearConsole();
    EXPECT_EQ(console->output(), "");
    // Puts text into both the input and the output, so that the reset below has something to
    // empty.
    typeLine("gold 5");
    console->sendMsg();
    console->recoveryToInit();
    EXPECT_EQ(console->output(), "");
    EXPECT_EQ(console->inputText(), "");
    EXPECT_TRUE(ui::KvUIManager::isRegUI(GmconsoleUI::REG_UI_NAME)) << "the run's console stays for the next account";
}

// The console is the run's: with none registered there is nothing to show, and nothing is made in its place.
TEST_F(GmconsoleUITest, OnlyTheRunsRegisteredConsoleShows)
{
    // The fixture still holds the console, so the last check can ask it directly whether it was
    // shown.
    ui::KvUIManager::unregUI(GmconsoleUI::REG_UI_NAME);
    EXPECT_FALSE(GmconsoleUI::showGMUI());
    EXPECT_FALSE(ui::KvUIManager::isRegUI(GmconsoleUI::REG_UI_NAME));
    EXPECT_FALSE(console->thisUiIsShow());
}

// P released opens the console; a P typed into a focused text field stays text.
TEST(GmconsoleOpenKey, ThePKeysReleaseUnlessATextFieldHasTheKeyboard)
{
    // The stage comes first because the engine is started on it; being declared first, it also
    // outlives the run.
    test::HeadlessStageFixture fixture{1152, 768};
    kv::test::UiRun caseRun;
    kv::test::startEngine(fixture);
    struct Case {
        const char* what;
        std::string_view type;
        std::uint32_t keyCode;
        bool typing;
        bool opens;
    };
    // Each refused row differs from the accepted first one in a single point: the event type, the
    // key or the text focus.
    const Case cases[] = {
        {"P released", scene::KeyboardEvent::KEY_UP, 'P', false, true},
        {"P pressed", scene::KeyboardEvent::KEY_DOWN, 'P', false, false},
        {"the back-quote released", scene::KeyboardEvent::KEY_UP, '`', false, false},
        {"O released", scene::KeyboardEvent::KEY_UP, 'O', false, false},
        {"P released into a text field", scene::KeyboardEvent::KEY_UP, 'P', true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in both directions for each row, so the focus of one row does not carry over into
        // the next.
        if (c.typing)
            fixture.stage.startTextInput();
        else
            fixture.stage.stopTextInput();
        const scene::KeyboardEvent key(std::string(c.type), c.keyCode, c.keyCode);
        EXPECT_EQ(GmconsoleUI::isOpenKey(key), c.opens);
    }
    // The last row leaves text input on, so it is switched off before the stage goes.
    fixture.stage.stopTextInput();
}

} // namespace
} // namespace kv::game
