#pragma once

namespace kv::app {

// The main scene's start: the main UI bootstrap and the window registries run first of the managers'
// initialisation after the first login (the head panel's listeners before the player state's).
void installHud();
// Everything of the main scene that belongs to this run goes (before the window system and the engine).
void clearHud();

} // namespace kv::app
