#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv::engine {

// A frame reference: a resource name, "#", and a frame name of that resource's atlas ("a.atf#hill"). Parts
// after a second "#" are ignored; without "#" there is no frame name; an empty reference has neither.
class KvTextureFrameUrd {
public:
    explicit KvTextureFrameUrd(std::optional<std::string_view> frameUrd);

    const std::optional<std::string>& res() const { return m_res; }
    const std::optional<std::string>& frameName() const { return m_frameName; }

private:
    std::optional<std::string> m_res;
    std::optional<std::string> m_frameName;
};

} // namespace kv::engine
