#pragma once

#include <cstdint>
#include <string>

#include "net/CommandSet.h"

// What the game connection needs from the layers above it, installed by them at start-up: net/ sees only
// these small interfaces, never the window system or the game context. Any of them may be missing (null);
// the connection then simply skips that effect.
namespace kv::net {

// The window registry: windows by registered name.
class IGameClientWindows {
public:
    virtual ~IGameClientWindows() = default;
    virtual void showUI(const std::string& name, bool popUp, bool center) = 0;
    virtual void closeUI(const std::string& name, bool destoryUI, bool showAfterClose, bool removeUIList) = 0;
};

class IGameClientMessageBox {
public:
    virtual ~IGameClientMessageBox() = default;
    // No callback: the connection never waits for the answer. The connection's box of the moment is the only
    // one: a new one replaces it.
    virtual void showMessageBox(const std::string& text, const std::string& title, bool modal, bool mask) = 0;
    // The connection's box goes (if it is still up) once what it said is no longer so.
    virtual void closeMessageBox() { }
    // A line that tells and goes by itself (a toast).
    virtual void showLiteMessage(const std::string& text) { (void)text; }
};

class IGameClientLanguage {
public:
    virtual ~IGameClientLanguage() = default;
    virtual std::string getString(const std::string& section, const std::string& key) = 0;
};

// The client's version and platform id, as the login request carries them.
class IGameClientInfo {
public:
    virtual ~IGameClientInfo() = default;
    virtual std::string gameVer() const = 0;
    virtual std::string platForm() const = 0;
};

// The account's session as the layers above hold it.
class IGameClientSession {
public:
    virtual ~IGameClientSession() = default;
    // The server refused to bring the session back after a reconnection (it no longer knows it, for instance
    // after a restart): the player must log in again. Called on the connection's event; the connection may
    // be closed from here.
    virtual void sessionRefused() = 0;
};

// The login exchange's answers (the catalogue's LoginAnswer, ...), registered by the client itself in this
// order.
struct GameClientLoginClasses {
    CommandClass loginAnswer;
    CommandClass welcomeNotify;
    CommandClass reLoginAnswer;
    CommandClass createAccountAnswer;
};

struct GameClientHost {
    GameClientLoginClasses login;
    IGameClientWindows* windows = nullptr;
    IGameClientMessageBox* messageBox = nullptr;
    IGameClientLanguage* language = nullptr;
    IGameClientInfo* info = nullptr;
    IGameClientSession* session = nullptr;
};

} // namespace kv::net
