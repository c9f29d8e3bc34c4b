#pragma once

#include <string>
#include <string_view>

namespace kv::battle {

// A head or picture named by plot configuration: a frame reference ("res#frame"), or for heads two of them
// joined by "@" (the second for a player of sex 0, the first for every other player and while no local
// player exists). The chosen reference is returned only when its resource stays inside the resource tree;
// otherwise the refusal is logged and nothing is shown.
std::string plotHeadFrameUrd(std::string_view value);
std::string plotFrameUrd(std::string_view value);

} // namespace kv::battle
