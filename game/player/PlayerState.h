#pragma once

namespace kv::game {

// Registers the one-time start of the player state managers with the game context, in the order they
// depend on each other: the condition registry, the variables, the local player, the countdowns.
void installPlayerState();
// Everything the player state managers hold, back to a fresh process (the end of a run).
void clearPlayerState();

} // namespace kv::game
