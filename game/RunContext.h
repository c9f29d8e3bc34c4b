#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "base/RecordDocument.h"
#include "net/GameClientHost.h"

namespace kv::platform {
class EventLoop;
class FileRoot;
} // namespace kv::platform

namespace kv::net {
class GameClient;
}

namespace kv::game {

class ArenaManager;
class BagModel;
class CampaignModel;
class CountDowns;
class DynamicVarStore;
class FriendModel;
class GemManager;
class GiftCodes;
class LevelGates;
class LocalPlayer;
class MacroRunner;
class MercenaryCopyManager;
class SceneStack;
class TemplateSources;
// The game tables and scenes the run holds (see the block at the end of RunContext).
class ConditionRegistry;
class NumberSettings;
struct MercenaryState;
struct ItemStore;
class RoleTables;
class IResReadySources;
class ResReadyScene;
class IOpeningBattle;
class IFriendNameSubmit;

// The run's game context: the user record in the key-value store, the server list and the chosen server, the
// one game connection, and the one-time start of the feature managers. The run makes one when its storage and
// loop exist and drops it at its end; while it lives it is current(), which GameContext's class-wide calls
// forward to. It is the game layer's one way in: the run's other game instances are reached through its slots.
class RunContext {
public:
    // The record's name in the storage tree.
    static constexpr std::string_view USER_RECORD = "Vormel.game.Kvgame";
    // An unreadable record is kept under its name with this suffix before the next save replaces it.
    static constexpr std::string_view UNREADABLE_SUFFIX = ".unreadable";
    static constexpr double DEFAULT_MUSIC_VOLUME = 0.5;
    static constexpr double DEFAULT_EFFECT_VOLUME = 0.7;

    // Null storage keeps the record in memory only; without a loop no connection can be made.
    explicit RunContext(const platform::FileRoot* storage = nullptr, platform::EventLoop* loop = nullptr,
                        net::GameClientHost host = {});
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // The instance of the running run, null between runs. A context made while another lives is current until
    // it ends; then the one before it that still lives is current again, whatever order they end in.
    static RunContext* current();

    const std::string& gameHost() const { return m_gameHost; }
    void setGameHost(std::string host) { m_gameHost = std::move(host); }
    const std::string& gameVer() const { return m_gameVer; }
    void setGameVer(std::string version) { m_gameVer = std::move(version); }
    // A new player's first entry plays the enter-world plot.
    bool isEnterWorldPlot() const { return m_isEnterWorldPlot; }
    void setEnterWorldPlot(bool value) { m_isEnterWorldPlot = value; }
    // 0: no main scene yet in this run; 1: the player came back from it.
    std::int32_t loginFromType() const { return m_loginFromType; }
    void setLoginFromType(std::int32_t value) { m_loginFromType = value; }

    // Forgets the record opened so far.
    void setStorage(const platform::FileRoot* storage);
    // The record's data object, opened on first use: an absent or unreadable record reads as an empty object
    // (an unreadable one is logged and replaced on the next save).
    rapidjson::Document& userConfig();
    // Writes the record atomically when it was opened; a failure is logged, never thrown.
    void saveUserConfig();

    // Music and effect volumes as the record sets them: both 0 when the sound is switched off.
    std::pair<double, double> volumes() { return volumesOf(&userConfig()); }
    // The same rule for any record (null reads as the defaults).
    static std::pair<double, double> volumesOf(const rapidjson::Value* record);

    // Keeps a copy of the list (an array of server entries; anything else is an empty list).
    void initServerList(const rapidjson::Value& list);
    // Null before initServerList.
    const rapidjson::Value* serverList() const { return m_hasServerList ? &m_serverList : nullptr; }
    const rapidjson::Value* getServerConfigByIndex(std::uint32_t index) const;
    void setLoginServerIndex(std::int32_t v) { m_loginServerIndex = v; }
    std::int32_t loginServerIndex() const { return m_loginServerIndex; }
    const rapidjson::Value* loginServerObj() const;
    std::string loginServerSid() const;
    std::string loginServerName() const;
    // An entry that can be connected to: a host name or address and a port of 1..65535.
    static bool isConnectable(const rapidjson::Value* entry);

    std::int32_t osType() const { return m_osType; }
    // Also tells the resource loader's default context.
    void setOsType(std::int32_t value);
    const std::string& platForm() const { return m_platForm; }
    void setPlatForm(std::string value) { m_platForm = std::move(value); }

    // What createGameClient builds the connection with.
    void setNetwork(platform::EventLoop* loop, net::GameClientHost host);
    // Null before createGameClient.
    net::GameClient* gameClient() const { return m_gameClient.get(); }
    // The platform timers of the scenes run on it (null without one).
    platform::EventLoop* loop() const { return m_loop; }
    // Creates the connection on the first call and re-targets the same object afterwards, so listeners stay.
    // Does not connect. Without a loop, nothing happens (logged).
    void createGameClient(const std::string& host, std::int32_t port, const std::string& serverId,
                          std::int32_t polPort);

    // Feature managers register their start here (in the order they must run); initGameManager runs every
    // step once, in that order, the first time it is called.
    void addInitStep(std::string name, std::function<void()> step);
    void initGameManager();
    bool isInitialized() const { return m_isInitialized; }

