#pragma once

#include <string>
#include <vector>

namespace kv::app {

// The chat's part of the start chain: the atlas and layouts its window and button are built from, loaded
// before the town shows the button.
std::vector<std::string> chatPreloadList();

} // namespace kv::app
