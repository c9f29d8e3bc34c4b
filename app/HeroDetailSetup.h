#pragma once

#include <string>
#include <vector>

namespace kv::app {

// The hero detail's part of the run: the detail screen and its attribute and skill panels, made at game entry
// once the game connection exists (after the hero model listens, so they read updated records), and the top
// bar the screen shows.
class HeroDetailSetup {
public:
    static void install();
    // The screen's and panels' layouts, loaded by the start chain with the roster's.
    static std::vector<std::string> preloadList();
};

} // namespace kv::app
