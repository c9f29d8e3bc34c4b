#pragma once

namespace kv::app {

// The gift-code redemption, the gift-code dialog's helpers and the GM console: their start with the other
// managers, the console's reach into battles and plots, and its open key on the stage.
void installGm();
void clearGm();

} // namespace kv::app
