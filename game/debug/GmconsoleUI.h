#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::kit {
class TextInput;
}
namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class GM_CommandAnswer;
}
namespace kv::scene {
class Event;
class EventDispatcher;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::game {

// What the console reaches above the game library; the run implements it.
class IGmConsoleHost {
public:
    virtual ~IGmConsoleHost() = default;
    virtual void playBattle(const std::string& battleId) = 0;
    virtual void startPlot(const std::string& plotId) = 0;
    // A way back to the login scene; without one the console shows no button for it.
    virtual bool canExitToLoginScene() const { return false; }
    virtual void exitToLoginScene() { }
    // Takes a GM line to send; false leaves it to the game connection.
    virtual bool send(const net::NetCommandPtr& /*request*/) { return false; }
    // The stage whose key-down events the shown console hears; null for the scene graph's stage.
    virtual scene::EventDispatcher* keyStage() { return nullptr; }
};

// The game masters' console: a command line whose lines go to the game server as GM commands, an output that
// collects the lines sent and the server's answers, and a few words the client carries out itself ("tfb id"
// plays a configured battle and sends nothing; "plot id", "showUI name [popup] [centred]", "closeUI name"
// and "client macro" run here and are sent too). Enter sends the line as it is, with no client words.
//
// It exists in debug builds, or for an account the server marks as a game master (the player variable
// GM_VAR); it listens for keys only while shown, however it was closed.
class GmconsoleUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::GmconsoleUI;
    static constexpr std::string_view LAYOUT = "gmconsoleUIMC";
    static constexpr std::string_view SECTION = "GmconsoleUI";
    static constexpr std::string_view GM_VAR = "$isGM";
    // The key whose release opens the console in the world: P (key code 80), unless a store platform is
    // attached or a text field has the keyboard (a P typed into a gift code or a chat line stays text).
    static constexpr std::uint32_t OPEN_KEY = 80;
    static constexpr std::uint32_t ENTER = 13;

    // Without a host the console plays no battles or plots and sends to the game connection.
    explicit GmconsoleUI(IGmConsoleHost* host = nullptr);
    ~GmconsoleUI() override;

    // Whether this run may have the console: a debug build, or a game master's account.
    static bool allowed();
    // The run's console; the run registers it, whether or not this account may open it.
    static std::shared_ptr<ui::KvUIBase> make(IGmConsoleHost& host);
    // Shows the registered console centred (not a pop-up); false when it is not allowed or not registered.
    static bool showGMUI();
    // Whether a key event is the open key's release, as said at OPEN_KEY.
    static bool isOpenKey(const scene::Event& event);
    // Listens on `stage` for the open key, which opens the console while the player is in the world; dropping
    // the subscription stops it.
    [[nodiscard]] static scene::Subscription listenForOpenKey(scene::EventDispatcher& stage);

    bool runClientGMCmd(std::string_view cmd);
    void sendMsg();
    void keyDown(scene::Event& evt);
    void gmCmdAns(const net::messages::GM_CommandAnswer& answer);
    void clearConsole();
    void onClickTest();
    // The back button.
    void closeUI();
    void close();

    void onShowUI() override;
    void onCloseUI() override;
    // The way back to the login scene: the next account sees none of this one's lines.
    void recoveryToInit() override;
    void destory() override;

    std::string output() const;
    std::string inputText() const;
    bool listensForKeys() const { return static_cast<bool>(m_keys); }
    kit::TextInput* textimport() const { return m_textimport.get(); }

protected:
    void onConstructed() override;

private:
    void send(const std::string& line);
    void append(std::string_view text);
    void stopKeys();

    IGmConsoleHost* m_host;
    std::shared_ptr<ui::KvTextField> m_textvalue;
    std::shared_ptr<ui::KvButton> m_sendButton;
    std::shared_ptr<ui::KvButton> m_clearButton;
    std::shared_ptr<ui::KvButton> m_testButton;
    std::shared_ptr<ui::KvButton> m_backButton;
    std::shared_ptr<kit::TextInput> m_textimport;
    // The output when the layout gave no text field.
    std::string m_output;
    // The stage's key-down listener, held only while shown.
    scene::Subscription m_keys;
    net::CommandSubscription m_answers;
};

} // namespace kv::game
