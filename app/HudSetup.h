#pragma once

#include <string>
#include <vector>

namespace kv::app {

class ConfigDispatch;

// The main scene's start: the main UI bootstrap and the window registries run first of the managers'
// initialisation after the first login (the head panel's listeners before the player state's).
void installHud(ConfigDispatch& dispatch);
// Everything of the main scene that belongs to this run goes (before the window system and the engine).
void clearHud();
// The HUD's layouts and atlases, which the resource-ready scene loads with the town's pictures.
std::vector<std::string> hudPreload();

} // namespace kv::app
