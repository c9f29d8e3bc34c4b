#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSet.h"
#include "net/NetCommand.h"
#include "platform/EventLoop.h"
#include "server/ServerConfig.h"

namespace kv::world {

class WorldFeature;
class WorldState;

// What a session and the features answering it ask of the server that holds them (GameServer): the world,
// the clock, the log, the other sessions of the account and the features. Sessions see only this, so the
// server sits above them.
class SessionHost {
public:
    virtual platform::EventLoop& loop() = 0;
    virtual WorldState& state() = 0;
    virtual const ServerConfig& config() const = 0;
    virtual const std::shared_ptr<net::CommandSet>& commands() const = 0;
    virtual std::int64_t nowSeconds() const = 0;
    virtual void log(const std::string& line) const = 0;
    // Closes the session after the current event (never destroys it from inside its own handler).
    virtual void closeSession(std::uint64_t id) = 0;
    // The logged-in session of the account other than `except`, closed: an account plays in one place.
    virtual void closeOtherSessionsOf(const std::string& user, std::uint64_t except) = 0;
    // A new session id for the account (a login), replacing the one before.
    virtual const std::string& issueSessionId(const std::string& user) = 0;
    // The account's current session id ("" when none): a re-login must present it.
    virtual std::string sessionIdOf(const std::string& user) const = 0;
    // The feature answering a request code, or null; the features in their entry order.
    virtual WorldFeature* featureFor(std::int32_t code) const = 0;
    virtual const std::vector<std::unique_ptr<WorldFeature>>& features() const = 0;
    // Whether a login of the account from the address is checked now (false: it waits out a back-off after
    // wrong passwords), and what the check found.
    virtual bool mayTryLogin(const std::string& user, const std::string& address) = 0;
    virtual void loginChecked(const std::string& user, const std::string& address, bool accepted) = 0;
    // Whether a login's random ssKey is new for the account among the logins it keeps (a frame replayed
    // verbatim repeats it), and the record of an accepted one.
    virtual bool freshLoginKey(const std::string& user, std::int32_t ssKey) const = 0;
    virtual void loginKeyUsed(const std::string& user, std::int32_t ssKey) = 0;
    // Whether the world may create one more account for the address now, and the record that it did.
    virtual bool mayCreateAccount(const std::string& address) = 0;
    virtual void accountCreated(const std::string& address) = 0;
    // A state write is pending: answers wait for it (the session asks before it writes).
    virtual bool answersHeld() const = 0;
    // The session's answers go out after the pending write.
    virtual void holdAnswersOf(std::uint64_t id) = 0;
    // The player directory: the session's player entered the world (until the session ends).
    virtual void entered(std::uint64_t id, const std::string& playerId) = 0;
    virtual bool isOnline(std::string_view playerId) const = 0;
    // Sends to the player's session when the player is in the world; false when not.
    virtual bool deliverTo(std::string_view playerId, const net::NetCommand& message) = 0;
    // A connection opened or ended in the ordinary way (the client left, gave up, or never logged in): counted
    // and logged once per window, not a line each.
    virtual void countChurn(bool opened) = 0;
    // A request refused (a re-login, a name, past an allowance): the first of each kind in a window is logged
    // as it stands, the others are counted and summed up in one line at the window's end, so a client that
    // repeats a refused request does not fill the log.
    virtual void logRefusal(std::string_view kind, const std::string& line) = 0;
    // A feature's line about one player's request: a few per player and window as they stand, the rest counted
    // in the same summary.
    virtual void logOfPlayer(std::string_view playerId, const std::string& line) = 0;
    // True once for the session a cut mid-frame was asked for (a fault for tests).
    virtual bool takeMidFrameCut(const std::string& user) = 0;

protected:
    ~SessionHost() = default;
};

} // namespace kv::world
