#pragma once

#include <string>
#include <vector>

#include "net/GameClient.h"
#include "net/GameClientHost.h"
#include "tests/net/NetClientTestServer.h"

namespace kv::net::test {

// The window registry, message box, language pack and client info of the layers above, recording calls.
struct RecordingHost : IGameClientWindows, IGameClientMessageBox, IGameClientLanguage, IGameClientInfo {
    void showUI(const std::string& name, bool popUp, bool center) override
    {
        ui.push_back("show " + name + (popUp ? " popUp" : "") + (center ? " center" : ""));
        seen.push_back("show " + name);
    }
    void closeUI(const std::string& name, bool destoryUI, bool showAfterClose, bool removeUIList) override
    {
        ui.push_back("close " + name + " " + std::to_string(destoryUI) + std::to_string(showAfterClose) +
                     std::to_string(removeUIList));
        seen.push_back("close " + name);
    }
    void showMessageBox(const std::string& text, const std::string& title, bool modal, bool mask) override
    {
        boxes.push_back(text + "|" + title + "|" + std::to_string(modal) + std::to_string(mask));
        seen.push_back("box " + text);
    }
    void closeMessageBox() override { seen.push_back("close box"); }
    void showLiteMessage(const std::string& text) override
    {
        toasts.push_back(text);
        seen.push_back("toast " + text);
    }
    std::string getString(const std::string& section, const std::string& key) override { return section + "." + key; }
    std::string gameVer() const override { return "1.2.3"; }
    std::string platForm() const override { return "7"; }

    GameClientHost host()
    {
        GameClientHost h;
        h.login = {CommandClass::of<LoginAnswer>(), CommandClass::of<WelcomeNotify>(),
                   CommandClass::of<ReLoginAnswer>(), CommandClass::of<CreateAccountAnswer>()};
        h.windows = this;
        h.messageBox = this;
        h.language = this;
        h.info = this;
        return h;
    }

    std::vector<std::string> ui;
    std::vector<std::string> boxes;
    std::vector<std::string> toasts;
    // Every call above, in order.
    std::vector<std::string> seen;
};

} // namespace kv::net::test
