#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv::engine {

// Resource names built from downloaded configuration (a model's resource directory, an action's "res") pass
// here before they reach the texture manager. A name is kept as it is when it stays inside the resource tree:
// refused (with a log line naming `what`) are "..", an absolute path, a scheme or drive ("http:", "c:"),
// backslashes and control characters.
class KvResName {
public:
    KvResName() = delete;
    static bool isSafe(std::string_view name);
    // The name, or nothing after logging the refusal.
    static std::optional<std::string> checked(std::string name, std::string_view what);
};

} // namespace kv::engine
