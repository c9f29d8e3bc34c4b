#pragma once

#include <string_view>

#include "base/JSONUtil.h"

namespace kv::shell {

// The user record (the game context's userConfig, a JSON object kept in the key-value store), as the services
// reach it: the game context installs it at start-up.
class IUserConfig {
public:
    virtual ~IUserConfig() = default;
    // The record, or null when there is none yet.
    virtual const base::JsonValue* userConfig() const = 0;
    virtual void setBoolean(std::string_view key, bool value) = 0;
    virtual void saveUserConfig() = 0;
};

} // namespace kv::shell
