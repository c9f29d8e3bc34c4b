#pragma once

#include <string_view>

namespace kv::heroes {

// What the hero detail screen needs of the HUD: the top bar (gold, coin) laid over it while it is shown.
class HeroDetailSurroundings {
public:
    virtual ~HeroDetailSurroundings() = default;
    virtual void attachTopBar(std::string_view windowName) = 0;
};

} // namespace kv::heroes
