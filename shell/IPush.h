#pragma once

namespace kv::shell {

// A push-notification service; this client hands over none.
class IPush {
public:
    virtual ~IPush() = default;
};

} // namespace kv::shell
