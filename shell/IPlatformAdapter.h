#pragma once

#include <any>
#include <string>

#include "scene/events/EventDispatcher.h"

namespace kv::shell {

// What the shell needs of the store adapter; the adapter raises its events (ExitEvent, ...) on itself.
class IPlatformAdapter : public scene::EventDispatcher {
public:
    virtual void init() = 0;
    virtual void login() = 0;
    virtual void doPlatformFunc(const std::string& key, const std::any& data) = 0;
};

} // namespace kv::shell
