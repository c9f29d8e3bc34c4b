#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Value.h"
#include "base/res/ResourceType.h"

namespace kv::platform {
class EventLoop;
class Files;
class HttpClient;
} // namespace kv::platform

namespace kv::base {

// What the start-up shell knows about the device: environment, resource host, operating system, the functions
// that read, write and test files in local storage, and the loop and HTTP client the loaders run on.
class ResourceLoaderContext {
public:
    // Reads a file of local storage; null when there is none. May throw.
    using LoadFun = std::function<std::shared_ptr<Bytes>(const std::string& path)>;
    // Writes a whole file to local storage (atomically). May throw.
    using SaveFun = std::function<void(const Bytes& bytes, const std::string& path)>;
    using ExistsFun = std::function<bool(const std::string& path)>;
    // Deletes a file of local storage (a copy that turned out damaged). May throw.
    using DeleteFun = std::function<void(const std::string& path)>;

    // The run's context (the current run's slot owns it); null: none yet.
    static std::shared_ptr<ResourceLoaderContext> defaultContext();
    static void setDefaultContext(std::shared_ptr<ResourceLoaderContext> context);

    std::int32_t environment = EnvironmentEnum::BROWSER;
    std::string httpServerURL;
    LoadFun loadLocalResourceFun;
    SaveFun saveLocalResourceFun;
    ExistsFun isFileExistsFun;
    DeleteFun deleteLocalResourceFun;

    ResourceLoaderContext& setBrowserEnvironment(std::string httpServerURL);
    ResourceLoaderContext& setAppEnvironment(std::string httpServerURL, LoadFun loadFun, SaveFun saveFun,
                                             DeleteFun deleteFun = {});
    // The APP environment over the platform's two file trees: reads look in storage, then in the application
    // directory; writes and deletes go to storage. Also sets isFileExistsFun, which checks both trees, or only
    // the one a location's prefix names ("app-storage:" or "app:", see platform/audio/AppLocation.h).
    ResourceLoaderContext& setAppEnvironment(std::string httpServerURL, std::shared_ptr<const platform::Files> files);
    // The loop that runs the loaders' timers and HTTP transfers.
    ResourceLoaderContext& setPlatform(platform::EventLoop& loop, std::shared_ptr<platform::HttpClient> http);

    // Never throw: a failure is logged and a load yields null.
    std::shared_ptr<Bytes> loadLocalResource(const std::string& resURL) const;
    void saveLocalResource(const Bytes& bytes, const std::string& resURL) const;
    void deleteLocalResource(const std::string& resURL) const;

    std::int32_t os() const { return m_os; }
    ResourceLoaderContext& setOS(std::int32_t value)
    {
        m_os = value;
        return *this;
    }

    platform::EventLoop* loop() const { return m_loop; }
    platform::HttpClient* httpClient() const { return m_http.get(); }

private:
    std::int32_t m_os = OSEnum::WINDOWS;
    platform::EventLoop* m_loop = nullptr;
    std::shared_ptr<platform::HttpClient> m_http;
};

} // namespace kv::base
