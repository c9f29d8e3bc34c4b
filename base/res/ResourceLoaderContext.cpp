/*
 * Keeps the current run's loader context in a CurrentRun slot and turns the platform's services
 * into the functions that loaders call. The setters fill in the environment, the resource host and
 * the local storage functions, and return the object so that calls can be chained. The load, save
 * and delete wrappers then go through those functions. An unset function means there is no local
 * storage: a load gives null, a save or delete does nothing.
 */
#include "base/res/ResourceLoaderContext.h"

#include <exception>
#include <optional>

#include "base/CurrentRun.h"
#include "base/Debugger.h"
#include "platform/audio/AppLocation.h"
#include "platform/files/FileRoot.h"
#include "platform/http/HttpClient.h"

namespace kv::base {

std::shared_ptr<ResourceLoaderContext> ResourceLoaderContext::defaultContext()
{
    return CurrentRun::shared<ResourceLoaderContext>(RunLayer::LoaderContext);
}

void ResourceLoaderContext::setDefaultContext(std::shared_ptr<ResourceLoaderContext> context)
{
    CurrentRun::own(RunLayer::LoaderContext, std::move(context));
}

ResourceLoaderContext& ResourceLoaderContext::setBrowserEnvironment(std::string url)
{
    // Only the environment and host change here. Storage functions from an earlier
    // setAppEnvironment() stay installed, so callers that need the APP environment must test the
    // environment field as well.
    environment = EnvironmentEnum::BROWSER;
    httpServerURL = std::move(url);
    return *this;
}

ResourceLoaderContext& ResourceLoaderContext::setAppEnvironment(std::string url, LoadFun loadFun, SaveFun saveFun,
                                                                DeleteFun deleteFun)
{
    environment = EnvironmentEnum::APP;
    httpServerURL = std::move(url);
    loadLocalResourceFun = std::move(loadFun);
    saveLocalResourceFun = std::move(saveFun);
    // With the default empty deleteFun this clears an earlier delete function, and
    // deleteLocalResource() then does nothing. isFileExistsFun is left as it was.
    deleteLocalResourceFun = std::move(deleteFun);
    return *this;
}

ResourceLoaderContext& ResourceLoaderContext::setAppEnvironment(std::string url,
                                                                std::shared_ptr<const platform::Files> files)
{
    // Each lambda holds its own shared pointer to the file trees, so they live as long as one of
    // these functions does, even after the caller lets go of them.
    setAppEnvironment(
        std::move(url),
        [files](const std::string& path) -> std::shared_ptr<Bytes> {
            auto bytes = files->read(path);
            return bytes ? std::make_shared<Bytes>(std::move(*bytes)) : nullptr;
        },
        [files](const Bytes& bytes, const std::string& path) { files->write(path, bytes); },
        [files](const std::string& path) { files->remove(path); });
    isFileExistsFun = [files](const std::string& path) {
        try {
            // The sound manager asks with the root in front ("app-storage:" or "app:"): only that root counts.
            if (const std::optional<platform::AppLocation> local = platform::AppLocation::parse(*files, path))
                return local->root->exists(local->path);
            return files->exists(path);
        } catch (const std::exception&) {
            // A failed check counts as a missing file, so callers need no handler of their own.
            return false;
        }
    };
    return *this;
}

ResourceLoaderContext& ResourceLoaderContext::setPlatform(platform::EventLoop& loop,
                                                          std::shared_ptr<platform::HttpClient> http)
{
    // The loop is kept as a plain pointer and is not owned: it must outlive its use through
    // loop(). The HTTP client is shared and kept alive here.
    m_loop = &loop;
    m_http = std::move(http);
    return *this;
}

std::shared_ptr<Bytes> ResourceLoaderContext::loadLocalResource(const std::string& resURL) const
{
    if (!loadLocalResourceFun)
        return nullptr;
    try {
        return loadLocalResourceFun(resURL);
    } catch (const std::exception& error) {
        Debugger::log("ResourceLoaderContext.loadLocalResource() error: " + std::string(error.what()));
        return nullptr;
    }
}

void ResourceLoaderContext::saveLocalResource(const Bytes& bytes, const std::string& resURL) const
{
    if (!saveLocalResourceFun)
        return;
    try {
        saveLocalResourceFun(bytes, resURL);
    } catch (const std::exception& error) {
        Debugger::log("ResourceLoaderContext.saveLocalResource() error: " + std::string(error.what()));
    }
}

void ResourceLoaderContext::deleteLocalResource(const std::string& resURL) const
{
    if (!deleteLocalResourceFun)
        return;
    try {
        deleteLocalResourceFun(resURL);
    } catch (const std::exception& error) {
        Debugger::log("ResourceLoaderContext.deleteLocalResource() error: " + std::string(error.what()));
    }
}

} // namespace kv::base
