#pragma once

#include <string>
#include <vector>

namespace kv::platform {

// A push-notification service that receives nothing: it keeps what the game asked (the alias, the tags,
// whether pushes are on) so a build or a test can wire a push object without a service behind it.
class PushSandbox {
public:
    void stopPush() { m_enabled = false; }
    void resumePush() { m_enabled = true; }
    void setAlias(std::string alias) { m_aliases.push_back(std::move(alias)); }
    void setTags(std::vector<std::string> tags) { m_tags = std::move(tags); }

    bool enabled() const { return m_enabled; }
    const std::vector<std::string>& aliases() const { return m_aliases; }
    const std::vector<std::string>& tags() const { return m_tags; }

private:
    bool m_enabled = true;
    std::vector<std::string> m_aliases;
    std::vector<std::string> m_tags;
};

} // namespace kv::platform
