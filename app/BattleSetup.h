#pragma once

#include <string>
#include <vector>

namespace kv::platform {
class EventLoop;
}

namespace kv::app {

class ConfigDispatch;

// The battle feature in the client: its four tables, its start with the other managers after the first
// accepted login, and its teardown when the player leaves the world or the run ends.
class BattleSetup {
public:
    static void registerTables(ConfigDispatch& dispatch);
    // The battle screens' atlases and layouts, loaded at start-up: a battle can arrive at any moment.
    static std::vector<std::string> preloadList();
    static void addInitStep(platform::EventLoop& loop);
    // The battle in progress goes (back at the login scene: the next account starts without it).
    static void leaveWorld();
    // Everything, tables included (the end of a run).
    static void clearAll();
};

} // namespace kv::app
