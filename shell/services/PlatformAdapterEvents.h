#pragma once

#include <string>
#include <string_view>

#include "scene_events/Event.h"

// The events a store adapter dispatches on itself. Each is made with no arguments and has its class's TYPE.
namespace kv::shell {

// The store login succeeded. loginStr carries the store's login id for the game server's login ("sid=" + the
// session id): a secret of the player, never logged.
class LoginComplateEvent : public scene::Event {
public:
    static constexpr std::string_view TYPE = "LoginComplateEvent";
    LoginComplateEvent()
        : Event(TYPE)
    {
    }

    std::string loginStr;
    std::string selectServer;

protected:
    std::string_view className() const override { return "LoginComplateEvent"; }
};

// The user logged out of the store.
class LoginCancelEvent : public scene::Event {
public:
    static constexpr std::string_view TYPE = "LoginCancelEvent";
    LoginCancelEvent()
        : Event(TYPE)
    {
    }

protected:
    std::string_view className() const override { return "LoginCancelEvent"; }
};

// Declared for a logout; the store adapter of this client never raises it.
class LoginOutEvent : public scene::Event {
public:
    static constexpr std::string_view TYPE = "LoginOutEvent";
    LoginOutEvent()
        : Event(TYPE)
    {
    }

protected:
    std::string_view className() const override { return "LoginOutEvent"; }
};

// The store reports a verified password update.
class SetUpEvent : public scene::Event {
public:
    static constexpr std::string_view TYPE = "SetUpEvent";
    SetUpEvent()
        : Event(TYPE)
    {
    }

protected:
    std::string_view className() const override { return "SetUpEvent"; }
};

// The game must be restarted: the store logged a user in after a store logout.
class ExitEvent : public scene::Event {
public:
    static constexpr std::string_view TYPE = "PlatformAdapter.event.ExitEvent";
    ExitEvent()
        : Event(TYPE)
    {
    }

protected:
    std::string_view className() const override { return "ExitEvent"; }
};

} // namespace kv::shell
