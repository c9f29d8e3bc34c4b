#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/CommandSet.h"
#include "platform/EventLoop.h"
#include "platform/tcp/TcpListener.h"
#include "server/LoginGuard.h"
#include "server/ServerConfig.h"
#include "server/SessionHost.h"

namespace kv::world {

class WorldFeature;
class WorldSession;
class WorldState;

// The local world's game server: accepts clients on the loop and speaks the client's protocol with each
// (WorldSession) against one WorldState. A session that breaks the frame stream or the protocol is closed
// alone; the others carry on. The digest keys are the installed net::DigestSettings (from the settings file).
//
// It faces whatever reaches its port: connections past the world's cap or past the cap of one address are
// closed as soon as they are accepted, and a new connection of an address holding its share of connections
// without a login closes the oldest of those, as a new one in a full world closes the oldest without a login; a
// connection may try a few logins and create few accounts, and each address creates at most so many accounts a minute
// (each costs a key derivation and a state write). After a few wrong passwords for one account or from one address, the
// next attempts wait, longer each time (an address the account logged in from before waits on its own count, so guesses
// from elsewhere never lock the owner out), and the log sums them up once per window instead of one line each. A login
// frame replayed verbatim on another connection repeats the random ssKey of the login it copies and is refused, for
// good: the protocol gives the login no room for the welcome's key, and carries the password digest as it stands, so
// this stops a copied frame, not a reader of the frame who builds a new one. State changes are written in one batch at
// the end of the loop turn that made them, and every answer produced while a batch is pending waits for it: an answer
// never acknowledges what a crash could still lose. A batch that cannot be written (a full disk) is given up whole: its
// answers are dropped, each of its requests hears a refusal instead, and the world serves on. It keeps the directory of
// the players in the world, through which features reach each other's players.
class GameServer final : public SessionHost {
public:
    using Config = ServerConfig;

    GameServer(platform::EventLoop& loop, WorldState& state, Config config);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Listens; false with error() on failure. After stop(), on the same port again.
    bool start();
    // Stops listening, writes what is pending and closes every session; the accounts' session ids stay for
    // their re-login.
    void stop();
    // Returns the server, in place and still listening, to what it was when made and started: no sessions,
    // session ids, login guards, counts or features' memory (the features are made again), what was pending
    // written first. For a fuzzing process, which meets a new server with each of its thousands of inputs a
    // second: making one costs more than the input.
    void renew();
    std::int32_t port() const { return m_listener.port(); }
    const std::string& error() const { return m_listener.error(); }
    std::size_t sessionCount() const { return m_sessions.size(); }
    // Connections accepted so far, sessions made of them or not.
    std::uint64_t acceptedCount() const { return m_accepted; }

    // One line per event worth a log (connections, logins by account name, refusals); never a password,
    // digest, session id or key.
    std::function<void(const std::string&)> onLog;

    // What the sessions ask (see SessionHost). Session ids live only as long as this server: a restarted world
    // refuses the re-logins of sessions it did not give out.
    platform::EventLoop& loop() override { return m_loop; }
    WorldState& state() override { return m_state; }
    const Config& config() const override { return m_config; }
    const std::shared_ptr<net::CommandSet>& commands() const override { return m_commands; }
    std::int64_t nowSeconds() const override;
    void log(const std::string& line) const override;
    void closeSession(std::uint64_t id) override;
    void closeOtherSessionsOf(const std::string& user, std::uint64_t except) override;
    const std::string& issueSessionId(const std::string& user) override;
    std::string sessionIdOf(const std::string& user) const override;
    WorldFeature* featureFor(std::int32_t code) const override;
    const std::vector<std::unique_ptr<WorldFeature>>& features() const override { return m_features; }
    bool mayTryLogin(const std::string& user, const std::string& address) override;
    void loginChecked(const std::string& user, const std::string& address, bool accepted) override;
    bool freshLoginKey(const std::string& user, std::int32_t ssKey) const override;
    void loginKeyUsed(const std::string& user, std::int32_t ssKey) override;
    bool mayCreateAccount(const std::string& address) override;
    void accountCreated(const std::string& address) override;
    bool answersHeld() const override { return m_flushPending || m_frozen; }
    void holdAnswersOf(std::uint64_t id) override;
    bool takeMidFrameCut(const std::string& user) override;
    void countChurn(bool opened) override;
    void logRefusal(std::string_view kind, const std::string& line) override;
    void logOfPlayer(std::string_view playerId, const std::string& line) override;
    void entered(std::uint64_t id, const std::string& playerId) override;
    bool isOnline(std::string_view playerId) const override;
    bool deliverTo(std::string_view playerId, const net::NetCommand& message) override;
    // Every feature's set-up of a new role (starting bag, fragments, stamina...), for a role made without a
    // session, as tools and tests make them; the role is then as a player's creation would leave it.
    void roleCreated(const std::string& playerId);
    // Calls `done` on the loop once what was written so far is committed (true) or lost to a failed commit
    // (false); at once when nothing waits to be written. A payment is acknowledged only then.
    void whenKept(std::function<void(bool kept)> done);
    // Players in the world now.
    std::size_t onlineCount() const { return m_online.size(); }

