#pragma once

#include <string>
#include <vector>

namespace kv::app {

// The hero roster's part of the run: the roster window (made once the game connection exists, after the hero
// model listens), the bag the hero model reads its cards from, and what the HUD, the guide and the item icons
// ask of the heroes.
class HeroesSetup {
public:
    static void install();
    // The roster's layouts and atlas, loaded by the start chain with the town's pictures.
    static std::vector<std::string> preloadList();
    // Whether a hero can be promoted, which the right menu marks.
    static bool heroCanUp();
};

} // namespace kv::app
