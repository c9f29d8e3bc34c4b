#pragma once

#include "platform/sdk/PushSandbox.h"
#include "shell/services/IPush.h"

namespace kv::shell {

// IPush over the platform's push sandbox, for a build that wants a push object without a service.
class SandboxPush final : public IPush {
public:
    // The sandbox is not owned and outlives this object.
    explicit SandboxPush(platform::PushSandbox& sandbox)
        : m_sandbox(sandbox)
    {
    }

    void stopPush() override { m_sandbox.stopPush(); }
    void resumePush() override { m_sandbox.resumePush(); }
    void setAlias(const std::string& alias) override { m_sandbox.setAlias(alias); }
    void setTags(const std::vector<std::string>& tags) override { m_sandbox.setTags(tags); }

private:
    platform::PushSandbox& m_sandbox;
};

} // namespace kv::shell
