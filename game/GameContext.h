#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <rapidjson/document.h>

#include "game/RunContext.h"

namespace kv::game {

// The class-wide front end of the game context the screens call: each call forwards to the run's RunContext
// and holds nothing of its own. Between runs it answers "nothing": no record (an empty one, forgotten at the
// next call), no server list, no connection, no loop; what is set or registered then goes nowhere.
class GameContext {
public:
    GameContext() = delete;

    // Aliases of RunContext's constants, so that a changed value there holds here too.
    static constexpr std::string_view USER_RECORD = RunContext::USER_RECORD;
    static constexpr std::string_view UNREADABLE_SUFFIX = RunContext::UNREADABLE_SUFFIX;
    static constexpr double DEFAULT_MUSIC_VOLUME = RunContext::DEFAULT_MUSIC_VOLUME;
    static constexpr double DEFAULT_EFFECT_VOLUME = RunContext::DEFAULT_EFFECT_VOLUME;

    // Null between runs; the forwarding members test it before they use it.
    static RunContext* context() { return RunContext::current(); }

    static std::string gameHost() { return context() ? context()->gameHost() : std::string(); }
    static void setGameHost(std::string host)
    {
        if (RunContext* c = context())
            c->setGameHost(std::move(host));
    }
    static std::string gameVer() { return context() ? context()->gameVer() : std::string(); }
    static void setGameVer(std::string version)
    {
        if (RunContext* c = context())
            c->setGameVer(std::move(version));
    }
    // False also when there is no run, so false alone does not show that a run exists.
    static bool isEnterWorldPlot() { return context() && context()->isEnterWorldPlot(); }
    static void setEnterWorldPlot(bool value)
    {
        if (RunContext* c = context())
            c->setEnterWorldPlot(value);
    }

    static void setStorage(const platform::FileRoot* storage)
    {
        if (RunContext* c = context())
            c->setStorage(storage);
    }
    // Between runs this is a per-thread document that each call empties, so a reference or pointer
    // into its members must not be kept across another call. With a run it is the run's own
    // record, and changes stay in it.
    static rapidjson::Document& userConfig();
    static void saveUserConfig()
    {
        if (RunContext* c = context())
            c->saveUserConfig();
    }

    // Goes through userConfig(), so between runs the volumes are worked out from an empty object,
    // not from a null record.
    static std::pair<double, double> volumes() { return RunContext::volumesOf(&userConfig()); }
    static std::pair<double, double> volumesOf(const rapidjson::Value* record) { return RunContext::volumesOf(record); }

    static void initServerList(const rapidjson::Value& list)
    {
        if (RunContext* c = context())
            c->initServerList(list);
    }
    // Null without a run, so test it before asking for its size.
    static const rapidjson::Value* serverList() { return context() ? context()->serverList() : nullptr; }
    static const rapidjson::Value* getServerConfigByIndex(std::uint32_t index)
    {
        return context() ? context()->getServerConfigByIndex(index) : nullptr;
    }
    static void setLoginServerIndex(std::int32_t v)
    {
        if (RunContext* c = context())
            c->setLoginServerIndex(v);
    }
    // The 0 given without a run looks the same as a chosen index 0; where the difference matters,
    // test context() or loginServerObj().
    static std::int32_t loginServerIndex() { return context() ? context()->loginServerIndex() : 0; }
    static const rapidjson::Value* loginServerObj() { return context() ? context()->loginServerObj() : nullptr; }
    static std::string loginServerSid() { return context() ? context()->loginServerSid() : std::string(); }
    static std::string loginServerName() { return context() ? context()->loginServerName() : std::string(); }
    // Works on the entry alone and needs no run, like volumesOf.
    static bool isConnectable(const rapidjson::Value* entry) { return RunContext::isConnectable(entry); }

    static std::int32_t osType() { return context() ? context()->osType() : 0; }
    static void setOsType(std::int32_t value)
    {
        if (RunContext* c = context())
            c->setOsType(value);
    }
    static std::string platForm() { return context() ? context()->platForm() : std::string(); }
    static void setPlatForm(std::string value)
    {
        if (RunContext* c = context())
            c->setPlatForm(std::move(value));
    }

    static void setNetwork(platform::EventLoop* loop, net::GameClientHost host)
    {
        if (RunContext* c = context())
            c->setNetwork(loop, std::move(host));
    }
    // Null without a run. LoginFlow tests it even straight after createGameClient, since that call
    // returns nothing that tells whether a connection was made.
    static net::GameClient* gameClient() { return context() ? context()->gameClient() : nullptr; }
    static platform::EventLoop* loop() { return context() ? context()->loop() : nullptr; }
    // Unlike the inline setters, this logs an error when there is no run.
    static void createGameClient(const std::string& host, std::int32_t port, const std::string& serverId,
                                 std::int32_t polPort);

    // Without a run the step is discarded and not called.
    static void addInitStep(std::string name, std::function<void()> step)
    {
        if (RunContext* c = context())
            c->addInitStep(std::move(name), std::move(step));
    }
    static void initGameManager()
    {
        if (RunContext* c = context())
            c->initGameManager();
    }
    static bool isInitialized() { return context() && context()->isInitialized(); }
};

} // namespace kv::game