    // The run's player state and feature models, owned elsewhere (the session, a feature's setup, a test). An
    // instance made while a context is current fills its slot and empties it at its end if it is still there;
    // one made without a context is reached by nobody. Null while there is none.
    LocalPlayer* localPlayer() const { return m_localPlayer; }
    void setLocalPlayer(LocalPlayer* value) { m_localPlayer = value; }
    DynamicVarStore* vars() const { return m_vars; }
    void setVars(DynamicVarStore* value) { m_vars = value; }
    CountDowns* countDowns() const { return m_countDowns; }
    void setCountDowns(CountDowns* value) { m_countDowns = value; }
    MacroRunner* macros() const { return m_macros; }
    void setMacros(MacroRunner* value) { m_macros = value; }
    GiftCodes* giftCodes() const { return m_giftCodes; }
    void setGiftCodes(GiftCodes* value) { m_giftCodes = value; }
    TemplateSources* templateSources() const { return m_templateSources; }
    void setTemplateSources(TemplateSources* value) { m_templateSources = value; }
    LevelGates* levelGates() const { return m_levelGates; }
    void setLevelGates(LevelGates* value) { m_levelGates = value; }
    SceneStack* sceneStack() const { return m_sceneStack; }
    void setSceneStack(SceneStack* value) { m_sceneStack = value; }
    ArenaManager* arena() const { return m_arena; }
    void setArena(ArenaManager* value) { m_arena = value; }
    FriendModel* friends() const { return m_friends; }
    void setFriends(FriendModel* value) { m_friends = value; }
    MercenaryCopyManager* mercenaryCopies() const { return m_mercenaryCopies; }
    void setMercenaryCopies(MercenaryCopyManager* value) { m_mercenaryCopies = value; }
    GemManager* gems() const { return m_gems; }
    void setGems(GemManager* value) { m_gems = value; }
    CampaignModel* campaign() const { return m_campaign; }
    void setCampaign(CampaignModel* value) { m_campaign = value; }
    BagModel* bag() const { return m_bag; }
    void setBag(BagModel* value) { m_bag = value; }

    // Hands `instance` to a slot of the current context, if there is one; leave() empties the slot if it still
    // holds `instance`; slot() reads it (null without a context).
    template <class T>
    static void join(void (RunContext::*set)(T*), T* instance)
    {
        if (RunContext* run = current())
            (run->*set)(instance);
    }
    template <class T>
    static void leave(T* (RunContext::*get)() const, void (RunContext::*set)(T*), const T* instance)
    {
        RunContext* run = current();
        if (run && (run->*get)() == instance)
            (run->*set)(nullptr);
    }
    template <class T>
    static T* slot(T* (RunContext::*get)() const)
    {
        const RunContext* run = current();
        return run ? (run->*get)() : nullptr;
    }

private:
    RunContext* m_previous; // the context that was current when this one was made, while it lives

    std::string m_gameHost;
    std::string m_gameVer;
    bool m_isEnterWorldPlot = false;
    std::int32_t m_loginFromType = 0;
    const platform::FileRoot* m_storage;
    std::unique_ptr<rapidjson::Document> m_userConfig;
    base::TableDocument m_serverList;
    bool m_hasServerList = false;
    std::int32_t m_loginServerIndex = 0;
    std::int32_t m_osType = 0;
    std::string m_platForm;
    platform::EventLoop* m_loop;
    net::GameClientHost m_clientHost;
    std::unique_ptr<net::GameClient> m_gameClient;
    std::vector<std::pair<std::string, std::function<void()>>> m_initSteps;
    bool m_isInitialized = false;

    LocalPlayer* m_localPlayer = nullptr;
    DynamicVarStore* m_vars = nullptr;
    CountDowns* m_countDowns = nullptr;
    MacroRunner* m_macros = nullptr;
    GiftCodes* m_giftCodes = nullptr;
    TemplateSources* m_templateSources = nullptr;
    LevelGates* m_levelGates = nullptr;
    SceneStack* m_sceneStack = nullptr;
    ArenaManager* m_arena = nullptr;
    FriendModel* m_friends = nullptr;
    MercenaryCopyManager* m_mercenaryCopies = nullptr;
    GemManager* m_gems = nullptr;
    CampaignModel* m_campaign = nullptr;
    BagModel* m_bag = nullptr;
    // --- The game tables and scenes: the tables filled once from content (named conditions, number settings,
    // heroes, items, the roles' lookups) and the sides the features lend the scenes and the code dialog. Made
    // with the context, dropped with it.
public:
    ConditionRegistry& conditions() { return *m_conditions; }
    NumberSettings& numberSettings() { return *m_numberSettings; }
    MercenaryState& heroes() { return *m_heroes; }
    ItemStore& items() { return *m_items; }
    // Not owned: the feature that lends one takes it back before it goes.
    RoleTables* roleTables() const { return m_roleTables; }
    void setRoleTables(RoleTables* tables) { m_roleTables = tables; }
    IResReadySources* resReadySources() const { return m_resReadySources; }
    void setResReadySources(IResReadySources* sources) { m_resReadySources = sources; }
    IOpeningBattle* openingBattle() const { return m_openingBattle; }
    void setOpeningBattle(IOpeningBattle* battle) { m_openingBattle = battle; }
    IFriendNameSubmit* friendNameSubmit() const { return m_friendNameSubmit; }
    void setFriendNameSubmit(IFriendNameSubmit* submit) { m_friendNameSubmit = submit; }
    // The resource-ready scene made last, while it lives.
    std::weak_ptr<ResReadyScene>& resReadyScene() { return m_resReadyScene; }

private:
    void makeTables();

    std::unique_ptr<ConditionRegistry> m_conditions;
    std::unique_ptr<NumberSettings> m_numberSettings;
    std::unique_ptr<MercenaryState> m_heroes;
    std::unique_ptr<ItemStore> m_items;
    RoleTables* m_roleTables = nullptr;
    IResReadySources* m_resReadySources = nullptr;
    IOpeningBattle* m_openingBattle = nullptr;
    IFriendNameSubmit* m_friendNameSubmit = nullptr;
    std::weak_ptr<ResReadyScene> m_resReadyScene;
    // --- end of the game tables and scenes
};

} // namespace kv::game
