#pragma once

#include <string>
#include <vector>

namespace kv::game {

// The player screens' atlases and layouts, fetched behind the world when their windows are made, so the
// windows open whole when the player first asks for them.
class PlayerScreensArt {
public:
    PlayerScreensArt() = delete;

    static std::vector<std::string> resources();
    // Starts the download once per run (again after a failed start); later calls do nothing.
    static void preload();
};

} // namespace kv::game
