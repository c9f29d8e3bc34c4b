#pragma once

#include <cstdint>

namespace kv::engine {

// How the design space is fitted onto the native stage. Any other value behaves as FULL_UI_RATIO.
class SceneStageScaleMode {
public:
    SceneStageScaleMode() = delete;

    // Fill (covers the stage, overflowing one axis); the window system refits its overlay afterwards.
    static constexpr std::int32_t FULL = 0;
    // Letterbox: fits inside the stage, centred.
    static constexpr std::int32_t SCALE = 1;
    // Fill, without the window-system refit.
    static constexpr std::int32_t FULL_UI_RATIO = 2;
};

} // namespace kv::engine
