#pragma once

#include <string>

namespace kv::world {

// What the player chose on the elite screen, which others read: the elite stage opened (the battle it starts
// takes its map from it) and whether the attempt being checked is the ten-times sweep (the bag-space condition
// asks for three times the room then). One per run, in the world services.
struct EliteChoice {
    std::string eliteCode;
    bool tenTimesClear = false;
};

} // namespace kv::world
