#pragma once

namespace kv::game {

// Developer tools (the GM console for every account) are built into debug and test builds; a release build
// offers them only to the accounts the server marks as game masters.
bool debugTools();

} // namespace kv::game
