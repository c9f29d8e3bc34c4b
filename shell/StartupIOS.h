#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "platform/EventLoop.h"
#include "platform/files/FileRoot.h"
#include "platform/overlay/NativeSprite.h"
#include "platform/stage/NativeInput.h"
#include "scene_events/EventDispatcher.h"
#include "shell/IMainSwf.h"
#include "shell/LocalResources.h"
#include "shell/ResourcePackage.h"

namespace kv::platform {
class FileRoot;
class HttpClient;
class HttpRequest;
class NativeApplication;
class NativeClip;
class NativeOverlay;
class NativeText;
} // namespace kv::platform

namespace kv::scene {
class Event;
}

namespace kv::shell {

// What the shell runs on. application and keys may be null (tests, platforms without them).
struct ShellServices {
    platform::EventLoop& loop;
    const platform::FileRoot& appDir;
    const platform::FileRoot& storage;
    platform::HttpClient& http;
    platform::NativeOverlay& stage;
    platform::NativeApplication* application = nullptr;
    platform::Signal<platform::NativeKey&>* keys = nullptr;
    std::function<void()> exitApplication = nullptr;
    std::function<void(std::uint32_t rgb)> setStageColor = nullptr;
    // When not empty, used in place of config.inf's resourceUrl.
    std::string resourceUrl = {};
};

// The generic start-up shell: the root of the native layer's tree. It reads config.inf and diversity.inf,
// plays the logo with a status line, asks for the resource host, unpacks the shipped resource packages once
// and hands over to the main module (getMainSwf). Construct, then startup() (so the hooks reach a subclass).
class StartupIOS : public platform::NativeSprite, public scene::EventDispatcher {
public:
    static constexpr double kDesignWidth = 1152;
    static constexpr double kDesignHeight = 768;
    // The waits before the retries of the resource-host request; after the last the fallback host is used.
    static constexpr platform::TimeMs kRetryDelaysMs[] = {1000, 2000, 4000};
    static constexpr int kEntriesPerStep = 10;

    explicit StartupIOS(ShellServices services);
    ~StartupIOS() override;

    void startup();

    void setPlatformAdapter(std::shared_ptr<IPlatformAdapter> adapter) { m_adapter = std::move(adapter); }
    void setDataColl(std::shared_ptr<IDataCollecter> collecter) { m_collecter = std::move(collecter); }
    void setPush(std::shared_ptr<IPush> push) { m_push = std::move(push); }

    // What tests and the client look at.
    const std::shared_ptr<rapidjson::Document>& configObject() const { return m_configObject; }
    const std::string& resourceServerUrl() const { return m_resourceServerUrl; }
    std::int32_t osType() const { return m_resources.osType(); }
    const std::shared_ptr<platform::NativeText>& infoText() const { return m_infoText; }
    const std::shared_ptr<platform::NativeClip>& logoMc() const { return m_logoMc; }
    const std::shared_ptr<IMainSwf>& mainSwf() const { return m_mainSwf; }
    std::int64_t currentZipIndex() const { return m_currentZipIndex; }
    // Entries of the current package written and not yet made durable.
    std::size_t unsyncedEntries() const { return m_unpackBatch ? m_unpackBatch->pending() : 0; }
    const LocalResources& localResources() const { return m_resources; }
    // The status line's text ("" once it is gone).
    std::string statusText() const;
    // True once a configuration file could not be read: the message box is up and nothing else runs.
    bool failed() const { return m_failed; }

    // The request's query values, percent-encoded (unreserved characters kept).
    static std::string encodeQueryValue(const std::string& value);
    // Leading and trailing spaces, tabs and line breaks removed.
    static std::string trim(const std::string& text);

protected:
    // Hooks.
    virtual std::shared_ptr<platform::NativeClip> getLogoMC() { return nullptr; }
    virtual std::shared_ptr<IMainSwf> getMainSwf() { return nullptr; }
    virtual void onMainGameParsed() { }
    virtual void onMainGameStarted() { }

    virtual void onLogoCompleted();
    virtual void loadResourceFile();
    virtual void resourceFileLoadError(const std::string& error);
    virtual void resourceFileLoadComplate(const std::string& body);
    virtual void enterGame();
    virtual void onLoginGame(scene::Event& event);
    virtual void onMainGameShellMessage(scene::Event& event);
    virtual void onMainGameStartEvent(scene::Event& event);
    virtual void checkUnZipFile();
    virtual void unzipNextFile();
    virtual void startUnzipFile(const std::string& file);
    virtual void unzipFileCompleted();
    virtual void unzipNextFileContent();
    virtual bool unzipFileContent();

    void setStatusText(const std::string& text);
    std::string idcText(const char* key) const;
    ShellServices& services() { return m_services; }

private:
    std::shared_ptr<rapidjson::Document> readJsonFile(const char* name);
    void failStartup(const std::string& why);
    void sendResourceRequest();
    void connectApplication();

    ShellServices m_services;
    LocalResources m_resources;
    std::shared_ptr<platform::NativeText> m_infoText;
    std::shared_ptr<platform::NativeClip> m_logoMc;
    std::shared_ptr<IMainSwf> m_mainSwf;
    std::shared_ptr<rapidjson::Document> m_configObject;
    std::shared_ptr<rapidjson::Document> m_idcConfig;
    std::string m_resourceUrl;
    std::string m_resourceServerUrl;
    std::shared_ptr<IPlatformAdapter> m_adapter;
    std::shared_ptr<IDataCollecter> m_collecter;
    std::shared_ptr<IPush> m_push;
    std::shared_ptr<platform::HttpRequest> m_request;
    std::size_t m_attempt = 0;
    platform::Timer m_timer;
    std::optional<std::vector<std::string>> m_zipFileList;
    std::string m_currentZipFile;
    std::unique_ptr<ResourcePackage> m_fzip;
    // The current package's entries, made durable together just before its marker.
    std::unique_ptr<platform::FileRoot::Batch> m_unpackBatch;
    std::int64_t m_currentZipIndex = 0;
    bool m_packageFailed = false;
    // Entries the package's own content made us refuse: that will not change, so the package still counts as
    // done (its refusals logged) rather than being unpacked again at every launch.
    std::int64_t m_refusedEntries = 0;
    bool m_failed = false;
    std::vector<std::function<void()>> m_disconnects;
};

} // namespace kv::shell
