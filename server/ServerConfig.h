#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"

namespace kv::world {

class WorldFeature;
class ContentTables;

// The folder of the client's content with the tables read from it: content does not change while the world
// runs, so each table is read and parsed once, on first use, and kept (readContentTable). Copies share what
// was read; a folder given anew starts empty, and reload() forgets what was read (a test or tool that swapped
// the files in place).
class ContentFolder : public std::filesystem::path {
public:
    ContentFolder();
    ContentFolder(std::filesystem::path folder); // NOLINT(google-explicit-constructor): a folder is a path
    ContentFolder(const char* folder);
    ContentFolder(const std::string& folder);
    void reload() const;
    ContentTables& tables() const { return *m_tables; }

private:
    std::shared_ptr<ContentTables> m_tables;
};

// How the game server runs: where it listens, its limits and its features.
struct ServerConfig {
    std::string host = "127.0.0.1";
    std::int32_t port = 0; // 0: a free one
    bool createAccounts = true; // an unknown account is created on its first login
    std::string serverVersion = "local";
    // Seconds of the server clock (ServerTimeNotify); empty: the system clock.
    std::function<std::int64_t()> clockSeconds;
    // A connection without a login after this long is closed, so idle sockets do not pile up.
    platform::TimeMs loginTimeoutMs = 10000;
    // A logged-in connection that sends nothing for this long is closed: an abandoned session holds no place
    // of its address or the world (the client reconnects when its player comes back).
    platform::TimeMs idleTimeoutMs = 30 * 60 * 1000;
    // Largest frame a client may send; requests are small.
    std::size_t maxFrameLength = 256 * 1024;
    // Connections at once, in all and from one address.
    std::size_t maxConnections = 512;
    std::size_t maxConnectionsPerAddress = 32;
    // Connections of one address that have not logged in yet; a newer one closes the oldest, so idle
    // connections neither fill the world nor keep a player of the same address from logging in.
    std::size_t maxPendingPerAddress = 16;
    // Wrong passwords an account, and an address, may give in a row before each further attempt waits (a
    // wait that doubles with every wrong one); the log sums them up once per window.
    std::int32_t freeWrongPasswordsPerAccount = 5;
    std::int32_t freeWrongPasswordsPerAddress = 20;
    platform::TimeMs wrongPasswordLogWindowMs = 10000;
    // How often the counts of connections opened and ended in the ordinary way are logged.
    platform::TimeMs churnLogWindowMs = 10000;
    // How often refused requests and the features' lines past their share are summed up, and the lines a
    // player's requests may write in full in each of those windows (more than play makes; a client repeating
    // a refused request makes thousands).
    platform::TimeMs refusalLogWindowMs = 10000;
    std::size_t playerLinesPerWindow = 200;
    // Login and re-login requests one connection may make; the next one closes it.
    std::int32_t loginsPerConnection = 5;
    // New accounts one connection may create, and one address in any minute.
    std::int32_t newAccountsPerConnection = 1;
    std::int32_t newAccountsPerMinute = 30;
    // Requests of one connection handled in one turn of the loop; the rest wait for the next turn, so a burst
    // on one connection never holds the others' answers. Past maxQueuedRequests waiting, the connection closes.
    std::size_t requestsPerTurn = 16;
    std::size_t maxQueuedRequests = 4096;
    // Bytes of answers a connection may have waiting to be sent; a client that reads nothing is closed past it
    // rather than making the world hold its answers without bound.
    std::size_t maxPendingOutputBytes = 4u << 20;
    // Requests of one connection that reach other players (a friend request, a mail) in any minute.
    std::int32_t reachesPerMinute = 30;
    // The game masters, besides those of the world's gmAccounts.json beside the content: each account with its
    // credential (PasswordHash::credential of what the client sends as the password). A listed account logs in
    // with that credential only, so nobody takes the name by logging in first; nobody else's GM lines are
    // answered, in any build.
    struct GameMaster {
        std::string account;
        std::string credential;
    };
    std::vector<GameMaster> gameMasters;
    // The server ids a role may be made and played on: empty, those of the server list the resource host
    // serves from the content (res/data3), or "1", the one it serves without it.
    std::vector<std::string> serverIds;
    // The key the world's store service signs payment reports with and the game server checks them by; never
    // the client's. Empty: the one of store.json beside the content ({"payKey": "..."}), or else a key drawn
    // at random for the run (the store and the game server share the process).
    std::string storeKey;
    // The client's content, for features whose rules read its tables; may stay empty.
    ContentFolder content;
    // Makes the world's features; empty: every feature of the world (makeWorldFeatures).
    std::function<std::vector<std::unique_ptr<WorldFeature>>()> features;
};

} // namespace kv::world
