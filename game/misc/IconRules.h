#pragma once

namespace kv::game {

// Connects the item and skill icons to the player state and the game connection, registers the number
// effects and gives the icon slots their common skins, each in its place of the one-time manager start.
void installIconRules();
// The end of a run: the icons' hooks, skins and shared pip holder go.
void clearIconRules();

} // namespace kv::game
