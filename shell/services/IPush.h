#pragma once

#include <string>
#include <vector>

namespace kv::shell {

// What a push-notification service would implement; only setAlias is ever called.
class IPush {
public:
    virtual ~IPush() = default;
    virtual void stopPush() = 0;
    virtual void resumePush() = 0;
    virtual void setAlias(const std::string& alias) = 0;
    virtual void setTags(const std::vector<std::string>& tags) = 0;
};

} // namespace kv::shell
