/*
 * Abstract contract between the shell and the main module: the shell pushes file functions,
 * services and lifecycle calls in through the methods, and the module answers through events on
 * its dispatcher base. File access goes through the function types, so an implementation needs no
 * knowledge of the directories behind them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "scene_events/EventDispatcher.h"

namespace kv::platform {
class NativeDisplayObject;
struct NativeKey;
} // namespace kv::platform

namespace kv::shell {

// Forward declarations are enough for the shared_ptr parameters below; code that calls these
// services includes their headers.
class IDataCollecter;
class IPlatformAdapter;
class IPush;

using Bytes = std::vector<std::uint8_t>;
using LoadFunction = std::function<std::optional<Bytes>(const std::string& resURL)>;
using SaveFunction = std::function<void(std::span<const std::uint8_t> bytes, const std::string& resURL)>;
using CheckFunction = std::function<bool(const std::string& path)>;
using CopyFunction = std::function<void(const std::string& source, const std::string& target)>;

// The main module as the shell sees it. It raises "complete" when its first scene is shown,
// ShellEvent::SHELL_MESSAGE and LoginGameCompleteEvent::LOGIN_GAME_COMPLETE on itself.
class IMainSwf : public scene::EventDispatcher {
public:
    virtual std::shared_ptr<platform::NativeDisplayObject> getDisplayObject() = 0;
    // An empty optional from the load function means no data, which differs from an empty file.
    // The save function returns nothing, so its caller gets no result to test.
    virtual void setLoadAndSaveFunction(LoadFunction loadFunction, SaveFunction saveFunction,
                                        const std::string& resourceServerUrl) = 0;
    virtual void setCheckLocalResourceFunction(CheckFunction checkLocalResourceFunction) = 0;
    // Has the same function type as the check setter above, so the compiler won't notice if the
    // two are swapped.
    virtual void setIsFileExistsFunction(CheckFunction isFileExistsFunction) = 0;
    virtual void setCopyFileFunction(CopyFunction copyFunction) = 0;
    virtual void setExitFunction(std::function<void()> exitFunction) = 0;
    // The shell keeps the same object.
    virtual void setConfigObject(std::shared_ptr<rapidjson::Document> obj) = 0;
    // The key event comes by non-const reference: changes made to it are visible to the caller.
    virtual void onKeyDown(platform::NativeKey& event) = 0;
    virtual void setPlatformAdapter(std::shared_ptr<IPlatformAdapter> adapter) = 0;
    virtual void setDataCollecter(std::shared_ptr<IDataCollecter> collecter) = 0;
    virtual void setPush(std::shared_ptr<IPush> push) = 0;
    virtual void startMainGame() = 0;
    virtual void onActive() = 0;
    virtual void onDeactive() = 0;
    virtual void onSuspend() = 0;
};

} // namespace kv::shell
