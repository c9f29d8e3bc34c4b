#pragma once

namespace kv::game {

// Registers the number effects and gives the icon slots their common skins, each in its place of the one-time
// manager start (what the icons read of the player and the tables, app/ lends the window system).
void installIconRules();
// The end of a run: the icons' skins and shared pip holder go.
void clearIconRules();

} // namespace kv::game
