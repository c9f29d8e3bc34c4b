#include "engine/core/KvResName.h"

#include "platform/Log.h"
#include "platform/files/FileRoot.h"

namespace kv::engine {

bool KvResName::isSafe(std::string_view name)
{
    // The file layer reads one leading "/" as the root itself; a resource name never starts so.
    if (name.empty() || name.front() == '/')
        return false;
    return platform::FileRoot::isSafe(name);
}

std::optional<std::string> KvResName::checked(std::string name, std::string_view what)
{
    if (isSafe(name))
        return name;
    platform::logError("[KvRes] Refused resource name of " + std::string(what) + ": " + name);
    return std::nullopt;
}

} // namespace kv::engine
