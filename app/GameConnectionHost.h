#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net/GameClientHost.h"

namespace kv::ui {
class KvUIBase;
}

namespace kv::app {

// What the game connection shows and says, on the client's window system: the reconnect screen by its
// registered name, the message box, texts from the language pack, and the version and channel id the login
// request carries (as the main module read them from the configuration).
class GameConnectionHost final : public net::IGameClientWindows,
                                 public net::IGameClientMessageBox,
                                 public net::IGameClientLanguage,
                                 public net::IGameClientInfo,
                                 public net::IGameClientSession {
public:
    // The login classes and every interface, pointing at this object.
    net::GameClientHost host();

    void showUI(const std::string& name, bool popUp, bool center) override;
    void closeUI(const std::string& name, bool destoryUI, bool showAfterClose, bool removeUIList) override;
    void showMessageBox(const std::string& text, const std::string& title, bool modal, bool mask) override;
    void closeMessageBox() override;
    void showLiteMessage(const std::string& text) override;
    std::string getString(const std::string& section, const std::string& key) override;
    std::string gameVer() const override;
    std::string platForm() const override;
    void sessionRefused() override;

    // What a refused session leads to (the login screens' exit to the login scene).
    std::function<void()> onSessionRefused;

private:
    // The connection's box shown last (it goes on its own when the player confirms it).
    std::weak_ptr<ui::KvUIBase> m_box;
};

} // namespace kv::app
