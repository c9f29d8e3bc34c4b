#pragma once

#include <any>
#include <functional>
#include <string>

#include "scene_events/EventDispatcher.h"

namespace kv::shell {

// A function handed to the adapter through doPlatformFunc ("setPayBackFunc", "setExitCallBackFunc", ...).
using PlatformFunc = std::function<void()>;

// The narrow interface through which the game reaches the store's account-and-payment SDK. The adapter
// dispatches the events of PlatformAdapterEvents.h on itself.
class IPlatformAdapter : public scene::EventDispatcher {
public:
    virtual void init() = 0;
    virtual void login() = 0;
    virtual void exitSDK() = 0;
    virtual bool pay(double price, double money, const std::string& gameServer, const std::string& developerTradeId,
                     const std::string& roleId = {}, const std::string& pid = {},
                     const std::string& billTitle = {}) = 0;
    virtual void showCenterView() = 0;
    // Keyed channel for everything else; data is a PlatformFunc, a text, a base::Value or nothing.
    virtual void doPlatformFunc(const std::string& key, std::any data = {}) = 0;
};

} // namespace kv::shell
