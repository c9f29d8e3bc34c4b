#pragma once

#include <cstdint>

#include "scene/display/Sprite.h"

namespace kv::ui {

// A player's sex as a small badge of the common atlas: "sex_boy" for 1, "sex_girl" for 0, nothing otherwise.
class SexBarUI : public scene::Sprite {
public:
    explicit SexBarUI(std::int32_t sex);
};

} // namespace kv::ui
