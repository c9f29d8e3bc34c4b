/*
 * Lends the game connection the client's windows, language pack and version values through one
 * object. host() hands out a struct whose interface pointers lead back here, and the calls then go
 * on to class-wide managers. The only state kept is a weak reference to the last message box and
 * the callback for a refused session.
 */
#include "app/GameConnectionHost.h"

#include "game/GameContext.h"
#include "net/messages/login/login.h"
#include "platform/Log.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::app {

net::GameClientHost GameConnectionHost::host()
{
    // These pointers own nothing, so this object has to outlive whatever keeps the struct.
    net::GameClientHost host;
    host.login = net::messages::gameClientLoginClasses();
    host.windows = this;
    host.messageBox = this;
    host.language = this;
    host.info = this;
    host.session = this;
    return host;
}

void GameConnectionHost::showUI(const std::string& name, bool popUp, bool center)
{
    ui::KvUIManager::showUI(name, popUp, center);
}

void GameConnectionHost::closeUI(const std::string& name, bool destoryUI, bool showAfterClose, bool removeUIList)
{
    ui::KvUIManager::closeUI(name, destoryUI, showAfterClose, removeUIList);
}

void GameConnectionHost::showMessageBox(const std::string& text, const std::string& title, bool modal, bool mask)
{
    // Never two of the connection's boxes over each other: the newer says what holds now.
    closeMessageBox();
    m_box = ui::MessageManager::showMessageBox(text, title, {}, {}, modal, mask);
}

void GameConnectionHost::closeMessageBox()
{
    // m_box is emptied before the close, so a call that comes back here finds nothing left to do.
    // A box without a parent has already left the screen and is skipped.
    const auto box = m_box.lock();
    m_box.reset();
    if (box && box->parent())
        ui::KvUIManager::closeUI(box);
}

void GameConnectionHost::showLiteMessage(const std::string& text) { ui::MessageManager::showLiteMessage(text); }

std::string GameConnectionHost::getString(const std::string& section, const std::string& key)
{
    return ui::DiversityManager::getString(section, key);
}

std::string GameConnectionHost::gameVer() const { return game::GameContext::gameVer(); }

std::string GameConnectionHost::platForm() const { return game::GameContext::platForm(); }

} // namespace kv::app

namespace kv::app {

void GameConnectionHost::sessionRefused()
{
    // Without a callback the refusal only reaches the log and no screen changes here.
    if (onSessionRefused)
        onSessionRefused();
    else
        platform::logError("client: the world refused the session and nothing takes the player back to the login");
}

} // namespace kv::app
