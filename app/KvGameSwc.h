#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "app/ConfigDispatch.h"
#include "app/NoticeManager.h"
#include "app/RemoteManager.h"
#include "app/StartHooks.h"
#include "app/StartRequest.h"
#include "app/WindowSetup.h"
#include "base/RecordDocument.h"
#include "platform/EventLoop.h"
#include "shell/IMainSwf.h"

namespace kv::base {
class ResourceBag;
class ResourceLoaderContext;
} // namespace kv::base

namespace kv::platform {
class HttpClient;
class NativeSprite;
class NativeStage;
class NativeText;
} // namespace kv::platform

namespace kv::app {

// What the main module needs from the program around it.
struct KvGameServices {
    platform::EventLoop& loop;
    std::shared_ptr<platform::HttpClient> http;
    // Starts the engine (design size 1152 x 768, FULL_UI_RATIO) and calls back once its root scene exists.
    std::function<void(const std::string& host, const std::string& resUrl, std::int32_t osType,
                       std::function<void()> started)>
        startEngine = {};
    ConfigDispatch* dispatch = nullptr;
    WindowSetup* windowSetup = nullptr;
    IStartScreens* screens = nullptr;
    IStartMusic* music = nullptr;
    // The player's stored settings (isVoiceOpen, sst.smv, sst.ssv); null when none.
    std::function<const rapidjson::Value*()> userConfig = {};
    // Preload lists A and B: loaded with the tables, for later use.
    std::vector<std::string> preload = {};
    // Adds the development overlay (frame rate, frame-time scale) to the native stage; osType 0 only.
    std::function<void(std::int32_t frameRate, std::int32_t maxHeightTimeMS)> addDebugViewer = {};
};

// The main game module: the start chain from the server list to the login scene. Each step runs in the
// callback of the one before; every download that fails is reported on the shell's status line and retried
// with growing waits, and when the waits are used up a message names what failed and offers to try again.
class KvGameSwc : public shell::IMainSwf {
public:
    static constexpr std::int32_t kDesignWidth = 1152;
    static constexpr std::int32_t kDesignHeight = 768;
    static constexpr std::int64_t kLoginDelayMs = 500;
    static constexpr std::int32_t kBagConnections = 6;
    static constexpr std::int32_t kFrameRate = 30;
    static constexpr std::int32_t kDebugViewerMaxTimeMs = 200;

    enum class Step { Created, ServerList, Data2, ResConfig, Remote, Engine, ConfigBag, LoginDelay, Running };

    explicit KvGameSwc(KvGameServices services);
    ~KvGameSwc() override;

    std::shared_ptr<platform::NativeDisplayObject> getDisplayObject() override;
    void setLoadAndSaveFunction(shell::LoadFunction loadFunction, shell::SaveFunction saveFunction,
                                const std::string& resourceServerUrl) override;
    void setCheckLocalResourceFunction(shell::CheckFunction) override { }
    void setIsFileExistsFunction(shell::CheckFunction f) override;
    void setCopyFileFunction(shell::CopyFunction f) override;
    void setExitFunction(std::function<void()>) override { }
    void setConfigObject(std::shared_ptr<rapidjson::Document> obj) override;
    // From here on the module forwards the shell's hand-over and the application's events to the services.
    void onKeyDown(platform::NativeKey& e) override;
    void setPlatformAdapter(std::shared_ptr<shell::IPlatformAdapter> adapter) override;
    void setDataCollecter(std::shared_ptr<shell::IDataCollecter> collecter) override;
    void setPush(std::shared_ptr<shell::IPush> push) override;
    void startMainGame() override;
    void onActive() override;
    void onDeactive() override;
    void onSuspend() override;

    // The filtered-word list: words separated by CR LF only; a lone LF stays inside its word.
    static std::vector<std::string> splitWords(std::string_view text);

    Step step() const { return m_step; }
    const std::string& gameHost() const { return m_gameHost; }
    const std::string& resUrl() const { return m_resUrl; }
    std::int32_t osType() const { return m_osType; }
    const std::string& gameVer() const { return m_gameVer; }
    const std::string& platform() const { return m_platform; }
    const rapidjson::Document& serverList() const { return m_serverList; }
    RemoteManager& remote() { return m_remote; }
    // The last status text and the failure shown to the player ("" when none).
    const std::string& statusText() const { return m_status; }
    const std::string& errorText() const { return m_error; }
    const std::vector<std::string>& brokenTables() const { return m_brokenTables; }
    // The URLs of the server list, the pointer document and the resource configuration, in request order.
    const std::vector<std::string>& requestedUrls() const { return m_requestedUrls; }
    // The configuration value of a key made absolute (data2url, serverList, remoteUrl).
    std::string configUrl(const char* key) const;
    // After a failure was shown: the failed step again.
    void retry();

private:
    // The step, posted or handed on, runs only while this module is still there.
    std::function<void()> whileHere(void (KvGameSwc::*step)());
    void requestServerList();
    void requestData2();
    void onData2Loaded();
    void requestResConfig();
    void loadRemoteConfig();
    void startEng();
    void onStarted();
    void onBagComplete();
    // The tables parsed once the bag is complete; the broken ones are fetched again from the host.
    void checkTables();
    void refetchTables(const std::vector<std::string>& broken);
    void onTableSettled();
    void initConfig();
    void startGame();
    void showStatus(const std::string& text);
    void onFailure(const std::string& what, const std::string& error, std::int64_t delayMs);
    void milestone(const std::string& text);
    std::unique_ptr<StartRequest> makeRequest(std::string what, std::function<std::string()> url,
                                              StartRequest::Accept accept);

    KvGameServices m_services;
    std::shared_ptr<platform::NativeSprite> m_display;
    std::shared_ptr<platform::NativeText> m_errorField;
    std::shared_ptr<rapidjson::Document> m_config;
    shell::LoadFunction m_loadFunction;
    shell::SaveFunction m_saveFunction;
    shell::CheckFunction m_isFileExists;
    std::string m_gameHost;
    std::int32_t m_osType = 0;
    std::string m_platform;
    std::string m_gameVer;
    std::string m_resUrl;
    std::vector<std::uint8_t> m_resData;
    base::TableDocument m_serverList;
    std::shared_ptr<base::ResourceLoaderContext> m_context;
    std::shared_ptr<base::ResourceBag> m_bag;
    std::unique_ptr<StartRequest> m_request;
    std::unique_ptr<NoticeManager> m_notices;
    RemoteManager m_remote;
    platform::Timer m_timer;
    // Counts the wait before the next attempt down on the status line, a second at a time.
    platform::Timer m_countdown;
    RetryBackoff m_bagBackoff;
    Step m_step = Step::Created;
    std::string m_status;
    std::string m_error;
    std::vector<std::string> m_brokenTables;
    std::map<std::string, std::shared_ptr<rapidjson::Document>, std::less<>> m_parsed;
    std::vector<std::unique_ptr<StartRequest>> m_tableRequests;
    int m_tablesPending = 0;
    std::vector<std::string> m_tablesGivenUp;
    std::vector<std::string> m_requestedUrls;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kv::app
