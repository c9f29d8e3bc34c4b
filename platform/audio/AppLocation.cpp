/*
 * Chooses the file root by the location's prefix; the result keeps a pointer to that root and a
 * view of the caller's text, so both must outlive it.
 */
#include "platform/audio/AppLocation.h"

#include "platform/files/FileRoot.h"

namespace kv::platform {

std::optional<AppLocation> AppLocation::parse(const Files& files, std::string_view location)
{
    if (location.starts_with(STORAGE_PREFIX))
        return AppLocation{&files.storage(), location.substr(STORAGE_PREFIX.size())};
    if (location.starts_with(APP_PREFIX))
        return AppLocation{&files.appDir(), location.substr(APP_PREFIX.size())};
    return std::nullopt;
}

} // namespace kv::platform
