/*
 * Turns typed lines into client actions and server requests and gathers the replies in one text
 * output. The send button passes a line through the client interpreter first and sends it unless
 * that consumed it, while Enter goes straight to sending; both end in the same echo to the output.
 * Opening runs through static methods, from the key listener to the permission and registration
 * checks to the window manager. A shown console holds one key subscription, made on show and
 * dropped on close, destruction or a repeated show. Layout controls and the host may be null, so
 * they are tested before use.
 */
#include "game/debug/GmconsoleUI.h"

#include <vector>

#include "base/Debugger.h"
#include "engine/basic/KvEng.h"
#include "game/GameContext.h"
#include "game/debug/DebugBuild.h"
#include "game/macro/ClientActionMacro.h"
#include "game/player/DynamicVars.h"
#include "game/player/LocalPlayerManager.h"
#include "kit/TextInput.h"
#include "net/GameClient.h"
#include "net/messages/shop/GM.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene_events/Event.h"
#include "scene_events/KeyboardEvent.h"
#include "scene_events/geom/Rectangle.h"
#include "shell/services/PlatformManager.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

using namespace net::messages;

namespace {

// Added on both sides of the controls' bounds, so the backdrop is 32 wider and 32 higher than they
// are.
constexpr double MARGIN = 16;

// Cuts at single blanks and keeps empty words: "a  b" with two blanks gives "a", "", "b", and an
// empty line gives one empty word. The result therefore has at least one element, which lets
// runClientGMCmd call front() untested.
std::vector<std::string> splitWords(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = line.find(' ', start);
        words.emplace_back(
            line.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
        if (blank == std::string_view::npos)
            return words;
        start = blank + 1;
    }
}

// Fallback for a host that names no stage of its own; null while there is no scene graph, and then
// the console hears no keys.
scene::EventDispatcher* defaultKeyStage()
{
    scene::SceneGraph* graph = engine::KvEng::instance().sceneGraph();
    return graph ? graph->stage() : nullptr;
}

void setLabel(ui::KvButton* button, std::string_view key)
{
    if (button)
        button->setLabel(ui::DiversityManager::getString(GmconsoleUI::SECTION, key));
}

} // namespace

GmconsoleUI::GmconsoleUI(IGmConsoleHost* host)
    : KvUIBase(LAYOUT)
    , m_host(host)
{
    // Ties the layout's children to the fields by name. The names must match those in the layout.
    member("textvalue", m_textvalue);
    member("sendButton", m_sendButton);
    member("clearButton", m_clearButton);
    member("testButton", m_testButton);
    member("backButton", m_backButton);
    member("textimport", m_textimport);
}

// The key listener captures this, so it must not outlive the console.
GmconsoleUI::~GmconsoleUI() { stopKeys(); }

// In a build with the developer tools the player variable isn't read at all; otherwise an account
// without the variable counts as false.
bool GmconsoleUI::allowed() { return debugTools() || DynamicVarManager::playerVar().getBoolVar(GM_VAR, false); }

std::shared_ptr<ui::KvUIBase> GmconsoleUI::make(IGmConsoleHost& host) { return KvUIBase::create<GmconsoleUI>(&host); }

bool GmconsoleUI::showGMUI()
{
    // Asked at each opening rather than at registration, because the account can change while the
    // registered console stays.
    if (!allowed()) {
        base::Debugger::log("GM console: not for this account");
        return false;
    }
    if (!ui::KvUIManager::isRegUI(REG_UI_NAME)) {
        base::Debugger::log("GM console: none in this run");
        return false;
    }
    // A pop-up: the console takes its taps over any screen, the novice guide's mask included.
    return ui::KvUIManager::centerShowUI(REG_UI_NAME, true) != nullptr;
}

bool GmconsoleUI::isOpenKey(const scene::Event& event)
{
    const auto* key = dynamic_cast<const scene::KeyboardEvent*>(&event);
    // Cheap tests come first; the stage is looked up only for a matching key release. Without a
    // scene graph or native stage no text field counts as active, so the key still opens the
    // console.
    if (!key || event.type() != scene::KeyboardEvent::KEY_UP || key->keyCode() != OPEN_KEY ||
        shell::PlatformManager::isPlatform())
        return false;
    const scene::SceneGraph* graph = engine::KvEng::instance().sceneGraph();
    const platform::NativeStage* stage = graph ? graph->nativeStage() : nullptr;
    return !(stage && stage->isTextInputActive());
}

