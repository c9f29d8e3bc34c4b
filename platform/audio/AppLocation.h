#pragma once

#include <optional>
#include <string_view>

namespace kv::platform {

class FileRoot;
class Files;

// A location of a local file as the sound manager and the audio output name it: "app-storage:" + path (the
// writable storage) or "app:" + path (the application directory). The path stays to be resolved inside its
// root, which refuses anything that would leave it.
struct AppLocation {
    static constexpr std::string_view STORAGE_PREFIX = "app-storage:";
    static constexpr std::string_view APP_PREFIX = "app:";

    // The root the prefix names and the rest of the location; nothing for any other form.
    static std::optional<AppLocation> parse(const Files& files, std::string_view location);

    const FileRoot* root;
    std::string_view path;
};

} // namespace kv::platform
