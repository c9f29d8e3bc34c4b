#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "net/GameClientHost.h"

namespace kv::platform {
class EventLoop;
class FileRoot;
} // namespace kv::platform

namespace kv::net {
class GameClient;
}

namespace kv::game {

// The game-wide context: the user record in the key-value store, the server list and the chosen server, the
// one game connection, and the one-time start of the feature managers. All static; tests call clearAll().
class GameContext {
public:
    // The record's name in the storage tree.
    static constexpr std::string_view USER_RECORD = "Vormel.game.Kvgame";
    // An unreadable record is kept under its name with this suffix before the next save replaces it.
    static constexpr std::string_view UNREADABLE_SUFFIX = ".unreadable";
    static constexpr double DEFAULT_MUSIC_VOLUME = 0.5;
    static constexpr double DEFAULT_EFFECT_VOLUME = 0.7;

    static std::string gameHost;
    static std::string gameVer;
    static bool isEnterWorldPlot;

    // Where the record lives; null (the default) keeps it in memory only. Forgets the record opened so far.
    static void setStorage(const platform::FileRoot* storage);
    // The record's data object, opened on first use: an absent or unreadable record reads as an empty object
    // (an unreadable one is logged and replaced on the next save).
    static rapidjson::Document& userConfig();
    // Writes the record atomically when it was opened; a failure is logged, never thrown.
    static void saveUserConfig();

    // Music and effect volumes as the record sets them: both 0 when the sound is switched off.
    static std::pair<double, double> volumes();
    // The same rule for any record (null reads as the defaults).
    static std::pair<double, double> volumesOf(const rapidjson::Value* record);

    // Keeps a copy of the list (an array of server entries; anything else is an empty list).
    static void initServerList(const rapidjson::Value& list);
    // Null before initServerList.
    static const rapidjson::Value* serverList();
    static const rapidjson::Value* getServerConfigByIndex(std::uint32_t index);
    static void setLoginServerIndex(std::int32_t v);
    static std::int32_t loginServerIndex() { return s_loginServerIndex; }
    static const rapidjson::Value* loginServerObj();
    static std::string loginServerSid();
    static std::string loginServerName();
    // An entry that can be connected to: a host name or address and a port of 1..65535.
    static bool isConnectable(const rapidjson::Value* entry);

    static std::int32_t osType() { return s_osType; }
    // Also tells the resource loader's default context.
    static void setOsType(std::int32_t value);
    static const std::string& platForm() { return s_platForm; }
    static void setPlatForm(std::string value) { s_platForm = std::move(value); }

    // What createGameClient builds the connection with; set once at start-up.
    static void setNetwork(platform::EventLoop* loop, net::GameClientHost host);
    // Null before createGameClient.
    static net::GameClient* gameClient() { return s_gameClient.get(); }
    // The loop given to setNetwork (null before): the platform timers of the scenes run on it.
    static platform::EventLoop* loop() { return s_loop; }
    // Creates the connection on the first call and re-targets the same object afterwards, so listeners stay.
    // Does not connect. Without setNetwork, nothing happens (logged).
    static void createGameClient(const std::string& host, std::int32_t port, const std::string& serverId,
                                 std::int32_t polPort);

    // Feature managers register their start here (in the order they must run); initGameManager runs every
    // step once, in that order, the first time it is called.
    static void addInitStep(std::string name, std::function<void()> step);
    static void initGameManager();
    static bool isInitialized() { return s_isInitialized; }

    // Back to the state of a fresh process (the storage and network set-up too).
    static void clearAll();

private:
    static const platform::FileRoot* s_storage;
    static std::unique_ptr<rapidjson::Document> s_userConfig;
    static rapidjson::Document s_serverList;
    static bool s_hasServerList;
    static std::int32_t s_loginServerIndex;
    static std::int32_t s_osType;
    static std::string s_platForm;
    static platform::EventLoop* s_loop;
    static net::GameClientHost s_clientHost;
    static std::unique_ptr<net::GameClient> s_gameClient;
    static std::vector<std::pair<std::string, std::function<void()>>> s_initSteps;
    static bool s_isInitialized;
};

} // namespace kv::game