scene::Subscription GmconsoleUI::listenForOpenKey(scene::EventDispatcher& stage)
{
    // The listener captures nothing, so it depends on no console instance and can be installed
    // before one is made.
    return stage.subscribe(scene::KeyboardEvent::KEY_UP, [](scene::Event& event) {
        if (!isOpenKey(event) || !LocalPlayerManager::localPlayerInfo())
            return;
        // A release while the console is already up is ignored, so it isn't shown a second time.
        const auto console = ui::KvUIManager::getRegedUIInstance(REG_UI_NAME);
        if (console && console->thisUiIsShow())
            return;
        showGMUI();
    });
}

void GmconsoleUI::onConstructed()
{
    setLabel(m_sendButton.get(), "sendButton");
    setLabel(m_clearButton.get(), "clearButton");
    setLabel(m_testButton.get(), "testButton");
    if (m_textvalue) {
        m_textvalue->setVAlign("top");
        m_textvalue->setBorder(true);
    }
    // Behind every control with a margin, and dark enough that the lines read over the busy town.
    const scene::Rectangle bounds = getBounds(this);
    const bool empty = bounds.width <= 0 || bounds.height <= 0;
    // For bounds of 500 by 300 at -250, -150 the quad is 532 by 332 at -266, -166. With empty
    // bounds it falls back to 580 by 400 centred on the origin, hence -290 and -200.
    auto background = std::make_shared<scene::Quad>(empty ? 580 : bounds.width + 2 * MARGIN,
                                                    empty ? 400 : bounds.height + 2 * MARGIN, 0x333333);
    background->setAlpha(0.8);
    background->setX(empty ? -290 : bounds.x - MARGIN);
    background->setY(empty ? -200 : bounds.y - MARGIN);
    // Index 0 puts the quad beneath the controls already there.
    addChildAt(background, 0);
    // Subscribed here and not on show, so answers are collected while the console is hidden as
    // well. The client must already exist, as nothing later subscribes.
    if (net::GameClient* client = GameContext::gameClient())
        m_answers = client->on<GM_CommandAnswer>(this, &GmconsoleUI::gmCmdAns);
    if (m_backButton)
        m_backButton->addEventListener(scene::Event::TRIGGERED, this, &GmconsoleUI::closeUI);
    if (m_sendButton)
        m_sendButton->addEventListener(scene::Event::TRIGGERED, this, &GmconsoleUI::sendMsg);
    if (m_clearButton)
        m_clearButton->addEventListener(scene::Event::TRIGGERED, this, &GmconsoleUI::clearConsole);
    if (m_testButton) {
        m_testButton->addEventListener(scene::Event::TRIGGERED, this, &GmconsoleUI::onClickTest);
        // No way back to the login scene installed: no button that does nothing.
        m_testButton->setVisible(m_host && m_host->canExitToLoginScene());
    }
}

// Returns true when the line is used up and must not be sent. That holds for "tfb" with an
// argument, even without a host; the other client words act and return false, so sendMsg sends
// them too. A lone word such as "plot" does nothing here.
bool GmconsoleUI::runClientGMCmd(std::string_view cmd)
{
    std::vector<std::string> words = splitWords(cmd);
    const std::string command = words.front();
    words.erase(words.begin());
    if (words.empty())
        return false;
    if (command == "tfb") {
        if (m_host)
            m_host->playBattle(words[0]);
        return true;
    }
    if (command == "plot") {
        if (m_host)
            m_host->startPlot(words[0]);
    } else if (command == "showUI") {
        // "showUI Bag true" gives a pop-up that isn't centred. Anything but the exact word "true",
        // or a missing word, means false.
        const bool isPopup = words.size() > 1 && words[1] == "true";
        const bool centerShow = words.size() > 2 && words[2] == "true";
        // The name can be empty because a trailing blank, as in "showUI ", yields an empty word.
        if (!words[0].empty())
            ui::KvUIManager::showUI(words[0], isPopup, centerShow);
    } else if (command == "closeUI") {
        if (!words[0].empty())
            ui::KvUIManager::closeUI(words[0], false);
    } else if (command == "client") {
        // Joins the words again with the blanks they were split at, so "client a b" hands over "a
        // b" and doubled blanks inside the macro survive.
        std::string macro;
        for (std::size_t i = 0; i < words.size(); ++i)
            macro += (i ? " " : "") + words[i];
        ClientActionMacro::doClientActionMacro(macro, MacroSource::GmConsole);
    }
    return false;
}

