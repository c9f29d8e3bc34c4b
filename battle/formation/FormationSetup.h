#pragma once

#include <string>
#include <vector>

namespace kv::battle {

// What the formations need of the client's start: the layouts and atlas to load with the start chain, the
// managers and windows to start after the first login, and the clean-up at the end of a run.
class FormationSetup {
public:
    FormationSetup() = delete;

    static std::vector<std::string> preloadList();
    // Adds the hero roster's and the formation model's one-time starts and the formation windows'
    // registration to the game context's start steps (after those added before).
    static void install();
    static void registerWindows();
    static void clearAll();
};

} // namespace kv::battle