    // Faults for tests, none unless asked for.
    // The logged-in session of `user` writes half of its next frame and then drops the connection.
    void cutMidFrame(const std::string& user) { m_cutUser = user; }
    // The next `count` connections are closed as soon as they are accepted, before any welcome.
    void refuseConnections(std::int32_t count) { m_refuseCount = count; }
    // A frozen world keeps its connections and reads requests but answers nothing until it thaws, as a stopped
    // process would; thawing sends what it held, in order.
    void setFrozen(bool frozen);

private:
    void accept(std::unique_ptr<platform::TcpSocket> socket);
    // Each feature's start over the store (worldOpened).
    void openFeatures();
    // Writes what is pending and closes every session.
    void dropSessions();
    void releaseHeld();
    void refuse(platform::TcpSocket& socket, const std::string& why);
    // Closes the oldest connection of the address that has not logged in, when it holds its share of them.
    void makeRoomForPending(const std::string& address);
    // Closes the oldest connection that has not logged in (of the address, when given); false when none is.
    bool closeOldestPending(const std::optional<std::string>& address);
    void logWrongPasswords();
    // The password guard's key for a login of the account from the address.
    std::string guardKey(const std::string& user, const std::string& address) const;
    void eraseSession(std::uint64_t id);
    void scheduleFlush();
    void flush();

    platform::EventLoop& m_loop;
    WorldState& m_state;
    Config m_config;
    std::shared_ptr<net::CommandSet> m_commands;
    std::vector<std::unique_ptr<WorldFeature>> m_features;
    // Each request code's feature, by its place in m_features.
    std::map<std::int32_t, std::size_t> m_routes;
    platform::TcpListener m_listener;
    std::map<std::uint64_t, std::unique_ptr<WorldSession>> m_sessions;
    std::uint64_t m_nextSession = 1;
    std::uint64_t m_accepted = 0;
    std::map<std::string, std::string> m_sessionIds;
    // The session of each player in the world.
    std::map<std::string, std::uint64_t, std::less<>> m_online;
    std::string m_schemaError;
    // What was not taken of gmAccounts.json, logged at the start.
    std::string m_gameMastersNote;
    // Why the store's key was drawn for the run, logged at the start; "" when it was given.
    std::string m_storeKeyNote;
    std::vector<std::function<void(bool)>> m_keptWaiters;
    std::string m_cutUser;
    std::int32_t m_refuseCount = 0;
    std::map<std::string, std::size_t> m_perAddress;
    // Refusals not logged yet, and when the last line was.
    std::uint64_t m_refusedUnlogged = 0;
    platform::TimeMs m_refusedLoggedAt = -1;
    // When each address created its accounts in the last minute.
    std::map<std::string, std::deque<platform::TimeMs>> m_accountsCreatedAt;
    // The addresses each account last logged in from, which have a password back-off of their own.
    static constexpr std::size_t kKnownAddressesPerAccount = 4;
    std::map<std::string, std::deque<std::string>> m_knownAddresses;
    LoginGuard m_accountGuard;
    LoginGuard m_addressGuard;
    // Wrong passwords and attempts that waited since the last summary line.
    std::uint64_t m_wrongPasswords = 0;
    std::uint64_t m_attemptsHeld = 0;
    platform::Timer m_wrongPasswordLog;
    // Connections opened and ended in the ordinary way since the last count line.
    std::uint64_t m_opened = 0;
    std::uint64_t m_ended = 0;
    platform::Timer m_churnLog;
    // This window's refusals by kind (the first of each was logged), the lines each player wrote in it, and
    // the players' lines counted instead.
    std::map<std::string, std::uint64_t, std::less<>> m_refusals;
    std::map<std::string, std::size_t, std::less<>> m_playerLines;
    std::uint64_t m_playerLinesUnlogged = 0;
    platform::Timer m_refusalLog;
    void startRefusalWindow();
    bool m_flushPending = false;
    bool m_frozen = false;
    std::vector<std::uint64_t> m_held;
    std::int32_t m_boundPort = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kv::world