std::string GmconsoleUI::inputText() const { return m_textimport ? m_textimport->text() : std::string(); }

// Reads from the same place append writes to: the text field if the layout has one, else the
// string.
std::string GmconsoleUI::output() const { return m_textvalue ? m_textvalue->text() : m_output; }

void GmconsoleUI::append(std::string_view text)
{
    if (m_textvalue)
        m_textvalue->setText(m_textvalue->text() + std::string(text));
    else
        m_output += text;
}

void GmconsoleUI::send(const std::string& line)
{
    auto request = std::make_shared<GM_CommandRequest>();
    request->cmdLine = line;
    // The host has first refusal; the game connection is used only when it is absent or returns
    // false, so a request never goes out twice.
    const bool taken = m_host && m_host->send(request);
    if (!taken) {
        if (net::GameClient* client = GameContext::gameClient())
            client->sendNetComamnd(request);
        else
            base::Debugger::log("GM console: no game connection for \"" + line + "\"");
    }
    // Echoed whichever way the line went, even when there was no connection; the answer follows
    // later through gmCmdAns.
    append(line + "\n");
}

void GmconsoleUI::sendMsg()
{
    const std::string line = inputText();
    // The interpreter runs inside this condition, after the empty test, so its client action
    // happens before the line is sent.
    if (line.empty() || runClientGMCmd(line))
        return;
    send(line);
}

void GmconsoleUI::keyDown(scene::Event& evt)
{
    const auto* key = dynamic_cast<const scene::KeyboardEvent*>(&evt);
    // Either code is enough, so an event that fills in just one of the two still counts as Enter.
    if (!key || (key->charCode() != ENTER && key->keyCode() != ENTER))
        return;
    const std::string line = inputText();
    if (!line.empty())
        send(line);
}

void GmconsoleUI::gmCmdAns(const GM_CommandAnswer& answer) { append(answer.result + "\n"); }

void GmconsoleUI::clearConsole()
{
    // Clears both stores, whichever of them append has been using.
    if (m_textvalue)
        m_textvalue->setText("");
    m_output.clear();
}

void GmconsoleUI::onClickTest()
{
    // Tested again although the button is hidden in this case, because the method is public and
    // can be called without it.
    if (m_host && m_host->canExitToLoginScene())
        m_host->exitToLoginScene();
}

void GmconsoleUI::closeUI()
{
    // Silences the keys first, without waiting for the window manager to report the close.
    stopKeys();
    close();
}

void GmconsoleUI::close()
{
    ui::KvUIManager::closeUI(REG_UI_NAME, false);
    ui::BoxSupport::playCloseSound();
}

void GmconsoleUI::onShowUI()
{
    KvUIBase::onShowUI();
    // Drops an earlier subscription before the stage is chosen anew, so showing twice leaves one
    // listener and Enter sends a line once.
    stopKeys();
    scene::EventDispatcher* stage = m_host ? m_host->keyStage() : nullptr;
    if (!stage)
        stage = defaultKeyStage();
    if (stage)
        m_keys = stage->subscribe(scene::KeyboardEvent::KEY_DOWN, [this](scene::Event& event) { keyDown(event); });
}

void GmconsoleUI::onCloseUI()
{
    // However it was closed (the back button, closing every window, a macro): a hidden console hears no keys.
    stopKeys();
    KvUIBase::onCloseUI();
}

void GmconsoleUI::stopKeys() { m_keys.reset(); }

void GmconsoleUI::recoveryToInit()
{
    // Empties the output and the input line; the answer subscription is left in place.
    clearConsole();
    if (m_textimport)
        m_textimport->setText("");
    // It stays the run's: the next account opens it only if it may (showGMUI asks).
}

void GmconsoleUI::destory()
{
    // Goes before the base teardown so that no key event reaches a console being taken apart.
    stopKeys();
    KvUIBase::destory();
}

} // namespace kv::game
